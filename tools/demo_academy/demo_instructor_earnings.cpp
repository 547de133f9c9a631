/*
 * Serves an instructor's balance, payout methods and payout requests from tables held in memory.
 * One shared Demo object owns the tables: its constructor fills them, and the three registered
 * handlers reach them through guarded(), which checks the account before the answer runs. Of the
 * handlers, request() alone changes state, adding a pending payout and replacing the saved method
 * and details. Because available() is worked out from the payout list on demand, the next
 * earnings() call already shows the smaller balance.
 */
#include "demo_academy/demo_instructor_earnings.h"
#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <memory>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

struct Both {
    std::string en;
    std::string ar;
    // The parameter's trailing underscore keeps it from hiding the member ar, which the body
    // returns.
    std::string in(bool ar_) const { return ar_ ? ar : en; }
};

// Accepts fractions of a day: 0.1 is 8640 seconds, so 2 hours 24 minutes ago.
std::string daysAgo(double days)
{
    const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(-qint64(days * 86400));
    // Integer division drops the seconds, so 10:15:42 becomes 10:15:00; the UTC spec makes the ISO
    // text end in Z.
    return QDateTime::fromSecsSinceEpoch(when.toSecsSinceEpoch() / 60 * 60, Qt::UTC)
        .toString(Qt::ISODate)
        .toStdString();
}

// "converted" repeats the amount, since both are in SAR and no rate is applied.
Json money(double amount, bool ar)
{
    // The locale is fixed to English so that both languages get Western digits, comma grouping and
    // two decimals: 1200 becomes "1,200.00", shown as "SAR 1,200.00" in English.
    const QString n = QLocale(QLocale::English).toString(amount, 'f', 2);
    const QString formatted = ar ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"currency", "SAR"}, {"converted", amount}, {"formatted", formatted.toStdString()}};
}

// The status decides whether the amount counts against the balance: pending, approved and paid do,
// rejected does not. An empty transactionId or processedAt means there is none yet.
struct Payout {
    double amount = 0;
    std::string status;
    std::string method;
    Json account; // field name -> value
    std::string transactionId;
    Both note;
    Both adminNote;
    std::string createdAt;
    std::string processedAt;
};

// For display only: no total is summed from sales, so adding one here does not move the balance.
struct Sale {
    Both course;
    double amount = 0;
    double daysAgo = 0;
};

// The name does three jobs: clients receive it, request() reads the body under it, and the
// payout's account stores the value under it.
struct Field {
    std::string name;
    Both label;
    std::string type;
    bool required = false;
    Both hint;
    std::vector<std::pair<std::string, Both>> options;
};

struct Method {
    std::string key;
    Both label;
    bool wallet = false;
    std::vector<Field> fields;
};

