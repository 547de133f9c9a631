#pragma once
// Buying: the cart with its lines and totals, a delivery address, the payment
// gateways, the answer of a checkout or order payment, orders, the state of a
// payment and the user's membership. Read leniently; the server prices
// everything, the client only derives a few answers and labels.
#include "data/models/course.h"
#include "data/models/money.h"
#include "data/models/store.h"

namespace kp {

// A delivery address, as the server remembers it for the cart and as an
// order carries it.
struct ShippingAddress {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString phone MEMBER phone CONSTANT)
    Q_PROPERTY(QString address MEMBER address CONSTANT)
    Q_PROPERTY(QString city MEMBER city CONSTANT)
    Q_PROPERTY(QString postcode READ postcodeText CONSTANT)
    Q_PROPERTY(QString country READ countryText CONSTANT)
    Q_PROPERTY(QString note READ noteText CONSTANT)
    Q_PROPERTY(QString lines READ lines CONSTANT)
public:
    QString name;
    QString phone;
    QString address;
    QString city;
    std::optional<QString> postcode;
    std::optional<QString> country;
    std::optional<QString> note;

    // The address keys in their fixed order; the checkout form and the
    // server's field errors use the same keys.
    static const QStringList &keys();

    static ShippingAddress fromJson(const Json &obj);
    // The field of an address key (exact match); none for any other text.
    std::optional<QString> operator[](const QString &key) const;
    // The keys in order with trimmed values; empty values are left out.
    Json toJson() const;
    // Up to five display lines: name, phone, address, "city postcode", country.
    QString lines() const;

    QString postcodeText() const { return postcode.value_or(QString()); }
    QString countryText() const { return country.value_or(QString()); }
    QString noteText() const { return note.value_or(QString()); }
};

struct CartItem {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(kp::Money price MEMBER price CONSTANT)
    Q_PROPERTY(int quantity MEMBER quantity CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString thumbnail READ thumbnailText CONSTANT)
    Q_PROPERTY(bool isStoreProduct READ isStoreProduct CONSTANT)
    Q_PROPERTY(QVariant course READ courseVariant CONSTANT)
    Q_PROPERTY(QVariant bundle READ bundleVariant CONSTANT)
    Q_PROPERTY(QVariant membershipPlan READ membershipPlanVariant CONSTANT)
    Q_PROPERTY(QVariant storeProduct READ storeProductVariant CONSTANT)
public:
    qint64 id = 0; // the line's id, used to remove it
    QString type;
    Money price;
    std::optional<Course> course;
    std::optional<Json> bundle; // raw; "title" and "thumbnail" read below
    std::optional<MembershipPlan> membershipPlan;
    int quantity = 1; // 1 .. 2^20
    std::optional<StoreProduct> storeProduct;

    static CartItem fromJson(const Json &obj);

    QString title() const;
    std::optional<QString> thumbnail() const;
    bool isStoreProduct() const;

    QString thumbnailText() const { return thumbnail().value_or(QString()); }
    QVariant courseVariant() const { return optVariant(course); }
    QVariant bundleVariant() const { return bundle ? toVariant(*bundle) : QVariant(); }
    QVariant membershipPlanVariant() const { return optVariant(membershipPlan); }
    QVariant storeProductVariant() const { return optVariant(storeProduct); }
};

struct Cart {
    Q_GADGET
    Q_PROPERTY(kp::Money shipping MEMBER shipping CONSTANT)
    Q_PROPERTY(bool needsShipping MEMBER needsShipping CONSTANT)
    Q_PROPERTY(kp::Money subtotal MEMBER subtotal CONSTANT)
    Q_PROPERTY(kp::Money discount MEMBER discount CONSTANT)
    Q_PROPERTY(kp::Money tax MEMBER tax CONSTANT)
    Q_PROPERTY(QString taxName READ taxNameText CONSTANT)
    Q_PROPERTY(double taxRate MEMBER taxRate CONSTANT)
    Q_PROPERTY(kp::Money total MEMBER total CONSTANT)
    Q_PROPERTY(QString couponCode READ couponCodeText CONSTANT)
    Q_PROPERTY(QVariant savedShippingAddress READ savedShippingAddressVariant CONSTANT)
    Q_PROPERTY(QList<kp::CartItem> items MEMBER items CONSTANT)
public:
    Money shipping;
    // The checkout of this cart must carry a delivery address.
    bool needsShipping = false;
    std::optional<ShippingAddress> savedShippingAddress;
    QList<CartItem> items;
    Money subtotal;
    Money discount;
    Money tax;
    std::optional<QString> taxName;
    double taxRate = 0.0; // percent
    Money total;
    std::optional<QString> couponCode;

