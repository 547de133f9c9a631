#pragma once
// The demo academy's catalogue: "/courses" over 42 courses in Arabic and
// English, honouring every filter, sort and page of the catalogue screen
// (and "instructor", the id of the courses' teacher),
// and "/categories". Six of the courses are those the course pages serve in
// full; thumbnails and avatars come from the course pages' drawings.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoCatalogue(AcademyServer &server);

// The course cards "/courses" answers for `query` ("sort=popular&per_page=4"),
// and the category list, in the request's language: for other demo pages.
nlohmann::ordered_json catalogueCards(const AcademyServer &server, const Request &request, const QString &query);
// The card of the catalogue's course of that slug (or id); null when none.
nlohmann::ordered_json catalogueCard(const AcademyServer &server, const Request &request, const QString &slug,
                                     qint64 id = 0);
nlohmann::ordered_json catalogueCategories(const AcademyServer &server, const Request &request);

} // namespace kp::academy
