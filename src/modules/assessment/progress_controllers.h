#pragma once
// "/instructor/progress": the instructor's learners, one card per enrolment,
// with the totals of the first page, filtered by course, status and a
// debounced search, page by page; "/instructor/progress/detail": one
// enrolment's lessons, quizzes and assignments.
#include "core/models/record_list_model.h"
#include "data/models/misc.h"
#include "data/models/student_progress.h"
#include "data/repositories/instructor_repository.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QTimer>
#include <QVariant>

#include <optional>

namespace kp {

// How the progress screens name and colour a status. A tone is one of
// "success", "warning", "danger" and "blueGrey", the theme's colour roles.
namespace progress {

// "completed", "in_progress"; any other status reads as not started.
QString statusLabel(const QString &status);
QString statusTone(const QString &status);
// An assignment's review status; one the app does not know is shown by its
// own words ("needs_work" as "Needs work").
QString assignmentLabel(const QString &status);
QString assignmentTone(const QString &status);

} // namespace progress

// The rules above for QML: ProgressStatus.label(s), .tone(s),
// .assignmentLabel(s), .assignmentTone(s).
class ProgressStatusQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProgressStatus)
    QML_SINGLETON
public:
    explicit ProgressStatusQml(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString label(const QString &status) const { return progress::statusLabel(status); }
    Q_INVOKABLE QString tone(const QString &status) const { return progress::statusTone(status); }
    Q_INVOKABLE QString assignmentLabel(const QString &status) const { return progress::assignmentLabel(status); }
    Q_INVOKABLE QString assignmentTone(const QString &status) const { return progress::assignmentTone(status); }
};

class StudentProgressController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // ProgressRow records, every loaded page in order.
    Q_PROPERTY(kp::RecordListModelBase *rows READ rowsModel CONSTANT)
    // The newest first page's ProgressSummary, undefined before one landed.
    Q_PROPERTY(QVariant summary READ summaryVariant NOTIFY summaryChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    // The course choices ({id, title} maps), and the chosen one's place
    // among them counted from 1; 0 for all courses, or a course no longer
    // offered (its filter stays).
    Q_PROPERTY(QVariantList courses READ courseChoices NOTIFY coursesChanged)
    Q_PROPERTY(int courseIndex READ courseIndex NOTIFY coursesChanged)
    // The status filter's key; empty for every status.
    Q_PROPERTY(QString status READ statusText NOTIFY statusChanged)
    // The search box as typed.
    Q_PROPERTY(QString search READ search NOTIFY searchChanged)
    // A first page is on its way while a list shows.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)
public:
    static constexpr int kSearchDelayMs = 400;

    explicit StudentProgressController(QObject *parent = nullptr);

    RecordListModelBase *rowsModel() { return &m_rows; }
    const QList<ProgressRow> &rows() const { return m_rows.rows(); }
    const std::optional<ProgressSummary> &summary() const { return m_summary; }
    QVariant summaryVariant() const { return m_summary ? QVariant::fromValue(*m_summary) : QVariant(); }
    bool hasSummary() const { return m_summary.has_value(); }
    const QList<ProgressCourse> &courses() const { return m_courses; }
    QVariantList courseChoices() const;
    int courseIndex() const;
    const std::optional<qint64> &courseId() const { return m_courseId; }
    const std::optional<QString> &status() const { return m_status; }
    QString statusText() const { return m_status.value_or(QString()); }
    QString search() const { return m_search; }
    bool isRefreshing() const { return m_refreshing; }
    const Pagination &pagination() const { return m_pagination; }
    // A typed search waits for its delay.
    bool isSearchPending() const { return m_searchDelay.isActive(); }

    // The course field: 0 for all courses, else a choice counted from 1.
    Q_INVOKABLE void pickCourse(int index);
    void filterCourse(std::optional<qint64> id);
    // A status chip: its key, empty for all; the chosen one reloads too.
    Q_INVOKABLE void filterStatus(const QString &key);
    // Every edit of the search box: the load waits until typing rests.
    Q_INVOKABLE void onSearch(const QString &text);
    // The box's search key loads at once; a delay still running stays and
    // loads again, and the newer reply is the one kept.
    Q_INVOKABLE void submitSearch() { launch(load()); }
    // A card: its enrolment's detail.
    Q_INVOKABLE void open(int row);

signals:
    void summaryChanged();
    void coursesChanged();
    void statusChanged();
    void searchChanged();
    void refreshingChanged();

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;
    void onClose() override { m_searchDelay.stop(); }

private:
    QCoro::Task<RecordPage<ProgressRow>> readPage(int page);
    void setRefreshing(bool on);

    InstructorRepository m_repository;
    RecordListModel<ProgressRow> m_rows{this};
    std::optional<ProgressSummary> m_summary;
    QList<ProgressCourse> m_courses;
    std::optional<qint64> m_courseId;
    std::optional<QString> m_status;
    QString m_search;
    bool m_refreshing = false;
    Pagination m_pagination;
    QTimer m_searchDelay;
};

class StudentProgressDetailController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(qint64 enrolmentId READ enrolmentId CONSTANT)
    // The learner's name from the row the screen opened with; empty when
    // it opened with an id alone (or the row had no learner).
    Q_PROPERTY(QString initialName READ initialName CONSTANT)
    Q_PROPERTY(bool hasRow READ hasRow CONSTANT)
    // The ProgressDetail shown, or undefined; its parts as lists.
    Q_PROPERTY(QVariant detail READ detailVariant NOTIFY detailChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY detailChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY detailChanged)
    Q_PROPERTY(QVariantList quizzes READ quizzes NOTIFY detailChanged)
    Q_PROPERTY(QVariantList assignments READ assignments NOTIFY detailChanged)
    // Until the first load ends; a refresh keeps the detail shown.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    explicit StudentProgressDetailController(QObject *parent = nullptr);

    qint64 enrolmentId() const { return m_id; }
    const std::optional<ProgressRow> &initial() const { return m_initial; }
    QString initialName() const;
    bool hasRow() const { return m_initial.has_value(); }
    const std::optional<ProgressDetail> &detail() const { return m_detail; }
    QVariant detailVariant() const { return m_detail ? QVariant::fromValue(*m_detail) : QVariant(); }
    bool hasDetail() const { return m_detail.has_value(); }
    QVariantList sections() const;
    QVariantList quizzes() const;
    QVariantList assignments() const;
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    QCoro::Task<> load();

signals:
    void detailChanged();
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;

private:
    InstructorRepository m_repository;
    std::optional<ProgressRow> m_initial;
    qint64 m_id = 0;
    std::optional<ProgressDetail> m_detail;
    LoadState m_load{LoadState::FirstLoadOnly};
    Generation m_generation;
};

Controller *makeStudentProgressController(const Route &route);
Controller *makeStudentProgressDetailController(const Route &route);

} // namespace kp
