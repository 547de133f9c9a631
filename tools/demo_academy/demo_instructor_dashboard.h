#pragma once
// The demo instructor's dashboard: GET "/instructor/courses" (the courses in
// every approval state: published, waiting to be published, pending review,
// rejected with the reviewers' reason, a co-instructor's, a draft and a
// locked one), the summary with the latest enrolments, the reviews, each
// course's readiness (done items, tips and required steps), and the
// submission and publication that move a course on. Texts follow the
// request's language.
#include "academy_server/academy_server.h"
#include "demo_academy/demo_assessment.h"

#include <QString>

namespace kp::academy {

void installDemoInstructorDashboard(AcademyServer &server, const QString &fixtures, DemoAccountOf accountOf);

} // namespace kp::academy
