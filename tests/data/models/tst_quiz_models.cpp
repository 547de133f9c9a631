// Reading quizzes, results, merit lists and the exam calendar: value in, field out.
#include "data/models/quiz.h"
#include "data/show.h"

#include <QTest>

using namespace kp;
using show::checkField;
using show::columns;
using show::parse;

// Checks how quiz records are read from JSON, mostly by turning one field of the parsed record
// into text and comparing it. Each record type has a table from field name to a function that
// shows the field, and each of its data rows gives the JSON, a name from that table and the
// expected text. The test slot then passes the table and the record's fromJson() to checkField().
// readingFailures() covers the opposite case, input that must throw FormatError instead of falling
// back to a default. offIsAllOff() checks the proctoring defaults directly, without any JSON.
class QuizModels : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot ending in _data first and then calls the slot of the same name once
    // for each row, so the two names must be changed together.
    void question_data();
    void question();

    void option_data();
    void option();

    void quiz_data();
    void quiz();

    void result_data();
    void result();

    void violation_data();
    void violation();

    void merit_data();
    void merit();

    void exam_data();
    void exam();

    void calendar_data();
    void calendar();

    void readingFailures_data();
    void readingFailures();

    // Has no _data slot beside it, so it runs once.
    void offIsAllOff();
};

