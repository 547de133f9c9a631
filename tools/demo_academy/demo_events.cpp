/*
 * Serves a fixed table of events as JSON and keeps the registrations made during the run. A list,
 * a detail and a register handler share one state object; the first two build each event through
 * the same card function, so a successful registration shows up in the next read of either.
 * Registration first requires a signed-in request, then finds the event by id, turns away past
 * ones and branches on how the event is paid for. Dates are offsets from the current day, so the
 * upcoming events stay upcoming whenever the server runs.
 */
#include "demo_academy/demo_events.h"

#include "demo_academy/demo_common.h"
#include "demo_academy/demo_shop.h"

#include <QDateTime>

#include <memory>
#include <set>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

// Both pointers must be non-null, since pick() turns one into a std::string; a text that is absent
// is written as "", as in the webinar's location.
struct Text {
    const char *en;
    const char *ar;
};

// Decides what enrol() answers. Free and Held record the registration at once, Order answers 402
// while an order is pending, and Outside answers 402 with a payment address and records nothing.
// Held also makes a signed-in user registered before any request.
enum class Pay { Free, Order, Outside, Held };

struct EventSpec {
    long long id;
    const char *slug;
    Text title;
    const char *type;
    Text location;
    // Days from today; a negative value marks a past event, which the list hides by default and
    // enrol() refuses.
    int inDays;
    int hour;
    int hours; // 0: no end time
    double price;
    Pay pay;
    int seats;
    int registrations;
    int picture;
    Text about;
};

// Ids and slugs must both stay unique: the detail page searches by slug, registration by id, and
// each takes the first match.
const EventSpec kEvents[] = {
    {1, "year-end-qa", {"Live Q&A: closing the year", "جلسة مباشرة: إقفال السنة المالية"}, "live_session",
     {"Online", "عبر الإنترنت"}, 5, 17, 1, 0, Pay::Free, 200, 86, 1,
     {"Bring your year-end questions: cut-off, accruals, stock counts and the auditors' requests.",
      "أحضر أسئلتك عن إقفال السنة: فصل الفترات والمستحقات وجرد المخزون وطلبات المراجعين."}},
    {2, "zakat-workshop", {"Workshop: Zakat calculation", "ورشة: حساب الزكاة"}, "workshop",
     {"Riyadh — Business Gate, hall 3", "الرياض — بوابة الأعمال، القاعة 3"}, 12, 16, 3, 149, Pay::Held, 40, 31, 2,
     {"A hands-on session on building the zakat base from a real balance sheet.",
      "جلسة تطبيقية لبناء الوعاء الزكوي من ميزانية حقيقية."}},
    {3, "ifrs16-webinar", {"Webinar: IFRS 16 leases in practice", "ندوة: عقود الإيجار وفق المعيار 16"}, "webinar",
     {"", ""}, 20, 18, 0, 99, Pay::Outside, 0, 143, 4,
     {"Right-of-use assets, lease liabilities and the journal entries, step by step.",
      "أصول حق الاستخدام والتزامات الإيجار والقيود المحاسبية خطوة بخطوة."}},
    {4, "ifrs17-workshop", {"IFRS 17 in practice — live workshop", "المعيار IFRS 17 عمليًا — ورشة مباشرة"}, "workshop",
     {"Online", "عبر الإنترنت"}, 27, 15, 2, 120, Pay::Order, 60, 18, 3,
     {"Insurance contracts under IFRS 17: the building blocks and a worked example.",
      "عقود التأمين وفق المعيار IFRS 17: المكونات الأساسية ومثال محلول."}},
    {5, "budget-2026", {"Budgeting for 2026", "إعداد موازنة 2026"}, "webinar", {"Online", "عبر الإنترنت"}, -30, 18, 0, 0,
     Pay::Free, 0, 312, 5,
     {"How to build a driver-based budget your managers will actually use.",
      "كيف تبني موازنة قائمة على المحركات يستخدمها المديرون فعلاً."}},
};

std::string pick(const Request &r, Text t)
{
    return arabic(r) ? t.ar : t.en;
}

// The hour must stay within 0 to 23 for QTime to be valid. That also limits an event's start plus
// its length: 16 and 3 give an end at 19:00, but an event running past midnight cannot be
// expressed this way.
std::string isoIn(int days, int hour)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0), Qt::UTC).toString(Qt::ISODate).toStdString();
}

// The formatted text is rounded to whole riyals while "amount" keeps the exact number: 149 gives
// "SAR 149" in English.
Json money(const Request &r, double amount)
{
    const QString n = QString::number(amount, 'f', 0);
    const QString formatted = arabic(r) ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
}

class Demo {
public:
    Demo(AcademyServer &server, std::function<bool(const Request &)> signedIn)
        : m_server(server), m_signedIn(std::move(signedIn))
    {
    }

    // Each handler holds its own shared_ptr copy, so the state lives as long as any of the
    // handlers does.
    static void install(const std::shared_ptr<Demo> &demo, AcademyServer &server)
    {
        server.on("GET", QStringLiteral("/api/v1/events"), [demo](const Request &r) { return demo->list(r); });
        server.on("GET", QStringLiteral("/api/v1/events/*"), [demo](const Request &r) { return demo->one(r); });
        server.on("POST", QStringLiteral("/api/v1/events/*/register"),
                  [demo](const Request &r) { return demo->enrol(r); });
    }

private:
    bool registered(const Request &r, const EventSpec &e) const
    {
        // Signed-out requests are never registered, even for the Held event, so card() leaves the
        // meeting address out for them.
        return m_signedIn(r) && (e.pay == Pay::Held || m_registered.count(e.id) > 0);
    }

