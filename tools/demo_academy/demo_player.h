#pragma once
// The demo academy's lesson player for "Cost Accounting" (course 104, which
// the demo learner is enrolled in), in Arabic or English by the request's
// language: the outline, its four lessons (one embedded video whose address
// expires and is renewed), completion, bookmarks, notes and watch positions,
// all keeping their state for the run.
#include "academy_server/academy_server.h"
#include "demo_academy/demo_courses.h"

namespace kp::academy {

// Registered after the preview lessons: it answers every lesson by id.
void installDemoPlayer(AcademyServer &server, SignedIn signedIn);

} // namespace kp::academy
