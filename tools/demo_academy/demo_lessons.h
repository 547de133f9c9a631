#pragma once
// The demo academy's free preview lessons (ids 501 to 520), in Arabic or
// English by the request's language: text lessons, one embedded video, one
// plain video and one PDF. Courses list them as their preview lessons.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoLessons(AcademyServer &server);

// The lesson record as a course's curriculum lists it (no content).
nlohmann::ordered_json demoLessonStub(qint64 id, bool arabic);
// The whole lesson record, content included; null for an unknown id.
nlohmann::ordered_json demoLessonRecord(qint64 id, bool arabic);

} // namespace kp::academy
