#include "data/models/gradebook.h"

#include <algorithm>
#include <limits>

namespace kp {

namespace {

int toInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int strictInt(const Json &o, std::string_view k)
{
    return toInt(strict::integer(o, k));
}

std::optional<int> strictOptInt(const Json &o, std::string_view k)
{
    const auto v = strict::optInteger(o, k);
    if (!v)
        return std::nullopt;
    return toInt(*v);
}

// An object or null (the empty object); anything else fails.
const Json &strictObject(const Json &o, std::string_view k)
{
    const Json &v = rd::get(o, k);
    if (!rd::missing(v) && !v.is_object())
        throw FormatError("\"" + std::string(k) + "\": expected an object, got " + v.type_name());
    return rd::m(v);
}

// Keys read without being kept still have to be numbers (or null).
void checkNumber(const Json &o, std::string_view k)
{
    (void)strict::optReal(o, k);
}

} // namespace

GradeColumn GradeColumn::fromJson(const Json &obj)
{
    GradeColumn c;
    c.type = strict::text(obj, "type", QStringLiteral("null"));
    c.title = strict::text(obj, "title");
    checkNumber(obj, "id");
    checkNumber(obj, "max");
    return c;
}

GradeCell GradeCell::fromJson(const Json &obj)
{
    GradeCell c;
    c.state = strict::text(obj, "state", QStringLiteral("missing"));
    c.percent = strict::optReal(obj, "percent");
    c.score = strict::optText(obj, "score");
    c.passed = strict::optFlag(obj, "passed");
    c.attempts = strictInt(obj, "attempts");
    return c;
}

GradeRow GradeRow::fromJson(const Json &obj)
{
    GradeRow r;
    r.student = AppUser::maybe(rd::get(obj, "student"));
    r.progress = strictInt(obj, "progress");
    r.cells = strict::list(obj, "cells", &GradeCell::fromJson);
    r.average = strict::optReal(obj, "average");
    r.grade = strict::optText(obj, "grade");
    r.graded = strictInt(obj, "graded");
    r.total = strictInt(obj, "total");
    return r;
}

CourseGradebook CourseGradebook::fromJson(const Json &obj)
{
    CourseGradebook g;
    g.columns = strict::list(obj, "columns", &GradeColumn::fromJson);
    g.rows = strict::list(obj, "data", &GradeRow::fromJson);
    g.pagination = Pagination::fromJson(rd::get(obj, "pagination"));
    const Json &stats = strictObject(obj, "stats");
    g.classAverage = strict::optReal(stats, "class_average");
    g.toGrade = strictInt(stats, "to_grade");
    return g;
}

MyCourseGrades MyCourseGrades::fromJson(const Json &obj)
{
    MyCourseGrades m;
    m.courseTitle = strict::text(strictObject(obj, "course"), "title");
    m.columns = strict::list(obj, "columns", &GradeColumn::fromJson);
    m.cells = strict::list(obj, "cells", &GradeCell::fromJson);
    m.average = strict::optReal(obj, "average");
    m.grade = strict::optText(obj, "grade");
    m.graded = strictInt(obj, "graded");
    m.total = strictInt(obj, "total");
    return m;
}

ResultMark ResultMark::fromJson(const Json &obj)
{
    ResultMark r;
    r.title = strict::text(obj, "title");
    r.type = strict::text(obj, "type", QStringLiteral("quiz"));
    r.score = strict::optText(obj, "score");
    r.percent = strict::optReal(obj, "percent");
    r.passed = strict::flag(obj, "passed");
    checkNumber(obj, "weight");
    return r;
}

MyResult MyResult::fromJson(const Json &obj)
{
    MyResult r;
    r.id = strictInt(obj, "id");
    r.title = strict::text(obj, "title");
    r.courseTitle = strict::text(strictObject(obj, "course"), "title");
    r.totalPercent = strict::real(obj, "total_percent");
    r.passed = strict::flag(obj, "passed");
    r.marksheetUrl = strict::text(obj, "marksheet_url");
    r.grade = strict::optText(obj, "grade");
    r.position = strictOptInt(obj, "position");
    r.classSize = strictOptInt(obj, "class_size");
    r.marks = strict::list(obj, "marks", &ResultMark::fromJson);
    r.note = strict::optText(obj, "note");
    checkNumber(obj, "grade_point");
    return r;
}

} // namespace kp
