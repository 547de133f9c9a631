#pragma once
// The signed-in user's getting-started checklist. Stateless; each member
// makes one request and catches nothing.
#include "data/models/getting_started.h"

#include <QCoroTask>

namespace kp {

class GettingStartedRepository {
public:
    // None when the server has no checklist (or an empty one) for the user.
    QCoro::Task<std::optional<GettingStartedList>> fetch();
    // The answer is not read.
    QCoro::Task<Json> dismiss();
};

} // namespace kp
