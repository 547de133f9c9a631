#include "runner/png_writer.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

#if KP_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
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

quint32 adlerOf(const unsigned char *data, size_t size, quint32 adler)
{
#if KP_HAVE_LIBDEFLATE
    return libdeflate_adler32(adler, data, size);
#else
    return quint32(adler32(adler, data, uInt(size)));
#endif
}

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr qsizetype kHeaderChunk = 8 + 13 + 4; // IHDR: length, type, data, CRC
constexpr qsizetype kBlockHead = 5;            // a stored block's type byte, LEN and NLEN
constexpr qsizetype kMaxBlock = 0xffff;

// Where everything goes, worked out before anything is written.
struct Layout {
    qsizetype rowBytes = 0; // the filter byte and the pixels
    qsizetype pieces = 1;   // blocks a row takes
    int lead = 0;           // empty blocks before the first row
    int pad = 0;            // empty blocks before each later row
    qsizetype idat = 0;     // the IDAT chunk's data: zlib header, blocks, Adler-32
    qsizetype size = 0;     // everything, the prefix included
};

Layout layoutFor(int width, int height, qsizetype prefix)
{
    Layout l;
    l.rowBytes = qsizetype(width) * 3 + 1;
    l.pieces = (l.rowBytes + kMaxBlock - 1) / kMaxBlock;
    if (l.pieces == 1) {
        // Empty blocks (5 bytes each, so any remainder mod 4 can be made up)
        // put each row's first pixel on a 4-byte boundary.
        const qsizetype firstPixel = prefix + 8 + kHeaderChunk + 8 + 2 + kBlockHead + 1;
        while ((firstPixel + kBlockHead * l.lead) % 4 != 0)
            ++l.lead;
        while ((kBlockHead * (l.pad + 1) + l.rowBytes) % 4 != 0)
            ++l.pad;
    }
    const qsizetype row = kBlockHead * l.pieces + l.rowBytes;
    l.idat = 2 + kBlockHead * l.lead + row + qsizetype(height - 1) * (kBlockHead * l.pad + row) + 4;
    l.size = prefix + 8 + kHeaderChunk + 8 + l.idat + 4 + 12;
    return l;
}

unsigned char *putChunkStart(unsigned char *o, quint32 length, const char type[4])
{
    qToBigEndian(length, o);
    std::memcpy(o + 4, type, 4);
    return o + 8;
}

unsigned char *putBlockHead(unsigned char *o, bool last, quint16 length)
{
    o[0] = last ? 1 : 0; // BFINAL, BTYPE 00 (stored), then byte-aligned
    qToLittleEndian(length, o + 1);
    qToLittleEndian(quint16(~length), o + 3);
    return o + kBlockHead;
}

