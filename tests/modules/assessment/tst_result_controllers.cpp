// The result, merit list and exam calendar controllers over the fake
// academy: what each fetches, once; what the result screen writes for a
// published, withheld or automatic submission and for every kind of answer;
// the error views; and where the buttons lead.
#include "results_fixture.h"

#include "core/utils/fmt.h"
#include "framework/translation_table.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QtTest>

using namespace results_test;

namespace {

// Flattens one review line into a single string so that a data row can state the mark, text and
// styling together. The order is mark, lead, arrow, text, note, tone: a mark "check", lead "Rent",
// arrow, text "Expense" and tone "good" give "[check] Rent → Expense {good}". Empty parts leave
// nothing behind, but the tone's braces are written even for a line with no text.
QString lineText(const kp::ReviewLine &l)
{
    // The space after the bracket belongs to the mark, so an unmarked line starts directly with
    // its lead.
    QString out = l.mark.isEmpty() ? QString() : QLatin1Char('[') + l.mark + QStringLiteral("] ");
    out += l.lead + (l.arrow ? QStringLiteral(" → ") : QString()) + l.text + l.note + QStringLiteral(" {") + l.tone
           + (l.strong ? QStringLiteral(",strong}") : QStringLiteral("}"));
    return out;
}

// Takes its own copy of the JSON, so a test can go on editing its object and build another result
// from it, as meritListButton does.
kp::QuizResult resultOf(Json j)
{
    return kp::QuizResult::fromJson(j);
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once per row. Each test builds
// its own Fixture, so routes and recorded requests do not carry over.
class TestResultControllers : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The translation table is a process-wide instance
    // and the expected texts below are English, so the language is set again every time.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void attemptFetchedOnce();
    void resultArgumentFetchesNothing();
    void attemptFailure();
    void malformedAttempt();
    void summaryTexts_data();
    void summaryTexts();
    void reviewForms_data();
    void reviewForms();
    void meritListButton();
    void replyAfterCloseDoesNothing();

    void meritBoard();
    void meritFailureAndRetry();
    void calendarGroupsAndButtons();
    void calendarFailureKeepsNothingShown();
};

void TestResultControllers::attemptFetchedOnce()
{
    Fixture f;
    f.server().on("GET", "/api/v1/quiz-attempts/57", Reply::ok(fixture("review.json")));
    // The type inside the variant decides what the screen does: a qint64 is an attempt id to
    // fetch, while a QuizResult, as in the next test, is shown as it is. A plain int literal would
    // put a different type in the variant, hence the cast.
    auto *c = f.open<kp::QuizResultController>(QStringLiteral("/quiz-result"), QVariant::fromValue(qint64(57)));
    QVERIFY(c);
    // Must be checked before the first waitFor, which lets the reply in and ends the loading
    // state.
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return c->hasResult(); }));
    QVERIFY(!c->isLoading());
    QCOMPARE(c->errorText(), QString());
    QCOMPARE(c->reviewCards().size(), 12);
    // Checks the model's consistency now and again on each signal it emits, so it has to stay
    // alive through the reads and the forced translation update below.
    QAbstractItemModelTester tester(c->reviewModel());
    // Reading everything the screen binds to asks nothing more.
    for (int i = 0; i < 3; ++i) {
        (void)c->percentText();
        (void)c->standing();
        (void)c->reviewModel()->data(c->reviewModel()->index(0), kp::RecordListModelBase::RecordRole);
    }
    // Announces a translation change without changing the language. Texts are worked out again,
    // and the request count that follows shows this does not fetch the attempt a second time.
    kp::TranslationTable::instance()->forceUpdate();
    QCOMPARE(f.server().requests("GET", "/api/v1/quiz-attempts/57").size(), 1);
}

void TestResultControllers::resultArgumentFetchesNothing()
{
    Fixture f;
    auto *c = f.open<kp::QuizResultController>(QStringLiteral("/quiz-result"),
                                               QVariant::fromValue(resultOf(fixture("review.json"))));
    // There is no wait between opening and this check: a result handed over as the argument has to
    // be ready at once, without passing through a loading state.
    QVERIFY(c && c->hasResult() && !c->isLoading());
    QCOMPARE(c->percentText(), QStringLiteral("62%"));
    // Asks for the requests to any path, so a fetch of something other than the attempt would fail
    // here too.
    QVERIFY(f.server().requests().isEmpty());
}

