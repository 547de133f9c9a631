// Taking a quiz over the fake academy with a clock the test moves: the
// question language, the countdown to its deadline, one submission however
// many ask for it, failed submissions, and the proctoring reports the
// lifecycle service drives.
#include "quiz_fixture.h"

#include "framework/route_args.h"
#include "framework/translation_table.h"
#include "support/arabic.h"

#include <QtTest>

using namespace quiz_test;
using State = kp::AppLifecycle::State;

namespace {

// A quiz built on quizJson(0), which has no time limit. A null default leaves the default_language
// key out altogether instead of sending a null.
kp::Quiz quizWith(const Json &languages, const Json &defaultLanguage = nullptr)
{
    Json q = quizJson(0);
    q["languages"] = languages;
    if (!defaultLanguage.is_null())
        q["default_language"] = defaultLanguage;
    return kp::Quiz::fromJson(q);
}

Json lang(const char *code, const char *direction = "ltr")
{
    return Json{{"code", code}, {"name", code}, {"direction", direction}};
}

// Null and empty differ here: a null string means no value, while an empty one would be passed on
// as a value. The data rows write QString() for "none".
std::optional<QString> optText(const QString &s)
{
    return s.isNull() ? std::nullopt : std::optional<QString>(s);
}

// A request issued now, answered `late`: once its reply is back, replies
// the server sent before it have been seen too.
void awaitSentinel(Fixture &f, std::chrono::milliseconds late)
{
    // The delay has to be longer than that of the replies being waited out. A submission answered
    // after 200 ms, for instance, is followed by a sentinel answered after 400 ms.
    f.server().on("GET", QStringLiteral("/api/v1/sentinel"), Reply::ok(true).after(late));
    kp::test::await(f.client->get(QStringLiteral("/sentinel")));
}

} // namespace

// The countdown tests advance the fixture's clock and then call tick() themselves, so minutes pass
// without waiting. Requests to the fake academy still take real time, which is why their outcome
// is awaited with QTRY_ or qWaitFor.
class TestQuizController : public QObject {
    Q_OBJECT
private slots:
    // The translation table is shared by the whole process, and typeLabel() switches it to Arabic.
    // Without this reset the English texts compared in later tests would depend on the order they
    // run in.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void languageChoice_data();
    void languageChoice();
    void chosenLanguageIsStoredOnlyBySetLang();
    void isAnswered_data();
    void isAnswered();
    void typeLabel_data();
    void typeLabel();
    void questionMarksShown_data();
    void questionMarksShown();
    void countdownStart_data();
    void countdownStart();
    void countdownSubmitsOnTheTickAfterTheLastSecond();
    void stallShowsTheTimeLost();
    void pressCountdownAndForcedSubmitSendOnePost();
    void failedSubmitKeepsAnswersAndStopsTheTimer();
    void acceptedSubmissionWithAnUnreadableReply_data();
    void acceptedSubmissionWithAnUnreadableReply();
    void lifecycleStates_data();
    void lifecycleStates();
    void twoQuickViolationsOneDialog();
    void violationReplyDuringSubmissionOnlyCounts();
    void backDuringSubmissionReplacesNoRoute();
    void failedLoadShowsTheFirstError();
};

void TestQuizController::languageChoice_data()
{
    // The list travels as JSON text and is parsed in the test. The columns after it are the
    // default, the stored choice and the display language, in that order.
    QTest::addColumn<QByteArray>("languages");
    QTest::addColumn<QString>("defaultLanguage");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("expected"); // null: none

    // QByteArray copies the characters, so the temporary string that dump() returns may go at the
    // end of the statement.
    const QByteArray two = Json::array({lang("en"), lang("ar", "rtl")}).dump().c_str();
    QTest::newRow("one language") << QByteArray(Json::array({lang("en")}).dump().c_str()) << QString() << "en"
                                  << "en" << QString();
    // Repeated codes count once. Two entries for "en" leave nothing to choose between, so the
    // result is none even though default, stored and display all say "en".
    QTest::newRow("one code twice") << QByteArray(Json::array({lang("en"), lang("en")}).dump().c_str()) << "en"
                                    << "en"
                                    << "en" << QString();
    QTest::newRow("stored wins over display") << two << "en"
                                              << "ar"
                                              << "en"
                                              << "ar";
    // The display language ranks above the quiz's default: "ar" is the default here, yet "en" is
    // chosen.
    QTest::newRow("display when nothing stored") << two << "ar" << QString() << "en"
                                                 << "en";
    QTest::newRow("stored code no longer offered") << two << QString() << "fr"
                                                   << "en"
                                                   << "en";
    // The stored and display codes must be among those offered, but the default is taken as it
    // stands: "de" is returned although the quiz offers "en" and "ar".
    QTest::newRow("default unchecked") << two << "de"
                                       << "fr"
                                       << "bn"
                                       << "de";
    QTest::newRow("first without a default") << two << QString() << "fr"
                                             << "bn"
                                             << "en";
}

