#pragma once
// The learner's grades and published results: "/my-grades" (per course, the
// graded quizzes and assignments with the average and letter grade),
// "/my-results" (the published results) and "/my-results/detail" (one
// result and its marksheet). The chip, badge and item rules the learner's
// and the instructor's grade screens share sit here too.
#include "core/models/record_list_model.h"
#include "data/models/gradebook.h"
#include "data/repositories/learning_grades_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>

namespace kp {

namespace gradeView {
// A grade chip's text and tone ("success", "danger", "warning", "muted",
// "blueGrey"), by the cell's state.
struct Chip {
    QString text;
    QString tone;
    bool operator==(const Chip &) const = default;
};
Chip chipOf(const GradeCell &cell);
// The line under an item's title: "Quiz" or "Assignment", and " · @n
// attempts" past the first attempt.
QString itemLine(const GradeColumn &column, const GradeCell &cell);
// The cell a published mark shows as: graded with its percent, else missed.
GradeCell cellOf(const ResultMark &mark);
} // namespace gradeView

// The rules above for QML: GradeRules.chip(cell) ({text, tone}),
// GradeRules.itemLine(column, cell), GradeRules.markCell(mark).
class GradeRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(GradeRules)
    QML_SINGLETON
public:
    explicit GradeRulesQml(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QVariantMap chip(const QVariant &cell) const;
    Q_INVOKABLE QString itemLine(const QVariant &column, const QVariant &cell) const;
    Q_INVOKABLE QVariant markCell(const QVariant &mark) const;
};

class MyGradesController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // MyCourseGrades rows.
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
public:
    explicit MyGradesController(QObject *parent = nullptr);

    RecordListModelBase *itemsModel() { return &m_items; }
    const QList<MyCourseGrades> &items() const { return m_items.rows(); }

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    LearningGradesRepository m_repository;
    RecordListModel<MyCourseGrades> m_items{this};
};

class MyResultsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // MyResult rows.
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
public:
    explicit MyResultsController(QObject *parent = nullptr);

    RecordListModelBase *itemsModel() { return &m_items; }
    const QList<MyResult> &items() const { return m_items.rows(); }

    // "/my-results/detail" with the row's record.
    Q_INVOKABLE void openResult(int index);

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    LearningGradesRepository m_repository;
    RecordListModel<MyResult> m_items{this};
};

class ResultDetailController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(qint64 resultId READ resultId CONSTANT)
    // The MyResult shown, or undefined.
    Q_PROPERTY(QVariant result READ resultVariant NOTIFY resultChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // "Passed" or "Not passed", with " · Position @p of @n" when ranked.
    Q_PROPERTY(QString standingLine READ standingLine NOTIFY resultChanged)
public:
    explicit ResultDetailController(QObject *parent = nullptr);

    qint64 resultId() const { return m_id; }
    const std::optional<MyResult> &result() const { return m_result; }
    QVariant resultVariant() const { return m_result ? QVariant::fromValue(*m_result) : QVariant(); }
    bool hasResult() const { return m_result.has_value(); }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    QString standingLine() const;

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The marksheet in the system's viewer; nothing without an address.
    Q_INVOKABLE void openMarksheet();
    QCoro::Task<> load();

signals:
    void resultChanged();
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;

private:
    LearningGradesRepository m_repository;
    qint64 m_id = 0;
    std::optional<MyResult> m_result;
    LoadState m_load{LoadState::FirstLoadOnly};
    Generation m_generation;
};

Controller *makeMyGradesController(const Route &route);
Controller *makeMyResultsController(const Route &route);
Controller *makeResultDetailController(const Route &route);

} // namespace kp
