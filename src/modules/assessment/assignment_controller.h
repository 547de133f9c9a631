#pragma once
// "/assignment": one assignment of a course, the learner's latest submission
// with its grade and feedback, and the form that submits or resubmits an
// answer, a link and a file. The route's argument is the assignment's id.
#include "data/models/assignment.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

// What the screen writes about an assignment, worked out once for the
// screen and its tests. Texts are translated.
namespace assignmentView {
// The submission's state badge: "Graded" (tone "success"), "Returned"
// ("danger"), else "Submitted" or, from the second attempt, "Resubmitted"
// ("warning").
struct Badge {
    QString text;
    QString tone;
    bool operator==(const Badge &) const = default;
};
Badge submissionBadge(const Submission &submission);
// Whether the submit button takes a press: not overdue, late work allowed,
// or the submission was returned.
bool submitEnabled(const Assignment &assignment);
// "Graded: 8 / 10", the marks rounded; "-" for none.
QString gradedLine(const Assignment &assignment);
// A link the academy can follow: http or https, a host and no fragment.
bool isSubmittableLink(const QString &link);
} // namespace assignmentView

class AssignmentController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(qint64 assignmentId READ assignmentId CONSTANT)
    // The Assignment loaded, or undefined.
    Q_PROPERTY(QVariant assignment READ assignmentVariant NOTIFY assignmentChanged)
    Q_PROPERTY(bool hasAssignment READ hasAssignment NOTIFY assignmentChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY answerChanged)
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY linkChanged)
    // The full path of the file chosen for the next submission; empty for none.
    Q_PROPERTY(QString pickedPath READ pickedPathText NOTIFY pickedPathChanged)
    // The file button's label: the picked file's name, else "Replace file"
    // or "Attach file".
    Q_PROPERTY(QString fileLabel READ fileLabel NOTIFY formTextsChanged)
    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY submittingChanged)
    // The submission's badge ({text, tone}), or undefined without one.
    Q_PROPERTY(QVariant badge READ badgeVariant NOTIFY assignmentChanged)
    Q_PROPERTY(QString gradedLine READ gradedLine NOTIFY formTextsChanged)
    Q_PROPERTY(QString formHeading READ formHeading NOTIFY formTextsChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY formTextsChanged)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY assignmentChanged)
public:
    using Controller::Controller;

    qint64 assignmentId() const { return m_id; }
    const std::optional<Assignment> &assignment() const { return m_assignment; }
    QVariant assignmentVariant() const { return m_assignment ? QVariant::fromValue(*m_assignment) : QVariant(); }
    bool hasAssignment() const { return m_assignment.has_value(); }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    QString answer() const { return m_answer; }
    void setAnswer(const QString &text) { setIfChanged(m_answer, text, &AssignmentController::answerChanged); }
    QString link() const { return m_link; }
    void setLink(const QString &text) { setIfChanged(m_link, text, &AssignmentController::linkChanged); }
    const std::optional<QString> &pickedPath() const { return m_pickedPath; }
    QString pickedPathText() const { return m_pickedPath.value_or(QString()); }
    QString fileLabel() const;
    bool isSubmitting() const { return m_submitting; }
    QVariant badgeVariant() const;
    QString gradedLine() const;
    QString formHeading() const;
    QString submitLabel() const;
    bool submitEnabled() const { return m_assignment && assignmentView::submitEnabled(*m_assignment); }

    Q_INVOKABLE QJSValue reload();
    Q_INVOKABLE void chooseFile() { launch(pickFile()); }
    Q_INVOKABLE void submitNow() { launch(submit()); }
    // The instructor's attachment, or the file of the learner's submission.
    Q_INVOKABLE void openAttachment();
    Q_INVOKABLE void openSubmittedFile();

    QCoro::Task<> load();
    QCoro::Task<> pickFile();
    QCoro::Task<> submit();

signals:
    void assignmentChanged();
    void loadingChanged();
    void errorChanged();
    void answerChanged();
    void linkChanged();
    void pickedPathChanged();
    void formTextsChanged();
    void submittingChanged();

protected:
    void onInit() override;
    std::optional<LeaveQuestion> leaveQuestion() const override;

private:
    void setPickedPath(std::optional<QString> path);

    LearningRepository m_repository;
    qint64 m_id = 0;
    std::optional<Assignment> m_assignment;
    LoadState m_load{LoadState::FirstLoadOnly};
    // A load's own error text, handed on to m_load only when it fails: a
    // reload keeps the last message until its reply lands.
    std::optional<QString> m_loadFailure;
    Generation m_generation;
    QString m_answer;
    QString m_link;
    std::optional<QString> m_pickedPath;
    bool m_submitting = false;
};

Controller *makeAssignmentController(const Route &route);

} // namespace kp
