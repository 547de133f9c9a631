#pragma once
// The demo academy's events: GET "/events" (upcoming ones, or all with a
// past one), GET "/events/{slug}" and POST "/events/{id}/register", in
// Arabic or English by the request's language. A free event records the
// demo user's registration; a paid workshop answers 402 with the payments'
// seeded workshop order, a paid webinar 402 with an outside payment page;
// one event is already registered, with its meeting address.
#include "academy_server/academy_server.h"

#include <functional>

namespace kp::academy {

void installDemoEvents(AcademyServer &server, std::function<bool(const Request &)> signedIn);

} // namespace kp::academy
