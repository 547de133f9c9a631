// Reading assignments, submissions, certificates (lenient) and gradebooks and
// results (strict): value in, field out, and the values that fail a reading.
#include "data/models/assignment.h"
#include "data/models/gradebook.h"
#include "data/show.h"

#include <QTest>

using namespace kp;
using show::checkField;
using show::columns;
using show::parse;

// Each slot is paired with the _data slot of the same name plus suffix. A row holds a JSON text,
// the name of a field and the text that field must show; the test slot hands checkField() a table
// of fields and the fromJson function to use. Only readingFailures works differently: its rows
// name a record and a JSON text that must throw.
class AssessmentModels : public QObject {
    Q_OBJECT
private slots:
    void submission_data();
    void submission();

    void assignment_data();
    void assignment();

    void certificate_data();
    void certificate();

    void gradebook_data();
    void gradebook();

    void myGrades_data();
    void myGrades();

    void myResult_data();
    void myResult();

    void readingFailures_data();
    void readingFailures();
};

namespace {

// Shows a person as id and name, for instance 4:Sara, and an absent one with the same marker that
// empty optional fields get.
QString person(const std::optional<AppUser> &u)
{
    return u ? QStringLiteral("%1:%2").arg(u->id).arg(u->name) : QStringLiteral("<none>");
}

// The names in this table are what the second column of a row refers to. Plain members come from
// SHOW_FIELD; the student has its own entry, because only id and name are of interest.
const show::Fields<Submission> submissionFields = {
    SHOW_FIELD(Submission, id),
    SHOW_FIELD(Submission, status),
    SHOW_FIELD(Submission, submissionText),
    SHOW_FIELD(Submission, submissionUrl),
    SHOW_FIELD(Submission, attempt),
    SHOW_FIELD(Submission, fileUrl),
    SHOW_FIELD(Submission, marksObtained),
    SHOW_FIELD(Submission, feedback),
    SHOW_FIELD(Submission, submittedAt),
    SHOW_FIELD(Submission, reviewedAt),
    SHOW_FIELD(Submission, assignment),
    {QStringLiteral("student"), [](const Submission &s) { return person(s.student); }},
};

const show::Fields<Assignment> assignmentFields = {
    SHOW_FIELD(Assignment, title),
    SHOW_FIELD(Assignment, description),
    SHOW_FIELD(Assignment, maxMarks),
    SHOW_FIELD(Assignment, dueDate),
    SHOW_FIELD(Assignment, allowLateSubmission),
    SHOW_FIELD(Assignment, fileUrl),
    SHOW_FIELD(Assignment, isOverdue),
    SHOW_FIELD(Assignment, submissionTypes),
    SHOW_FIELD(Assignment, canSubmit),
    {QStringLiteral("submission"),
     [](const Assignment &a) {
         // Only id and status are shown, as in #3 submitted. That is enough to tell that the
         // nested submission was read, while its own fields are tested in submission().
         return a.submission ? QStringLiteral("#%1 %2").arg(a.submission->id).arg(a.submission->status)
                             : QStringLiteral("<none>");
     }},
    {QStringLiteral("accepts"),
     [](const Assignment &a) {
         // This asks accepts() about the three known kinds instead of printing the stored list.
         // For a list of 1 and file the stored types show as [1|file], but this entry shows
         // [file].
         QStringList kinds;
         for (const char *k : {"text", "file", "url"})
             if (a.accepts(QLatin1String(k)))
                 kinds.append(QLatin1String(k));
         return show::of(kinds);
     }},
};

// Every entry here is a plain member, so none needs a function of its own.
const show::Fields<Certificate> certificateFields = {
    SHOW_FIELD(Certificate, id),       SHOW_FIELD(Certificate, number),    SHOW_FIELD(Certificate, course),
    SHOW_FIELD(Certificate, issuedAt), SHOW_FIELD(Certificate, verifyUrl), SHOW_FIELD(Certificate, linkedinUrl),
};

// Puts the five values in one fixed order: state, percent, score, passed, attempts. A full cell
// reads graded 90.0 7.5 true 2.
QString cell(const GradeCell &c)
{
    // Passing all values in one arg() call fills the places in a single pass, so a percent sign
    // inside a value is not taken for a further place.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(c.state, show::of(c.percent), show::of(c.score), show::of(c.passed), show::of(c.attempts));
}

// Cells are joined in their order, so a row that expects two cells also checks their number and
// sequence. An empty list shows as [].
QString cells(const QList<GradeCell> &list)
{
    QStringList out;
    for (const auto &c : list)
        out.append(cell(c));
    return show::of(out);
}

// Shows type and title only. The id and the max of a column do not appear, and their types are
// covered by the rows in readingFailures_data().
QString gradeColumns(const QList<GradeColumn> &list)
{
    QStringList out;
    for (const auto &c : list)
        out.append(c.type + QLatin1Char(':') + c.title);
    return show::of(out);
}

const show::Fields<CourseGradebook> gradebookFields = {
    SHOW_FIELD(CourseGradebook, classAverage),
    SHOW_FIELD(CourseGradebook, toGrade),
    {QStringLiteral("columns"), [](const CourseGradebook &g) { return gradeColumns(g.columns); }},
    {QStringLiteral("pagination"),
     [](const CourseGradebook &g) {
         // Current page, last page and total in one text, so a single row checks all three.
         return QStringLiteral("%1/%2 of %3")
             .arg(g.pagination.currentPage)
             .arg(g.pagination.lastPage)
             .arg(g.pagination.total);
     }},
    {QStringLiteral("rows"),
     [](const CourseGradebook &g) {
         // One text per student: person, progress, cells, average, grade, then graded of total.
         // Several students would be joined by a bar, as the cells are.
         QStringList out;
         for (const auto &r : g.rows)
             out.append(QStringLiteral("%1 %2% %3 %4 %5 %6/%7")
                            .arg(person(r.student))
                            .arg(r.progress)
                            .arg(cells(r.cells), show::of(r.average), show::of(r.grade))
                            .arg(r.graded)
                            .arg(r.total));
         return show::of(out);
     }},
};

// Uses the same helpers for columns and cells as the gradebook, so the expected texts of both
// tests have the same form.
const show::Fields<MyCourseGrades> myGradesFields = {
    SHOW_FIELD(MyCourseGrades, courseTitle),
    SHOW_FIELD(MyCourseGrades, average),
    SHOW_FIELD(MyCourseGrades, grade),
    SHOW_FIELD(MyCourseGrades, graded),
    SHOW_FIELD(MyCourseGrades, total),
    {QStringLiteral("columns"), [](const MyCourseGrades &g) { return gradeColumns(g.columns); }},
    {QStringLiteral("cells"), [](const MyCourseGrades &g) { return cells(g.cells); }},
};

const show::Fields<MyResult> resultFields = {
    SHOW_FIELD(MyResult, id),
    SHOW_FIELD(MyResult, title),
    SHOW_FIELD(MyResult, courseTitle),
    SHOW_FIELD(MyResult, totalPercent),
    SHOW_FIELD(MyResult, passed),
    SHOW_FIELD(MyResult, marksheetUrl),
    SHOW_FIELD(MyResult, grade),
    SHOW_FIELD(MyResult, position),
    SHOW_FIELD(MyResult, classSize),
    SHOW_FIELD(MyResult, note),
    {QStringLiteral("marks"),
     [](const MyResult &r) {
         // The order is title, type, score, percent, passed. The weight of a mark is not shown;
         // only a reading failure covers it.
         QStringList out;
         for (const auto &m : r.marks)
             out.append(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(m.title, m.type, show::of(m.score), show::of(m.percent), show::of(m.passed)));
         return show::of(out);
     }},
};

} // namespace

