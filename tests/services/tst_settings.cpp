// The display settings: defaults, stored values, switching, the server's
// default language.
#include "core/i18n/app_translations.h"
#include "core/theme/app_theme.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/server_terms.h"
#include "services/settings_service.h"
#include "support/net_fixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using kp::SettingsService;
using kp::TranslationTable;
using Json = nlohmann::ordered_json;
using Mode = SettingsService::ThemeMode;
using kp::academy::Reply;

class TestSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<kp::test::NetFixture> net;

    // The raw store beneath the service lets a test plant values of any JSON type and see exactly
    // what was written.
    kp::KeyValueStore *box() const { return net->storage->container(); }
    // The service gets a plain pointer to the storage, so it must not outlive net. The tests hold
    // it in a local variable, which is gone before cleanup() resets the fixture.
    std::unique_ptr<SettingsService> make() { return std::make_unique<SettingsService>(net->storage.get()); }

private slots:
    void init()
    {
        net = std::make_unique<kp::test::NetFixture>();
        // The translation table and the theme are singletons that live on between tests, and
        // several tests change them. Setting both here keeps one test's language or theme out of
        // the next.
        TranslationTable::instance()->setLanguage("en");
        kp::AppTheme::instance()->setMode("light");
    }
    void cleanup()
    {
        // The registry is emptied first, while the server and storage of the fixture still exist
        // for the services registered by a test.
        kp::ServiceRegistry::resetForTests();
        net.reset();
    }

    void storedValues_data()
    {
        QTest::addColumn<Json>("theme");
        QTest::addColumn<Json>("locale");
        QTest::addColumn<Json>("currency");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("expectedLocale");
        QTest::addColumn<QString>("expectedCurrency");
        // A null Json means that the key isn't written at all. The defaults then show: system
        // theme, "ar" and an empty currency.
        QTest::newRow("nothing stored") << Json() << Json() << Json() << Mode::System << "ar"
                                        << "";
        QTest::newRow("dark") << Json("dark") << Json("en") << Json("USD") << Mode::Dark << "en"
                              << "USD";
        QTest::newRow("light") << Json("light") << Json("fr") << Json("") << Mode::Light << "fr"
                               << "";
        QTest::newRow("system") << Json("system") << Json() << Json("EGP") << Mode::System << "ar"
                                << "EGP";
        // The stored word is matched with its case, so "Dark" is unknown and falls back to the
        // system theme.
        QTest::newRow("other word") << Json("Dark") << Json() << Json() << Mode::System << "ar"
                                    << "";
        // Numbers in place of texts must not throw; each setting falls back to its default as if
        // nothing were stored.
        QTest::newRow("not a text") << Json(1) << Json(2) << Json(3) << Mode::System << "ar"
                                    << "";
    }
    void storedValues()
    {
        QFETCH(Json, theme);
        QFETCH(Json, locale);
        QFETCH(Json, currency);
        QFETCH(Mode, mode);
        QFETCH(QString, expectedLocale);
        QFETCH(QString, expectedCurrency);
        if (!theme.is_null())
            box()->write("theme", theme);
        if (!locale.is_null())
            box()->write("locale", locale);
        if (!currency.is_null())
            box()->write("currency", currency);
        const auto settings = make();
        QCOMPARE(settings->themeMode(), mode);
        QCOMPARE(settings->locale(), expectedLocale);
        QCOMPARE(settings->currency(), expectedCurrency);
    }

    void valuesAreReadOnFirstUse()
    {
        const auto settings = make();
        // Written after the service was made and still seen, so the constructor doesn't read the
        // values.
        box()->write("theme", "dark");
        box()->write("locale", "en");
        QCOMPARE(settings->themeMode(), Mode::Dark);
        QCOMPARE(settings->locale(), QString("en"));
        box()->write("theme", "light"); // later changes of the box are not read back
        QCOMPARE(settings->themeMode(), Mode::Dark);
    }

    void setTheme_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << Mode::Dark << "dark" << true;
        QTest::newRow("light") << Mode::Light << "light" << false;
        QTest::newRow("system") << Mode::System << "system" << false;
    }
    void setTheme()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, word);
        QFETCH(bool, dark);
        // Starting from "light" makes the light row a change to the same value, which is the case
        // the signal count at the end sets apart.
        box()->write("theme", "light");
        const auto settings = make();
        // Fixes what the system reports, so that the row for the system theme gives "not dark" on
        // any machine.
        kp::AppTheme::instance()->setSystemDark(false);
        QSignalSpy changed(settings.get(), &SettingsService::themeModeChanged);
        kp::test::await(settings->setTheme(mode));
        QCOMPARE(settings->themeMode(), mode);
        QCOMPARE(box()->read("theme"), Json(word.toStdString()));
        QCOMPARE(kp::AppTheme::instance()->mode(), word);
        QCOMPARE(kp::AppTheme::instance()->isDark(), dark);
        // Setting the theme that is already in force emits nothing, though the stored word and the
        // app theme must still be right afterwards.
        QCOMPARE(changed.count(), mode == Mode::Light ? 0 : 1);
    }

    void setLocale_direction_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        for (const char *code : {"ar", "fa", "he", "ps", "ur"})
            QTest::newRow(code) << code << true;
        for (const char *code : {"en", "fr", "bn", "tr"})
            QTest::newRow(code) << code << false;
    }
    void setLocale_direction()
    {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        // The stored locale has to differ from the one being set, or localeChanged would have
        // nothing to report. So "ar" starts from "en" and the other codes start from "ar".
        box()->write("locale", code == "ar" ? "en" : "ar");
        const auto settings = make();
        QSignalSpy changed(settings.get(), &SettingsService::localeChanged);
        kp::test::await(settings->setLocale(code));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings->locale(), code);
        QCOMPARE(box()->read("locale"), Json(code.toStdString()));
        // The change must reach the shared translation table and its direction too, not just the
        // setting.
        QCOMPARE(TranslationTable::instance()->language(), code);
        QCOMPARE(TranslationTable::instance()->isRightToLeft(), rightToLeft);
        QCOMPARE(settings->isRightToLeft(), rightToLeft);
    }

    void setLocale_refreshesThatLanguage()
    {
        net->server->on("GET", "/api/v1/translations/fr",
                        Reply::ok({{"version", "1"}, {"terms", {{"Home", "Accueil"}}}}));
        // release() hands the client over to the registry and leaves net->client null, so the
        // fixture's client can't be used after this.
        kp::ServiceRegistry::put<kp::ApiClient>(net->client.release());
        auto *translations =
            kp::ServiceRegistry::put<kp::AppTranslations>(kp::test::await(kp::AppTranslations::load()));
        // The fetch has to be in place before setLocale() below, as the language change is what
        // sets it off.
        translations->setTermsFetch(&kp::fetchServerTerms);
        translations->install();
        const auto settings = make();
        kp::test::await(settings->setLocale("fr"));
        // The terms may arrive after setLocale() has finished, so the check is repeated while the
        // event loop runs.
        QTRY_COMPARE(kp::tr("Home"), QString("Accueil"));
        const auto requests = net->server->requests("GET", "/api/v1/translations/fr");
        QCOMPARE(requests.size(), 1);
        // The request already carries the new language in its header, not the "en" that init()
        // set.
        QCOMPARE(requests[0].header("Accept-Language"), QByteArray("fr"));
    }

    void setCurrency()
    {
        box()->write("currency", "USD");
        const auto settings = make();
        // An empty currency is a value of its own: it is written as "" over "USD", and the key
        // isn't removed.
        kp::test::await(settings->setCurrency(""));
        QCOMPARE(settings->currency(), QString());
        QCOMPARE(box()->read("currency"), Json(""));
        kp::test::await(settings->setCurrency("EGP"));
        QCOMPARE(net->storage->currency(), QString("EGP"));
    }

    void applyServerDefault_data()
    {
        QTest::addColumn<Json>("stored");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Json>("storedAfter");
        // The server's text is trimmed before use: "  fr \n" is adopted and stored as "fr". A null
        // in the last column means that the key must still be absent.
        QTest::newRow("adopted, trimmed") << Json() << "  fr \n"
                                          << "fr" << Json("fr");
        QTest::newRow("user chose one") << Json("en") << "fr"
                                        << "en" << Json("en");
        // "ar" is already the default in force, so nothing is written and the user still counts as
        // not having chosen.
        QTest::newRow("same as current stores nothing") << Json() << "ar"
                                                        << "ar" << Json();
        // Trimming leaves an empty text, which is ignored just like the empty code in the next
        // row.
        QTest::newRow("blank") << Json() << "   "
                               << "ar" << Json();
        QTest::newRow("empty") << Json() << ""
                               << "ar" << Json();
    }
    void applyServerDefault()
    {
        QFETCH(Json, stored);
        QFETCH(QString, code);
        QFETCH(QString, locale);
        QFETCH(Json, storedAfter);
        if (!stored.is_null())
            box()->write("locale", stored);
        const auto settings = make();
        kp::test::await(settings->applyServerDefault(code));
        QCOMPARE(settings->locale(), locale);
        QCOMPARE(box()->read("locale"), storedAfter);
    }

    void applyServerDefault_adoptedOnce()
    {
        const auto settings = make();
        kp::test::await(settings->applyServerDefault("ar")); // current: nothing stored
        QVERIFY(!net->storage->storedLocale());
        // Nothing is stored yet, so this default is adopted and written. From then on it counts
        // like a choice of the user, and "fr" below is refused.
        kp::test::await(settings->applyServerDefault("en"));
        QCOMPARE(settings->locale(), QString("en"));
        kp::test::await(settings->applyServerDefault("fr"));
        QCOMPARE(settings->locale(), QString("en"));
        QCOMPARE(box()->read("locale"), Json("en"));
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
