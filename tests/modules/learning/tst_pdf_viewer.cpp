// The protected PDF viewer over the fake academy and the runner's own PDF
// channel, on documents the test makes: the width pages are asked at, the
// pages asked on each turn, unreadable documents and "Try again", closing
// before the document is read, and the viewer on the player's screen.
#include "services/session_fixture.h"
#include "support/pdf_fixtures.h"
#include "support/screen_harness.h"

#include "core/pdf/pdf_renderer.h"
#include "core/pdf/pdf_temp.h"
#include "core/theme/app_theme.h"
#include "framework/translation_table.h"
#include "modules/learning/pdf_viewer_state.h"
#include "modules/learning/player_controller.h"
#include "runner/pdf_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

using kp::Json;
using kp::academy::Reply;

// The runner's PDF channel on the fixture's engine, with a record of the
// calls it was sent; page counts can be held back or answered otherwise.
struct Channel {
    explicit Channel(kp::Engine *engine)
        : channel(engine->messenger(), QString::fromLatin1(kp::runner::kPdfChannelName))
    {
        channel.setMethodCallHandler([this](const kp::MethodCall &call, kp::MethodResult result) {
            calls << QString::fromStdString(call.method);
            if (call.method == "renderPage")
                renders.push_back(
                    {kp::runner::IntArgument(call, "page", -1), kp::runner::IntArgument(call, "width", -1)});
            if (call.method == "renderPage" && holdRenders) {
                heldRenders.push_back({call, result});
                return;
            }
            if (call.method == "pageCount" && holdCounts) {
                held.push_back({call, result});
                return;
            }
            if (call.method == "pageCount" && count) {
                result.success(*count);
                return;
            }
            kp::runner::HandlePdfCall(call, result);
        });
    }
    // Answers the held counts as the runner would.
    void release()
    {
        holdCounts = false;
        for (const auto &[call, result] : held) {
            kp::runner::HandlePdfCall(call, result);
            released.push_back(result);
        }
        held.clear();
    }
    bool releasedAnswered() const
    {
        return std::all_of(released.begin(), released.end(), [](const auto &r) { return r.isAnswered(); });
    }
    QList<int> pagesAsked() const
    {
        QList<int> pages;
        for (const auto &[page, width] : renders)
            pages << page;
        return pages;
    }

    kp::MethodChannel channel;
    QStringList calls;
    std::vector<std::pair<int, int>> renders; // page, width
    bool holdCounts = false;
    bool holdRenders = false;
    std::vector<std::pair<kp::MethodCall, kp::MethodResult>> heldRenders;
    std::vector<std::pair<kp::MethodCall, kp::MethodResult>> held;
    std::vector<kp::MethodResult> released;
    std::optional<int> count;
};

