/*
 * Serves a learner's certificates, achievement board and leaderboard from JSON fixtures that are
 * read afresh for each request, so no state is kept between calls. A handler first gathers the
 * request's language, origin and user record, and answers unauthenticated when that record is
 * null. It then expands the fixture's placeholders in one recursive pass and finally fits the
 * result to the account: the demo learner gets it whole, while a new account gets empty or locked
 * records.
 */
#include "demo_academy/demo_achievements.h"
#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QDir>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::idAt;
using demo::unauthenticated;

// The demo learner has earned what the fixtures list; the account asking
// two-factor sign-in sees the board without its own row; a new account has
// earned nothing yet.
enum class Who { Demo, TwoFactor, Newcomer };

// The user record must be an object here, because value() throws on null; the handlers test for
// null first. A record with no email, or with one that matches neither address exactly, counts as
// a newcomer.
Who whoOf(const Json &user)
{
    const std::string email = user.value("email", "");
    if (email == "demo@kavimplus.app")
        return Who::Demo;
    if (email == "2fa@kavimplus.app")
        return Who::TwoFactor;
    return Who::Newcomer;
}

struct Context {
    bool arabic = false;
    std::string origin;
    Json user;
};

// A placeholder is recognised by its size as well as its key, so an object that has "avatar" among
// other fields is copied field by field instead of being replaced. What a placeholder yields is
// returned as it stands and is not rendered again.
Json render(const Json &value, const Context &c)
{
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &item : value)
            out.push_back(render(item, c));
        return out;
    }
    if (!value.is_object())
        return value;
    if (value.size() == 2 && value.contains("en") && value.contains("ar"))
        return value[c.arabic ? "ar" : "en"];
    if (value.size() == 1 && value.contains("in_hours")) {
        const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(value["in_hours"].get<qint64>() * 3600);
        // Integer division drops the seconds, so 10:15:42 becomes 10:15:00. A negative in_hours
        // gives a time in the past.
        return QDateTime::fromSecsSinceEpoch(at.toSecsSinceEpoch() / 60 * 60, Qt::UTC).toString(Qt::ISODate).toStdString();
    }
    if (value.size() == 1 && value.contains("avatar"))
        return c.origin + "/media/avatars/" + std::to_string(value["avatar"].get<int>()) + ".png";
    if (value.size() == 1 && value.contains("me")) {
        const std::string field = value["me"].get<std::string>();
        // The contains() test has to come first: operator[] on a const object requires the key to
        // exist. A field the account lacks becomes null.
        return c.user.is_object() && c.user.contains(field) ? c.user[field] : Json();
    }
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
        out[it.key()] = render(it.value(), c);
    return out;
}

Json readFixture(const QString &folder, const char *name)
{
    return demo::readJson(QDir(folder).filePath(QStringLiteral("achievements/") + QLatin1String(name)));
}

// The certificate as the academy prints it.
std::string certificateHtml(const Json &certificate, const Context &c)
{
    const std::string course = certificate.contains("course") && certificate["course"].is_object()
                                   ? certificate["course"].value("title", "")
                                   : (c.arabic ? "دورة" : "Course");
    const std::string name = c.user.value("name", "");
    const std::string number = certificate.value("certificate_no", "");
    const std::string dir = c.arabic ? "rtl" : "ltr";
    return "<!DOCTYPE html><html dir=\"" + dir + "\"><head><meta charset=\"utf-8\"><title>" + number +
           "</title></head><body style=\"font-family:serif;text-align:center\"><h1>" +
           (c.arabic ? "شهادة إتمام" : "Certificate of Completion") + "</h1><p>" +
           (c.arabic ? "تشهد أكاديمية كافيم بلس بأن" : "Kavim Plus Academy certifies that") + "</p><h2>" + name +
           "</h2><p>" + (c.arabic ? "أتمّ بنجاح" : "has successfully completed") + "</p><h2>" + course + "</h2><p>" +
           number + "</p></body></html>";
}

