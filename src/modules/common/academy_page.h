#pragma once
// An address on the academy's website: https, the academy's host (and port)
// and `path`, which starts with "/".
#include <QString>

namespace kp {

QString academyPage(const QString &path);

} // namespace kp
