/*
 * Holds the choices for one bookable slot, checks them and hands a SlotRequest to the publish
 * callback. Setters drop values out of range or unchanged and pass the rest through edited(),
 * which notifies the sheet and updates the owner's draft mark. Times are kept as minutes of the
 * day and become real moments in startAt() and endAt(), on which problem() bases its verdict.
 * After submit() the form stays busy until finish() brings a refusal.
 */
#include "modules/community/slot_form.h"

#include "core/utils/fmt.h"
#include "framework/translation_table.h"

#include <QUrl>

#include <cmath>

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

// Expects 0 to 1439, which the setters ensure: 630 gives 10:30, while 1440 would give an invalid
// time.
QTime timeOf(int minutes)
{
    return QTime(minutes / 60, minutes % 60);
}

// The longest slot, in minutes.
constexpr qint64 kLongestSlot = 8 * 60;

// Only a web address with a host opens on the learner's side as a meeting.
bool isMeetingLink(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty() && !url.hasFragment();
}

} // namespace

// An end not later than the start falls on the next day: 23:00 to 00:30 lasts 90 minutes. Equal
// times therefore mean a whole day, which problem() refuses as too long.
QDateTime bookingEnd(const QDateTime &start, QTime end)
{
    const QDateTime sameDay(start.date(), end);
    if (sameDay.isValid() && sameDay > start)
        return sameDay;
    return QDateTime(start.date().addDays(1), end);
}

// The text carries no zone mark, so whoever reads it must take it as UTC. At UTC+5:30, 00:30
// becomes 19:00 of the day before.
QString bookingUtc(const QDateTime &moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
}

std::optional<double> slotPrice(const QString &text)
{
    QString typed = text.trimmed();
    // The comma serves as a decimal sign, so "12,5" reads as 12.5, while "1,234.5" turns into
    // "1.234.5" and is refused.
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = typed.toDouble(&ok); // the C locale's reading
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

SlotForm::SlotForm(Publish publish, Controller *owner)
    : QObject(owner), m_publish(std::move(publish)), m_owner(owner), m_today(Fmt::now().date())
{
    // m_today is read once, so "tomorrow" as the default day means the same here and in edited(),
    // even if midnight passes while the form is open.
    m_date = m_today.addDays(1);
}

QString SlotForm::firstDay() const
{
    return m_today.toString(Qt::ISODate);
}

QString SlotForm::lastDay() const
{
    return Fmt::now().addSecs(365LL * 86400).date().toString(Qt::ISODate);
}

QString SlotForm::dayLabel() const
{
    return Fmt::date(m_date.startOfDay());
}

QString SlotForm::startLabel() const
{
    return Fmt::time(QDateTime(m_date, timeOf(m_start)));
}

QString SlotForm::endLabel() const
{
    return Fmt::time(QDateTime(m_date, timeOf(m_end)));
}

QString SlotForm::nextDayNote() const
{
    const QDateTime end = endAt();
    if (!end.isValid() || end.date() == m_date)
        return {};
    return kp::tr(QStringLiteral("Ends the next day (@date)."), {{QStringLiteral("date"), Fmt::date(end)}});
}

void SlotForm::setDay(const QString &isoDay)
{
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    // ISO days have fixed-width fields from year to day, so comparing them as text gives calendar
    // order. Both ends of the range are allowed.
    if (!day.isValid() || isoDay < firstDay() || isoDay > lastDay() || day == m_date)
        return;
    m_date = day;
    edited();
}

void SlotForm::setStartMinutes(int minutes)
{
    // The end stays where it was. Moving the start to 12:00 with the end at 11:00 makes a slot of
    // 23 hours into the next day, which problem() then refuses.
    if (minutes < 0 || minutes >= 24 * 60 || minutes == m_start)
        return;
    m_start = minutes;
    edited();
}

void SlotForm::setEndMinutes(int minutes)
{
    if (minutes < 0 || minutes >= 24 * 60 || minutes == m_end)
        return;
    m_end = minutes;
    edited();
}

void SlotForm::setProvider(const QString &provider)
{
    if (provider == m_provider || (provider != QLatin1String("builtin") && provider != QLatin1String("custom")))
        return;
    m_provider = provider;
    edited();
}

void SlotForm::setPrice(const QString &price)
{
    if (price == m_price)
        return;
    // Kept as typed, even when it is no number yet; problem() judges it.
    m_price = price;
    edited();
}

void SlotForm::setLink(const QString &link)
{
    if (link == m_link)
        return;
    m_link = link;
    edited();
}

void SlotForm::edited()
{
    emit changed();
    // Anything but the defaults is work the leave guard keeps.
    const bool typed = m_date != m_today.addDays(1) || m_start != 10 * 60 || m_end != 11 * 60
                       || m_provider != QLatin1String("builtin") || m_price.trimmed() != QLatin1String("0")
                       || !m_link.trimmed().isEmpty();
    if (m_owner)
        m_owner->holdDraft(QStringLiteral("publishSlot"), typed);
}

QDateTime SlotForm::startAt() const
{
    return QDateTime(m_date, timeOf(m_start));
}

QDateTime SlotForm::endAt() const
{
    return bookingEnd(startAt(), timeOf(m_end));
}

QString SlotForm::problem() const
{
    const QDateTime start = startAt();
    const QDateTime end = endAt();
    // Lengths between the real moments: a clock-change night has 23 or 25 hours.
    const qint64 minutes = start.isValid() && end.isValid() ? start.secsTo(end) / 60 : 0;
    // A time the clocks skip that night is no time of the slot's.
    const bool skipped = start.time() != timeOf(m_start) || end.time() != timeOf(m_end);
    // Minutes are 0 when either moment is invalid, so that case is refused too. 22:00 to 06:00 on
    // an ordinary night is 480 and passes; 06:01 makes 481 and does not.
    if (!start.isValid() || skipped || start <= Fmt::now() || minutes <= 0 || minutes > kLongestSlot)
        return phrase("Choose a future session lasting at most eight hours.");
    if (!slotPrice(m_price))
        return phrase("Enter a valid price.");
    if (m_provider == QLatin1String("custom") && !isMeetingLink(m_link.trimmed()))
        return phrase("Enter a valid meeting link.");
    return {};
}

void SlotForm::submit()
{
    if (m_busy)
        return;
    const QString refusal = problem();
    if (!refusal.isEmpty()) {
        m_error = refusal;
        emit errorChanged();
        return;
    }
    m_busy = true;
    emit busyChanged();
    if (!m_error.isEmpty()) {
        m_error.clear();
        emit errorChanged();
    }
    SlotRequest request;
    request.start = startAt();
    request.end = endAt();
    request.provider = m_provider;
    // A link typed before switching back to "builtin" stays in m_link but is left out of the
    // request.
    if (m_provider == QLatin1String("custom"))
        request.joinUrl = m_link.trimmed();
    // Has a value here, because problem() has just accepted the same text.
    request.price = *slotPrice(m_price);
    m_publish(std::move(request));
}

void SlotForm::finish(const std::optional<QString> &refusal)
{
    if (!refusal) {
        // The draft is let go before finished() is emitted, so the leave guard has nothing to keep
        // when the sheet closes. m_busy stays set, which makes a late submit() do nothing.
        if (m_owner)
            m_owner->holdDraft(QStringLiteral("publishSlot"), false);
        emit finished();
        return;
    }
    m_busy = false;
    emit busyChanged();
    m_error = *refusal;
    emit errorChanged();
}

} // namespace kp
