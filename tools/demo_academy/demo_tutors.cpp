/*
 * Serves the demo academy's tutor pages: a searchable tutor list, a tutor's profile with open
 * times, and the booking pages for a learner and for an instructor. Tutors and their times are not
 * stored: tutors() and slotsOf() work them out again on each request, from fixed arithmetic and
 * the current clock. What requests change is kept in one DemoTutorProfiles object shared by the
 * handlers, mostly as sets of ids laid over that generated data. Reserving a priced time also puts
 * a pending order into the shop's shared state, and the reply hands its id back for payment.
 * installDemoTutors() at the end ties the routes to these methods.
 */
#include "demo_academy/demo_tutors.h"

#include "demo_academy/demo_common.h"
#include "demo_academy/demo_shop.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

// An English and Arabic pair of pointers to string literals, so copies are cheap and may outlive
// the function that returned them. Where a text may be missing both sides are "", which is why
// callers test only the English one.
struct Text {
    const char *en;
    const char *ar;
};

// TutorSpec::subjects holds indexes into this array, and tutors() wraps them with a literal 8, so
// the length here and that number have to change together.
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

// tutors() wraps this array at 13 and kLast at 5. The two lengths share no factor, so a pair of
// names could repeat only after 65 tutors.
const Text kFirst[] = {{"Nora", "نورة"}, {"Khalid", "خالد"}, {"Reem", "ريم"},  {"Faisal", "فيصل"}, {"Huda", "هدى"},
                       {"Omar", "عمر"},  {"Lama", "لمى"},    {"Saad", "سعد"},  {"Maha", "مها"},    {"Yousef", "يوسف"},
                       {"Dana", "دانة"}, {"Majed", "ماجد"},  {"Abeer", "عبير"}};
const Text kLast[] = {{"Al-Harbi", "الحربي"},
                      {"Al-Mutairi", "المطيري"},
                      {"Al-Qahtani", "القحطاني"},
                      {"Al-Dosari", "الدوسري"},
                      {"Al-Shehri", "الشهري"}};
// The empty last entry gives every fifth tutor no title, which card() sends as null.
const Text kTitles[] = {{"CPA, ten years in audit", "محاسب قانوني، عشر سنوات في المراجعة"},
                        {"Tax consultant", "مستشار ضريبي"},
                        {"Financial controller", "مراقب مالي"},
                        {"SOCPA fellow and lecturer", "زميل الهيئة السعودية للمراجعين ومحاضر"},
                        {"", ""}};
const Text kAreas[] = {
    {"Riyadh — Al Olaya", "الرياض — العليا"}, {"Jeddah — Al Rawdah", "جدة — الروضة"}, {"Dammam", "الدمام"}, {"", ""}};

// One generated tutor. The sign of rate carries meaning, so code that needs the size of the price
// takes std::abs(rate).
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

// Builds the same 25 tutors, ids 501 to 525, on each call. The remainders use different divisors
// so that the optional parts (title, place, rating, open time) go missing in different
// combinations.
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
        // Online tutors have no place, so a location search cannot find them. Index 1 (Jeddah)
        // goes to "in_person" and index 2 (Dammam) to "both".
        t.area = std::string(t.mode) == "online" ? Text{"", ""} : kAreas[i % 3];
        // Every seventh tutor is free, every fifth has a "from" price and the others an hourly
        // rate of 80 to 249. For i = 6 the rate is 0, for i = 4 it is -(60 + 20) = -80, and for i
        // = 5 it is 80 + 185 % 170 = 95.
        t.rate = i % 7 == 6 ? 0 : i % 5 == 4 ? -(60 + i * 5) : 80 + (i * 37) % 170;
        // Every sixth tutor has a rating of 0; the others run from 3.8 to 4.8.
        t.rating = i % 6 == 5 ? 0 : 3.8 + (i % 12) * 0.1;
        t.students = i % 4 == 0 ? 1200 + i * 91 : 8 + i * 13;
        // For i = 3, 8, 13 and so on there is no open time. Otherwise the value is at least 2,
        // which slotsOf() relies on when it rounds down to the hour.
        t.nextInHours = i % 5 == 3 ? 0 : 2 + (i * 7) % 90;
        // One to six subjects. Steps of 3 around 8 entries do not meet the same entry twice within
        // eight steps, so a tutor has no duplicates: i = 5 gives 5, 0, 3, 6, 1, 4.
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

