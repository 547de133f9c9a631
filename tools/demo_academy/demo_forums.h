#pragma once
// The demo academy's forums (three, one with two pages of topics, closed
// topics, replies, and a topic and a reply of the demo user's own) and its
// notifications (every type, over two pages, with result, conversation and
// web targets, some unread), in Arabic and English by the request's
// language, from fixtures/forums and fixtures/notifications. Topics posted,
// replies, edits, reads and deletions are kept for the run.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>

namespace kp::academy {

// Installs the routes; answers how many notifications are unread for a
// request's language (the bootstrap record's counter).
std::function<int(const Request &)>
installDemoForums(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures);

} // namespace kp::academy
