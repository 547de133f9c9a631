#include "data/models/getting_started.h"

#include <algorithm>
#include <limits>

namespace kp {

namespace {

// A JSON number truncated to an integer, or none for a missing value; a
// number sent as text is a fault of the reply.
std::optional<int> strictCount(const Json &obj, std::string_view key)
{
    const Json &value = rd::get(obj, key);
    if (rd::missing(value))
        return std::nullopt;
    if (!value.is_number())
        throw FormatError("getting-started \"" + std::string(key) + "\" must be a number, got " + value.type_name());
    const qint64 n = rd::n(value)->toInt64();
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

std::optional<GettingStartedList> GettingStartedList::fromJson(const Json &data)
{
    if (!data.is_object())
        return std::nullopt;
    QList<ChecklistItem> items = rd::lmap(data, "items", ChecklistItem::fromJson);
    if (items.isEmpty())
        return std::nullopt;

    GettingStartedList list;
    list.title = rd::s(data, "title");
    list.items = std::move(items);
    const int doneItems = int(std::count_if(list.items.cbegin(), list.items.cend(),
                                            [](const ChecklistItem &item) { return item.done; }));
    list.done = strictCount(data, "done").value_or(doneItems);
    list.total = strictCount(data, "total").value_or(int(list.items.size()));
    // Not kept, but a percent of the wrong kind still marks a broken reply.
    strictCount(data, "percent");
    return list;
}

std::optional<ChecklistItem> GettingStartedList::next() const
{
    for (const ChecklistItem &item : items)
        if (!item.done)
            return item;
    return std::nullopt;
}

QVariant GettingStartedList::nextVariant() const
{
    const std::optional<ChecklistItem> item = next();
    return item ? QVariant::fromValue(*item) : QVariant();
}

} // namespace kp
