// The helpers beside the components: toasts, the text sheet, HTML previews
// and link opening from server HTML.
#include "core/widgets/qml_fixture.h"

#include "core/theme/app_theme.h"
#include "core/theme/bv_colors.h"
#include "core/theme/bv_context.h"
#include "core/widgets/theme.h"
#include "core/widgets/ui.h"
#include "core/widgets/widgets.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "support/await.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>

#include <cmath>

namespace {
// WCAG 2 contrast of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    // Each channel goes back from sRGB to linear light first, with the straight segment for the
    // darkest values and the power curve above it. The three weights add up to 1, so white has
    // luminance 1 and black 0.
    const auto lum = [](const QColor &c) {
        const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    // Putting the lighter colour on top makes the order of the arguments irrelevant and keeps the
    // ratio at 1 or more. Black against white gives 1.05 / 0.05 = 21. Alpha is ignored, so a
    // translucent colour has to go through blend() first.
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
// Lays a translucent colour over an opaque one, channel by channel, and returns an opaque colour.
// With a top alpha of 0.25, a red of 1 over a red of 0 gives 0.25. The alpha of the lower colour
// is not looked at.
QColor blend(const QColor &top, const QColor &bottom)
{
    const double t = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * t + bottom.redF() * (1 - t)),
                            float(top.greenF() * t + bottom.greenF() * (1 - t)),
                            float(top.blueF() * t + bottom.blueF() * (1 - t)));
}
} // namespace

