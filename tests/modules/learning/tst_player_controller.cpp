// The lesson player's controller over the fake academy: which lesson opens
// first, the renewal schedule and how a refused renewal ends the player,
// replies that land after a later open, completion up to the course-done
// reload, bookmarks, notes and the watch reports.
#include "services/session_fixture.h"

#include "core/utils/fmt.h"
#include "data/models/json_readers.h"
#include "modules/learning/player_controller.h"
#include "platform/wake_lock.h"
#include "services/download_service.h"
#include "services/viewing_mode.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <map>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using namespace std::chrono_literals;

// The tests run on this fixed instant, so a delay worked out from an expiry comes out to the exact
// second. Addresses that expire are built from the same value, and UTC keeps it free of the
// machine's time zone.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);

// The body of a refused request. With a field error the player is expected to show that text
// instead of the message, as the last edit in notes() checks; without one the "errors" key is left
// out altogether.
Json refusal(const char *message, const char *fieldError = nullptr)
{
    Json body = {{"success", false}, {"message", message}};
    if (fieldError)
        body["errors"] = {{"note", Json::array({fieldError})}};
    return body;
}

// A lesson as the curriculum lists it. The full lesson comes from its own address, so what a test
// puts here shows up in the sections and not in the open lesson.
Json stub(qint64 id, const char *title, bool completed = false)
{
    return Json{{"id", id}, {"title", title}, {"is_completed", completed}};
}

// Course 7: "Basics" with lessons 11 and 12, "Closing" with lesson 13.
Json playerJson(const Json &extra = Json::object())
{
    // The progress is a fraction on purpose: 33.9 must be shown as 33, which tells cutting from
    // rounding (34).
    Json p = {
        {"course", {{"id", 7}, {"title", "Ledgers"}, {"slug", "ledgers"}}},
        {"sections",
         Json::array({Json{{"title", "Basics"}, {"lessons", Json::array({stub(11, "Welcome"), stub(12, "Journals")})}},
                      Json{{"title", "Closing"}, {"lessons", Json::array({stub(13, "Trial balance")})}}})},
        {"quizzes", Json::array({Json{{"id", 90}, {"title", "Basics quiz"}}})},
        {"assignments", Json::array()},
        {"enrollment", {{"progress", 33.9}}},
        {"completed_lessons", 1},
        {"total_lessons", 3}};
    // Keys are replaced whole, not merged. Passing only "sections" swaps the whole curriculum and
    // leaves the quiz in place, which is what the "More tab" row of firstLesson relies on.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p[it.key()] = it.value();
    return p;
}

// The lesson's id sits in a nested record, and it is by this id that the player's notes are
// expected to be narrowed to the open lesson.
Json noteJson(qint64 id, qint64 lessonId, const char *text)
{
    return Json{{"id", id}, {"note", text}, {"lesson", {{"id", lessonId}, {"title", "L"}}}};
}

// A signed-in session with a player route and an academy that answers for course 7. The lesson
// handler looks into the two maps at each request, so a test can change a lesson's reply after the
// player has opened and only later requests see it.
struct Fixture : session::Fixture {
    Fixture()
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        addAuth();
        // The returned pointer is kept so that tests can see the mode go on when the player opens
        // and off when it ends.
        viewing = kp::ServiceRegistry::put(new kp::ViewingMode);
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        // Only the player's route makes a controller. The quiz route just gives the tests
        // something to lay on top of the player.
        router->addRoute(QStringLiteral("/player"), none, &kp::makePlayerController);
        router->addRoute(QStringLiteral("/quiz"), none);
        // A request no other reply covers is refused with this message. loadFailures() counts on
        // it for course 0.
        server().setFallback([](const Request &) { return Reply::json(refusal("Not found"), 404); });
        server().on("GET", "/api/v1/courses/7/player", Reply::ok(playerJson()));
        server().on("GET", "/api/v1/lessons/*", [this](const Request &r) {
            // The id is the last part of the path: "/api/v1/lessons/12" gives 12. A whole reply
            // for that id wins over extra keys; with neither, the lesson is just an id and the
            // title "Lesson 12".
            const qint64 id = r.path.section(QLatin1Char('/'), -1).toLongLong();
            const auto special = lessonReplies.find(id);
            if (special != lessonReplies.end())
                return special->second;
            Json lesson = {{"id", id}, {"title", "Lesson " + std::to_string(id)}};
            const auto extra = lessons.find(id);
            if (extra != lessons.end())
                for (auto it = extra->second.begin(); it != extra->second.end(); ++it)
                    lesson[it.key()] = it.value();
            return Reply::ok(lesson);
        });
        // The list is the same whatever course or lesson is asked for, so narrowing it is left to
        // the player: lesson 11 has notes 1 and 3, lesson 12 has note 2 and lesson 13 has none.
        server().on("GET", "/api/v1/notes",
                    Reply::ok(Json::array({noteJson(1, 11, "Debit left"), noteJson(2, 12, "Journal first"),
                                           noteJson(3, 11, "Credit right")})));
        kp::Fmt::setClock([] { return kNow; });
    }
    // The clock is not part of the fixture and would outlast it. watchReports() points it at a
    // local variable, so it must be cleared before another test runs.
    ~Fixture() { kp::Fmt::setClock({}); }

    // Returns as soon as the route is open, while the first load is still under way. The result is
    // null if the route on top has no player controller.
    kp::PlayerController *open(const QVariant &argument = QVariant::fromValue(qint64(7)),
                               const QVariantMap &parameters = {})
    {
        router->open(QStringLiteral("/player"), argument, parameters);
        return qobject_cast<kp::PlayerController *>(router->currentController());
    }
    // Opened and settled: the first load and its lesson are in.
    kp::PlayerController *openLoaded(const QVariantMap &parameters = {})
    {
        // Gives null both when no player opened and when the load is not over within 10 s, so
        // callers check the pointer before going on.
        auto *c = open(QVariant::fromValue(qint64(7)), parameters);
        if (c && !QTest::qWaitFor([c] { return !c->isLoading(); }, 10000))
            return nullptr;
        return c;
    }
    // Counts run from the start of the test or from the last clearRequests(). This reads the
    // server directly, so it cannot be used once a test has stopped the server.
    QList<Request> posts(const QString &path) const { return net->server->requests("POST", path); }

    kp::ViewingMode *viewing = nullptr;
    std::map<qint64, Json> lessons;        // extra keys per lesson id
    std::map<qint64, Reply> lessonReplies; // a whole reply in place of the lesson
};

