/*
 * Builds server replies and a signed-in fixture for the forum, topic and notification controllers.
 * The constructor stores the session, registers routes and default replies, and puts a recording
 * launcher in the plugin registry. A test then changes replies through server() or setUnread(),
 * opens a route and looks at the controller, the request counts or the launcher. The topic and
 * notification builders derive their texts from the ids they are given, so a test can tell which
 * record it sees. open() attaches no model checks; a test asks for them with watch().
 */
#pragma once
// Forums, topics and notifications over the fake academy: the session
// fixture's services with a signed-in user, the routes these screens open
// (stand-ins for the ones of other features), and a URL launcher that
// records what it was asked to open.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/community/forums_controller.h"
#include "modules/community/notifications_controller.h"
#include "modules/community/topic_controller.h"
#include "platform/url_launcher.h"
#include "support/await.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QtTest>

#include <memory>

namespace forums_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using kp::test::FakeLauncher;

// A refusal whose first field error (what a toast shows) differs from its
// message (what an error view shows).
inline Reply refused(const char *firstError, int status = 422)
{
    // The field error sits under "title" whatever the form; the status can be changed, as the
    // fallback does with 404.
    return Reply::json(Json{{"success", false},
                            {"message", "The given data was invalid."},
                            {"errors", {{"title", Json::array({firstError})}}}},
                       status);
}

inline Json user(const char *name, const char *avatar = nullptr)
{
    Json u{{"id", 5}, {"name", name}};
    // Without an avatar the key is still there, holding JSON null.
    u["avatar"] = avatar ? Json(avatar) : Json();
    return u;
}

// Id 12 gives the title "Topic 12" and the slug "topic-12".
inline Json topicJson(qint64 id, const char *status = "open", int replies = 0)
{
    const std::string slug = "topic-" + std::to_string(id);
    return Json{{"id", id},
                {"title", "Topic " + std::to_string(id)},
                {"slug", slug},
                {"status", status},
                {"user", user("Huda")},
                {"replies_count", replies},
                {"created_at", "2024-05-01T10:00:00Z"},
                {"excerpt", "About deferred tax"}};
}

// One page of topics with ids first..first+count-1.
inline Json topicsPage(qint64 first, int count, int page, int last)
{
    // topicsPage(21, 3, 2, 2) gives ids 21, 22 and 23 as page 2 of 2. The total stays 40 whatever
    // the count, so it does not tell how many items came.
    Json items = Json::array();
    for (qint64 id = first; id < first + count; ++id)
        items.push_back(topicJson(id));
    return Json{{"data", items}, {"pagination", {{"current_page", page}, {"last_page", last}, {"total", 40}}}};
}

inline Json notificationJson(const std::string &id, const char *type, bool read, Json target = nullptr,
                             Json url = nullptr)
{
    Json n{{"id", id}, {"type", type}, {"message", "Notice " + id}};
    n["url"] = url;
    // Reading is told by the date alone: a time means read, null means unread.
    n["read_at"] = read ? Json("2024-05-02T09:00:00Z") : Json();
    n["created_at"] = "2024-05-01T10:00:00Z";
    n["target"] = target;
    return n;
}

inline Json notificationsPage(Json items, int page, int last)
{
    return Json{{"data", items}, {"pagination", {{"current_page", page}, {"last_page", last}, {"total", 30}}}};
}

struct Fixture : session::Fixture {
    explicit Fixture(int unread = 3)
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(user("Sara")));
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/forums"), none, &kp::makeForumsController);
        router->addRoute(QStringLiteral("/forum"), none, &kp::makeTopicsController);
        router->addRoute(QStringLiteral("/topic"), none, &kp::makeTopicController);
        router->addRoute(QStringLiteral("/notifications"), none, &kp::makeNotificationsController);
        // These two are destinations: a test needs their path and arguments, not a controller.
        router->addRoute(QStringLiteral("/my-results/detail"), none);
        router->addRoute(QStringLiteral("/conversation"), none);
        server().setFallback([](const Request &) { return refused("Not found", 404); });
        setUnread(unread);
        // The struct keeps a plain pointer for the tests to look at and does not delete it.
        launcher = new FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }

    // What the bootstrap record says from now on.
    void setUnread(int unread)
    {
        server().on(
            "GET", "/api/v1/me/bootstrap",
            Reply::ok(
                {{"user", user("Sara")}, {"unread_notifications", unread}, {"cart_count", 0}, {"wishlist_count", 0}}));
    }

    template <typename C> C *open(const QString &route, const QVariant &argument = {})
    {
        router->open(route, argument);
        auto *c = qobject_cast<C *>(router->currentController());
        return c;
    }

    // A tester on a controller's list for as long as the fixture lives.
    void watch(QAbstractItemModel *model)
    {
        // The testers have no parent, so the vector owns them; as a member it goes before the base
        // fixture does.
        testers.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    int count(const char *method, const char *path)
    {
        // Counts from the fixture's start, so take the number before an action and compare after
        // it.
        return int(server().requests(method, QString::fromLatin1(path)).size());
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    FakeLauncher *launcher = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

inline kp::Forum forum(const char *slug = "accounting", const char *title = "Accounting")
{
    // A record made in C++, not parsed from a reply, with a fixed count of 12 topics.
    kp::Forum f;
    f.slug = QString::fromLatin1(slug);
    f.title = QString::fromLatin1(title);
    f.topicsCount = 12;
    return f;
}

} // namespace forums_test