namespace {

// Reduces a list of records to their ids, which is enough to prove count and order: two records
// with ids 2 and 1 show as [2|1]. Works for element types whose id converts to int.
template <typename T> QString ids(const QList<T> &list)
{
    QList<int> out;
    for (const T &item : list)
        out.append(item.id);
    return show::of(out);
}

// The names here are what question_data() writes in its second column, so a row for a new field
// needs an entry here as well. Plain members go through SHOW_FIELD; nested lists and values that
// come from a method call, such as chosenPairs(), need a function of their own.
const show::Fields<QuizQuestion> questionFields = {
    SHOW_FIELD(QuizQuestion, id),
    SHOW_FIELD(QuizQuestion, question),
    SHOW_FIELD(QuizQuestion, translations),
    SHOW_FIELD(QuizQuestion, type),
    SHOW_FIELD(QuizQuestion, marks),
    SHOW_FIELD(QuizQuestion, explanation),
    SHOW_FIELD(QuizQuestion, selectedOptionId),
    SHOW_FIELD(QuizQuestion, selectedOptionIds),
    SHOW_FIELD(QuizQuestion, answerText),
    SHOW_FIELD(QuizQuestion, isCorrect),
    {QStringLiteral("options"), [](const QuizQuestion &q) { return ids(q.options); }},
    {QStringLiteral("matches"), [](const QuizQuestion &q) { return ids(q.matches); }},
    {QStringLiteral("chosenPairs"), [](const QuizQuestion &q) { return show::of(q.chosenPairs()); }},
    {QStringLiteral("textIn(ar)"), [](const QuizQuestion &q) { return q.textIn(QStringLiteral("ar")); }},
    {QStringLiteral("textIn(en)"), [](const QuizQuestion &q) { return q.textIn(QStringLiteral("en")); }},
};

const show::Fields<QuizOption> optionFields = {
    SHOW_FIELD(QuizOption, id),
    SHOW_FIELD(QuizOption, text),
    SHOW_FIELD(QuizOption, isCorrect),
    SHOW_FIELD(QuizOption, matchText),
    SHOW_FIELD(QuizOption, sortOrder),
    {QStringLiteral("textIn(ar)"), [](const QuizOption &o) { return o.textIn(QStringLiteral("ar")); }},
};

const show::Fields<Quiz> quizFields = {
    SHOW_FIELD(Quiz, title),
    SHOW_FIELD(Quiz, duration),
    SHOW_FIELD(Quiz, attemptId),
    SHOW_FIELD(Quiz, defaultLanguage),
    {QStringLiteral("questions"), [](const Quiz &q) { return ids(q.questions); }},
    {QStringLiteral("languages"),
     [](const Quiz &q) {
         // The suffix is added only for right-to-left languages, so a row shows the direction
         // without a column of its own: ar:Arabic:rtl against en:English.
         QStringList out;
         for (const auto &l : q.languages)
             out.append(l.code + QLatin1Char(':') + l.name + (l.rtl ? QStringLiteral(":rtl") : QString()));
         return show::of(out);
     }},
    {QStringLiteral("proctoring"),
     [](const Quiz &q) {
         const auto &p = q.proctoring;
         // The order of the values is fixed by this text: enabled, fullscreen, tab switch, copy
         // and paste, then the violation limit. The proctoring rows of quiz_data() depend on it,
         // so "true true false true 2" means that only tab switch detection is off among the
         // flags.
         return QStringLiteral("%1 %2 %3 %4 %5")
             .arg(show::of(p.enabled), show::of(p.requireFullscreen), show::of(p.detectTabSwitch),
                  show::of(p.blockCopyPaste), show::of(p.maxViolations));
     }},
    {QStringLiteral("rules"), [](const Quiz &q) { return show::of(q.proctoring.rules()); }},
};

// Shared by the result and merit tables, so a change of layout here changes the expected texts of
// both.
QString standing(const std::optional<QuizStanding> &s)
{
    // A missing standing must not look like one filled with zeros, which would read 0/0 p0 and so
    // on.
    if (!s)
        return QStringLiteral("<none>");
    // Each single arg() call fills the lowest marker still left, so the first three calls take %1
    // to %3 and the last call, with its three texts, takes %4 to %6. Reordering the calls would
    // put values in the wrong places.
    return QStringLiteral("%1/%2 p%3 top %4 avg %5 #%6")
        .arg(s->rank)
        .arg(s->total)
        .arg(s->percentile)
        .arg(show::of(s->topMarks), show::of(s->averageMarks), show::of(s->rankedAttemptId));
}

// Holds both kinds of passing score, title and publishing state that result_data() probes through
// fallbacks, and flattens the nested standing, review and subjects to one text each.
const show::Fields<QuizResult> resultFields = {
    SHOW_FIELD(QuizResult, attemptId),
    SHOW_FIELD(QuizResult, quizId),
    SHOW_FIELD(QuizResult, obtainedMarks),
    SHOW_FIELD(QuizResult, totalMarks),
    SHOW_FIELD(QuizResult, percentage),
    SHOW_FIELD(QuizResult, passed),
    SHOW_FIELD(QuizResult, passingScore),
    SHOW_FIELD(QuizResult, quizTitle),
    SHOW_FIELD(QuizResult, violations),
    SHOW_FIELD(QuizResult, autoSubmitted),
    SHOW_FIELD(QuizResult, resultsPublished),
    SHOW_FIELD(QuizResult, resultPublishAt),
    SHOW_FIELD(QuizResult, meritList),
    {QStringLiteral("review"), [](const QuizResult &r) { return ids(r.review); }},
    {QStringLiteral("standing"), [](const QuizResult &r) { return standing(r.standing); }},
    {QStringLiteral("subjects"),
     [](const QuizResult &r) {
         QStringList out;
         // One entry per subject, with correct, wrong and skipped between slashes. The percent
         // signs after %5 and %6 are not followed by a digit, so they stay as plain text: accuracy
         // 75 and score 70 end the entry as 75% 70%.
         for (const auto &s : r.subjects)
             out.append(QStringLiteral("%1 %2/%3/%4 %5% %6%")
                            .arg(s.subject)
                            .arg(s.correct)
                            .arg(s.wrong)
                            .arg(s.skipped)
                            .arg(s.accuracy)
                            .arg(s.score));
         return show::of(out);
     }},
};

// remaining can be empty, which stands for no limit and is different from 0 left.
const show::Fields<ViolationOutcome> violationFields = {
    SHOW_FIELD(ViolationOutcome, violations),
    SHOW_FIELD(ViolationOutcome, remaining),
    SHOW_FIELD(ViolationOutcome, forceSubmit),
};

// Used for the rows of the board and for the reader's own row, so both are compared in the same
// layout. An empty name leaves two spaces in a row, and the expected texts in merit_data() contain
// them.
QString meritRow(const MeritRow &r)
{
    // The texts are filled in by one arg() call, which replaces its markers in a single pass, so a
    // percent sign and digit inside a name would not be taken for a marker.
    return QStringLiteral("%1 #%2 %3 %4 %5/%6 %7")
        .arg(r.rank)
        .arg(r.studentId)
        .arg(r.name, show::of(r.avatar), show::of(r.obtainedMarks), show::of(r.totalMarks), show::of(r.seconds));
}

const show::Fields<MeritBoard> meritFields = {
    SHOW_FIELD(MeritBoard, quizTitle),
    {QStringLiteral("standing"), [](const MeritBoard &b) { return standing(b.standing); }},
    {QStringLiteral("top"),
     [](const MeritBoard &b) {
         QStringList out;
         for (const auto &r : b.top)
             out.append(meritRow(r));
         return show::of(out);
     }},
    {QStringLiteral("me"), [](const MeritBoard &b) { return b.me ? meritRow(*b.me) : QStringLiteral("<none>"); }},
};

// canAttempt is no JSON key in the rows; it is worked out from the status and the attempt counts,
// which is why it is shown through a function.
const show::Fields<CalendarExam> examFields = {
    SHOW_FIELD(CalendarExam, id),
    SHOW_FIELD(CalendarExam, title),
    SHOW_FIELD(CalendarExam, courseTitle),
    SHOW_FIELD(CalendarExam, status),
    SHOW_FIELD(CalendarExam, availableFrom),
    SHOW_FIELD(CalendarExam, availableUntil),
    SHOW_FIELD(CalendarExam, resultPublishAt),
    SHOW_FIELD(CalendarExam, resultsPublished),
    SHOW_FIELD(CalendarExam, durationMinutes),
    SHOW_FIELD(CalendarExam, attemptsUsed),
    SHOW_FIELD(CalendarExam, maxAttempts),
    SHOW_FIELD(CalendarExam, firstAttemptId),
    SHOW_FIELD(CalendarExam, meritList),
    {QStringLiteral("canAttempt"), [](const CalendarExam &e) { return show::of(e.canAttempt()); }},
};

// Groups are kept as pairs of name and exams. The whole list is shown to prove the order of the
// groups, while value() looks one up by name, including the name soon, which is not one of them.
const show::Fields<ExamCalendar> calendarFields = {
    {QStringLiteral("groups"),
     [](const ExamCalendar &c) {
         QStringList out;
         for (const auto &g : c.groups)
             out.append(g.first + QLatin1Char(':') + ids(g.second));
         return show::of(out);
     }},
    {QStringLiteral("past"), [](const ExamCalendar &c) { return ids(c.value(QStringLiteral("past"))); }},
    {QStringLiteral("unknown group"), [](const ExamCalendar &c) { return ids(c.value(QStringLiteral("soon"))); }},
};

} // namespace

