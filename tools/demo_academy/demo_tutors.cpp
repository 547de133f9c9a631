#include "demo_academy/demo_tutors.h"

#include "demo_academy/demo_common.h"
#include "demo_academy/demo_shop.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

struct Text {
    const char *en;
    const char *ar;
};

const Text kSubjects[] = {
    {"Financial accounting", "محاسبة مالية"},
    {"VAT", "ضريبة القيمة المضافة"},
    {"Excel", "Excel"},
    {"Cost accounting", "محاسبة التكاليف"},
    {"Zakat", "الزكاة"},
    {"IFRS", "المعايير الدولية IFRS"},
    {"Auditing", "المراجعة"},
    {"Financial analysis", "التحليل المالي"},
};

const Text kFirst[] = {{"Nora", "نورة"}, {"Khalid", "خالد"}, {"Reem", "ريم"},  {"Faisal", "فيصل"}, {"Huda", "هدى"},
                       {"Omar", "عمر"},  {"Lama", "لمى"},    {"Saad", "سعد"},  {"Maha", "مها"},    {"Yousef", "يوسف"},
                       {"Dana", "دانة"}, {"Majed", "ماجد"},  {"Abeer", "عبير"}};
const Text kLast[] = {{"Al-Harbi", "الحربي"},
                      {"Al-Mutairi", "المطيري"},
                      {"Al-Qahtani", "القحطاني"},
                      {"Al-Dosari", "الدوسري"},
                      {"Al-Shehri", "الشهري"}};
const Text kTitles[] = {{"CPA, ten years in audit", "محاسب قانوني، عشر سنوات في المراجعة"},
                        {"Tax consultant", "مستشار ضريبي"},
                        {"Financial controller", "مراقب مالي"},
                        {"SOCPA fellow and lecturer", "زميل الهيئة السعودية للمراجعين ومحاضر"},
                        {"", ""}};
const Text kAreas[] = {
    {"Riyadh — Al Olaya", "الرياض — العليا"}, {"Jeddah — Al Rawdah", "جدة — الروضة"}, {"Dammam", "الدمام"}, {"", ""}};

struct TutorSpec {
    long long id;
    Text first;
    Text last;
    Text title;
    const char *mode;
    Text area;
    int rate; // 0: free; negative: a "from" price of that size
    double rating;
    int students;
    int nextInHours; // 0: no open time
    std::vector<int> subjects;
};

std::vector<TutorSpec> tutors()
{
    std::vector<TutorSpec> list;
    const char *modes[] = {"online", "in_person", "both"};
    for (int i = 0; i < 25; ++i) {
        TutorSpec t;
        t.id = 501 + i;
        t.first = kFirst[i % 13];
        t.last = kLast[(i * 3) % 5];
        t.title = kTitles[i % 5];
        t.mode = modes[i % 3];
        t.area = std::string(t.mode) == "online" ? Text{"", ""} : kAreas[i % 3];
        t.rate = i % 7 == 6 ? 0 : i % 5 == 4 ? -(60 + i * 5) : 80 + (i * 37) % 170;
        t.rating = i % 6 == 5 ? 0 : 3.8 + (i % 12) * 0.1;
        t.students = i % 4 == 0 ? 1200 + i * 91 : 8 + i * 13;
        t.nextInHours = i % 5 == 3 ? 0 : 2 + (i * 7) % 90;
        const int count = 1 + (i % 6);
        for (int k = 0; k < count; ++k)
            t.subjects.push_back((i + k * 3) % 8);
        list.push_back(t);
    }
    return list;
}

std::string pick(const Request &r, Text t)
{
    return arabic(r) ? t.ar : t.en;
}

Json money(const Request &r, int amount)
{
    const QString n = QString::number(amount);
    const QString formatted = arabic(r) ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"converted", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
}

std::string name(const Request &r, const TutorSpec &t)
{
    return pick(r, t.first) + " " + pick(r, t.last);
}

Json card(const AcademyServer &server, const Request &r, const TutorSpec &t)
{
    const bool ar = arabic(r);
    Json j{{"id", t.id}, {"name", name(r, t)}};
    j["avatar"] =
        (server.origin().toString() + QStringLiteral("/demo/images/avatar-%1.png").arg(t.id % 7)).toStdString();
    j["title"] = *t.title.en ? Json(pick(r, t.title)) : Json();
    Json subjects = Json::array();
    for (int s : t.subjects)
        subjects.push_back(pick(r, kSubjects[s]));
    j["subjects"] = subjects;
    j["mode"] = t.mode;
    j["mode_label"] = std::string(t.mode) == "both" ? (ar ? "عن بُعد وحضوري" : "Online and in person") : "";
    j["location"] = *t.area.en ? Json(pick(r, t.area)) : Json();
    if (t.rate > 0)
        j["hourly_rate"] = money(r, t.rate);
    else
        j["from_price"] = money(r, -t.rate);
    j["rating"] = t.rating;
    j["students"] = t.students;
    j["next_slot_at"] =
        t.nextInHours ? Json(
            QDateTime::currentDateTimeUtc().addSecs(qint64(t.nextInHours) * 3600).toString(Qt::ISODate).toStdString())
                      : Json();
    return j;
}

