// The kit's rows and list behaviour: the soft button, the hero banner, the
// menu row, the adaptive rail of cards, refreshing a list and paging one;
// the multi-line field and a dialog button's icon.
#include "core/widgets/qml_fixture.h"

#include "core/models/record_list_model.h"
#include "core/theme/bv_colors.h"
#include "framework/lifetime.h"
#include "framework/qml_types.h"

#include <QCoroSignal>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>

using kp::test::findItem;
using kp::test::shown;

namespace {

// A screen's controller whose refresh step runs until the test ends it.
class Refresher : public QObject {
    Q_OBJECT
public:
    int started = 0;
    Q_INVOKABLE QJSValue refresh()
    {
        ++started;
        auto run = [](Refresher *self) -> QCoro::Task<> { co_await qCoro(self, &Refresher::finish); };
        return kp::launchForQml(this, run(this));
    }
signals:
    void finish();
};

struct PagedRow {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id CONSTANT)
public:
    int id = 0;
};

// A paged list as a controller holds it: each page it is asked for waits
// until the test answers it (with how many rows, or -1 for a failure).
class Pages : public QObject {
    Q_OBJECT
public:
    kp::RecordListModel<PagedRow> model{this};
    QList<int> asked; // the page numbers, in order
    QList<kp::Deferred<int>> answers;

    Pages()
    {
        model.setPageReader(this, [this](int page) { return readPage(page); });
        model.onFetchNext([this] { kp::launch(this, ask()); });
    }
    QCoro::Task<> ask()
    {
        try {
            co_await model.loadNextPage();
        } catch (const std::runtime_error &) {
        }
    }
    QCoro::Task<kp::RecordPage<PagedRow>> readPage(int page)
    {
        asked << page;
        answers << kp::Deferred<int>();
        const int rows = co_await answers.last();
        if (rows < 0)
            throw std::runtime_error("refused");
        co_return kp::RecordPage<PagedRow>{QList<PagedRow>(rows), true, page};
    }
};

