// The shop's small rules as tables: order amounts with two decimals by
// decimal rounding, the wallet tile's lines, the receipt button's label and
// the cart's badge and tax texts.
#include "core/utils/decimal_text.h"
#include "data/models/commerce.h"
#include "modules/commerce/cart_controller.h"
#include "modules/commerce/gateway_tiles.h"

#include <QtTest>

using kp::Json;

// Gateways, totals and cart lines are columns of type Json in the tables below, and this test is a
// program of its own that needs its own declaration.
Q_DECLARE_METATYPE(kp::Json)

class TestShopRules : public QObject {
    Q_OBJECT
private slots:
    void twoPlacesFromText_data();
    void twoPlacesFromText();
    void twoPlacesFromNumbers_data();
    void twoPlacesFromNumbers();
    void moneyAndMembershipUseIt();
    void walletLines_data();
    void walletLines();
    void proofLabel_data();
    void proofLabel();
    void cartLabels_data();
    void cartLabels();
    void taxLabel();
};

// The rounding works on the digits of the text and never goes through a double, so "2.675" is a
// true half and goes up to 2.68.
void TestShopRules::twoPlacesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // "none" for a text that is no decimal
    QTest::newRow("half up") << "2.675"
                             << "2.68";
    QTest::newRow("half up from a thousandth") << "1.005"
                                               << "1.01";
    // The third decimal decides alone. Rounding place by place from the right would turn 2.6749999
    // into 2.675 and then wrongly into 2.68.
    QTest::newRow("below half") << "2.6749999"
                                << "2.67";
    // Raising the hundredths from 99 overflows into the whole part: 9.99 plus 0.01 becomes 10.00,
    // one digit longer than before.
    QTest::newRow("carry through nines") << "9.995"
                                         << "10.00";
    QTest::newRow("carry into a new digit") << "99.999"
                                            << "100.00";
    QTest::newRow("whole") << "12"
                           << "12.00";
    QTest::newRow("one place") << "7.5"
                               << "7.50";
    QTest::newRow("no whole part") << ".5"
                                   << "0.50";
    QTest::newRow("leading zeros") << "007.1"
                                   << "7.10";
    // The size is rounded and the sign put back, so halves move away from zero on both sides.
    QTest::newRow("negative away from zero") << "-2.675"
                                             << "-2.68";
    // The sign is dropped once the result is zero; otherwise an amount could read "-0.00".
    QTest::newRow("negative zero has no sign") << "-0.001"
                                               << "0.00";
    QTest::newRow("blanks around") << " 3.14159 "
                                   << "3.14";
    QTest::newRow("plus sign") << "+1.999"
                               << "2.00";
    // A general number parser would take this. Here the text must be plain digits with an optional
    // sign and point.
    QTest::newRow("exponent") << "1e3"
                              << "none";
    QTest::newRow("empty") << ""
                           << "none";
    QTest::newRow("words") << "12 SAR"
                           << "none";
    // Unicode counts these as digits, and so does QChar::isDigit(). The rule is narrower: 0 to 9
    // alone.
    QTest::newRow("Arabic-Indic digits") << "١٢"
                                         << "none";
}

void TestShopRules::twoPlacesFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // A refused text gives an empty optional, which the table spells as "none".
    QCOMPARE(kp::decimal::twoPlaces(text).value_or(QStringLiteral("none")), expected);
}

// A double is first written as the shortest text that reads back as the same double, then rounded
// as decimal text. Both steps have a column, so a failure shows which one broke.
void TestShopRules::twoPlacesFromNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shortest");
    QTest::addColumn<QString>("expected");
    // The doubles nearest 2.675 and 1.005 lie below them: "%.2f" gives 2.67 and 1.00.
    QTest::newRow("2.675") << 2.675 << "2.675"
                           << "2.68";
    QTest::newRow("1.005") << 1.005 << "1.005"
                           << "1.01";
    // The binary error shows in the shortest text but lies far behind the third decimal, so it
    // does not reach the result.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004"
                               << "0.30";
    // This value is exact in binary, a real tie. Rounding ties to even would give .12; the rule
    // here gives .13.
    QTest::newRow("large") << 12345678.125 << "12345678.125"
                           << "12345678.13";
    // The plain form is needed, not "1e-05", because the text rounding refuses exponents.
    QTest::newRow("tiny") << 0.00001 << "0.00001"
                          << "0.00";
    QTest::newRow("whole") << 100.0 << "100"
                           << "100.00";
    // Not-a-number is turned into zero before it can reach a price label.
    QTest::newRow("not a number") << qQNaN() << "0"
                                  << "0.00";
}

