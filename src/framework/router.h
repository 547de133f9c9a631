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
// The leave guard: an entry whose controller holds unsaved work
// (Controller::unsavedWork: answers not submitted, text typed in a composer)
// is asked before back, replace, clearAndOpen or openUntil removes it. The
// asker shows the controller's question ("Stay", "Leave"); the navigation
// happens once every such entry, topmost first, was confirmed, and only if
// the stack did not change meanwhile. Until then it gives 0 (back: false).
// One question at a time: a guarded navigation asked for while one is open
// is dropped. Opening on top never asks.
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
struct LeaveQuestion;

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
    // Asks whether to leave unsaved work; true to leave. `from` is the
    // controller of the route on screen, or null.
    using LeaveAsker = std::function<QCoro::Task<bool>(LeaveQuestion question, QObject *from)>;
    // What openUntil does when the learner keeps a guarded screen.
    enum class Refused {
        Stay,      // nothing
        OpenOnTop, // push the route above everything instead
    };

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
    int openUntil(const QString &name, const QString &untilPath, const QVariant &arguments,
                  const QVariantMap &parameters, Refused refused);
    // False when the stack was empty.
    Q_INVOKABLE bool back(const QVariant &result = {});

    // --- the leave guard
    // Replaces the default asker: the registered Overlays' dialog; without
    // overlays nothing guarded is left.
    void setLeaveAsker(LeaveAsker asker);
    bool isAsking() const { return m_asking; }
    // Whether an entry on the stack holds unsaved work.
    Q_INVOKABLE bool holdsUnsavedWork() const;
    // The window is about to close: true when that loses nothing, or once
    // the learner confirmed it; otherwise asks and gives false, and
    // closeConfirmed() follows a confirmation.
    Q_INVOKABLE bool mayClose();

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
    // Every guarded entry agreed to the window closing: close it again.
    void closeConfirmed();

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
    // The entries from `index` up that hold unsaved work, topmost first.
    QList<int> guardedFrom(size_t index) const;
    // Asks about `guarded`; then `proceed` when all agreed and the stack
    // stayed as it was, else `refused` (with whether the stack changed).
    void askThen(QList<int> guarded, std::function<void()> proceed, std::function<void(bool moved)> refused = {});
    QCoro::Task<> ask(QList<int> guarded, std::function<void()> proceed, std::function<void(bool moved)> refused);
    int backNow(const QVariant &result);
    int replaceNow(const QString &name, const QVariant &arguments, const QVariantMap &parameters);
    int clearAndOpenNow(const QString &name);
    int openUntilNow(const QString &name, size_t keep, const QVariant &arguments, const QVariantMap &parameters);

    QHash<QString, Definition> m_table;
    std::vector<std::unique_ptr<Entry>> m_stack;
    std::vector<std::unique_ptr<Entry>> m_leaving; // off the stack, screen still shown
    QHash<QPair<QQmlEngine *, QUrl>, QPointer<QQmlComponent>> m_components;
    int m_nextId = 1;
    bool m_viewAttached = false;
    bool m_destroying = false;
    LeaveAsker m_asker;
    bool m_asking = false;
    bool m_closeConfirmed = false;
};

} // namespace kp