void AssessmentModels::submission_data()
{
    // The columns have to exist before the first newRow(), because each row is checked against
    // them as its values are streamed in.
    columns();
    // The first attempt is 1, so 0, a missing value and an unreadable one all end there and no
    // reader has to handle attempt 0.
    QTest::newRow("attempt 0 is 1") << R"({"attempt":0})"
                                    << "attempt"
                                    << "1";
    QTest::newRow("attempt missing is 1") << "{}"
                                          << "attempt"
                                          << "1";
    QTest::newRow("attempt unreadable is 1") << R"({"attempt":"x"})"
                                             << "attempt"
                                             << "1";
    // A number sent as text is accepted as long as it can be read.
    QTest::newRow("attempt from text") << R"({"attempt":"2"})"
                                       << "attempt"
                                       << "2";
    QTest::newRow("marks from text") << R"({"marks_obtained":"7.5"})"
                                     << "marksObtained"
                                     << "7.5";
    // The whole number 7 shows as 7.0, which tells that marks are kept as a double.
    QTest::newRow("whole marks as a double") << R"({"marks_obtained":7})"
                                             << "marksObtained"
                                             << "7.0";
    // Unreadable marks become no marks, not 0, since a zero would look like a real result.
    QTest::newRow("marks unreadable") << R"({"marks_obtained":"n/a"})"
                                      << "marksObtained"
                                      << "<none>";
    QTest::newRow("status") << R"({"status":"reviewed"})"
                            << "status"
                            << "reviewed";
    // The status is a plain text, so a missing one is empty, while the optional fields show as
    // none.
    QTest::newRow("status missing") << "{}"
                                    << "status"
                                    << "";
    QTest::newRow("text answer") << R"({"submission_text":"My answer"})"
                                 << "submissionText"
                                 << "My answer";
    QTest::newRow("link") << R"({"submission_url":"https://x.test"})"
                          << "submissionUrl"
                          << "https://x.test";
    QTest::newRow("feedback null") << R"({"feedback":null})"
                                   << "feedback"
                                   << "<none>";
    // The text names no time zone, and none is added: the shown time has no Z, unlike the due date
    // of an assignment.
    QTest::newRow("submitted at") << R"({"submitted_at":"2025-02-01 10:00:00"})"
                                  << "submittedAt"
                                  << "2025-02-01T10:00:00";
    QTest::newRow("student") << R"({"student":{"id":4,"name":"Sara"}})"
                             << "student"
                             << "4:Sara";
    // A student that is not an object is dropped without an error. An object with an id of the
    // wrong type does throw, as readingFailures() checks.
    QTest::newRow("student a text") << R"({"student":"Sara"})"
                                    << "student"
                                    << "<none>";
    // The assignment inside a submission stays raw JSON and is not turned into an Assignment, so
    // its keys come back as they were sent.
    QTest::newRow("assignment object kept") << R"({"assignment":{"title":"Essay","max_marks":10}})"
                                            << "assignment"
                                            << R"({"title":"Essay","max_marks":10})";
    // Anything but an object is dropped here, so a caller that finds a value can read keys from
    // it.
    QTest::newRow("assignment a number") << R"({"assignment":3})"
                                         << "assignment"
                                         << "<none>";
}

