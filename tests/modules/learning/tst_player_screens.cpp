// The player screen in a real window with its controller over the fake
// academy: the wide and narrow layouts and their tabs, the media view each
// kind of lesson gets, the More tab's lines, a review sent without text and
// a note the server refuses. QML warnings fail the test.
#include "services/session_fixture.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "data/models/json_readers.h"
#include "framework/translation_table.h"
#include "modules/learning/player_controller.h"
#include "services/download_service.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <map>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using kp::test::findItem;
using namespace std::chrono_literals;

// The short form of a lesson, as the course's curriculum lists it. The lesson proper comes from
// the lessons route in Fixture, under another title, so a test can tell which of the two a label
// shows.
Json lessonStub(qint64 id, const char *title)
{
    return Json{{"id", id}, {"title", title}, {"duration", 9}};
}

// Course 7: "Basics" with lessons 11 and 12, "Closing" with lesson 13.
Json playerJson(const Json &extra = Json::object())
{
    // The counts agree with each other: one lesson done out of three gives the progress of 33.
    Json p = {{"course", {{"id", 7}, {"title", "Ledgers"}, {"slug", "ledgers"}}},
              {"sections",
               Json::array({Json{{"title", "Basics"},
                                 {"lessons", Json::array({lessonStub(11, "Welcome"), lessonStub(12, "Journals")})}},
                            Json{{"title", "Closing"}, {"lessons", Json::array({lessonStub(13, "Trial balance")})}}})},
              {"quizzes", Json::array()},
              {"assignments", Json::array()},
              {"enrollment", {{"progress", 33}}},
              {"completed_lessons", 1},
              {"total_lessons", 3}};
    // A key in extra replaces the whole value under that name and is not merged into it. Passing a
    // course holding just an id would drop the title and slug, while a new key such as certificate
    // is simply added.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p[it.key()] = it.value();
    return p;
}

// A session with a stored token, the routes the player can lead to and default replies for the
// lesson and notes requests. A test changes the lessons map or registers more replies, calls
// withDownloads() if it needs offline copies, then openShown(), and last builds a Screen on the
// controller it got back.
struct Fixture : session::Fixture {
    Fixture()
    {
        // The token is awaited before addAuth(), so the auth service is never set up over a
        // storage that still lacks it.
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        addAuth();
        // The address names no real page. Screen loads the player's QML itself, so the router is
        // needed just for the controller, and /player is the one route here with a factory for it.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/player"), none, &kp::makePlayerController);
        for (const char *path : {"/quiz", "/course-chat", "/assignment", "/certificates", "/live-classes"})
            router->addRoute(QString::fromLatin1(path), none);
        // A request no test has prepared gets a 404 with a JSON body, so a missing registration
        // shows up as a refused request.
        server().setFallback([](const Request &) {
            return Reply::json({{"success", false}, {"message", "Not found"}}, 404);
        });
        // The map is read when the request arrives, not when the handler is registered. A test can
        // therefore change lessons[11] between two requests and the second reply carries the new
        // keys.
        server().on("GET", "/api/v1/lessons/*", [this](const Request &r) {
            // The id is the last part of the path: /api/v1/lessons/12 gives 12, and without extra
            // keys the reply is a text lesson titled "Lesson 12".
            const qint64 id = r.path.section(QLatin1Char('/'), -1).toLongLong();
            Json lesson = {{"id", id}, {"title", "Lesson " + std::to_string(id)}, {"lesson_type", "text"}};
            const auto extra = lessons.find(id);
            // Extra keys are written over the defaults, so a lesson_type in the map wins over
            // "text". Looking up with find() keeps ids nobody prepared out of the map.
            if (extra != lessons.end())
                for (auto it = extra->second.begin(); it != extra->second.end(); ++it)
                    lesson[it.key()] = it.value();
            return Reply::ok(lesson);
        });
        server().on("GET", "/api/v1/notes", Reply::ok(Json::array()));
    }

    // The player's route with its replies held: a ScreenHarness shows the
    // screen, then lets them land.
    kp::PlayerController *openShown(const Json &player = playerJson())
    {
        // The order matters: the course reply is registered, replies are then held, and the route
        // opens last. Opening before the hold could let the reply land before there is a screen to
        // show the loading.
        server().on("GET", "/api/v1/courses/7/player", Reply::ok(player));
        kp::test::holdReplies(server());
        router->open(QStringLiteral("/player"), QVariant::fromValue(qint64(7)));
        // Null when the route did not open with a player controller, which is why the tests check
        // the pointer before building a Screen.
        return qobject_cast<kp::PlayerController *>(router->currentController());
    }

