#pragma once
// The instructor's calls: dashboard, earnings and payouts, publishing, and
// (in their own blocks) gradebooks, submissions and student progress.
//
// One stateless class, created with no arguments wherever it is needed. Each
// member takes the ApiClient afresh, makes exactly one request and reads the
// reply; nothing is cached, retried or caught. Arguments are taken by value
// because they live on in the coroutine after the caller's line.
//
// Several areas add members here: each keeps its declarations in its own
// marked block below (and the includes it needs at the top of its block),
// and its definitions in its own .cpp file.
#include "data/models/builder.h"
#include "data/models/course.h"
#include "data/models/earnings.h"
#include "data/models/misc.h"
// student progress block
#include "data/models/student_progress.h"
// grading block
#include "data/models/assignment.h"
#include "data/models/gradebook.h"

#include <QCoroTask>

namespace kp {

class InstructorRepository {
public:
    // ---- Dashboard, earnings and publishing (instructor_repository.cpp) ----

    // GET /instructor/courses: the instructor's own courses.
    QCoro::Task<QList<Course>> courses();
    // GET /instructor/summary: the dashboard's summary object, unread.
    QCoro::Task<Json> summary();
    // GET /instructor/reviews?page=1: only the first page is ever asked for.
    QCoro::Task<Paged<Review>> reviews();
    // GET /instructor/earnings
    QCoro::Task<InstructorEarnings> earnings();
    // GET /payout-methods
    QCoro::Task<PayoutMethods> payoutMethods();
    // POST /instructor/payouts with `body` sent unchanged (its key order kept).
    QCoro::Task<Payout> requestPayout(Json body);
    // GET /instructor/courses/{id}/readiness
    QCoro::Task<CourseReadiness> readiness(qint64 courseId);
    // POST /instructor/courses/{id}/submit-for-review, no body; the data, unread.
    QCoro::Task<Json> submitForReview(qint64 courseId);
    // POST /instructor/courses/{id}/publish, no body; the data, unread.
    QCoro::Task<Json> publish(qint64 courseId);

    // ---- end of dashboard, earnings and publishing ----

    // ---- Student progress (instructor_repository_progress.cpp) ----

    // GET /instructor/progress with, in this order, "course_id" (when given),
    // "status" (when given), "q" (when not empty) and "page" (always).
    QCoro::Task<ProgressPage> progress(std::optional<qint64> courseId, int page, QString search,
                                       std::optional<QString> status);
    // GET /instructor/progress/{enrolment id}
    QCoro::Task<ProgressDetail> progressDetail(qint64 enrolmentId);

    // ---- end of student progress ----

    // ---- Gradebooks and grading (instructor_repository_grading.cpp) ----

    // GET /instructor/courses/{id}/gradebook with "page", then "q" when the
    // search text is not empty.
    QCoro::Task<CourseGradebook> gradebook(qint64 courseId, QString search, int page = 1);
    // GET /instructor/submissions with "status" ("submitted", "reviewed" or
    // "all") then "page" 1: only the first page is ever asked for.
    QCoro::Task<Paged<Submission>> submissions(QString status);
    // POST /instructor/submissions/{id}/grade with "marks_obtained" (always
    // with a fraction part: 7 goes as 7.0), then "feedback" when given.
    QCoro::Task<Json> grade(qint64 submissionId, std::optional<QString> feedback, double marks);

    // ---- end of gradebooks and grading ----
};

} // namespace kp
