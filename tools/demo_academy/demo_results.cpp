/*
 * Serves finished attempts, merit lists, the exam calendar, two live exams and drawn avatars,
 * mostly by filling in JSON fixtures. Except for the avatars, a handler first gathers language,
 * origin and user into a Context, refuses when the user is null, then passes the fixture through
 * render. The merit list adds more on top: titles from the calendar and the quiz files, and the
 * rank that submitting a quiz left in demoQuizStandings.
 */
#include "demo_academy/demo_results.h"
#include "demo_academy/demo_quizzes.h"
#include "demo_academy/demo_common.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::idAt;
using demo::unauthenticated;

Reply notFound(bool arabic)
{
    return Reply::json({{"success", false}, {"message", arabic ? "لم يُعثر على هذه النتيجة." : "This result was not found."}}, 404);
}

// The origin the client used, for addresses it can load back.
std::string originOf(const Request &request) { return "http://" + request.header("Host").toStdString(); }

Json readFixture(const QString &folder, const char *name)
{
    return demo::readJson(QDir(folder).filePath(QStringLiteral("results/") + QLatin1String(name)));
}

// Built once per request and passed unchanged down the whole recursion of render.
struct Context {
    bool arabic = false;
    std::string origin;
    Json user; // the signed-in account
};

// Resolves the fixtures' stand-ins: language pairs, relative dates, drawn
// avatars and the signed-in learner's own id and name.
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
    // An object with "en", "ar" and a third key is not a pair and is walked like any other. The
    // chosen text is returned as it is, without further rendering.
    if (value.size() == 2 && value.contains("en") && value.contains("ar"))
        return value[c.arabic ? "ar" : "en"];
    if (value.size() == 1 && value.contains("in_hours")) {
        // At 10:17:42 UTC, {"in_hours": 2} becomes 12:17:00 UTC: dividing the seconds by 60 and
        // multiplying back drops the odd ones. A negative number gives a time in the past.
        const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(value["in_hours"].get<qint64>() * 3600);
        // Whole minutes, as a server schedules them.
        const QDateTime rounded = QDateTime::fromSecsSinceEpoch(at.toSecsSinceEpoch() / 60 * 60, Qt::UTC);
        return rounded.toString(Qt::ISODate).toStdString();
    }
    // {"avatar": 3} becomes the client's origin plus /media/avatars/3.png, which the avatar route
    // below draws.
    if (value.size() == 1 && value.contains("avatar"))
        return c.origin + "/media/avatars/" + std::to_string(value["avatar"].get<int>()) + ".png";
    if (value.size() == 1 && value.contains("me")) {
        const std::string field = value["me"].get<std::string>();
        // A field the account lacks becomes null instead of failing the reply.
        return c.user.is_object() && c.user.contains(field) ? c.user[field] : Json();
    }
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
        out[it.key()] = render(it.value(), c);
    return out;
}

// A round portrait: a head and shoulders on a colour of its own.
QByteArray avatarPng(int n)
{
    // The number alone decides the picture, so an address shows the same face each time. Number 10
    // takes the third tone (10 % 8 = 2) and sets the head at 24 + 2 = 26.
    static const QColor tones[] = {QColor(0x0E7490), QColor(0x7C3AED), QColor(0xDB2777), QColor(0x059669),
                                   QColor(0xD97706), QColor(0x2563EB), QColor(0x9333EA), QColor(0x0F766E)};
    const QColor tone = tones[qAbs(n) % 8];
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 128, 128));
    // The clip cuts the shoulders to the circle; their ellipse reaches down to 162 in an image 128
    // high.
    p.setClipPath(circle);
    QLinearGradient back(0, 0, 128, 128);
    back.setColorAt(0, tone.lighter(135));
    back.setColorAt(1, tone);
    p.fillRect(image.rect(), back);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawEllipse(QRectF(40, 24 + (n % 3) * 2, 48, 48));
    p.drawEllipse(QRectF(16, 82, 96, 80));
    // The painter has to finish with the image before it is encoded.
    p.end();
    return demo::pngBytes(image);
}

} // namespace

