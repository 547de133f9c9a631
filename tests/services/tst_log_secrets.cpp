// With every logging category on, a sign-in, a renewal, a download and a
// failing request log no token, password or application key.
#include "services/session_fixture.h"

#include "data/repositories/auth_repository.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using kp::Json;
using session::Fixture;
namespace academy = kp::academy;

namespace {

// A Qt message handler is a plain function pointer and can't carry state, so the lines live in a
// static that capture() and the test both reach.
QStringList &captured()
{
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The fake academy runs in this process and logs what it received.
    if (context.category && qstrncmp(context.category, "qt.httpserver", 13) == 0)
        return;
    // The category is stored with the message, so the search for secrets covers both. It can be
    // null, which is why it is tested here and in the filter above.
    captured() << QString::fromUtf8(context.category ? context.category : "") + QStringLiteral(": ") + message;
}

} // namespace

class TestLogSecrets : public QObject {
    Q_OBJECT
private slots:
    void sessionLogsNoSecret()
    {
        Fixture f;
        // Unlike the other three values, this one isn't passed to anything in the test. Searching
        // for it has meaning only while the fixture's client sends this same key.
        const QString appKey = QStringLiteral("test-app-key");
        const QString password = QStringLiteral("Pa55-word-9f31");
        const QString signInToken = QStringLiteral("tok-signin-4e1d");
        const QString renewedToken = QStringLiteral("tok-renewed-77a2");
        f.server().on(
            "POST", "/api/v1/login",
            academy::Reply::ok(Json{{"token", signInToken.toStdString()}, {"user", {{"id", 7}, {"name", "Mona"}}}}));
        f.server().on("GET", "/api/v1/me/bootstrap", academy::Reply::ok(Json{{"user", {{"id", 7}, {"name", "Mona"}}}}));
        f.server().on("POST", "/api/v1/auth/refresh", academy::Reply::ok(Json{{"token", renewedToken.toStdString()}}));
        f.server().on("GET", "/api/v1/lessons/1/file", academy::Reply::text("%PDF-1.4", 200, "application/pdf"));
        // The dropped connection takes the client through its failure path, whose log output is
        // searched like the rest.
        f.server().on("GET", "/api/v1/fails", academy::Reply::dropConnection());
        auto *auth = f.addAuth();
        QTemporaryDir folder;

        captured().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // The earlier handler is kept so that it can be put back before the checks. Otherwise the
        // qInfo() line below would land among the captured lines instead of in the test output.
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        const kp::AuthRepository repository;
        const kp::SignInResult result = kp::test::await(repository.login(QStringLiteral("mona@example.com"), password));
        kp::test::await(auth->signIn(result));
        QCOMPARE(kp::test::await(auth->renewSessionNow()), kp::RefreshOutcome::renewed);
        kp::test::await(
            f.client->download(QStringLiteral("/lessons/1/file"), folder.filePath(QStringLiteral("1.pdf"))));
        // The request is expected to fail and the outcome is of no interest here; just what gets
        // logged on the way matters.
        try {
            kp::test::await(f.client->get(QStringLiteral("/fails")));
        } catch (const kp::ApiException &) {
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // The flow ran with those secrets on the wire...
        QCOMPARE(f.storage->token(), std::optional<QString>(renewedToken));
        // The download carrying the renewed token shows that the renewal took effect before the
        // request, so that token really was in use while logging was captured.
        QCOMPARE(f.server().requests("GET", "/api/v1/lessons/1/file").value(0).header("Authorization"),
                 "Bearer " + renewedToken.toUtf8());
        QVERIFY(f.server().requests("POST", "/api/v1/login").value(0).body.contains(password.toUtf8()));
        // ...and something was logged, none of them in it.
        qInfo("captured %d log lines", int(captured().size()));
        QVERIFY(!captured().isEmpty());
        // Each of the four values is looked for in each line, and a hit names both the value and
        // the line that holds it.
        for (const QString &secret : {appKey, password, signInToken, renewedToken})
            for (const QString &line : captured())
                QVERIFY2(!line.contains(secret), qPrintable(secret + QStringLiteral(" logged: ") + line));
    }
};

QTEST_MAIN(TestLogSecrets)
#include "tst_log_secrets.moc"
