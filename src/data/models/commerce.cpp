/*
 * Reads the replies of the buying calls into records and derives the few answers the screens need
 * from them. The fromJson functions copy amounts and states as received, and nested records are
 * built through their own readers. The derived methods then work on the stored members alone:
 * which gateway to preselect, whether a payment is worth polling, how to word a renewal. Some
 * parts, such as an order's payment or a line's course, stay raw JSON and are interpreted each
 * time a getter runs, through the small helpers at the top.
 */
#include "data/models/commerce.h"

#include "core/utils/decimal_text.h"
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
    return lenient::optText(*map, key);
}

// Gives a JSON null when the order has no payment, so the Order getters need no check of their
// own. The result is a reference that may point into the payment, so it must not outlive the
// order.
const Json &paymentValue(const std::optional<Json> &payment, std::string_view key)
{
    return payment ? lenient::field(*payment, key) : lenient::nullValue();
}

// The type is tested first because get_ref throws on a value that is not a string. The match is
// exact: "Pending" is not "pending".
bool isText(const Json &v, const char *text)
{
    return v.is_string() && v.get_ref<const std::string &>() == text;
}

} // namespace

// ---- ShippingAddress ----

const QStringList &ShippingAddress::keys()
{
    // Built on the first call and shared by reference afterwards. A key added here also needs a
    // branch in operator[] and a line in fromJson; without the branch, toJson() would leave the
    // field out silently, since an unknown key yields no value.
    static const QStringList k{QStringLiteral("name"), QStringLiteral("phone"),    QStringLiteral("address"),
                               QStringLiteral("city"), QStringLiteral("postcode"), QStringLiteral("country"),
                               QStringLiteral("note")};
    return k;
}

ShippingAddress ShippingAddress::fromJson(const Json &obj)
{
    ShippingAddress a;
    a.name = lenient::text(obj, "name");
    a.phone = lenient::text(obj, "phone");
    a.address = lenient::text(obj, "address");
    a.city = lenient::text(obj, "city");
    a.postcode = lenient::nonEmptyText(obj, "postcode");
    a.country = lenient::nonEmptyText(obj, "country");
    a.note = lenient::nonEmptyText(obj, "note");
    return a;
}

// For name, phone, address and city a known key yields a value even when the text is empty. For
// postcode, country and note, no value can mean either an unset field or, as for any other text,
// an unknown key.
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
        // Unset and blank fields both become an empty text here and are left out: a note of two
        // spaces adds no key, while a city of " Rome " is sent as "Rome". The record itself keeps
        // its spaces.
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
    // City and postcode share a line. Joining only the parts that are present avoids a stray
    // space: "Rome" without a postcode gives "Rome", and with neither the join is empty and add()
    // skips it.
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
    c.id = lenient::longInteger(obj, "id");
    c.type = lenient::text(obj, "type");
    c.price = Money::fromJson(lenient::field(obj, "price"));
    c.course = lenient::optRecord(obj, "course", &Course::fromJson);
    c.bundle = lenient::optObject(obj, "bundle");
    c.membershipPlan = lenient::optRecord(obj, "membership_plan", &MembershipPlan::fromJson);
    c.quantity = lenient::quantity(obj, "quantity");
    c.storeProduct = lenient::optRecord(obj, "store_product", &StoreProduct::fromJson);
    return c;
}

// Takes the first of course, bundle, plan and product that can name the line, without consulting
// type. A course settles it even if its title is empty, whereas a bundle without a title lets the
// search go on.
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

// Unlike in title(), a course without a picture does not end the search. Membership plans are not
// asked for one, so a line that holds only a plan gives none.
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

// Either sign is enough: a line that carries a product counts even when its type says something
// else.
bool CartItem::isStoreProduct() const
{
    return type == QLatin1String("store_product") || storeProduct.has_value();
}

Cart Cart::fromJson(const Json &value)
{
    const Json &o = lenient::object(value);
    Cart c;
    // Shipping counts only as an object; a bare number is not read here.
    c.shipping = lenient::optRecord(o, "shipping", &Money::fromJson).value_or(Money::zero());
    c.needsShipping = lenient::flag(o, "needs_shipping");
    c.savedShippingAddress = lenient::optRecord(o, "saved_shipping_address", &ShippingAddress::fromJson);
    c.items = lenient::objectList(o, "items", &CartItem::fromJson);
    c.subtotal = Money::fromJson(lenient::field(o, "subtotal"));
    c.discount = Money::fromJson(lenient::field(o, "discount"));
    c.tax = Money::fromJson(lenient::field(o, "tax"));
    c.taxName = lenient::optText(o, "tax_name");
    c.taxRate = lenient::real(o, "tax_rate");
    c.total = Money::fromJson(lenient::field(o, "total"));
    const Json &coupon = lenient::field(o, "coupon");
    // Only an object has a code to read; a null or bare text leaves the cart without a coupon.
    if (coupon.is_object())
        c.couponCode = lenient::optText(coupon, "code");
    return c;
}

