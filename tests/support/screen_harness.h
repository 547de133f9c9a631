#pragma once
// One screen with its controller in a real window, inside the application's
// root scene (theme, direction, overlays), for screen tests. The page stands
// in for the router's stack: the fixtures' routes are stand-ins. QML
// warnings are collected; mouse and keys go through the window. shoot()
// saves the window under KP_SHOT_DIR when that is set.
//
// The order users meet: a suite opens its route after holdReplies(server),
// so the screen shows before its data; the harness then lets the replies
// land, and reloads (a controller with reload()) before the test goes on.
// Once the data has landed and again when the harness goes, every text on
// screen must reach the accessibility tree (see accessible_texts.h).
//
// A suite whose screen needs more (scrolling before a click, a press and a
// release apart) derives from it and overrides click(): type() clicks
// through it too.
#include "support/accessible_texts.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/held_replies.h"
#include "support/quick_items.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace kp::test {

// A screen suite's start: the application's fonts and its Arabic table.
inline void loadScreenSuite()
{
    kp::loadAppFonts();
    kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), arabicTable());
}

// Before each case: English and the light theme.
inline void resetLook()
{
    kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
    kp::AppTheme::instance()->setMode(QStringLiteral("light"));
}

// The rows of a looks pass: each language with each theme, in the columns
// "language" and "theme".
inline void addLookRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    for (const char *language : {"ar", "en"})
        for (const char *theme : {"light", "dark"})
            QTest::addRow("%s-%s", language, theme) << language << theme;
}

class ScreenHarness {
public:
    // `file` is under qrc:/KavimPlus/modules/, e.g. "commerce/PayOrderPage.qml".
    ScreenHarness(const QString &file, QObject *controller, QSize size = {900, 900}) : controller(controller)
    {
        activateAccessibility();
        held = std::move(heldReplies());
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        scene = std::make_unique<AppRoot>(&engine, size);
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
        QVERIFY(waitForFrame(&scene->window)); // laid out before the test presses anything
        if (held) {
            land();
            reload();
        }
    }
    virtual ~ScreenHarness()
    {
        if (page && !QTest::currentTestFailed())
            checkAccessible();
        delete page.data();
        if (held)
            held->server->release();
    }
    ScreenHarness(const ScreenHarness &) = delete;
    ScreenHarness &operator=(const ScreenHarness &) = delete;

