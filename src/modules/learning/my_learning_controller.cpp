/*
 * Loads the learner's courses and, when that module is on, the test series, and keeps a filtered
 * copy of the courses for display. The first opening, an account or language change, a new showing
 * of the tab and a manual reload all lead to load(). Each load takes a ticket from m_loads, which
 * lets a later load or a sign-out make the earlier one stale. New courses go through setCourses(),
 * which rebuilds the filtered rows before announcing the change.
 */
#include "modules/learning/my_learning_controller.h"

#include "framework/qml_types.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "modules/common/account_watch.h"
#include "services/auth_service.h"
#include "services/settings_service.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
AuthService *auth()
{
    return ServiceRegistry::find<AuthService>();
}
} // namespace

MyLearningController::MyLearningController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &MyLearningController::loadingChanged, &MyLearningController::errorChanged);
    // showsError depends on the course list as well as the error and is notified by errorChanged
    // alone, so a change of courses has to raise that signal too.
    connect(this, &MyLearningController::coursesChanged, this, &MyLearningController::errorChanged);
}

void MyLearningController::onInit()
{
    followAccount(
        this, auth(), [this](std::optional<qint64> now) { onAccountChanged(now); }, [this] { emit sessionChanged(); });
    if (auto *settings = ServiceRegistry::find<SettingsService>())
        connect(settings, &SettingsService::localeChanged, this, [this] {
            // Signed out, there is nothing to load in the new language.
            if (isSignedIn())
                launch(load());
        });
    if (isSignedIn())
        launch(load());
}

bool MyLearningController::isSignedIn() const
{
    return signedInId(auth()).has_value();
}

void MyLearningController::onAccountChanged(std::optional<qint64> now)
{
    if (now) {
        launch(load());
        return;
    }
    // Signed out: nothing of the last account stays, and its replies on
    // their way are dropped.
    m_loads.invalidate();
    // The load just invalidated may have left these set, so they are reset here by hand.
    m_load.setLoading(false);
    m_load.setError(std::nullopt);
    setCourses({});
    m_testSeries.reset({});
}

void MyLearningController::shown()
{
    if (isSignedIn())
        launch(load());
}

bool MyLearningController::hasTestSeries() const
{
    AuthService *a = auth();
    return a && a->module(QStringLiteral("test_series"));
}

bool MyLearningController::isAcademy() const
{
    AuthService *a = auth();
    // Without an auth service the answer is true, while the module checks beside it answer false.
    return !a || a->isAcademy();
}

bool MyLearningController::storeOn() const
{
    AuthService *a = auth();
    return a && a->module(QStringLiteral("store"));
}

QCoro::Task<> MyLearningController::load()
{
    const Generation::Ticket ticket = m_loads.next();
    // Read once, so that the course request, the second request and the storing of its rows agree
    // even if the module's state changes while the load waits.
    const bool withSeries = hasTestSeries();
    auto fetch = [this, ticket, withSeries]() -> QCoro::Task<> {
        // Both requests leave at once; the test series' answer is awaited
        // even when the courses failed, so neither outlives this load.
        QCoro::Task<QList<Course>> courses =
            m_repository.myCourses(withSeries ? std::optional<QString>(QStringLiteral("course")) : std::nullopt);
        std::optional<QCoro::Task<QList<TestSeriesEnrollment>>> series;
        if (withSeries)
            series.emplace(m_repository.myTestSeries());
        QList<Course> gotCourses;
        // Holds the courses' failure until the test series has been awaited; a co_await is not
        // allowed inside a catch handler.
        std::exception_ptr coursesFailed;
        try {
            gotCourses = co_await kp::guard(this, ticket, std::move(courses));
        } catch (const Abandoned &) {
            // An abandoned load must stop at once and touch nothing more of this controller.
            throw;
        } catch (...) {
            coursesFailed = std::current_exception();
        }
        QList<TestSeriesEnrollment> gotSeries;
        if (series) {
            try {
                gotSeries = co_await kp::guard(this, ticket, std::move(*series));
            } catch (const Abandoned &) {
                throw;
            } catch (...) {
                // No test series to show is not an error of the tab.
            }
        }
        // Thrown before either list is changed, so a failed load leaves the earlier rows on
        // screen.
        if (coursesFailed)
            std::rethrow_exception(coursesFailed);
        setCourses(std::move(gotCourses));
        if (withSeries)
            m_testSeries.reset(std::move(gotSeries));
    };
    // Marks that a load has ended, whether it succeeded or failed. The abandoned case below skips
    // it.
    const auto settle = [this] { setIfChanged(m_loaded, true, &MyLearningController::loadedChanged); };
    try {
        co_await runLoad(m_load, ticket, std::move(fetch));
    } catch (const Abandoned &) {
        throw;
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

void MyLearningController::setCourses(QList<Course> courses)
{
    // The order matters: the visible rows come from m_courses, and listeners of coursesChanged
    // should find both already up to date.
    m_courses = std::move(courses);
    refilter();
    emit coursesChanged();
}

bool MyLearningController::passes(const std::optional<qint64> &progress, const QString &filter)
{
    // Missing progress counts as 0, so such a course is "new". Progress of 1 to 99 passes
    // "progress", 100 and above passes "completed", and a filter not named here lets everything
    // through.
    const qint64 p = progress.value_or(0);
    if (filter == QLatin1String("progress"))
        return p > 0 && p < 100;
    if (filter == QLatin1String("new"))
        return p == 0;
    if (filter == QLatin1String("completed"))
        return p >= 100;
    return true;
}

void MyLearningController::refilter()
{
    QList<Course> kept;
    for (const Course &c : std::as_const(m_courses))
        if (passes(c.progress, m_filter))
            kept.append(c);
    m_visible.reset(std::move(kept));
}

void MyLearningController::setFilter(const QString &filter)
{
    // The rows are rebuilt only when the filter really changed, so choosing the same one again
    // does not reset the list.
    if (setIfChanged(m_filter, filter, &MyLearningController::filterChanged))
        refilter();
}

void MyLearningController::setTab(const QString &tab)
{
    setIfChanged(m_tab, tab, &MyLearningController::tabChanged);
}

int MyLearningController::completedCount() const
{
    // Counts the full list, not the filtered one, with the same threshold as the "completed"
    // filter.
    return int(std::count_if(m_courses.cbegin(), m_courses.cend(),
                             [](const Course &c) { return c.progress.value_or(0) >= 100; }));
}

QString MyLearningController::scoreText(double score)
{
    // The tolerance absorbs floating-point noise: 7.0000000001 reads "7", while 82.46 reads
    // "82.5".
    if (std::abs(score - std::round(score)) < 1e-9)
        return QString::number(qint64(std::round(score)));
    return QString::number(score, 'f', 1);
}

void MyLearningController::open(const QString &route, const QVariant &arguments)
{
    // Without a current router the request is silently dropped.
    if (Router *r = routerIfCurrent())
        r->open(route, arguments);
}

void MyLearningController::openCourse(qint64 courseId)
{
    open(QStringLiteral("/player"), QVariant::fromValue(courseId));
}

} // namespace kp
