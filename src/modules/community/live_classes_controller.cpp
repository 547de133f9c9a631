/*
 * Loads the upcoming and past classes together and acts on single rows of either list. load()
 * takes a new ticket from m_generation, and both awaits are guarded with it, so an older load
 * gives way to a newer one. Joining asks the server for a link at the moment of the tap and passes
 * it to openClassroom(), while a recording's link is already in the past row.
 */
#include "modules/community/live_classes_controller.h"

#include "core/network/api_exception.h"
#include "core/utils/fmt.h"
#include "core/widgets/ui.h"
#include "framework/translation_table.h"
#include "modules/community/live_room.h"

#include <exception>

namespace kp {

Controller *makeLiveClassesController(const Route &)
{
    return new LiveClassesController;
}

LiveClassesController::LiveClassesController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &LiveClassesController::loadingChanged, &LiveClassesController::errorChanged);
}

void LiveClassesController::onInit()
{
    launch(load());
}

QCoro::Task<> LiveClassesController::load()
{
    const Generation::Ticket ticket = m_generation.next();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        // Both lists are asked at once; neither is shown unless both came.
        QCoro::Task<QList<LiveClass>> upcomingReply = m_repository.liveClasses(QStringLiteral("upcoming"));
        // A QCoro task starts running when it is created, so this second request is under way
        // before the first one is awaited below.
        QCoro::Task<QList<LiveClass>> pastReply = m_repository.liveClasses(QStringLiteral("past"));
        std::exception_ptr failure;
        QList<LiveClass> upcoming;
        QList<LiveClass> past;
        try {
            upcoming = co_await kp::guard(this, ticket, std::move(upcomingReply));
        } catch (const Abandoned &) {
            throw;
        } catch (...) {
            // Kept rather than thrown at once, so the second reply is still awaited to its end. If
            // both requests fail, this first failure is the one reported; Abandoned skips that and
            // leaves immediately.
            failure = std::current_exception();
        }
        try {
            past = co_await kp::guard(this, ticket, std::move(pastReply));
        } catch (const Abandoned &) {
            throw;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        if (failure)
            std::rethrow_exception(failure);
        // Reached when both replies came. If "upcoming" arrives and "past" fails, the rethrow
        // above leaves both models with the rows they had.
        m_upcoming.reset(std::move(upcoming));
        m_past.reset(std::move(past));
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

void LiveClassesController::join(int row)
{
    if (row >= 0 && row < m_upcoming.count())
        launch(joinClass(m_upcoming.at(row)));
}

// Takes the class by value: the coroutine's own copy outlives the row, which a reload may replace
// while the link is awaited.
QCoro::Task<> LiveClassesController::joinClass(LiveClass liveClass)
{
    auto ask = [this, id = liveClass.id]() -> QCoro::Task<QString> {
        const Json reply = co_await kp::guard(this, m_repository.joinLiveClass(id));
        // A reply that is no object, has no "join_url" or holds a non-string there, such as null,
        // becomes an empty string, which ends the join below without a toast.
        const auto link = reply.is_object() ? reply.find("join_url") : reply.end();
        if (link == reply.end() || !link->is_string())
            co_return QString();
        co_return QString::fromStdString(link->get<std::string>());
    };
    const std::optional<QString> link = co_await runAction(Flag{}, std::move(ask));
    if (!link || link->trimmed().isEmpty())
        co_return; // no meeting to open yet
    if (!openClassroom(*link, liveClass.title))
        showToast(kp::tr(QStringLiteral("Could not open the meeting link.")), true);
}

void LiveClassesController::watchRecording(int row)
{
    if (row < 0 || row >= m_past.count())
        return;
    const QString link = m_past.at(row).recordingUrlText();
    if (!link.trimmed().isEmpty())
        Ui::openLink(link);
}

QString LiveClassesController::providerLabel(const QString &provider)
{
    QString text = provider;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    text = text.toLower();
    // Indexing an empty string is out of bounds, so an empty provider stays empty. "LIVE_ROOM"
    // becomes "live room" and then "Live room".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString LiveClassesController::timeLine(const LiveClass &liveClass)
{
    QString line = liveClass.startTime ? Fmt::time(*liveClass.startTime) : QString();
    if (liveClass.endTime)
        line += QStringLiteral(" – ") + Fmt::time(*liveClass.endTime);
    return line + QStringLiteral(" · ") + providerLabel(liveClass.providerText());
}

QString LiveClassesController::timeLine(const QVariant &liveClass)
{
    // Without the check, value() would hand over a default-constructed class and a line would be
    // built from it.
    return liveClass.canConvert<LiveClass>() ? timeLine(liveClass.value<LiveClass>()) : QString();
}

} // namespace kp
