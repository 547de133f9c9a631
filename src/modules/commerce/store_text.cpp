#include "modules/commerce/store_text.h"

#include "framework/translation_table.h"

namespace kp {

QString fulfillmentPhrase(const std::optional<QString> &status)
{
    const QString word = status.value_or(QString());
    if (word == QLatin1String("shipped"))
        return QStringLiteral("Shipped");
    if (word == QLatin1String("delivered"))
        return QStringLiteral("Delivered");
    if (word == QLatin1String("cancelled"))
        return QStringLiteral("Cancelled");
    return QStringLiteral("Preparing");
}

QString fulfillmentLabel(const std::optional<QString> &status)
{
    return kp::tr(fulfillmentPhrase(status));
}

QString fulfillmentTone(const std::optional<QString> &status)
{
    const QString word = status.value_or(QString());
    if (word == QLatin1String("shipped"))
        return QStringLiteral("info");
    if (word == QLatin1String("delivered"))
        return QStringLiteral("success");
    if (word == QLatin1String("cancelled"))
        return QStringLiteral("danger");
    return QStringLiteral("warning");
}

} // namespace kp
