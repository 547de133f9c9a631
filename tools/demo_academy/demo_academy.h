#pragma once
// The demo academy's routes: configuration, translations, sign-in with the
// demo user, the bootstrap record, session renewal and sign-out. Fixtures
// are JSON files in one folder (see fixtures/); later screens add theirs.
#include "academy_server/academy_server.h"
#include "academy_server/fixture_router.h"

#include <QSet>
#include <QString>

namespace kp::academy {

class DemoAcademy {
public:
    static constexpr const char *kDemoEmail = "demo@kavimplus.app";
    static constexpr const char *kDemoPassword = "demo1234";

    explicit DemoAcademy(AcademyServer &server, QString fixtures = QStringLiteral(KP_DEMO_FIXTURES));

    // The signed-in user of a request, or none without a valid bearer token.
    bool isSignedIn(const Request &request) const;

private:
    Reply login(const Request &request);
    Reply bootstrap(const Request &request) const;
    Reply refresh(const Request &request);
    Reply logout(const Request &request);
    Reply translations(const Request &request) const;
    QString newToken();
    nlohmann::ordered_json fixture(const QString &name) const;

    AcademyServer &m_server;
    FixtureRouter m_router;
    QSet<QString> m_tokens;
    int m_issued = 0;
};

} // namespace kp::academy