class Demo {
public:
    explicit Demo(std::function<Json(const Request &)> accountOf) : m_accountOf(std::move(accountOf))
    {
        const Both bankName{"Bank", "البنك"};
        const Both holder{"Account holder name", "اسم صاحب الحساب"};
        const Both email{"Account e-mail", "البريد الإلكتروني للحساب"};
        // Payouts refer to these entries by key, so renaming a key here without changing the
        // payouts below makes their label fall back to the raw key.
        m_methods = {
            {"bank",
             {"Bank transfer", "تحويل بنكي"},
             false,
             {{"bank_name",
               bankName,
               "select",
               true,
               {},
               {{"snb", {"Saudi National Bank", "البنك الأهلي السعودي"}},
                {"rajhi", {"Al Rajhi Bank", "مصرف الراجحي"}},
                {"riyad", {"Riyad Bank", "بنك الرياض"}},
                {"alinma", {"Alinma Bank", "مصرف الإنماء"}}}},
              {"account_name", holder, "text", true, {}, {}},
              {"iban", {"IBAN", "رقم الآيبان"}, "text", true, {"SA followed by 22 digits", "يبدأ بـ SA ثم 22 رقمًا"}, {}}}},
            {"paypal",
             {"PayPal", "باي بال"},
             false,
             {{"email", email, "email", true, {"The e-mail of your PayPal account", "بريد حسابك في باي بال"}, {}}}},
            {"stripe",
             {"Card (Stripe)", "بطاقة (Stripe)"},
             false,
             {{"email", email, "email", true, {}, {}}, {"account_name", holder, "text", false, {}, {}}}},
            {"bkash",
             {"bKash", "بي كاش"},
             true,
             {{"phone",
               {"Wallet number", "رقم المحفظة"},
               "phone",
               true,
               {"The number registered with the wallet", "الرقم المسجّل في المحفظة"},
               {}},
              {"account_name", holder, "text", false, {}, {}}}},
        };
        m_savedMethod = "bank";
        // Uses the field names of the bank method above, the same shape request() stores after a
        // successful payout.
        m_savedDetails = {
            {"bank_name", "snb"}, {"account_name", "Khaled Al-Muraje"}, {"iban", "SA0380000000608010167519"}};

        // Kept newest first, the order request() preserves by inserting at the front. Their
        // timestamps are fixed once, when the object is built.
        m_payouts = {
            {850,
             "pending",
             "bkash",
             {{"phone", "+966 55 123 4567"}},
             "",
             {"Before the end of the month, please.", "قبل نهاية الشهر من فضلكم."},
             {},
             daysAgo(1.2),
             ""},
            {1200,
             "approved",
             "bank",
             {{"bank_name", "snb"}, {"account_name", "Khaled Al-Muraje"}, {"iban", "SA0380000000608010167519"}},
             "",
             {},
             {"Scheduled with this week's transfers.", "مجدول مع تحويلات هذا الأسبوع."},
             daysAgo(6),
             ""},
            {2500,
             "paid",
             "bank",
             {{"bank_name", "snb"}, {"account_name", "Khaled Al-Muraje"}, {"iban", "SA0380000000608010167519"}},
             "TRX-2026-118734",
             {},
             {},
             daysAgo(24),
             daysAgo(21)},
            {400,
             "rejected",
             "paypal",
             {{"email", "khaled@example.com"}},
             "",
             {},
             {"PayPal payouts are not available in your country. Please choose a bank transfer.",
              "السحب عبر باي بال غير متاح في بلدك. يُرجى اختيار التحويل البنكي."},
             daysAgo(40),
             daysAgo(38)},
        };
        // The last number is an age in days, turned into a time on each earnings() call, so a sale
        // stays equally recent however long the server runs.
        m_sales = {
            {{"Cost Accounting", "محاسبة التكاليف"}, 149.5, 0.1},
            {{"Financial Accounting 101", "المحاسبة المالية 101"}, 99, 0.9},
            {{"Cost Accounting", "محاسبة التكاليف"}, 149.5, 2.5},
            {{"Financial Accounting 101", "المحاسبة المالية 101"}, 99, 4},
            {{"Cost Accounting", "محاسبة التكاليف"}, 119.6, 9},
        };
    }

    static void install(const std::shared_ptr<Demo> &d, AcademyServer &server)
    {
        // Each handler holds its own copy of the shared pointer, which keeps the Demo alive after
        // install() returns. The inner lambda may capture by reference because guarded() calls it
        // before returning.
        server.on("GET", QStringLiteral("/api/v1/instructor/earnings"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->earnings(r); }); });
        server.on("GET", QStringLiteral("/api/v1/payout-methods"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->methods(r); }); });
        server.on("POST", QStringLiteral("/api/v1/instructor/payouts"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->request(r); }); });
    }

