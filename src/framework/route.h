#pragma once
// One opened route: its name as opened, the bare path, the one argument (an
// id, a slug, a map, a record or a QObject model) and the text parameters
// that travel in the name's query ("/player?lesson=12").
#include "framework/export.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace kp {

struct KP_FRAMEWORK_EXPORT Route {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QVariant arguments MEMBER arguments)
    Q_PROPERTY(QVariantMap parameters MEMBER parameters)
public:
    int id = 0;             // the stack entry; 0 for no route
    QString name;           // path plus query, as the route was opened
    QString path;           // "/player"
    QVariant arguments;     // invalid when none was given
    QVariantMap parameters; // text values only

    bool isValid() const { return id != 0; }
    // The parameter's text, or `fallback` when it is absent.
    QString parameter(const QString &key, const QString &fallback = {}) const
    {
        const auto it = parameters.constFind(key);
        return it == parameters.constEnd() ? fallback : it->toString();
    }

    // "/player?lesson=12" -> path "/player", {lesson: "12"}. Keys and values
    // are percent-decoded; a key without "=" has an empty value.
    static void splitName(const QString &name, QString *path, QVariantMap *parameters);
    // The inverse: path plus the parameters as a query, keys in sorted order,
    // each key and value percent-encoded so "&", "=" and "#" survive.
    static QString joinName(const QString &path, const QVariantMap &parameters);
};

} // namespace kp

Q_DECLARE_METATYPE(kp::Route)
