#pragma once
// The demo academy's certificates, achievements and leaderboard, from
// fixtures/achievements. Texts there are {"en", "ar"} pairs given in the
// request's language; dates are {"in_hours": n} from now, pictures
// {"avatar": n}, and {"me": field} the signed-in account's own field.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>
#include <nlohmann/json.hpp>

namespace kp::academy {

// The signed-in account's user record, or null when the request has none.
using DemoAccountOf = std::function<nlohmann::ordered_json(const Request &request)>;

void installDemoAchievements(AcademyServer &server, const QString &fixtures, DemoAccountOf accountOf);

} // namespace kp::academy