    // The held replies land; then a frame, and the accessibility check.
    void land()
    {
        QVERIFY(held);
        held->server->release();
        QVERIFY2(held->settle(controller),
                 qPrintable(QStringLiteral("the screen's replies did not all land: ") + held->pending()));
        QVERIFY(waitForFrame(&scene->window));
        landed = true;
        checkAccessible();
    }
    // The controller's reload(), when it has one, until its replies landed.
    void reload()
    {
        QVERIFY(held && controller);
        if (controller->metaObject()->indexOfMethod("reload()") < 0)
            return;
        const int asked = held->asked();
        QVERIFY(QMetaObject::invokeMethod(controller, "reload"));
        QVERIFY2(held->settle(controller, asked + 1),
                 qPrintable(QStringLiteral("the reload's replies did not all land: ") + held->pending()));
        QVERIFY(waitForFrame(&scene->window));
        reloaded = true;
        checkAccessible();
    }
    // Every text on screen reaches the accessibility tree.
    void checkAccessible()
    {
        const QStringList unreached = unreachedTexts(&scene->window);
        QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("no accessible node for:\n") + unreached.join('\n')));
    }

    // Popups' contents hang off the window's overlay: looked up from the window.
    QQuickItem *item(const QString &name) { return findItem(scene->window.contentItem(), name); }
    bool shows(const QString &name)
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // Every visible item of that name, depth first.
    QList<QQuickItem *> all(const QString &name)
    {
        QList<QQuickItem *> out;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (i->objectName() == name && i->isVisible())
                out << i;
            for (QQuickItem *child : i->childItems())
                walk(child);
        };
        walk(scene->window.contentItem());
        return out;
    }
    // The visible item of that name under visible parents only (inputs of
    // other kinds stay hidden).
    QQuickItem *shown(const QString &name)
    {
        QQuickItem *found = nullptr;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (found || !i->isVisible())
                return;
            if (i->objectName() == name) {
                found = i;
                return;
            }
            for (QQuickItem *child : i->childItems())
                walk(child);
        };
        walk(scene->window.contentItem());
        return found;
    }
    // The text input of an AppTextField or AppTextArea.
    static QQuickItem *inputOf(QQuickItem *field)
    {
        if (!field)
            return nullptr;
        QQuickItem *in = findItem(field, QStringLiteral("appTextFieldInput"));
        return in && in->isVisible() ? in : findItem(field, QStringLiteral("appTextAreaInput"));
    }
    QQuickItem *input(const QString &field) { return inputOf(item(field)); }
    // Popups are no items of the page; they hang off it as objects.
    QObject *popup(const QString &name)
    {
        QObject *found = page->findChild<QObject *>(name);
        if (!found)
            qFatal("no popup %s", qPrintable(name));
        return found;
    }
    // Until the overlay popup of that name has finished opening or closing.
    bool popupIs(const QString &name, bool open)
    {
        QObject *popup = root->findChild<QObject *>(name);
        return popup
               && QTest::qWaitFor(
                   [popup, open] {
                       return open ? popup->property("opened").toBool() : !popup->property("visible").toBool();
                   },
                   5000);
    }
    // Until the overlay dialog has finished opening (its buttons are in place).
    bool dialogOpened() { return popupIs(QStringLiteral("overlayDialog"), true); }

    static QRectF rectOf(QQuickItem *item) { return QRectF(item->mapToScene(QPointF(0, 0)), item->size()); }
    static QPoint centre(QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    virtual void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(target);
        if (frameBeforeClick)
            QVERIFY(waitForFrame(&scene->window));
        QTest::mouseClick(&scene->window, button, {}, centre(target));
    }
    // Clicks the input (focusing it), then types into it.
    void type(QQuickItem *input, const QString &text)
    {
        QVERIFY(input);
        click(input);
        QVERIFY(input->hasActiveFocus());
        type(text);
    }
    // Keys to whatever has the focus.
    void type(const QString &text)
    {
        for (const QChar ch : text)
            QTest::keyClick(&scene->window, ch.toLatin1());
    }
    // A mouse drag across `item`, from `from` to `to` (fractions of its width).
    void drag(QQuickItem *i, qreal from, qreal to)
    {
        const int y = int(i->height() / 2);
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
            if (!i || !i->isVisible() || !waitForFrame(&scene->window))
                return false;
            const QPointF at = i->mapToScene(QPointF(0, 0));
            const bool still = at == last && at.y() + i->height() <= scene->window.height();
            last = at;
            return still;
        });
    }
    // Every visible text of our QML files on screen (popups included) that
    // is not drawn as plain text, HtmlText excepted: empty when all are.
    QStringList looseTexts()
    {
        QStringList loose;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->inherits("QQuickText") && item->isVisible()) {
                const QQmlContext *context = qmlContext(item);
                const QString file = context ? context->baseUrl().toString() : QString();
                const bool html = QByteArray(item->metaObject()->className()).startsWith("HtmlText");
                if (file.startsWith(QLatin1String("qrc:/KavimPlus/"))
                    && item->property("textFormat").toInt() != (html ? Qt::RichText : Qt::PlainText))
                    loose << file + QStringLiteral(": ") + item->property("text").toString();
            }
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(scene->window.contentItem());
        return loose;
    }
    void shoot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("KP_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QVERIFY(waitForFrame(&scene->window));
        scene->window.grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QQmlEngine engine;
    std::unique_ptr<AppRoot> scene;
    QQuickItem *root = nullptr;
    // Guarded: a screen may close its own page.
    QPointer<QQuickItem> page;
    QStringList warnings;
    QPointer<QObject> controller;
    // Set when the screen was shown before its data: the replies held for it.
    std::unique_ptr<HeldReplies> held;
    bool landed = false;
    bool reloaded = false;
    // Waits for a drawn frame before each click, so a press lands where an
    // item has just moved to.
    bool frameBeforeClick = false;
};

} // namespace kp::test
