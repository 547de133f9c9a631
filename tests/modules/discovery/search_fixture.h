#pragma once
// The search screen's controller over the fake academy, with a debounce
// timer the test fires itself.
#include "services/session_fixture.h"

#include "modules/discovery/search_controller.h"

#include <QPointer>

namespace search {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// Records what was scheduled; fire() runs it as the timer would.
class ManualTimer : public kp::DebounceTimer {
public:
    void start(int milliseconds, std::function<void()> run) override
    {
        interval = milliseconds;
        m_run = std::move(run);
    }
    void cancel() override { m_run = nullptr; }
    bool isPending() const override { return bool(m_run); }
    void fire()
    {
        auto run = std::move(m_run);
        m_run = nullptr;
        if (run)
            run();
    }
    int interval = 0;

private:
    std::function<void()> m_run;
};

struct Fixture : session::Fixture {
    Fixture()
    {
        router->addRoute(QStringLiteral("/search"), QUrl(QStringLiteral("qrc:/none/Search.qml")),
                         &kp::makeSearchController);
        router->addRoute(QStringLiteral("/explore"), QUrl(QStringLiteral("qrc:/none/Explore.qml")));
        router->addRoute(QStringLiteral("/instructors/detail"), QUrl(QStringLiteral("qrc:/none/Instructor.qml")));
    }
    kp::SearchController *open()
    {
        router->open(QStringLiteral("/search"));
        auto *c = qobject_cast<kp::SearchController *>(router->currentController());
        if (c) {
            auto owned = std::make_unique<ManualTimer>();
            timer = owned.get();
            c->setDebounceTimer(std::move(owned));
        }
        return c;
    }
    // The search requests so far, by their "q".
    QStringList queries()
    {
        QStringList out;
        for (const Request &r : server().requests("GET", QStringLiteral("/api/v1/search")))
            out << r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        return out;
    }
    ManualTimer *timer = nullptr;
};

inline Json course(qint64 id, const char *title)
{
    return {{"id", id},
            {"title", title},
            {"slug", std::string("c-") + std::to_string(id)},
            {"price", {{"amount", 100}, {"currency", "SAR"}, {"formatted", "SAR 100"}}}};
}

// A reply with a course titled after the query, and one instructor and
// category when `all`.
inline Json results(const QString &q, bool all = true)
{
    Json data = {{"courses", Json::array({course(1, ("Course " + q).toStdString().c_str())})}};
    if (all) {
        data["instructors"] = Json::array({{{"id", 9}, {"name", "Nora"}}});
        data["categories"] = Json::array({{{"name", "Tax"}, {"slug", "tax"}}});
    }
    return data;
}

} // namespace search
