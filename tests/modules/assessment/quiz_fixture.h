/*
 * Small builders compose the replies, and the fixture serves them and records what the controller
 * sends back. A case calls serve() before open(), moves the clock with advance(), and then reads
 * submits(), reports() or modal(). The attempt number 555 ties the parts together: the quiz hands
 * it out, the result repeats it and the violation route contains it, so it has to change in all of
 * them at once.
 */
#pragma once
// A quiz over the fake academy: the session fixture's services, the
// settings, the lifecycle service and the "/quiz" route on a clock the test
// moves by hand. Quizzes are built from small parts so each case shows the
// field it is about.
#include "services/session_fixture.h"

#include "core/utils/boot_clock.h"
#include "modules/assessment/quiz_controller.h"
#include "services/app_lifecycle.h"
#include "services/settings_service.h"

#include <QtTest>

#include <chrono>

namespace quiz_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using namespace std::chrono_literals;

// Time stands still between calls to advance(), however long the test really takes. From the start
// value of 5,000,000 ms, a one-minute quiz opened at once would end at 5,060,000, and advance(61s)
// moves past that.
class FakeClock : public kp::Clock {
public:
    std::chrono::milliseconds now() const override { return at; }
    void advance(std::chrono::milliseconds by) { at += by; }
    std::chrono::milliseconds at{5'000'000};
};

inline Json option(qint64 id, const char *text)
{
    return Json{{"id", id}, {"option_text", text}};
}

// Questions that take typed text leave the options at their default and carry an empty list, not a
// missing key.
inline Json question(qint64 id, const char *type, Json options = Json::array(), int marks = 1)
{
    return Json{{"id", id},
                {"question", std::string("Question ") + std::to_string(id)},
                {"question_type", type},
                {"marks", marks},
                {"options", std::move(options)}};
}

// Four questions of different inputs unless told otherwise.
inline Json quizJson(int minutes = 1, Json proctoring = Json::object(), Json questions = nullptr)
{
    // Null stands for the default set; an empty array is kept as given and makes a quiz without
    // questions. Each default question is worth 1 mark, 4 in total, the same total that resultJson
    // reports.
    if (questions.is_null())
        questions =
            Json::array({question(1, "mcq", Json::array({option(11, "A"), option(12, "B")})),
                         question(2, "multiple", Json::array({option(21, "X"), option(22, "Y"), option(23, "Z")})),
                         question(3, "fill_blank"), question(4, "essay")});
    return Json{{"title", "Ledgers"},
                {"duration", minutes},
                {"attempt_id", 555},
                {"proctoring", std::move(proctoring)},
                {"questions", std::move(questions)}};
}

// The limit goes out as max_violations, with both proctoring switches on; a quiz built without
// this carries an empty proctoring object.
inline Json proctored(int limit = 3)
{
    return Json{{"enabled", true}, {"detect_tab_switch", true}, {"max_violations", limit}};
}

// The figures agree with each other: 3 of 4 marks is 75 percent. A case that changes one should
// keep the others in step.
inline Json resultJson(bool automatic = false)
{
    return Json{{"attempt_id", 555},          {"quiz", {{"id", 701}, {"title", "Ledgers"}}},
                {"obtained_marks", 3},        {"total_marks", 4},
                {"percentage", 75},           {"is_passed", true},
                {"auto_submitted", automatic}};
}

// The general message and the one under errors.answers differ, so a case can tell which of the two
// reached the screen. This is only the body; the caller chooses the status it is sent with.
inline Json refusal(const char *message)
{
    return Json{{"success", false},
                {"message", "The given data was invalid."},
                {"errors", {{"answers", Json::array({message})}}}};
}

struct Fixture : session::Fixture {
    Fixture()
    {
        // The settings service works on the session fixture's storage, and the language is awaited
        // so that it is in place before a case opens a quiz.
        settings = kp::ServiceRegistry::put(new kp::SettingsService(storage));
        // English unless a case picks Arabic.
        kp::test::await(settings->setLocale(QStringLiteral("en")));
        lifecycle = kp::ServiceRegistry::put(new kp::AppLifecycle);
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        // The factory captures this and hands out the address of the clock member, so each quiz
        // opened here shares the clock the case moves, and the fixture must outlive the
        // controllers that hold it.
        router->addRoute(QStringLiteral("/quiz"), none,
                         [this](const kp::Route &) -> kp::Controller * { return new kp::QuizController(&clock); });
        router->addRoute(QStringLiteral("/quiz-result"), none);
        server().setFallback([](const Request &) {
            return Reply::json({{"success", false}, {"message", "Not found"}}, 404);
        });
    }

    // Has to run before open() with the same id, or the load gets the 404 fallback.
    void serve(const Json &quiz, qint64 id = 701)
    {
        server().on("GET", QStringLiteral("/api/v1/quizzes/%1").arg(id), Reply::ok(quiz));
    }

    // Opens the quiz and waits for its load.
    kp::QuizController *open(qint64 id = 701)
    {
        router->open(QStringLiteral("/quiz"), id);
        auto *quiz = qobject_cast<kp::QuizController *>(router->currentController());
        // Null means either that the current controller is not a quiz or that it was still loading
        // after 10 seconds. Only the end of loading is checked, so a quiz whose load was refused
        // can still be returned.
        if (quiz && !QTest::qWaitFor([quiz] { return !quiz->isLoading(); }, 10000))
            return nullptr;
        return quiz;
    }

    // Matches on the id in the path, so a case that opened another quiz must pass the same id here
    // to find its posts.
    QList<Request> submits(qint64 id = 701) const
    {
        return net->server->requests("POST", QStringLiteral("/api/v1/quizzes/%1/submit").arg(id));
    }
    // Looks for attempt 555 whatever the quiz id, since quizJson gives every quiz that attempt.
    QList<Request> reports() const
    {
        return net->server->requests("POST", QStringLiteral("/api/v1/quiz-attempts/555/violation"));
    }
    // The dialog on screen, or an empty map.
    QVariantMap modal() const { return overlays->modal(); }

    FakeClock clock;
    kp::SettingsService *settings = nullptr;
    kp::AppLifecycle *lifecycle = nullptr;
};

} // namespace quiz_test
