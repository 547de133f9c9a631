#pragma once
// Records that only the learning calls read (lenient, except the course of a
// test-series entry, which reads strictly).
#include "data/models/course.h"

namespace kp {

// A learner's note on a lesson.
struct Note {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAtVariant CONSTANT)
    Q_PROPERTY(QVariant lessonTitle READ lessonTitleVariant CONSTANT)
    Q_PROPERTY(QVariant lessonId READ lessonIdVariant CONSTANT)
    Q_PROPERTY(QVariant course READ courseVariant CONSTANT)
public:
    qint64 id = 0;
    QString text; // "note"
    std::optional<QDateTime> createdAt;
    std::optional<QString> lessonTitle;
    std::optional<qint64> lessonId; // 0 when the lesson object has no id
    std::optional<Json> course;

    static Note fromJson(const Json &obj);
    // A copy with another text; this note stays unchanged.
    Note withText(const QString &text) const;

    QVariant createdAtVariant() const { return optVariant(createdAt); }
    QVariant lessonTitleVariant() const { return optVariant(lessonTitle); }
    QVariant lessonIdVariant() const { return optVariant(lessonId); }
    QVariant courseVariant() const { return course ? toVariant(*course) : QVariant(); }
};

// A bookmarked lesson; screens read "id" and "title" of both objects and
// "thumbnail" of the course.
struct Bookmark {
    Q_GADGET
    Q_PROPERTY(QVariant lesson READ lessonVariant CONSTANT)
    Q_PROPERTY(QVariant course READ courseVariant CONSTANT)
public:
    std::optional<Json> lesson;
    std::optional<Json> course;

    static Bookmark fromJson(const Json &obj);

    QVariant lessonVariant() const { return lesson ? toVariant(*lesson) : QVariant(); }
    QVariant courseVariant() const { return course ? toVariant(*course) : QVariant(); }
};

// The learner's enrolment in a test series; holds the course read from the
// same object.
struct TestSeriesEnrollment {
    Q_GADGET
    Q_PROPERTY(kp::Course course MEMBER course CONSTANT)
    Q_PROPERTY(int tests MEMBER tests CONSTANT)
    Q_PROPERTY(int attempted MEMBER attempted CONSTANT)
    Q_PROPERTY(int passed MEMBER passed CONSTANT)
    Q_PROPERTY(QVariant bestScore READ bestScoreVariant CONSTANT)
    Q_PROPERTY(double passedFraction READ passedFraction CONSTANT)
public:
    Course course;
    int tests = 0;
    int attempted = 0;
    int passed = 0;
    std::optional<double> bestScore;

    // A "best_score" text that is no number throws FormatError.
    static TestSeriesEnrollment fromJson(const Json &obj);
    // passed / tests within 0..1; 0 without tests.
    double passedFraction() const;

    QVariant bestScoreVariant() const { return optVariant(bestScore); }
};

} // namespace kp
