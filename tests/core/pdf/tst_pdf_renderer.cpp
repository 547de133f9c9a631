// The app's side of the runner's PDF channel, over the runner's own channel
// code registered on a test engine as the runner does: page counts and
// pages of PDFs the test makes, and 0 or nothing for every kind of failure.
#include "core/pdf/pdf_renderer.h"
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "runner/device_channel.h"
#include "runner/pdf_channel.h"
#include "support/await.h"
#include "support/pdf_fixtures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using kp::PdfRenderer;
using kp::test::await;

class TestPdfRenderer : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("past the end") << "four.pdf" << 4 << 0;
        QTest::newRow("locked") << "locked.pdf" << 0 << 0;
        QTest::newRow("broken") << "broken.pdf" << 0 << 0;
    }
    void renderPage()
    {
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(int, width);
        const std::optional<QByteArray> png = await(PdfRenderer::renderPage(m_dir.filePath(file), page, width));
        if (width == 0) {
            QVERIFY(!png);
            return;
        }
        QVERIFY(png);
        const QImage image = QImage::fromData(*png, "PNG");
        QCOMPARE(image.width(), width);
        QVERIFY(image.height() > width); // an upright A6 page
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
        kp::runner::RegisterPdfChannel(&m_engine);
        QCOMPARE(await(PdfRenderer::pageCount(m_dir.filePath(QStringLiteral("four.pdf")))), 4);
    }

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
    QTemporaryDir m_dir;
    kp::Engine m_engine;
};

QTEST_MAIN(TestPdfRenderer)
#include "tst_pdf_renderer.moc"
