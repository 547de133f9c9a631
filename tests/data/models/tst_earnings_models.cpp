// Reading earnings, sales, payouts and payout methods: value in, field out.
#include "data/models/earnings.h"
#include "data/view.h"

#include <QTest>

using namespace kp;
using view::row;

namespace {

// Maps a field name to a function that prints the field; a row picks its entry by that name. The
// two lists have no single printable value, so hand-written entries turn each into one text, which
// also makes their order part of the check.
const view::Fields<InstructorEarnings> earningsFields = {
    VIEW_FIELD(InstructorEarnings, totalEarned),
    VIEW_FIELD(InstructorEarnings, available),
    VIEW_FIELD(InstructorEarnings, paidOut),
    VIEW_FIELD(InstructorEarnings, pending),
    VIEW_FIELD(InstructorEarnings, minPayout),
    {QStringLiteral("sales"),
     [](const InstructorEarnings &e) {
         QStringList s;
         // One sale prints as course@amount@time and sales are joined by semicolons, so texts used
         // in the rows should avoid both signs.
         for (const EarningSale &x : e.recentSales)
             s.append(view::of(x.course) + '@' + view::of(x.amount.amount) + '@' + view::of(x.at));
         return s.join(';');
     }},
    {QStringLiteral("payouts"),
     [](const InstructorEarnings &e) {
         QStringList s;
         // The status alone is enough to show order and the default; the other payout fields have
         // their own table below.
         for (const Payout &p : e.payouts)
             s.append(p.status);
         return s.join(',');
     }},
};

const view::Fields<Payout> payoutFields = {
    VIEW_FIELD(Payout, amount),      VIEW_FIELD(Payout, status),    VIEW_FIELD(Payout, method),
    VIEW_FIELD(Payout, methodLabel), VIEW_FIELD(Payout, account),   VIEW_FIELD(Payout, transactionId),
    VIEW_FIELD(Payout, note),        VIEW_FIELD(Payout, adminNote), VIEW_FIELD(Payout, createdAt),
    VIEW_FIELD(Payout, processedAt),
};

const view::Fields<PayoutMethods> methodsFields = {
    VIEW_FIELD(PayoutMethods, savedMethod),
    VIEW_FIELD(PayoutMethods, savedDetails),
    VIEW_FIELD(PayoutMethods, instructorMinPayout),
    {QStringLiteral("methods"),
     [](const PayoutMethods &m) {
         QStringList s;
         // Prints key, label, wallet flag and the number of fields, as in bank:Bank:false:2. The
         // fields themselves are tested through fieldFields.
         for (const PayoutMethodOption &o : m.methods)
             s.append(o.key + ':' + o.label + ':' + view::of(o.mobileWallet) + ':' + QString::number(o.fields.size()));
         return s.join(',');
     }},
};

const view::Fields<PayoutField> fieldFields = {
    VIEW_FIELD(PayoutField, name),     VIEW_FIELD(PayoutField, label), VIEW_FIELD(PayoutField, type),
    VIEW_FIELD(PayoutField, required), VIEW_FIELD(PayoutField, hint),  VIEW_FIELD(PayoutField, options),
};

} // namespace

