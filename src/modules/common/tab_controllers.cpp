/*
 * Supplies the explore tab's controller and turns route arguments into its filters. The factory
 * applies the arguments to whichever instance it returns, and a remembered signature keeps the
 * same arguments from being applied twice in a row.
 */
#include "modules/common/tab_controllers.h"

#include "framework/route_args.h"
#include "framework/service_registry.h"

#include <QStringList>

namespace kp {

Controller *makeExploreController(const Route &route)
{
    // The shell's permanent instance serves the route; the route owns its
    // own only while no shell has registered one.
    ExploreController *controller = ServiceRegistry::find<ExploreController>();
    if (!controller)
        controller = new ExploreController;
    controller->applyArguments(route.arguments);
    return controller;
}

// QVariantMap iterates in key order, so equal arguments give equal text however they were
// inserted: sort "newest" and category "3" become "category=3&sort=newest".
QString ExploreController::signature(const QVariantMap &map)
{
    QStringList parts;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        parts << it.key() + QLatin1Char('=') + routeargs::textForm(it.value());
    return parts.join(QLatin1Char('&'));
}

void ExploreController::applyArguments(const QVariant &arguments)
{
    // Arguments without entries leave the current filters as they are, so opening the tab plainly
    // doesn't reset it.
    const QVariantMap map = routeargs::map(arguments);
    if (map.isEmpty())
        return;
    const QString applied = signature(map);
    // Only the latest signature is compared: applying A, B and then A again takes effect three
    // times, while A twice running takes effect once.
    if (applied == m_lastApplied)
        return;
    m_lastApplied = applied;
    const auto text = [&](const char *key) { return routeargs::mapText(map, QLatin1String(key)).value_or(QString()); };
    QVariantMap filters;
    filters.insert(QStringLiteral("category"), text("category"));
    filters.insert(QStringLiteral("title"), text("title"));
    filters.insert(QStringLiteral("sort"), routeargs::mapText(map, QStringLiteral("sort")).value_or(QStringLiteral("newest")));
    filters.insert(QStringLiteral("price"), text("price"));
    filters.insert(QStringLiteral("type"), text("type"));
    filters.insert(QStringLiteral("featured"), text("featured") == QLatin1String("1"));
    filters.insert(QStringLiteral("q"), text("q"));
    // The whole map is replaced, so a filter missing from the new arguments falls back to its
    // default instead of keeping its earlier value.
    m_filters = filters;
    ++m_loads;
    emit filtersChanged();
}

} // namespace kp
