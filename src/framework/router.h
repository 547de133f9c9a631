#pragma once
// Named-route navigation: the route table and the stack.
//
// A route is a path ("/course") with a QML screen and an optional binding
// that makes the route's controller. Each stack entry has its own controller:
// two routes of one kind never share one, except a permanent controller that
// a binding hands out on purpose (see Controller). An entry's controller is
// initialised when the entry is created, made ready once its screen shows,
// closed when the entry leaves the stack and then deleted, after the screen
// that shows it is gone.
//
// Ways of opening, by route name (a query in the name becomes parameters):
//   open         push; ignored when the current route has the same name (its
//                query included). openForResult() also waits until that entry
//                leaves the stack and gives the result passed to back().
//   replace      remove the current entry and push; ignored only when both the
//                name and the argument equal the current ones.
//   clearAndOpen remove every entry and push, without an argument.
//   openUntil    remove entries until one with the given path is on top (all
//                of them when none has it) and push.
//   back         pop, optionally with a result for openForResult().
//
// The table, filled once at start-up:
//     router->addRoute("/course", QUrl("qrc:/KavimPlus/modules/course/CoursePage.qml"),
//                      [](const kp::Route &) { return new CourseController; });
//     router->addRoute("/settings", QUrl("qrc:/KavimPlus/modules/profile/SettingsPage.qml"));
//     router->addRoute("/explore", explorePage, [](const kp::Route &) -> kp::Controller * {
//         if (auto *shared = kp::ServiceRegistry::find<ExploreController>())
//             return shared; // permanent: the entry does not own it
//         return new ExploreController;
//     });
// The controller reads route().arguments / parameter("slug") in onInit.
//
// Everything happens on the UI thread. Don't navigate from onClose.
#include "framework/export.h"
#include "framework/lifetime.h"
#include "framework/route.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace kp {

class Controller;

class KP_FRAMEWORK_EXPORT Router : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("framework/controller.h")
    Q_MOC_INCLUDE(<QQuickItem>)
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY currentChanged)
    Q_PROPERTY(QVariant currentArguments READ currentArguments NOTIFY currentChanged)
    Q_PROPERTY(QVariantMap currentParameters READ currentParameters NOTIFY currentChanged)
    Q_PROPERTY(kp::Controller *currentController READ currentController NOTIFY currentChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QList<int> stack READ stackIds NOTIFY stackChanged)
    Q_PROPERTY(bool viewAttached READ isViewAttached WRITE setViewAttached NOTIFY viewAttachedChanged)
public:
    // Makes the controller of a route being opened, or returns a permanent one
    // (not owned by the entry). May return null: the screen gets no controller.
    using Binding = std::function<Controller *(const Route &route)>;

    explicit Router(QObject *parent = nullptr);
    ~Router() override;

    // --- route table
    void addRoute(const QString &path, const QUrl &screen, Binding binding = {});
    bool hasRoute(const QString &path) const { return m_table.contains(path); }
    QUrl screenOf(const QString &path) const { return m_table.value(path).screen; }

    // --- navigation; each gives the new entry's id, 0 when nothing was opened
    Q_INVOKABLE int open(const QString &name, const QVariant &arguments = {}, const QVariantMap &parameters = {});
    QCoro::Task<QVariant> openForResult(const QString &name, const QVariant &arguments = {},
                                        const QVariantMap &parameters = {});
    Q_INVOKABLE int replace(const QString &name, const QVariant &arguments = {}, const QVariantMap &parameters = {});
    Q_INVOKABLE int clearAndOpen(const QString &name);
    Q_INVOKABLE int openUntil(const QString &name, const QString &untilPath, const QVariant &arguments = {},
                              const QVariantMap &parameters = {});
    // False when the stack was empty.
    Q_INVOKABLE bool back(const QVariant &result = {});

    // Waits until the entry leaves the stack; its back() result, else null.
    // An entry that is not on the stack gives null at once.
    QCoro::Task<QVariant> closed(int entryId);

    // --- reading
    Route current() const;
    QString currentName() const { return current().name; }
    QString currentPath() const { return current().path; }
    QVariant currentArguments() const { return current().arguments; }
    QVariantMap currentParameters() const { return current().parameters; }
    Controller *currentController() const;
    int depth() const { return int(m_stack.size()); }
    QList<int> stackIds() const;
    QList<Route> routes() const;
    Q_INVOKABLE QVariant route(int entryId) const; // a kp::Route, or null
    Controller *controllerOf(int entryId) const;
    // True when `controller` drives the top entry, or is hosted by the one
    // that does. A controller of a lower entry, or a closed one, is not
    // current; an object that belongs to no entry and no host is.
    bool isCurrent(const QObject *controller) const;

    // --- the view's side (RouterView.qml)
    bool isViewAttached() const { return m_viewAttached; }
    void setViewAttached(bool attached);
    // Creates the entry's screen inside `host`, handing it the properties it
    // declares of: controller, routeArguments, routeParameters, routeName.
    Q_INVOKABLE QQuickItem *createScreen(int entryId, QQuickItem *host);
    // The entry's screen became visible: its controller gets ready.
    Q_INVOKABLE void screenShown(int entryId);
    // The entry's screen is destroyed; a controller waiting for it is deleted.
    Q_INVOKABLE void releaseScreen(int entryId);

signals:
    void stackChanged();
    void currentChanged();
    void viewAttachedChanged();

private:
    struct Definition {
        QUrl screen;
        Binding binding;
    };
    struct Entry;

    std::unique_ptr<Entry> makeEntry(const QString &name, const QVariant &arguments, const QVariantMap &parameters);
    int pushEntry(std::unique_ptr<Entry> entry);
    std::vector<std::unique_ptr<Entry>> takeFrom(size_t index);
    void retire(std::vector<std::unique_ptr<Entry>> entries, const QVariant &topResult);
    void finishChange(int topBefore);
    void dispose(std::unique_ptr<Entry> entry);
    Entry *findEntry(int entryId) const;
    QQmlComponent *componentFor(QQmlEngine *engine, const QUrl &url);

    QHash<QString, Definition> m_table;
    std::vector<std::unique_ptr<Entry>> m_stack;
    std::vector<std::unique_ptr<Entry>> m_leaving; // off the stack, screen still shown
    QHash<QPair<QQmlEngine *, QUrl>, QPointer<QQmlComponent>> m_components;
    int m_nextId = 1;
    bool m_viewAttached = false;
    bool m_destroying = false;
};

} // namespace kp
