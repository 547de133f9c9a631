#pragma once
// A PNG encoder built for speed over size: 8-bit RGB, every row unfiltered,
// in stored (uncompressed) deflate blocks. The channel's pages never leave
// the process, so compressing them bought nothing but time: the fastest
// deflate level still took ten times as long as the rest of the encoding.
//
// Each row is a block of its own, preceded by empty blocks where needed so
// that every row's first pixel lies on a 4-byte boundary of the buffer and
// the rows are evenly spaced: the reader can show the rows where they are
// (pdfpages::pageImage in core/pdf/pdf_pages.h) instead of decoding them.
#include <QByteArray>

class QImage;

namespace kp::runner {

// The image as an opaque PNG after `prefix` bytes left for the caller (say,
// a reply's header); an image with alpha is laid on white (as painting it
// over a white sheet would), so a rendered page needs no second image. The
// image is used up: pass the last reference (moved), and the pages of its
// memory already encoded are given back as the PNG grows, so a large page
// never holds much more than the image itself. Empty on failure.
QByteArray EncodePngFast(QImage image, qsizetype prefix = 0);

} // namespace kp::runner
