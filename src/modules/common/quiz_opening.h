#pragma once
// How a curriculum opens one of its quizzes, and the note its entry carries
// about the quiz's schedule. Both read only the entry as the course sent it:
// the server decides what is open; these pick the text and the route.
#include "data/models/course.h"

#include <QString>

#include <optional>

namespace kp {

class Controller;

// The schedule note of a curriculum entry ("Opens …", "Closes …", "Ended",
// "Result pending", "Results …" joined with " · "); none when nothing applies.
std::optional<QString> quizScheduleNote(const QuizStub &quiz);

// What tapping the entry does, first rule first: an upcoming quiz says when it
// opens; an ended or spent one with an attempt shows that attempt's result; an
// ended one without says it is closed; anything else opens the quiz. The
// toast or navigation goes through `caller`, so it happens only while the
// caller's route is the current one; a null caller uses the registered router.
void openQuiz(Controller *caller, const QuizStub &quiz);

} // namespace kp
