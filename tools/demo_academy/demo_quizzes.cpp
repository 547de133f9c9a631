/*
 * Hands out quizzes, marks submitted answers and counts proctoring violations. The quiz file is
 * read again for each request, so the keys stay on the server: taking sends a stripped copy,
 * submitting marks against the full one. Taking opens a numbered attempt; submitting closes it and
 * copies its violation count into the result, and violations are refused from then on. A
 * submission also leaves the learner's rank in a process-wide map, which the merit list reads.
 */
#include "demo_academy/demo_quizzes.h"
#include "demo_academy/demo_common.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::idAt;
using demo::unauthenticated;

// Any language other than "ar" gets the English text.
Reply notFound(const std::string &language)
{
    const char *message = language == "ar" ? "الاختبار غير موجود." : "Quiz not found.";
    return Reply::json({{"success", false}, {"message", message}}, 404);
}

// Makes typed answers comparable: " Fixed Cost\t" becomes "fixed cost", and text of blanks alone
// becomes empty.
std::string lowered(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // the UTF-8 bytes of Arabic letters are wherever char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The question as the learner gets it: no keys, matches and order shuffled.
Json forLearner(const Json &question)
{
    // Works on a copy, since mark needs the same question with its keys.
    Json q = question;
    q.erase("subject");
    q.erase("explanation");
    const std::string type = q.value("question_type", "mcq");
    Json options = Json::array();
    Json matches = Json::array();
    for (const Json &o : question.value("options", Json::array())) {
        Json shown = o;
        // These three fields give the answer away: the right choice, the partner in a matching
        // question and the place in an ordering one.
        shown.erase("is_correct");
        shown.erase("match_text");
        shown.erase("sort_order");
        options.push_back(shown);
        if (type == "matching") {
            Json match = {{"id", o.at("id")}, {"option_text", o.value("match_text", "")}};
            matches.push_back(match);
        }
    }
    if (type == "fill_blank")
        options = Json::array(); // the accepted answers stay on the server
    // Reversed rather than drawn at random, so each taking shows the same order: 1, 2, 3 in the
    // file appear as 3, 2, 1.
    if (type == "ordering" && options.size() > 1)
        std::reverse(options.begin(), options.end());
    if (type == "matching") {
        // Moves the first match to the end, so the matches of options 1, 2, 3 are listed as 2, 3,
        // 1 and, with two or more, none stands level with its own option.
        std::rotate(matches.begin(), matches.begin() + 1, matches.end());
        q["matches"] = matches;
    }
    q["options"] = options;
    return q;
}

// Marks the answer; none for what a teacher grades by hand.
std::optional<bool> mark(const Json &question, const Json &answer, Json &review)
{
    // Besides the verdict, this writes the learner's answer into `review`, under a field that
    // depends on the type: answer_text, selected_option_id or selected_option_ids. A skipped
    // question arrives as a null answer and must pass through every branch without throwing.
    const std::string type = question.value("question_type", "mcq");
    const Json options = question.value("options", Json::array());
    if (type == "fill_blank") {
        const std::string given = answer.is_string() ? answer.get<std::string>() : std::string();
        review["answer_text"] = given;
        // Each option is an accepted spelling and one match is enough. A blank answer is refused
        // even if a blank option is listed.
        for (const Json &o : options)
            if (lowered(o.value("option_text", "")) == lowered(given) && !lowered(given).empty())
                return true;
        return false;
    }
    // A question of any other type that has no options also ends here, so it is left without a
    // verdict instead of being marked wrong.
    if (type == "short_answer" || type == "essay" || options.empty()) {
        review["answer_text"] = answer.is_string() ? answer.get<std::string>() : std::string();
        return std::nullopt;
    }
    if (type == "ordering") {
        // Pairs sort by sort_order first and by id on a tie. Options 11 (order 2) and 12 (order 1)
        // give the correct list [12, 11], and the answer has to equal it element by element.
        std::vector<std::pair<int, long long>> sorted;
        for (const Json &o : options)
            sorted.emplace_back(o.value("sort_order", 0), o.at("id").get<long long>());
        std::sort(sorted.begin(), sorted.end());
        Json correct = Json::array();
        for (const auto &entry : sorted)
            correct.push_back(entry.second);
        review["selected_option_ids"] = answer.is_array() ? answer : Json::array();
        return answer == correct;
    }
    if (type == "matching") {
        // The pairs are kept as JSON text, because answer_text is a string for the other types
        // too.
        review["answer_text"] = answer.is_object() ? answer.dump() : std::string();
        if (!answer.is_object())
            return false;
        for (const Json &o : options) {
            const std::string key = std::to_string(o.at("id").get<long long>());
            // The answer maps each option id, as text, to the id of the chosen match, and a match
            // carries the id of its own option. So {"31": 31, "32": 32} is right, while one
            // missing or crossed pair fails the whole question.
            if (!answer.contains(key) || answer[key] != o.at("id"))
                return false;
        }
        return true;
    }
    // What remains is choosing from options, several or one; both compare with the ids flagged
    // is_correct.
    Json correct = Json::array();
    for (const Json &o : options)
        if (o.value("is_correct", false))
            correct.push_back(o.at("id"));
    if (type == "multiple") {
        Json chosen = answer.is_array() ? answer : Json::array();
        review["selected_option_ids"] = chosen;
        // Sorting both sides makes the order of choice irrelevant. With 5 and 7 correct, [7, 5]
        // passes, while [5] and [5, 5, 7] fail: there are no part marks.
        std::vector<long long> a, b;
        for (const Json &v : chosen)
            if (v.is_number_integer())
                a.push_back(v.get<long long>());
        for (const Json &v : correct)
            b.push_back(v.get<long long>());
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    }
    if (answer.is_number_integer())
        review["selected_option_id"] = answer;
    // A single choice can be right only when exactly one option is flagged; with none or two
    // flagged no answer passes.
    return answer.is_number_integer() && correct.size() == 1 && answer == correct[0];
}

} // namespace

