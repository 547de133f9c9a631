// Ids past the 32-bit range, read from the academy's answers and sent back in
// paths, queries and bodies: none may be cut to the int range on the way.
#include "data/repositories/booking_repository.h"
#include "data/repositories/commerce_repository.h"
#include "data/repositories/course_builder_repository.h"
#include "data/repositories/instructor_repository.h"
#include "data/repositories/store_repository.h"
#include "data/repositories/tutor_repository.h"
#include "data/view.h"
#include "support/request_shape.h"

using namespace kp;
using reqshape::Case;

namespace {

// 2^32 + 5, 2^33 + 5 and 2^31: each reads as a different int when cut.
constexpr qint64 kA = 4294967301;
// Cut to 32 bits, both this id and kA would read as 5, so the full value is needed to tell them
// apart.
constexpr qint64 kB = 8589934597;
// One above the largest int, 2147483647: cut to 32 bits it turns negative, which shows up in a
// path or a body at once.
constexpr qint64 kC = 2147483648;

// The parameter must stay qint64, since a narrower one would cut the ids inside the test itself.
// Smaller numbers such as a score or a count widen without loss.
QString n(qint64 id)
{
    return QString::number(id);
}
// Builds the expected path apart from the repositories' own code: p("/orders/", kA, "/pay") gives
// /orders/4294967301/pay. Without a tail the path ends at the id.
QByteArray p(const char *prefix, qint64 id, const char *tail = "")
{
    return QByteArray(prefix) + QByteArray::number(id) + tail;
}

// A reply with the three ids in place of a template's A, B and C.
Json reply(QString text)
{
    // Every capital A, B or C in the template is replaced, wherever it stands, so keys and texts
    // in a template must avoid these three letters. {"id": B} becomes {"id": 8589934597}. The
    // inserted digits hold no letters, so a later replacement cannot touch an earlier one.
    text.replace(QLatin1Char('A'), n(kA)).replace(QLatin1Char('B'), n(kB)).replace(QLatin1Char('C'), n(kC));
    // The UTF-8 bytes are a temporary that lives until the end of this statement, so the parsing
    // has to happen within it.
    return view::parse(text.toUtf8().constData());
}

// Gives the line ids in cart order, separated by commas; an empty cart gives an empty string,
// which is what the bundle row expects.
QString cartIds(const Cart &c)
{
    QStringList ids;
    for (const CartItem &i : c.items)
        ids.append(n(i.id));
    return ids.join(',');
}

// Flattens a course into one line so that a single comparison covers its ids at every level:
// course:section[lessons]|category,level. With kBuilderCourse this is
// 4294967301:8589934597[2147483648]|8589934597,2147483648.
QString builderIds(const BuilderCourse &c)
{
    QStringList s;
    for (const BuilderSection &sec : c.sections) {
        QStringList l;
        for (const BuilderLesson &lesson : sec.lessons)
            l.append(n(lesson.id));
        // Lessons are joined by commas inside the brackets and sections by semicolons outside, so
        // a lesson that moved to another section changes the text.
        s.append(QStringLiteral("%1[%2]").arg(sec.id).arg(l.join(',')));
    }
    return QStringLiteral("%1:%2|%3,%4").arg(c.id).arg(s.join(';')).arg(view::of(c.categoryId), view::of(c.levelId));
}

// Neighbouring levels carry different ids: A for the course, B for its section, C for the lesson.
// The lesson's section_id repeats B to match the section around it. Rows that read a course,
// reorder it or save it share this template.
const char *kBuilderCourse = R"({"id": A, "category_id": B, "level_id": C,
                                 "sections": [{"id": B, "lessons": [{"id": C, "section_id": B}]}]})";

