/*
 * Builds the cards of the exam calendar and opens the screens their buttons lead to. load() keeps
 * the reply in m_sections and rebuild() turns it into m_cards, so a change of language rewrites
 * the texts without a new request. ExamCardButtons::of() decides which buttons a card has, and
 * start(), viewResults() and openMeritList() test those same buttons before openFor() opens a
 * route, which keeps what is shown and what works in step.
 */
#include "modules/assessment/exam_calendar_controller.h"

#include "core/utils/fmt.h"
#include "framework/qml_types.h"
#include "framework/router.h"
#include "framework/translation_table.h"

namespace kp {

namespace {

QString heading(const QString &section)
{
    if (section == QLatin1String("live"))
        return kp::tr(QStringLiteral("Live now"));
    if (section == QLatin1String("upcoming"))
        return kp::tr(QStringLiteral("Upcoming"));
    if (section == QLatin1String("pending"))
        return kp::tr(QStringLiteral("Waiting for results"));
    // Also the heading for a section name that is none of the three above.
    return kp::tr(QStringLiteral("Recent results"));
}

QString dated(const char *phrase, const QDateTime &date)
{
    return kp::tr(QString::fromLatin1(phrase), {{QStringLiteral("date"), Fmt::dateTime(date)}});
}

} // namespace

ExamCardButtons ExamCardButtons::of(const CalendarExam &exam, const QString &section)
{
    ExamCardButtons b;
    // An empty text means no button, and start() relies on that. With a live exam that can be
    // attempted, 0 attempts used gives "Start test" and 1 gives "Retake".
    if (section == QLatin1String("live") && exam.canAttempt())
        b.start = exam.attemptsUsed != 0 ? kp::tr(QStringLiteral("Retake")) : kp::tr(QStringLiteral("Start test"));
    // Needs an attempt because viewResults() opens it by id. "Submitted" is a button text like the
    // other: the press is accepted before results are published too.
    if (exam.firstAttemptId && section != QLatin1String("upcoming"))
        b.results =
            exam.resultsPublished ? kp::tr(QStringLiteral("View results")) : kp::tr(QStringLiteral("Submitted"));
    b.meritList = section == QLatin1String("past") && exam.meritList;
    return b;
}

ExamCard ExamCard::of(const CalendarExam &exam, const QString &section)
{
    ExamCard card;
    card.id = exam.id;
    card.section = section;
    card.sectionTitle = heading(section);
    card.title = exam.title;
    card.courseTitle = exam.courseTitle.value_or(QString());
    // The first date present wins, in the order opening, closing, results. If that one is invalid
    // the later ones are not tried, and month and day are left unset.
    const std::optional<QDateTime> shown = exam.availableFrom    ? exam.availableFrom
                                           : exam.availableUntil ? exam.availableUntil
                                                                 : exam.resultPublishAt;
    if (shown && shown->isValid()) {
        // Fmt.date reads "MMM d, y": the month, then the day in the same figures as the date lines.
        const QString date = Fmt::date(*shown);
        // Relies on the spaces in that pattern: a date that begins "Mar 5," gives "MAR" here and,
        // with the comma removed, "5" below.
        card.month = date.section(QLatin1Char(' '), 0, 0).toUpper();
        card.day = date.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(','));
    }
    // The label follows the exam's own status, not its section, so an exam under "Waiting for
    // results" can read "Ended". Any status other than these two reads "Live now".
    if (exam.status == QLatin1String("upcoming")) {
        card.statusLabel = kp::tr(QStringLiteral("Upcoming"));
        card.statusColor = QColor(0xFF0EA5E9u);
    } else if (exam.status == QLatin1String("ended")) {
        card.statusLabel = kp::tr(QStringLiteral("Ended"));
        card.statusColor = QColor(0xFFF59E0Bu);
    } else {
        card.statusLabel = kp::tr(QStringLiteral("Live now"));
        card.statusColor = QColor(0xFF10B981u);
    }
    // Zero or less counts as no known duration and leaves the label out; 90 gives "90 min".
    if (exam.durationMinutes > 0)
        card.durationLabel =
            kp::tr(QStringLiteral("@minutes min"), {{QStringLiteral("minutes"), exam.durationMinutes}});
    if (exam.availableFrom)
        card.dateLines << dated("Opens @date", *exam.availableFrom);
    if (exam.availableUntil)
        card.dateLines << dated("Closes @date", *exam.availableUntil);
    if (exam.resultPublishAt)
        card.dateLines << dated("Results @date", *exam.resultPublishAt);
    card.buttons = ExamCardButtons::of(exam, section);
    card.firstAttemptId = exam.firstAttemptId;
    return card;
}

Controller *makeExamCalendarController(const Route &)
{
    return new ExamCalendarController;
}

void ExamCalendarController::onInit()
{
    // The cards' texts are written here: follow the language.
    connect(TranslationTable::instance(), &TranslationTable::changed, this, &ExamCalendarController::rebuild);
    // A language change before the reply arrives rebuilds from empty sections and simply gives no
    // cards.
    launch(load());
}

QJSValue ExamCalendarController::reload()
{
    return launchForQml(this, load());
}

QCoro::Task<> ExamCalendarController::load()
{
    auto fetch = [this]() -> QCoro::Task<> {
        // Assigned only once the reply is in, so a failed reload keeps the sections and cards
        // shown before.
        m_sections = co_await kp::guard(this, m_repository.examCalendar());
        rebuild();
    };
    co_await runLoad(flag(m_loading, &ExamCalendarController::loadingChanged),
                     errorField(m_error, &ExamCalendarController::errorChanged), std::move(fetch));
}

void ExamCalendarController::rebuild()
{
    QList<ExamCard> cards;
    // groupNames() sets the order of the sections and which of them are shown. A section absent
    // from the reply reads as an empty list and adds no card.
    for (const QString &section : ExamCalendar::groupNames()) {
        const QList<CalendarExam> exams = m_sections.value(section);
        for (qsizetype i = 0; i < exams.size(); ++i) {
            cards << ExamCard::of(exams.at(i), section);
            // Marks where a new section begins: two live exams and one pending give true, false,
            // true.
            cards.last().firstInSection = i == 0;
        }
    }
    // Replaces all rows at once, so a row number taken before this may afterwards mean another
    // card or none.
    m_cards.reset(std::move(cards));
}

void ExamCalendarController::openFor(int row, const QString &route, std::optional<qint64> argument)
{
    // The argument is optional because an exam may have no first attempt; without one nothing
    // opens.
    if (row < 0 || row >= m_cards.count() || !argument)
        return;
    if (auto *r = routerIfCurrent())
        r->open(route, QVariant::fromValue(*argument));
}

void ExamCalendarController::start(int row)
{
    // The range is tested here as well as in openFor(), because the card is read before that call.
    if (row >= 0 && row < m_cards.count() && !m_cards.at(row).buttons.start.isEmpty())
        openFor(row, QStringLiteral("/quiz"), m_cards.at(row).id);
}

void ExamCalendarController::viewResults(int row)
{
    if (row >= 0 && row < m_cards.count() && !m_cards.at(row).buttons.results.isEmpty())
        openFor(row, QStringLiteral("/quiz-result"), m_cards.at(row).firstAttemptId);
}

void ExamCalendarController::openMeritList(int row)
{
    // The flag is set only for past exams that have a merit list, so a call for any other card is
    // ignored.
    if (row >= 0 && row < m_cards.count() && m_cards.at(row).buttons.meritList)
        openFor(row, QStringLiteral("/merit-list"), m_cards.at(row).id);
}

} // namespace kp