void TestQuizController::languageChoice()
{
    QFETCH(QByteArray, languages);
    QFETCH(QString, defaultLanguage);
    QFETCH(QString, stored);
    QFETCH(QString, display);
    QFETCH(QString, expected);
    const Json def = defaultLanguage.isNull() ? Json() : Json(defaultLanguage.toStdString());
    const kp::Quiz quiz = quizWith(Json::parse(languages.constData()), def);
    QCOMPARE(kp::QuizController::chooseLanguage(quiz, optText(stored), optText(display)), optText(expected));
}

void TestQuizController::chosenLanguageIsStoredOnlyBySetLang()
{
    Fixture f;
    // The display language is set and awaited before the quiz opens, because the opening picks the
    // language from it.
    kp::test::await(f.settings->setLocale(QStringLiteral("ar")));
    Json q = quizJson(0);
    q["languages"] = Json::array({lang("en"), lang("ar", "rtl")});
    q["default_language"] = "en";
    // Only the first question gets a translation, which is enough to see the text switch with the
    // language below.
    q["questions"][0]["translations"] = {{"ar", "السؤال الأول"}};
    f.serve(q);
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    QCOMPARE(quiz->langText(), QStringLiteral("ar")); // the display language
    QVERIFY(quiz->langRtl());
    QCOMPARE(quiz->questionText(), QStringLiteral("السؤال الأول"));
    // Opening in Arabic was a choice made for the learner, not by them, so nothing is stored yet.
    // The key ends in the quiz's id, 701.
    QVERIFY(f.stored("quiz_lang_701").is_null());

    quiz->setLang(QStringLiteral("en"));
    QCOMPARE(quiz->questionText(), QStringLiteral("Question 1"));
    QVERIFY(!quiz->langRtl());
    QCOMPARE(f.stored("quiz_lang_701"), Json("en"));

    // The next opening starts from the stored choice.
    f.router->back();
    quiz = f.open();
    QVERIFY(quiz);
    // The display language is still Arabic and ranks above the quiz's default, so "en" can only
    // come from the stored choice.
    QCOMPARE(quiz->langText(), QStringLiteral("en"));
}

void TestQuizController::isAnswered_data()
{
    // The word is not valid JSON, so it can't be mistaken for a real value; the test turns it into
    // a null Json.
    QTest::addColumn<QByteArray>("value"); // "absent": no key
    QTest::addColumn<bool>("answered");
    QTest::newRow("absent") << QByteArray("absent") << false;
    QTest::newRow("empty text") << QByteArray(R"("")") << false;
    QTest::newRow("only spaces") << QByteArray(R"("  \t ")") << false;
    QTest::newRow("text") << QByteArray(R"(" debit ")") << true;
    QTest::newRow("option id") << QByteArray("12") << true;
    // Zero is a real option id. A check for a truthy value would count this question as
    // unanswered.
    QTest::newRow("option id 0") << QByteArray("0") << true;
    QTest::newRow("empty list") << QByteArray("[]") << false;
    QTest::newRow("list") << QByteArray("[3]") << true;
    QTest::newRow("empty map") << QByteArray("{}") << false;
    // One pair is enough: a matching question counts as answered before all of its pairs are made.
    QTest::newRow("one of three matches") << QByteArray(R"({"17":18})") << true;
}

void TestQuizController::isAnswered()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, answered);
    const Json v = value == "absent" ? Json() : Json::parse(value.constData());
    QCOMPARE(kp::QuizController::isAnswerGiven(v), answered);
}

