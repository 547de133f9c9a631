/*
 * Keeps the stack of opened routes, with the controller of each, and builds their screens for an
 * attached view. A navigation call first checks the route table and, where entries would go, their
 * unsaved work; the change itself then takes entries off, pushes the new one, emits the signals
 * and only at the end retires the old entries and resumes whoever waits for them. If work is
 * unsaved, the call returns at once and the change runs later, after the user agrees and only if
 * the stack is still the same. Entries whose screen is still alive are parked outside the stack
 * until the view releases them.
 */
#include "framework/router.h"

#include "framework/controller.h"
#include "framework/overlays.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QDebug>
#include <QJSValue>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

// Debug lines (a screen shown) only when asked for, as bench_idle_memory does.
Q_LOGGING_CATEGORY(lcRouter, "kp.router", QtInfoMsg)

namespace kp {

// One stack entry. It lives on in m_leaving after it has left the stack for as long as the view
// still holds its screen; closed is what callers of Router::closed wait on, resolved by retire or
// by the destructor.
struct Router::Entry {
    Route route;
    QUrl screen;
    QPointer<Controller> controller;
    bool owned = false;       // the entry deletes the controller
    bool screenAlive = false; // a view shows (or animates out) its screen
    Deferred<QVariant> closed;
};

namespace {

// Values from QML arrive wrapped; keep plain variants on the stack so they
// compare and convert like values from C++.
QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

struct Resolved {
    QString path;
    QString name;
    QVariantMap parameters;
};

// The query of `name` plus `parameters` (which win), all as text.
Resolved resolve(const QString &name, const QVariantMap &parameters)
{
    // The map sorts its keys, so equal parameters give equal names in whatever order they came,
    // which the name comparisons in open and replace rely on. "/player?lesson=12" with {lesson:
    // 13} becomes "/player?lesson=13", and "/p?b=2&a=1" becomes "/p?a=1&b=2".
    Resolved r;
    Route::splitName(name, &r.path, &r.parameters);
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        r.parameters.insert(it.key(), plain(it.value()).toString());
    r.name = Route::joinName(r.path, r.parameters);
    return r;
}

// The registered overlays' dialog; nothing guarded is left without one.
QCoro::Task<bool> askWithOverlays(LeaveQuestion question, QObject *from)
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return false;
    const QStringList buttons{kp::tr(QStringLiteral("Stay")), kp::tr(QStringLiteral("Leave"))};
    const int choice = co_await overlays->dialog(question.title, question.text, buttons, from);
    // 1 is the place of "Leave" in the button list, so the order of the buttons must not change
    // alone. Any other result counts as staying.
    co_return choice == 1;
}

} // namespace

Router::Router(QObject *parent) : QObject(parent)
{}

Router::~Router()
{
    // Set before anything is closed, so that a controller that navigates while closing gets a
    // refusal instead of changing a stack that is being taken apart.
    m_destroying = true;
    std::vector<std::unique_ptr<Entry>> entries = std::move(m_stack);
    m_stack.clear();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if ((*it)->owned && (*it)->controller)
            (*it)->controller->close();
    // These were closed when they left the stack, so they join after the closing loop and are only
    // deleted.
    for (auto &e : m_leaving)
        entries.push_back(std::move(e));
    m_leaving.clear();
    std::vector<Deferred<QVariant>> waiters;
    for (auto &e : entries) {
        // The handles are copied out because the entries are gone before the waiters are resolved.
        // Controllers are deleted directly here, without the deferred deletion used by dispose.
        waiters.push_back(e->closed);
        if (e->owned)
            delete e->controller.data();
    }
    entries.clear();
    // Waiters resume into a router that refuses every further change.
    for (auto &w : waiters)
        w.resolve(QVariant());
}

void Router::addRoute(const QString &path, const QUrl &screen, Binding binding)
{
    m_table.insert(path, Definition{screen, std::move(binding)});
}

// --- navigation