// The handlers capture by copy, folder and account lookup included, so they stay valid after this
// call returns.
void installDemoResults(AcademyServer &server, const QString &fixtures, DemoUserOf userOf)
{
    const auto context = [userOf](const Request &r) {
        return Context{arabic(r), originOf(r), userOf(r)};
    };

    server.on("GET", QStringLiteral("/api/v1/quiz-attempts/*"), [=](const Request &r) {
        const Context c = context(r);
        if (c.user.is_null())
            return unauthenticated();
        const Json attempts = readFixture(fixtures, "attempts.json");
        // Attempts are keyed by id as text in the fixture.
        const std::string id = std::to_string(idAt(r, -1));
        if (!attempts.contains(id))
            return notFound(c.arabic);
        return Reply::ok(render(attempts[id], c));
    });

    // One board for every quiz: the demo learner 57th of 240.
    server.on("GET", QStringLiteral("/api/v1/quizzes/*/merit"), [=](const Request &r) {
        const Context c = context(r);
        if (c.user.is_null())
            return unauthenticated();
        // The board is settled in steps, later ones winning: the shared list, a calendar exam's
        // title, a practice quiz's title, then the learner's own result.
        Json board = render(readFixture(fixtures, "merit.json"), c);
        // Second part from the end, as the path closes with /merit.
        const qint64 quizId = idAt(r, -2);
        const Json calendar = readFixture(fixtures, "calendar.json");
        for (const auto &[group, exams] : calendar.items())
            for (const Json &exam : exams)
                if (exam.value("id", 0) == quizId) {
                    board["quiz"] = {{"id", quizId}, {"title", render(exam["title"], c)}};
                    if (quizId != 721)
                        board.erase("standing"); // ranked there only when the learner sat it
                }
        // The demo's practice quizzes keep their own titles, one file per quiz and language.
        QFile practice(QDir(fixtures).filePath(QStringLiteral("quizzes/%1.json").arg(quizId)));
        // No file of that name simply leaves the title set so far.
        if (practice.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = practice.readAll();
            const Json quiz = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
            const char *language = c.arabic ? "ar" : "en";
            if (quiz.is_object() && quiz.contains(language) && quiz[language].is_object())
                board["quiz"] = {{"id", quizId}, {"title", quiz[language].value("title", "")}};
        }
        // Where the learner's last result on it ranked them.
        const auto taken = demoQuizStandings().find(int(quizId));
        // Present only after the quiz was submitted in this run; otherwise the board keeps the
        // fixture's standing.
        if (taken != demoQuizStandings().end() && board.contains("me")) {
            const int rank = taken->second.value("rank", 0);
            const int total = board["standing"].value("total", 240);
            board["standing"]["rank"] = rank;
            // The same sum as in the quiz result, so both show one percentile: rank 57 of 240
            // gives 76.
            board["standing"]["percentile"] = (total - rank) * 100 / total;
            board["me"]["rank"] = rank;
            board["me"]["obtained_marks"] = taken->second["obtained_marks"];
            board["me"]["total_marks"] = taken->second["total_marks"];
            // Ranks count from 1 and the list from 0, so rank 3 replaces top[2]. A rank beyond the
            // end of the list leaves it alone.
            if (rank >= 1 && rank <= int(board["top"].size()))
                board["top"][rank - 1] = board["me"];
        }
        return Reply::ok(board);
    });

    server.on("GET", QStringLiteral("/api/v1/exams/calendar"), [=](const Request &r) {
        const Context c = context(r);
        if (c.user.is_null())
            return unauthenticated();
        return Reply::ok(render(readFixture(fixtures, "calendar.json"), c));
    });

    server.on("GET", QStringLiteral("/media/avatars/*"), [](const Request &r) {
        // From /media/avatars/3.png this takes "3.png", then "3". A name that is not a number
        // gives 0, which still draws a picture.
        return Reply::text(avatarPng(int(r.path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0).toInt())), 200,
                           "image/png");
    });

    // The calendar's live exams, to take and submit.
    for (const char *id : {"721", "722"}) {
        // `id` is captured as a pointer below, which works because string literals live for the
        // whole program.
        const QString quizPath = QStringLiteral("/api/v1/quizzes/") + QLatin1String(id);
        server.on("GET", quizPath, [=](const Request &r) {
            const Context c = context(r);
            if (c.user.is_null())
                return unauthenticated();
            return Reply::ok(render(readFixture(fixtures, "quizzes.json")[id], c));
        });
        server.on("POST", quizPath + QStringLiteral("/submit"), [=](const Request &r) {
            const Context c = context(r);
            if (c.user.is_null())
                return unauthenticated();
            // The answers are not marked: each submission gets the stored attempt 7001 under the
            // id 7021. Nothing is written to demoQuizStandings, so the merit list does not move.
            Json result = render(readFixture(fixtures, "attempts.json")["7001"], c);
            const Json body = r.json();
            result["attempt_id"] = 7021;
            result["auto_submitted"] = body.is_object() && body.value("auto_submitted", false);
            result["violations"] = 0;
            return Reply::ok(result);
        });
    }
}

} // namespace kp::academy