void TestQuizController::typeLabel_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    QTest::newRow("mcq") << "en"
                         << "mcq"
                         << "Multiple choice";
    QTest::newRow("true_false") << "en"
                                << "true_false"
                                << "True / False";
    QTest::newRow("short_answer") << "en"
                                  << "short_answer"
                                  << "Short answer";
    // A type without a label of its own shows its code with the underscores turned into spaces.
    // The Arabic row below shows that such text isn't translated either.
    QTest::newRow("unknown") << "en"
                             << "drag_and_drop"
                             << "drag and drop";
    QTest::newRow("mcq in Arabic") << "ar"
                                   << "mcq"
                                   << "اختيار من متعدد";
    QTest::newRow("unknown stays untranslated") << "ar"
                                                << "case_study"
                                                << "case study";
}

void TestQuizController::typeLabel()
{
    QFETCH(QString, language);
    QFETCH(QString, type);
    QFETCH(QString, label);
    // The Arabic table is installed for the English rows too; the language set next decides
    // whether it is used. init() sets English again before the next row.
    kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), kp::test::arabicTable());
    kp::TranslationTable::instance()->setLanguage(language);
    QCOMPARE(kp::QuizController::typeLabel(type), label);
}

// A question's marks as the marks writer shows them: no wrapped-round
// count for a number past any count.
void TestQuizController::questionMarksShown_data()
{
    QTest::addColumn<Json>("marks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a count") << Json(2) << "2";
    // A half rounds up, so 2.5 reads as 3.
    QTest::newRow("a decimal rounds") << Json(2.5) << "3";
    // 1e308 doesn't fit any integer type, and converting it would give a meaningless number, so a
    // dash is shown.
    QTest::newRow("past any count") << Json(1e308) << QStringLiteral("—");
    QTest::newRow("far below") << Json(-1e308) << QStringLiteral("—");
}

void TestQuizController::questionMarksShown()
{
    QFETCH(Json, marks);
    QFETCH(QString, shown);
    Fixture f;
    Json q = question(1, "mcq", Json::array({option(11, "A")}));
    // The marks are replaced after the question is built, so that each row can send a number
    // question() might not produce.
    q["marks"] = marks;
    f.serve(quizJson(1, Json::object(), Json::array({q})));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    QCOMPARE(quiz->property("questionMarksText").toString(), shown);
}

void TestQuizController::countdownStart_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QVariant>("remaining");
    QTest::newRow("one minute") << 1 << QVariant(60);
    QTest::newRow("75 minutes") << 75 << QVariant(4500);
    // An invalid QVariant stands for no countdown at all, which is not the same as a countdown at
    // 0. Negative minutes are treated like none.
    QTest::newRow("no limit") << 0 << QVariant();
    QTest::newRow("negative") << -3 << QVariant();
}

void TestQuizController::countdownStart()
{
    QFETCH(int, minutes);
    QFETCH(QVariant, remaining);
    Fixture f;
    f.serve(quizJson(minutes));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    QCOMPARE(quiz->remainingVariant(), remaining);
    // Whether a remaining time is expected also tells whether the quiz counts down and, after the
    // 24 hours below, whether it submits by itself.
    QCOMPARE(quiz->isCounting(), remaining.isValid());
    // The minutes don't roll over into hours: 4500 seconds read 75:00, not 1:15:00.
    if (minutes == 75)
        QCOMPARE(quiz->remainingText(), QStringLiteral("75:00"));
    // Without a limit the time never runs out.
    f.clock.advance(std::chrono::hours(24));
    quiz->tick();
    QCOMPARE(quiz->isSubmitting(), remaining.isValid());
    // A quiz that has run out keeps a valid remaining time while it submits; it doesn't turn into
    // a quiz without a limit.
    QCOMPARE(quiz->remainingVariant().isValid(), remaining.isValid());
    QTRY_VERIFY(!quiz->isSubmitting()); // refused here: nothing left in flight
}

