#pragma once
// The demo academy's shop: the cart (a course, a bundle, a renewable plan
// and a printed book that needs delivery), the membership plans and the
// learner's membership, the coupon "WELCOME10", 15 % VAT,
// three gateways (a hosted card page, a wallet of 150 SAR, a bank transfer
// with a required receipt) and the checkout, which turns the cart into an
// order. Texts come in Arabic and English, chosen by Accept-Language.
//
// The state lives for the run and is shared with the other shop routes
// (the fake gateway page, the payment status, paying an order again)
// through demoShop().
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kp::academy {

struct DemoPayment {
    long long id = 0;
    long long orderId = 0;
    std::string gateway;            // "stripe", "wallet" or "manual"
    std::string status = "pending"; // "pending", "paid", "failed", "cancelled"
    bool needsRefund = false;
};

// Courses the shop's own catalogue does not list, from the course pages:
// `entry` gives a catalogue entry for an id (id, title as {"ar", "en"}, slug,
// thumbnail, price in halalas) or null; `refusal` why the asking learner may
// not buy that course (e.g. already enrolled), empty when they may; `enrol`
// makes a course paid for the learner's; `owns` whether the learner has it.
struct DemoCourseSource {
    std::function<nlohmann::ordered_json(long long id)> entry;
    std::function<std::string(const Request &, long long id)> refusal;
    std::function<void(long long id)> enrol;
    std::function<bool(long long id)> owns;
};

struct DemoShopState {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array(); // cart lines as the cart shows them
    bool coupon = false;
    std::vector<nlohmann::ordered_json> orders; // Order records, newest last
    std::map<long long, DemoPayment> payments;
    long long nextLine = 1;
    long long nextOrder = 5001;
    long long nextPayment = 9001;
    DemoCourseSource courses; // set by the course pages once the shop is installed
    // The learner's saved courses, counted by the course pages (the bootstrap's count).
    std::function<int()> wishlistCount;
    // The learner's membership (the annual plan, renewed from the balance):
    // its automatic renewal, and whether the last renewal payment failed.
    bool membershipAutoRenew = true;
    bool membershipPastDue = false;

    // The order of that id, null when there is none.
    nlohmann::ordered_json *order(long long id);
    // Writes a payment's state into its order (payment_status, payment); a
    // paid order's courses become the learner's.
    void settle(const DemoPayment &payment);
    int cartCount() const { return int(lines.size()); }
    // Whether a line of the cart is that course.
    bool hasCourse(long long id) const;
};

// The one state of the run.
DemoShopState &demoShop();

// The hosted card gateway's page of a payment, on the academy's own origin.
QString demoGatewayPage(const AcademyServer &server, long long paymentId);

// Installs the cart and checkout routes. `signedIn` tells whether a request
// carries a live session; `fixtures` is the fixtures folder (its "shop"
// folder holds the catalogue and the gateways).
void installDemoShop(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures);

} // namespace kp::academy
