// Pictures and figures: avatars, network images with their placeholder and
// fallback, star ratings, money texts and the shimmer list.
#include "core/widgets/qml_fixture.h"

#include "academy_server/academy_server.h"
#include "core/widgets/net_picture.h"
#include "data/models/money.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QTemporaryDir>

using kp::academy::AcademyServer;
using kp::academy::Reply;
using kp::test::findItem;
using kp::test::shown;

namespace {
// Encodes a plain w×h picture to PNG in memory, so tests can serve or store one without a fixture
// on disk.
QByteArray png(int w, int h, QColor colour = Qt::red)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer writes straight into bytes, which is declared first and so outlives it. The buffer
    // has to be open for writing before save() can use it as a device.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A red w×h PNG written into dir, as the address a picture item takes; empty
// when it cannot be written.
QString pngFile(const QTemporaryDir &dir, int w, int h)
{
    // The name is fixed, so a second call with the same dir overwrites the first picture. Dir has
    // to outlive the use of the address, as QTemporaryDir removes its folder when destroyed.
    QFile file(dir.filePath("cover.png"));
    if (!file.open(QIODevice::WriteOnly) || file.write(png(w, h)) < 0)
        return {};
    // The file object closes as the function returns, which flushes the bytes before a picture
    // item can open the address.
    return QUrl::fromLocalFile(file.fileName()).toString();
}

// The star outlines one of a rating's two paths draws (each a list of points).
QVariantList starOutlines(QQuickItem *stars, const char *path)
{
    // A missing shape or path gives an empty list, the same as a path without stars.
    // ratingRounding still notices, because it expects the two lists to hold five stars together.
    QQuickItem *shape = findItem(stars, QStringLiteral("stars"));
    if (!shape)
        return {};
    QObject *shapePath = nullptr;
    // Shape paths are no visual items, so they are reached through the shape's "data" list and
    // told apart by objectName.
    QQmlListReference data(shape, "data");
    for (qsizetype i = 0; i < data.count(); ++i)
        if (data.at(i)->objectName() == QLatin1String(path))
            shapePath = data.at(i);
    if (!shapePath)
        return {};
    QVariantList out;
    QQmlListReference elements(shapePath, "pathElements");
    for (qsizetype i = 0; i < elements.count(); ++i) {
        // An element without a "path" list of points converts to an empty list and is skipped, so
        // the size of the result is the number of stars drawn.
        const auto points = elements.at(i)->property("path").value<QList<QPointF>>();
        if (!points.isEmpty())
            out << QVariant::fromValue(points);
    }
    return out;
}
} // namespace

