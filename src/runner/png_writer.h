#pragma once
// A PNG encoder built for speed over size: 8-bit RGB, every row unfiltered,
// deflated at the fastest level (libdeflate's where built with it, else
// zlib's). Rendered pages are mostly flat colour,
// which the fast level still packs well; the general-purpose encoder spends
// most of a page's time trying filters and a slow level.
#include <QByteArray>

class QImage;

namespace kp::runner {

// The image as an opaque PNG; an image with alpha is laid on white (as
// painting it over a white sheet would), so a rendered page needs no second
// image. The image is used up: its memory may hold the packed rows, so pass
// the last reference (moved) to spare a copy. Empty on failure.
QByteArray EncodePngFast(QImage image);

} // namespace kp::runner