QPoint centre(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class TestKitRows : public QObject {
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
        m_scene.reset();
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        KP_CHECK_NO_QML_WARNINGS();
    }

    // Tab reaches it, its ring shows, and Enter, Space and a click press it.
    void softButtonPressesFromKeyboardAndMouse()
    {
        QQuickItem *scene = m_scene->load("Row { property alias button: soft\n"
                                          "  GradientButton { label: 'Before' }\n"
                                          "  SoftButton { id: soft; label: 'Share'; icon.name: 'share' } }");
        QVERIFY(scene);
        auto *button = scene->property("button").value<QQuickItem *>();
        QVERIFY(button);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Share"));

        auto *ring = findItem(button, "focusRing");
        QVERIFY(!shown(ring));
        findItem(scene, "gradientButtonControl")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_scene->window.get(), Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());
        QVERIFY(shown(ring));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(m_scene->window.get(), key);
        QCOMPARE(clicked.count(), 3);
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centre(button));
        QCOMPARE(clicked.count(), 4);
    }

    // The multi-line field: minLines tall when empty, growing with its text up
    // to maxLines, then scrolling; focus given to it reaches the text, typing
    // stops at its length, and it is read by its hint.
    void textAreaGrowsThenScrolls()
    {
        QQuickItem *area = m_scene->load("AppTextArea { width: 300; minLines: 2; maxLines: 4; maximumLength: 40;"
                                         " hint: 'Write a reply' }");
        QVERIFY(area);
        auto *input = area->property("input").value<QQuickItem *>();
        QVERIFY(input);
        const qreal line = area->property("lineSpacing").toReal();
        const qreal empty = area->height();
        area->setProperty("text", QStringLiteral("one\ntwo\nthree"));
        QTRY_COMPARE(area->height(), empty + line);
        area->setProperty("text", QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
        QTRY_COMPARE(area->height(), empty + 2 * line); // four lines, the rest scrolls
        area->setProperty("text", QString());
        QTRY_COMPARE(area->height(), empty);

        area->forceActiveFocus();
        QVERIFY(input->hasActiveFocus());
        for (const char ch : QByteArray("Debit"))
            QTest::keyClick(m_scene->window.get(), ch);
        QCOMPARE(area->property("text").toString(), QStringLiteral("Debit"));
        area->setProperty("text", QString(50, QLatin1Char('x')));
        QCOMPARE(area->property("text").toString().size(), 40);
        QCOMPARE(QQmlProperty(input, QStringLiteral("Accessible.name"), qmlContext(input)).read().toString(),
                 QStringLiteral("Write a reply"));
    }

    // A dialog button's icon stands before its label, or after it, on the
    // reading side of either direction.
    void dialogButtonIconSide_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<bool>("iconLeft");
        QTest::newRow("left to right, before") << false << false << true;
        QTest::newRow("left to right, after") << false << true << false;
        QTest::newRow("right to left, before") << true << false << false;
        QTest::newRow("right to left, after") << true << true << true;
    }
    void dialogButtonIconSide()
    {
        QFETCH(bool, mirrored);
        QFETCH(bool, atEnd);
        QFETCH(bool, iconLeft);
        QQuickItem *scene =
            m_scene->load(QStringLiteral("Item { width: 300; height: 60; LayoutMirroring.enabled: %1;"
                                         " LayoutMirroring.childrenInherit: true\n"
                                         "  DialogButton { text: 'Next'; icon.name: 'chevron_right'; iconAtEnd: %2 } }")
                              .arg(mirrored ? "true" : "false", atEnd ? "true" : "false")
                              .toUtf8());
        QVERIFY(scene);
        QQuickItem *icon = findItem(scene, "dialogButtonIcon");
        QQuickItem *label = findItem(scene, "dialogButtonLabel");
        QVERIFY(icon && label && icon->isVisible());
        const qreal iconX = icon->mapToScene(QPointF(0, 0)).x();
        const qreal labelX = label->mapToScene(QPointF(0, 0)).x();
        QCOMPARE(iconX < labelX, iconLeft);
    }

    // The fill is the colour at 0.1 in light and, lifted to its legible tone,
    // at 0.18 in dark (a navy brand would vanish on the dark surfaces).
    void softButtonTintsByTheme_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<bool>("lifted");
        QTest::newRow("light") << "light" << 0.1 << false;
        QTest::newRow("dark") << "dark" << 0.18 << true;
    }
    void softButtonTintsByTheme()
    {
        QFETCH(QString, mode);
        QFETCH(double, alpha);
        QFETCH(bool, lifted);
        kp::AppTheme::instance()->setMode(mode);
        QQuickItem *button = m_scene->load("SoftButton { label: 'Share'; color: '#0F2A4A' }");
        QVERIFY(button);
        const QColor fill = findItem(button, "softButtonFill")->property("color").value<QColor>();
        const QColor label = findItem(button, "softButtonLabel")->property("color").value<QColor>();
        QCOMPARE(fill.rgb(), label.rgb());
        QCOMPARE(label.rgb() != QColor("#0F2A4A").rgb(), lifted);
        QVERIFY2(qAbs(fill.alphaF() - alpha) < 0.01, qPrintable(QString::number(fill.alphaF())));
    }

    // The child sits inside the padding; the circles lie 30 beyond the top
    // and end, 20 beyond the start and 40 below, cut at the rounded box: a
    // corner outside the rounding stays as dark as the space beside it.
    void bannerPadsItsContentAndPlacesCircles()
    {
        QQuickItem *scene =
            m_scene->load("Rectangle { width: 480; height: 200; color: 'black'; property alias banner: banner\n"
                          "  GradientBanner { id: banner; x: 40; y: 40; width: 400\n"
                          "    Item { objectName: 'bannerChild'; width: parent.width; implicitHeight: 60 } } }");
        QVERIFY(scene);
        auto *banner = scene->property("banner").value<QQuickItem *>();
        QCOMPARE(banner->height(), 100.0);
        QQuickItem *child = findItem(banner, "bannerChild");
        QCOMPARE(child->mapToItem(banner, QPointF(0, 0)), QPointF(20, 20));
        QCOMPARE(child->width(), 360.0);

        QQuickItem *circles = findItem(banner, "bannerCircles");
        QCOMPARE(circles->property("large").toRectF(), QRectF(400 - 140 + 30, -30, 140, 140));
        QCOMPARE(circles->property("small").toRectF(), QRectF(-20, 100 - 120 + 40, 120, 120));
        QCOMPARE(circles->size(), banner->size());
        QCOMPARE(findItem(banner, "bannerGradient")->property("radius").toReal(), 22.0);
        const QVariant gradient = findItem(banner, "bannerGradient")->property("gradient");
        QCOMPARE(gradient, QVariant::fromValue(kp::BvColors::heroGradient()));

        // The top right corner: inside the large circle, outside the rounding.
        QSignalSpy painted(circles, SIGNAL(painted()));
        QMetaObject::invokeMethod(circles, "requestPaint");
        QVERIFY(painted.wait());
        const QImage shot = m_scene->window->grabWindow();
        QVERIFY(!shot.isNull());
        // The circle shows inside: lighter than the same spot without circles.
        circles->setVisible(false);
        const QImage plain = m_scene->window->grabWindow();
        circles->setVisible(true);
        QVERIFY(qGray(shot.pixel(40 + 380, 40 + 30)) > qGray(plain.pixel(40 + 380, 40 + 30)) + 5);
        const QColor corner = shot.pixelColor(40 + 399, 40 + 1);
        const QColor beside = shot.pixelColor(40 + 403, 40 + 1);
        QVERIFY2(qAbs(corner.lightness() - beside.lightness()) < 8,
                 qPrintable(QStringLiteral("%1 vs %2").arg(corner.name(), beside.name())));
    }

    // Count 0: the chevron alone; a count: the red badge before it; a
    // trailing component or chevron off: neither. The chevron points to the reading end.
    void menuTileEnd_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("chevron");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("no count") << "count: 0" << false << false << true << "chevron_right";
        QTest::newRow("count") << "count: 3" << false << true << true << "chevron_right";
        QTest::newRow("count, right to left") << "count: 3" << true << true << true << "chevron_left";
        QTest::newRow("trailing") << "count: 3; trailing: Component { Item {} }" << false << false << false << "";
        QTest::newRow("no chevron") << "count: 3; chevron: false" << false << false << false << "";
    }
    void menuTileEnd()
    {
        QFETCH(QString, extra);
        QFETCH(bool, rtl);
        QFETCH(bool, badge);
        QFETCH(bool, chevron);
        QFETCH(QString, glyph);
        QQuickItem *tile = m_scene->load(
            "MenuTile { width: 320; icon.name: 'notifications'; title: 'Notifications'; subtitle: 'Daily'; "
            "LayoutMirroring.childrenInherit: true; LayoutMirroring.enabled: "
            + QByteArray(rtl ? "true" : "false") + "; " + extra.toUtf8() + " }");
        QVERIFY(tile);
        QCOMPARE(shown(findItem(tile, "menuTileBadge")), badge);
        QQuickItem *end = findItem(tile, "menuTileChevron");
        QCOMPARE(shown(end), chevron);
        if (chevron) {
            QCOMPARE(end->property("text").toString(), glyph);
            // At the reading end: right in LTR, left in RTL.
            const qreal x = end->mapToItem(tile, QPointF(0, 0)).x();
            QVERIFY2(rtl ? x < 40 : x > 260, qPrintable(QString::number(x)));
        }
        if (badge)
            QCOMPARE(findItem(tile, "menuTileBadge")->childItems().at(0)->property("text").toString(),
                     QStringLiteral("3"));
        QCOMPARE(findItem(tile, "menuTileTitle")->property("text").toString(), QStringLiteral("Notifications"));
    }

    void menuTileActivates()
    {
        QQuickItem *tile = m_scene->load("MenuTile { width: 320; icon.name: 'menu_book'; title: 'My courses' }");
        QVERIFY(tile);
        QSignalSpy clicked(tile, SIGNAL(clicked()));
        QCOMPARE(tile->property("focusPolicy").toInt(), int(Qt::StrongFocus));
        tile->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(shown(findItem(tile, "focusRing")));
        QTest::keyClick(m_scene->window.get(), Qt::Key_Return);
        QTest::keyClick(m_scene->window.get(), Qt::Key_Space);
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centre(tile));
        QCOMPARE(clicked.count(), 3);
        QVERIFY(!shown(findItem(tile, "menuTileSubtitle")));
    }

    // 9 cards, 1000 inside 20-pixel sides, 200 to 220: four columns capped at
    // 220, rows 14 apart; right to left the first card is at the right.
    void railPlacesCards_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void railPlacesCards()
    {
        QFETCH(bool, rtl);
        QQuickItem *rail = m_scene->load(
            "AdaptiveCardRail { width: 1040; itemCount: 9; spacing: 12; minItemWidth: 200; maxItemWidth: 220; "
            "LayoutMirroring.childrenInherit: true; LayoutMirroring.enabled: "
            + QByteArray(rtl ? "true" : "false")
            + "\n"
              "  delegate: Rectangle { required property int index; objectName: 'card' + index; height: 50 } }");
        QVERIFY(rail);
        QCOMPARE(rail->property("columns").toInt(), 4);
        for (int i = 0; i < 9; ++i) {
            QQuickItem *card = findItem(rail, QStringLiteral("card%1").arg(i));
            QVERIFY2(card, qPrintable(QString::number(i)));
            QCOMPARE(card->width(), 220.0);
            const QPointF at = card->mapToItem(rail, QPointF(0, 0));
            const int column = i % 4;
            const qreal x = rtl ? 1040 - 20 - 220 - column * 232 : 20 + column * 232;
            QCOMPARE(at, QPointF(x, (i / 4) * 64.0));
        }
        QVERIFY(!findItem(rail, "card9"));
        QCOMPARE(rail->height(), 3 * 50.0 + 2 * 14);

        // Fewer cards than fit: one row of cards no wider than the largest
        // width, from the start of the row.
        rail->setProperty("itemCount", 3);
        for (int i = 0; i < 3; ++i) {
            QQuickItem *card = findItem(rail, QStringLiteral("card%1").arg(i));
            QVERIFY(card);
            QCOMPARE(card->width(), 220.0);
            const qreal x = rtl ? 1040 - 20 - 220 - i * 232 : 20 + i * 232;
            QCOMPARE(card->mapToItem(rail, QPointF(0, 0)), QPointF(x, 0));
        }
        QVERIFY(!findItem(rail, "card3"));
    }

    // A long rail on a scrolling page makes the cards near the view, not all
    // of them, and makes the others as the page scrolls to them.
    void railMakesCardsNearTheView()
    {
        QQuickItem *page = m_scene->load(
            "Flickable { width: 1040; height: 300; contentWidth: width; contentHeight: column.height\n"
            "  Column { id: column; width: parent.width\n"
            "    Rectangle { width: parent.width; height: 120 }\n"
            "    AdaptiveCardRail { objectName: 'rail'; width: parent.width; itemCount: 2000; spacing: 12\n"
            "      minItemWidth: 200; maxItemWidth: 220\n"
            "      delegate: Rectangle { required property int index; objectName: 'card' + index; height: 50 } } } }");
        QVERIFY(page);
        QQuickItem *rail = findItem(page, "rail");
        QVERIFY(rail);
        // 500 rows of 50 with 14 between them: the rail keeps its full height.
        QCOMPARE(rail->height(), 500 * 50.0 + 499 * 14);
        auto made = [rail] {
            int count = 0;
            QList<QQuickItem *> todo{rail};
            while (!todo.isEmpty()) {
                QQuickItem *item = todo.takeLast();
                count += item->objectName().startsWith(QLatin1String("card")) ? 1 : 0;
                todo += item->childItems();
            }
            return count;
        };
        QTRY_VERIFY(findItem(rail, "card0"));
        // A few rows fit in the view; with a cache that is still far from 2000.
        QVERIFY2(made() <= 80, qPrintable(QString::number(made())));

        // Row 300 comes into view: its cards are made, in their cells.
        page->setProperty("contentY", 120 + 300 * 64);
        QTRY_VERIFY(findItem(rail, "card1201"));
        QQuickItem *card = findItem(rail, "card1201");
        QCOMPARE(card->width(), 220.0);
        QCOMPARE(card->mapToItem(rail, QPointF(0, 0)), QPointF(20 + 232, 300 * 64.0));
        QTRY_VERIFY(!findItem(rail, "card0"));
        QVERIFY2(made() <= 80, qPrintable(QString::number(made())));
    }

    void railWithoutCardsIsABand()
    {
        QQuickItem *rail = m_scene->load(
            "AdaptiveCardRail { width: 600; itemCount: 0; bandHeight: 180; minItemWidth: 200; maxItemWidth: 260\n"
            "  delegate: Rectangle { required property int index; objectName: 'card'; height: 50 } }");
        QVERIFY(rail);
        QCOMPARE(rail->height(), 180.0);
        QVERIFY(!findItem(rail, "card"));
    }

    // Pulling past the top, F5 and the context menu's "Refresh" each start one
    // refresh; the spinner shows until the controller's step ends, and a
    // second request meanwhile starts nothing.
    void refreshStartsOnceAndEndsWithItsStep_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F5") << "f5";
        QTest::newRow("context menu") << "menu";
        QTest::newRow("menu key") << "menukey";
        QTest::newRow("pull") << "pull";
    }
    void refreshStartsOnceAndEndsWithItsStep()
    {
        QFETCH(QString, how);
        Refresher refresher;
        QQuickItem *pull = loadRefreshableList(&refresher);
        QVERIFY(pull);
        QQuickItem *spinner = findItem(pull, "pullToRefreshIndicator");
        QVERIFY(!shown(spinner));
        QWindow *window = m_scene->window.get();

        const auto trigger = [&] {
            if (how == "f5") {
                QTest::keyClick(window, Qt::Key_F5);
            } else if (how == "menu" || how == "menukey") {
                if (how == "menu")
                    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(300, 200));
                else
                    QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
                QQuickItem *entry = findItem(m_scene->window->contentItem(), "pullToRefreshMenuRefresh");
                QVERIFY(entry);
                QVERIFY(QTest::qWaitFor([&] {
                    return shown(entry)
                           && entry->property("enabled").toBool() == !pull->property("refreshing").toBool();
                }));
                QCOMPARE(entry->property("text").toString(), QStringLiteral("Refresh"));
                QQuickItem *menu = findItem(m_scene->window->contentItem(), "pullToRefreshMenu");
                if (menu)
                    QVERIFY(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
                QTest::mouseClick(window, Qt::LeftButton, {}, centre(entry));
                if (!entry->property("enabled").toBool()) // a disabled entry leaves the menu open
                    QTest::keyClick(window, Qt::Key_Escape);
            } else {
                QPoint at(320, 60);
                QTest::mousePress(window, Qt::LeftButton, {}, at);
                for (int i = 0; i < 30; ++i) {
                    at.ry() += 10;
                    QTest::mouseMove(window, at, 16);
                }
                QVERIFY2(pull->property("pulled").toReal() > 70, qPrintable(pull->property("pulled").toString()));
                QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
            }
        };

        trigger();
        QCOMPARE(refresher.started, 1);
        QVERIFY(pull->property("refreshing").toBool());
        QVERIFY(QTest::qWaitFor([&] { return shown(spinner); }));
        if (how == "pull") // back at the top before pulling again
            QVERIFY(QTest::qWaitFor([&] { return pull->property("pulled").toReal() == 0; }));
        trigger();
        QCOMPARE(refresher.started, 1);

        emit refresher.finish();
        QVERIFY(QTest::qWaitFor([&] { return !pull->property("refreshing").toBool(); }));
        QVERIFY(QTest::qWaitFor([&] { return !shown(spinner); }));
        if (how == "pull")
            QVERIFY(QTest::qWaitFor([&] { return pull->property("pulled").toReal() == 0; }));
        trigger();
        QCOMPARE(refresher.started, 2);
        emit refresher.finish();
        QVERIFY(QTest::qWaitFor([&] { return !pull->property("refreshing").toBool(); }));
    }

    // A short pull that is let go before the threshold does nothing.
    void shortPullDoesNothing()
    {
        Refresher refresher;
        QQuickItem *pull = loadRefreshableList(&refresher);
        QVERIFY(pull);
        QWindow *window = m_scene->window.get();
        QPoint at(320, 60);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int i = 0; i < 6; ++i) {
            at.ry() += 10;
            QTest::mouseMove(window, at, 16);
        }
        const qreal pulled = pull->property("pulled").toReal();
        QVERIFY2(pulled > 0 && pulled < 70, qPrintable(QString::number(pulled)));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
        QVERIFY(QTest::qWaitFor([&] { return pull->property("pulled").toReal() == 0; }));
        QCOMPARE(refresher.started, 0);
        QVERIFY(!pull->property("refreshing").toBool());
    }

    // The spinner under the rows stands while a next page is on its way, and
    // a header given to the list stands above them.
    void pagedListShowsItsSpinnerAndHeader()
    {
        Pages pages;
        pages.model.takePage(kp::RecordListModelBase::FirstPage, kp::RecordPage<PagedRow>{QList<PagedRow>(3), true, 1});
        QQuickItem *list = m_scene->load("PagedListView { width: 300; height: 400\n"
                                         "  header: Rectangle { objectName: 'listHead'; width: 300; height: 40 }\n"
                                         "  delegate: Rectangle { width: 300; height: 50 } }",
                                         {{"model", QVariant::fromValue<QObject *>(&pages.model)}});
        QVERIFY(list);
        QTRY_COMPARE(pages.asked, QList<int>({2}));
        QTRY_VERIFY(shown(findItem(list, "pagedListMore")));
        QVERIFY(shown(findItem(list, "listHead")));
        pages.answers.last().resolve(0);
        QTRY_VERIFY(!pages.model.isLoadingMore());
        QTRY_VERIFY(!shown(findItem(list, "pagedListMore")));
    }

    // A first page that fits the window leads to the next at once; while a
    // page is on its way nothing more is asked, however the list moves or
    // grows; a long page asks nothing until its end comes near; a failed
    // page is asked for again once the user scrolls towards the end, not at
    // once and not on scrolling back.
    void pagedListAsksOncePerPage()
    {
        Pages pages;
        pages.model.takePage(kp::RecordListModelBase::FirstPage, kp::RecordPage<PagedRow>{QList<PagedRow>(3), true, 1});
        QQuickItem *list = m_scene->load("PagedListView { width: 300; height: 400\n"
                                         "  delegate: Rectangle { width: 300; height: 50 } }",
                                         {{"model", QVariant::fromValue<QObject *>(&pages.model)}});
        QVERIFY(list);
        QTRY_COMPARE(pages.asked, QList<int>({2}));
        QVERIFY(pages.model.isLoadingMore());
        list->setHeight(300);
        list->setProperty("contentY", 10);
        list->setHeight(420);
        QCoreApplication::processEvents();
        QCOMPARE(pages.asked, QList<int>({2}));

        pages.answers.last().resolve(20); // 23 rows of 50: the end is far
        QTRY_VERIFY(!pages.model.isLoadingMore());
        QCOMPARE(pages.model.count(), 23);
        QCOMPARE(pages.asked, QList<int>({2}));

        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE(pages.asked, QList<int>({2, 3}));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        pages.answers.last().resolve(-1);
        QTRY_VERIFY(!pages.model.isLoadingMore());
        QCoreApplication::processEvents();
        QCOMPARE(pages.asked, QList<int>({2, 3})); // the failure is not asked again at once
        QCOMPARE(pages.model.count(), 23);

        const qreal end = list->property("contentY").toReal();
        list->setProperty("contentY", end - 40);
        QCoreApplication::processEvents();
        QCOMPARE(pages.asked, QList<int>({2, 3}));
        list->setProperty("contentY", end - 10);
        QTRY_COMPARE(pages.asked, QList<int>({2, 3, 3}));
        pages.answers.last().resolve(0);
        QTRY_VERIFY(!pages.model.isLoadingMore());
    }

private:
    // A long list under PullToRefresh whose action is the refresher's step;
    // gives the PullToRefresh.
    QQuickItem *loadRefreshableList(Refresher *refresher)
    {
        QQuickItem *scene = m_scene->load(
            "import QtQuick.Controls\n"
            "Item { width: 640; height: 480; required property QtObject refresher\n"
            "  property alias refresh: pull\n"
            "  ListView { id: list; anchors.fill: parent; model: 30\n"
            "    delegate: ItemDelegate { required property int index; width: 640; text: 'Row ' + index } }\n"
            "  PullToRefresh { id: pull; target: list; action: () => refresher.refresh() } }",
            {{"refresher", QVariant::fromValue<QObject *>(refresher)}});
        return scene ? scene->property("refresh").value<QQuickItem *>() : nullptr;
    }

    std::unique_ptr<kp::test::QmlScene> m_scene;
};

QTEST_MAIN(TestKitRows)
#include "tst_kit_rows.moc"
