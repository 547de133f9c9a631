#include "demo_academy/demo_tutors.h"

#include "demo_academy/demo_common.h"

#include <QDateTime>

#include <algorithm>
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
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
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

} // namespace

void installDemoTutors(AcademyServer &server)
{
    server.on("GET", QStringLiteral("/api/v1/tutors"), [&server](const Request &r) { return list(server, r); });
}

} // namespace kp::academy
