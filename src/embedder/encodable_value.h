#pragma once
// A value that can cross a method channel: null, bool, int32, int64, double,
// UTF-8 text, bytes, list or map. Maps keep their entries in wire order and
// may have keys of any kind; lookups by text key are linear (maps are small).
#include "embedder/export.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kp {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;
using EncodableBytes = std::vector<std::uint8_t>;

class KP_EMBEDDER_EXPORT EncodableValue {
public:
    enum class Type { Null, Bool, Int32, Int64, Double, String, Bytes, List, Map };

    EncodableValue() = default;
    EncodableValue(std::nullptr_t) {}
    EncodableValue(bool v) : m_v(v) {}
    EncodableValue(int v) : m_v(std::int32_t(v)) {}
    EncodableValue(long v) : m_v(std::int64_t(v)) {}
    EncodableValue(long long v) : m_v(std::int64_t(v)) {}
    EncodableValue(double v) : m_v(v) {}
    EncodableValue(std::string v) : m_v(std::move(v)) {}
    EncodableValue(const char *v) : m_v(std::string(v ? v : "")) {}
    EncodableValue(const QString &v) : m_v(v.toStdString()) {}
    EncodableValue(EncodableBytes v) : m_v(std::move(v)) {}
    EncodableValue(EncodableList v) : m_v(std::move(v)) {}
    EncodableValue(EncodableMap v) : m_v(std::move(v)) {}

    // An integer in the smallest kind that holds it (int32 when it fits).
    static EncodableValue integer(std::int64_t v);
    static EncodableValue bytes(const QByteArray &data);

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt32() const { return type() == Type::Int32; }
    bool isInt64() const { return type() == Type::Int64; }
    bool isInteger() const { return isInt32() || isInt64(); }
    bool isDouble() const { return type() == Type::Double; }
    bool isString() const { return type() == Type::String; }
    bool isBytes() const { return type() == Type::Bytes; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }

    // Readers give the kind's default (false, 0, empty) for a value of another kind.
    bool toBool() const;
    std::int32_t toInt32() const; // int64 gives its low 32 bits
    std::int64_t toInt64() const; // either integer kind
    double toDouble() const;
    const std::string &toStdString() const;
    QString toString() const; // invalid UTF-8 becomes replacement characters
    const EncodableBytes &toBytes() const;
    QByteArray toByteArray() const;
    const EncodableList &toList() const;
    const EncodableMap &toMap() const;

    // The value under a text key of a map; null when absent or not a map.
    const EncodableValue *find(std::string_view key) const;

    // QML boundary: maps become QVariantMap (keys as text), bytes QByteArray,
    // texts QString. From a QVariant, integers take the smallest kind.
    QVariant toVariant() const;
    static EncodableValue fromVariant(const QVariant &v);

    friend bool operator==(const EncodableValue &a, const EncodableValue &b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, EncodableBytes, EncodableList,
                 EncodableMap>
        m_v;
};

} // namespace kp
