#pragma once
// A page of one of the server's paged lists as a RecordListModel takes it:
// the items, whether more follow, and the page's position, which lands in
// `pagination` (with `changed` told) only once the list has taken the page,
// so a superseded reply leaves it alone.
#include "core/models/record_list_model.h"
#include "data/models/misc.h"

#include <functional>
#include <utility>

namespace kp {

template <typename T>
RecordPage<T> recordPage(Paged<T> paged, Pagination *pagination, std::function<void()> changed = {})
{
    RecordPage<T> page;
    page.hasMore = paged.pagination.hasMore();
    page.page = paged.pagination.currentPage;
    page.rows = std::move(paged.items);
    page.taken = [pagination, position = paged.pagination, changed = std::move(changed)] {
        if (*pagination == position)
            return;
        *pagination = position;
        if (changed)
            changed();
    };
    return page;
}

} // namespace kp
