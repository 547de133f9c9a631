#pragma once
// The demo academy's lesson video: a short MP4 and an HLS copy of it with
// relative segments, made at build time from ffmpeg's test sources, and a
// 50-page PDF handout (make_handout.cpp), served under "/media/demo/" with
// byte ranges and only with the learner's token.
#include "academy_server/academy_server.h"
#include "demo_academy/demo_courses.h"

namespace kp::academy {

void installDemoMedia(AcademyServer &server, SignedIn signedIn);

} // namespace kp::academy
