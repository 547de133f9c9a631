#include "data/models/quiz.h"

#include "framework/translation_table.h"

namespace kp {

namespace {

// A verdict: a JSON boolean or null, nothing else.
std::optional<bool> strictVerdict(const Json &obj, const char *record)
{
    const Json &v = rd::get(obj, "is_correct");
    if (v.is_null())
        return std::nullopt;
    if (!v.is_boolean())
        throw FormatError(QStringLiteral("%1: \"is_correct\" is neither a boolean nor null").arg(QLatin1String(record)));
    return v.get<bool>();
}

// The first of two keys that is present and not null.
const Json &firstPresent(const Json &obj, std::string_view key, std::string_view fallback)
{
    const Json &v = rd::get(obj, key);
    return rd::missing(v) ? rd::get(obj, fallback) : v;
}

QString translated(const rd::TextMap &translations, const QString &language, const QString &base)
{
    for (const auto &entry : translations)
        if (entry.first == language)
            return entry.second;
    return base;
}

std::optional<QuizStanding> maybeStanding(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return QuizStanding::fromJson(value);
}

} // namespace

QuizProctoring QuizProctoring::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    QuizProctoring p;
    p.enabled = rd::isTrue(obj, "enabled");
    p.requireFullscreen = rd::isTrue(obj, "require_fullscreen");
    p.detectTabSwitch = rd::isTrue(obj, "detect_tab_switch");
    p.blockCopyPaste = rd::isTrue(obj, "block_copy_paste");
    p.maxViolations = rd::i(obj, "max_violations");
    return p;
}

const QuizProctoring &QuizProctoring::off()
{
    static const QuizProctoring value;
    return value;
}

QStringList QuizProctoring::rules() const
{
    QStringList out;
    if (detectTabSwitch || requireFullscreen)
        out.append(kp::tr(QStringLiteral("Leaving the app during the quiz is recorded")));
    if (blockCopyPaste)
        out.append(kp::tr(QStringLiteral("Copying quiz text is disabled")));
    if (maxViolations > 0) {
        const QString phrase = maxViolations == 1
            ? QStringLiteral("After @n violation the quiz submits automatically")
            : QStringLiteral("After @n violations the quiz submits automatically");
        out.append(kp::tr(phrase, {{QStringLiteral("n"), QString::number(maxViolations)}}));
    }
    return out;
}

QuizLanguage QuizLanguage::fromJson(const Json &obj)
{
    QuizLanguage l;
    l.code = rd::s(obj, "code");
    l.name = rd::s(obj, "name");
    const Json &dir = rd::get(obj, "direction");
    l.rtl = dir.is_string() && dir.get_ref<const std::string &>() == "rtl";
    return l;
}

QuizOption QuizOption::fromJson(const Json &obj)
{
    QuizOption o;
    o.id = rd::i(obj, "id");
    o.text = rd::s(firstPresent(obj, "option_text", "text"));
    o.translations = rd::tr(obj, "translations");
    o.isCorrect = strictVerdict(obj, "quiz option");
    o.matchText = rd::optS(obj, "match_text");
    o.sortOrder = rd::i(obj, "sort_order");
    return o;
}

QString QuizOption::textIn(const QString &language) const
{
    return translated(translations, language, text);
}

QuizQuestion QuizQuestion::fromJson(const Json &obj)
{
    QuizQuestion q;
    q.id = rd::i(firstPresent(obj, "id", "question_id"));
    q.question = rd::s(obj, "question");
    q.translations = rd::tr(obj, "translations");
    if (QString type = rd::s(obj, "question_type"); !type.isEmpty())
        q.type = type;
    q.marks = rd::i(obj, "marks");
    q.options = rd::lmap(obj, "options", &QuizOption::fromJson);
    q.matches = rd::lmap(obj, "matches", &QuizOption::fromJson);
    q.explanation = rd::optS(obj, "explanation");
    q.selectedOptionId = rd::optI(obj, "selected_option_id");
    if (const Json &ids = rd::get(obj, "selected_option_ids"); ids.is_array())
        for (const Json &id : ids)
            q.selectedOptionIds.append(rd::i(id));
    q.answerText = rd::optS(obj, "answer_text");
    q.isCorrect = strictVerdict(obj, "quiz question");
    return q;
}

QString QuizQuestion::textIn(const QString &language) const
{
    return translated(translations, language, question);
}

QList<QPair<int, int>> QuizQuestion::chosenPairs() const
{
    const std::string text = answerText.value_or(QString()).toStdString();
    const Json decoded = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!decoded.is_object())
        return {};
    QList<QPair<int, int>> pairs;
    for (auto it = decoded.begin(); it != decoded.end(); ++it) {
        bool ok = false;
        const int optionId = QString::fromStdString(it.key()).toInt(&ok);
        if (!ok)
            return {};
        pairs.append({optionId, rd::optI(it.value()).value_or(0)});
    }
    return pairs;
}

Quiz Quiz::fromJson(const Json &obj)
{
    Quiz q;
    q.title = rd::s(obj, "title");
    q.duration = rd::i(obj, "duration");
    q.questions = rd::lmap(obj, "questions", &QuizQuestion::fromJson);
    q.attemptId = rd::optI(obj, "attempt_id");
    q.proctoring = QuizProctoring::fromJson(rd::get(obj, "proctoring"));
    q.languages = rd::lmap(obj, "languages", &QuizLanguage::fromJson);
    q.defaultLanguage = rd::optS(obj, "default_language");
    return q;
}

