#pragma once
// The records a tool may hand a route as its argument, by name, each read
// with its own fromJson (the screenshot tool shows "/pay-order" with an
// Order this way).
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace kp {

// None for an unknown name, text that is not JSON, or a reader's refusal.
std::optional<QVariant> readRouteRecord(const QString &type, const QByteArray &json);

} // namespace kp
