/*
 * Answers the referral programme's record and the call that joins it. The fixture is read once, at
 * installation, into one record shared by both handlers, so a join shows in every later reply,
 * whichever signed-in account asks.
 */
#include "demo_academy/demo_affiliate.h"

#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QDir>

#include <memory>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::localized;

struct Programme {
    Json fixture;
    bool joined = false;
};

Json record(const AcademyServer &server, const Request &r, const Programme &p)
{
    const Json &f = p.fixture;
    Json out = {{"joined", p.joined}, {"commission_rate", f.value("commission_rate", Json(10))}};
    // Until then only the flag and the commission rate are sent.
    if (!p.joined)
        return out;
    const std::string code = f.value("code", "");
    out["link"] = (server.origin().toString() + QStringLiteral("/r/")).toStdString() + code;
    out["code"] = code;
    out["stats"] = localized(f.value("stats", Json::object()), arabic(r));
    Json referrals = Json::array();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Json &spec : f.value("referrals", Json::array())) {
        Json item = localized(spec, arabic(r));
        // The offset is read from the fixture's own entry, so it can be dropped here; a days_ago
        // of 3 becomes a created_at three days before now.
        item.erase("days_ago");
        item["created_at"] = now.addDays(-spec.value("days_ago", 0)).toString(Qt::ISODate).toStdString();
        referrals.push_back(item);
    }
    out["referrals"] = referrals;
    return out;
}

} // namespace

void installDemoAffiliate(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
{
    auto programme = std::make_shared<Programme>();
    programme->fixture = demo::readJson(QDir(fixtures).filePath(QStringLiteral("affiliate/affiliate.json")));
    // The server is captured by reference and must outlive this handler, which asks it for its
    // origin on each call.
    server.on("GET", QStringLiteral("/api/v1/affiliate"), [&server, signedIn, programme](const Request &r) {
        if (!signedIn(r))
            return demo::unauthenticated();
        return Reply::ok(record(server, r, *programme));
    });
    server.on("POST", QStringLiteral("/api/v1/affiliate/join"), [signedIn, programme](const Request &r) {
        if (!signedIn(r))
            return demo::unauthenticated();
        programme->joined = true;
        return Reply::ok({{"joined", true}});
    });
}

} // namespace kp::academy
