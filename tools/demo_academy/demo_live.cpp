/*
 * Serves a fixed table of classes whose times are offsets from the present, so the demo looks
 * alike whenever it runs. list() splits the table with ended() and shapes a class with card();
 * join() turns away a finished class by the same ended(), so the two agree. The links they give
 * lead to two plain HTML pages served here without a sign-in test. No request changes anything:
 * the API handlers share one Demo object and keep it alive.
 */
#include "demo_academy/demo_live.h"

#include "demo_academy/demo_common.h"

#include <QDateTime>

#include <memory>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

struct Text {
    const char *en;
    const char *ar;
};

struct ClassSpec {
    long long id;
    Text title;
    long long courseId;
    Text course;
    const char *provider; // nullptr: none
    // Negative for a class already begun. Reckoned anew at each request, so a class does not pass
    // from upcoming to past while the demo runs.
    int startMinutes;     // from now
    int minutes;          // 0: no end time
    bool recording;
};

// The lists keep this order and sort nothing: 301 to 303 run from the soonest on, 304 and 305 from
// the most recent back.
const ClassSpec kClasses[] = {
    {301,
     {"Costing methods: live review", "طرق التكاليف: مراجعة مباشرة"},
     104,
     {"Cost Accounting", "محاسبة التكاليف"},
     "zoom",
     -10,
     60,
     false},
    {302,
     {"VAT returns, question by question", "إقرار ضريبة القيمة المضافة سؤالًا بسؤال"},
     105,
     {"VAT in Saudi Arabia", "ضريبة القيمة المضافة في السعودية"},
     "google_meet",
     60 * 26,
     90,
     false},
    {303,
     {"Pivot tables for month-end", "الجداول المحورية لإقفال الشهر"},
     102,
     {"Excel for Accountants", "إكسل للمحاسبين"},
     "BIGBLUEBUTTON",
     60 * 24 * 6,
     0,
     false},
    {304,
     {"Standard costing and variances", "التكاليف المعيارية والانحرافات"},
     104,
     {"Cost Accounting", "محاسبة التكاليف"},
     "zoom",
     -60 * 24 * 3,
     75,
     true},
    {305,
     {"Input tax and what you can recover", "ضريبة المدخلات وما يمكن استرداده"},
     105,
     {"VAT in Saudi Arabia", "ضريبة القيمة المضافة في السعودية"},
     "jitsi_meet",
     -60 * 24 * 10,
     60,
     false},
};

std::string pick(const Request &r, Text t)
{
    return arabic(r) ? t.ar : t.en;
}

std::string isoIn(int minutes)
{
    // Whole minutes, so a class keeps its time over a demo run.
    QDateTime at = QDateTime::currentDateTimeUtc().addSecs(qint64(minutes) * 60);
    // Drops the seconds and milliseconds: at 14:07:42, minutes = -10 gives 13:57:00.
    at.setTime(QTime(at.time().hour(), at.time().minute()));
    return at.toString(Qt::ISODate).toStdString();
}

QByteArray page(const QString &title, const QString &text)
{
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;max-width:520px;margin:48px auto;padding:0 16px;"
                          "color:#0f172a}</style></head><body><h2>%1</h2><p>%2</p></body></html>")
        .arg(title, text)
        .toUtf8();
}

class Demo {
public:
    Demo(AcademyServer &server, std::function<bool(const Request &)> signedIn)
        : m_server(server), m_signedIn(std::move(signedIn))
    {}

    // Takes the shared pointer from outside so that the API handlers can hold copies of it, and
    // the object lives as long as they do; the constructor has no such pointer to give them.
    static void install(const std::shared_ptr<Demo> &demo, AcademyServer &server)
    {
        server.on("GET", QStringLiteral("/api/v1/live-classes"), [demo](const Request &r) { return demo->list(r); });
        server.on("POST", QStringLiteral("/api/v1/live-classes/*/join"),
                  [demo](const Request &r) { return demo->join(r); });
        // Piece 2 of /demo-live/301, with the empty one before the first slash as 0, is the class
        // id.
        server.on("GET", QStringLiteral("/demo-live/*"), [](const Request &r) {
            return Reply::text(page(QStringLiteral("Demo classroom · الفصل التجريبي"),
                                    QStringLiteral("Class %1 · الحصة %1").arg(r.path.section(QLatin1Char('/'), 2, 2))),
                               200, "text/html; charset=utf-8");
        });
        server.on("GET", QStringLiteral("/demo-live/*/recording"), [](const Request &r) {
            return Reply::text(page(QStringLiteral("Recording · التسجيل"),
                                    QStringLiteral("Class %1 · الحصة %1").arg(r.path.section(QLatin1Char('/'), 2, 2))),
                               200, "text/html; charset=utf-8");
        });
    }

private:
    QString link(long long id, const char *tail = "") const
    {
        // Uses the server's origin at the time of the request. Class 304 with "/recording" ends in
        // /demo-live/304/recording, which has to match the route set in install().
        return m_server.origin().toString() + QStringLiteral("/demo-live/%1%2").arg(id).arg(QLatin1String(tail));
    }

    Json card(const Request &r, const ClassSpec &c) const
    {
        Json j{{"id", c.id}, {"title", pick(r, c.title)}};
        // A null pointer must not reach the string constructor, so it becomes JSON null; the key
        // is there either way.
        j["provider"] = c.provider ? Json(c.provider) : Json();
        j["start_time"] = isoIn(c.startMinutes);
        j["end_time"] = c.minutes ? Json(isoIn(c.startMinutes + c.minutes)) : Json();
        j["recording_url"] = c.recording ? Json(link(c.id, "/recording").toStdString()) : Json();
        j["course"] = {{"id", c.courseId}, {"title", pick(r, c.course)}};
        // For 301, -10 <= 0 and -10 + 60 = 50 > 0, so it is live. With minutes = 0 the two tests
        // cannot both hold, so a class without an end time is not marked live.
        j["is_live"] = c.startMinutes <= 0 && c.startMinutes + c.minutes > 0;
        return j;
    }

    // 304 gives -4320 + 75 = -4245 and has ended; 301 gives 50 and has not. A class without an end
    // time is taken to last an hour.
    static bool ended(const ClassSpec &c) { return c.startMinutes + (c.minutes ? c.minutes : 60) <= 0; }

    Reply list(const Request &r) const
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        // Any other scope, or none, gives the upcoming list, which also holds the class running
        // now.
        const bool past = r.query.queryItemValue(QStringLiteral("scope")) == QLatin1String("past");
        Json items = Json::array();
        for (const ClassSpec &c : kClasses)
            if (ended(c) == past)
                items.push_back(card(r, c));
        return Reply::ok(items).after(std::chrono::milliseconds(250));
    }

    Reply join(const Request &r) const
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        const long long id = demo::idAt(r, 4);
        for (const ClassSpec &c : kClasses) {
            if (c.id != id)
                continue;
            // Only the end is tested, so a class that has yet to start, such as 302, gets its link
            // too.
            if (ended(c))
                return demo::refused(422, arabic(r) ? "انتهت هذه الحصة." : "This class has ended.");
            return Reply::ok(Json{{"join_url", link(c.id).toStdString()}});
        }
        return demo::refused(404, arabic(r) ? "الحصة غير موجودة." : "Class not found.");
    }

    AcademyServer &m_server;
    std::function<bool(const Request &)> m_signedIn;
};

} // namespace

void installDemoLive(AcademyServer &server, std::function<bool(const Request &)> signedIn)
{
    Demo::install(std::make_shared<Demo>(server, std::move(signedIn)), server);
}

} // namespace kp::academy
