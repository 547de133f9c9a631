#pragma once
// The getting-started checklist the server keeps for a signed-in user: a few
// first steps, each done or not. Read strictly, like the builder's records.
#include "data/models/builder.h"
#include "data/models/misc.h"

namespace kp {

struct GettingStartedList {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int done MEMBER done)
    Q_PROPERTY(int total MEMBER total)
    Q_PROPERTY(QVariant next READ nextVariant)
public:
    QString title;
    // Never empty: an empty checklist is no checklist.
    QList<ChecklistItem> items;
    // The server's counts when sent; they may differ from what the items show.
    int done = 0;
    int total = 0;

    // None for data that is not an object or holds no items. Throws
    // FormatError when "items" is neither an array nor null, an item is not an
    // object, or (with items) "done", "total" or "percent" is present and not
    // a JSON number.
    static std::optional<GettingStartedList> fromJson(const Json &data);

    // The first item not done yet; none when every item is done.
    std::optional<ChecklistItem> next() const;

    QVariant nextVariant() const;
};

} // namespace kp
