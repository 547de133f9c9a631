#include "runner/png_writer.h"

#include <QImage>
#include <QtEndian>

#include <cstring>

#if KP_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <vector>
#include <zlib.h>
#endif

namespace kp::runner {

namespace {

quint32 crcOf(const unsigned char *data, size_t size, quint32 crc = 0)
{
#if KP_HAVE_LIBDEFLATE
    return libdeflate_crc32(crc, data, size);
#else
    return quint32(crc32(crc, data, uInt(size)));
#endif
}

void appendChunk(QByteArray &out, const char type[4], const unsigned char *data, quint32 size)
{
    unsigned char length[4];
    qToBigEndian(size, length);
    out.append(reinterpret_cast<const char *>(length), 4);
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size)
        out.append(reinterpret_cast<const char *>(data), qsizetype(size));
    const quint32 crc = crcOf(reinterpret_cast<const unsigned char *>(out.constData() + start), size + 4);
    unsigned char crcBytes[4];
    qToBigEndian(crc, crcBytes);
    out.append(reinterpret_cast<const char *>(crcBytes), 4);
}

QByteArray startPng(int width, int height)
{
    QByteArray out;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.append(reinterpret_cast<const char *>(kSignature), 8);
    unsigned char header[13];
    qToBigEndian(quint32(width), header);
    qToBigEndian(quint32(height), header + 4);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering (each row says "none")
    header[12] = 0; // not interlaced
    appendChunk(out, "IHDR", header, sizeof header);
    return out;
}

// One row as PNG wants it: the filter byte ("none"), then RGB. Premultiplied
// pixels are laid on white: the colour plus what the pixel lets through.
// QtPdf renders straight ARGB32, premultiplied here pixel by pixel, so no
// converted copy of a large page is made. `out` may start inside `pixels`'
// row (packing in place): each pixel is read before its bytes are written,
// and the packed row never overtakes the pixels still to be read.
void packRow(const QRgb *pixels, int width, bool onWhite, bool straight, unsigned char *out)
{
    for (int x = 0; x < width; ++x) {
        QRgb c = pixels[x];
        if (x == 0)
            *out++ = 0; // the filter byte, where the first pixel was
        // A page is mostly paper and ink: only the pixels in between (the
        // edges of glyphs and lines) need the sums.
        if (onWhite && qAlpha(c) != 255) {
            if (qAlpha(c) == 0) {
                c = 0xffffffff;
            } else {
                if (straight)
                    c = qPremultiply(c);
                const uint through = 255 - uint(qAlpha(c));
                c = qRgb(int(qRed(c) + through), int(qGreen(c) + through), int(qBlue(c) + through));
            }
        }
        out[0] = uchar(qRed(c));
        out[1] = uchar(qGreen(c));
        out[2] = uchar(qBlue(c));
        out += 3;
    }
}

} // namespace

QByteArray EncodePngFast(QImage image)
{
    if (image.isNull())
        return {};
    const bool onWhite = image.hasAlphaChannel();
    const bool straight = image.format() == QImage::Format_ARGB32;
    const QImage::Format wanted = onWhite ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != wanted && !straight)
        image = image.convertToFormat(wanted);
    const int width = image.width();
    const int height = image.height();
    QByteArray out = startPng(width, height);
    const size_t rowBytes = size_t(width) * 3 + 1;

#if KP_HAVE_LIBDEFLATE
    // libdeflate takes the whole stream at once. The rows are packed into the
    // image's own memory (3 bytes a pixel fit where 4 were), so a large page
    // still holds one image and the compressed bytes.
    unsigned char *const packed = image.bits(); // the caller's last reference: no copy
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y)
        packRow(reinterpret_cast<const QRgb *>(packed + y * stride), width, onWhite, straight,
                packed + size_t(y) * rowBytes);
    const size_t raw = rowBytes * size_t(height);

    // Level 2, not 1: on rendered pages (long runs of paper) it measured
    // both faster and smaller than level 1, and than zlib at level 1.
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(2);
    if (!compressor)
        return {};
    const size_t bound = libdeflate_zlib_compress_bound(compressor, raw);
    const qsizetype idat = out.size();
    // Length, type, the stream, CRC; then IEND. Only the written part of
    // the bound is ever touched.
    out.resize(idat + 8 + qsizetype(bound) + 4);
    unsigned char *const chunk = reinterpret_cast<unsigned char *>(out.data()) + idat;
    const size_t written = libdeflate_zlib_compress(compressor, packed, raw, chunk + 8, bound);
    libdeflate_free_compressor(compressor);
    if (written == 0 || written > 0x7fffffffu)
        return {};
    image = QImage();
    qToBigEndian(quint32(written), chunk);
    std::memcpy(chunk + 4, "IDAT", 4);
    qToBigEndian(crcOf(chunk + 4, written + 4), chunk + 8 + written);
    out.resize(idat + 8 + qsizetype(written) + 4);
    out.squeeze();
#else
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        return {};
    // One row in, IDAT chunks out as the buffer fills.
    std::vector<unsigned char> row(rowBytes);
    std::vector<unsigned char> chunk(1 << 18);
    z.next_out = chunk.data();
    z.avail_out = uInt(chunk.size());
    const auto drain = [&](bool all) {
        if (z.avail_out == 0 || (all && z.avail_out < chunk.size())) {
            appendChunk(out, "IDAT", chunk.data(), quint32(chunk.size() - z.avail_out));
            z.next_out = chunk.data();
            z.avail_out = uInt(chunk.size());
        }
    };
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        packRow(reinterpret_cast<const QRgb *>(image.constScanLine(y)), width, onWhite, straight, row.data());
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        while (z.avail_in > 0) {
            if (deflate(&z, Z_NO_FLUSH) == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            drain(false);
        }
    }
    int status = Z_OK;
    while (ok && status != Z_STREAM_END) {
        status = deflate(&z, Z_FINISH);
        if (status == Z_STREAM_ERROR)
            ok = false;
        drain(true);
    }
    deflateEnd(&z);
    if (!ok)
        return {};
#endif
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace kp::runner
