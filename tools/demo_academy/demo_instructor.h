#pragma once
// The demo academy's course builder for the demo instructor: the choices
// for a course (Arabic categories and levels), each course with its
// sections and lessons (GET "/instructor/courses/{id}/builder"), saving a
// course (multipart, a cover kept in memory and served back), sections,
// lessons (an uploaded file kept in memory), and the curriculum order.
// Courses in every approval state, one locked, one shared with a primary
// instructor; course 301 holds three sections with lessons of every kind.
// Texts follow the request's language; edits hold for the run.
#include "academy_server/academy_server.h"
#include "demo_academy/demo_assessment.h"

#include <QString>

#include <functional>
#include <string>

namespace kp::academy {

// `added` learns of each course made, for the dashboard's list.
void installDemoInstructor(AcademyServer &server, const QString &fixtures, DemoAccountOf accountOf,
                           std::function<void(long long id, const std::string &title)> added = {});

} // namespace kp::academy
