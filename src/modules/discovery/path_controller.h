#pragma once
// "/paths": the academy's learning paths (first page only); "/path": one
// path with the learner's progress through its courses, step by step.
#include "core/models/record_list_model.h"
#include "data/models/catalog.h"
#include "data/repositories/catalog_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class PathsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // LearningPath records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *paths READ pathsModel CONSTANT)
public:
    explicit PathsController(QObject *parent = nullptr);

    const QList<LearningPath> &paths() const { return m_paths.rows(); }
    RecordListModelBase *pathsModel() { return &m_paths; }

    // "/path" with the slug of that row.
    Q_INVOKABLE void openPath(int row);

protected:
    // The first page only: the list does not page.
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    CatalogRepository m_repository;
    RecordListModel<LearningPath> m_paths{this};
};

class PathDetailController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The route's slug; empty when it named none (then nothing is asked).
    Q_PROPERTY(QString slug READ slug CONSTANT)
    // The LearningPath loaded, or undefined.
    Q_PROPERTY(QVariant path READ pathVariant NOTIFY pathChanged)
    Q_PROPERTY(bool hasPath READ hasPath NOTIFY pathChanged)
    // Of the path's courses, in order: whether each is done.
    Q_PROPERTY(QList<bool> doneSteps READ doneSteps NOTIFY pathChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY pathChanged)
    // The courses in the path's list (not the count the server names).
    Q_PROPERTY(int totalCount READ totalCount NOTIFY pathChanged)
    // done / total, 0 for a path without courses.
    Q_PROPERTY(double progress READ progress NOTIFY pathChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    explicit PathDetailController(QObject *parent = nullptr);

    QString slug() const { return m_slug; }
    const std::optional<LearningPath> &path() const { return m_path; }
    QVariant pathVariant() const { return m_path ? QVariant::fromValue(*m_path) : QVariant(); }
    bool hasPath() const { return m_path.has_value(); }
    QList<bool> doneSteps() const;
    int doneCount() const;
    int totalCount() const { return m_path ? int(m_path->courses.size()) : 0; }
    double progress() const;
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }

    // Above 99 percent; no progress is none at all.
    static bool isDone(const Course &course) { return course.progress.value_or(0) > 99; }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }

    QCoro::Task<> load();

signals:
    void pathChanged();
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;

private:
    CatalogRepository m_repository;
    QString m_slug;
    std::optional<LearningPath> m_path;
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makePathsController(const Route &route);
Controller *makePathDetailController(const Route &route);

} // namespace kp
