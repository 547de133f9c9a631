// Course, lesson, catalogue and learning records: the strict reading forms
// and each record family's fields, defaults and failures.
#include "data/models/catalog.h"
#include "data/models/course.h"
#include "data/models/learning.h"

#include <QtTest>

using kp::Json;

namespace {

// constData() hands over a bare char pointer, so the text ends at its first NUL byte. The rows
// pass JSON as plain text and the records parse from the result.
Json j(const QByteArray &text)
{
    return Json::parse(text.constData());
}

// Runs f and gives its text, or the word fail when it throws FormatError, so one expected column
// can hold both values and failures. Any other exception passes through and breaks the test. No
// row may expect a real value that reads fail, since the two would look the same.
template <typename F> QString outcome(F &&f)
{
    try {
        return f();
    } catch (const kp::FormatError &) {
        return QStringLiteral("fail");
    }
}

// The quotes keep an empty text, shown as "", apart from an absent one, shown as the bare word
// none.
QString opt(const std::optional<QString> &v)
{
    return v ? QStringLiteral("\"%1\"").arg(*v) : QStringLiteral("none");
}
// Doubles go through QString::number with its default of six significant digits, so 72.5 prints as
// 72.5 and 80.0 as 80. Expected texts must be written in that form.
template <typename T> QString optN(const std::optional<T> &v)
{
    return v ? QString::number(*v) : QStringLiteral("none");
}
// Keeps the three states apart: a false that was sent must not read the same as a flag that was
// not sent.
QString optB(const std::optional<bool> &v)
{
    return v ? QString(*v ? "true" : "false") : QStringLiteral("none");
}
QString b(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// The value of {"k": value} through one strict form, as text.
QString readForm(const QString &form, const Json &o)
{
    using namespace kp::strict;
    // The default of -1 differs from 0, so a row can tell that the default was used and not a
    // zero-initialised result.
    if (form == "long integer")
        return QString::number(longInteger(o, "k", -1));
    if (form == "optional long integer")
        return optN(optLongInteger(o, "k"));
    if (form == "integer")
        return QString::number(integer(o, "k", -1));
    if (form == "optional integer")
        return optN(optInteger(o, "k"));
    if (form == "required integer")
        return QString::number(requiredInteger(o, "k"));
    // The default 0.5 is neither zero nor whole, so a default that got lost or cut to an integer
    // would show up.
    if (form == "real")
        return QString::number(real(o, "k", 0.5));
    if (form == "optional real")
        return optN(optReal(o, "k"));
    // The quotes make an empty result visible, and the default def shows when the form fell back
    // instead of giving an empty text.
    if (form == "text")
        return QStringLiteral("\"%1\"").arg(text(o, "k", QStringLiteral("def")));
    if (form == "optional text")
        return opt(optText(o, "k"));
    if (form == "flag")
        return b(flag(o, "k"));
    if (form == "flag unless false")
        return b(flagUnlessFalse(o, "k"));
    if (form == "optional flag")
        return optB(optFlag(o, "k"));
    // The form is read twice, once to test for a value and once to print it. Both calls see the
    // same const object, so they agree.
    if (form == "date")
        return date(o, "k") ? date(o, "k")->toString(Qt::ISODate) : QStringLiteral("none");
    if (form == "texts")
        return texts(o, "k").join(QLatin1Char(','));
    // The third argument asks for empty entries to be left out. The plain form above keeps them.
    if (form == "texts, empty dropped")
        return texts(o, "k", true).join(QLatin1Char(','));
    // The inner reader uses a lenient form, so these rows test how optRecord treats the value of k
    // itself and not strictness inside the record.
    if (form == "optional record") {
        const auto v = optRecord(o, "k", [](const Json &x) { return kp::lenient::text(x, "a"); });
        return v ? *v : QStringLiteral("none");
    }
    // dump() without arguments writes compact JSON, so expected texts carry no spaces.
    if (form == "object")
        return QString::fromStdString(object(o, "k").dump());
    // The element reader ignores its argument and cannot fail. When [{},1] is refused, the refusal
    // therefore comes from objectList checking each element, not from the reader.
    if (form == "list")
        return QString::number(objectList(o, "k", [](const Json &) { return 0; }).size());
    // A misspelt form name in a row ends here, and the mismatch with the expected text points at
    // the row instead of passing silently.
    return QStringLiteral("unknown form");
}

} // namespace

// Qt Test finds the private slots by name and runs a slot once for each row of the slot with the
// same name plus _data. The order goes from the single reading forms to the records built on them,
// so when a form breaks, look at strictForms first: record failures may only follow from it.
class TestCourseModels : public QObject {
    Q_OBJECT
private slots:
    // Each row names a form, the raw JSON put under k and the expected text. The rows called
    // absent hold JSON null, since strictForms() always sets the key; a key that is truly missing
    // is met in the record tests, such as those reading {}.
    void strictForms_data()
    {
        // Column names and types must match the QFETCH lines in strictForms(), which look them up
        // by name at run time.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");

        // Fractions are cut toward zero: 12.9 gives 12, and -3.7 in the next row gives -3, where
        // rounding down would give -4.
        QTest::newRow("integer truncates") << "long integer" << QByteArray("12.9") << "12";
        QTest::newRow("integer negative") << "long integer" << QByteArray("-3.7") << "-3";
        // 9000000000 does not fit in 32 bits and must come through whole here. The plain integer
        // form clamps the same value to 2147483647 a few rows below.
        QTest::newRow("integer 64-bit") << "long integer" << QByteArray("9000000000") << "9000000000";
        QTest::newRow("integer absent default") << "long integer" << QByteArray("null") << "-1";
        // A number sent as text is not parsed, even when it holds only digits, and true is not
        // read as 1. Both are format errors and do not fall back to the default.
        QTest::newRow("integer digit text fails") << "long integer" << QByteArray(R"("12")") << "fail";
        QTest::newRow("integer bool fails") << "long integer" << QByteArray("true") << "fail";
        QTest::newRow("optional integer absent") << "optional long integer" << QByteArray("null") << "none";
        QTest::newRow("optional integer text fails") << "optional long integer" << QByteArray(R"("1")") << "fail";
        QTest::newRow("int truncates") << "integer" << QByteArray("-3.7") << "-3";
        QTest::newRow("int saturates") << "integer" << QByteArray("9000000000") << "2147483647";
        // Combines a fraction with a value under the 32-bit range: the result is the lowest int,
        // not a wrapped number.
        QTest::newRow("int saturates below") << "integer" << QByteArray("-9000000000.5") << "-2147483648";
        QTest::newRow("int absent default") << "integer" << QByteArray("null") << "-1";
        QTest::newRow("int digit text fails") << "integer" << QByteArray(R"("12")") << "fail";
        // 1e300 is beyond 64 bits as well, and casting such a double to an integer type is
        // undefined in C++. The range therefore has to be checked on the double, before any
        // conversion.
        QTest::newRow("optional int saturates") << "optional integer" << QByteArray("1e300") << "2147483647";
        QTest::newRow("optional int absent") << "optional integer" << QByteArray("null") << "none";
        QTest::newRow("optional int text fails") << "optional integer" << QByteArray(R"("1")") << "fail";
        QTest::newRow("required integer") << "required integer" << QByteArray("7.9") << "7";
        // This form has no default to fall back on, so null is a failure here while it gives -1 or
        // none in the other integer forms.
        QTest::newRow("required integer absent fails") << "required integer" << QByteArray("null") << "fail";
        QTest::newRow("required integer text fails") << "required integer" << QByteArray(R"("7")") << "fail";
        QTest::newRow("real") << "real" << QByteArray("4") << "4";
        QTest::newRow("real absent default") << "real" << QByteArray("null") << "0.5";
        QTest::newRow("real text fails") << "real" << QByteArray(R"("4.5")") << "fail";
        QTest::newRow("optional real") << "optional real" << QByteArray("72.5") << "72.5";
        // Text is the forgiving form: numbers and truth values turn into their JSON spelling. Only
        // null leads to the default.
        QTest::newRow("text of number") << "text" << QByteArray("42") << "\"42\"";
        QTest::newRow("text of true") << "text" << QByteArray("true") << "\"true\"";
        QTest::newRow("text absent default") << "text" << QByteArray("null") << "\"def\"";
        QTest::newRow("optional text absent") << "optional text" << QByteArray("null") << "none";
        // An empty text counts as a value and is not folded into none.
        QTest::newRow("optional text empty kept") << "optional text" << QByteArray(R"("")") << "\"\"";
        // Only JSON true sets a flag. 1 and "true" give false without an error, unlike the
        // optional flag below, which refuses both.
        QTest::newRow("flag needs JSON true") << "flag" << QByteArray("1") << "false";
        QTest::newRow("flag text true") << "flag" << QByteArray(R"("true")") << "false";
        QTest::newRow("flag true") << "flag" << QByteArray("true") << "true";
        // The mirror image of flag: only JSON false clears it, so null and even 0 leave it true.
        // It suits fields where silence means yes.
        QTest::newRow("flag unless false absent") << "flag unless false" << QByteArray("null") << "true";
        QTest::newRow("flag unless false 0") << "flag unless false" << QByteArray("0") << "true";
        QTest::newRow("flag unless false false") << "flag unless false" << QByteArray("false") << "false";
        QTest::newRow("optional flag absent") << "optional flag" << QByteArray("null") << "none";
        QTest::newRow("optional flag false") << "optional flag" << QByteArray("false") << "false";
        // With three states there is no harmless reading for a wrong type, so text and numbers
        // fail instead of becoming none.
        QTest::newRow("optional flag text fails") << "optional flag" << QByteArray(R"("true")") << "fail";
        QTest::newRow("optional flag number fails") << "optional flag" << QByteArray("1") << "fail";
        QTest::newRow("date") << "date" << QByteArray(R"("2024-05-01T10:00:00Z")") << "2024-05-01T10:00:00Z";
        // Dates do not throw: text that is no date and values that are no text both give none.
        QTest::newRow("date unparsable") << "date" << QByteArray(R"("soon")") << "none";
        QTest::newRow("date number never fails") << "date" << QByteArray("5") << "none";
        // Entries are turned to text one by one, so 3 becomes "3" and null becomes the word null.
        // The empty entry stays and shows as two commas in a row.
        QTest::newRow("texts keep null as text") << "texts" << QByteArray(R"(["A","",3,null])") << "A,,3,null";
        // Only the empty text goes. The null entry has already become the four letters null, which
        // is not empty, so it stays.
        QTest::newRow("texts empty dropped")
            << "texts, empty dropped" << QByteArray(R"(["A","",3,null])") << "A,3,null";
        QTest::newRow("texts not a list fails") << "texts" << QByteArray(R"("A")") << "fail";
        // A value that is no object counts as a missing record. The object form, tested below,
        // fails on the same "x".
        QTest::newRow("record of text is none") << "optional record" << QByteArray(R"("x")") << "none";
        QTest::newRow("record read") << "optional record" << QByteArray(R"({"a":"v"})") << "v";
        // Key order must survive reading and dumping: b stays before a, where a sorted map would
        // swap them.
        QTest::newRow("object kept") << "object" << QByteArray(R"({"b":1,"a":2})") << R"({"b":1,"a":2})";
        QTest::newRow("object absent is empty") << "object" << QByteArray("null") << "{}";
        QTest::newRow("object of text fails") << "object" << QByteArray(R"("x")") << "fail";
        // An empty list is not accepted in place of an empty object, so the check looks at the
        // type and not at emptiness.
        QTest::newRow("object of list fails") << "object" << QByteArray("[]") << "fail";
        QTest::newRow("list absent") << "list" << QByteArray("null") << "0";
        QTest::newRow("list of objects") << "list" << QByteArray("[{},{}]") << "2";
        // One wrong element fails the whole list. The good element before it is not returned
        // alone, and the bad one is not skipped.
        QTest::newRow("list with a number fails") << "list" << QByteArray("[{},1]") << "fail";
        QTest::newRow("list as object fails") << "list" << QByteArray("{}") << "fail";
    }
    void strictForms()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        Json o = Json::object();
        // The row's JSON is parsed outside outcome(), so a failure while parsing cannot pass as an
        // expected fail.
        o["k"] = j(value);
        QCOMPARE(outcome([&] { return readForm(form, o); }), expected);
    }

