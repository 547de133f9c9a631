#include "fixture.h"

#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"

#include <QScopeGuard>
#include <QtTest>

#include <stdexcept>

using fixture::delayedFailure;
using fixture::delayedReply;

namespace {

// What the bodies after the awaits did; lives outside every owner so a test
// can read it after the owner is gone.
struct Trace {
    int valuesStored = 0;
    int failuresCaught = 0;
    int bodiesFinished = 0;
    QStringList reported;
};
Trace trace;

// A controller with the load step every screen has: flags, an awaited reply,
// the result or the error stored on `this`.
class LoadController : public kp::Controller {
    Q_OBJECT
public:
    bool loading = false;
    int value = 0;
    QString error;
    bool failReply = false;
    int replyMs = 40;

    QCoro::Task<> load()
    {
        loading = true;
        try {
            // (No ?: of two tasks inside co_await: g++ 12 destroys the frame twice.)
            QCoro::Task<int> reply;
            if (failReply)
                reply = delayedFailure(replyMs, "malformed reply");
            else
                reply = delayedReply(replyMs, 7);
            const int v = co_await kp::guard(this, std::move(reply));
            value = v; // touches `this`: must never run once closed
            ++trace.valuesStored;
        } catch (const std::runtime_error &e) {
            error = QString::fromUtf8(e.what());
            ++trace.failuresCaught;
        }
        loading = false;
        ++trace.bodiesFinished;
    }

    // Two levels: the outer body must stop too when the inner await is abandoned.
    QCoro::Task<int> fetch() { co_return co_await kp::guard(this, delayedReply(replyMs, 3)); }
    QCoro::Task<> loadNested()
    {
        const int v = co_await fetch();
        value = v;
        ++trace.valuesStored;
    }

    // A failure the body does not catch: goes to the root and onFailure.
    QCoro::Task<> loadUncaught()
    {
        loading = true;
        const int v = co_await kp::guard(this, delayedFailure(replyMs, "FormatError: \"id\" is not a number"));
        value = v;
        loading = false;
    }

    // A list that drops superseded replies.
    kp::Generation generation;
    QList<int> applied;
    QCoro::Task<> loadPage(int ms, int page)
    {
        const int v = co_await kp::guard(this, generation.next(), delayedReply(ms, page));
        applied << v;
    }

protected:
    void onInit() override
    {
        if (route().path == QLatin1String("/load"))
            launch(load());
    }
    void onFailure(const std::exception &failure) override
    {
        loading = false;
        trace.reported << QString::fromUtf8(failure.what());
    }
};

// Default onFailure, for the toast it shows.
class PlainController : public kp::Controller {
    Q_OBJECT
public:
    QCoro::Task<> run() { co_await kp::guard(this, delayedFailure(10, "bad")); }
};

} // namespace

class TestLifetime : public QObject {
    Q_OBJECT
private slots:
    void init() { trace = Trace(); }
    void cleanup()
    {
        kp::setFailureHandler({});
        kp::ServiceRegistry::resetForTests();
        fixture::flushDeletes();
    }

    // What runs after the await, by how the reply ends and what became of
    // the owner meanwhile.
    void guardedAwait_data()
    {
        QTest::addColumn<bool>("failReply");
        QTest::addColumn<QString>("owner"); // alive | closed | deleted
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("caught");
        QTest::addColumn<int>("finished");
        QTest::newRow("reply, alive") << false << "alive" << 1 << 0 << 1;
        QTest::newRow("failure, alive") << true << "alive" << 0 << 1 << 1;
        QTest::newRow("reply, closed") << false << "closed" << 0 << 0 << 0;
        QTest::newRow("failure, closed") << true << "closed" << 0 << 0 << 0;
        QTest::newRow("reply, deleted") << false << "deleted" << 0 << 0 << 0;
        QTest::newRow("failure, deleted") << true << "deleted" << 0 << 0 << 0;
    }
    void guardedAwait()
    {
        QFETCH(bool, failReply);
        QFETCH(QString, owner);
        QFETCH(int, stored);
        QFETCH(int, caught);
        QFETCH(int, finished);

        const fixture::RepliesLanded landed;
        auto *c = new LoadController;
        c->failReply = failReply;
        c->initialize();
        c->launch(c->load());
        QVERIFY(c->loading);
        if (owner == QLatin1String("closed"))
            c->close();
        else if (owner == QLatin1String("deleted"))
            delete c;
        QVERIFY(landed.waitFor(1));
        QCOMPARE(trace.valuesStored, stored);
        QCOMPARE(trace.failuresCaught, caught);
        QCOMPARE(trace.bodiesFinished, finished);
        QVERIFY(trace.reported.isEmpty());
        if (owner != QLatin1String("deleted")) {
            if (owner == QLatin1String("alive")) {
                QVERIFY(!c->loading);
                QCOMPARE(c->value, failReply ? 0 : 7);
                QCOMPARE(c->error, failReply ? QStringLiteral("malformed reply") : QString());
            } else {
                QVERIFY(c->loading); // untouched after close
            }
            delete c;
        }
    }

