// The live-class, tutor and booking calls on the wire.
#include "data/repositories/booking_repository.h"
#include "data/repositories/learning_repository.h"
#include "data/repositories/tutor_repository.h"
#include "data/show.h"
#include "support/request_shape.h"

#include "core/network/api_exception.h"

#include <QTest>

using namespace kp;
using reqshape::Case;

namespace {

// The rows build their replies from raw string literals through this helper. A reply of Json()
// instead stands for null data, which is a separate case from j("{}") or j("[]").
Json j(const char *text)
{
    return Json::parse(text);
}

// A row holds its name, the coroutine to run, then the expected method, path, query and body, the
// data to answer with, and the text the coroutine must return. std::nullopt as the body means none
// is expected, which differs from "{}". The list is a function-local static, built on the first
// call, so the reference stays valid for both the data slot and the test slot.
const QList<Case> &tutorCases()
{
    static const QList<Case> cases = {
        {"plain search sends the page alone",
         []() -> QCoro::Task<QString> {
             // Empty location and search text, an absent rate and mode, and the sort "recommended"
             // must leave no key behind: the expected query is just page=1.
             const auto page = co_await TutorRepository().tutors(QString(), std::nullopt, std::nullopt, QString(),
                                                                 QStringLiteral("recommended"));
             // The subjects sit beside "data" in the reply and are read from page.raw, so this row
             // also checks that the raw answer is kept next to the parsed items and pagination.
             co_return QStringLiteral("%1 items, page %2/%3, subjects %4")
                 .arg(page.items.size())
                 .arg(page.pagination.currentPage)
                 .arg(page.pagination.lastPage)
                 .arg(show::of(page.raw.value("subjects", Json())));
         },
         "GET", "/tutors", "page=1", std::nullopt,
         j(R"({"data":[{"id":1},{"id":2}],"pagination":{"current_page":1,"last_page":4,"total":70},"subjects":["Tax","Audit"]})"),
         "2 items, page 1/4, subjects [\"Tax\",\"Audit\"]"},
        {"every filter, in order",
         []() -> QCoro::Task<QString> {
             // The query order is page, q, location, mode, max_rate, sort, which is not the
             // argument order. The rate 500.0 must keep its decimal and go out as 500.0, not 500.
             const auto page =
                 co_await TutorRepository().tutors(QStringLiteral("Riyadh"), 500.0, QStringLiteral("in_person"),
                                                   QStringLiteral("tax"), QStringLiteral("newest"), 3);
             // The reply has an empty list and no pagination, so a page must be readable without
             // that key.
             co_return show::of(page.items.size());
         },
         "GET", "/tutors", "page=3&q=tax&location=Riyadh&mode=in_person&max_rate=500.0&sort=newest", std::nullopt,
         j(R"({"data":[]})"), "0"},
        {"typed text stays inside its own query value",
         []() -> QCoro::Task<QString> {
             // The ampersand in the search text must arrive as %26; left bare, it would end q and
             // start a new pair. The = and # must stay part of q as well, and location must still
             // follow as its own pair.
             co_await TutorRepository().tutors(QStringLiteral("الرياض"), std::nullopt, std::nullopt,
                                               QStringLiteral("tax & audit=1#x"), QStringLiteral("recommended"));
             co_return QString();
         },
         "GET", "/tutors", "page=1&q=tax %26 audit=1#x&location=الرياض", std::nullopt, j("{}"), ""},
        {"fractional rate and sort alone",
         []() -> QCoro::Task<QString> {
             // Here the search text is std::nullopt where the first row passes an empty string;
             // both must drop q. The last argument is the page, giving
             // page=2&max_rate=12.5&sort=price_low.
             co_await TutorRepository().tutors(QString(), 12.5, std::nullopt, std::nullopt, QStringLiteral("price_low"),
                                               2);
             // Rows that check only the request return an empty string, matching the empty
             // expected text at the end of the row.
             co_return QString();
         },
         "GET", "/tutors", "page=2&max_rate=12.5&sort=price_low", std::nullopt, j("{}"), ""},
        {"one tutor",
         []() -> QCoro::Task<QString> {
             // The "slots" array of the reply is read into slotList, so one slot gives the final 1
             // in "42 Huda 1".
             const Tutor t = co_await TutorRepository().tutor(42);
             co_return QStringLiteral("%1 %2 %3").arg(t.id).arg(t.name).arg(t.slotList.size());
         },
         "GET", "/tutors/42", "", std::nullopt, j(R"({"id":42,"name":"Huda","slots":[{"id":1}]})"), "42 Huda 1"},
        {"one tutor, no data",
         []() -> QCoro::Task<QString> {
             // Null data must not fail: it gives a Tutor whose mode falls back to "online". Data
             // of the wrong type is another matter, and failureCases has a row for it.
             const Tutor t = co_await TutorRepository().tutor(1);
             co_return t.mode;
         },
         "GET", "/tutors/1", "", std::nullopt, Json(), "online"},
    };
    return cases;
}

const QList<Case> &bookingCases()
{
    static const QList<Case> cases = {
        {"overview of everyone",
         []() -> QCoro::Task<QString> {
             // Without an instructor id the query must stay empty, with no instructor_id key at
             // all.
             const auto o = co_await BookingRepository().overview();
             co_return QStringLiteral("%1 slots %2 bookings %3")
                 .arg(o.slotList.size())
                 .arg(o.bookings.size())
                 .arg(show::of(o.isStudent));
         },
         "GET", "/bookings", "", std::nullopt, j(R"({"slots":[{"id":1}],"bookings":[],"is_student":true})"),
         "1 slots 0 bookings true"},
        {"overview of one instructor",
         []() -> QCoro::Task<QString> {
             // An empty list in place of the object is accepted here and leaves isInstructor
             // false. The same reply makes publishSlot fail in failureCases, so this leniency
             // belongs to the overview.
             const auto o = co_await BookingRepository().overview(7);
             co_return show::of(o.isInstructor);
         },
         "GET", "/bookings", "instructor_id=7", std::nullopt, j("[]"), "false"},
        {"publish without a link: five keys",
         []() -> QCoro::Task<QString> {
             // The caller passes no timezone, yet the body must carry "UTC". Without a link,
             // join_url is left out rather than sent as null, and the whole number 150 goes out as
             // 150.0.
             const auto s = co_await BookingRepository().publishSlot(QStringLiteral("2025-03-07T09:30"),
                                                                     QStringLiteral("2025-03-07T10:30"),
                                                                     QStringLiteral("builtin"), std::nullopt, 150);
             co_return QStringLiteral("%1 %2").arg(s.id).arg(s.instructorName);
         },
         "POST", "/instructor/slots", "",
         R"({"start_time":"2025-03-07T09:30","end_time":"2025-03-07T10:30","timezone":"UTC","price":150.0,"provider":"builtin"})",
         j(R"({"id":9,"instructor":{"id":2,"name":"Huda"}})"), "9 Huda"},
        {"publish with a link: six keys",
         []() -> QCoro::Task<QString> {
             // A given link adds join_url as the sixth key, after provider; the other five keep
             // their order.
             co_await BookingRepository().publishSlot(QStringLiteral("2025-03-07T09:30"),
                                                      QStringLiteral("2025-03-07T10:30"), QStringLiteral("custom"),
                                                      QStringLiteral("https://meet.test/x"), 99.5);
             co_return QString();
         },
         "POST", "/instructor/slots", "",
         R"({"start_time":"2025-03-07T09:30","end_time":"2025-03-07T10:30","timezone":"UTC","price":99.5,"provider":"custom","join_url":"https://meet.test/x"})",
         j("{}"), ""},
        {"reserve without a note posts an empty object",
         []() -> QCoro::Task<QString> {
             // With no note the body is an empty object, not a missing body; cancel and complete
             // below expect no body at all.
             const Json r = co_await BookingRepository().reserve(12);
             co_return show::of(r);
         },
         "POST", "/bookings/slots/12", "", "{}", j(R"({"order_id":5,"requires_payment":true})"),
         R"({"order_id":5,"requires_payment":true})"},
        {"reserve with a note",
         []() -> QCoro::Task<QString> {
             // The note travels under the key "description". The null reply must come back as an
             // empty object, so callers can look up keys in the result without a null check.
             const Json r = co_await BookingRepository().reserve(12, QStringLiteral("Chapter 3, please"));
             co_return show::of(r);
         },
         "POST", "/bookings/slots/12", "", R"({"description":"Chapter 3, please"})", Json(), "{}"},
        {"remove a slot",
         []() -> QCoro::Task<QString> {
             // Slots are removed under /instructor/slots, while reserving one goes through
             // /bookings/slots.
             co_await BookingRepository().removeSlot(3);
             co_return QString();
         },
         "DELETE", "/instructor/slots/3", "", std::nullopt, Json(), ""},
        {"cancel",
         []() -> QCoro::Task<QString> {
             co_await BookingRepository().cancel(8);
             co_return QString();
         },
         "POST", "/bookings/8/cancel", "", std::nullopt, Json(), ""},
        {"complete",
         []() -> QCoro::Task<QString> {
             co_await BookingRepository().complete(8);
             co_return QString();
         },
         "POST", "/bookings/8/complete", "", std::nullopt, Json(), ""},
        {"join gives the link",
         []() -> QCoro::Task<QString> { co_return show::of(co_await BookingRepository().join(8)); }, "POST",
         "/bookings/8/join", "", std::nullopt, j(R"({"join_url":"https://meet.test/8"})"), "https://meet.test/8"},
        {"join without a link",
         []() -> QCoro::Task<QString> { co_return show::of(co_await BookingRepository().join(8)); }, "POST",
         "/bookings/8/join", "", std::nullopt, j(R"({"status":"ok"})"), "<none>"},
        {"join link a number",
         []() -> QCoro::Task<QString> { co_return show::of(co_await BookingRepository().join(8)); }, "POST",
         "/bookings/8/join", "", std::nullopt, j(R"({"join_url":12})"), "12"},
    };
    return cases;
}

// joinLiveClass hands back the whole reply object, so its row expects JSON text, unlike the
// booking join rows, which expect the bare link.
const QList<Case> &liveCases()
{
    static const QList<Case> cases = {
        {"upcoming classes",
         []() -> QCoro::Task<QString> {
             // Joining the titles checks both the number of classes and their order: A then B
             // gives [A|B].
             const auto list = co_await LearningRepository().liveClasses(QStringLiteral("upcoming"));
             QStringList titles;
             for (const auto &c : list)
                 titles.append(c.title);
             co_return show::of(titles);
         },
         "GET", "/live-classes", "scope=upcoming", std::nullopt, j(R"([{"title":"A"},{"title":"B"}])"), "[A|B]"},
        {"past classes, no data",
         []() -> QCoro::Task<QString> {
             // Null data counts as an empty list, so the size is 0 instead of an error.
             co_return show::of((co_await LearningRepository().liveClasses(QStringLiteral("past"))).size());
         },
         "GET", "/live-classes", "scope=past", std::nullopt, Json(), "0"},
        {"join a class",
         []() -> QCoro::Task<QString> { co_return show::of(co_await LearningRepository().joinLiveClass(4)); }, "POST",
         "/live-classes/4/join", "", std::nullopt, j(R"({"join_url":"https://live.test/4"})"),
         R"({"join_url":"https://live.test/4"})"},
    };
    return cases;
}

// A row here has a name, a call, a full reply and a flag, and no expected request. The flag is
// false where an ok reply carries data of the wrong shape, and true where the academy refuses with
// an error status. A co_return after the call is reached only if the call did not fail.
const QList<reqshape::Failure> &failureCases()
{
    static const QList<reqshape::Failure> cases = {
        {"live classes not a list",
         []() -> QCoro::Task<QString> {
             // The data is an object that wraps a list; liveClasses wants the list itself and must
             // not unwrap it.
             co_await LearningRepository().liveClasses(QStringLiteral("upcoming"));
             co_return QString();
         },
         academy::Reply::ok(j(R"({"data":[]})")), false},
        {"join a class: data a list",
         []() -> QCoro::Task<QString> {
             co_await LearningRepository().joinLiveClass(1);
             co_return QString();
         },
         academy::Reply::ok(j("[1]")), false},
        {"tutor: data a text",
         []() -> QCoro::Task<QString> {
             co_await TutorRepository().tutor(1);
             co_return QString();
         },
         academy::Reply::ok(Json("x")), false},
        {"tutors: an item not an object",
         []() -> QCoro::Task<QString> {
             // One bad item fails the whole page: the good {"id":1} before "x" must not come back
             // as a shortened list.
             co_await TutorRepository().tutors(QString(), std::nullopt, std::nullopt, std::nullopt,
                                               QStringLiteral("recommended"));
             co_return QString();
         },
         academy::Reply::ok(j(R"({"data":[{"id":1},"x"]})")), false},
        {"publish: data a list",
         []() -> QCoro::Task<QString> {
             co_await BookingRepository().publishSlot(QString(), QString(), QStringLiteral("builtin"), std::nullopt, 1);
             co_return QString();
         },
         academy::Reply::ok(j("[]")), false},
        {"reserve: data a number",
         []() -> QCoro::Task<QString> {
             // A number is refused although null data is accepted by the same call and turned into
             // an empty object.
             co_await BookingRepository().reserve(1);
             co_return QString();
         },
         academy::Reply::ok(Json(5)), false},
        {"join: data a text",
         []() -> QCoro::Task<QString> {
             co_await BookingRepository().join(1);
             co_return QString();
         },
         academy::Reply::ok(Json("https://x")), false},
        {"overview: bookings an object",
         []() -> QCoro::Task<QString> {
             // The outer object is right but "bookings" inside it is not a list, so the check has
             // to reach the nested values too.
             co_await BookingRepository().overview();
             co_return QString();
         },
         academy::Reply::ok(j(R"({"bookings":{}})")), false},
        {"reserve refused",
         []() -> QCoro::Task<QString> {
             // A refusal comes as status 409 with success false and a message, and is told apart
             // from malformed data by the flag true.
             co_await BookingRepository().reserve(1);
             co_return QString();
         },
         academy::Reply::json(j(R"({"success":false,"message":"Slot taken"})"), 409), true},
        {"tutor not found",
         []() -> QCoro::Task<QString> {
             co_await TutorRepository().tutor(1);
             co_return QString();
         },
         academy::Reply::json(j(R"({"success":false,"message":"Not found"})"), 404), true},
    };
    return cases;
}

} // namespace

// Qt Test runs a slot once for each row added by the slot of the same name ending in _data. Both
// slots of a pair must therefore use the same list; a new list of cases needs a new pair.
class TutoringRequests : public reqshape::Suite {
    Q_OBJECT
private slots:
    void tutors_data() { reqshape::addRows(tutorCases()); }
    void tutors() { runRow(tutorCases()); }

    void bookings_data() { reqshape::addRows(bookingCases()); }
    void bookings() { runRow(bookingCases()); }

    void liveClasses_data() { reqshape::addRows(liveCases()); }
    void liveClasses() { runRow(liveCases()); }

    void failures_data() { reqshape::addRows(failureCases()); }
    void failures() { runRow(failureCases()); }
};

// The guiless main runs the tests without a GUI application. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TutoringRequests)
#include "tst_tutoring_requests.moc"
