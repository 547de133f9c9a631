// The learning paths' screens in a real window with their controllers: the
// steps of a path (checks on done courses, numbers on the rest, no line
// under the last) with its progress bar, and the list's cards with at most
// four course pictures and the server's count. The looks pass walks both
// screens over the demo academy signed in, in Arabic and English, light and
// dark, saved as PNGs when KP_SHOT_DIR is set. QML warnings fail the test.
#include "people_paths_fixture.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"

#include <QQuickItem>

#include <QtTest>
#include <algorithm>
#include <functional>

using namespace people_test;
using Screen = kp::test::ScreenHarness;

namespace {

// The visible items of that name under `root`.
QList<QQuickItem *> within(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        if (!i->isVisible())
            return;
        if (i->objectName() == name)
            out << i;
        for (QQuickItem *child : i->childItems())
            walk(child);
    };
    if (root)
        walk(root);
    return out;
}

Json pathWith(Json courses, int count)
{
    return Json{{"title", "Tax specialist"},
                {"slug", "tax-specialist"},
                {"description", "<p>VAT and zakat.</p>"},
                {"courses_count", count},
                {"courses", std::move(courses)}};
}

} // namespace

class TestPathScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void stepsShowProgress();
    void cardsShowUpToFourCourses();
    void looks_data();
    void looks();
};

// 100, 99, none, 100 and 0: checks on the first and fourth, 2, 3 and 5 on
// the others, "2/5 done" and the bar at 0.4.
void TestPathScreens::stepsShowProgress()
{
    Fixture f(true);
    Json courses =
        Json::array({courseJson(1, 100), courseJson(2, 99), courseJson(3), courseJson(4, 100), courseJson(5, 0)});
    f.server().on("GET", "/api/v1/learning-paths/tax-specialist", Reply::ok(pathWith(courses, 9)));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::PathDetailController>("/path", QStringLiteral("tax-specialist"));
    Screen s(QStringLiteral("discovery/PathDetailPage.qml"), c, {900, 1400});
    QVERIFY(Fixture::waitFor([&] { return s.shows("pathStep4"); }));
    const QList<bool> checked{true, false, false, true, false};
    for (int i = 0; i < 5; ++i) {
        QQuickItem *step = s.item(QStringLiteral("pathStep%1").arg(i));
        QCOMPARE(within(step, QStringLiteral("stepCheck")).size(), checked.at(i) ? 1 : 0);
        const QList<QQuickItem *> number = within(step, QStringLiteral("stepNumber"));
        QCOMPARE(number.size(), checked.at(i) ? 0 : 1);
        if (!checked.at(i))
            QCOMPARE(number.first()->property("text").toString(), QString::number(i + 1));
        QCOMPARE(within(step, QStringLiteral("stepConnector")).size(), i < 4 ? 1 : 0);
    }
    QCOMPARE(s.item("pathProgressText")->property("text").toString(), QStringLiteral("2/5 done"));
    const qreal track = s.item("pathProgressTrack")->width();
    QVERIFY(track > 0);
    QVERIFY(qAbs(s.item("pathProgressBar")->width() / track - 0.4) < 0.001);
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Seven courses give four pictures; none give none, and the badge still
// shows the server's count.
void TestPathScreens::cardsShowUpToFourCourses()
{
    Fixture f;
    Json seven = Json::array();
    for (int i = 1; i <= 7; ++i)
        seven.push_back(courseJson(i));
    Json items = Json::array({pathWith(seven, 7), pathWith(Json::array(), 5)});
    items[1]["slug"] = "empty";
    f.server().on(
        "GET", "/api/v1/learning-paths",
        Reply::ok(Json{{"data", items}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", 2}}}}));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::PathsController>("/paths");
    Screen s(QStringLiteral("discovery/PathsPage.qml"), c, {900, 1200});
    QVERIFY(Fixture::waitFor([&] { return s.shows("pathCard1"); }));
    QCOMPARE(within(s.item("pathCard0"), QStringLiteral("pathCardFace")).size(), 4);
    QCOMPARE(within(s.item("pathCard1"), QStringLiteral("pathCardFace")).size(), 0);
    QCOMPARE(kp::test::findItem(s.item("pathCard1"), QStringLiteral("pathCardCount"))->property("label").toString(),
             QStringLiteral("5 courses"));
    QCOMPARE(kp::test::findItem(s.item("pathCard0"), QStringLiteral("pathCardPreview"))->property("text").toString(),
             QStringLiteral("VAT and zakat."));
    s.click(s.item("pathCard1"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/path"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPathScreens::looks_data()
{
    kp::test::addLookRows();
}

void TestPathScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    const kp::SignInResult signedIn =
        kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                   QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
    kp::test::await(f.storage->setToken(signedIn.token));
    const QString tag = language + QLatin1Char('_') + theme;
    const auto allReady = [](const QList<QQuickItem *> &images) {
        return !images.isEmpty() && std::all_of(images.cbegin(), images.cend(), [](QQuickItem *i) {
            return i->property("display").toString() == QLatin1String("ready");
        });
    };
    {
        auto *c = f.open<kp::PathsController>("/paths");
        Screen s(QStringLiteral("discovery/PathsPage.qml"), c, {900, 1100});
        QVERIFY(Fixture::waitFor([&] { return s.shows("pathCard1"); }));
        QVERIFY(Fixture::waitFor([&] { return allReady(s.all(QStringLiteral("pathCardImage"))); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("paths_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        c->openPath(0);
    }
    {
        auto *c = qobject_cast<kp::PathDetailController *>(f.router->currentController());
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/PathDetailPage.qml"), c, {900, 1200});
        QVERIFY(Fixture::waitFor([&] { return s.shows("pathStep5"); }));
        // The demo user's progress: 100, 100, 99, 0 and two not begun.
        QCOMPARE(c->doneCount(), 2);
        QCOMPARE(c->totalCount(), 6);
        QVERIFY(Fixture::waitFor([&] { return allReady(s.all(QStringLiteral("courseTileImage"))); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("path_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

QTEST_MAIN(TestPathScreens)
#include "tst_path_screens.moc"