    // Any value: what is not an object reads as an empty cart.
    static Cart fromJson(const Json &value);

    QString taxNameText() const { return taxName.value_or(QString()); }
    QString couponCodeText() const { return couponCode.value_or(QString()); }
    QVariant savedShippingAddressVariant() const { return optVariant(savedShippingAddress); }
};

// One payment method offered at checkout and when paying an order.
struct Gateway {
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool instant MEMBER instant CONSTANT)
    Q_PROPERTY(QString instructions READ instructionsText CONSTANT)
    Q_PROPERTY(bool receiptRequired MEMBER receiptRequired CONSTANT)
    Q_PROPERTY(QString balanceFormatted READ balanceFormattedText CONSTANT)
    Q_PROPERTY(bool hideWhenShort MEMBER hideWhenShort CONSTANT)
    Q_PROPERTY(bool isWallet READ isWallet CONSTANT)
    Q_PROPERTY(QVariant balance READ balanceVariant CONSTANT)
public:
    QString code;
    QString label;
    // Confirms at once rather than on a hosted payment page.
    bool instant = false;
    std::optional<QString> instructions;
    // A manual payment through it must carry a receipt file.
    bool receiptRequired = false;
    std::optional<double> balance; // the wallet's available balance
    std::optional<QString> balanceFormatted;
    // Hide this gateway when it cannot cover the total.
    bool hideWhenShort = false;

    static Gateway fromJson(const Json &obj);

    bool isWallet() const { return code == QLatin1String("wallet"); }
    // Only a wallet with a known balance can fall short (0.0001 tolerance).
    bool covers(double total) const;
    // The gateways that cover the total, plus every one not asking to be hidden.
    static QList<Gateway> forTotal(const QList<Gateway> &gateways, double total);
    // The code to select: `current` while it still covers the total, else the
    // first that does; none when none does.
    static std::optional<QString> pick(const QList<Gateway> &gateways, const std::optional<QString> &current,
                                       double total);

    QString instructionsText() const { return instructions.value_or(QString()); }
    QString balanceFormattedText() const { return balanceFormatted.value_or(QString()); }
    QVariant balanceVariant() const { return optVariant(balance); }
};

struct OrderItem {
    Q_GADGET
    Q_PROPERTY(int quantity MEMBER quantity CONSTANT)
    Q_PROPERTY(QString fulfillmentStatus READ fulfillmentStatusText CONSTANT)
    Q_PROPERTY(QString trackingNumber READ trackingNumberText CONSTANT)
    Q_PROPERTY(double total MEMBER total CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString thumbnail READ thumbnailText CONSTANT)
    Q_PROPERTY(bool hasStoreProduct READ hasStoreProduct CONSTANT)
    Q_PROPERTY(QString courseTitle READ courseTitleText CONSTANT)
    Q_PROPERTY(QVariant membershipPlanId READ membershipPlanIdVariant CONSTANT)
    Q_PROPERTY(QVariant tutorBidId READ tutorBidIdVariant CONSTANT)
public:
    std::optional<Json> storeProduct; // raw
    int quantity = 1;
    std::optional<QString> fulfillmentStatus;
    std::optional<QString> trackingNumber;
    std::optional<Json> course; // raw
    double total = 0.0;         // in the order's base currency
    std::optional<qint64> membershipPlanId;
    // Set when the line pays for a private tutoring booking.
    std::optional<qint64> tutorBidId;

    static OrderItem fromJson(const Json &obj);

    QString label() const;
    std::optional<QString> thumbnail() const;
    // The title of the line's course, or of its store product; none when
    // the line has none or it holds no title.
    std::optional<QString> courseTitle() const;
    std::optional<QString> productTitle() const;

    QString fulfillmentStatusText() const { return fulfillmentStatus.value_or(QString()); }
    QString trackingNumberText() const { return trackingNumber.value_or(QString()); }
    QString thumbnailText() const { return thumbnail().value_or(QString()); }
    bool hasStoreProduct() const { return storeProduct && storeProduct->is_object(); }
    QString courseTitleText() const { return courseTitle().value_or(QString()); }
    QVariant membershipPlanIdVariant() const { return optVariant(membershipPlanId); }
    QVariant tutorBidIdVariant() const { return optVariant(tutorBidId); }
};

