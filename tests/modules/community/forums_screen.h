/*
 * Shows one QML page with a given controller in a real window and drives it with simulated input.
 * The constructor loads the application root, switches off its router view, creates the page from
 * its resource path and waits for a first frame. After that a test finds items by name, sends
 * clicks, keys and drags at window positions, and waits with settled() for sheets that slide in.
 * Problems collect in two places a test has to read itself: warnings, and the result of
 * looseTexts().
 */
#pragma once
// One forum or notification screen with its controller, in a real window
// inside the application's root scene (theme, direction, overlays); QML
// warnings are collected. Mouse and keys go through the window.
#include "support/app_root.h"
#include "support/quick_items.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace forums_test {

using kp::test::findItem;

class Screen {
public:
    // By default a failed check returns from the constructor, not from the test, and may leave
    // page null.
    Screen(const QString &file, QObject *controller, QSize size = {900, 900})
    {
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        scene = std::make_unique<kp::test::AppRoot>(&engine, size);
        root = scene->root.get();
        QVERIFY(root && scene->window.isExposed());
        // The root's own router view is detached and hidden, so the page created below is the one
        // shown and no routed screen draws under it.
        QQuickItem *routerView = findItem(root, QStringLiteral("routerView"));
        QVERIFY(routerView);
        routerView->setProperty("router", QVariant::fromValue<QObject *>(nullptr));
        routerView->setVisible(false);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/") + file));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The controller is an initial property, so the page's bindings see it on their first
        // evaluation and not null.
        page = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        // This sets the visual parent and passes no ownership; the destructor deletes the page
        // while scene and engine still exist.
        page->setParentItem(root);
        page->setSize(QSizeF(size));
        QVERIFY(kp::test::waitForFrame(&scene->window));
    }
    ~Screen() { delete page; }

    QQuickItem *item(const QString &name) { return findItem(scene->window.contentItem(), name); }
    bool showing(const QString &name)
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    QQuickItem *input(const QString &field)
    {
        QQuickItem *f = item(field);
        if (!f)
            return nullptr;
        // The single-line input is taken if it is visible, else the text area's, which may be
        // null.
        QQuickItem *in = findItem(f, QStringLiteral("appTextFieldInput"));
        return in && in->isVisible() ? in : findItem(f, QStringLiteral("appTextAreaInput"));
    }
    QPoint centre(QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    void click(QQuickItem *i, Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(i);
        QTest::mouseClick(&scene->window, button, {}, centre(i));
    }
    void type(QQuickItem *input, const QString &text)
    {
        QVERIFY(input);
        click(input);
        QVERIFY(input->hasActiveFocus());
        for (const QChar ch : text)
            QTest::keyClick(&scene->window, ch.toLatin1());
    }
    // A mouse drag across `item`, from `from` to `to` (fractions of its width).
    void drag(QQuickItem *i, qreal from, qreal to)
    {
        const int y = int(i->height() / 2);
        // Mapped anew for each step, so the points follow an item that moves during the drag. From
        // 0.8 to 0.2 the ten moves go to 0.74, 0.68 and so on down to 0.2.
        const auto at = [&](qreal f) { return i->mapToScene(QPointF(i->width() * f, y)).toPoint(); };
        QTest::mousePress(&scene->window, Qt::LeftButton, {}, at(from));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&scene->window, at(from + (to - from) * step / 10.0), 16);
        QTest::mouseRelease(&scene->window, Qt::LeftButton, {}, at(to), 16);
    }
    // Until the item has stopped moving (a sheet sliding in) inside the window.
    bool settled(const QString &name)
    {
        QPointF last(-1, -1);
        return QTest::qWaitFor([&] {
            QQuickItem *i = item(name);
            if (!i || !i->isVisible() || !kp::test::waitForFrame(&scene->window))
                return false;
            const QPointF at = i->mapToScene(QPointF(0, 0));
            // Two frames in a row at the same place, with the bottom edge inside the window. The
            // start value of -1, -1 keeps the first frame from counting as still.
            const bool still = at == last && at.y() + i->height() <= scene->window.height();
            last = at;
            return still;
        });
    }
    // Every text of our QML files on screen (popups included) that is not
    // drawn as plain text, HtmlText excepted: empty when all are.
    QStringList looseTexts()
    {
        QStringList loose;
        walkTexts(scene->window.contentItem(), loose);
        return loose;
    }
    void shoot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("KP_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QVERIFY(kp::test::waitForFrame(&scene->window));
        scene->window.grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    static void walkTexts(QQuickItem *item, QStringList &loose)
    {
        if (item->inherits("QQuickText") && item->isVisible()) {
            const QQmlContext *context = qmlContext(item);
            const QString file = context ? context->baseUrl().toString() : QString();
            // A QML type's class name carries a generated suffix, so HtmlText is matched by its
            // start. It must be rich text, the others plain; texts from files outside our
            // resources are passed over.
            const bool html = QByteArray(item->metaObject()->className()).startsWith("HtmlText");
            if (file.startsWith(QLatin1String("qrc:/KavimPlus/"))
                && item->property("textFormat").toInt() != (html ? Qt::RichText : Qt::PlainText))
                loose << file + QStringLiteral(": ") + item->property("text").toString();
        }
        for (QQuickItem *child : item->childItems())
            walkTexts(child, loose);
    }

    QQmlEngine engine;
    std::unique_ptr<kp::test::AppRoot> scene;
    QQuickItem *root = nullptr;
    QQuickItem *page = nullptr;
    QStringList warnings;
};

} // namespace forums_test