// The amount is a whole number of riyals and "converted" repeats it, as the demo works in one
// currency. Only the formatted text depends on the language.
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

// The tutor object used by both the list and the profile, which adds its own keys to it. A missing
// title, place or next time is sent as null, not as an empty text.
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
    // Just one of the two price keys is present. A free tutor takes the second branch too and gets
    // a "from_price" with amount 0.
    if (t.rate > 0)
        j["hourly_rate"] = money(r, t.rate);
    else
        j["from_price"] = money(r, -t.rate);
    j["rating"] = t.rating;
    j["students"] = t.students;
    // Counted from the moment of the request, so it moves forward with the clock. The factor is
    // widened to qint64 before the multiplication because addSecs() takes 64-bit seconds.
    j["next_slot_at"] =
        t.nextInHours ? Json(
            QDateTime::currentDateTimeUtc().addSecs(qint64(t.nextInHours) * 3600).toString(Qt::ISODate).toStdString())
                      : Json();
    return j;
}

// Ignores case. An empty needle would match any text, so list() tests for an empty search before
// it calls this.
bool contains(const std::string &text, const QString &needle)
{
    return QString::fromStdString(text).contains(needle, Qt::CaseInsensitive);
}

// Filters first, then sorts, then cuts out the page, so the totals count the matches and the order
// runs across pages. The filters add up: a tutor has to pass each one that was given.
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
            // The search looks at both languages whatever the request's language is, so an Arabic
            // word also finds tutors on the English page. First and last name are tested apart, so
            // a search for the full name matches neither.
            bool hit = contains(t.first.en, q) || contains(t.first.ar, q) || contains(t.last.en, q)
                       || contains(t.last.ar, q) || contains(t.title.en, q) || contains(t.title.ar, q);
            for (int s : t.subjects)
                hit = hit || contains(kSubjects[s].en, q) || contains(kSubjects[s].ar, q);
            if (!hit)
                continue;
        }
        if (!location.isEmpty() && !contains(t.area.en, location) && !contains(t.area.ar, location))
            continue;
        // A tutor who does "both" passes whichever mode is asked for.
        if (!mode.isEmpty() && t.mode != mode.toStdString() && std::string(t.mode) != "both")
            continue;
        // hasRate is false when the parameter is missing or not a number, and then no limit
        // applies. The size of the rate is compared, so a "from" price of 80 (stored as -80)
        // passes a limit of 100 but not one of 70.
        if (hasRate && std::abs(t.rate) > maxRate)
            continue;
        found.push_back(t);
    }
    // The stable sort keeps tutors with equal prices in id order, so they do not change places
    // between pages. Any other sort value except "newest" leaves the order of tutors().
    if (sort == QLatin1String("price_low") || sort == QLatin1String("price_high")) {
        const bool up = sort == QLatin1String("price_low");
        std::stable_sort(found.begin(), found.end(), [up](const TutorSpec &a, const TutorSpec &b) {
            return up ? std::abs(a.rate) < std::abs(b.rate) : std::abs(a.rate) > std::abs(b.rate);
        });
    } else if (sort == QLatin1String("newest")) {
        // Ids rise in the generated order, so reversing it puts the highest id first.
        std::reverse(found.begin(), found.end());
    }
    const int perPage = 15;
    const int total = int(found.size());
    // Rounds up, so 25 matches give (25 + 14) / 15 = 2 pages. At least one page is reported even
    // without matches, which also keeps the bounds of the clamp below in order.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    // A missing or unreadable page becomes 0 and is raised to 1; a page past the end becomes the
    // last one.
    const int page = std::clamp(r.query.queryItemValue(QStringLiteral("page")).toInt(), 1, last);
    Json items = Json::array();
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
        items.push_back(card(server, r, found[size_t(i)]));
    // The whole subject list, not just the subjects found, so the choices stay the same while a
    // filter is on.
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

