/*
 * Turns dates, counts, sizes, names and HTML into short display text. Dates pass through `_df`,
 * which takes month names from the current language but writes Western digits; plain numbers use
 * English (United States) grouping. Relative times take the present from `now`, which a
 * replaceable clock can supply, and get their wording from the translation table. The date
 * formatters return empty text for an invalid date, so callers can pass on what `toDateTime`
 * yields for unreadable input.
 */
#include "core/utils/fmt.h"

#include "framework/translation_table.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <cmath>

namespace kp {

namespace {

// Holds the replacement clock. It is empty until `setClock` is called, which `now` reads as "use
// the system time".
std::function<QDateTime()> &_clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

const QLocale &_enUs()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The locale whose month names and digits dates use: the current language
// when Qt has date data for it, else English (United States).
QLocale _dateLocale()
{
    const QString language = TranslationTable::instance()->language().trimmed();
    if (language.isEmpty())
        return _enUs();
    const QLocale locale(language);
    // QLocale falls back to the C locale for a name it does not know, so that case means there is
    // no usable date data.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage
        || locale.language() == QLocale::English)
        return _enUs();
    return locale;
}

// Drops the zeros after the point, and the point itself if nothing is left behind it. The check
// for a point matters: without it "100" would shrink to "1".
QString _trimNumber(double v, int decimals)
{
    QString s = QString::number(v, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

} // namespace

QDateTime FmtQml::toDateTime(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString:
        // Text that is not an ISO date gives an invalid QDateTime. Without an offset or a Z the
        // time is taken as local.
        return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    default:
        return {};
    }
}

// Passing an empty function restores the system time.
void Fmt::setClock(std::function<QDateTime()> clock)
{
    _clock() = std::move(clock);
}

QDateTime Fmt::now()
{
    return _clock() ? _clock()() : QDateTime::currentDateTime();
}

// Converts to local time first, so 22:30 UTC shows as 1:30 AM of the next day in a zone three
// hours ahead.
QString Fmt::_df(const QDateTime &value, const QString &pattern)
{
    // Month names and day periods of the language, in the Western digits
    // numbers are written in, so a screen shows one digit system.
    QString text = _dateLocale().toString(value.toLocalTime(), pattern);
    for (QChar &c : text) {
        if (c.isDigit() && c.unicode() > 0x7F)
            c = QChar(u'0' + c.digitValue());
    }
    return text;
}

QString Fmt::date(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    return _df(value, QStringLiteral("MMM d, yyyy"));
}

QString Fmt::dateTime(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    return _df(value, QStringLiteral("MMM d, yyyy · h:mm AP"));
}

QString Fmt::time(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    return _df(value, QStringLiteral("h:mm AP"));
}

QString Fmt::ago(const QDateTime &value)
{
    return ago(value, now());
}

QString Fmt::ago(const QDateTime &value, const QDateTime &now)
{
    if (!value.isValid())
        return {};
    const qint64 secs = value.secsTo(now);
    // A time in the future gives a negative count and also lands here, so a slightly slow local
    // clock still shows "just now".
    if (secs < 60)
        return kp::tr(QStringLiteral("just now"));
    const qint64 mins = secs / 60;
    // One phrase for every count in English; the table gives each count its form.
    const auto counted = [](const QString &phrase, qint64 n) {
        return kp::trPlural(double(n), phrase, phrase, {{QStringLiteral("n"), n}});
    };
    if (mins < 60)
        return counted(QStringLiteral("@nm ago"), mins);
    const qint64 hours = mins / 60;
    if (hours < 24)
        return counted(QStringLiteral("@nh ago"), hours);
    const qint64 days = hours / 24;
    if (days < 7)
        return counted(QStringLiteral("@nd ago"), days);
    // Whole weeks, rounded down: 13 days give 1 and 29 days give 4. From 30 days on, the date is
    // shown.
    if (days < 30)
        return counted(QStringLiteral("@nw ago"), days / 7);
    return date(value);
}

QString Fmt::minutes(qint64 count)
{
    if (count <= 0)
        return {};
    return kp::trPlural(double(count), QStringLiteral("@n min"), QStringLiteral("@n min"),
                        {{QStringLiteral("n"), count}});
}

QString Fmt::duration(qint64 minutes)
{
    if (minutes < 1)
        return QStringLiteral("—");
    const qint64 h = minutes / 60;
    const qint64 m = minutes % 60;
    if (h == 0)
        return kp::tr(QStringLiteral("@mm"), {{QStringLiteral("m"), m}});
    // 135 minutes give 2 and 15. Full hours keep their zero minutes: 120 gives 2 and 0.
    return kp::tr(QStringLiteral("@hh @mm"), {{QStringLiteral("h"), h}, {QStringLiteral("m"), m}});
}

QString Fmt::compact(double value)
{
    // Infinity would pass through the divisions below unchanged and pick up a unit.
    if (!std::isfinite(value))
        return _enUs().toString(value);
    // English short compact form: at least two significant digits, the
    // whole number when the scaled value has two digits or more.
    static const char *const units[] = {"", "K", "M", "B", "T"};
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    double v = std::fabs(value);
    int unit = 0;
    // T is the last unit, so larger values just get more digits: 1e15 gives "1000T".
    while (v >= 1000 && unit < 4) {
        v /= 1000;
        ++unit;
    }
    const auto rounded = [](double x) { return x >= 10 ? std::round(x) : std::round(x * 10) / 10; };
    double r = rounded(v);
    // 999,950 rounds to 1000K; that is 1M.
    if (r >= 1000 && unit < 4) {
        // Divides the unrounded value and rounds afresh, so the first rounding is not built upon.
        v /= 1000;
        ++unit;
        r = rounded(v);
    }
    // Values that round to nothing, such as -0.04, lose their sign here.
    if (unit == 0 && r == 0)
        return QStringLiteral("0");
    // 1500 scales to 1.5 and gives "1.5K"; 12345 scales to 12.345, rounds to 12 and gives "12K".
    return sign + _trimNumber(r, r >= 10 ? 0 : 1) + QLatin1String(units[unit]);
}

QString Fmt::number(qint64 value)
{
    return _enUs().toString(value);
}

QString Fmt::bytes(qint64 count)
{
    if (count < 1024)
        return QString::number(count) + QStringLiteral(" B");
    // KB are rounded to whole numbers, so 1536 bytes give "2 KB"; MB and GB keep one decimal.
    if (count < 1048576)
        return QString::number(std::llround(double(count) / 1024.0)) + QStringLiteral(" KB");
    if (count < 1073741824)
        return QString::number(double(count) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(count) / 1073741824.0, 'f', 1) + QStringLiteral(" GB");
}

QString Fmt::initials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(blanks);
    QString out;
    // Takes the first letter of the first two words at most. An empty name splits into one empty
    // part, which is skipped, so the result is empty.
    for (qsizetype i = 0; i < parts.size() && i < 2; ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty())
            continue;
        // A letter outside the basic plane is two code units; keep both.
        const qsizetype len = part.at(0).isHighSurrogate() && part.size() > 1 ? 2 : 1;
        out += part.left(len).toUpper();
    }
    return out;
}

QString Fmt::stripHtml(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = html;
    // A blank takes the place of each tag so that words in neighbouring paragraphs do not run
    // together. Entities such as &amp; stay as written; `plainText` decodes them.
    text.replace(tag, QStringLiteral(" "));
    text.replace(blanks, QStringLiteral(" "));
    return text.trimmed();
}

QString Fmt::plainText(const QString &html)
{
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter); // inline images
    // Folds line breaks between blocks into single blanks, giving one line of text.
    return text.simplified();
}

} // namespace kp
