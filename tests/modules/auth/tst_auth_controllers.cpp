// The sign-in, two-factor, registration and password reset controllers over
// the fake academy: what each sends, where it leads and what it shows.
#include "auth_fixture.h"

#include "framework/translation_table.h"

#include <QPointer>
#include <QtTest>

using namespace auth_test;
using namespace std::chrono_literals;

namespace {

// A value that is not a map gives an empty map, so a missing argument shows up as failed
// comparisons on its keys.
QVariantMap map(const QVariant &v)
{
    return v.toMap();
}

} // namespace

// Tests that await signIn(), verify(), registerAccount() or sendLink() can check the result
// straight after. Those that call submit() get nothing to await and wait for a visible effect
// instead, such as a toast or a new path. Each test makes one AuthFixture, which resets the
// service registry when it is built and when it goes, so two of them must not live at the same
// time.
class TestAuthControllers : public QObject {
    Q_OBJECT
private slots:
    // --- sign-in

    void loginSubtitle_data()
    {
        // The argument column is a QVariant, so that a row can pass no argument at all, a map
        // without the key, or a key that holds null.
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("no argument") << QVariant() << "Login to continue learning.";
        QTest::newRow("message") << QVariant(QVariantMap{{"message", "Sign in to see your courses"}})
                                 << "Sign in to see your courses";
        QTest::newRow("map without message") << QVariant(QVariantMap{{"other", 1}}) << "Login to continue learning.";
        // Here the key exists but holds null. It has to fall back to the default subtitle just as
        // a missing key does, and not leave the line empty.
        QTest::newRow("null message") << QVariant(QVariantMap{{"message", QVariant::fromValue(nullptr)}})
                                      << "Login to continue learning.";
    }
    void loginSubtitle()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, subtitle);
        AuthFixture f;
        auto *login = f.open<kp::LoginController>("/login", argument);
        QVERIFY(login);
        QCOMPARE(login->message(), subtitle);
        QVERIFY(login->isObscure());
    }

    // The rows mark the edges of the two checks. An address needs an @, and a password of 5
    // characters is refused with the same words as an empty one, while the 6 of "secret" pass.
    void loginValidation_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("no @, empty password") << "sara.example.com"
                                              << ""
                                              << "Enter a valid email"
                                              << "Enter your password";
        QTest::newRow("5 characters") << "sara@example.com"
                                      << "12345"
                                      << ""
                                      << "Enter your password";
        // An @ between spaces is enough for the form. Whether the address exists is left to the
        // server.
        QTest::newRow("only spaces around @") << "  @  "
                                              << "secret"
                                              << ""
                                              << "";
    }
    void loginValidation()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        AuthFixture f;
        // The accepted row does reach the server and is refused there with a 422. Its field errors
        // must still be empty, because a refusal from the server is not written under the fields.
        f.server().on("POST", kLogin, failure(422, "wrong"));
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail(email);
        login->setPassword(password);
        kp::test::await(login->signIn());
        QCOMPARE(login->emailError(), emailError);
        QCOMPARE(login->passwordError(), passwordError);
        // A row counts as valid when it expects no error under either field. Only then may a
        // request go out: the first two rows expect 0 requests, the last one 1.
        const bool valid = emailError.isEmpty() && passwordError.isEmpty();
        QCOMPARE(f.server().requests("POST", kLogin).size(), valid ? 1 : 0);
        QVERIFY(!login->isLoading());
    }

    // Trimmed address, password as typed, no code; the shell alone with a
    // welcome by first name.
    void loginSuccess_data()
    {
        // The welcome takes the first word of the name in the reply, so "Sara Ahmed" becomes
        // "Sara". An empty name leaves the greeting with nothing between the comma and the
        // exclamation mark.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toast");
        QTest::newRow("two words") << "Sara Ahmed"
                                   << "Welcome back, Sara!";
        QTest::newRow("one word") << "Huda"
                                  << "Welcome back, Huda!";
        QTest::newRow("empty name") << ""
                                    << "Welcome back, !";
    }
    void loginSuccess()
    {
        QFETCH(QString, name);
        QFETCH(QString, toast);
        AuthFixture f;
        f.server().on("POST", kLogin, signedIn(name.toStdString(), "tok-9"));
        // With the shell opened first, the sign-in screen sits at depth 2. The depth of 1 checked
        // below then shows that the stack was replaced and no second shell was pushed on top.
        f.router->open("/shell");
        auto *login = f.open<kp::LoginController>("/login");
        // The spy has to exist before signIn() runs, since it records only what is emitted after
        // its creation.
        QSignalSpy focus(login, &kp::LoginController::focusReleased);
        login->setEmail("  sara@example.com ");
        // The leading space belongs to the password. The body must carry it unchanged, while the
        // address loses its spaces.
        login->setPassword(" pass 6");
        kp::test::await(login->signIn());
        const QList<Json> bodies = f.bodies(kLogin);
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(str(bodies[0]["email"]), QStringLiteral("sara@example.com"));
        QCOMPARE(str(bodies[0]["password"]), QStringLiteral(" pass 6"));
        // The key itself has to be missing. The two-factor screen, in contrast, sends a code even
        // when it is empty.
        QVERIFY(!bodies[0].contains("code"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
        QCOMPARE(f.router->depth(), 1);
        QCOMPARE(f.overlays->toastText(), toast);
        QVERIFY(!f.overlays->isToastError());
        QCOMPARE(focus.size(), 1);
        QVERIFY(f.auth->isLoggedIn());
        QCOMPARE(f.storage->token(), QStringLiteral("tok-9"));
        // The new session asks for the bootstrap record exactly once, and the start of the service
        // in the fixture, without a token, adds no request.
        QCOMPARE(f.server().requests("GET", kBootstrap).size(), 1);
    }

    // Field errors and other refusals: a red toast with the first error, the
    // typed text kept, no navigation.
    void loginRefused_data()
    {
        // The errors are kept as JSON text and parsed in the test. The text "null" parses to a
        // null value, for which failure() leaves the errors key out of the body.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<QString>("toast");
        // Two fields are refused, but the toast shows one message: the email's, which comes first
        // in the body. The password's "short" is not shown.
        QTest::newRow("field errors")
            << 422 << QByteArray(R"({"email": ["These credentials do not match our records."], "password": ["short"]})")
            << "These credentials do not match our records.";
        QTest::newRow("message only") << 500 << QByteArray("null") << "Server exploded";
        // Not the suspended code: an ordinary refusal, shown by the shared rule.
        QTest::newRow("403 with another code")
            << 403 << QByteArray(R"({"code": "email_unverified"})") << "email_unverified";
    }
    // Whatever the status, the screen has to stay usable: same path, same text in both fields,
    // loading over and no session.
    void loginRefused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, errors);
        QFETCH(QString, toast);
        AuthFixture f;
        f.server().on("POST", kLogin, failure(status, "Server exploded", Json::parse(errors.begin(), errors.end())));
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail("sara@example.com");
        login->setPassword("secret1");
        kp::test::await(login->signIn());
        QCOMPARE(f.overlays->toastText(), toast);
        QVERIFY(f.overlays->isToastError());
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
        QCOMPARE(login->email(), QStringLiteral("sara@example.com"));
        QCOMPARE(login->password(), QStringLiteral("secret1"));
        QVERIFY(!login->isLoading());
        QVERIFY(!f.auth->isLoggedIn());
    }

    // A 428 is the server's request for a second factor. The controller answers it by opening the
    // next screen with the address and password, which that screen needs to repeat the sign-in
    // with a code.
    void loginHandsOverToTwoFactor()
    {
        AuthFixture f;
        f.server().on("POST", kLogin, failure(428, "Two-factor code required."));
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail(" sara@example.com ");
        login->setPassword(" my secret ");
        kp::test::await(login->signIn());
        QCOMPARE(f.router->currentPath(), QStringLiteral("/two-factor"));
        // The sign-in screen stays on the stack below, which is what lets the user come back to it
        // with the fields filled in.
        QCOMPARE(f.router->depth(), 2);
        const QVariantMap handed = map(f.router->currentArguments());
        // The address is handed over trimmed and the password as typed, just as they would go into
        // the request body.
        QCOMPARE(handed.value("email").toString(), QStringLiteral("sara@example.com"));
        QCOMPARE(handed.value("password").toString(), QStringLiteral(" my secret "));
        // Asking for the code is a step of the sign-in and not a failure, so no toast may appear.
        QVERIFY(!f.overlays->isToastVisible());
        QVERIFY(!login->isLoading());
        // Back on the sign-in screen, both fields are as typed.
        f.router->back();
        // The pointers are compared: going back must show the same controller again, since a new
        // one would have empty fields.
        QCOMPARE(f.router->currentController(), login);
        QCOMPARE(login->email(), QStringLiteral(" sara@example.com "));
        QCOMPARE(login->password(), QStringLiteral(" my secret "));
    }

    // The code may come inside "errors" or beside it.
    void loginSuspended_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("in errors") << QByteArray(
            R"({"success": false, "message": "Suspended.", "errors": {"code": "account_suspended"}})");
        QTest::newRow("own code") << QByteArray(
            R"({"success": false, "message": "Suspended.", "code": "account_suspended"})");
    }
    void loginSuspended()
    {
        QFETCH(QByteArray, body);
        AuthFixture f;
        // The body is written out in full because failure() can put a code only inside the errors,
        // and the second row needs it beside the message.
        f.server().on("POST", kLogin, Reply::json(Json::parse(body.begin(), body.end()), 403));
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail("sara@example.com");
        login->setPassword("secret1");
        kp::test::await(login->signIn());
        const QVariantMap modal = f.overlays->modal();
        QCOMPARE(modal.value("kind").toString(), QStringLiteral("dialog"));
        QCOMPARE(modal.value("title").toString(), QStringLiteral("Account suspended"));
        QCOMPARE(modal.value("text").toString(),
                 QStringLiteral("Your account has been suspended. Contact the administration."));
        // There is a single button, so the answer given below is index 0.
        QCOMPARE(modal.value("buttons").toStringList(), QStringList{"OK"});
        QVERIFY(!f.overlays->isToastVisible());
        // Loading has ended while the dialog is still up; it does not last until the user answers.
        QVERIFY(!login->isLoading());
        f.overlays->answerDialog(modal.value("id").toInt(), 0);
        QVERIFY(f.overlays->modal().isEmpty());
        // Closing the dialog leads nowhere. The user stays on the sign-in screen.
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    }

    // A reply that cannot be read ends the request with the generic error.
    void loginMalformedReply_data()
    {
        // Both rows are valid JSON in a successful reply, and only the shape is wrong. The second
        // one even holds a token, which must not open a session while the user cannot be read.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("data is a list") << QByteArray("[1, 2]");
        QTest::newRow("user is a text") << QByteArray(R"({"user": "sara", "token": "t"})");
    }
    void loginMalformedReply()
    {
        QFETCH(QByteArray, data);
        AuthFixture f;
        f.server().on("POST", kLogin, Reply::ok(Json::parse(data.begin(), data.end())));
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail("sara@example.com");
        login->setPassword("secret1");
        // submit() is not awaited here, so the toast is the sign that the request has ended, and
        // the checks below come after it.
        login->submit();
        QVERIFY(AuthFixture::waitFor([&] { return f.overlays->isToastVisible(); }));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Something went wrong"));
        QVERIFY(f.overlays->isToastError());
        QVERIFY(!login->isLoading());
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
        QVERIFY(!f.auth->isLoggedIn());
    }

    // The keyboard's submit during a running sign-in starts no second one.
    void loginIgnoresSubmitWhileLoading()
    {
        AuthFixture f;
        // The delay keeps the first request running while submit() is called again.
        f.server().on("POST", kLogin, signedIn().after(300ms));
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail("sara@example.com");
        login->setPassword("secret1");
        login->submit();
        // Loading is already set when submit() returns. The second call, made before the event
        // loop runs again, has that flag to go by.
        QVERIFY(login->isLoading());
        login->submit();
        QVERIFY(AuthFixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/shell"); }));
        // Counted once the shell is open, so a second request sent along with the first would have
        // been seen.
        QCOMPARE(f.server().requests("POST", kLogin).size(), 1);
    }

    // Leaving a sign-in screen while its request runs: the token the server
    // issued is kept and the session opens, but the closed screen neither
    // navigates nor shows a toast.
    void closedMidSignIn_data()
    {
        // The two-factor screen posts to the same endpoint as the sign-in, and registration has
        // its own. The route decides below which controller is filled in.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("sign-in") << "/login" << kLogin;
        QTest::newRow("two-factor") << "/two-factor" << kLogin;
        QTest::newRow("registration") << "/register" << kRegister;
    }
    void closedMidSignIn()
    {
        QFETCH(QString, route);
        QFETCH(QString, endpoint);
        AuthFixture f;
        f.server().on("POST", endpoint, signedIn("Sara Ahmed", "tok-late").after(200ms));
        // The shell lies underneath, so going back has somewhere to land and the final path can be
        // checked.
        f.router->open("/shell");
        const QVariantMap handedOver{{"email", "sara@example.com"}, {"password", "secret1"}};
        // Only the two-factor screen gets an argument. Without the address and password it would
        // end with an error and send no request.
        f.router->open(route, route == QLatin1String("/two-factor") ? QVariant(handedOver) : QVariant());
        // The router may delete the controller once its screen is left. A QPointer turns null in
        // that case, where a plain pointer would dangle.
        QPointer<kp::Controller> screen = f.router->currentController();
        // The casts pick the branch for the open screen. Each fills in values that pass its form,
        // such as a password of 9 characters and a phone of 10 digits for registration, because a
        // refused form would send nothing.
        if (auto *login = qobject_cast<kp::LoginController *>(screen)) {
            login->setEmail("sara@example.com");
            login->setPassword("secret1");
            login->submit();
        } else if (auto *code = qobject_cast<kp::TwoFactorController *>(screen)) {
            code->setCode("123456");
            code->submit();
        } else if (auto *reg = qobject_cast<kp::RegisterController *>(screen)) {
            reg->setName("Sara Ahmed");
            reg->setPhone("0790000000");
            reg->setEmail("sara@example.com");
            reg->setPassword("password1");
            reg->setConfirm("password1");
            reg->submit();
        }
        // Fails here if no controller was opened, since none of the branches above would have run
        // for a null pointer.
        QVERIFY(screen);
        // Created before the event loop runs again, so that it sees both replies, and before the
        // screen is closed.
        kp::test::RepliesSeen replies(f.client);
        f.router->back();
        // Either outcome is fine: the controller is gone, or it is still there and marked as
        // closed.
        QVERIFY(screen.isNull() || screen->isClosed());
        // The spy starts after back(), so the change made by leaving the screen is not counted. A
        // count of 0 at the end then means that the late reply did not navigate.
        QSignalSpy stack(f.router, &kp::Router::stackChanged);
        // The sign-in reply, then the bootstrap the new session asks for.
        QVERIFY(replies.waitFor(2));
        QCOMPARE(f.server().requests("POST", endpoint).size(), 1);
        // Seeing the replies arrive does not yet mean that the session has taken them in, hence
        // the separate wait.
        QVERIFY(AuthFixture::waitFor([&] { return f.auth->isLoggedIn(); }));
        QCOMPARE(f.storage->token(), QStringLiteral("tok-late"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
        QCOMPARE(stack.size(), 0);
        QVERIFY(!f.overlays->isToastVisible());
    }

    // The shell and the sign-in screen make a depth of 2. Browsing as a guest goes down to the
    // shell alone, at 1, while the other two actions push a screen, giving 3.
    void loginWaysOut_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("depth");
        QTest::newRow("guest") << "browseAsGuest"
                               << "/shell" << 1;
        QTest::newRow("register") << "openRegister"
                                  << "/register" << 3;
        QTest::newRow("forgot") << "openForgotPassword"
                                << "/forgot-password" << 3;
    }
    void loginWaysOut()
    {
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(int, depth);
        AuthFixture f;
        f.router->open("/shell");
        auto *login = f.open<kp::LoginController>("/login");
        // The action is called by name through the meta-object. The call returns false when the
        // controller has no invokable method of that name, so a renamed action fails here.
        QVERIFY(QMetaObject::invokeMethod(login, action.toLatin1().constData()));
        QCOMPARE(f.router->currentPath(), path);
        QCOMPARE(f.router->depth(), depth);
        QVERIFY(!f.auth->isLoggedIn());
    }

    // --- two-factor

    void twoFactorSubmit_data()
    {
        // Spaces around the code are trimmed, while the case and hyphen of a recovery code are
        // kept. An empty code is sent too: this screen does not check it and leaves the decision
        // to the server.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("digits with spaces") << "  123456 "
                                            << "123456";
        QTest::newRow("recovery code") << "ab12-CD34"
                                       << "ab12-CD34";
        QTest::newRow("empty") << ""
                               << "";
    }
    void twoFactorSubmit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        AuthFixture f;
        f.server().on("POST", kLogin, signedIn("Sara Ahmed", "tok-2fa"));
        // The sign-in screen lies below the code screen, as in real use. The depth of 1 after
        // success shows that both were cleared away.
        f.router->open("/login");
        auto *code = f.open<kp::TwoFactorController>(
            "/two-factor", QVariantMap{{"email", "sara@example.com"}, {"password", " secret "}});
        QVERIFY(code);
        code->setCode(typed);
        kp::test::await(code->verify());
        const QList<Json> bodies = f.bodies(kLogin);
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(str(bodies[0]["email"]), QStringLiteral("sara@example.com"));
        // The password keeps its spaces through the second screen as well. Trimming it here would
        // send a different password from the one typed at sign-in.
        QCOMPARE(str(bodies[0]["password"]), QStringLiteral(" secret "));
        QCOMPARE(str(bodies[0]["code"]), sent);
        QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
        QCOMPARE(f.router->depth(), 1);
        // Unlike the sign-in with a password alone, this way in shows no welcome.
        QVERIFY(!f.overlays->isToastVisible());
        QCOMPARE(f.storage->token(), QStringLiteral("tok-2fa"));
        QVERIFY(f.auth->isLoggedIn());
    }

    void twoFactorRefused()
    {
        AuthFixture f;
        // The error stands under the field "code" as a list of messages, and its first text goes
        // into the toast in place of the general "Invalid.".
        f.server().on("POST", kLogin, failure(422, "Invalid.", {{"code", {"The code is invalid or has expired."}}}));
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail("sara@example.com");
        login->setPassword("secret1");
        // The test opens the code screen itself, because the server here answers each sign-in with
        // a 422 and so would not lead there.
        auto *code = f.open<kp::TwoFactorController>(
            "/two-factor", QVariantMap{{"email", "sara@example.com"}, {"password", "secret1"}});
        code->setCode("111111");
        kp::test::await(code->verify());
        QCOMPARE(f.overlays->toastText(), QStringLiteral("The code is invalid or has expired."));
        QVERIFY(f.overlays->isToastError());
        // The refused code stays in the field, so that a single wrong digit can be corrected.
        QCOMPARE(code->code(), QStringLiteral("111111"));
        QVERIFY(!code->isLoading());
        QCOMPARE(f.router->currentPath(), QStringLiteral("/two-factor"));
        f.router->back();
        // The refusal leaves the sign-in screen below untouched: going back finds the same
        // controller with its address.
        QCOMPARE(f.router->currentController(), login);
        QCOMPARE(login->email(), QStringLiteral("sara@example.com"));
    }

    // Opened without the sign-in's texts: no request, the generic error.
    void twoFactorWithoutSignIn_data()
    {
        // The last row matters because QVariant would readily turn the number 123456 into text. A
        // password that is not already a text counts as missing.
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("a text") << QVariant(QStringLiteral("sara@example.com"));
        QTest::newRow("no password") << QVariant(QVariantMap{{"email", "sara@example.com"}});
        QTest::newRow("number as password")
            << QVariant(QVariantMap{{"email", "sara@example.com"}, {"password", 123456}});
    }
    void twoFactorWithoutSignIn()
    {
        QFETCH(QVariant, argument);
        AuthFixture f;
        // The server would accept the sign-in, so the 0 requests below show that the controller
        // stopped by itself.
        f.server().on("POST", kLogin, signedIn());
        auto *code = f.open<kp::TwoFactorController>("/two-factor", argument);
        code->setCode("123456");
        code->submit();
        QVERIFY(AuthFixture::waitFor([&] { return f.overlays->isToastVisible(); }));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Something went wrong"));
        // Loading must not stay set after the early end, or the screen would look busy with no
        // request running.
        QVERIFY(!code->isLoading());
        QCOMPARE(f.server().requests("POST", kLogin).size(), 0);
        QCOMPARE(f.router->currentPath(), QStringLiteral("/two-factor"));
    }

    // --- registration

    void registerPhoneRule_data()
    {
        // Only the digits count, and 8 are needed. "+962 7" has 4 and is refused, 7 are one short,
        // and "(079) 000-0000" passes with 10 because its signs and space are ignored.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("(079) 000-0000") << "(079) 000-0000" << true;
        QTest::newRow("+962 7") << "+962 7" << false;
        QTest::newRow("7 digits") << "0790000" << false;
        QTest::newRow("8 digits") << "07900000" << true;
        // There are ten digits here, but the rule accepts only 0 to 9. Text set through setPhone()
        // has been converted by filterPhone() before, so digits typed this way do not end up
        // refused.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٠٧٩٠٠٠٠٠٠٠") << false;
    }
    void registerPhoneRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(kp::RegisterController::validPhone(text), valid);
    }

    // The filter keeps digits, spaces, plus, hyphen and parentheses in their places, and drops
    // letters: "07a9b0c" leaves "0790".
    void registerPhoneFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("allowed") << "+962 (79) 000-00"
                                 << "+962 (79) 000-00";
        QTest::newRow("letters pasted") << "07a9b0c"
                                        << "0790";
        // Arabic-Indic and Eastern Arabic-Indic digits become 0-9.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٠١٢٣٤٥٦٧٨٩") << "0123456789";
        QTest::newRow("Eastern Arabic-Indic digits") << QString::fromUtf8("۰۱۲۳۴۵۶۷۸۹") << "0123456789";
        // Both digit sets and plain digits may mix in one text. Each character is converted on its
        // own, and the signs between them stay where they were.
        QTest::newRow("mixed with signs") << QString::fromUtf8("+٩٦٢ (۷٩) 0-٠") << "+962 (79) 0-0";
        // The Devanagari and Thai characters are digits in Unicode too, but they are dropped and
        // not converted. A general test for digits would let them through.
        QTest::newRow("other scripts' digits") << QString::fromUtf8("07१๓") << "07";
    }
    void registerPhoneFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(kp::RegisterController::filterPhone(typed), kept);
        // The controller is built without a fixture or router, so setPhone() has to work without
        // the services. It stores the filtered text, not the typed one.
        kp::RegisterController controller;
        controller.setPhone(typed);
        QCOMPARE(controller.phone(), kept);
    }

    void registerValidation_data()
    {
        // Both lists hold the same five fields in the same order, and the test reads them by
        // index. A new field has to be added at the same place in both.
        QTest::addColumn<QStringList>("fields"); // name, phone, email, password, confirm
        QTest::addColumn<QStringList>("errors");
        const QString ok = QString();
        // Every field is refused at once, so the checks do not stop at the first error. The name "
        // a " is one character when trimmed, the phone has 4 digits and the password is 7
        // characters long.
        QTest::newRow("all wrong") << QStringList{" a ", "+962 7", "sara", "1234567", "7654321"}
                                   << QStringList{"Enter your name", "Enter a valid phone number",
                                                  "Enter a valid email", "At least 8 characters",
                                                  "Passwords do not match"};
        // "Password" and "password" differ only in the first letter. The comparison must be exact,
        // and the error belongs to the confirmation, not to the password.
        QTest::newRow("confirmation differs in case") << QStringList{"Sa", "0790000000", "s@x", "Password", "password"}
                                                      << QStringList{ok, ok, ok, ok, "Passwords do not match"};
        // These values sit at the edge of the rules: a name of two letters, an address with little
        // more than its @, and a password of 8 characters.
        QTest::newRow("shortest accepted")
            << QStringList{"Sa", "(079) 000-0000", "s@x", "12345678", "12345678"} << QStringList{ok, ok, ok, ok, ok};
    }
    void registerValidation()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, errors);
        AuthFixture f;
        // The accepted row is refused by the server without field details, so the five errors
        // still have to be empty after the request.
        f.server().on("POST", kRegister, failure(422, "no"));
        auto *reg = f.open<kp::RegisterController>("/register");
        reg->setName(fields[0]);
        reg->setPhone(fields[1]);
        reg->setEmail(fields[2]);
        reg->setPassword(fields[3]);
        reg->setConfirm(fields[4]);
        kp::test::await(reg->registerAccount());
        QCOMPARE((QStringList{reg->nameError(), reg->phoneError(), reg->emailError(), reg->passwordError(),
                              reg->confirmError()}),
                 errors);
        // As in the sign-in test, the request count follows from the expected errors: 1 when all
        // five are empty, otherwise 0.
        const bool valid = std::all_of(errors.begin(), errors.end(), [](const QString &e) { return e.isEmpty(); });
        QCOMPARE(f.server().requests("POST", kRegister).size(), valid ? 1 : 0);
    }

    // The body in its order, trimmed where it should be; the new account
    // signed in; the welcome names the academy the session holds.
    void registerSuccess_data()
    {
        // The academy's name comes from the bootstrap record. Without that record the welcome
        // falls back to the app's own name.
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("toast");
        QTest::newRow("academy configured") << true << QString::fromUtf8("مرحبًا بك في Numbers Academy، Lina!");
        QTest::newRow("no configuration") << false << QString::fromUtf8("مرحبًا بك في Kavim Plus، Lina!");
    }
    void registerSuccess()
    {
        QFETCH(bool, configured);
        QFETCH(QString, toast);
        AuthFixture f;
        // This takes the place of the fixture's bootstrap reply. The account is still created and
        // its token kept, so losing the record must change only the wording of the welcome.
        if (!configured)
            f.server().on("GET", kBootstrap, Reply::dropConnection());
        f.server().on("POST", kRegister, signedIn("Lina Haddad", "tok-new"));
        f.router->open("/login");
        auto *reg = f.open<kp::RegisterController>("/register");
        reg->setName("  Lina Haddad ");
        reg->setPhone(" 0790000000 ");
        reg->setEmail(" lina@example.com ");
        reg->setPassword(" pass word ");
        // The confirmation is compared and sent with its spaces, like the password. Trimming only
        // one of the two would make them differ.
        reg->setConfirm(" pass word ");
        kp::test::await(reg->registerAccount());
        const QList<Json> bodies = f.bodies(kRegister);
        QCOMPARE(bodies.size(), 1);
        const Json &body = bodies[0];
        QCOMPARE(str(body["name"]), QStringLiteral("Lina Haddad"));
        QCOMPARE(str(body["phone"]), QStringLiteral("0790000000"));
        QCOMPARE(str(body["email"]), QStringLiteral("lina@example.com"));
        QCOMPARE(str(body["password"]), QStringLiteral(" pass word "));
        QCOMPARE(str(body["password_confirmation"]), QStringLiteral(" pass word "));
        // The role and the device name are not set by the test. The controller adds them to each
        // registration by itself.
        QCOMPARE(str(body["role"]), QStringLiteral("student"));
        QCOMPARE(str(body["device_name"]), QStringLiteral("mobile"));
        // Json is ordered_json, which keeps the keys in the order they were read. The default json
        // type would sort them, and the check on the order would mean nothing.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys,
                 (QStringList{"name", "phone", "email", "password", "password_confirmation", "role", "device_name"}));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
        // The sign-in screen opened above and the registration screen are both gone, and the shell
        // stands alone.
        QCOMPARE(f.router->depth(), 1);
        QCOMPARE(f.overlays->toastText(), toast);
        QVERIFY(!f.overlays->isToastError());
        QCOMPARE(f.storage->token(), QStringLiteral("tok-new"));
    }

    void registerRefused()
    {
        AuthFixture f;
        // The field's own message has to win over the general one, which would not tell the user
        // what to change.
        f.server().on("POST", kRegister,
                      failure(422, "The given data was invalid.", {{"email", {"The email has already been taken."}}}));
        auto *reg = f.open<kp::RegisterController>("/register");
        reg->setName("Lina");
        reg->setPhone("0790000000");
        reg->setEmail("lina@example.com");
        reg->setPassword("12345678");
        reg->setConfirm("12345678");
        kp::test::await(reg->registerAccount());
        QCOMPARE(f.overlays->toastText(), QStringLiteral("The email has already been taken."));
        QVERIFY(f.overlays->isToastError());
        QVERIFY(!reg->isLoading());
        // The form keeps what was typed, the password included, so only the address has to be
        // changed before the next try.
        QCOMPARE(reg->email(), QStringLiteral("lina@example.com"));
        QCOMPARE(reg->password(), QStringLiteral("12345678"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/register"));
        QVERIFY(!f.auth->isLoggedIn());
    }

    void registerBackToLogin()
    {
        AuthFixture f;
        auto *login = f.open<kp::LoginController>("/login");
        login->setEmail("kept@example.com");
        auto *reg = f.open<kp::RegisterController>("/register");
        // This has to return to the screen below instead of opening a new sign-in, as the same
        // controller with its address shows.
        reg->backToLogin();
        QCOMPARE(f.router->currentController(), login);
        QCOMPARE(login->email(), QStringLiteral("kept@example.com"));
    }

    // --- password reset

    void forgotWithoutAt()
    {
        AuthFixture f;
        auto *forgot = f.open<kp::ForgotController>("/forgot-password");
        forgot->setEmail("sara.example.com");
        // The form is checked before anything is sent. Unlike sign-in and registration, this
        // screen reports the bad address in a red toast and not as a field error.
        kp::test::await(forgot->sendLink());
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Enter a valid email"));
        QVERIFY(f.overlays->isToastError());
        QCOMPARE(f.server().requests("POST", kForgot).size(), 0);
        QVERIFY(!forgot->isSent());
    }

    void forgotSent()
    {
        AuthFixture f;
        f.server().on("POST", kForgot, Reply::ok({{"message", "We have emailed your password reset link."}}));
        f.router->open("/login");
        auto *forgot = f.open<kp::ForgotController>("/forgot-password");
        // Records how often the sent state changes. It has to be once, for the accepted request.
        QSignalSpy sent(forgot, &kp::ForgotController::sentChanged);
        forgot->setEmail(" sara@example.com ");
        kp::test::await(forgot->sendLink());
        const QList<Json> bodies = f.bodies(kForgot);
        QCOMPARE(bodies.size(), 1);
        // The whole body is compared, so the trimmed address must be its only key.
        QCOMPARE(bodies[0], (Json{{"email", "sara@example.com"}}));
        QVERIFY(forgot->isSent());
        QCOMPARE(sent.size(), 1);
        QVERIFY(!forgot->isLoading());
        // The notice repeats the address as typed, spaces included, although the request carried
        // it trimmed. That is why the expected text has two spaces before the address and one
        // after it.
        QVERIFY(forgot->notice().contains(QStringLiteral("to  sara@example.com . Follow")));
        forgot->backToLogin();
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    }

    void forgotRefused()
    {
        AuthFixture f;
        f.server().on("POST", kForgot,
                      failure(422, "Invalid.", {{"email", {"We can't find a user with that email address."}}}));
        auto *forgot = f.open<kp::ForgotController>("/forgot-password");
        forgot->setEmail("nobody@example.com");
        kp::test::await(forgot->sendLink());
        QCOMPARE(f.overlays->toastText(), QStringLiteral("We can't find a user with that email address."));
        QVERIFY(f.overlays->isToastError());
        // A refusal must not switch the screen to its sent state, which would announce a link that
        // was never mailed. The address stays in the form for another try.
        QVERIFY(!forgot->isSent());
        QVERIFY(!forgot->isLoading());
        QCOMPARE(forgot->email(), QStringLiteral("nobody@example.com"));
    }
};

QTEST_MAIN(TestAuthControllers)
#include "tst_auth_controllers.moc"
