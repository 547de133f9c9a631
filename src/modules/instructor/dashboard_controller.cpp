/*
 * Fetches the summary, courses and reviews together, turns the loosely typed summary into display
 * values, and runs the one action a course card offers. load() fills m_summary and both list
 * models in a single step, and figures() and enrollments() then read only m_summary. A tap or
 * button arrives as a row index, is checked against the current rows and becomes a copied Course
 * handed on to a coroutine. publish() and submitForReview() both ask first and end in send(),
 * which renews just the course list, while coming back from the curriculum or course editor screen
 * reloads everything.
 */
#include "modules/instructor/dashboard_controller.h"

#include "core/network/api_exception.h"
#include "core/utils/decimal_text.h"
#include "data/models/json_readers.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/instructor/readiness_sheet.h"
#include "services/auth_service.h"

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

// A number or a text as it came; none for anything else.
std::optional<QString> plainValue(const Json &value)
{
    // Whole numbers go through double too, which holds them exactly up to 2^53. Booleans, null,
    // arrays and objects match neither test and end in nullopt.
    if (value.is_number())
        return decimal::shortest(value.get<double>());
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return std::nullopt;
}

} // namespace

namespace dashboard {

// The order of the tests is the rule. A course with both canPublish and publishLocked set gives
// Publish, and a locked, unpublished draft gives Locked even for its primary instructor, who would
// otherwise get Submit.
CourseAction actionOf(const Course &course)
{
    if (course.canPublish)
        return CourseAction::Publish;
    // A locked course that is already published is not caught here and goes on to the approval
    // rules.
    if (course.publishLocked && course.isPublished != true)
        return CourseAction::Locked;
    // A missing status counts as a draft, so the primary instructor can submit it. A status such
    // as "pending" matches neither rule below and ends in None.
    const QString status = course.approvalStatus.value_or(QStringLiteral("draft"));
    if (course.isPrimaryInstructor && status == QLatin1String("draft"))
        return CourseAction::Submit;
    if (course.isPrimaryInstructor && status == QLatin1String("rejected"))
        return CourseAction::Resubmit;
    return CourseAction::None;
}

QString actionName(CourseAction action)
{
    // There is no default case, so a compiler that checks switches can point out an action added
    // without a name.
    switch (action) {
    case CourseAction::Publish:
        return QStringLiteral("publish");
    case CourseAction::Locked:
        return QStringLiteral("locked");
    case CourseAction::Submit:
        return QStringLiteral("submit");
    case CourseAction::Resubmit:
        return QStringLiteral("resubmit");
    case CourseAction::None:
        break;
    }
    return {};
}

// Tries the ready text first, then the bare amount, then "0". For example {"formatted": "$12"}
// gives "$12", while a plain 12.5 skips the object branch and is written by plainValue().
QString moneyText(const Json &value)
{
    if (value.is_object()) {
        const Json &formatted = lenient::field(value, "formatted");
        if (formatted.is_string())
            return QString::fromStdString(formatted.get<std::string>());
        // A map without its text: the amount, in its currency when it has one.
        const Json &amount = lenient::field(value, "amount");
        // Only a real number is accepted: an amount that came as the text "12" inside the map ends
        // as "0".
        if (amount.is_number())
            return decimal::amount(lenient::text(lenient::field(value, "currency")), amount.get<double>());
        return QStringLiteral("0");
    }
    return plainValue(value).value_or(QStringLiteral("0"));
}

QString countText(const Json &value)
{
    return plainValue(value).value_or(QStringLiteral("0"));
}

} // namespace dashboard

Controller *makeInstructorDashboardController(const Route &)
{
    return new InstructorDashboardController;
}

InstructorDashboardController::InstructorDashboardController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &InstructorDashboardController::loadingChanged, &InstructorDashboardController::errorChanged);
    // showsAchievements() asks the service on each read and stores nothing, so this signal is what
    // makes QML read the property again. Without the service the property stays false.
    if (auto *auth = ServiceRegistry::find<AuthService>())
        connect(auth, &AuthService::configChanged, this, &InstructorDashboardController::achievementsChanged);
}

void InstructorDashboardController::onInit()
{
    launch(load());
}

bool InstructorDashboardController::showsAchievements() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth && auth->module(QStringLiteral("gamification"));
}