// Qt Test runs init() and cleanup() around every data row, so a row starts with an empty service
// registry and puts in its own overlay host when it needs one. Theme mode and brand colour are
// global as well, and the tests that change them set them back themselves.
class TestWidgetHelpers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::setUpWidgetsTest(); }
    void init()
    {
        kp::test::resetWidgetsTest();
        // A host left in the registry would receive the toast that toastsReplaceEachOther() sends
        // while it expects none to be there.
        kp::ServiceRegistry::resetForTests();
    }
    void cleanup()
    {
        // The services go first, so the check for QML warnings runs after they have been dropped.
        kp::ServiceRegistry::resetForTests();
        KP_CHECK_NO_QML_WARNINGS();
    }

    void htmlPreview_data()
    {
        // A QVariant column lets a row hold no value at all, which a QString column could not tell
        // from an empty text.
        QTest::addColumn<QVariant>("html");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("preview");
        const QString hello = QStringLiteral("<p>Hello <b>world</b></p>");
        // The limit counts visible characters, not tags, and the ellipsis comes on top of it: a
        // limit of 5 gives five letters plus the ellipsis.
        QTest::newRow("cut") << QVariant(hello) << 5 << QStringLiteral("Hello\u2026");
        // The text has exactly 11 characters, so nothing is cut and no ellipsis is added. With 10
        // in the next row the cut falls inside the word.
        QTest::newRow("fits exactly") << QVariant(hello) << 11 << "Hello world";
        QTest::newRow("one short") << QVariant(hello) << 10 << QStringLiteral("Hello worl\u2026");
        QTest::newRow("none") << QVariant() << 110 << "";
        // Runs of line breaks, tabs and spaces shrink to one space, and the ends are trimmed.
        QTest::newRow("white space") << QVariant("<div>\n  a \t b </div>") << 110 << "a b";
        // Tags are removed but entities are not decoded, so the preview is still HTML source and
        // not plain text.
        QTest::newRow("entities kept") << QVariant("Tom &amp; Jerry") << 110 << "Tom &amp; Jerry";
    }
    void htmlPreview()
    {
        QFETCH(QVariant, html);
        QFETCH(int, max);
        QFETCH(QString, preview);
        // The C++ function takes an optional and the QML wrapper a plain QVariant. An invalid
        // variant stands for no value in both, and both must give the same preview.
        const std::optional<QString> input = html.isValid() ? std::optional<QString>(html.toString()) : std::nullopt;
        QCOMPARE(kp::htmlPreview(input, max), preview);
        kp::WidgetsQml qml;
        QCOMPARE(qml.htmlPreview(html, max), preview);
    }

    void svgTitle_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        // The markup is percent-escaped here, so it has to be decoded before the text element can
        // be found.
        QTest::newRow("escaped") << "data:image/svg+xml;utf8,%3Csvg%3E%3Ctext%3EIntro%3C%2Ftext%3E%3C%2Fsvg%3E"
                                 << "Intro";
        QTest::newRow("first of two") << "data:image/svg+xml,<svg><text>One</text><text>Two</text></svg>"
                                      << "One";
        // The part before the markup holds a comma of its own, so cutting at the first comma would
        // leave a stray piece in front of the svg element.
        QTest::newRow("last comma piece") << "data:image/svg+xml;charset=utf-8,x,<svg><text>B</text></svg>"
                                          << "B";
        QTest::newRow("no text") << "data:image/svg+xml,<svg></svg>"
                                 << "";
        // The text element is there, but the media type is not SVG, so the result is empty.
        QTest::newRow("not svg") << "data:image/png;base64,<text>X</text>"
                                 << "";
        QTest::newRow("network") << "https://x.test/a.svg"
                                 << "";
        // The last escape is cut short and cannot be decoded. The title must still be found in the
        // rest of the address.
        QTest::newRow("bad escape") << "data:image/svg+xml,%E0%A4%A<text>Ok</text>"
                                    << "Ok";
    }
    void svgTitle()
    {
        QFETCH(QString, address);
        QFETCH(QString, title);
        QCOMPARE(kp::widgets::svgTitle(address), title);
    }

    // A new toast replaces the one shown; outcomes carry their kind.
    void toastsReplaceEachOther()
    {
        // Without an overlay host the call is harmless.
        kp::showToast(QStringLiteral("lost"));

        // From here on showToast() finds this host through the registry; the test passes it to
        // neither call.
        auto *overlays = kp::ServiceRegistry::put<kp::Overlays>(new kp::Overlays());
        kp::showToast(QStringLiteral("Saved"));
        QVERIFY(overlays->isToastVisible());
        QCOMPARE(overlays->toastText(), QStringLiteral("Saved"));
        QVERIFY(!overlays->isToastError());
        // The serial is remembered instead of compared with a fixed number, so the check below
        // only asks that the second toast counts as exactly one new toast, although the first was
        // still showing.
        const int serial = overlays->toastSerial();

        // QML's entry lands in the same place.
        kp::Ui::toast(QStringLiteral("Server error (500)"), true);
        QCOMPARE(overlays->toastText(), QStringLiteral("Server error (500)"));
        QVERIFY(overlays->isToastError());
        QCOMPARE(overlays->toastSerial(), serial + 1);
        // The toast goes away by itself after its time. The macro keeps the event loop running
        // while it waits, and the extra 1500 ms leave room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!overlays->isToastVisible(), kp::Overlays::toastMilliseconds + 1500);
    }

    // The copy lands on the clipboard, an empty text too, and says what the
    // caller asked it to say.
    void copyPutsTheTextOnTheClipboard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::newRow("link") << "https://academy.test/r/AB12"
                              << "Link copied";
        QTest::newRow("empty text") << ""
                                    << "Link copied";
        // An empty toast text means that the copy is made silently.
        QTest::newRow("no toast") << "TRK-77"
                                  << "";
    }
    void copyPutsTheTextOnTheClipboard()
    {
        QFETCH(QString, text);
        QFETCH(QString, toast);
        auto *overlays = kp::ServiceRegistry::put<kp::Overlays>(new kp::Overlays());
        // Known content is put there first; otherwise the row with the empty text would pass even
        // if the copy did nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("what was there"));
        QVERIFY(kp::Ui::copy(text, toast));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        // The host is new for each row, so a visible toast can only come from this copy.
        QCOMPARE(overlays->isToastVisible(), !toast.isEmpty());
        if (!toast.isEmpty())
            QCOMPARE(overlays->toastText(), toast);
    }

    void editTextSheet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QVariant>("result"); // invalid: none
        // The typed text is trimmed before it is compared with the initial one, so added spaces
        // alone are no change and give no result.
        QTest::newRow("same after trim") << "  Note  " << true << QVariant();
        // Clearing the text gives no result either, so a caller cannot use this sheet to receive
        // an empty text.
        QTest::newRow("emptied") << "   " << true << QVariant();
        QTest::newRow("changed") << " New note " << true << QVariant("New note");
        // The typed text of this row goes nowhere, because dismiss() takes only the id.
        QTest::newRow("dismissed") << "Other" << false << QVariant();
    }
    void editTextSheet()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QFETCH(QVariant, result);
        auto *overlays = kp::ServiceRegistry::put<kp::Overlays>(new kp::Overlays());
        // The sheet must be open by the time the call returns, as the modal is read on the next
        // line, before the task is awaited.
        auto task = kp::editTextSheet(QStringLiteral("Note"), QStringLiteral("Edit note"));
        const QVariantMap modal = overlays->modal();
        QCOMPARE(modal.value("kind").toString(), QStringLiteral("text"));
        QCOMPARE(modal.value("title").toString(), QStringLiteral("Edit note"));
        QCOMPARE(modal.value("initial").toString(), QStringLiteral("Note"));
        // Finishing and dismissing both name the sheet by this id, so it is read from the modal
        // that is open now.
        const int id = modal.value("id").toInt();
        if (saved)
            overlays->finishTextEdit(id, typed, true);
        else
            overlays->dismiss(id);
        // The answer is given before the wait starts. Awaiting first would block, since nothing
        // else here closes the sheet.
        const std::optional<QString> text = kp::test::await(std::move(task));
        QCOMPARE(text.has_value(), result.isValid());
        if (text)
            QCOMPARE(*text, result.toString());
    }

    // QML gets the result through a callback: the text, or null.
    void editTextSheetFromQml()
    {
        auto *overlays = kp::ServiceRegistry::put<kp::Overlays>(new kp::Overlays());
        // The engine is declared before the JavaScript values and so outlives them; they are tied
        // to it.
        QQmlEngine engine;
        kp::WidgetsQml widgets;
        kp::WidgetsQml *qml = &widgets;
        QJSValue seen = engine.newArray();
        // The script pushes into the same array that this test holds, so results can be read here
        // without further calls into the engine.
        engine.globalObject().setProperty("seen", seen);
        // The outer parentheses make this an expression, so evaluate() returns the function
        // itself.
        const QJSValue done = engine.evaluate("(function (t) { seen.push(t); })");
        qml->editTextSheet(QStringLiteral("Note"), QStringLiteral("Edit note"), done);
        overlays->finishTextEdit(overlays->modal().value("id").toInt(), QStringLiteral("Better note"), true);
        // The callback may come only once the event loop has run, hence the retrying comparison.
        QTRY_COMPARE(seen.property("length").toInt(), 1);
        QCOMPARE(seen.property(0).toString(), QStringLiteral("Better note"));
        // The second sheet is a new modal, so its id is read again below. The array keeps growing,
        // which also shows that the first callback did not run twice.
        qml->editTextSheet(QStringLiteral("Note"), QStringLiteral("Edit note"), done);
        overlays->dismiss(overlays->modal().value("id").toInt());
        QTRY_COMPARE(seen.property("length").toInt(), 2);
        QVERIFY(seen.property(1).isNull());
    }

    void picturesNeedAnAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("usable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
        // The scheme is matched without regard to case.
        QTest::newRow("data upper") << "DATA:image/png;base64,AAAA" << false;
        QTest::newRow("https") << "https://x.test/a.png" << true;
    }
    void picturesNeedAnAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, usable);
        QCOMPARE(kp::widgets::isPictureAddress(address), usable);
    }

    // Columns of at least the smallest width, 1 to 10 and no more than the
    // cards; no card is wider than the largest width, however few there are.
    void railLayout_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("minWidth");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cellWidth");
        // Three columns would be (1000 - 24) / 3 = 325.3 wide, so the largest width of 260
        // applies.
        QTest::newRow("fewer cards than fit: capped") << 1000.0 << 3 << 12.0 << 200.0 << 260.0 << 3 << 260.0;
        QTest::newRow("fewer cards than fit, under the cap")
            << 1000.0 << 3 << 12.0 << 200.0 << 400.0 << 3 << (1000.0 - 24) / 3;
        // Four columns need 4 * 200 + 3 * 12 = 836 and five need 1048, so four fit. Each gets
        // (1000 - 36) / 4 = 241.
        QTest::newRow("wrapping, under the cap") << 1000.0 << 9 << 12.0 << 200.0 << 260.0 << 4 << 241.0;
        QTest::newRow("wrapping, capped") << 1000.0 << 9 << 12.0 << 200.0 << 220.0 << 4 << 220.0;
        QTest::newRow("exactly as many as fit: capped") << 1000.0 << 4 << 12.0 << 200.0 << 220.0 << 4 << 220.0;
        QTest::newRow("one card") << 1000.0 << 1 << 12.0 << 200.0 << 260.0 << 1 << 260.0;
        // A largest width of 0 means no limit: (1000 - 12) / 2 = 494.
        QTest::newRow("no largest width") << 1000.0 << 2 << 12.0 << 200.0 << 0.0 << 2 << 494.0;
        // Two columns have one gap between them: 200 + 12 + 200 = 412 fits exactly. One unit less,
        // in the next row, leaves a single column, capped at 300.
        QTest::newRow("gap counts once per column") << 412.0 << 5 << 12.0 << 200.0 << 300.0 << 2 << 200.0;
        QTest::newRow("one short of two columns") << 411.0 << 5 << 12.0 << 200.0 << 300.0 << 1 << 300.0;
        // One column is kept even where the smallest width does not fit, and the card shrinks to
        // the 120 there is.
        QTest::newRow("narrower than one card") << 120.0 << 1 << 12.0 << 200.0 << 260.0 << 1 << 120.0;
        // By width alone 50 columns would fit, since 50 * 50 + 49 * 10 = 2990. The limit of ten
        // wins and gives 291 each.
        QTest::newRow("at most ten") << 3000.0 << 40 << 10.0 << 50.0 << 400.0 << 10 << (3000.0 - 90) / 10;
        QTest::newRow("no width") << 0.0 << 3 << 12.0 << 200.0 << 260.0 << 1 << 0.0;
        // A negative width counts as 0, so a card width is not negative.
        QTest::newRow("negative width") << -40.0 << 3 << 12.0 << 200.0 << 260.0 << 1 << 0.0;
        // Without cards there are no columns at all, the one case below the usual minimum of one.
        QTest::newRow("no cards") << 1000.0 << 0 << 12.0 << 200.0 << 260.0 << 0 << 0.0;
        // With no gap and no smallest width there is nothing to divide the space by, so the limit
        // of ten decides. Each column could be 100 wide and is capped at 90.
        QTest::newRow("no smallest width") << 1000.0 << 12 << 0.0 << 0.0 << 90.0 << 10 << 90.0;
    }
    void railLayout()
    {
        QFETCH(double, available);
        QFETCH(int, count);
        QFETCH(double, gap);
        QFETCH(double, minWidth);
        QFETCH(double, maxWidth);
        QFETCH(int, columns);
        QFETCH(double, cellWidth);
        const kp::widgets::RailLayout layout = kp::widgets::railLayout(available, count, gap, minWidth, maxWidth);
        QCOMPARE(layout.columns, columns);
        // QCOMPARE allows doubles a small relative difference, which the row with thirds relies
        // on. An expected 0 has to be met exactly.
        QCOMPARE(layout.cellWidth, cellWidth);
    }

    // The focus ring keeps 3 : 1 against everything it sits on: the page,
    // cards and text fields, and a selected row's tint, in both themes and
    // for a brand colour that is itself too faint or too dark.
    void focusRingContrast_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("surface");
        // Four brands, two themes and four surfaces make 32 rows. The empty brand keeps the
        // built-in colours and is named default in the row title.
        for (const char *brand : {"", "#FDE047", "#0B1B33", "#777777"})
            for (bool dark : {false, true})
                for (const char *surface : {"page", "card", "selected on page", "selected on card"})
                    QTest::addRow("%s %s, %s", *brand ? brand : "default", dark ? "dark" : "light", surface)
                        << brand << dark << surface;
    }
    void focusRingContrast()
    {
        QFETCH(QString, brand);
        QFETCH(bool, dark);
        QFETCH(QString, surface);
        kp::BvColors::resetForTests();
        if (!brand.isEmpty())
            QVERIFY(kp::BvColors::applyBrand(brand, brand));
        kp::AppTheme::instance()->setMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // The palette is read after the brand and the mode are set, so surfaces and ring belong to
        // the same state.
        const kp::BvPalette palette = kp::BvPalette::of(dark);
        const QColor under = surface.endsWith(QLatin1String("page")) ? palette.background : palette.card;
        // The tint of a selected row is translucent, so it is laid over its surface first;
        // contrast() needs the colour that is really seen.
        const QColor background =
            surface.startsWith(QLatin1String("selected")) ? blend(kp::BvContext::softPrimaryFor(dark), under) : under;
        const QColor ring = kp::Theme().focusRing();
        // Mode and brand are put back before the comparisons, because a failing one leaves the
        // function at once and would pass its dark theme on to later tests.
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        kp::BvColors::resetForTests();
        // A translucent ring would look weaker than the ratio computed from its plain channels.
        QCOMPARE(ring.alphaF(), 1.0);
        const double ratio = contrast(ring, background);
        QVERIFY2(ratio >= 3.0,
                 qPrintable(QStringLiteral("%1 on %2: %3").arg(ring.name(), background.name()).arg(ratio)));
    }

    // Status colours read as text, 4.5 : 1 or more, on the page, on a card
    // and on their own soft fill; the soft fill stands apart from the card.
    // Both follow a switch of theme.
    void statusColours_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("dark");
        for (const char *role : {"success", "warning", "info", "danger", "blueGrey"})
            for (bool dark : {false, true})
                QTest::addRow("%s %s", role, dark ? "dark" : "light") << role << dark;
    }
    void statusColours()
    {
        QFETCH(QString, role);
        QFETCH(bool, dark);
        kp::AppTheme::instance()->setMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        kp::Theme theme;
        const QMetaObject *meta = theme.metaObject();
        // The role is the stem of two property names: success gives successColor and
        // successSoftColor. An unknown name gives index -1 and an invalid property, which the
        // check below reports by role.
        const QMetaProperty colourProperty = meta->property(meta->indexOfProperty(qPrintable(role + "Color")));
        const QMetaProperty softProperty = meta->property(meta->indexOfProperty(qPrintable(role + "SoftColor")));
        QVERIFY2(colourProperty.isValid() && softProperty.isValid(), qPrintable(role));
        // QML bindings re-evaluate only when a notify signal exists, so without one the colours
        // would stay as they were after a switch of theme.
        QVERIFY(colourProperty.hasNotifySignal() && softProperty.hasNotifySignal());
        const QColor colour = colourProperty.read(&theme).value<QColor>();
        const QColor soft = softProperty.read(&theme).value<QColor>();
        // The same Theme object is read again in the other mode, which shows that it looks the
        // colour up each time and does not keep the first one.
        kp::AppTheme::instance()->setMode(dark ? QStringLiteral("light") : QStringLiteral("dark"));
        const QColor otherColour = colourProperty.read(&theme).value<QColor>();
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));

        QVERIFY(otherColour != colour);
        QCOMPARE(colour.alphaF(), 1.0);
        QCOMPARE(soft.alphaF(), 1.0);
        const kp::BvPalette palette = kp::BvPalette::of(dark);
        for (const QColor &under : {palette.background, palette.card, soft}) {
            const double ratio = contrast(colour, under);
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1 on %2: %3").arg(colour.name(), under.name()).arg(ratio)));
        }
        // The bar is low on purpose of visibility only: the fill must differ from the card, while
        // the text on it is held to 4.5 above.
        QVERIFY2(contrast(soft, palette.card) >= 1.04, qPrintable(soft.name()));
        // Drawn as a fill, its label takes onColor and reads too.
        const QColor label = theme.onColor(colour);
        // The mode is light again by now, so for the dark rows too the label has to suit the fill
        // itself and not the current theme.
        QVERIFY2(contrast(label, colour) >= 4.5, qPrintable(label.name() + " on " + colour.name()));
    }
};

// The clipboard needs a GUI application object, which this macro creates.
QTEST_MAIN(TestWidgetHelpers)
#include "tst_widget_helpers.moc"
