#pragma once
// The academy's store: products, the answer to putting one into the cart, the
// user's purchased-items library and the download link of one item. Read
// leniently; prices, stock and download rights come from the server.
#include "data/models/money.h"

#include <QStringList>

namespace kp {

struct StoreProduct {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel CONSTANT)
    Q_PROPERTY(QString shortDescription READ shortDescriptionText CONSTANT)
    Q_PROPERTY(QString author READ authorText CONSTANT)
    Q_PROPERTY(QString format READ formatText CONSTANT)
    Q_PROPERTY(QString thumbnail READ thumbnailText CONSTANT)
    Q_PROPERTY(kp::Money price MEMBER price CONSTANT)
    Q_PROPERTY(kp::Money currentPrice MEMBER currentPrice CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
    Q_PROPERTY(bool hasDiscount MEMBER hasDiscount CONSTANT)
    Q_PROPERTY(bool isPhysical MEMBER isPhysical CONSTANT)
    Q_PROPERTY(bool inStock MEMBER inStock CONSTANT)
    Q_PROPERTY(int maxQuantity MEMBER maxQuantity CONSTANT)
    Q_PROPERTY(bool isFeatured MEMBER isFeatured CONSTANT)
    Q_PROPERTY(int salesCount MEMBER salesCount CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(QString fileSize READ fileSizeText CONSTANT)
    Q_PROPERTY(QStringList gallery MEMBER gallery CONSTANT)
    Q_PROPERTY(QString previewUrl READ previewUrlText CONSTANT)
    Q_PROPERTY(bool owned MEMBER owned CONSTANT)
    Q_PROPERTY(bool inCart MEMBER inCart CONSTANT)
    Q_PROPERTY(QStringList images READ images CONSTANT)
    Q_PROPERTY(QString priceLabel READ priceLabel CONSTANT)
    Q_PROPERTY(QVariant shippingFee READ shippingFeeVariant CONSTANT)
    Q_PROPERTY(QVariant pages READ pagesVariant CONSTANT)
    Q_PROPERTY(QVariant downloadLimit READ downloadLimitVariant CONSTANT)
    Q_PROPERTY(QVariant stock READ stockVariant CONSTANT)
public:
    qint64 id = 0;
    QString slug;
    QString title;
    QString type = QStringLiteral("other");
    QString typeLabel;
    std::optional<QString> shortDescription;
    std::optional<QString> author;
    std::optional<QString> format;
    std::optional<QString> thumbnail;
    Money price;
    Money currentPrice;
    bool isFree = false;
    bool hasDiscount = false;
    // Shipped; only such a product is bought in a chosen quantity.
    bool isPhysical = false;
    bool inStock = true;
    int maxQuantity = 1; // 1 .. 2^20
    std::optional<Money> shippingFee;
    bool isFeatured = false;
    int salesCount = 0;
    std::optional<QString> description;
    std::optional<int> pages;
    std::optional<QString> fileSize; // display text
    QStringList gallery;
    std::optional<QString> previewUrl;
    std::optional<int> downloadLimit;
    std::optional<int> stock;
    bool owned = false;
    bool inCart = false;

    static StoreProduct fromJson(const Json &obj);

    // The thumbnail, then the gallery, each address once.
    QStringList images() const;
    // The current price's server text, or "Free" (translated).
    QString priceLabel() const;

    QString shortDescriptionText() const { return shortDescription.value_or(QString()); }
    QString authorText() const { return author.value_or(QString()); }
    QString formatText() const { return format.value_or(QString()); }
    QString thumbnailText() const { return thumbnail.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
    QString fileSizeText() const { return fileSize.value_or(QString()); }
    QString previewUrlText() const { return previewUrl.value_or(QString()); }
    QVariant shippingFeeVariant() const { return optVariant(shippingFee); }
    QVariant pagesVariant() const { return optVariant(pages); }
    QVariant downloadLimitVariant() const { return optVariant(downloadLimit); }
    QVariant stockVariant() const { return optVariant(stock); }
};

// The answer to putting a product into the cart.
struct StoreCartResult {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(bool claimed MEMBER claimed CONSTANT)
    Q_PROPERTY(QString message READ messageText CONSTANT)
public:
    int count = 0; // lines in the cart afterwards
    // The product went straight into the library instead of the cart.
    bool claimed = false;
    std::optional<QString> message; // the reply's message, when not empty

    static StoreCartResult fromJson(const Json &data, const std::optional<QString> &message);
    QString messageText() const { return message.value_or(QString()); }
};

struct LibraryItem {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString orderNo READ orderNoText CONSTANT)
    Q_PROPERTY(int quantity MEMBER quantity CONSTANT)
    Q_PROPERTY(QString fulfillmentStatus READ fulfillmentStatusText CONSTANT)
    Q_PROPERTY(QString trackingNumber READ trackingNumberText CONSTANT)
    Q_PROPERTY(int downloadCount MEMBER downloadCount CONSTANT)
    Q_PROPERTY(bool canDownload MEMBER canDownload CONSTANT)
    Q_PROPERTY(bool hasFile MEMBER hasFile CONSTANT)
    Q_PROPERTY(bool hasLink MEMBER hasLink CONSTANT)
    Q_PROPERTY(QString problem READ problemText CONSTANT)
    Q_PROPERTY(QVariant product READ productVariant CONSTANT)
    Q_PROPERTY(QVariant downloadsLeft READ downloadsLeftVariant CONSTANT)
    Q_PROPERTY(QVariant purchasedAt READ purchasedAtVariant CONSTANT)
public:
    qint64 id = 0; // used by the download call
    std::optional<QString> orderNo;
    std::optional<StoreProduct> product;
    int quantity = 1;
    std::optional<QString> fulfillmentStatus;
    std::optional<QString> trackingNumber;
    int downloadCount = 0;
    std::optional<int> downloadsLeft;
    bool canDownload = false;
    bool hasFile = false;
    bool hasLink = false;
    std::optional<QString> problem;
    std::optional<QDateTime> purchasedAt;

    static LibraryItem fromJson(const Json &obj);

    QString orderNoText() const { return orderNo.value_or(QString()); }
    QString fulfillmentStatusText() const { return fulfillmentStatus.value_or(QString()); }
    QString trackingNumberText() const { return trackingNumber.value_or(QString()); }
    QString problemText() const { return problem.value_or(QString()); }
    QVariant productVariant() const { return optVariant(product); }
    QVariant downloadsLeftVariant() const { return optVariant(downloadsLeft); }
    QVariant purchasedAtVariant() const { return optVariant(purchasedAt); }
};

struct LibraryDownload {
    Q_GADGET
    Q_PROPERTY(QString url MEMBER url CONSTANT)
public:
    QString url; // empty when the server gives none

    // Any value: what is not an object reads as an empty url.
    static LibraryDownload fromJson(const Json &value);
};

} // namespace kp
