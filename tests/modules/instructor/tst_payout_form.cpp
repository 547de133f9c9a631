// The payout request sheet's rules over the fake academy: the prefill and
// "Withdraw all", the amount checks in decimal, where the sheet starts from,
// every error in one pass, the body sent, and the server's errors placed
// under the inputs they name.
#include "earnings_fixture.h"

#include "framework/translation_table.h"

using namespace earnings_test;

namespace {

// Opens the earnings screen and its payout sheet for one test. If the earnings never arrive, the
// form stays null, which is why each test checks it before use.
struct Sheet {
    // The fixture comes first and the two pointers below are only borrowed from it: Sheet never
    // deletes them, and they are not to be used once it is gone.
    Fixture f;
    kp::InstructorEarningsController *c = nullptr;
    kp::PayoutRequestForm *form = nullptr;

    explicit Sheet(const Json &earningsJson = earnings(), const Json &methodsJson = methods())
    {
        // Both replies have to be registered before open(), which starts the loading. The
        // arguments let a test change the balance, the minimums or the saved details.
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(earningsJson));
        f.server().on("GET", "/api/v1/payout-methods", Reply::ok(methodsJson));
        c = f.open();
        if (!Fixture::waitFor([&] { return c->hasEarnings(); }))
            return;
        // Asked for only once the earnings are in, because the sheet takes its prefill from the
        // available balance.
        c->requestPayout();
        form = f.sheetForm();
    }
    // The bodies the academy was sent.
    QList<Json> sent() const
    {
        QList<Json> out;
        for (const Request &r : f.net->server->requests("POST", "/api/v1/instructor/payouts"))
            out << r.json();
        return out;
    }
};