// ---- Gateway ----

Gateway Gateway::fromJson(const Json &obj)
{
    Gateway g;
    g.code = lenient::text(obj, "code");
    g.label = lenient::text(obj, "label");
    g.instant = lenient::flag(obj, "instant");
    g.instructions = lenient::optText(obj, "instructions");
    g.receiptRequired = lenient::flag(obj, "receipt_required");
    g.balance = lenient::optReal(obj, "balance");
    const Json &bf = lenient::field(obj, "balance_formatted");
    // Stricter than the fields around it: a present value that is not a text raises FormatError. A
    // missing value and a blank text both leave the field empty. Trimming serves the test only,
    // and the text is stored as received.
    if (!lenient::missing(bf)) {
        if (!bf.is_string())
            throw FormatError(std::string("gateway: \"balance_formatted\" must be a text, got ") + bf.type_name());
        const QString text = QString::fromStdString(bf.get_ref<const std::string &>());
        if (!text.trimmed().isEmpty())
            g.balanceFormatted = text;
    }
    g.hideWhenShort = lenient::flag(obj, "hide_when_short");
    return g;
}

bool Gateway::covers(double total) const
{
    // With no balance to compare, the gateway is taken to cover every total, so an unknown balance
    // neither hides a wallet nor deselects it.
    if (!isWallet() || !balance)
        return true;
    // The margin absorbs binary rounding. A total summed as 0.1 + 0.2 is slightly above 0.3, and a
    // plain comparison would refuse it against a balance of 0.3. It stays well below a cent: a
    // balance of 20.00 covers 20.00 but not 20.01.
    return total <= *balance + 0.0001;
}

QList<Gateway> Gateway::forTotal(const QList<Gateway> &gateways, double total)
{
    QList<Gateway> out;
    // Being in the result does not mean being able to pay. With a total of 8, a wallet holding 5
    // is dropped if it asks to be hidden and listed otherwise. List order is kept.
    for (const Gateway &g : gateways)
        if (g.covers(total) || !g.hideWhenShort)
            out.append(g);
    return out;
}

std::optional<QString> Gateway::pick(const QList<Gateway> &gateways, const std::optional<QString> &current,
                                     double total)
{
    // A current code that is no longer offered, or now falls short, is not an error; the search
    // below simply starts over in list order. With a wallet holding 5 listed before a card
    // gateway, raising the total from 4 to 8 moves the choice from the wallet to the card.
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
    const Json &o = lenient::object(value);
    CheckoutResult r;
    r.status = lenient::text(o, "status");
    r.order = lenient::optRecord(o, "order", &Order::fromJson);
    r.paymentId = lenient::optLongInteger(o, "payment_id");
    r.redirectUrl = lenient::optText(o, "redirect_url");
    r.message = lenient::optText(o, "message");
    return r;
}

// The status alone is not enough, since there must be a page to open. Once this is true,
// redirectUrl can be used without a further check. Both this and completed() can be false, so
// callers need a third path.
bool CheckoutResult::needsRedirect() const
{
    return status == QLatin1String("redirect") && redirectUrl && !redirectUrl->isEmpty();
}

// ---- OrderItem / Order ----

OrderItem OrderItem::fromJson(const Json &obj)
{
    OrderItem it;
    it.storeProduct = lenient::optObject(obj, "store_product");
    const Json &q = lenient::field(obj, "quantity");
    // A line without a quantity counts as one item. A quantity that is present is taken as it
    // stands, so 0 stays 0.
    it.quantity = lenient::missing(q) ? 1 : lenient::integer(q);
    it.fulfillmentStatus = lenient::nonEmptyText(obj, "fulfillment_status");
    it.trackingNumber = lenient::nonEmptyText(obj, "tracking_number");
    it.course = lenient::optObject(obj, "course");
    it.total = lenient::real(obj, "total");
    it.membershipPlanId = lenient::optLongInteger(obj, "membership_plan_id");
    it.tutorBidId = lenient::optLongInteger(obj, "tutor_bid_id");
    return it;
}