QVariantMap InstructorDashboardController::figures() const
{
    // Before the first load the fields are looked up in an empty object, so the texts fall back to
    // "0" and the rating to "0 ★".
    const Json &s = m_summary ? *m_summary : lenient::emptyObject();
    const Json &rating = lenient::field(s, "rating");
    return {
        {QStringLiteral("total"), dashboard::moneyText(lenient::field(s, "earnings_total"))},
        {QStringLiteral("month"), dashboard::moneyText(lenient::field(s, "earnings_this_month"))},
        {QStringLiteral("pending"), dashboard::moneyText(lenient::field(s, "pending_payout"))},
        {QStringLiteral("courses"), dashboard::countText(lenient::field(s, "courses"))},
        {QStringLiteral("students"), lenient::real(lenient::field(s, "students"))},
        {QStringLiteral("rating"), dashboard::countText(rating) + QStringLiteral(" ★")},
        {QStringLiteral("toGrade"), dashboard::countText(lenient::field(s, "to_grade"))},
    };
}

// Gives an empty list both before the first summary and when the field is not an array. Entries
// keep the order in which they came.
QVariantList InstructorDashboardController::enrollments() const
{
    QVariantList list;
    if (!m_summary)
        return list;
    const Json &entries = lenient::field(*m_summary, "recent_enrollments");
    if (!entries.is_array())
        return list;
    for (const Json &entry : entries) {
        const Json &student = lenient::field(entry, "student");
        // Without a date the entry carries an invalid QVariant, which QML sees as undefined, so
        // the view can tell "no date" from a real one.
        const std::optional<QDateTime> at = lenient::date(lenient::field(entry, "at"));
        list << QVariantMap{
            {QStringLiteral("name"), lenient::text(lenient::field(student, "name"))},
            {QStringLiteral("avatar"), lenient::text(lenient::field(student, "avatar"))},
            {QStringLiteral("course"), lenient::text(lenient::field(entry, "course"))},
            {QStringLiteral("at"), at ? QVariant(*at) : QVariant()},
        };
    }
    return list;
}

// Brings the word to one spelling before it is looked up: "PENDING" and "pending" both become
// "Pending", and null or empty text becomes "Draft". Underscores are kept, so a two-word status
// needs its key written the same way.
QString InstructorDashboardController::statusLabel(const QVariant &status)
{
    QString word = status.isNull() ? QString() : status.toString();
    if (word.isEmpty())
        word = QStringLiteral("draft");
    return kp::tr(word.left(1).toUpper() + word.mid(1).toLower());
}

void InstructorDashboardController::setBusyCourseId(std::optional<qint64> id)
{
    setIfChanged(m_busyCourseId, id, &InstructorDashboardController::busyCourseIdChanged);
}

