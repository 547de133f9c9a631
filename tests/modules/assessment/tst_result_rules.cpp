// How marks, percentages and times are written, the score colours, and the
// rules that decide what the result and merit screens show: the subject
// breakdown, the first-attempt note, a merit list's rows and an exam card's
// buttons; an assignment's badges and when its submit button takes a press.
#include "core/utils/fmt.h"
#include "data/models/assignment.h"
#include "data/models/quiz.h"
#include "framework/translation_table.h"
#include "modules/assessment/assignment_controller.h"
#include "modules/assessment/exam_calendar_controller.h"
#include "modules/assessment/grades_controller.h"
#include "modules/assessment/marks.h"
#include "modules/assessment/merit_controller.h"
#include "modules/assessment/quiz_result_controller.h"
#include "modules/assessment/submissions_controller.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

using kp::Json;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Fills in names alone and leaves the other fields at their defaults, since the breakdown rule is
// tested by name and number of subjects.
QList<kp::SubjectStat> subjects(const QStringList &names)
{
    QList<kp::SubjectStat> list;
    for (const QString &name : names) {
        kp::SubjectStat s;
        s.subject = name;
        list << s;
    }
    return list;
}

// Builds a merit board whose top rows have ranks from 1 and student ids from 101, so rank 2 is
// student 102. Marks fall by a quarter from 9.75. A meId of 0 leaves the "me" row out altogether.
// Giving meId the id of a top row makes the same learner appear in both places, which meritRows
// relies on.
kp::MeritBoard board(int topRows, qint64 meId, int meRank)
{
    Json top = Json::array();
    for (int i = 1; i <= topRows; ++i)
        top.push_back({{"rank", i},
                       {"student_id", 100 + i},
                       {"name", "Learner " + std::to_string(i)},
                       {"obtained_marks", 10 - i * 0.25},
                       {"total_marks", 10},
                       {"seconds", 60 + i}});
    Json j = {{"quiz", {{"title", "Midterm"}}}, {"top", top}};
    if (meId)
        j["me"] = {
            {"rank", meRank}, {"student_id", meId}, {"name", "Sara"}, {"obtained_marks", 6}, {"total_marks", 10}};
    return kp::MeritBoard::fromJson(j);
}

} // namespace

class TestResultRules : public QObject {
    Q_OBJECT
private slots:
    // Two tests here switch to Arabic, and a failed check returns from its function at once,
    // before the line that switches back. Setting the language before each test keeps such a
    // failure from spreading.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void wholeMarks_data();
    void wholeMarks();
    void exactMarks_data();
    void exactMarks();
    void percentTenths_data();
    void percentTenths();
    void minutesSeconds_data();
    void minutesSeconds();
    void scoreColours_data();
    void scoreColours();
    void meaningful_data();
    void meaningful();
    void meaningfulFollowsTheTranslation();
    void firstAttemptNote_data();
    void firstAttemptNote();
    void meritRows_data();
    void meritRows();
    void meritRowTexts();
    void cardButtons_data();
    void cardButtons();
    void cardFaces();
    void assignmentBadges_data();
    void assignmentBadges();
    void submitButton_data();
    void submitButton();
    void gradeChips_data();
    void gradeChips();
    void itemLines_data();
    void itemLines();
    void gradingMarks_data();
    void gradingMarks();
};

// Each value is tried as a plain number and as a percentage, which follow the same rounding. Where
// there is no number to write, both give the same dash, without a percent sign.
void TestResultRules::wholeMarks_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("percent");
    QTest::newRow("62.4 down") << 62.4 << "62"
                               << "62%";
    QTest::newRow("7.5 half up") << 7.5 << "8"
                                 << "8%";
    QTest::newRow("62.5 half up") << 62.5 << "63"
                                  << "63%";
    // Rounding -0.4 gives a negative zero, whose sign must not reach the text.
    QTest::newRow("-0.4 no minus zero") << -0.4 << "0"
                                        << "0%";
    QTest::newRow("-0.0") << -0.0 << "0"
                          << "0%";
    // Ties go away from zero on both sides: 7.5 becomes 8 and -2.5 becomes -3, not -2.
    QTest::newRow("-2.5 away from zero") << -2.5 << "-3"
                                         << "-3%";
    QTest::newRow("100") << 100.0 << "100"
                         << "100%";
    QTest::newRow("not a number") << kNaN << "—"
                                  << "—";
    QTest::newRow("infinite") << kInf << "—"
                              << "—";
    QTest::newRow("-infinite") << -kInf << "—"
                               << "—";
    // The largest 64-bit integer is about 9.22e18, so 1e19 cannot be converted, and attempting it
    // would be undefined behaviour in C++.
    QTest::newRow("beyond an integer") << 1e19 << "—"
                                       << "—";
    // This is one more than the largest signed 64-bit integer, so the upper limit itself has to be
    // refused. A double cannot hold the largest integer exactly, which makes this the first value
    // past the range.
    QTest::newRow("2^63 exactly") << 9223372036854775808.0 << "—"
                                  << "—";
    // The lower limit, unlike the upper, is a valid integer and exact as a double, so it is
    // written out. The range check is therefore not symmetric.
    QTest::newRow("-2^63 fits") << -9223372036854775808.0 << "-9223372036854775808"
                                << "-9223372036854775808%";
    QTest::newRow("large but whole") << 1e15 << "1000000000000000"
                                     << "1000000000000000%";
}

