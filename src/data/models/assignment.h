/*
 * Holds plain value records that are filled by their fromJson functions and then read by the
 * screens through Qt properties. Fields that may be absent are std::optional in C++, and small
 * getters flatten them for the property system: texts become empty strings, dates become invalid
 * QDateTime values, and numbers or nested records become an invalid QVariant. C++ code that must
 * tell "absent" from "empty" should test the optional, not the getter. Submission is declared
 * before Assignment because Assignment stores one by value.
 */
#pragma once
// Assignments, their submissions and certificates, read leniently.
#include "data/models/misc.h"
#include "data/models/user.h"

#include <QStringList>

namespace kp {

// One submission of an assignment, seen by the learner or by the instructor.
struct Submission {
    // A gadget has properties but no signals, and CONSTANT makes them read-only through the
    // property system. A changed submission therefore reaches a screen as a new value, not as an
    // update of this one.
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString submissionText READ submissionTextValue CONSTANT)
    Q_PROPERTY(QString submissionUrl READ submissionUrlValue CONSTANT)
    Q_PROPERTY(int attempt MEMBER attempt CONSTANT)
    Q_PROPERTY(QString fileUrl READ fileUrlValue CONSTANT)
    Q_PROPERTY(QVariant marksObtained READ marksObtainedVariant CONSTANT)
    Q_PROPERTY(QString feedback READ feedbackText CONSTANT)
    Q_PROPERTY(QDateTime submittedAt READ submittedAtValue CONSTANT)
    Q_PROPERTY(QDateTime reviewedAt READ reviewedAtValue CONSTANT)
    Q_PROPERTY(QVariant student READ studentVariant CONSTANT)
    Q_PROPERTY(QVariant assignment READ assignmentVariant CONSTANT)
public:
    qint64 id = 0;
    // "submitted", "reviewed" (graded) or "rejected" (returned for resubmission).
    QString status;
    std::optional<QString> submissionText;
    std::optional<QString> submissionUrl;
    // The reader relies on this default: it overwrites it only when the reply gives a number other
    // than 0.
    int attempt = 1;
    std::optional<QString> fileUrl;
    // Empty means no marks were read, which is different from a mark of 0.
    std::optional<double> marksObtained;
    std::optional<QString> feedback;
    std::optional<QDateTime> submittedAt;
    std::optional<QDateTime> reviewedAt;
    std::optional<AppUser> student;
    // The assignment as sent; the grading screen reads "title", "course", "max_marks".
    std::optional<Json> assignment;

    static Submission fromJson(const Json &obj);

    // An absent text and an empty one both come out as an empty string.
    QString submissionTextValue() const { return submissionText.value_or(QString()); }
    QString submissionUrlValue() const { return submissionUrl.value_or(QString()); }
    QString fileUrlValue() const { return fileUrl.value_or(QString()); }
    // Goes through QVariant to keep the difference between no marks and zero marks: 0.0 gives a
    // valid variant holding 0, and an empty optional gives an invalid one, which QML sees as
    // undefined.
    QVariant marksObtainedVariant() const { return marksObtained ? QVariant(*marksObtained) : QVariant(); }
    QString feedbackText() const { return feedback.value_or(QString()); }
    // An absent date comes out as a default QDateTime, for which isValid() is false; check that
    // before formatting it.
    QDateTime submittedAtValue() const { return submittedAt.value_or(QDateTime()); }
    QDateTime reviewedAtValue() const { return reviewedAt.value_or(QDateTime()); }
    QVariant studentVariant() const { return student ? QVariant::fromValue(*student) : QVariant(); }
    // Converts the raw JSON on each call, so a caller reading several keys does better to keep the
    // result.
    QVariant assignmentVariant() const { return assignment ? toVariant(*assignment) : QVariant(); }
};

// An assignment the learner can submit; any value reads.
struct Assignment {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(int maxMarks MEMBER maxMarks CONSTANT)
    Q_PROPERTY(QDateTime dueDate READ dueDateValue CONSTANT)
    Q_PROPERTY(bool allowLateSubmission MEMBER allowLateSubmission CONSTANT)
    Q_PROPERTY(QString fileUrl READ fileUrlValue CONSTANT)
    Q_PROPERTY(bool isOverdue MEMBER isOverdue CONSTANT)
    Q_PROPERTY(QVariant submission READ submissionVariant CONSTANT)
    Q_PROPERTY(QStringList submissionTypes MEMBER submissionTypes CONSTANT)
    Q_PROPERTY(bool canSubmit MEMBER canSubmit CONSTANT)
public:
    QString title;
    std::optional<QString> description; // HTML
    int maxMarks = 0;
    // Empty when no due date could be read. isOverdue does not follow from it; both are read
    // separately.
    std::optional<QDateTime> dueDate;
    bool allowLateSubmission = false;
    // The instructor's attachment.
    std::optional<QString> fileUrl;
    bool isOverdue = false;
    // std::optional stores the value inside the assignment and needs the complete type, hence the
    // order of the structs. Empty when the reply holds no submission object.
    std::optional<Submission> submission;
    // Starts with all the default types, and fromJson replaces them only with a non-empty list.
    // accepts() matches entries exactly, including case, so "File" is not accepted when the list
    // holds "file".
    QStringList submissionTypes = defaultSubmissionTypes();
    // True unless the reply says otherwise, so a default Assignment can be submitted.
    bool canSubmit = true;

    static Assignment fromJson(const Json &value);
    // May be declared after the initialiser that calls it, since default member initialisers see
    // the whole class. It must stay static, as it serves while the object is still being built.
    static QStringList defaultSubmissionTypes();

    // "text", "file" or "url".
    Q_INVOKABLE bool accepts(const QString &kind) const { return submissionTypes.contains(kind); }

    QString descriptionText() const { return description.value_or(QString()); }
    QDateTime dueDateValue() const { return dueDate.value_or(QDateTime()); }
    QString fileUrlValue() const { return fileUrl.value_or(QString()); }
    // Wraps a copy of the submission; an invalid variant tells the screen there is none yet.
    QVariant submissionVariant() const { return submission ? QVariant::fromValue(*submission) : QVariant(); }
};

// A certificate the learner earned.
struct Certificate {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString number MEMBER number CONSTANT)
    Q_PROPERTY(QVariant course READ courseVariant CONSTANT)
    Q_PROPERTY(QDateTime issuedAt READ issuedAtValue CONSTANT)
    Q_PROPERTY(QString verifyUrl READ verifyUrlText CONSTANT)
    Q_PROPERTY(QString linkedinUrl READ linkedinUrlText CONSTANT)
public:
    qint64 id = 0;
    QString number;
    // The course as sent, without a record of its own; courseVariant() converts it for the
    // screens.
    std::optional<Json> course;
    std::optional<QDateTime> issuedAt;
    // The public verification page.
    std::optional<QString> verifyUrl;
    std::optional<QString> linkedinUrl;

    static Certificate fromJson(const Json &obj);

    QVariant courseVariant() const { return course ? toVariant(*course) : QVariant(); }
    QDateTime issuedAtValue() const { return issuedAt.value_or(QDateTime()); }
    QString verifyUrlText() const { return verifyUrl.value_or(QString()); }
    QString linkedinUrlText() const { return linkedinUrl.value_or(QString()); }
};

} // namespace kp
