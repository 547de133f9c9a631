// The earnings screen and its request sheet in a real window over the fake
// academy: payout cards by status word, method and transaction id, the copy
// box, the empty lists, and the sheet's inputs named "method-field", kept
// across a switch of method by field name, with their errors in place.
#include "earnings_fixture.h"

#include "core/theme/app_theme.h"
#include "core/widgets/theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

using namespace earnings_test;

namespace {

// A missing item reads as an empty string, the same as an item whose text is empty. A comparison
// with QString() holds for both.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

Json withPayouts()
{
    // The payouts hold less and less: the first has each field the card can show, the second has
    // no label, account or dates and an empty transaction id, the third has no method at all.
    // Their order gives the indexes of payoutCard0 to payoutCard2.
    Json e = earnings();
    e["payouts"] = Json::array({{{"amount", money(2500)},
                                 {"status", "paid"},
                                 {"method", "bank"},
                                 {"method_label", "Bank transfer"},
                                 {"account", {{"iban", "SA03"}, {"bank_name", "snb"}}},
                                 {"transaction_id", "TRX-118734"},
                                 {"created_at", "2026-03-04T10:00:00Z"},
                                 {"processed_at", "2026-03-06T10:00:00Z"}},
                                {{"amount", money(400)},
                                 {"status", "Paid"},
                                 {"method", "bkash"},
                                 {"transaction_id", ""},
                                 {"admin_note", "Wrong number."}},
                                {{"amount", money(90)}, {"status", "rejected"}, {"admin_note", "Not this month."}}});
    // The second sale has no course name, so its row has to fall back to a general word.
    e["recent_sales"] =
        Json::array({{{"course", "Cost Accounting"}, {"amount", money(149.5)}}, {{"amount", money(99)}}});
    return e;
}

} // namespace