void TestResultRules::wholeMarks()
{
    QFETCH(double, value);
    QFETCH(QString, whole);
    QFETCH(QString, percent);
    QCOMPARE(kp::marks::whole(value), whole);
    QCOMPARE(kp::marks::percent(value), percent);
    // The wrapper that QML calls must give the same text as the C++ function.
    kp::MarksQml qml;
    QCOMPARE(qml.whole(value), whole);
}

// The column holds variants so that a missing mark can be given as an invalid one. Whole numbers
// are written without decimals and others with two: 9 stays "9" while 7.5 becomes "7.50".
void TestResultRules::exactMarks_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("9") << QVariant(9.0) << "9";
    QTest::newRow("7.5") << QVariant(7.5) << "7.50";
    QTest::newRow("9.25") << QVariant(9.25) << "9.25";
    QTest::newRow("33.333") << QVariant(100.0 / 3) << "33.33";
    QTest::newRow("-1.5") << QVariant(-1.5) << "-1.50";
    // The value is not whole, so it gets two decimals, rounds to zero and drops the minus. A true
    // 0, in the next row, has no decimals.
    QTest::newRow("-0.004 no minus zero") << QVariant(-0.004) << "0.00";
    QTest::newRow("0") << QVariant(0.0) << "0";
    QTest::newRow("not a number") << QVariant(kNaN) << "—";
    QTest::newRow("beyond an integer") << QVariant(1e300) << "—";
    QTest::newRow("none") << QVariant() << "—";
}

void TestResultRules::exactMarks()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    kp::MarksQml qml;
    QCOMPARE(qml.exact(value), text);
    // The C++ function takes a double and has no way to be told that a mark is missing, so that
    // row is checked through the QML wrapper alone.
    if (value.isValid())
        QCOMPARE(kp::marks::exact(value.toDouble()), text);
}

// Seconds are padded to two digits and minutes are not: 125 is 2 minutes and 5 seconds, written
// 2:05.
void TestResultRules::minutesSeconds_data()
{
    QTest::addColumn<QVariant>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("125") << QVariant(125) << "2:05";
    QTest::newRow("59") << QVariant(59) << "0:59";
    QTest::newRow("0") << QVariant(0) << "0:00";
    // Minutes are not carried into hours: 3601 seconds are 60 minutes and 1 second.
    QTest::newRow("an hour and a second") << QVariant(3601) << "60:01";
    QTest::newRow("none") << QVariant() << "—";
    // A negative time is treated like a missing one, not written with a minus sign.
    QTest::newRow("negative") << QVariant(-5) << "—";
}

void TestResultRules::minutesSeconds()
{
    QFETCH(QVariant, seconds);
    QFETCH(QString, text);
    QCOMPARE(kp::MarksQml().minutesSeconds(seconds), text);
}

// The bands begin at 50 and 75, and both limits belong to the upper band.
void TestResultRules::scoreColours_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<QColor>("colour");
    const QColor red(0xFFEF4444u), amber(0xFFF59E0Bu), green(0xFF10B981u);
    QTest::newRow("0") << 0.0 << red;
    QTest::newRow("49") << 49.0 << red;
    // The score is compared as it is, not rounded first: 49.9 would round to 50 and turn amber.
    QTest::newRow("49.9") << 49.9 << red;
    QTest::newRow("50") << 50.0 << amber;
    QTest::newRow("74") << 74.0 << amber;
    QTest::newRow("75") << 75.0 << green;
    QTest::newRow("100") << 100.0 << green;
}

void TestResultRules::scoreColours()
{
    QFETCH(double, score);
    QFETCH(QColor, colour);
    QCOMPARE(kp::marks::scoreColor(score), colour);
}

