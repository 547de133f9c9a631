#pragma once
// The tutor marketplace: the paged tutor search and one tutor's profile.
#include "data/models/live_tutoring.h"

#include <QCoroTask>

namespace kp {

class TutorRepository {
public:
    TutorRepository() = default;

    // GET "/tutors". The location is always given (possibly empty); the sort
    // "recommended" is the server's default and never sent. The page's raw
    // object also carries "subjects", the filter choices.
    QCoro::Task<Paged<Tutor>> tutors(QString location, std::optional<double> maxRate, std::optional<QString> mode,
                                     std::optional<QString> q, QString sort, int page = 1);
    // GET "/tutors/{id}".
    QCoro::Task<Tutor> tutor(qint64 id);
};

} // namespace kp