// In each test the harness is declared after the fixture, so the window is destroyed first, while
// the server and overlays it uses still exist.
class TestEarningsScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before each test and each data row, while the suite above is loaded once for all of
    // them.
    void init() { kp::test::resetLook(); }

    void payoutCards()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(withPayouts()));
        // Set before the controller opens, so that its first load is covered as well.
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        kp::test::ScreenHarness s(QStringLiteral("instructor/InstructorEarningsPage.qml"), c, {900, 1600});
        // The last of the three payouts, so the cards before it can be looked up once this one
        // shows.
        QVERIFY(s.shows(QStringLiteral("payoutCard2")));
        QCOMPARE(textOf(s.item("earningsMinimum")), QStringLiteral("Minimum payout: SAR 100.00"));

        QQuickItem *paid = s.item("payoutCard0");
        QQuickItem *capital = s.item("payoutCard1");
        QQuickItem *bare = s.item("payoutCard2");
        // Colours are compared with the theme's own values, so a change of palette doesn't break
        // these checks.
        const kp::Theme theme;
        QCOMPARE(kp::test::findItem(paid, "payoutStatus")->property("label").toString(), QStringLiteral("Paid"));
        QCOMPARE(kp::test::findItem(paid, "payoutStatus")->property("color").value<QColor>(), theme.successColor());
        // Status words are compared exactly.
        QCOMPARE(kp::test::findItem(capital, "payoutStatus")->property("label").toString(), QStringLiteral("Pending"));
        // "Paid" with a capital is not the word "paid" and is treated like an unknown one: it gets
        // the label and colour of a pending payout.
        QCOMPARE(kp::test::findItem(capital, "payoutStatus")->property("color").value<QColor>(), theme.warningColor());
        // With neither label nor method the line stays empty. With a method but no label, as on
        // the next card checked, the raw word "bkash" is shown.
        QCOMPARE(textOf(kp::test::findItem(bare, "payoutMethodLine")), QString());
        QCOMPARE(textOf(kp::test::findItem(capital, "payoutMethodLine")), QStringLiteral("bkash"));
        // Only the start is compared. What follows the separator is left open, so the test doesn't
        // depend on how it is formatted.
        QVERIFY(textOf(kp::test::findItem(paid, "payoutMethodLine")).startsWith(QStringLiteral("Bank transfer · ")));
        QStringList account;
        for (QQuickItem *line : s.all("payoutAccount"))
            account << textOf(line);
        // Only the first payout has an account, so a search over the whole screen finds just its
        // two lines. Each is made of the key and the value as sent, in the order sent.
        QCOMPARE(account, (QStringList{"iban: SA03", "bank_name: snb"}));
        QVERIFY(kp::test::findItem(paid, "payoutProcessed")->isVisible());
        // The transaction id is present but empty, which has to hide the copy box just as a
        // missing one would.
        QVERIFY(!kp::test::findItem(capital, "payoutTrx")->isVisible());
        // The note's colour follows the status: plain ink on the card taken as pending, the danger
        // colour on the rejected one.
        QCOMPARE(kp::test::findItem(capital, "payoutAdminNote")->property("color").value<QColor>(), theme.inkColor());
        QCOMPARE(kp::test::findItem(bare, "payoutAdminNote")->property("color").value<QColor>(), theme.dangerColor());

        // A known text is put in first, so the id found afterwards can only have come from the
        // click and not from an earlier run.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        s.click(kp::test::findItem(paid, "payoutTrx"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("TRX-118734"));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Transaction ID copied"));

        QCOMPARE(textOf(kp::test::findItem(s.item("earningsSale1"), "earningsSaleCourse")), QStringLiteral("Course"));
        // 149.5 is shown with two decimals and a plus sign, as money coming in.
        QCOMPARE(textOf(s.item("earningsSaleAmount")), QStringLiteral("+SAR 149.50"));
        QVERIFY(!s.shows("earningsNoPayouts") && !s.shows("earningsNoSales"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void emptyListsAndAFailedFirstLoad()
    {
        Fixture f;
        // Only the first load fails; the standing route below answers the retry with figures whose
        // lists are empty.
        f.server().once("GET", "/api/v1/instructor/earnings",
                        Reply::json(Json{{"success", false}, {"message", "Server busy"}}, 503));
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(earnings()));
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        kp::test::ScreenHarness s(QStringLiteral("instructor/InstructorEarningsPage.qml"), c);
        // The harness reloads once the error showed: the retry brings the figures.
        QVERIFY(s.shows("earningsNoPayouts") && s.shows("earningsNoSales"));
        QVERIFY(!s.shows("earningsError"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void theRequestSheet()
    {
        Fixture f;
        // The third decimal is there on purpose, to show how the sheet shortens the balance it
        // fills in.
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(earnings(1234.567)));
        f.server().on("GET", "/api/v1/payout-methods",
                      Reply::ok(methods(200, {{"method", "bank"}, {"details", {{"account_name", "Khaled"}}}})));
        // One error belongs to a field that has an input, "iban", and the other to "method", which
        // has none. The first must appear at its input, the second in the sheet's general error
        // line.
        f.server().on("POST", "/api/v1/instructor/payouts",
                      Reply::json(Json{{"success", false},
                                       {"message", "Invalid"},
                                       {"errors", {{"iban", {"Starts with SA."}}, {"method", {"Closed today."}}}}},
                                  422));
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        kp::test::ScreenHarness s(QStringLiteral("instructor/InstructorEarningsPage.qml"), c, {900, 1400});
        QVERIFY(s.shows("earningsRequest"));
        // While the methods come, a spinner and no second press.
        f.server().hold();
        // The replies are held at this point, so the spinner and the disabled button stay long
        // enough to be checked.
        s.click(s.item("earningsRequest"));
        QVERIFY(s.shows("earningsRequestSpinner"));
        QVERIFY(!s.item("earningsRequest")->isEnabled());
        f.server().release();
        QVERIFY(s.settled("payoutSheet"));
        QVERIFY(!s.shows("earningsRequestSpinner") && s.item("earningsRequest")->isEnabled());
        // 1234.567 is cut to 1234.56. Rounding would give 1234.57, more than the balance.
        QCOMPARE(textOf(s.input("payoutAmount")), QStringLiteral("1234.56"));
        QVERIFY2(s.shows("bank-bank_name") && s.shows("bank-iban") && !s.shows("payoutWalletNotice"),
                 qPrintable(s.warnings.join('\n')));
        // Comes from the details sent along with the methods, which fill the inputs of the method
        // they belong to.
        QCOMPARE(textOf(s.input("bank-account_name")), QStringLiteral("Khaled"));

        // Another method: fresh inputs, a shared name keeps its text.
        s.type(s.input("bank-account_name"), QStringLiteral(" M."));
        // Inputs are named by method and field, so "bank-iban" ceases to exist and "bkash-phone"
        // appears. account_name is a field of both methods, so "Khaled" with " M." typed after it
        // is carried over.
        s.click(s.item("payoutMethod-bkash"));
        QVERIFY(s.shows("bkash-phone") && !s.item("bank-iban") && s.shows("payoutWalletNotice"));
        QCOMPARE(textOf(s.input("bkash-account_name")), QStringLiteral("Khaled M."));
        // The letter is dropped while typing; the plus sign, the space and the digits stay.
        s.type(s.input("bkash-phone"), QStringLiteral("+966 5x5"));
        QCOMPARE(textOf(s.input("bkash-phone")), QStringLiteral("+966 55"));

        s.click(s.item("payoutMethod-bank"));
        // Letters are not taken into the amount, so the filled-in figure remains.
        s.type(s.input("payoutAmount"), QStringLiteral("abc"));
        QCOMPARE(textOf(s.input("payoutAmount")), QStringLiteral("1234.56"));
        s.click(s.item("payoutSubmit"));
        // The choice has its error in a separate item, while the text inputs carry theirs in a
        // property. Both fields are still empty here, and the amount is valid and stays without an
        // error.
        QCOMPARE(s.item("bank-bank_name-error")->property("text").toString(),
                 QStringLiteral("This field is required."));
        QCOMPARE(s.item("bank-iban")->property("errorText").toString(), QStringLiteral("This field is required."));
        QCOMPARE(s.item("payoutAmount")->property("errorText").toString(), QString());

        // Any text satisfies the sheet's own check for a required field, so this IBAN gets as far
        // as the server, whose refusal is what the next checks are about.
        s.type(s.input("bank-iban"), QStringLiteral("DE89"));
        // Set on the form instead of through the list. The list must follow, showing the bank's
        // name for the value "snb".
        f.sheetForm()->setChoice(QStringLiteral("bank_name"), QStringLiteral("snb"));
        QCOMPARE(s.item("bank-bank_name")->property("currentText").toString(), QStringLiteral("Saudi National Bank"));
        s.click(s.item("payoutSubmit"));
        QVERIFY(QTest::qWaitFor([&] { return s.shows("payoutGeneralError"); }));
        QCOMPARE(textOf(s.item("payoutGeneralError")), QStringLiteral("Closed today."));
        QCOMPARE(s.item("bank-iban")->property("errorText").toString(), QStringLiteral("Starts with SA."));
        // A refusal leaves the sheet open, so the errors can be read and the input corrected.
        QVERIFY(f.overlays->modal().value("kind") == QLatin1String("sheet"));
        s.shoot(QStringLiteral("payout-sheet"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Supplies the language and theme that looks() fetches for each row.
    void looks_data() { kp::test::addLookRows(); }
    // The screen and its sheet over the demo academy's content.
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        kp::test::await(f.storage->setLocale(language));
        // The fixture's routes are cleared before the demo academy receives the server, so that
        // none of them answers in its place.
        f.server().clearRoutes();
        kp::academy::DemoAcademy demo(f.server());
        const kp::SignInResult signedIn =
            kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kInstructorEmail),
                                                       QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
        // The token is stored before the controller opens, so its first load already runs as the
        // signed-in instructor.
        kp::test::await(f.storage->setToken(signedIn.token));
        // Makes the picture names differ by row; otherwise one language or theme would overwrite
        // another.
        const QString tag = language + QLatin1Char('_') + theme;
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        kp::test::ScreenHarness s(QStringLiteral("instructor/InstructorEarningsPage.qml"), c, {900, 2000});
        // Indexes count from zero, so this needs at least four payouts and five sales.
        QVERIFY(s.shows("payoutCard3") && s.shows("earningsSale4"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("earnings_") + tag);
        s.click(s.item("earningsRequest"));
        QVERIFY(s.settled("payoutSheet"));
        // The saved bank is chosen in its list.
        QCOMPARE(s.item("bank-bank_name")->property("currentValue").toString(), QStringLiteral("snb"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("sheet_payout_") + tag);
        s.click(s.item("payoutMethod-bkash"));
        // Sent with the phone still empty. The sheet has to stay open with an error at that input,
        // which the next picture shows.
        s.click(s.item("payoutSubmit"));
        QVERIFY(s.shows("bkash-phone"));
        // Only checked for being there, since its words depend on the row's language.
        QVERIFY(!s.item("bkash-phone")->property("errorText").toString().isEmpty());
        s.shoot(QStringLiteral("sheet_payout_wallet_") + tag);

        // Back to the saved bank: "Withdraw all" asks for the whole balance.
        s.click(s.item("payoutMethod-bank"));
        // Changes the amount first, so that the button has something to put right.
        s.type(s.input("payoutAmount"), QStringLiteral("0"));
        s.click(s.item("payoutWithdrawAll"));
        // The input holds a plain number without currency or grouping, the same in each language.
        QCOMPARE(textOf(s.input("payoutAmount")), QStringLiteral("4936.75"));
        s.click(s.item("payoutSubmit"));
        // Unlike a refusal, an accepted request closes the sheet by itself.
        QVERIFY(QTest::qWaitFor([&] { return f.overlays->modal().isEmpty(); }));
        // The whole 4936.75 was asked for, so the reload brings a balance of 0.00. Only the digits
        // are looked for, as the rest of the text may vary with the language.
        QVERIFY(QTest::qWaitFor([&] { return textOf(s.item("earningsAvailable")).contains(QStringLiteral("0.00")); }));
        QVERIFY(!c->holdsDraft());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestEarningsScreens)
#include "tst_earnings_screens.moc"
