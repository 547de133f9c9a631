#pragma once
// The learner's grades and published results.
#include "data/models/gradebook.h"

#include <QCoroTask>

namespace kp {

class LearningGradesRepository {
public:
    LearningGradesRepository() = default;

    // GET "/my-grades": one entry per course.
    QCoro::Task<QList<MyCourseGrades>> mine();
    // GET "/my-results".
    QCoro::Task<QList<MyResult>> results();
    // GET "/my-results/{id}".
    QCoro::Task<MyResult> result(qint64 id);
};

} // namespace kp
