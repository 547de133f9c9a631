/*
 * Loads the library, splits it into digital and printed lists, and opens downloads and product
 * pages. m_items holds every item and is what find() searches, while the two list models are
 * filled from the same answer. A download asks for a link, opens it and loads the library again,
 * with m_downloadingId keeping a second one out meanwhile.
 */
#include "modules/commerce/library_controller.h"

#include "core/network/api_exception.h"
#include "core/widgets/ui.h"
#include "framework/router.h"
#include "framework/translation_table.h"

namespace kp {

Controller *makeLibraryController(const Route &)
{
    return new LibraryController;
}

LibraryController::LibraryController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &LibraryController::loadingChanged, &LibraryController::errorChanged);
}

void LibraryController::onInit()
{
    launch(load());
}

QCoro::Task<> LibraryController::load()
{
    // Loads can overlap, since a download and a 403 start one too; the ticket ties each answer to
    // its own load.
    const Generation::Ticket ticket = m_loads.next();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        QList<LibraryItem> items = co_await kp::guard(this, ticket, m_repository.library());
        QList<LibraryItem> digital, printed;
        // An item without a product counts as digital.
        for (const LibraryItem &item : items)
            (item.product && item.product->isPhysical ? printed : digital) << item;
        m_items = std::move(items);
        m_digital.reset(std::move(digital));
        m_printed.reset(std::move(printed));
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

void LibraryController::download(qint64 itemId)
{
    if (const LibraryItem *item = find(itemId))
        launch(runDownload(*item));
}

// Takes the item by value, because the one found lives in m_items, which a load replaces while
// this runs.
QCoro::Task<> LibraryController::runDownload(LibraryItem item)
{
    if (m_downloadingId)
        co_return;
    setDownloading(item.id);
    QString link;
    // link can be captured by reference: it lives in this coroutine's frame, which waits for the
    // action to end.
    auto ask = [this, id = item.id, &link]() -> QCoro::Task<> {
        link = (co_await kp::guard(this, m_repository.download(id))).url.trimmed();
    };
    auto refused = [this](const ApiException &e) {
        showToast(e.firstError(), true);
        // The allowance ran out or the right was taken back: show what holds now.
        if (e.statusCode() == 403)
            launch(load());
    };
    // The Flag is empty because m_downloadingId already marks the download under way.
    if (co_await runAction(Flag{}, std::move(ask), std::move(refused))) {
        if (link.isEmpty()) {
            showToast(kp::tr(QStringLiteral("Download link unavailable.")), true);
        } else {
            if (!Ui::openLink(link))
                showToast(kp::tr(QStringLiteral("Could not open the link.")), true);
            // The server counted the download either way.
            co_await load();
        }
    }
    // Also reached after a refusal or an empty link, so the next download is let in.
    setDownloading(std::nullopt);
}

void LibraryController::openProduct(qint64 itemId)
{
    const LibraryItem *item = find(itemId);
    if (!item || !item->product)
        return;
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/store/product"), QVariant::fromValue(*item->product));
}

void LibraryController::browse()
{
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/store"));
}

// The pointer holds only until m_items is next replaced, so it must not be kept across a co_await.
const LibraryItem *LibraryController::find(qint64 itemId) const
{
    for (const LibraryItem &item : m_items)
        if (item.id == itemId)
            return &item;
    return nullptr;
}

void LibraryController::setDownloading(std::optional<qint64> itemId)
{
    if (m_downloadingId == itemId)
        return;
    m_downloadingId = itemId;
    emit downloadingChanged();
}

} // namespace kp