    // The download service, with a saved copy of `saved` when given; before
    // the player opens.
    void withDownloads(std::optional<qint64> saved = std::nullopt)
    {
        kp::KeyValueStore *box = kp::KeyValueStore::open();
        if (saved) {
            // QVERIFY returns from this helper alone. After a failure here the test is marked
            // failed, but its body goes on with downloads still null.
            QVERIFY(QDir().mkpath(kp::DownloadService::lessonsFolder()));
            // For lesson 21 the name is lesson_21.mp4, the same pattern the service uses for a
            // copy it downloads itself, as the offline button's test confirms for lesson 11.
            savedPath = QDir(kp::DownloadService::lessonsFolder())
                            .filePath(QStringLiteral("lesson_") + QString::number(*saved) + QStringLiteral(".mp4"));
            QFile file(savedPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("saved");
            file.close();
            // The record has to be in the box before onInit() runs below, so that the service
            // starts with the copy already listed. Its path is the string kept in savedPath, which
            // mediaChoice() compares with the player's source.
            box->write(QStringLiteral("downloads"),
                       Json::array({Json{{"lesson_id", *saved}, {"course_id", 7}, {"path", savedPath.toStdString()}}}));
        }
        downloads = kp::ServiceRegistry::put(new kp::DownloadService(box));
        downloads->onInit();
    }

    std::map<qint64, Json> lessons; // extra keys per lesson id
    // Null until withDownloads() has run; tests that skip it run the player without a download
    // service.
    kp::DownloadService *downloads = nullptr;
    // Stays empty unless withDownloads() was given a lesson id.
    QString savedPath;
};

// The player page in a window of a given size, with lookups by object name. The numbers in the
// names playerTab0 to playerTab3 are the controller's tab values: 0 lesson, 1 curriculum, 2 notes,
// 3 more.
class Screen : public kp::test::ScreenHarness {
public:
    explicit Screen(QObject *controller, QSize size)
        : ScreenHarness(QStringLiteral("learning/PlayerPage.qml"), controller, size)
    {
        frameBeforeClick = true;
    }
    // The window, the root item and the page are sized separately, since the page does not follow
    // the window by itself here. Waiting for a frame lets the layout switch finish before the
    // caller looks for items.
    void resize(QSize size)
    {
        scene->window.resize(size);
        root->setSize(QSizeF(size));
        page->setSize(QSizeF(size));
        QVERIFY(kp::test::waitForFrame(&scene->window));
    }
    // False both for a cell that is not chosen and for one that is not on screen, so a test that
    // needs the cell to exist has to check shown() as well.
    bool selected(int value)
    {
        QQuickItem *cell = shown(QStringLiteral("playerTab") + QString::number(value));
        return cell && cell->property("selected").toBool();
    }
    // The placeholder keeps a missing item apart from one whose text is empty, and it makes a
    // failed comparison readable.
    QString text(const QString &name)
    {
        QQuickItem *i = shown(name);
        return i ? i->property("text").toString() : QStringLiteral("<none>");
    }
    // Visible is not enough for a click to land: the button's lower edge must also lie at least 10
    // pixels above the window's bottom. In a window 1000 high that means a scene position of 990
    // or less.
    bool sheetOpen()
    {
        QQuickItem *send = item(QStringLiteral("reviewSubmit"));
        return send && send->isVisible()
               && send->mapToScene(QPointF(0, send->height())).y() <= scene->window.height() - 10;
    }
};

// Runs the event loop and asks again until the condition holds or 10 seconds have passed. The
// condition is called many times, so it must bear repeating; some callers use it to store the item
// they found.
bool waitFor(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 10000);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. A new test has to be declared here to be run.
class TestPlayerScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before every test and every data row, so a language or theme set by one of them does
    // not carry over to the next.
    void init() { kp::test::resetLook(); }

    void layoutsShareTheMediaView();
    void unreadableReplyOffersARetry();
    void narrowCurriculumRowOpensTheLesson();
    void mediaChoice_data();
    void mediaChoice();
    void offlineButtonSavesCancelsAndRemoves();
    void renewalKeepsOrRebuildsTheEmbed();
    void moreLines_data();
    void moreLines();
    void emptyReviewSendsTheTranslatedPraise();
    void refusedNoteReturnsToTheField();
    void looks_data() { kp::test::addLookRows(); }
    void looks();
};