// The lesson whose reply is in, which can lag behind currentLessonId(): that one names the new
// lesson as soon as an open starts. Comparing optionals also lets a test fail cleanly when no
// lesson is open.
std::optional<qint64> openId(const kp::PlayerController *c)
{
    return c->currentLesson() ? std::optional<qint64>(c->currentLesson()->id) : std::nullopt;
}

// Keeps the list's own order, so comparing the ids checks the order of the notes as well as which
// ones are there.
QList<qint64> noteIds(const kp::PlayerController *c)
{
    QList<qint64> ids;
    for (const kp::Note &n : c->notes())
        ids << n.id;
    return ids;
}

} // namespace

// Qt Test runs these slots in the order they are declared and calls a "_data" slot first to fill
// the rows of its test. Tests that need a player build their own Fixture, so nothing a player
// holds is carried from one row to the next.
class TestPlayerController : public QObject {
    Q_OBJECT
private slots:
    void firstLesson_data();
    void firstLesson();
    void loadFailures();
    void savedCopyWhenTheAcademyIsOutOfReach_data();
    void savedCopyWhenTheAcademyIsOutOfReach();
    void unreadableReply_data();
    void unreadableReply();
    void renewalDelay_data();
    void renewalDelay();
    void renewalFollowsTheOpenLesson();
    void refusedRenewal_data();
    void refusedRenewal();
    void renewalKeepsANewerLesson();
    void lateRepliesOfAnEarlierOpen_data();
    void lateRepliesOfAnEarlierOpen();
    void completion_data();
    void completion();
    void bookmark();
    void notes();
    void watchReports();
    void screenStaysOnWhileOpen();
};

// --- loading

void TestPlayerController::firstLesson_data()
{
    // The rows set out the order of choice: the lesson named by the route, then the server's
    // current lesson, then the first in the curriculum.
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("lessonParameter"); // empty: none
    QTest::addColumn<QByteArray>("extra");        // keys over the player reply
    QTest::addColumn<qint64>("opened");           // 0: none
    QTest::addColumn<int>("tab");

    const QVariant seven = QVariant::fromValue(qint64(7));
    QTest::newRow("route lesson over the server's")
        << seven << "13" << QByteArray(R"({"current_lesson_id": 12})") << qint64(13) << 0;
    QTest::newRow("the server's current lesson")
        << seven << "" << QByteArray(R"({"current_lesson_id": 12})") << qint64(12) << 0;
    // A lesson parameter that is no number counts as not given, so the choice falls to the
    // server's 12 and no error is shown.
    QTest::newRow("unreadable route lesson")
        << seven << "x1" << QByteArray(R"({"current_lesson_id": 12})") << qint64(12) << 0;
    QTest::newRow("else the first lesson") << seven << "" << QByteArray("{}") << qint64(11) << 0;
    QTest::newRow("course id as text") << QVariant(QStringLiteral("7")) << "" << QByteArray("{}") << qint64(11) << 0;
    // Only the sections are replaced, so the quiz of playerJson() is still there and the player
    // turns to tab 3. The next row empties the quizzes too and stays on tab 0.
    QTest::newRow("no lessons, quizzes: More tab")
        << seven << "" << QByteArray(R"({"sections": [{"title": "Empty", "lessons": []}]})") << qint64(0) << 3;
    QTest::newRow("no lessons, no quizzes")
        << seven << "" << QByteArray(R"({"sections": [], "quizzes": []})") << qint64(0) << 0;
}

void TestPlayerController::firstLesson()
{
    QFETCH(QVariant, argument);
    QFETCH(QString, lessonParameter);
    QFETCH(QByteArray, extra);
    QFETCH(qint64, opened);
    QFETCH(int, tab);
    Fixture f;
    // This takes the place of the fixture's reply and has to be set before the open, which starts
    // the request.
    f.server().on("GET", "/api/v1/courses/7/player", Reply::ok(playerJson(Json::parse(extra))));
    QVariantMap parameters;
    // An empty column leaves the parameter out of the map; it is not passed as an empty value.
    if (!lessonParameter.isEmpty())
        parameters.insert(QStringLiteral("lesson"), lessonParameter);
    auto *c = f.open(argument, parameters);
    QVERIFY(c);
    // No reply can have been handled yet, as the event loop has not run since the open. The
    // viewing mode must therefore be on from the opening itself and not from the end of the load.
    QVERIFY(c->isLoading());
    QVERIFY(f.viewing->isActive());
    QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }, 10000));

    QCOMPARE(c->courseId(), qint64(7));
    QVERIFY(c->course());
    QCOMPARE(c->course()->title, QStringLiteral("Ledgers"));
    QCOMPARE(c->progress(), 33); // 33.9 cut to a whole number
    QCOMPARE(c->totalLessons(), 3);
    QCOMPARE(c->tab(), tab);
    QVERIFY(!c->isLessonLoading());
    QVERIFY(!c->certificate());
    // With no lesson to open there is nothing to renew, and the notes are not even asked for.
    if (opened == 0) {
        QVERIFY(!c->currentLesson());
        QVERIFY(!c->currentLessonId());
        QVERIFY(!c->pendingRenewalSeconds());
        QVERIFY(f.server().requests("GET", "/api/v1/notes").isEmpty());
        return;
    }
    QCOMPARE(openId(c), opened);
    QCOMPARE(c->currentLessonId(), opened);
    // The course's notes, this lesson's only, in the server's order.
    const QList<Request> notes = f.server().requests("GET", "/api/v1/notes");
    // One request brings the notes of the whole course; the lesson is not part of the query.
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().query.queryItemValue(QStringLiteral("course_id")), QStringLiteral("7"));
    const QList<qint64> expected = opened == 11   ? QList<qint64>{1, 3}
                                   : opened == 12 ? QList<qint64>{2}
                                                  : QList<qint64>{};
    QCOMPARE(noteIds(c), expected);
    // These lessons have no video address and so no expiry to go by, which gives the standard
    // delay of 300 s.
    QCOMPARE(c->pendingRenewalSeconds(), std::optional<int>(300));
}

