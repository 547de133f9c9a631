#pragma once
// The route table: every screen of the client by name, its QML screen and the
// binding that makes its controller, plus the rules controllers use to read a
// route's one argument. The root view hands the table to the router once:
//
//     kp::AppPages::install(router);
//
// A route whose feature has not landed yet opens the shared placeholder
// screen (modules/common/PlaceholderPage.qml) on a PlaceholderController that
// keeps what its rule read, so the reading rules are already in force.
#include "framework/router.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kp {

// How a route reads its argument. The feature controllers call these in
// their init step (or at each load, where their screen says so).
namespace routeargs {

// The text form of an argument: texts as they are, integers in decimal,
// decimals with at least one digit after the point (12.0), true/false,
// "null" for a missing value.
QString textForm(const QVariant &argument);
// The argument itself when it is an integer; otherwise its text form parsed
// as a decimal integer; 0 when that fails.
qint64 id(const QVariant &argument);
// As id(), but none instead of 0 when the argument is not a number.
std::optional<qint64> optionalId(const QVariant &argument);
// The integer an argument holds when it is one (never parsed from text).
std::optional<qint64> integer(const QVariant &argument);
// A decimal text parsed as an integer; none for anything else.
std::optional<qint64> parseInteger(const QString &text);
// The argument as a map with text keys; anything else is the empty map.
QVariantMap map(const QVariant &argument);
// A map value by key as text; none when the key is missing or holds null.
std::optional<QString> mapText(const QVariantMap &map, const QString &key);
// The record of type T the argument carries, if it carries one.
template <typename T> std::optional<T> record(const QVariant &argument)
{
    if (argument.metaType() == QMetaType::fromType<T>())
        return argument.value<T>();
    return std::nullopt;
}

} // namespace routeargs

class AppPages {
public:
    struct Page {
        QString name;             // "/course"
        QUrl screen;              // the QML screen
        Router::Binding binding;  // empty for a screen that keeps its own state
    };

    // All routes in table order, built on first use; "/" first.
    static const QList<Page> &pages();
    // Adds every page to the router's table.
    static void install(Router *router);
    // What a route's reading rule makes of a route (the placeholder controllers
    // keep it): {"id": 42}, {"slug": "intro"}, {"lesson": none} and so on.
    // Values that are none are QVariant() in the map.
    static QVariantMap readArguments(const Route &route);
};

} // namespace kp
