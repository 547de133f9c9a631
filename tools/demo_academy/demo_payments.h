#pragma once
// The demo academy's orders and payments: orders waiting to be paid (one
// whose card payment was declined), paying an order, a fake hosted gateway
// page on the same loopback server (Pay / Decline / Cancel) that records
// the outcome and sends the browser back through the app's return link, the
// payment's state (pending for a poll or two after the gateway answered, as
// a real gateway's notification arrives late) and the manual status check.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>
#include <map>
#include <string>

namespace kp::academy {

class DemoPayments {
public:
    using Json = nlohmann::ordered_json;
    using SignedIn = std::function<bool(const Request &)>;

    DemoPayments(AcademyServer &server, SignedIn signedIn);

    // An order to pay: `order` carries everything but its id, number and
    // payment; answers the stored order.
    Json addOrder(Json order);
    // Starts paying an order through a gateway code: what POST
    // "/orders/{id}/pay" and a checkout answer ({"status", "payment_id",
    // "redirect_url", "order", "message"}).
    Json startPayment(qint64 orderId, const std::string &gateway, const Json &manual = nullptr);

    // The gateways offered at checkout and for an order.
    static Json gateways();
    // The address of the fake gateway page of a payment.
    QString gatewayPage(qint64 paymentId) const;

private:
    struct Payment {
        qint64 id = 0;
        qint64 orderId = 0;
        std::string gateway;
        std::string outcome = "pending"; // what the gateway decided
        int pollsSinceOutcome = 0;
        qint64 lastCheckMs = 0;
    };

    Reply pay(const Request &request);
    Reply paymentState(const Request &request);
    Reply check(const Request &request);
    Reply page(const Request &request) const;
    Reply decide(const Request &request);
    Json orderView(qint64 orderId, bool arabic) const;
    Json paymentView(const Payment &payment, bool arabic) const;
    void settle(Payment &payment);
    Payment *paymentOf(const Request &request, int segment);

    AcademyServer &m_server;
    SignedIn m_signedIn;
    std::map<qint64, Json> m_orders;
    std::map<qint64, Payment> m_payments;
    qint64 m_nextOrder = 1040;
    qint64 m_nextPayment = 7001;
};

} // namespace kp::academy
