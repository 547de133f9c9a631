/*
 * Runs the cart, coupon, checkout and membership routes over one shared state, demoShop(). A cart
 * line holds a copy of its catalogue entry in both languages and a price in halalas; texts are
 * localized and sums worked out anew for each reply. Checkout turns the lines into a stored order
 * and a payment, then settle writes the payment's status into the order and, once it is paid,
 * enrols the learner in its courses. The fixtures are read once, when the Shop is built.
 */
#include "demo_academy/demo_shop.h"
#include "demo_academy/demo_bundles.h"
#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::idAt;
using demo::localized;
using demo::refused;
using demo::textOf;
using demo::trimmed;
using demo::unauthenticated;

const char *const kCurrency = "SAR";
// Must stay in capitals, because the typed code is raised to capitals before the comparison.
const char *const kCoupon = "WELCOME10";
const long long kWalletBalance = 15000; // in halalas
// Used both for the sum and for the tax_rate shown, so the two agree.
const int kTaxPercent = 15;
const long long kMembershipId = 77;

// Writes whole halalas as riyals without floating point: 12345 gives "123.45".
std::string decimalText(long long cents)
{
    char buffer[32];
    // The sign is printed apart because -50 / 100 is 0 and would lose it; this way -50 gives
    // "-0.50".
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    return buffer;
}

// A Money object as the academy prices it.
Json money(long long cents, bool ar)
{
    // Sums are done in whole halalas and turn into a double only here, for display: 34900 becomes
    // 349.0 and "SAR 349.00". `converted` equals `amount`, as the shop has one currency.
    const std::string amount = decimalText(cents);
    return Json{{"amount", double(cents) / 100.0},
                {"currency", kCurrency},
                {"converted", double(cents) / 100.0},
                {"formatted", ar ? amount + " ر.س" : std::string(kCurrency) + " " + amount}};
}

