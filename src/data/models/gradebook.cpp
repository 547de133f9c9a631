/*
 * Reads gradebook and result replies into plain records, from the outside in: each reader of a
 * page or result hands its nested lists to the reader of their elements, so one bad cell fails the
 * whole reply. Numbers and optional flags of the wrong kind throw, while texts accept the text
 * form of whatever kind was sent and plain flags read everything but true as false.
 */
#include "data/models/gradebook.h"

namespace kp {

GradeColumn GradeColumn::fromJson(const Json &obj)
{
    GradeColumn c;
    // Absent and null both give the text "null", matching the member's default; an empty text
    // stays empty.
    c.type = strict::text(obj, "type", QStringLiteral("null"));
    c.title = strict::text(obj, "title");
    // Not kept, but a wrong kind is still a broken reply.
    (void)strict::optReal(obj, "id");
    (void)strict::optReal(obj, "max");
    return c;
}

GradeCell GradeCell::fromJson(const Json &obj)
{
    GradeCell c;
    c.state = strict::text(obj, "state", QStringLiteral("missing"));
    c.percent = strict::optReal(obj, "percent");
    c.score = strict::optText(obj, "score");
    // Keeps none apart from false and throws for a non-boolean, unlike the flag() used for
    // results, which reads both as false.
    c.passed = strict::optFlag(obj, "passed");
    c.attempts = strict::integer(obj, "attempts");
    return c;
}

GradeRow GradeRow::fromJson(const Json &obj)
{
    GradeRow r;
    r.student = AppUser::maybe(lenient::field(obj, "student"));
    r.progress = strict::integer(obj, "progress");
    // The array order must survive, as a cell carries no key that would tie it to its column.
    r.cells = strict::objectList(obj, "cells", &GradeCell::fromJson);
    r.average = strict::optReal(obj, "average");
    r.grade = strict::optText(obj, "grade");
    r.graded = strict::integer(obj, "graded");
    r.total = strict::integer(obj, "total");
    return r;
}

CourseGradebook CourseGradebook::fromJson(const Json &obj)
{
    CourseGradebook g;
    g.columns = strict::objectList(obj, "columns", &GradeColumn::fromJson);
    g.rows = strict::objectList(obj, "data", &GradeRow::fromJson);
    g.pagination = Pagination::fromJson(lenient::field(obj, "pagination"));
    // Refers into obj, or to the shared empty object when "stats" is missing; the two reads below
    // then give none and 0.
    const Json &stats = strict::object(obj, "stats");
    g.classAverage = strict::optReal(stats, "class_average");
    g.toGrade = strict::integer(stats, "to_grade");
    return g;
}

MyCourseGrades MyCourseGrades::fromJson(const Json &obj)
{
    MyCourseGrades m;
    // A missing course gives an empty title, but a course that is not an object throws.
    m.courseTitle = strict::text(strict::object(obj, "course"), "title");
    m.columns = strict::objectList(obj, "columns", &GradeColumn::fromJson);
    m.cells = strict::objectList(obj, "cells", &GradeCell::fromJson);
    m.average = strict::optReal(obj, "average");
    m.grade = strict::optText(obj, "grade");
    m.graded = strict::integer(obj, "graded");
    m.total = strict::integer(obj, "total");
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
    (void)strict::optReal(obj, "weight"); // not kept, but checked
    return r;
}

MyResult MyResult::fromJson(const Json &obj)
{
    MyResult r;
    r.id = strict::longInteger(obj, "id");
    r.title = strict::text(obj, "title");
    r.courseTitle = strict::text(strict::object(obj, "course"), "title");
    r.totalPercent = strict::real(obj, "total_percent");
    r.passed = strict::flag(obj, "passed");
    r.marksheetUrl = strict::text(obj, "marksheet_url");
    r.grade = strict::optText(obj, "grade");
    // Stays none when missing, so that QML sees undefined and not a position of 0.
    r.position = strict::optInteger(obj, "position");
    r.classSize = strict::optInteger(obj, "class_size");
    r.marks = strict::objectList(obj, "marks", &ResultMark::fromJson);
    r.note = strict::optText(obj, "note");
    (void)strict::optReal(obj, "grade_point"); // not kept, but checked
    return r;
}

} // namespace kp
