#pragma once
// "/activate": a learner redeems an activation code from an instructor and
// sees the codes redeemed before. A code that names a course opens it in
// the player, this screen staying below.
#include "data/models/misc.h"
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantList>

namespace kp {

class ActivationCodeController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    // The field's error from the last validation; empty when it passed.
    Q_PROPERTY(QString codeError READ codeError NOTIFY codeErrorChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // One {title, hint, date} per redeemed code, in reply order.
    Q_PROPERTY(QVariantList history READ historyRows NOTIFY historyChanged)
    // Why the last history load failed; empty after one that succeeded. The
    // list keeps what it held.
    Q_PROPERTY(QString historyError READ historyError NOTIFY historyErrorChanged)
    Q_PROPERTY(bool historyLoading READ isHistoryLoading NOTIFY historyLoadingChanged)
public:
    using Controller::Controller;

    QString code() const { return m_code; }
    void setCode(const QString &code);
    QString codeError() const { return m_codeError; }
    bool isLoading() const { return m_loading; }
    const QList<Json> &history() const { return m_history; }
    QVariantList historyRows() const;
    QString historyError() const { return m_historyError.value_or(QString()); }
    bool isHistoryLoading() const { return m_historyLoading; }

    // What a row shows of one history entry.
    static QVariantMap historyRow(const Json &entry);
    // The field's rule: the error text, empty when the code will do.
    static QString validateCode(const QString &code);

    // Started by the button and by submitting the field.
    Q_INVOKABLE void submit() { launch(redeem()); }
    // "Try again" under a failed history.
    Q_INVOKABLE void reloadHistory() { launch(loadHistory()); }

    QCoro::Task<> loadHistory();
    QCoro::Task<> redeem();

signals:
    void codeChanged();
    void codeErrorChanged();
    void loadingChanged();
    void historyChanged();
    void historyErrorChanged();
    void historyLoadingChanged();

protected:
    void onInit() override;

private:
    AuthRepository m_repository;
    QString m_code;
    QString m_codeError;
    bool m_loading = false;
    QList<Json> m_history;
    std::optional<QString> m_historyError;
    bool m_historyLoading = false;
};

// The route's binding.
Controller *makeActivationCodeController(const Route &route);

} // namespace kp
