/*
 * Turns JSON objects of the learning calls into plain value records. Each fromJson starts from a
 * default record and fills in what it finds; a nested lesson or course is taken only when it is an
 * object, so null or another kind leaves the optional member empty. No state is shared between
 * calls.
 */
#include "data/models/learning.h"

#include <algorithm>

namespace kp {

Note Note::fromJson(const Json &o)
{
    Note n;
    n.id = lenient::longInteger(o, "id");
    n.text = lenient::text(o, "note");
    n.createdAt = lenient::date(o, "created_at");
    const Json &lesson = lenient::field(o, "lesson");
    if (lesson.is_object()) {
        n.lessonTitle = lenient::optText(lesson, "title");
        n.lessonId = lenient::longInteger(lesson, "id");
    }
    const Json &course = lenient::field(o, "course");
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
    (void)lenient::longInteger(o, "id");
    (void)lenient::date(o, "created_at");
    const Json &lesson = lenient::field(o, "lesson");
    if (lesson.is_object())
        b.lesson = lesson;
    const Json &course = lenient::field(o, "course");
    if (course.is_object())
        b.course = course;
    return b;
}

TestSeriesEnrollment TestSeriesEnrollment::fromJson(const Json &o)
{
    TestSeriesEnrollment t;
    t.course = Course::fromJson(o);
    (void)lenient::integer(o, "progress");
    (void)lenient::optText(o, "status");
    (void)lenient::date(o, "last_attempt_at");
    t.tests = lenient::integer(o, "tests");
    t.attempted = lenient::integer(o, "attempted");
    t.passed = lenient::integer(o, "passed");
    const Json &best = lenient::field(o, "best_score");
    // A number is taken as it is and a text has to parse; any other kind, null included, leaves
    // bestScore empty.
    if (best.is_number()) {
        t.bestScore = best.get<double>();
    } else if (best.is_string()) {
        const auto num = lenient::number(best);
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
    // The casts keep 3 of 4 at 0.75, where integer division would give 0. More passed than tests,
    // say 5 of 4, is capped at 1.0.
    return std::clamp(double(passed) / double(tests), 0.0, 1.0);
}

} // namespace kp
