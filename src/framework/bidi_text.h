#pragma once
// Text from outside shown inside our own: the explicit direction controls it
// carries (embeddings, overrides, isolates) are taken out, so a price or a
// name reads as its characters do ("149.50" cannot be drawn "05.941"), and a
// text set into a phrase of ours can be isolated from it.
#include "framework/export.h"

#include <QString>

namespace kp::bidi {

// Without U+202A..U+202E and U+2066..U+2069.
KP_FRAMEWORK_EXPORT QString stripControls(QString text);
// Whether `text` holds a letter that reads against a paragraph of the given
// direction (a left-to-right letter in right-to-left text, or the reverse).
KP_FRAMEWORK_EXPORT bool readsAgainst(const QString &text, bool rightToLeft);
// `text` between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE.
KP_FRAMEWORK_EXPORT QString isolate(const QString &text);

} // namespace kp::bidi
