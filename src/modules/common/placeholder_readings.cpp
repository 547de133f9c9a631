#include "modules/common/placeholder_readings.h"

#include "data/models/commerce.h"
#include "data/models/community.h"
#include "data/models/course.h"
#include "data/models/gradebook.h"
#include "data/models/store.h"
#include "framework/route_args.h"
#include "modules/common/placeholder_controller.h"

#include <QHash>

namespace kp::placeholders {

namespace {

using namespace routeargs;

QVariant opt(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant();
}
QVariant opt(const std::optional<QString> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant mapValue(const Route &route, const char *key)
{
    return opt(mapText(map(route.arguments), QLatin1String(key)));
}

// One integer id under `key`: the argument, or its text form parsed; 0 else.
template <const char *Key> QVariantMap idUnder(const Route &route)
{
    return {{QLatin1String(Key), id(route.arguments)}};
}

QVariantMap courseEditor(const Route &route)
{
    // Only an integer edits; anything else starts a new course.
    return {{QStringLiteral("courseId"), opt(integer(route.arguments))}};
}

QVariantMap store(const Route &route)
{
    return {{QStringLiteral("type"), mapValue(route, "type")}};
}

QVariantMap product(const Route &route)
{
    const QVariant &a = route.arguments;
    const auto product = record<StoreProduct>(a);
    return {{QStringLiteral("slug"), product ? product->slug : (a.isValid() && !a.isNull() ? textForm(a) : QString())}};
}

const QHash<QString, Reading> &rules()
{
    static const QHash<QString, Reading> table = {
        {QStringLiteral("/instructor/course-editor"), &courseEditor},
        {QStringLiteral("/store"), &store},
        {QStringLiteral("/store/product"), &product},
    };
    return table;
}

} // namespace

Reading readingFor(const QString &path)
{
    return rules().value(path, nullptr);
}

Router::Binding binding(const QString &path)
{
    const Reading reading = readingFor(path);
    return [reading](const Route &) -> Controller * { return new PlaceholderController(reading); };
}

} // namespace kp::placeholders