// The list is built anew on each call and returned by value. It depends only on constants, so the
// data slot and the test slot still see the same rows in the same order. Rows run from name and
// call through method, path, query and body to the reply and the expected text.
QList<Case> cases()
{
    return {
        // commerce
        {"cart line removed, lines read",
         []() -> QCoro::Task<QString> { co_return cartIds(co_await CommerceRepository().removeItem(kA)); }, "DELETE",
         p("/cart/items/", kA), "", std::nullopt, reply(R"({"items": [{"id": B}, {"id": C}]})"), n(kB) + ',' + n(kC)},
        {"course to the cart",
         []() -> QCoro::Task<QString> { co_return cartIds(co_await CommerceRepository().addCourse(kB)); }, "POST",
         p("/cart/", kB), "", std::nullopt, reply(R"({"items": [{"id": A}]})"), n(kA)},
        {"bundle to the cart",
         []() -> QCoro::Task<QString> { co_return cartIds(co_await CommerceRepository().addBundle(kC)); }, "POST",
         p("/cart/bundles/", kC), "", std::nullopt, reply(R"({"items": []})"), ""},
        {"order paid, payment id read",
         []() -> QCoro::Task<QString> {
             // The order in the path is kA and the payment in the reply is kB, so returning the
             // order's id as the payment id would fail.
             co_return view::of((co_await CommerceRepository().payOrder(kA, QStringLiteral("stripe"))).paymentId);
         },
         "POST", p("/orders/", kA, "/pay"), "", R"({"payment_method":"stripe"})",
         reply(R"({"status": "pending", "payment_id": B})"), n(kB)},
        {"order read with its lines",
         []() -> QCoro::Task<QString> {
             // value(0) gives a default item if the list is empty, so a lost line ends in a text
             // mismatch instead of an out-of-range access. The last part comes from the id nested
             // in "payment".
             const Order o = co_await CommerceRepository().order(kB);
             co_return n(o.id) + '|' + view::of(o.items.value(0).membershipPlanId) + '|'
                 + view::of(o.items.value(0).tutorBidId) + '|' + view::of(o.paymentId());
         },
         "GET", p("/orders/", kB), "", std::nullopt,
         reply(R"({"id": B, "items": [{"membership_plan_id": A, "tutor_bid_id": C}], "payment": {"id": A}})"),
         n(kB) + '|' + n(kA) + '|' + n(kC) + '|' + n(kA)},
        {"payment checked",
         []() -> QCoro::Task<QString> { co_return (co_await CommerceRepository().checkPayment(kC)).outcome(); }, "POST",
         p("/payments/", kC, "/check"), "", std::nullopt, reply(R"({"status": "paid"})"), "paid"},
        {"wishlist toggled",
         []() -> QCoro::Task<QString> { co_return view::of(co_await CommerceRepository().toggleWishlist(kA)); }, "POST",
         p("/wishlist/", kA), "", std::nullopt, reply(R"({"wishlisted": true})"), "true"},
        {"membership renewal",
         []() -> QCoro::Task<QString> {
             // The result may be empty, and then "none" is returned, which cannot match the id
             // expected from the nested "membership" object.
             const auto m = co_await CommerceRepository().setMembershipAutoRenew(kB, false);
             co_return m ? n(m->id) : QStringLiteral("none");
         },
         "POST", p("/memberships/", kB, "/auto-renew"), "", R"({"enabled":false})",
         reply(R"({"membership": {"id": B, "auto_renew": false}})"), n(kB)},

        // instructor
        {"readiness",
         []() -> QCoro::Task<QString> { co_return n((co_await InstructorRepository().readiness(kA)).score); }, "GET",
         p("/instructor/courses/", kA, "/readiness"), "", std::nullopt, reply(R"({"score": 40})"), "40"},
        {"submit for review",
         []() -> QCoro::Task<QString> { co_return view::of(co_await InstructorRepository().submitForReview(kB)); },
         "POST", p("/instructor/courses/", kB, "/submit-for-review"), "", std::nullopt, Json(), "null"},
        {"publish", []() -> QCoro::Task<QString> { co_return view::of(co_await InstructorRepository().publish(kC)); },
         "POST", p("/instructor/courses/", kC, "/publish"), "", std::nullopt, Json(), "null"},
        {"progress of one course, rows read",
         []() -> QCoro::Task<QString> {
             // Two ids are read from separate lists, the courses and the rows under "data". The
             // empty search text and the absent last filter must leave no key, so the query is
             // course_id followed by page=1.
             const ProgressPage page = co_await InstructorRepository().progress(kA, 1, QString(), std::nullopt);
             co_return n(page.courses.value(0).id) + '|' + n(page.rows.value(0).id);
         },
         "GET", "/instructor/progress", "course_id=" + n(kA) + "&page=1", std::nullopt,
         reply(R"({"courses": [{"id": A}], "data": [{"id": B}]})"), n(kA) + '|' + n(kB)},
        {"progress detail",
         []() -> QCoro::Task<QString> {
             (void)co_await InstructorRepository().progressDetail(kB);
             // Only the request matters here: the empty object is enough of a reply, and the
             // result is dropped.
             co_return QString();
         },
         "GET", p("/instructor/progress/", kB), "", std::nullopt, Json::object(), ""},
        {"gradebook",
         []() -> QCoro::Task<QString> {
             (void)co_await InstructorRepository().gradebook(kC, QString());
             // No page is passed, yet page=1 is expected in the query, while the empty text adds
             // nothing.
             co_return QString();
         },
         "GET", p("/instructor/courses/", kC, "/gradebook"), "page=1", std::nullopt, Json::object(), ""},
        {"grade",
         []() -> QCoro::Task<QString> {
             (void)co_await InstructorRepository().grade(kA, std::nullopt, 7);
             // The mark 7 is sent as 7.0, and the absent second argument must add no key to the
             // body.
             co_return QString();
         },
         "POST", p("/instructor/submissions/", kA, "/grade"), "", R"({"marks_obtained":7.0})", Json(), ""},

        // course builder
        {"builder course read",
         []() -> QCoro::Task<QString> { co_return builderIds(co_await CourseBuilderRepository().course(kA)); }, "GET",
         p("/instructor/courses/", kA, "/builder"), "", std::nullopt, reply(kBuilderCourse),
         QStringLiteral("%1:%2[%3]|%2,%3").arg(kA).arg(kB).arg(kC)},
        {"section added",
         []() -> QCoro::Task<QString> {
             // Null data is handed back as it came and prints as "null"; the row is about the
             // course id in the path and the title in the body.
             co_return view::of(co_await CourseBuilderRepository().addSection(kA, QStringLiteral("W")));
         },
         "POST", p("/instructor/courses/", kA, "/sections"), "", R"({"title":"W"})", Json(), "null"},
        {"section renamed",
         []() -> QCoro::Task<QString> {
             // A section is addressed by its own id alone, without the course in the path, so a
             // cut id would have nothing else to correct it.
             co_return view::of(co_await CourseBuilderRepository().renameSection(kB, QStringLiteral("W")));
         },
         "PUT", p("/instructor/sections/", kB), "", R"({"title":"W"})", Json(), "null"},
        {"section deleted",
         []() -> QCoro::Task<QString> { co_return view::of(co_await CourseBuilderRepository().deleteSection(kB)); },
         "DELETE", p("/instructor/sections/", kB), "", std::nullopt, Json(), "null"},
        {"lesson deleted",
         []() -> QCoro::Task<QString> { co_return view::of(co_await CourseBuilderRepository().deleteLesson(kC)); },
         "DELETE", p("/instructor/lessons/", kC), "", std::nullopt, Json(), "null"},
        {"arrangement read, then sent back",
         []() -> QCoro::Task<QString> {
             // The ids make a full round trip: they are parsed from a reply, passed on as the
             // sections of that course, and must reappear in the body as
             // {"sections":[{"id":8589934597,"lessons":[2147483648]}]}. Lessons are sent as bare
             // ids, not as objects.
             const BuilderCourse read = BuilderCourse::fromJson(reply(kBuilderCourse));
             co_return builderIds(co_await CourseBuilderRepository().reorder(read.id, read.sections));
         },
         "POST", p("/instructor/courses/", kA, "/curriculum/reorder"), "",
         QStringLiteral(R"({"sections":[{"id":%1,"lessons":[%2]}]})").arg(kB).arg(kC), reply(kBuilderCourse),
         QStringLiteral("%1:%2[%3]|%2,%3").arg(kA).arg(kB).arg(kC)},

        // tutors and bookings
        {"tutor", []() -> QCoro::Task<QString> { co_return n((co_await TutorRepository().tutor(kA)).id); }, "GET",
         p("/tutors/", kA), "", std::nullopt, reply(R"({"id": A})"), n(kA)},
        {"bookings of one instructor, read",
         []() -> QCoro::Task<QString> {
             // The instructor id goes out in the query here, not in the path.
             const BookingsOverview o = co_await BookingRepository().overview(kB);
             const BookingSlot slot = o.slotList.value(0);
             const Booking booking = o.bookings.value(0);
             // The instructor of the slot and the student of the booking come from nested objects.
             // The expected text reuses its placeholders, so %1/%2 %3/%1/%2 %2 stands for slot A
             // with instructor B, booking C with student A and order B, then instructor B.
             co_return QStringLiteral("%1/%2 %3/%4/%5 %6")
                 .arg(slot.id)
                 .arg(slot.instructorId)
                 .arg(booking.id)
                 .arg(booking.studentId)
                 .arg(view::of(booking.orderId))
                 .arg(o.instructors.value(0).id);
         },
         "GET", "/bookings", "instructor_id=" + n(kB), std::nullopt,
         reply(R"({"slots": [{"id": A, "instructor": {"id": B}}],
                   "bookings": [{"id": C, "student": {"id": A}, "order_id": B}], "instructors": [{"id": B}]})"),
         QStringLiteral("%1/%2 %3/%1/%2 %2").arg(kA).arg(kB).arg(kC)},
        {"slot reserved",
         []() -> QCoro::Task<QString> { co_return view::of(co_await BookingRepository().reserve(kA)); }, "POST",
         p("/bookings/slots/", kA), "", "{}", reply(R"({"order_id": B})"),
         QStringLiteral(R"({"order_id":%1})").arg(kB)},
        {"slot removed",
         []() -> QCoro::Task<QString> { co_return view::of(co_await BookingRepository().removeSlot(kB)); }, "DELETE",
         p("/instructor/slots/", kB), "", std::nullopt, Json(), "null"},
        {"booking cancelled",
         []() -> QCoro::Task<QString> { co_return view::of(co_await BookingRepository().cancel(kC)); }, "POST",
         p("/bookings/", kC, "/cancel"), "", std::nullopt, Json(), "null"},
        {"booking completed",
         []() -> QCoro::Task<QString> { co_return view::of(co_await BookingRepository().complete(kA)); }, "POST",
         p("/bookings/", kA, "/complete"), "", std::nullopt, Json(), "null"},
        {"booking joined", []() -> QCoro::Task<QString> { co_return view::of(co_await BookingRepository().join(kB)); },
         "POST", p("/bookings/", kB, "/join"), "", std::nullopt, reply(R"({"join_url": "https://meet.test/x"})"),
         "https://meet.test/x"},

        // store
        {"product to the cart",
         []() -> QCoro::Task<QString> { co_return n((co_await StoreRepository().addToCart(kA)).count); }, "POST",
         p("/cart/store/", kA), "", "{}", reply(R"({"count": 2})"), "2"},
        {"library read",
         []() -> QCoro::Task<QString> {
             // The ids are joined in the order of the reply, so a missing or swapped item changes
             // the text.
             QStringList s;
             for (const LibraryItem &i : co_await StoreRepository().library())
                 s.append(n(i.id));
             co_return s.join(',');
         },
         "GET", "/library", "", std::nullopt, reply(R"([{"id": B}, {"id": C}])"), n(kB) + ',' + n(kC)},
        {"library item downloaded",
         []() -> QCoro::Task<QString> { co_return (co_await StoreRepository().download(kB)).url; }, "POST",
         p("/library/", kB, "/download"), "", std::nullopt, reply(R"({"url": "https://f.test/a.pdf"})"),
         "https://f.test/a.pdf"},
    };
}

} // namespace

