#pragma once
// The demo academy's live classes: GET "/live-classes?scope=upcoming|past"
// for the demo user's courses (one class live now, one without an end time,
// past ones with and without a recording) and POST "/live-classes/{id}/join",
// whose meeting link, like the recordings, is a page of the academy itself.
#include "academy_server/academy_server.h"

#include <functional>

namespace kp::academy {

void installDemoLive(AcademyServer &server, std::function<bool(const Request &)> signedIn);

} // namespace kp::academy
