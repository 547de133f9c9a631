#pragma once
// The demo academy's catalogue: "/courses" over 42 courses in Arabic and
// English, honouring every filter, sort and page of the catalogue screen,
// and "/categories". Six of the courses are those the course pages serve in
// full; thumbnails and avatars come from the course pages' drawings.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoCatalogue(AcademyServer &server);

} // namespace kp::academy
