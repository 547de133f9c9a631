#pragma once
// "/quiz": one quiz or exam being taken. Holds the answers, the current
// question, the review flags and the question language; counts down to a
// deadline set at load; reports each time the window is hidden while a
// proctored quiz asks for it; submits when the learner confirms, when the
// time is up or when the server demands it. Scoring and limits are the
// server's.
#include "core/models/record_list_model.h"
#include "core/utils/boot_clock.h"
#include "data/models/quiz.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "modules/assessment/quiz_answers.h"
#include "modules/assessment/quiz_proctor.h"
#include "services/app_lifecycle.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

#include <chrono>
#include <optional>

namespace kp {

// One square of the question palette.
struct QuizPaletteEntry {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(bool answered MEMBER answered CONSTANT)
    Q_PROPERTY(bool flagged MEMBER flagged CONSTANT)
public:
    int index = 0;
    bool answered = false;
    bool flagged = false;
    bool operator==(const QuizPaletteEntry &) const = default;
};

// A line of the current question's input, its text in the question language:
// an option tile, an ordering row, a matching item, or a match to pick.
struct QuizChoice {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    // A matching item's chosen match id; null while none is chosen.
    Q_PROPERTY(QVariant chosen MEMBER chosen CONSTANT)
public:
    qint64 id = 0;
    QString text;
    bool selected = false;
    QVariant chosen;
    bool operator==(const QuizChoice &) const = default;
};

class QuizController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasQuiz READ hasQuiz NOTIFY quizChanged)
    Q_PROPERTY(QString title READ title NOTIFY quizChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY quizChanged)
    Q_PROPERTY(bool proctored READ isProctored NOTIFY quizChanged)
    // The banner's rule lines, each after a bullet, one per line.
    Q_PROPERTY(QString proctoringRules READ proctoringRules NOTIFY quizChanged)
    Q_PROPERTY(kp::RecordListModelBase *languages READ languages CONSTANT)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    // The marks of the question at `index` (0 without a quiz).
    Q_PROPERTY(int questionMarks READ questionMarks NOTIFY indexChanged)
    // The question's marks as the marks writer shows them ("—" beyond any count).
    Q_PROPERTY(QString questionMarksText READ questionMarksText NOTIFY indexChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY questionTextChanged)
    Q_PROPERTY(QString typeLabel READ currentTypeLabel NOTIFY indexChanged)
    // Which input the question takes: "fill_blank", "text", "ordering",
    // "matching", "single" or "multiple".
    Q_PROPERTY(QString inputKind READ inputKind NOTIFY indexChanged)
    Q_PROPERTY(bool flagged READ isCurrentFlagged NOTIFY reviewChanged)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY answersChanged)
    Q_PROPERTY(int reviewCount READ reviewCount NOTIFY reviewChanged)
    Q_PROPERTY(kp::RecordListModelBase *choices READ choices CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *matches READ matches CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *palette READ palette CONSTANT)
    Q_PROPERTY(QString lang READ langText NOTIFY langChanged)
    Q_PROPERTY(bool langRtl READ langRtl NOTIFY langChanged)
    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY submittingChanged)
    // Seconds left; null without a time limit.
    Q_PROPERTY(QVariant remaining READ remainingVariant NOTIFY remainingChanged)
    Q_PROPERTY(bool timed READ isTimed NOTIFY remainingChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingChanged)
    Q_PROPERTY(int violations READ violations NOTIFY violationsChanged)
    // "1/3", or "2" without a limit.
    Q_PROPERTY(QString violationText READ violationText NOTIFY violationsChanged)
