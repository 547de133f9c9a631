#include "data/models/student_progress.h"

#include <algorithm>
#include <cmath>

namespace kp {

ProgressSummary ProgressSummary::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    ProgressSummary s;
    s.total = lenient::integer(obj, "total");
    s.notStarted = lenient::integer(obj, "not_started");
    s.inProgress = lenient::integer(obj, "in_progress");
    s.completed = lenient::integer(obj, "completed");
    s.notStartedPct = lenient::real(obj, "not_started_pct");
    s.inProgressPct = lenient::real(obj, "in_progress_pct");
    s.completedPct = lenient::real(obj, "completed_pct");
    s.averageProgress = lenient::real(obj, "average_progress");
    return s;
}

ProgressCourse ProgressCourse::fromJson(const Json &obj)
{
    return ProgressCourse{lenient::longInteger(obj, "id"), lenient::text(obj, "title")};
}

ProgressRow ProgressRow::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    ProgressRow r;
    r.id = lenient::longInteger(obj, "id");
    const Json &student = lenient::field(obj, "student");
    if (student.is_object())
        r.student = AppUser::fromJson(student);
    r.courseTitle = lenient::text(lenient::object(obj, "course"), "title");
    // std::clamp keeps a NaN; a NaN share has no place on a progress bar.
    const double progress = lenient::real(obj, "progress");
    r.progress = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 100.0);
    r.status = lenient::text(obj, "status", QStringLiteral("not_started"));
    r.enrolledAt = lenient::date(obj, "enrolled_at");
    r.lastActivityAt = lenient::date(obj, "last_activity_at");
    r.completedAt = lenient::date(obj, "completed_at");
    return r;
}

ProgressPage ProgressPage::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    ProgressPage p;
    p.summary = ProgressSummary::fromJson(lenient::field(obj, "summary"));
    p.courses = lenient::objectList(obj, "courses", ProgressCourse::fromJson);
    p.rows = lenient::objectList(obj, "data", ProgressRow::fromJson);
    p.pagination = Pagination::fromJson(lenient::field(obj, "pagination"));
    return p;
}

ProgressLesson ProgressLesson::fromJson(const Json &obj)
{
    ProgressLesson l;
    l.title = lenient::text(obj, "title");
    l.completed = lenient::flag(obj, "completed");
    l.completedAt = lenient::date(obj, "completed_at");
    l.watchMinutes = lenient::integer(obj, "watch_minutes");
    return l;
}

ProgressSection ProgressSection::fromJson(const Json &obj)
{
    ProgressSection s;
    s.title = lenient::text(obj, "title");
    s.lessons = lenient::objectList(obj, "lessons", ProgressLesson::fromJson);
    return s;
}

int ProgressSection::done() const
{
    return int(std::count_if(lessons.cbegin(), lessons.cend(), [](const ProgressLesson &l) { return l.completed; }));
}

ProgressQuiz ProgressQuiz::fromJson(const Json &obj)
{
    ProgressQuiz q;
    q.title = lenient::text(obj, "title");
    q.attempts = lenient::integer(obj, "attempts");
    q.bestPercent = lenient::real(obj, "best_percent");
    q.passed = lenient::flag(obj, "passed");
    return q;
}

ProgressAssignment ProgressAssignment::fromJson(const Json &obj)
{
    ProgressAssignment a;
    a.title = lenient::text(obj, "title");
    a.status = lenient::text(obj, "status", QStringLiteral("not_submitted"));
    // Marks keep their fraction whether sent as a number or as a numeric text.
    a.marks = lenient::optReal(obj, "marks");
    return a;
}

ProgressDetail ProgressDetail::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    ProgressDetail d;
    d.row = ProgressRow::fromJson(obj);
    d.sections = lenient::objectList(obj, "sections", ProgressSection::fromJson);
    d.quizzes = lenient::objectList(obj, "quizzes", ProgressQuiz::fromJson);
    d.assignments = lenient::objectList(obj, "assignments", ProgressAssignment::fromJson);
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