void TestQuizController::countdownSubmitsOnTheTickAfterTheLastSecond()
{
    Fixture f;
    f.serve(quizJson(1));
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(resultJson(true)));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    // 59 ticks of one second out of 60 leave exactly one, the last value at which the quiz must
    // not submit yet.
    for (int i = 1; i <= 59; ++i) {
        f.clock.advance(1s);
        quiz->tick();
    }
    QCOMPARE(quiz->remaining(), std::optional<int>(1));
    QCOMPARE(quiz->remainingText(), QStringLiteral("00:01"));
    QVERIFY(!quiz->isSubmitting());

    f.clock.advance(1s);
    quiz->tick();
    QVERIFY(quiz->isSubmitting());
    QCOMPARE(quiz->remaining(), std::optional<int>(1)); // never 0
    QTRY_COMPARE(f.router->currentName(), QStringLiteral("/quiz-result"));
    QCOMPARE(f.submits().size(), 1);
    const Json body = f.submits().first().json();
    // The countdown marks its submission as automatic. The learner's own press sends false, as the
    // test of competing submissions checks.
    QCOMPARE(body["auto_submitted"], Json(true));
    QCOMPARE(body["attempt_id"], Json(555));
    // The parsed result travels as the route's argument, so the result screen can be filled from
    // the reply to the submission.
    const auto result = kp::routeargs::record<kp::QuizResult>(f.router->currentArguments());
    QVERIFY(result);
    QCOMPARE(result->attemptId, std::optional<qint64>(555));
    QCOMPARE(f.router->depth(), 2); // replaced, not pushed over the quiz
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Time's up — your answers were submitted."));
}

void TestQuizController::stallShowsTheTimeLost()
{
    Fixture f;
    f.serve(quizJson(1));
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(resultJson(true)));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    f.clock.advance(1s);
    quiz->tick();
    QCOMPARE(quiz->remaining(), std::optional<int>(59));
    // A stalled loop: no tick for 30 s.
    f.clock.advance(30s);
    quiz->tick();
    // The time left comes from the clock, not from counting ticks: 31 of 60 seconds are gone after
    // two ticks, and 29 are left.
    QCOMPARE(quiz->remaining(), std::optional<int>(29));
    // A tick that comes a little late still shows the whole seconds left.
    f.clock.advance(1050ms);
    quiz->tick();
    // 32.05 seconds have passed, so 27.95 are left, and a part of a second is rounded up to 28.
    // Rounding down would make the badge skip a number whenever a tick is late.
    QCOMPARE(quiz->remaining(), std::optional<int>(28));
    // Shown again after a while away, the badge is right at once.
    f.clock.advance(8s);
    f.lifecycle->setState(kp::AppLifecycle::State::Hidden);
    // No tick() is called here, so the return to Resumed has to refresh the time itself. 40.05
    // seconds have passed, and the 19.95 left show as 20.
    f.lifecycle->setState(kp::AppLifecycle::State::Resumed);
    QCOMPARE(quiz->remaining(), std::optional<int>(20));
    // The machine slept past the deadline: the next tick submits.
    f.clock.advance(10min);
    quiz->tick();
    QVERIFY(quiz->isSubmitting());
    QTRY_COMPARE(f.router->currentName(), QStringLiteral("/quiz-result"));
    QCOMPARE(f.submits().size(), 1);
}

// Three causes compete: the learner's press, the deadline, and a violation reply that orders a
// submission. The first to start wins, and the others must neither send a second request nor
// change what the first one said.
void TestQuizController::pressCountdownAndForcedSubmitSendOnePost()
{
    Fixture f;
    f.serve(quizJson(1, proctored()));
    f.server().on("POST", QStringLiteral("/api/v1/quiz-attempts/555/violation"),
                  Reply::ok({{"violations", 3}, {"remaining", 0}, {"force_submit", true}}).after(100ms));
    // The delay is longer than the report's 100 ms, so the forced order comes back while this
    // submission is still in flight.
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(resultJson()).after(400ms));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);

    f.lifecycle->setState(State::Hidden); // the report that will force the submission
    // The report must have reached the server before the press, because reports stop once a
    // submission is under way.
    QVERIFY(QTest::qWaitFor([&] { return f.reports().size() == 1; }, 5000));
    // The submission is started but not awaited, so the deadline can fall while it is pending.
    kp::launch(quiz, quiz->submit(false)); // the learner's press
    f.clock.advance(61s);
    quiz->tick(); // the countdown, at the same moment
    QVERIFY(quiz->isSubmitting());
    QTRY_COMPARE(quiz->violations(), 3); // the forced one landed meanwhile
    QVERIFY(quiz->isSubmitting());
    QTRY_COMPARE(f.router->currentName(), QStringLiteral("/quiz-result"));
    QCOMPARE(f.submits().size(), 1);
    // The flag is that of the press, which came first, even though the deadline passed before the
    // reply.
    QCOMPARE(f.submits().first().json()["auto_submitted"], Json(false));
    QVERIFY(f.overlays->toastText() != QStringLiteral("Too many integrity violations — submitting your quiz."));
}

