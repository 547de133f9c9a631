#include "core/pdf/pdf_pages.h"

#include <QQmlEngine>

#include <cstdlib>

namespace kp {

bool PdfPageCache::contains(int page) const
{
    QMutexLocker lock(&m_lock);
    return m_pages.contains(page);
}

QByteArray PdfPageCache::bytes(int page) const
{
    QMutexLocker lock(&m_lock);
    return m_pages.value(page);
}

void PdfPageCache::insert(int page, QByteArray png)
{
    QMutexLocker lock(&m_lock);
    m_pages.insert(page, std::move(png));
}

void PdfPageCache::keepAround(int current)
{
    QMutexLocker lock(&m_lock);
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = std::abs(it.key() - current) > kRadius ? m_pages.erase(it) : std::next(it);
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
    for (const QByteArray &png : m_pages)
        total += png.size();
    return total;
}

QImage PdfPageCache::image(int page) const
{
    const QByteArray png = bytes(page); // shared, so decoded outside the lock
    QImage decoded;
    if (!png.isEmpty())
        decoded.loadFromData(png, "PNG");
    return decoded;
}

namespace pdfpages {

namespace {
QMutex g_lock;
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
    const QString document = QString::number(++g_next);
    g_documents.insert(document, cache);
    return document;
}

void remove(const QString &document)
{
    QMutexLocker lock(&g_lock);
    g_documents.remove(document);
}

QString source(const QString &document, int page, int version)
{
    return QStringLiteral("image://%1/%2/%3/%4")
        .arg(QLatin1String(kProviderId), document, QString::number(page), QString::number(version));
}

ImageProvider::ImageProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{}

QImage ImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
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

void install(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(QLatin1String(kProviderId)))
        engine->addImageProvider(QLatin1String(kProviderId), new ImageProvider);
}

} // namespace pdfpages

} // namespace kp
