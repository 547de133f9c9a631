#pragma once
// "/payment-web": the gateway's page goes to the system browser as the route
// opens; the user comes back through the return link or by one of the two
// buttons, which lead to the result (it asks the server what happened).
#include "framework/controller.h"

#include <QQmlEngine>
#include <QString>

#include <optional>

namespace kp {

class PaymentWebController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString url READ url CONSTANT)
    // The last attempt to open the page found nothing that took it.
    Q_PROPERTY(bool launchFailed READ launchFailed NOTIFY launchFailedChanged)
public:
    using Controller::Controller;

    QString url() const { return m_url; }
    bool launchFailed() const { return m_launchFailed; }
    std::optional<qint64> paymentId() const { return m_paymentId; }

    Q_INVOKABLE void openAgain();
    // "I have completed payment": the result, asked as pending.
    Q_INVOKABLE void completed();
    // The close icon: the result, asked as cancelled.
    Q_INVOKABLE void cancel();

signals:
    void launchFailedChanged();

protected:
    void onInit() override;

private:
    void toResult(const QString &status);

    QString m_url;
    std::optional<qint64> m_paymentId;
    bool m_launchFailed = false;
};

Controller *makePaymentWebController(const Route &route);

} // namespace kp
