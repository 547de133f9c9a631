/*
 * Reads quiz, result, merit list and exam calendar JSON into plain records. Each fromJson fills a
 * default-built record key by key and passes nested lists to objectList with the element type's
 * own fromJson, so one call on Quiz or QuizResult builds the whole tree. QuizQuestion serves both
 * the quiz to take and the review of a result. No reader here catches FormatError, so a bad list
 * or "is_correct" deep in the tree fails the outermost call. The remaining methods work on records
 * already read and parse nothing, except chosenPairs, which decodes the stored answer text.
 */
#include "data/models/quiz.h"

#include "core/utils/bounded_json.h"

#include "framework/translation_table.h"

namespace kp {

namespace {

// Returns the first entry whose language equals the request exactly, so "en-GB" does not find
// "en". Without a match the base text is used; a translation that is present but empty is returned
// as it is.
QString translated(const lenient::TextMap &translations, const QString &language, const QString &base)
{
    for (const auto &entry : translations)
        if (entry.first == language)
            return entry.second;
    return base;
}

} // namespace

QuizProctoring QuizProctoring::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    QuizProctoring p;
    p.enabled = lenient::flag(obj, "enabled");
    p.requireFullscreen = lenient::flag(obj, "require_fullscreen");
    p.detectTabSwitch = lenient::flag(obj, "detect_tab_switch");
    p.blockCopyPaste = lenient::flag(obj, "block_copy_paste");
    p.maxViolations = lenient::integer(obj, "max_violations");
    return p;
}

const QuizProctoring &QuizProctoring::off()
{
    // Built on the first call and shared afterwards, so callers may hold the reference until the
    // program exits.
    static const QuizProctoring value;
    return value;
}

// Builds the lines from the single settings alone. The enabled flag is not consulted, so a record
// with enabled false can still return rules.
QStringList QuizProctoring::rules() const
{
    QStringList out;
    // Both settings lead to the same line, so it is added once even when both are on.
    if (detectTabSwitch || requireFullscreen)
        out.append(kp::tr(QStringLiteral("Leaving the app during the quiz is recorded")));
    if (blockCopyPaste)
        out.append(kp::tr(QStringLiteral("Copying quiz text is disabled")));
    // A limit of 0 or less adds no line. A limit of 3 selects the wording by count 3 and passes
    // "3" for @n.
    if (maxViolations > 0) {
        out.append(kp::trPlural(maxViolations, QStringLiteral("After @n violation the quiz submits automatically"),
                                QStringLiteral("After @n violations the quiz submits automatically"),
                                {{QStringLiteral("n"), QString::number(maxViolations)}}));
    }
    return out;
}

QuizLanguage QuizLanguage::fromJson(const Json &obj)
{
    QuizLanguage l;
    l.code = lenient::text(obj, "code");
    l.name = lenient::text(obj, "name");
    const Json &dir = lenient::field(obj, "direction");
    // The type is checked first because get_ref throws when the value is not a string. The match
    // is exact: "RTL" leaves rtl false.
    l.rtl = dir.is_string() && dir.get_ref<const std::string &>() == "rtl";
    return l;
}

QuizOption QuizOption::fromJson(const Json &obj)
{
    QuizOption o;
    o.id = lenient::longInteger(obj, "id");
    // The text may arrive under either of two keys.
    o.text = lenient::text(lenient::field(obj, "option_text", "text"));
    o.translations = lenient::textMap(obj, "translations");
    // Stays optional so that "no verdict sent" is distinct from "wrong".
    o.isCorrect = strict::optFlag(obj, "is_correct");
    o.matchText = lenient::optText(obj, "match_text");
    o.sortOrder = lenient::integer(obj, "sort_order");
    return o;
}

QString QuizOption::textIn(const QString &language) const
{
    return translated(translations, language, text);
}

QuizQuestion QuizQuestion::fromJson(const Json &obj)
{
    QuizQuestion q;
    q.id = lenient::longInteger(lenient::field(obj, "id", "question_id"));
    q.question = lenient::text(obj, "question");
    q.translations = lenient::textMap(obj, "translations");
    // An empty type must not overwrite the default "mcq".
    if (QString type = lenient::text(obj, "question_type"); !type.isEmpty())
        q.type = type;
    q.marks = lenient::integer(obj, "marks");
    q.marksValue = lenient::real(obj, "marks");
    q.options = lenient::objectList(obj, "options", &QuizOption::fromJson);
    q.matches = lenient::objectList(obj, "matches", &QuizOption::fromJson);
    q.explanation = lenient::optText(obj, "explanation");
    q.selectedOptionId = lenient::optLongInteger(obj, "selected_option_id");
    // Unlike options and matches, a value that is not an array leaves the selection empty instead
    // of throwing.
    if (const Json &ids = lenient::field(obj, "selected_option_ids"); ids.is_array())
        for (const Json &id : ids)
            q.selectedOptionIds.append(lenient::longInteger(id));
    q.answerText = lenient::optText(obj, "answer_text");
    q.isCorrect = strict::optFlag(obj, "is_correct");
    return q;
}