public:
    // `clock` (tests move it by hand) must outlive the controller; the boot
    // clock by default.
    explicit QuizController(Clock *clock = nullptr, QObject *parent = nullptr);

    qint64 quizId() const { return m_quizId; }
    const std::optional<Quiz> &quiz() const { return m_quiz; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool hasQuiz() const { return m_quiz.has_value(); }
    QString title() const;
    int questionCount() const { return m_quiz ? int(m_quiz->questions.size()) : 0; }
    const QuizProctoring &proctoring() const { return m_proctor.rules(); }
    bool isProctored() const { return proctoring().enabled; }
    QString proctoringRules() const;
    RecordListModelBase *languages() { return &m_languages; }

    int index() const { return m_index; }
    void setIndex(int index);
    QuizQuestion question() const;
    qint64 questionId() const { return question().id; }
    int questionMarks() const { return question().marks; }
    QString questionMarksText() const;
    QString questionText() const;
    QString currentTypeLabel() const;
    QString inputKind() const;
    RecordListModelBase *choices() { return &m_choices; }
    RecordListModelBase *matches() { return &m_matches; }
    RecordListModelBase *palette() { return &m_palette; }

    const QMap<qint64, Json> &answers() const { return m_answers.values(); }
    bool isAnswered(qint64 questionId) const { return m_answers.isAnswered(questionId); }
    int answeredCount() const;
    const QList<qint64> &review() const { return m_review; }
    int reviewCount() const { return int(m_review.size()); }
    bool isCurrentFlagged() const;
    void toggleReview(qint64 questionId);

    // The stored answer as text, for a text field that starts over.
    QString answerText(qint64 questionId) const { return m_answers.text(questionId); }
    // The inputs' writes, in the answer shapes the server takes.
    void setTextAnswer(qint64 questionId, const QString &text);
    void chooseOption(qint64 questionId, qint64 optionId);
    void toggleOption(qint64 questionId, qint64 optionId);
    void moveItem(qint64 questionId, int from, int to);
    // A null match removes the item's pair.
    void setMatch(qint64 questionId, qint64 optionId, const QVariant &matchId);

    // The same for the question on screen, as the screen calls them.
    Q_INVOKABLE void flagCurrent() { toggleReview(questionId()); }
    Q_INVOKABLE QString currentAnswerText() const { return answerText(questionId()); }
    Q_INVOKABLE void typeAnswer(const QString &text) { setTextAnswer(questionId(), text); }
    Q_INVOKABLE void pickOption(const QVariant &optionId) { chooseOption(questionId(), optionId.toLongLong()); }
    Q_INVOKABLE void tickOption(const QVariant &optionId) { toggleOption(questionId(), optionId.toLongLong()); }
    Q_INVOKABLE void moveCurrent(int from, int to) { moveItem(questionId(), from, to); }
    Q_INVOKABLE void matchCurrent(const QVariant &optionId, const QVariant &matchId)
    {
        setMatch(questionId(), optionId.toLongLong(), matchId);
    }

    const std::optional<QString> &lang() const { return m_lang; }
    QString langText() const { return m_lang.value_or(QString()); }
    bool langRtl() const;
    Q_INVOKABLE void setLang(const QString &code);

    bool isSubmitting() const { return m_submitting; }
    std::optional<int> remaining() const { return m_remaining; }
    QVariant remainingVariant() const { return m_remaining ? QVariant(*m_remaining) : QVariant(); }
    QString remainingText() const;
    bool isTimed() const { return m_remaining.has_value(); }
    bool isCounting() const { return m_timer.isActive(); }
    int violations() const { return m_proctor.violations(); }
    QString violationText() const;

    // The confirmation's lines (unanswered, flagged), translated.
    QString confirmationText() const;
    Q_INVOKABLE void confirmSubmit() { launch(confirm()); }
    Q_INVOKABLE void openPalette() { launch(showPalette()); }

    QCoro::Task<> load();
    // Asks for the quiz again (the unavailable view's retry); answers given
    // and a running countdown are kept.
    Q_INVOKABLE void reload();
    QCoro::Task<> submit(bool automatic = false);
    QCoro::Task<> reportViolation();
    QCoro::Task<> confirm();
    QCoro::Task<> showPalette();
    void didChangeAppLifecycleState(AppLifecycle::State state);
    // The countdown's step: the time left from the deadline; past it, the
    // automatic submission. The timer calls it every second.
    void tick();

    // The question language: the stored choice, else the display language,
    // else the quiz's default, else the first; none below two distinct codes.
    static std::optional<QString> chooseLanguage(const Quiz &quiz, const std::optional<QString> &stored,
                                                 const std::optional<QString> &display);
    static bool isAnswerGiven(const Json &value) { return QuizAnswers::isGiven(value); }
    // A question type's label; unknown types as they are, underscores as spaces.
    Q_INVOKABLE static QString typeLabel(const QString &type);
    static QString inputKindOf(const QuizQuestion &question);

signals:
    void loadingChanged();
    void errorChanged();
    void quizChanged();
    void indexChanged();
    void questionTextChanged();
    void answersChanged();
    void reviewChanged();
    void langChanged();
    void submittingChanged();
    void remainingChanged();
    void violationsChanged();

protected:
    void onInit() override;
    void onClose() override;
    // Answers given and not yet on their way.
    std::optional<LeaveQuestion> leaveQuestion() const override;

private:
    const QuizQuestion *currentQuestion() const;
    const QuizQuestion *questionById(qint64 id) const;
    // After an edit of the answers that changed them.
    void answersEdited();
    void setRemaining(std::optional<int> seconds);
    void stopCountdown();
    void refreshInputs();
    void refreshPalette();
    QString textIn(const QuizOption &option) const;

    LearningRepository m_repository;
    Clock *m_clock;
    QPointer<AppLifecycle> m_lifecycle;
    QMetaObject::Connection m_lifecycleConnection;
    qint64 m_quizId = 0;
    std::optional<Quiz> m_quiz;
    bool m_loading = true;
    std::optional<QString> m_error;
    QuizAnswers m_answers;
    int m_index = 0;
    QList<qint64> m_review;
    std::optional<QString> m_lang;
    bool m_submitting = false;
    std::optional<int> m_remaining;
    std::chrono::milliseconds m_deadline{0};
    QTimer m_timer;
    QuizProctor m_proctor{this, &m_repository};
    RecordListModel<QuizLanguage> m_languages{this};
    RecordListModel<QuizChoice> m_choices{this};
    RecordListModel<QuizChoice> m_matches{this};
    RecordListModel<QuizPaletteEntry> m_palette{this};
};

Controller *makeQuizController(const Route &route);

} // namespace kp
