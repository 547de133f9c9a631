// The root view's state: supported locales, title, direction and the
// renewal when the application returns to the foreground.
#include "app/root_view.h"
#include "core/network/api_client.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/settings_service.h"
#include "support/net_fixture.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using kp::AppConfigData;
using kp::KavimPlusAppState;
using Json = nlohmann::ordered_json;
using kp::academy::Reply;

// Checks the state behind the root view in three ways: the static functions on bare
// configurations, the state object against live settings, and the real root component with a
// control inside it. The renewal cases drive the application state by hand and count the requests
// that reach the test server.
class TestRootView : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { kp::ServiceRegistry::resetForTests(); }

    void supportedLocales_data()
    {
        QTest::addColumn<Json>("config"); // null: no configuration
        QTest::addColumn<QStringList>("expected");
        // English and Arabic come first whatever the configuration says; its languages are only
        // added after them.
        QTest::newRow("no configuration") << Json() << QStringList{"en", "ar"};
        QTest::newRow("fr, bn skipped, xx unsupported")
            << Json{{"languages", {{"fr", {{"name", "Français"}}}, {"bn", {}}, {"xx", {}}}}}
            << QStringList{"en", "ar", "fr"};
        QTest::newRow("languages not an object") << Json{{"languages", Json::array({"fr"})}} << QStringList{"en", "ar"};
        QTest::newRow("no languages key") << Json{{"site", {{"name", "A"}}}} << QStringList{"en", "ar"};
        // "ar" and "en" are already in the list, so only "de" is added.
        QTest::newRow("duplicates dropped")
            << Json{{"languages", {{"ar", {}}, {"en", {}}, {"de", {}}}}} << QStringList{"en", "ar", "de"};
        // The ordered JSON type keeps keys as written. A sorting one would give fa, tr, ur and
        // fail this row.
        QTest::newRow("order of the object kept")
            << Json{{"languages", {{"ur", {}}, {"fa", {}}, {"tr", {}}}}} << QStringList{"en", "ar", "ur", "fa", "tr"};
        // "iw" becomes "he", so the "he" that follows is a duplicate and is dropped, and "in"
        // becomes "id".
        QTest::newRow("deprecated codes replaced")
            << Json{{"languages", {{"iw", {}}, {"he", {}}, {"in", {}}}}} << QStringList{"en", "ar", "he", "id"};
    }
    void supportedLocales()
    {
        QFETCH(Json, config);
        QFETCH(QStringList, expected);
        std::optional<AppConfigData> data;
        // A null column value leaves the optional empty, which is a different case from a
        // configuration that is present but lacks the key.
        if (!config.is_null())
            data = AppConfigData(config);
        QCOMPARE(KavimPlusAppState::supportedLocales(data), expected);
    }

    void title_data()
    {
        QTest::addColumn<Json>("config");
        QTest::addColumn<QString>("title");
        QTest::newRow("no configuration") << Json() << "Kavim Plus";
        // Both names are given here, so the row also shows that the mobile name wins over the site
        // name.
        QTest::newRow("mobile app name") << Json{{"mobile", {{"app_name", "Brevant"}}}, {"site", {{"name", "Site"}}}}
                                         << "Brevant";
        QTest::newRow("site name") << Json{{"site", {{"name", "Academy"}}}} << "Academy";
        // An empty object is not null, so this row passes a real configuration without names and
        // still expects the default title.
        QTest::newRow("neither") << Json::object() << "Kavim Plus";
    }
    void title()
    {
        QFETCH(Json, config);
        QFETCH(QString, title);
        std::optional<AppConfigData> data;
        if (!config.is_null())
            data = AppConfigData(config);
        QCOMPARE(KavimPlusAppState::titleFor(data), title);
    }

    // The state follows the settings: direction and the locale the standard
    // components use, rebuilt on every change.
    void followsSettings()
    {
        kp::test::NetFixture net;
        auto *settings = kp::ServiceRegistry::put(new kp::SettingsService(net.storage.get()));
        KavimPlusAppState state(nullptr);
        // Nothing has been stored yet, so this is the language a first start gets.
        QCOMPARE(state.locale(), QString("ar"));
        QVERIFY(state.isRightToLeft());
        QCOMPARE(state.uiLocale(), QString("ar"));
        QSignalSpy changed(&state, &KavimPlusAppState::changed);
        kp::test::await(settings->setLocale("en"));
        QVERIFY(!state.isRightToLeft());
        // At least one signal is asked for, as one setting may announce itself more than once.
        QVERIFY(changed.count() >= 1);
        kp::test::await(settings->setLocale("ur"));
        QVERIFY(state.isRightToLeft());
        QCOMPARE(state.uiLocale(), QString("en")); // no configuration offers Urdu
        // The revision is compared with its earlier value instead of a fixed number, because the
        // locale changes above have already moved it.
        const int before = state.revision();
        kp::test::await(settings->setTheme(kp::SettingsService::ThemeMode::Dark));
        QVERIFY(state.revision() > before);
        // Done here while the fixture is still alive, because the settings service was given its
        // storage; cleanup() runs after the fixture has gone out of scope.
        kp::ServiceRegistry::resetForTests();
    }

    // The language reaches what the app does not draw itself: the default
    // locale of every formatter, the layout direction, Qt's own texts and
    // the controls under the window root.
    void languageReachesQtAndTheRoot()
    {
        kp::test::NetFixture net;
        auto *settings = kp::ServiceRegistry::put(new kp::SettingsService(net.storage.get()));
        // The router and the overlays are registered before the root component is created below.
        auto *router = kp::ServiceRegistry::put(new kp::Router);
        kp::ServiceRegistry::put(new kp::Overlays(router));
        KavimPlusAppState state(nullptr);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent rootComponent(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/app/KavimPlusApp.qml")));
        std::unique_ptr<QObject> root(rootComponent.create());
        QVERIFY2(root, qPrintable(rootComponent.errorString()));
        QQmlComponent spinComponent(&engine);
        spinComponent.setData("import QtQuick.Controls\nSpinBox { value: 5 }", QUrl("qrc:/tests/startup/spin.qml"));
        std::unique_ptr<QObject> spinObject(spinComponent.create());
        auto *spin = qobject_cast<QQuickItem *>(spinObject.get());
        QVERIFY2(spin, qPrintable(spinComponent.errorString()));
        // Makes the control a visual child of the root, which is how it inherits the root's
        // locale. Ownership stays with spinObject, which is destroyed before the root.
        spin->setParentItem(qobject_cast<QQuickItem *>(root.get()));

        // Looks the word up again on each call, in Qt's own translation context. With no
        // translation installed the source text "Cancel" comes back, so a different result means
        // that Qt's Arabic texts are in use.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        struct Step {
            const char *code;
            QLocale::Language language;
            Qt::LayoutDirection direction;
            bool qtInArabic;
        };
        // Arabic comes a second time at the end to show that the change works in both directions:
        // Qt's Arabic texts must go away for English and Urdu and then return. Urdu separates the
        // two effects, with a right-to-left layout but English formats.
        const Step steps[] = {
            {"ar", QLocale::Arabic, Qt::RightToLeft, true},
            {"en", QLocale::English, Qt::LeftToRight, false},
            {"ur", QLocale::English, Qt::RightToLeft, false}, // no configuration offers Urdu
            {"ar", QLocale::Arabic, Qt::RightToLeft, true},
        };
        for (const Step &step : steps) {
            kp::test::await(settings->setLocale(QString::fromLatin1(step.code)));
            QCOMPARE(state.locale(), QString::fromLatin1(step.code));
            // A default-constructed QLocale is the application's default, the one formatters use
            // when they are given none.
            QCOMPARE(QLocale().language(), step.language);
            QCOMPARE(QGuiApplication::layoutDirection(), step.direction);
            QCOMPARE(cancel() != QLatin1String("Cancel"), step.qtInArabic);
            QCOMPARE(root->property("locale").value<QLocale>().language(), step.language);
            QCOMPARE(spin->property("locale").value<QLocale>().language(), step.language);
            // The expected digits come from QLocale itself, so the test does not fix how Qt writes
            // a 5 in Arabic.
            QCOMPARE(spin->property("displayText").toString(), QLocale(step.language).toString(5));
        }
    }

    void renewsOnReturnToForeground_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void renewsOnReturnToForeground()
    {
        QFETCH(bool, signedIn);
        kp::test::NetFixture net;
        net.server->on("POST", "/api/v1/auth/refresh", Reply::ok({{"token", "t2"}}));
        // The old token is in place before the service is created and initialised, so the service
        // starts out signed in.
        if (signedIn)
            net.signIn("t1");
        // release() passes the client from the fixture to the registry, so net.client is empty
        // from here on.
        auto *client = kp::ServiceRegistry::put(net.client.release());
        Q_UNUSED(client);
        auto *auth = kp::ServiceRegistry::put(new kp::AuthService(net.storage.get()));
        auth->onInit();
        KavimPlusAppState state(nullptr);

        // The first activation is the start, not a return.
        state.applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!auth->isRenewing()); // a renewal starts at once
        // Lets queued work run first, so that a late request would be counted.
        QCoreApplication::processEvents();
        QCOMPARE(net.server->requests().size(), 0);

        // Leaving and coming back is what makes the second activation a return.
        state.applicationStateChanged(Qt::ApplicationInactive);
        state.applicationStateChanged(Qt::ApplicationActive);
        if (signedIn) {
            // The request and the storing of its token finish later, so both are waited for: one
            // refresh, then "t2" in place of "t1".
            QTRY_COMPARE(net.server->requests("POST", "/api/v1/auth/refresh").size(), 1);
            QTRY_COMPARE(net.storage->token().value_or(QString()), QString("t2"));
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(net.server->requests().size(), 0);
            QVERIFY(!auth->isRenewing());
        }
        // Other states do nothing.
        state.applicationStateChanged(Qt::ApplicationHidden);
        QVERIFY(!auth->isRenewing());
        QCoreApplication::processEvents();
        // The totals have not moved: still the one refresh when signed in, and nothing when signed
        // out.
        QCOMPARE(net.server->requests().size(), signedIn ? 1 : 0);
        kp::ServiceRegistry::resetForTests();
    }
};

QTEST_MAIN(TestRootView)
#include "tst_root_view.moc"
