#pragma once
// The store's calls: products, putting one into the cart, the purchased-items
// library and the download link of an item.
//
// Stateless, created with no arguments wherever it is needed. Each member
// takes the ApiClient afresh, makes exactly one request and reads the reply;
// nothing is cached, retried or caught.
#include "data/models/misc.h"
#include "data/models/store.h"

#include <QCoroTask>

namespace kp {

class StoreRepository {
public:
    // GET /store/products with "page", then "type", "q" (when not empty),
    // "sort" and "price" when given. The kept data also holds "types".
    QCoro::Task<Paged<StoreProduct>> products(int page, QString q = {}, std::optional<QString> type = {},
                                              std::optional<QString> sort = {}, std::optional<QString> price = {});
    // The slug goes into the path as one segment.
    QCoro::Task<StoreProduct> product(QString slug);
    // A quantity only for a physical product; the body is {} otherwise.
    QCoro::Task<StoreCartResult> addToCart(qint64 productId, std::optional<int> quantity = {});
    QCoro::Task<QList<LibraryItem>> library();
    QCoro::Task<LibraryDownload> download(qint64 libraryItemId);
};

} // namespace kp
