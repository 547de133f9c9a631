/*
 * Runs one quiz from loading to submission and presents it to QML through properties, signals and
 * row models. Input edits go to the answers object, and those that change it pass through
 * answersEdited(), which signals and refreshes the rows and the palette. The countdown measures a
 * deadline against the clock, and its end, the learner's confirmation and the proctor's hook all
 * lead to submit(). While m_submitting is set, a further submit(), a reload and the question about
 * leaving are all held back.
 */
#include "modules/assessment/quiz_controller.h"

#include "modules/assessment/marks.h"

#include "core/network/api_exception.h"
#include "core/storage/app_storage.h"
#include "data/models/json_readers.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/toast.h"
#include "framework/translation_table.h"
#include "services/settings_service.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace kp {

namespace {

Q_LOGGING_CATEGORY(lcQuiz, "kp.quiz")

using namespace std::chrono_literals;

const QUrl &paletteSheet()
{
    static const QUrl url(QStringLiteral("qrc:/KavimPlus/modules/assessment/QuizPalette.qml"));
    return url;
}

} // namespace

QuizController::QuizController(Clock *clock, QObject *parent)
    : Controller(parent), m_clock(clock ? clock : &Clock::boot())
{
    // Late ticks only redraw late: the time left comes from the deadline.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &QuizController::tick);
    // These hooks let the proctor ask whether a submission is running and start one itself, with
    // the same automatic flag that an expired countdown uses.
    m_proctor.isSubmitting = [this] { return m_submitting; };
    m_proctor.forceSubmit = [this] { return submit(true); };
    connect(&m_proctor, &QuizProctor::violationsChanged, this, &QuizController::violationsChanged);
}

void QuizController::onInit()
{
    // The id has to be set before load() starts, which uses it for the request and for the stored
    // language.
    m_quizId = routeargs::id(arguments());
    m_lifecycle = ServiceRegistry::find<AppLifecycle>();
    // Without a registered lifecycle service the quiz still runs, but nothing calls
    // didChangeAppLifecycleState() from here. The connection handle then stays empty, and
    // disconnecting it in onClose() does nothing.
    if (m_lifecycle)
        m_lifecycleConnection =
            connect(m_lifecycle, &AppLifecycle::stateChanged, this, &QuizController::didChangeAppLifecycleState);
    launch(load());
}

void QuizController::onClose()
{
    stopCountdown();
    disconnect(m_lifecycleConnection);
}

std::optional<LeaveQuestion> QuizController::leaveQuestion() const
{
    // Nothing answered loses nothing; once submitting, the answers are the
    // server's.
    if (!m_quiz || m_submitting || m_answers.isEmpty())
        return std::nullopt;
    return LeaveQuestion{{}, kp::tr(QStringLiteral("Leave the quiz? Your answers will not be submitted."))};
}

QCoro::Task<> QuizController::load()
{
    auto body = [this]() -> QCoro::Task<> {
        Quiz loaded = co_await guard(this, m_repository.quiz(m_quizId));
        // Read before m_quiz is assigned below: it tells a reload from a first load, and only a
        // reload keeps the learner's position.
        const bool again = m_quiz.has_value();
        std::optional<QString> stored;
        if (auto *storage = ServiceRegistry::find<AppStorage>())
            stored = storage->quizLanguage(m_quizId);
        std::optional<QString> display;
        if (auto *settings = ServiceRegistry::find<SettingsService>())
            display = settings->locale();
        // The language is picked while `loaded` still holds the quiz; the next line moves its
        // contents away.
        m_lang = chooseLanguage(loaded, stored, display);
        m_quiz = std::move(loaded);
        m_proctor.setRules(m_quiz->proctoring, m_quiz->attemptId);
        m_languages.reset(m_quiz->languages);
        // A reload may bring fewer questions: index 7 of a quiz that now has 5 becomes 4. With no
        // questions the inner max keeps the upper bound at 0, since std::clamp must not get a high
        // bound below the low one.
        m_index = again ? std::clamp(m_index, 0, std::max(0, questionCount() - 1)) : 0;
        emit quizChanged();
        emit langChanged();
        emit indexChanged();
        emit questionTextChanged();
        emit violationsChanged(); // its text reads the limit just set
        // Both refreshes read the quiz, and the input rows also need the index and the language,
        // so they come after all of these are set.
        refreshInputs();
        refreshPalette();
        // A duration of 0 starts no countdown, and a timer that is already running keeps its
        // deadline through a reload.
        if (m_quiz->duration > 0 && !m_timer.isActive()) {
            // The full length from now, at every opening; the server's
            // clock decides what it accepts.
            const auto length = std::chrono::minutes(m_quiz->duration);
            m_deadline = m_clock->now() + length;
            // Set before the first tick, because tick() does nothing while no remaining time is
            // known. A 30 minute quiz starts at 1800.
            setRemaining(int(std::chrono::duration_cast<std::chrono::seconds>(length).count()));
            m_timer.start();
        }
    };
    // A refusal shows its first error; a malformed quiz, this phrase.
    const ErrorWording wording{ErrorUse::Action, kp::tr(QStringLiteral("Could not open this quiz. Please try again."))};
    co_await runLoad(flag(m_loading, &QuizController::loadingChanged),
                     errorField(m_error, &QuizController::errorChanged), std::move(body), wording);
}