// Nothing earned yet: every badge locked, no points, no awards.
Json fresh(Json record)
{
    // The progress target is left alone, so a locked badge still shows how much is needed; a badge
    // without a progress object gets none.
    const auto lock = [](Json &badge) {
        badge["earned"] = false;
        badge.erase("earned_at");
        if (badge.contains("progress") && badge["progress"].is_object()) {
            badge["progress"]["current"] = 0;
            badge["progress"]["percent"] = 0;
        }
    };
    for (Json &group : record["groups"])
        for (Json &badge : group["badges"])
            lock(badge);
    // The next badge is a separate copy in the record, so locking the groups above does not reach
    // it.
    if (record.contains("next_badge"))
        lock(record["next_badge"]);
    record["points"] = 0;
    record["rank"] = 0;
    record["recent_points"] = Json::array();
    record["activity"] = {{"login_streak", 1}, {"best_login_streak", 1}, {"active_days", 1}};
    return record;
}

} // namespace

void installDemoAchievements(AcademyServer &server, const QString &fixtures, DemoAccountOf accountOf)
{
    // The lambdas capture by value, so the folder and the account lookup live on inside the
    // handlers after this function has returned.
    const auto context = [accountOf](const Request &r) {
        return Context{arabic(r), "http://" + r.header("Host").toStdString(), accountOf(r)};
    };
    const auto certificates = [fixtures](const Context &c) {
        return whoOf(c.user) == Who::Newcomer ? Json::array() : render(readFixture(fixtures, "certificates.json"), c);
    };

    server.on("GET", QStringLiteral("/api/v1/certificates"), [=](const Request &r) {
        const Context c = context(r);
        if (c.user.is_null())
            return unauthenticated();
        return Reply::ok(certificates(c));
    });

    server.on("GET", QStringLiteral("/api/v1/certificates/*/html"), [=](const Request &r) {
        const Context c = context(r);
        if (c.user.is_null())
            return unauthenticated();
        // The id is the last path segment but one, just before "html". A newcomer's list is empty,
        // so any id ends in the 404 below.
        const long long id = idAt(r, -2);
        for (const Json &certificate : certificates(c))
            if (certificate.value("id", 0LL) == id)
                return Reply::text(QByteArray::fromStdString(certificateHtml(certificate, c)), 200,
                                   "text/html; charset=utf-8");
        return demo::refused(404, c.arabic ? "لم يُعثر على هذه الشهادة." : "This certificate was not found.");
    });

    server.on("GET", QStringLiteral("/api/v1/achievements"), [=](const Request &r) {
        const Context c = context(r);
        if (c.user.is_null())
            return unauthenticated();
        const Json record = render(readFixture(fixtures, "achievements.json"), c);
        return Reply::ok(whoOf(c.user) == Who::Newcomer ? fresh(record) : record);
    });

    server.on("GET", QStringLiteral("/api/v1/leaderboard"), [=](const Request &r) {
        const Context c = context(r);
        if (c.user.is_null())
            return unauthenticated();
        Json board = render(readFixture(fixtures, "leaderboard.json"), c);
        const Who who = whoOf(c.user);
        if (who != Who::Demo) {
            // Off the board: the demo learner's place goes to another learner,
            // and "me" carries the account's own points.
            const Json instead = board["instead_of_me"];
            // The entry is overwritten in place, so the board keeps its length and order.
            for (Json &entry : board["leaders"])
                if (entry.value("is_me", false))
                    entry = instead;
            const Json stats = c.user.value("stats", Json::object());
            board["me"] = {{"points", who == Who::TwoFactor ? stats.value("points", 0) : 0}};
        }
        // This is removed for every account, the demo learner included, so the spare entry is not
        // sent to the client.
        board.erase("instead_of_me");
        return Reply::ok(board);
    });
}

} // namespace kp::academy