// Each reading test hands a field table and a fromJson function to view::check(), and each failure
// test hands only the function to view::checkFails(). The rows come from the matching _data slot,
// so a new field needs an entry in the table before a row can name it.
class TestEarningsModels : public QObject {
    Q_OBJECT
private slots:
    void earnings_data()
    {
        view::columns();
        // Money must be an object here: a bare 120 is dropped to zero without an error. The
        // membership plan price in the course tests does accept a bare number.
        row("available bare number is zero", R"({"available": 120})", "available", "0||0|");
        row("available object", R"({"available": {"amount": 120, "currency": "USD", "formatted": "$120"}})",
            "available", "120|USD|0|$120");
        row("min payout missing", R"({})", "minPayout", "0||0|");
        // The second sale has only a course, which shows the defaults: 7 becomes text, the amount
        // is 0 and the time is none. A date without a time is read as midnight.
        row("sales in order", R"({"recent_sales": [{"course": "Tax", "amount": {"amount": 5}, "at": "2026-01-02"},
                                                   {"course": 7}]})",
            "sales", "Tax@5@2026-01-02T00:00:00.000L;7@0@none");
        row("payouts in order", R"({"payouts": [{"status": "paid"}, {}]})", "payouts", "paid,pending");
        // An answer that is no object at all reads like an empty one and does not fail.
        row("not an object", R"([1, 2])", "totalEarned", "0||0|");
        row("not an object: no payouts", R"("x")", "payouts", "");
    }
    void earnings() { view::check(earningsFields, &InstructorEarnings::fromJson); }

    void earningsFails_data()
    {
        view::failColumns();
        QTest::newRow("recent sales an object") << QByteArray(R"({"recent_sales": {"a": 1}})");
        QTest::newRow("a payout not an object") << QByteArray(R"({"payouts": [{}, 3]})");
        // Inside a money object the amount is strict, so the text "5" fails, although a bare
        // number in place of the object is let through as zero.
        QTest::newRow("money with text amount") << QByteArray(R"({"pending": {"amount": "5"}})");
    }
    void earningsFails() { view::checkFails(&InstructorEarnings::fromJson); }

    void payout_data()
    {
        view::columns();
        row("status missing is pending", R"({})", "status", "pending");
        row("status null is pending", R"({"status": null})", "status", "pending");
        // Missing and null both become pending, but an empty status was sent as such and is kept.
        row("empty status kept", R"({"status": ""})", "status", "");
        // Account entries keep their order, numbers become text, and null becomes an empty value
        // instead of dropping the key.
        row("account number and null kept", R"({"account": {"iban": "EG12", "number": 5, "branch": null}})", "account",
            "iban=EG12,number=5,branch=");
        row("account a list", R"({"account": ["EG12"]})", "account", "");
        // An empty transaction id means none, while an empty note, two rows below, stays an empty
        // text.
        row("empty transaction id is none", R"({"transaction_id": ""})", "transactionId", "none");
        row("transaction id", R"({"transaction_id": "TX9"})", "transactionId", "TX9");
        row("empty note kept", R"({"note": ""})", "note", "");
        row("admin note", R"({"admin_note": "Sent"})", "adminNote", "Sent");
        row("method", R"({"method": "bank", "method_label": "Bank"})", "methodLabel", "Bank");
        row("amount bare number is zero", R"({"amount": 50})", "amount", "0||0|");
        row("processed at", R"({"processed_at": "2026-04-01T12:00:00Z"})", "processedAt", "2026-04-01T12:00:00.000Z");
    }
    void payout() { view::check(payoutFields, &Payout::fromJson); }

    void payoutMethods_data()
    {
        view::columns();
        // The second method has no label and no fields: the label prints as nothing between two
        // colons and the count is 0.
        row("methods", R"({"methods": [{"key": "bank", "label": "Bank", "fields": [{}, {}]},
                                       {"key": "wallet", "mobile_wallet": true}]})",
            "methods", "bank:Bank:false:2,wallet::true:0");
        row("saved", R"({"saved": {"method": "bank", "details": {"iban": "EG1", "swift": null, "n": 3}}})",
            "savedDetails", "iban=EG1,swift=,n=3");
        row("saved method", R"({"saved": {"method": "bank"}})", "savedMethod", "bank");
        // An empty saved method counts as none, so callers need only one check for nothing saved.
        row("saved method empty", R"({"saved": {"method": ""}})", "savedMethod", "none");
        row("saved not an object: no method", R"({"saved": "bank"})", "savedMethod", "none");
        row("saved not an object: no details", R"({"saved": ["x"]})", "savedDetails", "");
        row("details not an object", R"({"saved": {"details": "x"}})", "savedDetails", "");
        row("own minimum", R"({"instructor_min_payout": {"amount": 25}})", "instructorMinPayout", "25||0|");
        row("own minimum bare number is zero", R"({"instructor_min_payout": 25})", "instructorMinPayout", "0||0|");
        row("not an object", R"(null)", "methods", "");
    }
    void payoutMethods() { view::check(methodsFields, &PayoutMethods::fromJson); }

    void payoutField_data()
    {
        view::columns();
        row("type missing is text", R"({})", "type", "text");
        row("type kept", R"({"type": "select"})", "type", "select");
        // Only JSON true makes a field required; the text "true" does not, and it raises no error.
        row("required only for true", R"({"required": "true"})", "required", "false");
        row("empty hint is none", R"({"hint": ""})", "hint", "none");
        // With an object, the key is the stored choice and the value its label, in the order sent.
        row("options object in order", R"({"options": {"cib": "CIB Bank", "nbe": "National Bank"}})", "options",
            "cib=CIB Bank,nbe=National Bank");
        row("options object with a number label", R"({"options": {"1": 1, "2": null}})", "options", "1=1,2=");
        // With a list, each entry serves as both key and label, and a repeat is dropped, so a, b,
        // a gives two options.
        row("options list, repeats once", R"({"options": ["a", "b", "a"]})", "options", "a=a,b=b");
        row("options list of numbers", R"({"options": [1, 2.5]})", "options", "1=1,2.5=2.5");
        row("options null", R"({"options": null})", "options", "");
    }
    void payoutField() { view::check(fieldFields, &PayoutField::fromJson); }

    void payoutFieldFails_data()
    {
        view::failColumns();
        // Options may be an object, a list or null; text, numbers and truth values fail instead of
        // giving an empty choice.
        QTest::newRow("options a text") << QByteArray(R"({"options": "a,b"})");
        QTest::newRow("options a number") << QByteArray(R"({"options": 3})");
        QTest::newRow("options true") << QByteArray(R"({"options": true})");
    }
    void payoutFieldFails() { view::checkFails(&PayoutField::fromJson); }

    void payoutMethodsFailOnBadField()
    {
        // One bad field fails the whole answer.
        QVERIFY_THROWS_EXCEPTION(
            FormatError, PayoutMethods::fromJson(view::parse(R"({"methods": [{"fields": [{"options": "x"}]}]})")));
        // The same holds when fields is no list: the error passes up through the method to the
        // whole answer.
        QVERIFY_THROWS_EXCEPTION(FormatError, PayoutMethods::fromJson(view::parse(R"({"methods": [{"fields": 1}]})")));
    }
};

QTEST_GUILESS_MAIN(TestEarningsModels)
#include "tst_earnings_models.moc"
