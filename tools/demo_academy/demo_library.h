#pragma once
// The demo academy's purchased-items library: eBooks and templates with
// downloads left, one whose allowance is used up, an online tool opened by
// its link, an item the publisher withdrew, and printed books in every
// delivery state (those of the paid orders, followed from their orders).
// A download answers a signed loopback link that any browser can open: the
// PDF, drawn for the demo, or the tool's page. Texts in Arabic and English.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>

namespace kp::academy {

// `fixtures` is the fixtures folder (its "library" folder holds the items).
void installDemoLibrary(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures);

} // namespace kp::academy
