// The public instructors over the fake academy: the profile's id from the
// route, the profile read once into its instructor and courses, booking a
// session behind sign-in, the website, the grid's columns, and the list's
// next page (one at a time, dropped by a reload).
#include "people_paths_fixture.h"

#include <QtTest>

using namespace people_test;

class TestInstructorController : public QObject {
    Q_OBJECT
private slots:
    void profileIdFromTheRoute_data();
    void profileIdFromTheRoute();
    void bookSessionAsksSignInFirst_data();
    void bookSessionAsksSignInFirst();
    void websiteOpensInTheBrowser();
    void gridColumns_data();
    void gridColumns();
    void nextPageOnceAndDroppedByReload();
};

// "17" and 17 load the same profile; anything else asks for instructor 0,
// and the server's refusal is the error.
void TestInstructorController::profileIdFromTheRoute_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<qint64>("id");
    QTest::newRow("text") << QVariant(QStringLiteral("17")) << qint64(17);
    QTest::newRow("integer") << QVariant(17) << qint64(17);
    QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << qint64(0);
}

void TestInstructorController::profileIdFromTheRoute()
{
    QFETCH(QVariant, argument);
    QFETCH(qint64, id);
    Fixture f;
    Json profile = instructorJson(17);
    profile["courses"] = Json::array({courseJson(1), courseJson(2), courseJson(3)});
    f.server().on("GET", "/api/v1/instructors/17", Reply::ok(profile));
    auto *c = f.open<kp::InstructorProfileController>("/instructors/detail", argument);
    QVERIFY(c);
    QCOMPARE(c->instructorId(), id);
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/instructors/%1").arg(id)).size(), 1);
    QCOMPARE(c->hasProfile(), id == 17);
    if (id != 17) {
        QCOMPARE(c->errorText(), QStringLiteral("Not found."));
        QVERIFY(!c->instructorVariant().isValid());
        return;
    }
    // The server's count stays beside the list's own length.
    QCOMPARE(c->instructor()->name, QStringLiteral("Teacher 17"));
    QCOMPARE(c->instructor()->coursesCount, 12);
    QCOMPARE(c->courses().size(), 3);
    QCOMPARE(c->courses().at(2).slug, QStringLiteral("course-3"));
    QCOMPARE(c->errorText(), QString());
}

// A guest is sent to sign in with the booking's message; "/bookings" opens
// only for someone signed in, with the instructor's id.
void TestInstructorController::bookSessionAsksSignInFirst_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("guest") << false;
    QTest::newRow("signed in") << true;
}

void TestInstructorController::bookSessionAsksSignInFirst()
{
    QFETCH(bool, signedIn);
    Fixture f(signedIn);
    f.server().on("GET", "/api/v1/instructors/17", Reply::ok(instructorJson(17)));
    auto *c = f.open<kp::InstructorProfileController>("/instructors/detail", QStringLiteral("17"));
    QVERIFY(Fixture::waitFor([&] { return c->hasProfile(); }));
    const int depth = f.router->depth();
    c->bookSession();
    QCOMPARE(f.router->depth(), depth + 1);
    if (!signedIn) {
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
        QCOMPARE(f.router->currentArguments().toMap().value(QStringLiteral("message")).toString(),
                 QStringLiteral("Sign in to book a session"));
        return;
    }
    QCOMPARE(f.router->currentPath(), QStringLiteral("/bookings"));
    const QVariant argument = f.router->currentArguments();
    QCOMPARE(argument.metaType().id(), QMetaType::LongLong);
    QCOMPARE(argument.toLongLong(), 17);
}

void TestInstructorController::websiteOpensInTheBrowser()
{
    Fixture f;
    Json profile = instructorJson(9);
    profile["website"] = "https://nora.example.com";
    f.server().on("GET", "/api/v1/instructors/9", Reply::ok(profile));
    auto *c = f.open<kp::InstructorProfileController>("/instructors/detail", 9);
    c->openWebsite(); // nothing before the profile
    QVERIFY(f.launcher->asked.isEmpty());
    QVERIFY(Fixture::waitFor([&] { return c->hasProfile(); }));
    c->openWebsite();
    QCOMPARE(f.launcher->opened, QStringList{QStringLiteral("https://nora.example.com")});
}

void TestInstructorController::gridColumns_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("700 wide") << qreal(700) << 2;
    QTest::newRow("1400 wide") << qreal(1400) << 5;
    QTest::newRow("very wide") << qreal(3000) << 6;
    QTest::newRow("narrow") << qreal(300) << 2;
}

void TestInstructorController::gridColumns()
{
    QFETCH(qreal, width);
    QFETCH(int, columns);
    QCOMPARE(kp::InstructorsController::gridColumns(width), columns);
}

// Two scroll triggers while page 2 is on its way send one request; a
// reload meanwhile drops that page, and the list opens a row's profile.
void TestInstructorController::nextPageOnceAndDroppedByReload()
{
    Fixture f;
    f.server().on("GET", "/api/v1/instructors", [](const Request &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        return Reply::ok(instructorsPage(page * 10, 2, page, 2)).after(std::chrono::milliseconds(page > 1 ? 200 : 0));
    });
    auto *c = f.open<kp::InstructorsController>("/instructors");
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::RepliesSeen replies(f.client);
    c->nextPage();
    c->nextPage();
    QVERIFY(c->isLoadingMore());
    kp::test::await(c->load());
    QVERIFY(!c->isLoadingMore());
    QVERIFY(replies.waitFor(2));
    QCOMPARE(f.pagesAsked(), QList<int>({1, 2, 1}));
    QCOMPARE(c->instructors().size(), 2);
    QCOMPARE(c->pagination().currentPage, 1);

    c->openInstructor(1);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/instructors/detail"));
    auto *profile = qobject_cast<kp::InstructorProfileController *>(f.router->currentController());
    QVERIFY(profile);
    QCOMPARE(profile->instructorId(), 11);
}

QTEST_MAIN(TestInstructorController)
#include "tst_instructor_controller.moc"