std::unique_ptr<Router::Entry> Router::makeEntry(const QString &name, const QVariant &arguments,
                                                 const QVariantMap &parameters)
{
    // Null comes back only for a path missing from the table. The callers check the table first,
    // since pushEntry needs a real entry.
    const Resolved r = resolve(name, parameters);
    const auto def = m_table.constFind(r.path);
    if (def == m_table.constEnd())
        return nullptr;
    auto e = std::make_unique<Entry>();
    e->route.id = m_nextId++;
    e->route.path = r.path;
    e->route.name = r.name;
    e->route.parameters = r.parameters;
    e->route.arguments = plain(arguments);
    e->screen = def->screen;
    if (!def->binding)
        return e;
    Controller *c = nullptr;
    // A binding that throws or returns null does not stop the navigation: the entry stays valid
    // and its screen opens without a controller.
    try {
        c = def->binding(e->route);
    } catch (const std::exception &ex) {
        qCWarning(lcRouter).noquote() << "binding of" << r.path << "failed:" << ex.what();
    } catch (...) {
        qCWarning(lcRouter).noquote() << "binding of" << r.path << "failed";
    }
    if (!c)
        return e;
    // A controller that is permanent, or that another entry on the stack already owns, is only
    // borrowed: this entry does not attach, close or delete it. Without the check two entries
    // would close the same controller.
    bool ownedElsewhere = c->isPermanent();
    for (const auto &other : m_stack)
        ownedElsewhere = ownedElsewhere || (other->owned && other->controller == c);
    e->owned = !ownedElsewhere;
    if (e->owned)
        c->attach(this, e->route);
    // Without this the QML engine could take ownership of the parentless controller and garbage
    // collect it while the entry still uses it.
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    e->controller = c;
    return e;
}

int Router::pushEntry(std::unique_ptr<Entry> entry)
{
    // Id and controller are read before the entry is moved into the stack. After initialize the
    // code uses only these copies, as the controller may have navigated and the entry may no
    // longer be on top.
    const int id = entry->route.id;
    QPointer<Controller> controller = entry->controller;
    m_stack.push_back(std::move(entry));
    // Init runs before the screen is built, so the screen starts from the
    // controller's first state (loading, say) instead of flashing an empty one.
    if (controller)
        controller->initialize();
    if (!m_viewAttached) {
        // Without a view the screen counts as shown on the next turn.
        QTimer::singleShot(0, this, [this, id] {
            // A view attached since then reports through screenShown instead. The entry is looked
            // up again by id because it may have left the stack before the timer fired.
            if (m_viewAttached)
                return;
            if (Entry *e = findEntry(id); e && e->controller)
                e->controller->markReady();
        });
    }
    return id;
}

std::vector<std::unique_ptr<Router::Entry>> Router::takeFrom(size_t index)
{
    // Cuts the stack down to its first `index` entries: with ids 1, 2, 3, takeFrom(1) returns 3, 2
    // and leaves 1. Controllers are closed only after all these entries are off, so while closing
    // they already see the shortened stack. The result must be handed to retire, or its waiters
    // would never resume.
    std::vector<std::unique_ptr<Entry>> taken;
    while (m_stack.size() > index) {
        taken.push_back(std::move(m_stack.back()));
        m_stack.pop_back();
    }
    // Topmost first: closed in the order they are uncovered.
    for (auto &e : taken)
        if (e->owned && e->controller)
            e->controller->close();
    return taken;
}

void Router::finishChange(int topBefore)
{
    emit stackChanged();
    // `topBefore` is the top id read before the change, with 0 for an empty stack. Ids are not
    // reused, so a replaced screen of the same path still counts as a new current route.
    const int top = m_stack.empty() ? 0 : m_stack.back()->route.id;
    if (top == topBefore)
        return;
    emit currentChanged();
    for (const auto &e : m_stack)
        if (e->controller)
            e->controller->emitCurrentRouteChanged();
}

