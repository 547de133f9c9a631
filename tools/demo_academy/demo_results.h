#pragma once
// The demo academy's quiz results, merit lists, exam calendar and the
// calendar's live exams, from fixtures/results. Texts there are {"en", "ar"}
// pairs given in the request's language; dates are {"in_hours": n} from now.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>
#include <nlohmann/json.hpp>

namespace kp::academy {

// The signed-in account's user record, or null when the request has none.
using DemoUserOf = std::function<nlohmann::ordered_json(const Request &request)>;

void installDemoResults(AcademyServer &server, const QString &fixtures, DemoUserOf userOf);

} // namespace kp::academy
