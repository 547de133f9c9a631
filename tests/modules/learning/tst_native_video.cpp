// The lesson's native video through the real back-end (QMediaPlayer into a
// QML VideoOutput) on a few seconds of test video that the suite makes with
// ffmpeg and the fake academy serves with byte ranges, behind the bearer
// token: it plays (MP4 and HLS), resumes above 4 s, J, L and the arrows jump
// 15 s, a speed takes, closing sends one report, and a failed start plays on
// "Try again".
#include "services/session_fixture.h"
#include "support/app_root.h"
#include "support/screen_harness.h"
#include "support/test_media.h"

#include "core/widgets/media_controls.h"
#include "data/models/course.h"
#include "framework/translation_table.h"
#include "modules/learning/lesson_watermark.h"
#include "modules/learning/native_video_state.h"
#include "modules/learning/player_controller.h"
#include "modules/learning/video_backend.h"
#include "platform/wake_lock.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// Built on the first call and shared by all later ones, so the files are made once for the whole
// run. initTestCase() makes that first call and checks `ok`; the media handler and the redirect
// case then read `files` through the same reference.
kp::test::TestMedia &media()
{
    // The cases count on this length: plays() expects more than 39000 ms, and keysJump() goes from
    // just past 20 s forward to about 35 s. A shorter video would clamp that jump and break both.
    static kp::test::TestMedia made(40);
    return made;
}

// A player told from the test what it reports.
class FakeVideo : public kp::VideoBackend {
public:
    using VideoBackend::VideoBackend;
    qreal position() const override { return m_position; }
    // Fixed at 60 s, so the positions the cases feed in, up to 30000 ms, lie inside the video.
    qreal duration() const override { return 60000; }
    bool isPlaying() const override { return m_playing; }
    qreal speed() const override { return 1; }
    void setSpeed(qreal) override {}
    bool isReady() const override { return m_ready; }
    QString error() const override { return m_error; }
    // Opening changes nothing by itself: the player stays not ready, with no error, until the test
    // calls becomeReady() or failWith(). That lets a case choose the order of the events.
    void open(const kp::VideoSource &) override {}
    // Takes effect at once, inside the call, which is why a case may check isPlaying() right after
    // becomeReady() without waiting.
    void play() override { setPlaying(true); }
    void pause() override { setPlaying(false); }
    void seek(qreal ms) override { at(ms); }

    // The field is set before the signal goes out, so a slot that reads isPlaying() gets the new
    // value. The other three setters below keep the same order. The signal is sent even when the
    // value stays the same.
    void setPlaying(bool on)
    {
        m_playing = on;
        emit playingChanged();
    }
    // Serves both as a seek and as a tick of normal playback; the listener can tell the two apart
    // only by the size of the step and by whether the player is playing.
    void at(qreal ms)
    {
        m_position = ms;
        emit positionChanged();
    }
    void becomeReady()
    {
        m_ready = true;
        emit readyChanged();
    }
    void failWith(const QString &text)
    {
        m_error = text;
        emit errorChanged();
    }

private:
    qreal m_position = 0;
    bool m_playing = false;
    bool m_ready = false;
    QString m_error;
};

// While alive, the views' players are fakes, kept here in the order made.
struct FakePlayers {
    FakePlayers()
    {
        // The factory is global and holds `this`, so the object has to stay where it is and be
        // created before the view makes its player.
        kp::VideoBackend::factory() = [this](QObject *parent) {
            // The player belongs to the parent it is given; the list merely watches it, and its
            // entry turns null when the parent's side deletes the player.
            made << new FakeVideo(parent);
            return made.last().data();
        };
    }
    // Takes the factory out again, since it points at this object and would dangle in the next
    // case.
    ~FakePlayers() { kp::VideoBackend::factory() = {}; }
    QList<QPointer<FakeVideo>> made;
};

