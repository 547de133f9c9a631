#pragma once
// The demo instructor's money: GET "/instructor/earnings" (totals, payouts in
// every status, recent sales), GET "/payout-methods" (a bank with a select,
// card and wallet services with e-mail and phone fields, saved details and
// an instructor minimum) and POST "/instructor/payouts", which checks the
// request as the academy does, keeps it as pending and saves the method and
// details. Texts follow the request's language; learners are refused.
#include "academy_server/academy_server.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace kp::academy {

// `accountOf`: the signed-in account's user record, or null.
void installDemoInstructorEarnings(AcademyServer &server,
                                   std::function<nlohmann::ordered_json(const Request &request)> accountOf);

} // namespace kp::academy
