// The layered phrase tables: built-in assets, cached server terms, refresh.
#include "core/i18n/app_translations.h"
#include "core/utils/fmt.h"
#include "framework/qml_types.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/server_terms.h"
#include "support/net_fixture.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using kp::AppTranslations;
using kp::TranslationTable;
using Json = nlohmann::ordered_json;
using Table = AppTranslations::Table;
using kp::academy::Reply;

namespace {

// arTable() spells out these same three pairs as the expected result, so a phrase added here has
// to be added there too.
const char *const kArAsset = R"({"Home": "الرئيسية", "Retry": "إعادة المحاولة", "Cart": "السلة"})";

// A failing QVERIFY returns from this helper alone, so the calling test is marked failed but still
// runs on. The file is closed, and so flushed, when it goes out of scope, which is why callers can
// load right after.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

Table arTable()
{
    return {{"Home", "الرئيسية"}, {"Retry", "إعادة المحاولة"}, {"Cart", "السلة"}};
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

    std::unique_ptr<kp::test::NetFixture> net;
    std::unique_ptr<QTemporaryDir> assets;
    std::unique_ptr<AppTranslations> translations;

    // The pointer is borrowed from the fixture and is good only until cleanup() drops net.
    kp::KeyValueStore *box() const { return net->storage->container(); }

    // Waits for the asynchronous load and owns the result. The fetch function is handed over here,
    // which is what lets refresh() reach the server. The instance is not installed yet, so the
    // shared TranslationTable still holds what it held before.
    std::unique_ptr<AppTranslations> load()
    {
        std::unique_ptr<AppTranslations> loaded(kp::test::await(AppTranslations::load()));
        loaded->setTermsFetch(&kp::fetchServerTerms);
        return loaded;
    }

    // A loaded instance whose refresh talks to the fake academy.
    void loadWithClient()
    {
        // The registry takes the client over from the fixture, so net->client is null from here on
        // and a test can call this only once. Cache entries a test wants loaded must be written
        // before this call, since load() reads them.
        kp::ServiceRegistry::put<kp::ApiClient>(net->client.release());
        translations = load();
        // From here kp::tr() answers from the loaded tables, cached terms included, without
        // waiting for a refresh.
        translations->install();
    }

private slots:
    // Runs before each test and each data row, so a test may delete or overwrite the two small
    // assets without affecting the next one.
    void init()
    {
        net = std::make_unique<kp::test::NetFixture>();
        assets = std::make_unique<QTemporaryDir>();
        writeFile(assets->filePath("ar.json"), kArAsset);
        writeFile(assets->filePath("bn.json"), R"({"Home": "হোম"})");
        AppTranslations::setAssetFolder(assets->path());
        TranslationTable::instance()->setLanguage("ar");
    }
    // Runs after a failed test as well. The instance goes first, then the registered client, then
    // the fixture with the server and store they worked with. The shared table outlives them all,
    // so its phrases are emptied by hand; its language is left alone because init() sets it again.
    void cleanup()
    {
        translations.reset();
        kp::ServiceRegistry::resetForTests();
        net.reset();
        AppTranslations::setAssetFolder(QString());
        TranslationTable::instance()->setTables({{"ar", {}}, {"bn", {}}, {"en", {}}});
    }

    // The real assets compiled into the app: both read, each as its file says.
    void load_shippedAssets()
    {
        // Turns away from the temporary folder of init() to the assets under :/assets/i18n/, which
        // the loop below reads for itself to compare.
        AppTranslations::setAssetFolder(QString());
        const auto loaded = load();
        // The outer keys() is the map from language to merged table and the inner one lists its
        // languages. Nothing is cached in this test, so only the two asset languages appear.
        QCOMPARE(loaded->keys().keys().size(), 2);
        for (const QString code : {"ar", "bn"}) {
            QFile file(":/assets/i18n/" + code + ".json");
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(code));
            const QByteArray bytes = file.readAll();
            // The last argument turns parse exceptions off: a malformed file gives a discarded
            // value, which the is_object() check then reports with its language code.
            const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
            QVERIFY2(json.is_object(), qPrintable(code));
            QCOMPARE(loaded->base().value(code), AppTranslations::tableFrom(json));
            // With no cached terms there is nothing to layer, so the merged table equals the
            // built-in one.
            QCOMPARE(loaded->keys().value(code), loaded->base().value(code));
        }
        // Two empty tables would pass the comparisons above, so the size shows that real phrases
        // were read.
        QVERIFY(loaded->base().value("ar").size() > 10);
    }

