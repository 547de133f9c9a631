#pragma once
// The demo academy's inbox, conversations and course chats, in Arabic and
// English (by the request's language), from fixtures/messages. A message the
// user sends gets an answer a few seconds later, which the next read shows.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>

namespace kp::academy {

void installDemoMessages(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures);

} // namespace kp::academy
