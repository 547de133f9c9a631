#pragma once
// On while the lesson player is open; the shell hides its sidebar meanwhile.
// No counting: the flag is whatever the last enter() or exit() made it.
#include <QObject>
#include <QQmlEngine>

namespace kp {

class ViewingMode : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewingMode)
    QML_UNCREATABLE("ViewingMode is a service")
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
public:
    using QObject::QObject;

    bool isActive() const { return m_active; }

    // Both give the new state of the flag.
    Q_INVOKABLE bool enter();
    Q_INVOKABLE bool exit();

signals:
    void activeChanged();

private:
    void setActive(bool active);

    bool m_active = false;
};

} // namespace kp