QuizStanding QuizStanding::fromJson(const Json &obj)
{
    QuizStanding s;
    s.rank = rd::i(obj, "rank");
    s.total = rd::i(obj, "total");
    s.percentile = rd::i(obj, "percentile");
    s.topMarks = rd::d(obj, "top_marks");
    s.averageMarks = rd::d(obj, "average_marks");
    s.rankedAttemptId = rd::optI(obj, "ranked_attempt_id");
    return s;
}

SubjectStat SubjectStat::fromJson(const Json &obj)
{
    SubjectStat s;
    s.subject = rd::s(obj, "subject");
    s.correct = rd::i(obj, "correct");
    s.wrong = rd::i(obj, "wrong");
    s.skipped = rd::i(obj, "skipped");
    s.accuracy = rd::i(obj, "accuracy");
    s.score = rd::i(obj, "score");
    return s;
}

QuizResult QuizResult::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    const Json &quiz = rd::m(obj, "quiz");
    QuizResult r;
    r.attemptId = rd::optI(obj, "attempt_id");
    r.quizId = rd::optI(quiz, "id");
    r.obtainedMarks = rd::d(obj, "obtained_marks");
    r.totalMarks = rd::d(obj, "total_marks");
    r.percentage = rd::d(obj, "percentage");
    r.passed = rd::isTrue(obj, "is_passed");
    const Json &passing = rd::get(obj, "passing_score");
    r.passingScore = rd::d(rd::missing(passing) ? rd::get(quiz, "passing_score") : passing);
    r.review = rd::lmap(obj, "review", &QuizQuestion::fromJson);
    r.quizTitle = rd::optS(quiz, "title");
    r.violations = rd::i(obj, "violations");
    r.autoSubmitted = rd::isTrue(obj, "auto_submitted");
    r.resultsPublished = rd::notFalse(obj, "results_published");
    r.resultPublishAt = rd::dt(obj, "result_publish_at");
    r.standing = maybeStanding(rd::get(obj, "standing"));
    r.subjects = rd::lmap(obj, "subjects", &SubjectStat::fromJson);
    r.meritList = rd::isTrue(obj, "merit_list");
    return r;
}

ViolationOutcome ViolationOutcome::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    ViolationOutcome v;
    v.violations = rd::i(obj, "violations");
    v.remaining = rd::optI(obj, "remaining");
    v.forceSubmit = rd::isTrue(obj, "force_submit");
    return v;
}

MeritRow MeritRow::fromJson(const Json &obj)
{
    MeritRow r;
    r.rank = rd::i(obj, "rank");
    r.studentId = rd::i(obj, "student_id");
    r.name = rd::s(obj, "name");
    r.avatar = rd::optS(obj, "avatar");
    r.obtainedMarks = rd::d(obj, "obtained_marks");
    r.totalMarks = rd::d(obj, "total_marks");
    r.seconds = rd::optI(obj, "seconds");
    return r;
}

MeritBoard MeritBoard::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    MeritBoard b;
    b.quizTitle = rd::s(rd::m(obj, "quiz"), "title");
    b.standing = maybeStanding(rd::get(obj, "standing"));
    b.top = rd::lmap(obj, "top", &MeritRow::fromJson);
    if (const Json &me = rd::get(obj, "me"); me.is_object())
        b.me = MeritRow::fromJson(me);
    return b;
}

CalendarExam CalendarExam::fromJson(const Json &obj)
{
    CalendarExam e;
    e.id = rd::i(obj, "id");
    e.title = rd::s(obj, "title");
    if (const Json &course = rd::get(obj, "course"); course.is_object())
        e.courseTitle = rd::optS(course, "title");
    if (const Json &status = rd::get(obj, "status"); !rd::missing(status))
        e.status = rd::s(status);
    e.availableFrom = rd::dt(obj, "available_from");
    e.availableUntil = rd::dt(obj, "available_until");
    e.resultPublishAt = rd::dt(obj, "result_publish_at");
    e.resultsPublished = rd::notFalse(obj, "results_published");
    e.durationMinutes = rd::i(obj, "duration_minutes");
    e.attemptsUsed = rd::i(obj, "attempts_used");
    e.maxAttempts = rd::i(obj, "max_attempts");
    e.firstAttemptId = rd::optI(obj, "first_attempt_id");
    e.meritList = rd::isTrue(obj, "merit_list");
    return e;
}

bool CalendarExam::canAttempt() const
{
    const bool open = status == QLatin1String("live") || status == QLatin1String("open");
    return open && (maxAttempts == 0 || attemptsUsed < maxAttempts);
}

const QStringList &ExamCalendar::groupNames()
{
    static const QStringList names{QStringLiteral("live"), QStringLiteral("upcoming"), QStringLiteral("pending"),
                                   QStringLiteral("past")};
    return names;
}

ExamCalendar ExamCalendar::fromJson(const Json &obj)
{
    ExamCalendar c;
    for (const QString &name : groupNames())
        c.groups.append({name, rd::lmap(obj, name.toStdString(), &CalendarExam::fromJson)});
    return c;
}

QList<CalendarExam> ExamCalendar::value(const QString &group) const
{
    for (const auto &g : groups)
        if (g.first == group)
            return g.second;
    return {};
}

} // namespace kp