void TestPlayerController::loadFailures()
{
    Fixture f;
    // Course 0 (an argument that is no number): the server's refusal is the error view.
    auto *c = f.open(QVariant(QStringLiteral("ledgers")));
    QVERIFY(c);
    QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }, 10000));
    // Text that is no number becomes course 0, and the request still goes out. The refusal shown
    // is thus the academy's own 404 and not a check made in the player.
    QCOMPARE(c->courseId(), qint64(0));
    QCOMPARE(c->errorText(), QStringLiteral("Not found"));
    QVERIFY(!c->course());
    QVERIFY(f.server().requests("GET", "/api/v1/courses/0/player").size() == 1);

    // A retry that works clears the error.
    f.server().on("GET", "/api/v1/courses/0/player", Reply::ok(playerJson()));
    // The same controller loads again and still asks for course 0, which is why the working reply
    // is set at that address although its body describes course 7.
    kp::test::await(c->load());
    QCOMPARE(c->errorText(), QString());
    QCOMPARE(openId(c), std::optional<qint64>(11));
}

// A reply the player cannot read is the error view too, and its retry
// reads the next reply afresh.
void TestPlayerController::savedCopyWhenTheAcademyIsOutOfReach_data()
{
    // The rows tell an academy out of reach ("stopped", "dropped") from one that answers with an
    // error ("refuses"). The saved copy is of lesson 12 in every row that has one.
    QTest::addColumn<QString>("academy"); // "stopped", "dropped" or "refuses"
    QTest::addColumn<QString>("asked");   // the route's lesson, or empty
    QTest::addColumn<qint64>("savedFor"); // the course the copy belongs to; 0: none saved
    QTest::addColumn<bool>("playsCopy");
    QTest::newRow("stopped, the asked lesson saved") << "stopped"
                                                     << "12" << qint64(7) << true;
    QTest::newRow("dropped, no lesson asked") << "dropped"
                                              << "" << qint64(7) << true;
    // The copy belongs to the right course but is of lesson 12, so it must not be played in place
    // of the 13 that was asked for.
    QTest::newRow("dropped, another lesson asked") << "dropped"
                                                   << "13" << qint64(7) << false;
    QTest::newRow("stopped, nothing saved") << "stopped"
                                            << "12" << qint64(0) << false;
    QTest::newRow("copy of another course") << "dropped"
                                            << "12" << qint64(8) << false;
    // A status of 500 is still an answer, so the error is shown even though a matching copy lies
    // on the disk.
    QTest::newRow("a refusal is no outage") << "refuses"
                                            << "12" << qint64(7) << false;
}