    // A phrase written twice in a shipped table reads as one of the two,
    // whichever the parser keeps, and the other translation is lost unseen.
    void shippedAssetsNameEachPhraseOnce()
    {
        for (const QString code : {"ar", "bn"}) {
            QFile file(":/assets/i18n/" + code + ".json");
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(code));
            const QByteArray bytes = file.readAll();
            QSet<QString> seen;
            QStringList twice;
            // The parser reports each key as it meets it, before the finished object folds repeats
            // together. Depth 1 is the outermost object. For {"Home": "a", "Home": "b"} the second
            // "Home" is already in seen and lands in twice. Returning true keeps the value, so the
            // parsed result stays whole.
            const auto keys = [&](int depth, Json::parse_event_t event, Json &parsed) {
                if (event == Json::parse_event_t::key && depth == 1) {
                    const QString key = QString::fromStdString(parsed.get<std::string>());
                    if (seen.contains(key))
                        twice << key;
                    seen.insert(key);
                }
                return true;
            };
            // This parse is also what fills twice, through the callback. Without it the next check
            // would pass on an empty list.
            QVERIFY2(Json::parse(bytes.begin(), bytes.end(), keys, false).is_object(), qPrintable(code));
            QVERIFY2(twice.isEmpty(), qPrintable(code + QStringLiteral(": ") + twice.join(QStringLiteral(", "))));
        }
    }

    // The shipped Arabic table gives each count the form that agrees with it.
    void shippedArabicCounts_data()
    {
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        // The counts below are written as 12.0 rather than 12 because QtTest wants a row's value
        // to have exactly the column's type.
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12 topics") << "@n topic"
                                   << "@n topics" << 12.0 << QStringLiteral("12 موضوعًا");
        // The expected text holds no digit: the form for two says it in the word itself, so a form
        // is free to leave @n out.
        QTest::newRow("2 replies") << "@n reply"
                                   << "@n replies" << 2.0 << QStringLiteral("ردّان");
        QTest::newRow("1 section") << "@n section"
                                   << "@n sections" << 1.0 << QStringLiteral("قسم واحد");
        QTest::newRow("3 sections") << "@n section"
                                    << "@n sections" << 3.0 << QStringLiteral("3 أقسام");
        // The Arabic forms follow the last two digits: 3 to 10 take "few" and 11 to 99 take
        // "many". 100 ends in 00 and fits neither, so it reads the phrase's plain text.
        QTest::newRow("100 topics") << "@n topic"
                                    << "@n topics" << 100.0 << QStringLiteral("100 موضوع");
        QTest::newRow("no courses") << "@n course"
                                    << "@n courses" << 0.0 << QStringLiteral("لا توجد دورات");
        QTest::newRow("11 lessons") << "@count lesson"
                                    << "@count lessons" << 11.0 << QStringLiteral("11 درسًا");
        // Singular and plural are the same phrase here, so only the count can choose between the
        // forms for 6 and for 1.
        QTest::newRow("6 minutes ago") << "@nm ago"
                                       << "@nm ago" << 6.0 << QStringLiteral("منذ 6 دقائق");
        QTest::newRow("a minute ago") << "@nm ago"
                                      << "@nm ago" << 1.0 << QStringLiteral("منذ دقيقة");
    }
    void shippedArabicCounts()
    {
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        QFETCH(double, count);
        QFETCH(QString, expected);
        AppTranslations::setAssetFolder(QString());
        const auto loaded = load();
        // The instance is never installed in this test, so its merged Arabic table is put into the
        // shared one by hand.
        TranslationTable::instance()->setTable("ar", loaded->keys().value("ar"));
        TranslationTable::instance()->setLanguage("ar");
        // Some rows use @n and others @count, so both arguments are passed and the one a phrase
        // lacks has no effect.
        const QString shown = kp::trPlural(count, singular, plural, {{"n", count}, {"count", count}});
        // Switched back before comparing, since a failing QCOMPARE returns at once and would leave
        // the shared table in Arabic.
        TranslationTable::instance()->setLanguage("en");
        QCOMPARE(shown, expected);
    }

    // Every form in a shipped table is one of the categories and stands
    // beside a text of its own phrase, which any other count falls back to.
    void shippedFormsHaveTheirPhrase()
    {
        AppTranslations::setAssetFolder(QString());
        const auto loaded = load();
        const QStringList categories{"zero", "one", "two", "few", "many"};
        for (const QString code : {"ar", "bn"}) {
            const Table table = loaded->base().value(code);
            for (auto it = table.cbegin(); it != table.cend(); ++it) {
                // A form's key is the phrase, a bar and the category. In "@n topic|two" the bar is
                // at 8, so mid(9) gives "two" and left(8) gives "@n topic". The last bar is taken,
                // so a phrase may contain one itself.
                const qsizetype bar = it.key().lastIndexOf(QLatin1Char('|'));
                // No bar means a plain phrase, which has no category to check.
                if (bar < 0)
                    continue;
                QVERIFY2(categories.contains(it.key().mid(bar + 1)), qPrintable(it.key()));
                // value() returns an empty string for a key that is not there, so this catches a
                // missing phrase as well as a blank one.
                QVERIFY2(!table.value(it.key().left(bar)).isEmpty(), qPrintable(it.key()));
                QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
            }
        }
    }

    // Relative ages read in Arabic with the shipped table.
    void arabicAges()
    {
        AppTranslations::setAssetFolder(QString());
        const auto loaded = load();
        TranslationTable::instance()->setTable("ar", loaded->keys().value("ar"));
        TranslationTable::instance()->setLanguage("ar");
        // A fixed moment passed as the second argument keeps the ages independent of the clock.
        // The three cases are 6 minutes, 2 hours and 21 days, the last reading as 21 / 7 = 3
        // weeks.
        const QDateTime now(QDate(2025, 1, 5), QTime(12, 0), Qt::UTC);
        const QString minutes = kp::Fmt::ago(now.addSecs(-6 * 60), now);
        const QString hours = kp::Fmt::ago(now.addSecs(-2 * 3600), now);
        const QString weeks = kp::Fmt::ago(now.addDays(-21), now);
        TranslationTable::instance()->setLanguage("en");
        QCOMPARE(minutes, QStringLiteral("منذ 6 دقائق"));
        QCOMPARE(hours, QStringLiteral("منذ ساعتين"));
        QCOMPARE(weeks, QStringLiteral("منذ 3 أسابيع"));
    }

    void load_bnAsset_data()
    {
        QTest::addColumn<QByteArray>("bn"); // empty: no file
        QTest::addColumn<Table>("expected");
        // Values that are not strings turn into their JSON text: 12 becomes "12", 2.0 keeps its
        // decimal as "2.0" and true becomes "true".
        QTest::newRow("valid") << QByteArray(R"({"Home": "হোম", "n": 12, "d": 2.0, "b": true})")
                               << Table{{"Home", "হোম"}, {"n", "12"}, {"d", "2.0"}, {"b", "true"}};
        QTest::newRow("missing") << QByteArray() << Table{};
        QTest::newRow("broken JSON") << QByteArray(R"({"Home": )") << Table{};
        // This one parses without error, so it is the check for an object, not the parser, that
        // has to turn it down.
        QTest::newRow("not an object") << QByteArray(R"(["Home"])") << Table{};
    }
    void load_bnAsset()
    {
        QFETCH(QByteArray, bn);
        QFETCH(Table, expected);
        // init() has already written a Bengali file, so the "missing" row needs it deleted.
        QFile::remove(assets->filePath("bn.json"));
        if (!bn.isEmpty())
            writeFile(assets->filePath("bn.json"), bn);
        const auto loaded = load();
        // "bn" must be listed even when its file is missing or unreadable; it then holds an empty
        // table.
        QCOMPARE(QSet<QString>(loaded->keys().keyBegin(), loaded->keys().keyEnd()), QSet<QString>({"ar", "bn"}));
        QCOMPARE(loaded->base().value("bn"), expected);
        QCOMPARE(loaded->keys().value("bn"), expected);
        // A bad Bengali asset does not keep Arabic from loading.
        QCOMPARE(loaded->keys().value("ar"), arTable());
    }

    void load_layersCachedTerms()
    {
        // Each term meets a different layering rule: "Home" is empty and skipped, "Retry" repeats
        // a phrase that has a built-in text and is skipped, "New" repeats one that has none and is
        // kept, and "Cart" replaces the built-in text.
        Json ar = {{"version", "v1"},
                   {"terms", {{"Home", ""}, {"Retry", "Retry"}, {"New", "New"}, {"Cart", "عربة التسوق"}}}};
        box()->write("i18n_ar", ar);
        // English has no asset, so its terms are layered over an empty table; the blank "Empty" is
        // dropped and only "Home" remains.
        box()->write("i18n_en", Json{{"version", "v3"}, {"terms", {{"Home", "Start"}, {"Empty", ""}}}});
        box()->write("i18n_fr", "not a record");
        // A record whose terms are a list instead of a map, and with no version either. The
        // language is still expected, with an empty table.
        box()->write("i18n_de", Json{{"terms", Json::array({1, 2})}});
        box()->write("locale", "ar"); // not a cache entry
        const auto loaded = load();

        Table expectedAr = arTable();
        expectedAr.insert("New", "New");          // same as phrase, not built in: kept
        expectedAr.insert("Cart", "عربة التسوق"); // server text replaces the built-in one
        QCOMPARE(loaded->keys().value("ar"), expectedAr);
        QCOMPARE(loaded->base().value("ar"), arTable()); // the built-in table stays as read
        QCOMPARE(loaded->keys().value("en"), Table({{"Home", "Start"}}));
        // Asked separately because value() gives an empty table for an absent language too, so the
        // next line alone would not prove that "fr" is listed.
        QVERIFY(loaded->keys().contains("fr"));
        QCOMPARE(loaded->keys().value("fr"), Table{});
        QCOMPARE(loaded->keys().value("de"), Table{});
        QVERIFY(!loaded->keys().contains("locale"));
        // Cached languages never enter base(): "en", "fr" and "de" show up in keys() only.
        QCOMPARE(loaded->base().keys().size(), 2);
    }

    void layer_data()
    {
        QTest::addColumn<Table>("base");
        QTest::addColumn<Table>("terms");
        QTest::addColumn<Table>("expected");
        const Table base{{"Home", "الرئيسية"}};
        QTest::newRow("new phrase") << base << Table{{"Cart", "السلة"}}
                                    << Table{{"Home", "الرئيسية"}, {"Cart", "السلة"}};
        QTest::newRow("replaces built-in") << base << Table{{"Home", "البداية"}} << Table{{"Home", "البداية"}};
        QTest::newRow("empty text skipped") << base << Table{{"Home", ""}, {"Cart", ""}} << base;
        // Taking this term would put the untranslated phrase over its Arabic text.
        QTest::newRow("phrase itself over built-in skipped") << base << Table{{"Home", "Home"}} << base;
        QTest::newRow("phrase itself without built-in kept")
            << base << Table{{"Cart", "Cart"}} << Table{{"Home", "الرئيسية"}, {"Cart", "Cart"}};
        // The rule about a phrase repeating itself needs a built-in text to protect. With an empty
        // base "Home" is therefore kept, while the blank "Cart" is dropped as before.
        QTest::newRow("empty base") << Table{} << Table{{"Home", "Home"}, {"Cart", ""}} << Table{{"Home", "Home"}};
    }
    void layer()
    {
        QFETCH(Table, base);
        QFETCH(Table, terms);
        QFETCH(Table, expected);
        // Kept to show that layer() builds a new table and leaves the one it was given as it was.
        const Table before = base;
        QCOMPARE(AppTranslations::layer(base, terms), expected);
        QCOMPARE(base, before);
        // The same terms go in once more as JSON, so the two overloads have to agree on each row.
        Json json = Json::object();
        for (auto it = terms.cbegin(); it != terms.cend(); ++it)
            json[it.key().toStdString()] = it.value().toStdString();
        QCOMPARE(AppTranslations::layer(base, json), expected);
    }

    void refresh_firstThenUnchanged()
    {
        // The handler answers by the version in the query: none gets the full terms, "v2" gets
        // only the unchanged flag. One route thus serves both refreshes below.
        net->server->on("GET", "/api/v1/translations/ar", [](const kp::academy::Request &r) {
            if (r.query.queryItemValue("version") == "v2")
                return Reply::ok({{"unchanged", true}});
            return Reply::ok({{"version", "v2"}, {"terms", {{"Cart", "عربة"}, {"Home", ""}, {"Count", 3}}}});
        });
        loadWithClient();

        kp::test::await(translations->refresh("ar"));
        auto requests = net->server->requests("GET", "/api/v1/translations/ar");
        QCOMPARE(requests.size(), 1);
        // Nothing is cached yet, so there is no version to send.
        QVERIFY(!requests[0].query.hasQueryItem("version"));
        const Json cached = box()->read("i18n_ar");
        // The record stored is the reply with its texts made strings: the number 3 is now "3". The
        // empty "Home" stays in the cache although layering skips it, so the rules are applied to
        // the tables, not to the stored record.
        QCOMPARE(cached, (Json{{"version", "v2"}, {"terms", {{"Cart", "عربة"}, {"Home", ""}, {"Count", "3"}}}}));
        Table expected = arTable();
        expected.insert("Cart", "عربة");
        expected.insert("Count", "3");
        QCOMPARE(translations->keys().value("ar"), expected);
        // The refreshed table must reach the instance, the shared table and kp::tr() alike.
        QCOMPARE(TranslationTable::instance()->table("ar"), expected);
        QCOMPARE(kp::tr("Cart"), QString("عربة"));

        // The next refresh sends the version back; "unchanged" touches nothing.
        const int revision = TranslationTable::instance()->revision();
        // Clears the write left pending by the first refresh. Otherwise hasPendingChanges() below
        // could not tell it from one made by the second.
        box()->flush();
        kp::test::await(translations->refresh("ar"));
        // The request log is never cleared, so it holds the first refresh as well and the new
        // request is at index 1.
        requests = net->server->requests("GET", "/api/v1/translations/ar");
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].query.queryItemValue("version"), QString("v2"));
        QCOMPARE(box()->read("i18n_ar"), cached);
        QVERIFY(!box()->hasPendingChanges());
        QCOMPARE(TranslationTable::instance()->revision(), revision);
        QCOMPARE(translations->keys().value("ar"), expected);
    }

    void refresh_replacesEarlierTerms()
    {
        // Written before loadWithClient() so that load() layers it; the check on "Home" further
        // down confirms that it did.
        box()->write("i18n_ar", Json{{"version", "v1"}, {"terms", {{"Cart", "عربة"}, {"Home", "البداية"}}}});
        net->server->on("GET", "/api/v1/translations/ar",
                        Reply::ok({{"version", "v2"}, {"terms", {{"Wishlist", "المفضلة"}}}}));
        loadWithClient();
        QCOMPARE(kp::tr("Home"), QString("البداية"));

        kp::test::await(translations->refresh("ar"));
        QCOMPARE(net->server->requests()[0].query.queryItemValue("version"), QString("v1"));
        // Expected terms start from the built-in table again: v2 holds neither "Cart" nor "Home",
        // so both fall back to their asset texts.
        Table expected = arTable();
        expected.insert("Wishlist", "المفضلة");
        QCOMPARE(translations->keys().value("ar"), expected); // not merged with v1's terms
        QCOMPARE(kp::tr("Home"), QString("الرئيسية"));
        QCOMPARE(kp::tr("Cart"), QString("السلة"));
    }

    void refresh_languageWithoutAsset()
    {
        // The version is a JSON number here, unlike the strings in the other tests.
        net->server->on("GET", "/api/v1/translations/en", Reply::ok({{"version", 7}, {"terms", {{"Home", "Start"}}}}));
        loadWithClient();
        kp::test::await(translations->refresh("en"));
        QCOMPARE(translations->keys().value("en"), Table({{"Home", "Start"}}));
        QCOMPARE(box()->read("i18n_en")["version"], Json(7)); // kept as the server sent it
        QCOMPARE(translations->keys().value("ar"), arTable());

        // A numeric version goes back as its digits rather than blocking refreshes.
        kp::test::await(translations->refresh("en"));
        QCOMPARE(net->server->requests().size(), 2);
        QCOMPARE(net->server->requests()[1].query.queryItemValue("version"), QString("7"));
    }

    void refresh_failuresChangeNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"success": false, "message": "boom"})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
        QTest::newRow("data not a map") << 200 << QByteArray(R"({"success": true, "data": ["x"]})");
        // The record has a new version but unusable terms. Nothing of it may be stored: the cache
        // must still say "v1" afterwards, or the next request would claim terms that were never
        // received.
        QTest::newRow("terms not a map") << 200
                                         << QByteArray(R"({"success": true, "data": {"version": "v9", "terms": "x"}})");
        // The flag outranks the terms sent beside it, so "Home" must not become "x".
        QTest::newRow("unchanged") << 200
                                   << QByteArray(
                                          R"({"success": true, "data": {"unchanged": true, "terms": {"Home": "x"}}})");
    }
    void refresh_failuresChangeNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const Json cached{{"version", "v1"}, {"terms", {{"Cart", "عربة"}}}};
        box()->write("i18n_ar", cached);
        net->server->on("GET", "/api/v1/translations/ar", Reply::text(body, status, "application/json"));
        loadWithClient();
        // Taken after loading, so it already includes the cached "Cart" and shows that a failure
        // keeps server terms, not just built-in ones.
        const Table before = translations->keys().value("ar");
        const int revision = TranslationTable::instance()->revision();
        kp::test::await(translations->refresh("ar"));
        // Proves that the request really went out, since a refresh that did nothing would pass the
        // other checks, and that a failure is not tried again.
        QCOMPARE(net->server->requests().size(), 1);
        QCOMPARE(box()->read("i18n_ar"), cached);
        QCOMPARE(translations->keys().value("ar"), before);
        QCOMPARE(TranslationTable::instance()->revision(), revision);
    }

    void refresh_codeIsOnePathSegment()
    {
        // The wildcard accepts whatever path arrives, so a badly joined one reaches the checks
        // below instead of missing its route.
        net->server->on("GET", "/api/v1/translations/**", Reply::ok({{"unchanged", true}}));
        loadWithClient();
        // Joined unescaped, this code would climb out of the folder with "..", start a query at
        // "?" and lose its end at "#".
        kp::test::await(translations->refresh("../config?x=1#y"));
        const auto requests = net->server->requests();
        QCOMPARE(requests.size(), 1);
        QVERIFY2(requests[0].rawPath.startsWith("/api/v1/translations/"), requests[0].rawPath.constData());
        // The four slashes are those before api, v1, translations and the code. A fifth would mean
        // that the slash inside the code was sent unescaped.
        QCOMPARE(requests[0].rawPath.count('/'), 4);
        QVERIFY(!requests[0].query.hasQueryItem("x"));
        // path is the decoded form, so the server gets the code back whole.
        QCOMPARE(requests[0].path, QString("/api/v1/translations/../config?x=1#y"));
    }

    void refresh_reachesQmlBindings()
    {
        net->server->on("GET", "/api/v1/translations/ar",
                        Reply::ok({{"version", "v2"}, {"terms", {{"Home", "البداية"}}}}));
        loadWithClient();
        // Has to come before the component is loaded, because its import names the registered
        // module.
        kp::registerFrameworkQmlTypes();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(import QtQml
import KavimPlus.Framework
QtObject {
    property string home: Tr.tr("Home")
    property string greeting: Tr.tr("Hello @name", { name: "Sara" })
})",
                          QUrl("inline.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The greeting has no entry in the Arabic table, so the phrase itself is shown with its
        // argument filled in.
        QCOMPARE(object->property("home").toString(), QString("الرئيسية"));
        // The Latin name is isolated inside the Arabic reading of the phrase.
        QCOMPARE(object->property("greeting").toString(), QString::fromUtf8("Hello \u2068Sara\u2069"));
        // The object is not created again, so the new text can only come from its binding being
        // evaluated a second time.
        kp::test::await(translations->refresh("ar"));
        QCOMPARE(object->property("home").toString(), QString("البداية"));
    }
};

// A core application is enough here, since the QML in these tests uses no visual types.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