void TestQuizController::failedSubmitKeepsAnswersAndStopsTheTimer()
{
    Fixture f;
    f.serve(quizJson(1));
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"),
                  Reply::json(refusal("The attempt has closed."), 422));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    // One answer of each kind: a single option, a list of options, and a text of spaces alone. The
    // copy taken below is compared after the refusal to show that nothing was lost.
    quiz->chooseOption(1, 12);
    quiz->toggleOption(2, 23);
    quiz->setTextAnswer(3, QStringLiteral("  "));
    const QMap<qint64, Json> answers = quiz->answers();
    // 20 of the 60 seconds pass before the submission, which leaves the 40 that must still show at
    // the end.
    f.clock.advance(20s);
    quiz->tick();

    kp::launch(quiz, quiz->submit(false));
    QTRY_VERIFY(!quiz->isSubmitting());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The attempt has closed."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(f.router->currentName(), QStringLiteral("/quiz"));
    QCOMPARE(quiz->answers(), answers);
    // Question ids become text keys, as JSON requires, while option ids stay numbers. The multiple
    // choice is sent as a list even with one option ticked.
    QCOMPARE(f.submits().first().json()["answers"], Json::parse(R"({"1":12,"2":[23],"3":"  "})"));
    QCOMPARE(quiz->answeredCount(), 2); // spaces are sent, yet unanswered

    // The countdown stays stopped: past the deadline nothing is sent again.
    QVERIFY(!quiz->isCounting());
    f.clock.advance(5min);
    quiz->tick();
    // The time stays where the submission stopped it, although the clock is now far past the
    // deadline.
    QCOMPARE(quiz->remaining(), std::optional<int>(40));
    QVERIFY(!quiz->isSubmitting());
    QCOMPARE(f.submits().size(), 1);
}

void TestQuizController::acceptedSubmissionWithAnUnreadableReply_data()
{
    QTest::addColumn<bool>("attempt");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("route");     // where the learner lands
    QTest::addColumn<QVariant>("argument"); // that route's argument

    // This is valid JSON, but "yes" stands where a true or false belongs, so the review can't be
    // read into a result.
    const QByteArray badReview = R"({"attempt_id":555,"review":[{"id":1,"is_correct":"yes"}]})";
    // The route gets the attempt's id in place of a parsed result, which is enough to tell the
    // result screen which attempt to show.
    QTest::newRow("the attempt's result") << true << badReview << "/quiz-result" << QVariant(qint64(555));
    QTest::newRow("review not a list") << true << QByteArray(R"({"review":"pending"})") << "/quiz-result"
                                       << QVariant(qint64(555));
    // The reply still carries attempt_id 555, yet the learner lands on /home: the id is taken from
    // the quiz as loaded, not from a reply that can't be read.
    QTest::newRow("no attempt: the course") << false << badReview << "/home" << QVariant();
}

// The server took the answers (it answered 2xx) but its reply can't be read:
// the learner is told they were submitted and sees what can be read.
void TestQuizController::acceptedSubmissionWithAnUnreadableReply()
{
    QFETCH(bool, attempt);
    QFETCH(QByteArray, reply);
    QFETCH(QString, route);
    QFETCH(QVariant, argument);
    Fixture f;
    Json q = quizJson(0);
    if (!attempt)
        q.erase("attempt_id");
    f.serve(q);
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(Json::parse(reply.constData())));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    quiz->chooseOption(1, 11);
    kp::launch(quiz, quiz->submit(false));
    QTRY_COMPARE(f.router->currentPath(), route);
    QCOMPARE(f.router->currentArguments(), argument);
    // The result replaces the quiz above /home, so the depth stays 2. Without a result the quiz is
    // just closed, and /home alone is left.
    QCOMPARE(f.router->depth(), route == QLatin1String("/home") ? 1 : 2);
    QCOMPARE(f.submits().size(), 1);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Your answers were submitted."));
    QVERIFY(!f.overlays->isToastError());
}