// Qt Test runs each private slot as a test, once per row of its _data slot, with init() before and
// cleanup() after each row. Each row therefore gets a scene of its own in m_scene, and items
// loaded in one row are gone in the next.
class TestMediaComponents : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::setUpWidgetsTest(); }
    void init()
    {
        // The reset comes before the new scene, so the scene starts from the reset state.
        kp::test::resetWidgetsTest();
        m_scene = std::make_unique<kp::test::QmlScene>();
    }
    void cleanup()
    {
        // The scene goes first, so that warnings raised while its items are torn down are in
        // before the check.
        m_scene.reset();
        KP_CHECK_NO_QML_WARNINGS();
    }

    // Without a usable address the avatar shows initials on the gradient.
    void avatarFallsBackToInitials_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("initials");
        // Initials are the first letters of the first two words in capitals; "byron" adds nothing.
        QTest::newRow("no address") << ""
                                    << "ada lovelace byron" << false << "AL";
        // A data address is not taken as a picture here, and a name of one word gives one letter.
        QTest::newRow("data png") << "data:image/png;base64,iVBORw0KGgo="
                                  << "plato" << false << "P";
        QTest::newRow("arabic name") << ""
                                     << "محمد علي" << false << "مع";
        // With neither address nor name the initials item still counts as shown, only with empty
        // text.
        QTest::newRow("empty name") << ""
                                    << "" << false << "";
        // The initials are worked out even when a picture covers for them: "S" is expected of the
        // property, while the text item must be hidden.
        QTest::newRow("address") << "qrc:/assets/icon/brand_symbol.png"
                                 << "Sara" << true << "S";
    }
    void avatarFallsBackToInitials()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QFETCH(bool, picture);
        QFETCH(QString, initials);
        QQuickItem *avatar = m_scene->load("BvAvatar { size: 60 }", {{"url", url}, {"name", name}});
        QVERIFY(avatar);
        QCOMPARE(avatar->property("showsPicture").toBool(), picture);
        QCOMPARE(avatar->property("initials").toString(), initials);
        // The initials are drawn only without a picture.
        QQuickItem *text = findItem(avatar, "avatarInitials");
        QCOMPARE(shown(text), !picture);
        if (!picture) {
            QCOMPARE(text->property("text").toString(), initials);
            // The letter size follows the avatar: 0.36 × 60 = 21.6, rounded to 22 pixels.
            QCOMPARE(text->property("font").value<QFont>().pixelSize(), qRound(0.36 * 60));
        }
        // The radius is a third of the size, 60 / 3 = 20, with or without a picture.
        QCOMPARE(avatar->property("cornerRadius").toReal(), 20.0);
    }

    // Fallback title: the given one, else the first text of an SVG data address.
    void netImageFallbackTitle_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        // A percent-encoded SVG with one text element; each row puts its own text in place of the
        // "@". The rows copy the string first, because replace() changes it in place.
        const QString svg =
            QStringLiteral("data:image/svg+xml;utf8,%3Csvg%3E%3Ctext%20x%3D%221%22%3E@%3C%2Ftext%3E%3C%2Fsvg%3E");
        QTest::newRow("svg title") << QString(svg).replace('@', "Intro") << ""
                                   << "Intro";
        // Sixty letters are the longest text accepted as a title. One more, in the next row, drops
        // the title altogether instead of cutting it short.
        QTest::newRow("svg 60") << QString(svg).replace('@', QString(60, 'a')) << "" << QString(60, 'a');
        QTest::newRow("svg 61") << QString(svg).replace('@', QString(61, 'a')) << ""
                                << "";
        QTest::newRow("given title wins") << QString(svg).replace('@', "Intro") << "Lesson 1"
                                          << "Lesson 1";
        QTest::newRow("empty address") << ""
                                       << ""
                                       << "";
        // A data address that is no SVG has no text to offer, so the play sign stands in for the
        // title.
        QTest::newRow("data png") << "data:image/png;base64,AAAA"
                                  << ""
                                  << "";
    }
    void netImageFallbackTitle()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        // This local hides the shown() helper brought in by the using line, which is why the calls
        // below spell out kp::test::shown.
        QFETCH(QString, shown);
        QQuickItem *image = m_scene->load("NetImage { width: 160; height: 90 }", {{"url", url}, {"title", title}});
        QVERIFY(image);
        // Compared without waiting: for these addresses the fallback must stand as soon as load()
        // returns.
        QCOMPARE(image->property("display").toString(), QStringLiteral("fallback"));
        QVERIFY(kp::test::shown(findItem(image, "netImageFallback")));
        // The title and the play sign exclude each other: a row with a title expects only the
        // title, a row without one only the play sign.
        QCOMPARE(kp::test::shown(findItem(image, "netImageTitle")), !shown.isEmpty());
        QCOMPARE(kp::test::shown(findItem(image, "netImagePlay")), shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(findItem(image, "netImageTitle")->property("text").toString(), shown);
    }

    // Loading shows the shimmer, then the picture; a failed load the fallback.
    void netImageLoadsOrFallsBack()
    {
        AcademyServer server;
        QVERIFY(server.start());
        // The delay of 150 ms keeps the answer back long enough for the "loading" state to be
        // seen; an instant reply could skip past it.
        server.on("GET", "/cover.png",
                  Reply::text(png(40, 20), 200, "image/png").after(std::chrono::milliseconds(150)));
        server.on("GET", "/gone.png", Reply::text("missing", 404));
        const QString base = server.origin().toString();

        QQuickItem *image = m_scene->load("NetImage { width: 160; height: 90 }", {{"url", base + "/cover.png"}});
        QVERIFY(image);
        // A plain compare on purpose: waiting here could miss the short loading state.
        QCOMPARE(image->property("display").toString(), QStringLiteral("loading"));
        // QTRY_COMPARE keeps the event loop running while it polls, which the network reply needs
        // to arrive.
        QTRY_COMPARE(image->property("display").toString(), QStringLiteral("ready"));
        QVERIFY(!shown(findItem(image, "netImageFallback")));

        // The title is given because this address holds no text of its own, so the fallback has
        // something to show.
        QQuickItem *gone =
            m_scene->load("NetImage { width: 160; height: 90; title: 'Intro' }", {{"url", base + "/gone.png"}});
        QTRY_COMPARE(gone->property("display").toString(), QStringLiteral("fallback"));
        QCOMPARE(findItem(gone, "netImageTitle")->property("text").toString(), QStringLiteral("Intro"));

        // Garbage that is no picture counts as a failure too.
        server.on("GET", "/junk.png", Reply::text("not a picture", 200, "image/png"));
        // Status 200 and an image content type both announce success, so it is the decoding that
        // has to fail here.
        QQuickItem *junk = m_scene->load("NetImage { width: 160; height: 90 }", {{"url", base + "/junk.png"}});
        QTRY_COMPARE(junk->property("display").toString(), QStringLiteral("fallback"));
    }

    // A picture is decoded at the pixels its box shows, never above its own
    // size, and again, larger, when the box grows; shrinking keeps what is
    // there. The box is sized only after the load, as a layout may do.
    void pictureDecodedAtItsShownSize_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("shown");   // in item units, before the ratio
        QTest::addColumn<QSize>("grown");   // the box made larger
        QTest::addColumn<QSize>("regrown"); // in item units
        // The file is 640×400. Covering 160×90 takes the larger scale, max(160/640, 90/400) =
        // 0.25, hence 160×100 with 10 units cropped in height. Covering 320×180 doubles that to
        // 320×200.
        QTest::newRow("cover") << "Cover" << QSize(160, 90) << QSize(160, 100) << QSize(320, 180) << QSize(320, 200);
        // Fitting takes the smaller scale: min(0.25, 0.225) gives 144×90, and for the 480×200 box
        // min(0.75, 0.5) gives 320×200.
        QTest::newRow("fit") << "Fit" << QSize(160, 90) << QSize(144, 90) << QSize(480, 200) << QSize(320, 200);
        // Covering 800×600 would need 960×600, more than the file has, so the decode stops at
        // 640×400 and growing the box changes nothing.
        QTest::newRow("box larger than the picture")
            << "Cover" << QSize(800, 600) << QSize(640, 400) << QSize(900, 700) << QSize(640, 400);
    }
    void pictureDecodedAtItsShownSize()
    {
        QFETCH(QString, fill);
        QFETCH(QSize, box);
        QFETCH(QSize, shown);
        QFETCH(QSize, grown);
        QFETCH(QSize, regrown);
        // Kept in scope for the whole test, since the file vanishes with it and the picture is
        // decoded more than once.
        QTemporaryDir dir;
        const QString source = pngFile(dir, 640, 400);
        QVERIFY(!source.isEmpty());

        // The item is created without a size, so the first setSize() below is what gives it a box.
        QQuickItem *item = m_scene->load(
            "import KavimPlus.core\nNetPicture { fillMode: NetPicture." + fill.toLatin1() + " }", {{"source", source}});
        auto *picture = qobject_cast<kp::NetPicture *>(item);
        QVERIFY(picture);
        // Ready is expected straight after load(), before there is any box: the status does not
        // depend on pixels decoded for a size.
        QCOMPARE(picture->status(), kp::NetPicture::Status::Ready);
        QCOMPARE(picture->aspectRatio(), 1.6);
        const qreal ratio = m_scene->window->effectiveDevicePixelRatio();
        // Turns item units into the expected device pixels, rounded up and limited to the file's
        // own size. At a ratio of 1.25, 160×100 becomes 200×125; at 3, 320×200 would be 960×600
        // and stays 640×400.
        const auto pixels = [ratio](QSize units) {
            return QSize(qMin(640, qCeil(units.width() * ratio)), qMin(400, qCeil(units.height() * ratio)));
        };
        item->setSize(box);
        // The decode follows the resize with a delay, so both growing steps wait for it.
        QTRY_COMPARE(picture->decodedSize(), pixels(shown));
        item->setSize(grown);
        QTRY_COMPARE(picture->decodedSize(), pixels(regrown));
        // A frame after the shrink (its polish has run) still holds the larger one.
        QSignalSpy frames(m_scene->window.get(), &QQuickWindow::frameSwapped);
        // Covering 40×40 would need just 64×40 units, so a decode that followed the box down would
        // show up clearly.
        item->setSize(QSize(40, 40));
        m_scene->window->update();
        // Right after setSize() the old decode is still in place whatever the item does later, so
        // a compare before this frame would prove nothing.
        QTRY_VERIFY(frames.count() > 0);
        QCOMPARE(picture->decodedSize(), pixels(regrown));
    }

    // What a picture shows, read back from the window: covering (cropped) or
    // fitting (letterboxed) its box, clipped to the corner radius; shown at
    // its own size, its device pixels land one to one (1-px stripes stay
    // sharp). Points are in item units; "" is the window's white.
    void pictureDrawnInItsBox_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QPolygon>("points");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<bool>("oneToOne");
        // The picture is 200×100 units and covers the 100×100 box at scale 1, showing its columns
        // 50 to 150. Box x 10 is picture x 60, red; x 90 is 140, blue. The last two points lie in
        // corners cut off by the radius of 30.
        QTest::newRow("cover") << "Cover" << QPolygon({{10, 20}, {90, 80}, {1, 1}, {98, 98}})
                               << QStringList{"#ff0000", "#0000ff", "", ""} << true;
        // Fitting halves the picture to 100×50, so it fills y 25 to 75 of the box. The points at y
        // 10 and 90 fall in the empty bars. At half size the stripes cannot land one to one, so
        // that check is off.
        QTest::newRow("fit") << "Fit" << QPolygon({{10, 35}, {90, 65}, {50, 10}, {50, 90}})
                             << QStringList{"#ff0000", "#0000ff", "", ""} << false;
    }
    void pictureDrawnInItsBox()
    {
        QFETCH(QString, fill);
        QFETCH(QPolygon, points);
        QFETCH(QStringList, colours);
        QFETCH(bool, oneToOne);
        // Twice as wide as high, at the window's pixels: red, then blue from
        // the middle; a band across the middle in 1-px columns of black and
        // white.
        const int r = qRound(m_scene->window->effectiveDevicePixelRatio());
        // Sized in device pixels, so that at scale 1 one picture pixel meets one screen pixel,
        // also at a ratio of 2.
        QImage image(200 * r, 100 * r, QImage::Format_RGB32);
        // The band is tested before the halves, so its stripes replace red and blue from y 45 to
        // 55. The points checked for red and blue stay clear of it.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y,
                               y >= 45 * r && y < 55 * r ? (x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                               : x < 100 * r             ? qRgb(255, 0, 0)
                                                         : qRgb(0, 0, 255));
        QTemporaryDir dir;
        const QString path = dir.filePath("halves.png");
        QVERIFY(image.save(path));

        QQuickItem *item = m_scene->load("import KavimPlus.core\nNetPicture { x: 20; y: 20; width: 100; height: 100;"
                                         " radius: 30; fillMode: NetPicture."
                                             + fill.toLatin1() + " }",
                                         {{"source", QUrl::fromLocalFile(path).toString()}});
        auto *picture = qobject_cast<kp::NetPicture *>(item);
        QVERIFY(picture);
        QTRY_COMPARE(picture->status(), kp::NetPicture::Status::Ready);
        // The spy starts after the picture is ready, so a frame it counts was shown with the
        // picture available.
        QSignalSpy frames(m_scene->window.get(), &QQuickWindow::frameSwapped);
        m_scene->window->update();
        QTRY_VERIFY(frames.count() > 0);
        // The grab is in device pixels, which is why points in item units are multiplied by r
        // before they are looked up.
        const QImage shot = m_scene->window->grabWindow();
        QVERIFY(!shot.isNull());
        // Gives an empty string on a match and a message otherwise, so the caller can fail with
        // the place and both colours named.
        const auto check = [&](QPoint device, const QString &colour) {
            const QColor want(colour.isEmpty() ? QStringLiteral("#ffffff") : colour);
            const QColor got = shot.pixelColor(device);
            // The largest difference of the three channels decides. Up to 24 is accepted, far less
            // than the gap between any two colours used here.
            const int off = qMax(qAbs(got.red() - want.red()),
                                 qMax(qAbs(got.green() - want.green()), qAbs(got.blue() - want.blue())));
            return off <= 24 ? QString()
                             : QStringLiteral("(%1, %2): %3, not %4")
                                   .arg(device.x())
                                   .arg(device.y())
                                   .arg(got.name(), want.name());
        };
        for (int i = 0; i < points.size(); ++i) {
            // The item sits at (20, 20), so box point (10, 20) is window point (30, 40), and pixel
            // (60, 80) at a ratio of 2. Points and colours are paired by index and must be equally
            // many.
            const QString wrong = check((QPoint(20, 20) + points.at(i)) * r, colours.at(i));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        if (oneToOne) {
            // Item x 60 is picture x 110: an even column, black; the next white.
            const QPoint at = QPoint(20 + 60, 20 + 50) * r;
            // Picture x 110 times r is even for any whole r, so the first column is black. A
            // resampled or shifted picture would blend the two columns to grey, well outside the
            // tolerance.
            for (const auto &[dx, colour] : {std::pair{0, "#000000"}, std::pair{1, "#ffffff"}}) {
                // dx is added after the scaling, so it steps one device pixel and not one item
                // unit.
                const QString wrong = check(at + QPoint(dx, 0), QLatin1String(colour));
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
    }

    // The corners round by the radius; with a lower radius of 0 (a picture
    // on a card's top edge) the lower corners stay square.
    void pictureRoundsItsCorners_data()
    {
        QTest::addColumn<qreal>("bottomRadius");
        QTest::addColumn<bool>("lowerCornerDrawn");
        // -1 stands for no lower radius of its own: the lower corners then follow radius.
        QTest::newRow("all four") << qreal(-1) << false;
        QTest::newRow("square bottom") << qreal(0) << true;
    }
    void pictureRoundsItsCorners()
    {
        QFETCH(qreal, bottomRadius);
        QFETCH(bool, lowerCornerDrawn);
        QTemporaryDir dir;
        // 160×100 has the same shape as the 80×50 box, so the picture fills it without bars or
        // cropping, and a clear corner can only come from the rounding.
        const QString source = pngFile(dir, 160, 100);
        QVERIFY(!source.isEmpty());
        QQuickItem *item = m_scene->load("import KavimPlus.core\nNetPicture { width: 80; height: 50; radius: 12 }",
                                         {{"source", source}, {"bottomRadius", bottomRadius}});
        auto *picture = qobject_cast<kp::NetPicture *>(item);
        QVERIFY(picture);
        // paint() is called by hand below, so the decode has to be finished first.
        QTRY_VERIFY(!picture->decodedSize().isEmpty());
        QImage drawn(80, 50, QImage::Format_ARGB32_Premultiplied);
        // On a clear canvas the alpha of a pixel tells whether the picture was drawn there.
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        picture->paint(&painter);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        QCOMPARE(qAlpha(drawn.pixel(40, 25)), 255);
        // With a radius of 12 the arc's centre is (12, 12). The middle of this pixel, (1.5, 1.5),
        // is about 14.8 away and so outside the curve.
        QCOMPARE(qAlpha(drawn.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(drawn.pixel(78, 1)), 0);
        QCOMPARE(qAlpha(drawn.pixel(1, 48)) == 255, lowerCornerDrawn);
        QCOMPARE(qAlpha(drawn.pixel(78, 48)) == 255, lowerCornerDrawn);
        // The two compares above only tell full alpha from the rest; this one makes sure a rounded
        // corner is entirely clear and not just faint.
        QCOMPARE(qAlpha(drawn.pixel(1, 48)) == 0, !lowerCornerDrawn);
    }

    void ratingRounding_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("value");
        // Stars round to the nearest whole with halves going up, so 3.5 fills four and 2.5 below
        // fills three.
        QTest::newRow("3.5") << 3.5 << 4 << "3.5";
        // Stars and text round separately: 3.49 fills three stars while the text, with one
        // decimal, reads "3.5".
        QTest::newRow("3.49") << 3.49 << 3 << "3.5";
        QTest::newRow("0") << 0.0 << 0 << "0.0";
        QTest::newRow("2.5") << 2.5 << 3 << "2.5";
        QTest::newRow("5") << 5.0 << 5 << "5.0";
        // The stars stop at five, but the text keeps the rating as given.
        QTest::newRow("above 5") << 7.0 << 5 << "7.0";
    }
    void ratingRounding()
    {
        QFETCH(double, rating);
        QFETCH(int, filled);
        QFETCH(QString, value);
        QQuickItem *stars =
            m_scene->load("RatingStars { size: 16; showValue: true; count: 1200 }", {{"rating", rating}});
        QVERIFY(stars);
        QCOMPARE(starOutlines(stars, "filledStars").size(), filled);
        // Both paths are counted, so a star that is missing or drawn twice fails even when the
        // filled count is right.
        QCOMPARE(starOutlines(stars, "outlinedStars").size(), 5 - filled);
        QCOMPARE(findItem(stars, "ratingValue")->property("text").toString(), value);
        // 1200 is shortened to 1.2K; the leading space belongs to the text and sets it off from
        // the value.
        QCOMPARE(findItem(stars, "ratingCount")->property("text").toString(), QStringLiteral(" (1.2K)"));
    }

    // Filled stars come first in reading order: from the left, or from the
    // right when mirrored; each star in a slot of its own.
    void starsFillFromTheReadingStart_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void starsFillFromTheReadingStart()
    {
        QFETCH(bool, mirrored);
        QQuickItem *stars = m_scene->load(QByteArray("RatingStars { size: 16; rating: 2; LayoutMirroring.enabled: ")
                                          + (mirrored ? "true" : "false") + " }");
        QVERIFY(stars);
        // The left edge of each star, in reading order.
        QList<qreal> lefts;
        // Filled before outlined is the reading order expected. With a rating of 2 the list holds
        // two filled edges, then three outlined ones.
        for (const char *path : {"filledStars", "outlinedStars"})
            for (const QVariant &outline : starOutlines(stars, path)) {
                // Starts beyond any real coordinate, so the first point replaces it.
                qreal left = 1e9;
                for (const QPointF &point : outline.value<QList<QPointF>>())
                    left = qMin(left, point.x());
                lefts << left;
            }
        QCOMPARE(lefts.size(), 5);
        // Neighbours must lie one star size, 16, apart in the reading direction. A filled star on
        // the wrong side would give a wrong step or sign where the two paths meet. Rounding
        // absorbs floating-point noise in the outlines.
        for (int k = 1; k < 5; ++k)
            QCOMPARE(qRound(mirrored ? lefts[k - 1] - lefts[k] : lefts[k] - lefts[k - 1]), 16);
    }

    void ratingHidesValueAndCount()
    {
        // Neither showValue nor count is set, so this pins the defaults: stars alone.
        QQuickItem *stars = m_scene->load("RatingStars { size: 16; rating: 4 }");
        QVERIFY(stars);
        QVERIFY(!shown(findItem(stars, "ratingValue")));
        QVERIFY(!shown(findItem(stars, "ratingCount")));
    }

    void moneyText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("formatted");
        QTest::addColumn<QString>("shown");
        // At zero or below the text is "Free", whatever formatted text comes with the amount.
        QTest::newRow("zero") << 0.0 << "EGP 0.00"
                              << "Free";
        QTest::newRow("negative") << -1.0 << "EGP -1.00"
                                  << "Free";
        QTest::newRow("paid") << 1200.0 << "EGP 1,200.00"
                              << "EGP 1,200.00";
        // The amount alone decides what is free: at 0.01 the given text is used even though it is
        // empty.
        QTest::newRow("paid, empty text") << 0.01 << ""
                                          << "";
    }
    void moneyText()
    {
        QFETCH(double, amount);
        QFETCH(QString, formatted);
        QFETCH(QString, shown);
        const kp::Money money(amount, QStringLiteral("EGP"), amount, formatted);
        QQuickItem *text = m_scene->load("MoneyText {}", {{"money", QVariant::fromValue(money)}});
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), shown);
        QCOMPARE(text->property("font").value<QFont>().weight(), QFont::ExtraBold);
    }

    void moneyTextFollowsTheLanguage()
    {
        // The Arabic entry is put in place before the language is switched, so the switch finds
        // it.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"),
                                                   {{QStringLiteral("Free"), QStringLiteral("مجاني")}});
        QQuickItem *text = m_scene->load("MoneyText {}", {{"money", QVariant::fromValue(kp::Money::zero())}});
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), QStringLiteral("Free"));
        // The item is not loaded again: its text has to change with the language, and at once, as
        // the next compare does not wait.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
        QCOMPARE(text->property("text").toString(), QStringLiteral("مجاني"));
        // The table belongs to a shared instance that outlives this test, so the entry is taken
        // out again.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), {});
    }

    void loadingListShowsShimmerRows()
    {
        QQuickItem *list = m_scene->load("LoadingList { width: 360; height: 600; count: 4; itemHeight: 72 }");
        QVERIFY(list);
        QQuickItem *view = findItem(list, "loadingListView");
        QVERIFY(view);
        // Four rows of 72 with gaps of 12 take 4 × 72 + 3 × 12 = 324, well within the height of
        // 600.
        QTRY_COMPARE(view->property("count").toInt(), 4);
        QCOMPARE(view->property("spacing").toReal(), 12.0);
    }

private:
    // Made in init() and dropped in cleanup(); raw item pointers from load() are good only while
    // it lives.
    std::unique_ptr<kp::test::QmlScene> m_scene;
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output is included below it,
// where the class is already known.
QTEST_MAIN(TestMediaComponents)
#include "tst_media_components.moc"
