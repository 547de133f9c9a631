// Leaving a screen that holds unsaved work, on the real root scene with the
// whole route table: a quiz with an answer typed, a checkout with a transfer
// reference typed and a course chat with a message typed. Escape in the
// field and Backspace never leave; Escape on the page, the back arrow, a
// payment link and the window closing ask first, and "Stay" keeps the
// screen with its text while "Leave" goes. QML warnings fail the test.
#include "app_fixture.h"
#include "support/app_root.h"
#include "support/quick_items.h"

#include "core/theme/app_theme.h"
#include "embedder/engine.h"
#include "services/deep_link_service.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using kp::academy::Reply;
using kp::test::findItem;
using routes_test::AppFixture;
using routes_test::Json;

namespace {

Json money(double amount)
{
    return Json{{"amount", amount}, {"currency", "SAR"}, {"converted", amount}, {"formatted", "SAR 199.00"}};
}

struct Guarded {
    QString route;
    QVariant argument;
    QString field;    // where the learner types
    QString question; // what leaving asks
};

Guarded guardedScreen(const QString &screen)
{
    if (screen == QLatin1String("quiz"))
        return {QStringLiteral("/quiz"), qint64(701), QStringLiteral("quizFillBlank"),
                QStringLiteral("Leave the quiz? Your answers will not be submitted.")};
    if (screen == QLatin1String("checkout"))
        return {QStringLiteral("/checkout"),
                {},
                QStringLiteral("offlineReference"),
                QStringLiteral("Leave this screen? What you typed will be lost.")};
    return {QStringLiteral("/course-chat"), qint64(9), QStringLiteral("chatComposerField"),
            QStringLiteral("Leave this screen? What you typed will be lost.")};
}

} // namespace

class TestLeaveGuard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::loadAppFonts(); }
    void init();
    void cleanup();

    void asksBeforeLeaving_data();
    void asksBeforeLeaving();
    void backKeysAreSpelledOut();

private:
    // An item of the screen on top, or of a popup over it.
    QQuickItem *waitForItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        AppFixture::waitFor([&] {
            QQuickItem *view = findItem(m_scene->root.get(), QStringLiteral("routerView"));
            auto *screen = view ? view->property("currentScreen").value<QQuickItem *>() : nullptr;
            item = screen ? findItem(screen, name) : nullptr;
            if (!item)
                item = findItem(m_scene->window.contentItem(), name);
            return item && item->isVisible() && item->width() > 0;
        });
        return item;
    }
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(kp::test::waitForFrame(&m_scene->window));
        QTest::mouseClick(&m_scene->window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // The text of the field the learner typed into.
    QString typed(const QString &field)
    {
        QQuickItem *item = waitForItem(field);
        return item ? item->property("text").toString() : QStringLiteral("<gone>");
    }
    QVariantMap modal() const { return m_app->overlays->modal(); }
    // The dialog on screen has the given text.
    bool asked(const QString &text)
    {
        return AppFixture::waitFor([&] { return modal().value("text").toString() == text; })
               && AppFixture::waitFor([&] {
                      auto *dialog = m_scene->root->findChild<QObject *>(QStringLiteral("overlayDialog"));
                      return dialog && dialog->property("opened").toBool();
                  });
    }
    void answer(int button)
    {
        QQuickItem *pressed = waitForItem(QStringLiteral("overlayDialogButton%1").arg(button));
        click(pressed);
        QVERIFY(AppFixture::waitFor([&] { return modal().isEmpty(); }));
        // Gone from the window too, so the next press reaches the screen.
        auto *dialog = m_scene->root->findChild<QObject *>(QStringLiteral("overlayDialog"));
        QVERIFY(AppFixture::waitFor([&] { return dialog && !dialog->property("visible").toBool(); }));
    }

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<kp::Engine> m_engine;
    std::unique_ptr<kp::test::AppRoot> m_scene;
    QStringList m_warnings;
};

void TestLeaveGuard::init()
{
    m_app = std::make_unique<AppFixture>();
    kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
    kp::test::await(m_app->storage->setUser(routes_test::user()));
    m_app->startSession();
    auto &server = m_app->server();
    server.on("GET", "/api/v1/quizzes/701",
              Reply::ok({{"title", "Ledgers"},
                         {"duration", 0},
                         {"attempt_id", 555},
                         {"questions", Json::array({Json{{"id", 3},
                                                         {"question", "The statement of ____"},
                                                         {"question_type", "fill_blank"},
                                                         {"marks", 1}}})}}));
    server.on(
        "GET", "/api/v1/cart",
        Reply::ok(
            {{"items", Json::array({Json{{"id", 1}, {"type", "course"}, {"title", "Payroll"}, {"price", money(199)}}})},
             {"subtotal", money(199)},
             {"discount", money(0)},
             {"tax", money(0)},
             {"total", money(199)},
             {"needs_shipping", false}}));
    server.on("GET", "/api/v1/checkout/gateways",
              Reply::ok(Json::array({Json{{"code", "manual"}, {"label", "Bank transfer"}}})));
    server.on("GET", "/api/v1/courses/9/chat", Reply::ok({{"messages", Json::array()}}));
    server.setFallback([](const kp::academy::Request &) { return Reply::ok(nullptr); });

    m_engine = std::make_unique<kp::Engine>();
    QQmlEngine *qml = m_engine->qmlEngine();
    connect(qml, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
        for (const QQmlError &e : list)
            m_warnings << e.toString();
    });
    m_scene = std::make_unique<kp::test::AppRoot>(qml, QSize(1100, 800));
}

