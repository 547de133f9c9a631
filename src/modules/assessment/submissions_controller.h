#pragma once
// "/instructor/submissions": the learners' submissions by status ("To
// grade", "Graded", "All"), first page only, each with its attachment and
// link, and the grading sheet: marks from 0 to the assignment's maximum and
// an optional feedback.
#include "core/models/record_list_model.h"
#include "data/models/assignment.h"
#include "data/repositories/instructor_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

namespace grading {
// The marks a submission is graded out of: the assignment's "max_marks" as
// a real number, 100 when it is missing; none when it is not a number.
std::optional<double> maximum(const Submission &submission);
// The typed marks, read in the C locale: a finite number from 0 to `maximum`
// inclusive, else none.
std::optional<double> marksFrom(const QString &typed, double maximum);
// The maximum as it is (7.5, 100), for the sheet's texts.
QString maximumText(double maximum);
} // namespace grading

class SubmissionsController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // "submitted", "reviewed" or "all".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // Submission rows.
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
public:
    explicit SubmissionsController(QObject *parent = nullptr);

    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    QString status() const { return m_status; }
    RecordListModelBase *itemsModel() { return &m_items; }
    const QList<Submission> &items() const { return m_items.rows(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // A chip's tap, the selected one included: that status's first page.
    Q_INVOKABLE void choose(const QString &status);
    // The grading sheet of row `index`.
    Q_INVOKABLE void openGrading(int index) { launch(gradeRow(index)); }
    Q_INVOKABLE static QString statusLabel(const QString &status);
    // A row's file or link in the system's browser.
    Q_INVOKABLE static void openAddress(const QString &address);
    // Reads the sheet's marks: a toast and false when they are refused.
    Q_INVOKABLE bool acceptsMarks(const QString &typed, double maximum) const;

    QCoro::Task<> load();
    // The sheet, then the grade; a refusal opens the sheet again as typed.
    QCoro::Task<> gradeRow(int index);
    // The grade alone: answers whether the server took it.
    QCoro::Task<bool> grade(Submission submission, std::optional<QString> feedback, double marks);

signals:
    void loadingChanged();
    void errorChanged();
    void statusChanged();

protected:
    void onInit() override { launch(load()); }

private:
    InstructorRepository m_repository;
    RecordListModel<Submission> m_items{this};
    LoadState m_load{LoadState::EveryLoad};
    Generation m_generation;
    QString m_status = QStringLiteral("submitted");
};

Controller *makeSubmissionsController(const Route &route);

} // namespace kp
