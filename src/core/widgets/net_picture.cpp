#include "core/widgets/net_picture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>

namespace kp {

NetPicture::NetPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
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
    decodeIfTooSmall();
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
    if (m_fullSize.isEmpty())
        return 0;
    return qreal(m_fullSize.width()) / m_fullSize.height();
}

void NetPicture::componentComplete()
{
    QQuickItem::componentComplete();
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
    m_data.clear();
    m_fullSize = QSize();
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
        const QString path = scheme == QLatin1String("qrc")    ? QLatin1Char(':') + url.path()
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
    QSize full;
    if (ok) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        ok = reader.canRead();
        full = reader.size();
        if (full.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
            full.transpose();
    }
    if (!ok) {
        setStatus(Status::Error);
        return;
    }
    m_data = data;
    m_fullSize = full;
    // Before the box has a size, the decode waits for one (a polish comes
    // with it); a format that does not tell its size is decoded whole now.
    const QSize needed = neededSize();
    if ((!needed.isEmpty() || !full.isValid()) && !decode(needed)) {
        setStatus(Status::Error);
        return;
    }
    setStatus(Status::Ready);
    update();
}

QSize NetPicture::neededSize() const
{
    const QRectF box = boundingRect();
    if (box.isEmpty() || m_fullSize.isEmpty())
        return {};
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
    const QSizeF shown = placement(m_fullSize, box, m_fillMode).size() * ratio;
    // Never above the picture's own size: enlarging is left to the painter.
    return QSize(qMin(m_fullSize.width(), qCeil(shown.width())), qMin(m_fullSize.height(), qCeil(shown.height())));
}

bool NetPicture::decode(const QSize &size)
{
    QBuffer buffer;
    buffer.setData(m_data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (size.isValid() && size != m_fullSize) {
        // The scaled size is asked of the stored (not yet turned) picture.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        reader.setScaledSize(turned ? size.transposed() : size);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    if (!m_fullSize.isValid())
        m_fullSize = image.size();
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_drawn = m_knockout ? silhouette(m_image) : m_image;
    return true;
}

void NetPicture::decodeIfTooSmall()
{
    if (m_data.isEmpty())
        return;
    const QSize needed = neededSize();
    if (needed.isEmpty() || (needed.width() <= m_image.width() && needed.height() <= m_image.height()))
        return;
    if (decode(needed))
        update();
    else if (m_image.isNull())
        setStatus(Status::Error); // told its size, then failed to decode
}

void NetPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    update();
    // Once per frame at most, however many steps a resize takes.
    if (!m_data.isEmpty())
        polish();
}

void NetPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window)) {
        polish();
        update();
    }
}

void NetPicture::updatePolish()
{
    QQuickItem::updatePolish();
    decodeIfTooSmall();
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
    // Placed by the picture's own proportions: the decoded size is rounded.
    const QRectF target =
        placement(m_fullSize.isValid() ? QSizeF(m_fullSize) : QSizeF(m_drawn.size()), box, m_fillMode);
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

QSGNode *NetPicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    QQuickWindow *shownIn = window();
    const qreal ratio = shownIn ? shownIn->effectiveDevicePixelRatio() : 1;
    // Whole units and their pixels, so the canvas lands one to one.
    const QSize units(qRound(width()), qRound(height()));
    const QSize pixels(qRound(units.width() * ratio), qRound(units.height() * ratio));
    if (!shownIn || m_drawn.isNull() || pixels.isEmpty()) {
        delete node;
        return nullptr;
    }
    // The canvas goes to the texture and is kept nowhere else.
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        paint(&painter);
    }
    if (!node) {
        node = shownIn->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(shownIn->createTextureFromImage(canvas, QQuickWindow::TextureHasAlphaChannel));
    node->setRect(QRectF(QPointF(0, 0), QSizeF(units)));
    return node;
}

} // namespace kp