// A breakdown is pointless when there are no subjects or when the single one is the placeholder
// "General". The comparison is case sensitive, so "general" counts as a real name, and two entries
// are enough even if both are the placeholder.
void TestResultRules::meaningful_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("meaningful");
    QTest::newRow("none") << QStringList() << false;
    QTest::newRow("only General") << QStringList{"General"} << false;
    QTest::newRow("one named") << QStringList{"Tax"} << true;
    QTest::newRow("general in lower case") << QStringList{"general"} << true;
    QTest::newRow("two, one General") << QStringList{"General", "Tax"} << true;
    QTest::newRow("two General") << QStringList{"General", "General"} << true;
}

void TestResultRules::meaningful()
{
    QFETCH(QStringList, names);
    QFETCH(bool, meaningful);
    QCOMPARE(kp::subjectBreakdownMeaningful(subjects(names)), meaningful);
}

void TestResultRules::meaningfulFollowsTheTranslation()
{
    auto *table = kp::TranslationTable::instance();
    // The table is stored in the shared instance and stays there after this test, since init
    // resets the language and not the tables.
    table->setTable(QStringLiteral("ar"), {{QStringLiteral("General"), QStringLiteral("عام")}});
    table->setLanguage(QStringLiteral("ar"));
    // In Arabic the placeholder is recognised both by its translation and by the English word, as
    // the next line checks, because the name may arrive in either form.
    QVERIFY(!kp::subjectBreakdownMeaningful(subjects({QStringLiteral("عام")})));
    QVERIFY(!kp::subjectBreakdownMeaningful(subjects({QStringLiteral("General")})));
    table->setLanguage(QStringLiteral("en"));
    // Back in English the Arabic word is no longer the placeholder, so the same list becomes
    // meaningful. The rule looks the translation up at each call.
    QVERIFY(kp::subjectBreakdownMeaningful(subjects({QStringLiteral("عام")})));
}

// The note needs three things: a standing, the attempt it was ranked on, and a viewed attempt with
// a different id. If one is missing there is nothing to compare and no note.
void TestResultRules::firstAttemptNote_data()
{
    QTest::addColumn<QByteArray>("standing"); // empty: none
    QTest::addColumn<qint64>("viewed");       // 0: none
    QTest::addColumn<bool>("note");
    const QByteArray ranked41 = R"({"rank":3,"total":9,"ranked_attempt_id":41})";
    QTest::newRow("ranked on 41, viewing 57") << ranked41 << qint64(57) << true;
    QTest::newRow("ranked on 41, viewing 41") << ranked41 << qint64(41) << false;
    QTest::newRow("no attempt viewed (merit list)") << ranked41 << qint64(0) << false;
    QTest::newRow("no ranked attempt") << QByteArray(R"({"rank":3,"total":9})") << qint64(57) << false;
    QTest::newRow("no standing") << QByteArray() << qint64(57) << false;
}

void TestResultRules::firstAttemptNote()
{
    QFETCH(QByteArray, standing);
    QFETCH(qint64, viewed);
    QFETCH(bool, note);
    std::optional<kp::QuizStanding> s;
    // An empty text is not valid JSON, so it is never parsed and the standing stays absent.
    if (!standing.isEmpty())
        s = kp::QuizStanding::fromJson(Json::parse(standing.constData()));
    // The 0 in the table stands for "no attempt" and is turned into an empty optional here, so the
    // rule does not see it as an id.
    QCOMPARE(kp::standingFromAnotherAttempt(s, viewed ? std::optional<qint64>(viewed) : std::nullopt), note);
}

// Covers which rows are listed and which one is marked as the learner's. These are separate
// questions: the "me" row is listed by what the reply contains, while the mark depends on the
// signed-in user's id.
void TestResultRules::meritRows_data()
{
    QTest::addColumn<int>("topRows");
    QTest::addColumn<qint64>("meId"); // 0: no "me" row
    QTest::addColumn<int>("meRank");
    QTest::addColumn<qint64>("userId"); // 0: signed out
    QTest::addColumn<QList<int>>("ranks");
    QTest::addColumn<int>("mine"); // the learner's row, -1 for none
    // Ten top rows and the learner's own after them, so the marked row has index 10 although its
    // rank is 57.
    QTest::newRow("57th below ten") << 10 << qint64(1001) << 57 << qint64(1001)
                                    << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 57} << 10;
    // Student 102 is already second in the top list, so the "me" row must not be added again.
    // Three rows remain and the marked one is at index 1.
    QTest::newRow("inside the top") << 3 << qint64(102) << 2 << qint64(102) << QList<int>{1, 2, 3} << 1;
    // With no "me" row, the learner is still found in the top list by id: 101 is the first row,
    // index 0.
    QTest::newRow("no me row") << 2 << qint64(0) << 0 << qint64(101) << QList<int>{1, 2} << 0;
    // The "me" row is kept, as rank 9 shows, but without a signed-in user no row can be marked.
    // The next row expects the same for a user whose id matches nobody.
    QTest::newRow("signed out: listed, not mine") << 2 << qint64(1001) << 9 << qint64(0) << QList<int>{1, 2, 9} << -1;
    QTest::newRow("me row of someone else") << 2 << qint64(1001) << 9 << qint64(7) << QList<int>{1, 2, 9} << -1;
    // The learner's row is listed even when the top is empty. The merit controller's isEmpty() is
    // a different matter: meritFailureAndRetry expects it to be true for such a board.
    QTest::newRow("empty top keeps me") << 0 << qint64(1001) << 5 << qint64(1001) << QList<int>{5} << 0;
}

