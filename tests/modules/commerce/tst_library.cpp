// The purchased-items library over the fake academy: digital items before
// printed ones, the downloads note, a download's outcomes (the link handed
// on, an empty link, a launcher that refuses, a refusal), one download at a
// time, a failed reload, and the screen in a real window.
#include "payment_fixture.h"

#include "core/widgets/theme.h"
#include "framework/route_args.h"
#include "modules/commerce/library_controller.h"
#include "modules/commerce/store_text.h"
#include "support/model_checks.h"
#include "support/screen_harness.h"

// Lets Json travel in a QVariant, which is how QtTest keeps the answer column of the download
// rows.
Q_DECLARE_METATYPE(kp::Json)

using namespace payment_test;
using Screen = kp::test::ScreenHarness;

namespace {

// The type, its label and the physical flag all follow from one argument, so they cannot disagree.
// The slug comes from the id: product 12 is "p-12", which the screen test looks for after a click
// on the thumbnail.
Json product(qint64 id, const char *title, bool physical)
{
    return Json{{"id", id},
                {"slug", std::string("p-") + std::to_string(id)},
                {"title", title},
                {"type", physical ? "book" : "ebook"},
                {"type_label", physical ? "Printed book" : "eBook"},
                {"is_physical", physical}};
}

// The extra keys are merged last and win over the ones set here. A null product stays in the item
// as an explicit null, and the order number follows the id: item 2 is "KP-2".
Json item(qint64 id, Json product, Json extra = Json::object())
{
    Json j{{"id", id}, {"order_no", "KP-" + std::to_string(id)}, {"product", std::move(product)}};
    j.update(extra);
    return j;
}

// Server order mixes the two kinds; an item whose product is gone counts as
// digital.
Json library()
{
    // The tests address items by their place after the split. Digital 0 to 3 are items 2, 3, 4 and
    // 5, printed 0 and 1 are items 1 and 6, so adding or moving an item here shifts the indexes
    // used below.
    return Json::array(
        {item(1, product(11, "Ledger (printed)", true), {{"quantity", 2}, {"tracking_number", "TRK-77"}}),
         item(2, product(12, "VAT guide", false),
              {{"has_file", true}, {"can_download", true}, {"downloads_left", 1}, {"download_count", 2}}),
         item(3, nullptr, {{"problem", "Removed by the publisher"}}),
         item(4, product(13, "Audit checklist", false),
              {{"has_link", true}, {"can_download", true}, {"download_count", 3}}),
         item(5, product(14, "Budget templates", false),
              {{"has_file", true}, {"can_download", false}, {"downloads_left", 0}, {"download_count", 5}}),
         item(6, product(15, "Costing (printed)", true), {{"fulfillment_status", "shipped"}})});
}

// Opens the library through the router, as the app would, against a server that answers with the
// list above. The counters read the server's own record of requests, so they show what was really
// sent and not what the controller believes.
struct LibraryFixture : Fixture {
    LibraryFixture()
    {
        // A placeholder address: the tests work with the controller and the router's path, and the
        // screen test loads its page by itself.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/library"), none, &kp::makeLibraryController);
        // The store routes have no controller; they are there as places to arrive at.
        router->addRoute(QStringLiteral("/store"), none);
        router->addRoute(QStringLiteral("/store/product"), none);
        server().on("GET", "/api/v1/library", Reply::ok(library()));
    }
    // Returns at once, with the first load possibly still running. The result is null when the
    // route's controller is of another type.
    kp::LibraryController *open()
    {
        router->open(QStringLiteral("/library"));
        auto *c = qobject_cast<kp::LibraryController *>(router->currentController());
        if (c)
            kp::test::checkModels(c);
        return c;
    }
    // Waits for the first load as well. Null also stands for a load that did not end in time, so
    // callers check the pointer before using it.
    kp::LibraryController *opened()
    {
        kp::LibraryController *c = open();
        if (c && !waitFor([&] { return !c->isLoading(); }))
            return nullptr;
        return c;
    }
    // Includes the load made on opening: 1 means the list was never asked again, 2 that it was
    // reloaded once.
    int loads() const { return int(net->server->requests("GET", "/api/v1/library").size()); }
    int downloads(qint64 id) const
    {
        return int(net->server->requests("POST", QStringLiteral("/api/v1/library/%1/download").arg(id)).size());
    }
    static QList<qint64> ids(const QList<kp::LibraryItem> &items)
    {
        QList<qint64> out;
        for (const kp::LibraryItem &i : items)
            out << i.id;
        return out;
    }
};

} // namespace

