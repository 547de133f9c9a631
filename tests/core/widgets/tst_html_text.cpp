// Server HTML: a click on a link opens it in the browser, unless the text's
// links are switched off. Through the recording URL launcher. Pictures load
// from the academy alone.
#include "core/widgets/qml_fixture.h"
#include "support/fake_platform.h"
#include "support/net_fixture.h"

#include "core/widgets/widgets.h"
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "framework/service_registry.h"
#include "platform/url_launcher.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

using kp::test::FakeLauncher;

// Each test has its own engine with a recording launcher registered in it, so an address that
// would go to the browser ends up in a list the test can read.
class TestHtmlText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::setUpWidgetsTest(); }
    void init()
    {
        kp::test::resetWidgetsTest();
        m_engine = std::make_unique<kp::Engine>();
        m_launcher = new FakeLauncher;
        m_launcher->followsRules = false;
        // Registered before the scene is made, so the recorder is in place before any text can ask
        // for a link to be opened. The test keeps the bare pointer only to read what was asked.
        m_engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(m_launcher);
        m_scene = std::make_unique<kp::test::QmlScene>();
    }
    void cleanup()
    {
        // The scene goes first, as its items may still reach for the engine's plugins. m_launcher
        // is not used again until init() sets it anew.
        m_scene.reset();
        m_engine.reset();
        KP_CHECK_NO_QML_WARNINGS();
    }

    void clickOnALink_data()
    {
        QTest::addColumn<bool>("followLinks");
        // The addresses the launcher must have been asked for, in order; an empty list means none.
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("links on") << true << QStringList{QStringLiteral("https://example.com/ledger")};
        QTest::newRow("links off") << false << QStringList();
    }
    void clickOnALink()
    {
        QFETCH(bool, followLinks);
        QFETCH(QStringList, opened);
        QQuickItem *text = m_scene->load(
            "HtmlText { width: 300; html: '<a href=\"https://example.com/ledger\">The general ledger</a>' }",
            {{"followLinks", followLinks}});
        QVERIFY(text);
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        // Uses the string form of SIGNAL because linkActivated belongs to the loaded QML type:
        // QQuickItem, the type of the pointer, does not declare it.
        QSignalSpy activated(text, SIGNAL(linkActivated(QString)));
        // Clicks 20 to the right of the text's left edge and halfway down, which lies on the
        // single line of link text.
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                          text->mapToScene({20, text->height() / 2}).toPoint());
        // The signal comes with links off too, so the empty list in that row is the work of
        // followLinks and not of a missed click.
        QCOMPARE(activated.count(), 1); // the click was on the link either way
        QCOMPARE(m_launcher->asked, opened);
    }

    // Links draw in the theme's link colour, also after a switch of theme,
    // never in rich text's own blue.
    void linksTakeTheThemeColour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void linksTakeTheThemeColour()
    {
        QFETCH(QString, mode);
        // Thick, upright strokes at 40 pixels leave many pixels fully covered. Thin text would
        // consist mostly of smoothed edges, which match no exact colour.
        QQuickItem *text = m_scene->load("HtmlText { width: 300; font.pixelSize: 40; font.weight: Font.Black }",
                                         {{"html", "<a href=\"https://example.com\">IIII</a>"}});
        QVERIFY(text);
        // The switch comes after the load, so text that is already there has to change its link
        // colour.
        kp::AppTheme::instance()->setMode(mode);
        // The expected colour comes from the primary colour, adjusted by readable() for the theme
        // in use, not from a fixed value in the test.
        const QColor link = kp::widgets::readable(kp::BvColors::primary(), mode == QLatin1String("dark"));
        // Counts the pixels in the text's area that are close to `colour`: the differences in red,
        // green and blue may add up to 12. Off by 4 in each channel still counts (12), off by 5 in
        // each does not (15). Each call draws and grabs the window afresh, and the loops stop at
        // the image's edge.
        const auto count = [&](const QColor &colour) {
            const QImage image = m_scene->window->grabWindow();
            const QRect area = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).toRect();
            int n = 0;
            for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
                for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n +=
                        qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue())
                        <= 12;
                }
            return n;
        };
        QVERIFY2(count(link) > 20, qPrintable(link.name()));
        // Pure blue is the default link colour of rich text; not one pixel of it may be left.
        QCOMPARE(count(QColor(0, 0, 255)), 0);
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
    }

    // What a picture in server HTML becomes, the academy being
    // https://academy.example.
    void picturesKeptToTheAcademy_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("another origin") << "<p>a<img src=\"http://elsewhere.example/px.gif?who=1\">b</p>"
                                        << "<p>ab</p>";
        // Tag and attribute names match in any case, and single quotes work like double ones. The
        // next row shows that the port is part of the origin: the right host on 8443 is still
        // another origin.
        QTest::newRow("single quotes, upper case") << "<IMG SRC='https://tracker.example/p.png' width=1>"
                                                   << "";
        QTest::newRow("the academy's host on another port") << "<img src=\"https://academy.example:8443/p.png\">"
                                                            << "";
        QTest::newRow("no address") << "<img alt=x>"
                                    << "";
        // An address that is already the academy's comes back unchanged, width included.
        QTest::newRow("the academy's own") << "<img src=\"https://academy.example/u/a.png\" width=\"20\">"
                                           << "<img src=\"https://academy.example/u/a.png\" width=\"20\">";
        // A relative address without quotes comes out absolute and quoted, and its "&amp;" stays
        // escaped, so the result is still valid HTML.
        QTest::newRow("relative, made the academy's") << "<img src=/u/b.png?x=1&amp;y=2>"
                                                      << "<img src=\"https://academy.example/u/b.png?x=1&amp;y=2\">";
        // Only the background attribute goes; the table and its text stay.
        QTest::newRow("a table's background")
            << "<table background=\"http://elsewhere.example/bg.png\"><tr><td>x</td></tr></table>"
            << "<table><tr><td>x</td></tr></table>";
        // The whole style attribute is dropped, not just the address inside it.
        QTest::newRow("a style's picture")
            << "<td style=\"background-image: url(http://elsewhere.example/bg.png)\">x</td>"
            << "<td>x</td>";
        // HTML without pictures comes back exactly as it was, even with its bare "&", so the text
        // is not parsed and written anew.
        QTest::newRow("no pictures at all") << "<b>Debit</b> & credit"
                                            << "<b>Debit</b> & credit";
    }
    void picturesKeptToTheAcademy()
    {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        QCOMPARE(kp::htmlOwnImages(html, QUrl(QStringLiteral("https://academy.example/api/v1"))), shown);
    }

    // Drawn as a screen draws it: the academy's picture is asked for, the
    // other origin never is.
    void onlyTheAcademysPictureLoads()
    {
        kp::test::NetFixture net;
        kp::academy::AcademyServer elsewhere;
        QVERIFY(elsewhere.start());
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixel.save(&buffer, "PNG");
        net.server->on("GET", "/u/own.gif", kp::academy::Reply::text(png, 200, "image/png"));
        elsewhere.on("GET", "/spy.gif", kp::academy::Reply::text(png, 200, "image/png"));
        // release() hands the client over to the registry, so the fixture no longer owns it. This
        // is done before the text is loaded.
        kp::ServiceRegistry::put(net.client.release());
        // The other origin's picture stands first, so waiting for the academy's request gives a
        // stray one time to arrive as well.
        const QString html = QStringLiteral("<p>Read me<img src=\"%1/spy.gif\"><img src=\"/u/own.gif\"></p>")
                                 .arg(elsewhere.origin().toString());
        QQuickItem *text = m_scene->load("HtmlText { width: 300 }", {{"html", html}});
        QVERIFY(text);
        QVERIFY(QTest::qWaitFor([&] { return !net.server->requests("GET", "/u/own.gif").isEmpty(); }, 10000));
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        // Checks the whole log, not just /spy.gif: the other server must not have been contacted
        // at all.
        QVERIFY(elsewhere.requests().isEmpty());
        // Taken down here and not left to cleanup(), because both servers are locals and end with
        // this function.
        m_scene.reset();
        kp::ServiceRegistry::resetForTests();
    }

    // A line box of factor × the font's size, whatever the HTML says.
    void lineHeightFollowsTheFactor()
    {
        QQuickItem *text = m_scene->load("HtmlText { width: 300; font.pixelSize: 20; lineHeightFactor: 1.5 }",
                                         {{"html", "<p>Debit<br>Credit<br>Balance</p>"}});
        QVERIFY(text);
        // Three lines minus one line leaves two line boxes, and whatever height the paragraph adds
        // around its text cancels out. With 20 pixels x 1.5 a box is 30, so a difference of 60 is
        // right; the mean may be off by less than 1.5.
        const qreal three = text->property("contentHeight").toReal();
        text->setProperty("html", QStringLiteral("<p>Debit</p>"));
        const qreal one = text->property("contentHeight").toReal();
        QVERIFY2(qAbs((three - one) / 2 - 30) < 1.5, qPrintable(QString::number((three - one) / 2)));
    }

private:
    // Declared before the scene, so it is also destroyed after it, the same order as in cleanup().
    std::unique_ptr<kp::Engine> m_engine;
    FakeLauncher *m_launcher = nullptr;
    std::unique_ptr<kp::test::QmlScene> m_scene;
};

QTEST_MAIN(TestHtmlText)
#include "tst_html_text.moc"
