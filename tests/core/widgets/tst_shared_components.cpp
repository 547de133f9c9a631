// The kit's blocks and controls: cards, badges, buttons, the empty and error
// views, the section header, text fields and tiles.
#include "core/widgets/qml_fixture.h"
#include "support/colours.h"

#include "core/theme/bv_context.h"
#include "core/widgets/widgets.h"

#include <QSignalSpy>

using kp::test::contrast;
using kp::test::findItem;
using kp::test::over;
using kp::test::shown;

// Every test loads its component into a fresh scene, finds the parts by object name and changes
// properties on the live item to see the parts follow. The theme and the translation table are
// singletons that outlive the scene, so a test that changes them affects shared state, and some
// tests put it back themselves.
class TestSharedComponents : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::setUpWidgetsTest(); }
    void init()
    {
        kp::test::resetWidgetsTest();
        m_scene = std::make_unique<kp::test::QmlScene>();
    }
    void cleanup()
    {
        // Destroying the scene before the check lets warnings from its teardown count against the
        // test that caused them.
        m_scene.reset();
        KP_CHECK_NO_QML_WARNINGS();
    }

    // Whether the button reacts follows enabled and loading; while loading
    // only the spinner shows.
    void gradientButtonStates_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("reacts");
        // The loading row keeps enabled true, so there it is loading alone that stops the button
        // from reacting.
        QTest::newRow("enabled") << true << false << true;
        QTest::newRow("loading") << true << true << false;
        QTest::newRow("no action") << false << false << false;
    }
    void gradientButtonStates()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, loading);
        QFETCH(bool, reacts);
        QQuickItem *button = m_scene->load("GradientButton { width: 200; label: 'Enrol now'; icon: 'school' }",
                                           {{"enabled", enabled}, {"loading", loading}});
        QVERIFY(button);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        QCOMPARE(button->property("active").toBool(), reacts);
        // The button is 200 wide, so 100 is its middle; 25 down has to fall within the height the
        // button gives itself. The click is sent in every row, also where it must have no effect.
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, button->mapToScene({100, 25}).toPoint());
        QCOMPARE(clicked.count(), reacts ? 1 : 0);
        QCOMPARE(shown(findItem(button, "gradientButtonSpinner")), loading);
        auto *control = findItem(button, "gradientButtonControl");
        QVERIFY(control);
        // The label stays on the control in all three rows, even while loading, when the spinner
        // is what shows.
        QCOMPARE(control->property("text").toString(), QStringLiteral("Enrol now"));
    }

    void emptyStateShowsHintAndAction()
    {
        QQuickItem *empty = m_scene->load(
            "EmptyState { width: 320; icon: 'menu_book'; title: 'No courses yet'; message: 'Browse the catalogue.' }");
        QVERIFY(empty);
        QCOMPARE(findItem(empty, "emptyTitle")->property("text").toString(), QStringLiteral("No courses yet"));
        QVERIFY(shown(findItem(empty, "emptyMessage")));
        QCOMPARE(findItem(empty, "emptyMessage")->property("text").toString(), QStringLiteral("Browse the catalogue."));
        // No actionLabel has been set yet, and without one the view shows no button.
        QVERIFY(!shown(findItem(empty, "emptyAction")));

        // A label without an action: a disabled button.
        empty->setProperty("actionLabel", QStringLiteral("Browse"));
        QQuickItem *action = findItem(empty, "emptyAction");
        QVERIFY(shown(action));
        QVERIFY(!action->property("active").toBool());
        // Two properties work together here: the label decides whether the button is shown,
        // actionEnabled whether it is active. Setting only the label is not enough to make it
        // pressable.
        empty->setProperty("actionEnabled", true);
        QVERIFY(action->property("active").toBool());

        // A message emptied on the live item hides its text item again, not only one that was left
        // out at the load.
        empty->setProperty("message", QString());
        QVERIFY(!shown(findItem(empty, "emptyMessage")));
    }

    void errorStateRetries()
    {
        QQuickItem *error = m_scene->load("ErrorState { width: 320; message: 'Server error (500)' }");
        QVERIFY(error);
        // The error view has parts with the same object names as the empty view, emptyTitle,
        // emptyMessage and emptyAction, so renaming them there breaks the lookups here too.
        QCOMPARE(findItem(error, "emptyTitle")->property("text").toString(), QStringLiteral("Something went wrong"));
        QCOMPARE(findItem(error, "emptyMessage")->property("text").toString(), QStringLiteral("Server error (500)"));
        QCOMPARE(error->property("icon").toString(), QStringLiteral("wifi_off"));
        // Without a retry there is no button at all.
        QVERIFY(!shown(findItem(error, "emptyAction")));

        error->setProperty("retryable", true);
        QSignalSpy retry(error, SIGNAL(retry()));
        QQuickItem *action = findItem(error, "emptyAction");
        QVERIFY(shown(action));
        QCOMPARE(action->property("label").toString(), QStringLiteral("Try again"));
        // The button became visible just before, when retryable was set. Its width, height and
        // place are read for the click, so a frame has to pass first.
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                          action->mapToScene({action->width() / 2, action->height() / 2}).toPoint());
        QCOMPARE(retry.count(), 1);
    }

    void translatedTextsFollowTheLanguage()
    {
        // The table is filled before the load but the language is switched after it, so the texts
        // have to change on an item that already exists. A component that translated its text only
        // once, when created, would fail here.
        kp::TranslationTable::instance()->setTable(
            QStringLiteral("ar"), {{QStringLiteral("Something went wrong"), QStringLiteral("حدث خطأ ما")},
                                   {QStringLiteral("Try again"), QStringLiteral("حاول مرة أخرى")}});
        QQuickItem *error = m_scene->load("ErrorState { width: 320; message: 'x'; retryable: true }");
        QVERIFY(error);
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
        QCOMPARE(findItem(error, "emptyTitle")->property("text").toString(), QStringLiteral("حدث خطأ ما"));
        QCOMPARE(findItem(error, "emptyAction")->property("label").toString(), QStringLiteral("حاول مرة أخرى"));
        // The table is a singleton, so the two entries are taken out again for the tests that
        // follow.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), {});
    }

    void cardTapsOnlyWhenTappable()
    {
        QQuickItem *card =
            m_scene->load("BvCard { width: 200; height: 100; accessibleName: 'Open course'; Text { text: 'Course' } }");
        QVERIFY(card);
        QSignalSpy tapped(card, SIGNAL(tapped()));
        // The middle of the 200 by 100 card. The same point is pressed before and after tappable
        // is set, so the property is the only thing that differs between the two clicks.
        const QPoint centre = card->mapToScene({100, 50}).toPoint();
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centre);
        QCOMPARE(tapped.count(), 0);
        card->setProperty("tappable", true);
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centre);
        QCOMPARE(tapped.count(), 1);
        // The card was loaded without a padding, so this is its default.
        QCOMPARE(card->property("padding").toReal(), 16.0);
    }

    void badgeTintsItsColour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qreal>("alpha");
        // The tint is stronger in the dark theme. The two values lie 0.08 apart, well beyond the
        // tolerance of 0.01 used below, so a badge that ignored the theme would fail one of the
        // rows.
        QTest::newRow("light") << "light" << 0.12;
        QTest::newRow("dark") << "dark" << 0.2;
    }
    void badgeTintsItsColour()
    {
        QFETCH(QString, mode);
        QFETCH(qreal, alpha);
        kp::AppTheme::instance()->setMode(mode);
        QQuickItem *badge = m_scene->load("BvBadge { label: 'New'; color: '#16A34A' }");
        QVERIFY(badge);
        // The fill is found by position, as the first child item of the badge; putting another
        // item in front of it breaks this lookup.
        const QColor fill = badge->childItems().at(0)->property("color").value<QColor>();
        // rgb() leaves the alpha out, so this compares the colour alone. The alpha is checked
        // separately with a tolerance, since it is not stored as an exact decimal.
        QCOMPARE(fill.rgb(), QColor(0x16A34A).rgb());
        QVERIFY2(qAbs(fill.alphaF() - alpha) < 0.01, qPrintable(QString::number(fill.alphaF())));
        // A badge without a colour takes the brand's.
        QQuickItem *plain = m_scene->load("BvBadge { label: 'New' }");
        QCOMPARE(plain->property("color").value<QColor>(), kp::BvColors::primary());
    }

    void sectionHeaderShowsItsParts()
    {
        QQuickItem *header =
            m_scene->load("SectionHeader { width: 400; title: 'Popular courses'; subtitle: 'Explore' }");
        QVERIFY(header);
        // The header puts the subtitle in capitals itself: 'Explore' went in, and the property
        // holds the changed text.
        QCOMPARE(findItem(header, "sectionSubtitle")->property("text").toString(), QStringLiteral("EXPLORE"));
        QCOMPARE(findItem(header, "sectionTitle")->property("text").toString(), QStringLiteral("Popular courses"));
        QVERIFY(!shown(findItem(header, "sectionAction")));
        header->setProperty("actionLabel", QStringLiteral("See all"));
        QQuickItem *action = findItem(header, "sectionAction");
        QVERIFY(shown(action));
        QSignalSpy spy(header, SIGNAL(action()));
        // The action appeared only when its label was set, so it needs a frame to be laid out
        // before its centre is used.
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                          action->mapToScene({action->width() / 2, action->height() / 2}).toPoint());
        QCOMPARE(spy.count(), 1);
    }

    // Validation runs only when asked; the error stays until the next call.
    void textFieldValidatesOnDemand()
    {
        // The validator returns the error to show, or an empty text when the value is valid. For
        // "ada" indexOf gives -1, which is below 0, so the message comes back.
        QQuickItem *field =
            m_scene->load("AppTextField { width: 300; label: 'Email'; hint: 'name@example.com'; icon: 'mail';"
                          " validator: t => t.indexOf('@') < 0 ? 'Enter a valid email' : '' }");
        QVERIFY(field);
        QQuickItem *input = findItem(field, "appTextFieldInput");
        QVERIFY(input);
        QCOMPARE(input->property("placeholderText").toString(), QStringLiteral("name@example.com"));
        QVERIFY(!shown(findItem(field, "appTextFieldError")));

        // Key events go to the item that has the focus, and that is the inner input, not the field
        // around it.
        input->forceActiveFocus();
        kp::test::typeText(m_scene->window.get(), "ada");
        QCOMPARE(field->property("text").toString(), QStringLiteral("ada"));
        QVERIFY(!shown(findItem(field, "appTextFieldError")));

        QVariant valid;
        // validate is a function written in QML, so it is called by name and its result arrives as
        // a QVariant. The outer QVERIFY only says that the call went through; the answer is in
        // valid.
        QVERIFY(QMetaObject::invokeMethod(field, "validate", Q_RETURN_ARG(QVariant, valid)));
        QCOMPARE(valid.toBool(), false);
        QQuickItem *error = findItem(field, "appTextFieldError");
        QVERIFY(shown(error));
        QCOMPARE(error->property("text").toString(), QStringLiteral("Enter a valid email"));

        // Fixing the text does not clear the error by itself.
        kp::test::typeText(m_scene->window.get(), "@example.com");
        QVERIFY(shown(error));
        QVERIFY(QMetaObject::invokeMethod(field, "validate", Q_RETURN_ARG(QVariant, valid)));
        QCOMPARE(valid.toBool(), true);
        QVERIFY(!shown(error));
    }

    void textFieldSubmitsAndHides()
    {
        QQuickItem *field = m_scene->load("AppTextField { width: 300; label: 'Password'; obscure: true }");
        QVERIFY(field);
        QQuickItem *input = findItem(field, "appTextFieldInput");
        QCOMPARE(input->property("echoMode").toInt(), 2); // TextInput.Password
        QSignalSpy submitted(field, SIGNAL(submitted(QString)));
        input->forceActiveFocus();
        kp::test::typeText(m_scene->window.get(), "secret");
        QTest::keyClick(m_scene->window.get(), Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        // The signal carries the typed text itself, not the characters that mask it on the screen.
        QCOMPARE(submitted.at(0).at(0).toString(), QStringLiteral("secret"));
    }

    // The brand-tinted tiles stay visible on the card in both themes: the
    // navy brand colour all but vanishes on the dark card unless lifted.
    void brandTilesShowOnTheCard_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void brandTilesShowOnTheCard()
    {
        QFETCH(QString, mode);
        kp::AppTheme::instance()->setMode(mode);
        // Read after the mode is set, because the card's colour depends on the theme.
        const QColor card = kp::BvContext::instance()->cardColor();
        QQuickItem *stat = m_scene->load("StatTile { width: 200; label: 'Enrolled'; value: '3'; icon: 'play_lesson' }");
        QQuickItem *tile = m_scene->load("IconTile { icon: 'school' }");
        QVERIFY(stat && tile);
        QQuickItem *square = findItem(stat, "statIconSquare");
        QQuickItem *fill = findItem(tile, "iconTileFill");
        QVERIFY(square && fill);
        // The square's gradient runs from this colour to it at 70 %.
        const QColor squareColour = stat->property("shownTint").value<QColor>();
        // The fill can be translucent, so what the eye sees is the fill laid over the card. That
        // mixed colour is the one to measure.
        const QColor tileFill = over(fill->property("color").value<QColor>(), card);
        // The icon is taken by position, as the second child item of the tile, so the order of the
        // tile's children matters here.
        const QColor tileIcon = tile->childItems().at(1)->property("color").value<QColor>();
        // The colours above are copies, so the theme can go back to light before they are checked.
        // A failed check returns from the function at once, and a reset placed after it would then
        // be skipped.
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        QVERIFY2(contrast(squareColour, card) >= 3, qPrintable(squareColour.name()));
        QVERIFY2(contrast(tileFill, card) >= 1.15, qPrintable(tileFill.name()));
        // The icon is measured against the tile it lies on, while the fill and the square are
        // measured against the card. The fill has to stand out only slightly, the icon clearly.
        QVERIFY2(contrast(tileIcon, tileFill) >= 3, qPrintable(tileIcon.name()));
    }

    // A tile given a fixed colour follows a switch of theme while it shows:
    // the navy brand colour is lifted on the dark card, and dropped again.
    void iconTileFollowsALiveThemeSwitch()
    {
        QQuickItem *tile = m_scene->load("IconTile { icon: 'checklist'; color: '#0F2C4C' }");
        QVERIFY(tile);
        QQuickItem *fill = findItem(tile, "iconTileFill");
        QVERIFY(fill);
        // Reads the colour anew at each call, so the same expression gives the value before,
        // during and after the switch of theme.
        const auto icon = [&] { return tile->childItems().at(1)->property("color").value<QColor>(); };
        QCOMPARE(icon().rgba(), QColor(0x0F2C4C).rgba());
        kp::AppTheme::instance()->setMode(QStringLiteral("dark"));
        const QColor card = kp::BvContext::instance()->cardColor();
        const QColor darkIcon = icon();
        const QColor darkFill = over(fill->property("color").value<QColor>(), card);
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        // The expected colour comes from the same readable() function the widgets have, so a
        // change to how it lifts colours does not break this line. The contrast check below still
        // holds the result to a limit of its own.
        QCOMPARE(darkIcon.rgba(), kp::widgets::readable(QColor(0x0F2C4C), true).rgba());
        QVERIFY2(contrast(darkIcon, darkFill) >= 3, qPrintable(darkIcon.name() + " on " + darkFill.name()));
        // Back in light the icon has exactly the colour it was given, so the lifted shade must not
        // have overwritten the tile's own colour.
        QCOMPARE(icon().rgba(), QColor(0x0F2C4C).rgba());
    }

    void statTileShowsValueAndLabel()
    {
        QQuickItem *tile = m_scene->load("StatTile { width: 200; label: 'Courses'; value: '12'; icon: 'menu_book' }");
        QVERIFY(tile);
        QCOMPARE(findItem(tile, "statValue")->property("text").toString(), QStringLiteral("12"));
        QCOMPARE(findItem(tile, "statLabel")->property("text").toString(), QStringLiteral("Courses"));
        // A label too long for the tile is cut at its end with an ellipsis. The property is read
        // as a number, so the enum value is cast to match.
        QCOMPARE(findItem(tile, "statLabel")->property("elide").toInt(), int(Qt::ElideRight));
    }

private:
    // Owns the window and the loaded items. Item pointers taken in a test are valid only until
    // cleanup() resets this.
    std::unique_ptr<kp::test::QmlScene> m_scene;
};

QTEST_MAIN(TestSharedComponents)
#include "tst_shared_components.moc"
