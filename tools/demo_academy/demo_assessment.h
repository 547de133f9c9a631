#pragma once
// The demo academy's assignments and their grading: GET "/assignments/{id}"
// for the cost-accounting course's assignments 801-810, one in each state
// (none, submitted, resubmitted, graded, returned, overdue with and without
// late work, text- or file-only), and the multipart POST
// "/assignments/{id}/submit", which keeps what it got; the learner's grades
// ("/my-grades", following those submissions) and published results
// ("/my-results", "/my-results/{id}") with marksheets that are real PDFs
// served without sign-in. Texts follow the request's language.
#include "academy_server/academy_server.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace kp::academy {

// The signed-in account's user record, or null when the request has none.
using DemoAccountOf = std::function<nlohmann::ordered_json(const Request &request)>;

void installDemoAssessment(AcademyServer &server, DemoAccountOf accountOf);

} // namespace kp::academy
