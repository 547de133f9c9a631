// QML must see the registered services themselves, never a second copy that
// the engine made on its own (which would show a signed-out, unconfigured app).
#include "app/root_view.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/settings_service.h"
#include "support/net_fixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

// Registers real services over a test fixture, lets a small QML object read the singletons by
// name, and compares the pointers it got with the registered ones. Equal pointers are the proof,
// as a second copy could hold equal values.
class TestQmlSingletons : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { kp::ServiceRegistry::resetForTests(); }

    void qmlReachesTheRegisteredInstances()
    {
        kp::test::NetFixture net;
        // The services are registered before the engine exists, so they are already in place when
        // QML first asks for a singleton.
        auto *settings = kp::ServiceRegistry::put(new kp::SettingsService(net.storage.get()));
        auto *auth = kp::ServiceRegistry::put(new kp::AuthService(net.storage.get()));

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // Each property keeps the singleton that QML resolved, which lets C++ read the reference
        // back.
        component.setData("import QtQuick\nimport KavimPlus\nQtObject {\n"
                          "  property QtObject auth: AuthService\n"
                          "  property QtObject settings: SettingsService\n"
                          "  property QtObject state: KavimPlusAppState\n}\n",
                          QUrl(QStringLiteral("qrc:/tests/app/singletons.qml")));
        std::unique_ptr<QObject> object(component.create());
        // A type name QML cannot resolve leaves the object null, and the component's error says
        // which.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("auth").value<QObject *>(), auth);
        QCOMPARE(object->property("settings").value<QObject *>(), settings);
        QCOMPARE(object->property("state").value<QObject *>(), kp::KavimPlusAppState::instance());
    }
};

QTEST_MAIN(TestQmlSingletons)
#include "tst_qml_singletons.moc"
