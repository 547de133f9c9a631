/*
 * Turns a quiz result into texts and review rows that a screen can show as they are. onInit()
 * takes the result from the route argument or has load() fetch it by attempt id; both ways end in
 * show(), which builds one ReviewCard per question, fills the two list models and stores the
 * result. The result getters work from m_result each time they are read and give empty or false
 * values until one is stored. A language change runs show() again, because the card texts are
 * translated when they are built.
 */
#include "modules/assessment/quiz_result_controller.h"

#include "core/utils/fmt.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/assessment/marks.h"

#include <algorithm>

namespace kp {

namespace {

QString dash()
{
    return QStringLiteral("—");
}

// The text of the option with `id` among `options`; empty when none has it.
const QuizOption *optionWithId(const QList<QuizOption> &options, qint64 id)
{
    for (const QuizOption &o : options)
        if (o.id == id)
            return &o;
    return nullptr;
}

QString numbered(int position, const QString &text)
{
    return QString::number(position) + QStringLiteral(". ") + text;
}

QString yourAnswer(const QuizQuestion &q)
{
    const QString answer = q.answerText.value_or(QString());
    return kp::tr(QStringLiteral("Your answer:")) + QLatin1Char(' ') + (answer.isEmpty() ? dash() : answer);
}

QList<ReviewLine> fillBlankLines(const QuizQuestion &q, bool correct)
{
    QList<ReviewLine> lines;
    ReviewLine answer;
    answer.text = yourAnswer(q);
    answer.tone = correct ? QStringLiteral("good") : QStringLiteral("bad");
    lines << answer;
    // A wrong answer gets a second line that joins the texts of all options: "colour" and "color"
    // give "Accepted: colour / color".
    if (!correct) {
        QStringList accepted;
        for (const QuizOption &o : q.options)
            accepted << o.text;
        ReviewLine line;
        line.text = kp::tr(QStringLiteral("Accepted: @answers"),
                           {{QStringLiteral("answers"), accepted.join(QStringLiteral(" / "))}});
        line.tone = QStringLiteral("muted");
        lines << line;
    }
    return lines;
}

QList<ReviewLine> orderingLines(const QuizQuestion &q, bool correct)
{
    QList<ReviewLine> lines;
    ReviewLine heading;
    heading.text = kp::tr(QStringLiteral("Your order"));
    heading.tone = QStringLiteral("heading");
    lines << heading;
    int position = 0;
    // The learner's order is shown as it was sent. An id that matches no option keeps its number
    // with an empty text, so the positions after it don't shift.
    for (qint64 id : q.selectedOptionIds) {
        const QuizOption *o = optionWithId(q.options, id);
        ReviewLine line;
        line.text = numbered(++position, o ? o->text : QString());
        line.tone = correct ? QStringLiteral("good") : QStringLiteral("plain");
        lines << line;
    }
    if (!correct) {
        heading.text = kp::tr(QStringLiteral("Correct order"));
        lines << heading;
        // Sorting works on a copy because the question is const, and it is stable, so options with
        // equal sortOrder stay in their listed order.
        QList<QuizOption> sorted = q.options;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QuizOption &a, const QuizOption &b) { return a.sortOrder < b.sortOrder; });
        position = 0;
        for (const QuizOption &o : sorted) {
            ReviewLine line;
            line.text = numbered(++position, o.text);
            line.tone = QStringLiteral("good");
            lines << line;
        }
    }
    return lines;
}

QList<ReviewLine> matchingLines(const QuizQuestion &q)
{
    // Maps an option's id to the id of the match chosen for it; if an option comes twice, the last
    // pair wins.
    QHash<qint64, qint64> chosen;
    for (const auto &[option, match] : q.chosenPairs())
        chosen.insert(option, match);
    QList<ReviewLine> lines;
    for (const QuizOption &item : q.options) {
        // For item 4, a pair 4 to 4 is right, a pair 4 to 7 shows option 7's matchText as wrong,
        // and no pair at all shows a dash as wrong.
        const auto it = chosen.constFind(item.id);
        // Each match entry carries the id of the option whose match text it shows.
        const bool right = it != chosen.constEnd() && *it == item.id;
        ReviewLine line;
        line.mark = right ? QStringLiteral("check") : QStringLiteral("cross");
        line.lead = item.text;
        line.arrow = true;
        if (it == chosen.constEnd()) {
            line.text = dash();
        } else {
            const QuizOption *picked = optionWithId(q.options, *it);
            line.text = picked ? picked->matchText.value_or(QString()) : QString();
        }
        line.tone = right ? QStringLiteral("good") : QStringLiteral("bad");
        if (!right)
            line.note = QStringLiteral("  (")
                        + kp::tr(QStringLiteral("correct: @answer"),
                                 {{QStringLiteral("answer"), item.matchText.value_or(QString())}})
                        + QLatin1Char(')');
        lines << line;
    }
    return lines;
}

