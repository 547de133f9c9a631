// The public instructors' screens in a real window with their controllers:
// a profile with and without its title, biography and website (the stat
// tile shows the server's count, the heading the list's length), and the
// grid's cards. The looks pass walks both screens over the demo academy, in
// Arabic and English, light and dark, saved as PNGs when KP_SHOT_DIR is set.
// QML warnings fail the test.
#include "people_paths_fixture.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"

#include <QQuickItem>

#include <QtTest>
#include <algorithm>

using namespace people_test;
using Screen = kp::test::ScreenHarness;

namespace {

QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}

} // namespace

class TestInstructorScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void profileShowsWhatItHas_data();
    void profileShowsWhatItHas();
    void gridCards();
    void looks_data();
    void looks();
};

void TestInstructorScreens::profileShowsWhatItHas_data()
{
    QTest::addColumn<bool>("bare");
    QTest::newRow("without title, biography or website") << true;
    QTest::newRow("with all three") << false;
}

void TestInstructorScreens::profileShowsWhatItHas()
{
    QFETCH(bool, bare);
    Fixture f;
    Json profile = instructorJson(17);
    if (bare) {
        profile.erase("title");
    } else {
        profile["bio"] = "Twelve years of closing books.";
        profile["website"] = "https://teacher.example.com";
    }
    profile["courses"] = Json::array({courseJson(1), courseJson(2), courseJson(3)});
    f.server().on("GET", "/api/v1/instructors/17", Reply::ok(profile));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::InstructorProfileController>("/instructors/detail", QStringLiteral("17"));
    Screen s(QStringLiteral("discovery/InstructorProfilePage.qml"), c, {900, 1200});
    QVERIFY(Fixture::waitFor([&] { return s.shows("instructorName"); }));
    QCOMPARE(textOf(s.item("instructorTitle")), bare ? QStringLiteral("Instructor") : QStringLiteral("CPA"));
    QCOMPARE(s.shows("instructorAboutHeading"), !bare);
    QCOMPARE(s.shows("instructorBiography"), !bare);
    QCOMPARE(s.shows("instructorWebsite"), !bare);
    QVERIFY(s.shows("bookSessionButton"));
    // The server's count in the tile, the list's length in the heading.
    QCOMPARE(textOf(kp::test::findItem(s.item("instructorCoursesStat"), QStringLiteral("statValue"))),
             QStringLiteral("12"));
    QCOMPARE(textOf(s.item("instructorCoursesHeading")), QStringLiteral("Courses (3)"));
    QVERIFY(s.shows("instructorCourse2"));
    QVERIFY(!s.item("instructorCourse3"));
    if (!bare) {
        s.click(s.item("instructorWebsite"));
        QCOMPARE(f.launcher->opened, QStringList{QStringLiteral("https://teacher.example.com")});
    }
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A card without a title says "Instructor"; its count is the server's; a
// tap opens the profile.
void TestInstructorScreens::gridCards()
{
    Fixture f;
    Json page = instructorsPage(9, 2, 1, 1);
    page["data"][1].erase("title");
    page["data"][1]["courses_count"] = 1;
    f.server().on("GET", "/api/v1/instructors", Reply::ok(page));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::InstructorsController>("/instructors");
    Screen s(QStringLiteral("discovery/InstructorsPage.qml"), c, {700, 900});
    QVERIFY(Fixture::waitFor([&] { return s.shows("instructorCard1"); }));
    QQuickItem *second = s.item("instructorCard1");
    QCOMPARE(textOf(kp::test::findItem(second, QStringLiteral("instructorCardTitle"))), QStringLiteral("Instructor"));
    QCOMPARE(textOf(kp::test::findItem(second, QStringLiteral("instructorCardCourses"))), QStringLiteral("1 course"));
    // Two columns in 700: the second card beside the first, 0.8 wide to high.
    QQuickItem *first = s.item("instructorCard0");
    const QPointF a = first->mapToScene(QPointF(0, 0));
    const QPointF b = second->mapToScene(QPointF(0, 0));
    QCOMPARE(a.y(), b.y());
    QVERIFY(a.x() != b.x());
    QVERIFY(qAbs(first->width() / first->height() - 0.8) < 0.01);
    s.click(second);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/instructors/detail"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestInstructorScreens::looks_data()
{
    kp::test::addLookRows();
}

void TestInstructorScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    const QString tag = language + QLatin1Char('_') + theme;
    const auto allReady = [](const QList<QQuickItem *> &images) {
        return std::all_of(images.cbegin(), images.cend(),
                           [](QQuickItem *i) { return i->property("display").toString() == QLatin1String("ready"); });
    };
    {
        auto *c = f.open<kp::InstructorsController>("/instructors");
        Screen s(QStringLiteral("discovery/InstructorsPage.qml"), c, {1000, 800});
        // Both pages: the first two fit, so the grid asks for the rest.
        QVERIFY(Fixture::waitFor([&] { return s.shows("instructorCard3"); }));
        QVERIFY(Fixture::waitFor([&] { return allReady(s.all(QStringLiteral("avatarImage"))); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("instructors_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        c->openInstructor(3);
    }
    {
        auto *c = qobject_cast<kp::InstructorProfileController *>(f.router->currentController());
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/InstructorProfilePage.qml"), c, {900, 1100});
        QVERIFY(Fixture::waitFor([&] { return s.shows("instructorCourse0"); }));
        QVERIFY(s.shows("instructorWebsite"));
        QVERIFY(s.shows("instructorBiography"));
        QVERIFY(Fixture::waitFor([&] {
            return allReady(s.all(QStringLiteral("courseTileImage"))) && allReady(s.all(QStringLiteral("avatarImage")));
        }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("instructor_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

QTEST_MAIN(TestInstructorScreens)
#include "tst_instructor_screens.moc"