void TestShopRules::twoPlacesFromNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, shortest);
    QFETCH(QString, expected);
    QCOMPARE(kp::decimal::shortest(value), shortest);
    QCOMPARE(kp::decimal::twoPlaces(value), expected);
}

// The same rounding must hold wherever an amount becomes text. The renewal price is read both as a
// JSON string and as a number, and without a currency the label has no blank in front.
void TestShopRules::moneyAndMembershipUseIt()
{
    QCOMPARE(kp::Money::fromJson(Json(2.675)).formatted, QStringLiteral("2.68"));
    QCOMPARE(kp::Money::fromJson(Json(1.005)).formatted, QStringLiteral("1.01"));
    const auto m = kp::MyMembership::fromJson(Json{{"renewal_price", "1.005"}, {"renewal_currency", "SAR"}});
    QCOMPARE(m.priceLabelText(), QStringLiteral("SAR 1.01"));
    const auto bare = kp::MyMembership::fromJson(Json{{"renewal_price", 2.675}});
    QCOMPARE(bare.priceLabelText(), QStringLiteral("2.68"));
    QCOMPARE(kp::decimal::amount(QStringLiteral("USD"), 2.675), QStringLiteral("USD 2.68"));
}

// Balance and total are compared with a small tolerance: a gap of 0.00005 still covers, one of
// 0.001 does not. Both balances print as 100.00, so the text cannot show the difference.
void TestShopRules::walletLines_data()
{
    QTest::addColumn<Json>("gateway");
    QTest::addColumn<Json>("total");
    QTest::addColumn<bool>("covers");
    QTest::addColumn<QString>("subtitle");

    // The ratio of "converted" to "amount" is the rate by which a wallet balance is turned into
    // the currency on display.
    const auto money = [](double amount, double converted, const char *currency) {
        return Json{{"amount", amount}, {"currency", currency}, {"converted", converted}, {"formatted", ""}};
    };
    const Json wallet = {{"code", "wallet"}, {"label", "Wallet"}, {"balance", 100.0}};
    QTest::newRow("short by 0.00005 covers")
        << wallet << money(100.00005, 100.00005, "SAR") << true << "Balance: SAR 100.00";
    QTest::newRow("short by 0.001 does not")
        << wallet << money(100.001, 100.001, "SAR") << false << "Not enough balance (SAR 100.00)";
    // The rate is 25 / 100 = 0.25, so a balance of 10 reads USD 2.50. Whether it covers is decided
    // on the unconverted side, 10 against 100.
    QTest::newRow("shown in the total's currency at its rate")
        << Json{{"code", "wallet"}, {"balance", 10.0}} << money(100, 25, "USD") << false
        << "Not enough balance (USD 2.50)";
    // A zero amount would mean dividing by zero; with a rate of 1 the balance is shown as it is.
    QTest::newRow("a rate from a zero amount is 1")
        << Json{{"code", "wallet"}, {"balance", 10.0}} << money(0, 25, "USD") << true << "Balance: USD 10.00";
    // The server's text is used as it stands, without the rate, though the balance number still
    // decides that it is short.
    QTest::newRow("the server's balance text wins")
        << Json{{"code", "wallet"}, {"balance", 10.0}, {"balance_formatted", "10,00 €"}} << money(100, 25, "USD")
        << false << "Not enough balance (10,00 €)";
    QTest::newRow("decimal rounding of the balance")
        << Json{{"code", "wallet"}, {"balance", 2.675}} << money(1, 1, "SAR") << true << "Balance: SAR 2.68";
    // An unknown balance is not held against the wallet: it covers even a million, and the line
    // falls back to the one for instant gateways.
    QTest::newRow("wallet without a balance")
        << Json{{"code", "wallet"}} << money(1e6, 1e6, "SAR") << true << "Instant confirmation";
    QTest::newRow("instant gateway") << Json{{"code", "bkash"}, {"instant", true}} << money(1, 1, "SAR") << true
                                     << "Instant confirmation";
    // The balance of 1.0 is ignored against a total of 50, because the code is not "wallet".
    QTest::newRow("hosted gateway") << Json{{"code", "stripe"}, {"balance", 1.0}} << money(50, 50, "SAR") << true
                                    << "Secure hosted checkout";
}