// Most of the checking goes through the shared rows; the builder's saves have a test of their own,
// which looks at the path and not at the multipart body.
class TestWideIds : public reqshape::Suite {
    Q_OBJECT
private slots:
    void sentAndRead_data() { reqshape::addRows(cases()); }
    void sentAndRead() { runRow(cases()); }

    // The builder's multipart saves take their ids in the path.
    void builderSavesByPath_data()
    {
        // The column names and types must match the QFETCH lines in the test below. "call" picks
        // the repository call to make.
        QTest::addColumn<int>("call");
        QTest::addColumn<QByteArray>("path");
        // These paths carry the /api/v1 prefix because they are compared with the raw path of the
        // request; the rows in cases() are written without it.
        QTest::newRow("course") << 0 << p("/api/v1/instructor/courses/", kA);
        QTest::newRow("lesson") << 1 << p("/api/v1/instructor/lessons/", kC);
        QTest::newRow("new lesson in a section") << 2 << p("/api/v1/instructor/sections/", kB, "/lessons");
    }
    void builderSavesByPath()
    {
        QFETCH(int, call);
        QFETCH(QByteArray, path);
        // The answer is set before any call is made, and the same course reply serves all three
        // rows.
        academy->answer(reply(kBuilderCourse));
        const Json fields = view::parse(R"({"title": "T"})");
        CourseBuilderRepository repo;
        // Call 0 saves the course and also checks the id that comes back. Calls 1 and 2 both save
        // a lesson in section kB: with the lesson id kC the path must name the lesson, without one
        // it must name the section and end in /lessons.
        if (call == 0)
            QCOMPARE(kp::test::await(repo.saveCourse(kA, fields)).id, kA);
        else
            (void)kp::test::await(
                repo.saveLesson(fields, std::nullopt, call == 1 ? std::optional<qint64>(kC) : std::nullopt, kB));
        // If the id comparison above fails, QCOMPARE returns from the test at once and this path
        // check is not run.
        QCOMPARE(academy->only().rawPath, path);
    }
};

QTEST_GUILESS_MAIN(TestWideIds)
#include "tst_wide_ids.moc"