void Router::retire(std::vector<std::unique_ptr<Entry>> entries, const QVariant &topResult)
{
    std::vector<std::pair<Deferred<QVariant>, QVariant>> waiters;
    bool first = true;
    for (auto &e : entries) {
        // takeFrom puts the topmost entry first, and only that one gets the result; entries below
        // it resolve to an empty value. The handle is copied because dispose takes the entry away.
        waiters.emplace_back(e->closed, first ? topResult : QVariant());
        first = false;
        dispose(std::move(e));
    }
    // Last, on a settled stack: a waiter may navigate again.
    for (auto &[deferred, result] : waiters)
        deferred.resolve(result);
}

void Router::dispose(std::unique_ptr<Entry> entry)
{
    // The view ends this wait through releaseScreen or by detaching. Both clear screenAlive first,
    // so the second pass through here goes on to the deletion.
    if (m_viewAttached && entry->screenAlive) {
        // Its screen may still animate out; the view releases it when gone.
        m_leaving.push_back(std::move(entry));
        return;
    }
    // Later, never now: the caller may be a member of this very controller.
    if (entry->owned && entry->controller)
        entry->controller->deleteLater();
}

int Router::open(const QString &name, const QVariant &arguments, const QVariantMap &parameters)
{
    if (m_destroying)
        return 0;
    const Resolved r = resolve(name, parameters);
    if (!m_table.contains(r.path)) {
        qCWarning(lcRouter).noquote() << "no route" << r.path;
        return 0;
    }
    // A double tap or a repeated link opens nothing twice. The name is taken
    // as asked, before its parameters join it: "/course" with a slug given
    // apart from a course screen opens a second one.
    if (!m_stack.empty() && m_stack.back()->route.name == resolve(name, {}).name)
        return 0;
    // The argument plays no part in the check above: opening "/post" with argument 2 on top of
    // "/post" with argument 1 returns 0. To swap the argument, callers use replace.
    const int before = m_stack.empty() ? 0 : m_stack.back()->route.id;
    const int id = pushEntry(makeEntry(name, arguments, parameters));
    finishChange(before);
    return id;
}

QCoro::Task<QVariant> Router::openForResult(const QString &name, const QVariant &arguments,
                                            const QVariantMap &parameters)
{
    const int id = open(name, arguments, parameters);
    if (!id)
        co_return QVariant();
    // If the entry was already closed again while it opened, closed() no longer finds it and gives
    // an empty result instead of waiting forever.
    co_return co_await closed(id);
}

QCoro::Task<QVariant> Router::closed(int entryId)
{
    Entry *e = findEntry(entryId);
    if (!e)
        co_return QVariant();
    // A copy of the handle, because the entry is removed, and possibly destroyed, before the
    // waiter resumes. Only the stack is searched, so a route that is still animating out counts as
    // closed.
    Deferred<QVariant> deferred = e->closed;
    co_return co_await deferred;
}

int Router::replace(const QString &name, const QVariant &arguments, const QVariantMap &parameters)
{
    if (m_destroying)
        return 0;
    const Resolved r = resolve(name, parameters);
    if (!m_table.contains(r.path)) {
        qCWarning(lcRouter).noquote() << "no route" << r.path;
        return 0;
    }
    // Same name with another argument (the next blog post) does replace.
    if (!m_stack.empty() && m_stack.back()->route.name == r.name && m_stack.back()->route.arguments == plain(arguments))
        return 0;
    // Only the top entry goes, so only its work is asked about. When a question is needed the
    // caller gets 0 even if the replacement happens later, so 0 does not mean that nothing will
    // change.
    if (QList<int> guarded = guardedFrom(m_stack.empty() ? 0 : m_stack.size() - 1); !guarded.isEmpty()) {
        const QVariant argument = plain(arguments);
        askThen(std::move(guarded), [this, name, argument, parameters] { replaceNow(name, argument, parameters); });
        return 0;
    }
    return replaceNow(name, arguments, parameters);
}