void QuizModels::question_data()
{
    // The columns must be declared before the first row is added. Rows then give the JSON, the
    // field name and the expected text, in that order.
    columns();
    QTest::newRow("type absent is mcq") << "{}"
                                        << "type"
                                        << "mcq";
    QTest::newRow("type empty is mcq") << R"({"question_type":""})"
                                       << "type"
                                       << "mcq";
    QTest::newRow("type kept") << R"({"question_type":"matching"})"
                               << "type"
                               << "matching";
    // A null id counts as missing, so the second key is tried; without that the id would not
    // become 7.
    QTest::newRow("id null falls to question_id") << R"({"id":null,"question_id":7})"
                                                  << "id"
                                                  << "7";
    // The first key wins even though its value is a text, which is read as the number 3.
    QTest::newRow("id wins over question_id") << R"({"id":"3","question_id":7})"
                                              << "id"
                                              << "3";
    // Spaces around a number in a text are ignored.
    QTest::newRow("marks from text") << R"({"marks":" 2 "})"
                                     << "marks"
                                     << "2";
    // An element that cannot be read becomes 0 and keeps its place, so the list is as long as the
    // input: "3" gives 3, 4 stays, "x" gives 0.
    QTest::newRow("selected ids mixed") << R"({"selected_option_ids":["3",4,"x"]})"
                                        << "selectedOptionIds"
                                        << "[3|4|0]";
    // A text in place of the list is not split or wrapped; it reads as an empty list and does not
    // throw, unlike an object given for options in readingFailures_data().
    QTest::newRow("selected ids a text") << R"({"selected_option_ids":"3"})"
                                         << "selectedOptionIds"
                                         << "[]";
    QTest::newRow("selected id") << R"({"selected_option_id":"12"})"
                                 << "selectedOptionId"
                                 << "12";
    // A single id that cannot be read is left empty, not set to 0 as inside a list.
    QTest::newRow("selected id unreadable") << R"({"selected_option_id":"x"})"
                                            << "selectedOptionId"
                                            << "<none>";
    QTest::newRow("verdict true") << R"({"is_correct":true})"
                                  << "isCorrect"
                                  << "true";
    // Null means not judged yet, so it must stay apart from false. Only a boolean or null is
    // accepted here: the values "true" and 1 throw.
    QTest::newRow("verdict null") << R"({"is_correct":null})"
                                  << "isCorrect"
                                  << "<none>";
    QTest::newRow("explanation number") << R"({"explanation":5})"
                                        << "explanation"
                                        << "5";
    QTest::newRow("answer text") << R"({"answer_text":"Debit"})"
                                 << "answerText"
                                 << "Debit";
    // The ids are given in falling order, so sorting by id anywhere on the way would turn [2|1]
    // into [1|2].
    QTest::newRow("options in order") << R"({"options":[{"id":2},{"id":1}]})"
                                      << "options"
                                      << "[2|1]";
    QTest::newRow("matches") << R"({"matches":[{"id":40}]})"
                             << "matches"
                             << "[40]";
    // Blankness decides only whether a text is kept. The Arabic text keeps its outer spaces, the
    // blank English one is dropped, and the number under fr is skipped without an error.
    QTest::newRow("translations keep non-blank texts") << R"({"translations":{"ar":" نص ","en":"  ","fr":5}})"
                                                       << "translations"
                                                       << "[ar= نص ]";
    QTest::newRow("textIn uses the translation") << R"({"question":"Base","translations":{"ar":"نص"}})"
                                                 << "textIn(ar)"
                                                 << "نص";
    // The blank translation was dropped on reading, so asking for English gives the base text and
    // not an empty question.
    QTest::newRow("textIn falls back to the base text") << R"({"question":"Base","translations":{"ar":"نص","en":" "}})"
                                                        << "textIn(en)"
                                                        << "Base";
    // The answer is JSON stored inside a JSON text, so it is parsed a second time. The key 13
    // comes before 12 to prove that pairs keep the order of the answer; a container sorted by key
    // would give [12=40|13=41]. The match id may be a text or a number.
    QTest::newRow("pairs in the answer's order") << R"({"answer_text":"{\"13\":\"41\",\"12\":40}"})"
                                                 << "chosenPairs"
                                                 << "[13=41|12=40]";
    // A pair with an unusable match is kept with 0, so the left side of the pair is not lost.
    QTest::newRow("pair without a match is 0") << R"({"answer_text":"{\"12\":null,\"13\":\"x\"}"})"
                                               << "chosenPairs"
                                               << "[12=0|13=0]";
    // One bad key empties the whole result: the valid pair 12=40 is dropped together with the key
    // a.
    QTest::newRow("pairs: key not an integer") << R"({"answer_text":"{\"12\":40,\"a\":1}"})"
                                               << "chosenPairs"
                                               << "[]";
    QTest::newRow("pairs: an array") << R"({"answer_text":"[1,2]"})"
                                     << "chosenPairs"
                                     << "[]";
    // Broken JSON inside the answer gives no pairs and must not throw, as an answer text can be
    // ordinary words, like Debit above.
    QTest::newRow("pairs: not JSON") << R"({"answer_text":"{12:"})"
                                     << "chosenPairs"
                                     << "[]";
    QTest::newRow("pairs: empty text") << R"({"answer_text":""})"
                                       << "chosenPairs"
                                       << "[]";
    // The answer text is optional, so chosenPairs() has to cope with none at all as well as with
    // an empty one.
    QTest::newRow("pairs: no text") << "{}"
                                    << "chosenPairs"
                                    << "[]";
}

