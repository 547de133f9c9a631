#pragma once
// "/instructors": the academy's teachers as a grid, page by page;
// "/instructors/detail": one instructor's profile, courses and a way to book
// a private session. Guests read both.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/models/misc.h"
#include "data/models/user.h"
#include "data/repositories/catalog_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class AuthService;

class InstructorsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Instructor records, every loaded page in order.
    Q_PROPERTY(kp::RecordListModelBase *instructors READ instructorsModel CONSTANT)
public:
    explicit InstructorsController(QObject *parent = nullptr);

    const QList<Instructor> &instructors() const { return m_instructors.rows(); }
    RecordListModelBase *instructorsModel() { return &m_instructors; }
    const Pagination &pagination() const { return m_pagination; }

    // "/instructors/detail" with the id of that row.
    Q_INVOKABLE void openInstructor(int row);
    // The grid's columns in an area `width` wide: 2 to 6 cards of 220.
    Q_INVOKABLE static int gridColumns(qreal width);

private:
    QCoro::Task<RecordPage<Instructor>> readPage(int page);

    CatalogRepository m_repository;
    RecordListModel<Instructor> m_instructors{this};
    Pagination m_pagination;
};

class InstructorProfileController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The route's id: an integer or a whole number's text, else 0.
    Q_PROPERTY(qint64 instructorId READ instructorId CONSTANT)
    // The Instructor the profile reads as, or undefined before it came.
    Q_PROPERTY(QVariant instructor READ instructorVariant NOTIFY profileChanged)
    // Its "courses", as Course records in the reply's order.
    Q_PROPERTY(QVariantList courses READ coursesVariant NOTIFY profileChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY profileChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    explicit InstructorProfileController(QObject *parent = nullptr);

    qint64 instructorId() const { return m_id; }
    // The reply as it came.
    const std::optional<Json> &profile() const { return m_profile; }
    const std::optional<Instructor> &instructor() const { return m_instructor; }
    QVariant instructorVariant() const { return m_instructor ? QVariant::fromValue(*m_instructor) : QVariant(); }
    const QList<Course> &courses() const { return m_courses; }
    QVariantList coursesVariant() const;
    bool hasProfile() const { return m_profile.has_value(); }
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // Sign-in first, then "/bookings" with this instructor's id.
    Q_INVOKABLE void bookSession();
    // The website in the browser.
    Q_INVOKABLE void openWebsite();

    QCoro::Task<> load();

signals:
    void profileChanged();
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;

private:
    CatalogRepository m_repository;
    QPointer<AuthService> m_auth;
    qint64 m_id = 0;
    std::optional<Json> m_profile;
    std::optional<Instructor> m_instructor;
    QList<Course> m_courses;
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makeInstructorsController(const Route &route);
Controller *makeInstructorProfileController(const Route &route);

} // namespace kp
