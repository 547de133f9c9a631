#pragma once
// The application's real root scene, KavimPlusApp.qml (theme, direction, the
// router's view and the overlay host above it), in a window of its own, for
// screen tests. Route changes land at once: the view's animation is off.
#include "app/root_view.h"
#include "support/quick_items.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace kp::test {

class AppRoot {
public:
    // With the test's services in the registry: the root's state looks them
    // up once. The state lives as long as the engine, as in the application.
    AppRoot(QQmlEngine *engine, QSize size)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        if (!KavimPlusAppState::instance())
            new KavimPlusAppState(engine);
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/KavimPlus/app/KavimPlusApp.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(root, qPrintable(component.errorString()));
        if (QQuickItem *view = findItem(root.get(), QStringLiteral("routerView")))
            view->setProperty("animated", false);
        window.resize(size);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(size));
        window.show();
        window.requestActivate();
        // Active, so the first click focuses what it presses.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // The scene first, then one more frame, then the window. Qt Quick's
    // software renderer (the sanitizer run's, on the offscreen platform) frees
    // the texture of a picture that has gone only when it next syncs a frame,
    // never when the window goes, so a texture whose picture went last would
    // stay until exit. A picture in Qt's picture cache goes only when that
    // cache is purged. So: the scene's items go (deferred deletions too), the
    // cache drops the pictures no item shows any more, and an empty frame
    // frees their textures.
    ~AppRoot()
    {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.releaseResources();
        if (window.isExposed())
            waitForFrame(&window);
    }
    AppRoot(const AppRoot &) = delete;
    AppRoot &operator=(const AppRoot &) = delete;

    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

} // namespace kp::test