// Ids depend only on the tutor and the position, while the start times follow the clock. Whatever
// has to last between requests is therefore kept by id, as m_reserved does. A tutor without an
// open time gets an empty list.
std::vector<SlotSpec> slotsOf(const TutorSpec &t)
{
    std::vector<SlotSpec> out;
    if (!t.nextInHours)
        return out;
    // Whole hours, so the times read as a tutor would publish them.
    QDateTime first = QDateTime::currentDateTimeUtc().addSecs(qint64(t.nextInHours) * 3600);
    // At 10:40 with two hours to go this turns 12:40 into 12:00. Less than an hour is cut off and
    // the wait is at least two hours, so the first slot still lies ahead.
    first.setTime(QTime(first.time().hour(), 0));
    for (int k = 0; k < 3; ++k) {
        SlotSpec slot;
        // Tutor 501 gets 5011 to 5013 and tutor 502 gets 5021 to 5023. The last digit stays within
        // 1 to 3, so tutors cannot share an id, and overview() can use 5019 for its past slot.
        slot.id = t.id * 10 + k + 1;
        slot.tutorId = t.id;
        slot.start = first.addDays(k);
        if (!(t.id == 501 && k == 2))
            slot.end = slot.start.addSecs(k == 2 ? 5400 : 3600);
        // A "from" price is charged at its size. A free tutor's slots all cost 0, so reserve()
        // asks no payment for them.
        slot.price = t.id == 501 && k == 0 ? 0 : std::abs(t.rate);
        out.push_back(slot);
    }
    return out;
}

// One text with markup and one without, so a client has to show both kinds. profile() picks by id:
// even ids get the first.
const Text kBios[] = {
    {"<p>I help accountants <b>pass their exams</b> and apply the standards at work.</p>",
     "<p>أساعد المحاسبين على <b>اجتياز اختباراتهم</b> وتطبيق المعايير في العمل.</p>"},
    {"Practical lessons with real ledgers and spreadsheets.", "دروس عملية على دفاتر وجداول حقيقية."},
};

// Holds what the demo learner and the demo instructor have changed, in memory only, so a new
// object starts afresh. It keeps a reference to the server, which therefore has to outlive it.
class DemoTutorProfiles {
public:
    DemoTutorProfiles(AcademyServer &server, std::function<bool(const Request &)> signedIn,
                      std::function<Json(const Request &)> accountOf)
        : m_server(server), m_signedIn(std::move(signedIn)), m_accountOf(std::move(accountOf))
    {
        // These slots are fixed once, when the object is made, unlike the learner's side, which is
        // worked out again on each request.
        const QDateTime hour = wholeHour(QDateTime::currentDateTimeUtc());
        // Riyadh is UTC+3: open tomorrow evening and in three days, one
        // reserved the day after tomorrow, one gone unbooked yesterday.
        m_ownSlots = {{kOwnFirst, hour.addDays(1), 150, false},
                      {kOwnFirst + 1, hour.addDays(3), 0, false},
                      {kOwnFirst + 2, hour.addDays(2).addSecs(2 * 3600), 200, true},
                      {kOwnFirst + 3, hour.addDays(-1), 150, false}};
        // Only the time of day is replaced, in UTC: 15:00 is 18:00 in Riyadh, 7:00 is 10:00, 13:00
        // is 16:00 and 8:00 is 11:00.
        m_ownSlots[0].start.setTime(QTime(15, 0));
        m_ownSlots[1].start.setTime(QTime(7, 0));
        m_ownSlots[2].start.setTime(QTime(13, 0));
        m_ownSlots[3].start.setTime(QTime(8, 0));
    }