void QuizModels::question()
{
    checkField(questionFields, &QuizQuestion::fromJson);
}

void QuizModels::option_data()
{
    columns();
    // With both keys present the order of lookup decides, and option_text comes first.
    QTest::newRow("option_text wins") << R"({"option_text":"A","text":"B"})"
                                      << "text"
                                      << "A";
    // Null counts as missing here too, so the lookup goes on to text.
    QTest::newRow("text when option_text null") << R"({"option_text":null,"text":"B"})"
                                                << "text"
                                                << "B";
    QTest::newRow("only text") << R"({"text":"B"})"
                               << "text"
                               << "B";
    QTest::newRow("verdict false") << R"({"is_correct":false})"
                                   << "isCorrect"
                                   << "false";
    QTest::newRow("verdict absent") << "{}"
                                    << "isCorrect"
                                    << "<none>";
    QTest::newRow("match text") << R"({"match_text":"Asset"})"
                                << "matchText"
                                << "Asset";
    QTest::newRow("sort order") << R"({"sort_order":"3"})"
                                << "sortOrder"
                                << "3";
    // An option finds its translation the same way a question does, with the base text taken from
    // either key.
    QTest::newRow("textIn") << R"({"text":"B","translations":{"ar":"ب"}})"
                            << "textIn(ar)"
                            << "ب";
}

void QuizModels::option()
{
    checkField(optionFields, &QuizOption::fromJson);
}

