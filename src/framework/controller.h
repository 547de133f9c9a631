#pragma once
// The base of every screen controller.
//
// The router creates one per opened route through the route's binding and
// drives its steps: onInit when it is created (the route's arguments are
// readable then), onReady once its screen is shown, onClose when the route
// leaves the stack; it is deleted afterwards. Observable values are
// Q_PROPERTYs with NOTIFY signals.
//
// A permanent controller (the shell's home, explore and my-learning tabs) is
// owned by whoever made it and registered it; a binding may hand it to a route
// and the router then neither closes nor deletes it. Such a controller shown
// inside another route's screen names that route's controller as its host, so
// it counts as current whenever the host does.
//
// Asynchronous work: start it with launch(task) and await through
// kp::guard(this, ...) (framework/lifetime.h); failures that reach the root
// land in onFailure.
#include "framework/export.h"
#include "framework/lifetime.h"
#include "framework/route.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <exception>

namespace kp {

class Router;

class KP_FRAMEWORK_EXPORT Controller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a route's binding")
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)
    Q_PROPERTY(bool currentRoute READ isCurrentRoute NOTIFY currentRouteChanged)
public:
    explicit Controller(QObject *parent = nullptr);
    ~Controller() override;

    // The route this controller was created for (invalid for a permanent one
    // that was never opened as a route's own).
    const Route &route() const { return m_route; }
    QVariant arguments() const { return m_route.arguments; }
    QVariantMap parameters() const { return m_route.parameters; }
    QString parameter(const QString &key, const QString &fallback = {}) const
    {
        return m_route.parameter(key, fallback);
    }

    bool isInitialized() const { return m_initialized; }
    bool isReady() const { return m_ready; }
    bool isClosed() const { return m_closed; }

    bool isPermanent() const { return m_permanent; }
    void setPermanent(bool permanent) { m_permanent = permanent; }

    Controller *host() const { return m_host; }
    void setHost(Controller *host);

    // The router of this controller's route, else the registered one.
    Router *router() const;
    // Whether what this controller asks for on screen (navigation, a toast, a
    // dialog) belongs to what the user sees now.
    bool isCurrentRoute() const;
    // The router while this controller's route is the current one, else null:
    // a late reply navigates only from the screen the user still sees.
    //     if (auto *r = routerIfCurrent()) r->clearAndOpen("/shell");
    Router *routerIfCurrent() const { return isCurrentRoute() ? router() : nullptr; }

    // The steps. Each runs its hook at most once, in order; a closed
    // controller runs none. The router calls them for its own controllers;
    // whoever makes a permanent controller calls initialize() itself.
    void initialize();
    void markReady();
    void close();

    // Called by the root of launch(); runs onFailure, never throws.
    void handleFailure(const std::exception &failure) noexcept;

    template <typename T> void launch(QCoro::Task<T> task) { kp::launch(this, std::move(task)); }

    // A toast that is dropped unless this controller's route is current.
    void showToast(const QString &text, bool isError = false);

signals:
    void readyChanged();
    void closedChanged();
    void currentRouteChanged();

protected:
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}
    // A failure that reached the root of a launched task (after its own flags
    // were cleared). Default: a red "Something went wrong" toast.
    virtual void onFailure(const std::exception &failure);

private:
    friend class Router;
    void attach(Router *router, const Route &route);
    void emitCurrentRouteChanged() { emit currentRouteChanged(); }

    Route m_route;
    QPointer<Router> m_router;
    QPointer<Controller> m_host;
    bool m_initialized = false;
    bool m_ready = false;
    bool m_closed = false;
    bool m_permanent = false;
};

} // namespace kp
