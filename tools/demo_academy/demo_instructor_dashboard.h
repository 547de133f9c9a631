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

#include <functional>
#include <string>

namespace kp::academy {

// Puts a course the instructor made during the run on the list: a draft of
// theirs, with its id and title.
using DemoTeachingCourseAdded = std::function<void(long long id, const std::string &title)>;

// Answers the way to put a new course on the list.
DemoTeachingCourseAdded installDemoInstructorDashboard(AcademyServer &server, const QString &fixtures,
                                                       DemoAccountOf accountOf);

} // namespace kp::academy
