/*
 * Loads a QML scene in a real window and checks that the theme singletons, fonts and colours reach
 * QML and the drawn pixels. The application fonts are loaded once for the whole run, while engine,
 * scene and window are built anew in init() for each row and taken down in cleanup(). Tests change
 * brand or mode from C++ and then read properties of the live scene or grab the window as an
 * image. QML warnings gathered along the way fail the test in cleanup().
 */
#include "core/theme/app_theme.h"
#include "core/theme/bv_colors.h"
#include "core/theme/bv_context.h"
#include "support/quick_items.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

using kp::AppTheme;
using kp::BvColors;

namespace {
// Colours drawn by the rasteriser may be off by a step or two.
bool near(QRgb a, QRgb b, int tolerance = 6)
{
    // Each channel may be off by the tolerance on its own. Alpha is not compared.
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}
QString hex(QRgb c)
{
    return QString::number(c, 16);
}
using kp::test::findItem;

} // namespace

class TestThemeQml : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other tests. If it fails, QtTest does not run them, so they may count
    // on both families being there.
    void initTestCase()
    {
        const QStringList families = kp::loadAppFonts();
        QVERIFY2(families.contains(QStringLiteral("Tajawal")), qPrintable(families.join(',')));
        QVERIFY2(families.contains(QStringLiteral("Material Symbols Rounded")), qPrintable(families.join(',')));
        const QStringList all = QFontDatabase::families();
        QVERIFY(all.contains(QStringLiteral("Tajawal")));
        QVERIFY(all.contains(QStringLiteral("Material Symbols Rounded")));
        // More than one style shows that several faces of the family were registered, not just a
        // single file.
        QVERIFY(QFontDatabase::styles(QStringLiteral("Tajawal")).size() >= 2);
        // A second call loads nothing twice.
        QCOMPARE(kp::loadAppFonts(), families);
    }

    // The brand and mode are reset before the scene is created, so its bindings first evaluate
    // with the defaults. The light mode does not look at the system setting, which is therefore
    // not touched.
    void init()
    {
        BvColors::resetForTests();
        AppTheme::instance()->setMode(QStringLiteral("light"));
        m_engine = std::make_unique<QQmlEngine>();
        // Lets imports in the scene find QML modules stored in the program's resources.
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_warnings.clear();
        // Connected before the component is created, so that warnings from loading the scene are
        // caught as well.
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings << e.toString();
        });
        QQmlComponent component(m_engine.get(),
                                QUrl::fromLocalFile(QStringLiteral(KP_TESTS_SOURCE_DIR "/core/theme/theme_scene.qml")));
        // The cast gives null both when creation fails and when the root is not an item. The check
        // below then stops before the root is used.
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(int(m_root->width()), int(m_root->height()));
        // Sets the visual parent only. The window does not own the item, which stays with m_root.
        m_root->setParentItem(m_window->contentItem());
        m_window->show();
        // Rendering needs an exposed window; show() alone does not wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Tears down in reverse of the building order: the item before the window that shows it, and
    // the engine last, as the item's bindings run in it.
    void cleanup()
    {
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
        m_root.reset();
        m_window.reset();
        m_engine.reset();
    }

    void singletonsReachQml()
    {
        QCOMPARE(m_root->property("primary").value<QColor>(), BvColors::primary());
        QCOMPARE(m_root->property("ink").value<QColor>().rgba(), 0xFF0F172Au);
        QCOMPARE(m_root->property("cardRadius").toReal(), 16.0);
        QCOMPARE(m_root->property("titleWeight").toInt(), 800);
        QCOMPARE(m_root->property("titleFamily").toString(), QStringLiteral("Tajawal"));
        QCOMPARE(m_root->property("columns").toInt(), 3);
        QCOMPARE(m_root->property("fit").toInt(), 4);
        QCOMPARE(m_root->property("duration").toString(), QStringLiteral("1h 30m"));
        QCOMPARE(m_root->property("count").toString(), QStringLiteral("1,234,567"));
        QCOMPARE(m_root->property("badge").toString(), QStringLiteral("emoji_events"));
        QCOMPARE(m_root->property("noDate").toString(), QString());
        QCOMPARE(m_root->property("localDate").toString(), QStringLiteral("Jan 5, 2025"));
        QCOMPARE(m_root->property("textDate").toString(), QStringLiteral("Jan 5, 2025 · 12:07 PM"));
        QCOMPARE(m_root->property("noMinutes").toString(), QString());
        QCOMPARE(m_root->property("initials").toString(), QStringLiteral("AL"));
        // Index 1 is the mixed colour between the two brand colours. The expected value is taken
        // from the current brand, so no number has to be kept in step here.
        QCOMPARE(m_root->property("heroMiddle").value<QColor>(), BvColors::heroGradient().colors.at(1));
    }

    void bindingsFollowBrandAndMode()
    {
        // The scene from init() is not loaded again. The new values can only appear if the change
        // signals make its bindings evaluate once more.
        QVERIFY(BvColors::applyBrand(QStringLiteral("#7C3AED"), QStringLiteral("#DB2777")));
        QCOMPARE(m_root->property("primary").value<QColor>().rgba(), 0xFF7C3AEDu);
        QCOMPARE(m_root->property("soft").value<QColor>(), BvColors::withAlpha(QColor(0xFF7C3AED), 0.08));
        AppTheme::instance()->setMode(QStringLiteral("dark"));
        QVERIFY(m_root->property("dark").toBool());
        QCOMPARE(m_root->property("ink").value<QColor>().rgba(), 0xFFE2E8F0u);
        // Both inputs have changed by now: the new brand must survive the mode switch, and the
        // alpha goes from 0.08 to 0.18.
        QCOMPARE(m_root->property("soft").value<QColor>(), BvColors::withAlpha(QColor(0xFF7C3AED), 0.18));
    }

    void fontsResolve()
    {
        auto *icon = findItem(m_root.get(), QStringLiteral("icon_school"));
        QVERIFY(icon);
        // QFontInfo names the font really used, while QFont names the one asked for. A missing
        // family would show up here as its substitute.
        QCOMPARE(QFontInfo(icon->property("font").value<QFont>()).family(), QStringLiteral("Material Symbols Rounded"));
        // The ligature turns the six letters into one square glyph.
        const qreal w = icon->property("contentWidth").toReal();
        // Six separate letters would be wider than the upper limit, and the lower one rules out an
        // empty or missing glyph.
        QVERIFY2(w > 10 && w < 45, qPrintable(QString::number(w)));
        auto *badge = findItem(m_root.get(), QStringLiteral("icon_badge"));
        QVERIFY(badge);
        QVERIFY(badge->property("contentWidth").toReal() < 45);

        auto *heading = findItem(m_root.get(), QStringLiteral("heading"));
        QVERIFY(heading);
        const QFont f = heading->property("font").value<QFont>();
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Tajawal"));
        QCOMPARE(int(f.weight()), 800);

        // A control without a font of its own is in the theme's family too.
        auto *label = findItem(m_root.get(), QStringLiteral("plainLabel"));
        QVERIFY(label);
        const QFont labelFont = label->property("font").value<QFont>();
        // Two different questions: whether the family was passed down to the label, and on the
        // next line whether it resolves to the real font.
        QVERIFY2(labelFont.families().contains(QStringLiteral("Tajawal")), qPrintable(labelFont.toString()));
        QCOMPARE(QFontInfo(labelFont).family(), QStringLiteral("Tajawal"));
        auto *text = findItem(m_root.get(), QStringLiteral("plainText"));
        QVERIFY(text);
        const QFont textFont = text->property("font").value<QFont>();
        QVERIFY2(textFont.families().contains(QStringLiteral("Tajawal")), qPrintable(textFont.toString()));
    }

    // Every weight the theme asks for has a face of its own in the family.
    void weightsHaveTheirFaces_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("style");
        QTest::newRow("400") << 400 << "Regular";
        QTest::newRow("500") << 500 << "Medium";
        QTest::newRow("700") << 700 << "Bold";
        QTest::newRow("800") << 800 << "ExtraBold";
    }
    void weightsHaveTheirFaces()
    {
        QFETCH(int, weight);
        QFETCH(QString, style);
        const QFontInfo info(AppTheme::font(20, weight));
        QCOMPARE(info.family(), QStringLiteral("Tajawal"));
        // The style name belongs to the face that was matched. If a weight had no face, a
        // neighbouring one would be named here.
        QCOMPARE(info.styleName(), style);
    }

    void rendersBrandGradient_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void rendersBrandGradient()
    {
        QFETCH(QString, mode);
        // Mode and brand are set after the scene was built, so the picture also shows whether the
        // drawn gradient follows a change.
        AppTheme::instance()->setMode(mode);
        BvColors::applyBrand(QStringLiteral("#0F2C4C"), QStringLiteral("#0E7C7B"));
        const QImage shot = m_window->grabWindow(); // polishes and draws the scene as it is now
        QVERIFY(!shot.isNull());
        // Pictures are written only when this variable names a folder. The result of save() is not
        // checked, so a failed write does not fail the test.
        if (const QByteArray dir = qgetenv("KP_THEME_SHOTS_DIR"); !dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/theme_") + mode + QStringLiteral(".png"));

        auto *hero = findItem(m_root.get(), QStringLiteral("hero"));
        QVERIFY(hero);
        const qreal dpr = shot.devicePixelRatio();
        // Item coordinates are logical and the image is in device pixels: with a ratio of 2 the
        // point (4, 8) is read at (8, 16). The points are taken in the window, so the hero must
        // sit at its top left corner.
        const auto at = [&](qreal x, qreal y) { return shot.pixel(int(x * dpr), int(y * dpr)); };
        // Corner to corner: top-left is the primary, bottom-right the second colour.
        const QRgb topLeft = at(1, 1);
        // Two units in from the edge, so that the sample stays inside the hero.
        const QRgb bottomRight = at(hero->width() - 2, hero->height() - 2);
        QVERIFY2(near(topLeft, BvColors::primary().rgb()), qPrintable(hex(topLeft)));
        QVERIFY2(near(bottomRight, BvColors::primary2().rgb()), qPrintable(hex(bottomRight)));
        // Elsewhere the colour is that of the point's projection on the diagonal.
        const qreal w = hero->width(), h = hero->height();
        const qreal x = w - 2, y = 1;
        const QRgb topRight = at(x, y);
        // Projects the point on the diagonal as a fraction of its length. In a box of 200 x 100
        // the point (198, 1) gives (198 x 200 + 1 x 100) / (200 x 200 + 100 x 100) = 0.794.
        const QColor expected = BvColors::heroGradient().at((x * w + y * h) / (w * w + h * h));
        QVERIFY2(near(topRight, expected.rgb()), qPrintable(hex(topRight) + " vs " + hex(expected.rgb())));

        // Eight units below the hero lies the plain page. A flat colour has no gradient steps,
        // hence the tighter tolerance of 2.
        const QRgb page = at(4, hero->height() + 8);
        QVERIFY2(near(page, kp::BvPalette::of(mode == QLatin1String("dark")).background.rgb(), 2),
                 qPrintable(hex(page)));
    }

    // A server text with an emoji draws the emoji (in colour), never a box,
    // whichever way the text picks its font.
    void emojiDrawInColour_data()
    {
        // Each row is a piece of QML that must end with its own closing brace, because the test
        // inserts more properties in front of it.
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("control in the theme's font") << QByteArray("Label { font.pixelSize: 40 }");
        QTest::newRow("text in the application font") << QByteArray("Text { font.pixelSize: 40 }");
        QTest::newRow("text in the theme family")
            << QByteArray("Text { font.family: \"Tajawal\"; font.pixelSize: 40 }");
        QTest::newRow("bold title") << QByteArray(
            "Text { font.family: \"Tajawal\"; font.weight: 800; font.pixelSize: 40 }");
    }
    void emojiDrawInColour()
    {
        QFETCH(QByteArray, item);
        // The rectangle is left open on purpose and gets its brace only after the insertion below.
        QByteArray qml =
            "import QtQuick\nimport QtQuick.Controls\nRectangle { width: 240; height: 80; color: \"white\"\n";
        qml += item;
        // The last brace so far is the item's own, so the properties land inside the item; the
        // leading semicolon parts them from its last one. The doubled backslashes leave the
        // escapes to QML, which joins the two halves into one emoji.
        qml.insert(qml.lastIndexOf('}'), "; objectName: \"sample\"; color: \"black\"; text: \"Hi \\uD83D\\uDC4B\" ");
        qml += "\n}\n";
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/tests/theme/emoji.qml")));
        std::unique_ptr<QQuickItem> scene(qobject_cast<QQuickItem *>(component.create()));
        // The assembled source is added to the message, since a mistake in it cannot be looked up
        // in any file.
        QVERIFY2(scene, qPrintable(component.errorString() + QString::fromUtf8(qml)));
        QQuickWindow window;
        window.resize(240, 80);
        scene->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grabWindow();
        QVERIFY(!shot.isNull());
        if (const QByteArray dir = qgetenv("KP_THEME_SHOTS_DIR"); !dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/emoji_")
                      + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + QStringLiteral(".png"));
        // The text is black on white: only the emoji brings colour.
        int coloured = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Black, white and the greys between them have saturation 0 and never count, nor
                // does the outline of a missing-glyph box. The limits, on a scale to 255, also
                // leave out pale and dark tints.
                if (c.hsvSaturation() > 120 && c.value() > 120)
                    ++coloured;
            }
        // A hundred pixels is little for a glyph of size 40 but more than a few stray coloured
        // ones.
        QVERIFY2(coloured > 100, qPrintable(QString::number(coloured)));
    }

private:
    // Members are destroyed in reverse order of declaration, so item, window and engine go in the
    // order cleanup() uses. Keep the engine first.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    // Filled by the handler connected in init(), emptied there before each scene and judged in
    // cleanup().
    QStringList m_warnings;
};

QTEST_MAIN(TestThemeQml)
#include "tst_theme_qml.moc"
