/*
 * Builds the store's requests so that an option the caller left out is absent from the JSON, then
 * turns the replies into store models. The product search is paged and the library is a plain
 * list. Adding to the cart also needs the message that comes beside the data, so it alone uses
 * postWithMessage().
 */
#include "data/repositories/store_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

QCoro::Task<Paged<StoreProduct>> StoreRepository::products(int page, QString q, std::optional<QString> type,
                                                           std::optional<QString> sort, std::optional<QString> price)
{
    Json query = Json::object();
    query["page"] = page;
    // Only a missing optional drops its key: a type, sort or price holding an empty string is
    // still sent as "". The plain string `q` is tested for emptiness instead.
    if (type)
        query["type"] = type->toStdString();
    if (!q.isEmpty())
        query["q"] = q.toStdString();
    if (sort)
        query["sort"] = sort->toStdString();
    if (price)
        query["price"] = price->toStdString();
    Json data = co_await repo::api().get(QStringLiteral("/store/products"), std::move(query));
    co_return Paged<StoreProduct>::from(std::move(data), &StoreProduct::fromJson);
}

QCoro::Task<StoreProduct> StoreRepository::product(QString slug)
{
    const Json data = co_await repo::api().get(QStringLiteral("/store/products/") + repo::segment(slug));
    co_return StoreProduct::fromJson(strict::object(data));
}

QCoro::Task<StoreCartResult> StoreRepository::addToCart(qint64 productId, std::optional<int> quantity)
{
    Json body = Json::object();
    if (quantity)
        body["quantity"] = *quantity;
    // The message is kept together with the data because StoreCartResult is built from both.
    const MessageResult reply = co_await repo::api().postWithMessage(
        QStringLiteral("/cart/store/") + repo::segment(productId), std::move(body));
    co_return StoreCartResult::fromJson(reply.data, reply.message);
}

QCoro::Task<QList<LibraryItem>> StoreRepository::library()
{
    const Json data = co_await repo::api().get(QStringLiteral("/library"));
    co_return strict::objectList(data, &LibraryItem::fromJson);
}

QCoro::Task<LibraryDownload> StoreRepository::download(qint64 libraryItemId)
{
    // A POST, not a GET, to a path such as "/library/12/download"; the data goes straight to the
    // model without strict::object.
    co_return LibraryDownload::fromJson(co_await repo::api().post(
        QStringLiteral("/library/") + repo::segment(libraryItemId) + QStringLiteral("/download")));
}

} // namespace kp