// A signed-in session with the player's controller open on course 7 and the media behind the
// token. The view is not made here: a case sets up its conditions first, then calls show().
struct Fixture : session::Fixture {
    Fixture()
    {
        // Waits until the token is stored, because the media handler below answers 401 to a
        // request without it.
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        // The route has to yield a controller and no more; show() creates the view itself from
        // NativeVideo.qml.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/player"), none, &kp::makePlayerController);
        server().on("GET", "/api/v1/courses/7/player",
                    Reply::ok(Json{{"course", {{"id", 7}, {"title", "Ledgers"}}}, {"sections", Json::array()}}));
        server().on("POST", "/api/v1/lessons/*/position", Reply::ok());
        // Runs per request and reads `broken` afresh, so a case can fail the server and mend it
        // while the view lives. The failure comes before the token check, so a broken server
        // answers 500 even to a signed-in request.
        server().on("GET", "/media/**", [this](const Request &r) {
            if (broken)
                return Reply::empty(500);
            if (r.header("Authorization") != "Bearer tok")
                return Reply::json(Json{{"message", "Unauthenticated."}}, 401);
            // Leaves the path inside the media folder, subfolder included: "/media/hls/index.m3u8"
            // becomes "hls/index.m3u8", which is the key in `files`.
            const QString name = r.path.mid(int(qstrlen("/media/")));
            const auto it = media().files.find(name);
            if (it == media().files.end())
                return Reply::empty(404);
            return kp::academy::mediaReply(r, it->second, kp::test::TestMedia::typeOf(name));
        });
        router->open(QStringLiteral("/player"), QVariant::fromValue(qint64(7)));
        controller = qobject_cast<kp::PlayerController *>(router->currentController());
    }
    ~Fixture()
    {
        // The view goes first, then the scene it is shown in, while the engine and the controller
        // they use still exist.
        view.reset();
        scene.reset();
    }

    QString address(const QString &name) const { return net->server->origin().toString() + "/media/" + name; }

    // The view for lesson 11 at `lastPosition`, playing `name` of the media folder.
    bool show(const QString &name, qint64 lastPosition = 0, bool hls = false)
    {
        return showAddress(address(name), lastPosition, hls);
    }
    bool showAddress(const QString &source, qint64 lastPosition = 0, bool hls = false)
    {
        scene = std::make_unique<kp::test::AppRoot>(&engine, QSize(640, 400));
        // Id 11 ties the view to reports(), which counts the posts to this lesson's position
        // address.
        const kp::Lesson lesson = kp::Lesson::fromJson(
            Json{{"id", 11}, {"title", "Journals"}, {"lesson_type", "video"}, {"last_position_seconds", lastPosition}});
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/learning/NativeVideo.qml")));
        // The properties are set before the component completes, so its bindings and completion
        // handlers see the controller, the source and the lesson from the start. A failed creation
        // gives null, and the component's error is printed for the log.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller)},
             {QStringLiteral("source"), source},
             {QStringLiteral("isFile"), false},
             {QStringLiteral("isHls"), hls},
             {QStringLiteral("lesson"), QVariant::fromValue(lesson)}})));
        if (!view) {
            qWarning() << component.errorString();
            return false;
        }
        // This is the visual parent only; `view` keeps the ownership, so a case can destroy the
        // view while the scene stays.
        view->setParentItem(scene->root.get());
        view->setSize(QSizeF(640, 360));
        // Key events go to the item with active focus, and keysJump() sends its keys to the
        // window.
        view->forceActiveFocus();
        return true;
    }
    kp::NativeVideoState *state() const { return view->property("playback").value<kp::NativeVideoState *>(); }
    // Null until the view's state has a player, so cases wait for it before they connect to it or
    // read from it.
    kp::VideoBackend *video() const { return state() ? state()->video() : nullptr; }
    // Waits up to 20 s for a player that is both playing and beyond `ms`, and returns false when
    // the time runs out. Checking the position as well shows that the video really moves, not just
    // that play was asked for.
    bool playingPast(qreal ms) const
    {
        return QTest::qWaitFor([&] { return video() && video()->isPlaying() && video()->position() > ms; }, 20000);
    }
    QList<Request> mediaRequests() const
    {
        QList<Request> out;
        for (const Request &r : net->server->requests())
            if (r.path.startsWith(QLatin1String("/media/")))
                out << r;
        return out;
    }
    int reports() const { return int(net->server->requests("POST", "/api/v1/lessons/11/position").size()); }

    // Declared before the scene and the view, so it is destroyed after them.
    QQmlEngine engine;
    std::unique_ptr<kp::test::AppRoot> scene;
    std::unique_ptr<QQuickItem> view;
    kp::PlayerController *controller = nullptr;
    bool broken = false; // the media server fails every request
};