// Holds just what does not change during the run, the catalogue and the gateways; cart, orders and
// payments live in demoShop().
class Shop {
public:
    Shop(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
        : m_server(server), m_signedIn(std::move(signedIn))
    {
        m_catalogue = read(fixtures, QStringLiteral("shop/catalogue.json"));
        // One set of bundles, the one their own screens show.
        m_catalogue["bundles"] = demoBundleEntries(fixtures);
        m_gateways = read(fixtures, QStringLiteral("shop/gateways.json"));
        // The starting cart goes in last, since addLine looks entries up in the catalogue filled
        // above. The slug is preferred as key, then the id; an entry that matches nothing is left
        // out of the cart.
        for (const Json &entry : m_catalogue.value("cart", Json::array()))
            addLine(entry.value("type", ""), entry.contains("slug") ? entry["slug"] : entry.value("id", Json()));
    }

    void install()
    {
        // Wraps each handler in the sign-in check, so the handlers themselves can take a signed-in
        // learner for granted. Add new routes through it, or they will answer anyone.
        const auto route = [this](const char *method, const char *path, std::function<Reply(const Request &)> h) {
            m_server.on(method, QString::fromLatin1(path),
                        [this, h](const Request &r) { return m_signedIn(r) ? h(r) : unauthenticated(); });
        };
        // The last route that matches answers: the catch-all first.
        route("POST", "/api/v1/cart/*", [this](const Request &r) { return add(r, "course"); });
        route("GET", "/api/v1/cart", [this](const Request &r) { return cart(r); });
        route("POST", "/api/v1/cart/coupon", [this](const Request &r) {
            // Spaces around the code and its case do not matter: " welcome10 " is accepted.
            const std::string code = trimmed(textOf(r.json(), "code"));
            std::string upper = code;
            for (char &c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (upper != kCoupon)
                return refused(422, arabic(r) ? "رمز القسيمة غير صالح." : "This coupon code is not valid.",
                               {{"code", {arabic(r) ? "رمز القسيمة غير صالح." : "This coupon code is not valid."}}});
            // Just a flag: applying the code twice does not discount twice, and the discount
            // follows later changes to the cart.
            demoShop().coupon = true;
            return cart(r);
        });
        route("DELETE", "/api/v1/cart/coupon", [this](const Request &r) {
            demoShop().coupon = false;
            return cart(r);
        });
        route("DELETE", "/api/v1/cart/items/*", [this](const Request &r) {
            // This is the line's own id, as listed in the cart, not the id of the course or
            // product.
            const long long id = idAt(r, -1);
            Json &lines = demoShop().lines;
            for (auto it = lines.begin(); it != lines.end(); ++it) {
                if (it->value("id", 0LL) == id) {
                    // Erasing invalidates the iterator, so the handler returns at once instead of
                    // going on with the loop.
                    lines.erase(it);
                    return cart(r);
                }
            }
            return refused(404, arabic(r) ? "هذا العنصر لم يعد في السلة." : "This item is no longer in your cart.");
        });
        route("POST", "/api/v1/cart/bundles/*", [this](const Request &r) { return add(r, "bundle"); });
        route("POST", "/api/v1/cart/memberships/*", [this](const Request &r) { return add(r, "membership"); });
        route("POST", "/api/v1/cart/store/*", [this](const Request &r) { return add(r, "store_product"); });
        route("GET", "/api/v1/checkout/gateways",
              [this](const Request &r) { return Reply::ok(localized(m_gateways, arabic(r))); });
        route("POST", "/api/v1/checkout", [this](const Request &r) { return checkout(r); });
        route("GET", "/api/v1/membership-plans", [this](const Request &r) { return plans(r); });
        route("GET", "/api/v1/membership", [this](const Request &r) {
            return Reply::ok({{"membership", membershipJson(arabic(r))}});
        });
        route("POST", "/api/v1/memberships/*/auto-renew", [this](const Request &r) {
            if (idAt(r, 4) != kMembershipId)
                return refused(404, arabic(r) ? "لم نجد هذه العضوية." : "We could not find this membership.");
            const Json body = r.json();
            // Needs a real JSON boolean; "true" as text or the number 1 is refused.
            if (!body.is_object() || !body.contains("enabled") || !body["enabled"].is_boolean())
                return refused(422, arabic(r) ? "حدّد تشغيل التجديد أو إيقافه." : "Say whether to renew or not.");
            demoShop().membershipAutoRenew = body["enabled"].get<bool>();
            return Reply::ok({{"membership", membershipJson(arabic(r))}});
        });
    }

private:
    static Json read(const QString &folder, const QString &name)
    {
        return demo::readJson(QDir(folder).filePath(name));
    }

    // Looks an entry up by slug when the key is text and by id when it is a number; any other key
    // finds nothing. The pointer leads into m_catalogue, which is not changed after construction.
    const Json *find(const char *list, const Json &key) const
    {
        // A static, so that both sides of the choice below are references. With a temporary here
        // the list would be copied, and the returned pointer would dangle.
        static const Json none = Json::array();
        const Json &items = m_catalogue.contains(list) ? m_catalogue.at(list) : none;
        for (const Json &item : items) {
            if (key.is_string() ? item.value("slug", "") == key.get<std::string>()
                                : key.is_number() && item.value("id", 0LL) == key.get<long long>())
                return &item;
        }
        return nullptr;
    }

    // A cart line of the catalogue entry of that kind; false when none has the key.
    bool addLine(const std::string &type, const Json &key)
    {
        // A kind that is none of the first three is looked up in the store.
        const char *list = type == "course"       ? "courses"
                           : type == "bundle"     ? "bundles"
                           : type == "membership" ? "memberships"
                                                  : "store";
        DemoShopState &shop = demoShop();
        const Json *item = find(list, key);
        // Declared outside the block because `item` may point at it until the line is built.
        Json fromCourses;
        // A course the shop's catalogue lacks can still come from the course side, by id only, as
        // that lookup takes no slug.
        if (!item && type == "course" && key.is_number() && shop.courses.entry) {
            fromCourses = shop.courses.entry(key.get<long long>());
            if (fromCourses.is_object())
                item = &fromCourses;
        }
        if (!item)
            return false;
        // Adding the same thing again counts as success but changes nothing: no second line, and
        // the quantity stays 1.
        for (const Json &line : shop.lines)
            if (line.value("type", "") == type && line.value("item_id", 0LL) == item->value("id", 0LL))
                return true; // already in the cart
        // The line gets an id of its own, apart from item_id, since ids of different kinds may
        // coincide. The price moves to `cents`, and the copy shown to the client drops the raw
        // halalas.
        Json line = {{"id", shop.nextLine++},
                     {"type", type},
                     {"item_id", item->value("id", 0LL)},
                     {"cents", item->value("price", 0LL)},
                     {"quantity", 1}};
        Json shown = *item;
        shown.erase("price");
        // cartJson, totals and checkout tell the kind of a line by which of these keys it has, so
        // a new kind needs a key here and in each of them.
        if (type == "course")
            line["course"] = shown;
        else if (type == "bundle")
            line["bundle"] = shown;
        else if (type == "membership")
            line["membership_plan"] = shown;
        else
            line["store_product"] = shown;
        shop.lines.push_back(line);
        return true;
    }

    Reply add(const Request &r, const char *type)
    {
        // The last part of the path is an id or a slug: /cart/104 looks up number 104,
        // /cart/cost-accounting the text.
        const QString last = r.path.section(QLatin1Char('/'), -1);
        bool number = false;
        const long long id = last.toLongLong(&number);
        const Json key = number ? Json(id) : Json(last.toStdString());
        const DemoShopState &shop = demoShop();
        // Asked before the line is added, and only for a course given by number. An empty reason
        // means the course may be bought.
        if (number && std::string(type) == "course" && shop.courses.refusal) {
            const std::string why = shop.courses.refusal(r, id);
            if (!why.empty())
                return refused(422, why, {{"course", {why}}});
        }
        if (!addLine(type, key))
            return refused(404, arabic(r) ? "لم نجد هذا العنصر." : "We could not find this item.");
        return cart(r);
    }

    // All amounts in halalas.
    struct Totals {
        long long subtotal = 0, discount = 0, shipping = 0, tax = 0, total = 0;
        bool needsShipping = false;
    };

    // Worked out from the lines each time and stored nowhere, so cart and checkout cannot
    // disagree.
    static Totals totals()
    {
        const DemoShopState &shop = demoShop();
        Totals t;
        for (const Json &line : shop.lines) {
            t.subtotal += line.value("cents", 0LL) * line.value("quantity", 1LL);
            if (line.contains("store_product") && line["store_product"].value("is_physical", false)) {
                t.needsShipping = true;
                // Added once per line, whatever its quantity.
                t.shipping += line["store_product"].value("shipping_fee", 0LL);
            }
        }
        // Adding 50 before dividing rounds to the nearest halala: 10 percent of 34999 is (349990 +
        // 50) / 100 = 3500.
        if (shop.coupon)
            t.discount = (t.subtotal * 10 + 50) / 100;
        // Tax is taken after the discount and leaves shipping out. For 34999 with the coupon and
        // 2000 shipping: 31499 is taxed with 4725, and the total is 31499 + 2000 + 4725 = 38224.
        t.tax = ((t.subtotal - t.discount) * kTaxPercent + 50) / 100;
        t.total = t.subtotal - t.discount + t.shipping + t.tax;
        return t;
    }

    Json cartJson(bool ar) const
    {
        const DemoShopState &shop = demoShop();
        Json items = Json::array();
        for (const Json &line : shop.lines) {
            Json item = {{"id", line["id"]},
                         {"type", line["type"]},
                         {"price", money(line.value("cents", 0LL), ar)},
                         {"quantity", line["quantity"]}};
            // addLine sets one of these keys per line, so the others are skipped.
            for (const char *key : {"course", "bundle", "membership_plan", "store_product"}) {
                if (!line.contains(key))
                    continue;
                Json shown = localized(line[key], ar);
                // A plan shows a price inside itself as well; addLine took the raw one out, so it
                // is put back as a Money object.
                if (std::string(key) == "membership_plan")
                    shown["price"] = money(line.value("cents", 0LL), ar);
                item[key] = shown;
            }
            items.push_back(item);
        }
        // The totals come from the state and not from `items`, whose prices are already formatted.
        const Totals t = totals();
        Json cart = {{"items", items},
                     {"subtotal", money(t.subtotal, ar)},
                     {"discount", money(t.discount, ar)},
                     {"tax", money(t.tax, ar)},
                     {"tax_name", ar ? "ضريبة القيمة المضافة" : "VAT"},
                     {"tax_rate", kTaxPercent},
                     {"total", money(t.total, ar)},
                     {"coupon", shop.coupon ? Json{{"code", kCoupon}} : Json()},
                     {"shipping", money(t.shipping, ar)},
                     {"needs_shipping", t.needsShipping},
                     {"saved_shipping_address", m_catalogue.value("saved_shipping_address", Json())}};
        return cart;
    }

    Reply cart(const Request &r) const { return Reply::ok(cartJson(arabic(r))); }

    Json planJson(const Json &entry, bool ar) const
    {
        Json plan = localized(entry, ar);
        // Replaces the raw halalas by a Money object, reading them from the untouched entry.
        plan["price"] = money(entry.value("price", 0LL), ar);
        return plan;
    }

    // The learner's membership: the annual plan, renewed from the balance
    // four months from now.
    Json membershipJson(bool ar) const
    {
        const DemoShopState &shop = demoShop();
        // The plan is found by its slug. Without an "annual" entry the plan is null and the
        // renewal price 0.
        const Json *plan = find("memberships", Json("annual"));
        // Counted from the moment of each request, so the end stays 120 days ahead however long
        // the run lasts.
        const QString ends = QDateTime::currentDateTimeUtc().addDays(120).toString(Qt::ISODateWithMs);
        return Json{{"id", kMembershipId},
                    {"plan", plan ? planJson(*plan, ar) : Json()},
                    {"status", "active"},
                    {"is_active", true},
                    {"ends_at", ends.toStdString()},
                    {"auto_renew", shop.membershipAutoRenew},
                    {"can_auto_renew", true},
                    {"renewal_method", "balance"},
                    {"next_renewal_at", shop.membershipAutoRenew ? Json(ends.toStdString()) : Json()},
                    {"renewal_price", plan ? double(plan->value("price", 0LL)) / 100.0 : 0.0},
                    {"renewal_currency", kCurrency},
                    {"past_due", shop.membershipPastDue},
                    {"renew_url", "https://academy.kavimplus.app/membership/renew"}};
    }

    Reply plans(const Request &r) const
    {
        const bool ar = arabic(r);
        Json plans = Json::array();
        // Plans are listed in the catalogue's order.
        for (const Json &entry : m_catalogue.value("memberships", Json::array()))
            plans.push_back(planJson(entry, ar));
        const Json mine = membershipJson(ar);
        return Reply::ok({{"plans", plans},
                          {"current", {{"plan", {{"id", mine["plan"].value("id", 0LL)}, {"name", mine["plan"].value("name", "")}}},
                                       {"ends_at", mine["ends_at"]}}}});
    }

    // The checkout's fields from either form: JSON, or multipart with "shipping[key]".
    static Json fieldsOf(const Request &r, bool *hasProof)
    {
        *hasProof = false;
        // A JSON body is taken whole, and with it hasProof stays false; a receipt can arrive only
        // as a multipart part.
        const Json body = r.json();
        if (body.is_object())
            return body;
        Json fields = Json::object();
        Json shipping = Json::object();
        for (const MultipartPart &part : r.parts()) {
            if (part.name == QLatin1String("proof")) {
                *hasProof = !part.content.isEmpty();
                // Only whether the receipt has content is remembered; the file itself is not kept.
                continue;
            }
            const std::string name = part.name.toStdString();
            // Takes the key from between the brackets: "shipping[city]" has 14 characters, so 4
            // are read from position 9, giving "city". This makes the multipart form look like the
            // nested JSON one.
            if (name.rfind("shipping[", 0) == 0 && name.back() == ']')
                shipping[name.substr(9, name.size() - 10)] = part.content.toStdString();
            else
                fields[name] = part.content.toStdString();
        }
        if (!shipping.empty())
            fields["shipping"] = shipping;
        return fields;
    }

    Reply checkout(const Request &r)
    {
        const bool ar = arabic(r);
        DemoShopState &shop = demoShop();
        // Every check comes before the order is made, so a refused checkout leaves cart and coupon
        // as they were and uses up no order number.
        if (shop.lines.empty())
            return refused(422, ar ? "سلتك فارغة." : "Your cart is empty.");
        bool hasProof = false;
        const Json fields = fieldsOf(r, &hasProof);
        const std::string method = textOf(fields, "payment_method");
        const Totals t = totals();
        Json shipping = fields.value("shipping", Json());
        // Collects all the blank fields before refusing, so the form can mark them together, under
        // names such as "shipping.city". The address is asked for only when something in the cart
        // is physical.
        if (t.needsShipping) {
            Json errors = Json::object();
            for (const char *key : {"name", "phone", "address", "city"})
                if (trimmed(textOf(shipping, key)).empty())
                    errors[std::string("shipping.") + key] = {ar ? "هذا الحقل مطلوب." : "This field is required."};
            if (!errors.empty())
                return refused(422, ar ? "أكمل عنوان التوصيل." : "Complete the delivery address.", errors);
        } else {
            // An address sent for a cart without physical goods is dropped and the order stores
            // null.
            shipping = nullptr;
        }
        // Exactly 15000 still passes; 15001 is refused. The balance is a constant, so paying does
        // not lower it for the next order.
        if (method == "wallet" && t.total > kWalletBalance)
            return refused(422,
                           ar ? "رصيد المحفظة لا يكفي لهذا الطلب." : "Your wallet balance does not cover this order.");
        if (method == "manual") {
            // Checked after trimming, so spaces do not help to reach four. The length is in UTF-8
            // bytes.
            if (trimmed(textOf(fields, "payer_reference")).size() < 4)
                return refused(422, ar ? "أدخل رقم العملية." : "Enter the transaction ID.",
                               {{"payer_reference", {ar ? "أدخل رقم العملية." : "Enter the transaction ID."}}});
            if (!hasProof)
                return refused(422, ar ? "أرفق إيصال التحويل." : "Attach the transfer receipt.",
                               {{"proof", {ar ? "أرفق إيصال التحويل." : "Attach the transfer receipt."}}});
        }
        // After this line the method is one of the three, which the branches below rely on:
        // whatever is neither wallet nor manual goes to the gateway.
        if (method != "stripe" && method != "wallet" && method != "manual")
            return refused(422, ar ? "طريقة الدفع غير متاحة." : "This payment method is not available.");

        // The order, then its payment.
        Json items = Json::array();
        // The order keeps its texts in the language of this checkout; later requests in the other
        // language do not change them.
        for (const Json &line : shop.lines) {
            Json item = {{"total", double(line.value("cents", 0LL)) / 100.0}, {"quantity", line["quantity"]}};
            if (line.contains("course"))
                item["course"] = localized(line["course"], ar);
            if (line.contains("store_product"))
                item["store_product"] = localized(line["store_product"], ar);
            if (line.contains("membership_plan"))
                item["membership_plan_id"] = line["membership_plan"].value("id", 0LL);
            // A bundle is stored as a course with a title and no id, so settle finds nothing to
            // enrol the learner in for it.
            if (line.contains("bundle"))
                item["course"] = Json{{"title", localized(line["bundle"]["title"], ar)}};
            items.push_back(item);
        }
        const long long orderId = shop.nextOrder++;
        // The amounts here are plain numbers in riyals, not Money objects as in the cart.
        Json order = {{"id", orderId},
                      {"order_no", "KP-" + std::to_string(orderId)},
                      {"subtotal", double(t.subtotal) / 100.0},
                      {"discount", double(t.discount) / 100.0},
                      {"tax", double(t.tax) / 100.0},
                      {"total", double(t.total) / 100.0},
                      {"paid_total", double(t.total) / 100.0},
                      {"shipping_total", double(t.shipping) / 100.0},
                      {"tax_name", ar ? "ضريبة القيمة المضافة" : "VAT"},
                      {"base_currency", kCurrency},
                      {"paid_currency", kCurrency},
                      {"payment_status", "pending"},
                      {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                      {"items", items},
                      {"shipping_address", shipping}};
        DemoPayment payment;
        payment.id = shop.nextPayment++;
        payment.orderId = orderId;
        payment.gateway = method;
        // The wallet pays at once; the other methods keep the status a new DemoPayment starts
        // with.
        if (method == "wallet")
            payment.status = "paid";
        // The order must be stored before settle, which looks it up by id. From here on `order` is
        // a stale copy, and changes go to the stored one.
        shop.orders.push_back(order);
        shop.payments[payment.id] = payment;
        shop.settle(payment);
        // Has to follow settle, which rewrites the whole payment object and sets
        // awaiting_confirmation to false.
        if (method == "manual") {
            Json *stored = shop.order(orderId);
            (*stored)["payment"]["awaiting_confirmation"] = true;
            (*stored)["payment"]["payer_reference"] = trimmed(textOf(fields, "payer_reference"));
        }
        // The cart is emptied whatever the method, so a payment still open at the gateway lives on
        // in the order alone.
        shop.lines = Json::array();
        shop.coupon = false;
        // Read back from the store, so the reply includes the payment that settle added.
        const Json &saved = *shop.order(orderId);

        if (method == "wallet")
            return Reply::ok({{"status", "completed"}, {"payment_id", payment.id}, {"order", saved}});
        if (method == "manual")
            return Reply::ok(
                {{"status", "pending"},
                 {"payment_id", payment.id},
                 {"order", saved},
                 {"message", ar ? "استلمنا طلبك، وسيُفعَّل بعد أن يؤكد فريقنا وصول التحويل."
                                : "We received your order. It opens once our team confirms the transfer."}});
        // Only "stripe" is left: the client is sent to the gateway page for this payment while the
        // order waits.
        return Reply::ok({{"status", "redirect"},
                          {"payment_id", payment.id},
                          {"redirect_url", demoGatewayPage(m_server, payment.id).toStdString()},
                          {"order", saved}});
    }

    AcademyServer &m_server;
    std::function<bool(const Request &)> m_signedIn;
    Json m_catalogue;
    Json m_gateways;
};

} // namespace

// The pointer leads into `orders`, so use it before another order is added; null when the id is
// unknown.
Json *DemoShopState::order(long long id)
{
    for (Json &o : orders)
        if (o.value("id", 0LL) == id)
            return &o;
    return nullptr;
}

// Tells whether the course is in the cart now; past orders and enrolments are not looked at.
bool DemoShopState::hasCourse(long long id) const
{
    for (const Json &line : lines)
        if (line.value("type", "") == "course" && line.value("item_id", 0LL) == id)
            return true;
    return false;
}

// Brings the stored order in line with a payment; to be called again whenever the payment's status
// changes. An order that is not found is ignored.
void DemoShopState::settle(const DemoPayment &payment)
{
    Json *o = order(payment.orderId);
    if (!o)
        return;
    (*o)["payment_status"] = payment.status;
    (*o)["payment"] = Json{{"id", payment.id},
                           {"status", payment.status},
                           {"gateway", payment.gateway},
                           {"awaiting_confirmation", false},
                           {"can_pay_again", payment.status == "failed" || payment.status == "cancelled"}};
    // Enrolment needs both a paid status and a callback set by the course side; without the
    // callback the order is still marked paid.
    if (payment.status != "paid" || !courses.enrol)
        return;
    // Plans, store products and bundles have no course id and are passed over. Settling a paid
    // order twice calls enrol twice for each course.
    for (const Json &item : o->value("items", Json::array()))
        if (item.contains("course") && item["course"].contains("id"))
            courses.enrol(item["course"]["id"].get<long long>());
}

// One state for the process, created on first use, which other demo screens can reach without a
// Shop.
DemoShopState &demoShop()
{
    static DemoShopState state;
    return state;
}

// A page on the academy server itself, one address per payment.
QString demoGatewayPage(const AcademyServer &server, long long paymentId)
{
    return server.origin().toString() + QStringLiteral("/demo-gateway/") + QString::number(paymentId);
}

void installDemoShop(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
{
    // Lives as long as the routes that capture it: for the run.
    static std::vector<std::unique_ptr<Shop>> shops;
    // Must come before the Shop is built, as its constructor puts the starting cart in here. It
    // also wipes the course callbacks, so set those after this call.
    demoShop() = DemoShopState{}; // a new academy starts from the fixtures' cart
    // Held by pointer so that a Shop keeps its address when the vector grows; its routes capture
    // `this`.
    shops.push_back(std::make_unique<Shop>(server, std::move(signedIn), fixtures));
    shops.back()->install();
}

} // namespace kp::academy
