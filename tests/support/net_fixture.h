#pragma once
// A client wired to a fresh fake academy for network tests: an empty data
// folder, a fake secure store, AppStorage initialised over both, and an
// ApiClient whose academy is the fake server.
#include "academy_server/academy_server.h"
#include "core/network/api_client.h"
#include "core/storage/app_storage.h"
#include "core/storage/key_value_store.h"
#include "support/await.h"
#include "support/fake_secure_store.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace kp::test {

struct NetFixture {
    explicit NetFixture(academy::AcademyServer::Mode mode = academy::AcademyServer::Mode::Http,
                        const QString &appKey = QStringLiteral("test-app-key"))
    {
        KeyValueStore::setDataDirectory(dataDir.path());
        AppStorage::resetForTests();
        await(AppStorage::init(&secure));
        storage = std::make_unique<AppStorage>();
        server = std::make_unique<academy::AcademyServer>(mode);
        server->start();
        RuntimeSettings settings;
        settings.academy = server->origin();
        settings.appKey = appKey;
        client = std::make_unique<ApiClient>(settings, storage.get());
        client->init();
    }
    ~NetFixture()
    {
        client.reset();
        server.reset();
        storage.reset();
        AppStorage::resetForTests();
        KeyValueStore::setDataDirectory(QString());
    }

    void signIn(const QString &token) { await(storage->setToken(token)); }

    QTemporaryDir dataDir;
    FakeSecureStore secure;
    std::unique_ptr<AppStorage> storage;
    std::unique_ptr<academy::AcademyServer> server;
    std::unique_ptr<ApiClient> client;
};

// Counts the replies a client has received, to prove that nothing follows
// one: wait until it was seen, then assert what did not happen.
class RepliesSeen {
public:
    // With `server` (the only one the client talks to), waitForAll() knows
    // how many requests came since.
    explicit RepliesSeen(ApiClient *client, const academy::AcademyServer *server = nullptr)
        : m_spy(client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished),
          m_server(server),
          m_requestsBefore(server ? int(server->requests().size()) : 0)
    {}
    int count() const { return int(m_spy.count()); }
    // Until every request the server has had since was answered and seen.
    bool waitForAll(int limitMs = 10000)
    {
        return m_server && waitFor(int(m_server->requests().size()) - m_requestsBefore, limitMs);
    }
    // Until `n` replies in all have arrived and what they resumed has run.
    bool waitFor(int n, int limitMs = 10000)
    {
        if (!QTest::qWaitFor([&] { return m_spy.count() >= n; }, limitMs))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

private:
    QSignalSpy m_spy;
    const academy::AcademyServer *m_server = nullptr;
    int m_requestsBefore = 0;
};

} // namespace kp::test