// The handlers capture `this`, so the object has to stay at its address while the server can call
// them. Clearing the standings keeps an earlier server's results out of this one's merit lists.
DemoQuizzes::DemoQuizzes(AcademyServer &server, QString folder, SignedIn signedIn)
    : m_folder(std::move(folder)), m_signedIn(std::move(signedIn))
{
    demoQuizStandings().clear();
    server.on("GET", QStringLiteral("/api/v1/quizzes/*"), [this](const Request &r) { return take(r); });
    server.on("POST", QStringLiteral("/api/v1/quizzes/*/submit"), [this](const Request &r) { return submit(r); });
    server.on("POST", QStringLiteral("/api/v1/quiz-attempts/*/violation"),
              [this](const Request &r) { return violation(r); });
}

// Built on first use and shared by the whole process, so the results code sees what submit wrote
// without holding a DemoQuizzes.
std::map<int, Json> &demoQuizStandings()
{
    static std::map<int, Json> standings;
    return standings;
}

// Gives JSON null for an id out of range, a file that is absent or not valid JSON, and a language
// without an entry; callers test is_null before using the quiz.
Json DemoQuizzes::quizIn(int quizId, const std::string &language) const
{
    if (quizId < 701 || quizId > 720)
        return nullptr;
    QFile file(QDir(m_folder).filePath(QStringLiteral("quizzes/%1.json").arg(quizId)));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value,
    // tested next.
    const Json all = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (all.is_discarded() || !all.contains(language))
        return nullptr;
    Json quiz = all.at(language);
    // A language entry may borrow the questions of another.
    if (quiz.contains("same_as")) {
        // Starts from the borrowed entry and lays this one's fields over it: {"same_as": "en",
        // "title": "T"} keeps the English questions under the title T. One step only, as a
        // "same_as" inside the borrowed entry is not followed.
        Json base = all.value(quiz.value("same_as", ""), Json::object());
        for (auto it = quiz.begin(); it != quiz.end(); ++it)
            if (it.key() != "same_as")
                base[it.key()] = it.value();
        quiz = base;
    }
    // The id asked for wins over any id in the file.
    quiz["id"] = quizId;
    return quiz;
}

