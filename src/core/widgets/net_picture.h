#pragma once
// A picture from an address (http(s) through the engine's network, so the
// image factory's disk cache and bearer rule apply; qrc: and file: read
// directly), painted to cover or fit its box, clipped to a corner radius and,
// on request, as a white silhouette. The shared image components build on it
// because Qt Quick alone cannot clip an image to rounded corners. Pictures
// are decoded off the GUI thread at the size they are shown (device pixels),
// and again from the bytes kept when the box grows past that; the status is
// Loading until the first decode lands. What is shown is drawn once into a
// canvas of the box's pixels that becomes the texture: no painted item's own
// canvases beside it.
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

class QNetworkReply;

namespace kp {

class NetPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // The lower corners' own radius (0: square); negative: the radius.
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY bottomRadiusChanged)
    Q_PROPERTY(bool knockout READ knockout WRITE setKnockout NOTIFY knockoutChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // Width over height of the loaded picture; 0 until one is loaded.
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY statusChanged)
public:
    enum class FillMode { Cover, Fit };
    Q_ENUM(FillMode)
    enum class Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit NetPicture(QQuickItem *parent = nullptr);
    ~NetPicture() override;

    QString source() const { return m_source; }
    void setSource(const QString &source);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(qreal radius);
    bool knockout() const { return m_knockout; }
    void setKnockout(bool knockout);
    Status status() const { return m_status; }
    qreal aspectRatio() const;

    // Draws what the item shows over its box.
    void paint(QPainter *painter);

    // Each visible pixel turned white, its alpha kept.
    static QImage silhouette(const QImage &image);
    // Where an image of `size` lands in `box`.
    static QRectF placement(const QSizeF &size, const QRectF &box, FillMode mode);
    // The decoded picture's size in pixels (for tests and the gallery).
    QSize decodedSize() const { return m_image.size(); }

signals:
    void sourceChanged();
    void fillModeChanged();
    void radiusChanged();
    void bottomRadiusChanged();
    void knockoutChanged();
    void statusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    void load();
    void finish(const QByteArray &data, bool ok);
    void setStatus(Status status);
    void dropReply();
    // The pixels needed to show the picture in its box now; empty while the
    // box has no size.
    QSize neededSize() const;
    // Decodes at `size` (the picture's own when invalid) on a worker thread.
    void decode(const QSize &size);
    void decoded(int ticket, const QImage &image, const QImage &white);
    void decodeIfTooSmall();

    QString m_source;
    FillMode m_fillMode = FillMode::Cover;
    qreal m_radius = 0;
    qreal m_bottomRadius = -1;
    bool m_knockout = false;
    Status m_status = Status::Null;
    QByteArray m_data; // the encoded picture, to decode again at a larger size
    QSize m_fullSize;  // its own size, upright
    QImage m_image;    // decoded at the shown size or its own, whichever is smaller
    QImage m_drawn;    // m_image or its silhouette
    int m_ticket = 0;  // the decode whose result is awaited; older ones are dropped
    QSize m_decoding;  // the size being decoded, while one is
    bool m_busy = false;
    QPointer<QNetworkReply> m_reply;
};

} // namespace kp
