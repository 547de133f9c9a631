#pragma once
// The demo academy's referral programme (fixtures/affiliate): GET
// "/affiliate" and POST "/affiliate/join". The learner is not in it until
// they join; from then on the record holds their link and code, the
// counters and four referrals, in Arabic or English by the request's
// language. Joining lasts for the run.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>

namespace kp::academy {

void installDemoAffiliate(AcademyServer &server, std::function<bool(const Request &)> signedIn,
                          const QString &fixtures);

} // namespace kp::academy
