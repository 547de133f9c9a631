/*
 * Runs the shop grid on state kept in the controller: the type, sort, price and search box are
 * members, and readPage() reads them at each request instead of being handed them. A change of
 * filter is therefore stored first, then signalled, then followed by a load. The type chips arrive
 * with page 1 and are put in place by the callback that goes out with that page. Ways out of the
 * screen need a current router, and the library and the cart ask for a sign-in first.
 */
#include "modules/commerce/store_controller.h"

#include "core/network/api_exception.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/paged_list.h"
#include "services/auth_service.h"

#include <QUrl>

namespace kp {

namespace {

const char *const kFeatured = "featured";

// The answer's "types": objects with a key that is not empty, in order.
QList<StoreTypeOption> typesOf(const Json &raw)
{
    QList<StoreTypeOption> out;
    // An answer that is no object, has no "types" or holds something other than an array there
    // gives an empty list, not an error.
    const auto it = raw.is_object() ? raw.find("types") : raw.end();
    if (it == raw.end() || !it->is_array())
        return out;
    for (const Json &entry : *it) {
        if (!entry.is_object())
            continue;
        StoreTypeOption option{lenient::text(entry, "key"), lenient::text(entry, "label")};
        if (!option.key.isEmpty())
            out << option;
    }
    return out;
}

// Turns the empty text QML sends for "no choice" into none, so the repository gets no filter at
// all. Nothing is trimmed: a single space still counts as a value.
std::optional<QString> given(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

Controller *makeStoreController(const Route &)
{
    return new StoreController;
}

StoreController::StoreController(QObject *parent) : PagedListController(parent, LoadState::EveryLoad)
{
    pageList(m_products);
    m_products.setPageReader(this, [this](int page) { return readPage(page); });
}

void StoreController::onInit()
{
    // Read here and not in the factory, which leaves its route unused. Without a "type" in the
    // arguments m_type is none, which means all types.
    m_type = routeargs::mapText(routeargs::map(arguments()), QStringLiteral("type"));
    if (m_type)
        emit filtersChanged();
    launch(load());
}

QVariantList StoreController::typesList() const
{
    QVariantList out;
    for (const StoreTypeOption &t : m_types)
        out << QVariantMap{{QStringLiteral("key"), t.key}, {QStringLiteral("label"), t.label}};
    return out;
}

QVariantList StoreController::typeChoices() const
{
    // The first entry's empty key comes back through pickType(), where given() makes it none. It
    // is there even before any types have arrived, so the row then has one entry.
    return QVariantList{QVariantMap{{QStringLiteral("key"), QString()}, {QStringLiteral("label"), QString()}}}
           + typesList();
}

void StoreController::setSearch(const QString &text)
{
    // Only stores the text; the load starts with submitSearch().
    setIfChanged(m_search, text, &StoreController::searchChanged);
}

int StoreController::activeFilters() const
{
    // The type and the search text are not counted, so the result runs from 0 to 2: "featured"
    // with a price gives 1, another sort with a price gives 2.
    return (m_sort != QLatin1String(kFeatured) ? 1 : 0) + (m_price ? 1 : 0);
}

QCoro::Task<RecordPage<StoreProduct>> StoreController::readPage(int page)
{
    // The filters and the box as they stand when the page is asked.
    const std::optional<QString> sort = m_sort == QLatin1String(kFeatured) ? std::nullopt : given(m_sort);
    Paged<StoreProduct> paged;
    try {
        // Trimmed for the request only, so the box keeps the spaces being typed.
        paged = co_await m_repository.products(page, m_search.trimmed(), m_type, sort, m_price);
    } catch (const ApiException &e) {
        // Only a 404 on the first page means the store itself is missing and gets its own text; on
        // later pages the error goes on unchanged.
        if (page == 1 && e.statusCode() == 404)
            throw ApiException(kp::tr(QStringLiteral("The store is not available right now.")), 404);
        throw;
    }
    // Taken out before recordPage(), as paged is moved from on the next line. Later pages leave
    // the chips alone.
    const QList<StoreTypeOption> types = page == 1 ? typesOf(paged.raw) : QList<StoreTypeOption>();
    RecordPage<StoreProduct> out = recordPage(std::move(paged), &m_pagination);
    // An answer without types keeps the chips already on show.
    if (!types.isEmpty()) {
        // Wraps the callback recordPage() set: the old one is moved into the capture before the
        // new one replaces it, and runs first. The chips change with the callback, not while the
        // page is still being read.
        out.taken = [this, taken = std::move(out.taken), types] {
            taken();
            setIfChanged(m_types, types, &StoreController::typesChanged);
        };
    }
    co_return out;
}

void StoreController::pickType(const QString &type)
{
    m_type = given(type);
    emit filtersChanged();
    launch(load());
}

void StoreController::applyFilters(const QString &sort, const QString &price)
{
    // m_sort is never left empty, since activeFilters() and readPage() both recognise the default
    // by comparing with "featured".
    m_sort = sort.isEmpty() ? QString::fromLatin1(kFeatured) : sort;
    m_price = given(price);
    emit filtersChanged();
    launch(load());
}

void StoreController::openProduct(int row)
{
    if (row < 0 || row >= m_products.count())
        return;
    // The whole record travels as the argument, so the product page can show it before its own
    // load ends.
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/store/product"), QVariant::fromValue(m_products.at(row)));
}

void StoreController::openSignedIn(const char *path)
{
    auto *auth = ServiceRegistry::find<AuthService>();
    // Without the service or a sign-in the page is not opened.
    if (!auth || !auth->requireLogin())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QLatin1String(path));
}

void StoreController::openLibrary()
{
    openSignedIn("/library");
}

void StoreController::openCart()
{
    openSignedIn("/cart");
}

void StoreController::openSortSheet()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        return;
    QVariantMap properties;
    properties.insert(QStringLiteral("controller"), QVariant::fromValue<QObject *>(this));
    // The sheet applies through the controller itself.
    kp::launch(this, overlays->bottomSheet(QUrl(QStringLiteral("qrc:/KavimPlus/modules/commerce/StoreSortSheet.qml")),
                                           properties, this));
}

} // namespace kp
