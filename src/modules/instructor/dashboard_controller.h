#pragma once
// "/instructor": the instructor's home. Earnings at a glance, four figures,
// shortcuts to the other teaching screens, the instructor's own courses with
// each one's next step, the latest enrolments and reviews. Submitting goes
// through the readiness sheet; publishing through a plain confirmation.
#include "core/models/record_list_model.h"
#include "data/models/builder.h"
#include "data/models/course.h"
#include "data/repositories/instructor_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

namespace dashboard {

// The one action a course card offers, first rule that holds.
enum class CourseAction {
    None,
    Publish,  // the server lets the instructor publish it
    Locked,   // the academy took it offline: a notice, no button
    Submit,   // the primary instructor's draft
    Resubmit, // the primary instructor's rejected course
};
CourseAction actionOf(const Course &course);
// "publish", "locked", "submit", "resubmit" or "" for none.
QString actionName(CourseAction action);

// A summary money value as the banner shows it: a money map's "formatted"
// text, a number or a text as it is, "0" when missing.
QString moneyText(const Json &value);
// A summary count as its text, "0" when missing.
QString countText(const Json &value);

} // namespace dashboard

class InstructorDashboardController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // A summary has landed: the content shows from then on.
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    // The banner's and the tiles' texts: total, month, pending, courses,
    // students (a number), rating, toGrade.
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY summaryChanged)
    // The latest enrolments: name, avatar, course, at (a date-time or none).
    Q_PROPERTY(QVariantList enrollments READ enrollments NOTIFY summaryChanged)
    Q_PROPERTY(kp::RecordListModelBase *courses READ coursesModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *reviews READ reviewsModel CONSTANT)
    // The course whose submit or publish is running, else null.
    Q_PROPERTY(QVariant busyCourseId READ busyCourseIdVariant NOTIFY busyCourseIdChanged)
    // The academy runs badges and points.
    Q_PROPERTY(bool achievements READ showsAchievements NOTIFY achievementsChanged)
public:
    explicit InstructorDashboardController(QObject *parent = nullptr);

    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    bool hasSummary() const { return m_summary.has_value(); }
    const std::optional<Json> &summary() const { return m_summary; }
    QVariantMap figures() const;
    QVariantList enrollments() const;
    RecordListModelBase *coursesModel() { return &m_courses; }
    RecordListModelBase *reviewsModel() { return &m_reviews; }
    const QList<Course> &courses() const { return m_courses.rows(); }
    const QList<Review> &reviews() const { return m_reviews.rows(); }
    std::optional<qint64> busyCourseId() const { return m_busyCourseId; }
    QVariant busyCourseIdVariant() const { return m_busyCourseId ? QVariant(*m_busyCourseId) : QVariant(); }
    bool showsAchievements() const;

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    Q_INVOKABLE void newCourse() { launch(createCourse()); }
    // A card's tap: the curriculum builder when the course may be edited,
    // else its public page.
    Q_INVOKABLE void openCourse(int index);
    // A card's button: publish or submit, as its action says.
    Q_INVOKABLE void act(int index);
    Q_INVOKABLE QString actionAt(int index) const;
    // One of the teaching screens this one links to, by its route alone.
    Q_INVOKABLE void openScreen(const QString &route);
    // "draft" (also for none), "pending", ... as its translated label.
    Q_INVOKABLE static QString statusLabel(const QVariant &status);

    QCoro::Task<> load();
    QCoro::Task<> buildCourse(Course course);
    QCoro::Task<> createCourse();
    QCoro::Task<> submitForReview(Course course);
    QCoro::Task<> publish(Course course);

signals:
    void loadingChanged();
    void errorChanged();
    void summaryChanged();
    void busyCourseIdChanged();
    void achievementsChanged();

protected:
    void onInit() override;

private:
    void setBusyCourseId(std::optional<qint64> id);
    // The action's request, then a toast and the course list afresh.
    QCoro::Task<> send(qint64 id, bool publishing);

    InstructorRepository m_repository;
    LoadState m_load{LoadState::FirstLoadOnly};
    Generation m_generation;
    std::optional<Json> m_summary;
    RecordListModel<Course> m_courses{this};
    RecordListModel<Review> m_reviews{this};
    std::optional<qint64> m_busyCourseId;
};

Controller *makeInstructorDashboardController(const Route &route);

} // namespace kp