bool contains(const std::string &text, const QString &needle)
{
    return QString::fromStdString(text).contains(needle, Qt::CaseInsensitive);
}

Reply list(const AcademyServer &server, const Request &r)
{
    const QString q = r.query.queryItemValue(QStringLiteral("q")).trimmed();
    const QString location = r.query.queryItemValue(QStringLiteral("location")).trimmed();
    const QString mode = r.query.queryItemValue(QStringLiteral("mode"));
    const QString sort = r.query.queryItemValue(QStringLiteral("sort"));
    bool hasRate = false;
    const double maxRate = r.query.queryItemValue(QStringLiteral("max_rate")).toDouble(&hasRate);
    std::vector<TutorSpec> found;
    for (const TutorSpec &t : tutors()) {
        if (!q.isEmpty()) {
            bool hit = contains(t.first.en, q) || contains(t.first.ar, q) || contains(t.last.en, q)
                       || contains(t.last.ar, q) || contains(t.title.en, q) || contains(t.title.ar, q);
            for (int s : t.subjects)
                hit = hit || contains(kSubjects[s].en, q) || contains(kSubjects[s].ar, q);
            if (!hit)
                continue;
        }
        if (!location.isEmpty() && !contains(t.area.en, location) && !contains(t.area.ar, location))
            continue;
        if (!mode.isEmpty() && t.mode != mode.toStdString() && std::string(t.mode) != "both")
            continue;
        if (hasRate && std::abs(t.rate) > maxRate)
            continue;
        found.push_back(t);
    }
    if (sort == QLatin1String("price_low") || sort == QLatin1String("price_high")) {
        const bool up = sort == QLatin1String("price_low");
        std::stable_sort(found.begin(), found.end(), [up](const TutorSpec &a, const TutorSpec &b) {
            return up ? std::abs(a.rate) < std::abs(b.rate) : std::abs(a.rate) > std::abs(b.rate);
        });
    } else if (sort == QLatin1String("newest")) {
        std::reverse(found.begin(), found.end());
    }
    const int perPage = 15;
    const int total = int(found.size());
    const int last = std::max(1, (total + perPage - 1) / perPage);
    const int page = std::clamp(r.query.queryItemValue(QStringLiteral("page")).toInt(), 1, last);
    Json items = Json::array();
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
        items.push_back(card(server, r, found[size_t(i)]));
    Json subjects = Json::array();
    for (const Text &s : kSubjects)
        subjects.push_back(pick(r, s));
    return Reply::ok(
               {{"data", items},
                {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}},
                {"subjects", subjects}})
        .after(std::chrono::milliseconds(250));
}

// A tutor's open times: three, a day apart from the next open time, an hour
// each (the last one ninety minutes, without an end for the first tutor),
// priced at the hourly rate; the first tutor's first time is free, so the
// demo learner can book one of each.
struct SlotSpec {
    long long id;
    long long tutorId;
    QDateTime start;
    std::optional<QDateTime> end;
    int price;
};

std::vector<SlotSpec> slotsOf(const TutorSpec &t)
{
    std::vector<SlotSpec> out;
    if (!t.nextInHours)
        return out;
    // Whole hours, so the times read as a tutor would publish them.
    QDateTime first = QDateTime::currentDateTimeUtc().addSecs(qint64(t.nextInHours) * 3600);
    first.setTime(QTime(first.time().hour(), 0));
    for (int k = 0; k < 3; ++k) {
        SlotSpec slot;
        slot.id = t.id * 10 + k + 1;
        slot.tutorId = t.id;
        slot.start = first.addDays(k);
        if (!(t.id == 501 && k == 2))
            slot.end = slot.start.addSecs(k == 2 ? 5400 : 3600);
        slot.price = t.id == 501 && k == 0 ? 0 : std::abs(t.rate);
        out.push_back(slot);
    }
    return out;
}

const Text kBios[] = {
    {"<p>I help accountants <b>pass their exams</b> and apply the standards at work.</p>",
     "<p>أساعد المحاسبين على <b>اجتياز اختباراتهم</b> وتطبيق المعايير في العمل.</p>"},
    {"Practical lessons with real ledgers and spreadsheets.", "دروس عملية على دفاتر وجداول حقيقية."},
};