int Router::replaceNow(const QString &name, const QVariant &arguments, const QVariantMap &parameters)
{
    const int before = m_stack.empty() ? 0 : m_stack.back()->route.id;
    // The old controller is closed before the new binding runs, but its entry is retired only
    // after the signals, so its waiters resume with the new route in place. On an empty stack this
    // is a plain open.
    auto removed = m_stack.empty() ? std::vector<std::unique_ptr<Entry>>() : takeFrom(m_stack.size() - 1);
    const int id = pushEntry(makeEntry(name, arguments, parameters));
    finishChange(before);
    retire(std::move(removed), QVariant());
    return id;
}

int Router::clearAndOpen(const QString &name)
{
    if (m_destroying)
        return 0;
    const Resolved r = resolve(name, {});
    if (!m_table.contains(r.path)) {
        qCWarning(lcRouter).noquote() << "no route" << r.path;
        return 0;
    }
    // The whole stack would go, so unsaved work in any entry, even one far below the top, holds
    // the change back.
    if (QList<int> guarded = guardedFrom(0); !guarded.isEmpty()) {
        askThen(std::move(guarded), [this, name] { clearAndOpenNow(name); });
        return 0;
    }
    return clearAndOpenNow(name);
}

int Router::clearAndOpenNow(const QString &name)
{
    const int before = m_stack.empty() ? 0 : m_stack.back()->route.id;
    auto removed = takeFrom(0);
    // No argument is passed on, but parameters written in the name's query still reach the route.
    const int id = pushEntry(makeEntry(name, QVariant(), {}));
    finishChange(before);
    retire(std::move(removed), QVariant());
    return id;
}

int Router::openUntil(const QString &name, const QString &untilPath, const QVariant &arguments,
                      const QVariantMap &parameters)
{
    return openUntil(name, untilPath, arguments, parameters, Refused::Stay);
}

int Router::openUntil(const QString &name, const QString &untilPath, const QVariant &arguments,
                      const QVariantMap &parameters, Refused refused)
{
    if (m_destroying)
        return 0;
    const Resolved r = resolve(name, parameters);
    if (!m_table.contains(r.path)) {
        qCWarning(lcRouter).noquote() << "no route" << r.path;
        return 0;
    }
    QString until;
    Route::splitName(untilPath, &until, nullptr);
    // `keep` is how many entries stay, searched from the top so the nearest match wins. With
    // /home, /course, /lesson and an until path of /course it is 2 and only /lesson goes. Without
    // a match it stays 0 and the whole stack is replaced. The query of `untilPath` is ignored.
    size_t keep = 0;
    for (size_t i = m_stack.size(); i > 0; --i) {
        if (m_stack[i - 1]->route.path == until) {
            keep = i;
            break;
        }
    }
    QList<int> guarded = guardedFrom(keep);
    if (guarded.isEmpty())
        return openUntilNow(name, keep, arguments, parameters);
    const QVariant argument = plain(arguments);
    if (refused == Refused::OpenOnTop && m_asking) {
        // A question is open already: nothing is removed, nothing is lost.
        const int before = m_stack.empty() ? 0 : m_stack.back()->route.id;
        const int id = pushEntry(makeEntry(name, argument, parameters));
        finishChange(before);
        return id;
    }
    std::function<void(bool)> onRefusal;
    if (refused == Refused::OpenOnTop) {
        // Runs when the move was not agreed to. On a plain refusal the route opens above the kept
        // entries, so the request is still met without losing work. With Refused::Stay this
        // function stays empty and a refusal changes nothing.
        onRefusal = [this, name, untilPath, argument, parameters](bool moved) {
            if (moved) {
                // Asked about a stack that is gone: ask about the new one.
                openUntil(name, untilPath, argument, parameters, Refused::OpenOnTop);
                return;
            }
            const int before = m_stack.empty() ? 0 : m_stack.back()->route.id;
            pushEntry(makeEntry(name, argument, parameters));
            finishChange(before);
        };
    }
    askThen(
        std::move(guarded),
        [this, name, untilPath, argument, parameters, refused] {
            // The same stack as asked about: the same entries go.
            openUntil(name, untilPath, argument, parameters, refused);
        },
        std::move(onRefusal));
    return 0;
}

