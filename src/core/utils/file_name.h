#pragma once
// The name of a local file without its folders, by either separator: a path
// picked on Windows shows and uploads as "report.pdf", never "C:\Users\...".
#include <QString>

namespace kp {

QString fileBaseName(const QString &path);

} // namespace kp
