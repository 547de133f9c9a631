/*
 * Shows notifications by page and applies changes of their read state to the rows and to the
 * server. Opening and deleting change the row first and send afterwards, with a handler that
 * undoes the change on failure; marking all read waits for the server before touching rows. The
 * undo steps compare the list's generation with the one noted before sending, so they leave a
 * freshly loaded list alone. Accepted changes pass through settle(), which renews the session's
 * counters.
 */
#include "modules/community/notifications_controller.h"

#include "core/widgets/ui.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/paged_list.h"
#include "services/auth_service.h"

#include <QDateTime>
#include <QHash>

namespace kp {

namespace {

// Renews the session's counters; the session service owns the request.
void refreshSession()
{
    // The task is launched on the session service, not on the controller, so closing the screen
    // does not end it. With no such service registered, nothing is refreshed.
    if (auto *auth = ServiceRegistry::find<AuthService>())
        kp::launch(auth, auth->refresh());
}

// Awaits `request` to its end, then, when it was accepted and `refresh` is
// set, renews the counters: a guard around this task may drop its owner,
// never the refresh.
QCoro::Task<> settle(QCoro::Task<Json> request, bool refresh)
{
    // A failed request throws here, so the counters are not renewed for a change the server
    // refused.
    co_await std::move(request);
    if (refresh)
        refreshSession();
}

} // namespace

Controller *makeNotificationsController(const Route &)
{
    return new NotificationsController;
}

NotificationsController::NotificationsController(QObject *parent) : PagedListController(parent)
{
    pageList(m_notifications);
    m_notifications.setPageReader(this, [this](int page) { return readPage(page); });
}

// The order matters, and a screen name counts only together with an id: "result" without a
// targetId falls through to the link, or to Nothing if there is no link either. open() relies on
// this when it dereferences targetId for Result and Conversation.
NotificationsController::Target NotificationsController::targetOf(const AppNotification &n)
{
    const QString screen = n.targetScreenText();
    if (screen == QLatin1String("result") && n.targetId)
        return Target::Result;
    if (screen == QLatin1String("conversation") && n.targetId)
        return Target::Conversation;
    if (!n.urlText().isEmpty())
        return Target::Link;
    return Target::Nothing;
}

QString NotificationsController::iconFor(const QString &type)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("enrollment"), QStringLiteral("school")},
        {QStringLiteral("assignment"), QStringLiteral("assignment_turned_in")},
        {QStringLiteral("assignment_graded"), QStringLiteral("assignment_turned_in")},
        {QStringLiteral("result_published"), QStringLiteral("assignment_turned_in")},
        {QStringLiteral("live_class"), QStringLiteral("videocam")},
        {QStringLiteral("course_status"), QStringLiteral("verified")},
        {QStringLiteral("membership"), QStringLiteral("diamond")},
        {QStringLiteral("fee"), QStringLiteral("receipt_long")},
        {QStringLiteral("fee_invoice"), QStringLiteral("receipt_long")},
        {QStringLiteral("fee_payment"), QStringLiteral("receipt_long")},
    };
    // A type missing from the table gets the plain bell, so a new server type still has an icon.
    return icons.value(type, QStringLiteral("notifications_none"));
}

// Rows are found by id because their numbers shift when others are removed or the list is loaded
// again. A negative result means the row is gone, and callers test for that.
qsizetype NotificationsController::indexOf(const QString &id) const
{
    return m_notifications.indexWhere([&id](const AppNotification &n) { return n.id == id; });
}

QCoro::Task<RecordPage<AppNotification>> NotificationsController::readPage(int page)
{
    Paged<AppNotification> paged = co_await m_repository.notifications(page);
    co_return recordPage(std::move(paged), &m_pagination);
}

