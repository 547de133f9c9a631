// A video's own controls: when the bar shows and hides, what holds it up,
// the clock and speed texts, and the bar's gestures over a fake video.
#include "core/widgets/qml_fixture.h"

#include "core/widgets/media_controls.h"

#include <QSignalSpy>

using kp::MediaControls;
using kp::test::findItem;
using kp::test::shown;
using namespace std::chrono_literals;

namespace {
// The playing state a real back-end would report, and what it was asked.
constexpr const char *fakeVideo = R"(
    QtObject {
        property real position: 0
        property real duration: 0
        property bool playing: false
        property real speed: 1
        property var seeks: []
        function play() { playing = true }
        function pause() { playing = false }
        function seek(ms) { seeks = seeks.concat([ms]); position = ms }
    })";

// Builds the QML for the gesture tests: an area that owns the controls and the fake video, with
// the bar laid over it. It records what the bar asks for in jumps and fullscreens, where the tests
// read it. Mirroring follows the language and is inherited by children, so the bar is really put
// under right-to-left layout in Arabic.
QByteArray controlsScene(const char *size = "width: 600; height: 338")
{
    // Starts from a QByteArray because two plain string literals cannot be joined with +. The
    // interval of 40 ms keeps the fading short, and jumps are gathered by assigning a new array,
    // which signals the change.
    return QByteArray("Item {\n  id: area\n  ") + size
           + "\n"
             "  property var jumps: []\n  property int fullscreens: 0\n"
             "  LayoutMirroring.enabled: Tr.rightToLeft\n  LayoutMirroring.childrenInherit: true\n"
             "  readonly property MediaControls controls: MediaControls { hideInterval: 40 }\n"
             "  readonly property QtObject video: "
           + fakeVideo
           + "\n"
             "  NativeVideoControls {\n    anchors.fill: parent\n"
             "    video: area.video\n    controls: area.controls\n"
             "    onSeekBy: seconds => area.jumps = area.jumps.concat([seconds])\n"
             "    onFullscreenRequested: area.fullscreens++\n  }\n}\n";
}
} // namespace