void TestResultRules::meritRows()
{
    QFETCH(int, topRows);
    QFETCH(qint64, meId);
    QFETCH(int, meRank);
    QFETCH(qint64, userId);
    QFETCH(QList<int>, ranks);
    QFETCH(int, mine);
    const QList<kp::MeritLine> lines =
        kp::MeritLine::of(board(topRows, meId, meRank), userId ? std::optional<qint64>(userId) : std::nullopt);
    QList<int> got;
    int gotMine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        got << lines.at(i).rank;
        if (lines.at(i).mine) {
            // The comparison fails and leaves the function as soon as a second row is marked,
            // because gotMine then already holds an index.
            QCOMPARE(gotMine, -1); // one row at most
            gotMine = i;
        }
    }
    QCOMPARE(got, ranks);
    QCOMPARE(gotMine, mine);
}

void TestResultRules::meritRowTexts()
{
    // Makes a line from a single row, with the "mine" flag given directly, so the texts can be
    // checked without a board or a user.
    const auto line = [](const char *json) {
        return kp::MeritLine::of(kp::MeritRow::fromJson(Json::parse(json)), false);
    };
    const kp::MeritLine quarter = line(R"({"rank":1,"obtained_marks":9.25,"total_marks":10,"seconds":125})");
    QCOMPARE(quarter.marks, QStringLiteral("9.25/10"));
    QCOMPARE(quarter.time, QStringLiteral("2:05"));
    // Rank 1 is on the podium and rank 4, below, is not.
    QVERIFY(quarter.podium);
    const kp::MeritLine whole = line(R"({"rank":4,"obtained_marks":9,"total_marks":10})");
    QCOMPARE(whole.marks, QStringLiteral("9/10"));
    QCOMPARE(whole.time, QStringLiteral("—"));
    QVERIFY(!whole.podium);
    // Each side of the slash is formatted on its own, so a fractional total gets its two decimals
    // as well.
    QCOMPARE(line(R"({"rank":0,"obtained_marks":7.5,"total_marks":12.5})").marks, QStringLiteral("7.50/12.50"));
}

// The section a card stands in and the exam's own status are given separately, because the buttons
// depend on both. An empty text means that the button is absent.
void TestResultRules::cardButtons_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("exam");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("merit");
    QTest::newRow("live, fresh") << "live" << QByteArray(R"({"status":"live"})") << "Start test"
                                 << "" << false;
    // The "open" status allows a start just as "live" does. With no max_attempts, three used
    // attempts do not block another one but change the label to Retake.
    QTest::newRow("live, open status, unlimited, tried")
        << "live" << QByteArray(R"({"status":"open","attempts_used":3,"first_attempt_id":5})") << "Retake"
        << "View results" << false;
    // Two attempts used out of two leave nothing to start, while the first attempt's results stay
    // available.
    QTest::newRow("live, attempts spent")
        << "live" << QByteArray(R"({"status":"live","attempts_used":2,"max_attempts":2,"first_attempt_id":5})") << ""
        << "View results" << false;
    // Standing in the live section is not enough: an exam whose status has ended cannot be
    // started.
    QTest::newRow("live section, ended status: no start") << "live" << QByteArray(R"({"status":"ended"})") << ""
                                                          << "" << false;
    // The section wins over the data: the status would allow a start, and there are an attempt and
    // a merit list, yet an upcoming card shows no button.
    QTest::newRow("upcoming hides its attempt")
        << "upcoming" << QByteArray(R"({"status":"live","first_attempt_id":5,"merit_list":true})") << ""
        << "" << false;
    // With results withheld the button still has a label, but it says that the work was handed in
    // and promises no results.
    QTest::newRow("pending, withheld: only Submitted")
        << "pending" << QByteArray(R"({"status":"live","first_attempt_id":5,"results_published":false})") << ""
        << "Submitted" << false;
    QTest::newRow("past with merit list")
        << "past" << QByteArray(R"({"status":"ended","first_attempt_id":5,"merit_list":true})") << ""
        << "View results" << true;
    // The merit list does not depend on having taken part, so it is offered without an attempt,
    // while the results button is not.
    QTest::newRow("past, merit list, never sat")
        << "past" << QByteArray(R"({"status":"ended","merit_list":true})") << ""
        << "" << true;
    // The same flag that gives a past exam its merit list button has no effect while the exam is
    // pending.
    QTest::newRow("pending with merit list: none") << "pending" << QByteArray(R"({"merit_list":true})") << ""
                                                   << "" << false;
}

