// Reading live classes, tutors, slots and bookings: value in, field out.
#include "data/models/live_tutoring.h"
#include "data/show.h"

#include <QTest>

using namespace kp;

namespace {

using show::checkField;
using show::columns;
using show::parse;

// Joins id and name so that one expected text checks both. An instructor without an id shows as 0,
// for example "0:3" for a name given as the number 3.
QString showInstructor(const BookingInstructor &i)
{
    return QStringLiteral("%1:%2").arg(i.id).arg(i.name);
}

const show::Fields<LiveClass> liveClassFields = {
    SHOW_FIELD(LiveClass, id),        SHOW_FIELD(LiveClass, title),   SHOW_FIELD(LiveClass, provider),
    SHOW_FIELD(LiveClass, startTime), SHOW_FIELD(LiveClass, endTime), SHOW_FIELD(LiveClass, recordingUrl),
    SHOW_FIELD(LiveClass, course),    SHOW_FIELD(LiveClass, isLive),
};

// Besides the plain fields there are entries worked out from the tutor: priceLabel calls a method,
// and the three slot entries pull one property out of slotList, so a row can check slots without
// spelling out whole slot objects.
const show::Fields<Tutor> tutorFields = {
    SHOW_FIELD(Tutor, id),
    SHOW_FIELD(Tutor, name),
    SHOW_FIELD(Tutor, avatar),
    SHOW_FIELD(Tutor, title),
    SHOW_FIELD(Tutor, subjects),
    SHOW_FIELD(Tutor, mode),
    SHOW_FIELD(Tutor, modeLabel),
    SHOW_FIELD(Tutor, location),
    SHOW_FIELD(Tutor, hourlyRate),
    SHOW_FIELD(Tutor, fromPrice),
    SHOW_FIELD(Tutor, rating),
    SHOW_FIELD(Tutor, students),
    SHOW_FIELD(Tutor, nextSlotAt),
    SHOW_FIELD(Tutor, bio),
    SHOW_FIELD(Tutor, intro),
    {QStringLiteral("priceLabel"), [](const Tutor &t) { return show::of(t.priceLabel()); }},
    {QStringLiteral("slotIds"),
     [](const Tutor &t) {
         // Ids are gathered in list order, so the expected text also pins the order of the slots.
         QList<int> ids;
         for (const auto &s : t.slotList)
             ids.append(s.id);
         return show::of(ids);
     }},
    {QStringLiteral("slotPrices"),
     [](const Tutor &t) {
         // Prices stay Money here, so a row sees all four parts, including those left at their
         // defaults.
         QList<Money> prices;
         for (const auto &s : t.slotList)
             prices.append(s.price);
         return show::of(prices);
     }},
    {QStringLiteral("slotStart"), [](const Tutor &t) { return show::of(t.slotList.value(0).startTime); }},
};

// Instructor and student are nested objects in the JSON but flat fields in the booking, so the
// entries are instructorName, studentId and studentName.
const show::Fields<Booking> bookingFields = {
    SHOW_FIELD(Booking, id),          SHOW_FIELD(Booking, title),          SHOW_FIELD(Booking, status),
    SHOW_FIELD(Booking, statusLabel), SHOW_FIELD(Booking, statusMessage),  SHOW_FIELD(Booking, startTime),
    SHOW_FIELD(Booking, endTime),     SHOW_FIELD(Booking, instructorName), SHOW_FIELD(Booking, studentId),
    SHOW_FIELD(Booking, studentName), SHOW_FIELD(Booking, orderId),        SHOW_FIELD(Booking, requiresPayment),
    SHOW_FIELD(Booking, canComplete), SHOW_FIELD(Booking, canJoin),        SHOW_FIELD(Booking, canCancel),
};

// The price of this slot type is shown as a plain number with a separate currency, unlike the
// prices in a tutor's slotList, which are Money objects with four parts.
const show::Fields<BookingSlot> slotFields = {
    SHOW_FIELD(BookingSlot, id),        SHOW_FIELD(BookingSlot, instructorId), SHOW_FIELD(BookingSlot, instructorName),
    SHOW_FIELD(BookingSlot, startTime), SHOW_FIELD(BookingSlot, endTime),      SHOW_FIELD(BookingSlot, price),
    SHOW_FIELD(BookingSlot, currency),  SHOW_FIELD(BookingSlot, isReserved),
};

// The three lists are cut down to one short text per element: slots to ids, bookings to titles,
// instructors to id and name. The elements' other fields have their own tests, so here it matters
// that the lists are read in full and in order.
const show::Fields<BookingsOverview> overviewFields = {
    {QStringLiteral("slots"),
     [](const BookingsOverview &o) {
         QList<int> ids;
         for (const auto &s : o.slotList)
             ids.append(s.id);
         return show::of(ids);
     }},
    {QStringLiteral("bookings"),
     [](const BookingsOverview &o) {
         QList<QString> titles;
         for (const auto &b : o.bookings)
             titles.append(b.title);
         return show::of(titles);
     }},
    {QStringLiteral("instructors"),
     [](const BookingsOverview &o) {
         // Instructors are turned into text first, since a pair of id and name is wanted rather
         // than one property.
         QList<QString> out;
         for (const auto &i : o.instructors)
             out.append(showInstructor(i));
         return show::of(out);
     }},
    SHOW_FIELD(BookingsOverview, isStudent),
    SHOW_FIELD(BookingsOverview, isInstructor),
};

} // namespace

