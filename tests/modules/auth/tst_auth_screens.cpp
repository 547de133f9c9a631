// The account screens in a real window, driven like a person
// would: type into the fields, press the buttons, see the errors, the toast
// and the next route. QML warnings fail the test. With KP_AUTH_SHOTS set to
// a folder, render() writes each screen in both languages and themes there.
#include "auth_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using namespace auth_test;

namespace {

using kp::test::findItem;

// QTest types into widgets only; a window gets one key event per character.
void keyClicks(QWindow *window, const QString &text)
{
    // Each character becomes its own press and release pair, in order, so "ab" reaches the focused
    // item as four events. Modifiers stay empty, and the event's text carries the case of a
    // letter.
    for (const QChar c : text) {
        // Qt key codes for ASCII letters equal the upper-case code, so 's' (0x73) is sent as 0x53,
        // which is Qt::Key_S, while digits and signs pass through toUpper unchanged. Characters
        // from 0x80 up have no such match here and travel by their text with Key_unknown.
        const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // sendEvent delivers before it returns, which is why the event can live on the stack. A
        // posted event would have to be on the heap.
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &release);
    }
    // Work queued by the key events gets a turn here, before the caller looks at the result.
    QCoreApplication::processEvents();
}

using kp::test::arabicTable;

} // namespace

// Each test scripts the server's replies, opens a route on the fixture's router and then calls
// show(), which builds the scene over that router state. The helpers find items by name and send
// real key and mouse events, and the checks read item properties, recorded request bodies, the
// toast and the current route. The route is opened before show(), so the first screen built is the
// one under test. cleanup() takes everything down again and judges the collected QML warnings.
class TestAuthScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<AuthFixture> m_app;
    // Members are destroyed from the last to the first, so the scene goes before its engine and
    // the engine before the fixture. cleanup() follows the same order by hand.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<kp::test::AppRoot> m_scene;
    // Borrowed from m_scene, like m_root below. Both must be set back to null when the scene is
    // reset, and a null m_root also tells cleanup() that no scene was shown.
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_root = nullptr;
    // Kept outside the engine so the list is still readable after the engine is gone.
    QStringList m_warnings;

    void show()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_warnings.clear();
        // Connected before the scene is created, so warnings raised while the QML loads are
        // collected too, not just those from later interaction.
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings << e.toString();
        });
        // The scene owns the root item and the window; the two pointers below just look into it.
        m_scene = std::make_unique<kp::test::AppRoot>(m_engine.get(), QSize(480, 900));
        m_root = m_scene->root.get();
        m_window = &m_scene->window;
        QVERIFY(m_root && m_window->isExposed());
    }

    // The search runs again on every call instead of keeping a pointer, because screens are
    // created and released as the route changes.
    QQuickItem *item(const QString &name) { return findItem(m_root, name); }

    // The input inside one of the labelled fields.
    QQuickItem *input(const QString &field)
    {
        QQuickItem *f = item(field);
        // Gives null both for a missing field and for an item without an "input" property.
        // accessibleNames() relies on the second case to fall back to the item itself.
        return f ? f->property("input").value<QQuickItem *>() : nullptr;
    }

    // Adds to whatever the field already holds; nothing is cleared first.
    void type(QQuickItem *into, const QString &text)
    {
        QVERIFY(into);
        // Key events go to the window, which hands them to the item with active focus. Without
        // this step the text would land in whichever field had focus before.
        into->forceActiveFocus();
        QVERIFY(into->hasActiveFocus());
        keyClicks(m_window, text);
    }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY(target->isVisible());
        // The click needs window coordinates, so the item's centre is mapped through all its
        // parents. A 200 by 48 button whose corner is at (140, 600) in the scene is pressed at
        // (240, 624). Since the window picks the receiver, an item lying on top would get the
        // click.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    QString errorOf(const QString &field)
    {
        QQuickItem *f = item(field);
        // A missing field gives a marker text instead of an empty string, so a check that expects
        // no error cannot pass just because the field was not found.
        return f ? f->property("errorText").toString() : QStringLiteral("<no field>");
    }

    bool onScreen(const QString &pageName)
    {
        // The page is looked up inside the condition, so one that is created after the wait begins
        // is still found. isVisible() also takes hidden parents into account.
        return AuthFixture::waitFor([&] {
            QQuickItem *page = item(pageName);
            return page && page->isVisible();
        });
    }