void QuizModels::quiz_data()
{
    columns();
    QTest::newRow("title") << R"({"title":"Final"})"
                           << "title"
                           << "Final";
    QTest::newRow("duration from text") << R"({"duration":"30"})"
                                        << "duration"
                                        << "30";
    QTest::newRow("attempt id") << R"({"attempt_id":88})"
                                << "attemptId"
                                << "88";
    QTest::newRow("no attempt id") << "{}"
                                   << "attemptId"
                                   << "<none>";
    // Null gives no default language at all, not an empty code.
    QTest::newRow("default language null") << R"({"default_language":null})"
                                           << "defaultLanguage"
                                           << "<none>";
    QTest::newRow("default language") << R"({"default_language":"ar"})"
                                      << "defaultLanguage"
                                      << "ar";
    // The second question has only question_id, so this also proves that the fallback works for
    // questions inside a quiz.
    QTest::newRow("questions") << R"({"questions":[{"id":1},{"question_id":2}]})"
                               << "questions"
                               << "[1|2]";
    // The direction is compared exactly: rtl sets the flag, while RTL in capitals leaves it off.
    QTest::newRow("languages and direction")
        << R"({"languages":[{"code":"ar","name":"Arabic","direction":"rtl"},{"code":"en","name":"English","direction":"RTL"}]})"
        << "languages"
        << "[ar:Arabic:rtl|en:English]";
    QTest::newRow("proctoring missing is all off") << "{}"
                                                   << "proctoring"
                                                   << "false false false false 0";
    // A value that is not an object switches everything off and does not throw, so the result is
    // the same as for a missing key.
    QTest::newRow("proctoring a text is all off") << R"({"proctoring":"on"})"
                                                  << "proctoring"
                                                  << "false false false false 0";
    // Flags count only as JSON booleans, so the text "true" reads as false, while the limit is a
    // number and may be given as the text "2".
    QTest::newRow("proctoring read")
        << R"({"proctoring":{"enabled":true,"require_fullscreen":true,"detect_tab_switch":"true","block_copy_paste":true,"max_violations":"2"}})"
        << "proctoring"
        << "true true false true 2";
    // enabled alone restricts nothing the student could notice, so it adds no rule.
    QTest::newRow("rules: none") << R"({"proctoring":{"enabled":true}})"
                                 << "rules"
                                 << "[]";
    // Requiring fullscreen is enough to record leaving the app, even with tab switch detection
    // off. The rule is also listed although enabled is not set.
    QTest::newRow("rules: fullscreen alone records leaving") << R"({"proctoring":{"require_fullscreen":true}})"
                                                             << "rules"
                                                             << "[Leaving the app during the quiz is recorded]";
    // Pins the order of the rules and the singular for a limit of 1. The expected text is split
    // over two literals that the compiler joins into one.
    QTest::newRow("rules: singular")
        << R"({"proctoring":{"detect_tab_switch":true,"block_copy_paste":true,"max_violations":1}})"
        << "rules"
        << "[Leaving the app during the quiz is recorded|Copying quiz text is disabled|"
           "After 1 violation the quiz submits automatically]";
    // A limit on its own gives only the last rule, here in the plural.
    QTest::newRow("rules: plural") << R"({"proctoring":{"max_violations":3}})"
                                   << "rules"
                                   << "[After 3 violations the quiz submits automatically]";
}

void QuizModels::quiz()
{
    checkField(quizFields, &Quiz::fromJson);
}

