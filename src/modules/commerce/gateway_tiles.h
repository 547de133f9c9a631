#pragma once
// What the payment method tile and the manual payment panel show, decided
// here so the two QML components (GatewayTile, OfflinePaymentFields) only
// draw it. QML reaches the rules as the singleton GatewayTiles.
#include "data/models/commerce.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace kp {

namespace gatewayTile {
// The icon ligature of a gateway code.
QString icon(const QString &code);
// The wallet's balance as shown: the server's text, else the balance in the
// currency the total is shown in (the total's conversion rate applied).
QString balanceText(const Gateway &gateway, const Money &total);
// The line under the label (already translated).
QString subtitle(const Gateway &gateway, const Money &total);
} // namespace gatewayTile

namespace offlinePayment {
// The receipt button's label: the chosen file's name, else whether the
// gateway asks for one (already translated).
QString proofLabel(const std::optional<Gateway> &gateway, const std::optional<QString> &proofPath);
} // namespace offlinePayment

class GatewayTilesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(GatewayTiles)
    QML_SINGLETON
public:
    using QObject::QObject;

    // `gateway` a Gateway, `total` a Money; anything else counts as empty.
    Q_INVOKABLE QString icon(const QString &code) const { return gatewayTile::icon(code); }
    Q_INVOKABLE bool covers(const QVariant &gateway, const QVariant &total) const;
    Q_INVOKABLE QString subtitle(const QVariant &gateway, const QVariant &total) const;
    Q_INVOKABLE QString proofLabel(const QVariant &gateway, const QString &proofPath) const;
};

} // namespace kp
