// The lenient readers, the strict forms, the text form and the shared records.
#include "data/models/misc.h"
#include "data/models/user.h"
#include "data/repositories/repositories.h"
#include "framework/translation_table.h"

#include <QtTest>

using kp::Json;

namespace {

// Takes literals written inside a test body. The data-driven tests call Json::parse themselves on
// the fetched bytes, so both routes hand the readers an already parsed value and never raw text.
Json j(const char *text)
{
    return Json::parse(text);
}

// What a reader gave, as one comparable text: "fail" for a FormatError.
template <typename F> QString outcome(F &&f)
{
    // Only FormatError becomes "fail". Another exception type escapes and breaks the test, so a
    // row that expects "fail" also fixes which type the reader throws. The callable has to return
    // something that converts to QString, because both paths share that return type.
    try {
        return f();
    } catch (const kp::FormatError &) {
        return QStringLiteral("fail");
    }
}

// The quotes keep a present but empty text apart from an absent one: an empty text gives two quote
// marks and nullopt gives the bare word none. Expected strings in the user, config and
// notification rows rely on this difference.
QString opt(const std::optional<QString> &v)
{
    return v ? QStringLiteral("\"%1\"").arg(*v) : QStringLiteral("none");
}

// The two doubles are printed in QString's default short form, so an amount of 12.0 shows as 12
// and 37.5 as 37.5. That is why a row can read 12||12|12.00: the last part is the record's own
// formatted text, the others are raw fields.
QString describe(const kp::Money &m)
{
    return QStringLiteral("%1|%2|%3|%4").arg(m.amount).arg(m.currency).arg(m.converted).arg(m.formatted);
}

} // namespace