// Lists the keys in the body's own order. The test below expects amount, method and note before
// the bank's fields, so Json must keep insertion order; sorted keys would put bank_name second.
QStringList keysOf(const Json &body)
{
    QStringList out;
    for (auto it = body.begin(); it != body.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

} // namespace

class TestPayoutForm : public QObject {
    Q_OBJECT
private slots:
    // Error texts are compared word for word in English, so the language is set again before each
    // data row.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void plainAmounts_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<QString>("prefill");
        QTest::addColumn<QString>("all");
        // An amount has either two decimal places or none: 1234.5 becomes "1234.50" while 100
        // stays "100".
        QTest::newRow("one place") << 1234.5 << "1234.50"
                                   << "1234.50";
        QTest::newRow("whole") << 100.0 << "100"
                               << "100";
        // Cutting keeps the amount within the balance: 1234.56 can be withdrawn from 1234.567,
        // whereas rounding would give 1234.57, which is more than there is.
        QTest::newRow("a third place is cut") << 1234.567 << "1234.56"
                                              << "1234.56";
        // With nothing to withdraw the field opens empty, but asking for everything still writes
        // "0".
        QTest::newRow("nothing available") << 0.0 << ""
                                           << "0";
    }
    void plainAmounts()
    {
        QFETCH(double, available);
        QFETCH(QString, prefill);
        QFETCH(QString, all);
        Sheet s(earnings(available));
        QVERIFY(s.form);
        QCOMPARE(s.form->amount(), prefill);
        // Another amount is typed first, so withdrawAll() has to write the value itself; otherwise
        // the untouched prefill would satisfy the check.
        s.form->setAmount(QStringLiteral("7"));
        s.form->withdrawAll();
        QCOMPARE(s.form->amount(), all);
    }

    void amountChecks_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("instructorMinimum");
        QTest::addColumn<QString>("typed"); // "prefill" keeps what the sheet wrote
        QTest::addColumn<QString>("error");
        // The number expected in the body. It is read only in rows whose error is empty.
        QTest::addColumn<double>("sent");
        // The spaces are trimmed and the comma is read as a decimal point, so " 1,5 " is sent as
        // 1.5.
        QTest::newRow("a comma is a point") << 1500.0 << 0.0 << 0.0 << " 1,5 "
                                            << "" << 1.5;
        QTest::newRow("the prefill of 1234.567 passes") << 1234.567 << 100.0 << 0.0 << "prefill"
                                                        << "" << 1234.56;
        // 1234.57 is above 1234.567 by 0.003 and is refused, so the comparison uses the full
        // balance and not one rounded to two places.
        QTest::newRow("rounding up is above the balance")
            << 1234.567 << 100.0 << 0.0 << "1234.57"
            << "You can withdraw up to SAR 1234.57 (available balance)." << 0.0;
        // Both limits are inclusive: the whole balance passes here, and exactly the minimum passes
        // in the next row.
        QTest::newRow("equal to the balance") << 1500.0 << 100.0 << 0.0 << "1500.00"
                                              << "" << 1500.0;
        QTest::newRow("equal to the minimum") << 1500.0 << 100.0 << 0.0 << "100"
                                              << "" << 100.0;
        QTest::newRow("below the minimum") << 1500.0 << 100.0 << 0.0 << "99.99"
                                           << "Minimum payout is SAR 100.00." << 0.0;
        // 150 would satisfy the general minimum of 100, but the instructor's own 200 takes its
        // place.
        QTest::newRow("the instructor's minimum first") << 1500.0 << 100.0 << 200.0 << "150"
                                                        << "Minimum payout is SAR 200.00." << 0.0;
        QTest::newRow("an instructor minimum of 0 gives way") << 1500.0 << 100.0 << 0.0 << "50"
                                                              << "Minimum payout is SAR 100.00." << 0.0;
        QTest::newRow("no minimum at all") << 1500.0 << 0.0 << 0.0 << "0.01"
                                           << "" << 0.01;
        QTest::newRow("nothing available") << 0.0 << 0.0 << 0.0 << "10"
                                           << "You can withdraw up to SAR 0.00 (available balance)." << 0.0;
        // Zero is refused as invalid even where no minimum is set, while 0.01 passes under the
        // same limits.
        QTest::newRow("zero") << 1500.0 << 0.0 << 0.0 << "0"
                              << "Enter a valid amount." << 0.0;
        QTest::newRow("two points") << 1500.0 << 0.0 << 0.0 << "1.2.3"
                                    << "Enter a valid amount." << 0.0;
        QTest::newRow("empty") << 1500.0 << 0.0 << 0.0 << ""
                               << "Enter a valid amount." << 0.0;
    }
    void amountChecks()
    {
        QFETCH(double, available);
        QFETCH(double, minimum);
        QFETCH(double, instructorMinimum);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(double, sent);
        // The two minimums arrive by different replies: the general one with the earnings, the
        // instructor's with the payout methods.
        Sheet s(earnings(available, minimum), methods(instructorMinimum));
        QVERIFY(s.form);
        s.f.server().on("POST", "/api/v1/instructor/payouts", Reply::ok(Json{{"status", "pending"}}));
        // The bank's required fields are filled, so in the rows with an error the amount is the
        // only entry in the map.
        s.form->setChoice(QStringLiteral("bank_name"), QStringLiteral("snb"));
        s.form->setText(QStringLiteral("iban"), QStringLiteral("SA03"));
        if (typed != QLatin1String("prefill"))
            s.form->setAmount(typed);
        QSignalSpy finished(s.form, &kp::PayoutRequestForm::finished);
        s.form->submit();
        if (!error.isEmpty()) {
            // The checks run before anything is sent.
            QCOMPARE(s.form->errors(), (QVariantMap{{"amount", error}}));
            QVERIFY(!s.form->isBusy());
            QVERIFY(s.sent().isEmpty());
            return;
        }
        QVERIFY2(s.form->errors().isEmpty(), qPrintable(s.form->errors().value("amount").toString()));
        // The spy was made before submit(), and wait() needs a signal that comes after it is
        // called. It returns false if none arrives in time.
        QVERIFY(finished.wait());
        QCOMPARE(s.sent().size(), 1);
        // The fallback of -1 matches no row, so a body without an amount fails instead of passing
        // as 0.
        QCOMPARE(s.sent().first().value("amount", -1.0), sent);
    }

    void startsFromWhatIsSaved_data()
    {
        QTest::addColumn<Json>("saved");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("iban");
        // With no saved method the sheet starts on "bank" with its inputs empty.
        QTest::newRow("nothing saved") << Json::object() << "bank"
                                       << ""
                                       << "";
        // The bank details are loaded even though the wallet is the chosen method, so they are
        // there if the user switches to the bank.
        QTest::newRow("the saved wallet and details")
            << Json{{"method", "bkash"}, {"details", {{"bank_name", "rajhi"}, {"iban", "SA44"}}}} << "bkash"
            << "rajhi"
            << "SA44";
        // Saved values that no longer fit are dropped one by one: "paypal" gives way to "bank",
        // "hsbc" is not an option and leaves the choice empty, and a null IBAN becomes empty text.
        QTest::newRow("a method no longer offered, a choice not among the options")
            << Json{{"method", "paypal"}, {"details", {{"bank_name", "hsbc"}, {"iban", nullptr}}}} << "bank"
            << ""
            << "";
    }
    void startsFromWhatIsSaved()
    {
        QFETCH(Json, saved);
        QFETCH(QString, method);
        QFETCH(QString, bank);
        QFETCH(QString, iban);
        Sheet s(earnings(), methods(0, saved));
        QVERIFY(s.form);
        QCOMPARE(s.form->method(), method);
        QCOMPARE(s.form->choices().value("bank_name").toString(), bank);
        QCOMPARE(s.form->texts().value("iban").toString(), iban);
    }

    void everyErrorInOnePassThenTheBody()
    {
        Sheet s;
        QVERIFY(s.form);
        // The prefill alone is no draft; only the user's own typing makes the screen ask before it
        // is left.
        QVERIFY(!s.c->holdsDraft());
        s.f.server().on("POST", "/api/v1/instructor/payouts", Reply::ok(Json{{"status", "pending"}}));
        // 5000 is above the fixture's 1500, and both required bank fields are still empty, so
        // three errors have to appear together.
        s.form->setAmount(QStringLiteral("5000"));
        s.form->submit();
        QCOMPARE(s.form->errors(), (QVariantMap{{"amount", "You can withdraw up to SAR 1500.00 (available balance)."},
                                                {"bank_name", "This field is required."},
                                                {"iban", "This field is required."}}));
        // Typed over the prefill: the screen asks before it is left.
        QVERIFY(s.c->holdsDraft());

        // Switching methods clears the errors and keeps the text of a shared name.
        s.form->setText(QStringLiteral("account_name"), QStringLiteral("Khaled"));
        s.form->choose(QStringLiteral("bkash"));
        QVERIFY(s.form->errors().isEmpty());
        QCOMPARE(s.form->texts().value("account_name").toString(), QStringLiteral("Khaled"));
        s.form->submit();
        // The 5000 typed earlier is still there, so the amount fails again. Of the wallet's fields
        // only the phone is reported, since the bank's inputs no longer count. The map returns its
        // keys sorted.
        QCOMPARE(s.form->errors().keys(), (QStringList{"amount", "phone"}));

        s.form->choose(QStringLiteral("bank"));
        s.form->setChoice(QStringLiteral("bank_name"), QStringLiteral("rajhi"));
        // Only the outer spaces go: the one inside the IBAN is kept and sent. The account name is
        // blank once trimmed, so it counts as left empty.
        s.form->setText(QStringLiteral("iban"), QStringLiteral("  SA03 8000  "));
        s.form->setText(QStringLiteral("account_name"), QStringLiteral("   "));
        s.form->setAmount(QStringLiteral("250"));
        s.form->setNote(QStringLiteral(" Before Friday "));
        QSignalSpy finished(s.form, &kp::PayoutRequestForm::finished);
        s.form->submit();
        QVERIFY(finished.wait());
        // If nothing was sent this is a null value, and the key comparison next stops the test
        // before the lookups, which need an object.
        const Json body = s.sent().value(0);
        // An optional field left empty is not sent.
        QCOMPARE(keysOf(body), (QStringList{"amount", "method", "note", "bank_name", "iban"}));
        QCOMPARE(body.value("amount", 0.0), 250.0);
        QCOMPARE(QString::fromStdString(body.value("method", "")), QStringLiteral("bank"));
        QCOMPARE(QString::fromStdString(body.value("note", "")), QStringLiteral("Before Friday"));
        QCOMPARE(QString::fromStdString(body.value("bank_name", "")), QStringLiteral("rajhi"));
        QCOMPARE(QString::fromStdString(body.value("iban", "")), QStringLiteral("SA03 8000"));
    }

    void serverErrorsUnderTheirInputs_data()
    {
        QTest::addColumn<Json>("errors");
        QTest::addColumn<QVariantMap>("under");
        QTest::addColumn<QString>("general");
        QTest::newRow("the method is no input")
            << Json{{"method", {"Not offered any more."}}} << QVariantMap{} << "Not offered any more.";
        QTest::newRow("the amount") << Json{{"amount", {"Above your balance."}}}
                                    << QVariantMap{{"amount", "Above your balance."}} << "";
        QTest::newRow("the note") << Json{{"note", {"Too long."}}} << QVariantMap{{"note", "Too long."}} << "";
        // With the bank chosen, phone and coupon have no input on the sheet. The first such
        // message in the reply becomes the general error, so the phone's is shown and the coupon's
        // is not.
        QTest::newRow("another method's field is no input here")
            << Json{{"iban", {"Starts with SA."}}, {"phone", {"Wrong number."}}, {"coupon", "Expired."}}
            << QVariantMap{{"iban", "Starts with SA."}} << "Wrong number.";
        QTest::newRow("no errors: the message") << Json() << QVariantMap{} << "Payouts are paused.";
    }
    void serverErrorsUnderTheirInputs()
    {
        QFETCH(Json, errors);
        QFETCH(QVariantMap, under);
        QFETCH(QString, general);
        Sheet s;
        QVERIFY(s.form);
        Json reply{{"success", false}, {"message", "Payouts are paused."}};
        // The key is added only when the row has errors; without it the sheet falls back to the
        // reply's message.
        if (!errors.is_null())
            reply["errors"] = errors;
        s.f.server().on("POST", "/api/v1/instructor/payouts", Reply::json(reply, 422));
        s.form->setChoice(QStringLiteral("bank_name"), QStringLiteral("snb"));
        // The form's own checks let this IBAN through, so the request goes out and the refusal
        // comes from the server.
        s.form->setText(QStringLiteral("iban"), QStringLiteral("DE89"));
        s.form->submit();
        // submit() marks the form busy before it returns. Checking that first keeps the wait below
        // from ending at once on a form that never started sending.
        QVERIFY(s.form->isBusy());
        QVERIFY(Fixture::waitFor([&] { return !s.form->isBusy(); }));
        QCOMPARE(s.form->errors(), under);
        QCOMPARE(s.form->generalError(), general);
        // Refused: the figures are not read again, nothing is toasted.
        QCOMPARE(s.f.asked("GET", "/api/v1/instructor/earnings"), 1);
        QVERIFY(s.f.overlays->toastText().isEmpty());
    }
};

// Gives this file its own main(), so the payout tests run as a separate program. The moc include
// below belongs to the Q_OBJECT class defined above.
QTEST_MAIN(TestPayoutForm)
#include "tst_payout_form.moc"