QCoro::Task<> InstructorDashboardController::load()
{
    // Every call takes a new ticket and passes it to each guard and to runLoad(), so overlapping
    // loads, say a reload() during the first one, can be told apart.
    const Generation::Ticket ticket = m_generation.next();
    // The captures live in the lambda object, not in the coroutine's frame, so that object has to
    // outlive the suspended body. It is moved into runLoad(), which is awaited below.
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        // All three are under way before any is awaited, and nothing is
        // stored unless all three arrive.
        auto summaryTask = m_repository.summary();
        auto coursesTask = m_repository.courses();
        auto reviewsTask = m_repository.reviews();
        Json summary = co_await kp::guard(this, ticket, std::move(summaryTask));
        QList<Course> courses = co_await kp::guard(this, ticket, std::move(coursesTask));
        Paged<Review> reviews = co_await kp::guard(this, ticket, std::move(reviewsTask));
        // Nothing suspends from here on, and summaryChanged comes last, when both lists already
        // hold their new rows.
        m_summary = std::move(summary);
        m_courses.reset(std::move(courses));
        m_reviews.reset(std::move(reviews.items));
        emit summaryChanged();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

void InstructorDashboardController::openCourse(int index)
{
    if (index < 0 || index >= m_courses.rows().size())
        return;
    // A copy, because a later load can replace the rows while the coroutine started from this one
    // is still waiting.
    const Course course = m_courses.rows().at(index);
    if (course.canEdit) {
        launch(buildCourse(course));
        return;
    }
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/course"), QVariant::fromValue(course), {{QStringLiteral("slug"), course.slug}});
}

// Works the action out again from the current row instead of taking it from the caller. Submit and
// Resubmit share one path; submitForReview() picks the wording from the status.
void InstructorDashboardController::act(int index)
{
    if (index < 0 || index >= m_courses.rows().size())
        return;
    const Course course = m_courses.rows().at(index);
    switch (dashboard::actionOf(course)) {
    case dashboard::CourseAction::Publish:
        launch(publish(course));
        break;
    case dashboard::CourseAction::Submit:
    case dashboard::CourseAction::Resubmit:
        launch(submitForReview(course));
        break;
    case dashboard::CourseAction::Locked:
    case dashboard::CourseAction::None:
        break;
    }
}

// A row out of range gives the same empty text as a course without an action.
QString InstructorDashboardController::actionAt(int index) const
{
    if (index < 0 || index >= m_courses.rows().size())
        return {};
    return dashboard::actionName(dashboard::actionOf(m_courses.rows().at(index)));
}

void InstructorDashboardController::openScreen(const QString &route)
{
    // The match is exact and other routes are ignored without a message, so a new shortcut in QML
    // also needs its route added here.
    static const QStringList kScreens = {
        QStringLiteral("/instructor/earnings"),  QStringLiteral("/instructor/progress"),
        QStringLiteral("/instructor/gradebook"), QStringLiteral("/instructor/submissions"),
        QStringLiteral("/achievements"),
    };
    if (!kScreens.contains(route))
        return;
    if (Router *r = routerIfCurrent())
        r->open(route);
}

QCoro::Task<> InstructorDashboardController::buildCourse(Course course)
{
    Router *r = routerIfCurrent();
    if (!r)
        co_return;
    // The screen's result is not looked at: whichever way it returns, the whole dashboard is
    // loaded again, since the course may have changed there.
    co_await kp::guard(this, r->openForResult(QStringLiteral("/instructor/curriculum"), QVariant(course.id)));
    co_await load();
}

QCoro::Task<> InstructorDashboardController::createCourse()
{
    Router *r = routerIfCurrent();
    if (!r)
        co_return;
    co_await kp::guard(this, r->openForResult(QStringLiteral("/instructor/course-editor")));
    co_await load();
}

// Runs in three steps: fetch the readiness report, ask, then send. The course is marked busy
// during the first and last steps but not while the question is open.
QCoro::Task<> InstructorDashboardController::submitForReview(Course course)
{
    const bool rejected = course.approvalStatus == QStringLiteral("rejected");
    const QString label = phrase(rejected ? "Resubmit for Review" : "Submit for Review");
    setBusyCourseId(course.id);
    std::optional<CourseReadiness> report;
    try {
        report = co_await kp::guard(this, m_repository.readiness(course.id));
    } catch (const ApiException &) {
        // No report: the plain confirmation stands in for the sheet.
    } catch (const std::exception &) {
        // The mark has to go before the error travels on, or the card would stay busy.
        setBusyCourseId(std::nullopt);
        throw;
    }
    setBusyCourseId(std::nullopt);

    // Stays false when there is neither a report nor an overlay service, so nothing is submitted
    // without a question having been answered.
    bool goOn = false;
    if (report) {
        goOn = co_await askReadiness(this, *report, label);
    } else if (auto *overlays = ServiceRegistry::find<Overlays>()) {
        const QStringList buttons = {phrase("Close"), label};
        QCoro::Task<int> asking = overlays->dialog(
            QString(), phrase("Send this course to the admin for review? It stays unpublished until approved."),
            buttons, this);
        // 1 is the place of label in buttons, after "Close" at 0. Reordering the list would turn
        // the answer around.
        goOn = co_await kp::guard(this, std::move(asking)) == 1;
    }
    if (goOn)
        co_await send(course.id, false);
}

QCoro::Task<> InstructorDashboardController::publish(Course course)
{
    // Without the overlay service the question cannot be asked, so the course is not published.
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return;
    const QStringList buttons = {phrase("Close"), phrase("Publish")};
    QCoro::Task<int> asking = overlays->dialog(
        QString(), phrase("Publish this course now? It becomes visible to students immediately."), buttons, this);
    if (co_await kp::guard(this, std::move(asking)) != 1)
        co_return;
    co_await send(course.id, true);
}

QCoro::Task<> InstructorDashboardController::send(qint64 id, bool publishing)
{
    setBusyCourseId(id);
    auto body = [this, id, publishing]() -> QCoro::Task<> {
        if (publishing)
            co_await kp::guard(this, m_repository.publish(id));
        else
            co_await kp::guard(this, m_repository.submitForReview(id));
        // Shown before the list is fetched, so the success is announced even if that fetch then
        // fails and the old rows remain.
        showToast(publishing ? phrase("Your course is published and visible to students.")
                             : phrase("Course submitted for review."));
        // Only the list changes: the figures and reviews stay as they are.
        QList<Course> courses = co_await kp::guard(this, m_repository.courses());
        m_courses.reset(std::move(courses));
    };
    // The Flag is empty because m_busyCourseId does that job and also tells which course is busy.
    co_await runAction(Flag{}, std::move(body));
    // Cleared after the list request as well, so on success the card stays busy until its new
    // state is in the model.
    setBusyCourseId(std::nullopt);
}

} // namespace kp