void TestQuizController::lifecycleStates_data()
{
    QTest::addColumn<QByteArray>("proctoring");
    QTest::addColumn<QList<State>>("states");
    QTest::addColumn<int>("reports");

    const QByteArray on = proctored().dump().c_str();
    // Hidden and Paused are each reported, so one after the other gives two reports. Inactive
    // alone gives none, since it can be a mere loss of focus.
    QTest::newRow("hidden") << on << QList<State>{State::Hidden} << 1;
    QTest::newRow("paused") << on << QList<State>{State::Paused} << 1;
    QTest::newRow("inactive") << on << QList<State>{State::Inactive} << 0;
    QTest::newRow("focus lost and back") << on << QList<State>{State::Inactive, State::Resumed} << 0;
    QTest::newRow("hidden then paused") << on << QList<State>{State::Hidden, State::Paused} << 2;
    // Three entries into Hidden give three reports; the Inactive and Resumed steps between them
    // add nothing.
    QTest::newRow("minimised three times")
        << on << QList<State>{State::Inactive, State::Hidden,  State::Resumed, State::Inactive,
                              State::Hidden,   State::Resumed, State::Hidden}
        << 3;
    // Both flags are needed: enabled without tab detection reports nothing, nor does tab detection
    // without enabled, as the next row shows.
    QTest::newRow("no tab detection") << QByteArray(R"({"enabled":true,"detect_tab_switch":false})")
                                      << QList<State>{State::Hidden} << 0;
    QTest::newRow("not enabled") << QByteArray(R"({"detect_tab_switch":true})") << QList<State>{State::Hidden} << 0;
}

void TestQuizController::lifecycleStates()
{
    QFETCH(QByteArray, proctoring);
    QFETCH(QList<State>, states);
    QFETCH(int, reports);
    Fixture f;
    f.serve(quizJson(0, Json::parse(proctoring.constData())));
    f.server().on("POST", QStringLiteral("/api/v1/quiz-attempts/555/violation"),
                  Reply::ok({{"violations", 1}, {"remaining", 2}}));
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(resultJson()));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    for (State s : states)
        f.lifecycle->setState(s);
    // Without this wait a count of zero would prove little, since an unwanted report could still
    // be on its way.
    awaitSentinel(f, 150ms);
    QCOMPARE(f.reports().size(), reports);
    for (const Request &r : f.reports())
        QCOMPARE(r.json(),
                 Json::parse(R"({"type":"app_backgrounded","detail":"The app left the foreground during the quiz"})"));

    // Closed, the quiz hears no more.
    f.router->back();
    // Going through Resumed first makes the next Hidden a real change of state; repeating the
    // state it is already in might not be announced at all.
    f.lifecycle->setState(State::Resumed);
    f.lifecycle->setState(State::Hidden);
    awaitSentinel(f, 150ms);
    QCOMPARE(f.reports().size(), reports);
}

void TestQuizController::twoQuickViolationsOneDialog()
{
    Fixture f;
    f.serve(quizJson(0, proctored()));
    const QString path = QStringLiteral("/api/v1/quiz-attempts/555/violation");
    // The two single replies are used up in order by the first two reports, and a third report
    // falls through to the lasting one below. The different delays keep the replies from landing
    // together.
    f.server().once("POST", path, Reply::ok({{"violations", 1}, {"remaining", 2}}).after(50ms));
    f.server().once("POST", path, Reply::ok({{"violations", 2}, {"remaining", 1}}).after(200ms));
    f.server().on("POST", path, Reply::ok({{"violations", 3}}));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    f.lifecycle->setState(State::Hidden);
    f.lifecycle->setState(State::Resumed);
    f.lifecycle->setState(State::Hidden);
    QTRY_COMPARE(quiz->violations(), 2);
    QCOMPARE(f.reports().size(), 2);
    QCOMPARE(f.overlays->pendingCount(), 1);
    QCOMPARE(f.modal().value("title").toString(), QStringLiteral("Integrity warning"));
    // The dialog keeps the text of the first report, with 2 warnings left, while the counter below
    // has moved on to the second. A reply that lands while a warning is open adds to the count but
    // opens no further dialog.
    QCOMPARE(f.modal().value("text").toString(),
             QStringLiteral("The app left the foreground during the quiz. Remaining warnings: 2."));
    QCOMPARE(quiz->violationText(), QStringLiteral("2/3"));

    // Once it is closed, the next report may warn again; without a count
    // left the text is the sentence alone.
    f.overlays->answerDialog(f.modal().value("id").toInt(), 0);
    QTRY_COMPARE(f.overlays->pendingCount(), 0);
    f.lifecycle->setState(State::Resumed);
    f.lifecycle->setState(State::Hidden);
    QTRY_COMPARE(f.overlays->pendingCount(), 1);
    // The third reply has no "remaining", so the count is left out, and with it the full stop that
    // would separate the two sentences.
    QCOMPARE(f.modal().value("text").toString(), QStringLiteral("The app left the foreground during the quiz"));
}

