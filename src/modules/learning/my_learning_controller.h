#pragma once
// The shell's My courses tab: the learner's enrolled courses with a progress
// banner and filters by progress, and, when the academy runs test series,
// the learner's test-series enrolments beside them. Made and registered once
// by the shell and never closed.
//
// A change of the signed-in account loads again (signing out empties both
// lists), so does a change of the language and every time the tab is shown
// again: the rows stay on screen until the reply replaces them. The error
// view shows only while there are no courses; a failed test-series request
// is an empty list, never an error. A reply to a load that a newer one (or a
// sign-out) superseded is dropped.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/models/learning.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>

#include <optional>

namespace kp {

class MyLearningController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
    // The Course records that pass the filter, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *visible READ visibleModel CONSTANT)
    // TestSeriesEnrollment records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *testSeries READ testSeriesModel CONSTANT)
    // "courses" or "test_series".
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    // "all", "progress", "new" or "completed".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // Once any load has ended; stays true across a sign-out.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The error view: a failed load and no courses to show instead.
    Q_PROPERTY(bool showsError READ showsError NOTIFY errorChanged)
    Q_PROPERTY(int courseCount READ courseCount NOTIFY coursesChanged)
    Q_PROPERTY(int completedCount READ completedCount NOTIFY coursesChanged)
    // The banner's "in progress": every course not completed, new ones too.
    Q_PROPERTY(int inProgressCount READ inProgressCount NOTIFY coursesChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool hasTestSeries READ hasTestSeries NOTIFY sessionChanged)
    Q_PROPERTY(bool academy READ isAcademy NOTIFY sessionChanged)
    Q_PROPERTY(bool storeOn READ storeOn NOTIFY sessionChanged)
public:
    explicit MyLearningController(QObject *parent = nullptr);

    // Whether a course of that progress passes `filter`.
    static bool passes(const std::optional<qint64> &progress, const QString &filter);
    // A best score: no decimals when whole, else one.
    Q_INVOKABLE static QString scoreText(double score);

    QCoro::Task<> load();
    // Pull to refresh and the error view's retry: settles when the load has ended.
    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The tab came into view again: load when signed in, keeping the rows.
    Q_INVOKABLE void shown();

    Q_INVOKABLE void openCourse(qint64 courseId);
    Q_INVOKABLE void openLibrary() { open(QStringLiteral("/library")); }
    Q_INVOKABLE void openDownloads() { open(QStringLiteral("/downloads")); }
    Q_INVOKABLE void openExplore() { open(QStringLiteral("/explore")); }
    Q_INVOKABLE void openLogin() { open(QStringLiteral("/login")); }

    const QList<Course> &courses() const { return m_courses; }
    const QList<Course> &visible() const { return m_visible.rows(); }
    const QList<TestSeriesEnrollment> &testSeries() const { return m_testSeries.rows(); }
    RecordListModelBase *visibleModel() { return &m_visible; }
    RecordListModelBase *testSeriesModel() { return &m_testSeries; }
    QString tab() const { return m_tab; }
    void setTab(const QString &tab);
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    bool isLoading() const { return m_load.isLoading(); }
    bool isLoaded() const { return m_loaded; }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }
    bool showsError() const { return m_load.error().has_value() && m_courses.isEmpty(); }
    int courseCount() const { return int(m_courses.size()); }
    int completedCount() const;
    int inProgressCount() const { return courseCount() - completedCount(); }
    bool isSignedIn() const;
    bool hasTestSeries() const;
    bool isAcademy() const;
    bool storeOn() const;

signals:
    void tabChanged();
    void filterChanged();
    void loadingChanged();
    void loadedChanged();
    void errorChanged();
    void coursesChanged();
    void sessionChanged();

protected:
    void onInit() override;

private:
    void onAccountChanged(std::optional<qint64> now);
    void setCourses(QList<Course> courses);
    void refilter();
    void open(const QString &route, const QVariant &arguments = {});

    LearningRepository m_repository;
    QList<Course> m_courses;
    RecordListModel<Course> m_visible{this};
    RecordListModel<TestSeriesEnrollment> m_testSeries{this};
    QString m_tab = QStringLiteral("courses");
    QString m_filter = QStringLiteral("all");
    LoadState m_load{LoadState::EveryLoad};
    bool m_loaded = false;
    Generation m_loads;
};

} // namespace kp
