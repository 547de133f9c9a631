#pragma once
// A screen of one record the route names by its slug (a post, an event, a
// path): the slug read once, the loading view until the first load ends, an
// error view with a retry. Without a slug the screen shows its "could not be
// opened" text and asks nothing. A record controller writes only fetch().
#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace kp {

class SlugRecordController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The route's slug; empty when it named none (then nothing is asked).
    Q_PROPERTY(QString slug READ slug CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    QString slug() const { return m_slug; }
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The record again; a reply to an earlier load is dropped.
    QCoro::Task<> load();

signals:
    void loadingChanged();
    void errorChanged();

protected:
    // `missing`: the phrase (English, translated when shown) of a route
    // that names no record.
    explicit SlugRecordController(QString missing, QObject *parent = nullptr);

    // Reads the record and keeps it, awaiting through kp::guard(this, ticket, ...).
    virtual QCoro::Task<> fetch(Generation::Ticket ticket) = 0;
    void onInit() override;

private:
    QString m_missing;
    QString m_slug;
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
};

} // namespace kp
