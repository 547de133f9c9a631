/*
 * Stores one JSON value per question id, with the value's shape marking the kind of answer. Edits
 * that build on the stored answer work on a copy and hand the result to set(), the one place here
 * that writes the map and decides whether anything changed. Readers check the shape first, so a
 * value of another kind reads as no answer of theirs.
 */
#include "modules/assessment/quiz_answers.h"

#include <algorithm>

namespace kp {

namespace {

// JSON object keys are text, so option id 42 becomes "42". setMatch() and match() both go through
// this form and so find the same pair.
std::string optionKey(qint64 id)
{
    return QString::number(id).toStdString();
}

} // namespace

bool QuizAnswers::isGiven(const Json &value)
{
    if (value.is_null())
        return false;
    if (value.is_string())
        return !QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
    if (value.is_array() || value.is_object())
        return !value.empty();
    // Numbers and booleans count as given whatever their value, so a stored 0 or false is an
    // answer.
    return true;
}

bool QuizAnswers::isAnswered(qint64 questionId) const
{
    const auto it = m_values.constFind(questionId);
    return it != m_values.cend() && isGiven(it.value());
}

int QuizAnswers::answeredCount(const QList<QuizQuestion> &questions) const
{
    return int(std::count_if(questions.cbegin(), questions.cend(),
                             [this](const QuizQuestion &q) { return isAnswered(q.id); }));
}

QString QuizAnswers::text(qint64 questionId) const
{
    const Json stored = value(questionId);
    return stored.is_string() ? QString::fromStdString(stored.get<std::string>()) : QString();
}

bool QuizAnswers::set(qint64 questionId, std::optional<Json> value)
{
    // No value means removal. remove() returns how many entries went, so removing an absent answer
    // reports no change.
    if (!value)
        return m_values.remove(questionId) > 0;
    const auto it = m_values.constFind(questionId);
    // Storing an equal value reports no change, which spares callers a needless refresh.
    if (it != m_values.cend() && it.value() == *value)
        return false;
    m_values.insert(questionId, std::move(*value));
    return true;
}

bool QuizAnswers::setText(qint64 questionId, const QString &text)
{
    return set(questionId, Json(text.toStdString()));
}

bool QuizAnswers::choose(qint64 questionId, qint64 optionId)
{
    return set(questionId, Json(optionId));
}

bool QuizAnswers::toggle(qint64 questionId, qint64 optionId)
{
    // A new list every time: the stored one is never edited in place.
    const Json stored = value(questionId);
    Json ticked = stored.is_array() ? stored : Json::array();
    const auto it = std::find(ticked.begin(), ticked.end(), Json(optionId));
    if (it != ticked.end())
        ticked.erase(it);
    else
        ticked.push_back(optionId);
    // With [3] stored, toggling 5 gives [3,5] in tick order; toggling 3 instead leaves an empty
    // list, and the entry goes.
    if (ticked.empty())
        return set(questionId, std::nullopt);
    return set(questionId, std::move(ticked));
}

QList<qint64> QuizAnswers::order(const QuizQuestion &question) const
{
    QList<qint64> ids;
    const Json stored = value(question.id);
    if (stored.is_array()) {
        // An entry that isn't an integer becomes 0 instead of being dropped, so positions here
        // still match the indexes move() takes.
        for (const Json &id : stored)
            ids << (id.is_number_integer() ? id.get<qint64>() : 0);
    } else {
        for (const QuizOption &option : question.options)
            ids << option.id;
    }
    return ids;
}

bool QuizAnswers::move(const QuizQuestion &question, int from, int to)
{
    const Json stored = value(question.id);
    Json order = Json::array();
    if (stored.is_array()) {
        order = stored;
    } else {
        for (const QuizOption &option : question.options)
            order.push_back(option.id);
    }
    const int size = int(order.size());
    // An empty list has size 0, so it is refused here too.
    if (to < 0 || to >= size || from < 0 || from >= size)
        return false;
    Json moved = order[size_t(from)];
    // `to` counts in the list after the item is taken out: moving 0 to 2 in [a,b,c,d] gives
    // [b,c,d], then [b,c,a,d].
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, std::move(moved));
    return set(question.id, std::move(order));
}

bool QuizAnswers::setMatch(qint64 questionId, qint64 optionId, std::optional<qint64> matchId)
{
    const Json stored = value(questionId);
    Json pairs = stored.is_object() ? stored : Json::object();
    const std::string key = optionKey(optionId);
    if (matchId)
        pairs[key] = *matchId;
    else
        pairs.erase(key);
    if (pairs.empty())
        return set(questionId, std::nullopt);
    return set(questionId, std::move(pairs));
}

bool QuizAnswers::isTicked(qint64 questionId, qint64 optionId) const
{
    const Json stored = value(questionId);
    return stored.is_array() && std::find(stored.begin(), stored.end(), Json(optionId)) != stored.end();
}

bool QuizAnswers::isChosen(qint64 questionId, qint64 optionId) const
{
    const Json stored = value(questionId);
    return stored.is_number_integer() && stored.get<qint64>() == optionId;
}

std::optional<qint64> QuizAnswers::match(qint64 questionId, qint64 optionId) const
{
    const Json stored = value(questionId);
    const std::string key = optionKey(optionId);
    // On a const object, operator[] needs a key that exists, so contains() has to come first.
    if (stored.is_object() && stored.contains(key) && stored[key].is_number_integer())
        return stored[key].get<qint64>();
    return std::nullopt;
}

} // namespace kp