// The player needs the academy first; out of reach, a saved copy of the
// lesson still plays under the titles saved with it.
void TestPlayerController::savedCopyWhenTheAcademyIsOutOfReach()
{
    QFETCH(QString, academy);
    QFETCH(QString, asked);
    QFETCH(qint64, savedFor);
    QFETCH(bool, playsCopy);
    Fixture f;
    const QString path = QDir(kp::DownloadService::lessonsFolder()).filePath(QStringLiteral("lesson_12.mp4"));
    // With 0 neither the file nor its record is written. Otherwise both are needed: the record
    // names the path that the player is later expected to play.
    if (savedFor) {
        QVERIFY(QDir().mkpath(kp::DownloadService::lessonsFolder()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("video");
        file.close();
        f.storage->container()->write(QStringLiteral("downloads"),
                                      Json::array({Json{{"lesson_id", 12},
                                                        {"course_id", savedFor},
                                                        {"title", "Journals (saved)"},
                                                        {"course_title", "Ledgers (saved)"},
                                                        {"path", path.toStdString()},
                                                        {"kind", "video"}}}));
    }
    // The service is started after the record is in the container, so the copy is there to be
    // found when onInit() runs.
    kp::ServiceRegistry::put(new kp::DownloadService(f.storage->container()))->onInit();
    // Stopping takes the whole server away, so the rest of the test must not ask it for requests.
    // Dropping breaks only the player's address and leaves the others answering.
    if (academy == QLatin1String("stopped"))
        f.net->server.reset();
    else if (academy == QLatin1String("dropped"))
        f.server().on("GET", "/api/v1/courses/7/player", Reply::dropConnection());
    else
        f.server().on("GET", "/api/v1/courses/7/player", Reply::json(refusal("Server error"), 500));
    QVariantMap parameters;
    if (!asked.isEmpty())
        parameters.insert(QStringLiteral("lesson"), asked);
    auto *c = f.openLoaded(parameters);
    QVERIFY(c);
    // Without a fitting copy the load ends in an error and no file may be offered for playing.
    if (!playsCopy) {
        QVERIFY(!c->errorText().isEmpty());
        QVERIFY(!c->media().isFile);
        return;
    }
    QCOMPARE(c->errorText(), QString());
    QVERIFY(c->course());
    QCOMPARE(c->course()->title, QStringLiteral("Ledgers (saved)"));
    QCOMPARE(openId(c), std::optional<qint64>(12));
    QCOMPARE(c->currentLesson()->title, QStringLiteral("Journals (saved)"));
    // The media must point at the saved file itself, with the kind taken from the record: no
    // lesson reply arrived that could have supplied either.
    const kp::LessonMedia media = c->media();
    QCOMPARE(media.kind, QStringLiteral("video"));
    QCOMPARE(media.key, QStringLiteral("o12"));
    QCOMPARE(media.source, path);
    QVERIFY(media.isFile);
}

void TestPlayerController::unreadableReply_data()
{
    QTest::addColumn<QByteArray>("extra"); // keys over the player reply; "course": null drops it
    QTest::newRow("no course") << QByteArray(R"({"course": null})");
    QTest::newRow("course not a record") << QByteArray(R"({"course": "Ledgers"})");
    // The course is fine here but the sections are numbers, which shows that one bad part is
    // enough to turn down the whole reply.
    QTest::newRow("sections not records") << QByteArray(R"({"sections": [1, 2]})");
}

void TestPlayerController::unreadableReply()
{
    QFETCH(QByteArray, extra);
    Fixture f;
    Json broken = playerJson(Json::parse(extra));
    if (broken["course"].is_null())
        broken.erase("course");
    f.server().on("GET", "/api/v1/courses/7/player", Reply::ok(broken));
    auto *c = f.open();
    QVERIFY(c);
    QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }, 10000));
    // The request itself succeeded, so there is no message from the academy to show and the
    // general wording stands in.
    QCOMPARE(c->errorText(), QStringLiteral("Something went wrong"));
    QVERIFY(!c->course());
    QVERIFY(!c->currentLesson());
    // Nothing of a bad reply is used: even where its sections are in order, the first lesson is
    // not asked for.
    QVERIFY(f.server().requests("GET", "/api/v1/lessons/11").isEmpty());

    f.server().on("GET", "/api/v1/courses/7/player", Reply::ok(playerJson()));
    kp::test::await(c->load());
    QCOMPARE(c->errorText(), QString());
    QVERIFY(c->course());
    QCOMPARE(openId(c), std::optional<qint64>(11));
}

// --- renewal

void TestPlayerController::renewalDelay_data()
{
    // The delay is the time left less 60 s, kept between 20 and 3600 s; without an expiry still to
    // come it is 300 s. With 3700 s left, 3640 is lowered to 3600; with 500 left it is 440; with
    // 70 left, 10 is raised to 20.
    QTest::addColumn<QString>("embedUrl"); // "-": none
    QTest::addColumn<int>("seconds");

    // Puts the expiry after an "&", at the given number of seconds from the fixed time; a negative
    // offset makes a link that has already expired.
    const auto at = [](qint64 offset) {
        return QStringLiteral("https://video.example/e/5?sig=ab&expires=")
               + QString::number(kNow.toSecsSinceEpoch() + offset);
    };
    QTest::newRow("more than an hour left") << at(3700) << 3600;
    QTest::newRow("a minute before expiry") << at(500) << 440;
    QTest::newRow("never sooner than 20 s") << at(70) << 20;
    QTest::newRow("just above the floor") << at(81) << 21;
    // An expiry that has passed, or falls on this very second, gives the standard 300 s and not
    // the 20 s floor.
    QTest::newRow("expired") << at(-10) << 300;
    QTest::newRow("expires now") << at(0) << 300;
    QTest::newRow("first in the query")
        << QStringLiteral("https://v.example/e?expires=%1").arg(kNow.toSecsSinceEpoch() + 200) << 140;
    // The name must follow "?" or "&" directly. Were "linkexpires" taken for it, the result would
    // be 140, as in the row above.
    QTest::newRow("not after ? or &")
        << QStringLiteral("https://v.example/e?linkexpires=%1").arg(kNow.toSecsSinceEpoch() + 200) << 300;
    QTest::newRow("not a number") << QStringLiteral("https://v.example/e?expires=soon") << 300;
    // The value is made of digits but is too large for a 64-bit integer, so it counts as no
    // expiry.
    QTest::newRow("too many digits") << QStringLiteral("https://v.example/e?expires=99999999999999999999999") << 300;
    QTest::newRow("no parameter") << QStringLiteral("https://v.example/e/5") << 300;
    QTest::newRow("empty address") << QString() << 300;
    QTest::newRow("no address") << QStringLiteral("-") << 300;
}

void TestPlayerController::renewalDelay()
{
    QFETCH(QString, embedUrl);
    QFETCH(int, seconds);
    // The dash stands for an absent address, which keeps that case apart from an address that is
    // present but empty.
    const std::optional<QString> url =
        embedUrl == QStringLiteral("-") ? std::nullopt : std::optional<QString>(embedUrl);
    // The time is passed in, so this calculation needs neither the fixture nor its clock.
    QCOMPARE(kp::LinkRenewal::delaySeconds(url, kNow), seconds);
}