void NotificationsController::open(const QString &id)
{
    const qsizetype row = indexOf(id);
    if (row < 0)
        return;
    // A copy, because the row is replaced just below while the target is still to be read from
    // this record.
    AppNotification n = m_notifications.at(row);
    if (!n.isRead()) {
        AppNotification read = n;
        read.readAt = QDateTime::currentDateTime();
        m_notifications.replace(row, std::move(read));
        // Sent whatever the target is: a notification that leads nowhere is still marked read.
        launch(markRead(n.id));
    }
    // Can be null, in which case the two screen targets do nothing; a link needs no router and
    // opens all the same.
    Router *r = routerIfCurrent();
    switch (targetOf(n)) {
    case Target::Result:
        if (r)
            r->open(QStringLiteral("/my-results/detail"), QVariant::fromValue(*n.targetId));
        break;
    case Target::Conversation:
        if (r)
            r->open(QStringLiteral("/conversation"), QVariant::fromValue(*n.targetId));
        break;
    case Target::Link:
        if (!Ui::openLink(n.urlText()))
            showToast(kp::tr(QStringLiteral("Could not open your browser")), true);
        break;
    case Target::Nothing:
        break;
    }
}

QCoro::Task<> NotificationsController::markRead(QString id)
{
    // A load since then brings the server's own state; nothing to put back.
    const quint64 list = m_notifications.generation().value();
    auto send = [this, id]() -> QCoro::Task<> { co_await kp::guard(this, settle(m_repository.markRead(id), true)); };
    auto unreadAgain = [this, id, list](const std::exception &failure) {
        // Unread again, so the row tells the truth; nothing else is said.
        describeFailure(failure, ErrorUse::Action, "NotificationsController::markRead");
        // Looked up afresh, since the row may have moved or been deleted while the request ran.
        const qsizetype row = indexOf(id);
        if (row >= 0 && list == m_notifications.generation().value()) {
            AppNotification unread = m_notifications.at(row);
            unread.readAt.reset();
            m_notifications.replace(row, std::move(unread));
        }
    };
    co_await runAction(Flag{}, std::move(send), std::move(unreadAgain));
}

QCoro::Task<> NotificationsController::removeNotification(QString id)
{
    const qsizetype row = indexOf(id);
    if (row < 0)
        co_return;
    const AppNotification removed = m_notifications.at(row);
    m_notifications.remove(row);
    // Noted after the removal, so the comparison in putBack covers changes made from here on and
    // not the removal itself.
    const quint64 list = m_notifications.generation().value();
    // Deleting a notification that was already read leaves the unread count as it was, so settle()
    // is told to refresh just for an unread one.
    auto send = [this, id, unread = !removed.isRead()]() -> QCoro::Task<> {
        co_await kp::guard(this, settle(m_repository.deleteNotification(id), unread));
    };
    auto putBack = [this, row, removed, list](const std::exception &e) {
        // Where it was, unless a load has replaced the list meanwhile.
        if (list == m_notifications.generation().value() && indexOf(removed.id) < 0)
            m_notifications.insert(row, removed);
        showActionError(e);
    };
    co_await runAction(Flag{}, std::move(send), std::move(putBack));
}

QCoro::Task<> NotificationsController::readAll()
{
    auto send = [this]() -> QCoro::Task<> {
        // The rows change after this line, so a refusal throws past the loop and leaves nothing to
        // undo; that is why no failure handler is passed below.
        co_await kp::guard(this, settle(m_repository.readAll(), true));
        const QDateTime now = QDateTime::currentDateTime();
        for (qsizetype row = 0; row < m_notifications.count(); ++row) {
            // Rows read earlier keep their own time; the others share the one taken before the
            // loop. Replacing a row leaves the count alone, and nothing is awaited here, so the
            // row numbers hold.
            if (m_notifications.at(row).isRead())
                continue;
            AppNotification read = m_notifications.at(row);
            read.readAt = now;
            m_notifications.replace(row, std::move(read));
        }
    };
    co_await runAction(Flag{}, std::move(send));
}

} // namespace kp
