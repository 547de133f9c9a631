/*
 * Keeps one toast and a queue of modals for a host to draw, and hands each modal's answer back to
 * the coroutine that asked. A request passes accepts(), joins the back of m_modals and waits on a
 * Deferred, while modal() exposes the front entry. Answers, dismissals and route changes end in
 * finish(), which removes the entry and resolves its Deferred; an invalid QVariant means no
 * answer. Waiting code resumes inside resolve(), so the queue must be consistent before that call.
 */
#include "framework/overlays.h"

#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/toast_area.h"

#include <QDebug>

namespace kp {

void showToast(const QString &text, bool isError, QObject *from)
{
    if (Overlays *overlays = ServiceRegistry::find<Overlays>()) {
        overlays->showToast(text, isError, from);
        return;
    }
    // No overlay host yet (start-up, tools): nothing can be shown.
    qInfo("toast without an overlay host dropped");
}

Overlays::Overlays(Router *router, QObject *parent) : QObject(parent)
{
    m_toastTimer.setSingleShot(true);
    m_toastTimer.setInterval(toastMilliseconds);
    connect(&m_toastTimer, &QTimer::timeout, this, &Overlays::hideToast);
    connect(ToastArea::notifier(), &ToastArea::changed, this, &Overlays::toastBottomInsetChanged);
    setRouter(router);
}

qreal Overlays::toastBottomInset() const
{
    return ToastArea::currentInset();
}

Overlays::~Overlays()
{
    // Whoever awaits a modal hears "dismissed" rather than waiting forever.
    auto modals = std::move(m_modals);
    // A moved-from deque has unspecified content, so it is emptied before waiters resume inside
    // resolve() and can look at it.
    m_modals.clear();
    for (auto &m : modals)
        m.result.resolve(QVariant());
}

void Overlays::setRouter(Router *router)
{
    // Otherwise the previous router's route changes would keep running dropStale().
    if (m_routerConnection)
        disconnect(m_routerConnection);
    m_router = router;
    if (router)
        m_routerConnection = connect(router, &Router::currentChanged, this, &Overlays::dropStale);
}

bool Overlays::accepts(const QObject *from) const
{
    if (!from)
        return true;
    if (!isAlive(from))
        return false;
    // Without a router there is no current route to compare with, so being alive is enough.
    return !m_router || m_router->isCurrent(from);
}

void Overlays::showToast(const QString &text, bool isError, QObject *from)
{
    showNotice(QString(), text, isError, from);
}

void Overlays::showNotice(const QString &title, const QString &text, bool isError, QObject *from)
{
    if (!accepts(from))
        return;
    m_toastTitle = title;
    m_toastText = text;
    m_toastError = isError;
    m_toastVisible = true;
    ++m_toastSerial;
    // Restarts a running countdown: a toast replacing another after 2000 ms still gets its full
    // 3000 ms.
    m_toastTimer.start();
    emit toastChanged();
}

void Overlays::hideToast()
{
    m_toastTimer.stop();
    if (!m_toastVisible)
        return;
    m_toastVisible = false;
    emit toastChanged();
}

QVariantMap Overlays::modal() const
{
    return m_modals.empty() ? QVariantMap() : m_modals.front().description;
}

QCoro::Task<QVariant> Overlays::enqueue(QVariantMap description, QObject *from, int busyButton,
                                        std::function<QCoro::Task<>()> work)
{
    if (!accepts(from))
        co_return QVariant();
    Modal m;
    m.id = m_nextId++;
    description.insert(QStringLiteral("id"), m.id);
    m.description = description;
    m.from = from;
    // The QPointer turns null when the requester is deleted; this flag tells that apart from a
    // request made without one.
    m.hasFrom = from != nullptr;
    m.busyButton = busyButton;
    m.work = std::move(work);
    // Copies share one state, so this one can still be awaited after the entry is moved into the
    // queue and later erased.
    Deferred<QVariant> result = m.result;
    const bool first = m_modals.empty();
    m_modals.push_back(std::move(m));
    // A request behind another leaves modal() unchanged; finish() announces it when it reaches the
    // front.
    if (first)
        emit modalChanged();
    // The destructor also resumes this wait, so nothing after it may use `this`.
    co_return co_await result;
}

QCoro::Task<int> Overlays::dialog(const QString &title, const QString &text, const QStringList &buttons, QObject *from)
{
    return dialog(title, text, buttons, -1, {}, from);
}

QCoro::Task<int> Overlays::dialog(const QString &title, const QString &text, const QStringList &buttons, int busyButton,
                                  std::function<QCoro::Task<>()> work, QObject *from)
{
    QVariantMap description;
    description.insert(QStringLiteral("kind"), QStringLiteral("dialog"));
    description.insert(QStringLiteral("title"), title);
    description.insert(QStringLiteral("text"), text);
    description.insert(QStringLiteral("buttons"), buttons);
    description.insert(QStringLiteral("busyButton"), busyButton);
    const QVariant choice = co_await enqueue(std::move(description), from, busyButton, std::move(work));
    // An invalid QVariant would convert to 0, the first button, hence the explicit -1.
    co_return choice.isValid() ? choice.toInt() : -1;
}

QCoro::Task<> Overlays::runWork(int id, int choice, std::function<QCoro::Task<>()> work)
{
    // `work` lives in this frame: the modal may be dropped while it runs.
    const QPointer<Overlays> self(this);
    // Both handlers swallow the failure so that the dialog still closes; the second also takes
    // Abandoned, which is not a std::exception.
    try {
        co_await work();
    } catch (const std::exception &e) {
        qWarning("dialog work failed: %s", e.what());
    } catch (...) {
        qWarning("dialog work failed");
    }
    if (self)
        self->finish(id, choice);
}

QCoro::Task<QVariant> Overlays::bottomSheet(const QUrl &component, const QVariantMap &properties, QObject *from)
{
    QVariantMap description;
    description.insert(QStringLiteral("kind"), QStringLiteral("sheet"));
    description.insert(QStringLiteral("component"), component);
    description.insert(QStringLiteral("properties"), properties);
    co_return co_await enqueue(std::move(description), from);
}

QCoro::Task<std::optional<QString>> Overlays::editText(const QString &initial, const QString &title, QObject *from)
{
    QVariantMap description;
    description.insert(QStringLiteral("kind"), QStringLiteral("text"));
    description.insert(QStringLiteral("title"), title);
    description.insert(QStringLiteral("initial"), initial);
    const QVariant text = co_await enqueue(std::move(description), from);
    if (!text.isValid())
        co_return std::nullopt;
    co_return text.toString();
}

std::optional<QString> Overlays::editedText(const QString &initial, const QString &typed)
{
    // With initial "Ann", typing " Ann " gives none and " Bob " gives "Bob".
    const QString text = typed.trimmed();
    if (text.isEmpty() || text == initial.trimmed())
        return std::nullopt;
    return text;
}

// An id no longer queued matches nothing, so a second answer or a late end of work has no effect.
void Overlays::finish(int id, const QVariant &result)
{
    for (auto it = m_modals.begin(); it != m_modals.end(); ++it) {
        if (it->id != id)
            continue;
        const bool front = it == m_modals.begin();
        // Erasing destroys the entry, so its position and a copy of its Deferred are taken first.
        Deferred<QVariant> deferred = it->result;
        m_modals.erase(it);
        if (front)
            emit modalChanged();
        // Comes last because the waiter runs inside this call and may open or finish other modals,
        // which would invalidate the iterator.
        deferred.resolve(result);
        return;
    }
}

void Overlays::answerDialog(int id, int choice)
{
    for (auto it = m_modals.begin(); it != m_modals.end(); ++it) {
        if (it->id != id)
            continue;
        if (it->busy)
            return; // its work decides when it closes
        // busyButton defaults to -1, so the range check keeps a dismissing -1 from matching it.
        if (choice >= 0 && choice == it->busyButton && it->work) {
            it->busy = true;
            it->description.insert(QStringLiteral("busy"), choice);
            if (it == m_modals.begin())
                emit modalChanged();
            // Tasks start eagerly: work that never suspends has already erased the entry when
            // launch() returns, so `it` must not be used afterwards.
            kp::launch(this, runWork(id, choice, std::move(it->work)));
            return;
        }
        break;
    }
    // Choice 1 travels as QVariant(1); -1 becomes an invalid QVariant, which dialog() turns back
    // into -1.
    finish(id, choice < 0 ? QVariant() : QVariant(choice));
}

void Overlays::finishSheet(int id, const QVariant &result)
{
    finish(id, result);
}

void Overlays::finishTextEdit(int id, const QString &typed, bool saved)
{
    QString initial;
    // The initial text is stored only in the entry, so it is read before finish() erases it.
    for (const auto &m : m_modals)
        if (m.id == id)
            initial = m.description.value(QStringLiteral("initial")).toString();
    const std::optional<QString> text = saved ? editedText(initial, typed) : std::nullopt;
    finish(id, text ? QVariant(*text) : QVariant());
}

void Overlays::dismiss(int id)
{
    for (const auto &m : m_modals)
        if (m.id == id && m.busy)
            return;
    finish(id, QVariant());
}

void Overlays::dropStale()
{
    // Ids are collected first because finish() changes the deque. It is called directly, not
    // through dismiss(), so a busy dialog closes too while its work runs on.
    std::vector<int> stale;
    for (const auto &m : m_modals)
        if (m.hasFrom && (!m.from || !accepts(m.from.data())))
            stale.push_back(m.id);
    for (int id : stale)
        finish(id, QVariant());
}

} // namespace kp
