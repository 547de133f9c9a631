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

    // Payment links acted on in one turn of the event loop; the rest of a
    // flood is dropped.
    static constexpr int kMaxLinksPerTurn = 4;

    // Opens the payment result for a payment link; any other link is
    // ignored, and so is every link while there is no router yet. A link for
    // the payment whose result is showing changes nothing: that screen
    // already asks about it.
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
    int m_thisTurn = 0; // payment links acted on since the event loop last turned
    int m_dropped = 0;
    bool m_started = false;
    bool m_following = false;
};

} // namespace kp