private slots:
    void initTestCase() { kp::loadAppFonts(); }

    // Runs before every test and every data row, so scripted replies, recorded requests and the
    // route history do not carry over.
    void init() { m_app = std::make_unique<AuthFixture>(); }

    void cleanup()
    {
        // There is no scene when a test ends before show(), as render() does when it is skipped.
        if (m_root) {
            // Leaving for the shell lets the account screens go while the engine and the fixture
            // are still alive.
            m_app->router->clearAndOpen("/shell");
            QTRY_VERIFY(item(QStringLiteral("shellStub"))); // the old screens are released
        }
        // The items must be destroyed before the engine that runs them, and the engine before the
        // fixture.
        m_scene.reset();
        m_root = nullptr;
        m_window = nullptr;
        m_engine.reset();
        m_app.reset();
        // Language and theme live in singletons that outlast the test. render() changes both, and
        // the English texts compared elsewhere depend on this reset.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        // Checked last, so warnings raised during the teardown above count as well.
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
    }

    // Pressing "Login" on an empty form shows both errors and sends nothing;
    // a correct form lands in the shell with the welcome.
    void signInThroughTheForm()
    {
        m_app->server().on("POST", kLogin, signedIn("Sara Ahmed", "tok-ui"));
        m_app->router->open("/login");
        show();
        QVERIFY(onScreen("loginPage"));
        QCOMPARE(item("loginSubtitle")->property("text").toString(), QStringLiteral("Login to continue learning."));

        click(item("loginSubmit"));
        QCOMPARE(errorOf("loginEmail"), QStringLiteral("Enter a valid email"));
        QCOMPARE(errorOf("loginPassword"), QStringLiteral("Enter your password"));
        // Zero requests shows that the empty form was stopped before the network, not refused by
        // the server.
        QCOMPARE(m_app->server().requests("POST", kLogin).size(), 0);

        // The leading space is deliberate input: the request body below must hold the address
        // without it.
        type(input("loginEmail"), " sara@example.com");
        type(input("loginPassword"), "secret1");
        // Errors stay until the next validation.
        QCOMPARE(errorOf("loginEmail"), QStringLiteral("Enter a valid email"));
        QCOMPARE(input("loginPassword")->property("echoMode").toInt(), 2); // TextInput.Password
        click(item("loginShowPassword"));
        QCOMPARE(input("loginPassword")->property("echoMode").toInt(), 0); // TextInput.Normal

        click(item("loginSubmit"));
        QVERIFY(AuthFixture::waitFor([&] { return m_app->router->currentPath() == QLatin1String("/shell"); }));
        const QList<Json> bodies = m_app->bodies(kLogin);
        // One body in total: the first press on the empty form added none.
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(str(bodies[0]["email"]), QStringLiteral("sara@example.com"));
        QCOMPARE(str(bodies[0]["password"]), QStringLiteral("secret1"));
        // The greeting takes the first word of the account's name, so "Sara Ahmed" becomes "Sara".
        QCOMPARE(m_app->overlays->toastText(), QStringLiteral("Welcome back, Sara!"));
        QVERIFY(onScreen("shellStub"));
    }

    // A refusal shows as a red toast over the screen, which keeps the text.
    void refusedSignInKeepsTheForm()
    {
        // The reply carries a general message and a message for the email field. The toast is
        // expected to show the field's message, not "Invalid.".
        m_app->server().on("POST", kLogin,
                           failure(422, "Invalid.", {{"email", {"These credentials do not match our records."}}}));
        m_app->router->open("/login");
        show();
        QVERIFY(onScreen("loginPage"));
        type(input("loginEmail"), "sara@example.com");
        type(input("loginPassword"), "secret1");
        // type() left the focus in the password field, so Return arrives there and submits the
        // form without the button.
        QTest::keyClick(m_window, Qt::Key_Return); // the password field's submit
        QVERIFY(AuthFixture::waitFor([&] { return m_app->overlays->isToastVisible(); }));
        QCOMPARE(m_app->overlays->toastText(), QStringLiteral("These credentials do not match our records."));
        QVERIFY(m_app->overlays->isToastError());
        QCOMPARE(input("loginEmail")->property("text").toString(), QStringLiteral("sara@example.com"));
        QCOMPARE(input("loginPassword")->property("text").toString(), QStringLiteral("secret1"));
        // The button has to be usable again after the refusal, so that the person can try once
        // more.
        QVERIFY(item("loginSubmit")->property("active").toBool());
    }

    // 428: the code screen opens over the sign-in; its code signs in.
    void secondFactorThroughTheScreens()
    {
        // The first post is answered with 428 and the next one with a signed-in account, so the
        // same endpoint serves both steps.
        m_app->server().once("POST", kLogin, failure(428, "Two-factor code required."));
        m_app->server().on("POST", kLogin, signedIn());
        m_app->router->open("/login");
        show();
        QVERIFY(onScreen("loginPage"));
        type(input("loginEmail"), "sara@example.com");
        type(input("loginPassword"), "secret1");
        click(item("loginSubmit"));
        QVERIFY(onScreen("twoFactorPage"));
        QQuickItem *code = input("twoFactorCode");
        QTRY_VERIFY(code->hasActiveFocus()); // focused when the screen opens
        // The hint shows in the empty field even while it has focus.
        QQuickItem *hint = findItem(item("twoFactorCode"), QStringLiteral("appTextFieldHint"));
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->property("text").toString(), QStringLiteral("000000"));
        // Sent straight to the window without type(), which would force the focus and hide a
        // screen that failed to take it. The spaces around the code must be gone in the request.
        keyClicks(m_window, " 123456 ");
        QVERIFY(!hint->isVisible());
        click(item("twoFactorSubmit"));
        QVERIFY(AuthFixture::waitFor([&] { return m_app->router->currentPath() == QLatin1String("/shell"); }));
        const QList<Json> bodies = m_app->bodies(kLogin);
        // The first body is the plain sign-in and the second repeats it with the code, hence index
        // 1 below.
        QCOMPARE(bodies.size(), 2);
        QCOMPARE(str(bodies[1]["code"]), QStringLiteral("123456"));
        // A depth of one means the sign-in and code screens have left the history, so going back
        // cannot reach them.
        QCOMPARE(m_app->router->depth(), 1);
    }

    // Letters never reach the phone field; a complete form signs the new
    // account in.
    void registerThroughTheForm()
    {
        m_app->server().on("POST", kRegister, signedIn("Lina Haddad", "tok-reg"));
        m_app->router->open("/login");
        show();
        QVERIFY(onScreen("loginPage"));
        click(item("loginRegister"));
        QVERIFY(onScreen("registerPage"));

        click(item("registerSubmit"));
        QCOMPARE(errorOf("registerName"), QStringLiteral("Enter your name"));
        QCOMPARE(errorOf("registerPhone"), QStringLiteral("Enter a valid phone number"));
        QCOMPARE(errorOf("registerEmail"), QStringLiteral("Enter a valid email"));
        QCOMPARE(errorOf("registerPassword"), QStringLiteral("At least 8 characters"));
        QCOMPARE(errorOf("registerConfirm"), QString()); // both empty: equal
        QCOMPARE(m_app->server().requests("POST", kRegister).size(), 0);

        type(input("registerName"), "Lina Haddad");
        // The 'a' and the 'x' are dropped while digits, the dash and the space stay: "07a9x0-000
        // 0000" becomes "0790-000 0000".
        type(input("registerPhone"), "07a9x0-000 0000");
        QCOMPARE(input("registerPhone")->property("text").toString(), QStringLiteral("0790-000 0000"));
        type(input("registerEmail"), "lina@example.com");
        // Exactly eight characters, the shortest length the error text above allows.
        type(input("registerPassword"), "12345678");
        type(input("registerConfirm"), "12345678");
        click(item("registerSubmit"));
        QVERIFY(AuthFixture::waitFor([&] { return m_app->router->currentPath() == QLatin1String("/shell"); }));
        const QList<Json> bodies = m_app->bodies(kRegister);
        QCOMPARE(bodies.size(), 1);
        // The phone goes out as the field shows it, with its dash and space.
        QCOMPARE(str(bodies[0]["phone"]), QStringLiteral("0790-000 0000"));
        QCOMPARE(str(bodies[0]["name"]), QStringLiteral("Lina Haddad"));
        QCOMPARE(m_app->overlays->toastText(), QString::fromUtf8("مرحبًا بك في Numbers Academy، Lina!"));
        QCOMPARE(m_app->router->depth(), 1);
    }

    // The confirmation replaces the form within the forgot screen, so the email field still exists
    // but is hidden. The button on the confirmation leads back to the sign-in.
    void resetLinkThroughTheForm()
    {
        m_app->server().on("POST", kForgot, Reply::ok(nullptr));
        m_app->router->open("/login");
        show();
        click(item("loginForgot"));
        QVERIFY(onScreen("forgotPage"));
        type(input("forgotEmail"), "sara@example.com");
        click(item("forgotSubmit"));
        QVERIFY(onScreen("forgotSent"));
        QVERIFY(!item("forgotEmail")->isVisible());
        // Searched for under "forgotSent", so an item with the same name elsewhere in the scene is
        // not taken by mistake.
        QQuickItem *message = findItem(item("forgotSent"), QStringLiteral("emptyMessage"));
        QVERIFY(message->property("text").toString().contains(QStringLiteral("sara@example.com")));
        click(findItem(item("forgotSent"), QStringLiteral("gradientButtonControl")));
        QVERIFY(onScreen("loginPage"));
    }

    // Every control a person can press or type into carries a name.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("login") << "/login"
                               << QStringList{"loginBack", "loginGuest", "loginShowPassword", "loginForgot",
                                              "loginRegister"};
        QTest::newRow("register") << "/register"
                                  << QStringList{"registerBack", "registerShowPassword", "registerLogin"};
        QTest::newRow("two-factor") << "/two-factor" << QStringList{"twoFactorBack", "twoFactorCode"};
        QTest::newRow("forgot") << "/forgot-password" << QStringList{"forgotBack"};
    }
    void accessibleNames()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, controls);
        m_app->router->open(route, QVariantMap{{"email", "a@b"}, {"password", "secret1"}});
        show();
        QVERIFY(kp::test::waitForFrame(m_window));
        for (const QString &name : controls) {
            // A labelled field is named on its input.
            QQuickItem *control = input(name) ? input(name) : item(name);
            QVERIFY2(control, qPrintable(name));
            // Accessible.name is an attached property, which a plain property() call does not
            // find. QQmlProperty needs the item's own QML context to resolve the name
            // "Accessible".
            const QString accessible =
                QQmlProperty(control, QStringLiteral("Accessible.name"), qmlContext(control)).read().toString();
            QVERIFY2(!accessible.isEmpty(), qPrintable(name));
        }
    }

    void render_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("state");
        // Two languages, two themes and five screens give 20 rows. "/sent" is not a route but
        // stands for the forgot screen after its link was sent.
        for (const char *lang : {"ar", "en"})
            for (const char *theme : {"light", "dark"})
                for (const char *route : {"/login", "/register", "/two-factor", "/forgot-password", "/sent"}) {
                    const QString r = QString::fromLatin1(route);
                    const bool sent = r == QLatin1String("/sent");
                    // Adding one to the route skips its slash, so "/login" in Arabic and light
                    // gives the row "login-ar-light", which later becomes the file name. The state
                    // column packs the rest, such as "ar light sent".
                    QTest::addRow("%s-%s-%s", route + 1, lang, theme)
                        << (sent ? QStringLiteral("/forgot-password") : r)
                        << QString::fromLatin1(lang) + QLatin1Char(' ') + QString::fromLatin1(theme)
                               + (sent ? QStringLiteral(" sent") : QString());
                }
    }
    void render()
    {
        QFETCH(QString, route);
        QFETCH(QString, state);
        const QString folder = qEnvironmentVariable("KP_AUTH_SHOTS");
        if (folder.isEmpty())
            QSKIP("set KP_AUTH_SHOTS to a folder to render the screens");
        const QStringList words = state.split(QLatin1Char(' '));
        auto *table = kp::TranslationTable::instance();
        const QHash<QString, QString> arabic = arabicTable();
        // Guards against an empty or wrong table, with which the Arabic pictures would not show
        // Arabic text.
        QVERIFY(arabic.contains(QStringLiteral("Create one free")));
        table->setTable(QStringLiteral("ar"), arabic);
        table->setLanguage(words[0]);
        kp::AppTheme::instance()->setMode(words[1]);
        m_app->server().on("POST", kForgot, Reply::ok(nullptr));
        m_app->router->open(route, QVariantMap{{"email", "sara@example.com"}, {"password", "secret1"}});
        // value(2) gives an empty string when the state has just two words, where words[2] would
        // be out of range.
        if (words.value(2) == QLatin1String("sent")) {
            auto *forgot = qobject_cast<kp::ForgotController *>(m_app->router->currentController());
            forgot->setEmail(QStringLiteral("sara@example.com"));
            // The controller is driven directly, before a window exists, so the scene is built
            // with the confirmation already in place.
            kp::test::await(forgot->sendLink());
        } else if (auto *login = qobject_cast<kp::LoginController *>(m_app->router->currentController())) {
            // One field error, to see how errors sit.
            login->setEmail(QStringLiteral("sara@example.com"));
            // With an email but no password, validation stops at the password, which leaves that
            // single error on the form.
            kp::test::await(login->signIn());
        }
        show();
        // The picture is taken after a frame has been drawn, or it could miss the content.
        QVERIFY(kp::test::waitForFrame(m_window));
        const QImage shot = m_window->grabWindow();
        // Creates missing parent folders too, and does no harm when the folder exists.
        QDir().mkpath(folder);
        const QString file =
            QDir(folder).filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
        QVERIFY(shot.save(file));
    }
};

// Provides main(), which creates the application and runs the private slots. The moc include that
// follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAuthScreens)
#include "tst_auth_screens.moc"