// Each model has a _data slot with rows of JSON, field name and expected text, and a slot of the
// same name that hands its field table and the model's fromJson to checkField. Inputs that must
// throw are gathered in readingFailures, where a record name selects the model. To cover a new
// field, add it to the model's table and then add a row that names it.
class TutoringModels : public QObject {
    Q_OBJECT
private slots:
    void liveClass_data()
    {
        // Sets up the columns, which must exist before any newRow call. The values then follow in
        // the order JSON, field, expected.
        columns();
        // The adjacent raw literals join into one JSON text, shared by the rows that each check
        // another field of it. It also holds keys that no row asks for, such as description, to
        // show they do not disturb the reading. The instructor id is a number here because a text
        // id makes a live class fail.
        const QString full = QString::fromUtf8(
            R"({"id":"12","title":"Tax 101","provider":"zoom","start_time":"2025-03-07T09:30:00Z",)"
            R"("end_time":"2025-03-07T10:30:00","recording_url":"https://r/1","course":{"id":3,"title":"T"},)"
            R"("is_live":true,"description":"d","status":"live","instructor":{"id":4,"name":"N"}})");
        // The id arrives as the text "12" and is read as a number.
        QTest::newRow("id from a numeric text") << full << "id"
                                                << "12";
        QTest::newRow("title") << full << "title"
                               << "Tax 101";
        QTest::newRow("provider") << full << "provider"
                                  << "zoom";
        QTest::newRow("start in UTC") << full << "startTime"
                                      << "2025-03-07T09:30:00Z";
        // Without a zone the time is taken as local, and it is shown without the closing Z that
        // marks the UTC start time above.
        QTest::newRow("end without zone is local") << full << "endTime"
                                                   << "2025-03-07T10:30:00";
        QTest::newRow("recording") << full << "recordingUrl"
                                   << "https://r/1";
        // The course is kept as JSON instead of being turned into a type, so its keys come back as
        // they were sent.
        QTest::newRow("course object kept") << full << "course"
                                            << R"({"id":3,"title":"T"})";
        QTest::newRow("live") << full << "isLive"
                              << "true";
        QTest::newRow("provider null is none") << R"({"provider":null})"
                                               << "provider"
                                               << "<none>";
        // A number is accepted where text is expected and becomes "7"; a null in the same place
        // means no provider.
        QTest::newRow("provider number as text") << R"({"provider":7})"
                                                 << "provider"
                                                 << "7";
        // The course has to be an object; a text is dropped without an exception.
        QTest::newRow("course text is none") << R"({"course":"x"})"
                                             << "course"
                                             << "<none>";
        // Just a real JSON true sets the flag. The text "true" leaves it false.
        QTest::newRow("is_live text true is false") << R"({"is_live":"true"})"
                                                    << "isLive"
                                                    << "false";
        // An unreadable date counts as absent and does not fail the class, so one bad time cannot
        // hide the rest of the record.
        QTest::newRow("bad date is none") << R"({"start_time":"soon"})"
                                          << "startTime"
                                          << "<none>";
        QTest::newRow("empty object: id") << "{}"
                                          << "id"
                                          << "0";
        QTest::newRow("empty object: title") << "{}"
                                             << "title"
                                             << "";
    }
    // The template argument comes from the table, so the table and the fromJson passed here must
    // belong to the same type.
    void liveClass() { checkField(liveClassFields, &LiveClass::fromJson); }