int Router::openUntilNow(const QString &name, size_t keep, const QVariant &arguments, const QVariantMap &parameters)
{
    const int before = m_stack.empty() ? 0 : m_stack.back()->route.id;
    auto removed = takeFrom(keep);
    const int id = pushEntry(makeEntry(name, arguments, parameters));
    finishChange(before);
    retire(std::move(removed), QVariant());
    return id;
}

bool Router::back(const QVariant &result)
{
    if (m_destroying || m_stack.empty())
        return false;
    // False here means only that nothing has been closed yet: after the user agrees, backNow
    // closes the route with the saved result.
    if (QList<int> guarded = guardedFrom(m_stack.size() - 1); !guarded.isEmpty()) {
        const QVariant value = plain(result);
        askThen(std::move(guarded), [this, value] { backNow(value); });
        return false;
    }
    return backNow(result) != 0;
}

int Router::backNow(const QVariant &result)
{
    // Needs a stack that is not empty. back checks this, and ask proceeds only on an unchanged
    // stack, so it holds for the delayed call too.
    const int before = m_stack.back()->route.id;
    auto removed = takeFrom(m_stack.size() - 1);
    finishChange(before);
    retire(std::move(removed), plain(result));
    return before;
}

// --- the leave guard

void Router::setLeaveAsker(LeaveAsker asker)
{
    m_asker = std::move(asker);
}

QList<int> Router::guardedFrom(size_t index) const
{
    // Lists ids, topmost first, and not pointers, because entries may vanish while a question is
    // open. Borrowed controllers are skipped: they are not closed with the entry, so their work is
    // not lost by leaving it.
    QList<int> guarded;
    for (size_t i = m_stack.size(); i > index; --i) {
        const Entry &e = *m_stack[i - 1];
        if (e.owned && e.controller && e.controller->unsavedWork())
            guarded << e.route.id;
    }
    return guarded;
}

bool Router::holdsUnsavedWork() const
{
    return !guardedFrom(0).isEmpty();
}

void Router::askThen(QList<int> guarded, std::function<void()> proceed, std::function<void(bool moved)> refused)
{
    // One question at a time. A second request is dropped unless it brought a refusal handler,
    // which is told that the stack has not moved.
    if (m_asking) {
        if (refused)
            refused(false);
        return;
    }
    kp::launch(this, ask(std::move(guarded), std::move(proceed), std::move(refused)));
}

QCoro::Task<> Router::ask(QList<int> guarded, std::function<void()> proceed, std::function<void(bool moved)> refused)
{
    m_asking = true;
    // The ids serve as a fingerprint of the stack. An answer is valid only for the stack it was
    // asked about, so each one is followed by a comparison with this list.
    const QList<int> before = stackIds();
    bool agreed = true;
    for (int id : guarded) {
        // Looked up anew on each round, since the wait for the previous answer gave the
        // controllers time to save or close.
        Entry *e = findEntry(id);
        const std::optional<LeaveQuestion> question =
            e && e->controller ? e->controller->unsavedWork() : std::optional<LeaveQuestion>();
        if (!question)
            continue; // saved meanwhile
        QObject *from = currentController();
        auto asked = m_asker ? m_asker(*question, from) : askWithOverlays(*question, from);
        agreed = co_await kp::guard(this, std::move(asked));
        // One refusal stops everything: with entries 5 and 3 guarded, agreeing to 5 and then
        // refusing 3 removes neither.
        if (!agreed || stackIds() != before)
            break;
    }
    // Cleared before either callback, because both may call openUntil again; with the flag still
    // set that call would take a question to be open and skip asking.
    m_asking = false;
    if (m_destroying)
        co_return;
    const bool moved = stackIds() != before;
    if (agreed && !moved) {
        // Asked and confirmed: each entry leaves as if it held nothing.
        std::vector<QPointer<Controller>> leaving;
        for (int id : guarded)
            if (Entry *e = findEntry(id); e && e->controller)
                leaving.emplace_back(e->controller);
        for (const auto &c : leaving)
            c->m_leavingOnPurpose = true;
        proceed();
        // proceed may have let controllers go, hence the guarded pointers. The mark is taken back
        // from those still there, so it does not outlive this one change.
        for (const auto &c : leaving)
            if (c)
                c->m_leavingOnPurpose = false;
        co_return;
    }
    if (refused)
        refused(moved);
}

