// The app's side of the runner's PDF channel, over the runner's own channel
// code registered on a test engine as the runner does: page counts and
// pages of PDFs the test makes, and 0 or nothing for every kind of failure.
#include "core/pdf/pdf_pages.h"
#include "core/pdf/pdf_renderer.h"
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "runner/device_channel.h"
#include "runner/pdf_channel.h"
#include "runner/png_writer.h"
#include "support/await.h"
#include "support/pdf_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

using kp::PdfRenderer;
using kp::test::await;

// Calls PdfRenderer's static functions and compares what comes back with documents written at the
// start and with QtPdf's own rendering. The calls reach the runner's handlers through m_engine,
// which is shared by all the tests, so a test that replaces a handler has to put the runner's
// back. The fixtures in m_dir are likewise written once and then only read. Two further groups
// need no channel: one decodes PNG bytes directly, the other checks the width calculation.
class TestPdfRenderer : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once, before the other tests. The order matters: the locked document is
    // made from four.pdf, so that has to exist first, and the channels must be registered before
    // any test calls PdfRenderer.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(kp::test::writePdf(m_dir.filePath("four.pdf"), 4));
        QVERIFY2(kp::test::writeLockedPdf(m_dir.filePath("four.pdf"), m_dir.filePath("locked.pdf")),
                 "qpdf is needed to make the locked document");
        QVERIFY(kp::test::writeBrokenPdf(m_dir.filePath("broken.pdf")));
        kp::runner::RegisterDesktopChannels(&m_engine);
    }

    void pageCount_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::newRow("a document") << "four.pdf" << 4;
        QTest::newRow("locked") << "locked.pdf" << 0;
        QTest::newRow("broken") << "broken.pdf" << 0;
        // No fixture has this name, so the file doesn't exist. The caller gets the same 0 as for a
        // locked or broken document and can't tell the three apart.
        QTest::newRow("missing") << "gone.pdf" << 0;
    }
    void pageCount()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QCOMPARE(await(PdfRenderer::pageCount(m_dir.filePath(file))), count);
    }

    void renderPage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("width"); // 0: no image
        QTest::newRow("first page") << "four.pdf" << 0 << 720;
        QTest::newRow("last page, wide") << "four.pdf" << 3 << 1366;
        // Pages count from 0, so the last of the four is 3 and 4 is the first index past the end.
        QTest::newRow("past the end") << "four.pdf" << 4 << 0;
        QTest::newRow("locked") << "locked.pdf" << 0 << 0;
        QTest::newRow("broken") << "broken.pdf" << 0 << 0;
    }
    void renderPage()
    {
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(int, width);
        const std::optional<QImage> image = await(PdfRenderer::renderPage(m_dir.filePath(file), page, width));
        if (width == 0) {
            QVERIFY(!image);
            return;
        }
        // QVERIFY returns from the test on failure, so the optional is not dereferenced below when
        // it is empty.
        QVERIFY(image);
        QCOMPARE(image->width(), width);
        QVERIFY(image->height() > width); // an upright A6 page
    }

    // The page as the app gets it is QtPdf's render laid on white, pixel for
    // pixel, at the widths the viewer asks for.
    void pageIsQtPdfsRenderOnWhite_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("width");
        QTest::newRow("720") << 0 << 720;
        QTest::newRow("1080") << 1 << 1080;
        QTest::newRow("2160") << 3 << 2160;
        QTest::newRow("odd width") << 2 << 1367;
    }
    void pageIsQtPdfsRenderOnWhite()
    {
        QFETCH(int, page);
        QFETCH(int, width);
        const QString path = m_dir.filePath(QStringLiteral("four.pdf"));
        const std::optional<QImage> image = await(PdfRenderer::renderPage(path, page, width));
        QVERIFY(image);
        QPdfDocument document;
        QCOMPARE(document.load(path), QPdfDocument::Error::None);
        const QSizeF points = document.pagePointSize(page);
        // The height follows from the page's proportions, rounded to the nearest pixel: a page of
        // 300 by 420 points at width 720 would be 1008 high. A different rounding in the runner
        // would change the image size and fail the comparison.
        const QImage rendered = document.render(page, QSize(width, qRound(width * points.height() / points.width())));
        QImage expected(rendered.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        // The painter is a temporary, so it has finished with the image by the end of this
        // statement, before the comparison reads it.
        QPainter(&expected).drawImage(0, 0, rendered);
        QCOMPARE(image->convertToFormat(QImage::Format_RGB32), expected);
    }

    // Any PNG gives its image: the runner's is shown from its own bytes
    // where its rows lie on 4-byte boundaries, copied where they do not, and
    // anyone else's is decoded; what is not a whole PNG gives none.
    void pageImageReadsAnyPng_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shares"); // the image reads the bytes given
        QTest::newRow("the runner's, after a reply's head") << "head" << 37 << true;
        QTest::newRow("the runner's, alone") << "alone" << 40 << true;
        QTest::newRow("the runner's, off its boundary") << "shifted" << 37 << false;
        // Even at three bytes a pixel this row takes 66000 bytes, more than the 65535 a stored
        // deflate block can hold, so it can't lie in one unbroken piece and has to be copied.
        QTest::newRow("the runner's, wider than one block") << "alone" << 22000 << false;
        QTest::newRow("another encoder's") << "qt" << 37 << false;
        QTest::newRow("the runner's, cut short") << "cut" << 37 << false;
        QTest::newRow("not a PNG") << "text" << 37 << false;
    }
    void pageImageReadsAnyPng()
    {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(bool, shares);
        QImage source(width, 5, QImage::Format_RGB32);
        // Each channel changes at its own rate along x and y, so swapped channels or shifted rows
        // show up: pixel (1, 0) is (37, 13, 29) and pixel (0, 1) is (11, 71, 1).
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < width; ++x)
                source.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 13 + y * 71) % 256, (x * 29 + y) % 256));
        QByteArray bytes;
        qsizetype offset = 0;
        if (kind == "head") {
            offset = 7;
            bytes = kp::runner::EncodePngFast(source, offset);
            // The text is exactly as long as the offset, 7 bytes, so it fills the room left at the
            // front and the PNG behind it doesn't move.
            bytes.replace(0, offset, "headxyz");
        } else if (kind == "alone" || kind == "cut") {
            bytes = kp::runner::EncodePngFast(source);
            // A PNG's closing IEND chunk takes 12 bytes, so this removes it and 8 bytes of what
            // comes before.
            if (kind == "cut")
                bytes.chop(20);
        } else if (kind == "shifted") {
            offset = 1;
            // The encoder isn't told about the extra byte, so the whole PNG sits one place later
            // than it was laid out for and its rows miss their boundaries.
            bytes = "x" + kp::runner::EncodePngFast(source);
        } else if (kind == "qt") {
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(source.save(&buffer, "PNG"));
        } else {
            bytes = "not a picture at all";
        }
        const QImage image = kp::pdfpages::pageImage(bytes, offset);
        if (kind == "cut" || kind == "text") {
            QVERIFY(image.isNull());
            return;
        }
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), source);
        const auto *first = reinterpret_cast<const char *>(image.constBits());
        // The image shares the bytes if its first pixel lies inside their buffer. constBits() and
        // constData() are used because the non-const accessors may detach, and a fresh copy would
        // spoil the answer.
        QCOMPARE(first >= bytes.constData() && first < bytes.constData() + bytes.size(), shares);
    }

    // A channel that answers wrongly, or not at all, gives 0 and nothing.
    void failuresGiveNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no handler") << "none";
        QTest::newRow("an error") << "error";
        QTest::newRow("null") << "null";
        QTest::newRow("a text") << "text";
    }
    // Takes over the runner's channel name on the shared engine, so the app's calls get the row's
    // answer instead of a real one. All three calls must survive it: the two counts fall back to 0
    // and the page to an empty optional.
    void failuresGiveNothing()
    {
        QFETCH(QString, answer);
        {
            kp::MethodChannel channel(m_engine.messenger(), QString::fromLatin1(PdfRenderer::kName));
            if (answer != QLatin1String("none"))
                channel.setMethodCallHandler([answer](const kp::MethodCall &, kp::MethodResult result) {
                    if (answer == QLatin1String("error"))
                        result.error("pdf-failed", "no");
                    else if (answer == QLatin1String("null"))
                        result.success();
                    else
                        result.success(kp::EncodableValue("12"));
                });
            else
                channel.setMethodCallHandler(nullptr);
            const QString path = m_dir.filePath(QStringLiteral("four.pdf"));
            QCOMPARE(await(PdfRenderer::pageCount(path)), 0);
            QVERIFY(!await(PdfRenderer::renderPage(path, 0, 720)));
            QCOMPARE(await(PdfRenderer::closeDocument(path)), 0);
        }
        // Puts the runner's handler back for the rows and tests that follow; the real count of 4
        // proves that it answers again.
        kp::runner::RegisterPdfChannel(&m_engine);
        QCOMPARE(await(PdfRenderer::pageCount(m_dir.filePath(QStringLiteral("four.pdf")))), 4);
    }

    // The width is logical times ratio, rounded and then held between 720 and 2160. So 683.2 at
    // ratio 2 is 1366.4 and gives 1366, while 1600 at 1.5 is 2400 and is lowered to 2160. A width
    // of 0, before any layout, gives the minimum.
    void renderWidth_data()
    {
        QTest::addColumn<double>("logical");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("width");
        QTest::newRow("600 is raised") << 600.0 << 1.0 << 720;
        QTest::newRow("3000 is lowered") << 3000.0 << 1.0 << 2160;
        QTest::newRow("1366.4 rounds down") << 1366.4 << 1.0 << 1366;
        QTest::newRow("half up") << 1000.5 << 1.0 << 1001;
        QTest::newRow("pixel ratio 2") << 683.2 << 2.0 << 1366;
        QTest::newRow("ratio 1.5 over the top") << 1600.0 << 1.5 << 2160;
        QTest::newRow("no width yet") << 0.0 << 1.0 << 720;
    }
    void renderWidth()
    {
        QFETCH(double, logical);
        QFETCH(double, ratio);
        QFETCH(int, width);
        QCOMPARE(PdfRenderer::renderWidth(logical, ratio), width);
    }

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    kp::Engine m_engine;
};

QTEST_MAIN(TestPdfRenderer)
#include "tst_pdf_renderer.moc"
