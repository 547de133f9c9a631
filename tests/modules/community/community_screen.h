#pragma once
// One community screen with its controller in a real window inside the
// application's root scene; QML warnings are collected. shoot() saves it
// under KP_SHOT_DIR when that is set.
#include "support/app_root.h"
#include "support/quick_items.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace community_test {

using kp::test::findItem;

// Every visible item of that name under `item`, depth first.
inline void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    if (item->objectName() == name && item->isVisible())
        out << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

class Screen {
public:
    Screen(const QString &file, QObject *controller, QSize size = {900, 800})
    {
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        scene = std::make_unique<kp::test::AppRoot>(&engine, size);
        root = scene->root.get();
        QVERIFY(root && scene->window.isExposed());
        QQuickItem *routerView = findItem(root, QStringLiteral("routerView"));
        QVERIFY(routerView);
        routerView->setProperty("router", QVariant::fromValue<QObject *>(nullptr));
        routerView->setVisible(false);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/") + file));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        page = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        page->setParentItem(root);
        page->setSize(QSizeF(size));
        QVERIFY(kp::test::waitForFrame(&scene->window));
    }
    ~Screen() { delete page; }

    QQuickItem *item(const QString &name) { return findItem(scene->window.contentItem(), name); }
    QList<QQuickItem *> all(const QString &name)
    {
        QList<QQuickItem *> out;
        collect(scene->window.contentItem(), name, out);
        return out;
    }
    // Popups are no items of the page; they hang off it as objects.
    QObject *popup(const QString &name)
    {
        QObject *found = page->findChild<QObject *>(name);
        if (!found)
            qFatal("no popup %s", qPrintable(name));
        return found;
    }
    QRectF rectOf(QQuickItem *item) { return QRectF(item->mapToScene(QPointF(0, 0)), item->size()); }
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::mouseClick(&scene->window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void type(const QString &text)
    {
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

} // namespace community_test