bool Router::mayClose()
{
    // Set once the user has agreed, so the repeated close attempt passes without asking again. The
    // first attempt gets false and its caller has to wait for closeConfirmed.
    if (m_closeConfirmed)
        return true;
    QList<int> guarded = guardedFrom(0);
    if (guarded.isEmpty())
        return true;
    askThen(std::move(guarded), [this] {
        m_closeConfirmed = true;
        emit closeConfirmed();
    });
    return false;
}

// --- reading

Router::Entry *Router::findEntry(int entryId) const
{
    for (const auto &e : m_stack)
        if (e->route.id == entryId)
            return e.get();
    return nullptr;
}

Route Router::current() const
{
    return m_stack.empty() ? Route() : m_stack.back()->route;
}

Controller *Router::currentController() const
{
    return m_stack.empty() ? nullptr : m_stack.back()->controller.data();
}

QList<int> Router::stackIds() const
{
    QList<int> ids;
    for (const auto &e : m_stack)
        ids << e->route.id;
    return ids;
}

QList<Route> Router::routes() const
{
    QList<Route> list;
    for (const auto &e : m_stack)
        list << e->route;
    return list;
}

QVariant Router::route(int entryId) const
{
    const Entry *e = findEntry(entryId);
    return e ? QVariant::fromValue(e->route) : QVariant();
}

Controller *Router::controllerOf(int entryId) const
{
    const Entry *e = findEntry(entryId);
    return e ? e->controller.data() : nullptr;
}

bool Router::isCurrent(const QObject *object) const
{
    // No object means no route to compare with, so the answer is true.
    if (!object)
        return true;
    const auto *controller = qobject_cast<const Controller *>(object);
    if (controller && controller->isClosed())
        return false;
    const Controller *top = m_stack.empty() ? nullptr : m_stack.back()->controller.data();
    if (top && top == object)
        return true;
    if (controller) {
        // A controller hosted by the top route, directly or through other hosts, counts as
        // current. The limit of 16 steps ends the walk even if the hosts form a circle.
        int hops = 0;
        for (const Controller *h = controller->host(); h && hops < 16; h = h->host(), ++hops)
            if (h == top)
                return true;
    }
    // Objects that belong to a covered or leaving entry are not current. What remains is unknown
    // to the router and counts as current unless it has a host, whose chain has just failed to
    // reach the top.
    for (const auto &e : m_stack)
        if (e->controller == object)
            return false;
    for (const auto &e : m_leaving)
        if (e->controller == object)
            return false;
    // Hosted by a route that is not on top.
    return !(controller && controller->host());
}

// --- the view's side

void Router::setViewAttached(bool attached)
{
    if (m_viewAttached == attached)
        return;
    m_viewAttached = attached;
    if (!attached) {
        // Without a view no releaseScreen call will come, so the parked entries are disposed of
        // now. m_viewAttached is already false, which keeps dispose from parking them again.
        auto leaving = std::move(m_leaving);
        m_leaving.clear();
        for (auto &e : leaving) {
            e->screenAlive = false;
            dispose(std::move(e));
        }
        for (auto &e : m_stack)
            e->screenAlive = false;
    }
    emit viewAttachedChanged();
}

