// A curriculum entry's schedule note and what tapping it opens, by the
// entry's status, attempts and dates; and that the toast or route follows
// only while the calling screen is the one on top.
#include "core/utils/fmt.h"
#include "data/models/course.h"
#include "framework/controller.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "modules/common/quiz_opening.h"

#include <QtTest>

namespace {

using kp::Json;

// Written in UTC. Expected texts go through dated(), so no row spells out a date whose look would
// depend on the machine's time zone.
const char *const kFrom = "2026-03-01T09:00:00Z";
const char *const kUntil = "2026-03-02T18:30:00Z";
const char *const kPublish = "2026-03-10T12:00:00Z";

// "@from", "@until" and "@publish" in an expected text become the dates as
// the screen writes them.
QString dated(QString text)
{
    const auto at = [](const char *iso) {
        return kp::Fmt::dateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate));
    };
    text.replace(QStringLiteral("@from"), at(kFrom));
    text.replace(QStringLiteral("@until"), at(kUntil));
    text.replace(QStringLiteral("@publish"), at(kPublish));
    return text;
}

// Rows name just the fields they vary; the id is filled in here, and 31 is the argument
// open_data() expects on "/quiz". The text must be a JSON object, or setting the key throws.
kp::QuizStub stub(const QByteArray &json)
{
    Json j = Json::parse(json.constData());
    j["id"] = 31;
    return kp::QuizStub::fromJson(j);
}

// Adds nothing to the base controller; the "/course" route needs a factory that returns one, so
// that openQuiz() has a caller to be given.
class Caller : public kp::Controller {
    Q_OBJECT
};

// Router and overlays for one test run, with "/course" on top. openQuiz() receives just the caller
// and the quiz, so the services are put in the process-wide registry.
struct Stack {
    kp::Router *router = nullptr;
    kp::Overlays *overlays = nullptr;
    kp::Controller *caller = nullptr;
    Stack()
    {
        router = kp::ServiceRegistry::put(new kp::Router);
        // The overlays take the router's pointer, so the router comes first.
        overlays = kp::ServiceRegistry::put(new kp::Overlays(router));
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/course"), none, [](const kp::Route &) { return new Caller; });
        router->addRoute(QStringLiteral("/quiz"), none);
        router->addRoute(QStringLiteral("/quiz-result"), none);
        router->addRoute(QStringLiteral("/other"), none);
        router->open(QStringLiteral("/course"));
        // Kept from the moment "/course" is on top: after another route opens, currentController()
        // no longer gives this one.
        caller = router->currentController();
    }
    // Empties the registry, so the next row's Stack starts without this one's router, routes or
    // toast.
    ~Stack() { kp::ServiceRegistry::resetForTests(); }
};

} // namespace

class TestQuizOpening : public QObject {
    Q_OBJECT
private slots:
    void scheduleNote_data();
    void scheduleNote();
    void open_data();
    void open();
    void nothingFromACoveredScreen();
};

void TestQuizOpening::scheduleNote_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("note"); // "-" for none
    // JSON fragments of one quoted key and date. Rows join them with commas of their own, so a
    // fragment must bring neither comma nor brace.
    const QByteArray from = QByteArray(R"("available_from":")") + kFrom + '"';
    const QByteArray until = QByteArray(R"("available_until":")") + kUntil + '"';
    const QByteArray publish = QByteArray(R"("result_publish_at":")") + kPublish + '"';
    QTest::newRow("open, nothing") << QByteArray(R"({})") << "-";
    QTest::newRow("upcoming with date") << "{\"status\":\"upcoming\"," + from + "}"
                                        << "Opens @from";
    QTest::newRow("upcoming without date") << QByteArray(R"({"status":"upcoming"})") << "-";
    QTest::newRow("live with close") << "{\"status\":\"live\"," + from + "," + until + "}"
                                     << "Closes @until";
    QTest::newRow("open ignores its dates") << "{\"status\":\"open\"," + from + "," + until + "}"
                                            << "-";
    QTest::newRow("ended") << QByteArray(R"({"status":"ended"})") << "Ended";
    // All three parts at once fix their order: status, pending result, publish date. The rows
    // after it take conditions away: without attempts there is no pending part, without a date no
    // results part, and without results_published false neither.
    QTest::newRow("withheld, tried, dated, after status")
        << "{\"status\":\"ended\",\"results_published\":false,\"attempts_used\":2," + publish + "}"
        << "Ended · Result pending · Results @publish";
    QTest::newRow("withheld, untried, dated") << "{\"results_published\":false," + publish + "}"
                                              << "Results @publish";
    QTest::newRow("withheld, tried, undated")
        << QByteArray(R"({"results_published":false,"attempts_used":1})") << "Result pending";
    QTest::newRow("published ignores publish date") << "{\"attempts_used\":1," + publish + "}"
                                                    << "-";
}

