#include "data/models/student_progress.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

QString textOr(const Json &obj, std::string_view key, const QString &fallback)
{
    const Json &value = rd::get(obj, key);
    return rd::missing(value) ? fallback : rd::s(value);
}

} // namespace

ProgressSummary ProgressSummary::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    ProgressSummary s;
    s.total = rd::i(obj, "total");
    s.notStarted = rd::i(obj, "not_started");
    s.inProgress = rd::i(obj, "in_progress");
    s.completed = rd::i(obj, "completed");
    s.notStartedPct = rd::d(obj, "not_started_pct");
    s.inProgressPct = rd::d(obj, "in_progress_pct");
    s.completedPct = rd::d(obj, "completed_pct");
    s.averageProgress = rd::d(obj, "average_progress");
    return s;
}

ProgressCourse ProgressCourse::fromJson(const Json &obj)
{
    return ProgressCourse{rd::i(obj, "id"), rd::s(obj, "title")};
}

ProgressRow ProgressRow::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    ProgressRow r;
    r.id = rd::i(obj, "id");
    const Json &student = rd::get(obj, "student");
    if (student.is_object())
        r.student = AppUser::fromJson(student);
    r.courseTitle = rd::s(rd::m(obj, "course"), "title");
    // std::clamp keeps a NaN; a NaN share has no place on a progress bar.
    const double progress = rd::d(obj, "progress");
    r.progress = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 100.0);
    r.status = textOr(obj, "status", QStringLiteral("not_started"));
    r.enrolledAt = rd::dt(obj, "enrolled_at");
    r.lastActivityAt = rd::dt(obj, "last_activity_at");
    r.completedAt = rd::dt(obj, "completed_at");
    return r;
}

ProgressPage ProgressPage::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    ProgressPage p;
    p.summary = ProgressSummary::fromJson(rd::get(obj, "summary"));
    p.courses = rd::lmap(obj, "courses", ProgressCourse::fromJson);
    p.rows = rd::lmap(obj, "data", ProgressRow::fromJson);
    p.pagination = Pagination::fromJson(rd::get(obj, "pagination"));
    return p;
}

ProgressLesson ProgressLesson::fromJson(const Json &obj)
{
    ProgressLesson l;
    l.title = rd::s(obj, "title");
    l.completed = rd::isTrue(obj, "completed");
    l.completedAt = rd::dt(obj, "completed_at");
    l.watchMinutes = rd::i(obj, "watch_minutes");
    return l;
}

ProgressSection ProgressSection::fromJson(const Json &obj)
{
    ProgressSection s;
    s.title = rd::s(obj, "title");
    s.lessons = rd::lmap(obj, "lessons", ProgressLesson::fromJson);
    return s;
}

int ProgressSection::done() const
{
    return int(std::count_if(lessons.cbegin(), lessons.cend(), [](const ProgressLesson &l) { return l.completed; }));
}

ProgressQuiz ProgressQuiz::fromJson(const Json &obj)
{
    ProgressQuiz q;
    q.title = rd::s(obj, "title");
    q.attempts = rd::i(obj, "attempts");
    q.bestPercent = rd::d(obj, "best_percent");
    q.passed = rd::isTrue(obj, "passed");
    return q;
}

ProgressAssignment ProgressAssignment::fromJson(const Json &obj)
{
    ProgressAssignment a;
    a.title = rd::s(obj, "title");
    a.status = textOr(obj, "status", QStringLiteral("not_submitted"));
    // Marks keep their fraction whether sent as a number or as a numeric text.
    a.marks = rd::optD(obj, "marks");
    return a;
}

ProgressDetail ProgressDetail::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    ProgressDetail d;
    d.row = ProgressRow::fromJson(obj);
    d.sections = rd::lmap(obj, "sections", ProgressSection::fromJson);
    d.quizzes = rd::lmap(obj, "quizzes", ProgressQuiz::fromJson);
    d.assignments = rd::lmap(obj, "assignments", ProgressAssignment::fromJson);
    return d;
}

int ProgressDetail::lessonsTotal() const
{
    int total = 0;
    for (const ProgressSection &s : sections)
        total += int(s.lessons.size());
    return total;
}

int ProgressDetail::lessonsDone() const
{
    int done = 0;
    for (const ProgressSection &s : sections)
        done += s.done();
    return done;
}

} // namespace kp