    // ---- Course -----------------------------------------------------------

    void course_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        // Reading {} must succeed, which shows that no course key is required. The rows using it
        // pin down each default.
        const QByteArray empty("{}");
        QTest::newRow("id default") << empty << "id"
                                    << "0";
        QTest::newRow("course type default") << empty << "courseType"
                                             << "paid";
        QTest::newRow("product type default") << empty << "productType"
                                              << "course";
        // This flag and canEdit start as true when the key is missing, so a server that leaves
        // them out grants them. isEnrolled instead stays unknown, so callers can tell no answer
        // from a no.
        QTest::newRow("primary instructor default") << empty << "isPrimaryInstructor"
                                                    << "true";
        QTest::newRow("can edit default") << empty << "canEdit"
                                          << "true";
        QTest::newRow("enrolled unknown") << empty << "isEnrolled"
                                          << "none";
        // A missing discount has to stay apart from a discount to zero, so it is none, while a
        // missing price is simply 0.
        QTest::newRow("no discount") << empty << "discountPrice"
                                     << "none";
        QTest::newRow("zero price") << empty << "price"
                                    << "0";
        QTest::newRow("id truncates") << QByteArray(R"({"id":12.9})") << "id"
                                      << "12";
        QTest::newRow("title of a number") << QByteArray(R"({"title":42})") << "title"
                                           << "42";
        QTest::newRow("null title") << QByteArray(R"({"title":null})") << "title"
                                    << "";
        QTest::newRow("null price is zero") << QByteArray(R"({"price":null})") << "price"
                                            << "0";
        QTest::newRow("discount price") << QByteArray(R"({"discount_price":{"amount":9.5}})") << "discountPrice"
                                        << "9.5";
        QTest::newRow("null discount is none") << QByteArray(R"({"discount_price":null})") << "discountPrice"
                                               << "none";
        // A nested record of the wrong type is dropped without an error. Once it is an object, its
        // fields are read strictly, as the row with a text id further down shows.
        QTest::newRow("category as text") << QByteArray(R"({"category":"x"})") << "category"
                                          << "none";
        QTest::newRow("category") << QByteArray(R"({"category":{"id":1,"name":"Tax","courses_count":4}})") << "category"
                                  << "Tax/4";
        QTest::newRow("enrolled false") << QByteArray(R"({"is_enrolled":false})") << "isEnrolled"
                                        << "false";
        QTest::newRow("test series") << QByteArray(R"({"product_type":"test_series"})") << "isTestSeries"
                                     << "true";
        QTest::newRow("instructor as text") << QByteArray(R"({"instructor":"A"})") << "instructorLabel"
                                            << "";
        // The suffix appears only for a count above zero: 0 gives A alone and 2 gives A +2 in the
        // next row.
        QTest::newRow("label alone") << QByteArray(R"({"instructor":{"name":"A"},"co_instructor_count":0})")
                                     << "instructorLabel"
                                     << "A";
        QTest::newRow("label with co-instructors")
            << QByteArray(R"({"instructor":{"name":"A"},"co_instructor_count":2})") << "instructorLabel"
            << "A +2";
        // Without an instructor name there is nothing to add the count to, so the label stays
        // empty and does not become +3.
        QTest::newRow("no instructor, count") << QByteArray(R"({"co_instructor_count":3})") << "instructorLabel"
                                              << "";