    // Needs no sign-in. It takes card() as its base and adds the biography, the introduction and
    // the times that are still free.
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
                // A reserved time disappears from the profile, whereas overview() still lists it
                // with "is_reserved" set.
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

    // Finds the slot by generating the slots of all tutors again. The time is taken as soon as it
    // is found, before any payment, and stays taken until act() gives it back.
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
                // insert() tests and records in one step: its second value is false when the id
                // was there already, so a repeated request gets a 409 and makes no second order.
                if (!m_reserved.insert(slot.id).second)
                    return demo::refused(409, ar ? "حُجز هذا الموعد للتو. اختر موعدًا آخر."
                                                 : "This time was just booked. Choose another one.");
                if (slot.price <= 0)
                    return Reply::ok(Json{{"booking_id", slot.id}, {"requires_payment", false}});
                return Reply::ok(
                    Json{{"booking_id", slot.id}, {"requires_payment", true}, {"order_id", order(t, slot)}});
            }
        }
        return demo::refused(404, ar ? "الموعد غير موجود." : "Slot not found.");
    }

    // The demo learner's overview: sample sessions in every status (one live
    // now, one waiting for payment), the times they reserved, and the open
    // times of the first tutors, one of them already past.
    Reply overview(const Request &r)
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        if (isInstructor(r))
            return instructorOverview(r);
        const bool ar = arabic(r);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const std::vector<TutorSpec> all = tutors();
        Json bookings = Json::array();
        for (const SampleBooking &b : samples()) {
            const TutorSpec &t = all[size_t(b.tutor)];
            // The samples themselves are constant; what the learner did is laid over them here. A
            // cancelled id wins over a completed one if it is in both sets.
            std::string status = b.status;
            if (m_cancelled.count(b.id))
                status = "cancelled";
            else if (m_completed.count(b.id))
                status = "completed";
            // Payment and the status message apply only while a session is still ahead or running,
            // so cancelling the payable sample also clears its "requires_payment".
            const bool open = status == "awarded" || status == "in_progress";
            Json j{
                {"id", b.id},
                {"title", ar ? "جلسة خاصة: " + std::string(b.topic.ar) : "Private session: " + std::string(b.topic.en)},
                {"status", status},
                {"status_label", pick(r, labelOf(status, b.paying && open))},
                {"status_message", open ? pick(r, b.message) : ""},
                {"start_time", when(now.addSecs(qint64(b.startMinutes) * 60))},
                {"end_time", when(now.addSecs(qint64(b.startMinutes + 60) * 60))},
                {"instructor", {{"id", t.id}, {"name", name(r, t)}}},
                {"student", {{"id", kLearner}, {"name", ar ? "سارة أحمد" : "Sara Ahmed"}}},
                {"requires_payment", b.paying && open},
                {"can_complete", status == "in_progress"},
                {"can_join", status == "in_progress"},
                {"can_cancel", status == "awarded"}};
            j["order_id"] = b.paying ? Json(payOrder(all[size_t(b.tutor)])) : Json();
            bookings.push_back(j);
        }
        // Reserved ids carry no other data, so each booking is put together again from the slot
        // that has the same id. A slot given back in act() drops out of this list by itself.
        for (const TutorSpec &t : all)
            for (const SlotSpec &slot : slotsOf(t))
                if (m_reserved.count(slot.id))
                    bookings.push_back(
                        Json{{"id", slot.id},
                             {"title", ar ? "جلسة خاصة مع " + name(r, t) : "Private session with " + name(r, t)},
                             {"status", "awarded"},
                             {"status_label", pick(r, labelOf("awarded", false))},
                             {"start_time", when(slot.start)},
                             {"end_time", slot.end ? Json(when(*slot.end)) : Json()},
                             {"instructor", {{"id", t.id}, {"name", name(r, t)}}},
                             {"student", {{"id", kLearner}, {"name", ar ? "سارة أحمد" : "Sara Ahmed"}}},
                             {"can_cancel", true}});
        // The open times of the first tutors, or of the one asked for.
        bool filtered = false;
        // filtered becomes true only if the parameter is a number, so a missing one shows the
        // first tutors together. An id outside those tutors leaves the slot list empty.
        const long long only = r.query.queryItemValue(QStringLiteral("instructor_id")).toLongLong(&filtered);
        Json open = Json::array();
        Json instructors = Json::array();
        const TutorSpec &first = all.front();
        if (!filtered || only == first.id)
            open.push_back(slotJson(r, first, 5019, now.addSecs(-3 * 3600), first.rate, false));
        for (size_t i = 0; i < 3; ++i) {
            // Added before the filter is applied, so the choice of instructors stays complete
            // while one of them is selected.
            instructors.push_back(Json{{"id", all[i].id}, {"name", name(r, all[i])}});
            if (filtered && only != all[i].id)
                continue;
            for (const SlotSpec &slot : slotsOf(all[i]))
                open.push_back(slotJson(r, all[i], slot.id, slot.start, slot.price, m_reserved.count(slot.id) > 0));
        }
        return Reply::ok(Json{{"slots", open},
                              {"bookings", bookings},
                              {"instructors", instructors},
                              {"is_student", true},
                              {"is_instructor", false}})
            .after(std::chrono::milliseconds(250));
    }

    // One handler for three verbs, told apart by the last part of the path. "join" only returns an
    // address and changes nothing.
    Reply act(const Request &r)
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        const bool ar = arabic(r);
        const long long id = demo::idAt(r, 4);
        const QString verb = r.path.section(QLatin1Char('/'), -1);
        if (verb == QLatin1String("join"))
            return Reply::ok(Json{
                {"join_url", (m_server.origin().toString() + QStringLiteral("/demo-live/%1").arg(id)).toStdString()}});
        if (verb == QLatin1String("complete"))
            m_completed.insert(id);
        else
            m_cancelled.insert(id);
        // Frees a slot the learner had reserved, so it can be booked again. For a sample session
        // the id is not in the set and this does nothing; the sets filled above change its status
        // instead.
        m_reserved.erase(id);
        return Reply::ok(Json{{"message", ar ? "تم." : "Done."}});
    }

    // POST "/instructor/slots": the times as UTC texts ("2027-01-05T15:00"),
    // a start still to come, at most eight hours long.
    Reply publish(const Request &r)
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        const bool ar = arabic(r);
        if (!isInstructor(r))
            return demo::refused(403, ar ? "هذه الخدمة للمدرّبين فقط." : "Only instructors can publish slots.");
        const Json body = r.json();
        const auto at = [&](const char *key) {
            QDateTime t = QDateTime::fromString(QString::fromStdString(demo::textOf(body, key)),
                                                QStringLiteral("yyyy-MM-ddTHH:mm"));
            // Sets the zone without converting: the text "15:00" stays 15:00 and is now read as
            // UTC, whatever the zone of the machine. An unreadable text remains invalid and is
            // refused below.
            t.setTimeZone(QTimeZone::utc());
            return t;
        };
        const QDateTime start = at("start_time");
        const QDateTime end = at("end_time");
        // Validity is tested first, since comparing invalid times would mean nothing. An end equal
        // to the start is refused; exactly eight hours (28800 seconds) is accepted.
        if (!start.isValid() || !end.isValid() || start <= QDateTime::currentDateTimeUtc() || end <= start
            || start.secsTo(end) > 8 * 3600)
            return demo::refused(
                422, ar ? "البيانات المرسلة غير صحيحة." : "The given data was invalid.",
                Json{{"start_time", Json::array({ar ? "اختر موعدًا قادمًا لا يزيد على ثماني ساعات."
                                                    : "Choose a future time of at most eight hours."})}});
        for (const OwnSlot &slot : m_ownSlots)
            if (slot.start < end && start < slot.end())
                return demo::refused(
                    422, ar ? "البيانات المرسلة غير صحيحة." : "The given data was invalid.",
                    Json{{"start_time", Json::array({ar ? "يتداخل هذا الموعد مع موعد آخر لك."
                                                        : "This time overlaps another of your slots."})}});
        const double price = body.value("price", 0.0);
        // The price becomes a whole number and loses its fraction, so 99.5 is kept as 99; without
        // a price the slot is free.
        OwnSlot slot{m_nextOwn++, start, int(price), false};
        slot.length = int(start.secsTo(end));
        m_ownSlots.push_back(slot);
        return Reply::ok(ownSlotJson(r, slot));
    }

    // DELETE "/instructor/slots/{id}": an open slot of the demo instructor's.
    Reply removeSlot(const Request &r)
    {
        if (!m_signedIn(r))
            return demo::unauthenticated();
        const bool ar = arabic(r);
        const long long id = demo::idAt(r, 5);
        for (auto it = m_ownSlots.begin(); it != m_ownSlots.end(); ++it) {
            // Someone who is not an instructor fails this test for every slot and gets the same
            // 404 as for an unknown id.
            if (it->id != id || !isInstructor(r))
                continue;
            if (it->reserved)
                return demo::refused(409, ar ? "هذا الموعد محجوز ولا يمكن إزالته."
                                             : "This slot is booked and cannot be removed.");
            // erase() makes the iterator unusable, so the method returns straight away instead of
            // going on with the loop.
            m_ownSlots.erase(it);
            return Reply::ok(Json{{"message", ar ? "أُزيل الموعد." : "Slot removed."}});
        }
        return demo::refused(404, ar ? "الموعد غير موجود." : "Slot not found.");
    }

