#include "data/models/store.h"

#include "data/models/commerce_readers.h"
#include "framework/translation_table.h"

namespace kp {

StoreProduct StoreProduct::fromJson(const Json &obj)
{
    StoreProduct p;
    p.id = rd::i(obj, "id");
    p.slug = rd::s(obj, "slug");
    p.title = rd::s(obj, "title");
    const Json &type = rd::get(obj, "type");
    if (!rd::missing(type))
        p.type = textForm(type);
    p.typeLabel = rd::s(obj, "type_label");
    p.shortDescription = rd::nonEmptyS(obj, "short_description");
    p.author = rd::nonEmptyS(obj, "author");
    p.format = rd::nonEmptyS(obj, "format");
    p.thumbnail = rd::nonEmptyS(obj, "thumbnail");
    // Prices count only as objects; a bare number is not a price here.
    const auto price = rd::money(obj, "price");
    p.price = price.value_or(Money::zero());
    p.currentPrice = rd::money(obj, "current_price").value_or(p.price);
    p.isFree = rd::isTrue(obj, "is_free");
    p.hasDiscount = rd::isTrue(obj, "has_discount");
    p.isPhysical = rd::isTrue(obj, "is_physical");
    p.inStock = rd::notFalse(obj, "in_stock");
    p.maxQuantity = rd::quantity(obj, "max_quantity");
    p.shippingFee = rd::money(obj, "shipping_fee");
    p.isFeatured = rd::isTrue(obj, "is_featured");
    p.salesCount = rd::i(obj, "sales_count");
    p.description = rd::nonEmptyS(obj, "description");
    p.pages = rd::optI(obj, "pages");
    p.fileSize = rd::nonEmptyS(obj, "file_size");
    const Json &gallery = rd::get(obj, "gallery");
    if (!rd::missing(gallery)) {
        if (!gallery.is_array())
            throw FormatError(std::string("store product: \"gallery\" must be an array, got ") + gallery.type_name());
        for (const Json &e : gallery) {
            const QString t = textForm(e);
            if (!t.isEmpty())
                p.gallery.append(t);
        }
    }
    p.previewUrl = rd::nonEmptyS(obj, "preview_url");
    p.downloadLimit = rd::optI(obj, "download_limit");
    p.stock = rd::optI(obj, "stock");
    p.owned = rd::isTrue(obj, "owned");
    p.inCart = rd::isTrue(obj, "in_cart");
    return p;
}

QStringList StoreProduct::images() const
{
    QStringList out;
    if (thumbnail && !thumbnail->isEmpty())
        out.append(*thumbnail);
    for (const QString &g : gallery)
        if (!out.contains(g))
            out.append(g);
    return out;
}

QString StoreProduct::priceLabel() const
{
    if (!isFree && currentPrice.amount > 0.0)
        return currentPrice.formatted;
    return kp::tr(QStringLiteral("Free"));
}

StoreCartResult StoreCartResult::fromJson(const Json &data, const std::optional<QString> &message)
{
    const Json &o = rd::m(data);
    StoreCartResult r;
    r.count = rd::i(o, "count");
    r.claimed = rd::isTrue(o, "claimed");
    if (message && !message->isEmpty())
        r.message = message;
    return r;
}

LibraryItem LibraryItem::fromJson(const Json &obj)
{
    LibraryItem l;
    l.id = rd::i(obj, "id");
    l.orderNo = rd::optS(obj, "order_no");
    l.product = rd::recordOr(obj, "product", &StoreProduct::fromJson);
    const Json &q = rd::get(obj, "quantity");
    l.quantity = rd::missing(q) ? 1 : rd::i(q); // no clamping: 0 may be real here
    l.fulfillmentStatus = rd::nonEmptyS(obj, "fulfillment_status");
    l.trackingNumber = rd::nonEmptyS(obj, "tracking_number");
    l.downloadCount = rd::i(obj, "download_count");
    l.downloadsLeft = rd::optI(obj, "downloads_left");
    l.canDownload = rd::isTrue(obj, "can_download");
    l.hasFile = rd::isTrue(obj, "has_file");
    l.hasLink = rd::isTrue(obj, "has_link");
    l.problem = rd::nonEmptyS(obj, "problem");
    l.purchasedAt = rd::dt(obj, "purchased_at");
    return l;
}

LibraryDownload LibraryDownload::fromJson(const Json &value)
{
    LibraryDownload d;
    d.url = rd::s(rd::m(value), "url");
    return d;
}

} // namespace kp