void TestShopRules::walletLines()
{
    QFETCH(Json, gateway);
    QFETCH(Json, total);
    QFETCH(bool, covers);
    QFETCH(QString, subtitle);
    const kp::Gateway g = kp::Gateway::fromJson(gateway);
    const kp::Money m = kp::Money::fromJson(total);
    // covers() gets the bare amount, while subtitle() needs the whole Money for its currency and
    // rate.
    QCOMPARE(g.covers(m.amount), covers);
    QCOMPARE(kp::gatewayTile::subtitle(g, m), subtitle);
}

// A chosen file replaces the prompt, star included, with its name. Without a file the label
// depends on the gateway, and no gateway reads like an optional receipt.
void TestShopRules::proofLabel_data()
{
    QTest::addColumn<QString>("gateway"); // "required", "optional" or "none"
    QTest::addColumn<QString>("path");    // empty: nothing chosen
    QTest::addColumn<QString>("label");
    QTest::newRow("required") << "required"
                              << ""
                              << "Attach receipt *";
    QTest::newRow("optional") << "optional"
                              << ""
                              << "Attach receipt (optional)";
    QTest::newRow("no gateway") << "none"
                                << ""
                                << "Attach receipt (optional)";
    QTest::newRow("chosen file") << "required"
                                 << "/home/sara/Downloads/receipt 12.pdf"
                                 << "receipt 12.pdf";
    // Backslashes must split the path on every platform. QFileInfo would not do that outside
    // Windows and would show the whole path as the name.
    QTest::newRow("windows path") << "required"
                                  << "C:\\Users\\Sara\\receipt.png"
                                  << "receipt.png";
    QTest::newRow("bare name") << "required"
                               << "receipt.png"
                               << "receipt.png";
}

void TestShopRules::proofLabel()
{
    QFETCH(QString, gateway);
    QFETCH(QString, path);
    QFETCH(QString, label);
    std::optional<kp::Gateway> g;
    if (gateway != QLatin1String("none"))
        g = kp::Gateway::fromJson(Json{{"code", "manual"}, {"receipt_required", gateway == QLatin1String("required")}});
    QCOMPARE(kp::offlinePayment::proofLabel(g, path.isEmpty() ? std::nullopt : std::optional<QString>(path)), label);
}

// A store product's own type label comes first, then the line's type, compared without regard to
// case. An empty type label counts as missing, so the badge is not left blank.
void TestShopRules::cartLabels_data()
{
    QTest::addColumn<Json>("line");
    QTest::addColumn<QString>("badge");
    QTest::newRow("course") << Json{{"type", "course"}} << "Course";
    QTest::newRow("upper-case word") << Json{{"type", "BUNDLE"}} << "Bundle";
    QTest::newRow("store line by type") << Json{{"type", "store_product"}} << "Store";
    QTest::newRow("store product's type label")
        << Json{{"type", "other"}, {"store_product", {{"id", 1}, {"type_label", "Printed book"}}}} << "Printed book";
    QTest::newRow("empty type label") << Json{{"type", "store_product"},
                                              {"store_product", {{"id", 1}, {"type_label", ""}}}}
                                      << "Store";
}

void TestShopRules::cartLabels()
{
    QFETCH(Json, line);
    QFETCH(QString, badge);
    QCOMPARE(kp::cartItemTypeLabel(kp::CartItem::fromJson(line)), badge);
}

void TestShopRules::taxLabel()
{
    // The tax row: whole rates without decimals, others with one.
    const auto tax = [](const Json &cart) { return kp::cartTaxLabel(kp::Cart::fromJson(cart)); };
    QCOMPARE(tax(Json{{"tax_name", "VAT"}, {"tax_rate", 15}}), QStringLiteral("VAT (15%)"));
    QCOMPARE(tax(Json{{"tax_name", "GST"}, {"tax_rate", 7.5}}), QStringLiteral("GST (7.5%)"));
    // The value decides, not how JSON writes it: 5.0 prints as "5". Without a name from the server
    // the word "Tax" stands in.
    QCOMPARE(tax(Json{{"tax_rate", 5.0}}), QStringLiteral("Tax (5%)"));
}

QTEST_MAIN(TestShopRules)
#include "tst_shop_rules.moc"