void TestPlayerController::renewalFollowsTheOpenLesson()
{
    Fixture f;
    const std::string embed = "https://video.example/e/11?expires=" + std::to_string(kNow.toSecsSinceEpoch() + 500);
    f.lessons[11] = Json{{"video", {{"url", ""}, {"embed_url", embed}}}};
    auto *c = f.openLoaded();
    QVERIFY(c);
    QCOMPARE(c->pendingRenewalSeconds(), std::optional<int>(440));
    // Opening another lesson replaces the schedule: lesson 12 has no expiry, so the 440 s of
    // lesson 11 must not linger.
    kp::test::await(c->open(12));
    QCOMPARE(c->pendingRenewalSeconds(), std::optional<int>(300));

    // A renewal tells its watchers even when the lesson came back the same.
    QSignalSpy changed(c, &kp::PlayerController::currentLessonChanged);
    kp::test::await(c->renew());
    // The spy was set up after lesson 12 opened, so the one signal counted is the renewal's own.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(openId(c), std::optional<qint64>(12));
    QCOMPARE(c->pendingRenewalSeconds(), std::optional<int>(300));
}

void TestPlayerController::refusedRenewal_data()
{
    // Statuses 401, 403 and 404 end the player. Other failures, 405 among them, leave it open and
    // renew again after 60 s, so being a 4xx status is not enough to end it.
    QTest::addColumn<int>("status"); // 0: the connection drops
    QTest::addColumn<bool>("routeAbove");
    QTest::addColumn<bool>("ends");

    QTest::newRow("403 ends the player") << 403 << false << true;
    QTest::newRow("401 ends the player") << 401 << false << true;
    QTest::newRow("404 ends the player") << 404 << false << true;
    QTest::newRow("403 under a quiz: once back on top") << 403 << true << true;
    QTest::newRow("500 tries again") << 500 << false << false;
    QTest::newRow("405 tries again") << 405 << false << false;
    QTest::newRow("network failure tries again") << 0 << false << false;
}

void TestPlayerController::refusedRenewal()
{
    QFETCH(int, status);
    QFETCH(bool, routeAbove);
    QFETCH(bool, ends);
    Fixture f;
    // The player goes away by itself in some rows. This pointer turns null when it does, which the
    // test both waits for and needs in order to look at the player without touching freed memory.
    QPointer<kp::PlayerController> c = f.openLoaded();
    QVERIFY(c);
    if (routeAbove)
        f.router->open(QStringLiteral("/quiz"));
    // Set after the player has loaded, so the first load works and the renewal is what meets the
    // refusal.
    f.lessonReplies[11] =
        status == 0 ? Reply::dropConnection() : Reply::json(refusal("Your access has ended."), status);
    f.server().on("POST", "/api/v1/lessons/*/position", Reply::ok());
    c->reportWatch(11, 40, 41.0); // sent at once
    QVERIFY(QTest::qWaitFor([&] { return f.posts("/api/v1/lessons/11/position").size() == 1; }, 10000));
    // Forgets the report just sent, so that the one counted further down can only be the held
    // report.
    f.server().clearRequests();
    c->reportWatch(11, 42, 50.0); // held: the last send is not 30 s old

    kp::test::await(c->renew());
    // A failure that may pass is kept quiet: the lesson stays open, no message is shown and the
    // next try is 60 s away.
    if (!ends) {
        QCOMPARE(f.router->currentPath(), QStringLiteral("/player"));
        QCOMPARE(c->pendingRenewalSeconds(), std::optional<int>(60));
        QCOMPARE(f.overlays->toastText(), QString());
        QCOMPARE(openId(c), std::optional<qint64>(11));
        return;
    }
    // The player may already be gone here. Where it lives on under the quiz, it must not go on
    // renewing.
    if (c)
        QVERIFY(!c->pendingRenewalSeconds());
    // The pending report went before the player ended.
    QVERIFY(QTest::qWaitFor([&] { return f.posts("/api/v1/lessons/11/position").size() == 1; }, 10000));
    if (routeAbove) {
        // The quiz stays; the player ends only when it is on top again.
        QCOMPARE(f.router->currentPath(), QStringLiteral("/quiz"));
        // The message waits along with the ending, so the learner is not told of it in the middle
        // of the quiz.
        QCOMPARE(f.overlays->toastText(), QString());
        QVERIFY(c);
        // Leaving the quiz puts the player back on top, and this is what lets the delayed ending
        // go ahead.
        QVERIFY(f.router->back());
    }
    QVERIFY(QTest::qWaitFor([&] { return c.isNull(); }, 10000));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Your access has ended."));
    QVERIFY(f.overlays->isToastError());
    QVERIFY(!f.viewing->isActive());
}

void TestPlayerController::renewalKeepsANewerLesson()
{
    Fixture f;
    auto *c = f.openLoaded();
    QVERIFY(c);
    // The delay keeps the renewal of lesson 11 under way while lesson 12 opens. The title differs
    // from the usual "Lesson 11" so a renewed lesson can be told apart.
    f.lessonReplies[11] = Reply::ok(Json{{"id", 11}, {"title", "Welcome, renewed"}}).after(300ms);
    kp::test::RepliesSeen replies(f.client, &f.server());
    // Launched and not awaited: waiting here would finish the renewal before lesson 12 is opened,
    // and the two would never overlap.
    c->launch(c->renew());
    kp::test::await(c->open(12));
    // Without this wait the checks could pass simply because the late reply had not come in yet.
    QVERIFY(replies.waitForAll());
    QCOMPARE(openId(c), std::optional<qint64>(12));
    QCOMPARE(c->currentLesson()->title, QStringLiteral("Lesson 12"));
}

// --- opens not queued

void TestPlayerController::lateRepliesOfAnEarlierOpen_data()
{
    QTest::addColumn<int>("slowLesson"); // the lesson whose reply is held, 0: none
    QTest::addColumn<bool>("slowNotes"); // the first notes reply is held

    QTest::newRow("A's lesson lands after B's open") << 11 << false;
    // Here the earlier open is answered while the later one still waits. Its reply must neither
    // show lesson 11 nor take down the loading mark.
    QTest::newRow("B's lesson lands after A's") << 12 << false;
    QTest::newRow("A's notes land after B's open") << 0 << true;
}

