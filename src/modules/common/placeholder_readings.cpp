#include "modules/common/placeholder_readings.h"

#include "modules/common/placeholder_controller.h"

#include <QHash>

namespace kp::placeholders {

namespace {

// Every route of the table has its screen now; a later one waiting for its
// screen names its rule here.
const QHash<QString, Reading> &rules()
{
    static const QHash<QString, Reading> table;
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