void TestLeaveGuard::cleanup()
{
    m_scene.reset();
    m_engine.reset();
    m_app.reset();
    QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
    m_warnings.clear();
}

void TestLeaveGuard::asksBeforeLeaving_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("action");
    for (const char *screen : {"quiz", "checkout", "composer"})
        for (const char *action :
             {"escape in the field", "escape on the page", "back arrow", "backspace", "payment link", "window closing"})
            QTest::addRow("%s, %s", screen, action) << QString::fromLatin1(screen) << QString::fromLatin1(action);
}

void TestLeaveGuard::asksBeforeLeaving()
{
    QFETCH(QString, screen);
    QFETCH(QString, action);
    const Guarded g = guardedScreen(screen);
    kp::Router *router = m_app->router;
    router->clearAndOpen(QStringLiteral("/shell"));
    QVERIFY(waitForItem(QStringLiteral("shellPage")));
    router->open(g.route, g.argument);
    QQuickItem *field = waitForItem(g.field);
    QVERIFY2(field, qPrintable(g.field));
    click(field);
    for (const char ch : QByteArray("Accrual"))
        QTest::keyClick(&m_scene->window, ch);
    QTRY_COMPARE(typed(g.field), QStringLiteral("Accrual"));
    QVERIFY(router->holdsUnsavedWork());

    kp::DeepLinkService links(nullptr);
    const auto act = [&] {
        if (action == QLatin1String("escape in the field")) {
            click(waitForItem(g.field));
            QTest::keyClick(&m_scene->window, Qt::Key_Escape);
        } else if (action == QLatin1String("escape on the page")) {
            m_scene->root->forceActiveFocus();
            QTest::keyClick(&m_scene->window, Qt::Key_Escape);
        } else if (action == QLatin1String("back arrow")) {
            click(waitForItem(QStringLiteral("appBarBack")));
        } else if (action == QLatin1String("backspace")) {
            m_scene->root->forceActiveFocus();
            QTest::keyClick(&m_scene->window, Qt::Key_Backspace);
        } else if (action == QLatin1String("payment link")) {
            links._handle(QUrl(QStringLiteral("kavimplus://payment?status=success&payment=42")));
        } else {
            m_scene->window.close();
        }
    };

    act();
    if (action == QLatin1String("escape in the field") || action == QLatin1String("backspace")) {
        // A key meant for the field: nothing leaves and nothing asks. Proved
        // after a frame drawn with the key handled.
        QVERIFY(kp::test::waitForFrame(&m_scene->window));
        QCOMPARE(router->currentPath(), g.route);
        QVERIFY(modal().isEmpty());
        QCOMPARE(typed(g.field), QStringLiteral("Accrual"));
        return;
    }

    // Asked; "Stay" keeps the screen and its text.
    QVERIFY2(asked(g.question), qPrintable(modal().value("text").toString()));
    QCOMPARE(router->currentPath(), g.route);
    answer(0);
    if (action == QLatin1String("payment link")) {
        // Kept, the screen stays under the result, which opens on top.
        QTRY_COMPARE(router->currentPath(), QStringLiteral("/payment-result"));
        QCOMPARE(router->routes().at(1).path, g.route);
        QCOMPARE(router->depth(), 3);
        router->back();
        QVERIFY(waitForItem(g.field));
    }
    QCOMPARE(router->currentPath(), g.route);
    QVERIFY(m_scene->window.isVisible());
    QCOMPARE(typed(g.field), QStringLiteral("Accrual"));

    // Asked again; "Leave" goes.
    act();
    QVERIFY2(asked(g.question), qPrintable(modal().value("text").toString()));
    answer(1);
    if (action == QLatin1String("payment link")) {
        QTRY_COMPARE(router->currentPath(), QStringLiteral("/payment-result"));
        QCOMPARE(router->depth(), 2);
        QCOMPARE(router->routes().first().path, QStringLiteral("/shell"));
    } else if (action == QLatin1String("window closing")) {
        QTRY_VERIFY(!m_scene->window.isVisible());
    } else {
        QTRY_COMPARE(router->currentPath(), QStringLiteral("/shell"));
    }
}

// The platform's standard Back key is Backspace on Windows: the root's back
// shortcut names its keys itself, and Backspace is none of them.
void TestLeaveGuard::backKeysAreSpelledOut()
{
    QList<QObject *> shortcuts;
    for (QObject *o : m_scene->root->findChildren<QObject *>())
        if (o->inherits("QQuickShortcut"))
            shortcuts << o;
    QCOMPARE(shortcuts.size(), 1);
    const QVariantList sequences = shortcuts.first()->property("sequences").toList();
    QVERIFY(!sequences.isEmpty());
    for (const QVariant &sequence : sequences) {
        // A key name, not a platform's list (StandardKey).
        QCOMPARE(sequence.metaType(), QMetaType::fromType<QString>());
        QVERIFY(QKeySequence(sequence.toString()) != QKeySequence(Qt::Key_Backspace));
    }
}

QTEST_MAIN(TestLeaveGuard)
#include "tst_leave_guard.moc"