QString OrderItem::label() const
{
    // A title is tried from the course, then from the product; one that is absent lets the search
    // continue. The two ids after that are tested for presence, not value, and give a translated
    // general label.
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

std::optional<QString> OrderItem::courseTitle() const
{
    return rawText(course, "title");
}

std::optional<QString> OrderItem::productTitle() const
{
    return rawText(storeProduct, "title");
}

std::optional<QString> OrderItem::thumbnail() const
{
    // Falls through to the product when the line has a course without a picture.
    if (auto t = rawText(course, "thumbnail"))
        return t;
    return rawText(storeProduct, "thumbnail");
}

Order Order::fromJson(const Json &obj)
{
    Order o;
    o.shippingTotal = lenient::real(obj, "shipping_total");
    o.shippingAddress = lenient::optRecord(obj, "shipping_address", &ShippingAddress::fromJson);
    o.id = lenient::longInteger(obj, "id");
    o.invoiceUrl = lenient::optText(obj, "invoice_url");
    // Kept as JSON and read by the getters below on each call, so its inner keys are not examined
    // while the order is being parsed.
    o.payment = lenient::optObject(obj, "payment");
    o.orderNo = lenient::text(obj, "order_no");
    o.subtotal = lenient::real(obj, "subtotal");
    o.discount = lenient::real(obj, "discount");
    o.tax = lenient::real(obj, "tax");
    o.taxName = lenient::optText(obj, "tax_name");
    o.total = lenient::real(obj, "total");
    o.baseCurrency = lenient::text(obj, "base_currency");
    o.paidCurrency = lenient::optText(obj, "paid_currency");
    o.paidTotal = lenient::real(obj, "paid_total");
    o.paymentStatus = lenient::text(obj, "payment_status");
    o.createdAt = lenient::date(obj, "created_at");
    o.items = lenient::objectList(obj, "items", &OrderItem::fromJson);
    return o;
}

std::optional<qint64> Order::paymentId() const
{
    // Anything but a JSON number (a text, a list, an id out of range) is no
    // payment id: the screens would otherwise poll a payment that does not exist.
    const Json &v = paymentValue(payment, "id");
    // Must come before the signed test: the JSON library stores non-negative whole numbers as
    // unsigned, and is_number_integer() is true for those as well. Without this branch an id above
    // 2^63 - 1 would wrap to a negative number.
    if (v.is_number_unsigned()) {
        const quint64 u = v.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    if (v.is_number_integer())
        return v.get<qint64>();
    if (!v.is_number_float())
        return std::nullopt;
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    constexpr double bound = 9223372036854775808.0;
    // The fraction is dropped before the range test, so 42.0 and 42.9 both give 42.
    const double t = std::trunc(v.get<double>());
    // Written as a negated "inside the range" so that NaN, for which both comparisons are false,
    // is refused too. The upper end is excluded because 2^63 itself does not fit, and converting
    // an out-of-range double to an integer is undefined.
    if (!(t >= -bound && t < bound))
        return std::nullopt;
    return qint64(t);
}

std::optional<QString> Order::rejectReason() const
{
    return lenient::optText(paymentValue(payment, "reject_reason"));
}

bool Order::canPayAgain() const
{
    return lenient::flag(paymentValue(payment, "can_pay_again"));
}

std::optional<QString> Order::payerReference() const
{
    return lenient::optText(paymentValue(payment, "payer_reference"));
}

bool Order::awaitingConfirmation() const
{
    return lenient::flag(paymentValue(payment, "awaiting_confirmation"));
}

// Each test rules out a case in which polling the gateway makes no sense: no id to ask about, a
// payment waiting for a person, one that is no longer pending, a manual one, or an order already
// settled. The last test looks at the order's own status, which is a separate key from the
// payment's: an order marked "paid" whose payment still says "pending" gives false.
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
    // Without this test an empty order would pass the loop below and count as a private session.
    if (items.isEmpty())
        return false;
    // One line without a booking is enough to say no, so a mixed order is treated as an ordinary
    // one.
    for (const OrderItem &it : items)
        if (!it.tutorBidId)
            return false;
    return true;
}

// ---- PaymentCheck ----

PaymentCheck PaymentCheck::fromJson(const Json &value)
{
    const Json &o = lenient::object(value);
    PaymentCheck p;
    const QString status = lenient::text(o, "status");
    // An empty status leaves the default of "pending" in place, and outcome() can then still
    // report a failure through check.
    if (!status.isEmpty())
        p.status = status;
    p.check = lenient::optText(o, "check");
    p.needsRefund = lenient::flag(o, "needs_refund");
    p.order = lenient::optRecord(o, "order", &Order::fromJson);
    return p;
}

QString PaymentCheck::outcome() const
{
    // Tested before the failures, so a paid status wins over a failed check: "paid" with check
    // "failed" still gives "paid", or "refund_due" when a refund is needed. needsRefund has no
    // effect on the other outcomes.
    if (status == QLatin1String("paid"))
        return needsRefund ? QStringLiteral("refund_due") : QStringLiteral("paid");
    if (status == QLatin1String("failed") || status == QLatin1String("cancelled") || status == QLatin1String("expired")
        || check == QStringLiteral("failed"))
        return QStringLiteral("failed");
    // A status not named above lands here, so a new server value reads as still open rather than
    // as failed.
    return QStringLiteral("pending");
}

// ---- MyMembership ----

MyMembership MyMembership::fromJson(const Json &obj)
{
    MyMembership m;
    m.id = lenient::longInteger(obj, "id");
    m.plan = lenient::optRecord(obj, "plan", &MembershipPlan::fromJson);
    m.status = lenient::text(obj, "status", m.status);
    m.isActive = lenient::flagUnlessFalse(obj, "is_active");
    m.startsAt = lenient::date(obj, "starts_at");
    m.endsAt = lenient::date(obj, "ends_at");
    m.autoRenew = lenient::flag(obj, "auto_renew");
    m.canAutoRenew = lenient::flag(obj, "can_auto_renew");
    const Json &method = lenient::field(obj, "renewal_method");
    // Anything but these three texts leaves the default of "reminder". A new method has to be
    // added both here and in renewalText(), or it will be worded as a reminder.
    if (isText(method, "stripe") || isText(method, "balance") || isText(method, "reminder"))
        m.renewalMethod = textForm(method);
    m.nextRenewalAt = lenient::date(obj, "next_renewal_at");
    // A text is parsed after trimming; what does not parse is no price.
    m.renewalPrice = lenient::optReal(obj, "renewal_price");
    m.renewalCurrency = lenient::text(obj, "renewal_currency");
    m.pastDue = lenient::flag(obj, "past_due");
    m.stripeManaged = lenient::flag(obj, "stripe_managed");
    m.renewUrl = lenient::nonEmptyText(obj, "renew_url");
    return m;
}

std::optional<MyMembership> MyMembership::fromResponse(const Json &data)
{
    return lenient::optRecord(lenient::object(data), "membership", &MyMembership::fromJson);
}

// Leaves this record untouched and changes the one flag. The renewal method, dates and price are
// carried over as they were, even if the new setting would alter them.
MyMembership MyMembership::copyWith(bool newAutoRenew) const
{
    MyMembership copy = *this;
    copy.autoRenew = newAutoRenew;
    return copy;
}

QString MyMembership::planName() const
{
    // A membership without a plan gets a translated general name, so the screen has something to
    // show.
    return plan ? plan->name : kp::tr(QStringLiteral("Membership"));
}

std::optional<QString> MyMembership::priceLabel() const
{
    // No price gives no label, as opposed to a label showing zero; renewalText() relies on the
    // difference.
    if (!renewalPrice)
        return std::nullopt;
    return decimal::amount(renewalCurrency, *renewalPrice);
}

// Worded from renewalMethod alone; autoRenew is not consulted, so a caller that must distinguish
// the two settings has to check the flag itself.
QString MyMembership::renewalText() const
{
    if (renewalMethod == QLatin1String("stripe"))
        return kp::tr(QStringLiteral("Renews automatically by card (Stripe)"));
    if (renewalMethod == QLatin1String("balance")) {
        // The condition about covering the price is stated only when there is a price to put in
        // place of @price; otherwise the shorter sentence is used.
        if (const auto price = priceLabel())
            return kp::tr(QStringLiteral("Renews from your balance if it covers @price"),
                          {{QStringLiteral("price"), *price}});
        return kp::tr(QStringLiteral("Renews from your balance"));
    }
    return kp::tr(QStringLiteral("We'll remind you to renew"));
}

bool MyMembership::showRenewNow() const
{
    // Both cases below need a page to send the user to, so without one there is no button.
    if (!renewUrl || renewUrl->isEmpty())
        return false;
    // With automatic renewal on, renewing by hand is offered only once a payment is past due. With
    // it off, it is offered whatever the status or end date.
    return autoRenew ? pastDue : true;
}

} // namespace kp
