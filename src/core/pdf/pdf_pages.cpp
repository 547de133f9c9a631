/*
 * Holds rendered PDF pages in a cache per document, serves them to QML through an image provider
 * and turns a page's PNG bytes into a QImage. add() registers a cache under a number, source()
 * puts that number into an image address, and requestImage() takes the address apart and looks the
 * cache up again. The registry holds weak references, so a document that is gone gives an empty
 * image. Registry and caches have separate mutexes, as image requests can come from another
 * thread.
 */
#include "core/pdf/pdf_pages.h"

#include <QQmlEngine>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace kp {

bool PdfPageCache::contains(int page) const
{
    QMutexLocker lock(&m_lock);
    return m_pages.contains(page);
}

// The returned QImage shares its pixels, so it stays valid when the page is dropped from the
// cache. An absent page gives a null image.
QImage PdfPageCache::image(int page) const
{
    QMutexLocker lock(&m_lock);
    return m_pages.value(page);
}

void PdfPageCache::insert(int page, QImage image, int current)
{
    QMutexLocker lock(&m_lock);
    m_pages.insert(page, std::move(image));
    // Names the new page as one to keep, or a page far from the current one could be dropped as
    // soon as it was inserted.
    fit(current, page);
}

void PdfPageCache::keepAround(int current)
{
    QMutexLocker lock(&m_lock);
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = std::abs(it.key() - current) > kRadius ? m_pages.erase(it) : std::next(it);
    fit(current, current);
}

// The caller must hold m_lock. The current page and `keep` stay even when they alone exceed the
// budget. With current 10 and pages 8 and 12 equally far, 8 goes first.
void PdfPageCache::fit(int current, int keep)
{
    qint64 total = 0;
    for (const QImage &image : std::as_const(m_pages))
        total += image.sizeInBytes();
    while (total > kBudgetBytes) {
        // The farthest page other than the two kept; behind the current one
        // first, since reading goes forward.
        auto farthest = m_pages.end();
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
            if (it.key() == current || it.key() == keep)
                continue;
            if (farthest == m_pages.end() || std::abs(it.key() - current) > std::abs(farthest.key() - current)
                || (std::abs(it.key() - current) == std::abs(farthest.key() - current) && it.key() < current))
                farthest = it;
        }
        if (farthest == m_pages.end())
            return;
        total -= farthest->sizeInBytes();
        m_pages.erase(farthest);
    }
}

void PdfPageCache::clear()
{
    QMutexLocker lock(&m_lock);
    m_pages.clear();
}

QList<int> PdfPageCache::pages() const
{
    QMutexLocker lock(&m_lock);
    return m_pages.keys();
}

qint64 PdfPageCache::totalBytes() const
{
    QMutexLocker lock(&m_lock);
    qint64 total = 0;
    for (const QImage &image : m_pages)
        total += image.sizeInBytes();
    return total;
}

