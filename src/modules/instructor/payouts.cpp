/*
 * Turns payout status words and method keys into phrases, tones, icons and colours through chains
 * of exact comparisons, each ending in a default. An unknown status falls through to "Pending" and
 * to the "warning" tone alike, so text and badge agree.
 */
#include "modules/instructor/payouts.h"

#include "core/theme/bv_colors.h"
#include "framework/translation_table.h"

namespace kp {

QString payoutStatusPhrase(const QString &status)
{
    if (status == QLatin1String("paid"))
        return QStringLiteral("Paid");
    if (status == QLatin1String("approved"))
        return QStringLiteral("Approved");
    if (status == QLatin1String("rejected"))
        return QStringLiteral("Rejected");
    return QStringLiteral("Pending");
}

QString payoutStatusLabel(const QString &status)
{
    // The English phrase doubles as the key for the translation, so rewording one changes what is
    // looked up.
    return kp::tr(payoutStatusPhrase(status));
}

QString payoutStatusTone(const QString &status)
{
    if (status == QLatin1String("paid"))
        return QStringLiteral("success");
    if (status == QLatin1String("approved"))
        return QStringLiteral("info");
    if (status == QLatin1String("rejected"))
        return QStringLiteral("danger");
    return QStringLiteral("warning");
}

QString payoutMethodIcon(const QString &key)
{
    if (key == QLatin1String("bank"))
        return QStringLiteral("account_balance");
    if (key == QLatin1String("paypal"))
        return QStringLiteral("account_balance_wallet");
    if (key == QLatin1String("stripe"))
        return QStringLiteral("credit_card");
    if (key == QLatin1String("bkash") || key == QLatin1String("nagad"))
        return QStringLiteral("smartphone");
    return QStringLiteral("payments");
}

QColor payoutMethodColor(const QString &key)
{
    // The values are read as alpha, red, green, blue: the leading FF makes each colour fully
    // opaque. The bank has no branch and takes the default.
    if (key == QLatin1String("paypal"))
        return QColor::fromRgba(0xFF003087);
    if (key == QLatin1String("stripe"))
        return QColor::fromRgba(0xFF635BFF);
    if (key == QLatin1String("bkash"))
        return QColor::fromRgba(0xFFE2136E);
    if (key == QLatin1String("nagad"))
        return QColor::fromRgba(0xFFF6921E);
    return BvColors::primary();
}

} // namespace kp
