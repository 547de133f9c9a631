#pragma once
// The demo academy's payments after the checkout: paying an existing order
// (one whose card payment was declined, and an event registration still to
// pay), the hosted card gateway's page on the same loopback server (Pay /
// Decline / Cancel), which records the outcome and sends the browser back
// through the app's return link, the payment's state (still pending for a
// poll or two after the gateway answered, as a real gateway's notification
// arrives late) and the status check (unsupported for a bank transfer, 429
// when asked again too soon). Orders and payments live in demoShop().
#include "academy_server/academy_server.h"

#include <functional>
#include <map>

namespace kp::academy {

class DemoPayments {
public:
    using SignedIn = std::function<bool(const Request &)>;

    DemoPayments(AcademyServer &server, SignedIn signedIn);

private:
    struct Progress {
        int pollsSinceOutcome = 2; // the academy knows the outcome from the second poll on
        qint64 lastCheckMs = 0;
    };

    Reply orders(const Request &request) const;
    Reply order(const Request &request) const;
    Reply pay(const Request &request);
    Reply paymentState(const Request &request);
    Reply check(const Request &request);
    Reply page(const Request &request) const;
    Reply decide(const Request &request);
    nlohmann::ordered_json paymentView(long long paymentId, bool arabic) const;
    void seed();

    AcademyServer &m_server;
    SignedIn m_signedIn;
    std::map<long long, Progress> m_progress; // by payment id
};

} // namespace kp::academy