// The first half drives MediaControls directly, through steps and times; the rest loads the bar in
// a scene and works it with mouse events. A scene test reaches the controls and the fake video
// through the area's properties and checks both sides.
class TestMediaControls : public QObject {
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
        // The language lives in a shared instance, so an Arabic row would leak into the next test.
        // It is put back once the scene is gone, so no item reacts to the change.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        KP_CHECK_NO_QML_WARNINGS();
    }

    // Steps, then where the controls stand. "expire" lets the countdown run
    // out; "wait" proves no countdown runs.
    void holdsAndTimer_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<int>("notices"); // visibleChanged signals
        // Empty parts are skipped, so "" means no steps at all and not one empty step.
        auto s = [](const char *text) { return QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts); };
        // Fresh controls stay up until something starts the countdown; being visible and counting
        // are separate states.
        QTest::newRow("fresh: visible, no countdown") << s("") << true << false << QStringList{} << 0;
        QTest::newRow("show starts the countdown") << s("show") << true << true << QStringList{} << 0;
        // The wait in the row's name is the default interval; the test itself runs with a much
        // shorter one.
        QTest::newRow("3 s later hidden") << s("show expire") << false << false << QStringList{} << 1;
        QTest::newRow("hide at once") << s("hide") << false << false << QStringList{} << 1;
        QTest::newRow("hide when hidden tells nobody") << s("hide hide") << false << false << QStringList{} << 1;
        // Two notices, one for the hiding and one for the return. Showing controls that are
        // already visible, as in the row "show starts the countdown", gives none.
        QTest::newRow("show brings it back") << s("hide show") << true << true << QStringList{} << 2;
        // Reasons add up: while one is left, releasing another neither hides the bar nor starts
        // the countdown.
        QTest::newRow("scrub and menu, menu released: still held")
            << s("show hold:scrub hold:menu release:menu") << true << false << QStringList{"scrub"} << 0;
        QTest::newRow("then scrub released: countdown")
            << s("show hold:scrub hold:menu release:menu release:scrub") << true << true << QStringList{} << 0;
        // No show is needed here: releasing the last reason starts the countdown by itself.
        QTest::newRow("...and it runs out")
            << s("hold:scrub hold:menu release:menu release:scrub expire") << false << false << QStringList{} << 1;
        // The hold stops a countdown that show has already started, and "wait" outlasts it.
        QTest::newRow("held controls never fade")
            << s("show hold:paused wait") << true << false << QStringList{"paused"} << 0;
        QTest::newRow("hide while paused does nothing")
            << s("hold:paused hide") << true << false << QStringList{"paused"} << 0;
        // A hold also shows the bar, hence the second notice, but starts no countdown.
        QTest::newRow("hold brings hidden controls back")
            << s("hide hold:paused") << true << false << QStringList{"paused"} << 2;
        QTest::newRow("show while held starts nothing")
            << s("hold:menu show") << true << false << QStringList{"menu"} << 0;
        // A release that leaves no reasons starts the countdown, even if that reason was never
        // there.
        QTest::newRow("releasing a reason never held restarts")
            << s("release:menu") << true << true << QStringList{} << 0;
        // Reasons are a set and not a counter, so one release undoes both holds.
        QTest::newRow("the same reason twice is one")
            << s("hold:scrub hold:scrub release:scrub") << true << true << QStringList{} << 0;
        // After dispose() the state is frozen: hidden controls stay hidden, and neither show nor
        // hold sends a notice.
        QTest::newRow("closed: show does nothing") << s("hide dispose show") << false << false << QStringList{} << 1;
        QTest::newRow("closed: hold does nothing")
            << s("hide dispose hold:paused") << false << false << QStringList{} << 1;
        // Closing stops the running countdown but does not hide the bar, so it is still visible
        // after the wait.
        QTest::newRow("closed: the countdown ends") << s("show dispose wait") << true << false << QStringList{} << 0;
        // The release is there because on open controls it would start a countdown.
        QTest::newRow("closed: hide does nothing")
            << s("dispose hide release:x") << true << false << QStringList{} << 0;
    }
    void holdsAndTimer()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, visible);
        QFETCH(bool, counting);
        QFETCH(QStringList, reasons);
        QFETCH(int, notices);
        MediaControls controls;
        // The default is checked before it is shortened, so that the rows need not wait three
        // seconds.
        QCOMPARE(controls.hideInterval(), 3000);
        controls.setHideInterval(30);
        // Attached before the first step, so it counts the changes the steps cause, including one
        // sent by the countdown.
        QSignalSpy changed(&controls, &MediaControls::visibleChanged);
        for (const QString &step : steps) {
            // The part after the colon: "hold:scrub" gives "scrub", a step without a colon gives
            // an empty string.
            const QString reason = step.section(':', 1);
            if (step == "show")
                controls.show();
            else if (step == "hide")
                controls.hide();
            else if (step == "dispose")
                controls.dispose();
            else if (step.startsWith("hold:"))
                controls.hold(reason);
            else if (step.startsWith("release:"))
                controls.release(reason);
            else if (step == "expire")
                QTRY_VERIFY(!controls.isVisible());
            else if (step == "wait") {
                // Long past the countdown: a second instance that counts
                // from now has hidden by then.
                MediaControls witness;
                witness.setHideInterval(30);
                // Both use 30 ms and the witness starts later, so a countdown still running in the
                // controls would be over by the time the witness hides. This avoids a fixed sleep.
                witness.show();
                QTRY_VERIFY(!witness.isVisible());
            }
        }
        // Compared without running the event loop, so in rows that end in "show" or "release" the
        // countdown has no chance to fire before it is looked at.
        QCOMPARE(controls.isVisible(), visible);
        QCOMPARE(controls.isCounting(), counting);
        QCOMPARE(controls.reasonList(), reasons);
        QCOMPARE(changed.count(), notices);
    }

    void mediaClock_data()
    {
        QTest::addColumn<qint64>("microseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        // 309 s is 5 × 60 + 9; minutes are padded to two digits as long as there are no hours.
        QTest::newRow("5:09") << qint64(309'000'000) << "05:09";
        QTest::newRow("599 s") << qint64(599'000'000) << "09:59";
        QTest::newRow("3599 s") << qint64(3599'000'000) << "59:59";
        // From 3600 s on an hour part appears, without padding, and the minutes keep their two
        // digits.
        QTest::newRow("3600 s") << qint64(3600'000'000) << "1:00:00";
        QTest::newRow("1:05:09") << qint64(3909'000'000) << "1:05:09";
        QTest::newRow("36000 s") << qint64(36000'000'000) << "10:00:00";
        // Parts of a second are dropped, never rounded up, so the clock does not run ahead of the
        // video.
        QTest::newRow("90.9 s truncates") << qint64(90'900'000) << "01:30";
        QTest::newRow("just under a minute") << qint64(59'999'999) << "00:59";
    }
    void mediaClock()
    {
        QFETCH(qint64, microseconds);
        QFETCH(QString, text);
        QCOMPARE(kp::mediaClock(std::chrono::microseconds(microseconds)), text);
        // The same row goes through the version for milliseconds. It gets a fraction too,
        // 59999.999 for the last row, and has to truncate just the same.
        QCOMPARE(kp::mediaClockMs(double(microseconds) / 1000.0), text);
    }

    void speedText_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("text");
        // At least one decimal is kept, so whole speeds read "1.0x" and "2.0x", while 1.25 keeps
        // both of its digits.
        QTest::newRow("normal") << 1.0 << "1.0x";
        QTest::newRow("1.25") << 1.25 << "1.25x";
        QTest::newRow("1.5") << 1.5 << "1.5x";
        QTest::newRow("2") << 2.0 << "2.0x";
    }
    void speedText()
    {
        QFETCH(double, speed);
        QFETCH(QString, text);
        QCOMPARE(kp::speedText(speed), text);
    }

    // A tap on hidden controls only brings them back; a tap on shown ones
    // toggles playback.
    void tapTogglesOnlyShownControls()
    {
        QQuickItem *area = m_scene->load(controlsScene());
        QVERIFY(area);
        auto *controls = qvariant_cast<MediaControls *>(area->property("controls"));
        auto *video = qvariant_cast<QObject *>(area->property("video"));
        // Playback starts as on, so a tap that wrongly toggled it would be seen as off.
        video->setProperty("playing", true);
        const QPoint middle(300, 80);
        // A mouse resting there shows them; then they fade.
        QTest::mouseMove(m_scene->window.get(), middle);
        // Hiding comes after the mouse move, because the move itself brings the bar up. The click
        // below is then at a point where the mouse already rests.
        controls->hide();
        QVERIFY(!controls->isVisible());
        QQuickItem *bar = findItem(area, "mediaControlsHolder");
        // isVisible() changes at once but the bar fades out, so its opacity is waited for.
        QTRY_VERIFY(bar->opacity() == 0);
        // The faded bar must not take input, or the click below could press a button nobody can
        // see.
        QVERIFY(!findItem(area, "mediaControlsOverlay")->isEnabled());
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, middle);
        QVERIFY(controls->isVisible());
        // A single tap acts only when this timer runs out, as until then it could be the first
        // half of a double tap.
        QObject *tapTimer = area->findChild<QObject *>("singleTapTimer");
        QVERIFY(tapTimer);
        // Only once the timer has stopped is it settled that the first tap did not toggle
        // playback; checking earlier would pass too soon.
        QTRY_VERIFY(!tapTimer->property("running").toBool());
        QVERIFY(video->property("playing").toBool());

        // Elsewhere, so it is no second tap of a double tap.
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, QPoint(450, 150));
        QTRY_VERIFY(!video->property("playing").toBool());
        // No jumps means that the two clicks were not taken for one double tap.
        QCOMPARE(area->property("jumps").toList(), QVariantList{});
    }

    // Left of the middle back, from the middle on forward, in either language.
    void doubleTapHalves_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("jump");
        QTest::newRow("en 40 %") << "en" << 240 << -15;
        // The area is 600 wide, so x 300 is exactly the middle and already counts as forward; 240
        // lies left of it.
        QTest::newRow("en 50 %") << "en" << 300 << 15;
        // The same sign as in English: the halves follow the direction of time and not that of the
        // text.
        QTest::newRow("ar 40 %") << "ar" << 240 << -15;
        QTest::newRow("ar 80 %") << "ar" << 480 << 15;
    }
    void doubleTapHalves()
    {
        QFETCH(QString, language);
        QFETCH(int, x);
        QFETCH(int, jump);
        kp::TranslationTable::instance()->setLanguage(language);
        QQuickItem *area = m_scene->load(controlsScene());
        QVERIFY(area);
        auto *video = qvariant_cast<QObject *>(area->property("video"));
        QTest::mouseDClick(m_scene->window.get(), Qt::LeftButton, {}, QPoint(x, 100));
        // The whole list is compared, so a double tap that jumped twice would fail as well.
        QTRY_COMPARE(area->property("jumps").toList(), QVariantList{jump});
        // A double tap is no single tap: playback stays as it was.
        QObject *tapTimer = area->findChild<QObject *>("singleTapTimer");
        QVERIFY(!tapTimer->property("running").toBool());
        // The fake video starts paused, so a stray single tap would have set it playing.
        QVERIFY(!video->property("playing").toBool());
    }

    // Time runs left to right in Arabic too: the row keeps its order and the
    // slider fills from the left.
    void barNeverMirrors_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void barNeverMirrors()
    {
        QFETCH(QString, language);
        // Set before loading, so the scene is laid out in this language from the start.
        kp::TranslationTable::instance()->setLanguage(language);
        QQuickItem *area = m_scene->load(controlsScene());
        QVERIFY(area);
        auto *video = qvariant_cast<QObject *>(area->property("video"));
        video->setProperty("duration", 200000.0);
        video->setProperty("position", 50000.0);
        // A missing item gives -1, which the first check rejects for the play button; for a later
        // one the comparison with its left neighbour fails.
        auto x = [&](const char *name) {
            QQuickItem *item = findItem(area, name);
            return item ? item->mapToScene(QPointF(0, 0)).x() : -1.0;
        };
        QVERIFY(x("videoPlayPause") >= 0);
        QVERIFY(x("videoPlayPause") < x("videoBack"));
        QVERIFY(x("videoBack") < x("videoForward"));
        QVERIFY(x("videoForward") < x("videoClock"));
        QVERIFY(x("videoClock") < x("videoSpeed"));
        QVERIFY(x("videoSpeed") < x("videoFullscreen"));
        QQuickItem *slider = findItem(area, "videoSlider");
        // The position is 50000 of 200000 ms, a quarter. visualPosition takes mirroring into
        // account, so a mirrored slider would report 0.75.
        QCOMPARE(slider->property("visualPosition").toReal(), 0.25);
        QCOMPARE(findItem(area, "videoClock")->property("text").toString(), QStringLiteral("00:50 / 03:20"));
        // The forward glyph is the back one turned over.
        QQuickItem *forward = findItem(findItem(area, "videoForward"), "seekGlyph");
        QVERIFY(forward && forward->property("forward").toBool());
    }

    void zeroDuration()
    {
        QQuickItem *area = m_scene->load(controlsScene());
        QVERIFY(area);
        QQuickItem *slider = findItem(area, "videoSlider");
        // The slider's range ends at 1 while no duration is known, so it is not empty and the
        // handle has a defined place at the start.
        QCOMPARE(slider->property("to").toReal(), 1.0);
        QCOMPARE(slider->property("value").toReal(), 0.0);
        QCOMPARE(findItem(area, "videoClock")->property("text").toString(), QStringLiteral("00:00 / 00:00"));
    }

    // The menu holds the bar while open; a choice sets the speed and lets go.
    void speedMenu()
    {
        QQuickItem *area = m_scene->load(controlsScene());
        QVERIFY(area);
        auto *controls = qvariant_cast<MediaControls *>(area->property("controls"));
        auto *video = qvariant_cast<QObject *>(area->property("video"));
        QQuickItem *face = findItem(area, "videoSpeed");
        QCOMPARE(face->property("text").toString(), QStringLiteral("1.0x"));
        // Mouse events take window coordinates, so the middle of the button is mapped to the scene
        // first.
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                          face->mapToScene(QPointF(face->width() / 2, face->height() / 2)).toPoint());
        // The reason appears when the menu has opened, which takes a moment after the click.
        QTRY_COMPARE(controls->reasonList(), QStringList{"menu"});
        QQuickItem *choice = nullptr;
        // The search starts from the window's content item, because an open popup lies above the
        // scene and not inside area. It is repeated on each try, as the entry may not exist at
        // first.
        QTRY_VERIFY((choice = findItem(m_scene->window->contentItem(), "videoSpeed_1.5")) && choice->isVisible());
        // The click below relies on this height: y 24 is the middle of the entry.
        QCOMPARE(choice->height(), 48.0);
        // Waits until the entry lies within the window, where a click can reach it.
        QTRY_VERIFY(choice->mapToScene(QPointF(0, 0)).y() >= 0);
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                          choice->mapToScene(QPointF(choice->width() / 2, 24)).toPoint());
        QTRY_COMPARE(video->property("speed").toDouble(), 1.5);
        // Setting the speed and closing the menu are separate steps, so the release is waited for
        // on its own.
        QTRY_COMPARE(controls->reasonList(), QStringList{});
        QVERIFY(controls->isCounting());
        QCOMPARE(face->property("text").toString(), QStringLiteral("1.5x"));
    }

    // The bar's buttons: jumps, play and fullscreen.
    void barButtons()
    {
        QQuickItem *area = m_scene->load(controlsScene());
        QVERIFY(area);
        auto *video = qvariant_cast<QObject *>(area->property("video"));
        // Clicks the middle of a named item, mapped to window coordinates.
        auto click = [&](const char *name) {
            QQuickItem *item = findItem(area, name);
            QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        click("videoBack");
        click("videoForward");
        // Both jumps are compared in one list, which also checks their order: back, then forward.
        QCOMPARE(area->property("jumps").toList(), (QVariantList{-15, 15}));
        click("videoPlayPause");
        QVERIFY(video->property("playing").toBool());
        click("videoFullscreen");
        QCOMPARE(area->property("fullscreens").toInt(), 1);
        // A press on the bar never reaches the tap surface below it.
        QObject *tapTimer = area->findChild<QObject *>("singleTapTimer");
        QVERIFY(!tapTimer->property("running").toBool());
        // Playback was started by the play button; a click that also reached the tap surface would
        // have switched it off again.
        QVERIFY(video->property("playing").toBool());
    }

    // Dragging the slider holds the bar and seeks; letting go counts down.
    void scrubbing()
    {
        QQuickItem *area = m_scene->load(controlsScene());
        QVERIFY(area);
        auto *controls = qvariant_cast<MediaControls *>(area->property("controls"));
        auto *video = qvariant_cast<QObject *>(area->property("video"));
        // With a duration of 100000 ms the slider's middle stands for 50000, which the range check
        // below builds on.
        video->setProperty("duration", 100000.0);
        QQuickItem *slider = findItem(area, "videoSlider");
        const QPointF centre = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2));
        QTest::mousePress(m_scene->window.get(), Qt::LeftButton, {}, centre.toPoint());
        // The press alone has to hold the bar, before the mouse moves.
        QTRY_COMPARE(controls->reasonList(), QStringList{"scrub"});
        // The release happens at the same point as the move, 60 pixels right of the middle, so
        // both stand for the same target.
        QTest::mouseMove(m_scene->window.get(), (centre + QPointF(60, 0)).toPoint());
        QTest::mouseRelease(m_scene->window.get(), Qt::LeftButton, {}, (centre + QPointF(60, 0)).toPoint());
        QTRY_VERIFY(!video->property("seeks").toList().isEmpty());
        const double last = video->property("seeks").toList().constLast().toDouble();
        // The exact value depends on the slider's width, so only the direction and the end are
        // checked: past the middle and short of the full length.
        QVERIFY2(last > 50000 && last < 100000, qPrintable(QString::number(last)));
        // Seeks are given in whole milliseconds, though a pointer position seldom maps to one.
        QCOMPARE(last, std::round(last));
        QCOMPARE(controls->reasonList(), QStringList{});
        QVERIFY(controls->isCounting());
    }

    // The embedded player owns its controls and ends them when it goes.
    void embedPlayerOwnsItsControls()
    {
        QQuickItem *player = m_scene->load("EmbedPlayer { width: 320; height: 180; url: 'https://video.example/e/1' }");
        QVERIFY(player);
        auto *controls = qvariant_cast<MediaControls *>(player->property("controls"));
        QVERIFY(controls);
        QVERIFY(controls->isVisible());
        QVERIFY(shown(findItem(player, "protectedVideoUnavailable")));
        bool closed = false;
        // The flag is taken from inside the signal, while the controls still exist. After the
        // player is gone the pointer may no longer be used, so the test reads only its own
        // variable.
        connect(controls, &MediaControls::closedChanged, this, [&] { closed = controls->isClosed(); });
        // Drops the loaded player in the middle of the test instead of leaving it to cleanup(),
        // when the lambda's captured locals would be gone.
        m_scene->roots.clear();
        QVERIFY(closed);
    }

private:
    // A new one per row, so a countdown or an open menu from one row cannot reach the next.
    std::unique_ptr<kp::test::QmlScene> m_scene;
};

QTEST_MAIN(TestMediaControls)
#include "tst_media_controls.moc"
