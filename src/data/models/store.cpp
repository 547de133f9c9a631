#include "data/models/store.h"

#include "framework/translation_table.h"

namespace kp {

StoreProduct StoreProduct::fromJson(const Json &obj)
{
    StoreProduct p;
    p.id = lenient::longInteger(obj, "id");
    p.slug = lenient::text(obj, "slug");
    p.title = lenient::text(obj, "title");
    p.type = lenient::text(obj, "type", p.type);
    p.typeLabel = lenient::text(obj, "type_label");
    p.shortDescription = lenient::nonEmptyText(obj, "short_description");
    p.author = lenient::nonEmptyText(obj, "author");
    p.format = lenient::nonEmptyText(obj, "format");
    p.thumbnail = lenient::nonEmptyText(obj, "thumbnail");
    // Prices count only as objects; a bare number is not a price here.
    const auto price = lenient::optRecord(obj, "price", &Money::fromJson);
    p.price = price.value_or(Money::zero());
    p.currentPrice = lenient::optRecord(obj, "current_price", &Money::fromJson).value_or(p.price);
    p.isFree = lenient::flag(obj, "is_free");
    p.hasDiscount = lenient::flag(obj, "has_discount");
    p.isPhysical = lenient::flag(obj, "is_physical");
    p.inStock = lenient::flagUnlessFalse(obj, "in_stock");
    p.maxQuantity = lenient::quantity(obj, "max_quantity");
    p.shippingFee = lenient::optRecord(obj, "shipping_fee", &Money::fromJson);
    p.isFeatured = lenient::flag(obj, "is_featured");
    p.salesCount = lenient::integer(obj, "sales_count");
    p.description = lenient::nonEmptyText(obj, "description");
    p.pages = lenient::optInteger(obj, "pages");
    p.fileSize = lenient::nonEmptyText(obj, "file_size");
    const Json &gallery = lenient::field(obj, "gallery");
    if (!lenient::missing(gallery)) {
        if (!gallery.is_array())
            throw FormatError(std::string("store product: \"gallery\" must be an array, got ") + gallery.type_name());
        for (const Json &e : gallery) {
            const QString t = textForm(e);
            if (!t.isEmpty())
                p.gallery.append(t);
        }
    }
    p.previewUrl = lenient::nonEmptyText(obj, "preview_url");
    p.downloadLimit = lenient::optInteger(obj, "download_limit");
    p.stock = lenient::optInteger(obj, "stock");
    p.owned = lenient::flag(obj, "owned");
    p.inCart = lenient::flag(obj, "in_cart");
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
    const Json &o = lenient::object(data);
    StoreCartResult r;
    r.count = lenient::integer(o, "count");
    r.claimed = lenient::flag(o, "claimed");
    if (message && !message->isEmpty())
        r.message = message;
    return r;
}

LibraryItem LibraryItem::fromJson(const Json &obj)
{
    LibraryItem l;
    l.id = lenient::longInteger(obj, "id");
    l.orderNo = lenient::optText(obj, "order_no");
    l.product = lenient::optRecord(obj, "product", &StoreProduct::fromJson);
    const Json &q = lenient::field(obj, "quantity");
    l.quantity = lenient::missing(q) ? 1 : lenient::integer(q); // no clamping: 0 may be real here
    l.fulfillmentStatus = lenient::nonEmptyText(obj, "fulfillment_status");
    l.trackingNumber = lenient::nonEmptyText(obj, "tracking_number");
    l.downloadCount = lenient::integer(obj, "download_count");
    l.downloadsLeft = lenient::optInteger(obj, "downloads_left");
    l.canDownload = lenient::flag(obj, "can_download");
    l.hasFile = lenient::flag(obj, "has_file");
    l.hasLink = lenient::flag(obj, "has_link");
    l.problem = lenient::nonEmptyText(obj, "problem");
    l.purchasedAt = lenient::date(obj, "purchased_at");
    return l;
}

LibraryDownload LibraryDownload::fromJson(const Json &value)
{
    LibraryDownload d;
    d.url = lenient::text(lenient::object(value), "url");
    return d;
}

} // namespace kp