void TestResultControllers::attemptFailure()
{
    Fixture f;
    // The reply carries both a message and a field error with different texts, which shows that
    // the screen prefers the message.
    f.server().on("GET", "/api/v1/quiz-attempts/8",
                  Reply::json(Json{{"success", false},
                                   {"message", "This attempt is not yours."},
                                   {"errors", {{"attempt", Json::array({"Other text"})}}}},
                              403));
    auto *c = f.open<kp::QuizResultController>(QStringLiteral("/quiz-result"), QVariant::fromValue(qint64(8)));
    // Waits for loading to end rather than for a result, because a refused attempt never gets one
    // and the wait would run out.
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QStringLiteral("This attempt is not yours."));
    QVERIFY(!c->hasResult());
}

void TestResultControllers::malformedAttempt()
{
    Fixture f;
    Json j = fixture("review.json");
    j["review"][0]["is_correct"] = "yes"; // a verdict that is not a truth value
    f.server().on("GET", "/api/v1/quiz-attempts/57", Reply::ok(j));
    // Expects one warning, whatever its text. It has to be registered before the screen opens, and
    // Qt Test also fails the test if no such warning is written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    auto *c = f.open<kp::QuizResultController>(QStringLiteral("/quiz-result"), QVariant::fromValue(qint64(57)));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // The reply itself succeeded and brings no message to show, so a body that cannot be read ends
    // in the general text.
    QCOMPARE(c->errorText(), QStringLiteral("Something went wrong"));
    QVERIFY(!c->hasResult());
}

// Each row is a small JSON object, and what it leaves out tests the defaults: no results_published
// reads as published, no is_passed as not passed, and missing marks or percentages as 0. Values
// must be streamed in the order the columns are added.
void TestResultControllers::summaryTexts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("published");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("integrity");
    QTest::addColumn<QString>("publish"); // "@date" is the publish date as the screen writes it
    // All figures are rounded to whole numbers: 62.4 gives 62%, 7.4 gives 7, and the pass mark
    // 59.5 rounds up to 60%. The publish line is filled in for published results too, so
    // published() and not an empty line tells the two cases apart.
    QTest::newRow("passed, one violation") << QByteArray(
        R"({"obtained_marks":7.4,"total_marks":10,"percentage":62.4,"is_passed":true,"passing_score":59.5,"violations":1})")
                                           << true << "62%"
                                           << "Passed 🎉"
                                           << "7 / 10 marks · pass mark 60%"
                                           << "1 integrity violation recorded"
                                           << "Results will be published later.";
    // Both -0.4 values round to 0 and lose their minus sign, while 7.5 goes up to 8. The pass mark
    // comes from the nested quiz object here, where the row above has it at the top level.
    QTest::newRow("halves away from zero, negative marking")
        << QByteArray(R"({"obtained_marks":-0.4,"total_marks":7.5,"percentage":-0.4,"quiz":{"passing_score":50}})")
        << true << "0%"
        << "Not passed"
        << "0 / 8 marks · pass mark 50%"
        << ""
        << "Results will be published later.";
    // An automatic submission gets an integrity line even with no violations, whereas the row
    // above, with neither, expects an empty one. Zero takes the plural.
    QTest::newRow("automatic, no violations: plural with 0")
        << QByteArray(R"({"percentage":7.5,"auto_submitted":true})") << true << "8%"
        << "Not passed"
        << "0 / 0 marks · pass mark 0%"
        << "Submitted automatically · 0 integrity violations recorded"
        << "Results will be published later.";
    QTest::newRow("automatic with three violations")
        << QByteArray(R"({"auto_submitted":true,"violations":3})") << true << "0%"
        << "Not passed"
        << "0 / 0 marks · pass mark 0%"
        << "Submitted automatically · 3 integrity violations recorded"
        << "Results will be published later.";
    QTest::newRow("withheld with a date")
        << QByteArray(R"({"results_published":false,"result_publish_at":"2026-03-10T12:00:00Z"})") << false << "0%"
        << "Not passed"
        << "0 / 0 marks · pass mark 0%"
        << ""
        << "Results will be published on @date.";
    QTest::newRow("withheld without a date") << QByteArray(R"({"results_published":false})") << false << "0%"
                                             << "Not passed"
                                             << "0 / 0 marks · pass mark 0%"
                                             << ""
                                             << "Results will be published later.";
    // 1e300 does not fit a 64-bit integer, so it becomes a dash, and the percentage drops its sign
    // with it. Each figure is judged on its own: the total next to it still reads 10.
    QTest::newRow("a percentage beyond any integer")
        << QByteArray(R"({"percentage":1e300,"obtained_marks":1e300,"total_marks":10})") << true << "—"
        << "Not passed"
        << "— / 10 marks · pass mark 0%"
        << ""
        << "Results will be published later.";
}

