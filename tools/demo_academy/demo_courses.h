#pragma once
// The demo academy's course pages: six courses in Arabic and English (free,
// discounted, a test series, one the demo learner is enrolled in, one taught
// by a team, one with every block of the overview), with enrolment, the
// wishlist and questions to the instructor keeping their state for the run.
// The cart is the shop's: these courses are sold through it. Thumbnails and
// avatars are drawn here.
#include "academy_server/academy_server.h"

#include <functional>

namespace kp::academy {

// Whether a request comes from a signed-in account.
using SignedIn = std::function<bool(const Request &)>;

// The state lives as long as `server`.
void installDemoCourses(AcademyServer &server, SignedIn signedIn);

} // namespace kp::academy
