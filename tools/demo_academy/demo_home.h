#pragma once
// The demo academy's home tab: GET "/home" with one section of every kind the
// client draws, in Arabic or English by the request's language, with the
// catalogue's own courses and categories and drawn pictures.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoHome(AcademyServer &server);

} // namespace kp::academy