// Amounts are plain numbers in the currency named beside them.
struct Order {
    Q_GADGET
    Q_PROPERTY(double shippingTotal MEMBER shippingTotal CONSTANT)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString invoiceUrl READ invoiceUrlText CONSTANT)
    Q_PROPERTY(QString orderNo MEMBER orderNo CONSTANT)
    Q_PROPERTY(double subtotal MEMBER subtotal CONSTANT)
    Q_PROPERTY(double discount MEMBER discount CONSTANT)
    Q_PROPERTY(double tax MEMBER tax CONSTANT)
    Q_PROPERTY(QString taxName READ taxNameText CONSTANT)
    Q_PROPERTY(double total MEMBER total CONSTANT)
    Q_PROPERTY(QString baseCurrency MEMBER baseCurrency CONSTANT)
    Q_PROPERTY(QString paidCurrency READ paidCurrencyText CONSTANT)
    Q_PROPERTY(double paidTotal MEMBER paidTotal CONSTANT)
    Q_PROPERTY(QString paymentStatus MEMBER paymentStatus CONSTANT)
    Q_PROPERTY(bool canPayAgain READ canPayAgain CONSTANT)
    Q_PROPERTY(bool awaitingConfirmation READ awaitingConfirmation CONSTANT)
    Q_PROPERTY(bool awaitingGatewayConfirmation READ awaitingGatewayConfirmation CONSTANT)
    Q_PROPERTY(bool isPrivateSession READ isPrivateSession CONSTANT)
    Q_PROPERTY(QVariant shippingAddress READ shippingAddressVariant CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAtVariant CONSTANT)
    Q_PROPERTY(QVariant paymentId READ paymentIdVariant CONSTANT)
    Q_PROPERTY(QString rejectReason READ rejectReasonText CONSTANT)
    Q_PROPERTY(QString payerReference READ payerReferenceText CONSTANT)
    Q_PROPERTY(QList<kp::OrderItem> items MEMBER items CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount CONSTANT)
public:
    double shippingTotal = 0.0;
    std::optional<ShippingAddress> shippingAddress;
    qint64 id = 0;
    std::optional<QString> invoiceUrl;
    // The latest payment as the server describes it; read by the getters.
    std::optional<Json> payment;
    QString orderNo; // shown to the user
    double subtotal = 0.0;
    double discount = 0.0;
    double tax = 0.0;
    std::optional<QString> taxName;
    double total = 0.0; // to pay, in baseCurrency
    QString baseCurrency;
    std::optional<QString> paidCurrency;
    double paidTotal = 0.0; // in paidCurrency
    QString paymentStatus;
    std::optional<QDateTime> createdAt;
    QList<OrderItem> items;

    static Order fromJson(const Json &obj);

    // The payment's "id" when it is a JSON number that fits an int; none otherwise.
    std::optional<qint64> paymentId() const;
    std::optional<QString> rejectReason() const;
    bool canPayAgain() const;
    // The transaction reference given with a manual payment.
    std::optional<QString> payerReference() const;
    // The payment waits for the academy to confirm it.
    bool awaitingConfirmation() const;
    // A gateway payment still open and worth checking.
    bool awaitingGatewayConfirmation() const;
    // Pays for private tutoring bookings and nothing else.
    bool isPrivateSession() const;

    QString invoiceUrlText() const { return invoiceUrl.value_or(QString()); }
    int itemCount() const { return int(items.size()); }
    QString taxNameText() const { return taxName.value_or(QString()); }
    QString paidCurrencyText() const { return paidCurrency.value_or(QString()); }
    QVariant shippingAddressVariant() const { return optVariant(shippingAddress); }
    QVariant createdAtVariant() const { return optVariant(createdAt); }
    QVariant paymentIdVariant() const { return optVariant(paymentId()); }
    QString rejectReasonText() const { return rejectReason().value_or(QString()); }
    QString payerReferenceText() const { return payerReference().value_or(QString()); }
};

// The answer to a checkout and to paying an existing order.
struct CheckoutResult {
    Q_GADGET
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString redirectUrl READ redirectUrlText CONSTANT)
    Q_PROPERTY(QString message READ messageText CONSTANT)
    Q_PROPERTY(bool completed READ completed CONSTANT)
    Q_PROPERTY(bool needsRedirect READ needsRedirect CONSTANT)
    Q_PROPERTY(QVariant order READ orderVariant CONSTANT)
    Q_PROPERTY(QVariant paymentId READ paymentIdVariant CONSTANT)
