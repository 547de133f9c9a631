#pragma once
// The demo academy's search suggestions: GET "/search" over the demo
// catalogue (its six courses, two instructors and their categories), in
// Arabic or English by the request's language. Course pictures are the ones
// the course pages draw.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoSearch(AcademyServer &server);

} // namespace kp::academy