private:
    // length comes last and has a default, so the short lists in the constructor give one-hour
    // slots. The end is worked out from start and length, so moving start, as the constructor
    // does, moves the end with it.
    struct OwnSlot {
        long long id;
        QDateTime start;
        int price;
        bool reserved;
        int length = 3600; // seconds
        QDateTime end() const { return start.addSecs(length); }
    };
    static constexpr long long kOwnFirst = 7001;
    static constexpr long long kInstructor = 1002;

    static QDateTime wholeHour(QDateTime t)
    {
        t.setTime(QTime(t.time().hour(), 0));
        return t;
    }

    // Without an account function everybody counts as a learner; the test comes first because
    // calling an empty std::function throws.
    bool isInstructor(const Request &r) const
    {
        return m_accountOf && demo::isInstructor(m_accountOf(r));
    }

    Json ownSlotJson(const Request &r, const OwnSlot &slot) const
    {
        return Json{
            {"id", slot.id},
            {"instructor", {{"id", kInstructor}, {"name", arabic(r) ? "د. خالد المراجع" : "Dr. Khalid Al-Muraje"}}},
            {"start_time", when(slot.start)},
            {"end_time", when(slot.end())},
            {"price", slot.price},
            {"currency", "SAR"},
            {"is_reserved", slot.reserved}};
    }

    // The demo instructor's side: the sessions learners booked with them and
    // their own slots, open, reserved and past.
    Reply instructorOverview(const Request &r) const
    {
        const bool ar = arabic(r);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const std::string me = ar ? "د. خالد المراجع" : "Dr. Khalid Al-Muraje";
        struct Taught {
            long long id;
            Text student;
            Text topic;
            const char *status;
            int startMinutes;
        };
        const Taught taught[] = {
            {9101, {"Fahad Al-Otaibi", "فهد العتيبي"}, {"Cost allocation", "توزيع التكاليف"}, "in_progress", -15},
            {9102,
             {"Layan Al-Zahrani", "ليان الزهراني"},
             {"Deferred tax", "الضريبة المؤجلة"},
             "awarded",
             2 * 24 * 60 + 120},
            {9103, {"Sara Ahmed", "سارة أحمد"}, {"Bank reconciliation", "التسوية البنكية"}, "completed", -4 * 24 * 60},
        };
        Json bookings = Json::array();
        for (const Taught &t : taught) {
            const std::string status = t.status;
            Json j{
                {"id", t.id},
                {"title", ar ? "جلسة خاصة: " + std::string(t.topic.ar) : "Private session: " + std::string(t.topic.en)},
                {"status", status},
                {"status_label", pick(r, labelOf(status, false))},
                {"status_message", status == "awarded" ? pick(r, {"The meeting link opens 15 minutes before the start.",
                                                                  "يُتاح رابط الاجتماع قبل البدء بـ 15 دقيقة."})
                                                       : ""},
                {"start_time", when(now.addSecs(qint64(t.startMinutes) * 60))},
                {"end_time", when(now.addSecs(qint64(t.startMinutes + 60) * 60))},
                {"instructor", {{"id", kInstructor}, {"name", me}}},
                {"student", {{"id", t.id - 8000}, {"name", pick(r, t.student)}}},
                {"requires_payment", false},
                {"can_complete", status == "in_progress"},
                {"can_join", status == "in_progress"},
                {"can_cancel", status == "awarded"}};
            bookings.push_back(j);
        }
        // A sorted copy, because this method is const and m_ownSlots keeps the order in which
        // slots were added.
        std::vector<OwnSlot> published = m_ownSlots;
        std::sort(published.begin(), published.end(),
                  [](const OwnSlot &a, const OwnSlot &b) { return a.start < b.start; });
        Json own = Json::array();
        for (const OwnSlot &slot : published)
            own.push_back(ownSlotJson(r, slot));
        return Reply::ok(Json{{"slots", own},
                              {"bookings", bookings},
                              {"instructors", Json::array()},
                              {"is_student", false},
                              {"is_instructor", true}})
            .after(std::chrono::milliseconds(250));
    }

    // A pending order for the session, paid through the shop's gateways.
    static long long order(const TutorSpec &t, const SlotSpec &slot)
    {
        DemoShopState &shop = demoShop();
        const long long id = shop.nextOrder++;
        // Held as a double so that the 15 percent tax keeps its fraction: 117 gives 17.55 and a
        // total of 134.55, while whole-number division would give 17.
        const double price = slot.price;
        const double tax = price * 15 / 100;
        // Both languages are stored, since the order may later be read in another language than
        // the one it was made in.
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

    struct SampleBooking {
        long long id;
        // tutors() therefore has to keep its order and hold at least as many entries as the
        // highest index used here, or overview() reads past its end.
        int tutor; // index in tutors()
        Text topic;
        const char *status;
        int startMinutes; // from now
        bool paying;
        Text message;
    };
    static constexpr long long kLearner = 1001;

    static const std::vector<SampleBooking> &samples()
    {
        static const std::vector<SampleBooking> list = {
            {9001, 0, {"VAT returns", "إقرارات ضريبة القيمة المضافة"}, "in_progress", -10, false, {"", ""}},
            {9002,
             1,
             {"Cost accounting", "محاسبة التكاليف"},
             "awarded",
             26 * 60,
             true,
             {"Complete payment to confirm this session.", "أكمل الدفع لتأكيد هذه الجلسة."}},
            {9003,
             2,
             {"Financial statements", "القوائم المالية"},
             "awarded",
             3 * 24 * 60,
             false,
             {"The meeting link opens 15 minutes before the start.", "يُتاح رابط الاجتماع قبل البدء بـ 15 دقيقة."}},
            {9004, 3, {"Zakat", "الزكاة"}, "completed", -5 * 24 * 60, false, {"", ""}},
            {9005, 4, {"IFRS 16 leases", "عقود الإيجار وفق IFRS 16"}, "cancelled", -2 * 24 * 60, false, {"", ""}},
        };
        return list;
    }

    // Waiting for payment comes before the status itself, so an unpaid "awarded" session is not
    // shown as confirmed. Any status not named here reads as cancelled.
    static Text labelOf(const std::string &status, bool paying)
    {
        if (paying)
            return {"Awaiting payment", "بانتظار الدفع"};
        if (status == "in_progress")
            return {"Live now", "مباشر الآن"};
        if (status == "awarded")
            return {"Confirmed", "مؤكدة"};
        if (status == "completed")
            return {"Completed", "مكتملة"};
        return {"Cancelled", "ملغاة"};
    }

    static std::string when(const QDateTime &t) { return t.toString(Qt::ISODate).toStdString(); }

    Json slotJson(const Request &r, const TutorSpec &t, long long id, const QDateTime &start, int price,
                  bool reserved) const
    {
        return Json{{"id", id},
                    {"instructor", {{"id", t.id}, {"name", name(r, t)}}},
                    {"start_time", when(start)},
                    {"end_time", when(start.addSecs(3600))},
                    {"price", std::abs(price)},
                    {"currency", "SAR"},
                    {"is_reserved", reserved}};
    }

    // The payable sample's order, made once.
    long long payOrder(const TutorSpec &t)
    {
        if (!m_payOrder) {
            SlotSpec slot{9002, t.id, QDateTime::currentDateTimeUtc(), std::nullopt, std::abs(t.rate)};
            m_payOrder = order(t, slot);
        }
        return m_payOrder;
    }

    AcademyServer &m_server;
    std::function<bool(const Request &)> m_signedIn;
    std::function<Json(const Request &)> m_accountOf;
    std::vector<OwnSlot> m_ownSlots;
    // Starts at 7101, clear of the constructor's 7001 to 7004, and only counts up, so the id of a
    // removed slot is not given out again.
    long long m_nextOwn = kOwnFirst + 100;
    std::set<long long> m_reserved;
    std::set<long long> m_cancelled;
    std::set<long long> m_completed;
    // 0 means that the order has not been made yet.
    long long m_payOrder = 0;
};

} // namespace

