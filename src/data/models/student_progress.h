#pragma once
// What an instructor sees of the learners enrolled in the instructor's
// courses: a filtered page of enrolments with totals, and one enrolment in
// detail. The server computes every percentage and status.
#include "data/models/misc.h"
#include "data/models/user.h"

namespace kp {

// Totals over all enrolments that match the filters; shares in percent.
struct ProgressSummary {
    Q_GADGET
    Q_PROPERTY(int total MEMBER total)
    Q_PROPERTY(int notStarted MEMBER notStarted)
    Q_PROPERTY(int inProgress MEMBER inProgress)
    Q_PROPERTY(int completed MEMBER completed)
    Q_PROPERTY(double notStartedPct MEMBER notStartedPct)
    Q_PROPERTY(double inProgressPct MEMBER inProgressPct)
    Q_PROPERTY(double completedPct MEMBER completedPct)
    Q_PROPERTY(double averageProgress MEMBER averageProgress)
public:
    int total = 0;
    int notStarted = 0;
    int inProgress = 0;
    int completed = 0;
    double notStartedPct = 0.0;
    double inProgressPct = 0.0;
    double completedPct = 0.0;
    double averageProgress = 0.0;

    // Any value; a non-object reads as all zero.
    static ProgressSummary fromJson(const Json &value);
};

// One of the instructor's courses, offered as a filter.
struct ProgressCourse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
public:
    qint64 id = 0;
    QString title;

    static ProgressCourse fromJson(const Json &obj);
};

// One enrolment of one learner in one course.
struct ProgressRow {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QVariant student READ studentVariant)
    Q_PROPERTY(QString courseTitle MEMBER courseTitle)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QDateTime enrolledAt READ enrolledAtValue)
    Q_PROPERTY(QDateTime lastActivityAt READ lastActivityAtValue)
    Q_PROPERTY(QDateTime completedAt READ completedAtValue)
public:
    // The enrolment's id, which the detail call takes.
    qint64 id = 0;
    std::optional<AppUser> student;
    QString courseTitle;
    // Percent, held within 0..100.
    double progress = 0.0;
    // "not_started", "in_progress" or "completed".
    QString status = QStringLiteral("not_started");
    std::optional<QDateTime> enrolledAt;
    std::optional<QDateTime> lastActivityAt;
    std::optional<QDateTime> completedAt;

    // Any value. A "student" object is read strictly (see AppUser).
    static ProgressRow fromJson(const Json &value);

    QVariant studentVariant() const { return student ? QVariant::fromValue(*student) : QVariant(); }
    QDateTime enrolledAtValue() const { return enrolledAt.value_or(QDateTime()); }
    QDateTime lastActivityAtValue() const { return lastActivityAt.value_or(QDateTime()); }
    QDateTime completedAtValue() const { return completedAt.value_or(QDateTime()); }
};

// One page of the progress list.
struct ProgressPage {
    Q_GADGET
    Q_PROPERTY(QVariant summary READ summaryVariant)
    Q_PROPERTY(QVariant pagination READ paginationVariant)
public:
    ProgressSummary summary;
    QList<ProgressCourse> courses;
    QList<ProgressRow> rows;
    Pagination pagination;

    // Any value; a non-object gives zero totals, no rows and page 1 of 1.
    // A list element that is not an object throws FormatError.
    static ProgressPage fromJson(const Json &value);

    QVariant summaryVariant() const { return QVariant::fromValue(summary); }
    QVariant paginationVariant() const { return QVariant::fromValue(pagination); }
};

struct ProgressLesson {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool completed MEMBER completed)
    Q_PROPERTY(QDateTime completedAt READ completedAtValue)
    Q_PROPERTY(int watchMinutes MEMBER watchMinutes)
public:
    QString title;
    bool completed = false;
    std::optional<QDateTime> completedAt;
    int watchMinutes = 0;

    static ProgressLesson fromJson(const Json &obj);

    QDateTime completedAtValue() const { return completedAt.value_or(QDateTime()); }
};

struct ProgressSection {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int done READ done)
public:
    QString title;
    QList<ProgressLesson> lessons;

    static ProgressSection fromJson(const Json &obj);

    // Completed lessons of the section.
    int done() const;
};

// The learner's standing on one quiz.
struct ProgressQuiz {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int attempts MEMBER attempts)
    Q_PROPERTY(double bestPercent MEMBER bestPercent)
    Q_PROPERTY(bool passed MEMBER passed)
public:
    QString title;
    int attempts = 0;
    double bestPercent = 0.0;
    bool passed = false;

    static ProgressQuiz fromJson(const Json &obj);
};

// The learner's standing on one assignment.
struct ProgressAssignment {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QVariant marks READ marksVariant)
public:
    QString title;
    QString status = QStringLiteral("not_submitted");
    // A number as sent (7.5 stays 7.5), or a numeric text; none otherwise.
    std::optional<double> marks;

    static ProgressAssignment fromJson(const Json &obj);

    QVariant marksVariant() const { return marks ? QVariant(*marks) : QVariant(); }
};

// One enrolment in detail: its own row plus the curriculum, quizzes and
// assignments, all read from the same object.
struct ProgressDetail {
    Q_GADGET
    Q_PROPERTY(QVariant row READ rowVariant)
    Q_PROPERTY(int lessonsTotal READ lessonsTotal)
    Q_PROPERTY(int lessonsDone READ lessonsDone)
public:
    ProgressRow row;
    QList<ProgressSection> sections;
    QList<ProgressQuiz> quizzes;
    QList<ProgressAssignment> assignments;

    // Any value; a non-object gives a detail of defaults.
    static ProgressDetail fromJson(const Json &value);

    int lessonsTotal() const;
    int lessonsDone() const;

    QVariant rowVariant() const { return QVariant::fromValue(row); }
};

} // namespace kp
