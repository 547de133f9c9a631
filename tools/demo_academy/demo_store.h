#pragma once
// The demo academy's store: GET "/store/products", 30 products over two
// pages (eBooks, printed books, templates and design assets) in Arabic or
// English, filtered by "type", "q" and "price", sorted by "sort", with the
// type chips; GET "/store/products/{slug}", one product with its gallery;
// POST "/cart/store/{id}", which claims a free digital item straight into
// the learner's library and puts anything else into the shop's cart (a
// printed book in the quantity asked, within its stock). The covers, the
// gallery pictures and the free samples (PDF) are drawn for the demo.
#include "academy_server/academy_server.h"

#include <QString>

#include <functional>

namespace kp::academy {

// `fixtures` is the fixtures folder (its "store" folder holds the products).
void installDemoStore(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures);

} // namespace kp::academy
