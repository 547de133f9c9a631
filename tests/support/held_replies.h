#pragma once
// The order users meet in screen tests: the academy's replies held from
// before a route opens until its screen shows (see ScreenHarness).
#include "academy_server/academy_server.h"
#include "core/network/api_client.h"
#include "framework/service_registry.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

namespace kp::test {

// The replies a screen waits for, held from before its route opens until the
// harness has shown it (see ScreenHarness).
class HeldReplies {
public:
    // The client in the registry reads the replies.
    explicit HeldReplies(academy::AcademyServer &server)
        : server(&server),
          seen(ServiceRegistry::find<ApiClient>()->findChild<QNetworkAccessManager *>(),
               &QNetworkAccessManager::finished),
          before(int(server.requests().size()))
    {
        server.hold();
    }
    // Until every request since the hold was answered, its reply read and
    // what it resumed has run, at least `requests` of them in all, and none
    // of the controller's loading flags ("loading", "...Loading") is up.
    bool settle(const QObject *controller, int requests = 0)
    {
        const auto idle = [this, controller, requests] {
            const int asked = int(server->requests().size()) - before;
            if (asked < requests || server->heldCount() != 0 || seen.count() < asked)
                return false;
            const QMetaObject *meta = controller ? controller->metaObject() : nullptr;
            for (int i = 0; meta && i < meta->propertyCount(); ++i) {
                const QByteArray name = meta->property(i).name();
                if ((name == "loading" || name.endsWith("Loading")) && meta->property(i).read(controller).toBool())
                    return false;
            }
            return true;
        };
        // Again after what the replies resumed has run: it may have asked more.
        for (int round = 0; round < 3; ++round) {
            if (!QTest::qWaitFor(idle, 10000))
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    }
    int asked() const { return int(server->requests().size()) - before; }

    // What settle() waits for, for a failure's message.
    QString pending() const
    {
        QStringList paths;
        const QList<academy::Request> all = server->requests();
        for (qsizetype i = before; i < all.size(); ++i)
            paths << QString::fromLatin1(all.at(i).method) + QLatin1Char(' ') + all.at(i).path;
        return QStringLiteral("%1 held, %2 replies read of: %3")
            .arg(server->heldCount())
            .arg(seen.count())
            .arg(paths.join(QStringLiteral(", ")));
    }

    academy::AcademyServer *server;
    QSignalSpy seen;
    int before;
};

// Holds the academy's replies until the next ScreenHarness shows its screen.
inline std::unique_ptr<HeldReplies> &heldReplies()
{
    static std::unique_ptr<HeldReplies> held;
    return held;
}
inline void holdReplies(academy::AcademyServer &server)
{
    heldReplies() = std::make_unique<HeldReplies>(server);
}

} // namespace kp::test
