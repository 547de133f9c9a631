#include "modules/common/placeholder_readings.h"

#include "data/models/commerce.h"
#include "data/models/community.h"
#include "data/models/course.h"
#include "data/models/gradebook.h"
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

const QHash<QString, Reading> &rules()
{
    static const QHash<QString, Reading> table = {
        {QStringLiteral("/instructor/course-editor"), &courseEditor},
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
