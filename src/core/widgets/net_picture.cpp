#include "core/widgets/net_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QQmlContext>
#include <QQmlEngine>

namespace kp {

NetPicture::NetPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

NetPicture::~NetPicture()
{
    dropReply();
}

void NetPicture::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    if (isComponentComplete())
        load();
}

void NetPicture::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    update();
}

void NetPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void NetPicture::setKnockout(bool knockout)
{
    if (knockout == m_knockout)
        return;
    m_knockout = knockout;
    m_drawn = m_knockout ? silhouette(m_image) : m_image;
    emit knockoutChanged();
    update();
}

qreal NetPicture::aspectRatio() const
{
    if (m_image.isNull() || m_image.height() == 0)
        return 0;
    return qreal(m_image.width()) / m_image.height();
}

void NetPicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void NetPicture::dropReply()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}

void NetPicture::setStatus(Status status)
{
    m_status = status;
    emit statusChanged();
}

void NetPicture::load()
{
    dropReply();
    m_image = QImage();
    m_drawn = QImage();
    update();
    if (m_source.isEmpty()) {
        setStatus(Status::Null);
        return;
    }
    // Never decoded: data addresses stand for "no picture" here.
    if (m_source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        setStatus(Status::Error);
        return;
    }
    QUrl url(m_source);
    if (url.isRelative()) {
        if (const QQmlContext *context = qmlContext(this))
            url = context->resolvedUrl(url);
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("file") || m_source.startsWith(QLatin1String(":/"))) {
        const QString path = scheme == QLatin1String("qrc") ? QLatin1Char(':') + url.path()
                             : scheme == QLatin1String("file") ? url.toLocalFile()
                                                               : m_source;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            finish({}, false);
            return;
        }
        finish(file.readAll(), true);
        return;
    }
    QQmlEngine *engine = qmlEngine(this);
    if (!engine || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        finish({}, false);
        return;
    }
    setStatus(Status::Loading);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = engine->networkAccessManager()->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply != m_reply)
            return;
        m_reply = nullptr;
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
        finish(ok ? reply->readAll() : QByteArray(), ok);
    });
}

void NetPicture::finish(const QByteArray &data, bool ok)
{
    QImage image;
    if (ok) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (image.isNull()) {
        setStatus(Status::Error);
        return;
    }
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_drawn = m_knockout ? silhouette(m_image) : m_image;
    setStatus(Status::Ready);
    update();
}

QImage NetPicture::silhouette(const QImage &image)
{
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), Qt::white);
    return out;
}

QRectF NetPicture::placement(const QSizeF &size, const QRectF &box, FillMode mode)
{
    if (size.isEmpty() || box.isEmpty())
        return box;
    const qreal sx = box.width() / size.width(), sy = box.height() / size.height();
    const qreal s = mode == FillMode::Cover ? qMax(sx, sy) : qMin(sx, sy);
    const QSizeF drawn = size * s;
    return QRectF(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2, drawn.width(),
                  drawn.height());
}

void NetPicture::paint(QPainter *painter)
{
    if (m_drawn.isNull())
        return;
    const QRectF box = boundingRect();
    const QRectF target = placement(m_drawn.size(), box, m_fillMode);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box.intersected(target), m_radius, m_radius);
        painter->setClipPath(clip);
    } else {
        painter->setClipRect(box);
    }
    painter->drawImage(target, m_drawn);
}

} // namespace kp
