/*
 * Returns what follows the last slash or backslash; a trailing separator gives an empty name.
 */
#include "core/utils/file_name.h"

#include <algorithm>

namespace kp {

QString fileBaseName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? path : path.mid(cut + 1);
}

} // namespace kp
