#pragma once
// The argument rules of the routes whose feature has not landed yet. Each
// placeholder route's binding hands its rule to the PlaceholderController,
// which reads the route with it at init, so the rules are in force before the
// screens exist. When a feature lands, its controller reads its own argument
// in its init step and the route's rule leaves this table.
#include "framework/route.h"
#include "framework/router.h"

#include <QString>
#include <QVariantMap>

namespace kp::placeholders {

// What a rule makes of a route: {"id": 42}, {"slug": "intro"},
// {"lesson": none} and so on; a value that is none is QVariant().
using Reading = QVariantMap (*)(const Route &route);

// The rule of `path`; null for a route with no argument to read.
Reading readingFor(const QString &path);

// The binding of a placeholder route: a PlaceholderController with the
// route's rule.
Router::Binding binding(const QString &path);

} // namespace kp::placeholders
