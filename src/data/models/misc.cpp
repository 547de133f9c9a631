#include "data/models/misc.h"

#include <algorithm>

namespace kp {

Pagination Pagination::fromJson(const Json &value)
{
    constexpr qint64 bound = qint64(1) << 30;
    const Json &o = lenient::object(value);
    Pagination p;
    p.currentPage = int(std::clamp<qint64>(lenient::longInteger(o, "current_page"), 1, bound));
    p.lastPage = int(std::clamp<qint64>(lenient::longInteger(o, "last_page"), 1, bound));
    p.total = lenient::longInteger(o, "total");
    return p;
}

bool AppConfigData::module(const QString &name) const
{
    return lenient::flag(modules(), name.toStdString());
}

QString AppConfigData::primaryColor() const
{
    const QString c = lenient::text(site(), "primary_color");
    return c.isEmpty() ? QStringLiteral("#0F2C4C") : c;
}

QString AppConfigData::secondaryColor() const
{
    const QString c = lenient::text(site(), "secondary_color");
    return c.isEmpty() ? QStringLiteral("#0E7C7B") : c;
}

std::optional<QString> AppConfigData::logo() const
{
    const QString l = lenient::text(site(), "logo");
    if (l.isEmpty())
        return std::nullopt;
    return l;
}

std::optional<QString> AppConfigData::logoDark() const
{
    const QString l = lenient::text(site(), "logo_dark");
    if (l.isEmpty())
        return logo();
    return l;
}

QString AppConfigData::siteName() const
{
    const QString n = lenient::text(site(), "name");
    return n.isEmpty() ? QStringLiteral("Kavim Plus") : n;
}

QString AppConfigData::appName() const
{
    const QString n = lenient::text(mobile(), "app_name");
    return n.isEmpty() ? siteName() : n;
}

NotificationPreference NotificationPreference::fromJson(const Json &o)
{
    NotificationPreference p;
    p.key = lenient::text(o, "key");
    p.label = lenient::text(o, "label");
    if (p.label.isEmpty())
        p.label = p.key;
    const QString description = lenient::text(o, "description").trimmed();
    if (!description.isEmpty())
        p.description = description;
    p.enabled = lenient::flagUnlessFalse(o, "enabled");
    return p;
}

QList<NotificationPreference> NotificationPreference::list(const Json &value)
{
    QList<NotificationPreference> out = lenient::objectList(value, &NotificationPreference::fromJson);
    out.removeIf([](const NotificationPreference &p) { return p.key.isEmpty(); });
    return out;
}

NotificationPreference NotificationPreference::copyWith(bool on) const
{
    NotificationPreference p = *this;
    p.enabled = on;
    return p;
}

} // namespace kp