Reply DemoQuizzes::take(const Request &request)
{
    if (!m_signedIn(request))
        return unauthenticated();
    const std::string language = demo::language(request);
    // Part 4 counts from the empty text before the first slash: in /api/v1/quizzes/705 it is 705.
    const int quizId = int(idAt(request, 4));
    Json quiz = quizIn(quizId, language);
    if (quiz.is_null())
        return notFound(language);
    Json questions = Json::array();
    for (const Json &q : quiz.value("questions", Json::array()))
        questions.push_back(forLearner(q));
    quiz["questions"] = questions;
    // The pass mark is held back here and given with the result.
    quiz.erase("passing_score");
    // Each taking opens a fresh attempt, even for a quiz already open. The language is remembered
    // because violation looks the quiz up again by it.
    const int attempt = m_nextAttempt++;
    m_attempts[attempt] = Attempt{quizId, language, 0, false};
    quiz["attempt_id"] = attempt;
    return Reply::ok(quiz);
}

Reply DemoQuizzes::submit(const Request &request)
{
    if (!m_signedIn(request))
        return unauthenticated();
    const std::string language = demo::language(request);
    const int quizId = int(idAt(request, 4));
    const Json quiz = quizIn(quizId, language);
    if (quiz.is_null())
        return notFound(language);
    const Json body = request.json();
    const Json answers = body.is_object() ? body.value("answers", Json::object()) : Json::object();
    int violations = 0;
    Json attemptId = nullptr;
    // The attempt id is optional. Without one, or with one this run did not issue, the answers are
    // still marked and the violations stay at 0.
    if (body.is_object() && body.contains("attempt_id") && body["attempt_id"].is_number_integer()) {
        attemptId = body["attempt_id"];
        auto it = m_attempts.find(attemptId.get<int>());
        if (it != m_attempts.end()) {
            // A second submission stops here, before marking, so it cannot replace the standing
            // left by the first.
            if (it->second.submitted) {
                const char *message = language == "ar" ? "تم تسليم هذه المحاولة من قبل." : "This attempt was already submitted.";
                return Reply::json({{"success", false}, {"message", message}}, 422);
            }
            it->second.submitted = true;
            violations = it->second.violations;
        }
    }

    double obtained = 0;
    double total = 0;
    Json review = Json::array();
    // Subjects in the order they first appear.
    std::vector<std::string> subjectOrder;
    // operator[] creates a subject's array with zeros, so the counting below needs no setup.
    std::map<std::string, std::array<int, 3>> subjects; // correct, wrong, skipped
    for (const Json &q : quiz.value("questions", Json::array())) {
        const std::string key = std::to_string(q.at("id").get<long long>());
        // Answers are keyed by question id as text, as JSON keys must be; a question without an
        // entry gets null, which means skipped.
        const Json answer = answers.is_object() && answers.contains(key) ? answers[key] : Json();
        // Unlike forLearner, the review keeps the keys and the explanation.
        Json shown = q;
        shown.erase("subject");
        const std::optional<bool> verdict = mark(q, answer, shown);
        // True, false, or null while there is no verdict.
        shown["is_correct"] = verdict ? Json(*verdict) : Json();
        review.push_back(shown);
        const double marks = q.value("marks", 1);
        // Marks count towards the total even without a verdict: one right, one wrong and one essay
        // of 1 mark each give 1 of 3.
        total += marks;
        if (verdict.value_or(false))
            obtained += marks;
        const std::string subject = q.value("subject", "");
        if (!subjects.count(subject))
            subjectOrder.push_back(subject);
        auto &counts = subjects[subject];
        // Tested before the verdict, because mark answers false for many skipped questions and
        // they would be counted as wrong.
        if (answer.is_null())
            ++counts[2];
        else if (verdict.value_or(false))
            ++counts[0];
        else
            ++counts[1];
    }
    // A quiz without marks gives 0 percent instead of a division by zero.
    const double percentage = total > 0 ? obtained * 100.0 / total : 0.0;
    const double pass = quiz.value("passing_score", 60.0);
    Json stats = Json::array();
    for (const std::string &subject : subjectOrder) {
        const auto &c = subjects[subject];
        // Accuracy is over the questions tried, score over all asked: 3 correct, 1 wrong and 2
        // skipped give 75 and 50. Integer division drops fractions.
        const int asked = c[0] + c[1] + c[2];
        const int tried = c[0] + c[1];
        stats.push_back({{"subject", subject}, {"correct", c[0]}, {"wrong", c[1]}, {"skipped", c[2]},
                         {"accuracy", tried ? c[0] * 100 / tried : 0}, {"score", asked ? c[0] * 100 / asked : 0}});
    }
    // The rank comes from bands, not from other learners: 95 percent ranks 3, 70 ranks 57 and 40
    // ranks 181, out of 240.
    const int rank = percentage >= 90 ? 3 : (percentage >= 60 ? 57 : 181);
    // A later submission of the same quiz replaces the entry, so the merit list follows the latest
    // result.
    demoQuizStandings()[quizId] = {{"rank", rank}, {"obtained_marks", obtained}, {"total_marks", total}};
    // The percentage is rounded to one decimal for display (2 of 3 marks gives 66.7), but passing
    // is decided on the unrounded value. Rank 57 gives percentile 183 * 100 / 240 = 76, and the
    // average is 58 percent of the total marks.
    Json result = {
        {"attempt_id", attemptId},
        {"quiz", {{"id", quizId}, {"title", quiz.value("title", "")}, {"passing_score", pass}}},
        {"obtained_marks", obtained},
        {"total_marks", total},
        {"percentage", std::round(percentage * 10) / 10},
        {"is_passed", percentage >= pass},
        {"passing_score", pass},
        {"violations", violations},
        {"auto_submitted", body.is_object() && body.value("auto_submitted", false)},
        {"results_published", true},
        {"standing", {{"rank", rank}, {"total", 240}, {"percentile", (240 - rank) * 100 / 240},
                      {"top_marks", total}, {"average_marks", std::round(total * 5.8) / 10},
                      {"ranked_attempt_id", attemptId}}},
        {"subjects", stats},
        {"merit_list", true},
        {"review", review},
    };
    return Reply::ok(result);
}