void TestPlayerController::lateRepliesOfAnEarlierOpen()
{
    QFETCH(int, slowLesson);
    QFETCH(bool, slowNotes);
    Fixture f;
    // With an empty curriculum the load opens no lesson, so the two opens below are the first and
    // their requests can be counted from zero.
    f.server().on("GET", "/api/v1/courses/7/player",
                  Reply::ok(playerJson({{"sections", Json::array()}, {"quizzes", Json::array()}})));
    auto *c = f.openLoaded();
    QVERIFY(c);
    QVERIFY(!c->currentLesson());
    if (slowLesson)
        f.lessonReplies[slowLesson] = Reply::ok(Json{{"id", slowLesson}, {"title", "Held"}}).after(400ms);
    // Only the first request for notes gets this slow list, which lacks note 2. Applied late, it
    // would leave lesson 12 with no notes, where the test expects note 2.
    if (slowNotes)
        f.server().once("GET", "/api/v1/notes", Reply::ok(Json::array({noteJson(1, 11, "Debit left")})).after(400ms));
    kp::test::RepliesSeen replies(f.client, &f.server());

    c->launch(c->open(11));
    QVERIFY(QTest::qWaitFor([&] { return f.server().requests("GET", "/api/v1/lessons/11").size() == 1; }, 10000));
    // The first open must have used up the slow reply before the second starts, or the second
    // would be given it instead.
    if (slowNotes)
        QVERIFY(QTest::qWaitFor([&] { return f.server().requests("GET", "/api/v1/notes").size() == 1; }, 10000));
    c->launch(c->open(12));
    // The id changes at once, before any reply, so a view can mark the lesson chosen while it is
    // still loading.
    QCOMPARE(c->currentLessonId(), std::optional<qint64>(12));
    QVERIFY(c->isLessonLoading());
    // The mark stays up until the latest open has its answer.
    QVERIFY(QTest::qWaitFor([&] { return !c->isLessonLoading(); }, 10000));
    QCOMPARE(openId(c), std::optional<qint64>(12));
    // Once the held reply is in and its events are handled, the same state is checked again: a
    // late reply must change nothing.
    QVERIFY(replies.waitForAll());
    QCoreApplication::processEvents();
    QCOMPARE(openId(c), std::optional<qint64>(12));
    QCOMPARE(c->currentLessonId(), std::optional<qint64>(12));
    QVERIFY(!c->isLessonLoading());
    QCOMPARE(noteIds(c), QList<qint64>{2});
    QCOMPARE(c->pendingRenewalSeconds(), std::optional<int>(300));
}

// --- completion

void TestPlayerController::completion_data()
{
    QTest::addColumn<QByteArray>("lesson"); // keys of lesson 11
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply"); // the completion's data
    QTest::addColumn<bool>("sent");
    QTest::addColumn<qint64>("openAfter");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("completedLessons");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("certificate");

    // The new progress is cut like the first one, 66.7 to 66.
    QTest::newRow("next lesson opens") << QByteArray(R"({"next_lesson_id": 12})") << 200
                                       << QByteArray(R"({"progress": 66.7, "completed": false})") << true << qint64(12)
                                       << 66 << 1 << QString() << false;
    // A reply without a progress leaves the old 33 in place.
    QTest::newRow("no next lesson: stays") << QByteArray("{}") << 200 << QByteArray(R"({"completed": false})") << true
                                           << qint64(11) << 33 << 1 << QString() << false;
    // A next lesson is named here too, yet the player stays on 11: the end of the course takes
    // precedence over moving on.
    QTest::newRow("course done: toast, certificate, same lesson")
        << QByteArray(R"({"next_lesson_id": 12})") << 200 << QByteArray(R"({"progress": 100, "completed": true})")
        << true << qint64(11) << 100 << 1 << QStringLiteral("\U0001F389 Course completed! Your certificate is ready.")
        << true;
    // Completing a finished lesson does nothing at all, so it does not move on to lesson 12
    // either.
    QTest::newRow("already completed: nothing sent")
        << QByteArray(R"({"is_completed": true, "next_lesson_id": 12})") << 200 << QByteArray("{}") << false
        << qint64(11) << 33 << 1 << QString() << false;
    QTest::newRow("refused") << QByteArray(R"({"next_lesson_id": 12})") << 422
                             << QByteArray(R"({"success": false, "message": "Watch the lesson first."})") << true
                             << qint64(11) << 33 << 1 << QStringLiteral("Watch the lesson first.") << false;
}

