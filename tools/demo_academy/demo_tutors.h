#pragma once
// The demo academy's tutor marketplace: GET "/tutors", 25 tutors over two
// pages in Arabic or English, filtered by "q" (a subject, a skill or a name),
// "location", "mode" and "max_rate", sorted by "sort", with the subjects the
// chips offer.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoTutors(AcademyServer &server);

} // namespace kp::academy