        QTest::newRow("id as digits fails") << QByteArray(R"({"id":"12"})") << "id"
                                            << "fail";
        QTest::newRow("price as text fails") << QByteArray(R"({"price":"12"})") << "price"
                                             << "fail";
        // The field asked for is id although the bad key is another one: fromJson() throws before
        // any field is looked at, so one bad key loses the whole course.
        QTest::newRow("enrolled as text fails") << QByteArray(R"({"is_enrolled":"yes"})") << "id"
                                                << "fail";
        QTest::newRow("can edit as 1 fails") << QByteArray(R"({"can_edit":1})") << "id"
                                             << "fail";
        // Strictness reaches into nested records: the instructor's text id fails the course around
        // it.
        QTest::newRow("instructor with text id fails") << QByteArray(R"({"instructor":{"id":"1"}})") << "id"
                                                       << "fail";
        QTest::newRow("category with text id fails") << QByteArray(R"({"category":{"id":"1"}})") << "id"
                                                     << "fail";
        QTest::newRow("rating as text fails") << QByteArray(R"({"average_rating":"4.5"})") << "id"
                                              << "fail";
    }
    void course()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // The return type is spelled out because the branches return both QString and plain
        // literals, and a lambda cannot deduce one type from the mix.
        QCOMPARE(outcome([&]() -> QString {
                     const auto c = kp::Course::fromJson(j(value));
                     if (field == "id")
                         return QString::number(c.id);
                     if (field == "title")
                         return c.title;
                     if (field == "courseType")
                         return c.courseType;
                     if (field == "productType")
                         return c.productType;
                     if (field == "isPrimaryInstructor")
                         return b(c.isPrimaryInstructor);
                     if (field == "canEdit")
                         return b(c.canEdit);
                     if (field == "isEnrolled")
                         return optB(c.isEnrolled);
                     if (field == "price")
                         return QString::number(c.price.amount);
                     if (field == "discountPrice")
                         return c.discountPrice ? QString::number(c.discountPrice->amount) : "none";
                     // Name and count are joined so that one row checks both, as in Tax/4.
                     if (field == "category")
                         return c.category ? c.category->name + "/" + QString::number(c.category->coursesCount)
                                           : "none";
                     if (field == "isTestSeries")
                         return b(c.isTestSeries());
                     if (field == "instructorLabel")
                         return c.instructorLabel();
                     // Catches a misspelt field name in a row, as readForm() does for forms.
                     return "unknown field";
                 }),
                 expected);
    }

    void courseList()
    {
        // A null answer is an empty list, but a single object is not taken as a list of one, and
        // one text among the courses fails them all.
        QCOMPARE(kp::Course::list(Json()).size(), 0);
        QCOMPARE(kp::Course::list(j(R"([{"id":1},{"id":2}])")).size(), 2);
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::Course::list(j(R"({"id":1})")));
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::Course::list(j(R"([{"id":1},"x"])")));
    }

    // ---- CourseDetail -----------------------------------------------------

    void courseDetail()
    {
        // One document exercises the whole record at once. The instructor object feeds two
        // results, the short instructor and instructorProfile, and the instructors list mixes
        // entries to drop, to reorder and to keep.
        const auto d = kp::CourseDetail::fromJson(j(R"({
            "id": 5, "title": "T", "instructor": {"id": 9, "name": "Ali", "email": "a@b", "roles": ["x"], "courses_count": 3},
            "requirements": ["A", "", 3, null], "outcomes": null,
            "instructors": [{"id": 0}, "x", {"id": 5, "is_primary": false}, {"id": 7, "is_primary": true, "headline": ""},
                            {"id": 6, "headline": "  "}],
            "sections": [{"id": 1, "title": "S1", "lessons": [{"id": 10}], "quizzes": [{"id": 3}]}],
            "faqs": [{"question": "Q", "answer": 1}],
            "related": [{"id": 8}],
            "preview_video_url": "v"})"));
        QCOMPARE(d.id, 5);
        QCOMPARE(d.instructor->name, QStringLiteral("Ali"));
        QCOMPARE(d.instructor->email, std::optional<QString>(QStringLiteral("a@b")));
        // The profile reads only its own keys.
        QVERIFY(d.instructorProfile);
        QCOMPARE(d.instructorProfile->coursesCount, 3);
        // The email and roles keys are present in the JSON and the email does reach d.instructor,
        // yet the profile leaves both unset.
        QVERIFY(!d.instructorProfile->email);
        QVERIFY(d.instructorProfile->roles.isEmpty());
        // The key is missing from the input, so this is the default, and it is on.
        QVERIFY(d.instructorProfile->whatsappNotifications);
        // From "A", "", 3 and null the empty entry is dropped and the others become text, the same
        // result as the form that drops empties.
        QCOMPARE(d.requirements, (QStringList{"A", "3", "null"}));
        QVERIFY(d.outcomes.isEmpty());
        QStringList team;
        // Builds one text per member, so order, dropped entries and headlines are checked in a
        // single comparison.
        for (const auto &m : d.instructors)
            team << QString::number(m.id) + ":" + opt(m.headline);
        // Id 0 and the text "x" are dropped. The primary member 7 moves to the front, and 5 and 6
        // keep their order. An empty headline becomes none, but one of two spaces is kept, so
        // headlines are not trimmed.
        QCOMPARE(team, (QStringList{"7:none", "5:none", "6:\"  \""}));
        QCOMPARE(d.sections.size(), 1);
        QCOMPARE(d.sections[0].lessons[0].id, 10);
        QCOMPARE(d.sections[0].quizzes[0].id, 3);
        QCOMPARE(d.faqs[0].answer, QStringLiteral("1"));
        QCOMPARE(d.related[0].id, 8);
    }

    // Each row puts a wrong type at one place and leaves the other keys out, so a missing key
    // cannot be the reason for the failure.
    void courseDetailFailures_data()
    {
        QTest::addColumn<QByteArray>("value");
        // The first related course is fine and the second is not: the detail is refused as a whole
        // instead of keeping the good one.
        QTest::newRow("a related course with a text id") << QByteArray(R"({"related":[{"id":1},{"id":"2"}]})");
        // Single entries that are no objects are skipped, as "x" is in courseDetail(), but the
        // value around them still has to be a list.
        QTest::newRow("instructors not a list") << QByteArray(R"({"instructors":{"id":1}})");
        QTest::newRow("a section with a text id") << QByteArray(R"({"sections":[{"id":"1"}]})");
        // The fault lies four levels down, in section, lesson, video and subtitles, and must still
        // reach the caller as a FormatError.
        QTest::newRow("a lesson whose subtitles is a text")
            << QByteArray(R"({"sections":[{"lessons":[{"video":{"subtitles":"en"}}]}]})");
        QTest::newRow("a lesson with a text section id")
            << QByteArray(R"({"sections":[{"lessons":[{"section_id":"1"}]}]})");
        QTest::newRow("a review with a text id") << QByteArray(R"({"reviews":[{"id":"1"}]})");
        QTest::newRow("a course-level quiz with a text lesson id") << QByteArray(R"({"quizzes":[{"lesson_id":"1"}]})");
        // A lone text is not wrapped into a list of one.
        QTest::newRow("requirements as text") << QByteArray(R"({"requirements":"A"})");
        QTest::newRow("a plan with a text price") << QByteArray(R"({"membership_plans":[{"price":"5"}]})");
        QTest::newRow("the profile's rating as text") << QByteArray(R"({"instructor":{"rating":"4"}})");
    }
    void courseDetailFailures()
    {
        QFETCH(QByteArray, value);
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::CourseDetail::fromJson(j(value)));
    }

    // ---- lessons and their parts --------------------------------------------

    void lesson()
    {
        const auto l = kp::Lesson::fromJson(j(R"({
            "id": 4, "is_completed": true, "video": {"url": "u", "hls": true, "subtitles": [{"lang": "ar"}]},
            "resources": [{"id": 1, "title": "R", "file_size": 2048}], "prev_lesson_id": 3, "watermark": {},
            "course": {"id": 2, "title": "C"}})"));
        QCOMPARE(l.id, 4);
        // The input has no lesson type, so this is the default. The same holds for the video's
        // kind below.
        QCOMPARE(l.lessonType, QStringLiteral("video"));
        QVERIFY(l.isCompleted);
        QVERIFY(!l.isBookmarked);
        QCOMPARE(l.video->url, QStringLiteral("u"));
        QCOMPARE(l.video->kind, QStringLiteral("video"));
        QVERIFY(l.video->hls);
        QCOMPARE(l.resources[0].fileSize, 2048);
        QCOMPARE(l.prevLessonId, std::optional<qint64>(3));
        QVERIFY(!l.nextLessonId);
        // An empty object still makes a watermark, one filled with defaults: off, no text, opacity
        // 0.28 and interval 8. Presence alone therefore does not mean that it is to be drawn;
        // enabled decides.
        QVERIFY(l.watermark);
        QVERIFY(!l.watermark->enabled);
        QCOMPARE(l.watermark->text, QString());
        QCOMPARE(l.watermark->opacity, 0.28);
        QCOMPARE(l.watermark->interval, 8);
        // true is no object, so it gives no watermark at all instead of one switched on, and the
        // text given as video does not fail the lesson.
        QVERIFY(!kp::Lesson::fromJson(j(R"({"watermark":true,"video":"x"})")).watermark);
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::Lesson::fromJson(j(R"({"course":{"id":"2"}})")));
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::Lesson::fromJson(j(R"({"resources":[{"id":"1"}]})")));
    }

    void quizStub()
    {
        const auto q = kp::QuizStub::fromJson(j("{}"));
        // An empty stub is open for attempts with its results published, so only an explicit value
        // closes it.
        QVERIFY(q.canAttempt);
        QVERIFY(q.resultsPublished);
        QCOMPARE(q.status, QStringLiteral("open"));
        QVERIFY(!q.bestPercentage);
        const auto r =
            kp::QuizStub::fromJson(j(R"({"available_from":"no date","can_attempt":false,"best_percentage":80})"));
        // An unreadable date is treated as no date and does not fail the stub.
        QVERIFY(!r.availableFrom);
        QVERIFY(!r.canAttempt);
        QCOMPARE(r.bestPercentage, std::optional<double>(80.0));
        QVERIFY_THROWS_EXCEPTION(kp::FormatError,
                                 kp::QuizStub::fromJson(j(R"({"merit_list":true,"max_attempts":"3"})")));
    }

    void assignmentStub_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // status|marks or fail
        // A submission that is no object leaves both fields unset, without an error.
        QTest::newRow("submission as text") << QByteArray(R"({"submission":"done"})") << "none|none";
        // The two values sit inside submission in the JSON but are flat fields of the stub.
        QTest::newRow("submission object")
            << QByteArray(R"({"submission":{"status":"graded","marks_obtained":7.5}})") << "\"graded\"|7.5";
        QTest::newRow("marks as text fails") << QByteArray(R"({"submission":{"marks_obtained":"7"}})") << "fail";
        QTest::newRow("lesson id as text fails") << QByteArray(R"({"lesson_id":"1"})") << "fail";
    }
    void assignmentStub()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(outcome([&] {
                     const auto a = kp::AssignmentStub::fromJson(j(value));
                     // The bar joins both fields so that one column checks them. Status is quoted
                     // and marks are not, as in "graded"|7.5.
                     return opt(a.submissionStatus) + "|" + optN(a.marksObtained);
                 }),
                 expected);
    }

    void membershipPlanAndReview()
    {
        const auto p = kp::MembershipPlan::fromJson(j(R"({"features":["A",""],"price":20,"billing_cycle":"yearly"})"));
        // Plan features keep empty entries, unlike a course's requirements.
        QCOMPARE(p.features, (QStringList{"A", ""}));
        // A bare number is accepted as a price here, and the display text is made from it with two
        // decimals: 20 becomes 20.00.
        QCOMPARE(p.price.formatted, QStringLiteral("20.00"));
        const auto r = kp::Review::fromJson(j(R"({"rating":5,"course":{"title":"C"},"student":"x"})"));
        QCOMPARE(r.status, QStringLiteral("approved"));
        // The title is lifted out of the nested course object. When course is a text, as in the
        // last check, there is no title, and the text is not used in its place.
        QCOMPARE(r.courseTitle, std::optional<QString>(QStringLiteral("C")));
        QVERIFY(!r.student);
        QVERIFY(!kp::Review::fromJson(j(R"({"course":"C"})")).courseTitle);
    }

    // ---- catalogue records ------------------------------------------------

    void homeSection()
    {
        const auto h =
            kp::HomeSection::fromJson(j(R"({"type":"courses","settings":[1],"items":[{"id":1},{"id":2}],"extra":7})"));
        QCOMPARE(h.type, QStringLiteral("courses"));
        // Settings of the wrong type become an empty object, so code that looks up keys in it can
        // rely on having an object.
        QVERIFY(h.settings.is_object() && h.settings.empty());
        QCOMPARE(h.courses().size(), 2);
        // raw keeps the answer as received, including keys that have no field of their own.
        QCOMPARE(h.raw["extra"], Json(7));
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::HomeSection::fromJson(j(R"({"items":{"id":1}})")));
        // Items are only checked to be a list when the section is read. Their courses are read
        // when courses() is called, so a bad course throws there, and callers of courses() must
        // expect it.
        const auto bad = kp::HomeSection::fromJson(j(R"({"items":[{"id":"1"}]})"));
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, bad.courses());
    }

    void eventItem_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // free|registered|max or fail
        QTest::newRow("defaults") << QByteArray("{}") << "true|none|0";
        // Strictness differs by field within one record: the participant limit accepts the text
        // "30", while is_registered sent as 1 fails in the next row.
        QTest::newRow("lenient numbers") << QByteArray(
            R"({"is_free":false,"is_registered":true,"max_participants":"30"})")
                                         << "false|true|30";
        QTest::newRow("registered as 1 fails") << QByteArray(R"({"is_registered":1})") << "fail";
        QTest::newRow("price as text fails") << QByteArray(R"({"price":"5"})") << "fail";
    }
    void eventItem()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(outcome([&] {
                     const auto e = kp::EventItem::fromJson(j(value));
                     return b(e.isFree) + "|" + optB(e.isRegistered) + "|" + QString::number(e.maxParticipants);
                 }),
                 expected);
    }

    void bundle_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // owned ids;courses or fail
        // An owned id that is no number becomes 0 and keeps its place, so the list stays as long
        // as it was sent: "3", "x", 4 gives 3,0,4. Code that matches these ids must allow for a 0.
        QTest::newRow("lenient owned ids")
            << QByteArray(R"({"owned_course_ids":["3","x",4],"courses":[{"id":1}]})") << "3,0,4;1";
        // Leniency covers the entries only; the value itself must still be a list.
        QTest::newRow("owned ids as text fails") << QByteArray(R"({"owned_course_ids":"3"})") << "fail";
        QTest::newRow("a strict course inside fails") << QByteArray(R"({"courses":[{"id":"1"}]})") << "fail";
        QTest::newRow("missing") << QByteArray("{}") << ";0";
    }
    void bundle()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(outcome([&] {
                     const auto bu = kp::Bundle::fromJson(j(value));
                     QStringList ids;
                     for (int id : bu.ownedCourseIds)
                         ids << QString::number(id);
                     return ids.join(",") + ";" + QString::number(bu.courses.size());
                 }),
                 expected);
    }

    void blogPostPathAndTestimonial()
    {
        const auto p =
            kp::BlogPost::fromJson(j(R"({"id":"x","title":"T","category":"News","related":[{"title":"R"}]})"));
        // A category sent as text is not taken as the name; only an object with a name gives one.
        // The id "x" does not fail the post either.
        QVERIFY(!p.categoryName);
        QCOMPARE(p.related[0].title, QStringLiteral("R"));
        QCOMPARE(kp::BlogPost::fromJson(j(R"({"category":{"name":"News"}})")).categoryName,
                 std::optional<QString>("News"));
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::BlogPost::fromJson(j(R"({"related":[1]})")));
        const auto lp = kp::LearningPath::fromJson(j(R"({"courses_count":"2","courses":[{"id":1}]})"));
        // The count is read leniently from the text "2" and is independent of the list, which
        // holds one course here.
        QCOMPARE(lp.coursesCount, 2);
        QCOMPARE(lp.courses.size(), 1);
        const auto t = kp::Testimonial::fromJson(j(R"({"name":"N","rating":"4","message":5})"));
        QCOMPARE(t.rating, 4);
        QCOMPARE(t.message, QStringLiteral("5"));
        QVERIFY(!t.company);
    }

    // ---- learning records ---------------------------------------------------

    void note_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // text|lessonId|lessonTitle|course
        // A lesson object without an id gives 0, not none, so none means that there was no lesson
        // object at all.
        QTest::newRow("lesson object without id")
            << QByteArray(R"({"note":"n","lesson":{"title":"L"}})") << "n|0|\"L\"|none";
        // The course is kept as JSON and printed by dump(). It is kept only when it is an object;
        // the list in the next row gives none.
        QTest::newRow("lesson as text") << QByteArray(R"({"note":5,"lesson":"L","course":{"id":2}})")
                                        << "5|none|none|{\"id\":2}";
        QTest::newRow("lesson with id") << QByteArray(R"({"lesson":{"id":"9"},"course":[1]})") << "|9|none|none";
    }
    void note()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        // No row here expects a failure, so outcome() is left out and a FormatError would break
        // the test.
        const auto n = kp::Note::fromJson(j(value));
        QCOMPARE(n.text + "|" + optN(n.lessonId) + "|" + opt(n.lessonTitle) + "|"
                     + (n.course ? QString::fromStdString(n.course->dump()) : QStringLiteral("none")),
                 expected);
    }

    void noteWithText()
    {
        const auto n = kp::Note::fromJson(j(R"({"id":3,"note":"old","lesson":{"id":1}})"));
        // withText() returns a changed copy. The original keeps its old text, and the id and
        // lesson id carry over to the new note.
        const auto m = n.withText(QStringLiteral("new"));
        QCOMPARE(n.text, QStringLiteral("old"));
        QCOMPARE(m.text, QStringLiteral("new"));
        QCOMPARE(m.id, 3);
        QCOMPARE(m.lessonId, n.lessonId);
    }

    void bookmark()
    {
        const auto bm = kp::Bookmark::fromJson(j(R"({"id":"1","lesson":{"id":2},"course":"c"})"));
        // The lesson stays raw JSON instead of becoming a record, so its id is compared as a Json
        // value.
        QCOMPARE((*bm.lesson)["id"], Json(2));
        QVERIFY(!bm.course);
    }

    void testSeries_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // best|fraction or fail
        QTest::newRow("number") << QByteArray(R"({"best_score":72.5,"tests":4,"passed":3})") << "72.5|0.75";
        // Numbers sent as text are read here, and the fraction is capped: 5 passed of 2 would be
        // 2.5 but gives 1.
        QTest::newRow("numeric text") << QByteArray(R"({"best_score":"72.5","tests":"2","passed":5})") << "72.5|1";
        // Text is tried as a number and fails when it is none, while a truth value in the next row
        // is simply ignored and gives none.
        QTest::newRow("text that is no number fails") << QByteArray(R"({"best_score":"n/a"})") << "fail";
        QTest::newRow("truth value is none") << QByteArray(R"({"best_score":true})") << "none|0";
        // With no tests the fraction is 0, which avoids dividing by zero.
        QTest::newRow("no tests") << QByteArray(R"({"passed":3})") << "none|0";
        // The enrolment's own numbers are lenient, but the course fields read from the same object
        // stay strict.
        QTest::newRow("strict course fields") << QByteArray(R"({"id":"1"})") << "fail";
    }
    void testSeries()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(outcome([&] {
                     const auto t = kp::TestSeriesEnrollment::fromJson(j(value));
                     return optN(t.bestScore) + "|" + QString::number(t.passedFraction());
                 }),
                 expected);
    }
};

// Starts a core application without a GUI, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCourseModels)
#include "tst_course_models.moc"