void TestPlayerController::completion()
{
    QFETCH(QByteArray, lesson);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(bool, sent);
    QFETCH(qint64, openAfter);
    QFETCH(int, progress);
    QFETCH(int, completedLessons);
    QFETCH(QString, toast);
    QFETCH(bool, certificate);
    Fixture f;
    f.lessons[11] = Json::parse(lesson);
    // Lesson 13 was done before; after the reload the server says so for 11 too.
    f.server().on(
        "GET", "/api/v1/courses/7/player",
        Reply::ok(playerJson(
            {{"sections", Json::array({Json{{"lessons", Json::array({stub(11, "Welcome"), stub(12, "Journals"),
                                                                     stub(13, "Trial", true)})}}})},
             {"current_lesson_id", 13}})));
    const Json body = Json::parse(reply);
    // A successful row holds just the data and is wrapped here, while the refused row is already a
    // whole body with its message.
    f.server().on("POST", "/api/v1/lessons/11/complete", status == 200 ? Reply::ok(body) : Reply::json(body, status));
    auto *c = f.openLoaded();
    QVERIFY(c);
    // The load opened lesson 13, the server's current one, so lesson 11 is opened by hand. This is
    // also the first of the two requests for lesson 11 counted after a finished course.
    kp::test::await(c->open(11));
    QCOMPARE(c->completedLessons(), 1);

    // Watches for a change to existing rows. A model that was reset as a whole would not send this
    // signal, and the count of 1 below would fail.
    QSignalSpy sections(c->sectionsModel(), &QAbstractItemModel::dataChanged);
    kp::test::await(c->complete());
    QVERIFY(!c->isCompleting());
    QCOMPARE(f.posts("/api/v1/lessons/11/complete").size(), sent ? 1 : 0);
    QCOMPARE(f.overlays->toastText(), toast);
    if (!toast.isEmpty())
        QCOMPARE(f.overlays->isToastError(), status != 200);
    QCOMPARE(c->progress(), progress);
    QCOMPARE(bool(c->certificate()), certificate);
    if (sent && status == 200) {
        // Marked in place: the curriculum row and the open lesson.
        QCOMPARE(sections.count(), 1);
        // One lesson more than the 1 loaded. This has to be checked before waiting for the reload,
        // whose reply again says 1.
        QCOMPARE(c->completedLessons(), 2);
        QVERIFY(c->sections().first().lessons.first().isCompleted);
        QVERIFY(c->currentLesson()->isCompleted);
    } else {
        // Nothing sent, or a refusal: the curriculum is untouched and the count is the one the row
        // gives.
        QCOMPARE(sections.count(), 0);
        QCOMPARE(c->completedLessons(), completedLessons);
    }
    if (certificate) {
        // The certificate is present but empty, because the reply names none. Its presence alone
        // is what marks the course as done.
        QVERIFY(c->certificate()->isEmpty());
        // The course-done reload keeps this lesson open over the server's current one.
        QVERIFY(
            QTest::qWaitFor([&] { return f.server().requests("GET", "/api/v1/courses/7/player").size() == 2; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return f.server().requests("GET", "/api/v1/lessons/11").size() == 2; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return !c->isLessonLoading(); }, 10000));
    }
    // Where the next lesson opens, its reply may still be on the way, so this waits; in the rows
    // that stay on lesson 11 it holds as soon as no lesson is loading.
    QVERIFY(QTest::qWaitFor([&] { return openId(c) == openAfter && !c->isLessonLoading(); }, 10000));
    QCOMPARE(c->currentLessonId(), std::optional<qint64>(openAfter));
}

// --- bookmarks and notes

void TestPlayerController::bookmark()
{
    Fixture f;
    // The three replies are used up in this order, one for each toggle below.
    f.server().once("POST", "/api/v1/lessons/11/bookmark", Reply::ok(Json{{"bookmarked", true}}));
    f.server().once("POST", "/api/v1/lessons/11/bookmark", Reply::ok(Json{{"bookmarked", false}}));
    f.server().once("POST", "/api/v1/lessons/11/bookmark", Reply::json(refusal("Try later."), 500));
    auto *c = f.openLoaded();
    QVERIFY(c);

    kp::test::await(c->toggleBookmark());
    QVERIFY(c->currentLesson()->isBookmarked);
    QVERIFY(!c->sections().first().lessons.first().isBookmarked); // the curriculum follows at the next load
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Bookmarked"));
    QVERIFY(!f.overlays->isToastError());

    kp::test::await(c->toggleBookmark());
    QVERIFY(!c->currentLesson()->isBookmarked);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Bookmark removed"));

    kp::test::await(c->toggleBookmark());
    // A refused toggle leaves the mark as it was, and the message of the academy takes the place
    // of the usual one.
    QVERIFY(!c->currentLesson()->isBookmarked);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Try later."));
    QVERIFY(f.overlays->isToastError());
}