QList<ReviewLine> optionLines(const QuizQuestion &q)
{
    QList<ReviewLine> lines;
    for (const QuizOption &o : q.options) {
        const bool right = o.isCorrect.value_or(false);
        const bool chosen = q.selectedOptionIds.contains(o.id) || q.selectedOptionId == o.id;
        ReviewLine line;
        // A right option gets a check whether or not it was chosen, a wrong choice gets a cross,
        // and the rest get a circle. With A right and B chosen, A is checked, B is crossed and
        // both are bold.
        line.mark = right ? QStringLiteral("check") : chosen ? QStringLiteral("cross") : QStringLiteral("circle");
        line.text = o.text;
        line.strong = right || chosen;
        lines << line;
    }
    return lines;
}

} // namespace

QVariantMap ReviewLine::toMap() const
{
    return {{QStringLiteral("mark"), mark},  {QStringLiteral("lead"), lead}, {QStringLiteral("text"), text},
            {QStringLiteral("tone"), tone},  {QStringLiteral("note"), note}, {QStringLiteral("strong"), strong},
            {QStringLiteral("arrow"), arrow}};
}

QVariantList ReviewCard::linesVariant() const
{
    QVariantList list;
    for (const ReviewLine &line : lines)
        list << line.toMap();
    return list;
}

// The three named types are tested before the options are, so a fill_blank question without
// options still gets its own form. Any other type becomes "text" when it has no options and
// "options" when it has some.
ReviewCard ReviewCard::of(const QuizQuestion &q, int number)
{
    ReviewCard card;
    card.number = number;
    card.question = q.question;
    // A question without a verdict counts as not correct, which also makes fill_blank and ordering
    // cards show the accepted answers or the correct order.
    card.correct = q.isCorrect.value_or(false);
    card.explanation = q.explanation.value_or(QString());
    if (q.type == QLatin1String("fill_blank")) {
        card.form = QStringLiteral("fill_blank");
        card.lines = fillBlankLines(q, card.correct);
    } else if (q.type == QLatin1String("ordering")) {
        card.form = QStringLiteral("ordering");
        card.lines = orderingLines(q, card.correct);
    } else if (q.type == QLatin1String("matching")) {
        card.form = QStringLiteral("matching");
        card.lines = matchingLines(q);
    } else if (q.options.isEmpty()) {
        card.form = QStringLiteral("text");
        ReviewLine line;
        line.text = yourAnswer(q);
        line.strong = true;
        card.lines << line;
    } else {
        card.form = QStringLiteral("options");
        card.lines = optionLines(q);
    }
    return card;
}

bool subjectBreakdownMeaningful(const QList<SubjectStat> &subjects)
{
    // No subjects gives false and two or more give true; only a lone subject has its name looked
    // at.
    if (subjects.size() != 1)
        return subjects.size() > 1;
    const QString &only = subjects.first().subject;
    return only != QLatin1String("General") && only != kp::tr(QStringLiteral("General"));
}

bool standingFromAnotherAttempt(const std::optional<QuizStanding> &standing, std::optional<qint64> viewedAttempt)
{
    // Needs all three values: viewing attempt 15 while attempt 12 is ranked gives true; equal ids,
    // or a missing value, give false.
    return standing && viewedAttempt && standing->rankedAttemptId && *standing->rankedAttemptId != *viewedAttempt;
}

Controller *makeQuizResultController(const Route &)
{
    return new QuizResultController;
}

void QuizResultController::onInit()
{
    // The texts are written here: follow the language.
    connect(TranslationTable::instance(), &TranslationTable::changed, this, [this] {
        if (m_result)
            show(*m_result);
    });
    // A whole result is tried before an id and needs no fetch; an argument that is neither ends in
    // the error text.
    const QVariant argument = arguments();
    if (const auto result = routeargs::record<QuizResult>(argument)) {
        show(*result);
        return;
    }
    if (const auto attempt = routeargs::integer(argument)) {
        m_loading = true;
        launch(load(*attempt));
        return;
    }
    m_error = kp::tr(QStringLiteral("Something went wrong"));
}

