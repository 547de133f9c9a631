// Server HTML: a click on a link opens it in the browser, unless the text's
// links are switched off. Through the recording URL launcher.
#include "core/widgets/qml_fixture.h"
#include "support/fake_platform.h"

#include "core/widgets/widgets.h"
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "platform/url_launcher.h"

#include <QSignalSpy>

using kp::test::FakeLauncher;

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
        m_engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(m_launcher);
        m_scene = std::make_unique<kp::test::QmlScene>();
    }
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
        KP_CHECK_NO_QML_WARNINGS();
    }

    void clickOnALink_data()
    {
        QTest::addColumn<bool>("followLinks");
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
        QSignalSpy activated(text, SIGNAL(linkActivated(QString)));
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                          text->mapToScene({20, text->height() / 2}).toPoint());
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
        QQuickItem *text = m_scene->load("HtmlText { width: 300; font.pixelSize: 40; font.weight: Font.Black }",
                                         {{"html", "<a href=\"https://example.com\">IIII</a>"}});
        QVERIFY(text);
        kp::AppTheme::instance()->setMode(mode);
        const QColor link = kp::widgets::readable(kp::BvColors::primary(), mode == QLatin1String("dark"));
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
        QCOMPARE(count(QColor(0, 0, 255)), 0);
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
    }

    // A line box of factor × the font's size, whatever the HTML says.
    void lineHeightFollowsTheFactor()
    {
        QQuickItem *text = m_scene->load("HtmlText { width: 300; font.pixelSize: 20; lineHeightFactor: 1.5 }",
                                         {{"html", "<p>Debit<br>Credit<br>Balance</p>"}});
        QVERIFY(text);
        const qreal three = text->property("contentHeight").toReal();
        text->setProperty("html", QStringLiteral("<p>Debit</p>"));
        const qreal one = text->property("contentHeight").toReal();
        QVERIFY2(qAbs((three - one) / 2 - 30) < 1.5, qPrintable(QString::number((three - one) / 2)));
    }

private:
    std::unique_ptr<kp::Engine> m_engine;
    FakeLauncher *m_launcher = nullptr;
    std::unique_ptr<kp::test::QmlScene> m_scene;
};

QTEST_MAIN(TestHtmlText)
#include "tst_html_text.moc"