void TestResultControllers::summaryTexts()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, published);
    QFETCH(QString, percent);
    QFETCH(QString, verdict);
    QFETCH(QString, marks);
    QFETCH(QString, integrity);
    QFETCH(QString, publish);
    Fixture f;
    auto *c = f.open<kp::QuizResultController>(QStringLiteral("/quiz-result"),
                                               QVariant::fromValue(resultOf(Json::parse(json.constData()))));
    QVERIFY(c && c->hasResult());
    QCOMPARE(c->published(), published);
    QCOMPARE(c->percentText(), percent);
    QCOMPARE(c->verdictText(), verdict);
    QCOMPARE(c->marksLine(), marks);
    QCOMPARE(c->integrityLine(), integrity);
    // The expected date is formatted at run time by the shared formatter, so the row does not
    // depend on the machine's time zone. Rows without the placeholder pass through unchanged.
    publish.replace(QStringLiteral("@date"),
                    kp::Fmt::dateTime(QDateTime::fromString(QStringLiteral("2026-03-10T12:00:00Z"), Qt::ISODate)));
    QCOMPARE(c->publishLine(), publish);
}

// The row column is an index into the review array of review.json, so the order of the twelve
// entries there is part of these expectations. An entry inserted in the middle shifts every row
// after it. The lines are in the form lineText writes.
void TestResultControllers::reviewForms_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QStringList>("lines");
    // A wrong fill-in adds a second line with the accepted answers joined by " / ". The right one
    // in the next row has just the learner's own line.
    QTest::newRow("fill-in, wrong: accepted answers")
        << 0 << "fill_blank" << false
        << QStringList{"Your answer: Revenue {bad}", "Accepted: Equity / Owner's equity {muted}"};
    QTest::newRow("fill-in, right") << 1 << "fill_blank" << true << QStringList{"Your answer: debit {good}"};
    // The two spaces after "Accepted:" are intended: one ends the lead-in before an empty list,
    // the other is put before the brace by lineText.
    QTest::newRow("fill-in, empty, no options")
        << 2 << "fill_blank" << false << QStringList{"Your answer: — {bad}", "Accepted:  {muted}"};
    QTest::newRow("ordering, right: only the learner's order")
        << 3 << "ordering" << true << QStringList{"Your order {heading}", "1. Journal {good}", "2. Ledger {good}"};
    // The id that matches no item keeps its place as an empty second entry, so the numbering runs
    // on to 3. The learner's entries are plain here, not good, and the correct order starts again
    // from 1.
    QTest::newRow("ordering, wrong: an unknown id, then the sorted order")
        << 4 << "ordering" << false << QStringList{"Your order {heading}",  "1. Receivables {plain}",  "2.  {plain}",
                                                   "3. Cash {plain}",       "Correct order {heading}", "1. Cash {good}",
                                                   "2. Receivables {good}", "3. Buildings {good}"};
    // The correct partner is added as a note to the wrong pairs only. An unanswered pair counts as
    // wrong and shows a dash in place of the choice.
    QTest::newRow("matching: right, wrong, unanswered")
        << 5 << "matching" << false
        << QStringList{"[check] Rent → Expense {good}", "[cross] Unearned → Equity  (correct: Liability) {bad}",
                       "[cross] Retained → —  (correct: Equity) {bad}"};
    // The card is expected to be correct although its one line is crossed. The verdict comes with
    // the review entry and is not worked out from the lines.
    QTest::newRow("matching, unreadable answer: all wrong")
        << 6 << "matching" << true << QStringList{"[cross] Rent → —  (correct: Expense) {bad}"};
    // The tags have to come through as ordinary characters, since the answer is the learner's own
    // text and not markup.
    QTest::newRow("short answer as plain text")
        << 7 << "text" << true << QStringList{"Your answer: <i>Matching</i> principle {plain,strong}"};
    QTest::newRow("essay without answer or verdict")
        << 8 << "text" << false << QStringList{"Your answer: — {plain,strong}"};
    QTest::newRow("multiple: correct ticked whether chosen, wrong chosen crossed")
        << 9 << "options" << false
        << QStringList{"[check] Inventory {plain,strong}", "[check] Receivables {plain,strong}",
                       "[cross] Equipment {plain,strong}", "[circle] Goodwill {plain}"};
    QTest::newRow("single choice") << 10 << "options" << true
                                   << QStringList{"[check] Balance sheet {plain,strong}",
                                                  "[circle] Income statement {plain}"};
    // With no options to list, a multiple-choice question falls back to the text form and writes
    // the answer out.
    QTest::newRow("multiple without options")
        << 11 << "text" << false << QStringList{"Your answer: Cash {plain,strong}"};
}

