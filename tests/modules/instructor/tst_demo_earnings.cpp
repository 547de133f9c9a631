// The demo academy's earnings and payouts through the real repository, in
// both languages: a payout in every status, the methods with every field
// type, and a request for the whole balance kept as pending with its method
// and details saved.
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/repositories/instructor_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "modules/instructor/payout_request_form.h"
#include "support/demo_session.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

// Each test signs in, reads through the repository and compares what comes back. The payout
// request is the only one that changes anything, and it reads the balance before and after. init()
// gives each test a session of its own, so sign-in is repeated where it is needed.
class TestDemoEarnings : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    kp::InstructorRepository repository;

    // Logs in through the session's client, hands the returned token to the network side and then
    // stores the locale. Each step is awaited, so requests made after it returns run as this user
    // and in this language.
    void signIn(const char *email, const QString &language)
    {
        const Json body = {{"email", email}, {"password", kp::academy::DemoAcademy::kDemoPassword}};
        const Json reply = await(s->client->post(QStringLiteral("/login"), body));
        s->net->signIn(QString::fromStdString(reply["token"].get<std::string>()));
        await(s->net->storage->setLocale(language));
    }

private slots:
    void init() { s = std::make_unique<kp::test::DemoSession>(); }
    void cleanup() { s.reset(); }

    void onlyForInstructors()
    {
        // No one is signed in yet, hence 401. After a learner signs in the refusal turns into 403:
        // known, but not allowed.
        QCOMPARE(awaitFailure<ApiException>(repository.earnings()).statusCode().value_or(0), 401);
        signIn(kp::academy::DemoAcademy::kDemoEmail, QStringLiteral("en"));
        QCOMPARE(awaitFailure<ApiException>(repository.payoutMethods()).statusCode().value_or(0), 403);
    }

    void everyStatusAndFieldType_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void everyStatusAndFieldType()
    {
        QFETCH(QString, language);
        signIn(kp::academy::DemoAcademy::kInstructorEmail, language);
        const kp::InstructorEarnings e = await(repository.earnings());
        QSet<QString> statuses;
        bool trx = false, adminNote = false;
        for (const kp::Payout &p : e.payouts) {
            statuses << p.status;
            // One payout with a transaction id and one with an admin note are enough; they need
            // not be the same payout.
            trx = trx || p.transactionId.has_value();
            adminNote = adminNote || p.adminNote.has_value();
        }
        QCOMPARE(statuses, (QSet<QString>{"pending", "approved", "paid", "rejected"}));
        QVERIFY(trx && adminNote);
        QVERIFY(!e.recentSales.isEmpty());
        const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        // The pattern covers the basic Arabic block. Comparing with the language checks both ways:
        // Arabic letters must appear in "ar" and must not appear in "en".
        QCOMPARE(e.recentSales.first().course->contains(arabic), language == QLatin1String("ar"));

        const kp::PayoutMethods m = await(repository.payoutMethods());
        QSet<QString> types;
        bool wallet = false;
        for (const kp::PayoutMethodOption &o : m.methods) {
            wallet = wallet || o.mobileWallet;
            // Gathered over the fields of all methods, so a type counts even if a single method
            // uses it.
            for (const kp::PayoutField &field : o.fields)
                types << field.type;
        }
        QCOMPARE(types, (QSet<QString>{"select", "text", "email", "phone"}));
        QVERIFY(wallet);
        QVERIFY(m.savedMethod && !m.savedDetails.isEmpty());
        // The instructor's own minimum must differ from the general one, so a page that mixes up
        // the two would show it.
        QVERIFY(m.instructorMinPayout.amount > e.minPayout.amount);
    }

    // "Withdraw all" with the saved bank details, as the sheet sends it.
    void requestingTheWholeBalance()
    {
        signIn(kp::academy::DemoAcademy::kInstructorEmail, QStringLiteral("en"));
        const kp::InstructorEarnings before = await(repository.earnings());
        // The balance passes through the payout form's plain text and back to a number before it
        // is sent. The phone is left out at first to provoke the refusal below.
        Json body = {{"amount", kp::payout::plain(before.available.amount).toDouble()}, {"method", "bkash"}};
        // The wallet asks for its number first.
        const ApiException missing = awaitFailure<ApiException>(repository.requestPayout(body));
        QCOMPARE(missing.statusCode().value_or(0), 422);
        // The error has to be filed under the field's own name, which is what lets a form show it
        // beside that field.
        QVERIFY(missing.errors() && missing.errors()->contains("phone"));
        body["phone"] = "+966 55 000 1111";
        const kp::Payout sent = await(repository.requestPayout(body));
        QCOMPARE(sent.status, QStringLiteral("pending"));
        const kp::InstructorEarnings after = await(repository.earnings());
        // The pending payout already takes the money out of the available balance, so it drops to
        // exactly 0. The refused attempt before it took nothing, or the amount below would not
        // match.
        QCOMPARE(after.available.amount, 0.0);
        // The new payout is expected at the front of the list.
        QCOMPARE(after.payouts.first().amount.amount, before.available.amount);
        // The method used for the request is now the saved one, without a separate call to save
        // it.
        QCOMPARE(await(repository.payoutMethods()).savedMethod.value_or(QString()), QStringLiteral("bkash"));
    }
};

QTEST_MAIN(TestDemoEarnings)
#include "tst_demo_earnings.moc"
