// The demo academy's shelf through the tab's and the screens' controllers:
// courses not started, under way, completed and one taken offline, in step
// with the demo learner's figures; two test series; notes of two courses
// and one of none, grouped; bookmarks, one removed for good.
#include "services/session_fixture.h"

#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"
#include "modules/learning/bookmarks_controller.h"
#include "modules/learning/my_learning_controller.h"
#include "modules/learning/notes_controller.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

using kp::academy::DemoAcademy;
using kp::test::await;

// Signs the demo learner in to a demo academy on the fixture's own server, then reads the shelf,
// notes and bookmarks through the controllers the app uses. A Demo must be built first, because
// its constructor signs in and adds the routes; after that a test either creates a controller
// itself or gets one from the router through open(). The expected figures are the academy's seeded
// data, so a change there has to be matched here.
class TestDemoMyLearning : public QObject {
    Q_OBJECT

    struct Demo : session::Fixture {
        DemoAcademy academy{server()};
        Demo()
        {
            addAuth();
            await(auth->loadConfig());
            kp::AuthRepository repository;
            await(auth->signIn(await(repository.login(QString::fromLatin1(DemoAcademy::kDemoEmail),
                                                      QString::fromLatin1(DemoAcademy::kDemoPassword)))));
            // The tests use only the controller the router makes from the factory, so the page
            // address is a placeholder.
            const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
            router->addRoute(QStringLiteral("/notes"), none, &kp::makeNotesController);
            router->addRoute(QStringLiteral("/bookmarks"), none, &kp::makeBookmarksController);
        }
        bool idle()
        {
            // Replies are children of their access manager until they are deleted, so an empty
            // list means that no request is running and none is waiting for cleanup.
            auto *http = client->findChild<QNetworkAccessManager *>();
            return QTest::qWaitFor([http] { return http->findChildren<QNetworkReply *>().isEmpty(); });
        }
        // Gives null when the current controller is of another type or is still loading when the
        // wait runs out, so callers check the result before using it.
        template <typename C> C *open(const QString &route)
        {
            router->open(route);
            auto *c = qobject_cast<C *>(router->currentController());
            return c && QTest::qWaitFor([c] { return !c->isLoading(); }) ? c : nullptr;
        }
    };

private slots:
    void shelf()
    {
        Demo d;
        QVERIFY(d.auth->module(QStringLiteral("test_series")));
        kp::MyLearningController c;
        c.initialize();
        QVERIFY(QTest::qWaitFor([&] { return c.isLoaded(); }));
        QVERIFY(d.idle());
        QVERIFY(c.errorText().isEmpty());
        QList<qint64> progress;
        int unavailable = 0;
        for (const kp::Course &course : c.courses()) {
            // A course without progress counts as -1, so it cannot pass for one that stands at 0.
            progress << course.progress.value_or(-1);
            unavailable += course.isAvailable == false ? 1 : 0;
            QVERIFY(!course.isTestSeries());
        }
        QCOMPARE(progress, (QList<qint64>{40, 0, 100, 60}));
        QCOMPARE(unavailable, 1);
        // The learner's own figures agree with the shelf.
        const kp::Json &stats = d.auth->user()->stats;
        // A missing figure reads as 0 and so cannot match a shelf that has courses.
        QCOMPARE(stats.value("courses", 0), c.courseCount());
        QCOMPARE(stats.value("completed", 0), c.completedCount());
        QCOMPARE(c.testSeries().size(), 2);
        QVERIFY(c.testSeries().first().bestScore && c.testSeries().last().attempted == 0);
    }

    void notesAndBookmarks()
    {
        Demo d;
        auto *notes = d.open<kp::NotesController>(QStringLiteral("/notes"));
        QVERIFY(notes);
        // Only the entry that opens a group adds its name, so four notes give three names, and a
        // group split in two would show up twice.
        QStringList groups;
        for (const kp::NoteEntry &e : notes->entries())
            if (e.firstInGroup)
                groups << e.group;
        QCOMPARE(groups, (QStringList{"محاسبة التكاليف", "المحاسبة المالية ١٠١", kp::tr(QStringLiteral("Other"))}));
        QCOMPARE(notes->entries().size(), 4);

        auto *bookmarks = d.open<kp::BookmarksController>(QStringLiteral("/bookmarks"));
        QVERIFY(bookmarks);
        QCOMPARE(bookmarks->entries().size(), 3);
        await(bookmarks->remove(bookmarks->entries().first().key));
        QCOMPARE(bookmarks->entries().size(), 2);
        // Loading again asks the academy, so the count of 2 is no longer just the controller's own
        // list after the removal.
        await(bookmarks->load());
        QCOMPARE(bookmarks->entries().size(), 2);
    }
};

QTEST_MAIN(TestDemoMyLearning)
#include "tst_demo_my_learning.moc"