void AssessmentModels::submission()
{
    checkField(submissionFields, &Submission::fromJson);
}

void AssessmentModels::assignment_data()
{
    columns();
    // Missing, of the wrong type and empty all mean the same in this row and the next two: the
    // three default kinds. An assignment is therefore not left without a way to hand it in.
    QTest::newRow("kinds missing") << "{}"
                                   << "submissionTypes"
                                   << "[text|file|url]";
    QTest::newRow("kinds a text") << R"({"submission_types":"file"})"
                                  << "submissionTypes"
                                  << "[text|file|url]";
    QTest::newRow("kinds empty") << R"({"submission_types":[]})"
                                 << "submissionTypes"
                                 << "[text|file|url]";
    // Once the list has entries, the defaults no longer apply. Entries that are not texts are
    // converted, so the number 1 becomes the kind 1.
    QTest::newRow("kinds text forms") << R"({"submission_types":[1,"file"]})"
                                      << "submissionTypes"
                                      << "[1|file]";
    QTest::newRow("accepts only what is listed") << R"({"submission_types":[1,"file"]})"
                                                 << "accepts"
                                                 << "[file]";
    QTest::newRow("accepts all by default") << "{}"
                                            << "accepts"
                                            << "[text|file|url]";
    QTest::newRow("can submit missing") << "{}"
                                        << "canSubmit"
                                        << "true";
    // Only a real false forbids submitting; 0 is not a boolean and leaves the default of true.
    QTest::newRow("can submit 0") << R"({"can_submit":0})"
                                  << "canSubmit"
                                  << "true";
    QTest::newRow("can submit false") << R"({"can_submit":false})"
                                      << "canSubmit"
                                      << "false";
    // The rule is the other way round here: only a real true allows it, so the text yes counts as
    // false.
    QTest::newRow("late allowed only for true") << R"({"allow_late_submission":"yes"})"
                                                << "allowLateSubmission"
                                                << "false";
    QTest::newRow("overdue") << R"({"is_overdue":true})"
                             << "isOverdue"
                             << "true";
    QTest::newRow("max marks from text") << R"({"max_marks":"20"})"
                                         << "maxMarks"
                                         << "20";
    // The offset is applied and the time is shown in UTC: 23:59 at +03:00 is 20:59 Z.
    QTest::newRow("due date") << R"({"due_date":"2025-03-01T23:59:00+03:00"})"
                              << "dueDate"
                              << "2025-03-01T20:59:00Z";
    // The markup is kept as sent; the model does not strip it.
    QTest::newRow("description html") << R"({"description":"<b>Do</b>"})"
                                      << "description"
                                      << "<b>Do</b>";
    QTest::newRow("attachment") << R"({"file_url":"https://f/1.pdf"})"
                                << "fileUrl"
                                << "https://f/1.pdf";
    QTest::newRow("submission") << R"({"submission":{"id":3,"status":"submitted"}})"
                                << "submission"
                                << "#3 submitted";
    // A list is not a submission, so the field stays empty and nothing throws.
    QTest::newRow("submission a list") << R"({"submission":[1]})"
                                       << "submission"
                                       << "<none>";
    // The whole answer is a list here, not an object. It reads like an object without keys, so
    // each field takes its default.
    QTest::newRow("data an array: empty title") << "[1]"
                                                << "title"
                                                << "";
    QTest::newRow("data an array: can submit") << "[1]"
                                               << "canSubmit"
                                               << "true";
    // The raw string includes the quotes, so this is the JSON text x and not broken JSON.
    QTest::newRow("data a text: default kinds") << R"("x")"
                                                << "submissionTypes"
                                                << "[text|file|url]";
}

