#include "runner/png_writer.h"

#include <QImage>
#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace kp::runner {

namespace {

void appendChunk(QByteArray &out, const char type[4], const unsigned char *data, quint32 size)
{
    unsigned char length[4];
    qToBigEndian(size, length);
    out.append(reinterpret_cast<const char *>(length), 4);
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size)
        out.append(reinterpret_cast<const char *>(data), qsizetype(size));
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(out.constData() + start), uInt(size + 4));
    unsigned char crcBytes[4];
    qToBigEndian(quint32(crc), crcBytes);
    out.append(reinterpret_cast<const char *>(crcBytes), 4);
}

} // namespace

QByteArray EncodePngFast(const QImage &input)
{
    if (input.isNull())
        return {};
    // Premultiplied pixels are laid on white as they are packed: the colour
    // plus what the pixel lets through, the sums of painting it over white.
    // QtPdf renders ARGB32: premultiplied here, pixel by pixel, so no
    // converted copy of a large page is made.
    const bool onWhite = input.hasAlphaChannel();
    const bool straight = input.format() == QImage::Format_ARGB32;
    const QImage::Format wanted = onWhite ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage image = input.format() == wanted || straight ? input : input.convertToFormat(wanted);
    const int width = image.width();
    const int height = image.height();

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

    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        return {};
    // One row in (filter byte, then RGB), IDAT chunks out as the buffer fills.
    std::vector<unsigned char> row(size_t(width) * 3 + 1);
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
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        unsigned char *p = row.data();
        *p++ = 0; // filter: none
        for (int x = 0; x < width; ++x) {
            QRgb c = pixels[x];
            // A page is mostly paper and ink: only the pixels in between
            // (the edges of glyphs and lines) need the sums.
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
            *p++ = uchar(qRed(c));
            *p++ = uchar(qGreen(c));
            *p++ = uchar(qBlue(c));
        }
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
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace kp::runner
