#include "modules/common/placeholder_readings.h"

#include "data/models/commerce.h"
#include "data/models/community.h"
#include "data/models/course.h"
#include "data/models/gradebook.h"
#include "data/models/store.h"
#include "data/models/student_progress.h"
#include "framework/route_args.h"
#include "modules/common/placeholder_controller.h"

#include <QHash>

#include <cmath>

namespace kp::placeholders {

namespace {

using namespace routeargs;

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

// The argument's text form as the slug ("null" for none).
QVariantMap slugText(const Route &route)
{
    return {{QStringLiteral("slug"), textForm(route.arguments)}};
}

QVariantMap curriculum(const Route &route)
{
    return {{QStringLiteral("courseId"), integer(route.arguments).value_or(0)}};
}

QVariantMap progressDetail(const Route &route)
{
    const QVariant &a = route.arguments;
    if (const auto row = record<ProgressRow>(a))
        return {{QStringLiteral("id"), qint64(row->id)}, {QStringLiteral("hasRow"), true}};
    qint64 value = 0;
    if (const auto whole = integer(a))
        value = *whole;
    else if (a.metaType().id() == QMetaType::Double && std::isfinite(a.toDouble()) && std::fabs(a.toDouble()) < 9.0e15)
        value = qint64(std::trunc(a.toDouble()));
    return {{QStringLiteral("id"), value}, {QStringLiteral("hasRow"), false}};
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
        {QStringLiteral("/bundle"), &slugText},
        {QStringLiteral("/instructor/curriculum"), &curriculum},
        {QStringLiteral("/instructor/progress/detail"), &progressDetail},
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