Reply DemoQuizzes::violation(const Request &request)
{
    if (!m_signedIn(request))
        return unauthenticated();
    // Here the id in the path is an attempt's, not a quiz's. Unknown and already submitted
    // attempts get the same refusal.
    const auto it = m_attempts.find(int(idAt(request, 4)));
    if (it == m_attempts.end() || it->second.submitted)
        return Reply::json({{"success", false}, {"message", "Attempt not open."}}, 422);
    Attempt &attempt = it->second;
    ++attempt.violations;
    const Json quiz = quizIn(attempt.quizId, attempt.language);
    // Zero means no limit, and the reply then holds just the count.
    const int limit = quiz.is_null() ? 0 : quiz.value("proctoring", Json::object()).value("max_violations", 0);
    Json outcome = {{"violations", attempt.violations}};
    if (limit > 0) {
        // With a limit of 3, the third report gives remaining 0 and force_submit true; a fourth
        // still gives 0, not -1. The attempt itself stays open until submit is called.
        outcome["remaining"] = std::max(0, limit - attempt.violations);
        outcome["force_submit"] = attempt.violations >= limit;
    }
    return Reply::ok(outcome);
}

void installDemoQuizzes(AcademyServer &server, const QString &fixtures, DemoQuizzes::SignedIn signedIn)
{
    // Lives with the server: its handlers hold it.
    auto *quizzes = new DemoQuizzes(server, fixtures, std::move(signedIn));
    // QObject emits destroyed from its own destructor, after AcademyServer's has run, so the
    // quizzes outlast the server's handling of requests.
    QObject::connect(&server, &QObject::destroyed, [quizzes] { delete quizzes; });
}

} // namespace kp::academy