// Qt Test finds the tests through the meta object: each private slot is a test, and a slot named
// like another with _data added fills the rows for it and is not run as a test itself. Renaming
// one of a pair therefore means renaming both. A test with rows runs once per row.
class TestReaders : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and after every row. moneyLabel and zeroMoney
    // switch the shared TranslationTable instance to the language xx, and without the switch back
    // the tests that follow would run in that language.
    void cleanup() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // ---- numbers --------------------------------------------------------

    void numbers_data()
    {
        // The value column holds JSON source as bytes. Column names and types have to match the
        // QFETCH lines in the test, so the rows wrap this cell in QByteArray explicitly: a bare
        // literal streamed into a row is stored as a QString and would not fit the column.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("n"); // none, int:<v> or dec:<v>
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("d");

        QTest::newRow("integer") << QByteArray("7") << "int:7" << 7 << 7.0;
        QTest::newRow("decimal kept") << QByteArray("2.5") << "dec:2.5" << 2 << 2.5;
        // The int reading drops the fraction and does not round down: -2.9 gives -2, where a floor
        // would give -3. The number and the double reading keep -2.9.
        QTest::newRow("negative truncates toward zero") << QByteArray("-2.9") << "dec:-2.9" << -2 << -2.9;
        QTest::newRow("text with spaces") << QByteArray(R"("  42 ")") << "int:42" << 42 << 42.0;
        QTest::newRow("decimal text") << QByteArray(R"("4.7")") << "dec:4.7" << 4 << 4.7;
        // Whole-number text keeps the integer kind, so n is int:3, and the double reading of the
        // same value is 3.0.
        QTest::newRow("integer text reads as double") << QByteArray(R"("3")") << "int:3" << 3 << 3.0;
        // The notation decides the kind, not the value: 1e3 equals 1000 but is expected as a
        // decimal, while the digits 42 in the row above are an integer.
        QTest::newRow("exponent text") << QByteArray(R"("1e3")") << "dec:1000" << 1000 << 1000.0;
        QTest::newRow("signed text") << QByteArray(R"("+5")") << "int:5" << 5 << 5.0;
        QTest::newRow("no number") << QByteArray(R"("abc")") << "none" << 0 << 0.0;
        // The whole text must be a number. A leading 12 is not salvaged from 12abc, so the int
        // reading is 0 and not 12.
        QTest::newRow("number then junk") << QByteArray(R"("12abc")") << "none" << 0 << 0.0;
        QTest::newRow("hex is no number") << QByteArray(R"("0x10")") << "none" << 0 << 0.0;
        QTest::newRow("nan is no number") << QByteArray(R"("nan")") << "none" << 0 << 0.0;
        QTest::newRow("empty text") << QByteArray(R"("")") << "none" << 0 << 0.0;
        QTest::newRow("blank text") << QByteArray(R"("   ")") << "none" << 0 << 0.0;
        // Truth values are not numbers here: true gives none and 0, not 1. The pages test depends
        // on this, since a lenient integer reading of true cannot fail by itself.
        QTest::newRow("true") << QByteArray("true") << "none" << 0 << 0.0;
        QTest::newRow("array") << QByteArray("[1]") << "none" << 0 << 0.0;
        QTest::newRow("object") << QByteArray(R"({"a":1})") << "none" << 0 << 0.0;
        QTest::newRow("null") << QByteArray("null") << "none" << 0 << 0.0;
        // The number reader keeps 64 bits, while the int reading stops at INT_MAX. A plain
        // narrowing cast of 5000000000 would give 705032704, a believable but wrong value.
        QTest::newRow("beyond int saturates") << QByteArray("5000000000") << "int:5000000000" << INT_MAX << 5e9;
        // Twenty nines exceed the 64-bit limit of 9223372036854775807, so the value cannot be an
        // integer and is kept as a double. It prints as 1e+20 in the default six-digit form, and
        // the int reading saturates as in the row above.
        QTest::newRow("long digit text falls back to decimal")
            << QByteArray(R"("99999999999999999999")") << "dec:1e+20" << INT_MAX << 1e20;
    }
    void numbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, n);
        QFETCH(int, i);
        QFETCH(double, d);
        const Json v = Json::parse(value.constData());
        const auto num = kp::lenient::number(v);
        // The kind is written into the text so that one comparison checks presence, kind and value
        // together. An integer 3 and a decimal 3.0 would otherwise both print as 3.
        const QString got = !num             ? QStringLiteral("none")
                            : num->isInteger ? QStringLiteral("int:%1").arg(num->integer)
                                             : QStringLiteral("dec:%1").arg(num->decimal);
        QCOMPARE(got, n);
        QCOMPARE(kp::lenient::integer(v), i);
        // QCOMPARE compares doubles with a relative tolerance, so values such as 4.7 need not
        // match bit for bit.
        QCOMPARE(kp::lenient::real(v), d);
        // integer and real give 0 both for a real zero and for an unreadable value. The optional
        // form is the one that tells them apart, and it has to be empty in exactly the rows where
        // number finds nothing.
        QCOMPARE(kp::lenient::optReal(v).has_value(), n != QLatin1String("none"));
    }

    void keyedReadersToleratesAbsentKeysAndNonObjects()
    {
        const Json arr = j("[1,2]");
        // A list or a bare number has no keys to look up, yet a keyed read on it must give the
        // same default as an absent key: 0 for integer and an empty text for text. Callers can
        // then read nested fields without checking the container's kind first.
        QCOMPARE(kp::lenient::integer(arr, "x"), 0);
        QCOMPARE(kp::lenient::text(j("5"), "x"), QString());
        const Json obj = j(R"({"a": "9"})");
        QCOMPARE(kp::lenient::integer(obj, "a"), 9);
        QCOMPARE(kp::lenient::integer(obj, "b"), 0);
        QVERIFY(!obj.contains("b")); // the lookup never inserts
    }

    // ---- text form ----------------------------------------------------------

    void textForm_data()
    {
        // These rows fix how any JSON value turns into display text. The number kind survives the
        // trip: 5 stays 5 and 12.0 stays 12.0, so text made from a decimal can be told from text
        // made from an integer.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("s");

        QTest::newRow("text unchanged") << QByteArray(R"(" a ")") << " a ";
        QTest::newRow("integer") << QByteArray("5") << "5";
        QTest::newRow("negative integer") << QByteArray("-12") << "-12";
        QTest::newRow("decimal whole keeps its point") << QByteArray("12.0") << "12.0";
        QTest::newRow("decimal shortest") << QByteArray("2.5") << "2.5";
        QTest::newRow("decimal round trip") << QByteArray("0.1") << "0.1";
        QTest::newRow("large decimal") << QByteArray("500.0") << "500.0";
        // The shortest form of this double has no decimal point, so .0 is put in before the
        // exponent: 1e21 becomes 1.0e+21. It follows the same rule as 12.0, where a decimal shows
        // that it is one.
        QTest::newRow("exponent gets a point") << QByteArray("1e21") << "1.0e+21";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("true") << QByteArray("true") << "true";
        // Null reads as an empty text, not as the word null. QCOMPARE treats a null QString and an
        // empty one as equal, so this row does not tell which of the two is returned.
        QTest::newRow("missing") << QByteArray("null") << "";
        // Lists and objects come out as compact JSON: the space after the comma in the input is
        // gone. The next row adds that object keys keep their input order and are not sorted.
        QTest::newRow("array") << QByteArray("[1, \"a\"]") << "[1,\"a\"]";
        QTest::newRow("object keeps order") << QByteArray(R"({"z":1,"a":2})") << R"({"z":1,"a":2})";
        QTest::newRow("unicode") << QByteArray(R"("عربي")") << QString::fromUtf8("عربي");
        // Direction controls would redraw what is shown: a price read
        // backwards, a name with a forged ending.
        QTest::newRow("override in a price") << QByteArray(R"("\u202e149.50\u202c")") << "149.50";
        // Nine control characters stand between and around eight letters: U+202A to U+202E and
        // U+2066 to U+2069. Only the letters may remain, so a new filter has to cover both ranges,
        // including the closing controls.
        QTest::newRow("every embedding and isolate")
            << QByteArray(R"("\u202aa\u202bb\u202cc\u202dd\u202ee\u2066f\u2067g\u2068h\u2069")") << "abcdefgh";
        // U+200E and U+200F are direction marks that do not wrap or override a run of text, so
        // they stay. A filter widened to all direction characters would break this row.
        QTest::newRow("marks kept") << QByteArray(R"("a\u200fb\u200e")") << QString::fromUtf8("a\u200fb\u200e");
    }
    void textForm()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, s);
        const Json v = Json::parse(value.constData());
        QCOMPARE(kp::lenient::text(v), s);
        // Here absent means null and nothing else. An empty text, false or an empty list still
        // counts as present, which differs from nonEmptyText further down.
        QCOMPARE(kp::lenient::optText(v).has_value(), !v.is_null());
    }

    // ---- dates ----------------------------------------------------------

    void dates_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("utc");
        // The expected text carries a Z for UTC and no suffix for local time. Local rows therefore
        // hold the same wall-clock time that was given, and the result does not depend on the zone
        // of the machine running the test.
        QTest::addColumn<QString>("expected"); // ISO text in its own time spec

        QTest::newRow("Z is UTC") << QByteArray(R"("2024-05-01T10:30:00Z")") << true << true
                                  << "2024-05-01T10:30:00.000Z";
        QTest::newRow("no zone is local")
            << QByteArray(R"("2024-05-01T10:30:00")") << true << false << "2024-05-01T10:30:00.000";
        // A value with an offset is converted, not just labelled: 10:30:00.5 at +03:00 is
        // 07:30:00.500 in UTC. The row also covers a space in place of the T and a one-digit
        // fraction, where .5 means 500 milliseconds.
        QTest::newRow("offset to UTC") << QByteArray(R"("2024-05-01 10:30:00.5+03:00")") << true << true
                                       << "2024-05-01T07:30:00.500Z";
        // A negative offset is added to reach UTC: 23:00 plus 1:30 is 00:30 on the next day, so
        // the date moves as well. The offset is written without its colon here.
        QTest::newRow("negative offset without colon")
            << QByteArray(R"("2024-05-01T23:00:00-0130")") << true << true << "2024-05-02T00:30:00.000Z";
        QTest::newRow("date only") << QByteArray(R"("2024-05-01")") << true << false << "2024-05-01T00:00:00.000";
        QTest::newRow("minutes only") << QByteArray(R"("2024-05-01T10:30")") << true << false
                                      << "2024-05-01T10:30:00.000";
        QTest::newRow("no date") << QByteArray(R"("yesterday")") << false << false << "";
        // February 2024 has 29 days. The 30th must give no date at all and must not roll over to
        // the first of March.
        QTest::newRow("impossible day") << QByteArray(R"("2024-02-30")") << false << false << "";
        QTest::newRow("impossible hour") << QByteArray(R"("2024-02-03T25:00:00")") << false << false << "";
        // The digits could pass for a compact date, but a JSON number is not read as one.
        QTest::newRow("number") << QByteArray("20240501") << false << false << "";
        QTest::newRow("missing") << QByteArray("null") << false << false << "";
    }
    void dates()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, valid);
        QFETCH(bool, utc);
        QFETCH(QString, expected);
        const auto dt = kp::lenient::date(Json::parse(value.constData()));
        QCOMPARE(dt.has_value(), valid);
        // The remaining checks dereference dt, which is empty for the invalid rows. Their utc and
        // expected cells are fillers that are not looked at.
        if (!valid)
            return;
        QCOMPARE(dt->timeSpec(), utc ? Qt::UTC : Qt::LocalTime);
        QCOMPARE(dt->toString(Qt::ISODateWithMs), expected);
    }

    // ---- maps and lists -------------------------------------------------

    void mapsAndLists_data()
    {
        // One input goes through three readings side by side: the forgiving object, the strict
        // object and the list of objects. Reading along a row shows where they part.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("lenientObject"); // dump of the result
        QTest::addColumn<QString>("strictObject");  // dump or "fail"
        QTest::addColumn<QString>("objectList");    // count or "fail"

        // Null means missing, and missing is acceptable even to the strict forms: an empty object
        // and an empty list, with no failure. Strictness applies to a value that is there but of
        // the wrong kind.
        QTest::newRow("missing") << QByteArray("null") << "{}"
                                 << "{}"
                                 << "0";
        QTest::newRow("object") << QByteArray(R"({"a":1})") << R"({"a":1})"
                                << R"({"a":1})"
                                << "fail";
        QTest::newRow("array of objects") << QByteArray(R"([{"a":1},{}])") << "{}"
                                          << "fail"
                                          << "2";
        // An empty list is still a list, so the strict object reading refuses it. It is not
        // treated as an empty object.
        QTest::newRow("empty array") << QByteArray("[]") << "{}"
                                     << "fail"
                                     << "0";
        // A list is read completely or not at all. The third element is a number, so the result is
        // a failure and not the two good objects, and a caller never gets a silently shortened
        // list.
        QTest::newRow("one bad element fails all") << QByteArray(R"([{"a":1},{"b":2},3])") << "{}"
                                                   << "fail"
                                                   << "fail";
        QTest::newRow("text") << QByteArray(R"("x")") << "{}"
                              << "fail"
                              << "fail";
        QTest::newRow("number") << QByteArray("3") << "{}"
                                << "fail"
                                << "fail";
    }
    void mapsAndLists()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, lenientObject);
        QFETCH(QString, strictObject);
        QFETCH(QString, objectList);
        const Json v = Json::parse(value.constData());
        QCOMPARE(QString::fromStdString(kp::lenient::object(v).dump()), lenientObject);
        QCOMPARE(outcome([&] { return QString::fromStdString(kp::strict::object(v).dump()); }), strictObject);
        // The list reading throws for a wrong kind in the lenient set too, so callers of
        // lenient::objectList need to be ready for FormatError. Both namespaces are held to the
        // same column.
        QCOMPARE(outcome([&] { return QString::number(kp::lenient::objectList(v).size()); }), objectList);
        QCOMPARE(outcome([&] { return QString::number(kp::strict::objectList(v).size()); }), objectList);
        // This form runs a reader on each element and returns the results. The element without a
        // numeric a reads as 0 and is still counted, so the size matches the plain form.
        QCOMPARE(outcome([&] {
                     return QString::number(
                         kp::lenient::objectList(v, [](const Json &o) { return kp::lenient::integer(o, "a"); }).size());
                 }),
                 objectList);
    }

    void objectIsAViewAndTheEmptyObjectIsShared()
    {
        // The value needs a name here because the reader returns a reference into it. With a
        // temporary that holds the object, the reference would dangle once the statement ended.
        const Json obj = j(R"({"a":{"b":1}})");
        QCOMPARE(&kp::lenient::object(obj, "a"), &obj["a"]);
        // Comparing addresses shows that a wrong or missing value leads to one shared empty object
        // and not to a fresh one. The reference stays usable after the temporary list is gone,
        // because it does not point into that list.
        QCOMPARE(&kp::lenient::object(j("[]")), &kp::lenient::emptyObject());
        QCOMPARE(&kp::strict::object(Json()), &kp::lenient::emptyObject());
    }

    // The small lenient readings records share (each was once a local copy).
    void smallReaders_data()
    {
        // The form text selects the reader in smallReaders, and the rows use the key k, with other
        // as the second key. A form that matches no branch leaves the result empty, so a new form
        // needs its own branch there.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text fallback when absent") << "text or fallback" << QByteArray("{}") << "def";
        QTest::newRow("text fallback when null") << "text or fallback" << QByteArray(R"({"k":null})") << "def";
        // The fallback is for absent and null values. An empty text was sent on purpose as far as
        // the reader can tell, so it is returned and def is not.
        QTest::newRow("text present empty wins") << "text or fallback" << QByteArray(R"({"k":""})") << "";
        QTest::newRow("text of a number") << "text or fallback" << QByteArray(R"({"k":2.0})") << "2.0";
        QTest::newRow("first key wins") << "either key" << QByteArray(R"({"k":"a","other":"b"})") << "a";
        QTest::newRow("empty first key still wins") << "either key" << QByteArray(R"({"k":"","other":"b"})") << "";
        // Null counts as absent when choosing between two keys, so the search goes on to the
        // second. An empty text does not, as the row before shows.
        QTest::newRow("null first key gives the other")
            << "either key" << QByteArray(R"({"k":null,"other":"b"})") << "b";
        // With neither key present the field is null, and textForm writes that as the word null.
        // lenient::text gives an empty text for the same value, so the two are not
        // interchangeable.
        QTest::newRow("neither key") << "either key" << QByteArray("{}") << "null";
        // Nothing is trimmed before the emptiness check, so a single space counts as a text.
        QTest::newRow("non-empty text") << "non-empty text" << QByteArray(R"({"k":" "})") << "\" \"";
        QTest::newRow("empty text is none") << "non-empty text" << QByteArray(R"({"k":""})") << "none";
        QTest::newRow("non-empty text of a number") << "non-empty text" << QByteArray(R"({"k":0})") << "\"0\"";
        QTest::newRow("non-empty text absent") << "non-empty text" << QByteArray("{}") << "none";
        QTest::newRow("quantity absent is one") << "quantity" << QByteArray("{}") << "1";
        // A quantity is at least one: absent, zero and unreadable input all give 1. Code that
        // multiplies by the result never sees a zero.
        QTest::newRow("quantity zero is one") << "quantity" << QByteArray(R"({"k":0})") << "1";
        QTest::newRow("quantity text") << "quantity" << QByteArray(R"({"k":" 3 "})") << "3";
        // The upper bound is 1048576. The input 5000000000 would not fit an int, and holding
        // quantities far below INT_MAX leaves room for arithmetic on them.
        QTest::newRow("quantity held at 2^20") << "quantity" << QByteArray(R"({"k":5000000000})") << "1048576";
        QTest::newRow("quantity unreadable is one") << "quantity" << QByteArray(R"({"k":"many"})") << "1";
        QTest::newRow("object copy") << "optional object" << QByteArray(R"({"k":{"b":1,"a":2}})") << R"({"b":1,"a":2})";
        QTest::newRow("object copy of a list is none") << "optional object" << QByteArray(R"({"k":[]})") << "none";
        QTest::newRow("object copy absent") << "optional object" << QByteArray("{}") << "none";
    }
    void smallReaders()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, object);
        QFETCH(QString, expected);
        const Json o = Json::parse(object.constData());
        QString got;
        if (form == "text or fallback")
            got = kp::lenient::text(o, "k", QStringLiteral("def"));
        else if (form == "either key")
            got = kp::textForm(kp::lenient::field(o, "k", "other"));
        else if (form == "non-empty text")
            got = opt(kp::lenient::nonEmptyText(o, "k"));
        else if (form == "quantity")
            got = QString::number(kp::lenient::quantity(o, "k"));
        else if (form == "optional object") {
            // optObject returns an optional with its own copy, so a list or an absent key can be
            // told from an empty object. lenient::object gives an empty object for both.
            const auto copy = kp::lenient::optObject(o, "k");
            got = copy ? QString::fromStdString(copy->dump()) : QStringLiteral("none");
        }
        QCOMPARE(got, expected);
    }

    void translations_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");

        // Three of the five entries drop out: ar is blank, bn is a number and de is null. The
        // number is not turned into text here, unlike in lenient::text. Blankness is tested on the
        // trimmed text, but the kept value has its spaces, as in " Hi ".
        QTest::newRow("keeps non-blank texts in order, untrimmed")
            << QByteArray(R"({"en":" Hi ","ar":"  ","bn":3,"fr":"Salut","de":null})") << "en= Hi ;fr=Salut";
        QTest::newRow("array") << QByteArray(R"(["a"])") << "";
        QTest::newRow("missing") << QByteArray("null") << "";
    }
    void translations()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QStringList parts;
        // Before C++23 the parsed document is a temporary that is destroyed before the loop body
        // runs. The map therefore has to own its texts and must not refer back into the JSON.
        for (const auto &[k, v] : kp::lenient::textMap(Json::parse(value.constData())))
            parts << k + QLatin1Char('=') + v;
        QCOMPARE(parts.join(QLatin1Char(';')), expected);
    }

    // ---- money ----------------------------------------------------------

    void money_data()
    {
        // Each value is read twice: directly by Money::fromJson and through optRecord with that
        // same function. The second column shows what a record with an optional price field would
        // get.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("fromJson"); // amount|currency|converted|formatted, or fail
        QTest::addColumn<QString>("reader");   // optRecord with Money::fromJson: same, none or fail

        // A bare number is accepted as a price: it fills both amount and converted, leaves the
        // currency empty and is formatted with two decimals. optRecord takes objects only, so the
        // same number gives none there.
        QTest::newRow("bare integer") << QByteArray("12") << "12||12|12.00"
                                      << "none";
        QTest::newRow("bare decimal") << QByteArray("7.5") << "7.5||7.5|7.50"
                                      << "none";
        QTest::newRow("missing is zero") << QByteArray("null") << "0||0|"
                                         << "none";
        QTest::newRow("object") << QByteArray(R"({"amount":10,"currency":"USD","converted":37.5,"formatted":"$10"})")
                                << "10|USD|37.5|$10"
                                << "10|USD|37.5|$10";
        // Only the bare-number form copies the amount into converted. In an object each missing
        // part keeps its own default, so an amount of 5 leaves converted at 0 and formatted empty.
        QTest::newRow("only amount; converted does not fall back") << QByteArray(R"({"amount":5})") << "5||0|"
                                                                   << "5||0|";
        QTest::newRow("currency and formatted take the text form")
            << QByteArray(R"({"currency":1,"formatted":2.0})") << "0|1|0|2.0"
            << "0|1|0|2.0";
        // Amounts are strict: the text 12 fails here, although lenient::number would read it. An
        // unreadable price must not turn into 0, because 0 is shown as free.
        QTest::newRow("text amount fails") << QByteArray(R"({"amount":"12"})") << "fail"
                                           << "fail";
        QTest::newRow("text converted fails") << QByteArray(R"({"converted":"1"})") << "fail"
                                              << "fail";
        // optRecord looks at the kind of the value before it calls the reader. A non-object
        // therefore gives none without an exception, while an object with a bad field still fails,
        // as in the two rows above.
        QTest::newRow("text fails") << QByteArray(R"("12")") << "fail"
                                    << "none";
        QTest::newRow("array fails") << QByteArray("[]") << "fail"
                                     << "none";
        QTest::newRow("truth value fails") << QByteArray("true") << "fail"
                                           << "none";
    }
    void money()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, fromJson);
        QFETCH(QString, reader);
        const Json v = Json::parse(value.constData());
        QCOMPARE(outcome([&] { return describe(kp::Money::fromJson(v)); }), fromJson);
        QCOMPARE(outcome([&] {
                     const auto m = kp::lenient::optRecord(v, &kp::Money::fromJson);
                     return m ? describe(*m) : QStringLiteral("none");
                 }),
                 reader);
    }

    void moneyLabel_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("formatted");
        QTest::addColumn<QString>("label");

        // At zero or below, the label is the translated word for free and the formatted text is
        // ignored. Above zero the formatted text is used untouched, even when it is empty, as the
        // last row shows.
        QTest::newRow("zero is free") << 0.0 << "$0"
                                      << "مجاني";
        QTest::newRow("negative is free") << -1.0 << "-$1"
                                          << "مجاني";
        QTest::newRow("a cent is not") << 0.01 << "$0.01"
                                       << "$0.01";
        QTest::newRow("empty formatted shown as is") << 0.01 << ""
                                                     << "";
    }
    void moneyLabel()
    {
        QFETCH(double, amount);
        QFETCH(QString, formatted);
        QFETCH(QString, label);
        auto *tt = kp::TranslationTable::instance();
        // The made-up language xx has a single entry, so the expected label can only come from a
        // lookup of the key Free. cleanup puts the language back afterwards but does not remove
        // this table.
        tt->setTable(QStringLiteral("xx"), {{QStringLiteral("Free"), QString::fromUtf8("مجاني")}});
        tt->setLanguage(QStringLiteral("xx"));
        QCOMPARE(kp::Money(amount, QStringLiteral("USD"), amount, formatted).label(), label);
    }

    // What a missing price reads as: free, nothing to show from the server.
    void zeroMoney()
    {
        QCOMPARE(describe(kp::Money::zero()), QStringLiteral("0||0|"));
        // A null price and the zero constant have to be equal in full, so code may use either for
        // a missing price.
        QCOMPARE(kp::Money::fromJson(Json()), kp::Money::zero());
        QVERIFY(kp::Money::zero().isFree());
        auto *tt = kp::TranslationTable::instance();
        tt->setTable(QStringLiteral("xx"), {{QStringLiteral("Free"), QString::fromUtf8("مجاني")}});
        tt->setLanguage(QStringLiteral("xx"));
        QCOMPARE(kp::Money::zero().label(), QString::fromUtf8("مجاني"));
    }

    // ---- pages ----------------------------------------------------------

    void pagination_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // current/last/total

        QTest::newRow("missing") << QByteArray("null") << "1/1/0";
        // Page numbers start at 1, so a current page of 0 is raised to 1. The text 3 is read as a
        // number, and the unreadable total becomes 0, which is a valid count.
        QTest::newRow("lenient values") << QByteArray(R"({"current_page":0,"last_page":"3","total":"x"})") << "1/3/0";
        // Page numbers are held at 1073741824, which is 2 to the power 30, so adding one for the
        // next page cannot overflow an int. The total is 64 bits wide and keeps 5000000000. The
        // current page is not cut down to the last page, which is 2 here.
        QTest::newRow("clamped above") << QByteArray(R"({"current_page":5000000000,"last_page":2,"total":5000000000})")
                                       << "1073741824/2/5000000000";
        QTest::newRow("array") << QByteArray("[1]") << "1/1/0";
    }
    void pagination()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        const auto p = kp::Pagination::fromJson(Json::parse(value.constData()));
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(p.currentPage).arg(p.lastPage).arg(p.total), expected);
    }

    void paged_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // items;current/last/total, or fail

        QTest::newRow("items and pagination")
            << QByteArray(R"({"data":[{"id":1},{"id":"2"}],"pagination":{"current_page":2,"last_page":4,"total":9}})")
            << "1,2;2/4/9";
        QTest::newRow("no pagination") << QByteArray(R"({"data":[{"id":1}]})") << "1;1/1/0";
        // A top-level list is not taken as the items. They are looked for under data in an object,
        // so this reply is an empty page with default page numbers and not an error.
        QTest::newRow("array") << QByteArray(R"([{"id":1}])") << ";1/1/0";
        QTest::newRow("missing") << QByteArray("null") << ";1/1/0";
        // One bad element fails the whole page, just as in objectList, and the good item before it
        // is not returned.
        QTest::newRow("an element that is no object") << QByteArray(R"({"data":[{"id":1},"x"]})") << "fail";
        QTest::newRow("an item reader failure") << QByteArray(R"({"data":[{"id":1},{"id":true}]})") << "fail";
    }
    void paged()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        const Json v = Json::parse(value.constData());
        const auto reader = [](const Json &o) {
            // lenient::integer reads true as 0 and does not throw, so the reader raises the error
            // itself. The row with a true id can then show that an exception from an item reader
            // passes through Paged::from to the caller.
            if (rdIsBool(o))
                throw kp::FormatError("id");
            return kp::lenient::integer(o, "id");
        };
        QCOMPARE(outcome([&] {
                     const auto page = kp::Paged<int>::from(v, reader);
                     QStringList ids;
                     for (int id : page.items)
                         ids << QString::number(id);
                     return ids.join(QLatin1Char(',')) + QLatin1Char(';')
                            + QStringLiteral("%1/%2/%3")
                                  .arg(page.pagination.currentPage)
                                  .arg(page.pagination.lastPage)
                                  .arg(page.pagination.total);
                 }),
                 expected);
    }

    void pagedKeepsTheWholeDataObject()
    {
        const Json v = j(R"({"data":[],"subjects":["a"],"pagination":{}})");
        const auto page = kp::Paged<int>::from(v, [](const Json &) { return 0; });
        // raw holds the complete reply, including keys that Paged does not read, such as subjects.
        // Screens that need such extras can take them from there.
        QCOMPARE(page.raw, v);
        // An empty pagination object reads as page 1 of 1, so nothing more is offered for loading.
        QVERIFY(!page.pagination.hasMore());
    }

    // A reply handed over is kept as it is, not copied: a page of a thousand
    // courses would otherwise hold every item twice.
    void pagedTakesTheReplyOver()
    {
        Json v = j(R"({"data":[{"id":1},{"id":2}],"types":["a"]})");
        const Json expected = v;
        // The address is taken before the move, and expected is a separate copy made while v was
        // still whole. After the move v must not be read for its contents.
        const Json *items = &v["data"];
        const auto page =
            kp::Paged<qint64>::from(std::move(v), [](const Json &o) { return kp::lenient::longInteger(o, "id"); });
        QCOMPARE(page.items, QList<qint64>({1, 2}));
        QCOMPARE(page.raw, expected);
        // Moving an object hands over its storage, so the list stays at the same address inside
        // raw. A copy would have equal contents and pass the check before this one, but its list
        // would sit elsewhere.
        QCOMPARE(&page.raw["data"], items);
    }

    // ---- the account record ------------------------------------------------

    void user_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // id|name|username|roles|instructor|wa-notif|stats, or fail

        // An empty object is a valid account with defaults: id 0, no username, no roles, and
        // WhatsApp notifications on. The last one is the flag whose default is true, so its
        // absence must not read as off.
        QTest::newRow("missing keys") << QByteArray("{}") << "0||none||false|true|{}";
        QTest::newRow("full") << QByteArray(
            R"({"id":7,"name":"Sara","username":"sara","roles":["student","owner"],"is_instructor":true,)"
            R"("stats":{"z":1,"a":2},"whatsapp_notifications":false})")
                              << "7|Sara|\"sara\"|student,owner|true|false|{\"z\":1,\"a\":2}";
        QTest::newRow("decimal id truncates") << QByteArray(R"({"id":7.9})") << "7||none||false|true|{}";
        // The id has to be a JSON number. This is stricter than lenient::integer, which reads 9
        // from the text 9 in the keyed readers test, while the fraction of 7.9 is still just cut
        // off.
        QTest::newRow("text id fails") << QByteArray(R"({"id":"7"})") << "fail";
        QTest::newRow("roles as text fails") << QByteArray(R"({"roles":"admin"})") << "fail";
        // The roles value must be a list, but its elements may be of any kind and go through the
        // text form. A null element becomes the word null and is not dropped.
        QTest::newRow("roles take the text form")
            << QByteArray(R"({"roles":[1,"a",null]})") << "0||none|1,a,null|false|true|{}";
        QTest::newRow("stats as array fails") << QByteArray(R"({"stats":[]})") << "fail";
        // A flag of the wrong kind falls back to its default and does not fail. The text true
        // leaves the instructor flag false, and the number 0 leaves the notifications flag true.
        // The name, by contrast, takes the text form of 5.
        QTest::newRow("flags only for JSON true/false")
            << QByteArray(R"({"is_instructor":"true","whatsapp_notifications":0,"name":5})")
            << "0|5|none||false|true|{}";
        QTest::newRow("null values are missing")
            << QByteArray(R"({"id":null,"roles":null,"stats":null,"username":null})") << "0||none||false|true|{}";
    }
    void user()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(outcome([&] {
                     const auto u = kp::AppUser::fromJson(Json::parse(value.constData()));
                     return QStringList{QString::number(u.id),
                                        u.name,
                                        opt(u.username),
                                        u.roles.join(QLatin1Char(',')),
                                        u.isInstructor ? "true" : "false",
                                        u.whatsappNotifications ? "true" : "false",
                                        QString::fromStdString(u.stats.dump())}
                         .join(QLatin1Char('|'));
                 }),
                 expected);
    }

    void userRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("all set") << QByteArray(
            R"({"id":3,"name":"A","username":"a","email":"a@b.c","phone":"+1","avatar":"http://x/a.png",)"
            R"("roles":["admin"],"is_instructor":true,"two_factor_enabled":true,"bio":"hi","stats":{"k":[1]},)"
            R"("whatsapp_notifications":false,"whatsapp_available":true})");
        QTest::newRow("none fields") << QByteArray("{}");
    }
    void userRoundTrip()
    {
        QFETCH(QByteArray, value);
        const auto u = kp::AppUser::fromJson(Json::parse(value.constData()));
        const Json stored = u.toJson();
        QStringList keys;
        for (auto it = stored.begin(); it != stored.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The key list is compared as one string, so it fixes both the order and the full set. The
        // row built from an empty object has to write all thirteen keys as well, because absent
        // values are stored and not left out.
        QCOMPARE(keys.join(QLatin1Char(',')),
                 QStringLiteral("id,name,username,email,phone,avatar,roles,is_instructor,two_factor_enabled,bio,stats,"
                                "whatsapp_notifications,whatsapp_available"));
        const auto back = kp::AppUser::fromJson(stored);
        // Reading the stored form and writing it again must change nothing. This alone would also
        // pass if toJson lost a value both times, so the next two checks compare single fields
        // with the first reading.
        QCOMPARE(back.toJson(), stored);
        QCOMPARE(back.username, u.username);
        QCOMPARE(back.bio, u.bio);
        // An absent value is stored as null under its key. fromJson reads null as missing, so the
        // optional comes back empty and not as an empty text.
        if (!u.email)
            QVERIFY(stored["email"].is_null());
    }

    void maybeUser()
    {
        QVERIFY(kp::AppUser::maybe(j(R"({"id":1})")).has_value());
        QVERIFY(!kp::AppUser::maybe(j(R"("x")")).has_value());
        QVERIFY(!kp::AppUser::maybe(Json()).has_value());
        // maybe forgives only a value that is no object. An object that is there but malformed
        // still throws, so broken account data is not mistaken for nobody being signed in.
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, kp::AppUser::maybe(j(R"({"id":"1"})")));
    }

    void isAdmin_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("admin");
        QTest::newRow("empty") << QStringList{} << false;
        // Role names are compared exactly, so Admin with a capital does not count. One matching
        // role anywhere in the list is enough, as the next row shows.
        QTest::newRow("case matters") << QStringList{"Admin"} << false;
        QTest::newRow("owner among others") << QStringList{"student", "owner"} << true;
        QTest::newRow("super-admin") << QStringList{"super-admin"} << true;
    }
    void isAdmin()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, admin);
        kp::AppUser u;
        u.roles = roles;
        QCOMPARE(u.isAdmin(), admin);
    }

    // ---- the configuration view ---------------------------------------------

    void config_data()
    {
        QTest::addColumn<QByteArray>("raw");
        // The getter column names the method to call. Text after module: is passed on as the
        // module name, which lets one column cover the getter that takes an argument.
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("expected");

        const QByteArray empty("{}");
        QTest::newRow("primary default") << empty << "primaryColor"
                                         << "#0F2C4C";
        QTest::newRow("secondary default") << empty << "secondaryColor"
                                           << "#0E7C7B";
        QTest::newRow("logo none") << empty << "logo"
                                   << "none";
        QTest::newRow("logoDark none") << empty << "logoDark"
                                       << "none";
        QTest::newRow("knockout false") << empty << "logoKnockout"
                                        << "false";
        QTest::newRow("app name default") << empty << "appName"
                                          << "\"Kavim Plus\"";
        QTest::newRow("site name default") << empty << "siteName"
                                           << "\"Kavim Plus\"";
        QTest::newRow("onboarding default") << empty << "onboardingEnabled"
                                            << "true";
        QTest::newRow("offline default") << empty << "offlineDownloadsAllowed"
                                         << "true";
        QTest::newRow("protected pdf default") << empty << "protectedPdf"
                                               << "false";
        QTest::newRow("academy default") << empty << "isAcademy"
                                         << "false";
        QTest::newRow("module default") << empty << "module:blog"
                                        << "false";
        QTest::newRow("currencies default") << empty << "currencies"
                                            << "0";
        QTest::newRow("default language") << empty << "defaultLanguage"
                                          << "\"\"";
        QTest::newRow("base currency") << empty << "baseCurrency"
                                       << "\"\"";

        // Only an empty name is replaced by the default. A single space is kept, the same rule
        // that nonEmptyText follows.
        QTest::newRow("a space is a name") << QByteArray(R"({"site":{"name":" "}})") << "siteName"
                                           << "\" \"";
        // The app name falls back in steps: its own value, then the site name, then the built-in
        // default seen in the rows for an empty configuration. An empty text counts as not set at
        // each step.
        QTest::newRow("empty app name takes the site name")
            << QByteArray(R"({"site":{"name":"Acad"},"mobile":{"app_name":""}})") << "appName"
            << "\"Acad\"";
        QTest::newRow("empty dark logo takes the logo")
            << QByteArray(R"({"site":{"logo":"l.png","logo_dark":""}})") << "logoDark"
            << "\"l.png\"";
        // A module is on only for JSON true. The number 1 leaves it off, so a loosely typed server
        // value cannot switch a feature on.
        QTest::newRow("module as 1 is off") << QByteArray(R"({"modules":{"blog":1}})") << "module:blog"
                                            << "false";
        QTest::newRow("module on") << QByteArray(R"({"modules":{"blog":true}})") << "module:blog"
                                   << "true";
        // The same care in the other direction: the default is true, and only JSON false turns
        // downloads off. The number 0 is the wrong kind and leaves the default in place.
        QTest::newRow("offline 0 stays on")
            << QByteArray(R"({"protection":{"offline_downloads":0}})") << "offlineDownloadsAllowed"
            << "true";
        QTest::newRow("offline false") << QByteArray(R"({"protection":{"offline_downloads":false}})")
                                       << "offlineDownloadsAllowed"
                                       << "false";
        // Most getters fall back on bad data, but a list of the wrong kind throws. An absent list
        // is simply empty and counts 0.
        QTest::newRow("currencies as object fail") << QByteArray(R"({"currency":{"available":{}}})") << "currencies"
                                                   << "fail";
        QTest::newRow("currencies listed")
            << QByteArray(R"({"currency":{"base":"EGP","available":[{"code":"EGP"},{"code":"USD"}]}})") << "currencies"
            << "2";
        QTest::newRow("site not an object") << QByteArray(R"({"site":"x"})") << "primaryColor"
                                            << "#0F2C4C";
        QTest::newRow("colour as given") << QByteArray("{\"site\":{\"primary_color\":\"#112233\"}}") << "primaryColor"
                                         << "#112233";
    }
    void config()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, getter);
        QFETCH(QString, expected);
        // The view is built outside outcome, so constructing it from malformed sections must not
        // throw. Errors have to appear in the getter that reads the bad part, and the other
        // getters go on working.
        const kp::AppConfigData c(Json::parse(raw.constData()));
        const auto b = [](bool v) { return QString(v ? "true" : "false"); };
        const auto q = [](const QString &s) { return QStringLiteral("\"%1\"").arg(s); };
        const QString got = outcome([&]() -> QString {
            if (getter == "primaryColor")
                return c.primaryColor();
            if (getter == "secondaryColor")
                return c.secondaryColor();
            if (getter == "logo")
                return opt(c.logo());
            if (getter == "logoDark")
                return opt(c.logoDark());
            if (getter == "logoKnockout")
                return b(c.logoKnockout());
            if (getter == "appName")
                return q(c.appName());
            if (getter == "siteName")
                return q(c.siteName());
            if (getter == "onboardingEnabled")
                return b(c.onboardingEnabled());
            if (getter == "offlineDownloadsAllowed")
                return b(c.offlineDownloadsAllowed());
            if (getter == "protectedPdf")
                return b(c.protectedPdf());
            if (getter == "isAcademy")
                return b(c.isAcademy());
            // The prefix module: is seven characters long, so mid(7) leaves the bare name:
            // module:blog becomes blog.
            if (getter.startsWith("module:"))
                return b(c.module(getter.mid(7)));
            if (getter == "currencies")
                return QString::number(c.currencies().size());
            if (getter == "defaultLanguage")
                return q(c.defaultLanguage());
            if (getter == "baseCurrency")
                return q(c.baseCurrency());
            // No row expects this text, so a misspelt getter name fails its row and does not pass
            // unnoticed.
            return QStringLiteral("unknown getter");
        });
        QCOMPARE(got, expected);
    }

    // ---- notification preferences --------------------------------------------

    void notificationPreferences_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // key/label/description/enabled;... or fail

        // Five entries give four results. The description of a is trimmed to d, the entry without
        // a key is dropped, b takes its key as label and its blank description becomes none, c
        // stays enabled because the text false is not a JSON false, and d is off.
        QTest::newRow("drops entries without a key, labels by key, trims descriptions") << QByteArray(
            R"([{"key":"a","label":"A","description":" d "},{"label":"no key"},)"
            R"({"key":"b","label":"","description":"   "},{"key":"c","enabled":"false"},{"key":"d","enabled":false}])")
                                                                                        << "a/A/\"d\"/1;b/b/none/1;c/c/"
                                                                                           "none/1;d/d/none/0";
        QTest::newRow("missing") << QByteArray("null") << "";
        // A single preference sent without a list is refused, while a missing value gives an empty
        // list. An entry without a key is skipped, but an element that is no object fails the
        // whole list, as the next row shows.
        QTest::newRow("object fails") << QByteArray(R"({"key":"a"})") << "fail";
        QTest::newRow("a bad element fails") << QByteArray(R"([{"key":"a"},1])") << "fail";
    }
    void notificationPreferences()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(
            outcome([&] {
                QStringList out;
                for (const auto &p : kp::NotificationPreference::list(Json::parse(value.constData())))
                    out << QStringLiteral("%1/%2/%3/%4").arg(p.key, p.label, opt(p.description)).arg(int(p.enabled));
                return out.join(QLatin1Char(';'));
            }),
            expected);
    }

    void notificationPreferenceCopyWith()
    {
        // The JSON has no enabled key, so the preference starts out on. Turning off the copy must
        // leave the original on, which lets a caller keep p to restore the earlier state.
        const auto p = kp::NotificationPreference::fromJson(j(R"({"key":"k","label":"L","description":"D"})"));
        const auto off = p.copyWith(false);
        QVERIFY(p.enabled);
        QVERIFY(!off.enabled);
        QCOMPARE(off.key, p.key);
        QCOMPARE(off.label, p.label);
        QCOMPARE(off.description, p.description);
    }

    // ---- path segments ----------------------------------------------------

    void segment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("segment");

        QTest::newRow("ordinary slug unchanged") << "intro-to-accounting_2.0~x"
                                                 << "intro-to-accounting_2.0~x";
        // The slash is escaped so that one value stays one path segment. Left as it is, a/b would
        // address a different, deeper path.
        QTest::newRow("slash") << "a/b"
                               << "a%2Fb";
        QTest::newRow("query and fragment") << "a?b#c"
                                            << "a%3Fb%23c";
        QTest::newRow("percent") << "100%"
                                 << "100%25";
        QTest::newRow("space") << "a b"
                               << "a%20b";
        // A segment of only dots is escaped twice. URL handling may treat %2E%2E just like two
        // dots and step up a level, whereas %252E%252E decodes once to the harmless text %2E%2E.
        // Dots within a longer segment need none of this, as a..b shows.
        QTest::newRow("parent") << ".."
                                << "%252E%252E";
        QTest::newRow("current") << "."
                                 << "%252E";
        QTest::newRow("dots inside are fine") << "a..b"
                                              << "a..b";
        // Escapes are made from UTF-8 bytes, not from characters: these six letters take two bytes
        // each and give twelve escapes.
        QTest::newRow("arabic") << QString::fromUtf8("محاسبة") << "%D9%85%D8%AD%D8%A7%D8%B3%D8%A8%D8%A9";
    }
    void segment()
    {
        QFETCH(QString, text);
        QFETCH(QString, segment);
        QCOMPARE(kp::repo::segment(text), segment);
    }

private:
    // True for both JSON truth values, and false when the id is absent, since a missing field
    // reads as null. It stands under plain private and not under the slots, so Qt Test does not
    // run it as a test.
    static bool rdIsBool(const Json &o) { return kp::lenient::field(o, "id").is_boolean(); }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// has to follow the class, because a Q_OBJECT class defined in a source file needs its generated
// code compiled in the same unit.
QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
