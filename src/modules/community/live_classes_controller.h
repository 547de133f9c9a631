#pragma once
// "/live-classes": the live classes of the learner's courses, the upcoming
// ones with a join button and the past ones with their recordings.
#include "core/models/record_list_model.h"
#include "data/models/live_tutoring.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class LiveClassesController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // LiveClass records, each in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *upcoming READ upcomingModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *past READ pastModel CONSTANT)
    // Until the first load ends.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    explicit LiveClassesController(QObject *parent = nullptr);

    const QList<LiveClass> &upcoming() const { return m_upcoming.rows(); }
    const QList<LiveClass> &past() const { return m_past.rows(); }
    RecordListModelBase *upcomingModel() { return &m_upcoming; }
    RecordListModelBase *pastModel() { return &m_past; }
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // Asks for the meeting link of the upcoming class of that row and opens it.
    Q_INVOKABLE void join(int row);
    // A past class's recording in the browser; nothing for a link that does
    // not open.
    Q_INVOKABLE void watchRecording(int row);

    // A provider as people read it: "zoom_meeting" → "Zoom meeting".
    Q_INVOKABLE static QString providerLabel(const QString &provider);
    // The card's time line: start time, " – " and the end time when there is
    // one, then " · " and the provider.
    static QString timeLine(const LiveClass &liveClass);
    Q_INVOKABLE static QString timeLine(const QVariant &liveClass);

    QCoro::Task<> load();
    QCoro::Task<> joinClass(LiveClass liveClass);

signals:
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;

private:
    LearningRepository m_repository;
    RecordListModel<LiveClass> m_upcoming{this};
    RecordListModel<LiveClass> m_past{this};
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makeLiveClassesController(const Route &route);

} // namespace kp