void TestResultRules::cardButtons()
{
    QFETCH(QString, section);
    QFETCH(QByteArray, exam);
    QFETCH(QString, start);
    QFETCH(QString, results);
    QFETCH(bool, merit);
    const kp::ExamCardButtons b =
        kp::ExamCardButtons::of(kp::CalendarExam::fromJson(Json::parse(exam.constData())), section);
    QCOMPARE(b.start, start);
    QCOMPARE(b.results, results);
    QCOMPARE(b.meritList, merit);
}

void TestResultRules::cardFaces()
{
    // The badge follows the exam's own status; the tile takes the first date present.
    const kp::ExamCard open =
        kp::ExamCard::of(kp::CalendarExam::fromJson(Json::parse(R"({"status":"open","duration_minutes":45,
            "available_until":"2026-03-07T10:00:00Z","result_publish_at":"2026-03-09T10:00:00Z"})")),
                         QStringLiteral("live"));
    QCOMPARE(open.statusLabel, QStringLiteral("Live now"));
    QCOMPARE(open.statusColor, QColor(0xFF10B981u));
    QCOMPARE(open.durationLabel, QStringLiteral("45 min"));
    const QDateTime until = QDateTime::fromString(QStringLiteral("2026-03-07T10:00:00Z"), Qt::ISODate);
    // With no opening date the tile falls to the closing date, the 7th, and not to the publish
    // date, the 9th. The expected day is converted to local time because the zone can move it to a
    // neighbouring day.
    QCOMPARE(open.day, QString::number(until.toLocalTime().date().day()));
    kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
    const kp::ExamCard arabic =
        kp::ExamCard::of(kp::CalendarExam::fromJson(Json::parse(R"({"available_from":"2026-03-07T10:00:00Z"})")),
                         QStringLiteral("live"));
    // The formatter chooses the digits for the language, so the tile is compared with its output
    // and not with a fixed "7". Both start from the same moment, so their days agree.
    QVERIFY(kp::Fmt::date(until).contains(arabic.day)); // the date lines' figures
    // The check for emptiness is needed because contains() is true for an empty text, and the line
    // above would pass with no day at all.
    QVERIFY(!arabic.day.isEmpty() && !arabic.day.contains(QLatin1Char(',')));
    kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
    // Must come after the return to English: the card was made in English, while the formatter
    // uses the language set at the time of the call. The month is the first word of the date in
    // capitals.
    QCOMPARE(open.month, kp::Fmt::date(until).section(QLatin1Char(' '), 0, 0).toUpper());
    // Closing and publishing give one line each, in that order. The exam has no opening date and
    // so no line for it.
    QCOMPARE(open.dateLines.size(), 2);
    QVERIFY(open.dateLines.at(0).startsWith(QLatin1String("Closes ")));
    QVERIFY(open.dateLines.at(1).startsWith(QLatin1String("Results ")));
    QCOMPARE(open.sectionTitle, QStringLiteral("Live now"));

    const kp::ExamCard bare = kp::ExamCard::of(kp::CalendarExam::fromJson(Json::parse(R"({"status":"upcoming"})")),
                                               QStringLiteral("upcoming"));
    QCOMPARE(bare.statusLabel, QStringLiteral("Upcoming"));
    QCOMPARE(bare.statusColor, QColor(0xFF0EA5E9u));
    // Without dates or a duration these parts stay empty, with no zero or dash in their place.
    QVERIFY(bare.month.isEmpty() && bare.day.isEmpty() && bare.durationLabel.isEmpty() && bare.dateLines.isEmpty());
    const kp::ExamCard ended =
        kp::ExamCard::of(kp::CalendarExam::fromJson(Json::parse(R"({"status":"ended"})")), QStringLiteral("past"));
    QCOMPARE(ended.statusLabel, QStringLiteral("Ended"));
    QCOMPARE(ended.statusColor, QColor(0xFFF59E0Bu));
    // The section title and the status label are separate texts: a past exam is "Ended" on its
    // badge but stands under "Recent results".
    QCOMPARE(ended.sectionTitle, QStringLiteral("Recent results"));
}