QStringList leftInFolder()
{
    return QDir(kp::pdftemp::folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

struct Fixture : session::Fixture {
    Fixture() : pdf(engine.get())
    {
        // Documents of 1, 4 and 10 pages, a locked and a broken one.
        for (int pages : {1, 4, 10}) {
            const QString name = QStringLiteral("/api/v1/files/%1.pdf").arg(pages);
            const QString path = folder.filePath(QString::number(pages) + QStringLiteral(".pdf"));
            if (kp::test::writePdf(path, pages))
                server().on("GET", name, Reply::text(kp::test::fileBytes(path), 200, "application/pdf"));
        }
        const QString locked = folder.filePath(QStringLiteral("locked.pdf"));
        if (kp::test::writeLockedPdf(folder.filePath(QStringLiteral("4.pdf")), locked))
            server().on("GET", "/api/v1/files/locked.pdf", Reply::text(kp::test::fileBytes(locked), 200));
        server().on("GET", "/api/v1/files/broken.pdf", Reply::text("%PDF-1.4\nnot a document\n", 200));
        server().on("GET", "/api/v1/files/missing.pdf", Reply::json({{"message", "gone"}}, 404));
        server().on("GET", "/api/v1/files/moved.pdf",
                    Reply::text("see elsewhere", 302).withHeader("Location", "/api/v1/files/4.pdf"));
    }
    // Every call the viewers sent is answered before the engine goes: a
    // reply left for after it would leave the step awaiting it suspended for
    // good (the sanitizer build reports its frame as a leak).
    ~Fixture()
    {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            if (!QTest::qWaitFor([] {
                    return kp::runner::PendingPdfCalls() == 0 && kp::runner::PdfRenderPool()->activeThreadCount() == 0;
                }))
                qWarning("the PDF worker was still busy as the test ended");
        }
        QCoreApplication::sendPostedEvents();
    }
    std::unique_ptr<kp::PdfViewerState> reader(const QString &address, double viewWidth = 1000, double ratio = 1)
    {
        auto r = std::make_unique<kp::PdfViewerState>();
        r->setProperty("address", address);
        r->setProperty("cacheKey", QStringLiteral("p77"));
        r->setProperty("viewWidth", viewWidth);
        r->setProperty("pixelRatio", ratio);
        return r;
    }

    // The player of course 7 on its one lesson, a PDF at `file`, its
    // replies held for a ScreenHarness.
    QObject *openPlayer(const QString &file)
    {
        router->addRoute(QStringLiteral("/player"), QUrl(QStringLiteral("qrc:/none/Screen.qml")),
                         &kp::makePlayerController);
        const Json lesson = {{"id", 21}, {"title", "Handout"}, {"duration", 9}};
        server().on("GET", "/api/v1/courses/7/player",
                    Reply::ok({{"course", {{"id", 7}, {"title", "Ledgers"}, {"slug", "ledgers"}}},
                               {"sections", Json::array({Json{{"title", "Only"}, {"lessons", Json::array({lesson})}}})},
                               {"quizzes", Json::array()},
                               {"assignments", Json::array()},
                               {"enrollment", {{"progress", 0}}},
                               {"completed_lessons", 0},
                               {"total_lessons", 1}}));
        server().on(
            "GET", "/api/v1/lessons/21",
            Reply::ok({{"id", 21}, {"title", "Handout"}, {"lesson_type", "pdf"}, {"file_url", file.toStdString()}}));
        server().on("GET", "/api/v1/notes", Reply::ok(Json::array()));
        kp::test::holdReplies(server());
        router->open(QStringLiteral("/player"), QVariant::fromValue(qint64(7)));
        return router->currentController();
    }

    QTemporaryDir folder;
    Channel pdf;
};

bool opened(kp::PdfViewerState *r)
{
    return QTest::qWaitFor([r] { return !r->isLoading(); }, 20000);
}

} // namespace

