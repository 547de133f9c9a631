#pragma once
// Turns links of the "kavimplus" scheme into screens: a payment gateway that
// ran in the system browser returns through "kavimplus://payment?status=..
// &payment=..", which opens the payment result on top of the shell.
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace kp {

class AppLinks;

class DeepLinkService : public QObject {
    Q_OBJECT
public:
    // `links` may be null (no listener registered): then nothing arrives.
    explicit DeepLinkService(AppLinks *links, QObject *parent = nullptr);

    // Handles the start link, then follows the links that arrive later. Runs
    // once; never fails. A start link that fails to be read or handled is
    // dropped, and later links still arrive.
    QCoro::Task<> init();

    // Opens the payment result for a payment link; any other link is
    // ignored, and so is every link while there is no router yet.
    void _handle(const QUrl &uri);

    struct PaymentLink {
        QString status; // "cancelled" when the link has none
        std::optional<qint64> paymentId;
    };
    // What a payment link says; none for any other link. Scheme and host are
    // compared without regard to case.
    static std::optional<PaymentLink> readPaymentLink(const QUrl &uri);
    // The argument of "/payment-result": a PaymentReturn with the link's
    // status and payment id.
    static QVariant routeArguments(const PaymentLink &link);

    bool isFollowing() const { return m_following; }

private:
    void handleQuietly(const QUrl &uri, const char *what) noexcept;

    QPointer<AppLinks> m_links;
    bool m_started = false;
    bool m_following = false;
};

} // namespace kp
