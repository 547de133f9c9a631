#pragma once
// A PNG encoder built for speed over size: 8-bit RGB, every row unfiltered,
// deflated at zlib's fastest level. Rendered pages are mostly flat colour,
// which the fast level still packs well; the general-purpose encoder spends
// most of a page's time trying filters and a slow level.
#include <QByteArray>

class QImage;

namespace kp::runner {

// The image as an opaque PNG; an image with alpha is laid on white (as
// painting it over a white sheet would), so a rendered page needs no second
// image. Empty on failure.
QByteArray EncodePngFast(const QImage &image);

} // namespace kp::runner
