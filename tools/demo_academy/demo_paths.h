#pragma once
// The demo academy's learning paths: GET "/learning-paths" and GET
// "/learning-paths/{slug}" for the home tab's three paths, in Arabic or
// English by the request's language. Signed in, each path's courses carry
// the demo user's enrolment and progress (100, 99, none and 0 among them).
#include "academy_server/academy_server.h"

#include <functional>

namespace kp::academy {

void installDemoPaths(AcademyServer &server, std::function<bool(const Request &)> signedIn);

} // namespace kp::academy
