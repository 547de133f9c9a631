#pragma once
// One payment screen in a real window, inside the application's root scene
// (theme, direction, overlays), on a controller its route made.
#include "support/app_root.h"
#include "support/quick_items.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace payment_test {

using kp::test::findItem;

// A window showing one screen with its controller inside the application's
// root scene (theme, direction, overlays).
class Screen {
public:
    Screen(const QString &file, QObject *controller, QSize size = {900, 900})
    {
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        scene = std::make_unique<kp::test::AppRoot>(&engine, size);
        root = scene->root.get();
        QVERIFY(root && scene->window.isExposed());
        // The page stands in for the router's stack (the fixture's routes are stand-ins).
        QQuickItem *routerView = findItem(root, QStringLiteral("routerView"));
        QVERIFY(routerView);
        routerView->setProperty("router", QVariant::fromValue<QObject *>(nullptr));
        routerView->setVisible(false);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/") + file));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QVariantMap initial;
        initial.insert(QStringLiteral("controller"), QVariant::fromValue(controller));
        page = qobject_cast<QQuickItem *>(component.createWithInitialProperties(initial));
        QVERIFY2(page, qPrintable(component.errorString()));
        page->setParentItem(root);
        page->setSize(QSizeF(size));
        QVERIFY(kp::test::waitForFrame(&scene->window)); // laid out before the test presses anything
    }
    ~Screen() { delete page; }

    // Popups' contents hang off the window's overlay.
    QQuickItem *item(const QString &name) { return findItem(scene->window.contentItem(), name); }
    QQuickItem *input(const QString &field)
    {
        QQuickItem *f = item(field);
        if (!f)
            return nullptr;
        QQuickItem *in = findItem(f, QStringLiteral("appTextFieldInput"));
        return in && in->isVisible() ? in : findItem(f, QStringLiteral("appTextAreaInput"));
    }
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::mouseClick(&scene->window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void type(QQuickItem *input, const QString &text)
    {
        QVERIFY(input);
        click(input);
        QVERIFY(input->hasActiveFocus());
        for (const QChar ch : text)
            QTest::keyClick(&scene->window, ch.toLatin1());
    }
    void shoot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("KP_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QVERIFY(kp::test::waitForFrame(&scene->window));
        scene->window.grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QQmlEngine engine;
    std::unique_ptr<kp::test::AppRoot> scene;
    QQuickItem *root = nullptr;
    QQuickItem *page = nullptr;
    QStringList warnings;
};

} // namespace payment_test
