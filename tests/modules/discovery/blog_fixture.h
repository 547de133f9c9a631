/*
 * Tests open a route on the Fixture and get back the controller the router made, already cast to
 * its type. Its requests go to the fake server, which answers with pages built by blogPage() and
 * postJson(), or with a 404 where no route was set. The Fixture also replaces the current runtime
 * settings, which are shared beyond it, and puts default ones back when it ends. A model given to
 * watch() is checked until then.
 */
#pragma once
// The blog's controllers over the fake academy: the session fixture's
// services as a guest, "/blog" and "/blog/post" on their real bindings, a
// sharer that records (or refuses) what it is handed, and the academy's
// address the share text is made from.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "core/network/runtime_settings.h"
#include "embedder/plugin_registry.h"
#include "modules/discovery/blog_controller.h"
#include "support/await.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace blog_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// With refuse set, the call returns false before reaching FakeSharer, so a refused share leaves
// nothing recorded there.
class Sharer : public kp::test::FakeSharer {
public:
    bool shareText(const QString &text, const QString &subject) override
    {
        if (refuse)
            return false;
        return FakeSharer::shareText(text, subject);
    }
    bool refuse = false;
};

// Without a slug it is made from the id: 7 gives "post-7".
inline Json postJson(int id, const char *slug = nullptr)
{
    const std::string s = slug ? slug : "post-" + std::to_string(id);
    return Json{{"id", id},
                {"title", "Post " + std::to_string(id)},
                {"slug", s},
                {"excerpt", "About ledgers"},
                {"published_at", "2024-05-01T10:00:00Z"}};
}

// One page of posts with ids first..first+count-1.
inline Json blogPage(int first, int count, int page, int last)
{
    // blogPage(16, 15, 2, 3) holds ids 16 to 30. The total is 40 in each page, whatever first and
    // count are.
    Json items = Json::array();
    for (int id = first; id < first + count; ++id)
        items.push_back(postJson(id));
    return Json{{"data", items}, {"pagination", {{"current_page", page}, {"last_page", last}, {"total", 40}}}};
}

struct Fixture : session::Fixture {
    Fixture()
    {
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/home"), none);
        router->addRoute(QStringLiteral("/blog"), none, &kp::makeBlogController);
        router->addRoute(QStringLiteral("/blog/post"), none, &kp::makeBlogPostController);
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found."}}, 404);
        });
        sharer = new Sharer;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("SharePlugin"))->setPlugin(sharer);
        kp::RuntimeSettings settings;
        settings.academy = QUrl(QStringLiteral("https://academy.example"));
        kp::RuntimeSettings::setCurrent(settings);
    }
    ~Fixture() { kp::RuntimeSettings::setCurrent(kp::RuntimeSettings{}); }

    // Returns null when the current controller is not a C, for instance when the route has no
    // factory, as with "/home".
    template <typename C> C *open(const QString &route, const QVariant &argument = {})
    {
        router->open(route, argument);
        return qobject_cast<C *>(router->currentController());
    }

    void watch(QAbstractItemModel *model)
    {
        // QtTest mode turns a broken model signal or index into a test failure.
        testers.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    // The pages asked of GET "/blog", in order.
    QList<int> pagesAsked()
    {
        QList<int> out;
        for (const Request &r : server().requests("GET", QStringLiteral("/api/v1/blog")))
            out << r.query.queryItemValue(QStringLiteral("page")).toInt();
        return out;
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    Sharer *sharer = nullptr;
    // Destroyed before the base fixture's members, so the testers let go of their models first.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

inline QList<QString> slugsOf(const QList<kp::BlogPost> &posts)
{
    QList<QString> out;
    for (const kp::BlogPost &p : posts)
        out << p.slug;
    return out;
}

} // namespace blog_test