void installDemoTutors(AcademyServer &server, std::function<bool(const Request &)> signedIn,
                       std::function<nlohmann::ordered_json(const Request &)> accountOf)
{
    server.on("GET", QStringLiteral("/api/v1/tutors"), [&server](const Request &r) { return list(server, r); });
    // The handlers below each hold a share of this object, so it lives as long as they do and they
    // all see the same reservations. Both functions are moved into it and must not be used here
    // afterwards.
    auto profiles = std::make_shared<DemoTutorProfiles>(server, std::move(signedIn), std::move(accountOf));
    server.on("GET", QStringLiteral("/api/v1/tutors/*"), [profiles](const Request &r) { return profiles->profile(r); });
    server.on("POST", QStringLiteral("/api/v1/bookings/slots/*"),
              [profiles](const Request &r) { return profiles->reserve(r); });
    server.on("GET", QStringLiteral("/api/v1/bookings"),
              [profiles](const Request &r) { return profiles->overview(r); });
    server.on("POST", QStringLiteral("/api/v1/instructor/slots"),
              [profiles](const Request &r) { return profiles->publish(r); });
    server.on("DELETE", QStringLiteral("/api/v1/instructor/slots/*"),
              [profiles](const Request &r) { return profiles->removeSlot(r); });
    // act() reads the verb back from the path and treats whatever is not "join" or "complete" as a
    // cancellation, so a verb added here needs a branch of its own there.
    for (const char *verb : {"cancel", "complete", "join"})
        server.on("POST", QStringLiteral("/api/v1/bookings/*/") + QLatin1String(verb),
                  [profiles](const Request &r) { return profiles->act(r); });
}

} // namespace kp::academy
