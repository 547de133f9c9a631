// The downloads screen over the download service: its summary and cards,
// a card opening the player at its lesson, a bin deleting one copy, and
// "Remove all" asking first. The screen follows the service's list.
#include "services/session_fixture.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "framework/bidi_text.h"
#include "framework/translation_table.h"
#include "modules/learning/downloads_controller.h"
#include "services/download_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QtTest>

namespace {

using kp::Json;
using kp::test::findItem;

// Shows the downloads page over a real download service whose list is written by the tests. Each
// Saved becomes a small file and a record in storage; Fixture writes both before it starts the
// service, and openScreen() then gives the controller that Screen puts on the page. From there the
// tests click items by name and check the page, the controller, the service and the folder against
// each other. Deleting and laying out go on after a click, so most checks that follow one wait for
// their condition.
struct Saved {
    qint64 lessonId;
    const char *title;
    const char *kind;
    qint64 bytes;
};

struct Fixture : session::Fixture {
    explicit Fixture(const QList<Saved> &lessons)
    {
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        // The player's route has no controller, since the tests only check which path, argument
        // and parameters a tap leads to.
        router->addRoute(QStringLiteral("/downloads"), none, &kp::makeDownloadsController);
        router->addRoute(QStringLiteral("/player"), none);
        const QDir folder(kp::DownloadService::lessonsFolder());
        folder.mkpath(QStringLiteral("."));
        Json list = Json::array();
        // Listed newest first, as the screen shows them: a record without
        // its time would take the moment it is read, a tick apart.
        int minutesAgo = 0;
        for (const Saved &lesson : lessons) {
            // The name ends in mp4 whatever the kind is; the removal test looks for lesson_12.mp4
            // by this pattern.
            const QString path = folder.filePath(QStringLiteral("lesson_%1.mp4").arg(lesson.lessonId));
            QFile file(path);
            // The file holds five bytes whatever size the record claims. The sizes on the screen
            // come from the record, so a lesson of 46 MB needs no large file.
            if (file.open(QIODevice::WriteOnly))
                file.write("saved");
            // The course id is 7 for every lesson, and the opening test expects it as the player's
            // argument. The counter goes up before use, so the first lesson is dated one minute
            // ago and the second two.
            list.push_back(Json{{"lesson_id", lesson.lessonId},
                                {"course_id", 7},
                                {"title", lesson.title},
                                {"course_title", "Ledgers and journals"},
                                {"path", path.toStdString()},
                                {"bytes", lesson.bytes},
                                {"kind", lesson.kind},
                                {"downloaded_at", QDateTime::currentDateTime()
                                                      .addSecs(-60 * ++minutesAgo)
                                                      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                                                      .toStdString()}});
        }
        // The list has to be in storage before onInit(), or the service would start without these
        // lessons.
        storage->container()->write(QStringLiteral("downloads"), list);
        downloads = kp::ServiceRegistry::put(new kp::DownloadService(storage->container()));
        downloads->onInit();
    }
    kp::DownloadsController *openScreen()
    {
        router->open(QStringLiteral("/downloads"));
        return qobject_cast<kp::DownloadsController *>(router->currentController());
    }
    kp::DownloadService *downloads = nullptr;
};

struct Screen : kp::test::ScreenHarness {
    explicit Screen(QObject *controller, QSize size = {900, 800})
        : ScreenHarness(QStringLiteral("learning/DownloadsPage.qml"), controller, size)
    {
        frameBeforeClick = true;
    }
    QString text(const QString &name)
    {
        QQuickItem *i = shown(name);
        return i ? i->property("text").toString() : QStringLiteral("<none>");
    }
};

// Ten seconds, twice the default of qWaitFor, for steps that pass through the page, the service
// and the disk.
bool waitFor(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 10000);
}

} // namespace

class TestDownloadsScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before each test and each data row. looks() changes the shared language and theme,
    // which would otherwise carry over into the next one.
    void init() { kp::test::resetLook(); }

    // One lesson of 3 MB: the singular phrase and the size; a card per
    // lesson, its glyph by kind; a tap opens the player at the lesson.
    void summaryCardsAndOpening()
    {
        // 3145728 bytes are 3 x 1024 x 1024, shown as "3.0 MB" both in the summary and on the
        // card.
        Fixture f({{12, "Journals", "video", 3145728}});
        auto *c = f.openScreen();
        QVERIFY(c);
        Screen s(c);
        QCOMPARE(s.text("downloadsSummaryText"), QStringLiteral("1 lesson \u00b7 3.0 MB"));
        QCOMPARE(s.text("downloadTitle"), QStringLiteral("Journals"));
        QCOMPARE(s.text("downloadDetail"), QStringLiteral("Ledgers and journals \u00b7 3.0 MB"));
        QVERIFY(s.shown("downloadsRemoveAll"));
        s.click(s.shown("downloadRow0"));
        QVERIFY(waitFor([&] { return f.router->currentPath() == QLatin1String("/player"); }));
        QCOMPARE(f.router->currentArguments(), QVariant::fromValue(qint64(7)));
        // The course travels as the route's argument and the lesson as a parameter, there as the
        // text "12" and not as a number.
        QCOMPARE(f.router->currentParameters(), (QVariantMap{{"lesson", "12"}}));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void kindGlyph_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("audio") << "audio"
                               << "headphones";
        QTest::newRow("pdf") << "pdf"
                             << "picture_as_pdf";
        // A kind without a glyph of its own, and an empty one, fall back to the play arrow.
        QTest::newRow("scorm") << "scorm"
                               << "play_arrow";
        QTest::newRow("empty") << ""
                               << "play_arrow";
    }
    void kindGlyph()
    {
        QFETCH(QString, kind);
        // Saved keeps only a pointer to the text, so the bytes need a variable that lives at least
        // until Fixture has written its records.
        const QByteArray k = kind.toUtf8();
        Fixture f({{5, "Lesson", k.constData(), 10}});
        auto *c = f.openScreen();
        QVERIFY(c);
        Screen s(c);
        QQuickItem *icon = s.shown("downloadKindIcon");
        QVERIFY(icon);
        QTEST(icon->property("name").toString(), "glyph");
    }

    // The bin deletes at once; the last one gone, the empty block shows and
    // "Remove all" goes.
    void removingTheLastCardEmptiesTheScreen()
    {
        Fixture f({{12, "Journals", "video", 2048}, {13, "Trial balance", "audio", 1024}});
        auto *c = f.openScreen();
        QVERIFY(c);
        Screen s(c);
        // 2048 and 1024 bytes make 3072, which is 3 KB. Kilobytes are shown without a decimal,
        // megabytes with one.
        QCOMPARE(s.text("downloadsSummaryText"), QStringLiteral("2 lessons \u00b7 3 KB"));
        s.click(s.shown("downloadDelete0"));
        QVERIFY(waitFor([&] { return c->count() == 1; }));
        // The file is waited for separately, because the count can drop before the file is gone
        // from the disk.
        QVERIFY(waitFor(
            [] { return !QFile::exists(QDir(kp::DownloadService::lessonsFolder()).filePath("lesson_12.mp4")); }));
        // The same item name is clicked again next, so the remaining lesson must have become the
        // first card by then; otherwise the click could land on the card that is going away.
        QVERIFY(waitFor([&] { return s.text("downloadTitle") == QLatin1String("Trial balance"); }));
        s.click(s.shown("downloadDelete0"));
        QVERIFY(waitFor([&] { return s.shown("downloadsEmpty") != nullptr; }));
        QVERIFY(!s.shown("downloadsRemoveAll"));
        QVERIFY(!s.shown("downloadsSummary"));
        QVERIFY(f.downloads->saved().isEmpty());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // "Remove all" asks; "Cancel" keeps everything, "Remove all" deletes it.
    void removeAllAsksFirst()
    {
        Fixture f({{12, "Journals", "video", 2048}, {13, "Trial balance", "audio", 1024}});
        auto *c = f.openScreen();
        QVERIFY(c);
        Screen s(c);
        // Answer 0 is "Cancel" and 1 is "Remove all". Cancelling first leaves both lessons in
        // place, so the second round can open the same dialog again.
        for (const int choice : {0, 1}) {
            s.click(s.shown("downloadsRemoveAll"));
            QVERIFY(s.dialogOpened());
            QCOMPARE(f.overlays->modal().value("title").toString(), QStringLiteral("Remove all downloads?"));
            f.overlays->answerDialog(f.overlays->modal().value("id").toInt(), choice);
            // The dialog has to be closed before the next round clicks the button, which lies
            // beneath it.
            QVERIFY(s.popupIs(QStringLiteral("overlayDialog"), false));
            if (choice == 0)
                QCOMPARE(c->count(), 2);
        }
        QVERIFY(waitFor([&] { return s.shown("downloadsEmpty") != nullptr; }));
        QVERIFY(QDir(kp::DownloadService::lessonsFolder()).entryList(QDir::Files).isEmpty());
        // Storage keeps an empty array, not a missing entry.
        QCOMPARE(f.stored("downloads"), Json::array());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void looks_data() { kp::test::addLookRows(); }
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        // Language and theme are set before the fixture and the page are built, so everything is
        // created in the look under test.
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        const QString suffix = QLatin1Char('_') + language + QLatin1Char('_') + theme;
        // The sizes are 46, 3 and 0.5 MB, which gives the 49.5 MB expected in the summary. The
        // long Arabic title tries the layout at a width of 720, and the English ones put both
        // scripts on one page.
        Fixture f({{12, "القيود اليومية وترحيلها إلى دفتر الأستاذ العام خطوة بخطوة", "video", 48234496},
                   {13, "Trial balance", "audio", 3145728},
                   {14, "Closing entries handout", "pdf", 524288}});
        auto *c = f.openScreen();
        QVERIFY(c);
        {
            // The block ends this page's life before the list is cleared, so the empty state below
            // is drawn by a new page over the same controller.
            Screen s(c, {720, 900});
            // Among Arabic words a size keeps its own order ("49.5 MB", never "MB 49.5").
            if (language == QLatin1String("ar")) {
                QVERIFY(waitFor([&] {
                    return s.text("downloadsSummaryText").endsWith(kp::bidi::isolate(QStringLiteral("49.5 MB")));
                }));
                // The first lesson's line, whichever card the scene lists first.
                const auto detailEndsWithSize = [&] {
                    // The size is compared together with the isolating marks around it, because
                    // they keep its number and unit in order within Arabic text.
                    for (QQuickItem *detail : s.all(QStringLiteral("downloadDetail")))
                        if (detail->property("text").toString().endsWith(kp::bidi::isolate(QStringLiteral("46.0 MB"))))
                            return true;
                    return false;
                };
                QVERIFY(waitFor(detailEndsWithSize));
            }
            s.shoot(QStringLiteral("downloads_list") + suffix);
            QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        }
        // Cleared through the service, without the dialog. The controller stays the same and has
        // to follow the service's list for the new page to come up empty.
        QVERIFY(f.downloads->clear());
        Screen s(c, {720, 900});
        QVERIFY(s.shown("downloadsEmpty"));
        s.shoot(QStringLiteral("downloads_empty") + suffix);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestDownloadsScreen)
#include "tst_downloads_screen.moc"