public:
    QString status;
    std::optional<Order> order;
    std::optional<qint64> paymentId;
    std::optional<QString> redirectUrl; // the hosted payment page
    std::optional<QString> message;     // why no payment was started

    // Any value: what is not an object reads with an empty status.
    static CheckoutResult fromJson(const Json &value);

    bool completed() const { return status == QLatin1String("completed"); }
    bool needsRedirect() const;

    QString redirectUrlText() const { return redirectUrl.value_or(QString()); }
    QString messageText() const { return message.value_or(QString()); }
    QVariant orderVariant() const { return optVariant(order); }
    QVariant paymentIdVariant() const { return optVariant(paymentId); }
};

// The state of one payment as the server reports it.
struct PaymentCheck {
    Q_GADGET
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString check READ checkText CONSTANT)
    Q_PROPERTY(bool needsRefund MEMBER needsRefund CONSTANT)
    Q_PROPERTY(QString outcome READ outcome CONSTANT)
    Q_PROPERTY(QVariant order READ orderVariant CONSTANT)
public:
    QString status = QStringLiteral("pending");
    // The server's verdict from asking the gateway.
    std::optional<QString> check;
    bool needsRefund = false;
    std::optional<Order> order;

    // Any value: what is not an object reads as pending.
    static PaymentCheck fromJson(const Json &value);

    // "paid", "refund_due", "failed" or "pending".
    QString outcome() const;
    QString checkText() const { return check.value_or(QString()); }
    QVariant orderVariant() const { return optVariant(order); }
};

// The user's current membership.
struct MyMembership {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool isActive MEMBER isActive CONSTANT)
    Q_PROPERTY(bool autoRenew MEMBER autoRenew CONSTANT)
    Q_PROPERTY(bool canAutoRenew MEMBER canAutoRenew CONSTANT)
    Q_PROPERTY(QString renewalMethod MEMBER renewalMethod CONSTANT)
    Q_PROPERTY(QString renewalCurrency MEMBER renewalCurrency CONSTANT)
    Q_PROPERTY(bool pastDue MEMBER pastDue CONSTANT)
    Q_PROPERTY(bool stripeManaged MEMBER stripeManaged CONSTANT)
    Q_PROPERTY(QString renewUrl READ renewUrlText CONSTANT)
    Q_PROPERTY(QString planName READ planName CONSTANT)
    Q_PROPERTY(QString priceLabel READ priceLabelText CONSTANT)
    Q_PROPERTY(QString renewalText READ renewalText CONSTANT)
    Q_PROPERTY(bool showRenewNow READ showRenewNow CONSTANT)
    Q_PROPERTY(QVariant plan READ planVariant CONSTANT)
    Q_PROPERTY(QVariant startsAt READ startsAtVariant CONSTANT)
    Q_PROPERTY(QVariant endsAt READ endsAtVariant CONSTANT)
    Q_PROPERTY(QVariant nextRenewalAt READ nextRenewalAtVariant CONSTANT)
    Q_PROPERTY(QVariant renewalPrice READ renewalPriceVariant CONSTANT)
public:
    qint64 id = 0;
    std::optional<MembershipPlan> plan;
    QString status = QStringLiteral("active");
    bool isActive = true;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    bool autoRenew = false;
    bool canAutoRenew = false;
    // "stripe" (card), "balance" (the user's balance) or "reminder" (by hand).
    QString renewalMethod = QStringLiteral("reminder");
    std::optional<QDateTime> nextRenewalAt;
    std::optional<double> renewalPrice;
    QString renewalCurrency;
    bool pastDue = false;
    bool stripeManaged = false;
    std::optional<QString> renewUrl; // where the user renews by hand

    static MyMembership fromJson(const Json &obj);
    // The "membership" object of a reply; none when the user has none.
    static std::optional<MyMembership> fromResponse(const Json &data);
    MyMembership copyWith(bool autoRenew) const;

    QString planName() const;
    std::optional<QString> priceLabel() const;
    QString renewalText() const;
    bool showRenewNow() const;

    QString renewUrlText() const { return renewUrl.value_or(QString()); }
    QString priceLabelText() const { return priceLabel().value_or(QString()); }
    QVariant planVariant() const { return optVariant(plan); }
    QVariant startsAtVariant() const { return optVariant(startsAt); }
    QVariant endsAtVariant() const { return optVariant(endsAt); }
    QVariant nextRenewalAtVariant() const { return optVariant(nextRenewalAt); }
    QVariant renewalPriceVariant() const { return optVariant(renewalPrice); }
};

} // namespace kp