void QuizController::reload()
{
    // Keeps a second load from overlapping the first, and the quiz from being replaced while its
    // answers are being sent. m_loading starts out true, so a call before the first load ends is
    // ignored as well.
    if (m_loading || m_submitting)
        return;
    launch(load());
}

std::optional<QString> QuizController::chooseLanguage(const Quiz &quiz, const std::optional<QString> &stored,
                                                      const std::optional<QString> &display)
{
    QStringList codes;
    for (const QuizLanguage &language : quiz.languages)
        if (!codes.contains(language.code))
            codes << language.code;
    // Codes are counted once each, so a quiz listing "en" twice offers no choice. The language
    // then stays unset and langText() gives an empty string.
    if (codes.size() < 2)
        return std::nullopt;
    if (stored && codes.contains(*stored))
        return stored;
    if (display && codes.contains(*display))
        return display;
    if (quiz.defaultLanguage)
        return quiz.defaultLanguage; // as the server names it, offered or not
    return quiz.languages.first().code;
}

void QuizController::setLang(const QString &code)
{
    if (m_lang != code) {
        m_lang = code;
        emit langChanged();
        emit questionTextChanged();
        refreshInputs();
    }
    // Runs for an unchanged code too, so picking the language load() had fallen back to still
    // makes it the stored choice for this quiz.
    if (auto *storage = ServiceRegistry::find<AppStorage>())
        launch(storage->setQuizLanguage(m_quizId, code));
}

bool QuizController::langRtl() const
{
    if (!m_quiz || !m_lang)
        return false;
    for (const QuizLanguage &language : m_quiz->languages)
        if (language.code == *m_lang)
            return language.rtl;
    // The quiz's default language may be missing from its list; such a code reads as left to
    // right.
    return false;
}

QString QuizController::title() const
{
    if (m_quiz && !m_quiz->title.isEmpty())
        return m_quiz->title;
    return kp::tr(QStringLiteral("Quiz"));
}

QString QuizController::proctoringRules() const
{
    QStringList lines;
    for (const QString &rule : proctoring().rules())
        lines << QStringLiteral("• ") + rule;
    return lines.join(QLatin1Char('\n'));
}

// ---- questions and answers

const QuizQuestion *QuizController::currentQuestion() const
{
    // The upper bound also covers a quiz without questions, where index 0 is already out of range.
    // The pointer returned below leads into m_quiz, so it must not be kept across a load.
    if (!m_quiz || m_index < 0 || m_index >= m_quiz->questions.size())
        return nullptr;
    return &m_quiz->questions.at(m_index);
}

const QuizQuestion *QuizController::questionById(qint64 id) const
{
    if (!m_quiz)
        return nullptr;
    for (const QuizQuestion &q : m_quiz->questions)
        if (q.id == id)
            return &q;
    return nullptr;
}

void QuizController::setIndex(int index)
{
    if (!m_quiz || index < 0 || index >= m_quiz->questions.size() || index == m_index)
        return;
    m_index = index;
    emit indexChanged();
    emit questionTextChanged();
    // The `flagged` property describes the current question, so it can change with the index
    // although no flag was touched.
    emit reviewChanged();
    refreshInputs();
    refreshPalette();
}

QuizQuestion QuizController::question() const
{
    const QuizQuestion *q = currentQuestion();
    // A default question stands in when there is none, so the accessors for id and marks need no
    // null check.
    return q ? *q : QuizQuestion{};
}

QString QuizController::questionMarksText() const
{
    return marks::whole(question().marksValue);
}

QString QuizController::questionText() const
{
    const QuizQuestion *q = currentQuestion();
    return q ? q->textIn(langText()) : QString();
}

QString QuizController::currentTypeLabel() const
{
    const QuizQuestion *q = currentQuestion();
    return q ? typeLabel(q->type) : QString();
}

QString QuizController::inputKind() const
{
    const QuizQuestion *q = currentQuestion();
    return q ? inputKindOf(*q) : QString();
}

