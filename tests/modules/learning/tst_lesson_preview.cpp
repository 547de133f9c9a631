// The lesson preview over the fake academy, in a real window: which lesson
// it asks for, when the player shows, the error view, inert links, the way
// back to the course and a reply that lands after the screen closed. QML
// warnings fail the test. With KP_SHOT_DIR set, the screen is also saved as
// PNGs in Arabic and English, light and dark.
#include "services/session_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/fake_platform.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "embedder/plugin_registry.h"
#include "framework/translation_table.h"
#include "modules/learning/lesson_preview_controller.h"
#include "platform/url_launcher.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using kp::Json;
using kp::academy::Reply;
using kp::test::findItem;

namespace {

using kp::test::FakeLauncher;

struct Fixture : session::Fixture {
    Fixture()
    {
        router->addRoute(QStringLiteral("/course"), QUrl(QStringLiteral("qrc:/none/Course.qml")));
        router->addRoute(QStringLiteral("/lesson"), QUrl(QStringLiteral("qrc:/none/Lesson.qml")),
                         &kp::makeLessonPreviewController);
        router->open(QStringLiteral("/course"));
        server().setFallback([](const kp::academy::Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404);
        });
        launcher = new FakeLauncher;
        launcher->followsRules = false;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }
    kp::LessonPreviewController *open(const QVariant &argument)
    {
        router->open(QStringLiteral("/lesson"), argument);
        return qobject_cast<kp::LessonPreviewController *>(router->currentController());
    }
    FakeLauncher *launcher = nullptr;
};

Json lessonJson(const Json &extra = Json::object())
{
    Json l = {
        {"id", 42},       {"title", "Journal entries"}, {"lesson_type", "video"},
        {"duration", 12}, {"is_preview", true},         {"content", "<p>Every entry has a debit and a credit.</p>"}};
    l.update(extra);
    return l;
}

// The page with its controller inside the application's root scene.
class Screen : public kp::test::ScreenHarness {
public:
    explicit Screen(QObject *controller, QSize size = {900, 900})
        : ScreenHarness(QStringLiteral("learning/LessonPreviewPage.qml"), controller, size)
    {}

    // Visible with every item above it.
    bool showing(const QString &name)
    {
        QQuickItem *i = item(name);
        if (!i)
            return false;
        for (QQuickItem *p = i; p; p = p->parentItem())
            if (!p->isVisible())
                return false;
        return true;
    }
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton) override
    {
        QVERIFY(target);
        QVERIFY(kp::test::waitForFrame(&scene->window));
        // A scroll view still settling takes a press to stop itself.
        for (QQuickItem *p = target; p; p = p->parentItem())
            if (p->inherits("QQuickFlickable"))
                QVERIFY(QTest::qWaitFor([p] { return !p->property("moving").toBool(); }));
        // A press and a release apart, as a hand clicks: a link takes it only so.
        const QPoint point = centre(target);
        QTest::mousePress(&scene->window, button, {}, point);
        QTest::mouseRelease(&scene->window, button, {}, point, 20);
    }
};

} // namespace

class TestLessonPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    // The id rule: an integer, or a text that is one; anything else is 0.
    void asksForTheLessonOfItsArgument_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("path");
        QTest::newRow("text 42") << QVariant(QStringLiteral("42")) << "/api/v1/lessons/42";
        QTest::newRow("integer 42") << QVariant(qint64(42)) << "/api/v1/lessons/42";
        QTest::newRow("not a number") << QVariant(QStringLiteral("intro")) << "/api/v1/lessons/0";
        QTest::newRow("nothing") << QVariant() << "/api/v1/lessons/0";
    }
    void asksForTheLessonOfItsArgument()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, path);
        Fixture f;
        const auto later = std::chrono::milliseconds(300);
        f.server().on("GET", "/api/v1/lessons/42", Reply::ok(lessonJson()).after(later));
        f.server().setFallback([later](const kp::academy::Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404).after(later);
        });
        auto *c = f.open(argument);
        QVERIFY(c);
        Screen s(c);
        QVERIFY(c->isLoading());
        QVERIFY(s.showing("lessonPreviewSpinner"));
        QCOMPARE(s.item("lessonPreviewAppTitle")->property("text").toString(), QStringLiteral("Preview"));
        QVERIFY(QTest::qWaitFor([&] { return !c->isLoading(); }));
        QCOMPARE(f.server().requests().size(), 1);
        QCOMPARE(f.server().requests().first().path, path);
        if (path.endsWith(QLatin1String("/42"))) {
            QVERIFY(s.showing("lessonPreviewBody"));
            QCOMPARE(s.item("lessonPreviewAppTitle")->property("text").toString(), QStringLiteral("Journal entries"));
            QCOMPARE(s.item("lessonPreviewTitle")->property("text").toString(), QStringLiteral("Journal entries"));
            QCOMPARE(s.item("lessonPreviewMeta")->property("text").toString(), QStringLiteral("Video · 12 min"));
            QVERIFY(s.showing("lessonPreviewBadge"));
            QVERIFY(s.showing("lessonPreviewContent"));
        } else {
            // The server's refusal, in the error view, without a retry.
            QVERIFY(s.showing("lessonPreviewError"));
            QCOMPARE(c->errorText(), QStringLiteral("Not found"));
            QCOMPARE(s.item("lessonPreviewAppTitle")->property("text").toString(), QStringLiteral("Preview"));
            QVERIFY(!s.showing("lessonPreviewBody"));
        }
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The player shows for the embed address when the record has one (an
    // empty one included), else for the plain address.
    void playerFollowsTheVideoRecord_data()
    {
        QTest::addColumn<QByteArray>("video"); // JSON, or empty for no video key
        QTest::addColumn<QString>("address");
        QTest::newRow("embed address") << QByteArray(
            "{\"url\":\"https://cdn.example/v.m3u8\",\"embed_url\":\"https://player.example/e/9\"}")
                                       << "https://player.example/e/9";
        QTest::newRow("plain address only")
            << QByteArray("{\"url\":\"https://cdn.example/v.m3u8\"}") << "https://cdn.example/v.m3u8";
        QTest::newRow("empty embed address")
            << QByteArray("{\"url\":\"https://cdn.example/v.m3u8\",\"embed_url\":\"\"}") << "";
        QTest::newRow("no video") << QByteArray() << "";
    }
    void playerFollowsTheVideoRecord()
    {
        QFETCH(QByteArray, video);
        QFETCH(QString, address);
        Fixture f;
        Json lesson = lessonJson();
        if (!video.isEmpty())
            lesson["video"] = Json::parse(video.toStdString());
        f.server().on("GET", "/api/v1/lessons/42", Reply::ok(lesson));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open(42);
        Screen s(c);
        QVERIFY(QTest::qWaitFor([&] { return c->lesson().has_value(); }));
        QCOMPARE(c->embedUrlText(), address);
        QCOMPARE(s.showing("lessonPreviewPlayer"), !address.isEmpty());
        if (!address.isEmpty()) {
            QQuickItem *player = s.item("lessonPreviewPlayer");
            QCOMPARE(player->height(), qRound(player->width() * 9 / 16 * 100) / 100.0);
            QVERIFY(s.showing("protectedVideoTitle"));
        }
        // Badge, texts and the button show either way.
        QVERIFY(s.showing("lessonPreviewBadge"));
        QVERIFY(s.showing("lessonPreviewEnroll"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // A reply that cannot be read gives the screen's own text, not a toast.
    // The type and the minutes, " · " between them only when both are there.
    void typeLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("line");
        QTest::newRow("type and minutes") << "video" << 12 << "Video · 12 min";
        QTest::newRow("no minutes") << "video" << 0 << "Video";
        QTest::newRow("no type") << "" << 12 << "12 min";
    }
    void typeLine()
    {
        QFETCH(QString, type);
        QFETCH(int, duration);
        QFETCH(QString, line);
        Fixture f;
        f.server().on("GET", "/api/v1/lessons/42",
                      Reply::ok(lessonJson({{"lesson_type", type.toStdString()}, {"duration", duration}})));
        auto *c = f.open(42);
        Screen s(c);
        QVERIFY(QTest::qWaitFor([&] { return s.showing("lessonPreviewBody"); }));
        QCOMPARE(s.item("lessonPreviewMeta")->property("text").toString(), line);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void unreadableReplyShowsItsOwnText()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/lessons/42", Reply::ok(lessonJson({{"duration", "long"}})));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open(42);
        Screen s(c);
        QVERIFY(QTest::qWaitFor([&] { return !c->isLoading(); }));
        QVERIFY(QTest::qWaitFor([&] { return c->errorText() == QLatin1String("Could not load lesson"); }));
        QVERIFY(s.showing("lessonPreviewError"));
        QVERIFY(!f.overlays->isToastVisible());
        QQuickItem *error = s.item("lessonPreviewError");
        QVERIFY(!findItem(error, "emptyAction")->isVisible());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The text's links draw but open nothing: an activated link (a click
    // on it) reaches no launcher; the same link on a live HtmlText does.
    void linksInTheTextAreInert()
    {
        Fixture f;
        f.server().on(
            "GET", "/api/v1/lessons/42",
            Reply::ok(lessonJson({{"content", "<a href=\"https://example.com/ledger\">The general ledger</a>"}})));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open(42);
        Screen s(c);
        QVERIFY(QTest::qWaitFor([&] { return s.showing("lessonPreviewContent"); }));
        QQuickItem *content = s.item("lessonPreviewContent");
        QString hit;
        QVERIFY(QMetaObject::invokeMethod(content, "linkAt", Q_RETURN_ARG(QString, hit), Q_ARG(qreal, 20),
                                          Q_ARG(qreal, content->height() / 2)));
        QCOMPARE(hit, QStringLiteral("https://example.com/ledger"));
        QVERIFY(QMetaObject::invokeMethod(content, "linkActivated", Q_ARG(QString, hit)));
        QCOMPARE(f.launcher->asked, QStringList());
        content->setProperty("followLinks", true);
        QVERIFY(QMetaObject::invokeMethod(content, "linkActivated", Q_ARG(QString, hit)));
        QCOMPARE(f.launcher->asked, QStringList{hit});
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Lines of the text are 1.86 times the font's size apart.
    void textLinesAreSpacedByTheirFactor()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/lessons/42",
                      Reply::ok(lessonJson({{"content", "<p>Debit<br>Credit<br>Balance<br>Total</p>"}})));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open(42);
        Screen s(c);
        QVERIFY(QTest::qWaitFor([&] { return s.showing("lessonPreviewContent"); }));
        QQuickItem *content = s.item("lessonPreviewContent");
        const qreal size = content->property("pixelSize").toReal();
        QVERIFY2(qAbs(size - 14.5) < 0.01, qPrintable(QString::number(size)));
        const qreal fourLines = content->property("contentHeight").toReal();
        content->setProperty("html", QStringLiteral("<p>Debit</p>"));
        const qreal oneLine = content->property("contentHeight").toReal();
        const qreal perLine = (fourLines - oneLine) / 3;
        QVERIFY2(qAbs(perLine - 1.86 * 14.5) < 1.5, qPrintable(QString::number(perLine)));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // "Enroll to unlock all lessons" leads back to the course screen.
    void enrollLeadsBackToTheCourse()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/lessons/42", Reply::ok(lessonJson()));
        QPointer<kp::LessonPreviewController> c = f.open(42);
        Screen s(c);
        // The screen goes before its controller, as under the router's view.
        QObject::connect(c, &kp::Controller::closedChanged, s.page, [&s] { s.page->deleteLater(); });
        QVERIFY(QTest::qWaitFor([&] { return s.showing("lessonPreviewEnroll"); }));
        QQuickItem *button = s.item("lessonPreviewEnroll");
        s.click(findItem(button, "gradientButtonControl"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/course"));
        QCOMPARE(f.router->depth(), 2);
        QVERIFY(QTest::qWaitFor([&] { return c.isNull() && s.page.isNull(); }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The route closes while the lesson is on its way: the late reply
    // changes nothing and nothing breaks.
    void replyAfterCloseDoesNothing()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/lessons/42", Reply::ok(lessonJson()).after(std::chrono::milliseconds(200)));
        kp::test::RepliesSeen replies(f.client);
        QPointer<kp::LessonPreviewController> c = f.open(QStringLiteral("42"));
        QVERIFY(c && c->isLoading());
        QVERIFY(f.router->back());
        QVERIFY(QTest::qWaitFor([&] { return f.server().requests("GET", "/api/v1/lessons/42").size() == 1; }));
        QVERIFY(replies.waitFor(1));
        QVERIFY(QTest::qWaitFor([&] { return c.isNull(); }));
        QVERIFY(!f.overlays->isToastVisible());
        QCOMPARE(f.router->currentPath(), QStringLiteral("/course"));
    }

    void looks_data() { kp::test::addLookRows(); }
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        f.server().on(
            "GET", "/api/v1/lessons/42",
            Reply::ok(lessonJson(
                {{"video", {{"url", "https://cdn.example/v.m3u8"}, {"embed_url", "https://player.example/e/9"}}},
                 {"content", "<h3>Debits and credits</h3><p>Every entry has two sides. "
                             "<a href=\"https://example.com\">Read more</a></p>"}})));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open(42);
        Screen s(c, {800, 900});
        QVERIFY(QTest::qWaitFor([&] { return s.showing("lessonPreviewBody"); }));
        s.shoot(QStringLiteral("lesson_%1_%2").arg(language, theme));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestLessonPreview)
#include "tst_lesson_preview.moc"