// Most of the picture is neither black nor grey: the test card shows.
bool colourful(const QImage &shot)
{
    int coloured = 0;
    int total = 0;
    // Looks at one pixel in 64, on a grid of 8 by 8: a 640 by 400 image gives 80 * 50 = 4000
    // samples.
    for (int y = 0; y < shot.height(); y += 8)
        for (int x = 0; x < shot.width(); x += 8, ++total) {
            const QColor c = shot.pixelColor(x, y);
            // Black fails on its low value and grey on its low saturation, so a pixel has to pass
            // both limits to count.
            coloured += c.hsvSaturation() > 80 && c.value() > 80;
        }
    // Passes when more than a third of the samples are coloured: of 4000 samples, 1334 are enough.
    // An empty image has no samples and fails.
    return total > 0 && coloured * 3 > total;
}

} // namespace

class TestNativeVideo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the cases, so a missing ffmpeg shows as one clear
        // message and not as a row of timeouts.
        QVERIFY2(media().ok, qPrintable("ffmpeg could not make the test video: " + media().error));
        kp::test::loadScreenSuite();
    }
    void plays_data();
    void plays();
    void resumes_data();
    void resumes();
    void keysJump_data();
    void keysJump();
    void speedTakes();
    void closingSendsOneReport();
    void retryAfterAFailedStart();
    void anotherOriginGetsNoToken_data();
    void anotherOriginGetsNoToken();
    void fullscreenKeepsThePlayer();
    void watchedSecondsLeaveOutJumps();
    void aReplacedPlayerIsNotHeard();
};

void TestNativeVideo::plays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hls");
    QTest::newRow("mp4") << "lesson.mp4" << false;
    QTest::newRow("hls, relative segments") << "hls/index.m3u8" << true;
}

void TestNativeVideo::plays()
{
    QFETCH(QString, name);
    QFETCH(bool, hls);
    Fixture f;
    QVERIFY(f.controller);
    QVERIFY(f.show(name, 0, hls));
    QVERIFY(f.playingPast(1500));
    QVERIFY(f.state()->isReady());
    QVERIFY(f.state()->error().isEmpty());
    QVERIFY(kp::test::findItem(f.view.get(), QStringLiteral("nativeVideoControls"))->isVisible());
    QVERIFY(f.video()->duration() > 39000);
    // The screen stays on while the player is open, paused or playing.
    QVERIFY(kp::WakeLock::instance()->isHeld());
    // The real player reports the pause through its signals, so the controls' reasons are polled
    // on the next line, not read once.
    f.video()->pause();
    QTRY_VERIFY(f.state()->controls()->reasonList().contains(QStringLiteral("paused")));
    QVERIFY(kp::WakeLock::instance()->isHeld());

    // Every request of the media reached the academy with the token, by the relay.
    const QList<Request> seen = f.mediaRequests();
    // Without this check an empty list would pass the loop below and prove nothing.
    QVERIFY(!seen.isEmpty());
    for (const Request &r : seen)
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
    // Segments are named relative to the playlist, so a request for a .ts file shows that the
    // relay resolves and serves those too, not just the playlist.
    if (hls)
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](const Request &r) { return r.path.endsWith(".ts"); }));
    auto *real = qobject_cast<kp::MediaPlayerBackend *>(f.video());
    QVERIFY(real);
    // The player is given a loopback address whose port is not the academy's: it talks to the
    // relay, and the relay adds the token.
    QCOMPARE(real->playedUrl().host(), QStringLiteral("127.0.0.1"));
    QVERIFY(real->playedUrl().port() != f.net->server->port());
}

void TestNativeVideo::resumes_data()
{
    QTest::addColumn<qint64>("last");
    QTest::addColumn<bool>("resumed");
    // The two rows sit on either side of the limit: 4 s is still ignored, 5 s is the first whole
    // second that resumes.
    QTest::newRow("4 s starts at the beginning") << qint64(4) << false;
    QTest::newRow("5 s resumes at 5") << qint64(5) << true;
}

