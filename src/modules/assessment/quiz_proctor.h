#pragma once
// The proctoring of one quiz attempt: each time the window is hidden while
// the quiz's rules ask for it, a violation report; the server's count; one
// integrity warning at a time; the server's demand to submit, passed on to
// the quiz. Limits are the server's.
#include "data/models/quiz.h"
#include "data/repositories/learning_repository.h"
#include "services/app_lifecycle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace kp {

class Controller;

class QuizProctor : public QObject {
    Q_OBJECT
public:
    // `owner` (the quiz's controller) guards the reports and asks for the
    // warning; the proctor lives inside it.
    QuizProctor(Controller *owner, LearningRepository *repository);

    // Whether the answers are on their way: reports stop then.
    std::function<bool()> isSubmitting;
    // The server asked for the answers now.
    std::function<QCoro::Task<>()> forceSubmit;

    void setRules(const QuizProctoring &rules, std::optional<qint64> attemptId);
    const QuizProctoring &rules() const { return m_rules; }
    int violations() const { return m_violations; }

    // The window was hidden or paused.
    void leftForeground();
    QCoro::Task<> reportViolation();

signals:
    void violationsChanged();

private:
    bool submitting() const { return isSubmitting && isSubmitting(); }

    Controller *m_owner;
    LearningRepository *m_repository;
    QuizProctoring m_rules;
    std::optional<qint64> m_attemptId;
    int m_violations = 0;
    bool m_warningOpen = false;
};

} // namespace kp
