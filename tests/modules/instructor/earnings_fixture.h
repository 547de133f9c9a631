/*
 * Builds the JSON an earnings screen loads and a fixture that opens that screen through the router
 * with a signed-in instructor. The constructor stores the token and user, adds the route and sets
 * a 404 fallback, so a test registers its own replies on server() before it calls open(). After
 * the screen asks for a payout, sheetForm() waits for the sheet and hands out its form, and
 * closeSheet() ends that sheet with a result.
 */
#pragma once
// The earnings screen over the fake academy: a signed-in instructor, the
// route, and small earnings and payout methods to start from.
#include "services/session_fixture.h"

#include "modules/instructor/earnings_controller.h"
#include "modules/instructor/payout_request_form.h"

#include <QtTest>

namespace earnings_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// Carries the same amount as a number, as the converted value and as text: money(1500) has the
// formatted text "SAR 1500.00", without a thousands separator.
inline Json money(double amount)
{
    const QString n = QString::number(amount, 'f', 2);
    return Json{{"amount", amount},
                {"currency", "SAR"},
                {"converted", amount},
                {"formatted", (QStringLiteral("SAR ") + n).toStdString()}};
}

// With the defaults the figures add up: 5000 earned is 1500 available, 3000 paid out and 500
// pending. Passing another available amount leaves the rest as it is, so the sum no longer holds.
inline Json earnings(double available = 1500, double minimum = 100)
{
    return Json{{"total_earned", money(5000)}, {"available", money(available)}, {"paid_out", money(3000)},
                {"pending", money(500)},       {"min_payout", money(minimum)},  {"recent_sales", Json::array()},
                {"payouts", Json::array()}};
}

// A bank with a required select and text, a wallet with a required phone;
// both have an optional "account_name".
inline Json methods(double instructorMinimum = 0, const Json &saved = Json::object())
{
    // Leaves out both "type" and "required", so it also covers a field description that lacks
    // these keys.
    const Json holder = {{"name", "account_name"}, {"label", "Account holder"}};
    return Json{
        {"methods",
         Json::array(
             {{{"key", "bank"},
               {"label", "Bank transfer"},
               {"fields", Json::array({{{"name", "bank_name"},
                                        {"label", "Bank"},
                                        {"type", "select"},
                                        {"required", true},
                                        {"options", {{"snb", "Saudi National Bank"}, {"rajhi", "Al Rajhi"}}}},
                                       holder,
                                       {{"name", "iban"}, {"label", "IBAN"}, {"required", true}}})}},
              {{"key", "bkash"},
               {"label", "bKash"},
               {"mobile_wallet", true},
               {"fields", Json::array({{{"name", "phone"}, {"label", "Wallet"}, {"type", "phone"}, {"required", true}},
                                       holder})}}})},
        {"saved", saved},
        {"instructor_min_payout", money(instructorMinimum)}};
}

inline Json instructor()
{
    return Json{{"id", 1002}, {"name", "Khaled"}, {"email", "k@example.com"}, {"is_instructor", true}};
}

struct Fixture : session::Fixture {
    Fixture()
    {
        // Both writes are awaited so that the token and the user are stored before addAuth() runs.
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(instructor()));
        addAuth();
        router->addRoute(QStringLiteral("/instructor/earnings"), QUrl(QStringLiteral("qrc:/none/Screen.qml")),
                         &kp::makeInstructorEarningsController);
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404);
        });
    }

    // Null when the current controller is of another type, so check the result before use.
    kp::InstructorEarningsController *open()
    {
        router->open(QStringLiteral("/instructor/earnings"));
        return qobject_cast<kp::InstructorEarningsController *>(router->currentController());
    }

    // The sheet's form once the sheet is up.
    kp::PayoutRequestForm *sheetForm()
    {
        // The sheet comes up asynchronously; null here means it did not appear within the time
        // limit.
        if (!waitFor([&] { return overlays->modal().value("kind") == QLatin1String("sheet"); }))
            return nullptr;
        const QVariantMap properties = overlays->modal().value("properties").toMap();
        return qobject_cast<kp::PayoutRequestForm *>(properties.value("form").value<QObject *>());
    }
    void closeSheet(const QVariant &result = {})
    {
        // The id is read from the modal at the time of the call, so the sheet must still be up.
        overlays->finishSheet(overlays->modal().value("id").toInt(), result);
    }

    // Counts the requests seen so far, which lets a test compare the number before and after a
    // step.
    int asked(const QByteArray &method, const char *path) const
    {
        return int(net->server->requests(method, QString::fromLatin1(path)).size());
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        // Keeps the event loop running while it waits, so replies and coroutines can go on; false
        // means the limit passed.
        return QTest::qWaitFor(done, limitMs);
    }
};

} // namespace earnings_test

// The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(kp::Json)