void TestNativeVideo::resumes()
{
    QFETCH(qint64, last);
    QFETCH(bool, resumed);
    // Every position the video reports: a resume shows as one jump ahead.
    QList<qreal> seen;
    // Declared after `seen`, so it goes first: the slot connected below writes into that list for
    // as long as the player lives.
    Fixture f;
    QVERIFY(f.show(QStringLiteral("lesson.mp4"), last));
    QVERIFY(QTest::qWaitFor([&] { return f.video(); }, 5000));
    connect(f.video(), &kp::VideoBackend::positionChanged, this,
            [&seen, video = f.video()] { seen << video->position(); });
    const auto jumped = [&] {
        // Compares neighbouring reports. Playback moves on in small steps, while a resume from 0
        // to 5000 ms is one step of 5000, above the 2500 limit.
        for (qsizetype i = 1; i < seen.size(); ++i)
            if (seen.at(i) - seen.at(i - 1) > 2500)
                return true;
        return false;
    };
    if (resumed) {
        QVERIFY(QTest::qWaitFor([&] { return f.video()->position() >= 5000; }, 20000));
        QVERIFY2(jumped(), qPrintable(QString::number(seen.value(0))));
    } else {
        // Past 2 s, a resume to 4 s would have shown by now as a jump or as a first position of
        // 1000 ms or more, and the two checks below rule out both.
        QVERIFY(QTest::qWaitFor([&] { return f.video()->position() >= 2000; }, 20000));
        QVERIFY(!jumped());
        QVERIFY(!seen.isEmpty() && seen.first() < 1000);
    }
}

void TestNativeVideo::keysJump_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("seconds");
    QTest::newRow("J") << int(Qt::Key_J) << -15;
    QTest::newRow("L") << int(Qt::Key_L) << 15;
    QTest::newRow("Left") << int(Qt::Key_Left) << -15;
    QTest::newRow("Right") << int(Qt::Key_Right) << 15;
}

void TestNativeVideo::keysJump()
{
    QFETCH(int, key);
    QFETCH(int, seconds);
    Fixture f;
    // Starting at 20 s leaves room both ways in the 40 s video: 15 s back lands near 5 s, 15 s
    // ahead near 35 s.
    QVERIFY(f.show(QStringLiteral("lesson.mp4"), 20));
    QVERIFY(f.playingPast(20000));
    f.video()->pause();
    // The position is read after the pause has taken hold; a video still running would drift away
    // from `before` while the key is handled.
    QVERIFY(QTest::qWaitFor([&] { return !f.video()->isPlaying(); }, 10000));
    const qreal before = f.video()->position();
    QVERIFY(f.view->hasActiveFocus());
    QTest::keyClick(&f.scene->window, Qt::Key(key));
    const qreal want = before + seconds * 1000;
    // The margin of 1500 ms allows for a seek that does not land on the exact position, and is
    // still far below the 15 s being measured.
    QVERIFY2(QTest::qWaitFor([&] { return qAbs(f.video()->position() - want) < 1500; }, 10000),
             qPrintable(QStringLiteral("%1 -> %2, want %3").arg(before).arg(f.video()->position()).arg(want)));
}

void TestNativeVideo::speedTakes()
{
    Fixture f;
    QVERIFY(f.show(QStringLiteral("lesson.mp4")));
    QVERIFY(f.playingPast(500));
    f.video()->setSpeed(1.5);
    // The real player may take the speed a little later than the call, so the value is awaited.
    QVERIFY(QTest::qWaitFor([&] { return qFuzzyCompare(f.video()->speed(), 1.5); }, 5000));
    // Still playing, and faster than the clock: 1.5 s of video in well under 1.5 s is
    // timing, so only check that it plays on at the new speed.
    const qreal at = f.video()->position();
    QVERIFY(QTest::qWaitFor([&] { return f.video()->isPlaying() && f.video()->position() > at + 1000; }, 10000));
    QCOMPARE(kp::test::findItem(f.view.get(), QStringLiteral("videoSpeed"))->property("text").toString(),
             QStringLiteral("1.5x"));
}

void TestNativeVideo::closingSendsOneReport()
{
    Fixture f;
    QVERIFY(f.show(QStringLiteral("lesson.mp4")));
    QVERIFY(f.playingPast(2500));
    // The first report goes at once; the next waits out 30 s.
    QTRY_COMPARE_WITH_TIMEOUT(f.reports(), 1, 10000);
    // The view is destroyed before the route closes. The second report is awaited for 10 s, well
    // under the 30 s between regular reports, so it has to come from closing.
    f.view.reset();
    f.router->back();
    QTRY_COMPARE_WITH_TIMEOUT(f.reports(), 2, 10000);
    const Json body = f.net->server->requests("POST", "/api/v1/lessons/11/position").last().json();
    // The video had played past 2500 ms, which is at least 2 in the whole seconds that the report
    // carries.
    QVERIFY2(body.value("position", 0) >= 2, body.dump().c_str());
    QVERIFY2(body.value("watched", 0) >= 2, body.dump().c_str());
    // Nothing else follows: the flush emptied the report.
    f.controller = nullptr;
    QCOMPARE(f.reports(), 2);
}