void TestResultControllers::reviewForms()
{
    QFETCH(int, row);
    QFETCH(QString, form);
    QFETCH(bool, correct);
    QFETCH(QStringList, lines);
    const kp::QuizResult result = resultOf(fixture("review.json"));
    // Stops the row with a clear failure if the fixture is shorter than expected, before at() is
    // called with an index out of range.
    QVERIFY(row < result.review.size());
    // Rows count from 0 and card numbers from 1, so row 0 must give card number 1.
    const kp::ReviewCard card = kp::ReviewCard::of(result.review.at(row), row + 1);
    QCOMPARE(card.number, row + 1);
    QCOMPARE(card.form, form);
    QCOMPARE(card.correct, correct);
    QStringList got;
    for (const kp::ReviewLine &l : card.lines)
        got << lineText(l);
    QCOMPARE(got, lines);
}

void TestResultControllers::meritListButton()
{
    Fixture f;
    Json j = fixture("review.json");
    auto *c = f.open<kp::QuizResultController>(QStringLiteral("/quiz-result"), QVariant::fromValue(resultOf(j)));
    QVERIFY(c->meritListShown());
    QVERIFY(c->standingNote()); // ranked on 41, viewing 57
    QVERIFY(c->breakdownShown());
    QCOMPARE(c->focusSubject(), QStringLiteral("Adjusting entries"));
    // The merit list screen fetches as it opens, so its route has to be in place before the button
    // is pressed. The 9 is the quiz id from the fixture.
    f.server().on("GET", "/api/v1/quizzes/9/merit", Reply::ok(Json{{"top", Json::array()}}));
    c->openMeritList();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/merit-list"));
    QCOMPARE(f.router->currentArguments(), QVariant::fromValue(qint64(9)));
    // Returns to the result screen, so that the replace calls below swap that screen and not the
    // merit list.
    f.router->back();

    j["merit_list"] = false;
    j["subjects"][0]["score"] = 60;
    // Swaps the current screen for one built from j as it stands at the time of the call, since j
    // is captured by reference. The earlier controller no longer belongs to the current screen, so
    // each step goes on with the returned pointer, which is null if another controller type is on
    // top.
    const auto replaced = [&] {
        f.router->replace(QStringLiteral("/quiz-result"), QVariant::fromValue(resultOf(j)));
        return qobject_cast<kp::QuizResultController *>(f.router->currentController());
    };
    auto *plain = replaced();
    QVERIFY(plain && !plain->meritListShown());
    QCOMPARE(plain->focusSubject(), QString());
    // Taken after the replacement, so the comparison covers the press alone: calling openMeritList
    // while the button is hidden must not add a screen.
    const int depth = f.router->depth();
    plain->openMeritList();
    QCOMPARE(f.router->depth(), depth);
    // Turned back on so that the missing quiz id is the one reason left for hiding the button.
    j["merit_list"] = true;
    j["quiz"].erase("id");
    auto *noQuiz = replaced();
    QVERIFY(noQuiz && !noQuiz->meritListShown());
}