namespace pdfpages {

namespace {
QMutex g_lock;
// Weak, so the registry does not keep a closed document's pages in memory.
QMap<QString, std::weak_ptr<PdfPageCache>> g_documents;
quint64 g_next = 0;

std::shared_ptr<PdfPageCache> find(const QString &document)
{
    QMutexLocker lock(&g_lock);
    return g_documents.value(document).lock();
}
} // namespace

QString add(std::shared_ptr<PdfPageCache> cache)
{
    QMutexLocker lock(&g_lock);
    // Numbers start at 1 and are not reused, so an old address cannot reach a newer document.
    const QString document = QString::number(++g_next);
    g_documents.insert(document, cache);
    return document;
}

void remove(const QString &document)
{
    QMutexLocker lock(&g_lock);
    g_documents.remove(document);
}

// Qt Quick caches images by address, so a page drawn anew needs another version to be fetched
// again; requestImage() does not look at the version.
QString source(const QString &document, int page, int version)
{
    return QStringLiteral("image://%1/%2/%3/%4")
        .arg(QLatin1String(kProviderId), document, QString::number(page), QString::number(version));
}

ImageProvider::ImageProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{}

QImage ImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The id comes without scheme and provider: "3/12/1" is document 3, page 12, version 1. Other
    // shapes give a null image.
    const QStringList parts = id.split(QLatin1Char('/'));
    bool pageOk = false;
    const int page = parts.value(1).toInt(&pageOk);
    const std::shared_ptr<PdfPageCache> cache = parts.size() == 3 && pageOk ? find(parts.at(0)) : nullptr;
    QImage image = cache ? cache->image(page) : QImage();
    if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A stored deflate block starts with a flag byte, a 16-bit length and the complement of that
// length.
constexpr qsizetype kBlockHead = 5;

quint32 be32(const uchar *p)
{
    return qFromBigEndian<quint32>(p);
}

quint16 le16(const uchar *p)
{
    return qFromLittleEndian<quint16>(p);
}

// Where each row's pixels start in a PNG laid out as the runner writes it;
// empty when the PNG is laid out otherwise. Every length is checked against
// the bytes there are before it is followed.
std::vector<qsizetype> storedRows(const uchar *d, qsizetype n, int &width, int &height)
{
    // Signature, IHDR chunk, IDAT length and type, zlib header, Adler checksum, IDAT CRC and IEND
    // chunk: 63 bytes, so the fixed fields read before the row loop are within the data.
    constexpr qsizetype kLeast = 8 + 25 + 8 + 2 + 4 + 4 + 12;
    if (n < kLeast || std::memcmp(d, kSignature, 8) != 0)
        return {};
    const uchar *p = d + 8;
    if (be32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0)
        return {};
    const quint32 w = be32(p + 8);
    // The bytes from p[16] on are bit depth, colour type, compression, filter method and
    // interlace: only 8-bit RGB without interlacing is accepted.
    const quint32 h = be32(p + 12);
    // One row to a block: 3 bytes a pixel and the filter byte fit 65,535.
    if (w == 0 || h == 0 || w > 21844 || h > quint32(std::numeric_limits<int>::max()) || p[16] != 8 || p[17] != 2
        || p[18] != 0 || p[19] != 0 || p[20] != 0)
        return {};
    p += 25;
    // The length must leave exactly the CRC and the 12 bytes of IEND, so a PNG with several IDAT
    // chunks is left to the normal decoder.
    const qsizetype length = be32(p);
    const uchar *const data = p + 8;
    // The IDAT chunk, its CRC, and IEND, which ends the bytes.
    if (std::memcmp(p + 4, "IDAT", 4) != 0 || length < 2 + 4 || length != (d + n) - data - 4 - 12)
        return {};
    const uchar *const iend = data + length + 4;
    if (be32(iend) != 0 || std::memcmp(iend + 4, "IEND", 4) != 0)
        return {};
    // The zlib header must name deflate, pass its modulo 31 check and use no preset dictionary.
    if ((data[0] & 0x0f) != 8 || (data[0] * 256 + data[1]) % 31 != 0 || (data[1] & 0x20) != 0)
        return {};
    // At most 21844 * 3 + 1 = 65,533, within a block's 16-bit length.
    const qsizetype rowBytes = qsizetype(w) * 3 + 1;
    const uchar *q = data + 2;
    const uchar *const blocksEnd = data + length - 4;
    std::vector<qsizetype> rows;
    rows.reserve(h);
    for (quint32 y = 0; y < h; ++y) {
        // Empty blocks that place the row.
        while (blocksEnd - q >= kBlockHead && q[0] == 0 && le16(q + 1) == 0 && le16(q + 3) == 0xffff)
            q += kBlockHead;
        if (blocksEnd - q < kBlockHead + rowBytes)
            return {};
        const bool last = y == h - 1;
        // Only the last row's block has the final flag. Filter byte 0 means unfiltered, so the
        // bytes after it are the pixels themselves.
        if (q[0] != (last ? 1 : 0) || le16(q + 1) != rowBytes || le16(q + 3) != quint16(~rowBytes) || q[5] != 0)
            return {};
        // An offset from d, past the block head and the filter byte.
        rows.push_back(q + kBlockHead + 1 - d);
        q += kBlockHead + rowBytes;
    }
    if (q != blocksEnd)
        return {};
    width = int(w);
    height = int(h);
    return rows;
}
} // namespace

// `offset` is where the PNG starts in `bytes`. Rows found by storedRows() are used in place or
// copied; other PNGs go through Qt's decoder.
QImage pageImage(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset >= bytes.size())
        return {};
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    const qsizetype n = bytes.size() - offset;
    int width = 0;
    int height = 0;
    const std::vector<qsizetype> rows = storedRows(d, n, width, height);
    if (rows.empty())
        return QImage::fromData(d, int(std::min<qsizetype>(n, std::numeric_limits<int>::max())), "PNG");
    const qsizetype stride = rows.size() > 1 ? rows[1] - rows[0] : qsizetype(width) * 3 + 1;
    // QImage needs the data and each row on a 4-byte boundary, and one stride throughout. At width
    // 100 a row block takes 5 + 301 = 306 bytes; two empty blocks of 5 make it 316, which divides
    // by 4.
    bool even = stride % 4 == 0 && (reinterpret_cast<quintptr>(d + rows[0]) % 4) == 0;
    for (size_t y = 1; even && y < rows.size(); ++y)
        even = rows[y] - rows[y - 1] == stride;
    // The new QByteArray shares the buffer rather than copying it, so the row pointers stay right;
    // the cleanup function frees it with the last copy of the image.
    if (even) {
        // The image reads the rows where they are and keeps the bytes alive.
        return QImage(
            d + rows[0], width, height, stride, QImage::Format_RGB888,
            [](void *held) { delete static_cast<QByteArray *>(held); }, new QByteArray(bytes));
    }
    // Rows at uneven places are copied one by one; scanLine() allows for the padding of the new
    // image. It is null when memory runs out.
    QImage copy(width, height, QImage::Format_RGB888);
    if (copy.isNull())
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(copy.scanLine(y), d + rows[size_t(y)], size_t(width) * 3);
    return copy;
}

// The engine owns the provider. A second call for the same engine does nothing.
void install(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(QLatin1String(kProviderId)))
        engine->addImageProvider(QLatin1String(kProviderId), new ImageProvider);
}

} // namespace pdfpages

} // namespace kp