class TestPdfViewer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        kp::test::loadScreenSuite();
    }
    void init()
    {
        kp::test::resetLook();
        for (const QString &name : leftInFolder())
            QFile::remove(QDir(kp::pdftemp::folder()).filePath(name));
    }

    void pagesAreAskedAtTheViewsWidth_data()
    {
        QTest::addColumn<double>("viewWidth");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("width");
        QTest::newRow("600 is raised to 720") << 600.0 << 1.0 << 720;
        QTest::newRow("3000 is lowered to 2160") << 3000.0 << 1.0 << 2160;
        QTest::newRow("1366.4 is 1366") << 1366.4 << 1.0 << 1366;
        QTest::newRow("800 at ratio 2") << 800.0 << 2.0 << 1600;
    }
    void pagesAreAskedAtTheViewsWidth()
    {
        QFETCH(double, viewWidth);
        QFETCH(double, ratio);
        QFETCH(int, width);
        Fixture f;
        auto r = f.reader(QStringLiteral("/files/1.pdf"), viewWidth, ratio);
        r->open();
        QVERIFY(opened(r.get()));
        QCOMPARE(r->errorText(), QString());
        QCOMPARE(r->pageCount(), 1);
        QTRY_VERIFY(r->hasPage(0));
        QCOMPARE(f.pdf.renders.size(), size_t(1));
        QCOMPARE(f.pdf.renders.front(), std::make_pair(0, width));
        QCOMPARE(r->cache().image(0).width(), width);
    }

    // Each turn asks for the page turned to and the next one, those not held
    // yet, each once however often it is asked for before it arrives; the
    // cache keeps only the pages around the current one.
    void pagesAskedPerTurn()
    {
        Fixture f;
        auto r = f.reader(QStringLiteral("/files/10.pdf"));
        r->open();
        QVERIFY(opened(r.get()));
        QCOMPARE(r->pageCount(), 10);
        QTRY_VERIFY(r->hasPage(0));
        QCOMPARE(f.pdf.pagesAsked(), QList<int>({0}));

        r->turnTo(3);
        r->render(3);
        r->render(4);
        QTRY_VERIFY(r->hasPage(3) && r->hasPage(4));
        QCOMPARE(f.pdf.pagesAsked(), QList<int>({0, 3, 4}));
        QVERIFY(!r->hasPage(0)); // three pages away

        r->turnTo(4);
        QTRY_VERIFY(r->hasPage(5));
        QCOMPARE(f.pdf.pagesAsked(), QList<int>({0, 3, 4, 5}));

        r->turnTo(9); // there is no page 10
        QTRY_VERIFY(r->hasPage(9));
        QCOMPARE(f.pdf.pagesAsked(), QList<int>({0, 3, 4, 5, 9}));
        QCOMPARE(r->cache().pages(), QList<int>({9}));
        QCOMPARE(r->currentIndex(), 9);

        r->turnTo(10); // out of range: nothing changes
        r->turnTo(-1);
        QCOMPARE(r->currentIndex(), 9);
        QCOMPARE(f.pdf.pagesAsked().size(), 5);
    }

    // A document that cannot be read ends in the error with "Try again";
    // the file is gone, and the next try downloads under a new name.
    void unreadableDocumentsOfferTryAgain_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("noPages"); // the runner answers a count of 0
        QTest::newRow("a count of 0") << "/files/4.pdf" << true;
        QTest::newRow("broken") << "/files/broken.pdf" << false;
        QTest::newRow("locked") << "/files/locked.pdf" << false;
        QTest::newRow("a status of 404") << "/files/missing.pdf" << false;
        QTest::newRow("a redirect, not followed") << "/files/moved.pdf" << false;
    }
    void unreadableDocumentsOfferTryAgain()
    {
        QFETCH(QString, address);
        QFETCH(bool, noPages);
        Fixture f;
        if (noPages)
            f.pdf.count = 0;
        auto r = f.reader(address);
        r->open();
        const QString first = r->currentFile();
        QVERIFY(first.startsWith(kp::pdftemp::folder() + QStringLiteral("/p77_")));
        QVERIFY(first.endsWith(QStringLiteral(".pdf")));
        QVERIFY(opened(r.get()));
        QCOMPARE(r->errorText(), QStringLiteral("Could not open this document."));
        QCOMPARE(r->pageCount(), 0);
        QCOMPARE(r->currentFile(), QString());
        QCOMPARE(leftInFolder(), QStringList());
        QCOMPARE(f.server().requests().size(), 1);

        // Now the academy serves the document, and the runner reads it.
        f.pdf.count.reset();
        f.server().on("GET", "/api/v1" + address, Reply::text(kp::test::fileBytes(f.folder.filePath("4.pdf")), 200));
        r->open();
        const QString second = r->currentFile();
        QVERIFY(!second.isEmpty());
        QVERIFY(second != first);
        QVERIFY(r->isLoading());
        QCOMPARE(r->errorText(), QString());
        QVERIFY(opened(r.get()));
        QCOMPARE(r->errorText(), QString());
        QCOMPARE(r->pageCount(), 4);
        QCOMPARE(leftInFolder(), QStringList({QFileInfo(second).fileName()}));
    }

    // Closed before the document is read: the transfer is stopped or the
    // count ignored, no file stays behind and nothing on the view changes.
    void closingEarlyLeavesNoFile_data()
    {
        QTest::addColumn<bool>("whileCounting"); // else while downloading
        QTest::newRow("while downloading") << false;
        QTest::newRow("while counting") << true;
    }
    void closingEarlyLeavesNoFile()
    {
        QFETCH(bool, whileCounting);
        Fixture f;
        f.server().on("GET", "/api/v1/files/slow.pdf", Reply::text(QByteArray(64 * 1024, 'x'), 200).stalled());
        f.pdf.holdCounts = whileCounting;
        auto r = f.reader(whileCounting ? QStringLiteral("/files/4.pdf") : QStringLiteral("/files/slow.pdf"));
        kp::test::RepliesSeen seen(f.client);
        QSignalSpy changes(r.get(), &kp::PdfViewerState::stateChanged);
        r->open();
        changes.clear();
        if (whileCounting)
            QVERIFY(QTest::qWaitFor([&] { return !f.pdf.held.empty(); }, 20000));
        else
            QVERIFY(QTest::qWaitFor([&] { return f.server().requests().size() == 1; }, 20000));
        QVERIFY(!leftInFolder().isEmpty() || !whileCounting);

        r->close();
        QTRY_VERIFY(f.pdf.calls.contains(QStringLiteral("closeDocument")));
        QVERIFY(seen.waitFor(1)); // the download's reply, ended or aborted
        if (whileCounting) {
            f.pdf.release();
            QVERIFY(QTest::qWaitFor([&] { return f.pdf.releasedAnswered(); }, 20000));
            // Replies reach the app in the order they were given: once a
            // later count is back, the held one has been read too.
            QCOMPARE(kp::test::await(kp::PdfRenderer::pageCount(f.folder.filePath("4.pdf"))), 4);
            QCoreApplication::processEvents();
        }
        QCOMPARE(leftInFolder(), QStringList());
        QCOMPARE(changes.count(), 0);
        QVERIFY(r->isLoading());
        QCOMPARE(r->pageCount(), 0);
        QVERIFY(f.pdf.renders.empty());
    }

    // On the player: the academy's setting decides between the viewer and
    // the card that hands the file to the learner's PDF application; with
    // no configuration loaded the viewer shows. Leaving deletes the file.
    void thePlayerShowsTheViewerWhenProtected_data()
    {
        QTest::addColumn<QString>("config"); // "" none, else the protection record
        QTest::addColumn<bool>("viewer");
        QTest::newRow("no configuration") << "" << true;
        QTest::newRow("protected") << R"({"protected_pdf": true})" << true;
        QTest::newRow("not protected") << R"({"protected_pdf": false})" << false;
        QTest::newRow("no protection record") << "null" << false;
    }
    void thePlayerShowsTheViewerWhenProtected()
    {
        QFETCH(QString, config);
        QFETCH(bool, viewer);
        Fixture f;
        kp::test::await(f.storage->setToken(QStringLiteral("tok")));
        f.addAuth();
        if (!config.isEmpty()) {
            Json record = {{"academy", false}};
            if (config != QLatin1String("null"))
                record["protection"] = Json::parse(config.toStdString());
            f.server().on("GET", "/api/v1/config", Reply::ok(record));
            kp::test::await(f.auth->loadConfig());
            QVERIFY(f.auth->config());
        }
        QObject *controller = f.openPlayer(QStringLiteral("/files/1.pdf"));
        QVERIFY(controller);
        {
            kp::test::ScreenHarness s(QStringLiteral("learning/PlayerPage.qml"), controller, {1000, 800});
            QVERIFY(QTest::qWaitFor([&] { return s.shown(QStringLiteral("mediaPdf")) != nullptr; }, 10000));
            if (!viewer) {
                QVERIFY(s.shown(QStringLiteral("pdfOpen")));
                QVERIFY(!s.item(QStringLiteral("pdfViewer")));
                s.shoot(QStringLiteral("pdf_card"));
                QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
                return;
            }
            QVERIFY(!s.shown(QStringLiteral("pdfOpen")));
            QVERIFY(QTest::qWaitFor([&] { return s.shown(QStringLiteral("pdfPageImage")) != nullptr; }, 20000));
            QQuickItem *image = s.shown(QStringLiteral("pdfPageImage"));
            QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
            s.shoot(QStringLiteral("pdf_page"));
            QCOMPARE(s.shown(QStringLiteral("pdfPosition"))->property("text").toString(),
                     QStringLiteral("1 / 1 · Handout"));
            QVERIFY(!s.shown(QStringLiteral("pdfPrevious"))->isEnabled());
            QVERIFY(!s.shown(QStringLiteral("pdfNext"))->isEnabled());
            QCOMPARE(leftInFolder().size(), 1);
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        }
        QCOMPARE(leftInFolder(), QStringList());
    }

    // The bar: "Fullscreen" does nothing before the page shown has arrived;
    // "Next" turns to the next page, which is then asked for.
    void theBarTurnsThePages()
    {
        Fixture f;
        kp::test::await(f.storage->setToken(QStringLiteral("tok")));
        f.addAuth();
        f.pdf.holdRenders = true;
        QObject *controller = f.openPlayer(QStringLiteral("/files/10.pdf"));
        QVERIFY(controller);
        kp::test::ScreenHarness s(QStringLiteral("learning/PlayerPage.qml"), controller, {1000, 800});
        QVERIFY(QTest::qWaitFor([&] { return !f.pdf.heldRenders.empty(); }, 20000));
        QCOMPARE(s.shown(QStringLiteral("pdfPosition"))->property("text").toString(),
                 QStringLiteral("1 / 10 · Handout"));
        QVERIFY(!s.shown(QStringLiteral("pdfPrevious"))->isEnabled());
        const QWindow::Visibility before = s.scene->window.visibility();
        s.click(s.shown(QStringLiteral("pdfFullscreen")));
        // Opening switches the window to full screen at once.
        QCOMPARE(s.scene->window.visibility(), before);
        QVERIFY(!s.shows(QStringLiteral("protectedFullscreenView")));

        f.pdf.holdRenders = false;
        for (const auto &[call, result] : f.pdf.heldRenders)
            kp::runner::HandlePdfCall(call, result);
        f.pdf.heldRenders.clear();
        QVERIFY(QTest::qWaitFor([&] { return s.shown(QStringLiteral("pdfPageImage")) != nullptr; }, 20000));
        s.click(s.shown(QStringLiteral("pdfNext")));
        QTRY_COMPARE(s.shown(QStringLiteral("pdfPosition"))->property("text").toString(),
                     QStringLiteral("2 / 10 · Handout"));
        QVERIFY(s.shown(QStringLiteral("pdfPrevious"))->isEnabled());
        QTRY_VERIFY(f.pdf.pagesAsked().contains(2));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The error view in each language and theme (KP_SHOT_DIR keeps a
    // picture of each): its own words, and "Try again" reads the document
    // afresh.
    void errorViewLooks_data() { kp::test::addLookRows(); }
    void errorViewLooks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        kp::test::await(f.storage->setToken(QStringLiteral("tok")));
        f.addAuth();
        QObject *controller = f.openPlayer(QStringLiteral("/files/broken.pdf"));
        QVERIFY(controller);
        kp::test::ScreenHarness s(QStringLiteral("learning/PlayerPage.qml"), controller, {1000, 800});
        QVERIFY(QTest::qWaitFor([&] { return s.shown(QStringLiteral("pdfRetry")) != nullptr; }, 20000));
        const QString wording = language == QLatin1String("ar") ? QStringLiteral("تعذّر فتح هذا المستند.")
                                                                : QStringLiteral("Could not open this document.");
        QCOMPARE(s.shown(QStringLiteral("pdfErrorText"))->property("text").toString(), wording);
        s.checkAccessible();
        s.shoot(QStringLiteral("pdf_error_") + language + QLatin1Char('_') + theme);

        const qsizetype asked = f.server().requests("GET", "/api/v1/files/broken.pdf").size();
        s.click(s.shown(QStringLiteral("pdfRetry")));
        QVERIFY(QTest::qWaitFor(
            [&] { return f.server().requests("GET", "/api/v1/files/broken.pdf").size() == asked + 1; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return s.shown(QStringLiteral("pdfRetry")) != nullptr; }, 20000));
        QCOMPARE(leftInFolder(), QStringList());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestPdfViewer)
#include "tst_pdf_viewer.moc"
