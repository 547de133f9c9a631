#pragma once
// Gradebooks and published results. These readers are strict: a value of the
// wrong JSON kind, also under a key the record does not keep, throws FormatError.
#include "data/models/misc.h"
#include "data/models/user.h"

namespace kp {

// One graded item: a quiz ("quiz") or, for every other type, an assignment.
struct GradeColumn {
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
public:
    QString type = QStringLiteral("null");
    QString title;

    static GradeColumn fromJson(const Json &obj);
};

// One student's state on one graded item.
struct GradeCell {
    Q_GADGET
    Q_PROPERTY(QString state MEMBER state CONSTANT)
    Q_PROPERTY(QVariant percent READ percentVariant CONSTANT)
    Q_PROPERTY(QString score READ scoreText CONSTANT)
    Q_PROPERTY(QVariant passed READ passedVariant CONSTANT)
    Q_PROPERTY(int attempts MEMBER attempts CONSTANT)
public:
    // "graded", "pending", "hidden", "overdue" or "missing".
    QString state = QStringLiteral("missing");
    std::optional<double> percent;
    std::optional<QString> score;
    std::optional<bool> passed;
    int attempts = 0;

    static GradeCell fromJson(const Json &obj);

    QVariant percentVariant() const { return percent ? QVariant(*percent) : QVariant(); }
    QString scoreText() const { return score.value_or(QString()); }
    QVariant passedVariant() const { return passed ? QVariant(*passed) : QVariant(); }
};

// One student's row of a gradebook; cells pair with the columns by position.
struct GradeRow {
    Q_GADGET
    Q_PROPERTY(QVariant student READ studentVariant CONSTANT)
    Q_PROPERTY(int progress MEMBER progress CONSTANT)
    Q_PROPERTY(QList<kp::GradeCell> cells MEMBER cells CONSTANT)
    Q_PROPERTY(QVariant average READ averageVariant CONSTANT)
    Q_PROPERTY(QString grade READ gradeText CONSTANT)
    Q_PROPERTY(int graded MEMBER graded CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
public:
    std::optional<AppUser> student;
    int progress = 0; // percent of lessons completed
    QList<GradeCell> cells;
    std::optional<double> average; // percent
    std::optional<QString> grade;  // the letter grade
    int graded = 0;
    int total = 0;

    static GradeRow fromJson(const Json &obj);

    QVariant studentVariant() const { return student ? QVariant::fromValue(*student) : QVariant(); }
    QVariant averageVariant() const { return average ? QVariant(*average) : QVariant(); }
    QString gradeText() const { return grade.value_or(QString()); }
};

// One page of an instructor's gradebook of a course.
struct CourseGradebook {
    Q_GADGET
    Q_PROPERTY(QList<kp::GradeColumn> columns MEMBER columns CONSTANT)
    Q_PROPERTY(QList<kp::GradeRow> rows MEMBER rows CONSTANT)
    Q_PROPERTY(kp::Pagination pagination MEMBER pagination CONSTANT)
    Q_PROPERTY(QVariant classAverage READ classAverageVariant CONSTANT)
    Q_PROPERTY(int toGrade MEMBER toGrade CONSTANT)
public:
    QList<GradeColumn> columns;
    QList<GradeRow> rows;
    Pagination pagination;
    std::optional<double> classAverage;
    // Submissions waiting for a grade.
    int toGrade = 0;

    static CourseGradebook fromJson(const Json &obj);

    QVariant classAverageVariant() const { return classAverage ? QVariant(*classAverage) : QVariant(); }
};

// The learner's grades in one course.
struct MyCourseGrades {
    Q_GADGET
    Q_PROPERTY(QString courseTitle MEMBER courseTitle CONSTANT)
    Q_PROPERTY(QList<kp::GradeColumn> columns MEMBER columns CONSTANT)
    Q_PROPERTY(QList<kp::GradeCell> cells MEMBER cells CONSTANT)
    Q_PROPERTY(QVariant average READ averageVariant CONSTANT)
    Q_PROPERTY(QString grade READ gradeText CONSTANT)
    Q_PROPERTY(int graded MEMBER graded CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
public:
    QString courseTitle;
    QList<GradeColumn> columns;
    QList<GradeCell> cells;
    std::optional<double> average;
    std::optional<QString> grade;
    int graded = 0;
    int total = 0;

    static MyCourseGrades fromJson(const Json &obj);

    QVariant averageVariant() const { return average ? QVariant(*average) : QVariant(); }
    QString gradeText() const { return grade.value_or(QString()); }
};

// One line of a published result.
struct ResultMark {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString score READ scoreText CONSTANT)
    Q_PROPERTY(QVariant percent READ percentVariant CONSTANT)
    Q_PROPERTY(bool passed MEMBER passed CONSTANT)
public:
    QString title;
    QString type = QStringLiteral("quiz");
    std::optional<QString> score;
    std::optional<double> percent;
    bool passed = false;

    static ResultMark fromJson(const Json &obj);

    QString scoreText() const { return score.value_or(QString()); }
    QVariant percentVariant() const { return percent ? QVariant(*percent) : QVariant(); }
};

// A published result of the learner with its marksheet.
struct MyResult {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString courseTitle MEMBER courseTitle CONSTANT)
    Q_PROPERTY(double totalPercent MEMBER totalPercent CONSTANT)
    Q_PROPERTY(bool passed MEMBER passed CONSTANT)
    Q_PROPERTY(QString marksheetUrl MEMBER marksheetUrl CONSTANT)
    Q_PROPERTY(QString grade READ gradeText CONSTANT)
    Q_PROPERTY(QVariant position READ positionVariant CONSTANT)
    Q_PROPERTY(QVariant classSize READ classSizeVariant CONSTANT)
    Q_PROPERTY(QList<kp::ResultMark> marks MEMBER marks CONSTANT)
    Q_PROPERTY(QString note READ noteText CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QString courseTitle;
    double totalPercent = 0.0;
    bool passed = false;
    // The marksheet document (a PDF).
    QString marksheetUrl;
    std::optional<QString> grade;
    std::optional<int> position;
    std::optional<int> classSize;
    QList<ResultMark> marks;
    std::optional<QString> note;

    static MyResult fromJson(const Json &obj);

    QString gradeText() const { return grade.value_or(QString()); }
    QVariant positionVariant() const { return position ? QVariant(*position) : QVariant(); }
    QVariant classSizeVariant() const { return classSize ? QVariant(*classSize) : QVariant(); }
    QString noteText() const { return note.value_or(QString()); }
};

} // namespace kp
