#pragma once
// The demo academy's getting-started checklist for the signed-in learner, in
// Arabic or English by the request's language; hiding it lasts for the run.
#include "academy_server/academy_server.h"

#include <functional>

namespace kp::academy {

void installDemoGettingStarted(AcademyServer &server, std::function<bool(const Request &)> signedIn);

} // namespace kp::academy
