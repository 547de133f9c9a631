/*
 * Filters and wraps strings by inspecting each UTF-16 unit; the control characters concerned all
 * fit in one unit.
 */
#include "framework/bidi_text.h"

#include <algorithm>

namespace kp::bidi {

namespace {
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
} // namespace

QString stripControls(QString text)
{
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    text.removeIf(isControl);
    return text;
}

bool readsAgainst(const QString &text, bool rightToLeft)
{
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        // Digits and punctuation match neither case: "149.50" gives false both ways, while "abc"
        // gives true when rightToLeft is set.
        if (rightToLeft ? d == QChar::DirL : (d == QChar::DirR || d == QChar::DirAL))
            return true;
    }
    return false;
}

QString isolate(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace kp::bidi
