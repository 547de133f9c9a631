#pragma once
// Loads shared components from the app's QML module into a real
// window. Every QML warning, binding loops included, is recorded and fails
// the test in cleanup (checkNoWarnings).
#include "core/theme/app_theme.h"
#include "core/theme/bv_colors.h"
#include "framework/qml_types.h"
#include "framework/translation_table.h"
#include "support/quick_items.h"

#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QtTest>

#include <memory>

namespace kp::test {

inline QStringList &qmlWarnings()
{
    static QStringList list;
    return list;
}

inline QtMessageHandler previousMessageHandler = nullptr;

inline void qmlWarningHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fromQml = (context.category && QByteArray(context.category).startsWith("qt.qml"))
                         || message.contains(QLatin1String("qml"), Qt::CaseInsensitive)
                         || message.contains(QLatin1String("Binding loop"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        qmlWarnings() << message;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

inline void installQmlWarningHandler()
{
    previousMessageHandler = qInstallMessageHandler(qmlWarningHandler);
}

// Types Latin-1 text into the focused item of a window.
inline void typeText(QWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

inline bool shown(QQuickItem *item)
{
    return item && item->isVisible() && item->opacity() > 0;
}

struct QmlScene {
    QmlScene()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                qmlWarnings() << e.toString();
        });
        window = std::make_unique<QQuickWindow>();
        window->resize(640, 480);
    }
    ~QmlScene()
    {
        roots.clear();
        window.reset();
        engine.reset();
    }

    // A component from QML text importing what components need; the root is
    // placed in the window.
    QQuickItem *load(const QByteArray &body, const QVariantMap &properties = {})
    {
        const QByteArray source =
            "import QtQuick\nimport QtQuick.Layouts\nimport KavimPlus\nimport KavimPlus.Framework\n" + body;
        QQmlComponent component(engine.get());
        component.setData(source, QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
        // Creating from a component that failed to compile crashes in Qt 6.4.
        if (!component.isReady()) {
            qmlWarnings() << component.errorString();
            return nullptr;
        }
        QObject *object = component.createWithInitialProperties(properties);
        if (!object) {
            qmlWarnings() << component.errorString();
            return nullptr;
        }
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            delete object;
            return nullptr;
        }
        item->setParentItem(window->contentItem());
        roots.emplace_back(item);
        if (!window->isVisible()) {
            window->show();
            // Active, so keys and shortcuts reach it on a shared display.
            window->requestActivate();
            if (!QTest::qWaitForWindowActive(window.get(), 20000))
                qmlWarnings() << QStringLiteral("the test window never became active");
        }
        return item;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::vector<std::unique_ptr<QQuickItem>> roots;
};

// Call from initTestCase.
inline void setUpWidgetsTest()
{
    installQmlWarningHandler();
    kp::loadAppFonts();
    kp::registerFrameworkQmlTypes();
}

// Call from init.
inline void resetWidgetsTest()
{
    qmlWarnings().clear();
    kp::BvColors::resetForTests();
    kp::AppTheme::instance()->setMode(QStringLiteral("light"));
    kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
}

} // namespace kp::test

// In cleanup(): fails on any QML warning seen during the test.
#define KP_CHECK_NO_QML_WARNINGS()                                                                                     \
    QVERIFY2(kp::test::qmlWarnings().isEmpty(), qPrintable(kp::test::qmlWarnings().join(QLatin1Char('\n'))))