// Whole values are written without a decimal and others with exactly one. The rounding goes by the
// value the double really holds, not by the decimal digits in the source, which the rows around
// ties bring out.
void TestResultRules::percentTenths_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 50.0 << "50%";
    QTest::newRow("zero") << 0.0 << "0%";
    QTest::newRow("a third") << 33.3333 << "33.3%";
    // 12.25 is exact in binary: a true tie, away from zero (printf: 12.2).
    QTest::newRow("exact tie") << 12.25 << "12.3%";
    // Rounding reaches 100, but the value was not whole to begin with, so the decimal is kept:
    // "100.0%" and not "100%".
    QTest::newRow("near a hundred") << 99.96 << "100.0%";
    // 0.05 is stored a little above 0.05.
    QTest::newRow("0.05") << 0.05 << "0.1%";
    QTest::newRow("66.66") << 66.66 << "66.7%";
    QTest::newRow("72.46") << 72.46 << "72.5%";
    // 1.15 is stored a little below 1.15, though 1.15 * 10 rounds to 11.5.
    QTest::newRow("stored below the tie") << 1.15 << "1.1%";
    // The tie goes away from zero on the negative side too, so -12.25 gives -12.3 and not -12.2.
    QTest::newRow("negative tie") << -12.25 << "-12.3%";
    QTest::newRow("not a number") << kNaN << "—";
    QTest::newRow("infinite") << kInf << "—";
}

void TestResultRules::percentTenths()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(kp::marks::pct(value), text);
    QCOMPARE(kp::MarksQml().pct(value), text);
    // Marks read by the same rule, without the sign.
    QCOMPARE(kp::MarksQml().tenths(value), text.endsWith(QLatin1Char('%')) ? text.chopped(1) : text);
}

// Every assignment here is out of 10, so the graded line differs only in the mark. A hyphen stands
// where there is no mark, unlike the long dash used for numbers elsewhere.
void TestResultRules::assignmentBadges_data()
{
    QTest::addColumn<QString>("submission"); // JSON; null: none
    QTest::addColumn<QString>("badge");      // "text/tone"; empty: none
    QTest::addColumn<QString>("graded");
    QTest::newRow("none") << "null"
                          << ""
                          << "Graded: - / 10";
    // Marks on this line are rounded to whole numbers, so 7.6 reads as 8.
    QTest::newRow("graded 7.6") << R"({"status":"reviewed","marks_obtained":7.6})"
                                << "Graded/success"
                                << "Graded: 8 / 10";
    QTest::newRow("graded without marks") << R"({"status":"reviewed"})"
                                          << "Graded/success"
                                          << "Graded: - / 10";
    // The returned status decides the badge by itself: the third attempt does not turn it into
    // "Resubmitted".
    QTest::newRow("returned") << R"({"status":"rejected","attempt":3})"
                              << "Returned/danger"
                              << "Graded: - / 10";
    QTest::newRow("first attempt") << R"({"status":"submitted","attempt":1})"
                                   << "Submitted/warning"
                                   << "Graded: - / 10";
    QTest::newRow("attempt 0 reads as 1") << R"({"status":"submitted","attempt":0})"
                                          << "Submitted/warning"
                                          << "Graded: - / 10";
    QTest::newRow("second attempt") << R"({"status":"submitted","attempt":2})"
                                    << "Resubmitted/warning"
                                    << "Graded: - / 10";
    // A status that is not recognised is treated as waiting for a grade, and the attempt number
    // then picks the word: 4 is above 1, so it reads "Resubmitted".
    QTest::newRow("unknown status waits") << R"({"status":"pending","attempt":4})"
                                          << "Resubmitted/warning"
                                          << "Graded: - / 10";
}

void TestResultRules::assignmentBadges()
{
    QFETCH(QString, submission);
    QFETCH(QString, badge);
    QFETCH(QString, graded);
    // The text "null" is parsed to a JSON null, which the assignment must read as having no
    // submission. In that case the badge text stays empty.
    const kp::Assignment a = kp::Assignment::fromJson(
        Json{{"title", "T"}, {"max_marks", 10}, {"submission", Json::parse(submission.toStdString())}});
    QString shown;
    if (a.submission) {
        const kp::assignmentView::Badge b = kp::assignmentView::submissionBadge(*a.submission);
        shown = b.text + QLatin1Char('/') + b.tone;
    }
    QCOMPARE(shown, badge);
    QCOMPARE(kp::assignmentView::gradedLine(a), graded);
}

// Being overdue blocks the button unless late work is allowed or the earlier submission was
// returned. The last two rows differ in status alone: "submitted" stays blocked and "rejected"
// opens it again.
void TestResultRules::submitButton_data()
{
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<bool>("late");
    QTest::addColumn<QString>("status"); // empty: no submission
    QTest::addColumn<bool>("enabled");
    QTest::newRow("in time") << false << false << "" << true;
    QTest::newRow("overdue, late allowed") << true << true << "" << true;
    QTest::newRow("overdue, no late work") << true << false << "" << false;
    QTest::newRow("overdue, submitted") << true << false << "submitted" << false;
    QTest::newRow("overdue, returned") << true << false << "rejected" << true;
}

