/*
 * One fixture serves a whole group of screens: it registers their routes with the real controller
 * factories, and a case chooses at construction whether a learner is signed in. Cases put replies
 * on the fake server, many of them built by the helpers below with a few keys changed, then open a
 * route with its argument and wait for the controller. The picker and launcher fakes take the
 * place of the platform plugins and stay reachable through the fixture's pointers.
 */
#pragma once
// The result, merit, calendar and assignment screens over the fake academy:
// the session fixture's services, a signed-in learner, the routes these
// screens open and a file picker fake.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/assessment/assignment_controller.h"
#include "modules/assessment/exam_calendar_controller.h"
#include "modules/assessment/gradebook_controller.h"
#include "modules/assessment/grades_controller.h"
#include "modules/assessment/merit_controller.h"
#include "modules/assessment/progress_controllers.h"
#include "modules/assessment/quiz_result_controller.h"
#include "modules/assessment/submissions_controller.h"

#include <QDir>
#include <QFile>

namespace results_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// Kept apart from the fixture so that a case can compare against, or store again, the same user
// the fixture signs in.
inline Json learner()
{
    return Json{{"id", 1001}, {"name", "Sara"}, {"email", "sara@example.com"}, {"roles", Json::array({"student"})}};
}

// A fixture file of fixtures/ beside the suites.
inline Json fixture(const char *name)
{
    QFile file(QDir(QStringLiteral(KP_ASSESSMENT_FIXTURES)).filePath(QLatin1String(name)));
    // The null value returned here looks like an empty reply to the code that reads it, so check
    // the file name first when a case finds no data at all.
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.begin(), bytes.end());
}

struct Fixture : session::Fixture {
    // Passing false leaves the storage without a token or user, for cases about a visitor who has
    // not signed in.
    explicit Fixture(bool signedIn = true)
    {
        // The token and the user are stored as a pair and before addAuth(), so the auth part does
        // not start with one and not the other.
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(learner()));
        }
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        // Registered without a controller factory: the address exists so that other screens can
        // lead to it, but no quiz runs behind it.
        router->addRoute(QStringLiteral("/quiz"), none);
        router->addRoute(QStringLiteral("/quiz-result"), none, &kp::makeQuizResultController);
        router->addRoute(QStringLiteral("/merit-list"), none, &kp::makeMeritController);
        router->addRoute(QStringLiteral("/exam-calendar"), none, &kp::makeExamCalendarController);
        router->addRoute(QStringLiteral("/assignment"), none, &kp::makeAssignmentController);
        router->addRoute(QStringLiteral("/my-grades"), none, &kp::makeMyGradesController);
        router->addRoute(QStringLiteral("/my-results"), none, &kp::makeMyResultsController);
        router->addRoute(QStringLiteral("/my-results/detail"), none, &kp::makeResultDetailController);
        router->addRoute(QStringLiteral("/instructor/submissions"), none, &kp::makeSubmissionsController);
        router->addRoute(QStringLiteral("/instructor/gradebook"), none, &kp::makeInstructorGradebookController);
        router->addRoute(QStringLiteral("/instructor/progress"), none, &kp::makeStudentProgressController);
        router->addRoute(QStringLiteral("/instructor/progress/detail"), none, &kp::makeStudentProgressDetailController);
        // A path that a case forgot to serve fails as an ordinary 404 reply, so the controller
        // under test goes down its error path and the test does not reach a real network.
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404);
        });
        // The fakes are installed in the constructor, before a case can open a screen that asks
        // for a file or a link.
        picker = new kp::test::FakePicker;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("FileSelectorPlugin"))->setPlugin(picker);
        launcher = new kp::test::FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }

    // The argument travels with the route, for example the id of a quiz or an assignment; left
    // out, it is an invalid QVariant. A null return means the controller is missing or is not a C.
    template <typename C> C *open(const QString &route, const QVariant &argument = {})
    {
        router->open(route, argument);
        return qobject_cast<C *>(router->currentController());
    }

    // Waiting this way keeps events flowing, which a plain sleep would not, so pending replies can
    // finish. Check the returned value: on a timeout it is false and the case would otherwise go
    // on with old state.
    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    kp::test::FakePicker *picker = nullptr;
    kp::test::FakeLauncher *launcher = nullptr;
};

// A published result; `extra` adds or replaces keys.
inline Json myResultJson(qint64 id, const Json &extra = Json::object())
{
    Json r = {{"id", id},
              {"title", "Term 1"},
              {"course", {{"title", "Cost Accounting"}}},
              {"total_percent", 72.46},
              {"passed", true},
              {"marksheet_url", "https://academy.example.com/marksheets/1.pdf"},
              {"marks", Json::array()}};
    // The update replaces whole top-level keys and does not merge nested objects: an extra of
    // {"course": {"id": 5}} leaves a course without its title. A key can be set to null this way
    // but not removed, and extra must be an object.
    r.update(extra);
    return r;
}

// An assignment of 10 marks; `extra` adds or replaces keys.
inline Json assignmentJson(const Json &extra = Json::object())
{
    Json a = {{"id", 42}, {"title", "Cost sheet"}, {"description", "<p>Fill it in.</p>"}, {"max_marks", 10}};
    // An extra of {"max_marks": 20} changes only the marks and leaves id 42, the title and the
    // description as they are.
    a.update(extra);
    return a;
}

} // namespace results_test