QString QuizController::typeLabel(const QString &type)
{
    // The table holds the untranslated wording and kp::tr() runs at each call, so the static table
    // doesn't fix the labels to one language. An unknown type yields a null pointer and falls
    // through to the server's word.
    static const QHash<QString, const char *> labels{
        {QStringLiteral("mcq"), "Multiple choice"},       {QStringLiteral("multiple"), "Multiple answers"},
        {QStringLiteral("true_false"), "True / False"},   {QStringLiteral("fill_blank"), "Fill in the blank"},
        {QStringLiteral("ordering"), "Put in order"},     {QStringLiteral("matching"), "Match the pairs"},
        {QStringLiteral("short_answer"), "Short answer"}, {QStringLiteral("essay"), "Essay"},
    };
    if (const char *label = labels.value(type))
        return kp::tr(QString::fromLatin1(label));
    // The server's own word, untranslated.
    QString plain = type;
    return plain.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The order of the checks matters. "fill_blank" comes first, so it keeps its own input with or
// without options; any other type without options becomes free text, even "ordering" or "mcq".
// With options, a type not named here, such as "true_false", gets the single choice.
QString QuizController::inputKindOf(const QuizQuestion &question)
{
    if (question.type == QLatin1String("fill_blank"))
        return QStringLiteral("fill_blank");
    if (question.options.isEmpty())
        return QStringLiteral("text");
    if (question.type == QLatin1String("ordering") || question.type == QLatin1String("matching"))
        return question.type;
    return question.type == QLatin1String("multiple") ? QStringLiteral("multiple") : QStringLiteral("single");
}

int QuizController::answeredCount() const
{
    if (!m_quiz)
        return 0;
    // Counts over the questions of the loaded quiz, so an answer whose question is absent from a
    // reloaded quiz doesn't add to the number.
    return m_answers.answeredCount(m_quiz->questions);
}

bool QuizController::isCurrentFlagged() const
{
    const QuizQuestion *q = currentQuestion();
    return q && m_review.contains(q->id);
}

void QuizController::toggleReview(qint64 questionId)
{
    // removeOne() returns false when the id isn't flagged, and only then is it appended. An id is
    // thus in the list at most once, and its size can serve as the count of flagged questions.
    if (!m_review.removeOne(questionId))
        m_review.append(questionId);
    emit reviewChanged();
    refreshPalette();
}

void QuizController::answersEdited()
{
    // The rows and palette squares hold copies of the answer state, so the signal alone would
    // leave them out of date.
    emit answersChanged();
    refreshInputs();
    refreshPalette();
}

void QuizController::setTextAnswer(qint64 questionId, const QString &text)
{
    if (m_answers.setText(questionId, text))
        answersEdited();
}

void QuizController::chooseOption(qint64 questionId, qint64 optionId)
{
    if (m_answers.choose(questionId, optionId))
        answersEdited();
}

void QuizController::toggleOption(qint64 questionId, qint64 optionId)
{
    if (m_answers.toggle(questionId, optionId))
        answersEdited();
}

void QuizController::moveItem(qint64 questionId, int from, int to)
{
    // The question itself is needed, not just its id, because an order never moved before starts
    // from its options. An unknown id changes nothing.
    if (const QuizQuestion *q = questionById(questionId); q && m_answers.move(*q, from, to))
        answersEdited();
}

void QuizController::setMatch(qint64 questionId, qint64 optionId, const QVariant &matchId)
{
    // A null or undefined value from QML means "no match" and must not reach toLongLong(), which
    // would turn it into the match id 0.
    const std::optional<qint64> match =
        matchId.isNull() || !matchId.isValid() ? std::nullopt : std::optional<qint64>(matchId.toLongLong());
    if (m_answers.setMatch(questionId, optionId, match))
        answersEdited();
}

QString QuizController::textIn(const QuizOption &option) const
{
    return option.textIn(langText());
}

void QuizController::refreshInputs()
{
    // Free text and fill-in questions add no rows, nor does a missing question, so both lists stay
    // empty and the lines of the previous question are cleared.
    QList<QuizChoice> rows;
    QList<QuizChoice> matches;
    if (const QuizQuestion *q = currentQuestion()) {
        const QString kind = inputKindOf(*q);
        if (kind == QLatin1String("ordering")) {
            for (qint64 id : m_answers.order(*q)) {
                QuizChoice row;
                row.id = id;
                // An id without a matching option keeps its row with empty text. Dropping it would
                // shift the rows against the indexes that moveItem() passes on.
                for (const QuizOption &option : q->options)
                    if (option.id == id)
                        row.text = textIn(option);
                rows << row;
            }
        } else if (kind == QLatin1String("matching")) {
            for (const QuizOption &option : q->options) {
                QuizChoice row{option.id, textIn(option), false, {}};
                if (const std::optional<qint64> chosen = m_answers.match(q->id, option.id))
                    row.chosen = QVariant(*chosen);
                rows << row;
            }
            for (const QuizOption &match : q->matches)
                matches << QuizChoice{match.id, textIn(match), false, {}};
        } else if (kind == QLatin1String("single") || kind == QLatin1String("multiple")) {
            const bool multiple = kind == QLatin1String("multiple");
            for (const QuizOption &option : q->options) {
                const bool selected =
                    multiple ? m_answers.isTicked(q->id, option.id) : m_answers.isChosen(q->id, option.id);
                rows << QuizChoice{option.id, textIn(option), selected, {}};
            }
        }
    }
    // Same lines: change rows in place, so a pressed tile or an open list
    // keeps its delegate.
    const auto update = [](RecordListModel<QuizChoice> &model, const QList<QuizChoice> &next) {
        // Comparing sizes first keeps at(i) within the model. Ticking an option leaves the ids
        // alike and replaces only the changed rows, while going from ids 1,2,3 to 2,1,3 resets the
        // model.
        bool sameIds = model.rows().size() == next.size();
        for (qsizetype i = 0; sameIds && i < next.size(); ++i)
            sameIds = model.at(i).id == next.at(i).id;
        if (!sameIds) {
            model.reset(next);
            return;
        }
        for (qsizetype i = 0; i < next.size(); ++i)
            if (!(model.at(i) == next.at(i)))
                model.replace(i, next.at(i));
    };
    update(m_choices, rows);
    update(m_matches, matches);
}

void QuizController::refreshPalette()
{
    QList<QuizPaletteEntry> entries;
    if (m_quiz) {
        for (int i = 0; i < m_quiz->questions.size(); ++i) {
            const qint64 id = m_quiz->questions.at(i).id;
            entries << QuizPaletteEntry{i, isAnswered(id), m_review.contains(id)};
        }
    }
    // Squares are compared by position, so a reset is needed only when the number of questions
    // changes. Flagging one question otherwise replaces just its own square.
    if (entries.size() != m_palette.rows().size()) {
        m_palette.reset(entries);
        return;
    }
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!(m_palette.at(i) == entries.at(i)))
            m_palette.replace(i, entries.at(i));
}