void TestResultRules::submitButton()
{
    QFETCH(bool, overdue);
    QFETCH(bool, late);
    QFETCH(QString, status);
    QFETCH(bool, enabled);
    Json j = {{"title", "T"}, {"is_overdue", overdue}, {"allow_late_submission", late}};
    if (!status.isEmpty())
        j["submission"] = {{"status", status.toStdString()}};
    QCOMPARE(kp::assignmentView::submitEnabled(kp::Assignment::fromJson(j)), enabled);
}

// The table holds two kinds of JSON in one column. A "mark:" prefix says that the rest is a
// ResultMark, which is first converted to a cell, so both kinds end in the same chip rules.
void TestResultRules::gradeChips_data()
{
    QTest::addColumn<QString>("cell"); // JSON, as a GradeCell; a ResultMark with "mark:" before it
    QTest::addColumn<QString>("chip"); // "text/tone"
    // The score text is preferred when there is one, so 85 percent is not shown. The next rows
    // fall back to the percentage with up to one decimal, and then to 0%.
    QTest::newRow("graded score") << R"({"state":"graded","score":"17/20","percent":85,"passed":true})"
                                  << "17/20/success";
    QTest::newRow("graded percent") << R"({"state":"graded","percent":72.5,"passed":true})"
                                    << "72.5%/success";
    QTest::newRow("graded nothing") << R"({"state":"graded","passed":false})"
                                    << "0%/danger";
    // The colour follows the passed flag and not the percentage: without the flag even 90% is red.
    QTest::newRow("passed missing is red") << R"({"state":"graded","percent":90})"
                                           << "90%/danger";
    QTest::newRow("pending") << R"({"state":"pending"})"
                             << "To grade/warning";
    QTest::newRow("hidden") << R"({"state":"hidden"})"
                            << "Later/muted";
    QTest::newRow("overdue") << R"({"state":"overdue"})"
                             << "Missed/blueGrey";
    QTest::newRow("missing") << R"({"state":"missing"})"
                             << "—/muted";
    QTest::newRow("no state") << R"({})"
                              << "—/muted";
    // State names are compared exactly, so "Graded" is unknown and gets the same dash as a missing
    // state, although a percentage is present.
    QTest::newRow("states are lower case") << R"({"state":"Graded","percent":50})"
                                           << "—/muted";
    QTest::newRow("mark with a percent") << R"(mark:{"title":"Q","score":"8/10","percent":80,"passed":true})"
                                         << "8/10/success";
    // A percentage of 0 is still a percentage, so the mark counts as graded. It is written as "0"
    // without the sign, unlike a cell that has no score.
    QTest::newRow("mark at 0 without a score") << R"(mark:{"title":"Q","percent":0,"passed":false})"
                                               << "0/danger";
    // The missing percentage decides here: the mark is shown as missed even though its passed flag
    // is true.
    QTest::newRow("mark without a percent") << R"(mark:{"title":"Q","type":"assignment","passed":true})"
                                            << "Missed/blueGrey";
}

void TestResultRules::gradeChips()
{
    QFETCH(QString, cell);
    QFETCH(QString, chip);
    const bool mark = cell.startsWith(QLatin1String("mark:"));
    // The 5 is the length of "mark:", so what is left is plain JSON.
    const Json json = Json::parse((mark ? cell.mid(5) : cell).toStdString());
    const kp::GradeCell read =
        mark ? kp::gradeView::cellOf(kp::ResultMark::fromJson(json)) : kp::GradeCell::fromJson(json);
    const kp::gradeView::Chip c = kp::gradeView::chipOf(read);
    QCOMPARE(c.text + QLatin1Char('/') + c.tone, chip);
    // QML reads the same through GradeRules.
    const QVariantMap shown = kp::GradeRulesQml().chip(QVariant::fromValue(read));
    QCOMPARE(shown.value("text").toString() + QLatin1Char('/') + shown.value("tone").toString(), chip);
}

// The number of attempts is added only from two upwards, so one attempt or none leaves just the
// type.
void TestResultRules::itemLines_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("line");
    QTest::newRow("quiz, one attempt") << "quiz" << 1 << "Quiz";
    QTest::newRow("quiz, three attempts") << "quiz" << 3 << "Quiz · 3 attempts";
    QTest::newRow("assignment, two attempts") << "assignment" << 2 << "Assignment · 2 attempts";
    // The type here is the word "null" as a string, not a JSON null. Any type other than a quiz is
    // labelled as an assignment.
    QTest::newRow("any other type, none") << "null" << 0 << "Assignment";
}