void TestResultControllers::replyAfterCloseDoesNothing()
{
    Fixture f;
    // The delay keeps the reply on its way long enough for the screen to be closed first.
    f.server().on("GET", "/api/v1/quiz-attempts/57",
                  Reply::ok(fixture("review.json")).after(std::chrono::milliseconds(150)));
    kp::test::RepliesSeen seen(f.client, &f.server());
    // A QPointer turns null when its object is deleted, which lets the test watch the controller
    // go without touching a dead pointer.
    QPointer<kp::QuizResultController> c =
        f.open<kp::QuizResultController>(QStringLiteral("/quiz-result"), QVariant::fromValue(qint64(57)));
    QVERIFY(c);
    // Closing before the server has the request would not test a late reply, so the test waits
    // until it has arrived.
    QVERIFY(Fixture::waitFor([&] { return f.server().requests().size() == 1; }));
    f.router->back();
    QVERIFY(seen.waitFor(1));
    QVERIFY(Fixture::waitFor([&] { return c.isNull(); }));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
}

void TestResultControllers::meritBoard()
{
    Fixture f;
    Json top = Json::array();
    // The ids run from 3001 to 3010 and the marks from 49 down to 40. None of the ids is the
    // learner's 1001, so the learner's own row can come only from "me".
    for (int i = 1; i <= 10; ++i)
        top.push_back({{"rank", i},
                       {"student_id", 3000 + i},
                       {"name", "L" + std::to_string(i)},
                       {"obtained_marks", 50 - i},
                       {"total_marks", 50}});
    f.server().on("GET", "/api/v1/quizzes/721/merit",
                  Reply::ok(Json{{"quiz", {{"title", "Midterm"}}},
                                 {"standing", {{"rank", 57}, {"total", 240}}},
                                 {"top", top},
                                 {"me",
                                  {{"rank", 57},
                                   {"student_id", 1001},
                                   {"name", "Sara"},
                                   {"obtained_marks", 31.2},
                                   {"total_marks", 50},
                                   {"seconds", 1545}}}}));
    auto *c = f.open<kp::MeritController>(QStringLiteral("/merit-list"), QVariant::fromValue(qint64(721)));
    QVERIFY(c);
    QAbstractItemModelTester tester(c->rowsModel());
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->quizId(), qint64(721));
    QCOMPARE(c->quizTitle(), QStringLiteral("Midterm"));
    QVERIFY(!c->isEmpty());
    QVERIFY(c->standing().isValid());
    // The ten rows of the top plus the learner's, ranked 57th and therefore added at the end.
    QCOMPARE(c->rows().size(), 11);
    const kp::MeritLine &mine = c->rows().last();
    QVERIFY(mine.mine);
    QCOMPARE(mine.rank, 57);
    // A mark with a fraction gets two decimals and a whole one none, so 31.2 of 50 reads 31.20/50.
    // The 1545 seconds below are 25 full minutes and 45 seconds.
    QCOMPARE(mine.marks, QStringLiteral("31.20/50"));
    QCOMPARE(mine.time, QStringLiteral("25:45"));
    for (int i = 0; i < 10; ++i)
        QVERIFY(!c->rows().at(i).mine);
    // Signing out leaves the rows, none of them the learner's.
    kp::test::await(f.auth->signOut(false));
    QVERIFY(Fixture::waitFor([&] { return !c->rows().last().mine; }));
    QCOMPARE(c->rows().size(), 11);
}

void TestResultControllers::meritFailureAndRetry()
{
    Fixture f;
    // The refusal answers the first request and the standing route answers the next, so the reload
    // meets a different reply.
    f.server().once("GET", "/api/v1/quizzes/5/merit",
                    Reply::json(Json{{"success", false}, {"message", "Closed for now."}}, 403));
    f.server().on("GET", "/api/v1/quizzes/5/merit",
                  Reply::ok(Json{{"top", Json::array()}, {"me", {{"rank", 3}, {"student_id", 1001}}}}));
    auto *c = f.open<kp::MeritController>(QStringLiteral("/merit-list"), QVariant::fromValue(qint64(5)));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QStringLiteral("Closed for now."));
    // A failed fetch must not count as an empty list, or the screen would claim there are no
    // attempts when it does not know.
    QVERIFY(!c->isEmpty());
    c->reload();
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QString());
    QVERIFY(c->isEmpty()); // "No attempts yet." even with a row of one's own
}