void QuizModels::result_data()
{
    columns();
    // One complete result shared by the rows below, each of which looks at a single field. Each
    // piece is a raw string whose quotes need no escapes, and the pieces join into one JSON
    // object, so the comma at the end of a piece is part of the JSON. Several numbers are given as
    // texts on purpose: "5", "7.5", "30", "6.25" and "70".
    const QString full = QString::fromUtf8(
        R"({"attempt_id":"5","quiz":{"id":9,"title":"Final","passing_score":50},"obtained_marks":"7.5",)"
        R"("total_marks":10,"percentage":75,"is_passed":true,"passing_score":60,"review":[{"id":1}],)"
        R"("violations":2,"auto_submitted":true,"results_published":false,)"
        R"("result_publish_at":"2025-05-01T10:00:00Z","standing":{"rank":2,"total":"30","percentile":93,)"
        R"("top_marks":10,"average_marks":"6.25","ranked_attempt_id":5},)"
        R"("subjects":[{"subject":"Tax","correct":3,"wrong":1,"skipped":0,"accuracy":75,"score":"70","questions":4}],)"
        R"("merit_list":true})");
    QTest::newRow("attempt id") << full << "attemptId"
                                << "5";
    QTest::newRow("quiz id") << full << "quizId"
                             << "9";
    QTest::newRow("obtained from text") << full << "obtainedMarks"
                                        << "7.5";
    // Marks are fractional numbers, so a whole value is shown with a decimal: 10 becomes 10.0.
    QTest::newRow("total") << full << "totalMarks"
                           << "10.0";
    QTest::newRow("percentage") << full << "percentage"
                                << "75.0";
    QTest::newRow("passed") << full << "passed"
                            << "true";
    // The sample has 60 at the top level and 50 inside quiz, so the expected text tells which one
    // was used.
    QTest::newRow("top-level passing score wins") << full << "passingScore"
                                                  << "60.0";
    QTest::newRow("quiz title") << full << "quizTitle"
                                << "Final";
    QTest::newRow("review") << full << "review"
                            << "[1]";
    QTest::newRow("violations") << full << "violations"
                                << "2";
    QTest::newRow("auto submitted") << full << "autoSubmitted"
                                    << "true";
    QTest::newRow("withheld") << full << "resultsPublished"
                              << "false";
    QTest::newRow("publish time") << full << "resultPublishAt"
                                  << "2025-05-01T10:00:00Z";
    // Reads as rank 2 of 30, percentile 93, best marks 10.0, average 6.25 and ranked attempt 5, in
    // the layout of standing().
    QTest::newRow("standing") << full << "standing"
                              << "2/30 p93 top 10.0 avg 6.25 #5";
    // The sample's questions value of 4 does not appear, as the table shows only the counts, the
    // accuracy and the score.
    QTest::newRow("subjects") << full << "subjects"
                              << "[Tax 3/1/0 75% 70%]";
    QTest::newRow("merit list") << full << "meritList"
                                << "true";
    QTest::newRow("passing score from the quiz") << R"({"quiz":{"passing_score":60}})"
                                                 << "passingScore"
                                                 << "60.0";
    // Null must not stop the lookup; the value inside quiz is used, and it may be a text.
    QTest::newRow("passing score null falls to the quiz") << R"({"passing_score":null,"quiz":{"passing_score":"55"}})"
                                                          << "passingScore"
                                                          << "55.0";
    // Without a score in either place the result is 0.0, not an empty value.
    QTest::newRow("no passing score") << "{}"
                                      << "passingScore"
                                      << "0.0";
    // Only the JSON boolean false withholds results. The text "false" is not that boolean, so the
    // results count as published, just as when the key is missing.
    QTest::newRow("published text false stays published") << R"({"results_published":"false"})"
                                                          << "resultsPublished"
                                                          << "true";
    QTest::newRow("published missing") << "{}"
                                       << "resultsPublished"
                                       << "true";
    // Anything but an object is taken as no standing, without throwing.
    QTest::newRow("standing a number is none") << R"({"standing":3})"
                                               << "standing"
                                               << "<none>";
    // The quiz part may be something other than an object; its id and title are then empty and the
    // rest of the result is still read.
    QTest::newRow("quiz a text: no id") << R"({"quiz":"Final"})"
                                        << "quizId"
                                        << "<none>";
    QTest::newRow("quiz a text: no title") << R"({"quiz":"Final"})"
                                           << "quizTitle"
                                           << "<none>";
    // Even data that is no object at all gives a result made of defaults, so the publishing state
    // is true here as well.
    QTest::newRow("data an array: defaults") << "[1]"
                                             << "resultsPublished"
                                             << "true";
    QTest::newRow("data a text: no review") << R"("x")"
                                            << "review"
                                            << "[]";
}

void QuizModels::result()
{
    checkField(resultFields, &QuizResult::fromJson);
}

void QuizModels::violation_data()
{
    columns();
    QTest::newRow("count") << R"({"violations":"2"})"
                           << "violations"
                           << "2";
    QTest::newRow("remaining") << R"({"remaining":1})"
                               << "remaining"
                               << "1";
    // Null leaves remaining empty, meaning that there is no limit; 0 would instead say that none
    // are left.
    QTest::newRow("no limit") << R"({"remaining":null})"
                              << "remaining"
                              << "<none>";
    QTest::newRow("force") << R"({"force_submit":true})"
                           << "forceSubmit"
                           << "true";
    // Ending a quiz takes a real JSON true. The number 1 reads as false and does not throw, unlike
    // a number given for is_correct.
    QTest::newRow("force as 1 is false") << R"({"force_submit":1})"
                                         << "forceSubmit"
                                         << "false";
}

void QuizModels::violation()
{
    checkField(violationFields, &ViolationOutcome::fromJson);
}

