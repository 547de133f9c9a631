/*
 * Loads an encoded picture, decodes it on a worker thread at the size its box needs, and paints it
 * into a texture for the scene graph. load() fetches the bytes, finish() reads size and
 * orientation from them, decode() starts the worker and decoded() takes its result on the GUI
 * thread. The bytes stay in m_data, so decodeIfTooSmall() can decode again when the box, fill mode
 * or pixel ratio asks for more. m_ticket ties these steps together: a result whose number is no
 * longer current is dropped.
 */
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
#include <QThreadPool>
#include <QtMath>

namespace kp {

NetPicture::NetPicture(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick would not call updatePaintNode().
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
    // While QML is still creating the item, loading waits for componentComplete(), when the other
    // initial properties are set too.
    if (isComponentComplete())
        load();
}

void NetPicture::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    // Cover can need more pixels than Fit for the same box, so a mode change may call for a new
    // decode.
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

void NetPicture::setBottomRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_bottomRadius))
        return;
    m_bottomRadius = radius;
    emit bottomRadiusChanged();
    update();
}

void NetPicture::setKnockout(bool knockout)
{
    if (knockout == m_knockout)
        return;
    m_knockout = knockout;
    // Rebuilt from the decoded picture, so switching needs no new decode, and m_image keeps the
    // colours for switching back.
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
        // Disconnected first because abort() emits finished() at once, which would otherwise call
        // back into this item in the middle of a load or its destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}

// Emits even when the status stays the same: aspectRatio shares this signal, and a second local
// picture can go from Ready to Ready with other proportions.
void NetPicture::setStatus(Status status)
{
    m_status = status;
    emit statusChanged();
}

void NetPicture::load()
{
    dropReply();
    // Makes the result of a decode still running for the previous source stale; the worker itself
    // is not stopped.
    ++m_ticket;
    m_busy = false;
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
    // A relative address is resolved against the QML document that created the item, and may turn
    // into a qrc, file or http one, so the scheme is read only afterwards.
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
        // A reply without an HTTP status code reads as 0 and is judged by its error alone.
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
        // Looks at the start of the data only; a picture damaged further on passes here and fails
        // in decoded().
        ok = reader.canRead();
        full = reader.size();
        // The reader reports the size as stored. A photo stored as 4000x3000 with a quarter turn
        // is shown as 3000x4000. The value for a 270 degree turn contains the same bit, so both
        // turns are caught.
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
    // with it); a format that does not tell its size is decoded whole.
    const QSize needed = neededSize();
    if (needed.isEmpty() && full.isValid()) {
        setStatus(Status::Ready);
        return;
    }
    // A network load has announced Loading already; a local one does so here.
    if (m_status != Status::Loading)
        setStatus(Status::Loading);
    decode(needed);
}

QSize NetPicture::neededSize() const
{
    const QRectF box = boundingRect();
    if (box.isEmpty() || m_fullSize.isEmpty())
        return {};
    // Outside a window the application's ratio stands in; itemChange() asks for another check once
    // the item enters one.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
    // A 4000x2000 picture covering a 250x250 box is scaled by 0.125 to 500x250, which at a ratio
    // of 2 needs 1000x500 pixels. Fitted, it would need 500x250.
    const QSizeF shown = placement(m_fullSize, box, m_fillMode).size() * ratio;
    // Never above the picture's own size: enlarging is left to the painter.
    return QSize(qMin(m_fullSize.width(), qCeil(shown.width())), qMin(m_fullSize.height(), qCeil(shown.height())));
}

namespace {

// An invalid `size` decodes the whole picture. `size` and `full` are both upright, so they can be
// compared directly; a null image means the decode failed.
QImage decodeBytes(const QByteArray &data, const QSize &size, const QSize &full)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (size.isValid() && size != full) {
        // The scaled size is asked of the stored (not yet turned) picture.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        // The turn is applied after scaling: for an upright 600x800 the reader is asked for
        // 800x600.
        reader.setScaledSize(turned ? size.transposed() : size);
    }
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void NetPicture::decode(const QSize &size)
{
    // Each decode takes a new number, so a larger one started later replaces one still running,
    // whichever ends first.
    const int ticket = ++m_ticket;
    m_busy = true;
    m_decoding = size;
    // The bytes are shared, not copied; the result comes back through the
    // application object, on the GUI thread, where the item is checked.
    QThreadPool::globalInstance()->start(
        [self = QPointer<NetPicture>(this), ticket, data = m_data, size, full = m_fullSize, knockout = m_knockout] {
            const QImage image = decodeBytes(data, size, full);
            // Made on the worker to keep this pass over the pixels off the GUI thread.
            const QImage white = knockout ? silhouette(image) : QImage();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, ticket, image, white] {
                    if (self)
                        self->decoded(ticket, image, white);
                },
                Qt::QueuedConnection);
        });
}

