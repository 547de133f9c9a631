// Which academy and application key the client uses, and what it refuses.
#include "core/network/runtime_settings.h"

#include <QtTest>

using kp::RuntimeSettings;

// Feeds RuntimeSettings::resolve an argument list, an environment and two built-in defaults, then
// checks either the settings it fills in or the error text it returns. The data table names the
// expected result and resolves() turns each row into one call, so a new case needs only a new row.
// The environment is built by hand, so the variables of the machine running the test don't affect
// the result. A separate test covers what an error may reveal.
class TestRuntimeSettings : public QObject {
    Q_OBJECT
private slots:
    void resolves_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("env"); // NAME=value
        QTest::addColumn<QString>("academy"); // expected, or "!" + part of the error
        QTest::addColumn<QString>("appKey");

        QTest::newRow("defaults") << QStringList{} << QStringList{} << "https://academy.example"
                                  << "built-in-key";
        QTest::newRow("environment over default")
            << QStringList{} << QStringList{"KAVIMPLUS_ACADEMY=https://env.example:8443", "KAVIMPLUS_APP_KEY=env-key"}
            << "https://env.example:8443"
            << "env-key";
        QTest::newRow("command line over environment")
            << QStringList{"--academy=https://cli.example", "--app-key=cli-key"}
            << QStringList{"KAVIMPLUS_ACADEMY=https://env.example", "KAVIMPLUS_APP_KEY=env-key"}
            << "https://cli.example"
            << "cli-key";
        QTest::newRow("last option wins") << QStringList{"--academy=https://a.example", "--academy=https://b.example"}
                                          << QStringList{} << "https://b.example"
                                          << "built-in-key";
        // An empty variable falls through to the default, unlike an empty --app-key= option, which
        // the last row expects to be an error.
        QTest::newRow("empty environment is unset")
            << QStringList{} << QStringList{"KAVIMPLUS_ACADEMY="} << "https://academy.example"
            << "built-in-key";
        QTest::newRow("trailing slash accepted")
            << QStringList{"--academy=https://cli.example/"} << QStringList{} << "https://cli.example"
            << "built-in-key";
        QTest::newRow("http on loopback v4")
            << QStringList{"--academy=http://127.0.0.1:8080"} << QStringList{} << "http://127.0.0.1:8080"
            << "built-in-key";
        // Plain http is accepted for other 127.x addresses too, not just 127.0.0.1.
        QTest::newRow("http on 127.x") << QStringList{"--academy=http://127.1.2.3"} << QStringList{}
                                       << "http://127.1.2.3"
                                       << "built-in-key";
        // The host comes back in lower case, so the expected text differs from the argument.
        QTest::newRow("http on localhost")
            << QStringList{"--academy=http://LOCALHOST:9000"} << QStringList{} << "http://localhost:9000"
            << "built-in-key";
        QTest::newRow("http on ::1") << QStringList{"--academy=http://[::1]:9000"} << QStringList{}
                                     << "http://[::1]:9000"
                                     << "built-in-key";
        QTest::newRow("http elsewhere refused")
            << QStringList{"--academy=http://academy.example"} << QStringList{} << "!https is required"
            << "";
        // The address comes from the environment here, which shows that the https rule holds for
        // that source as well as for the command line.
        QTest::newRow("http on a private address refused")
            << QStringList{} << QStringList{"KAVIMPLUS_ACADEMY=http://192.168.1.5"} << "!https is required"
            << "";
        // The whole host name has to match; a test for the prefix "localhost" would let this one
        // through.
        QTest::newRow("localhost look-alike refused")
            << QStringList{"--academy=http://localhost.evil.test"} << QStringList{} << "!https is required"
            << "";
        QTest::newRow("other scheme") << QStringList{"--academy=ftp://academy.example"} << QStringList{}
                                      << "!scheme must be https"
                                      << "";
        QTest::newRow("path not allowed")
            << QStringList{"--academy=https://academy.example/api/v1"} << QStringList{} << "!without a path"
            << "";
        // Without "://" the text parses as a relative path, leaving both scheme and host empty.
        QTest::newRow("no host") << QStringList{"--academy=academy.example"} << QStringList{}
                                 << "!expected scheme://host"
                                 << "";
        // User info is refused with the same message as a path, hence the expected "without a
        // path".
        QTest::newRow("credentials in the address")
            << QStringList{"--academy=https://u:p@academy.example"} << QStringList{} << "!without a path"
            << "";
        QTest::newRow("empty key") << QStringList{"--app-key="} << QStringList{} << "!application key is empty"
                                   << "";
    }
    void resolves()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, env);
        QFETCH(QString, academy);
        QFETCH(QString, appKey);
        QProcessEnvironment environment;
        // Section 0 is the name and everything from section 1 on is the value, so a value may
        // itself contain "=". "KAVIMPLUS_ACADEMY=" inserts the name with an empty value, which is
        // what the empty-environment row needs.
        for (const QString &entry : env)
            environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        RuntimeSettings out;
        // "KavimPlus" stands in the program name's place, ahead of the row's options, as in a real
        // argument list.
        const QString error =
            RuntimeSettings::resolve(QStringList{"KavimPlus"} + args, environment,
                                     QStringLiteral("https://academy.example"), QStringLiteral("built-in-key"), &out);
        // A refused row ends here: the part after "!" need only occur somewhere in the error, and
        // neither out nor the appKey column is compared.
        if (academy.startsWith(QLatin1Char('!'))) {
            QVERIFY2(error.contains(academy.mid(1)), qPrintable(error));
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(out.academy.toString(), academy);
        QCOMPARE(out.apiBase().toString(), academy + QStringLiteral("/api/v1"));
        QCOMPARE(out.appKey, appKey);
    }

    // The http address makes resolve fail while a key is present on the same command line. The
    // error must first be shown to be non-empty, because an empty one would pass the second check
    // without proving anything.
    void errorNeverShowsTheKey()
    {
        RuntimeSettings out;
        const QString error =
            RuntimeSettings::resolve({"KavimPlus", "--academy=http://academy.example", "--app-key=s3cr3t"}, {},
                                     QStringLiteral("https://a.example"), QStringLiteral("k"), &out);
        QVERIFY(!error.isEmpty());
        QVERIFY(!error.contains(QStringLiteral("s3cr3t")));
    }
};

QTEST_GUILESS_MAIN(TestRuntimeSettings)
#include "tst_runtime_settings.moc"
