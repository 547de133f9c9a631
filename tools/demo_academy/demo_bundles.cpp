/*
 * Offers course bundles read from a fixture file, priced against the courses they contain.
 * Installation loads the bundles once, and the handlers and the cards then share that list, while
 * course cards, ownership and cart contents are looked up anew for each request. The raw entries
 * are the exception: they read the fixture themselves and do not need the installation to have
 * run.
 */
#include "demo_academy/demo_bundles.h"

#include "demo_academy/demo_catalogue.h"
#include "demo_academy/demo_common.h"
#include "demo_academy/demo_shop.h"

#include <QDir>

#include <cmath>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::localized;

// The bundles as read from the fixtures, for the run.
Json &specs()
{
    // Created empty on first use, so a caller that comes before installDemoBundles() gets no
    // bundles instead of an error.
    static Json list = Json::array();
    return list;
}

// Content that is not an array becomes an empty one, so callers can loop over the result without a
// check.
Json read(const QString &fixtures)
{
    Json list = demo::readJson(QDir(fixtures).filePath(QStringLiteral("bundles/bundles.json")));
    return list.is_array() ? list : Json::array();
}

// Takes whole riyals with a fraction, not the hundredths of the fixture. 1250.5 is formatted as
// "SAR 1250.50", while the amount field keeps the number unrounded.
Json money(const Request &r, double amount)
{
    const QString n = QString::number(amount, 'f', 2);
    const QString formatted = arabic(r) ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
}

std::string thumbnail(const AcademyServer &server, int seed)
{
    return (server.origin().toString() + QStringLiteral("/demo/home/bundle-%1.png").arg(seed)).toStdString();
}

// The bundle as the server sends it; `full` adds its courses and what the
// learner owns of them.
Json bundleJson(const AcademyServer &server, const Request &r, const Json &spec, bool signedIn, bool full)
{
    const bool ar = arabic(r);
    Json courses = Json::array();
    Json owned = Json::array();
    double listTotal = 0;
    const DemoShopState &shop = demoShop();
    for (const Json &slug : spec.value("courses", Json::array())) {
        // A slug the catalogue does not know is skipped, so it adds nothing to the total or to
        // courses_count.
        Json card = catalogueCard(server, r, QString::fromStdString(slug.get<std::string>()));
        if (card.is_null())
            continue;
        listTotal += card["current_price"].value("amount", 0.0);
        const long long id = card.value("id", 0LL);
        // The ownership callback is tested before the call because it may not be set; then no
        // course counts as owned.
        if (signedIn && shop.courses.owns && shop.courses.owns(id)) {
            owned.push_back(id);
            card["is_enrolled"] = true;
        }
        courses.push_back(card);
    }
    // The fixture holds hundredths: 75000 becomes 750.00.
    const double price = double(spec.value("price", 0LL)) / 100.0;
    // A list total of 1000 and a price of 750 give 25. The tests avoid dividing by zero when no
    // course was found, and give 0 instead of a negative saving when the bundle is not cheaper.
    const int saving = listTotal > 0 && price < listTotal ? int(std::lround((listTotal - price) * 100 / listTotal)) : 0;
    Json b = {{"id", spec.value("id", 0LL)},
              {"title", localized(spec["title"], ar)},
              {"slug", spec.value("slug", "")},
              {"description", localized(spec["description"], ar)},
              {"thumbnail", thumbnail(server, spec.value("picture", 0))},
              {"price", money(r, price)},
              {"list_total", money(r, listTotal)},
              {"saving_percent", saving},
              {"courses_count", courses.size()}};
    // The courses had to be gathered even for the short form, since the total, saving and count
    // come from them.
    if (!full)
        return b;
    b["courses"] = courses;
    b["owned_course_ids"] = owned;
    bool inCart = false;
    // The type is compared as well as the id, so a cart line of another type with the same number
    // does not count.
    for (const Json &line : shop.lines)
        inCart = inCart || (line.value("type", "") == "bundle" && line.value("item_id", 0LL) == spec.value("id", 0LL));
    b["in_cart"] = signedIn && inCart;
    return b;
}

} // namespace

// Prices stay in hundredths and titles as the fixture has them, unlike the localized cards.
Json demoBundleEntries(const QString &fixtures)
{
    Json entries = Json::array();
    for (const Json &spec : read(fixtures))
        entries.push_back({{"id", spec.value("id", 0LL)},
                           {"title", spec["title"]},
                           {"slug", spec.value("slug", "")},
                           {"thumbnail", nullptr},
                           {"price", spec.value("price", 0LL)}});
    return entries;
}

// Treats the caller as signed out, which changes nothing here because the short form leaves out
// ownership and cart.
Json demoBundleCards(const AcademyServer &server, const Request &request)
{
    Json cards = Json::array();
    for (const Json &spec : specs())
        cards.push_back(bundleJson(server, request, spec, false, false));
    return cards;
}

// The list is filled before the routes are registered. Each handler holds its own copy of signedIn
// but only a reference to the server, which must outlive them.
void installDemoBundles(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
{
    specs() = read(fixtures);
    server.on("GET", QStringLiteral("/api/v1/bundles"), [&server, signedIn](const Request &r) {
        Json items = Json::array();
        for (const Json &spec : specs())
            items.push_back(bundleJson(server, r, spec, signedIn(r), true));
        return Reply::ok(items);
    });
    server.on("GET", QStringLiteral("/api/v1/bundles/*"), [&server, signedIn](const Request &r) {
        const std::string slug = r.path.section(QLatin1Char('/'), -1).toStdString();
        for (const Json &spec : specs())
            if (spec.value("slug", "") == slug)
                return Reply::ok(bundleJson(server, r, spec, signedIn(r), true));
        return demo::refused(404, arabic(r) ? "لم نجد هذه الحزمة." : "We could not find this bundle.");
    });
}

} // namespace kp::academy