void TestQuizController::violationReplyDuringSubmissionOnlyCounts()
{
    Fixture f;
    f.serve(quizJson(1, proctored()));
    f.server().on("POST", QStringLiteral("/api/v1/quiz-attempts/555/violation"),
                  Reply::ok({{"violations", 1}, {"remaining", 2}}).after(100ms));
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(resultJson()).after(500ms));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    f.lifecycle->setState(State::Hidden);
    // The report has to be out before the deadline falls; once the quiz is submitting it would not
    // be sent at all.
    QVERIFY(QTest::qWaitFor([&] { return f.reports().size() == 1; }, 5000));
    f.clock.advance(60s);
    quiz->tick(); // time runs out while the report is on its way
    // The report's reply comes after 100 ms and the submission's after 500, so the count changes
    // while the submission is pending. The same reply would open a warning at any other time.
    QTRY_COMPARE(quiz->violations(), 1);
    QVERIFY(quiz->isSubmitting());
    QCOMPARE(f.overlays->pendingCount(), 0);
    // Reports stop once the answers are on their way.
    f.lifecycle->setState(State::Resumed);
    f.lifecycle->setState(State::Hidden);
    QTRY_COMPARE(f.router->currentName(), QStringLiteral("/quiz-result"));
    // Going to Hidden a second time during the submission has added no report to the one sent
    // before it.
    QCOMPARE(f.reports().size(), 1);
    QCOMPARE(f.overlays->pendingCount(), 0);
}

void TestQuizController::backDuringSubmissionReplacesNoRoute()
{
    Fixture f;
    f.serve(quizJson(1));
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(resultJson(true)).after(200ms));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    f.clock.advance(60s);
    quiz->tick();
    // Leaving must happen after the request has reached the server. Otherwise the test could pass
    // because nothing was ever submitted.
    QVERIFY(QTest::qWaitFor([&] { return f.submits().size() == 1; }, 5000));
    f.router->back();
    QCOMPARE(f.router->currentName(), QStringLiteral("/home"));
    // The submission's reply comes after 200 ms and the sentinel after 400, so the late reply has
    // had its chance to replace /home or show its toast.
    awaitSentinel(f, 400ms);
    QCOMPARE(f.router->currentName(), QStringLiteral("/home"));
    QCOMPARE(f.router->depth(), 1);
    QVERIFY(f.overlays->toastText() != QStringLiteral("Time's up — your answers were submitted."));
}

void TestQuizController::failedLoadShowsTheFirstError()
{
    Fixture f;
    // The route refuses the load itself, so the controller exists but never gets a quiz, and the
    // server's message becomes the error text.
    f.server().on("GET", QStringLiteral("/api/v1/quizzes/701"),
                  Reply::json(refusal("You have used every attempt."), 403));
    kp::QuizController *quiz = f.open();
    QVERIFY(quiz);
    QVERIFY(!quiz->hasQuiz());
    QCOMPARE(quiz->errorText(), QStringLiteral("You have used every attempt."));
    QVERIFY(!quiz->isCounting());

    // Not a number: quiz 0, and the server's refusal.
    f.router->back();
    // The route is opened directly here so that the argument can be text that isn't a number.
    f.router->open(QStringLiteral("/quiz"), QStringLiteral("abc"));
    quiz = qobject_cast<kp::QuizController *>(f.router->currentController());
    QVERIFY(quiz);
    // This opening isn't awaited by the fixture, so the test waits for the load to end before it
    // reads the error.
    QTRY_VERIFY(!quiz->isLoading());
    QCOMPARE(quiz->quizId(), 0);
    QCOMPARE(quiz->errorText(), QStringLiteral("Not found"));
}

QTEST_MAIN(TestQuizController)
#include "tst_quiz_controller.moc"
