#pragma once
// The demo academy's quizzes (ids 701 to 720): taking one, submitting it and
// the proctoring reports, with the attempts kept for the run. Quizzes are
// fixtures/quizzes/<id>.json, one entry per language ("en", "ar") holding the
// questions with their keys; the learner sees them without the keys.
#include "academy_server/academy_server.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

namespace kp::academy {

class DemoQuizzes {
public:
    using SignedIn = std::function<bool(const Request &)>;

    DemoQuizzes(AcademyServer &server, QString folder, SignedIn signedIn);

private:
    struct Attempt {
        int quizId = 0;
        std::string language;
        int violations = 0;
        bool submitted = false;
    };

    nlohmann::ordered_json quizIn(int quizId, const std::string &language) const;
    Reply take(const Request &request);
    Reply submit(const Request &request);
    Reply violation(const Request &request);

    QString m_folder;
    SignedIn m_signedIn;
    std::map<int, Attempt> m_attempts;
    int m_nextAttempt = 9101;
};

// The learner's standing on each quiz submitted in this run (quiz id ->
// {"rank", "obtained_marks", "total_marks"}): the merit lists rank the
// learner where the result did.
std::map<int, nlohmann::ordered_json> &demoQuizStandings();

// Installs the quizzes on `server` for as long as the server lives.
void installDemoQuizzes(AcademyServer &server, const QString &fixtures, DemoQuizzes::SignedIn signedIn);

} // namespace kp::academy
