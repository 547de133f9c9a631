#pragma once
// "/instructor/gradebook": for one of the instructor's courses, every
// student's graded items, average, letter grade and lesson progress, page by
// page, with the class figures of the first page and the submissions waiting
// for a grade.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/models/gradebook.h"
#include "data/models/misc.h"
#include "data/repositories/instructor_repository.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class InstructorGradebookController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // GradeRow records, every loaded page in order.
    Q_PROPERTY(kp::RecordListModelBase *rows READ rowsModel CONSTANT)
    // The instructor's courses ({id, title} maps) and the shown one's place.
    Q_PROPERTY(QVariantList courses READ courseChoices NOTIFY coursesChanged)
    Q_PROPERTY(int courseIndex READ courseIndex NOTIFY courseChanged)
    Q_PROPERTY(bool hasCourse READ hasCourse NOTIFY courseChanged)
    // A gradebook page has landed for the shown course.
    Q_PROPERTY(bool hasGradebook READ hasGradebook NOTIFY gradebookChanged)
    // GradeColumn records, for each card's items.
    Q_PROPERTY(QVariantList columns READ columnsVariant NOTIFY gradebookChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY gradebookChanged)
    // Percent, undefined when the server gives none.
    Q_PROPERTY(QVariant classAverage READ classAverage NOTIFY gradebookChanged)
    Q_PROPERTY(int toGrade READ toGrade NOTIFY gradebookChanged)
    // The latest page's total of students.
    Q_PROPERTY(int total READ total NOTIFY gradebookChanged)
    // The search box as typed; loading waits for its submit.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
public:
    explicit InstructorGradebookController(QObject *parent = nullptr);

    RecordListModelBase *rowsModel() { return &m_rows; }
    const QList<GradeRow> &rows() const { return m_rows.rows(); }
    const QList<Course> &courses() const { return m_courses; }
    QVariantList courseChoices() const;
    const std::optional<Course> &course() const { return m_course; }
    int courseIndex() const;
    bool hasCourse() const { return m_course.has_value(); }
    bool hasGradebook() const { return m_gradebook.has_value(); }
    QList<GradeColumn> columns() const { return m_gradebook ? m_gradebook->columns : QList<GradeColumn>(); }
    QVariantList columnsVariant() const;
    int columnCount() const { return int(columns().size()); }
    QVariant classAverage() const { return m_gradebook ? m_gradebook->classAverageVariant() : QVariant(); }
    int toGrade() const { return m_gradebook ? m_gradebook->toGrade : 0; }
    int total() const { return int(m_pagination.total); }
    const Pagination &pagination() const { return m_pagination; }
    QString search() const { return m_search; }
    void setSearch(const QString &text);

    // The course field's choice.
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE void submitSearch() { launch(load()); }
    // The retry and the pull to refresh: the courses again when they failed
    // or brought none, else the shown course's first page.
    Q_INVOKABLE QJSValue reload();
    // The "To grade" tile: the submissions waiting, when there are any.
    Q_INVOKABLE void openToGrade();

    // The courses, the first one unless the route named one, then its page 1.
    QCoro::Task<> start();

signals:
    void coursesChanged();
    void courseChanged();
    void gradebookChanged();
    void searchChanged();

protected:
    void onInit() override;
    bool canLoad() const override { return m_course.has_value(); }

private:
    QCoro::Task<RecordPage<GradeRow>> readPage(int page);

    InstructorRepository m_repository;
    RecordListModel<GradeRow> m_rows{this};
    QList<Course> m_courses;
    std::optional<Course> m_course;
    // The first page's columns and class figures.
    std::optional<CourseGradebook> m_gradebook;
    Pagination m_pagination;
    QString m_search;
    bool m_coursesFailed = false;
};

Controller *makeInstructorGradebookController(const Route &route);

} // namespace kp
