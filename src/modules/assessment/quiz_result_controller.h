#pragma once
// "/quiz-result": one attempt's result. The route's argument is the result
// itself (right after a submission) or an attempt id, fetched once when the
// screen opens. What the screen writes (the score, the verdict, the notes,
// every review card) is worked out here; the screen only lays it out.
#include "core/models/record_list_model.h"
#include "data/models/quiz.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"

#include <QColor>
#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace kp {

// One line of a review card: an optional mark ("check", "cross", "circle"),
// a bold lead (followed by an arrow along the reading direction when
// `arrow`), the text in its tone ("good", "bad", "muted", "plain",
// "heading") and a muted note after it; `strong` makes the text bold.
struct ReviewLine {
    QString mark;
    QString lead;
    QString text;
    QString tone = QStringLiteral("plain");
    QString note;
    bool strong = false;
    bool arrow = false;

    QVariantMap toMap() const;
    bool operator==(const ReviewLine &) const = default;
};

// One reviewed question: its number, base text, verdict, explanation and the
// lines of its answer as its type shows them.
struct ReviewCard {
    Q_GADGET
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(bool correct MEMBER correct CONSTANT)
    Q_PROPERTY(QString explanation MEMBER explanation CONSTANT)
    // "fill_blank", "ordering", "matching", "text" or "options".
    Q_PROPERTY(QString form MEMBER form CONSTANT)
    Q_PROPERTY(QVariantList lines READ linesVariant CONSTANT)
public:
    int number = 0;
    QString question;
    bool correct = false;
    QString explanation;
    QString form;
    QList<ReviewLine> lines;

    QVariantList linesVariant() const;
    // The card of `question`, numbered `number`; texts in their base language.
    static ReviewCard of(const QuizQuestion &question, int number);
};

// Whether a subject breakdown says anything: more than one subject, or one
// that is not the catch-all "General" (in English or as translated now).
bool subjectBreakdownMeaningful(const QList<SubjectStat> &subjects);
// Whether a standing card explains that the rank comes from another attempt
// than the one being viewed.
bool standingFromAnotherAttempt(const std::optional<QuizStanding> &standing, std::optional<qint64> viewedAttempt);

class QuizResultController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(bool published READ published NOTIFY resultChanged)
    Q_PROPERTY(bool passed READ passed NOTIFY resultChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY resultChanged)
    Q_PROPERTY(QString verdictText READ verdictText NOTIFY resultChanged)
    Q_PROPERTY(QString marksLine READ marksLine NOTIFY resultChanged)
    // Empty when there is nothing to say about the submission's integrity.
    Q_PROPERTY(QString integrityLine READ integrityLine NOTIFY resultChanged)
    Q_PROPERTY(QString quizTitle READ quizTitle NOTIFY resultChanged)
    Q_PROPERTY(QString publishLine READ publishLine NOTIFY resultChanged)
    // A QuizStanding, or null.
    Q_PROPERTY(QVariant standing READ standing NOTIFY resultChanged)
    Q_PROPERTY(bool standingNote READ standingNote NOTIFY resultChanged)
    Q_PROPERTY(bool meritListShown READ meritListShown NOTIFY resultChanged)
    Q_PROPERTY(bool breakdownShown READ breakdownShown NOTIFY resultChanged)
    // The subject to study next, empty when the first one scored 60 or more.
    Q_PROPERTY(QString focusSubject READ focusSubject NOTIFY resultChanged)
    // SubjectStat rows in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *subjects READ subjectsModel CONSTANT)
    // ReviewCard rows.
    Q_PROPERTY(kp::RecordListModelBase *review READ reviewModel CONSTANT)
public:
    using Controller::Controller;

    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error.value_or(QString()); }
    const std::optional<QuizResult> &result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    bool published() const { return m_result && m_result->resultsPublished; }
    bool passed() const { return m_result && m_result->passed; }
    QString percentText() const;
    QString verdictText() const;
    QString marksLine() const;
    QString integrityLine() const;
    QString quizTitle() const;
    QString publishLine() const;
    QVariant standing() const;
    bool standingNote() const;
    bool meritListShown() const;
    bool breakdownShown() const;
    QString focusSubject() const;
    RecordListModelBase *subjectsModel() { return &m_subjects; }
    RecordListModelBase *reviewModel() { return &m_review; }
    const QList<ReviewCard> &reviewCards() const { return m_review.rows(); }

    Q_INVOKABLE void openMeritList();
    Q_INVOKABLE void backToCourse();

signals:
    void loadingChanged();
    void errorChanged();
    void resultChanged();

protected:
    void onInit() override;

private:
    QCoro::Task<> load(qint64 attemptId);
    void show(QuizResult result);

    LearningRepository m_repository;
    std::optional<QuizResult> m_result;
    RecordListModel<SubjectStat> m_subjects{this};
    RecordListModel<ReviewCard> m_review{this};
    bool m_loading = false;
    std::optional<QString> m_error;
};

Controller *makeQuizResultController(const Route &route);

} // namespace kp