    Json card(const Request &r, const EventSpec &e) const
    {
        Json j{{"id", e.id}, {"title", pick(r, e.title)}, {"slug", e.slug}, {"event_type", e.type}};
        j["image"] = (m_server.origin().toString() + QStringLiteral("/demo/home/event-%1.png").arg(e.picture)).toStdString();
        // An empty English text stands for no location in either language and is sent as null, not
        // as "".
        j["location"] = *e.location.en ? Json(pick(r, e.location)) : Json();
        j["start_time"] = isoIn(e.inDays, e.hour);
        j["end_time"] = e.hours ? Json(isoIn(e.inDays, e.hour + e.hours)) : Json();
        j["price"] = money(r, e.price);
        j["is_free"] = e.price == 0;
        j["max_participants"] = e.seats;
        // The table's number is a starting value; a registration made in this run adds one. The
        // set holds an id once, so repeated requests do not raise it again: 86 becomes 87 and
        // stays there.
        j["registrations_count"] = e.registrations + (m_registered.count(e.id) ? 1 : 0);
        j["is_registered"] = registered(r, e);
        if (registered(r, e))
            j["meeting_url"] = "https://meet.example.com/kavim-" + std::string(e.slug);
        return j;
    }

    Reply list(const Request &r) const
    {
        // Only the exact value "false" brings in past events. Without the parameter the list has
        // four events; with upcoming=false it also has the one from 30 days ago.
        const bool upcoming = r.query.queryItemValue(QStringLiteral("upcoming")) != QLatin1String("false");
        Json items = Json::array();
        for (const EventSpec &e : kEvents)
            if (!upcoming || e.inDays >= 0)
                items.push_back(card(r, e));
        const int count = int(items.size());
        return Reply::ok(
                   {{"data", items},
                    {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 20}, {"total", count}}}})
            .after(std::chrono::milliseconds(250));
    }

    Reply one(const Request &r) const
    {
        // Takes what follows the last slash, so "/api/v1/events/zakat-workshop" gives
        // "zakat-workshop". A path ending in a slash gives an empty slug, matches no event and
        // ends in the 404.
        const std::string slug = r.path.section(QLatin1Char('/'), -1).toStdString();
        for (const EventSpec &e : kEvents) {
            if (slug != e.slug)
                continue;
            Json j = card(r, e);
            const bool ar = arabic(r);
            j["description"] = "<p>" + pick(r, e.about) + "</p><h3>" + (ar ? "لمن هذه الفعالية" : "Who it is for") +
                               "</h3><ul><li>" + (ar ? "المحاسبون والمراجعون" : "Accountants and auditors") + "</li><li>" +
                               (ar ? "طلاب الشهادات المهنية" : "Candidates for professional certificates") +
                               "</li></ul>";
            return Reply::ok(j).after(std::chrono::milliseconds(200));
        }
        return demo::refused(404, arabic(r) ? "الفعالية غير موجودة." : "Event not found.");
    }

    Reply enrol(const Request &r)
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        // The id is the fourth segment of "/api/v1/events/{id}/register"; the detail route has the
        // slug in that place.
        const long long id = demo::idAt(r, 4);
        for (const EventSpec &e : kEvents) {
            if (e.id != id)
                continue;
            const bool ar = arabic(r);
            if (e.inDays < 0)
                return demo::refused(422, ar ? "انتهت هذه الفعالية." : "This event has ended.");
            switch (e.pay) {
            case Pay::Free:
            case Pay::Held:
                m_registered.insert(e.id);
                return Reply::ok(Json{{"registered", true}});
            case Pay::Order:
                // The first pending order goes back with the 402 and nothing is recorded, so the
                // client has to send the registration again once no order is pending; that second
                // request passes the loop and is recorded.
                for (const Json &order : demoShop().orders) {
                    if (order.value("payment_status", "") == "pending")
                        return Reply::json(Json{{"success", false},
                                                {"message", ar ? "يلزم الدفع لإتمام التسجيل." : "Payment is required."},
                                                {"order", demo::localized(order, ar)}},
                                           402);
                }
                m_registered.insert(e.id); // the workshop's order was paid
                return Reply::ok(Json{{"registered", true}});
            case Pay::Outside:
                return Reply::json(Json{{"success", false},
                                        {"message", ar ? "يلزم الدفع لإتمام التسجيل." : "Payment is required."},
                                        {"url", "https://checkout.example.com/events/" + std::string(e.slug)}},
                                   402);
            }
        }
        return demo::refused(404, arabic(r) ? "الفعالية غير موجودة." : "Event not found.");
    }

    // Held by reference, so the server must outlive this object; card() asks it for the origin to
    // build absolute image addresses.
    AcademyServer &m_server;
    std::function<bool(const Request &)> m_signedIn;
    // Ids of events registered in this run, kept in memory only. Held events count as registered
    // without being in it.
    std::set<long long> m_registered;
};

} // namespace

void installDemoEvents(AcademyServer &server, std::function<bool(const Request &)> signedIn)
{
    Demo::install(std::make_shared<Demo>(server, std::move(signedIn)), server);
}

} // namespace kp::academy