// One row's pixels as RGB. Premultiplied pixels are laid on white: the
// colour plus what the pixel lets through. QtPdf renders straight ARGB32,
// premultiplied here pixel by pixel, so no converted copy of a large page is
// made.
void packRow(const QRgb *pixels, int width, bool onWhite, bool straight, unsigned char *out)
{
    for (int x = 0; x < width; ++x) {
        if (onWhite && pixels[x] == 0) {
            // Paper, which QtPdf leaves clear: the run of it at once.
            int end = x + 1;
            while (end < width && pixels[end] == 0)
                ++end;
            std::memset(out, 0xff, size_t(end - x) * 3);
            out += size_t(end - x) * 3;
            x = end - 1;
            continue;
        }
        QRgb c = pixels[x];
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

// Gives the pages of a large used-up image back to the system as its rows
// are encoded, so the image and the PNG are never both whole in memory. Only
// pages wholly inside the rows already read are given back; their contents
// are never read again, and the memory stays the image's until it is freed.
// A smaller image keeps its pages: given back, they cost the next page's
// render as much again in faults (at 2160 px, 15 ms on a 20 ms render),
// while for a large page that is small beside its render.
class Release {
public:
    static constexpr qsizetype kFrom = qsizetype(64) << 20;

    Release(const QImage &image, bool allowed)
    {
#ifdef __linux__
        if (allowed && image.sizeInBytes() >= kFrom) {
            m_base = reinterpret_cast<quintptr>(image.constBits());
            m_page = quintptr(sysconf(_SC_PAGESIZE));
            m_done = m_base;
        }
#else
        Q_UNUSED(image);
        Q_UNUSED(allowed);
#endif
    }
    // Everything before `read` bytes from the start has been read.
    void upTo(qsizetype read)
    {
#ifdef __linux__
        if (!m_base || m_base + quintptr(read) < m_done + kStep)
            return;
        const quintptr from = (m_done + m_page - 1) / m_page * m_page;
        const quintptr to = (m_base + quintptr(read)) / m_page * m_page;
        if (to > from)
            madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
        m_done = to;
#else
        Q_UNUSED(read);
#endif
    }

private:
    static constexpr quintptr kStep = 1 << 20;
    quintptr m_base = 0;
    quintptr m_page = 4096;
    quintptr m_done = 0;
};

} // namespace

QByteArray EncodePngFast(QImage image, qsizetype prefix)
{
    if (image.isNull() || prefix < 0)
        return {};
    const bool onWhite = image.hasAlphaChannel();
    const bool straight = image.format() == QImage::Format_ARGB32;
    const QImage::Format wanted = onWhite ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != wanted && !straight)
        image = image.convertToFormat(wanted);
    const int width = image.width();
    const int height = image.height();
    const Layout l = layoutFor(width, height, prefix);
    if (l.idat > 0x7fffffff)
        return {};

    // Not filled: each byte is written once, so the pages of a large
    // buffer are only touched as the rows reach them.
    QByteArray out(l.size, Qt::Uninitialized);
    auto *const start = reinterpret_cast<unsigned char *>(out.data());
    unsigned char *o = start + prefix;
    std::memcpy(o, kSignature, 8);
    o += 8;
    unsigned char *const header = o;
    o = putChunkStart(o, 13, "IHDR");
    qToBigEndian(quint32(width), o);
    qToBigEndian(quint32(height), o + 4);
    o[8] = 8;  // bits per sample
    o[9] = 2;  // RGB
    o[10] = 0; // deflate
    o[11] = 0; // adaptive filtering (each row says "none")
    o[12] = 0; // not interlaced
    qToBigEndian(crcOf(header + 4, 4 + 13), o + 13);
    o += 13 + 4;

    unsigned char *const idat = o;
    o = putChunkStart(o, quint32(l.idat), "IDAT");
    // zlib: deflate with a 32 KiB window, no dictionary, the check bits.
    o[0] = 0x78;
    o[1] = 0x01;
    o += 2;
    quint32 crc = crcOf(idat + 4, 4 + 2);
    quint32 adler = 1;

    // A caller that still holds the image keeps it as it was.
    Release release(image, image.isDetached());
    std::vector<unsigned char> wide(l.pieces > 1 ? size_t(l.rowBytes) : 0);
    const unsigned char empty[kBlockHead] = {0, 0, 0, 0xff, 0xff};
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        unsigned char *const rowStart = o;
        for (int i = y == 0 ? l.lead : l.pad; i > 0; --i) {
            std::memcpy(o, empty, kBlockHead);
            o += kBlockHead;
        }
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const bool lastRow = y == height - 1;
        if (l.pieces == 1) {
            o = putBlockHead(o, lastRow, quint16(l.rowBytes));
            o[0] = 0; // filter: none
            packRow(pixels, width, onWhite, straight, o + 1);
            adler = adlerOf(o, size_t(l.rowBytes), adler);
            o += l.rowBytes;
        } else {
            // Wider than one block holds: the row is cut into blocks.
            wide[0] = 0;
            packRow(pixels, width, onWhite, straight, wide.data() + 1);
            adler = adlerOf(wide.data(), wide.size(), adler);
            for (qsizetype done = 0; done < l.rowBytes;) {
                const qsizetype n = std::min(kMaxBlock, l.rowBytes - done);
                o = putBlockHead(o, lastRow && done + n == l.rowBytes, quint16(n));
                std::memcpy(o, wide.data() + done, size_t(n));
                o += n;
                done += n;
            }
        }
        crc = crcOf(rowStart, size_t(o - rowStart), crc);
        release.upTo((y + 1) * stride);
    }
    image = QImage();
    qToBigEndian(adler, o);
    crc = crcOf(o, 4, crc);
    o += 4;
    qToBigEndian(crc, o);
    o += 4;
    o = putChunkStart(o, 0, "IEND");
    qToBigEndian(crcOf(o - 4, 4), o);
    o += 4;
    Q_ASSERT(o == start + l.size);
    return out;
}

} // namespace kp::runner