    void tutor_data()
    {
        columns();
        // An empty title counts as no title, so it is none here, whereas a live class without a
        // title has an empty text. An empty location is treated the same way.
        QTest::newRow("empty title is none") << R"({"title":""})"
                                             << "title"
                                             << "<none>";
        QTest::newRow("title kept") << R"({"title":"CPA"})"
                                    << "title"
                                    << "CPA";
        QTest::newRow("empty location is none") << R"({"location":""})"
                                                << "location"
                                                << "<none>";
        QTest::newRow("location kept") << R"({"location":"Riyadh"})"
                                       << "location"
                                       << "Riyadh";
        // Online is the default for both a missing and a null mode.
        QTest::newRow("mode absent is online") << "{}"
                                               << "mode"
                                               << "online";
        QTest::newRow("mode null is online") << R"({"mode":null})"
                                             << "mode"
                                             << "online";
        // The mode is kept as text and not checked against a list of known modes, so the number 3
        // comes through as "3".
        QTest::newRow("mode number as text") << R"({"mode":3})"
                                             << "mode"
                                             << "3";
        QTest::newRow("mode in person") << R"({"mode":"in_person"})"
                                        << "mode"
                                        << "in_person";
        QTest::newRow("subjects absent") << "{}"
                                         << "subjects"
                                         << "[]";
        // Five elements go in and four come out: just the empty text is dropped, while null
        // becomes the word "null" and the numbers become their text.
        QTest::newRow("subjects text forms, empties dropped") << R"({"subjects":[null,"","Tax",5,2.5]})"
                                                              << "subjects"
                                                              << "[null|Tax|5|2.5]";
        // Money has to be an object. A bare 20 gives no rate at all, not a rate of 20 without a
        // currency.
        QTest::newRow("hourly rate number is no money") << R"({"hourly_rate":20})"
                                                        << "hourlyRate"
                                                        << "<none>";
        // Shows the order of the four money parts in the expected texts: amount, currency,
        // converted amount, formatted text. Parts that are not given show as 0.0 or empty.
        QTest::newRow("hourly rate object")
            << R"({"hourly_rate":{"amount":20,"currency":"USD","converted":75,"formatted":"$20"}})"
            << "hourlyRate"
            << "20.0/USD/75.0/$20";
        // A rating sent as text is still read as a number, unlike a money amount, where text is
        // refused.
        QTest::newRow("rating from text") << R"({"rating":"4.5"})"
                                          << "rating"
                                          << "4.5";
        // The fraction is cut off, not rounded: 12.9 gives 12, not 13.
        QTest::newRow("students") << R"({"students":12.9})"
                                  << "students"
                                  << "12";
        QTest::newRow("next slot") << R"({"next_slot_at":"2025-01-02T08:00:00Z"})"
                                   << "nextSlotAt"
                                   << "2025-01-02T08:00:00Z";
        // The markup is passed on unchanged, so whatever displays the intro has to deal with HTML.
        QTest::newRow("intro html") << R"({"intro":"<p>Hi</p>"})"
                                    << "intro"
                                    << "<p>Hi</p>";
        QTest::newRow("bio absent") << "{}"
                                    << "bio"
                                    << "<none>";
        // Without an hourly rate and a from price there is nothing to say, so the label is absent.
        // That differs from a known price of zero, which gives "Free".
        QTest::newRow("no price: no label") << "{}"
                                            << "priceLabel"
                                            << "<none>";
        // The bare number is not read as money, so this tutor counts as having no rate, as in the
        // row before.
        QTest::newRow("hourly number, no from price: no label") << R"({"hourly_rate":20})"
                                                                << "priceLabel"
                                                                << "<none>";
        // The hourly rate is looked at first. It is not zero, so it makes the label and the from
        // price of $5 is not used.
        QTest::newRow("hourly rate label")
            << R"({"hourly_rate":{"amount":20,"formatted":"$20"},"from_price":{"amount":5,"formatted":"$5"}})"
            << "priceLabel"
            << "$20 / hour";
        // A rate of zero does not give "Free" at once; the from price is tried next, and its 5
        // gives "From $5".
        QTest::newRow("zero hourly rate falls to from price")
            << R"({"hourly_rate":{"amount":0,"formatted":"$0"},"from_price":{"amount":5,"formatted":"$5"}})"
            << "priceLabel"
            << "From $5";
        // "Free" needs prices that are known and zero: here the hourly rate is 0 and so is the
        // from price it falls back to.
        QTest::newRow("both zero: free") << R"({"hourly_rate":{"amount":0},"from_price":{"amount":0}})"
                                         << "priceLabel"
                                         << "Free";
        // Both slots are read, the second with its id given as text, and they keep the order of
        // the JSON.
        QTest::newRow("slots in order") << R"({"slots":[{"id":3},{"id":"4"}]})"
                                        << "slotIds"
                                        << "[3|4]";
        QTest::newRow("slot without price is zero money") << R"({"slots":[{"id":3}]})"
                                                          << "slotPrices"
                                                          << "[0.0//0.0/]";
        // The 9 is not picked up as the amount, so a slot with a bare number looks the same as one
        // without a price.
        QTest::newRow("slot price number is zero money") << R"({"slots":[{"price":9}]})"
                                                         << "slotPrices"
                                                         << "[0.0//0.0/]";
        QTest::newRow("slot price object")
            << R"({"slots":[{"price":{"amount":9.5,"formatted":"9.50"},"timezone":"UTC"}]})"
            << "slotPrices"
            << "[9.5//0.0/9.50]";
        // This entry reads the slot with value(0), which gives a default slot when the list is
        // empty, so a list that was not read would show up as a failed comparison and not as a
        // crash.
        QTest::newRow("slot start") << R"({"slots":[{"start_time":"2025-03-07T09:30:00Z"}]})"
                                    << "slotStart"
                                    << "2025-03-07T09:30:00Z";
    }
    void tutor() { checkField(tutorFields, &Tutor::fromJson); }

