// The demo academy's home read through the home controller in both
// languages: every section type drawn, none left out for items that do not
// read, texts in the language asked for, and pictures that are PNGs.
#include "services/session_fixture.h"

#include "demo_academy/demo_academy.h"
#include "modules/home/home_controller.h"
#include "services/settings_service.h"
#include "support/await.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

using kp::academy::DemoAcademy;

// Gives the test a server that already answers as the demo academy. The member is built after the
// base class and before the constructor body, so the academy is in place on server() when
// addAuth() and the settings service follow.
struct Demo : session::Fixture {
    DemoAcademy academy{server()};
    kp::SettingsService *settings = nullptr;
    Demo()
    {
        addAuth();
        settings = kp::ServiceRegistry::put(new kp::SettingsService(storage));
    }
};

// Downloads url and reads it strictly as a PNG. A request that does not finish within the wait, or
// a body in another format, gives a null image, which the caller checks for.
QImage fetchPicture(const QString &url)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }))
        return {};
    QImage image;
    image.loadFromData(reply->readAll(), "PNG");
    reply->deleteLater();
    return image;
}

} // namespace

class TestDemoHome : public QObject {
    Q_OBJECT
private slots:
    void everyTypeInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("arabicTitles");
        QTest::newRow("Arabic") << "ar" << true;
        QTest::newRow("English") << "en" << false;
    }
    void everyTypeInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(bool, arabicTitles);
        Demo d;
        // The locale is stored before the controller exists, so its first load already asks in the
        // row's language.
        kp::test::await(d.settings->setLocale(language));
        kp::HomeController c;
        c.initialize();
        QVERIFY(QTest::qWaitFor([&c] { return !c.isLoading(); }));
        QVERIFY(c.errorText().isEmpty());
        QSet<QString> types;
        for (const kp::HomeBlock &b : c.sections()) {
            QVERIFY2(!b.type.isEmpty(), "a demo section did not read");
            types.insert(b.type);
        }
        // The set folds repeated types into one entry, so this counts distinct types: two sections
        // of one type add 1.
        QCOMPARE(types.size(), 20);
        const kp::HomeBlock &hero = c.sections().first();
        QCOMPARE(hero.type, QStringLiteral("hero"));
        // One character from the Arabic block is enough for a match, so the English title must
        // hold none at all.
        static const QRegularExpression arabicLetters(QStringLiteral("[\u0600-\u06FF]"));
        QCOMPARE(hero.title->contains(arabicLetters), arabicTitles);
        // The rails are full and their pictures are real.
        for (const kp::HomeBlock &b : c.sections())
            if (b.type.endsWith(QLatin1String("_courses")) || b.type == QLatin1String("bundles"))
                QVERIFY2(!b.items.isEmpty(), qPrintable(b.type));
        const auto banner = std::find_if(c.sections().begin(), c.sections().end(),
                                         [](const kp::HomeBlock &b) { return b.type == QLatin1String("banner"); });
        // Has to pass before banner is read, as the end iterator points at no section.
        QVERIFY(banner != c.sections().end());
        const QImage picture = fetchPicture(banner->extra.value(QStringLiteral("image")).toString());
        QVERIFY(!picture.isNull());
        // A banner is wider than it is high; a square picture fails too.
        QVERIFY(picture.width() > picture.height());
    }
};

QTEST_MAIN(TestDemoHome)
#include "tst_demo_home.moc"
