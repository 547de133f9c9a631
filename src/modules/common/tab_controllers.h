#pragma once
// Stand-ins for the controllers of the shell's Home, Courses and My courses
// tabs until their features land (the feature then takes the class name over
// and this file goes). The shell registers one of each permanently.
#include "framework/controller.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace kp {

class HomeController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
public:
    using Controller::Controller;
};

class MyLearningController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
public:
    using Controller::Controller;
};

// The catalogue's filters: the shell's Courses tab and the "/explore" route
// share one instance, so the tab shows what the last "/explore" applied.
class ExploreController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
    Q_PROPERTY(QVariantMap filters READ filters NOTIFY filtersChanged)
    Q_PROPERTY(int loads READ loads NOTIFY filtersChanged)
public:
    using Controller::Controller;

    // Nothing for an empty map or for the same entries as last applied;
    // otherwise replaces the filters and loads from page 1.
    Q_INVOKABLE void applyArguments(const QVariant &arguments);

    QVariantMap filters() const { return m_filters; }
    // How many times the list was (re)loaded from its first page.
    int loads() const { return m_loads; }

    // The entries written key "=" value, joined with "&", in key order.
    static QString signature(const QVariantMap &map);

signals:
    void filtersChanged();

private:
    QVariantMap m_filters;
    QString m_lastApplied;
    int m_loads = 0;
};

// The "/explore" route's binding: the shell's instance when one is
// registered, else one of the route's own; either applies the route's map.
Controller *makeExploreController(const Route &route);

} // namespace kp
