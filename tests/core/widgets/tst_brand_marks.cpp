// The brand marks: built-in images, the academy's logo and its fallbacks.
#include "core/widgets/qml_fixture.h"

#include "academy_server/academy_server.h"
#include "core/widgets/net_picture.h"
#include "data/models/misc.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

using kp::academy::AcademyServer;
using kp::academy::Reply;
using kp::test::findItem;
using kp::test::shown;

namespace {
// A picture inside `item` has its image (the reply came and was decoded).
bool pictureReady(QQuickItem *item)
{
    // Looks only at the direct children of `item`; a picture nested deeper is not found. One ready
    // child is enough, and an item without children gives false, so callers can poll this with
    // QTRY_VERIFY while the reply is under way.
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        if (auto *picture = qobject_cast<kp::NetPicture *>(child))
            if (picture->status() == kp::NetPicture::Status::Ready)
                return true;
    return false;
}
// A w by h image in one opaque red, encoded as PNG in memory. The size is the caller's choice
// because the logo tests depend on its proportions.
QByteArray png(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so after the save the array holds the whole PNG.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
// Turns JSON text into the value that BrandHeader takes as its `config` property. The text has to
// be valid JSON; the empty text that stands for "no configuration" in the header's data is kept
// away from here by its caller.
QVariant config(const QByteArray &json)
{
    return QVariant::fromValue(kp::AppConfigData(kp::Json::parse(json.toStdString())));
}
} // namespace

// One server lives for the whole class, with its routes set up once, while each test gets a new
// scene and an empty request log. That lets a test count requests from zero, even for an address
// an earlier test has already fetched.
class TestBrandMarks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kp::test::setUpWidgetsTest();
        QVERIFY(m_server.start());
        // The sizes matter to wideLogoIsShrunk: /logo.png is 2:1 and /wide.png is 20:1.
        // /broken.png answers with status 500 and a body that is no image.
        m_server.on("GET", "/logo.png", Reply::text(png(100, 50), 200, "image/png"));
        m_server.on("GET", "/wide.png", Reply::text(png(1000, 50), 200, "image/png"));
        m_server.on("GET", "/broken.png", Reply::text("no", 500));
    }
    void init()
    {
        kp::test::resetWidgetsTest();
        m_scene = std::make_unique<kp::test::QmlScene>();
        m_server.clearRequests();
    }
    void cleanup()
    {
        // The scene goes before the check, so the check also comes after the teardown of the QML
        // items.
        m_scene.reset();
        KP_CHECK_NO_QML_WARNINGS();
    }

    // The three images ship with the app, square and landscape.
    void builtInImagesShip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("square");
        QTest::newRow("symbol") << ":/assets/icon/brand_symbol.png" << true;
        QTest::newRow("lockup") << ":/assets/icon/brand_lockup.png" << false;
        QTest::newRow("lockup dark") << ":/assets/icon/brand_lockup_dark.png" << false;
    }
    void builtInImagesShip()
    {
        QFETCH(QString, path);
        QFETCH(bool, square);
        // A path starting with ":/" is read from the resources built into the program. size()
        // takes the dimensions from the image's header; a missing or unreadable file gives an
        // invalid size, and the reader's error text then becomes the failure message.
        QImageReader reader(path);
        const QSize size = reader.size();
        QVERIFY2(size.isValid(), qPrintable(reader.errorString()));
        QCOMPARE(size.width() == size.height(), square);
        // Landscape here means more than twice as wide as high: 200 x 100 would fail, 201 x 100
        // would pass.
        if (!square)
            QVERIFY(size.width() > 2 * size.height());
    }

    void symbolPicksItsImage_data()
    {
        QTest::addColumn<bool>("lockup");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("source");
        QTest::newRow("symbol") << false << false << "qrc:/assets/icon/brand_symbol.png";
        // `dark` has an effect only together with `lockup`: the plain symbol uses the same image
        // in both themes.
        QTest::newRow("symbol, dark ignored") << false << true << "qrc:/assets/icon/brand_symbol.png";
        QTest::newRow("lockup") << true << false << "qrc:/assets/icon/brand_lockup.png";
        QTest::newRow("dark lockup") << true << true << "qrc:/assets/icon/brand_lockup_dark.png";
    }
    void symbolPicksItsImage()
    {
        QFETCH(bool, lockup);
        QFETCH(bool, dark);
        QFETCH(QString, source);
        QQuickItem *symbol = m_scene->load("BrandSymbol { size: 50 }", {{"lockup", lockup}, {"dark", dark}});
        QVERIFY(symbol);
        QCOMPARE(symbol->property("source").toString(), source);
        QQuickItem *picture = findItem(symbol, "brandSymbolPicture");
        // The picture may still be loading when load() returns, so its status is polled rather
        // than read once.
        QTRY_COMPARE(picture->property("status").toInt(), 2); // Ready
        // Only the square symbol has rounded corners: 15 at size 50, which is 0.3 of the size. The
        // lockup has none.
        QCOMPARE(picture->property("radius").toReal(), lockup ? 0.0 : 15.0);
        QCOMPARE(symbol->height(), 50.0);
        // `size` sets the height in both cases. The width follows the kind: the symbol is 50 x 50,
        // while the lockup must be wider than 2 x 50 = 100, in line with the proportions
        // builtInImagesShip demands of the file.
        if (lockup)
            QVERIFY(symbol->width() > 100);
        else
            QCOMPARE(symbol->width(), 50.0);
    }

    // Three cases: no address shows the symbol at once, a failing address shows it once the reply
    // is in, and a good address never needs it.
    void logoFallsBackToSymbol()
    {
        QQuickItem *none = m_scene->load("BrandLogo { size: 36 }");
        QVERIFY(shown(findItem(none, "brandLogoSymbol")));
        QQuickItem *broken = m_scene->load("BrandLogo { size: 36 }", {{"url", url("/broken.png")}});
        QTRY_VERIFY(shown(findItem(broken, "brandLogoSymbol")));
        QQuickItem *good = m_scene->load("BrandLogo { size: 36 }", {{"url", url("/logo.png")}});
        // Nothing while it loads, then the logo alone.
        QVERIFY(!shown(findItem(good, "brandLogoSymbol")));
        QTRY_COMPARE(m_server.requests("GET", "/logo.png").size(), 1);
        // Waiting for the decoded picture gives the last check its weight: before that, a hidden
        // symbol could just mean that the logo was still loading.
        QTRY_VERIFY(pictureReady(good)); // the reply was seen
        QVERIFY(!shown(findItem(good, "brandLogoSymbol")));
    }

    // Which of logo and mark-and-name shows, by configuration and theme.
    void headerPicksLogoOrName_data()
    {
        QTest::addColumn<QByteArray>("json"); // empty: no configuration
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("logoPath"); // empty: the mark and name show
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("knockout");
        QTest::newRow("no config") << QByteArray() << "light"
                                   << ""
                                   << "Kavim Plus" << false;
        // The mobile app_name wins over the site's name when both are set. In all these rows "@"
        // stands for the test server's origin, which the test puts in at run time.
        QTest::newRow("no logo, app name")
            << QByteArray(R"({"site": {"name": "Site"}, "mobile": {"app_name": "Mobile Academy"}})") << "light"
            << ""
            << "Mobile Academy" << false;
        QTest::newRow("light logo") << QByteArray(R"({"site": {"logo": "@/logo.png", "logo_dark": "@/wide.png"}})")
                                    << "light"
                                    << "/logo.png"
                                    << "" << false;
        QTest::newRow("dark logo") << QByteArray(R"({"site": {"logo": "@/logo.png", "logo_dark": "@/wide.png"}})")
                                   << "dark"
                                   << "/wide.png"
                                   << "" << false;
        // An empty logo_dark counts as none, so the dark theme uses the ordinary logo. This is the
        // one row that expects knockout: the flag is set and the theme is dark. The next row has
        // the same flag in the light theme and expects false.
        QTest::newRow("dark falls back to logo, knockout")
            << QByteArray(R"({"site": {"logo": "@/logo.png", "logo_dark": "", "logo_knockout": true}})") << "dark"
            << "/logo.png"
            << "" << true;
        QTest::newRow("knockout only in dark")
            << QByteArray(R"({"site": {"logo": "@/logo.png", "logo_knockout": true}})") << "light"
            << "/logo.png"
            << "" << false;
    }
    void headerPicksLogoOrName()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, mode);
        QFETCH(QString, logoPath);
        QFETCH(QString, name);
        QFETCH(bool, knockout);
        // The theme is set before the header is loaded, so the header starts out in the mode under
        // test.
        kp::AppTheme::instance()->setMode(mode);
        QVariantMap properties;
        // Without JSON the `config` property is left unset. Otherwise each "@" becomes the
        // server's origin, so "@/logo.png" turns into a full address.
        if (!json.isEmpty())
            properties.insert("config", config(json.replace("@", m_server.origin().toString().toUtf8())));
        QQuickItem *header = m_scene->load("BrandHeader { size: 30 }", properties);
        QVERIFY(header);
        QQuickItem *logo = findItem(header, "brandHeaderLogo");
        QQuickItem *mark = findItem(header, "brandHeaderMark");
        if (logoPath.isEmpty()) {
            QVERIFY(shown(mark));
            QVERIFY(!shown(logo));
            QCOMPARE(findItem(header, "brandHeaderName")->property("text").toString(), name);
            // Lets queued events run first, so that a request still waiting to go out would reach
            // the log before it is counted.
            QCoreApplication::processEvents();
            QCOMPARE(m_server.requests().size(), 0); // no address, no request
            return;
        }
        // The address is chosen as soon as the header exists and can be compared at once; the logo
        // itself shows only after it has loaded, hence the polling on the next line.
        QCOMPARE(logo->property("source").toString(), url(logoPath));
        QTRY_VERIFY(shown(logo));
        QVERIFY(!shown(mark));
        QCOMPARE(logo->property("knockout").toBool(), knockout);
        QCOMPARE(logo->height(), 30.0);
    }

    void wideLogoIsShrunk()
    {
        // The raw strings on both sides supply the quotes around the address, so the joined text
        // is a complete JSON object with only site.logo set.
        QQuickItem *header =
            m_scene->load("BrandHeader { size: 20 }",
                          {{"config", config(R"({"site": {"logo": ")" + url("/wide.png").toUtf8() + R"("}})")}});
        QQuickItem *logo = findItem(header, "brandHeaderLogo");
        QTRY_VERIFY(shown(logo));
        // At height 20 the 1000 x 50 image would be 400 wide (1000 / 50 x 20); the limit of 5.5
        // times the size cuts that to 110.
        QCOMPARE(logo->width(), 110.0); // 5.5 x 20, not 20 x 20
        QCOMPARE(header->implicitWidth(), 110.0);
        QQuickItem *narrow =
            m_scene->load("BrandHeader { size: 20 }",
                          {{"config", config(R"({"site": {"logo": ")" + url("/logo.png").toUtf8() + R"("}})")}});
        QQuickItem *narrowLogo = findItem(narrow, "brandHeaderLogo");
        QTRY_VERIFY(shown(narrowLogo));
        // 100 / 50 x 20 = 40 lies below the limit of 110, so the width is left alone.
        QCOMPARE(narrowLogo->width(), 40.0); // keeps its 2:1 proportions
    }

    void failedLogoShowsMarkAndName()
    {
        QQuickItem *header = m_scene->load(
            "BrandHeader { size: 30 }",
            {{"config", config(R"({"site": {"name": "Academy", "logo": ")" + url("/broken.png").toUtf8() + R"("}})")}});
        // The fallback can come only after the server's 500 has arrived, so this polls. The name
        // is the site's, as this configuration has no app_name.
        QTRY_VERIFY(shown(findItem(header, "brandHeaderMark")));
        QVERIFY(!shown(findItem(header, "brandHeaderLogo")));
        QCOMPARE(findItem(header, "brandHeaderName")->property("text").toString(), QStringLiteral("Academy"));
    }

    // The silhouette replaces each pixel's colour with white and keeps its alpha. The four pixels
    // cover an opaque colour, full transparency, a half-transparent colour and opaque black.
    void knockoutPaintsWhite()
    {
        QImage image(4, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(200, 30, 30, 255));
        image.setPixel(1, 0, qRgba(0, 0, 0, 0));
        image.setPixel(2, 0, qRgba(10, 200, 10, 128));
        image.setPixel(3, 0, qRgba(0, 0, 0, 255));
        // Brought to one known format, so the comparisons do not depend on the format silhouette()
        // returns.
        const QImage white = kp::NetPicture::silhouette(image).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(white.pixel(0, 0), qRgba(255, 255, 255, 255));
        // Only the alpha is compared, since the colour of a fully transparent pixel is never seen.
        QCOMPARE(qAlpha(white.pixel(1, 0)), 0);
        QCOMPARE(qAlpha(white.pixel(2, 0)), 128);
        QCOMPARE(qRed(white.pixel(2, 0)), 255);
        QCOMPARE(white.pixel(3, 0), qRgba(255, 255, 255, 255));
    }

    void authBrandWithoutSession()
    {
        QQuickItem *brand = m_scene->load("AuthBrand {}");
        QVERIFY(brand);
        // Neither size nor configuration is given, so these are the defaults: size 46, the
        // built-in name, and a name font of 22 pixels.
        QCOMPARE(brand->property("size").toReal(), 46.0);
        QQuickItem *name = findItem(brand, "brandHeaderName");
        QCOMPARE(name->property("text").toString(), QStringLiteral("Kavim Plus"));
        QCOMPARE(name->property("font").value<QFont>().pixelSize(), 22);
    }

private:
    QString url(const QString &path) const { return m_server.origin().toString() + path; }

    // Started in initTestCase, so its origin can be used only from then on; url() relies on that.
    AcademyServer m_server;
    std::unique_ptr<kp::test::QmlScene> m_scene;
};

QTEST_MAIN(TestBrandMarks)
#include "tst_brand_marks.moc"