    void booking_data()
    {
        columns();
        // The instructor id "x" is no number on purpose: the booking must still load and give the
        // name. The ids of the student and the order are numeric texts, which have to be
        // converted.
        const QString full = QString::fromUtf8(
            R"({"id":9,"title":"Session","status":"confirmed","status_label":"Confirmed","status_message":"Soon",)"
            R"("start_time":"2025-03-07T09:30:00Z","end_time":"2025-03-07T10:00:00Z",)"
            R"("instructor":{"id":"x","name":"Huda"},"student":{"id":"3","name":"Sara"},"order_id":"42",)"
            R"("requires_payment":true,"can_complete":true,"can_join":true,"can_cancel":true})");
        QTest::newRow("id") << full << "id"
                            << "9";
        QTest::newRow("status") << full << "status"
                                << "confirmed";
        QTest::newRow("status label") << full << "statusLabel"
                                      << "Confirmed";
        QTest::newRow("status message") << full << "statusMessage"
                                        << "Soon";
        QTest::newRow("start") << full << "startTime"
                               << "2025-03-07T09:30:00Z";
        // Read from the nested instructor object, although its id cannot be read as a number.
        QTest::newRow("instructor name") << full << "instructorName"
                                         << "Huda";
        QTest::newRow("student id from text") << full << "studentId"
                                              << "3";
        QTest::newRow("student name") << full << "studentName"
                                      << "Sara";
        QTest::newRow("order id from text") << full << "orderId"
                                            << "42";
        QTest::newRow("requires payment") << full << "requiresPayment"
                                          << "true";
        QTest::newRow("can join") << full << "canJoin"
                                  << "true";
        // A fraction is cut off, so 42.9 gives order 42.
        QTest::newRow("order id truncated") << R"({"order_id":42.9})"
                                            << "orderId"
                                            << "42";
        // The order id is optional, so an unreadable text gives none rather than 0, which would
        // look like a real order number.
        QTest::newRow("order id unreadable") << R"({"order_id":"x"})"
                                             << "orderId"
                                             << "<none>";
        QTest::newRow("order id absent") << "{}"
                                         << "orderId"
                                         << "<none>";
        // An instructor given as a plain text is not taken for the name; the name has to sit
        // inside an object.
        QTest::newRow("instructor text: empty name") << R"({"instructor":"Huda"})"
                                                     << "instructorName"
                                                     << "";
        // A list in place of the student object is ignored, and the student id, which is not
        // optional, falls to 0.
        QTest::newRow("student list: id 0") << R"({"student":[1]})"
                                            << "studentId"
                                            << "0";
        // As with live classes, the text "true" does not set a flag.
        QTest::newRow("flag text is false") << R"({"can_cancel":"true"})"
                                            << "canCancel"
                                            << "false";
        // A missing status message is an empty text and not none, so a caller tests for empty.
        QTest::newRow("missing texts are empty") << "{}"
                                                 << "statusMessage"
                                                 << "";
    }
    void booking() { checkField(bookingFields, &Booking::fromJson); }

