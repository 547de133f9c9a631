/*
 * Turns gateway, money and receipt values into the icon names and texts that the payment
 * components draw. The rules are plain functions without state. The GatewayTilesQml methods only
 * unpack the QVariants coming from QML and pass them on, with a stand-by default record where the
 * type does not fit.
 */
#include "modules/commerce/gateway_tiles.h"

#include "core/utils/decimal_text.h"
#include "core/utils/file_name.h"
#include "framework/translation_table.h"

namespace kp {

namespace {

Gateway gatewayOf(const QVariant &value)
{
    // The type has to match exactly and no conversion is tried, so undefined or a plain map gives
    // a default Gateway.
    return value.metaType() == QMetaType::fromType<Gateway>() ? value.value<Gateway>() : Gateway{};
}

Money moneyOf(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Money>() ? value.value<Money>() : Money{};
}

} // namespace

QString gatewayTile::icon(const QString &code)
{
    if (code == QLatin1String("stripe"))
        return QStringLiteral("credit_card");
    if (code == QLatin1String("paypal"))
        return QStringLiteral("account_balance_wallet");
    if (code == QLatin1String("wallet"))
        return QStringLiteral("wallet");
    if (code == QLatin1String("manual"))
        return QStringLiteral("receipt_long");
    if (code == QLatin1String("bkash") || code == QLatin1String("nagad"))
        return QStringLiteral("smartphone");
    if (code == QLatin1String("sslcommerz") || code == QLatin1String("eps"))
        return QStringLiteral("shield");
    // The comparisons are case-sensitive, so "Stripe" ends up here along with unknown codes.
    return QStringLiteral("payments");
}

QString gatewayTile::balanceText(const Gateway &gateway, const Money &total)
{
    if (gateway.balanceFormatted)
        return *gateway.balanceFormatted;
    // The rate is the total's own ratio: an amount of 20 converted to 2400 gives 120, so a balance
    // of 5 is shown as 600. A total of zero gives 1.0, which avoids dividing by zero.
    const double rate = total.converted > 0 && total.amount > 0 ? total.converted / total.amount : 1.0;
    return decimal::amount(total.currency, gateway.balance.value_or(0.0) * rate);
}

QString gatewayTile::subtitle(const Gateway &gateway, const Money &total)
{
    // A wallet without a balance also comes here and reads as instant, whatever its instant flag
    // says.
    if (!gateway.isWallet() || !gateway.balance)
        return gateway.instant || gateway.isWallet() ? kp::tr(QStringLiteral("Instant confirmation"))
                                                     : kp::tr(QStringLiteral("Secure hosted checkout"));
    const QVariantMap amount{{QStringLiteral("amount"), balanceText(gateway, total)}};
    // The check uses total.amount, the sum before conversion, although the text may show a
    // converted balance.
    return gateway.covers(total.amount) ? kp::tr(QStringLiteral("Balance: @amount"), amount)
                                        : kp::tr(QStringLiteral("Not enough balance (@amount)"), amount);
}

QString offlinePayment::proofLabel(const std::optional<Gateway> &gateway, const std::optional<QString> &proofPath)
{
    if (proofPath && !proofPath->isEmpty())
        return fileBaseName(*proofPath);
    // Without a gateway the receipt reads as optional.
    return gateway && gateway->receiptRequired ? kp::tr(QStringLiteral("Attach receipt *"))
                                               : kp::tr(QStringLiteral("Attach receipt (optional)"));
}

bool GatewayTilesQml::covers(const QVariant &gateway, const QVariant &total) const
{
    return gatewayOf(gateway).covers(moneyOf(total).amount);
}

QString GatewayTilesQml::subtitle(const QVariant &gateway, const QVariant &total) const
{
    return gatewayTile::subtitle(gatewayOf(gateway), moneyOf(total));
}

QString GatewayTilesQml::proofLabel(const QVariant &gateway, const QString &proofPath) const
{
    // Unlike gatewayOf(), another type gives no gateway at all here, a case that the label rule
    // handles itself.
    const std::optional<Gateway> g = gateway.metaType() == QMetaType::fromType<Gateway>()
                                         ? std::optional<Gateway>(gateway.value<Gateway>())
                                         : std::nullopt;
    return offlinePayment::proofLabel(g, proofPath.isEmpty() ? std::nullopt : std::optional<QString>(proofPath));
}

} // namespace kp
