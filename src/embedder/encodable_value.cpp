/*
 * Reads the variant behind EncodableValue and converts it to and from QVariant. The readers test
 * the held kind and fall back to a default instead of throwing, and the two converters call
 * themselves for nested lists and maps. A round trip through QVariant is not exact: map keys turn
 * into text, entries come back in key order, and an int64 that fits returns as int32.
 */
#include "embedder/encodable_value.h"

#include <QVariantList>
#include <QVariantMap>

#include <limits>

namespace kp {

namespace {
// Some readers return references, so their fallback values must outlive the call; these shared
// constants do.
const std::string kEmptyString;
const EncodableBytes kEmptyBytes;
const EncodableList kEmptyList;
const EncodableMap kEmptyMap;
} // namespace

EncodableValue EncodableValue::integer(std::int64_t v)
{
    // 2147483647 still becomes an int32, 2147483648 an int64.
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return EncodableValue(int(v));
    return EncodableValue(static_cast<long long>(v));
}

EncodableValue EncodableValue::bytes(const QByteArray &data)
{
    return EncodableValue(EncodableBytes(data.begin(), data.end()));
}

bool EncodableValue::toBool() const
{
    const auto *v = std::get_if<bool>(&m_v);
    return v && *v;
}

std::int32_t EncodableValue::toInt32() const
{
    if (const auto *v = std::get_if<std::int32_t>(&m_v))
        return *v;
    // Keeps the low 32 bits and does not clamp: 4294967297 (2^32 + 1) gives 1.
    if (const auto *v = std::get_if<std::int64_t>(&m_v))
        return std::int32_t(std::uint32_t(std::uint64_t(*v) & 0xffffffffu));
    return 0;
}

std::int64_t EncodableValue::toInt64() const
{
    if (const auto *v = std::get_if<std::int32_t>(&m_v))
        return *v;
    if (const auto *v = std::get_if<std::int64_t>(&m_v))
        return *v;
    return 0;
}

double EncodableValue::toDouble() const
{
    // Integers are not converted: a value holding the int32 5 gives 0.0, so check the kind first
    // where either may arrive.
    const auto *v = std::get_if<double>(&m_v);
    return v ? *v : 0.0;
}

const std::string &EncodableValue::toStdString() const
{
    const auto *v = std::get_if<std::string>(&m_v);
    return v ? *v : kEmptyString;
}

QString EncodableValue::toString() const
{
    const std::string &s = toStdString();
    // The size is passed along, so text containing a zero byte is not cut short there.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

const EncodableBytes &EncodableValue::toBytes() const
{
    const auto *v = std::get_if<EncodableBytes>(&m_v);
    return v ? *v : kEmptyBytes;
}

QByteArray EncodableValue::toByteArray() const
{
    const EncodableBytes &b = toBytes();
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

const EncodableList &EncodableValue::toList() const
{
    const auto *v = std::get_if<EncodableList>(&m_v);
    return v ? *v : kEmptyList;
}

const EncodableMap &EncodableValue::toMap() const
{
    const auto *v = std::get_if<EncodableMap>(&m_v);
    return v ? *v : kEmptyMap;
}

// Returns the first match in wire order when a key occurs twice. The pointer refers into this map,
// so it must not be used once the map is changed or destroyed.
const EncodableValue *EncodableValue::find(std::string_view key) const
{
    const auto *map = std::get_if<EncodableMap>(&m_v);
    if (!map)
        return nullptr;
    for (const auto &[k, v] : *map) {
        // The kind test matters for an empty `key`: toStdString() gives "" for a key that is not
        // text, which would otherwise match.
        if (k.isString() && k.toStdString() == key)
            return &v;
    }
    return nullptr;
}

QVariant EncodableValue::toVariant() const
{
    // type() is the variant's index cast to Type, so the enumerators and the variant's
    // alternatives must stay in the same order.
    switch (type()) {
    case Type::Null:
        // A QVariant holding nullptr rather than an invalid one, so QML sees null and not
        // undefined. fromVariant() turns both into null.
        return QVariant::fromValue(nullptr);
    case Type::Bool:
        return toBool();
    case Type::Int32:
        return int(toInt32());
    case Type::Int64:
        return qint64(toInt64());
    case Type::Double:
        return toDouble();
    case Type::String:
        return toString();
    case Type::Bytes:
        return toByteArray();
    case Type::List: {
        QVariantList list;
        for (const auto &item : toList())
            list.append(item.toVariant());
        return list;
    }
    case Type::Map: {
        QVariantMap map;
        for (const auto &[k, v] : toMap()) {
            // Keys of different kinds can end up as the same text: the int32 1 and the text "1"
            // both become "1", and the later entry replaces the earlier one.
            const QString key = k.isString() ? k.toString() : k.toVariant().toString();
            map.insert(key, v.toVariant());
        }
        return map;
    }
    }
    return {};
}

EncodableValue EncodableValue::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return EncodableValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // The declared width is not kept: a qlonglong holding 5 comes out as int32.
        return integer(v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return integer(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return EncodableValue(v.toDouble());
    case QMetaType::QByteArray:
        return bytes(v.toByteArray());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        EncodableList list;
        for (const QVariant &item : v.toList())
            list.push_back(fromVariant(item));
        return EncodableValue(std::move(list));
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        EncodableMap map;
        // A hash is turned into a QVariantMap first, so its entries are written in key order and
        // not in hash order.
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            map.emplace_back(EncodableValue(it.key()), fromVariant(it.value()));
        return EncodableValue(std::move(map));
    }
    default:
        break;
    }
    // Catches other list types that Qt can convert, such as QList<int>. A QString is kept out so
    // that it stays one text value.
    if (v.canConvert<QVariantList>() && v.metaType().id() != QMetaType::QString)
        return fromVariant(v.value<QVariantList>());
    // The last resort for other types is their text form, which is empty when Qt has no conversion
    // to text.
    return EncodableValue(v.toString());
}

} // namespace kp
