#pragma once
// What the shared screens ask of C++: whether a QML component or image is
// built in (so a screen can use a shared component once it lands), and
// opening or sharing an outside address through the platform plug-ins.
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kp {

class CommonUi : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // True when a "qrc:/..." resource exists.
    Q_INVOKABLE static bool exists(const QString &url);
    // The page in the system browser. Only absolute http and https
    // addresses are handed on; anything else is a failed launch (false).
    Q_INVOKABLE static bool openUrl(const QString &address);
    // The address to the platform's share target; false when none took it.
    Q_INVOKABLE static bool shareText(const QString &text);
};

} // namespace kp