QString QuizQuestion::textIn(const QString &language) const
{
    return translated(translations, language, question);
}

// The answer text of a matching question is itself a JSON object with option ids as keys and match
// ids as values: {"7": 12, "5": 9} gives the pairs (7, 12) and (5, 9).
QList<QPair<qint64, qint64>> QuizQuestion::chosenPairs() const
{
    const std::string text = answerText.value_or(QString()).toStdString();
    Json decoded;
    // A missing answer becomes empty text, which holds no object, so it ends here just like
    // malformed text or an array.
    if (json::parse(text.data(), text.data() + text.size(), decoded) != json::ParseResult::Ok || !decoded.is_object())
        return {};
    QList<QPair<qint64, qint64>> pairs;
    for (auto it = decoded.begin(); it != decoded.end(); ++it) {
        bool ok = false;
        const qint64 optionId = QString::fromStdString(it.key()).toLongLong(&ok);
        // One key that is not an integer discards the pairs already collected too: {"7": 12, "x":
        // 9} gives an empty list, not one pair.
        if (!ok)
            return {};
        // An option whose value yields no integer keeps its place in the list, with match id 0.
        pairs.append({optionId, lenient::optLongInteger(it.value()).value_or(0)});
    }
    return pairs;
}

Quiz Quiz::fromJson(const Json &obj)
{
    Quiz q;
    q.title = lenient::text(obj, "title");
    q.duration = lenient::integer(obj, "duration");
    q.questions = lenient::objectList(obj, "questions", &QuizQuestion::fromJson);
    q.attemptId = lenient::optLongInteger(obj, "attempt_id");
    // Passed on unchecked, since QuizProctoring::fromJson accepts any value.
    q.proctoring = QuizProctoring::fromJson(lenient::field(obj, "proctoring"));
    q.languages = lenient::objectList(obj, "languages", &QuizLanguage::fromJson);
    q.defaultLanguage = lenient::optText(obj, "default_language");
    return q;
}

QuizStanding QuizStanding::fromJson(const Json &obj)
{
    QuizStanding s;
    s.rank = lenient::integer(obj, "rank");
    s.total = lenient::integer(obj, "total");
    s.percentile = lenient::integer(obj, "percentile");
    s.topMarks = lenient::real(obj, "top_marks");
    s.averageMarks = lenient::real(obj, "average_marks");
    s.rankedAttemptId = lenient::optLongInteger(obj, "ranked_attempt_id");
    return s;
}

SubjectStat SubjectStat::fromJson(const Json &obj)
{
    SubjectStat s;
    s.subject = lenient::text(obj, "subject");
    s.correct = lenient::integer(obj, "correct");
    s.wrong = lenient::integer(obj, "wrong");
    s.skipped = lenient::integer(obj, "skipped");
    s.accuracy = lenient::integer(obj, "accuracy");
    s.score = lenient::integer(obj, "score");
    return s;
}

QuizResult QuizResult::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    // Some keys belong to the attempt and some to the nested quiz object, so the two are kept
    // apart here.
    const Json &quiz = lenient::object(obj, "quiz");
    QuizResult r;
    r.attemptId = lenient::optLongInteger(obj, "attempt_id");
    r.quizId = lenient::optLongInteger(quiz, "id");
    r.obtainedMarks = lenient::real(obj, "obtained_marks");
    r.totalMarks = lenient::real(obj, "total_marks");
    r.percentage = lenient::real(obj, "percentage");
    r.passed = lenient::flag(obj, "is_passed");
    const Json &passing = lenient::field(obj, "passing_score");
    // The attempt's own passing score wins and the quiz's is only a fallback. The test is for a
    // missing value, not for zero: 0 on the attempt with 40 on the quiz gives 0.
    r.passingScore = lenient::real(lenient::missing(passing) ? lenient::field(quiz, "passing_score") : passing);
    r.review = lenient::objectList(obj, "review", &QuizQuestion::fromJson);
    r.quizTitle = lenient::optText(quiz, "title");
    r.violations = lenient::integer(obj, "violations");
    r.autoSubmitted = lenient::flag(obj, "auto_submitted");
    r.resultsPublished = lenient::flagUnlessFalse(obj, "results_published");
    r.resultPublishAt = lenient::date(obj, "result_publish_at");
    r.standing = lenient::optRecord(obj, "standing", &QuizStanding::fromJson);
    r.subjects = lenient::objectList(obj, "subjects", &SubjectStat::fromJson);
    r.meritList = lenient::flag(obj, "merit_list");
    return r;
}

