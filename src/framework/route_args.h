#pragma once
// How a route reads its one argument. Each feature's controller reads its
// route's argument with these in its init step (or at each load, where its
// screen says so); features and services share them, so they sit here.
#include "framework/export.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kp {

namespace routeargs {

// The text form of an argument: texts as they are, integers in decimal,
// decimals with at least one digit after the point (12.0), true/false,
// "null" for a missing value.
KP_FRAMEWORK_EXPORT QString textForm(const QVariant &argument);
// The argument itself when it is an integer; otherwise its text form parsed
// as a decimal integer; 0 when that fails.
KP_FRAMEWORK_EXPORT qint64 id(const QVariant &argument);
// As id(), but none instead of 0 when the argument is not a number.
KP_FRAMEWORK_EXPORT std::optional<qint64> optionalId(const QVariant &argument);
// The integer an argument holds when it is one (never parsed from text).
KP_FRAMEWORK_EXPORT std::optional<qint64> integer(const QVariant &argument);
// A decimal text parsed as an integer; none for anything else.
KP_FRAMEWORK_EXPORT std::optional<qint64> parseInteger(const QString &text);
// The argument as a map with text keys; anything else is the empty map.
KP_FRAMEWORK_EXPORT QVariantMap map(const QVariant &argument);
// A map value by key as text; none when the key is missing or holds null.
KP_FRAMEWORK_EXPORT std::optional<QString> mapText(const QVariantMap &map, const QString &key);
// The record of type T the argument carries, if it carries one.
template <typename T> std::optional<T> record(const QVariant &argument)
{
    if (argument.metaType() == QMetaType::fromType<T>())
        return argument.value<T>();
    return std::nullopt;
}

} // namespace routeargs

} // namespace kp