void TestNativeVideo::retryAfterAFailedStart()
{
    Fixture f;
    // Set before the view exists, so the very first media request already gets the 500.
    f.broken = true;
    QVERIFY(f.show(QStringLiteral("lesson.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(!f.state()->error().isEmpty(), 20000);
    QCOMPARE(f.state()->error(), QStringLiteral("Could not load video"));
    QQuickItem *retry = kp::test::findItem(f.view.get(), QStringLiteral("videoRetry"));
    QVERIFY(retry && retry->isVisible());
    // The server is mended before the click, since the retry asks for the video again at once.
    f.broken = false;
    QTest::mouseClick(&f.scene->window, Qt::LeftButton, {},
                      retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
    // Read without waiting: the click itself clears the old error, before the new attempt has had
    // time to play.
    QVERIFY(f.state()->error().isEmpty());
    QVERIFY(f.playingPast(500));
}

void TestNativeVideo::anotherOriginGetsNoToken_data()
{
    QTest::addColumn<bool>("redirected"); // from the academy, else the other origin's own address
    QTest::newRow("redirected there by the academy") << true;
    QTest::newRow("its own address") << false;
}

void TestNativeVideo::anotherOriginGetsNoToken()
{
    QFETCH(bool, redirected);
    Fixture f;
    kp::academy::AcademyServer other;
    QVERIFY(other.start());
    // Serves the video without asking for a token, so one sent by mistake is recorded in the
    // request and caught below, not hidden behind a 401.
    other.on("GET", "/media/lesson.mp4", [](const Request &r) {
        return kp::academy::mediaReply(r, media().files.at(QStringLiteral("lesson.mp4")), "video/mp4");
    });
    const QString there = other.origin().toString() + "/media/lesson.mp4";
    f.server().on("GET", "/away.mp4", Reply::empty(302).withHeader("Location", there.toUtf8()));
    QVERIFY(f.showAddress(redirected ? f.net->server->origin().toString() + "/away.mp4" : there));
    QVERIFY(f.playingPast(500));

    QVERIFY(!other.requests().isEmpty());
    for (const Request &r : other.requests())
        QVERIFY2(!r.hasHeader("Authorization"), r.header("Authorization").constData());
    auto *real = qobject_cast<kp::MediaPlayerBackend *>(f.video());
    QVERIFY(real);
    if (redirected) {
        // The academy's own request did carry the token, so its absence at the other origin means
        // it was dropped on the redirect, not that it was never sent.
        QCOMPARE(f.net->server->requests("GET", "/away.mp4").first().header("Authorization"), QByteArray("Bearer tok"));
    } else {
        QCOMPARE(real->playedUrl(), QUrl(there)); // played directly, not relayed
    }
}

void TestNativeVideo::fullscreenKeepsThePlayer()
{
    Fixture f;
    QVERIFY(f.show(QStringLiteral("lesson.mp4")));
    QVERIFY(f.playingPast(500));
    // Kept to compare by address later: moving into and out of full screen must not make a new
    // player, which would have to load the video again.
    kp::VideoBackend *player = f.video();
    QQuickItem *picture = kp::test::findItem(f.view.get(), QStringLiteral("videoPicture"));
    QQuickItem *home = picture->parentItem();
    QQuickItem *button = kp::test::findItem(f.view.get(), QStringLiteral("videoFullscreen"));
    QVERIFY(button);
    QTest::mouseClick(&f.scene->window, Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    // Full screen works by giving the same picture item another parent, the page, and Escape puts
    // it back under `home`.
    QTRY_VERIFY(picture->parentItem() && picture->parentItem()->objectName() == QStringLiteral("videoFullscreenPage"));
    QCOMPARE(f.scene->window.visibility(), QWindow::FullScreen);
    // The picture itself draws there, not only its bar (the offscreen
    // platform of the sanitizer runs draws no video frames into a grab).
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QTRY_VERIFY_WITH_TIMEOUT(colourful(f.scene->window.grabWindow()), 10000);
    // Saves a picture for a person to look at when the variable names a folder; it checks nothing.
    if (qEnvironmentVariableIsSet("KP_SHOT_DIR"))
        f.scene->window.grabWindow().save(qEnvironmentVariable("KP_SHOT_DIR") + "/native-video-fullscreen.png");
    // The same player plays on, and the keys still jump.
    QCOMPARE(f.video(), player);
    QVERIFY(player->isPlaying());
    // The video is running here, so the exact landing place is unknown. QTRY_VERIFY waits about 5
    // s, in which playback at normal speed gains about 5 s, so a gain of more than 10 s needs the
    // key's jump.
    const qreal before = player->position();
    QTest::keyClick(&f.scene->window, Qt::Key_L);
    QTRY_VERIFY(player->position() > before + 10000);

    QTest::keyClick(&f.scene->window, Qt::Key_Escape);
    QTRY_COMPARE(picture->parentItem(), home);
    QTRY_VERIFY(f.scene->window.visibility() != QWindow::FullScreen);
    QCOMPARE(f.video(), player);
    QVERIFY(player->isPlaying());
}

void TestNativeVideo::watchedSecondsLeaveOutJumps()
{
    // Made before the fixture, so the factory is in place when the view asks for a player and is
    // cleared only after the view is gone.
    FakePlayers players;
    Fixture f;
    QVERIFY(f.show(QStringLiteral("lesson.mp4")));
    QTRY_COMPARE(players.made.size(), qsizetype(1));
    FakeVideo *video = players.made.first();
    video->becomeReady();
    QVERIFY(video->isPlaying()); // it plays as soon as it is ready
    // The steps count 1 + 1 s up to 2000 ms, nothing for the 18 s step to 20000, then 1 + 1.5 s:
    // 4.5 s in all.
    for (qreal ms : {0.0, 1000.0, 2000.0, 20000.0, 21000.0, 22500.0})
        video->at(ms);
    QCOMPARE(f.state()->watchedSeconds(), 4.5); // the jump to 20 s is no watching
    video->pause();
    video->at(30000); // a seek while paused counts neither
    QCOMPARE(f.state()->watchedSeconds(), 4.5);

    f.view.reset();
    f.router->back();
    QTRY_VERIFY(f.reports() >= 2);
    const Json body = f.net->server->requests("POST", "/api/v1/lessons/11/position").last().json();
    // Whole seconds, rounded down: 22.5 s gives 22 and 4.5 s gives 4. The 30 s reached while
    // paused does not appear, so the position is the last one seen while playing.
    QCOMPARE(body, (Json{{"position", 22}, {"watched", 4}}));
}

void TestNativeVideo::aReplacedPlayerIsNotHeard()
{
    FakePlayers players;
    Fixture f;
    QVERIFY(f.show(QStringLiteral("lesson.mp4")));
    QTRY_COMPARE(players.made.size(), qsizetype(1));
    // The player's own text is not shown; the state puts its fixed message in its place.
    players.made.first()->failWith(QStringLiteral("no route"));
    QCOMPARE(f.state()->error(), QStringLiteral("Could not load video"));

    // Makes the second player within the call, so the count, the cleared error and the not-ready
    // state are checked without waiting.
    f.state()->retry();
    QCOMPARE(players.made.size(), qsizetype(2));
    QVERIFY(f.state()->error().isEmpty());
    QVERIFY(!f.state()->isReady());
    // The first player, not yet gone, answers late: nothing changes.
    if (FakeVideo *old = players.made.first())
        old->becomeReady();
    QVERIFY(!f.state()->isReady());
    QVERIFY(kp::test::findItem(f.view.get(), QStringLiteral("videoSpinner"))->isVisible());
    players.made.last()->becomeReady();
    QVERIFY(f.state()->isReady());
    QCOMPARE(f.state()->video(), players.made.last().data());
    // The old player is deleted from the event loop, not inside retry(), so its pointer in the
    // list is polled until it turns null.
    QTRY_VERIFY(!players.made.first()); // and the first is let go
}

// The test class is declared in this .cpp, so its moc output has to be included below, after the
// class.
QTEST_MAIN(TestNativeVideo)
#include "tst_native_video.moc"