ViolationOutcome ViolationOutcome::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    ViolationOutcome v;
    v.violations = lenient::integer(obj, "violations");
    // Stays optional so that 0 warnings left is distinct from having no limit.
    v.remaining = lenient::optInteger(obj, "remaining");
    v.forceSubmit = lenient::flag(obj, "force_submit");
    return v;
}

MeritRow MeritRow::fromJson(const Json &obj)
{
    MeritRow r;
    r.rank = lenient::integer(obj, "rank");
    r.studentId = lenient::longInteger(obj, "student_id");
    r.name = lenient::text(obj, "name");
    r.avatar = lenient::optText(obj, "avatar");
    r.obtainedMarks = lenient::real(obj, "obtained_marks");
    r.totalMarks = lenient::real(obj, "total_marks");
    // Stays optional so that an unknown time is not shown as 0 seconds.
    r.seconds = lenient::optInteger(obj, "seconds");
    return r;
}

MeritBoard MeritBoard::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    MeritBoard b;
    b.quizTitle = lenient::text(lenient::object(obj, "quiz"), "title");
    b.standing = lenient::optRecord(obj, "standing", &QuizStanding::fromJson);
    b.top = lenient::objectList(obj, "top", &MeritRow::fromJson);
    // Checked before reading, so that a learner without a row leaves me empty rather than holding
    // a default row with rank 0.
    if (const Json &me = lenient::field(obj, "me"); me.is_object())
        b.me = MeritRow::fromJson(me);
    return b;
}

CalendarExam CalendarExam::fromJson(const Json &obj)
{
    CalendarExam e;
    e.id = lenient::longInteger(obj, "id");
    e.title = lenient::text(obj, "title");
    if (const Json &course = lenient::field(obj, "course"); course.is_object())
        e.courseTitle = lenient::optText(course, "title");
    // The default "open" is handed in as the fallback, so an exam sent without a status still
    // counts as open in canAttempt.
    e.status = lenient::text(obj, "status", e.status);
    e.availableFrom = lenient::date(obj, "available_from");
    e.availableUntil = lenient::date(obj, "available_until");
    e.resultPublishAt = lenient::date(obj, "result_publish_at");
    e.resultsPublished = lenient::flagUnlessFalse(obj, "results_published");
    e.durationMinutes = lenient::integer(obj, "duration_minutes");
    e.attemptsUsed = lenient::integer(obj, "attempts_used");
    e.maxAttempts = lenient::integer(obj, "max_attempts");
    e.firstAttemptId = lenient::optLongInteger(obj, "first_attempt_id");
    e.meritList = lenient::flag(obj, "merit_list");
    return e;
}

// Decides from the status and the attempt count only; availableFrom and availableUntil play no
// part.
bool CalendarExam::canAttempt() const
{
    const bool open = status == QLatin1String("live") || status == QLatin1String("open");
    // The test for 0 is needed because 0 < 0 would otherwise shut out exams without a limit. With
    // a limit of 3, two used attempts still allow another and three do not.
    return open && (maxAttempts == 0 || attemptsUsed < maxAttempts);
}

const QStringList &ExamCalendar::groupNames()
{
    // These names are both the JSON keys that fromJson reads and the names value() looks up, and
    // their order is the order of the groups.
    static const QStringList names{QStringLiteral("live"), QStringLiteral("upcoming"), QStringLiteral("pending"),
                                   QStringLiteral("past")};
    return names;
}

ExamCalendar ExamCalendar::fromJson(const Json &obj)
{
    ExamCalendar c;
    // Loops over the fixed names rather than the reply's keys, so a reply with only "past" still
    // yields four groups, the first three empty.
    for (const QString &name : groupNames())
        c.groups.append({name, lenient::objectList(obj, name.toStdString(), &CalendarExam::fromJson)});
    return c;
}

QList<CalendarExam> ExamCalendar::value(const QString &group) const
{
    for (const auto &g : groups)
        if (g.first == group)
            return g.second;
    // A caller cannot tell an unknown name from a group without exams.
    return {};
}

} // namespace kp
