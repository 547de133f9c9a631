/*
 * Turns the server's checklist reply into a record and picks the step to show next. A reply
 * without items yields no record at all, so next() on a list that was read finds none only because
 * each item is done.
 */
#include "data/models/getting_started.h"

#include <algorithm>

namespace kp {

std::optional<GettingStartedList> GettingStartedList::fromJson(const Json &data)
{
    if (!data.is_object())
        return std::nullopt;
    QList<ChecklistItem> items = lenient::objectList(data, "items", ChecklistItem::fromJson);
    if (items.isEmpty())
        return std::nullopt;

    GettingStartedList list;
    list.title = lenient::text(data, "title");
    list.items = std::move(items);
    const int doneItems =
        int(std::count_if(list.items.cbegin(), list.items.cend(), [](const ChecklistItem &item) { return item.done; }));
    // A count that was sent wins over the items: two done items with "done": 5 give 5, and only a
    // missing or null "done" gives 2.
    list.done = strict::optInteger(data, "done").value_or(doneItems);
    list.total = strict::optInteger(data, "total").value_or(int(list.items.size()));
    // Not kept, but a percent of the wrong kind still marks a broken reply.
    strict::optInteger(data, "percent");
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