void TestResultRules::itemLines()
{
    QFETCH(QString, type);
    QFETCH(int, attempts);
    QFETCH(QString, line);
    const kp::GradeColumn column = kp::GradeColumn::fromJson(Json{{"type", type.toStdString()}, {"title", "T"}});
    const kp::GradeCell cell = kp::GradeCell::fromJson(Json{{"state", "graded"}, {"attempts", attempts}});
    QCOMPARE(kp::gradeView::itemLine(column, cell), line);
}

// Each row gives the maximum as the sheet writes it and the mark that is sent for the typed text.
// Both ends of the range are accepted, 0 and the maximum itself.
void TestResultRules::gradingMarks_data()
{
    QTest::addColumn<QString>("assignment"); // JSON of the submission's assignment map; "none": no map
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("maximum"); // as the sheet writes it; empty: no sheet
    QTest::addColumn<QVariant>("marks");  // what is sent; null: refused
    const QVariant refused;
    QTest::newRow("zero") << R"({"max_marks":10})"
                          << "0"
                          << "10" << QVariant(0.0);
    QTest::newRow("the maximum") << R"({"max_marks":10})"
                                 << "10"
                                 << "10" << QVariant(10.0);
    // Spaces around the number are ignored.
    QTest::newRow("a decimal") << R"({"max_marks":10})"
                               << " 7.5 "
                               << "10" << QVariant(7.5);
    // The maximum is written as "7.5" and not "7.50", and typing that same text back must be
    // accepted as full marks.
    QTest::newRow("a decimal maximum, offered") << R"({"max_marks":7.5})"
                                                << "7.5"
                                                << "7.5" << QVariant(7.5);
    // Without a maximum in the assignment, 100 is used, and it is a real limit: 100 passes and
    // 100.5 is refused. The same holds when there is no assignment at all.
    QTest::newRow("100 without a maximum") << R"({"title":"A"})"
                                           << "100"
                                           << "100" << QVariant(100.0);
    QTest::newRow("no assignment at all") << "none"
                                          << "100"
                                          << "100" << QVariant(100.0);
    QTest::newRow("100.5 without a maximum") << R"({"title":"A"})"
                                             << "100.5"
                                             << "100" << refused;
    // Qt's own number parsing accepts "nan" and "inf", so a successful conversion is not enough to
    // accept a mark. NaN also compares false with both limits and would slip past a simple check
    // for being outside them.
    QTest::newRow("not a number") << R"({"max_marks":10})"
                                  << "nan"
                                  << "10" << refused;
    QTest::newRow("infinite") << R"({"max_marks":10})"
                              << "inf"
                              << "10" << refused;
    QTest::newRow("below zero") << R"({"max_marks":10})"
                                << "-1"
                                << "10" << refused;
    // The decimal sign is a point. A comma is refused as a whole and not read as 7 or 75.
    QTest::newRow("a decimal comma") << R"({"max_marks":10})"
                                     << "7,5"
                                     << "10" << refused;
    QTest::newRow("blank") << R"({"max_marks":10})"
                           << ""
                           << "10" << refused;
    // A maximum of the wrong type is not the same as a missing one: it does not fall back to 100
    // but leaves no maximum, and so no sheet to type into.
    QTest::newRow("a maximum that is text") << R"({"max_marks":"10"})"
                                            << "5"
                                            << "" << refused;
}

void TestResultRules::gradingMarks()
{
    QFETCH(QString, assignment);
    QFETCH(QString, typed);
    QFETCH(QString, maximum);
    QFETCH(QVariant, marks);
    Json j = {{"id", 1}, {"status", "submitted"}};
    // For "none" the key is left out altogether, which is a different case from an assignment that
    // lacks max_marks.
    if (assignment != QLatin1String("none"))
        j["assignment"] = Json::parse(assignment.toStdString());
    const std::optional<double> most = kp::grading::maximum(kp::Submission::fromJson(j));
    QCOMPARE(most ? kp::grading::maximumText(*most) : QString(), maximum);
    // Without a maximum there is nothing to check a typed mark against, so marksFrom is not
    // called.
    if (!most)
        return;
    const std::optional<double> read = kp::grading::marksFrom(typed, *most);
    // A refusal becomes an invalid variant, which differs from a variant holding 0.0. That keeps a
    // mark of zero apart from no mark.
    QCOMPARE(read ? QVariant(*read) : QVariant(), marks);
}

QTEST_MAIN(TestResultRules)
#include "tst_result_rules.moc"
