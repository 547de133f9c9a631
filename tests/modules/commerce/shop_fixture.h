/*
 * Builds a signed-in shop session in which only the cart and checkout routes create controllers;
 * the other routes added here just receive navigation. The free functions make reply bodies that a
 * test combines, for example lines into cartJson() and the result into openCheckout(). That method
 * installs both replies, opens the route and waits for loading to end, after which checkouts()
 * shows what was posted. Values in the builders are not derived from one another, so a test that
 * needs matching totals has to pass them.
 */
#pragma once
// The shop over the fake academy: the session fixture's services, the
// commerce routes (the others as stand-ins), a signed-in user, a file picker
// fake, and small builders of the academy's cart and gateway answers.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/commerce/cart_controller.h"
#include "modules/commerce/checkout_controller.h"

#include <QTest>

namespace shop_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

using kp::test::FakePicker;

// The formatted text is independent of the amount: courseLine() passes plain "SAR" whatever the
// price. amount and converted are equal, so no exchange rate shows up in these carts.
inline Json money(double amount, const char *formatted)
{
    return Json{{"amount", amount}, {"currency", "SAR"}, {"converted", amount}, {"formatted", formatted}};
}

inline Json courseLine(qint64 id, const char *title, double price)
{
    return Json{{"id", id},
                {"type", "course"},
                {"price", money(price, "SAR")},
                {"course", {{"id", id * 10}, {"title", title}, {"slug", "c"}}}};
}

inline Json planLine(qint64 id, bool renewable)
{
    return Json{
        {"id", id},
        {"type", "membership"},
        {"price", money(499, "SAR 499.00")},
        {"membership_plan", {{"id", 4}, {"name", "Annual"}, {"slug", "annual"}, {"allow_auto_renew", renewable}}}};
}

// The price stays 89 for any quantity; two books need their total given to cartJson() by the
// caller.
inline Json bookLine(qint64 id, int quantity = 1, bool physical = true, const char *typeLabel = "Printed book")
{
    return Json{
        {"id", id},
        {"type", "store_product"},
        {"price", money(89, "SAR 89.00")},
        {"quantity", quantity},
        {"store_product", {{"id", 30}, {"title", "Ledger"}, {"type_label", typeLabel}, {"is_physical", physical}}}};
}

// Nothing is added up here: total is also used as subtotal, and needsShipping is not worked out
// from the lines, so a physical book alone does not set it.
inline Json cartJson(Json items, double total = 199, bool needsShipping = false)
{
    return Json{{"items", std::move(items)},          {"subtotal", money(total, "SAR sub")},
                {"discount", money(0, "SAR 0.00")},   {"tax", money(0, "SAR 0.00")},
                {"total", money(total, "SAR total")}, {"needs_shipping", needsShipping}};
}

// extra is merged last, so its keys win: passing a label replaces the default label, which is the
// code itself.
inline Json gateway(const char *code, Json extra = Json::object())
{
    Json g = {{"code", code}, {"label", code}};
    g.update(extra);
    return g;
}

// Without errors the key is left out altogether rather than sent as null.
inline Json refusal(const char *message, const Json &errors = nullptr)
{
    Json body = {{"success", false}, {"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    return body;
}

struct Fixture : session::Fixture {
    Fixture()
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(Json{{"id", 5}, {"name", "Sara"}, {"roles", Json::array({"student"})}}));
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/shell"), none);
        router->addRoute(QStringLiteral("/orders"), none);
        router->addRoute(QStringLiteral("/explore"), none);
        router->addRoute(QStringLiteral("/payment-web"), none);
        router->addRoute(QStringLiteral("/payment-result"), none);
        router->addRoute(QStringLiteral("/cart"), none, &kp::makeCartController);
        router->addRoute(QStringLiteral("/checkout"), none, &kp::makeCheckoutController);
        server().on("GET", QStringLiteral("/api/v1/me/bootstrap"), Reply::ok(Json{{"cart_count", 0}}));
        server().setFallback([](const Request &) { return Reply::json(refusal("Not found"), 404); });
        picker = new FakePicker;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("FileSelectorPlugin"))->setPlugin(picker);
    }

    // Null when the current controller is not a C, as when the route leads to another type.
    template <typename C> C *open(const QString &route)
    {
        router->open(route);
        return qobject_cast<C *>(router->currentController());
    }

    // The cart and gateways a checkout loads, then the checkout opened and loaded.
    kp::CheckoutController *openCheckout(const Json &cart, const Json &gateways)
    {
        // Both replies must be in place before the route is opened, because opening it starts the
        // loading that is awaited below.
        server().on("GET", QStringLiteral("/api/v1/cart"), Reply::ok(cart));
        server().on("GET", QStringLiteral("/api/v1/checkout/gateways"), Reply::ok(gateways));
        auto *c = open<kp::CheckoutController>(QStringLiteral("/checkout"));
        if (c && !QTest::qWaitFor([c] { return !c->isLoading(); }, 10000))
            return nullptr;
        // A failed cast and a timeout both reach the caller as null. The wait looks at isLoading()
        // alone, so a non-null result does not tell how the load ended.
        return c;
    }

    // Returns the requests themselves, so a test can look at what was sent as well as how often.
    QList<Request> checkouts() const { return net->server->requests("POST", QStringLiteral("/api/v1/checkout")); }

    FakePicker *picker = nullptr;
};

} // namespace shop_test