    // The case every screen meets: its route closes while its request is in
    // flight. Nothing after the await runs; the controller is gone.
    void routeClosedWhileRequestInFlight_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back") << "back";
        QTest::newRow("replace") << "replace";
        QTest::newRow("clear and open") << "clear";
        QTest::newRow("open until") << "until";
    }
    void routeClosedWhileRequestInFlight()
    {
        QFETCH(QString, how);
        const fixture::RepliesLanded landed;
        kp::Router router;
        QPointer<LoadController> controller;
        router.addRoute(QStringLiteral("/home"), QUrl());
        router.addRoute(QStringLiteral("/load"), QUrl(), [&controller](const kp::Route &) {
            controller = new LoadController;
            return controller.data();
        });
        router.open(QStringLiteral("/home"));
        router.open(QStringLiteral("/load"));
        QVERIFY(controller && controller->loading);

        if (how == QLatin1String("back"))
            router.back();
        else if (how == QLatin1String("replace"))
            router.replace(QStringLiteral("/home"));
        else if (how == QLatin1String("clear"))
            router.clearAndOpen(QStringLiteral("/home"));
        else
            router.openUntil(QStringLiteral("/home"), QStringLiteral("/home"));
        QTRY_VERIFY(controller.isNull()); // deleted on the next turn
        QVERIFY(landed.waitFor(1));       // the reply lands
        QCOMPARE(trace.valuesStored, 0);
        QCOMPARE(trace.bodiesFinished, 0);
        QVERIFY(trace.reported.isEmpty());
    }

    void nestedAwaitStopsEveryLevel()
    {
        const fixture::RepliesLanded landed;
        auto *c = new LoadController;
        c->launch(c->loadNested());
        c->close();
        QVERIFY(landed.waitFor(1));
        QCOMPARE(trace.valuesStored, 0);
        delete c;

        auto *alive = new LoadController;
        alive->launch(alive->loadNested());
        QTRY_COMPARE(trace.valuesStored, 1);
        QCOMPARE(alive->value, 3);
        delete alive;
    }

    // Abandoned passes through a catch of std::exception.
    void abandonedIsNotAStdException()
    {
        QObject owner;
        bool caughtStd = false;
        bool abandoned = false;
        auto body = [](QObject *o, bool *std, bool *ab) -> QCoro::Task<> {
            try {
                try {
                    co_await kp::guard(o, delayedReply(10, 1));
                } catch (const std::exception &) {
                    *std = true;
                }
            } catch (const kp::Abandoned &a) {
                *ab = a.reason == kp::Abandoned::OwnerGone;
            }
        };
        const fixture::RepliesLanded landed;
        auto *doomed = new QObject;
        body(doomed, &caughtStd, &abandoned);
        delete doomed;
        QVERIFY(landed.waitFor(1));
        QVERIFY(!caughtStd);
        QVERIFY(abandoned);
    }

    // An uncaught failure reaches onFailure of the live owner, never the
    // event loop; a dead owner hears nothing.
    void launchReportsFailures()
    {
        auto *c = new LoadController;
        c->launch(c->loadUncaught());
        QTRY_COMPARE(trace.reported.size(), 1);
        QCOMPARE(trace.reported.first(), QStringLiteral("FormatError: \"id\" is not a number"));
        QVERIFY(!c->loading);

        const fixture::RepliesLanded landed;
        auto *closed = new LoadController;
        closed->launch(closed->loadUncaught());
        closed->close();
        QVERIFY(landed.waitFor(1));
        QCOMPARE(trace.reported.size(), 1);
        delete c;
        delete closed;
    }

    // Owners that are not controllers report through the failure handler.
    void launchReportsToHandler()
    {
        QObject owner;
        QStringList seen;
        kp::setFailureHandler([&](QObject *o, const std::exception &e) {
            QCOMPARE(o, &owner);
            seen << QString::fromUtf8(e.what());
        });
        kp::launch(&owner, delayedFailure(10, "boom"));
        // A failure thrown before the first suspension is caught as well.
        kp::launch(&owner, []() -> QCoro::Task<> {
            throw std::logic_error("at once");
            co_return;
        }());
        QCOMPARE(seen, (QStringList{"at once"}));
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), QStringLiteral("boom"));
        // A throwing handler is contained too.
        kp::setFailureHandler([](QObject *, const std::exception &) { throw std::runtime_error("handler"); });
        const fixture::RepliesLanded landed;
        kp::launch(&owner, delayedFailure(5, "again"));
        QVERIFY(landed.waitFor(1));
    }

    // The default onFailure shows the generic red toast, only while current.
    void defaultFailureShowsToast()
    {
        auto *overlays = kp::ServiceRegistry::put(new kp::Overlays);
        auto *c = new PlainController;
        c->launch(c->run());
        QTRY_VERIFY(overlays->isToastVisible());
        QVERIFY(overlays->isToastError());
        QCOMPARE(overlays->toastText(), QStringLiteral("Something went wrong"));
        delete c;
    }

    // Only the reply of the newest load is applied.
    void supersededRepliesAreDropped()
    {
        const fixture::RepliesLanded landed;
        LoadController c;
        c.launch(c.loadPage(60, 1)); // slow first load
        c.launch(c.loadPage(10, 2)); // the filter changed
        QTRY_COMPARE(c.applied, (QList<int>{2}));
        QVERIFY(landed.waitFor(2)); // the slow one too
        QCOMPARE(c.applied, (QList<int>{2}));

        c.launch(c.loadPage(10, 3));
        c.generation.invalidate(); // e.g. sign-out: drop what is in flight
        QVERIFY(landed.waitFor(3));
        QCOMPARE(c.applied, (QList<int>{2}));
        QVERIFY(trace.reported.isEmpty());
    }

    void deferredResolvesOnce()
    {
        kp::Deferred<int> d;
        QList<int> got;
        auto wait = [](kp::Deferred<int> deferred, QList<int> *out) -> QCoro::Task<> {
            out->append(co_await deferred);
        };
        wait(d, &got);
        wait(d, &got);
        QVERIFY(got.isEmpty());
        d.resolve(4);
        d.resolve(5);
        QCOMPARE(got, (QList<int>{4, 4}));
        wait(d, &got); // already resolved: at once
        QCOMPARE(got, (QList<int>{4, 4, 4}));
    }

    void sleepAtLeastEndsWithItsContext_data()
    {
        QTest::addColumn<bool>("withContext");
        QTest::addColumn<bool>("deleteContext");
        QTest::addColumn<int>("ms");
        QTest::newRow("no context") << false << false << 150;
        QTest::newRow("context kept") << true << false << 150;
        QTest::newRow("context deleted") << true << true << 60000;
    }
    // The minimum holds while the context lives; once it is deleted the wait
    // ends there and then (no event loop may follow at the process's end),
    // and the waiting frame is freed rather than left suspended.
    void sleepAtLeastEndsWithItsContext()
    {
        QFETCH(bool, withContext);
        QFETCH(bool, deleteContext);
        QFETCH(int, ms);
        auto context = std::make_unique<QObject>();
        const QObject *given = withContext ? context.get() : nullptr;
        bool unwound = false;
        QElapsedTimer clock;
        clock.start();
        const auto sleeper = [&]() -> QCoro::Task<> {
            const auto done = qScopeGuard([&] { unwound = true; });
            co_await kp::sleepAtLeast(std::chrono::milliseconds(ms), given);
        };
        QCoro::Task<> task = sleeper();
        QVERIFY(!unwound);
        if (deleteContext) {
            context.reset();
            QVERIFY(unwound);
        } else {
            QVERIFY(QTest::qWaitFor([&] { return unwound; }));
            QVERIFY(clock.elapsed() >= ms);
        }
        QVERIFY(task.isReady());
    }
};

QTEST_GUILESS_MAIN(TestLifetime)
#include "tst_lifetime.moc"