void TestPlayerController::notes()
{
    Fixture f;
    // The reply repeats the text it was sent, so the text in the list later shows what really went
    // over the wire.
    f.server().on("POST", "/api/v1/lessons/11/notes",
                  [](const Request &r) { return Reply::ok(noteJson(8, 11, r.json().value("note", "").c_str())); });
    f.server().once("PUT", "/api/v1/notes/3", Reply::ok());
    // Carries both a general message and one for the field; the test expects the second to be
    // shown.
    f.server().once("PUT", "/api/v1/notes/3",
                    Reply::json(refusal("The given data was invalid.", "The note is too long."), 422));
    f.server().on("DELETE", "/api/v1/notes/1", Reply::ok());
    auto *c = f.openLoaded();
    QVERIFY(c);
    QCOMPARE(noteIds(c), (QList<qint64>{1, 3}));

    // Text of nothing but white space is not sent at all.
    kp::test::await(c->addNote(QStringLiteral("  \n ")));
    QVERIFY(f.posts("/api/v1/lessons/11/notes").isEmpty());

    kp::test::await(c->addNote(QStringLiteral("  Assets = liabilities + equity \n")));
    QCOMPARE(f.posts("/api/v1/lessons/11/notes").size(), 1);
    QCOMPARE(QString::fromStdString(f.posts("/api/v1/lessons/11/notes").first().json().value("note", "")),
             QStringLiteral("Assets = liabilities + equity"));
    // A new note goes to the top, ahead of the two already listed.
    QCOMPARE(noteIds(c), (QList<qint64>{8, 1, 3}));
    QCOMPARE(c->notes().first().text, QStringLiteral("Assets = liabilities + equity"));
    QCOMPARE(f.overlays->toastText(), QString());

    // A copy taken before any edit. It keeps the old text while the list moves on, and both edits
    // below are made with it.
    const kp::Note third = c->notes().at(2);
    kp::test::await(c->editNote(third, QStringLiteral("Credit on the right")));
    // The reply to this edit carries no note, so the new text in the list comes from what was
    // passed in.
    QCOMPARE(c->notes().at(2).text, QStringLiteral("Credit on the right"));
    QCOMPARE(c->notes().at(2).lessonId, third.lessonId);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Note updated."));

    // A refused edit must leave "Credit on the right" from the edit before. It must neither take
    // the new "x" nor fall back to the older text in the copy.
    kp::test::await(c->editNote(third, QStringLiteral("x")));
    QCOMPARE(c->notes().at(2).text, QStringLiteral("Credit on the right"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The note is too long."));
    QVERIFY(f.overlays->isToastError());

    // With the list at 8, 1, 3 the second entry is note 1, so notes 8 and 3 remain.
    kp::test::await(c->deleteNote(c->notes().at(1)));
    QCOMPARE(f.server().requests("DELETE", "/api/v1/notes/1").size(), 1);
    QCOMPARE(noteIds(c), (QList<qint64>{8, 3}));
}

// --- watch reports

void TestPlayerController::watchReports()
{
    Fixture f;
    QDateTime now = kNow;
    // The clock reads the variable by reference, so the test moves time on just by assigning to
    // it.
    kp::Fmt::setClock([&now] { return now; });
    f.server().on("POST", "/api/v1/lessons/*/position", Reply::ok());
    QPointer<kp::PlayerController> c = f.openLoaded();
    QVERIFY(c);
    // Reads the whole log afresh at each call and keeps the position reports of any lesson in the
    // order they came, each with its path, as a report may belong to a lesson no longer open.
    const auto sent = [&] {
        QList<Json> bodies;
        for (const Request &r : f.server().requests())
            if (r.method == "POST" && r.path.endsWith(QStringLiteral("/position")))
                bodies << Json{{"path", r.path.toStdString()}, {"body", r.json()}};
        return bodies;
    };
    // Asks for exactly this many, so a report that should have been held or a flush that sent
    // something twice makes the wait fail.
    const auto waitSent = [&](int n) { return QTest::qWaitFor([&] { return sent().size() == n; }, 10000); };

    // Nothing pending: a flush sends nothing.
    c->flushWatch();
    // The first report goes at once, the watched seconds cut to whole ones.
    c->reportWatch(11, 12, 14.9);
    QVERIFY(waitSent(1));
    QVERIFY(sent().at(0)["body"] == (Json{{"position", 12}, {"watched", 14}}));
    // Within 30 s of the last send the report is held...
    now = kNow.addSecs(29);
    // The first report went at the starting time, so this one comes 29 s later, one second too
    // early to be sent.
    c->reportWatch(11, 40, 42.5);
    // ...and goes with the next open.
    kp::test::await(c->open(12));
    QVERIFY(waitSent(2));
    // The held report goes out under lesson 11, to which it belongs, although lesson 12 is the one
    // being opened.
    QVERIFY(sent().at(1)["path"] == "/api/v1/lessons/11/position");
    QVERIFY(sent().at(1)["body"] == (Json{{"position", 40}, {"watched", 42}}));
    // Once sent, a flush has nothing left to send.
    c->flushWatch();
    // 30 s after the last send it goes at once.
    now = kNow.addSecs(59);
    // The last send was at 29 s, so at 59 s exactly 30 s have passed: the limit itself already
    // counts as long enough.
    c->reportWatch(12, 5, 5.0);
    QVERIFY(waitSent(3));
    now = kNow.addSecs(60);
    // Only one second after the last send, so it is held and is still waiting when the player
    // closes.
    c->reportWatch(12, 9, 9.0);
    // Closing the player sends the held one.
    QVERIFY(f.router->back());
    QVERIFY(QTest::qWaitFor([&] { return c.isNull(); }, 10000));
    // The controller is gone by now, so the request it left behind must be able to finish without
    // it.
    QVERIFY(waitSent(4));
    QVERIFY(sent().at(3)["path"] == "/api/v1/lessons/12/position");
    QVERIFY(sent().at(3)["body"] == (Json{{"position", 9}, {"watched", 9}}));
}

// The screen stays on from the player's opening to its closing, whatever
// plays, and also while a quiz is open above it.
void TestPlayerController::screenStaysOnWhileOpen()
{
    Fixture f;
    kp::WakeLock *lock = kp::WakeLock::instance();
    // The lock is shared by the whole program, so this makes sure no earlier test has left it
    // held.
    QVERIFY(!lock->isHeld());
    QPointer<kp::PlayerController> c = f.open();
    QVERIFY(c);
    // Checked before the load is over: the lock is taken on opening and does not wait for a
    // lesson.
    QVERIFY(lock->isHeld());
    QVERIFY(QTest::qWaitFor([&] { return !c->isLoading(); }, 10000));
    QVERIFY(!c->currentLesson()->video); // a text lesson: nothing plays
    QVERIFY(lock->isHeld());
    f.router->open(QStringLiteral("/quiz"));
    QVERIFY(lock->isHeld());
    // The first step back closes the quiz and returns to the player, which keeps the lock; the
    // second closes the player itself.
    QVERIFY(f.router->back());
    QVERIFY(lock->isHeld());
    QVERIFY(f.router->back());
    QVERIFY(QTest::qWaitFor([&] { return c.isNull(); }, 10000));
    // Checked after the controller is destroyed, the latest point by which the lock has to be
    // given up.
    QVERIFY(!lock->isHeld());
}

// Provides main() with an application object and runs the slots. The class is declared in this
// source and not in a header, so its generated code has to be included below it.
QTEST_MAIN(TestPlayerController)
#include "tst_player_controller.moc"
