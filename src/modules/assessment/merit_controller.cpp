/*
 * Loads one quiz's merit board and turns it into display rows. onInit fixes the quiz id before the
 * first load; load stores the board, and rebuild combines it with the signed-in user's id. A
 * change of user runs rebuild alone, on the board already held.
 */
#include "modules/assessment/merit_controller.h"

#include "framework/qml_types.h"
#include "framework/route_args.h"
#include "framework/service_registry.h"
#include "modules/assessment/marks.h"
#include "services/auth_service.h"

namespace kp {

MeritLine MeritLine::of(const MeritRow &row, bool mine)
{
    MeritLine line;
    line.rank = row.rank;
    line.name = row.name;
    line.avatar = row.avatar.value_or(QString());
    line.marks = marks::exact(row.obtainedMarks) + QLatin1Char('/') + marks::exact(row.totalMarks);
    line.time = marks::minutesSeconds(row.seconds ? std::optional<qint64>(*row.seconds) : std::nullopt);
    line.mine = mine;
    // The lower bound keeps a rank of 0 off the podium.
    line.podium = row.rank >= 1 && row.rank <= 3;
    return line;
}

QList<MeritLine> MeritLine::of(const MeritBoard &board, std::optional<qint64> userId)
{
    QList<MeritLine> lines;
    bool meListed = false;
    for (const MeritRow &row : board.top) {
        lines << of(row, userId && row.studentId == *userId);
        // Compared with the board's own row, not with userId, so that row is never doubled even
        // when nobody is signed in. With top students 4 and 9, a `me` of 9 adds nothing and a `me`
        // of 12 adds a third row.
        meListed = meListed || (board.me && row.studentId == board.me->studentId);
    }
    if (board.me && !meListed)
        lines << of(*board.me, userId && board.me->studentId == *userId);
    return lines;
}

Controller *makeMeritController(const Route &)
{
    return new MeritController;
}

void MeritController::onInit()
{
    // The quiz id, an integer; anything else asks for quiz 0, which the server refuses.
    m_quizId = routeargs::integer(arguments()).value_or(0);
    if (auto *auth = ServiceRegistry::find<AuthService>())
        connect(auth, &AuthService::userChanged, this, &MeritController::rebuild);
    launch(load());
}

QJSValue MeritController::reload()
{
    return launchForQml(this, load());
}

QCoro::Task<> MeritController::load()
{
    auto fetch = [this]() -> QCoro::Task<> {
        // If the request throws, the assignment is not reached and the earlier board stays. The
        // rows are rebuilt before boardChanged, so its handlers already find them matching the
        // board.
        m_board = co_await kp::guard(this, m_repository.merit(m_quizId));
        rebuild();
        emit boardChanged();
    };
    co_await runLoad(flag(m_loading, &MeritController::loadingChanged),
                     errorField(m_error, &MeritController::errorChanged), std::move(fetch));
}

void MeritController::rebuild()
{
    // The user can change before any board has arrived.
    if (!m_board)
        return;
    std::optional<qint64> userId;
    if (auto *auth = ServiceRegistry::find<AuthService>(); auth && auth->user())
        userId = auth->user()->id;
    m_rows.reset(MeritLine::of(*m_board, userId));
}

} // namespace kp
