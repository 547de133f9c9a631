#pragma once
// The demo academy's routes: configuration, translations, the demo accounts
// and the ones registered during the run, the bootstrap record, session
// renewal, sign-out and the account area's edits. Fixtures are JSON files
// in one folder (see fixtures/); later screens add theirs.
#include "academy_server/academy_server.h"
#include "academy_server/fixture_router.h"
#include "demo_academy/demo_payments.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kp::academy {

class DemoAcademy {
public:
    static constexpr const char *kDemoEmail = "demo@kavimplus.app";
    static constexpr const char *kDemoPassword = "demo1234";
    // The instructor account (same password): grades, gradebooks, progress.
    static constexpr const char *kInstructorEmail = "instructor@kavimplus.app";

    explicit DemoAcademy(AcademyServer &server, QString fixtures = QStringLiteral(KP_DEMO_FIXTURES));

    // Whether a request carries a token this academy issued and still honours.
    bool isSignedIn(const Request &request) const;

private:
    struct Account {
        nlohmann::ordered_json user;
        std::string password;
    };

    Account *account(const Request &request);
    Reply withAccount(const Request &request, const std::function<Reply(Account &)> &handler);
    Reply login(const Request &request);
    Reply registerAccount(const Request &request);
    Reply bootstrap(const Request &request, Account &account) const;
    Reply saveProfile(const Request &request, Account &account);
    Reply refresh(const Request &request);
    Reply logout(const Request &request);
    Reply translations(const Request &request) const;
    Reply redeem(const Request &request);
    Reply savePreferences(const Request &request);
    QString newToken(const std::string &email);
    nlohmann::ordered_json fixture(const QString &name) const;

    AcademyServer &m_server;
    FixtureRouter m_router;
    std::map<std::string, Account> m_accounts; // by lower-case address
    QHash<QString, std::string> m_tokens;      // token -> the account's address
    int m_issued = 0;
    int m_nextId = 2001;
    nlohmann::ordered_json m_history = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_preferences;
    // The notifications' unread count for a request's language.
    std::function<int(const Request &)> m_unreadNotifications;
    // Paying orders, the fake gateway page and the payments' state.
    std::unique_ptr<DemoPayments> m_payments;
};

} // namespace kp::academy
