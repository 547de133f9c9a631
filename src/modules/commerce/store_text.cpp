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

QString storeTypeIcon(const QString &type)
{
    if (type == QLatin1String("ebook"))
        return QStringLiteral("menu_book");
    if (type == QLatin1String("book"))
        return QStringLiteral("auto_stories");
    if (type == QLatin1String("template"))
        return QStringLiteral("dashboard_customize");
    if (type == QLatin1String("design_asset"))
        return QStringLiteral("palette");
    return QStringLiteral("inventory_2");
}

QString storeTypeText(const QString &type, const QString &label)
{
    if (!label.isEmpty())
        return label;
    if (type.isEmpty())
        return type;
    return type.left(1).toUpper() + type.mid(1).toLower();
}

} // namespace kp
