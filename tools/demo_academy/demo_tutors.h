#pragma once
// The demo academy's tutor marketplace: GET "/tutors", 25 tutors over two
// pages in Arabic or English, filtered by "q" (a subject, a skill or a name),
// "location", "mode" and "max_rate", sorted by "sort", with the subjects the
// chips offer; GET "/tutors/{id}", a tutor's profile with their open times;
// POST "/bookings/slots/{id}", reserving one (a free time at once, a paid one
// with an order to pay through the shop's gateways; a time already taken
// answers 409); GET "/bookings", the demo learner's sessions in every status
// and the times they can reserve, by "instructor_id" when given (the demo
// instructor's: the sessions booked with them and their own open, reserved
// and past slots); POST "/bookings/{id}/cancel", "complete" and "join";
// POST "/instructor/slots" and DELETE "/instructor/slots/{id}", publishing
// and removing the demo instructor's slots.
#include "academy_server/academy_server.h"

#include <functional>

namespace kp::academy {

void installDemoTutors(AcademyServer &server, std::function<bool(const Request &)> signedIn,
                       std::function<nlohmann::ordered_json(const Request &)> accountOf);

} // namespace kp::academy
