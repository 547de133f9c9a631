// Texts from the academy show as written: a name, an address, a site name, a
// server message or a route argument with angle brackets is drawn as plain
// text, never read as markup. And no text our screens declare is left to
// Qt's guess (AutoText turns "<b>" into bold): only the HTML view is rich.
#include "support/app_root.h"
#include "support/quick_items.h"
#include "app_fixture.h"

#include "core/theme/app_theme.h"
#include "embedder/engine.h"
#include "framework/translation_table.h"
#include "modules/shell/shell_controller.h"

#include <QFontMetricsF>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using routes_test::AppFixture;
using routes_test::Json;
using kp::test::findItem;

namespace {

// Every Text (Label included) under `item`, popups' contents too when `item`
// is the window's content item.
void collectTexts(QQuickItem *item, QList<QQuickItem *> &out)
{
    // The class name also matches types derived from Text, so a Label is caught without needing
    // Qt's private headers.
    if (item->inherits("QQuickText"))
        out << item;
    // The walk follows visual children rather than QObject children, so a popup's items are
    // reached where they are shown, under the window. A Text is searched too, since it can hold
    // items of its own.
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

QList<QQuickItem *> textsShowing(QQuickWindow *window, const QString &text)
{
    // The comparison is with the text property as it stands, brackets included, so "Salma" does
    // not match "<b>Salma</b>". Hidden copies are left out, and isVisible() is already false when
    // a parent is hidden.
    QList<QQuickItem *> all, showing;
    collectTexts(window->contentItem(), all);
    for (QQuickItem *t : all)
        if (t->isVisible() && t->property("text").toString() == text)
            showing << t;
    return showing;
}

// Where the item was written: the QML file whose context it belongs to.
QString declaredIn(QQuickItem *item)
{
    // An item with no QML context gives an empty string, which no file prefix matches, so the
    // check over our screens skips it.
    const QQmlContext *context = qmlContext(item);
    return context ? context->baseUrl().toString() : QString();
}

// The way a row's bracketed text gets into the application. serverTextShowsAsWritten() plants the
// text in the matching place: the stored user or configuration, a server reply, the route argument
// or a toast.
enum class Source { Argument, UserName, UserEmail, SiteName, ServerError, Toast };

} // namespace

// Lets the enum travel through addColumn and QFETCH. The macro has to stand at global scope, hence
// its place after the namespace.
Q_DECLARE_METATYPE(Source)

class TestPlainTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::loadAppFonts(); }
    // Runs before each data row, so no row sees the storage, routes or server replies of the one
    // before.
    void init() { m_app = std::make_unique<AppFixture>(); }
    void cleanup()
    {
        // A row that failed before show() set the root has no screens to release.
        if (m_root) {
            m_app->router->clearAndOpen("/webview"); // a screen that asks nothing of the server
            QTRY_VERIFY(findItem(m_root, QStringLiteral("webViewPage"))); // the old screens are released
        }
        // Torn down in the reverse of the order in which show() builds: the scene lives on the
        // engine's QML engine, and both use the session in the fixture. The two raw pointers go
        // into the scene, so they are cleared with it and the next cleanup cannot test a stale
        // one.
        m_scene.reset();
        m_root = nullptr;
        m_window = nullptr;
        m_engine.reset();
        m_app.reset();
        // The table is a process-wide instance that outlives the fixture, so a language set by one
        // row would carry over to the next.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        // Checked last, so that warnings raised while the scene is being destroyed count as well.
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
    }

    void serverTextShowsAsWritten_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<Source>("source");
        // True when the shell must be switched to its account tab before the text can be found.
        QTest::addColumn<bool>("accountTab");
        QTest::addColumn<QString>("text");
        const QVariant none;
        QTest::newRow("login message from the route argument")
            << "/login" << QVariant(QVariantMap{{"message", "<b>Hi</b> 👋"}}) << Source::Argument << false
            << "<b>Hi</b> 👋";
        QTest::newRow("brand header site name") << "/login" << none << Source::SiteName << false << "<b>Ledger</b> Academy";
        QTest::newRow("sidebar account name") << "/shell" << none << Source::UserName << false << "<b>Salma</b>";
        QTest::newRow("account header name") << "/shell" << none << Source::UserName << true << "<i>Salma</i> Haddad";
        QTest::newRow("account header email") << "/shell" << none << Source::UserEmail << true << "<u>salma@example.com</u>";
        QTest::newRow("error state message") << "/profile/notifications" << none << Source::ServerError << false
                                             << "<b>Maintenance</b> until 10:00";
        QTest::newRow("toast text") << "/shell" << none << Source::Toast << false << "<font color=red>Saved</font>";
        QTest::newRow("web page title") << "/webview"
                                        << QVariant(QVariantMap{{"url", "https://academy.example/x"}, {"title", "<h1>Terms</h1>"}})
                                        << Source::Argument << false << "<h1>Terms</h1>";
    }
    // Plants the text, opens the route, waits until a visible item carries exactly that text, then
    // checks its declared format and its drawn width. Whatever goes into storage or the server has
    // to be there before show(), which starts the session.
    void serverTextShowsAsWritten()
    {
        QFETCH(QString, route);
        QFETCH(QVariant, argument);
        QFETCH(Source, source);
        QFETCH(bool, accountTab);
        QFETCH(QString, text);
        Json user = routes_test::user(source == Source::UserName ? text : QStringLiteral("Salma"));
        user["email"] = (source == Source::UserEmail ? text : QStringLiteral("salma@example.com")).toStdString();
        if (route == "/shell") {
            kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
            kp::test::await(m_app->storage->setUser(user));
        }
        if (source == Source::SiteName) // the configuration the session restores
            kp::test::await(m_app->storage->setConfig({{"mobile", {{"app_name", text.toStdString()}}}}));
        // The failure has to carry the text in its message, because the screen is expected to show
        // the server's own words.
        if (source == Source::ServerError)
            m_app->server().on("GET", "/api/v1/profile/notification-preferences",
                               kp::academy::Reply::json({{"success", false}, {"message", text.toStdString()}}, 503));
        show();
        m_app->router->open(route, argument);
        if (accountTab) {
            // The shell page must exist before the cast below, as the current controller is used
            // at once without a null check.
            QVERIFY(AppFixture::waitFor([&] { return findItem(m_root, "shellPage") != nullptr; }));
            qobject_cast<kp::ShellController *>(m_app->router->currentController())->go(kp::ShellController::AccountTab);
        }
        if (source == Source::Toast)
            m_app->overlays->showToast(text);

        QList<QQuickItem *> shown;
        // Each poll fills the list again, so the loop below works on the items found by the poll
        // that succeeded.
        QVERIFY2(AppFixture::waitFor([&] { return !(shown = textsShowing(m_window, text)).isEmpty(); }), qPrintable(text));
        for (QQuickItem *item : shown) {
            QCOMPARE(item->property("textFormat").toInt(), int(Qt::PlainText));
            // Drawn with its brackets: wider than the words alone plus "<>".
            QString words = text;
            // For "<b>Salma</b>" this leaves "Salma". Read as markup, the item would be about as
            // wide as that word; drawn as written, it has seven more characters. The width of "<>"
            // is the margin that keeps a slightly wider bold word from passing.
            words.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            const QFontMetricsF metrics(item->property("font").value<QFont>());
            // The implicit width is the text's natural width, whatever width a layout gives the
            // item.
            QVERIFY2(item->implicitWidth() > metrics.horizontalAdvance(words) + metrics.horizontalAdvance(QStringLiteral("<>")),
                     qPrintable(QString::number(item->implicitWidth())));
        }
    }

    // Each screen as a user meets it, its notices and dialogs included: every
    // text written in our QML files says how it is drawn, and only the HTML
    // view draws markup.
    void everyTextOfOurScreensIsPlain_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("signedIn");
        // The shell tab to switch to, or -1 for a route opened as it is.
        QTest::addColumn<int>("tab");
        for (const char *route : {"/", "/onboarding", "/login", "/register", "/forgot-password", "/two-factor", "/webview",
                                  "/cart"})
            QTest::newRow(route) << route << false << -1;
        for (int tab : {0, 1, 2, 3})
            QTest::addRow("/shell tab %d", tab) << "/shell" << true << tab;
        for (const char *route : {"/settings", "/activate", "/profile/edit", "/profile/password", "/profile/notifications"})
            QTest::newRow(route) << route << true << -1;
    }
    void everyTextOfOurScreensIsPlain()
    {
        QFETCH(QString, route);
        QFETCH(bool, signedIn);
        QFETCH(int, tab);
        if (signedIn) {
            kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
            kp::test::await(m_app->storage->setUser(routes_test::user(QStringLiteral("Salma"))));
        }
        show();
        m_app->router->clearAndOpen(route);
        // The cart is accepted without a controller, so for it this wait passes at once; the other
        // routes wait for theirs.
        QVERIFY(AppFixture::waitFor([&] { return m_app->router->currentController() || route == "/cart"; }));
        if (tab >= 0) {
            QVERIFY(AppFixture::waitFor([&] { return findItem(m_root, "shellPage") != nullptr; }));
            qobject_cast<kp::ShellController *>(m_app->router->currentController())->go(tab);
        }
        // The toast and the dialog are raised over the screen so that their texts are part of the
        // same scan.
        m_app->overlays->showToast(QStringLiteral("Saved"));
        auto asked = m_app->overlays->dialog(QStringLiteral("Log out"), QStringLiteral("Sure?"), {QStringLiteral("Cancel")});
        QVERIFY(AppFixture::waitFor([&] { return !textsShowing(m_window, QStringLiteral("Sure?")).isEmpty(); }));
        QVERIFY(kp::test::waitForFrame(m_window));

        // Unlike textsShowing(), this list is not filtered by visibility, so a text that is hidden
        // at the moment is checked too.
        QList<QQuickItem *> all;
        collectTexts(m_window->contentItem(), all);
        // The first list proves that the scan met our files at all, since an empty scan would
        // pass. The second gathers the offenders, so one failure names them together.
        QStringList ours, loose;
        for (QQuickItem *item : all) {
            const QString file = declaredIn(item);
            if (!file.startsWith(QLatin1String("qrc:/KavimPlus/")))
                continue; // Qt's own parts of a control
            ours << file;
            // QML appends a generated suffix to the class name of a type written in a file, so
            // only the beginning can be compared.
            const bool html = QByteArray(item->metaObject()->className()).startsWith("HtmlText");
            // An exact match is asked for, so AutoText fails even when the current text holds no
            // markup.
            if (item->property("textFormat").toInt() != (html ? Qt::RichText : Qt::PlainText))
                loose << QStringLiteral("%1 (%2): %3").arg(file, item->objectName(), item->property("text").toString());
        }
        QVERIFY2(!ours.isEmpty(), "no text of ours found");
        QVERIFY2(loose.isEmpty(), qPrintable(loose.join('\n')));
        // Closing the dialog by its id settles the future it returned, so no question is left open
        // when cleanup() changes the screen.
        m_app->overlays->dismiss(m_app->overlays->modal().value(QStringLiteral("id")).toInt());
        QVERIFY(AppFixture::waitFor([&] { return asked.isReady(); }));
    }

private:
    // Starts the session first, then builds the engine and the scene on top of it. The warnings
    // are connected before the root is created, so those from loading it are caught.
    void show()
    {
        m_app->startSession();
        m_engine = std::make_unique<kp::Engine>();
        QQmlEngine *qml = m_engine->qmlEngine();
        m_warnings.clear();
        connect(qml, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings << e.toString();
        });
        m_scene = std::make_unique<kp::test::AppRoot>(qml, QSize(1000, 700));
        m_root = m_scene->root.get();
        m_window = &m_scene->window;
        QVERIFY(m_root && m_window->isExposed());
    }

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<kp::Engine> m_engine;
    std::unique_ptr<kp::test::AppRoot> m_scene;
    // Both point into m_scene and own nothing; they are valid only between show() and cleanup().
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_root = nullptr;
    QStringList m_warnings;
};

QTEST_MAIN(TestPlainTexts)
#include "tst_plain_texts.moc"
