// The moving watermark: its text for a lesson and the signed-in learner,
// where it sits, how opaque and how often it moves; it lets every press
// through; the fullscreen view leaves on Escape and restores the window.
#include "core/widgets/qml_fixture.h"
#include "course_fixture.h"

#include "modules/learning/lesson_watermark.h"

#include <QSignalSpy>

using course_test::Fixture;
using kp::Json;
using kp::test::findItem;
using kp::test::shown;

namespace {
// A null Json stands for a lesson with no settings at all: the key is left out, not set to null.
// Any other value is passed on, so an object that merely lacks "enabled" stays distinct from no
// object.
kp::Lesson lessonWith(const Json &watermark)
{
    Json l = {{"id", 7}, {"title", "Journals"}};
    if (!watermark.is_null())
        l["watermark"] = watermark;
    return kp::Lesson::fromJson(l);
}
} // namespace

// The text and the numbers are checked by calling the code directly; the tests from
// labelLetsPressesThrough on load QML into a real window, because stacking, key presses and window
// state exist only there.
class TestLessonWatermark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::setUpWidgetsTest(); }
    void init() { kp::test::resetWidgetsTest(); }
    // Qt Test calls cleanup after each data row as well as after each plain test, so a QML warning
    // is pinned to the row that caused it.
    void cleanup() { KP_CHECK_NO_QML_WARNINGS(); }

    void text_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("watermark"); // JSON, empty for none
        QTest::addColumn<QString>("text");
        QTest::newRow("disabled, even signed in") << true << "0100"
                                                  << R"({"enabled":false,"text":"Mine"})"
                                                  << "";
        // A settings object without "enabled" counts as disabled, while a lesson with no settings
        // object gets the learner's name and phone, as the "no settings" row shows.
        QTest::newRow("disabled by default") << true << "0100"
                                             << R"({"text":"Mine"})"
                                             << "";
        QTest::newRow("the lesson's text, trimmed") << true << "0100"
                                                    << R"({"enabled":true,"text":"  Kavim  "})"
                                                    << "Kavim";
        // The blanks around the phone are trimmed before it is joined to the name, so " 0100 "
        // gives "Sara · 0100".
        QTest::newRow("no settings: name and phone") << true << " 0100 "
                                                     << ""
                                                     << "Sara · 0100";
        QTest::newRow("blank text: name and phone") << true << "0100"
                                                    << R"({"enabled":true,"text":"  "})"
                                                    << "Sara · 0100";
        QTest::newRow("no phone: the name alone") << true << ""
                                                  << ""
                                                  << "Sara";
        QTest::newRow("blank phone: the name alone") << true << "  "
                                                     << ""
                                                     << "Sara";
        QTest::newRow("nobody signed in") << false << "0100"
                                          << ""
                                          << "";
        // The lesson's own text needs no learner. Only the fallback to name and phone goes empty
        // when nobody is signed in.
        QTest::newRow("nobody signed in, own text") << false << ""
                                                    << R"({"enabled":true,"text":"Kavim"})"
                                                    << "Kavim";
    }
    void text()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, phone);
        QFETCH(QString, watermark);
        QFETCH(QString, text);
        Json user = course_test::learner();
        // An empty phone leaves the learner record as it comes, while a blank one is written into
        // it. Both rows must end in the name alone, with no dangling " · ".
        if (!phone.isEmpty())
            user["phone"] = phone.toStdString();
        // lessonWatermarkText takes only the lesson and finds the learner through the session this
        // fixture sets up, so the fixture has to be built first and outlive both calls.
        Fixture f(signedIn, course_test::sellingConfig(), user);
        const kp::Lesson lesson = lessonWith(watermark.isEmpty() ? Json() : Json::parse(watermark.toStdString()));
        QCOMPARE(kp::lessonWatermarkText(lesson), text);
        kp::WatermarksQml qml;
        // QML reaches the text through WatermarksQml with the lesson wrapped in a QVariant; it
        // must give the same answer as the C++ function.
        QCOMPARE(qml.text(QVariant::fromValue(lesson)), text);
    }

    // Without a session service there is nobody to name.
    void textWithoutSession()
    {
        // No fixture is built here, so the fallback has no session to read and must return an
        // empty text instead of failing.
        QCOMPARE(kp::lessonWatermarkText(lessonWith(Json())), QString());
        QCOMPARE(kp::lessonWatermarkText(lessonWith(Json{{"enabled", true}, {"text", "Own"}})), QStringLiteral("Own"));
    }

    void lessonSettings()
    {
        kp::WatermarksQml qml;
        const kp::Lesson none = lessonWith(Json());
        // Without settings the opacity is 0.28 and the interval 8 seconds. These are the requested
        // values; limiting what is drawn is left to watermark::opacity and the period.
        QCOMPARE(qml.opacity(QVariant::fromValue(none)), 0.28);
        QCOMPARE(qml.interval(QVariant::fromValue(none)), qint64(8));
        const kp::Lesson own = lessonWith(Json{{"enabled", true}, {"opacity", 0.5}, {"interval", 3}});
        QCOMPARE(qml.opacity(QVariant::fromValue(own)), 0.5);
        QCOMPARE(qml.interval(QVariant::fromValue(own)), qint64(3));
    }

    // The room is the extent less the reserve, never below 0. The offset is fraction x room,
    // raised to at least 12 and then cut to the room: 0.05 x (1000 - 220) = 39, and 0.0 gives 12.
    void offsets_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("extent");
        QTest::addColumn<double>("reserve");
        QTest::addColumn<double>("offset");
        QTest::newRow("1000 wide, 0.05") << 0.05 << 1000.0 << 220.0 << 39.0;
        QTest::newRow("1000 wide, lowest kept at 12") << 0.0 << 1000.0 << 220.0 << 12.0;
        QTest::newRow("1000 wide, 0.75") << 0.75 << 1000.0 << 220.0 << 585.0;
        QTest::newRow("1000 wide, at most the room") << 1.0 << 1000.0 << 220.0 << 780.0;
        QTest::newRow("600 high, 0.05") << 0.05 << 600.0 << 40.0 << 28.0;
        QTest::newRow("600 high, at most the room") << 1.0 << 600.0 << 40.0 << 560.0;
        QTest::newRow("600 high, nothing kept at 12") << 0.0 << 600.0 << 40.0 << 12.0;
        QTest::newRow("200 wide: no room") << 0.5 << 200.0 << 220.0 << 0.0;
        // The order of the two limits shows here: 0.05 x 8 = 0.4 is raised to 12, then cut to the
        // room of 8. The other order would give 12 and push the label past the edge.
        QTest::newRow("228 wide: room 8 wins over 12") << 0.05 << 228.0 << 220.0 << 8.0;
        QTest::newRow("50 high: room 10") << 0.85 << 50.0 << 40.0 << 10.0;
    }
    void offsets()
    {
        QFETCH(double, fraction);
        QFETCH(double, extent);
        QFETCH(double, reserve);
        QFETCH(double, offset);
        // QCOMPARE on doubles allows for rounding relative to the values, so 39.0 need not match
        // to the last bit, but an expected 0 must be met exactly.
        QCOMPARE(kp::watermark::offset(fraction, extent, reserve), offset);
    }

    // Every spot it picks in 1000 x 600 stays inside the room.
    void randomSpotsStayInside()
    {
        kp::WatermarkSpot spot;
        spot.setActive(true);
        // The draws are random, so many are tried. With fractions from 0.05 up to 0.75 and 0.85,
        // left runs from 39 to below 585 and top from 28 to below 476, well within the limits
        // checked.
        for (int i = 0; i < 200; ++i) {
            spot.move();
            QVERIFY(spot.xFraction() >= 0.05 && spot.xFraction() < 0.75);
            QVERIFY(spot.yFraction() >= 0.05 && spot.yFraction() < 0.85);
            QVERIFY(spot.left(1000) >= 12 && spot.left(1000) <= 780);
            QVERIFY(spot.top(600) >= 12 && spot.top(600) <= 560);
        }
    }

    // The drawn opacity is the requested one held between 0.03 and 0.6, so a lesson can make the
    // mark neither invisible nor solid.
    void opacity_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("drawn");
        QTest::newRow("0.01") << 0.01 << 0.03;
        QTest::newRow("0.9") << 0.9 << 0.6;
        QTest::newRow("0.28") << 0.28 << 0.28;
        QTest::newRow("negative") << -1.0 << 0.03;
    }
    void opacity()
    {
        QFETCH(double, requested);
        QFETCH(double, drawn);
        QCOMPARE(kp::watermark::opacity(requested), drawn);
    }

    // The period is read when it first shows; changing the interval later
    // keeps it.
    void period_data()
    {
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<int>("period");
        // Zero and negative intervals fall back to 8 seconds; a positive one is turned into
        // milliseconds, so 3 gives 3000.
        QTest::newRow("0") << qint64(0) << 8000;
        QTest::newRow("negative") << qint64(-4) << 8000;
        QTest::newRow("3") << qint64(3) << 3000;
        QTest::newRow("8") << qint64(8) << 8000;
    }
    void period()
    {
        QFETCH(qint64, interval);
        QFETCH(int, period);
        kp::WatermarkSpot spot;
        spot.setInterval(interval);
        // Setting the interval alone starts nothing: the period stays 0 until the spot first
        // becomes active.
        QCOMPARE(spot.period(), 0);
        QSignalSpy moved(&spot, &kp::WatermarkSpot::moved);
        spot.setActive(true);
        QCOMPARE(moved.count(), 1); // a spot at once
        QCOMPARE(spot.period(), period);
        // The new interval would mean 20000 ms. Hiding and showing again must still leave the
        // period fixed at the first showing.
        spot.setInterval(20);
        spot.setActive(false);
        spot.setActive(true);
        QCOMPARE(spot.period(), period);
        // Hidden, a tick moves nothing.
        spot.setActive(false);
        spot.move();
        // The count is still 1, which covers two rules: showing again did not pick a new spot, and
        // move() does nothing while inactive.
        QCOMPARE(moved.count(), 1);
    }

    // The label: where the spot says, at its opacity, nothing when blank,
    // and never in the way of a press.
    void labelLetsPressesThrough()
    {
        kp::test::QmlScene scene;
        // The MouseArea is declared first and so lies beneath the watermark, which fills the same
        // area; a press counts only if the label lets it through.
        QQuickItem *root = scene.load(
            "Item { width: 640; height: 400; property int presses: 0\n"
            "  MouseArea { anchors.fill: parent; onClicked: parent.presses++ }\n"
            "  MovingWatermark { objectName: 'mark'; anchors.fill: parent; text: 'Sara · 0100'; opacityLevel: 0.9 } }");
        QVERIFY(root);
        QQuickItem *mark = findItem(root, "mark");
        QQuickItem *label = findItem(mark, "watermarkLabel");
        QVERIFY(shown(label));
        // The requested 0.9 is above the limit, so the label is drawn at 0.6.
        QCOMPARE(label->opacity(), 0.6);
        auto *spot = qvariant_cast<kp::WatermarkSpot *>(mark->property("spot"));
        QVERIFY(spot && spot->period() == 8000);
        // Fixed fractions replace the random spot, so the position can be worked out: the room is
        // 640 - 220 = 420 by 400 - 40 = 360.
        spot->setFractions(0.05, 0.05);
        QTRY_COMPARE(label->x(), 21.0); // 0.05 x 420
        QTRY_COMPARE(label->y(), 18.0); // 0.05 x 360
        const QPoint onLabel = label->mapToScene(QPointF(label->width() / 2, label->height() / 2)).toPoint();
        QTest::mouseClick(scene.window.get(), Qt::LeftButton, {}, onLabel);
        QCOMPARE(root->property("presses").toInt(), 1);

        mark->setProperty("text", QStringLiteral("   "));
        QVERIFY(!shown(label));
    }

    // Escape leaves the fullscreen view and the window is as it was; the
    // page showed the content under the watermark.
    void escapeLeavesFullscreen()
    {
        kp::test::QmlScene scene;
        QQuickItem *root = scene.load(
            "Item { id: area; width: 640; height: 400; property bool done: false\n"
            "  Component { id: page; Rectangle { objectName: 'page'; color: 'white' } }\n"
            "  function go() { ProtectedFullscreen.open(area, page, 3, 'Sara', 0.28, () => done = true) } }");
        QVERIFY(root);
        QCOMPARE(scene.window->visibility(), QWindow::Windowed);
        QMetaObject::invokeMethod(root, "go");
        QTRY_COMPARE(scene.window->visibility(), QWindow::FullScreen);
        QQuickItem *page = nullptr;
        // The view appears some time after the window switches, so the lookup is repeated inside
        // the macro and page is assigned anew on each try.
        QTRY_VERIFY((page = findItem(scene.window->contentItem(), "page")) && shown(page));
        QQuickItem *mark = findItem(scene.window->contentItem(), "movingWatermark");
        QVERIFY(shown(mark));
        QCOMPARE(qvariant_cast<kp::WatermarkSpot *>(mark->property("spot"))->period(), 3000);
        // The callback must wait until the view is left; it does not report that the view has
        // opened.
        QVERIFY(!root->property("done").toBool());

        QTest::keyClick(scene.window.get(), Qt::Key_Escape);
        QTRY_VERIFY(root->property("done").toBool());
        // This is checked without waiting: the window must already be restored when the callback
        // has run. The page may be removed a little later, so that check below polls.
        QCOMPARE(scene.window->visibility(), QWindow::Windowed);
        QTRY_VERIFY(!findItem(scene.window->contentItem(), "page"));
    }

    // The mouse's back button leaves it too.
    void backButtonLeavesFullscreen()
    {
        kp::test::QmlScene scene;
        QQuickItem *root =
            scene.load("Item { id: area; width: 640; height: 400; property bool done: false\n"
                       "  Component { id: page; Item { objectName: 'page' } }\n"
                       "  function go() { ProtectedFullscreen.open(area, page, 8, '', 0.28, () => done = true) } }");
        QVERIFY(root);
        QMetaObject::invokeMethod(root, "go");
        QQuickItem *page = nullptr;
        QTRY_VERIFY((page = findItem(scene.window->contentItem(), "page")) && shown(page));
        // An empty text is allowed: the page still opens fullscreen, only without a visible mark.
        QVERIFY(!shown(findItem(scene.window->contentItem(), "movingWatermark")));
        QTest::mouseClick(scene.window.get(), Qt::BackButton, {}, QPoint(100, 100));
        QTRY_VERIFY(root->property("done").toBool());
        QCOMPARE(scene.window->visibility(), QWindow::Windowed);
    }

    // The caller went away before the switch landed: nothing shows and the
    // window is restored.
    void callerGoneRestores()
    {
        // go() hides the area in the same call that asks for fullscreen, so the caller is already
        // out of sight when the view is due.
        kp::test::QmlScene scene;
        QQuickItem *root = scene.load("Item { id: area; width: 640; height: 400; property bool done: false\n"
                                      "  Component { id: page; Item { objectName: 'page' } }\n"
                                      "  function go() { ProtectedFullscreen.open(area, page, 8, 'Sara', 0.28, () => "
                                      "done = true); visible = false } }");
        QVERIFY(root);
        QMetaObject::invokeMethod(root, "go");
        // Done is told where the view would have been made.
        QTRY_VERIFY(root->property("done").toBool());
        // Done is awaited first, because the window is also windowed before the switch begins and
        // an earlier check would prove nothing.
        QCOMPARE(scene.window->visibility(), QWindow::Windowed);
        QVERIFY(!findItem(scene.window->contentItem(), "page"));
        QVERIFY(!findItem(scene.window->contentItem(), "protectedFullscreenView"));
    }
};

QTEST_MAIN(TestLessonWatermark)
#include "tst_lesson_watermark.moc"