// Every test builds its own fixture, so request counts, toasts and launched links start afresh. A
// slot ending in _data fills the table for the test of the same name, which then runs once for
// each row.
class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // QtTest calls this before each data row too, not just once per test function.
    void init() { kp::test::resetLook(); }

    void digitalThenPrinted();
    void downloadsNote_data();
    void downloadsNote();
    void download_data();
    void download();
    void oneDownloadAtATime();
    void failedReloadShowsTheError();
    void screen();
};

void TestLibrary::digitalThenPrinted()
{
    LibraryFixture f;
    kp::LibraryController *c = f.opened();
    QVERIFY(c);
    QCOMPARE(f.ids(c->items()), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // Item 3 has no product and still lands here, in its place from the server's order; a split on
    // the physical flag must cope with a null product.
    QCOMPARE(f.ids(c->digital()), (QList<qint64>{2, 3, 4, 5}));
    QCOMPARE(f.ids(c->printed()), (QList<qint64>{1, 6}));
    QVERIFY(c->errorText().isEmpty());
}

void TestLibrary::downloadsNote_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QVariant>("left"); // invalid: an unlimited allowance
    QTest::addColumn<int>("downloaded");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("alarm");
    // A limited allowance decides the note, and the 4 past downloads are not mentioned. They count
    // when there is no limit, as in the "Downloaded 3 times" row.
    QTest::newRow("one left") << "en" << QVariant(1) << 4 << "1 download left" << false;
    // Zero is a real allowance and not a missing one: it has a note of its own and is the one
    // value that raises the alarm.
    QTest::newRow("none left") << "en" << QVariant(0) << 5 << "0 downloads left" << true;
    QTest::newRow("several left") << "en" << QVariant(3) << 0 << "3 downloads left" << false;
    QTest::newRow("unlimited, never downloaded") << "en" << QVariant() << 0 << "" << false;
    QTest::newRow("unlimited, downloaded") << "en" << QVariant() << 3 << "Downloaded 3 times" << false;
    QTest::newRow("arabic, none left") << "ar" << QVariant(0) << 2 << "لم يتبقَّ أي تنزيل" << true;
    // Arabic has a dual form, so the note for two carries no digit; a plain number placed in one
    // pattern would fail this row.
    QTest::newRow("arabic, two left") << "ar" << QVariant(2) << 0 << "بقي تنزيلان" << false;
    QTest::newRow("arabic, downloaded") << "ar" << QVariant() << 3 << "عدد مرات التنزيل: 3" << false;
}

void TestLibrary::downloadsNote()
{
    QFETCH(QString, language);
    QFETCH(QVariant, left);
    QFETCH(int, downloaded);
    QFETCH(QString, note);
    QFETCH(bool, alarm);
    // The language lives in a shared table, so it must be set before the note is formatted.
    kp::TranslationTable::instance()->setLanguage(language);
    QCOMPARE(kp::StoreFmt::downloadsNote(left, downloaded), note);
    QCOMPARE(kp::StoreFmt::downloadsNoteAlarm(left), alarm);
}

void TestLibrary::download_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("answer");
    QTest::addColumn<bool>("refuses"); // the system cannot open links
    QTest::addColumn<QString>("toast");
    // Counts the attempts to open a link, so a refused attempt is a 1 as well.
    QTest::addColumn<int>("launched");
    // Counts the load on opening too: 1 is a list left alone, 2 a list reloaded after the
    // download.
    QTest::addColumn<int>("loadsAfter");
    const Json link{{"url", "https://files.example.com/vat-guide.pdf?sig=1"}};
    QTest::newRow("link opened") << 200 << link << false << "" << 1 << 2;
    QTest::newRow("empty link") << 200 << Json{{"url", ""}} << false << "Download link unavailable." << 0 << 1;
    QTest::newRow("no link at all") << 200 << Json(nullptr) << false << "Download link unavailable." << 0 << 1;
    // The server has already handed the link out here, so the list is reloaded although nothing
    // opened.
    QTest::newRow("system refuses") << 200 << link << true << "Could not open the link." << 1 << 2;
    // A 403 reloads the list too, while the 422 in the next row leaves it as it is.
    QTest::newRow("forbidden reloads") << 403 << Json{{"success", false}, {"message", "Download limit reached."}}
                                       << false << "Download limit reached." << 0 << 2;
    // The message of the field is shown in preference to the general "Invalid." beside it.
    QTest::newRow("other refusal keeps the list")
        << 422
        << Json{{"success", false}, {"message", "Invalid."}, {"errors", {{"item", {"This file is being replaced."}}}}}
        << false << "This file is being replaced." << 0 << 1;
}

