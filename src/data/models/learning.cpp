#include "data/models/learning.h"

#include <algorithm>

namespace kp {

Note Note::fromJson(const Json &o)
{
    Note n;
    n.id = rd::i(o, "id");
    n.text = rd::s(o, "note");
    n.createdAt = rd::dt(o, "created_at");
    const Json &lesson = rd::get(o, "lesson");
    if (lesson.is_object()) {
        n.lessonTitle = rd::optS(lesson, "title");
        n.lessonId = rd::i(lesson, "id");
    }
    const Json &course = rd::get(o, "course");
    if (course.is_object())
        n.course = course;
    return n;
}

Note Note::withText(const QString &newText) const
{
    Note n = *this;
    n.text = newText;
    return n;
}

Bookmark Bookmark::fromJson(const Json &o)
{
    Bookmark b;
    (void)rd::i(o, "id");
    (void)rd::dt(o, "created_at");
    const Json &lesson = rd::get(o, "lesson");
    if (lesson.is_object())
        b.lesson = lesson;
    const Json &course = rd::get(o, "course");
    if (course.is_object())
        b.course = course;
    return b;
}

TestSeriesEnrollment TestSeriesEnrollment::fromJson(const Json &o)
{
    TestSeriesEnrollment t;
    t.course = Course::fromJson(o);
    (void)rd::i(o, "progress");
    (void)rd::optS(o, "status");
    (void)rd::dt(o, "last_attempt_at");
    t.tests = rd::i(o, "tests");
    t.attempted = rd::i(o, "attempted");
    t.passed = rd::i(o, "passed");
    const Json &best = rd::get(o, "best_score");
    if (best.is_number()) {
        t.bestScore = best.get<double>();
    } else if (best.is_string()) {
        const auto num = rd::n(best);
        if (!num)
            throw FormatError("\"best_score\": not a number: " + best.get<std::string>());
        t.bestScore = num->toDouble();
    }
    return t;
}

double TestSeriesEnrollment::passedFraction() const
{
    if (tests < 1)
        return 0.0;
    return std::clamp(double(passed) / double(tests), 0.0, 1.0);
}

} // namespace kp
