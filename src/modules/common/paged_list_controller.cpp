/*
 * Runs a paged list screen by joining one list, one load state and the controller's launch
 * helpers. The subclass hands over its list at construction, init starts the first load, and the
 * list calls back when it wants another page.
 */
#include "modules/common/paged_list_controller.h"

namespace kp {

PagedListController::PagedListController(QObject *parent, LoadState::Mode mode) : Controller(parent), m_load(mode)
{
    if (mode == LoadState::EveryLoad)
        m_load.setLoading(true); // the first load starts with the screen
    m_load.forward(this, &PagedListController::loadingChanged, &PagedListController::errorChanged);
}

void PagedListController::pageList(RecordListModelBase &list)
{
    Q_ASSERT(!m_list);
    m_list = &list;
    connect(&list, &RecordListModelBase::loadingMoreChanged, this, &PagedListController::loadingMoreChanged);
    list.onFetchNext([this] { nextPage(); });
}

void PagedListController::onInit()
{
    launch(load());
}

QCoro::Task<> PagedListController::load()
{
    // Leaves before a ticket is taken, so a refused load doesn't supersede one already running.
    if (!m_list || !canLoad())
        co_return;
    const Generation::Ticket ticket = m_list->nextLoad();
    auto fetch = [this, ticket] { return readFirst(ticket); };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<> PagedListController::readFirst(Generation::Ticket ticket)
{
    return m_list->readFirstPage(ticket);
}

QCoro::Task<> PagedListController::loadMore()
{
    if (!m_list || !canLoad())
        co_return;
    auto next = [this] { return m_list->loadNextPage(); };
    const ErrorWording wording = m_nextPageQuiet ? ErrorWording::quietly() : ErrorWording{};
    // The empty Flag is enough because the list keeps its own loading-more state, which
    // isLoadingMore reads.
    co_await runAction(Flag{}, std::move(next), wording);
}

} // namespace kp