private:
    static constexpr double kMinimum = 100;           // the academy's
    // The limit request() enforces and methods() reports; earnings() reports kMinimum instead.
    static constexpr double kInstructorMinimum = 200; // this instructor's own

    // Runs the answer only for a signed-in instructor; otherwise the callable is never invoked, so
    // a refused POST cannot touch the payouts.
    template <typename F> Reply guarded(const Request &r, F answer)
    {
        const Json user = m_accountOf(r);
        // Must come before the role check: value() throws on JSON that is not an object, and a
        // null record means nobody is signed in.
        if (!user.is_object())
            return demo::unauthenticated();
        if (!user.value("is_instructor", false))
            return demo::refused(403, arabic(r) ? "هذه الصفحة للمدرّبين فقط." : "Only instructors can see this.");
        return answer();
    }

    // Matches the status text exactly and gives 0 when no payout has it.
    double total(const char *status) const
    {
        double sum = 0;
        for (const Payout &p : m_payouts)
            if (p.status == status)
                sum += p.amount;
        return sum;
    }

    // The pointer goes into m_methods, which is filled only in the constructor, so it stays valid;
    // null means an unknown key.
    const Method *method(const std::string &key) const
    {
        for (const Method &m : m_methods)
            if (m.key == key)
                return &m;
        return nullptr;
    }

    Json payoutJson(const Payout &p, bool ar) const
    {
        const Method *m = method(p.method);
        // An unknown method shows its key as the label instead of failing.
        Json out = {{"amount", money(p.amount, ar)},
                    {"status", p.status},
                    {"method", p.method},
                    {"method_label", m ? m->label.in(ar) : p.method},
                    {"account", p.account}};
        // The transaction key is left out when empty, whereas the notes and processed_at below are
        // always present and become null.
        if (!p.transactionId.empty())
            out["transaction_id"] = p.transactionId;
        out["note"] = p.note.in(ar).empty() ? Json() : Json(p.note.in(ar));
        out["admin_note"] = p.adminNote.in(ar).empty() ? Json() : Json(p.adminNote.in(ar));
        out["created_at"] = p.createdAt;
        out["processed_at"] = p.processedAt.empty() ? Json() : Json(p.processedAt);
        return out;
    }

    // Amounts are formatted and texts chosen per request, so the same payout can be read in either
    // language.
    Reply earnings(const Request &r) const
    {
        const bool ar = arabic(r);
        Json payouts = Json::array();
        for (const Payout &p : m_payouts)
            payouts.push_back(payoutJson(p, ar));
        Json sales = Json::array();
        for (const Sale &s : m_sales)
            sales.push_back({{"course", s.course.in(ar)}, {"amount", money(s.amount, ar)}, {"at", daysAgo(s.daysAgo)}});
        // Approved money has not been paid yet, so it counts as pending: at the start 850 + 1200 =
        // 2050.
        const double pending = total("pending") + total("approved");
        return Reply::ok({{"total_earned", money(m_earned, ar)},
                          {"available", money(available(), ar)},
                          {"paid_out", money(total("paid"), ar)},
                          {"pending", money(pending, ar)},
                          {"min_payout", money(kMinimum, ar)},
                          {"recent_sales", sales},
                          {"payouts", payouts}});
    }

    // Open requests are held back as well as paid ones: 9486.75 - 2500 - 850 - 1200 = 4936.75 at
    // the start. The rejected 400 is not subtracted, so it stays available.
    double available() const { return m_earned - total("paid") - total("pending") - total("approved"); }

    Reply methods(const Request &r) const
    {
        const bool ar = arabic(r);
        Json list = Json::array();
        for (const Method &m : m_methods) {
            Json fields = Json::array();
            for (const Field &f : m.fields) {
                Json field = {{"name", f.name}, {"label", f.label.in(ar)}, {"type", f.type}, {"required", f.required}};
                if (!f.hint.in(ar).empty())
                    field["hint"] = f.hint.in(ar);
                // Options and hints are sent only where a field has them. The ordered JSON type
                // keeps the options in table order.
                if (!f.options.empty()) {
                    Json options = Json::object();
                    for (const auto &[key, label] : f.options)
                        options[key] = label.in(ar);
                    field["options"] = options;
                }
                fields.push_back(field);
            }
            list.push_back(
                {{"key", m.key}, {"label", m.label.in(ar)}, {"mobile_wallet", m.wallet}, {"fields", fields}});
        }
        return Reply::ok({{"methods", list},
                          {"saved", {{"method", m_savedMethod}, {"details", m_savedDetails}}},
                          {"instructor_min_payout", money(kInstructorMinimum, ar)}});
    }

    // Gathers all errors before answering, so one 422 reply can report the method, the amount and
    // several fields together. State changes only after that point.
    Reply request(const Request &r)
    {
        const bool ar = arabic(r);
        const Json body = r.json();
        // value() needs an object, so any other body counts as having no amount and fails the
        // number check below.
        const Json amountValue = body.is_object() ? body.value("amount", Json()) : Json();
        const std::string key = demo::textOf(body, "method");
        const Method *m = method(key);
        Json errors = Json::object();
        if (!m)
            errors["method"] =
                Json::array({ar ? "طريقة السحب المختارة غير متاحة." : "The selected payout method is not available."});
        // A number sent as text, such as "500", is not converted; it stays 0 here and is refused.
        const double amount = amountValue.is_number() ? amountValue.get<double>() : 0;
        // Rounds to two decimals before the limits are compared, and this rounded figure is the
        // one stored.
        const double cents = std::round(amount * 100) / 100;
        // The order picks the message. With 4936.75 available, 4936.76 exceeds the balance and
        // 199.99 is below the minimum; the tiny 1e-9 margin keeps floating-point error from
        // refusing the full 4936.75.
        if (!amountValue.is_number() || amount <= 0)
            errors["amount"] = Json::array({ar ? "أدخل مبلغًا صحيحًا." : "The amount must be a positive number."});
        else if (cents > available() + 1e-9)
            errors["amount"] =
                Json::array({ar ? "المبلغ يتجاوز رصيدك المتاح." : "The amount exceeds your available balance."});
        else if (cents < kInstructorMinimum)
            errors["amount"] =
                Json::array({ar ? "المبلغ أقل من الحد الأدنى للسحب." : "The amount is below your minimum payout."});
        // Filled from the chosen method's declared fields only, so other keys in the body are not
        // stored.
        Json account = Json::object();
        if (m) {
            for (const Field &f : m->fields) {
                const std::string value = demo::trimmed(demo::textOf(body, f.name.c_str()));
                if (!value.empty())
                    account[f.name] = value;
                else if (f.required)
                    errors[f.name] = Json::array({ar ? "هذا الحقل مطلوب." : "This field is required."});
            }
            // A blank value was never put into the account, so its "required" error is not
            // overwritten here.
            if (account.contains("iban") && account["iban"].get<std::string>().rfind("SA", 0) != 0)
                errors["iban"] = Json::array({ar ? "رقم الآيبان يبدأ بـ SA." : "An IBAN here starts with SA."});
        }
        if (!errors.empty())
            return demo::refused(422, ar ? "تحقق من البيانات المدخلة." : "The given data was invalid.", errors);
        Payout p;
        p.amount = cents;
        p.status = "pending";
        p.method = key;
        p.account = account;
        const std::string note = demo::trimmed(demo::textOf(body, "note"));
        // The instructor's own words have no translation, so both languages carry the same text.
        p.note = {note, note};
        p.createdAt = daysAgo(0);
        // Inserting at the front keeps the list newest first, and the pending status lowers
        // available() at once.
        m_payouts.insert(m_payouts.begin(), p);
        // The latest accepted request becomes the saved choice that methods() returns; a refused
        // one leaves the old choice in place.
        m_savedMethod = key;
        m_savedDetails = account;
        return Reply::ok(payoutJson(p, ar));
    }

    std::function<Json(const Request &)> m_accountOf;
    std::vector<Method> m_methods;
    std::string m_savedMethod;
    Json m_savedDetails;
    std::vector<Payout> m_payouts;
    std::vector<Sale> m_sales;
    // A fixed figure that request() never changes; balances move only through the payouts
    // subtracted from it.
    double m_earned = 9486.75;
};

} // namespace

void installDemoInstructorEarnings(AcademyServer &server, std::function<Json(const Request &request)> accountOf)
{
    Demo::install(std::make_shared<Demo>(std::move(accountOf)), server);
}

} // namespace kp::academy