void TestLibrary::download()
{
    QFETCH(int, status);
    QFETCH(Json, answer);
    QFETCH(bool, refuses);
    QFETCH(QString, toast);
    QFETCH(int, launched);
    QFETCH(int, loadsAfter);
    LibraryFixture f;
    // A 200 answer is wrapped as a success; the others are sent as written, since they already
    // carry the success flag and the message.
    f.server().on("POST", "/api/v1/library/2/download",
                  status == 200 ? Reply::ok(answer) : Reply::json(answer, status));
    f.launcher->refuses = refuses;
    kp::LibraryController *c = f.opened();
    QVERIFY(c);
    // The first digital item is item 2, the one whose download the server was told to answer
    // above.
    kp::test::await(c->runDownload(c->digital().at(0)));
    QCOMPARE(f.downloads(2), 1);
    QCOMPARE(int(f.launcher->asked.size()), launched);
    // A reload may still be on its way when the download's own task has ended, hence the wait.
    QVERIFY(f.waitFor([&] { return f.loads() == loadsAfter; }));
    QCOMPARE(f.overlays->toastText(), toast);
    if (!toast.isEmpty())
        QVERIFY(f.overlays->isToastError());
    // Cleared on every outcome, refusals included; a leftover id would keep the other downloads
    // blocked.
    QVERIFY(!c->downloadingId());
    // A later load's reply: a reload started by the download was asked before it.
    kp::test::await(c->load());
    // Also catches a reload that should not have happened. Where 1 load is expected, the wait
    // above is met at once, but a stray reload would make this count 3 instead of 2.
    QCOMPARE(f.loads(), loadsAfter + 1);
}

void TestLibrary::oneDownloadAtATime()
{
    LibraryFixture f;
    kp::LibraryController *c = f.opened();
    QVERIFY(c);
    f.server().on("POST", "/api/v1/library/2/download", Reply::ok({{"url", "https://files.example.com/a.pdf"}}));
    f.server().on("POST", "/api/v1/library/4/download", Reply::ok({{"url", "https://files.example.com/b"}}));
    // Keeps the first download unanswered, so the next two calls are sure to arrive while it runs.
    f.server().hold();
    c->download(2);
    // The id is set within the call itself, before any answer, and that is what turns the
    // following calls away.
    QCOMPARE(c->downloadingId(), std::optional<qint64>(2));
    // Another item and then the same one again: both calls are dropped and not queued, as the
    // counts after the release show.
    c->download(4);
    c->download(2);
    // Wait for the request to reach the server before letting the answers go.
    QVERIFY(f.waitFor([&] { return f.downloads(2) == 1; }));
    f.server().release();
    QVERIFY(f.waitFor([&] { return !c->downloadingId(); }));
    QCOMPARE(f.downloads(2), 1);
    QCOMPARE(f.downloads(4), 0);
    QCOMPARE(f.launcher->opened, QStringList{"https://files.example.com/a.pdf"});
    // Free again once the first ended, list reload included.
    QCOMPARE(f.loads(), 2);
    // Index 2 among the digital items is item 4, the one turned away before; now it goes through.
    kp::test::await(c->runDownload(c->digital().at(2)));
    QCOMPARE(f.downloads(4), 1);
}

void TestLibrary::failedReloadShowsTheError()
{
    LibraryFixture f;
    kp::LibraryController *c = f.opened();
    QVERIFY(c);
    // A second answer for the same path takes the place of the first, so the failure begins with
    // the next load.
    f.server().on("GET", "/api/v1/library", Reply::json({{"success", false}, {"message", "Server busy."}}, 503));
    kp::test::await(c->load());
    QCOMPARE(c->errorText(), QStringLiteral("Server busy."));
    // The loading state must end on a failure too, or the screen would stay busy.
    QVERIFY(!c->isLoading());
    // An empty list is a good answer: it clears the earlier error and leaves no items.
    f.server().on("GET", "/api/v1/library", Reply::ok(Json::array()));
    kp::test::await(c->load());
    QVERIFY(c->errorText().isEmpty());
    QVERIFY(c->items().isEmpty());
}

