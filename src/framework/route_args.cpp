/*
 * Turns the loosely typed argument of a route into the text, integer or map its reader wants. The
 * integer readers build on one another: the typed value is tried first, then the text form is
 * parsed, and a plain 0 stands in at the end when both fail. A value that does not fit is answered
 * with an empty optional, 0 or an empty map, not with an error.
 */
#include "framework/route_args.h"

#include "framework/text_form.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace kp {

namespace routeargs {
namespace {

bool isIntegerType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isDecimalType(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

} // namespace

QString textForm(const QVariant &argument)
{
    if (!argument.isValid() || argument.isNull())
        return QStringLiteral("null");
    if (argument.metaType().id() == QMetaType::QString)
        return argument.toString();
    if (argument.metaType().id() == QMetaType::Bool)
        return argument.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isIntegerType(argument))
        return argument.toString();
    if (isDecimalType(argument))
        return numberText(argument.toDouble());
    if (argument.canConvert<QVariantMap>() && argument.metaType().id() == QMetaType::QVariantMap)
        return QString::fromUtf8(QJsonDocument::fromVariant(argument).toJson(QJsonDocument::Compact));
    if (argument.metaType().id() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(argument).toJson(QJsonDocument::Compact));
    return argument.toString();
}

std::optional<qint64> parseInteger(const QString &text)
{
    // Decimal digits with an optional sign, nothing around them.
    if (text.isEmpty())
        return std::nullopt;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A sign counts only in first place and with something after it: "-5" passes, while "-",
        // "5-" and "+-5" give none.
        const bool sign = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')) && text.size() > 1;
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    }
    // The loop has checked the characters, so what can still fail here is the range: a number too
    // big for 64 bits clears ok and gives none.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> integer(const QVariant &argument)
{
    if (isIntegerType(argument)) {
        bool ok = false;
        const qint64 value = argument.toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
    // Numbers from QML are JavaScript numbers: a whole one counts as an integer.
    if (isDecimalType(argument)) {
        const double d = argument.toDouble();
        // The bound lies below 2^53, where a double still holds each whole number exactly. 12.0
        // gives 12; 12.5, NaN and the infinities give none.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return qint64(d);
    }
    return std::nullopt;
}

std::optional<qint64> optionalId(const QVariant &argument)
{
    if (const auto value = integer(argument))
        return value;
    // Reached for texts and for whatever integer() turned down. The text "12" gives 12, and true
    // gives none because its text form "true" has no digits.
    return parseInteger(textForm(argument));
}

qint64 id(const QVariant &argument)
{
    return optionalId(argument).value_or(0);
}

QVariantMap map(const QVariant &argument)
{
    if (argument.metaType().id() == QMetaType::QVariantMap)
        return argument.toMap();
    if (argument.metaType().id() == QMetaType::QVariantHash) {
        QVariantMap out;
        const QVariantHash hash = argument.toHash();
        for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }
    return {};
}

std::optional<QString> mapText(const QVariantMap &map, const QString &key)
{
    // Null is sorted out before textForm, which would turn it into the text "null" and make it
    // look like a real value.
    const auto it = map.constFind(key);
    if (it == map.constEnd() || !it->isValid() || it->isNull())
        return std::nullopt;
    return textForm(*it);
}

} // namespace routeargs

} // namespace kp