void QuizModels::merit_data()
{
    columns();
    // The second row and me are left incomplete on purpose, so the same sample shows full values
    // next to defaults.
    const QString full = QString::fromUtf8(
        R"({"quiz":{"title":"Final"},"standing":{"rank":1},"top":[{"rank":1,"student_id":"4","name":"Sara",)"
        R"("avatar":"a.png","obtained_marks":9,"total_marks":10,"seconds":"300"},{"rank":2,"name":null}],)"
        R"("me":{"rank":1,"student_id":4}})");
    QTest::newRow("title") << full << "quizTitle"
                           << "Final";
    // Only the rank is given, so the numbers become 0 or 0.0 while the ranked attempt stays empty.
    QTest::newRow("standing") << full << "standing"
                              << "1/0 p0 top 0.0 avg 0.0 #<none>";
    QTest::newRow("top best first") << full << "top"
                                    << "[1 #4 Sara a.png 9.0/10.0 300|2 #0  <none> 0.0/0.0 <none>]";
    // Student 4 is also in the top list, yet the name Sara is not copied over: me is read only
    // from its own object.
    QTest::newRow("me") << full << "me"
                        << "1 #4  <none> 0.0/0.0 <none>";
    QTest::newRow("me a text is none") << R"({"me":"x"})"
                                       << "me"
                                       << "<none>";
    QTest::newRow("quiz title null") << R"({"quiz":{"title":null}})"
                                     << "quizTitle"
                                     << "";
    QTest::newRow("quiz a list") << R"({"quiz":[1]})"
                                 << "quizTitle"
                                 << "";
    QTest::newRow("data a number") << "5"
                                   << "top"
                                   << "[]";
}

void QuizModels::merit()
{
    checkField(meritFields, &MeritBoard::fromJson);
}

void QuizModels::exam_data()
{
    columns();
    // Open is the default status, for a missing key as well as for null, and this also decides
    // canAttempt below.
    QTest::newRow("status missing is open") << "{}"
                                            << "status"
                                            << "open";
    QTest::newRow("status null is open") << R"({"status":null})"
                                         << "status"
                                         << "open";
    QTest::newRow("status kept") << R"({"status":"ended"})"
                                 << "status"
                                 << "ended";
    QTest::newRow("title null is empty") << R"({"title":null})"
                                         << "title"
                                         << "";
    QTest::newRow("course title") << R"({"course":{"title":"Tax"}})"
                                  << "courseTitle"
                                  << "Tax";
    QTest::newRow("course title null") << R"({"course":{"title":null}})"
                                       << "courseTitle"
                                       << "<none>";
    QTest::newRow("course a text") << R"({"course":"Tax"})"
                                   << "courseTitle"
                                   << "<none>";
    QTest::newRow("window") << R"({"available_from":"2025-01-01T08:00:00Z"})"
                            << "availableFrom"
                            << "2025-01-01T08:00:00Z";
    // As with a result, only the boolean false withholds; the number 0 does not count as false.
    QTest::newRow("published unless false") << R"({"results_published":0})"
                                            << "resultsPublished"
                                            << "true";
    QTest::newRow("withheld") << R"({"results_published":false})"
                              << "resultsPublished"
                              << "false";
    QTest::newRow("duration") << R"({"duration_minutes":"45"})"
                              << "durationMinutes"
                              << "45";
    QTest::newRow("first attempt") << R"({"first_attempt_id":3})"
                                   << "firstAttemptId"
                                   << "3";
    // A maximum of 0 means no limit, so 9 used attempts do not block another one.
    QTest::newRow("live without limit") << R"({"status":"live","max_attempts":0,"attempts_used":9})"
                                        << "canAttempt"
                                        << "true";
    QTest::newRow("open with attempts left") << R"({"status":"open","max_attempts":2,"attempts_used":1})"
                                             << "canAttempt"
                                             << "true";
    // Attempts used must stay below the maximum: 1 of 2 allows another, 2 of 2 does not.
    QTest::newRow("open, all attempts used") << R"({"status":"open","max_attempts":2,"attempts_used":2})"
                                             << "canAttempt"
                                             << "false";
    // The missing status reads as open and the missing maximum as no limit, so an empty record can
    // be attempted.
    QTest::newRow("missing status counts as open") << "{}"
                                                   << "canAttempt"
                                                   << "true";
    QTest::newRow("upcoming") << R"({"status":"upcoming"})"
                              << "canAttempt"
                              << "false";
    // The status is decisive here: there is no limit on attempts, but an ended exam still cannot
    // be taken.
    QTest::newRow("ended") << R"({"status":"ended","max_attempts":0})"
                           << "canAttempt"
                           << "false";
    // The status is compared exactly, so Live in capitals is neither live nor open.
    QTest::newRow("status case matters") << R"({"status":"Live"})"
                                         << "canAttempt"
                                         << "false";
}

void QuizModels::exam()
{
    checkField(examFields, &CalendarExam::fromJson);
}