// Both sections as the learner sees them, a download in flight, the product
// and the empty view's way to the store.
void TestLibrary::screen()
{
    LibraryFixture f;
    kp::test::holdReplies(f.server());
    // Opened without waiting for the list, so the page is built while its controller may still be
    // loading.
    kp::LibraryController *c = f.open();
    QVERIFY(c);
    Screen s(QStringLiteral("commerce/LibraryPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("libraryDigitalTitle") && s.shows("libraryPrintedTitle"));
    // The order is checked by position: the last digital card must end above the title of the
    // printed section.
    QVERIFY(s.rectOf(s.item("libraryDigital3")).bottom() < s.rectOf(s.item("libraryPrintedTitle")).top());

    // Every card repeats the same part names, so a part is looked up inside its card. The lookup
    // runs afresh on each use and keeps no pointer to a card that a reload may have replaced.
    auto in = [&](const char *card, const char *part) { return kp::test::findItem(s.item(card), part); };
    auto text = [&](const char *card, const char *part) { return in(card, part)->property("text").toString(); };
    const QColor muted = kp::Theme().mutedColor();

    // An item without a product.
    QCOMPARE(text("libraryDigital1", "libraryTitle"), QStringLiteral("Item no longer available"));
    // The line may be hidden or shown without a kind; what must not appear is "eBook" for a
    // product nobody knows.
    QVERIFY(!in("libraryDigital1", "libraryMeta")->isVisible()
            || !text("libraryDigital1", "libraryMeta").contains(QStringLiteral("eBook")));
    QVERIFY(!in("libraryDigital1", "libraryThumbnail")->isEnabled());
    QVERIFY(!in("libraryDigital1", "libraryDownload")->isVisible());
    QCOMPARE(text("libraryDigital1", "libraryProblem"), QStringLiteral("Removed by the publisher"));
    // A file, a link, an exhausted file.
    QCOMPARE(in("libraryDigital0", "libraryDownload")->property("label").toString(), QStringLiteral("Download"));
    QCOMPARE(in("libraryDigital1", "libraryNote")->isVisible(), false);
    QCOMPARE(in("libraryDigital0", "libraryNote")->property("color").value<QColor>(), muted);
    // Item 4 has a link and no file, which changes the label. With no allowance either, its note
    // falls back on the 3 past downloads.
    QCOMPARE(in("libraryDigital2", "libraryDownload")->property("label").toString(), QStringLiteral("Open link"));
    QCOMPARE(text("libraryDigital2", "libraryNote"), QStringLiteral("Downloaded 3 times"));
    // Item 5 was downloaded 5 times, but its allowance of 0 decides the note, takes it out of the
    // muted colour and stops the button.
    QCOMPARE(text("libraryDigital3", "libraryNote"), QStringLiteral("0 downloads left"));
    QVERIFY(in("libraryDigital3", "libraryNote")->property("color").value<QColor>() != muted);
    QVERIFY(!in("libraryDigital3", "libraryDownload")->property("active").toBool());
    QCOMPARE(text("libraryDigital0", "libraryMeta"), QStringLiteral("eBook · KP-2"));
    // Printed books: the delivery state, the quantity, the chip only with a number.
    QCOMPARE(in("libraryPrinted0", "fulfillmentBadge")->property("label").toString(), QStringLiteral("Preparing"));
    // Item 1 comes without a delivery state and is shown as still being prepared, in the warning
    // colour.
    QCOMPARE(in("libraryPrinted0", "fulfillmentBadge")->property("color").value<QColor>(), kp::Theme().warningColor());
    QCOMPARE(text("libraryPrinted0", "libraryQuantity"), QStringLiteral("Qty 2"));
    QVERIFY(in("libraryPrinted0", "trackingNumber")->isVisible());
    QCOMPARE(in("libraryPrinted1", "fulfillmentBadge")->property("label").toString(), QStringLiteral("Shipped"));
    QVERIFY(!in("libraryPrinted1", "trackingNumber")->isVisible());

    // A download in flight: its spinner, every other button waits.
    f.server().on("POST", "/api/v1/library/2/download", Reply::ok({{"url", "https://files.example.com/a.pdf"}}));
    // Held so that the spinner and the waiting buttons can be seen before the answer ends them.
    f.server().hold();
    s.click(in("libraryDigital0", "gradientButtonControl"));
    QVERIFY(f.waitFor([&] { return in("libraryDigital0", "libraryDownload")->property("loading").toBool(); }));
    QVERIFY(!in("libraryDigital2", "libraryDownload")->property("active").toBool());
    QVERIFY(!in("libraryDigital2", "libraryDownload")->property("loading").toBool());
    f.server().release();
    QVERIFY(f.waitFor([&] { return !c->downloadingId(); }));
    // The button follows the controller through a binding, so its state is waited for separately.
    QVERIFY(f.waitFor([&] { return in("libraryDigital2", "libraryDownload")->property("active").toBool(); }));
    QCOMPARE(f.launcher->opened, QStringList{"https://files.example.com/a.pdf"});

    s.click(in("libraryDigital0", "libraryThumbnail"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/store/product"));
    // The product travels with the route as a record; item 2 holds product 12, hence the slug.
    QCOMPARE(kp::routeargs::record<kp::StoreProduct>(f.router->current().arguments)->slug, QStringLiteral("p-12"));
    f.router->back();

    f.server().on("GET", "/api/v1/library", Reply::ok(Json::array()));
    kp::test::await(c->load());
    QVERIFY(f.waitFor([&] { return s.shows("libraryEmpty"); }));
    s.click(kp::test::findItem(s.item("libraryEmpty"), "emptyAction"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/store"));
    // Checked last, so a QML warning from any step above fails the test.
    QVERIFY(s.warnings.isEmpty());
}

QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
