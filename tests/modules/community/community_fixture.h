/*
 * Opens the messaging controllers through the real router and builds the JSON that the server
 * answers them with. A test registers replies, calls open() with a route, and gets the controller
 * with Qt's model checks attached to its lists. Two counters follow requests from their arrival at
 * the server to their end at the client. The destructor relies on them: it closes the screens,
 * then waits until the counts meet, so that a late answer does not reach the next test.
 */
#pragma once
// The community screens' controllers over the fake academy: the session
// fixture's services, the inbox, conversation and course chat routes with
// their real bindings, a signed-in user and a short poll.
#include "services/session_fixture.h"

#include "modules/community/conversation_controller.h"
#include "modules/community/course_chat_controller.h"
#include "modules/community/inbox_controller.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <chrono>
#include <memory>
#include <vector>

namespace community_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using namespace std::chrono_literals;

// With mine set the sender is "Sara" and name is ignored.
inline Json message(qint64 id, const char *body, bool mine = false, const char *name = "Khalid")
{
    return Json{{"id", id},
                {"body", body},
                {"is_me", mine},
                {"user", {{"name", mine ? "Sara" : name}, {"avatar", nullptr}}},
                {"created_at", "2024-05-01T10:30:00Z"}};
}

// Bodies come from the ids, so {3, 4} gives "m3" and "m4", in the order the ids are given.
inline Json messages(std::initializer_list<qint64> ids)
{
    Json list = Json::array();
    for (qint64 id : ids)
        list.push_back(message(id, ("m" + std::to_string(id)).c_str()));
    return list;
}

// The data of GET /messages/<id>.
inline Json threadData(const Json &list, bool canPost = true, const char *title = "Dr. Khalid")
{
    return Json{{"id", 7}, {"type", "direct"}, {"title", title}, {"can_post", canPost}, {"messages", {{"data", list}}}};
}

inline Json refusal(const char *message, const char *first)
{
    return Json{{"success", false}, {"message", message}, {"errors", {{"body", Json::array({first})}}}};
}

struct Fixture : session::Fixture {
    Fixture()
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/messages"), none, &kp::makeInboxController);
        router->addRoute(QStringLiteral("/conversation"), none, &kp::makeConversationController);
        router->addRoute(QStringLiteral("/course-chat"), none, &kp::makeCourseChatController);
        // A request no test registered gets a 404; one left without an answer would keep the two
        // counts apart.
        server().setFallback([](const Request &) { return Reply::json(refusal("Not found", "Not found"), 404); });
        QObject::connect(&server(), &kp::academy::AcademyServer::received, &m_counting, [this] { ++m_asked; });
        // The signal comes for failed and aborted requests too, so closing a screen does not leave
        // the count short.
        QObject::connect(client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished, &m_counting,
                         [this] { ++m_answered; });
    }
    // Every screen closes (no timer asks again), then what is still on its
    // way lands: no request outlives the test.
    ~Fixture()
    {
        router->clearAndOpen(QStringLiteral("/home"));
        if (!QTest::qWaitFor([this] { return m_answered >= m_asked; }, 10000))
            qWarning("a request was still unanswered at the end of the test");
        QCoreApplication::processEvents();
    }

    template <typename C> C *open(const QString &route, const QVariant &argument = {})
    {
        router->open(route, argument);
        // Null when the route's controller is of another type; nothing is watched then.
        auto *c = qobject_cast<C *>(router->currentController());
        if (c)
            watch(c);
        return c;
    }

    // Every list model of a controller under Qt's model checks.
    void watch(QObject *controller)
    {
        // A controller without a property of that name gives an invalid QVariant, the cast gives
        // null, and the name is skipped.
        for (const char *name : {"messages", "conversations", "contacts"}) {
            // Dies with its model.
            if (auto *model = qvariant_cast<kp::RecordListModelBase *>(controller->property(name)))
                new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
        }
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

private:
    // The context of both connections. It is destroyed with this struct's members, before the base
    // fixture is, so neither lambda can run on counters that are gone.
    QObject m_counting;
    int m_asked = 0;
    int m_answered = 0;
};

inline QList<qint64> idsOf(const QList<kp::ChatMessage> &list)
{
    QList<qint64> out;
    for (const auto &m : list)
        out << m.id;
    return out;
}

} // namespace community_test