QQmlComponent *Router::componentFor(QQmlEngine *engine, const QUrl &url)
{
    // One component per engine and address, so reopening a screen does not compile it again. The
    // engine is its parent; when the engine dies the guarded pointer turns null and a later call
    // builds a new component.
    QPointer<QQmlComponent> &component = m_components[qMakePair(engine, url)];
    if (!component)
        component = new QQmlComponent(engine, url, QQmlComponent::PreferSynchronous, engine);
    return component;
}

QQuickItem *Router::createScreen(int entryId, QQuickItem *host)
{
    Entry *e = findEntry(entryId);
    if (!e || !host)
        return nullptr;
    QQmlEngine *engine = qmlEngine(host);
    if (!engine) {
        qCWarning(lcRouter) << "screen host outside a QML engine";
        return nullptr;
    }
    QQmlComponent *component = componentFor(engine, e->screen);
    // Local files load synchronously in this mode, so a component still loading here has to come
    // from elsewhere and is refused rather than waited for.
    if (component->isLoading()) {
        qCWarning(lcRouter) << "screen" << e->screen << "is not local";
        return nullptr;
    }
    if (component->isError()) {
        qCWarning(lcRouter) << "screen" << e->screen << component->errors();
        return nullptr;
    }
    QQmlContext *context = qmlContext(host);
    // Creation is split in two so that the initial properties are in place before completeCreate;
    // the screen's completion handlers then already see their controller and arguments.
    QObject *object = component->beginCreate(context ? context : engine->rootContext());
    if (!object) {
        qCWarning(lcRouter) << "screen" << e->screen << component->errors();
        return nullptr;
    }
    // Only what the screen declares: a screen without a controller or that
    // ignores its arguments must not warn about unknown properties.
    QVariantMap initial;
    const QMetaObject *meta = object->metaObject();
    const auto offer = [&](const char *property, const QVariant &value) {
        if (meta->indexOfProperty(property) >= 0)
            initial.insert(QString::fromLatin1(property), value);
    };
    offer("controller", QVariant::fromValue<QObject *>(e->controller.data()));
    offer("routeArguments", e->route.arguments);
    offer("routeParameters", e->route.parameters);
    offer("routeName", e->route.name);
    component->setInitialProperties(object, initial);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    // The host is both owner and visual parent. The two are separate in Qt Quick: without the
    // visual parent the item would exist but not be drawn.
    object->setParent(host);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item)
        item->setParentItem(host);
    component->completeCreate();
    // An object that is not an Item is also completed before it is deleted, since each beginCreate
    // has to be paired with completeCreate.
    if (component->isError() || !item) {
        qCWarning(lcRouter) << "screen" << e->screen << (item ? component->errors() : QList<QQmlError>())
                            << (item ? "" : "is not an Item");
        delete object;
        return nullptr;
    }
    // Set only on success, so an entry whose screen failed to build is not parked waiting for a
    // release.
    e->screenAlive = true;
    return item;
}

void Router::screenShown(int entryId)
{
    Entry *e = findEntry(entryId);
    if (!e)
        return;
    qCDebug(lcRouter).noquote() << "shown" << e->route.path;
    if (e->controller)
        e->controller->markReady();
}

void Router::releaseScreen(int entryId)
{
    // An entry still on the stack only loses its screen; its controller stays, and createScreen
    // can build the screen again.
    if (Entry *e = findEntry(entryId)) {
        e->screenAlive = false;
        return;
    }
    for (auto it = m_leaving.begin(); it != m_leaving.end(); ++it) {
        if ((*it)->route.id == entryId) {
            // Moved out before the erase, which would otherwise destroy the entry with its slot.
            // The loop must end here because the erase invalidates the iterator.
            std::unique_ptr<Entry> e = std::move(*it);
            m_leaving.erase(it);
            e->screenAlive = false;
            dispose(std::move(e));
            return;
        }
    }
}

} // namespace kp