void QuizModels::calendar_data()
{
    columns();
    // The groups come out in a fixed order whatever the order of the keys, and empty ones stay in
    // the list. The JSON starts with past, which still comes last, and extra is dropped.
    QTest::newRow("four groups in order") << R"({"past":[{"id":4}],"live":[],"extra":[{"id":9}]})"
                                          << "groups"
                                          << "[live:[]|upcoming:[]|pending:[]|past:[4]]";
    // Null in place of a group's list does not stop the other groups from being read.
    QTest::newRow("null group is empty") << R"({"pending":null,"past":[{"id":1},{"id":2}]})"
                                         << "past"
                                         << "[1|2]";
    QTest::newRow("empty object") << "{}"
                                  << "groups"
                                  << "[live:[]|upcoming:[]|pending:[]|past:[]]";
    // The JSON does contain soon with an exam in it, but the name is not one of the groups, so
    // value() gives an empty list.
    QTest::newRow("unknown group is empty") << R"({"soon":[{"id":1}]})"
                                            << "unknown group"
                                            << "[]";
}

void QuizModels::calendar()
{
    checkField(calendarFields, &ExamCalendar::fromJson);
}

void QuizModels::readingFailures_data()
{
    // These rows have their own columns: record picks the reader that readingFailures() calls and
    // json is its input. There is no expected text, because every row must throw.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::newRow("question verdict a text") << "question"
                                             << R"({"is_correct":"true"})";
    QTest::newRow("question verdict a number") << "question"
                                               << R"({"is_correct":1})";
    // The verdict sits inside an option, so the error has to pass up through the question's
    // reader.
    QTest::newRow("option verdict a number") << "question"
                                             << R"({"options":[{"is_correct":0}]})";
    QTest::newRow("options an object") << "question"
                                       << R"({"options":{"id":1}})";
    QTest::newRow("match not an object") << "question"
                                         << R"({"matches":[3]})";
    // One bad element fails the whole quiz; the valid question before it is not returned alone.
    QTest::newRow("quiz question not an object") << "quiz"
                                                 << R"({"questions":[{"id":1},"q"]})";
    QTest::newRow("quiz languages a text") << "quiz"
                                           << R"({"languages":"ar"})";
    QTest::newRow("result review a text") << "result"
                                          << R"({"review":"none"})";
    // Review entries follow the same strict rule for the verdict as the questions of a quiz.
    QTest::newRow("result review verdict") << "result"
                                           << R"({"review":[{"is_correct":"yes"}]})";
    QTest::newRow("result subject not an object") << "result"
                                                  << R"({"subjects":[1]})";
    // An object is not taken as a list with one row.
    QTest::newRow("merit top an object") << "merit"
                                         << R"({"top":{"rank":1}})";
    QTest::newRow("calendar live an object") << "calendar"
                                             << R"({"live":{"id":1}})";
    // The second element is a plain number, so the failure comes after a valid exam has already
    // been met.
    QTest::newRow("calendar element a number") << "calendar"
                                               << R"({"upcoming":[{"id":1},2]})";
}

void QuizModels::readingFailures()
{
    QFETCH(QString, record);
    QFETCH(QString, json);
    // Parsed outside the checks below, so that only an exception from the record's own reader can
    // satisfy them.
    const Json value = parse(json);
    // Names other than the four compared here go to the ExamCalendar reader, so a row for another
    // record type needs a branch of its own.
    if (record == QLatin1String("question"))
        QVERIFY_THROWS_EXCEPTION(FormatError, QuizQuestion::fromJson(value));
    else if (record == QLatin1String("quiz"))
        QVERIFY_THROWS_EXCEPTION(FormatError, Quiz::fromJson(value));
    else if (record == QLatin1String("result"))
        QVERIFY_THROWS_EXCEPTION(FormatError, QuizResult::fromJson(value));
    else if (record == QLatin1String("merit"))
        QVERIFY_THROWS_EXCEPTION(FormatError, MeritBoard::fromJson(value));
    else
        QVERIFY_THROWS_EXCEPTION(FormatError, ExamCalendar::fromJson(value));
}

// These are the same defaults that the proctoring rows of quiz_data() expect for a missing or
// unreadable value.
void QuizModels::offIsAllOff()
{
    const QuizProctoring &off = QuizProctoring::off();
    QVERIFY(!off.enabled && !off.requireFullscreen && !off.detectTabSwitch && !off.blockCopyPaste);
    QCOMPARE(off.maxViolations, 0);
    // With each flag off and a limit of 0 there is nothing to tell the student, so the list has to
    // be empty rather than mention 0 violations.
    QVERIFY(off.rules().isEmpty());
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included at the end, after the class is known.
QTEST_GUILESS_MAIN(QuizModels)
#include "tst_quiz_models.moc"
