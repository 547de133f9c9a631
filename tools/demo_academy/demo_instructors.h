#pragma once
// The demo academy's public instructors: GET "/instructors" in two pages
// and GET "/instructors/{id}" for each (the home tab's 9, 12, 14 and 17),
// in Arabic or English by the request's language, with title, biography,
// website and the courses the catalogue lists for them.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoInstructors(AcademyServer &server);

} // namespace kp::academy
