#pragma once
// The demo academy's blog: GET "/blog" in three pages and GET "/blog/{slug}"
// for each post (the home tab's posts among them), in Arabic or English by
// the request's language, with categories, authors and their avatars,
// related posts, and bodies whose headings, lists, link and picture come
// from the academy itself.
#include "academy_server/academy_server.h"

namespace kp::academy {

void installDemoBlog(AcademyServer &server);

} // namespace kp::academy
