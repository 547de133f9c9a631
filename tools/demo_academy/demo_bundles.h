#pragma once
// The demo academy's course bundles (fixtures/bundles): GET "/bundles" and
// GET "/bundles/{slug}", in Arabic or English by the request's language.
// Their courses are the catalogue's, priced as it prices them, so each
// bundle's list total and saving follow from them; signed in, the courses
// the demo learner owns and whether the bundle is in the cart come along.
// The home tab's bundle section and the shop's cart read the same bundles.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>
#include <nlohmann/json.hpp>

namespace kp::academy {

void installDemoBundles(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures);

// The shop's catalogue entries of the bundles: id, title as {"ar", "en"},
// slug, thumbnail (none) and price in halalas.
nlohmann::ordered_json demoBundleEntries(const QString &fixtures);

// The bundles as the home tab's section lists them.
nlohmann::ordered_json demoBundleCards(const AcademyServer &server, const Request &request);

} // namespace kp::academy