void TestResultControllers::calendarGroupsAndButtons()
{
    Fixture f;
    // Groups arrive out of order and one is missing; the screen shows live,
    // upcoming, pending, past.
    f.server().on(
        "GET", "/api/v1/exams/calendar",
        Reply::ok(Json{
            {"past",
             Json::array({Json{{"id", 27}, {"status", "ended"}, {"first_attempt_id", 7005}, {"merit_list", true}}})},
            {"live",
             Json::array({Json{{"id", 21}, {"status", "open"}},
                          Json{{"id", 22}, {"status", "live"}, {"attempts_used", 1}, {"first_attempt_id", 7001}}})},
            {"pending", Json::array({Json{{"id", 24}, {"first_attempt_id", 7002}, {"results_published", false}}})}}));
    auto *c = f.open<kp::ExamCalendarController>(QStringLiteral("/exam-calendar"));
    QAbstractItemModelTester tester(c->cardsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QStringList order;
    for (const kp::ExamCard &card : c->cards())
        order << card.section + QLatin1Char(':') + QString::number(card.id);
    QCOMPARE(order, (QStringList{"live:21", "live:22", "pending:24", "past:27"}));
    // A group the reply leaves out reads as empty, with no failure.
    QVERIFY(c->sections().value(QStringLiteral("upcoming")).isEmpty());

    // Presses one button on one card, notes where it led and goes back if the screen changed, so
    // that each check starts from the calendar. The button is passed as a member pointer, which
    // lets one helper serve all three.
    const auto pressed = [&](int row, void (kp::ExamCalendarController::*press)(int)) {
        (c->*press)(row);
        const QPair<QString, QVariant> where(f.router->currentPath(), f.router->currentArguments());
        if (f.router->currentPath() != QLatin1String("/exam-calendar"))
            f.router->back();
        return where;
    };
    using Where = QPair<QString, QVariant>;
    // An invalid variant: the calendar was opened without an argument, so this is what the router
    // reports when a press leads nowhere.
    const QVariant stay;
    // Starting hands over the exam's id, while viewing results hands over the first attempt's id:
    // for row 1 that is 22 against 7001. Row 1 can still start after one attempt because it sets
    // no maximum.
    QCOMPARE(pressed(0, &kp::ExamCalendarController::start), Where("/quiz", QVariant::fromValue(qint64(21))));
    QCOMPARE(pressed(1, &kp::ExamCalendarController::start), Where("/quiz", QVariant::fromValue(qint64(22))));
    QCOMPARE(pressed(1, &kp::ExamCalendarController::viewResults),
             Where("/quiz-result", QVariant::fromValue(qint64(7001))));
    QCOMPARE(pressed(2, &kp::ExamCalendarController::start), Where("/exam-calendar", stay));
    QCOMPARE(pressed(2, &kp::ExamCalendarController::viewResults),
             Where("/quiz-result", QVariant::fromValue(qint64(7002))));
    QCOMPARE(pressed(3, &kp::ExamCalendarController::openMeritList),
             Where("/merit-list", QVariant::fromValue(qint64(27))));
    QCOMPARE(pressed(0, &kp::ExamCalendarController::openMeritList), Where("/exam-calendar", stay));
    // There are four cards, so row 9 is out of range and the press has to be ignored.
    QCOMPARE(pressed(9, &kp::ExamCalendarController::start), Where("/exam-calendar", stay));
    // The label changes while results are withheld, but the button still leads to the attempt, as
    // the press on row 2 showed.
    QCOMPARE(c->cards().at(2).resultsLabel(), QStringLiteral("Submitted"));
    QCOMPARE(c->cards().at(2).startLabel(), QString());
}

void TestResultControllers::calendarFailureKeepsNothingShown()
{
    Fixture f;
    // The first request succeeds and later ones get the 503, so the reload fails with a card
    // already on screen.
    f.server().once("GET", "/api/v1/exams/calendar", Reply::ok(Json{{"live", Json::array({Json{{"id", 21}}})}}));
    f.server().on("GET", "/api/v1/exams/calendar",
                  Reply::json(Json{{"success", false}, {"message", "Try later."}}, 503));
    auto *c = f.open<kp::ExamCalendarController>(QStringLiteral("/exam-calendar"));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->cards().size(), 1);
    c->reload();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QStringLiteral("Try later."));
    QCOMPARE(c->cards().size(), 1); // underneath the error view, as it was
    // One request for opening and one for the reload: the 503 is not tried again by itself.
    QCOMPARE(f.server().requests("GET", "/api/v1/exams/calendar").size(), 2);
}

// Supplies main(). The moc file has to be included after it because the Q_OBJECT class is declared
// in this source file and not in a header.
QTEST_MAIN(TestResultControllers)
#include "tst_result_controllers.moc"
