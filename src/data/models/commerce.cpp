#include "data/models/commerce.h"

#include "data/models/commerce_readers.h"
#include "framework/translation_table.h"

#include <cmath>
#include <limits>

namespace kp {

namespace {

// The text form of obj[key] when the raw map holds a non-null value there.
std::optional<QString> rawText(const std::optional<Json> &map, std::string_view key)
{
    if (!map)
        return std::nullopt;
    return rd::optS(*map, key);
}

const Json &paymentValue(const std::optional<Json> &payment, std::string_view key)
{
    return payment ? rd::get(*payment, key) : rd::nullValue();
}

bool isText(const Json &v, const char *text)
{
    return v.is_string() && v.get_ref<const std::string &>() == text;
}

} // namespace

// ---- ShippingAddress ----

const QStringList &ShippingAddress::keys()
{
    static const QStringList k{QStringLiteral("name"),     QStringLiteral("phone"),   QStringLiteral("address"),
                               QStringLiteral("city"),     QStringLiteral("postcode"), QStringLiteral("country"),
                               QStringLiteral("note")};
    return k;
}

ShippingAddress ShippingAddress::fromJson(const Json &obj)
{
    ShippingAddress a;
    a.name = rd::s(obj, "name");
    a.phone = rd::s(obj, "phone");
    a.address = rd::s(obj, "address");
    a.city = rd::s(obj, "city");
    a.postcode = rd::nonEmptyS(obj, "postcode");
    a.country = rd::nonEmptyS(obj, "country");
    a.note = rd::nonEmptyS(obj, "note");
    return a;
}

std::optional<QString> ShippingAddress::operator[](const QString &key) const
{
    if (key == QLatin1String("name"))
        return name;
    if (key == QLatin1String("phone"))
        return phone;
    if (key == QLatin1String("address"))
        return address;
    if (key == QLatin1String("city"))
        return city;
    if (key == QLatin1String("postcode"))
        return postcode;
    if (key == QLatin1String("country"))
        return country;
    if (key == QLatin1String("note"))
        return note;
    return std::nullopt;
}

Json ShippingAddress::toJson() const
{
    Json out = Json::object();
    for (const QString &key : keys()) {
        const QString value = (*this)[key].value_or(QString()).trimmed();
        if (!value.isEmpty())
            out[key.toStdString()] = value.toStdString();
    }
    return out;
}

QString ShippingAddress::lines() const
{
    QStringList out;
    const auto add = [&out](const QString &line) {
        if (!line.isEmpty())
            out.append(line);
    };
    add(name);
    add(phone);
    add(address);
    QStringList place;
    if (!city.isEmpty())
        place.append(city);
    if (postcode && !postcode->isEmpty())
        place.append(*postcode);
    add(place.join(QLatin1Char(' ')));
    add(country.value_or(QString()));
    return out.join(QLatin1Char('\n'));
}

// ---- CartItem / Cart ----

CartItem CartItem::fromJson(const Json &obj)
{
    CartItem c;
    c.id = rd::i(obj, "id");
    c.type = rd::s(obj, "type");
    c.price = Money::fromJson(rd::get(obj, "price"));
    c.course = rd::recordOr(obj, "course", &Course::fromJson);
    c.bundle = rd::objectOr(obj, "bundle");
    c.membershipPlan = rd::recordOr(obj, "membership_plan", &MembershipPlan::fromJson);
    c.quantity = rd::quantity(obj, "quantity");
    c.storeProduct = rd::recordOr(obj, "store_product", &StoreProduct::fromJson);
    return c;
}

QString CartItem::title() const
{
    if (course)
        return course->title;
    if (auto t = rawText(bundle, "title"))
        return *t;
    if (membershipPlan)
        return membershipPlan->name;
    if (storeProduct)
        return storeProduct->title;
    return QString();
}

std::optional<QString> CartItem::thumbnail() const
{
    if (course && course->thumbnail)
        return course->thumbnail;
    if (auto t = rawText(bundle, "thumbnail"))
        return t;
    if (storeProduct && storeProduct->thumbnail)
        return storeProduct->thumbnail;
    return std::nullopt;
}

bool CartItem::isStoreProduct() const
{
    return type == QLatin1String("store_product") || storeProduct.has_value();
}

Cart Cart::fromJson(const Json &value)
{
    const Json &o = rd::m(value);
    Cart c;
    // Shipping counts only as an object; a bare number is not read here.
    c.shipping = rd::money(o, "shipping").value_or(Money::zero());
    c.needsShipping = rd::isTrue(o, "needs_shipping");
    c.savedShippingAddress = rd::recordOr(o, "saved_shipping_address", &ShippingAddress::fromJson);
    c.items = rd::lmap(o, "items", &CartItem::fromJson);
    c.subtotal = Money::fromJson(rd::get(o, "subtotal"));
    c.discount = Money::fromJson(rd::get(o, "discount"));
    c.tax = Money::fromJson(rd::get(o, "tax"));
    c.taxName = rd::optS(o, "tax_name");
    c.taxRate = rd::d(o, "tax_rate");
    c.total = Money::fromJson(rd::get(o, "total"));
    const Json &coupon = rd::get(o, "coupon");
    if (coupon.is_object())
        c.couponCode = rd::optS(coupon, "code");
    return c;
}

// ---- Gateway ----

Gateway Gateway::fromJson(const Json &obj)
{
    Gateway g;
    g.code = rd::s(obj, "code");
    g.label = rd::s(obj, "label");
    g.instant = rd::isTrue(obj, "instant");
    g.instructions = rd::optS(obj, "instructions");
    g.receiptRequired = rd::isTrue(obj, "receipt_required");
    g.balance = rd::optD(obj, "balance");
    const Json &bf = rd::get(obj, "balance_formatted");
    if (!rd::missing(bf)) {
        if (!bf.is_string())
            throw FormatError(std::string("gateway: \"balance_formatted\" must be a text, got ") + bf.type_name());
        const QString text = QString::fromStdString(bf.get_ref<const std::string &>());
        if (!text.trimmed().isEmpty())
            g.balanceFormatted = text;
    }
    g.hideWhenShort = rd::isTrue(obj, "hide_when_short");
    return g;
}

bool Gateway::covers(double total) const
{
    if (!isWallet() || !balance)
        return true;
    return total <= *balance + 0.0001;
}

QList<Gateway> Gateway::forTotal(const QList<Gateway> &gateways, double total)
{
    QList<Gateway> out;
    for (const Gateway &g : gateways)
        if (g.covers(total) || !g.hideWhenShort)
            out.append(g);
    return out;
}

std::optional<QString> Gateway::pick(const QList<Gateway> &gateways, const std::optional<QString> &current,
                                     double total)
{
    if (current) {
        for (const Gateway &g : gateways)
            if (g.code == *current && g.covers(total))
                return current;
    }
    for (const Gateway &g : gateways)
        if (g.covers(total))
            return g.code;
    return std::nullopt;
}

// ---- CheckoutResult ----

CheckoutResult CheckoutResult::fromJson(const Json &value)
{
    const Json &o = rd::m(value);
    CheckoutResult r;
    r.status = rd::s(o, "status");
    r.order = rd::recordOr(o, "order", &Order::fromJson);
    r.paymentId = rd::optI(o, "payment_id");
    r.redirectUrl = rd::optS(o, "redirect_url");
    r.message = rd::optS(o, "message");
    return r;
}

bool CheckoutResult::needsRedirect() const
{
    return status == QLatin1String("redirect") && redirectUrl && !redirectUrl->isEmpty();
}

// ---- OrderItem / Order ----

OrderItem OrderItem::fromJson(const Json &obj)
{
    OrderItem it;
    it.storeProduct = rd::objectOr(obj, "store_product");
    const Json &q = rd::get(obj, "quantity");
    it.quantity = rd::missing(q) ? 1 : rd::i(q);
    it.fulfillmentStatus = rd::nonEmptyS(obj, "fulfillment_status");
    it.trackingNumber = rd::nonEmptyS(obj, "tracking_number");
    it.course = rd::objectOr(obj, "course");
    it.total = rd::d(obj, "total");
    it.membershipPlanId = rd::optI(obj, "membership_plan_id");
    it.tutorBidId = rd::optI(obj, "tutor_bid_id");
    return it;
}

QString OrderItem::label() const
{
    if (auto t = rawText(course, "title"))
        return *t;
    if (auto t = rawText(storeProduct, "title"))
        return *t;
    if (membershipPlanId)
        return kp::tr(QStringLiteral("Membership plan"));
    if (tutorBidId)
        return kp::tr(QStringLiteral("Private session"));
    return kp::tr(QStringLiteral("Item"));
}

std::optional<QString> OrderItem::thumbnail() const
{
    if (auto t = rawText(course, "thumbnail"))
        return t;
    return rawText(storeProduct, "thumbnail");
}

Order Order::fromJson(const Json &obj)
{
    Order o;
    o.shippingTotal = rd::d(obj, "shipping_total");
    o.shippingAddress = rd::recordOr(obj, "shipping_address", &ShippingAddress::fromJson);
    o.id = rd::i(obj, "id");
    o.invoiceUrl = rd::optS(obj, "invoice_url");
    o.payment = rd::objectOr(obj, "payment");
    o.orderNo = rd::s(obj, "order_no");
    o.subtotal = rd::d(obj, "subtotal");
    o.discount = rd::d(obj, "discount");
    o.tax = rd::d(obj, "tax");
    o.taxName = rd::optS(obj, "tax_name");
    o.total = rd::d(obj, "total");
    o.baseCurrency = rd::s(obj, "base_currency");
    o.paidCurrency = rd::optS(obj, "paid_currency");
    o.paidTotal = rd::d(obj, "paid_total");
    o.paymentStatus = rd::s(obj, "payment_status");
    o.createdAt = rd::dt(obj, "created_at");
    o.items = rd::lmap(obj, "items", &OrderItem::fromJson);
    return o;
}

std::optional<int> Order::paymentId() const
{
    // Anything but a JSON number (a text, a list, an id out of range) is no
    // payment id: the screens would otherwise poll a payment that does not exist.
    const Json &v = paymentValue(payment, "id");
    if (!v.is_number())
        return std::nullopt;
    const double t = v.is_number_float() ? std::trunc(v.get<double>())
                     : v.is_number_unsigned() ? double(v.get<quint64>())
                                              : double(v.get<qint64>());
    if (!(t >= double(std::numeric_limits<int>::min()) && t <= double(std::numeric_limits<int>::max())))
        return std::nullopt;
    return int(t);
}

std::optional<QString> Order::rejectReason() const
{
    return rd::optS(paymentValue(payment, "reject_reason"));
}

bool Order::canPayAgain() const
{
    return rd::isTrue(paymentValue(payment, "can_pay_again"));
}

std::optional<QString> Order::payerReference() const
{
    return rd::optS(paymentValue(payment, "payer_reference"));
}

bool Order::awaitingConfirmation() const
{
    return rd::isTrue(paymentValue(payment, "awaiting_confirmation"));
}

bool Order::awaitingGatewayConfirmation() const
{
    if (!paymentId())
        return false;
    if (awaitingConfirmation())
        return false;
    if (!isText(paymentValue(payment, "status"), "pending"))
        return false;
    if (isText(paymentValue(payment, "gateway"), "manual"))
        return false;
    if (paymentStatus == QLatin1String("paid") || paymentStatus == QLatin1String("refunded"))
        return false;
    return true;
}

bool Order::isPrivateSession() const
{
    if (items.isEmpty())
        return false;
    for (const OrderItem &it : items)
        if (!it.tutorBidId)
            return false;
    return true;
}

// ---- PaymentCheck ----

PaymentCheck PaymentCheck::fromJson(const Json &value)
{
    const Json &o = rd::m(value);
    PaymentCheck p;
    const QString status = rd::s(o, "status");
    if (!status.isEmpty())
        p.status = status;
    p.check = rd::optS(o, "check");
    p.needsRefund = rd::isTrue(o, "needs_refund");
    p.order = rd::recordOr(o, "order", &Order::fromJson);
    return p;
}

QString PaymentCheck::outcome() const
{
    if (status == QLatin1String("paid"))
        return needsRefund ? QStringLiteral("refund_due") : QStringLiteral("paid");
    if (status == QLatin1String("failed") || status == QLatin1String("cancelled")
        || status == QLatin1String("expired") || check == QStringLiteral("failed"))
        return QStringLiteral("failed");
    return QStringLiteral("pending");
}

// ---- MyMembership ----

MyMembership MyMembership::fromJson(const Json &obj)
{
    MyMembership m;
    m.id = rd::i(obj, "id");
    m.plan = rd::recordOr(obj, "plan", &MembershipPlan::fromJson);
    const Json &status = rd::get(obj, "status");
    if (!rd::missing(status))
        m.status = textForm(status);
    m.isActive = rd::notFalse(obj, "is_active");
    m.startsAt = rd::dt(obj, "starts_at");
    m.endsAt = rd::dt(obj, "ends_at");
    m.autoRenew = rd::isTrue(obj, "auto_renew");
    m.canAutoRenew = rd::isTrue(obj, "can_auto_renew");
    const Json &method = rd::get(obj, "renewal_method");
    if (isText(method, "stripe") || isText(method, "balance") || isText(method, "reminder"))
        m.renewalMethod = textForm(method);
    m.nextRenewalAt = rd::dt(obj, "next_renewal_at");
    // A text is parsed after trimming; what does not parse is no price.
    m.renewalPrice = rd::optD(obj, "renewal_price");
    m.renewalCurrency = rd::s(obj, "renewal_currency");
    m.pastDue = rd::isTrue(obj, "past_due");
    m.stripeManaged = rd::isTrue(obj, "stripe_managed");
    m.renewUrl = rd::nonEmptyS(obj, "renew_url");
    return m;
}

std::optional<MyMembership> MyMembership::fromResponse(const Json &data)
{
    return rd::recordOr(rd::m(data), "membership", &MyMembership::fromJson);
}

MyMembership MyMembership::copyWith(bool newAutoRenew) const
{
    MyMembership copy = *this;
    copy.autoRenew = newAutoRenew;
    return copy;
}

QString MyMembership::planName() const
{
    return plan ? plan->name : kp::tr(QStringLiteral("Membership"));
}

std::optional<QString> MyMembership::priceLabel() const
{
    if (!renewalPrice)
        return std::nullopt;
    return (renewalCurrency + QLatin1Char(' ') + QString::number(*renewalPrice, 'f', 2)).trimmed();
}

QString MyMembership::renewalText() const
{
    if (renewalMethod == QLatin1String("stripe"))
        return kp::tr(QStringLiteral("Renews automatically by card (Stripe)"));
    if (renewalMethod == QLatin1String("balance")) {
        if (const auto price = priceLabel())
            return kp::tr(QStringLiteral("Renews from your balance if it covers @price"), {{QStringLiteral("price"), *price}});
        return kp::tr(QStringLiteral("Renews from your balance"));
    }
    return kp::tr(QStringLiteral("We'll remind you to renew"));
}

bool MyMembership::showRenewNow() const
{
    if (!renewUrl || renewUrl->isEmpty())
        return false;
    return autoRenew ? pastDue : true;
}

} // namespace kp