QCoro::Task<> QuizResultController::load(qint64 attemptId)
{
    // The lambda is itself a coroutine, and its captures live in the closure, not in the coroutine
    // frame, so the closure has to last as long as the fetch runs.
    auto fetch = [this, attemptId]() -> QCoro::Task<> {
        QuizResult result = co_await kp::guard(this, m_repository.result(attemptId));
        show(std::move(result));
    };
    co_await runLoad(flag(m_loading, &QuizResultController::loadingChanged),
                     errorField(m_error, &QuizResultController::errorChanged), std::move(fetch));
}

// Takes the result by value because a language change passes *m_result: the copy keeps the move
// below from being a move of m_result onto itself. The models are filled before the result is
// moved away, and resultChanged goes out last, when all parts are in place.
void QuizResultController::show(QuizResult result)
{
    QList<ReviewCard> cards;
    for (qsizetype i = 0; i < result.review.size(); ++i)
        cards << ReviewCard::of(result.review.at(i), int(i) + 1);
    m_subjects.reset(result.subjects);
    m_review.reset(std::move(cards));
    m_result = std::move(result);
    emit resultChanged();
}

QString QuizResultController::percentText() const
{
    return m_result ? marks::percent(m_result->percentage) : QString();
}

QString QuizResultController::verdictText() const
{
    if (!m_result)
        return {};
    return m_result->passed ? kp::tr(QStringLiteral("Passed")) + QStringLiteral(" 🎉")
                            : kp::tr(QStringLiteral("Not passed"));
}

QString QuizResultController::marksLine() const
{
    if (!m_result)
        return {};
    return kp::tr(QStringLiteral("@obtained / @total marks · pass mark @pass%"),
                  {{QStringLiteral("obtained"), marks::whole(m_result->obtainedMarks)},
                   {QStringLiteral("total"), marks::whole(m_result->totalMarks)},
                   {QStringLiteral("pass"), marks::whole(m_result->passingScore)}});
}

QString QuizResultController::integrityLine() const
{
    // An automatic submission gets a line even with no violations; otherwise the count has to be
    // above zero. An automatic one with 3 violations reads "Submitted automatically · 3 integrity
    // violations recorded".
    if (!m_result || (m_result->violations <= 0 && !m_result->autoSubmitted))
        return {};
    QString line;
    if (m_result->autoSubmitted)
        line = kp::tr(QStringLiteral("Submitted automatically")) + QStringLiteral(" · ");
    return line
           + kp::trPlural(m_result->violations, QStringLiteral("@n integrity violation recorded"),
                          QStringLiteral("@n integrity violations recorded"),
                          {{QStringLiteral("n"), m_result->violations}});
}

QString QuizResultController::quizTitle() const
{
    return m_result ? m_result->quizTitle.value_or(QString()) : QString();
}

QString QuizResultController::publishLine() const
{
    if (!m_result)
        return {};
    // Without a date the sentence would end "published on ."
    if (!m_result->resultPublishAt || !m_result->resultPublishAt->isValid())
        return kp::tr(QStringLiteral("Results will be published later."));
    return kp::tr(QStringLiteral("Results will be published on @date."),
                  {{QStringLiteral("date"), Fmt::dateTime(*m_result->resultPublishAt)}});
}

QVariant QuizResultController::standing() const
{
    return m_result ? m_result->standingVariant() : QVariant();
}

bool QuizResultController::standingNote() const
{
    return m_result && standingFromAnotherAttempt(m_result->standing, m_result->attemptId);
}

bool QuizResultController::meritListShown() const
{
    // The quizId is part of the test because openMeritList() dereferences it after asking here.
    return m_result && m_result->meritList && m_result->quizId;
}

bool QuizResultController::breakdownShown() const
{
    return m_result && subjectBreakdownMeaningful(m_result->subjects);
}

QString QuizResultController::focusSubject() const
{
    // breakdownShown() has to come first: it proves that there is a result with at least one
    // subject. Only the first subject counts, and a score of 59 names it while 60 does not.
    if (!breakdownShown() || m_result->subjects.first().score >= 60)
        return {};
    return m_result->subjects.first().subject;
}

void QuizResultController::openMeritList()
{
    if (!meritListShown())
        return;
    if (auto *r = routerIfCurrent())
        r->open(QStringLiteral("/merit-list"), QVariant::fromValue(*m_result->quizId));
}

void QuizResultController::backToCourse()
{
    if (auto *r = routerIfCurrent())
        r->back();
}

} // namespace kp
