/*
 * Maps server words to display texts, icon names and colour families, with a fallback for words it
 * does not know. The free functions hold the rules; the StoreFmt members defined here only turn
 * QML's loose values into optionals and pass them on.
 */
#include "modules/commerce/store_text.h"

#include "framework/translation_table.h"

namespace kp {

QString fulfillmentPhrase(const std::optional<QString> &status)
{
    // None and empty text take the same path. The match is exact and case-sensitive, so "Shipped"
    // with a capital ends as "Preparing".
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

// Tests the same three words as fulfillmentPhrase(); a new state needs a line in both, or its text
// and its colour disagree.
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
    // Reached only without a label: "EBOOK" gives "Ebook".
    return type.left(1).toUpper() + type.mid(1).toLower();
}

namespace {

std::optional<int> allowance(const QVariant &left)
{
    // QML's undefined and null both mean no limit, while 0 stays a real allowance with nothing
    // left.
    if (!left.isValid() || left.isNull())
        return std::nullopt;
    return left.toInt();
}

} // namespace

QString downloadsNote(const std::optional<int> &left, int downloaded)
{
    // No limit: 0 downloads gives empty text, 3 gives "Downloaded 3 times". With a limit,
    // `downloaded` plays no part.
    if (!left) {
        if (downloaded < 1)
            return QString();
        return kp::tr(QStringLiteral("Downloaded @n times"), {{QStringLiteral("n"), downloaded}});
    }
    return kp::trPlural(*left, QStringLiteral("@n download left"), QStringLiteral("@n downloads left"),
                        {{QStringLiteral("n"), *left}});
}

bool downloadsNoteAlarm(const std::optional<int> &left)
{
    // An unlimited allowance is never an alarm, so the presence test comes before the value is
    // read.
    return left && *left == 0;
}

QString StoreFmt::downloadsNote(const QVariant &left, int downloaded)
{
    // The kp:: is needed: the bare name would find this member, not the free function.
    return kp::downloadsNote(allowance(left), downloaded);
}

bool StoreFmt::downloadsNoteAlarm(const QVariant &left)
{
    return kp::downloadsNoteAlarm(allowance(left));
}

} // namespace kp
