/*
 * Builds the data and the running app that course screen tests work on. The Json helpers shape
 * what the server sends, while Fixture fills storage, registers routes and a share plugin, and
 * opens the screen through the router, which creates the controller. A test registers its replies
 * first and opens the screen afterwards, because opening starts the load. openLoaded() and
 * openShown() use one Json both as the route argument and as the server's answer, so the two
 * agree. The academy address is process-wide state, set by the constructor and cleared by the
 * destructor, so fixtures must not overlap.
 */
#pragma once
// The course screen over the fake academy: the session fixture's services,
// the routes the screen opens (stand-ins), an academy configuration with the
// question module on, and a course record built per test.
#include "services/session_fixture.h"
#include "support/fake_platform.h"
#include "support/held_replies.h"

#include "core/network/runtime_settings.h"
#include "embedder/plugin_registry.h"
#include "modules/learning/course_controller.h"
#include "platform/share.h"

#include <QCoreApplication>

namespace course_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using kp::test::FakeSharer;

inline Json learner(qint64 id = 5, const char *name = "Sara")
{
    return Json{{"id", id}, {"name", name}, {"email", "sara@example.com"}, {"roles", Json::array({"student"})}};
}

// With `academy` false an unenrolled learner is offered the course for sale; with true the
// controller's mode becomes "activate" instead.
inline Json sellingConfig(bool academy = false)
{
    return Json{{"academy", academy}, {"modules", {{"ask_instructor", true}}}};
}

inline Json money(double amount, const char *formatted)
{
    return Json{{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted}};
}

// A paid course taught by instructor 9, "Nora"; `extra` keys replace its own.
inline Json courseJson(const Json &extra = Json::object())
{
    Json c = {{"id", 42},
              {"title", "Ledgers"},
              {"slug", "intro"},
              {"is_free", false},
              {"price", money(200, "200 SAR")},
              {"current_price", money(150, "150 SAR")},
              {"discount_price", money(150, "150 SAR")},
              {"instructor", {{"id", 9}, {"name", "Nora"}}},
              {"reviews_count", 3},
              {"total_lessons", 2},
              {"sections",
               Json::array({Json{{"title", "Basics"},
                                 {"lessons", Json::array({Json{{"id", 501}, {"title", "Welcome"}, {"is_preview", true}},
                                                          Json{{"id", 502}, {"title", "Journals"}}})}}})},
              {"quizzes", Json::array()}};
    // Keys are replaced whole, not merged: {"instructor": null} removes Nora altogether, and a new
    // "sections" array drops both default lessons.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c[it.key()] = it.value();
    return c;
}

inline kp::Course courseRecord(const Json &extra = Json::object())
{
    return kp::Course::fromJson(courseJson(extra));
}

// `errors` is present only when a field error is given, so a test can tell whether the screen
// shows the general message or the first field error.
inline Json refusal(const char *message, const char *fieldError = nullptr)
{
    Json body = {{"success", false}, {"message", message}};
    if (fieldError)
        body["errors"] = {{"course", Json::array({fieldError})}};
    return body;
}

struct Fixture : session::Fixture {
    explicit Fixture(bool signedIn = true, const Json &config = sellingConfig(), const Json &user = learner())
    {
        // Each write is awaited and comes before addAuth(), so the session is already in storage
        // when the auth service is added. Signed out means neither a token nor a user is stored.
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(user));
        }
        // Passing a null Json leaves storage without any configuration, which differs from one
        // whose modules are off.
        if (!config.is_null())
            kp::test::await(storage->setConfig(config));
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/course"), none, &kp::makeCourseController);
        for (const char *path :
             {"/player", "/lesson", "/cart", "/checkout", "/quiz", "/instructors/detail", "/activate", "/membership"})
            router->addRoute(QString::fromLatin1(path), none);
        // A request that a test did not register gets this 404, which the slug tests use as their
        // expected answer.
        server().setFallback([](const Request &) { return Reply::json(refusal("Not found"), 404); });
        sharer = new FakeSharer;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("SharePlugin"))->setPlugin(sharer);
        kp::RuntimeSettings settings;
        settings.academy = QUrl(QStringLiteral("https://academy.example"));
        kp::RuntimeSettings::setCurrent(settings);
    }
    ~Fixture() { kp::RuntimeSettings::setCurrent(kp::RuntimeSettings{}); }

    // Serves `course` for its slug.
    void serve(const Json &course)
    {
        server().on("GET", QStringLiteral("/api/v1/courses/") + QString::fromStdString(course.value("slug", "")),
                    Reply::ok(course));
    }

    kp::CourseController *open(const QVariant &argument = {}, const QVariantMap &parameters = {})
    {
        router->open(QStringLiteral("/course"), argument, parameters);
        return qobject_cast<kp::CourseController *>(router->currentController());
    }

    // Opens the course screen on `course` and waits for its load.
    kp::CourseController *openLoaded(const Json &course = courseJson())
    {
        // Registered before the route opens, since the controller asks for the course as soon as
        // it is created.
        serve(course);
        auto *c = open(QVariant::fromValue(kp::Course::fromJson(course)),
                       {{QStringLiteral("slug"), QString::fromStdString(course.value("slug", ""))}});
        // A course passed as the argument does not count as loaded, so this waits for the server's
        // reply. A timeout returns null, which the caller's QVERIFY turns into a failure.
        if (c && !QTest::qWaitFor([c] { return c->hasCourse(); }, 10000))
            return nullptr;
        return c;
    }

    // Opens the course screen's route on `course` with its replies held: a
    // ScreenHarness shows the screen, then lets them land.
    kp::CourseController *openShown(const Json &course = courseJson())
    {
        serve(course);
        kp::test::holdReplies(server());
        return open(QVariant::fromValue(kp::Course::fromJson(course)),
                    {{QStringLiteral("slug"), QString::fromStdString(course.value("slug", ""))}});
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        // The event loop runs during the wait, so replies and deferred deletions are delivered.
        // False means the limit passed first.
        return QTest::qWaitFor(done, limitMs);
    }

    FakeSharer *sharer = nullptr;
};

} // namespace course_test
