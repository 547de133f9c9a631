#pragma once
// The learner's answers to one quiz, by question id, in the shapes the
// server takes: an option id, a list of option ids (ticked, or all of them in
// the learner's order), a map from option id (as text) to the chosen match
// id, or the text as typed. A plain value: copying it is how a submission
// takes what was answered at that moment. Every edit answers whether it
// changed anything.
#include "data/models/quiz.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace kp {

class QuizAnswers {
public:
    const QMap<qint64, Json> &values() const { return m_values; }
    bool isEmpty() const { return m_values.isEmpty(); }
    // Null when the question has no answer.
    Json value(qint64 questionId) const { return m_values.value(questionId); }

    // False for no answer, blank text, an empty list or an empty map.
    static bool isGiven(const Json &value);
    bool isAnswered(qint64 questionId) const;
    int answeredCount(const QList<QuizQuestion> &questions) const;

    // The stored answer as text; empty unless it is one.
    QString text(qint64 questionId) const;
    // Kept as typed: spaces count as unanswered but are sent all the same.
    bool setText(qint64 questionId, const QString &text);
    bool choose(qint64 questionId, qint64 optionId);
    // Ticks or unticks; the last tick removed removes the answer.
    bool toggle(qint64 questionId, qint64 optionId);
    // Moves an item of the learner's order, which starts as `options`.
    bool move(const QuizQuestion &question, int from, int to);
    // A null match removes the item's pair; the last pair removed removes the answer.
    bool setMatch(qint64 questionId, qint64 optionId, std::optional<qint64> matchId);

    // The question's items in the learner's order (the server's until moved).
    QList<qint64> order(const QuizQuestion &question) const;
    bool isTicked(qint64 questionId, qint64 optionId) const;
    bool isChosen(qint64 questionId, qint64 optionId) const;
    std::optional<qint64> match(qint64 questionId, qint64 optionId) const;

    bool operator==(const QuizAnswers &) const = default;

private:
    bool set(qint64 questionId, std::optional<Json> value);

    QMap<qint64, Json> m_values;
};

} // namespace kp