void TestPlayerScreens::layoutsShareTheMediaView()
{
    Fixture f;
    auto *c = f.openShown();
    QVERIFY(c);
    c->setTab(1); // picked earlier in the narrow layout
    Screen s(c, {1280, 800});
    QVERIFY(s.page);

    // Wide: the curriculum stands beside; the body is the Lesson tab and no cell is chosen.
    QVERIFY(s.shows("playerWide"));
    QVERIFY(s.shown("lessonTab"));
    QVERIFY(s.shown("curriculumTab"));
    QVERIFY(!s.shown("playerTab1"));
    // Value 1 is left out because its cell was just shown to be absent in the wide layout. The
    // controller's tab is still 1 here, yet the other cells must not claim the selection.
    for (int value : {0, 2, 3})
        QVERIFY2(!s.selected(value), qPrintable(QString::number(value)));
    // The pointers are kept to compare identity after the resize. An equal looking view would not
    // do: one built anew would be a different object and would have lost whatever it was playing.
    QQuickItem *media = s.shown("lessonMedia");
    QVERIFY(media);
    QQuickItem *view = s.shown("mediaBanner");
    QVERIFY(view);

    // Narrow: the curriculum is the chosen tab, and the media view is the same one.
    s.resize({600, 900});
    QVERIFY(s.shows("playerNarrow"));
    QVERIFY(s.selected(1));
    QVERIFY(s.shown("curriculumTab"));
    QVERIFY(!s.shown("lessonTab"));
    QCOMPARE(s.shown("lessonMedia"), media);
    QCOMPARE(s.shown("mediaBanner"), view);

    // Tall but wide enough is still narrow: landscape is needed too.
    s.resize({800, 1000});
    QVERIFY(s.shows("playerNarrow"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPlayerScreens::unreadableReplyOffersARetry()
{
    Fixture f;
    Json broken = playerJson();
    // The reply stays valid JSON with a success status; just the course object is gone, so this
    // takes the path of an unreadable answer and not that of a refused request.
    broken.erase("course");
    auto *c = f.openShown(broken);
    QVERIFY(c);
    Screen s(c, QSize(1280, 800));
    QVERIFY(s.landed);
    QVERIFY(s.shown(QStringLiteral("playerError")));
    QVERIFY(!s.shown(QStringLiteral("playerBody")));
    QQuickItem *retry = s.shown(QStringLiteral("emptyAction"));
    QVERIFY(retry);

    // The good reply is in place before the click, so the request made by the retry is the one
    // that meets it.
    f.server().on("GET", "/api/v1/courses/7/player", Reply::ok(playerJson()));
    s.click(retry);
    // The controller is waited for first and the page second, because the page follows the
    // controller's state and may need further turns of the event loop.
    QVERIFY(waitFor([c] { return c->currentLesson() && !c->isLessonLoading(); }));
    QVERIFY(waitFor([&s] { return !s.shown(QStringLiteral("playerError")) && s.shown(QStringLiteral("playerBody")); }));
    QCOMPARE(s.text(QStringLiteral("playerTitle")), QStringLiteral("Ledgers"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPlayerScreens::narrowCurriculumRowOpensTheLesson()
{
    Fixture f;
    auto *c = f.openShown();
    QVERIFY(c);
    Screen s(c, {600, 900});
    s.click(s.shown("playerTab1"));
    QVERIFY(waitFor([&] { return s.shown("curriculumTab"); }));
    QCOMPARE(c->tab(), 1);
    s.click(s.shown("playerLessonRow12"));
    // The curriculum calls this lesson "Journals"; "Lesson 12" comes from the lessons route.
    // Seeing that title proves that the lesson itself was fetched and shown, not just that the row
    // was pressed.
    QVERIFY(waitFor([&] { return s.text("lessonTitle") == QLatin1String("Lesson 12"); }));
    // Picking a row also moves the controller from the curriculum back to the lesson tab; in the
    // narrow layout the opened lesson would otherwise stay behind the list.
    QCOMPARE(c->tab(), 0);
    QVERIFY(s.selected(0));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPlayerScreens::mediaChoice_data()
{
    // Column names and types must match the QFETCH lines of mediaChoice(). Each row's lesson holds
    // the extra keys for lesson 21, which is where the 21 in the expected keys comes from.
    QTest::addColumn<Json>("lesson");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("key");    // the view's key, or its start for an embed
    QTest::addColumn<QString>("detail"); // the banner's glyph or the PDF's address
    QTest::addColumn<bool>("saved");     // the lesson has an offline copy

    const Json embed = {{"url", ""}, {"kind", "embed"}, {"embed_url", "https://player.example/e/1?expires=1"}};
    // The package wins although the same reply also offers a video that could be played directly.
    QTest::newRow("scorm") << Json{{"lesson_type", "scorm"},
                                   {"scorm_launch_url", "https://s.example/run"},
                                   {"video", {{"url", "https://v.example/a.mp4"}, {"is_direct", true}}}}
                           << "mediaScorm"
                           << "s21"
                           << "" << false;
    // An empty launch address counts as no package, and the lesson falls back to the banner.
    QTest::newRow("scorm without a package")
        << Json{{"lesson_type", "scorm"}, {"scorm_launch_url", ""}} << "mediaBanner"
        << ""
        << "article" << false;
    // With both addresses present the direct one is played, and its hls flag has to reach the
    // native video item.
    QTest::newRow("direct video over its embed") << Json{{"lesson_type", "video"},
                                                         {"video",
                                                          {{"url", "https://v.example/a.m3u8"},
                                                           {"is_direct", true},
                                                           {"hls", true},
                                                           {"embed_url", "https://player.example/e/1"}}}}
                                                 << "mediaVideo"
                                                 << "v21"
                                                 << "" << false;
    // Two addresses compete here: the one in the video record must win over the lesson's own
    // file_url.
    QTest::newRow("pdf in the video record") << Json{{"lesson_type", "pdf"},
                                                     {"file_url", "https://f.example/old.pdf"},
                                                     {"video", {{"url", "https://f.example/new.pdf"}, {"kind", "pdf"}}}}
                                             << "mediaPdf"
                                             << "p21"
                                             << "https://f.example/new.pdf" << false;
    QTest::newRow("embed") << Json{{"lesson_type", "video"}, {"video", embed}} << "mediaEmbed"
                           << "e21-"
                           << "" << false;
    // A bare url without is_direct, kind or embed_url is shown as an embed, not handed to the
    // native player.
    QTest::newRow("video address without embed")
        << Json{{"lesson_type", "video"}, {"video", {{"url", "https://player.example/w/2"}}}} << "mediaEmbed"
        << "e21-"
        << "" << false;
    QTest::newRow("pdf file") << Json{{"lesson_type", "pdf"}, {"file_url", "https://f.example/j.pdf"}} << "mediaPdf"
                              << "p21"
                              << "https://f.example/j.pdf" << false;
    QTest::newRow("pdf without file") << Json{{"lesson_type", "pdf"}} << "mediaBanner"
                                      << ""
                                      << "article" << false;
    QTest::newRow("audio") << Json{{"lesson_type", "audio"}} << "mediaBanner"
                           << ""
                           << "headphones" << false;
    // A video record alone does not make a lesson a video: with an empty url there is nothing to
    // play, so the banner stays.
    QTest::newRow("text with an empty video")
        << Json{{"lesson_type", "text"}, {"video", {{"url", ""}, {"kind", "video"}}}} << "mediaBanner"
        << ""
        << "article" << false;
    const Json embedAddress = {{"url", ""}, {"kind", "embed"}, {"embed_url", "https://player.example/e/1"}};
    // The saved copy replaces the embed, and the key changes from the e form to o21. The rows
    // below mark the limits of that rule: audio lessons use the copy too, while PDF and SCORM
    // lessons keep their own view.
    QTest::newRow("saved copy over an embed") << Json{{"lesson_type", "video"}, {"video", embedAddress}} << "mediaVideo"
                                              << "o21"
                                              << "" << true;
    QTest::newRow("saved copy of an audio lesson") << Json{{"lesson_type", "audio"}} << "mediaVideo"
                                                   << "o21"
                                                   << "" << true;
    QTest::newRow("pdf lesson with a saved copy")
        << Json{{"lesson_type", "pdf"}, {"file_url", "https://f.example/j.pdf"}} << "mediaPdf"
        << "p21"
        << "https://f.example/j.pdf" << true;
    // The record's kind decides here, not the lesson_type: a "video" lesson whose record is a PDF
    // gets the PDF view and ignores the saved copy.
    QTest::newRow("pdf video record with a saved copy")
        << Json{{"lesson_type", "video"}, {"video", {{"url", "https://f.example/new.pdf"}, {"kind", "pdf"}}}}
        << "mediaPdf"
        << "p21"
        << "https://f.example/new.pdf" << true;
    QTest::newRow("scorm with a saved copy")
        << Json{{"lesson_type", "scorm"}, {"scorm_launch_url", "https://s.example/run"}} << "mediaScorm"
        << "s21"
        << "" << true;
}

void TestPlayerScreens::mediaChoice()
{
    QFETCH(Json, lesson);
    QFETCH(QString, view);
    QFETCH(QString, key);
    QFETCH(QString, detail);
    QFETCH(bool, saved);
    Fixture f;
    // PDFs open in the learner's own application here: the viewer has a suite of its own.
    f.server().on("GET", "/api/v1/config", Reply::ok({{"protection", {{"protected_pdf", false}}}}));
    // Awaited before the player opens, so the setting is already in force when the media view is
    // chosen.
    kp::test::await(f.auth->loadConfig());
    // The download service exists in every row; just the saved copy depends on the column. An
    // unsaved row therefore shows the choice made with the service present and nothing stored.
    f.withDownloads(saved ? std::optional<qint64>(21) : std::nullopt);
    f.lessons[21] = lesson;
    Json player = playerJson();
    // The curriculum is cut down to lesson 21, leaving the player no other lesson to open first.
    player["sections"] = Json::array({Json{{"title", "Only"}, {"lessons", Json::array({lessonStub(21, "Media")})}}});
    auto *c = f.openShown(player);
    QVERIFY(c);
    Screen s(c, {1000, 700});
    QQuickItem *shown = nullptr;
    // The assignment inside the condition is intended: the item found by the last check is the one
    // examined below.
    QVERIFY(waitFor([&] { return (shown = s.shown(view)) != nullptr; }));
    // The expected view must stand alone. The loading view is in the list too, so a spinner left
    // behind the media fails the row.
    for (const char *other : {"mediaScorm", "mediaVideo", "mediaPdf", "mediaEmbed", "mediaBanner", "mediaLoading"})
        if (view != QLatin1String(other))
            QVERIFY2(!s.shown(QLatin1String(other)), other);
    if (!key.isEmpty()) {
        const QString got = shown->property("key").toString();
        // An expected key ending in a dash is matched as a start and must be followed by
        // something: for "e21-" a key of "e21-" alone fails and "e21-x" passes. Any other key must
        // be equal, so "v21" does not accept "v211".
        QVERIFY2(key.endsWith('-') ? got.startsWith(key) && got.size() > key.size() : got == key, qPrintable(got));
    }
    if (view == QLatin1String("mediaBanner"))
        QCOMPARE(shown->property("icon").toString(), detail);
    if (view == QLatin1String("mediaPdf"))
        QCOMPARE(shown->property("address").toString(), detail);
    if (view == QLatin1String("mediaVideo")) {
        QQuickItem *video = findItem(shown, QStringLiteral("nativeVideo"));
        QVERIFY(video);
        // A saved copy must be played from the file's path and never as HLS. The literal address
        // in the other branch is enough because a single unsaved row expects the native video.
        if (saved) {
            QCOMPARE(video->property("source").toString(), f.savedPath);
            QVERIFY(video->property("isFile").toBool());
            QVERIFY(!video->property("isHls").toBool());
        } else {
            QCOMPARE(video->property("source").toString(), QStringLiteral("https://v.example/a.m3u8"));
            QVERIFY(video->property("isHls").toBool());
            QVERIFY(!video->property("isFile").toBool());
        }
    }
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The app bar's offline button over one lesson: a download shows its ring and
// the same button cancels it; a saved copy turns the media view to the file,
// and a press deletes it again. A locked lesson has no button.
void TestPlayerScreens::offlineButtonSavesCancelsAndRemoves()
{
    Fixture f;
    f.withDownloads();
    // The download address points at the fake server itself, whose origin is known only at run
    // time, so it cannot be written as a literal.
    const std::string file = f.server().origin().toString().toStdString() + "/files/11.mp4";
    const auto lesson = [&file](bool unlocked) {
        return Json{
            {"lesson_type", "video"},
            {"unlocked", unlocked},
            {"video",
             {{"url", ""}, {"kind", "embed"}, {"embed_url", "https://player.example/e/1"}, {"download_url", file}}}};
    };
    f.lessons[11] = lesson(true);
    f.lessons[12] = lesson(false);
    auto *c = f.openShown();
    QVERIFY(c);
    Screen s(c, {1000, 700});
    QQuickItem *button = s.shown("playerDownload");
    QVERIFY(button);
    const auto state = [button] { return button->property("offline").toString(); };
    const auto titled = [&f](const char *title) {
        // The toast is used as the signal that an action has finished; the button's state and the
        // folder are then checked without further waiting.
        return waitFor([&f, title] { return f.overlays->toastTitle() == QLatin1String(title); });
    };
    QCOMPARE(state(), QStringLiteral("absent"));
    const QDir folder(kp::DownloadService::lessonsFolder());

    // Under way, the ring stands in for the icon; pressing again cancels.
    f.server().once("GET", "/files/11.mp4", Reply::text("part", 200, "video/mp4").stalled());
    s.click(button);
    QVERIFY(waitFor([&] { return state() == QLatin1String("running"); }));
    QVERIFY(s.shown("playerDownloadSpinner"));
    // The request must have reached the server before the second press, so that the press cancels
    // a transfer under way and not one still waiting to start.
    QVERIFY(waitFor([&f] { return f.server().requests("GET", "/files/11.mp4").size() == 1; }));
    s.click(button);
    // A cancel by the learner is announced with the same toast as a failed download.
    QVERIFY(titled("Download failed"));
    QCOMPARE(state(), QStringLiteral("absent"));
    // Part of the file had already been sent, so an empty folder shows that a cancelled download
    // leaves no fragment behind.
    QVERIFY(folder.entryList(QDir::Files).isEmpty());
    QVERIFY(s.shown("mediaEmbed"));

    // Saved: the media view plays the file.
    f.server().on("GET", "/files/11.mp4", Reply::text(QByteArray(4096, 'v'), 200, "video/mp4"));
    s.click(button);
    QVERIFY(titled("Saved"));
    QCOMPARE(state(), QStringLiteral("saved"));
    QQuickItem *media = nullptr;
    QVERIFY(waitFor([&] { return (media = s.shown("mediaVideo")) != nullptr; }));
    // The o marks the offline copy and 11 is the lesson; the view shown until now was the embed.
    QCOMPARE(media->property("key").toString(), QStringLiteral("o11"));
    QQuickItem *video = findItem(media, QStringLiteral("nativeVideo"));
    QVERIFY(video && video->property("isFile").toBool());
    QCOMPARE(video->property("source").toString(), folder.filePath(QStringLiteral("lesson_11.mp4")));

    // Deleted again: back to the network's view.
    s.click(button);
    QVERIFY(titled("Removed"));
    QCOMPARE(state(), QStringLiteral("absent"));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("lesson_11.mp4"))));
    QVERIFY(waitFor([&] { return s.shown("mediaEmbed") != nullptr; }));

    c->openLesson(12);
    // The title is awaited first, otherwise the missing button could be judged while lesson 11 is
    // still on screen.
    QVERIFY(waitFor([&] { return s.text("lessonTitle") == QLatin1String("Lesson 12"); }));
    QVERIFY(!s.shown("playerDownload"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPlayerScreens::renewalKeepsOrRebuildsTheEmbed()
{
    Fixture f;
    // Just the address differs between the replies built here, so any change in the view after a
    // renewal comes from the address and not from the title or watermark.
    const auto embedAt = [](const char *address) {
        return Json{{"lesson_type", "video"},
                    {"video", {{"url", ""}, {"kind", "embed"}, {"embed_url", address}}},
                    {"watermark", {{"enabled", true}, {"text", "sara@example.com"}}}};
    };
    f.lessons[11] = embedAt("https://player.example/e/1?expires=100");
    auto *c = f.openShown();
    QVERIFY(c);
    Screen s(c, {1000, 700});
    // A QPointer turns null when the item is destroyed. That lets the test see the old view go
    // without touching a deleted object.
    QPointer<QQuickItem> first = s.shown("mediaEmbed");
    QVERIFY(first);
    QVERIFY(findItem(first, QStringLiteral("watermarkLabel"))->isVisible());

    // The same address again: the playing view stays.
    kp::test::await(c->renew());
    // A replacement would need a turn of the scene to show up, so a frame is awaited before the
    // view is compared with the first one.
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    QCOMPARE(s.shown("mediaEmbed"), first.data());

    // A renewed address: a fresh player.
    f.lessons[11] = embedAt("https://player.example/e/1?expires=900");
    kp::test::await(c->renew());
    // First the old view must be gone, then a new one must appear; waiting for the second alone
    // could be satisfied by the old view.
    QVERIFY(waitFor([&] { return !first; }));
    QVERIFY(waitFor([&] { return s.shown("mediaEmbed") != nullptr; }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPlayerScreens::moreLines_data()
{
    QTest::addColumn<QString>("list"); // "quizzes" or "assignments"
    QTest::addColumn<Json>("entry");
    QTest::addColumn<QString>("line");

    // A maximum of 0 means no limit, so the line says "3 attempts" and not "3/0". The score is
    // rounded: 59.6 becomes 60.
    QTest::newRow("attempts without a maximum")
        << "quizzes"
        << Json{{"id", 70}, {"title", "Q"}, {"attempts_used", 3}, {"max_attempts", 0}, {"passing_score", 59.6}}
        << "3 attempts · pass 60%";
    // A half is rounded up, 72.5 to 73, and the best score is added to the line because the entry
    // has one.
    QTest::newRow("attempts of a maximum, a best")
        << "quizzes" << Json{{"id", 70},          {"title", "Q"},        {"attempts_used", 3},
                             {"max_attempts", 5}, {"passing_score", 60}, {"best_percentage", 72.5}}
        << "3/5 attempts · pass 60% · best 73%";
    // A review without marks shows a dash in their place, so it cannot be mistaken for a mark of
    // zero.
    QTest::newRow("reviewed without marks")
        << "assignments"
        << Json{{"id", 80}, {"title", "A"}, {"max_marks", 10}, {"submission", {{"status", "reviewed"}}}}
        << "Graded: -/10";
    // Marks are rounded to whole numbers as well: 16.6 out of 20 reads 17/20.
    QTest::newRow("reviewed with marks") << "assignments"
                                         << Json{{"id", 80},
                                                 {"title", "A"},
                                                 {"max_marks", 20},
                                                 {"submission", {{"status", "reviewed"}, {"marks_obtained", 16.6}}}}
                                         << "Graded: 17/20";
    QTest::newRow("submitted") << "assignments"
                               << Json{{"id", 80},
                                       {"title", "A"},
                                       {"max_marks", 20},
                                       {"submission", {{"status", "submitted"}}}}
                               << "Submitted · awaiting review";
    // Neither a submission nor a due date is given, and the line must end after "Not submitted"
    // with nothing left over for the date.
    QTest::newRow("no due date") << "assignments" << Json{{"id", 80}, {"title", "A"}, {"max_marks", 20}}
                                 << "Not submitted";
}

void TestPlayerScreens::moreLines()
{
    QFETCH(QString, list);
    QFETCH(Json, entry);
    QFETCH(QString, line);
    Fixture f;
    Json player = playerJson();
    // The column's text is itself the key in the player's reply, so it must be spelled as the
    // reply spells it.
    player[list.toStdString()] = Json::array({entry});
    auto *c = f.openShown(player);
    QVERIFY(c);
    c->setTab(3);
    Screen s(c, {600, 1200});
    const QString name =
        list == QLatin1String("quizzes") ? QStringLiteral("moreQuizLine") : QStringLiteral("moreAssignmentLine");
    QVERIFY(waitFor([&] { return s.shown(name); }));
    QCOMPARE(s.text(name), line);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPlayerScreens::emptyReviewSendsTheTranslatedPraise()
{
    kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
    const QString praise = kp::tr(QStringLiteral("Great course!"));
    // Guards the test itself: if the Arabic table lacked this phrase, both strings would be
    // English and the check on the sent review would prove nothing about translation.
    QVERIFY(praise != QLatin1String("Great course!"));
    Fixture f;
    f.server().on("POST", "/api/v1/courses/7/reviews",
                  Reply::ok({{"id", 1}, {"rating", 5}, {"status", "pending"}}).after(200ms));
    auto *c = f.openShown();
    QVERIFY(c);
    c->setTab(3);
    // At 600 by 1000 the narrow layout is used, with tab 3 already chosen before the page is
    // built.
    Screen s(c, {600, 1000});
    QVERIFY(waitFor([&] { return s.shown("moreWriteReview"); }));
    s.click(s.shown("moreWriteReview"));
    QVERIFY(waitFor([&] { return s.sheetOpen(); }));
    // Four stars are picked while the prepared reply says 5, so the two ratings cannot be confused
    // in the check on the request.
    s.click(s.item("reviewStar4"));
    // Spaces alone must count as no text; sent as they are, they would fail the comparison with
    // the praise below.
    s.item("reviewField")->setProperty("text", QStringLiteral("   "));
    // The second press lands while the first is on its way.
    s.click(s.item("reviewSubmit"));
    s.click(s.item("reviewSubmit"));
    QVERIFY(waitFor([&] {
        return f.overlays->toastText()
               == kp::tr(QStringLiteral("Thanks! Your review will appear once it is approved."));
    }));
    // The lookup uses item() and not shown(), so the sheet has to be removed and not merely
    // hidden.
    QVERIFY(waitFor([&] { return !s.item("reviewField"); }));
    const QList<Request> sent = f.server().requests("POST", "/api/v1/courses/7/reviews");
    QCOMPARE(sent.size(), 1);
    // The whole body is compared, so an additional key in the request would fail as surely as a
    // wrong rating or text.
    QCOMPARE(sent.first().json(), (Json{{"rating", 4}, {"review", praise.toStdString()}}));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPlayerScreens::refusedNoteReturnsToTheField()
{
    Fixture f;
    f.server().on("POST", "/api/v1/lessons/11/notes",
                  Reply::json({{"success", false}, {"message", "Try later"}}, 503).after(200ms));
    auto *c = f.openShown();
    QVERIFY(c);
    c->setTab(2);
    // Set up before the first send so that it counts both refusals; the wait below depends on a
    // total of 2.
    QSignalSpy refused(c, &kp::PlayerController::noteRefused);
    Screen s(c, {600, 900});
    QVERIFY(waitFor([&] { return s.shown("noteField"); }));
    QQuickItem *field = s.item("noteField");
    field->setProperty("text", QStringLiteral("Debits on the left"));
    s.click(s.shown("noteSend"));
    QCOMPARE(field->property("text").toString(), QString()); // at once, before the reply
    QVERIFY(waitFor([&] { return f.overlays->toastText() == QLatin1String("Try later"); }));
    QCOMPARE(field->property("text").toString(), QStringLiteral("Debits on the left"));

    // Something typed meanwhile stays.
    s.click(s.shown("noteSend"));
    QCOMPARE(field->property("text").toString(), QString());
    field->setProperty("text", QStringLiteral("Credits right"));
    // The toast cannot serve as the signal this time: it may still read "Try later" from the first
    // refusal. The second noteRefused is what shows that the later reply has arrived.
    QVERIFY(waitFor([&] { return refused.count() == 2; }));
    QCOMPARE(field->property("text").toString(), QStringLiteral("Credits right"));
    // A refused note must not stay in the controller's list either.
    QCOMPARE(c->notes().size(), 0);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Every tab in both layouts, directions and themes (pictures with KP_SHOT_DIR).
void TestPlayerScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Language and theme are set before the fixture and the page exist, so everything is built in
    // the look under test.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    f.server().on("GET", "/api/v1/notes",
                  Reply::ok(Json::array({Json{{"id", 1},
                                              {"note", "Debits on the left, credits on the right."},
                                              {"created_at", "2026-12-01T10:00:00Z"},
                                              {"lesson", {{"id", 11}}}}})));
    f.lessons[11] = {{"content", "<p>Every entry has two sides.</p>"},
                     {"next_lesson_id", 12},
                     {"resources", Json::array({Json{{"title", "Ledger template"},
                                                     {"file_type", "XLSX"},
                                                     {"file_size", 49152},
                                                     {"url", "https://f.example/l.xlsx"}}})}};
    // The certificate has no counterpart in the default reply and is added as a new key, which
    // gives the More tab a certificate along with the quiz and the assignment.
    Json player = playerJson({{"certificate", {{"certificate_no", "KP-7-0001"}}}});
    player["quizzes"] = Json::array({Json{{"id", 70},
                                          {"title", "Basics quiz"},
                                          {"attempts_used", 3},
                                          {"max_attempts", 5},
                                          {"passing_score", 60},
                                          {"best_percentage", 72}}});
    player["assignments"] = Json::array({Json{
        {"id", 80}, {"title", "Post five entries"}, {"max_marks", 10}, {"submission", {{"status", "reviewed"}}}}});
    f.withDownloads();
    // These lines add to the entry assigned above; assigning a whole object again would lose the
    // content and resources.
    f.lessons[11]["unlocked"] = true;
    f.lessons[11]["video"] = {{"url", ""},
                              {"download_url", f.server().origin().toString().toStdString() + "/files/11.mp4"}};
    // Most of the file, slowly enough to be reported, then nothing: the ring
    // stands part filled.
    f.server().on("GET", "/files/11.mp4",
                  Reply::text(QByteArray(20 * 1024, 'v'), 200, "video/mp4").trickled(4, 150ms).stalled());
    auto *c = f.openShown(player);
    QVERIFY(c);
    const QString suffix = QLatin1Char('_') + language + QLatin1Char('_') + theme;
    // One controller serves both sizes in turn. The Screen of the first pass is destroyed at the
    // end of the loop body, before the second is built.
    for (const QSize size : {QSize(1280, 800), QSize(640, 960)}) {
        Screen s(c, size);
        // The 700 merely tells the two sizes in this loop apart for the picture names; it is not
        // the width at which the page changes its layout.
        const QString layout = size.width() > 700 ? QStringLiteral("wide") : QStringLiteral("narrow");
        for (int tab : {0, 1, 2, 3}) {
            c->setTab(tab);
            QVERIFY(kp::test::waitForFrame(&s.scene->window));
            s.shoot(QStringLiteral("player_%1_tab%2%3").arg(layout).arg(tab).arg(suffix));
        }
        // Left to the last pass, after its tab pictures, so that none of those shows a download
        // under way.
        if (layout == QLatin1String("narrow")) {
            c->setTab(0);
            s.click(s.shown("playerDownload"));
            QVERIFY(waitFor([&] { return s.shown("playerDownloadRing") != nullptr; }));
            s.shoot(QStringLiteral("player_downloading") + suffix);
            // The reply never ends by itself, so the download is cancelled and seen to be gone
            // before the screen and the fixture are taken down.
            c->cancelOffline();
            QVERIFY(waitFor([&] { return c->offlineState() == QLatin1String("absent"); }));
        }
        // Checked inside the loop because each Screen keeps its own findings, which go away with
        // it. Coming last in the pass, the checks also cover the download.
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

// Supplies main() with a GUI application. The class has Q_OBJECT in a .cpp file, so the generated
// .moc must be included after it or its meta-object code would be missing at link time.
QTEST_MAIN(TestPlayerScreens)
#include "tst_player_screens.moc"