void TestQuizOpening::scheduleNote()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, note);
    const std::optional<QString> got = kp::quizScheduleNote(stub(json));
    // No note is an absent value, not an empty text. In the other branch "(none)" is compared for
    // an absent one, so a failure names it.
    if (note == QLatin1String("-"))
        QCOMPARE(got, std::nullopt);
    else
        QCOMPARE(got.value_or(QStringLiteral("(none)")), dated(note));
}

void TestQuizOpening::open_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("route"); // empty: stays on the course
    // The quiz id for "/quiz", the attempt id for "/quiz-result"; 0 is not compared when the route
    // is empty.
    QTest::addColumn<qint64>("argument");
    QTest::addColumn<QString>("toast"); // empty: none
    const QByteArray from = QByteArray(R"("available_from":")") + kFrom + '"';
    QTest::newRow("open") << QByteArray(R"({})") << "/quiz" << qint64(31) << "";
    QTest::newRow("live with an attempt")
        << QByteArray(R"({"status":"live","last_attempt_id":900})") << "/quiz" << qint64(31) << "";
    // An upcoming status wins over an earlier attempt: 900 is there to be opened, yet the course
    // stays and the toast speaks.
    QTest::newRow("upcoming says when") << "{\"status\":\"upcoming\",\"last_attempt_id\":900," + from + "}"
                                        << "" << qint64(0) << "Opens @from";
    QTest::newRow("upcoming without date") << QByteArray(R"({"status":"upcoming"})") << "" << qint64(0) << "Opens ";
    QTest::newRow("ended with attempt: result")
        << QByteArray(R"({"status":"ended","last_attempt_id":900})") << "/quiz-result" << qint64(900) << "";
    QTest::newRow("ended without attempt") << QByteArray(R"({"status":"ended","can_attempt":false})") << "" << qint64(0)
                                           << "This exam is not open right now.";
    QTest::newRow("spent with attempt: result")
        << QByteArray(R"({"status":"open","can_attempt":false,"last_attempt_id":901})") << "/quiz-result" << qint64(901)
        << "";
    QTest::newRow("spent without attempt: server decides")
        << QByteArray(R"({"can_attempt":false})") << "/quiz" << qint64(31) << "";
}

void TestQuizOpening::open()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, route);
    QFETCH(qint64, argument);
    QFETCH(QString, toast);
    Stack s;
    kp::openQuiz(s.caller, stub(json));
    if (route.isEmpty()) {
        QCOMPARE(s.router->currentPath(), QStringLiteral("/course"));
    } else {
        QCOMPARE(s.router->currentPath(), route);
        QCOMPARE(s.router->currentArguments(), QVariant::fromValue(argument));
    }
    // Checked for each row, so one that opens a route also proves that no toast came with it.
    QCOMPARE(s.overlays->isToastVisible(), !toast.isEmpty());
    if (!toast.isEmpty())
        QCOMPARE(s.overlays->toastText(), dated(toast));
}

void TestQuizOpening::nothingFromACoveredScreen()
{
    // "/other" will cover the course, whose controller stays in the stack beneath. From a caller
    // on top, the three calls are of the kinds that lead to the quiz, a toast and a result; a
    // depth of 2 shows that no route was pushed.
    Stack s;
    s.router->open(QStringLiteral("/other"));
    kp::openQuiz(s.caller, stub(R"({})"));
    kp::openQuiz(s.caller, stub(R"({"status":"ended"})"));
    kp::openQuiz(s.caller, stub(R"({"status":"ended","last_attempt_id":900})"));
    QCOMPARE(s.router->currentPath(), QStringLiteral("/other"));
    QCOMPARE(s.router->depth(), 2);
    QVERIFY(!s.overlays->isToastVisible());
}

QTEST_MAIN(TestQuizOpening)
#include "tst_quiz_opening.moc"
