#pragma once
// Opening a class's or a private session's meeting link in the system's
// browser.
#include <QString>

namespace kp {

// Whether the link was opened: false for text that is not a web address, or
// when no browser took it. The title names the meeting; opening ignores it.
bool openClassroom(const QString &link, const QString &title);

} // namespace kp