// ---- countdown

void QuizController::setRemaining(std::optional<int> seconds)
{
    // An unchanged value sends no signal, for instance when two ticks fall into the same rounded
    // second.
    if (m_remaining == seconds)
        return;
    m_remaining = seconds;
    emit remainingChanged();
}

QString QuizController::remainingText() const
{
    if (!m_remaining)
        return {};
    // Minutes aren't split into hours: 3725 seconds show as "62:05", and 65 as "01:05". The width
    // of 2 is a minimum, so 100 minutes and more still fit.
    const int seconds = std::max(0, *m_remaining);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void QuizController::stopCountdown()
{
    m_timer.stop();
}

void QuizController::tick()
{
    // Coming back to the foreground calls this as well, perhaps on an untimed quiz or after
    // submit() has stopped the timer. Without the check, a return after the deadline could ask for
    // another submission.
    if (!m_remaining || !m_timer.isActive())
        return;
    const std::chrono::milliseconds left = m_deadline - m_clock->now();
    if (left <= 0ms) {
        // Stopped before the submission is launched, so later calls of tick() end at the check
        // above.
        stopCountdown();
        launch(submit(true));
        return;
    }
    // Whole seconds rounded up: the last second shows 1, never 0.
    setRemaining(int((left.count() + 999) / 1000));
}

// ---- submission

QCoro::Task<> QuizController::submit(bool automatic)
{
    // The learner, the countdown and the proctor can each ask for a submission; whoever comes
    // while one is running gets no second request.
    if (m_submitting)
        co_return;
    // Keeps the deadline from starting an automatic submission while this one is on its way.
    stopCountdown();
    // Answers and attempt id are copied before anything is awaited, so edits made during the
    // request don't alter what is sent.
    const QMap<qint64, Json> answers = m_answers.values();
    const std::optional<qint64> attempt = m_quiz ? m_quiz->attemptId : std::nullopt;
    auto body = [this, answers, attempt, automatic]() -> QCoro::Task<> {
        std::optional<QuizResult> result;
        // Only FormatError is caught. Any other exception leaves the body, which skips the
        // navigation and the toasts, and goes to runAction() with the `failed` wording.
        try {
            result = co_await guard(this, m_repository.submitQuiz(m_quizId, answers, attempt, automatic));
        } catch (const FormatError &e) {
            // The server answered 2xx: it has the answers, only its reply
            // can't be read. Submitted all the same.
            qCWarning(lcQuiz) << "quiz" << m_quizId << "submitted; its result could not be read:" << e.what();
        }
        // Only from the screen the learner still sees.
        Router *router = routerIfCurrent();
        // No router here means another screen is current: the answers have been sent, but neither
        // navigation nor a toast follows.
        if (!router)
            co_return;
        // What can be read: the result, else the attempt's result fetched
        // afresh, else the screen the quiz was opened from.
        if (result)
            router->replace(QStringLiteral("/quiz-result"), QVariant::fromValue(*result));
        else if (attempt)
            router->replace(QStringLiteral("/quiz-result"), QVariant(qint64(*attempt)));
        else
            router->back();
        // This controller may be gone now; the toast belongs to what shows.
        if (automatic)
            kp::showToast(kp::tr(QStringLiteral("Time's up — your answers were submitted.")));
        else if (!result)
            kp::showToast(kp::tr(QStringLiteral("Your answers were submitted.")));
    };
    const ErrorWording failed{ErrorUse::Action, kp::tr(QStringLiteral("Could not submit the quiz. Please try again."))};
    co_await runAction(flag(m_submitting, &QuizController::submittingChanged), std::move(body), failed);
}

QString QuizController::confirmationText() const
{
    QStringList lines;
    const int unanswered = questionCount() - answeredCount();
    // With 10 questions and 7 answered, the plural line speaks of 3. Flagged questions are listed
    // separately below, since a question can be answered and flagged at once.
    if (unanswered <= 0)
        lines << kp::tr(QStringLiteral("You answered all questions."));
    else
        lines << kp::trPlural(unanswered, QStringLiteral("@n question unanswered. Submit anyway?"),
                              QStringLiteral("@n questions unanswered. Submit anyway?"),
                              {{QStringLiteral("n"), unanswered}});
    if (!m_review.isEmpty())
        lines << kp::tr(QStringLiteral("@n marked for review."), {{QStringLiteral("n"), int(m_review.size())}});
    return lines.join(QLatin1Char('\n'));
}

QCoro::Task<> QuizController::confirm()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays || !m_quiz)
        co_return;
    const QStringList buttons{kp::tr(QStringLiteral("Review")), kp::tr(QStringLiteral("Submit"))};
    const int choice = co_await guard(
        this, overlays->dialog(kp::tr(QStringLiteral("Submit quiz?")), confirmationText(), buttons, this));
    // The choice is an index into `buttons`: 0 is "Review", 1 is "Submit". Whatever else comes
    // back leaves the quiz open.
    if (choice == 1)
        co_await submit(false);
}

