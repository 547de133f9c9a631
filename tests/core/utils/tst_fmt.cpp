/*
 * Compares the texts made for dates, ages, durations, counts, sizes, initials and stripped HTML
 * with fixed expected strings. The expected dates hold only in one local zone, which main sets
 * before the application object exists. The current language and the clock of Fmt are shared by
 * all tests, so init puts both back before each run. The Arabic phrases loaded by one test stay in
 * the translation table until cleanupTestCase replaces them with an empty set.
 */
#include "core/utils/fmt.h"
#include "framework/translation_table.h"

#include <QtTest>
#include <ctime>

using kp::Fmt;

namespace {
// Local time in these tests is UTC+3 all year round.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// The language belongs to the shared table, so it stays in force after the calling test until init
// or another call changes it.
void setLanguage(const QString &language)
{
    kp::TranslationTable::instance()->setLanguage(language);
}
} // namespace

class TestFmt : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every row, not just once per test. A failed QCOMPARE leaves its
    // test at once and skips any restoring lines after it, so the reset has to happen here.
    void init()
    {
        setLanguage(QStringLiteral("en"));
        // An empty function takes away a clock set by an earlier test; ages are then measured from
        // the real time again.
        Fmt::setClock({});
    }
    void cleanupTestCase()
    {
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), {});
        setLanguage(QStringLiteral("en"));
    }

    // Runs before the other tests and shows whether the zone set in main took effect: 12:07 UTC
    // must read 15:07. If this fails, failures in the date rows below probably come from the zone
    // and not from the formatting.
    void localZoneIsFixed() { QCOMPARE(utc(2025, 1, 5, 12, 7).toLocalTime().time(), QTime(15, 7)); }

    void dates_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("time");
        QTest::newRow("afternoon") << "en" << utc(2025, 1, 5, 12, 7) << "Jan 5, 2025"
                                   << "Jan 5, 2025 · 3:07 PM"
                                   << "3:07 PM";
        // 22:30 UTC plus three hours is 1:30 on the next day, so the date must be taken after the
        // change to local time, not before.
        QTest::newRow("next local day") << "en" << utc(2025, 1, 5, 22, 30) << "Jan 6, 2025"
                                        << "Jan 6, 2025 · 1:30 AM"
                                        << "1:30 AM";
        // 21:00 UTC on the last day of the year is local midnight: day, month and year all change,
        // and hour 0 is written as 12 AM.
        QTest::newRow("local midnight") << "en" << utc(2024, 12, 31, 21, 0) << "Jan 1, 2025"
                                        << "Jan 1, 2025 · 12:00 AM"
                                        << "12:00 AM";
        // 9:05 UTC is 12:05 local. Hour 12 is PM and stays 12, while the afternoon hours have 12
        // taken off.
        QTest::newRow("local noon") << "en" << utc(2025, 7, 15, 9, 5) << "Jul 15, 2025"
                                    << "Jul 15, 2025 · 12:05 PM"
                                    << "12:05 PM";
        // 8:00 at five hours behind UTC is 13:00 UTC and so 16:00 local; the offset of the value
        // itself must not show in the text.
        QTest::newRow("offset input") << "en" << QDateTime(QDate(2025, 3, 9), QTime(8, 0), QTimeZone(-5 * 3600))
                                      << "Mar 9, 2025"
                                      << "Mar 9, 2025 · 4:00 PM"
                                      << "4:00 PM";
        // Arabic month names and day periods, in the Western digits every
        // number of a screen is written in.
        QTest::newRow("arabic") << "ar" << utc(2025, 1, 5, 12, 7) << "يناير 5, 2025"
                                << "يناير 5, 2025 · 3:07 م"
                                << "3:07 م";
        // A language code with a region must find the Arabic names too. 20:59 UTC is 23:59 local,
        // the last minute of the same day.
        QTest::newRow("arabic (Egypt)") << "ar-EG" << utc(2025, 10, 28, 20, 59) << "أكتوبر 28, 2025"
                                        << "أكتوبر 28, 2025 · 11:59 م"
                                        << "11:59 م";
        QTest::newRow("persian") << "fa" << utc(2025, 1, 5, 12, 7) << "ژانویه 5, 2025"
                                 << "ژانویه 5, 2025 · 3:07 بعدازظهر"
                                 << "3:07 بعدازظهر";
        // A language that is not known gets the English form instead of an empty text.
        QTest::newRow("unknown language") << "xx" << utc(2025, 1, 5, 12, 7) << "Jan 5, 2025"
                                          << "Jan 5, 2025 · 3:07 PM"
                                          << "3:07 PM";
        QTest::newRow("no language") << "" << utc(2025, 1, 5, 12, 7) << "Jan 5, 2025"
                                     << "Jan 5, 2025 · 3:07 PM"
                                     << "3:07 PM";
        // A default QDateTime is invalid and gives empty texts, with no placeholder or error
        // words.
        QTest::newRow("none") << "en" << QDateTime() << ""
                              << ""
                              << "";
        QTest::newRow("none in arabic") << "ar" << QDateTime() << ""
                                        << ""
                                        << "";
    }
    void dates()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, value);
        setLanguage(language);
        // QTEST fetches the expected value from the column named in its second argument, so these
        // three columns need no QFETCH.
        QTEST(Fmt::date(value), "date");
        QTEST(Fmt::dateTime(value), "dateTime");
        QTEST(Fmt::time(value), "time");
    }

    // Formats one value in English, Arabic and English again. A text or locale kept from the first
    // call would fail the second check, and one kept from the second call the third.
    void languageChangeShowsInNextText()
    {
        const QDateTime v = utc(2025, 1, 5, 12, 7);
        const QString en = Fmt::date(v);
        setLanguage(QStringLiteral("ar"));
        QVERIFY(Fmt::date(v) != en);
        setLanguage(QStringLiteral("en"));
        QCOMPARE(Fmt::date(v), en);
    }

    void ago_data()
    {
        QTest::addColumn<qint64>("secondsBefore");
        QTest::addColumn<QString>("expected");
        // These are qint64 so that the products in the rows have the type of the column; Qt Test
        // rejects a row value of another type.
        const qint64 m = 60, h = 3600, d = 86400;
        QTest::newRow("now") << qint64(0) << "just now";
        QTest::newRow("59 s") << qint64(59) << "just now";
        // A negative count puts the moment three days after now; a time still to come reads as
        // "just now", not as a negative age.
        QTest::newRow("future") << -3 * d << "just now";
        QTest::newRow("60 s") << m << "1m ago";
        // Units are cut, not rounded: 3599 seconds are 59 whole minutes, and one second more gives
        // the hour.
        QTest::newRow("59 min 59 s") << 60 * m - 1 << "59m ago";
        QTest::newRow("1 h") << h << "1h ago";
        QTest::newRow("23 h 59 min") << 23 * h + 59 * m << "23h ago";
        QTest::newRow("1 d") << d << "1d ago";
        QTest::newRow("6 d 23 h") << 6 * d + 23 * h << "6d ago";
        QTest::newRow("7 d") << 7 * d << "1w ago";
        QTest::newRow("13 d") << 13 * d << "1w ago";
        QTest::newRow("14 d") << 14 * d << "2w ago";
        // 29 days hold four whole weeks. This is the last day on which weeks are used.
        QTest::newRow("29 d") << 29 * d + 23 * h << "4w ago";
        // From 30 days on the text is the date itself: January 5 less 30 days is December 6 of the
        // year before.
        QTest::newRow("30 d gives the date") << 30 * d << "Dec 6, 2024";
    }
    void ago()
    {
        QFETCH(qint64, secondsBefore);
        QFETCH(QString, expected);
        const QDateTime now = utc(2025, 1, 5, 12, 0);
        QCOMPARE(Fmt::ago(now.addSecs(-secondsBefore), now), expected);
        // The same instant written in another zone is the same age.
        QCOMPARE(Fmt::ago(now.addSecs(-secondsBefore).toOffsetFromUtc(-8 * 3600), now.toLocalTime()), expected);
    }

    void agoUsesTheClock()
    {
        const QDateTime now = utc(2025, 1, 5, 12, 0);
        // The lambda holds its own copy of now, so the clock would stay valid even if a failed
        // check left it set after this function returns.
        Fmt::setClock([now] { return now; });
        QCOMPARE(Fmt::now(), now);
        QCOMPARE(Fmt::ago(now.addSecs(-5 * 3600)), QStringLiteral("5h ago"));
        QCOMPARE(Fmt::ago(QDateTime()), QString());
        Fmt::setClock({});
        // With the real clock some time passes between the two readings. An age of 120 seconds
        // leaves room for it, as the text stays "2m ago" up to 179 seconds.
        QCOMPARE(Fmt::ago(QDateTime::currentDateTime().addSecs(-120)), QStringLiteral("2m ago"));
    }

    // The kind column picks the function to call. The value is in seconds for "ago" and in minutes
    // for the other two kinds.
    void phrasesAreTranslated_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("just now") << "ago" << qint64(10) << "الآن";
        QTest::newRow("minutes ago") << "ago" << qint64(5 * 60) << "منذ 5 دقيقة";
        QTest::newRow("weeks ago") << "ago" << qint64(21 * 86400) << "منذ 3 أسبوع";
        QTest::newRow("minutes") << "minutes" << qint64(45) << "45 دقيقة";
        QTest::newRow("short duration") << "duration" << qint64(45) << "45 د";
        QTest::newRow("long duration") << "duration" << qint64(135) << "2 س 15 د";
    }
    void phrasesAreTranslated()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, value);
        // The keys are the English phrases with their placeholders. Each translation repeats the
        // placeholders, since that is where the numbers go: 135 minutes fill @h with 2 and @m with
        // 15.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), {{"just now", "الآن"},
                                                                          {"@nm ago", "منذ @n دقيقة"},
                                                                          {"@nw ago", "منذ @n أسبوع"},
                                                                          {"@n min", "@n دقيقة"},
                                                                          {"@mm", "@m د"},
                                                                          {"@hh @mm", "@h س @m د"}});
        // Needed because init has chosen English; without it the table loaded above would not be
        // used.
        setLanguage(QStringLiteral("ar"));
        const QDateTime now = utc(2025, 1, 5, 12, 0);
        QString text;
        if (kind == QLatin1String("ago"))
            text = Fmt::ago(now.addSecs(-value), now);
        else if (kind == QLatin1String("minutes"))
            text = Fmt::minutes(value);
        else
            text = Fmt::duration(value);
        QTEST(text, "expected");
    }

    void minutes_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        // Zero and negative minutes give an empty text here, while duration below shows a dash for
        // them.
        QTest::newRow("negative") << qint64(-5) << "";
        QTest::newRow("zero") << qint64(0) << "";
        QTest::newRow("one") << qint64(1) << "1 min";
        QTest::newRow("many") << qint64(150) << "150 min";
    }
    void minutes()
    {
        QFETCH(qint64, count);
        QTEST(Fmt::minutes(count), "expected");
    }

    void duration_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("negative") << qint64(-3) << "—";
        QTest::newRow("zero") << qint64(0) << "—";
        QTest::newRow("1") << qint64(1) << "1m";
        QTest::newRow("59") << qint64(59) << "59m";
        // The minutes are written even when they are zero, so a full hour reads "1h 0m".
        QTest::newRow("60") << qint64(60) << "1h 0m";
        QTest::newRow("90") << qint64(90) << "1h 30m";
        QTest::newRow("120") << qint64(120) << "2h 0m";
        // Hours are not gathered into days: 1501 is 25 times 60 plus 1.
        QTest::newRow("over a day") << qint64(1501) << "25h 1m";
    }
    void duration()
    {
        QFETCH(qint64, count);
        QTEST(Fmt::duration(count), "expected");
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
        // Bengali has digits of its own, so this row would show a number formatted by the locale
        // of the language.
        QTest::newRow("bn") << "bn";
    }
    // Counts and sizes read the same in every language.
    void numbers()
    {
        QFETCH(QString, language);
        setLanguage(language);
        QCOMPARE(Fmt::number(0), QStringLiteral("0"));
        QCOMPARE(Fmt::number(999), QStringLiteral("999"));
        QCOMPARE(Fmt::number(1234567), QStringLiteral("1,234,567"));
        QCOMPARE(Fmt::number(-1234), QStringLiteral("-1,234"));
        QCOMPARE(Fmt::compact(1200), QStringLiteral("1.2K"));
        QCOMPARE(Fmt::compact(2500000), QStringLiteral("2.5M"));
        // Kilobytes are whole numbers, so 1536 / 1024 = 1.5 becomes 2, while megabytes keep one
        // decimal place.
        QCOMPARE(Fmt::bytes(1536), QStringLiteral("2 KB"));
        QCOMPARE(Fmt::bytes(1572864), QStringLiteral("1.5 MB"));
    }

    void compact_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0.0 << "0";
        // 1.25 is exact in binary, so this is a true tie and must go up; rounding half to even
        // would give 1.2.
        QTest::newRow("small fraction") << 1.25 << "1.3";
        QTest::newRow("whole below 10") << 7.0 << "7";
        QTest::newRow("two digits") << 42.4 << "42";
        QTest::newRow("999") << 999.0 << "999";
        QTest::newRow("1000") << 1000.0 << "1K";
        QTest::newRow("1200") << 1200.0 << "1.2K";
        QTest::newRow("1234") << 1234.0 << "1.2K";
        // 9999 / 1000 = 9.999 rounds to 10.0 at one place, and the zero after the point is
        // dropped.
        QTest::newRow("9999 rounds to 10K") << 9999.0 << "10K";
        QTest::newRow("12345") << 12345.0 << "12K";
        QTest::newRow("123456") << 123456.0 << "123K";
        QTest::newRow("999499") << 999499.0 << "999K";
        // 999.999 would round to 1000K, so the value moves on to the next unit; 999499 above still
        // rounds down to 999K.
        QTest::newRow("999999 is 1M") << 999999.0 << "1M";
        QTest::newRow("1.5M") << 1500000.0 << "1.5M";
        QTest::newRow("billion") << 2.0e9 << "2B";
        QTest::newRow("trillion") << 3.4e12 << "3.4T";
        // There is no unit above T, so the number before it grows: 5.0e15 / 1e12 = 5000, written
        // without a group separator.
        QTest::newRow("beyond trillion") << 5.0e15 << "5000T";
        QTest::newRow("negative") << -1200.0 << "-1.2K";
    }
    void compact()
    {
        QFETCH(double, value);
        QTEST(Fmt::compact(value), "expected");
    }

    void bytes_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("512") << qint64(512) << "512 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1 KB";
        QTest::newRow("1535 rounds down") << qint64(1535) << "1 KB";
        QTest::newRow("1536 rounds half up") << qint64(1536) << "2 KB";
        // The unit is chosen before rounding, unlike in compact: one byte short of a megabyte
        // stays in KB, and 1023.999 rounds to 1024.
        QTest::newRow("1048575") << qint64(1048575) << "1024 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("just under a gigabyte") << qint64(1073741823) << "1024.0 MB";
        QTest::newRow("1073741824") << qint64(1073741824) << "1.0 GB";
        QTest::newRow("1610612736") << qint64(1610612736) << "1.5 GB";
    }
    void bytes()
    {
        QFETCH(qint64, count);
        QTEST(Fmt::bytes(count), "expected");
    }

    // At most two initials are taken, from the first two words; runs of white space count as one
    // gap.
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three words") << "ada lovelace byron"
                                     << "AL";
        QTest::newRow("one word with blanks") << "  plato  "
                                              << "P";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("tabs and newlines") << "grace\t\nhopper"
                                           << "GH";
        QTest::newRow("arabic unchanged") << "محمد علي"
                                          << "مع";
        QTest::newRow("accented") << "élan vital"
                                  << "ÉV";
        // The first letter takes two UTF-16 units. Taking a single QChar would leave half a
        // character.
        QTest::newRow("outside the basic plane") << "𝒜da lovelace"
                                                 << "𝒜L";
    }
    void initials()
    {
        QFETCH(QString, name);
        QTEST(Fmt::initials(name), "expected");
    }

    void qmlArguments_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("undefined") << QVariant() << "";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
        QTest::newRow("date-time") << QVariant(utc(2025, 1, 5, 12, 7)) << "Jan 5, 2025 · 3:07 PM";
        QTest::newRow("ISO text with zone")
            << QVariant(QStringLiteral("2025-01-05T12:07:00Z")) << "Jan 5, 2025 · 3:07 PM";
        // Without a zone the text is already local time, so 12:07 stays 12:07 and is not moved by
        // three hours.
        QTest::newRow("ISO text, local") << QVariant(QStringLiteral("2025-01-05T12:07:00")) << "Jan 5, 2025 · 12:07 PM";
        QTest::newRow("not a date") << QVariant(QStringLiteral("soon")) << "";
        // A bare number is not taken for a time stamp; it gives an empty text like any value that
        // is no date.
        QTest::newRow("number") << QVariant(1736078820) << "";
        QTest::newRow("invalid date-time") << QVariant(QDateTime()) << "";
    }
    void qmlArguments()
    {
        QFETCH(QVariant, value);
        kp::FmtQml fmt;
        QTEST(fmt.dateTime(value), "expected");
    }

    void stripHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tags") << "<p>Hello <b>world</b></p>"
                              << "Hello world";
        // A tag leaves a gap behind; deleting it outright would give "onetwo". Gaps at the ends
        // and double gaps are then folded away.
        QTest::newRow("adjacent tags keep words apart") << "<li>one</li><li>two</li>"
                                                        << "one two";
        QTest::newRow("attributes") << "<a href=\"x\" class='y'>link</a>"
                                    << "link";
        QTest::newRow("white space folds") << "  a \n\n\t b  "
                                           << "a b";
        QTest::newRow("references stay") << "a &amp; b"
                                         << "a &amp; b";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only tags") << "<br/><hr>"
                                   << "";
        // With no closing bracket there is no tag, so the rest of the text must not be swallowed.
        QTest::newRow("unclosed bracket stays") << "1 < 2"
                                                << "1 < 2";
    }
    void stripHtml()
    {
        QFETCH(QString, html);
        QTEST(Fmt::stripHtml(html), "expected");
    }
};

int main(int argc, char **argv)
{
    // Before any date is touched: the local zone of every case above.
    qputenv("TZ", "Asia/Riyadh");
    // Makes the C library read TZ again, so its local time functions agree with the variable just
    // set.
    tzset();
    QCoreApplication app(argc, argv);
    TestFmt test;
    // The result is zero only when no test failed, which makes it usable as the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fmt.moc"
