#pragma once
// The result, merit and calendar screens over the fake academy: the session
// fixture's services, a signed-in learner and the routes these screens open.
#include "services/session_fixture.h"

#include "modules/assessment/exam_calendar_controller.h"
#include "modules/assessment/merit_controller.h"
#include "modules/assessment/quiz_result_controller.h"

#include <QDir>
#include <QFile>

namespace results_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

inline Json learner()
{
    return Json{{"id", 1001}, {"name", "Sara"}, {"email", "sara@example.com"}, {"roles", Json::array({"student"})}};
}

// A fixture file of fixtures/ beside the suites.
inline Json fixture(const char *name)
{
    QFile file(QDir(QStringLiteral(KP_ASSESSMENT_FIXTURES)).filePath(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.begin(), bytes.end());
}

struct Fixture : session::Fixture {
    explicit Fixture(bool signedIn = true)
    {
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(learner()));
        }
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/quiz"), none);
        router->addRoute(QStringLiteral("/quiz-result"), none, &kp::makeQuizResultController);
        router->addRoute(QStringLiteral("/merit-list"), none, &kp::makeMeritController);
        router->addRoute(QStringLiteral("/exam-calendar"), none, &kp::makeExamCalendarController);
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404);
        });
    }

    template <typename C> C *open(const QString &route, const QVariant &argument = {})
    {
        router->open(route, argument);
        return qobject_cast<C *>(router->currentController());
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }
};

} // namespace results_test