QCoro::Task<> QuizController::showPalette()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays || !m_quiz)
        co_return;
    QVariantMap properties;
    properties.insert(QStringLiteral("controller"), QVariant::fromValue<QObject *>(this));
    const QVariant chosen = co_await guard(this, overlays->bottomSheet(paletteSheet(), properties, this));
    // A sheet closed without a pick may give an invalid or null value; toInt() would turn that
    // into 0 and jump to the first question. setIndex() itself refuses an index outside the quiz.
    if (chosen.isValid() && !chosen.isNull())
        setIndex(chosen.toInt());
}

// ---- proctoring

QString QuizController::violationText() const
{
    const int limit = proctoring().maxViolations;
    const int count = violations();
    // A limit below 1 counts as none, and only the number of violations is shown.
    return limit >= 1 ? QStringLiteral("%1/%2").arg(count).arg(limit) : QString::number(count);
}

void QuizController::didChangeAppLifecycleState(AppLifecycle::State state)
{
    // Losing the focus is not leaving; coming back is nothing to report,
    // but the time left is shown at once (the machine may have slept).
    if (state != AppLifecycle::State::Hidden && state != AppLifecycle::State::Paused) {
        // The timer may not have fired while the machine slept. This call brings the display up to
        // date, or submits at once if the deadline has passed meanwhile.
        if (state == AppLifecycle::State::Resumed)
            tick();
        return;
    }
    m_proctor.leftForeground();
}

QCoro::Task<> QuizController::reportViolation()
{
    return m_proctor.reportViolation();
}

Controller *makeQuizController(const Route &)
{
    // The route isn't needed here, because onInit() takes the quiz id from arguments(). The
    // controller is created without a parent and on the default clock.
    return new QuizController;
}

} // namespace kp