void AssessmentModels::assignment()
{
    checkField(assignmentFields, &Assignment::fromJson);
}

void AssessmentModels::certificate_data()
{
    columns();
    // The adjacent literals join into one JSON text. It also carries two keys without an entry in
    // certificateFields, verification_code and status, which must not disturb the reading.
    const QString full = QString::fromUtf8(
        R"({"id":"3","certificate_no":"KP-0001","course":{"title":"Tax"},"issued_at":"2025-01-05T00:00:00Z",)"
        R"("verify_url":"https://v/1","linkedin_url":"https://l/1","verification_code":"x","status":"issued"})");
    // The id comes as a text and is accepted. MyResult is stricter and throws for the same form.
    QTest::newRow("id") << full << "id"
                        << "3";
    QTest::newRow("number") << full << "number"
                            << "KP-0001";
    // As in a submission, the nested object is kept as raw JSON.
    QTest::newRow("course") << full << "course"
                            << R"({"title":"Tax"})";
    QTest::newRow("issued") << full << "issuedAt"
                            << "2025-01-05T00:00:00Z";
    QTest::newRow("verify") << full << "verifyUrl"
                            << "https://v/1";
    QTest::newRow("linkedin") << full << "linkedinUrl"
                              << "https://l/1";
    // A certificate number sent as a number is turned into text.
    QTest::newRow("number a number") << R"({"certificate_no":12})"
                                     << "number"
                                     << "12";
    // A course that is not an object becomes none here, whereas grades and results throw for it.
    QTest::newRow("course a text") << R"({"course":"Tax"})"
                                   << "course"
                                   << "<none>";
    QTest::newRow("no verify link") << "{}"
                                    << "verifyUrl"
                                    << "<none>";
}

void AssessmentModels::certificate()
{
    checkField(certificateFields, &Certificate::fromJson);
}

void AssessmentModels::gradebook_data()
{
    columns();
    // The second column and the second cell are left incomplete on purpose of the defaults, and
    // last_page is a text, so one answer covers both full and sparse values.
    const QString full = QString::fromUtf8(
        R"({"columns":[{"id":1,"type":"quiz","title":"Q1","max":10},{"id":2,"type":null,"title":5}],)"
        R"("data":[{"student":{"id":4,"name":"Sara"},"progress":80.6,"cells":[{"state":"graded","percent":90,)"
        R"("score":7.5,"passed":true,"attempts":2},{}],"average":85.5,"grade":"A","graded":1,"total":2}],)"
        R"("pagination":{"current_page":2,"last_page":"3","total":41},"stats":{"class_average":71.25,"to_grade":4}})");
    // A type of null turns into the word null, and the numeric title 5 into text.
    QTest::newRow("columns") << full << "columns"
                             << "[quiz:Q1|null:5]";
    // Progress 80.6 shows as 80: the fraction is cut off, not rounded. The empty second cell gets
    // the state missing, no values and 0 attempts.
    QTest::newRow("rows") << full << "rows"
                          << "[4:Sara 80% [graded 90.0 7.5 true 2|missing <none> <none> <none> 0] 85.5 A 1/2]";
    // The text 3 is accepted as the last page, although numbers sent as text throw elsewhere in
    // the gradebook.
    QTest::newRow("pagination is lenient") << full << "pagination"
                                           << "2/3 of 41";
    QTest::newRow("class average") << full << "classAverage"
                                   << "71.25";
    QTest::newRow("to grade") << full << "toGrade"
                              << "4";
    QTest::newRow("no stats") << "{}"
                              << "classAverage"
                              << "<none>";
    // Null stats count as missing stats: no average, and 0 left to grade. A list in the same place
    // throws.
    QTest::newRow("stats null") << R"({"stats":null})"
                                << "toGrade"
                                << "0";
    // Unreadable pagination becomes a single page with nothing in it, so the page numbers still
    // start at 1.
    QTest::newRow("pagination a text") << R"({"pagination":"x"})"
                                       << "pagination"
                                       << "1/1 of 0";
    // A row without usable content is kept and filled with defaults instead of being skipped, so
    // the number of rows stays that of the answer.
    QTest::newRow("student a text") << R"({"data":[{"student":"Sara"}]})"
                                    << "rows"
                                    << "[<none> 0% [] <none> <none> 0/0]";
    // A missing type gives the same word as a null one, while a missing title is empty. That
    // leaves the text ending in a colon.
    QTest::newRow("column type missing") << R"({"columns":[{}]})"
                                         << "columns"
                                         << "[null:]";
}

void AssessmentModels::gradebook()
{
    checkField(gradebookFields, &CourseGradebook::fromJson);
}

void AssessmentModels::myGrades_data()
{
    columns();
    // This cell has a null where a flag could stand, and the average is null too. Both must read
    // as absent and not as false or 0.
    const QString full = QString::fromUtf8(
        R"({"course":{"title":"Tax","slug":"tax","thumbnail":null},"columns":[{"type":"assignment","title":"A1"}],)"
        R"("cells":[{"state":"hidden","passed":null}],"average":null,"grade":"B+","graded":1,"total":3})");
    // The title is lifted out of the nested course object; the slug and the thumbnail have no
    // field in the table.
    QTest::newRow("course title") << full << "courseTitle"
                                  << "Tax";
    QTest::newRow("columns") << full << "columns"
                             << "[assignment:A1]";
    QTest::newRow("cells") << full << "cells"
                           << "[hidden <none> <none> <none> 0]";
    QTest::newRow("average null") << full << "average"
                                  << "<none>";
    QTest::newRow("grade") << full << "grade"
                           << "B+";
    QTest::newRow("total") << full << "total"
                           << "3";
    // No course leaves an empty title. Null is accepted here, but a text in place of the object
    // throws.
    QTest::newRow("course null") << R"({"course":null})"
                                 << "courseTitle"
                                 << "";
    // Inside the object the title is read leniently, so a number becomes text.
    QTest::newRow("course title a number") << R"({"course":{"title":7}})"
                                           << "courseTitle"
                                           << "7";
}

void AssessmentModels::myGrades()
{
    checkField(myGradesFields, &MyCourseGrades::fromJson);
}

void AssessmentModels::myResult_data()
{
    columns();
    // The class size is written as 40.0, one mark has a null type, and the other has neither
    // percent nor passed. The rows below rely on these forms.
    const QString full = QString::fromUtf8(
        R"({"id":7,"title":"Term 1","course":{"title":"Tax"},"total_percent":81,"passed":true,)"
        R"("marksheet_url":"https://m/7.pdf","grade":"A","position":3,"class_size":40.0,)"
        R"("marks":[{"title":"Q1","type":null,"score":"8/10","percent":80,"passed":true,"weight":0.5},)"
        R"({"title":"A1","type":"assignment","score":9}],"note":"Well done","grade_point":3.7,"published_at":"x"})");
    QTest::newRow("id") << full << "id"
                        << "7";
    QTest::newRow("title") << full << "title"
                           << "Term 1";
    QTest::newRow("course title") << full << "courseTitle"
                                  << "Tax";
    // The whole number 81 shows as 81.0, since the percentage is a double.
    QTest::newRow("total percent") << full << "totalPercent"
                                   << "81.0";
    QTest::newRow("passed") << full << "passed"
                            << "true";
    QTest::newRow("marksheet") << full << "marksheetUrl"
                               << "https://m/7.pdf";
    QTest::newRow("position") << full << "position"
                              << "3";
    // A double without a fraction is accepted for a whole number, so 40.0 reads as 40.
    QTest::newRow("class size") << full << "classSize"
                                << "40";
    // A null type becomes quiz here, unlike in the gradebook columns, where it becomes the word
    // null. Scores are shown as text, which lets 8/10 and 9 stand side by side, and a missing
    // passed is false and not none.
    QTest::newRow("marks") << full << "marks"
                           << "[Q1 quiz 8/10 80.0 true|A1 assignment 9 <none> false]";
    QTest::newRow("note") << full << "note"
                          << "Well done";
    QTest::newRow("no position") << "{}"
                                 << "position"
                                 << "<none>";
    // Only a real true passes; the text true counts as false and does not throw.
    QTest::newRow("passed only for true") << R"({"passed":"true"})"
                                          << "passed"
                                          << "false";
    // The link is a plain text and empty when missing, while the verify link of a certificate
    // shows as none.
    QTest::newRow("marksheet missing") << "{}"
                                       << "marksheetUrl"
                                       << "";
    QTest::newRow("title null") << R"({"title":null})"
                                << "title"
                                << "";
}

void AssessmentModels::myResult()
{
    checkField(resultFields, &MyResult::fromJson);
}

void AssessmentModels::readingFailures_data()
{
    // The first column says which fromJson the test slot calls, so its words must match the
    // comparisons in readingFailures().
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    // Submissions are read leniently, but the user inside them is not: an id of 4 is fine and the
    // text 4 throws.
    QTest::newRow("submission student with text id") << "submission"
                                                     << R"({"student":{"id":"4"}})";
    // The number 80.6 is accepted for progress, so it is the text form that fails and not the
    // value.
    QTest::newRow("gradebook progress a numeric text") << "gradebook"
                                                       << R"({"data":[{"progress":"80"}]})";
    // The id and the max of a column are not shown by gradeColumns(), yet a wrong type in either
    // must still fail the reading.
    QTest::newRow("gradebook column id a text") << "gradebook"
                                                << R"({"columns":[{"id":"1"}]})";
    QTest::newRow("gradebook column max a flag") << "gradebook"
                                                 << R"({"columns":[{"max":true}]})";
    QTest::newRow("gradebook columns an object") << "gradebook"
                                                 << R"({"columns":{}})";
    QTest::newRow("gradebook row not an object") << "gradebook"
                                                 << R"({"data":[1]})";
    QTest::newRow("gradebook stats a list") << "gradebook"
                                            << R"({"stats":[]})";
    QTest::newRow("gradebook average a text") << "gradebook"
                                              << R"({"stats":{"class_average":"70"}})";
    QTest::newRow("gradebook to grade a text") << "gradebook"
                                               << R"({"stats":{"to_grade":"4"}})";
    // Passed is true, false or absent in a cell. A 1 is not taken for true but throws.
    QTest::newRow("cell passed a number") << "gradebook"
                                          << R"({"data":[{"cells":[{"passed":1}]}]})";
    QTest::newRow("cell percent a text") << "gradebook"
                                         << R"({"data":[{"cells":[{"percent":"90"}]}]})";
    QTest::newRow("cell attempts a text") << "gradebook"
                                          << R"({"data":[{"cells":[{"attempts":"2"}]}]})";
    // The same student given as a plain text would only be dropped; a wrong type inside the object
    // fails the whole gradebook.
    QTest::newRow("row student with text id") << "gradebook"
                                              << R"({"data":[{"student":{"id":"4"}}]})";
    QTest::newRow("my grades course a text") << "grades"
                                             << R"({"course":"Tax"})";
    QTest::newRow("my grades cells a text") << "grades"
                                            << R"({"cells":"x"})";
    QTest::newRow("my grades graded a text") << "grades"
                                             << R"({"graded":"1"})";
    QTest::newRow("result course a text") << "result"
                                          << R"({"course":"Tax"})";
    QTest::newRow("result id a text") << "result"
                                      << R"({"id":"7"})";
    QTest::newRow("result position a text") << "result"
                                            << R"({"position":"3"})";
    // The grade point and, below, the weight of a mark have no entry in resultFields. These rows
    // are where their types are checked.
    QTest::newRow("result grade point a text") << "result"
                                               << R"({"grade_point":"3.7"})";
    QTest::newRow("result mark weight a text") << "result"
                                               << R"({"marks":[{"weight":"0.5"}]})";
    QTest::newRow("result mark percent a flag") << "result"
                                                << R"({"marks":[{"percent":true}]})";
}

void AssessmentModels::readingFailures()
{
    QFETCH(QString, record);
    QFETCH(QString, json);
    // The text is parsed outside the macros, so broken JSON in a row cannot pass for the expected
    // failure of the reader.
    const Json value = parse(json);
    // Whatever matches none of the three names is read as MyResult, so a new kind of record needs
    // a branch of its own before the last one.
    if (record == QLatin1String("submission"))
        QVERIFY_THROWS_EXCEPTION(FormatError, Submission::fromJson(value));
    else if (record == QLatin1String("gradebook"))
        QVERIFY_THROWS_EXCEPTION(FormatError, CourseGradebook::fromJson(value));
    else if (record == QLatin1String("grades"))
        QVERIFY_THROWS_EXCEPTION(FormatError, MyCourseGrades::fromJson(value));
    else
        QVERIFY_THROWS_EXCEPTION(FormatError, MyResult::fromJson(value));
}

// The models need no window system, so the test runs with a core application only.
QTEST_GUILESS_MAIN(AssessmentModels)
#include "tst_assessment_models.moc"