    void bookingSlot_data()
    {
        columns();
        // Here the price is a numeric text with the currency beside it, not a money object, and
        // the instructor id is a text as well.
        const QString full = QString::fromUtf8(
            R"({"id":5,"instructor":{"id":"7","name":"Huda"},"start_time":"2025-03-07T09:30:00Z",)"
            R"("end_time":"2025-03-07T10:30:00Z","price":"12.5","currency":"SAR","is_reserved":true,"timezone":"UTC"})");
        QTest::newRow("id") << full << "id"
                            << "5";
        QTest::newRow("instructor id") << full << "instructorId"
                                       << "7";
        QTest::newRow("instructor name") << full << "instructorName"
                                         << "Huda";
        QTest::newRow("end") << full << "endTime"
                             << "2025-03-07T10:30:00Z";
        // The text "12.5" becomes a number; an absent price gives 0.0 further down, so a missing
        // price cannot be told from a price of zero.
        QTest::newRow("price from text") << full << "price"
                                         << "12.5";
        QTest::newRow("currency") << full << "currency"
                                  << "SAR";
        QTest::newRow("reserved") << full << "isReserved"
                                  << "true";
        QTest::newRow("price absent") << "{}"
                                      << "price"
                                      << "0.0";
        // The number 5 is not taken for the instructor's id. Just an object is read, so the id
        // stays 0.
        QTest::newRow("instructor not an object") << R"({"instructor":5})"
                                                  << "instructorId"
                                                  << "0";
    }
    void bookingSlot() { checkField(slotFields, &BookingSlot::fromJson); }

