/*
 * Looks up a record type by name, parses the JSON text and has that type's fromJson build the
 * value, returned as a QVariant holding the concrete type.
 */
#include "app/route_records.h"

#include "data/models/commerce.h"
#include "data/models/course.h"
#include "data/models/gradebook.h"
#include "data/models/live_tutoring.h"
#include "data/models/store.h"
#include "data/models/student_progress.h"

#include <functional>
#include <map>

namespace kp {

namespace {

template <typename T> QVariant read(const Json &value)
{
    return QVariant::fromValue(T::fromJson(value));
}

// Names match exactly, case included. A further record type needs a row here and its model's
// header above.
const std::map<QString, std::function<QVariant(const Json &)>> &readers()
{
    static const std::map<QString, std::function<QVariant(const Json &)>> table = {
        {QStringLiteral("Order"), &read<Order>},
        {QStringLiteral("CheckoutResult"), &read<CheckoutResult>},
        {QStringLiteral("PaymentCheck"), &read<PaymentCheck>},
        {QStringLiteral("MyResult"), &read<MyResult>},
        {QStringLiteral("Course"), &read<Course>},
        {QStringLiteral("ProgressRow"), &read<ProgressRow>},
        {QStringLiteral("Tutor"), &read<Tutor>},
        {QStringLiteral("StoreProduct"), &read<StoreProduct>},
    };
    return table;
}

} // namespace

std::optional<QVariant> readRouteRecord(const QString &type, const QByteArray &json)
{
    const auto reader = readers().find(type);
    if (reader == readers().end())
        return std::nullopt;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded value
    // instead. A valid JSON null passes this check and goes to the reader.
    const Json value = Json::parse(json.begin(), json.end(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    try {
        return reader->second(value);
    } catch (const std::exception &) {
        return std::nullopt; // a strict reader refused the value
    }
}

} // namespace kp
