#pragma once
// The controller of a route whose screen has not been built yet: it reads the
// route's argument with the rule its binding handed in (placeholder_readings.h)
// in its init step and keeps the result, so the placeholder screen and tests
// can see it.
#include "framework/controller.h"
#include "modules/common/placeholder_readings.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace kp {

class PlaceholderController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a route's binding")
    Q_PROPERTY(QString routeName READ routeName CONSTANT)
    Q_PROPERTY(QVariantMap reading READ reading CONSTANT)
public:
    explicit PlaceholderController(placeholders::Reading reading = nullptr, QObject *parent = nullptr)
        : Controller(parent), m_read(reading)
    {}

    QString routeName() const { return route().path; }
    // What the route's rule read; empty before init.
    QVariantMap reading() const { return m_reading; }

protected:
    void onInit() override;

private:
    placeholders::Reading m_read;
    QVariantMap m_reading;
};

} // namespace kp