class DemoTutorProfiles {
public:
    DemoTutorProfiles(AcademyServer &server, std::function<bool(const Request &)> signedIn)
        : m_server(server), m_signedIn(std::move(signedIn))
    {
    }

    Reply profile(const Request &r) const
    {
        const long long id = demo::idAt(r, 4);
        for (const TutorSpec &t : tutors()) {
            if (t.id != id)
                continue;
            Json j = card(m_server, r, t);
            const Text &bio = kBios[t.id % 2];
            j["bio"] = pick(r, bio);
            // Every third tutor writes an introduction of their own.
            j["intro"] = t.id % 3 == 0 ? Json(arabic(r) ? "<p>مرحبًا! لنبدأ من حيث تقف.</p>"
                                                       : "<p>Hello! We start from where you are.</p>")
                                       : Json(t.id % 3 == 1 ? "<p></p>" : "");
            Json times = Json::array();
            for (const SlotSpec &slot : slotsOf(t)) {
                if (m_reserved.count(slot.id))
                    continue;
                Json s{{"id", slot.id}, {"start_time", slot.start.toString(Qt::ISODate).toStdString()}};
                s["end_time"] = slot.end ? Json(slot.end->toString(Qt::ISODate).toStdString()) : Json();
                s["price"] = money(r, slot.price);
                times.push_back(s);
            }
            j["slots"] = times;
            return Reply::ok(j).after(std::chrono::milliseconds(250));
        }
        return demo::refused(404, arabic(r) ? "المدرّس غير موجود." : "Tutor not found.");
    }

    Reply reserve(const Request &r)
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        const bool ar = arabic(r);
        const long long id = demo::idAt(r, 5);
        for (const TutorSpec &t : tutors()) {
            for (const SlotSpec &slot : slotsOf(t)) {
                if (slot.id != id)
                    continue;
                if (!m_reserved.insert(slot.id).second)
                    return demo::refused(409, ar ? "حُجز هذا الموعد للتو. اختر موعدًا آخر."
                                                 : "This time was just booked. Choose another one.");
                if (slot.price <= 0)
                    return Reply::ok(Json{{"booking_id", slot.id}, {"requires_payment", false}});
                return Reply::ok(Json{
                    {"booking_id", slot.id}, {"requires_payment", true}, {"order_id", order(t, slot)}});
            }
        }
        return demo::refused(404, ar ? "الموعد غير موجود." : "Slot not found.");
    }

private:
    // A pending order for the session, paid through the shop's gateways.
    static long long order(const TutorSpec &t, const SlotSpec &slot)
    {
        DemoShopState &shop = demoShop();
        const long long id = shop.nextOrder++;
        const double price = slot.price;
        const double tax = price * 15 / 100;
        const Json title{{"ar", "جلسة خاصة مع " + std::string(t.first.ar) + " " + t.last.ar},
                         {"en", "Private session with " + std::string(t.first.en) + " " + t.last.en}};
        shop.orders.push_back(
            Json{{"id", id},
                 {"order_no", "KP-" + std::to_string(id)},
                 {"subtotal", price},
                 {"discount", 0.0},
                 {"tax", tax},
                 {"total", price + tax},
                 {"paid_total", 0.0},
                 {"shipping_total", 0.0},
                 {"tax_name", {{"ar", "ضريبة القيمة المضافة"}, {"en", "VAT"}}},
                 {"base_currency", "SAR"},
                 {"paid_currency", nullptr},
                 {"payment_status", "pending"},
                 {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                 {"items", Json::array({Json{{"course", {{"title", title}}}, {"total", price}, {"quantity", 1}}})},
                 {"payment", nullptr}});
        return id;
    }

    AcademyServer &m_server;
    std::function<bool(const Request &)> m_signedIn;
    std::set<long long> m_reserved;
};

} // namespace

void installDemoTutors(AcademyServer &server, std::function<bool(const Request &)> signedIn)
{
    server.on("GET", QStringLiteral("/api/v1/tutors"), [&server](const Request &r) { return list(server, r); });
    auto profiles = std::make_shared<DemoTutorProfiles>(server, std::move(signedIn));
    server.on("GET", QStringLiteral("/api/v1/tutors/*"), [profiles](const Request &r) { return profiles->profile(r); });
    server.on("POST", QStringLiteral("/api/v1/bookings/slots/*"),
              [profiles](const Request &r) { return profiles->reserve(r); });
}

} // namespace kp::academy