    void overview_data()
    {
        columns();
        // The second instructor has no id and a number for a name, which checks the defaults and
        // the conversion to text inside a list.
        const QString full = QString::fromUtf8(
            R"({"slots":[{"id":1},{"id":2}],"bookings":[{"title":"A"}],)"
            R"("instructors":[{"id":"2","name":"Huda"},{"name":3}],"is_student":true,"is_instructor":false})");
        QTest::newRow("slots") << full << "slots"
                               << "[1|2]";
        QTest::newRow("bookings") << full << "bookings"
                                  << "[A]";
        // The first id is read from the text "2". The second instructor gets id 0 for the missing
        // one and the name "3" from the number.
        QTest::newRow("instructor pairs") << full << "instructors"
                                          << "[2:Huda|0:3]";
        QTest::newRow("student") << full << "isStudent"
                                 << "true";
        QTest::newRow("instructor flag") << full << "isInstructor"
                                         << "false";
        // Data that is a list, a text or null gives an empty overview instead of an exception. The
        // tolerance ends there: inside an object, a slots key of the wrong kind throws, as
        // readingFailures shows.
        QTest::newRow("data an array: empty slots") << "[1,2]"
                                                    << "slots"
                                                    << "[]";
        QTest::newRow("data a text: not a student") << R"("x")"
                                                    << "isStudent"
                                                    << "false";
        QTest::newRow("data null: no bookings") << "null"
                                                << "bookings"
                                                << "[]";
    }
    void overview() { checkField(overviewFields, &BookingsOverview::fromJson); }

    // Gathers the inputs that must throw. They share a pattern: lists have to be lists of the
    // right elements, and the parts of a money object have to be numbers.
    void readingFailures_data()
    {
        // Names the model to read with. Spell it as readingFailures() compares it, since an
        // unknown name falls through to the bookings overview.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        // The text is not taken for a list of one subject.
        QTest::newRow("tutor subjects a text") << "tutor"
                                               << R"({"subjects":"Tax"})";
        QTest::newRow("tutor subjects an object") << "tutor"
                                                  << R"({"subjects":{}})";
        // One bad element fails the whole tutor; the valid slot before it is not kept on its own.
        QTest::newRow("tutor slot not an object") << "tutor"
                                                  << R"({"slots":[{"id":1},2]})";
        QTest::newRow("tutor slots an object") << "tutor"
                                               << R"({"slots":{"id":1}})";
        // A bare number as the rate is ignored, but inside a money object a text amount is an
        // error.
        QTest::newRow("tutor money with text amount") << "tutor"
                                                      << R"({"hourly_rate":{"amount":"20"}})";
        // The same strict money reading applies deep inside a slot, and its failure passes up
        // through the tutor.
        QTest::newRow("slot money with text converted") << "tutor"
                                                        << R"({"slots":[{"price":{"converted":"1"}}]})";
        // A live class wants a number for its instructor id, although bookings and slots accept
        // numeric text there.
        QTest::newRow("live class instructor with text id") << "live"
                                                            << R"({"instructor":{"id":"7"}})";
        QTest::newRow("overview slots an object") << "overview"
                                                  << R"({"slots":{}})";
        QTest::newRow("overview booking not an object") << "overview"
                                                        << R"({"bookings":[1]})";
        QTest::newRow("overview instructors a text") << "overview"
                                                     << R"({"instructors":"x"})";
    }
    void readingFailures()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        // Parsed before the checked call, so the expected exception can come just from fromJson
        // and not from a malformed row.
        const Json value = parse(json);
        // The model types differ, so the row's name chooses the call. The last branch takes every
        // name other than "tutor" and "live".
        if (record == QLatin1String("tutor"))
            QVERIFY_THROWS_EXCEPTION(FormatError, Tutor::fromJson(value));
        else if (record == QLatin1String("live"))
            QVERIFY_THROWS_EXCEPTION(FormatError, LiveClass::fromJson(value));
        else
            QVERIFY_THROWS_EXCEPTION(FormatError, BookingsOverview::fromJson(value));
    }
};

// Starts the tests with a QCoreApplication and no window system. The moc include has to follow
// because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TutoringModels)
#include "tst_tutoring_models.moc"
