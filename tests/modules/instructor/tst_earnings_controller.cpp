// The earnings controller over the fake academy: the payout methods fetched
// once and kept until a request succeeds, a failed or empty fetch opening no
// sheet, the button's busy state, a failed reload keeping the figures, and a
// request that goes on after its sheet was closed.
#include "earnings_fixture.h"

#include "framework/translation_table.h"

using namespace earnings_test;

namespace {

// Fills the bank's required fields so the form sends.
void fillBank(kp::PayoutRequestForm *form)
{
    // Both values go in by field name: the bank as the value of a choice, the IBAN as free text. A
    // field left empty would be refused by the form itself, and no request would reach the server.
    form->setChoice(QStringLiteral("bank_name"), QStringLiteral("snb"));
    form->setText(QStringLiteral("iban"), QStringLiteral("SA03 8000"));
}

} // namespace

// Each test builds its own fixture, so request counts and toasts start afresh. A slot whose name
// ends in _data supplies the rows for the slot of the same name.
class TestEarningsController : public QObject {
    Q_OBJECT
private slots:
    // The table is one shared instance, so the language is set before each test and each data row.
    // The toasts below are compared with their English words.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void methodsAreKeptUntilARequestSucceeds()
    {
        // Three presses, traced by the count of method requests: the first fetches (1), the second
        // after a plain close uses what was kept (still 1), the third after an accepted request
        // fetches again (2).
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(earnings()));
        f.server().on("GET", "/api/v1/payout-methods", Reply::ok(methods()));
        f.server().on("POST", "/api/v1/instructor/payouts", Reply::ok(Json{{"amount", 1500}, {"status", "pending"}}));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->hasEarnings(); }));

        c->requestPayout();
        QVERIFY(f.sheetForm());
        QCOMPARE(f.asked("GET", "/api/v1/payout-methods"), 1);
        f.closeSheet();
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));

        // Closed without sending: the next press opens at once.
        c->requestPayout();
        kp::PayoutRequestForm *form = f.sheetForm();
        QVERIFY(form);
        QCOMPARE(f.asked("GET", "/api/v1/payout-methods"), 1);
        fillBank(form);
        // The spy is connected before submit(), so the signal is caught however soon the form
        // finishes.
        QSignalSpy finished(form, &kp::PayoutRequestForm::finished);
        form->submit();
        QVERIFY(finished.wait());
        // The earnings were read again before the sheet was told.
        QCOMPARE(f.asked("GET", "/api/v1/instructor/earnings"), 2);
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Payout request submitted."));
        // The accepted request makes the controller drop its kept methods, which is why the next
        // press has to fetch them again.
        QVERIFY(!c->methods());
        f.closeSheet(true);
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));

        c->requestPayout();
        QVERIFY(f.sheetForm());
        QCOMPARE(f.asked("GET", "/api/v1/payout-methods"), 2);
    }

    void aFetchThatGivesNothingOpensNoSheet_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("asksAgain");
        // The reply has both a general message and an error under a key. The toast is expected to
        // show the error's own words, not "Refused".
        QTest::newRow("refused") << Json{{"success", false},
                                         {"message", "Refused"},
                                         {"errors", {{"payouts", {"Payouts are paused this week."}}}}}
                                 << 422 << "Payouts are paused this week." << 1;
        // A successful reply whose list is empty, otherwise the same as the usual one. It counts
        // as fetched, so the next press asks the server nothing.
        Json none = methods();
        none["methods"] = Json::array();
        QTest::newRow("no methods") << Json{{"success", true}, {"data", none}} << 200
                                    << "No payout methods are available. Please contact the admin." << 0;
    }
    void aFetchThatGivesNothingOpensNoSheet()
    {
        QFETCH(Json, reply);
        QFETCH(int, status);
        QFETCH(QString, toast);
        // Serves twice: as a flag for which branch the second press takes, and as the number of
        // extra requests that press makes.
        QFETCH(int, asksAgain);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(earnings()));
        // The single reply is used up by the first fetch, and the standing route answers from then
        // on. In the refused row the second press therefore gets real methods and opens the sheet.
        f.server().once("GET", "/api/v1/payout-methods", Reply::json(reply, status));
        f.server().on("GET", "/api/v1/payout-methods", Reply::ok(methods()));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->hasEarnings(); }));
        c->requestPayout();
        // The fetch runs on after requestPayout() returns, so its toast is awaited first. Checked
        // earlier, the empty modal would prove nothing.
        QVERIFY(Fixture::waitFor([&] { return f.overlays->toastText() == toast; }));
        QVERIFY(f.overlays->isToastError());
        QVERIFY(f.overlays->modal().isEmpty());
        QVERIFY(!c->isBusy());
        // A failed fetch is asked again; a list without methods is kept as it came.
        const int serial = f.overlays->toastSerial();
        c->requestPayout();
        if (asksAgain) {
            QVERIFY(f.sheetForm());
        } else {
            // The second toast has the same words as the first, so the text can't show that it
            // came again. The growing serial does.
            QVERIFY(Fixture::waitFor([&] { return f.overlays->toastSerial() > serial; }));
            QCOMPARE(f.overlays->toastText(), toast);
            QVERIFY(f.overlays->modal().isEmpty());
        }
        // Refused: 1 + 1 = 2 requests. No methods: 1 + 0 = 1.
        QCOMPARE(f.asked("GET", "/api/v1/payout-methods"), 1 + asksAgain);
    }

    void theButtonIsBusyWhileTheMethodsCome()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(earnings()));
        f.server().on("GET", "/api/v1/payout-methods", Reply::ok(methods()));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->hasEarnings(); }));
        // Held only after the earnings have come, so the one reply kept back is that of the
        // methods and the busy state lasts long enough to be seen.
        f.server().hold();
        c->requestPayout();
        QVERIFY(c->isBusy());
        // A press while busy must be dropped. Had it been sent, the count at the end would be 2.
        c->requestPayout();
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 1; }));
        f.server().release();
        QVERIFY(f.sheetForm());
        QVERIFY(!c->isBusy());
        QCOMPARE(f.asked("GET", "/api/v1/payout-methods"), 1);
    }

    void aFailedReloadKeepsTheFigures()
    {
        Fixture f;
        // The replies come in the order registered: the load on opening gets a 503, the second
        // load the figure 1500, and each later one a 503 again.
        f.server().once("GET", "/api/v1/instructor/earnings",
                        Reply::json(Json{{"success", false}, {"message", "Server busy"}}, 503));
        f.server().once("GET", "/api/v1/instructor/earnings", Reply::ok(earnings(1500)));
        f.server().on("GET", "/api/v1/instructor/earnings",
                      Reply::json(Json{{"success", false}, {"message", "Server busy"}}, 503));
        auto *c = f.open();
        // Waits for the end of loading and not for earnings, because this first load fails and
        // hasEarnings() stays false.
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QVERIFY(!c->hasEarnings());
        QVERIFY(!c->errorText().isEmpty());
        // Nothing to request from before the earnings came.
        c->requestPayout();
        QCOMPARE(f.asked("GET", "/api/v1/payout-methods"), 0);

        // await() runs the load to its end, so the state can be checked right after it without
        // polling.
        kp::test::await(c->load());
        QVERIFY(c->hasEarnings() && c->errorText().isEmpty());
        kp::test::await(c->load());
        QVERIFY(!c->isLoading());
        // The failed third load leaves the 1500 of the second in place and sets the error beside
        // it: figures and error text can be present together.
        QCOMPARE(c->earnings()->available.amount, 1500.0);
        QVERIFY(!c->errorText().isEmpty());
    }

    void aRequestGoesOnWhenItsSheetCloses()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/earnings", Reply::ok(earnings()));
        f.server().on("GET", "/api/v1/payout-methods", Reply::ok(methods()));
        f.server().on("POST", "/api/v1/instructor/payouts", Reply::ok(Json{{"amount", 1500}, {"status", "pending"}}));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->hasEarnings(); }));
        c->requestPayout();
        // The form is deleted during this test. A QPointer turns null when that happens, where a
        // plain pointer would be left dangling.
        QPointer<kp::PayoutRequestForm> form = f.sheetForm();
        QVERIFY(form);
        fillBank(form);
        f.server().hold();
        form->submit();
        QVERIFY(form->isBusy());
        // The request has to be at the server before the sheet closes, so that the form goes away
        // with its request still under way.
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 1; }));
        f.closeSheet();
        form->release(); // as the sheet does once its items are gone
        // Only once the form is gone is the reply let through, which leaves the controller to
        // finish the request without it.
        QVERIFY(Fixture::waitFor([&] { return form.isNull(); }));
        f.server().release();
        // The reload after the accepted request, once it too was answered.
        QVERIFY(Fixture::waitFor([&] {
            // Released on each poll, since the reload is sent only after the first reply has been
            // handled and may be held in its turn. The expected 2 is the load on opening plus this
            // reload.
            f.server().release();
            return f.asked("GET", "/api/v1/instructor/earnings") == 2 && !c->isLoading();
        }));
        QVERIFY(Fixture::waitFor([&] { return f.overlays->toastText() == "Payout request submitted."; }));
        QCOMPARE(f.asked("POST", "/api/v1/instructor/payouts"), 1);
        // The kept methods are dropped here too, though no form was left to report the success.
        QVERIFY(!c->methods());
    }
};

// The class is declared in this .cpp file, so the moc output has to be included here, after the
// class it describes.
QTEST_MAIN(TestEarningsController)
#include "tst_earnings_controller.moc"