void NetPicture::decoded(int ticket, const QImage &image, const QImage &white)
{
    if (ticket != m_ticket)
        return;
    m_busy = false;
    if (image.isNull()) {
        // When a decode at a larger size fails, the smaller picture already shown stays, and so
        // does the status.
        if (m_image.isNull())
            setStatus(Status::Error); // told its size, then failed to decode
        return;
    }
    // Reached for formats that do not tell their size in advance; the whole picture was decoded,
    // so its size is the full one.
    if (!m_fullSize.isValid())
        m_fullSize = image.size();
    m_image = image;
    // A silhouette asked for while the decode ran is made here.
    m_drawn = !m_knockout ? image : !white.isNull() ? white : silhouette(image);
    if (m_status != Status::Ready)
        setStatus(Status::Ready);
    update();
    // The box may have grown while it ran.
    decodeIfTooSmall();
}

void NetPicture::decodeIfTooSmall()
{
    if (m_data.isEmpty())
        return;
    const QSize needed = neededSize();
    // Nothing to show yet, or the whole picture is on its way.
    if (needed.isEmpty() || (m_busy && !m_decoding.isValid()))
        return;
    // While a decode runs, its target counts as what we have, so repeated calls do not start the
    // same work again. With 400x300 under way, a need of 300x200 starts nothing and one of 800x600
    // starts a new decode. A shrinking box keeps the larger picture.
    const QSize have = m_busy ? m_decoding : m_image.size();
    if (needed.width() <= have.width() && needed.height() <= have.height())
        return;
    decode(needed);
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
    // SourceIn keeps the alpha already in the image and takes the colour from the fill:
    // half-transparent red becomes half-transparent white. A picture without transparency turns
    // into a plain white rectangle.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), Qt::white);
    return out;
}

QRectF NetPicture::placement(const QSizeF &size, const QRectF &box, FillMode mode)
{
    if (size.isEmpty() || box.isEmpty())
        return box;
    const qreal sx = box.width() / size.width(), sy = box.height() / size.height();
    // A 200x100 picture in a 100x100 box has factors 0.5 and 1. Cover takes 1 and overhangs by 50
    // on the left and right; Fit takes 0.5 and leaves 25 free above and below.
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
    const qreal bottom = m_bottomRadius < 0 ? m_radius : m_bottomRadius;
    if (m_radius > 0 && qFuzzyCompare(bottom, m_radius)) {
        QPainterPath clip;
        // The intersection rounds what is visible: for Cover that is the box, for Fit the picture
        // itself and not the empty margin around it.
        clip.addRoundedRect(box.intersected(target), m_radius, m_radius);
        painter->setClipPath(clip);
    } else if (m_radius > 0 || bottom > 0) {
        // Each pair of corners rounded by its own radius.
        const QRectF r = box.intersected(target);
        // Limited to half the shorter side, so that two corners cannot overlap: a radius of 40 on
        // a 100x50 area becomes 25.
        const qreal t = qMin(m_radius, qMin(r.width(), r.height()) / 2);
        const qreal b = qMin(bottom, qMin(r.width(), r.height()) / 2);
        QPainterPath clip;
        // The path runs clockwise from the top left; arcTo() counts angles counterclockwise, hence
        // the sweeps of -90. A zero radius skips its arc and leaves the corner where the two lines
        // meet.
        clip.moveTo(r.left() + t, r.top());
        clip.lineTo(r.right() - t, r.top());
        if (t > 0)
            clip.arcTo(QRectF(r.right() - 2 * t, r.top(), 2 * t, 2 * t), 90, -90);
        clip.lineTo(r.right(), r.bottom() - b);
        if (b > 0)
            clip.arcTo(QRectF(r.right() - 2 * b, r.bottom() - 2 * b, 2 * b, 2 * b), 0, -90);
        clip.lineTo(r.left() + b, r.bottom());
        if (b > 0)
            clip.arcTo(QRectF(r.left(), r.bottom() - 2 * b, 2 * b, 2 * b), 270, -90);
        clip.lineTo(r.left(), r.top() + t);
        if (t > 0)
            clip.arcTo(QRectF(r.left(), r.top(), 2 * t, 2 * t), 180, -90);
        clip.closeSubpath();
        painter->setClipPath(clip);
    } else {
        painter->setClipRect(box);
    }
    painter->drawImage(target, m_drawn);
}

// Qt Quick calls this on the render thread while the GUI thread waits, so the members can be read
// without a lock. Each call paints a new canvas and uploads it as a new texture.
QSGNode *NetPicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    QQuickWindow *shownIn = window();
    const qreal ratio = shownIn ? shownIn->effectiveDevicePixelRatio() : 1;
    // Whole units and their pixels, so the canvas lands one to one.
    const QSize units(qRound(width()), qRound(height()));
    // At a ratio of 1.5, a width of 100.4 gives 100 units and 150 pixels.
    const QSize pixels(qRound(units.width() * ratio), qRound(units.height() * ratio));
    if (!shownIn || m_drawn.isNull() || pixels.isEmpty()) {
        // Returning null takes the picture off the screen, but the old node is ours to delete.
        delete node;
        return nullptr;
    }
    // The canvas goes to the texture and is kept nowhere else.
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    // Lets paint() work in item units while it fills device pixels.
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        paint(&painter);
    }
    if (!node) {
        node = shownIn->createImageNode();
        // The node then deletes its previous texture when setTexture() brings the next one, and
        // the last one with itself.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(shownIn->createTextureFromImage(canvas, QQuickWindow::TextureHasAlphaChannel));
    node->setRect(QRectF(QPointF(0, 0), QSizeF(units)));
    return node;
}

} // namespace kp
