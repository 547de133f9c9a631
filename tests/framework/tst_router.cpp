/*
 * Drives kp::Router without a window and checks the stack, the controllers and the awaited results
 * after scripted navigation. Table-driven cases hold a short script that run() turns into router
 * calls, and describe() turns the resulting stack back into text to compare. Controllers come from
 * fixture bindings and log their steps in a journal shared by the whole process, so it is emptied
 * around each test. Deleting a closed controller is deferred: a test first sees it closed and
 * finds it gone only after flushDeletes() or once the router is destroyed.
 */
#include "fixture.h"

#include "framework/controller.h"
#include "framework/router.h"

#include <QSignalSpy>
#include <QtTest>

#include <deque>
#include <optional>

using fixture::journal;
using fixture::TestController;

namespace {

// The name and argument are taken by value because the coroutine outlives the call: its copies
// stay in the coroutine, while references to the words of a script would dangle after the first
// suspension. `out` must live until the route closes or the router is gone.
QCoro::Task<> awaitInto(kp::Router *router, QString name, QVariant argument, std::optional<QVariant> *out)
{
    *out = co_await router->openForResult(name, argument);
}

// Runs "op args; op args; ..." against the router:
//   open NAME [ARG]   replace NAME [ARG]   clear NAME   until NAME UNTIL
//   back [RESULT]     await NAME [ARG] (an awaited open; its result lands in *awaited)
void run(kp::Router &router, const QString &script, std::optional<QVariant> *awaited = nullptr)
{
    // "open /a; open /b 1" gives two steps, the second with the words "open", "/b" and "1". Empty
    // steps are skipped. A script with "await" needs a non-null `awaited`.
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = step.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value() gives an empty string for a step of blanks, which then ends in qFatal() like any
        // unknown word.
        const QString op = w.value(0);
        // An argument from a script is text and cannot contain a space. Without a third word it
        // stays an invalid QVariant, meaning no argument. For "until" the third word is a route
        // name and `arg` goes unused.
        const QVariant arg = w.size() > 2 ? QVariant(w.at(2)) : QVariant();
        if (op == QLatin1String("open"))
            router.open(w.at(1), arg);
        else if (op == QLatin1String("replace"))
            router.replace(w.at(1), arg);
        else if (op == QLatin1String("clear"))
            router.clearAndOpen(w.at(1));
        else if (op == QLatin1String("until"))
            router.openUntil(w.at(1), w.at(2));
        else if (op == QLatin1String("back"))
            router.back(w.size() > 1 ? QVariant(w.at(1)) : QVariant());
        else if (op == QLatin1String("await"))
            awaitInto(&router, w.at(1), arg, awaited);
        else
            qFatal("bad step %s", qPrintable(step));
    }
}

// "/a /b:2": each entry's name, and its argument when it has one.
QString describe(const kp::Router &router)
{
    // Goes from the bottom of the stack to the top, so the last word is the current route.
    QStringList parts;
    for (const kp::Route &r : router.routes())
        parts << (r.arguments.isValid() ? r.name + QLatin1Char(':') + r.arguments.toString() : r.name);
    // An empty stack gives an empty string, as the row "back to empty" expects.
    return parts.join(QLatin1Char(' '));
}

void addTestRoutes(kp::Router &router)
{
    // One address serves all routes: no view is attached here, so the file is not loaded and need
    // not exist.
    const QUrl screen(QStringLiteral("qrc:/none.qml"));
    router.addRoute(QStringLiteral("/a"), screen, fixture::binding(QStringLiteral("a")));
    router.addRoute(QStringLiteral("/b"), screen, fixture::binding(QStringLiteral("b")));
    router.addRoute(QStringLiteral("/c"), screen, fixture::binding(QStringLiteral("c")));
    router.addRoute(QStringLiteral("/d"), screen); // no binding
    router.addRoute(QStringLiteral("/course"), screen, fixture::binding(QStringLiteral("course")));
    router.addRoute(QStringLiteral("/player"), screen, fixture::binding(QStringLiteral("player")));
}

} // namespace

// Each test builds its own router as a local, so the journal is the one thing the tests share.
class TestRouter : public QObject {
    Q_OBJECT
private slots:
    void init() { journal().clear(); }
    void cleanup()
    {
        // Deletes left over from a test run now, before the next one starts counting.
        fixture::flushDeletes();
        journal().clear();
    }

    // `made` counts controllers over the whole script, including those that are gone again. It
    // reveals what the final stack hides: "open /a; clear /a" ends as /a but has made two.
    void waysOfOpening_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<int>("made"); // controllers the bindings made

        QTest::newRow("open pushes") << "open /a; open /b 1"
                                     << "/a /b:1" << 2;
        QTest::newRow("open same name is ignored") << "open /a; open /a"
                                                   << "/a" << 1;
        // An open compares names and ignores the argument, so the first argument stays. A replace
        // does look at the argument, as further rows show.
        QTest::newRow("open same name other argument is ignored") << "open /b 1; open /b 2"
                                                                  << "/b:1" << 1;
        // The query is part of the name, so two courses can lie on top of each other.
        QTest::newRow("open same path other query opens") << "open /course?slug=x; open /course?slug=y"
                                                          << "/course?slug=x /course?slug=y" << 2;
        QTest::newRow("open same name and query is ignored") << "open /course?slug=x; open /course?slug=x"
                                                             << "/course?slug=x" << 1;
        // The comparison is with the current route alone; the lower /a is neither reused nor moved
        // up.
        QTest::newRow("open a name lower in the stack opens") << "open /a; open /b; open /a"
                                                              << "/a /b /a" << 3;
        QTest::newRow("open unknown route is ignored") << "open /a; open /nope"
                                                       << "/a" << 1;
        // /d has no binding, so just the controller of /a counts.
        QTest::newRow("open without binding") << "open /a; open /d 5"
                                              << "/a /d:5" << 1;

        QTest::newRow("replace other name") << "open /a; open /b; replace /c"
                                            << "/a /c" << 3;
        QTest::newRow("replace same name other argument replaces") << "open /a; open /b 1; replace /b 2"
                                                                   << "/a /b:2" << 3;
        QTest::newRow("replace same name and argument is ignored") << "open /b 1; replace /b 1"
                                                                   << "/b:1" << 1;
        // No argument and an argument of 1 count as different, so the entry is rebuilt.
        QTest::newRow("replace same name, argument added") << "open /b; replace /b 1"
                                                           << "/b:1" << 2;
        QTest::newRow("replace on an empty stack pushes") << "replace /a"
                                                          << "/a" << 1;
        // An unknown target must be noticed before the current route is given up, or the stack
        // would end empty.
        QTest::newRow("replace unknown route keeps the current") << "open /a; replace /nope"
                                                                 << "/a" << 1;

        QTest::newRow("clear and open") << "open /a; open /b 1; open /c; clear /d"
                                        << "/d" << 3;
        // Unlike open, clearing does not skip a name that is already current; the entry is built
        // anew.
        QTest::newRow("clear and open the current name") << "open /a; clear /a"
                                                         << "/a" << 2;
        QTest::newRow("clear and open keeps the name's query") << "open /a; clear /player?lesson=3"
                                                               << "/player?lesson=3" << 2;

        QTest::newRow("open until a lower route") << "open /a; open /b; open /c; until /d /a"
                                                  << "/a /d" << 3;
        QTest::newRow("open until the top route") << "open /a; open /b; until /c /b"
                                                  << "/a /b /c" << 3;
        // The search runs from the top. With /a /b /a /c it stops at the upper /a, so only /c is
        // removed.
        QTest::newRow("open until the nearest of two") << "open /a; open /b; open /a; open /c; until /d /a"
                                                       << "/a /b /a /d" << 4;
        // When the search finds nothing, the whole stack has been removed before /d is opened.
        QTest::newRow("open until a missing route clears") << "open /a; open /b; until /d /x"
                                                           << "/d" << 2;
        // "/course" matches the entry "/course?slug=x": the stop name is compared with the path.
        QTest::newRow("open until matches the path, not the query") << "open /course?slug=x; open /b; until /c /course"
                                                                    << "/course?slug=x /c" << 3;

        QTest::newRow("back pops") << "open /a; open /b; back"
                                   << "/a" << 2;
        QTest::newRow("back to empty") << "open /a; back"
                                       << "" << 1;
        QTest::newRow("back on an empty stack") << "back"
                                                << "" << 0;
        // The second /b gets a controller of its own, hence three for a stack of two.
        QTest::newRow("open again after back") << "open /a; open /b; back; open /b"
                                               << "/a /b" << 3;
    }
    // Besides the resulting stack, every entry with a binding must drive a
    // live controller of its own, and every controller whose entry left must
    // have been closed exactly once and deleted.
    void waysOfOpening()
    {
        QFETCH(QString, script);
        QFETCH(QString, stack);
        QFETCH(int, made);

        // The entries stay on the stack until the test ends, so the checks below see the router
        // before its destructor closes them.
        kp::Router router;
        addTestRoutes(router);
        run(router, script);
        QCOMPARE(describe(router), stack);
        QCOMPARE(journal().made.size(), made);

        // Gathers the controllers in use. It serves to catch one shared by two entries, and later
        // to tell the living from the closed.
        QSet<kp::Controller *> onStack;
        for (const kp::Route &r : router.routes()) {
            kp::Controller *c = router.controllerOf(r.id);
            // The one route of addTestRoutes() without a binding.
            if (r.path == QLatin1String("/d")) {
                QCOMPARE(c, nullptr);
                continue;
            }
            QVERIFY2(c, qPrintable(r.name));
            QVERIFY(!onStack.contains(c));
            onStack.insert(c);
            QVERIFY(c->isInitialized());
            QVERIFY(!c->isClosed());
            // Ids differ even between two entries with the same name, so this ties the controller
            // to its own entry.
            QCOMPARE(c->route().id, r.id);
            QCOMPARE(c->route().name, r.name);
            QCOMPARE(c->arguments(), r.arguments);
        }
        QList<TestController *> gone;
        for (const auto &p : journal().made) {
            auto *c = qobject_cast<TestController *>(p.data());
            QVERIFY(c); // nothing deleted before the event loop turns
            QCOMPARE(c->inits, 1);
            if (!onStack.contains(c)) {
                // Exactly one close: neither skipped nor repeated, whichever way the entry left.
                QCOMPARE(c->closes, 1);
                gone << c;
            } else {
                QCOMPARE(c->closes, 0);
            }
        }
        // After this a deleted controller's pointer is null. Null is not in `onStack`, so both
        // sides below are true for it, and both are false for one still in use.
        fixture::flushDeletes();
        for (const auto &p : journal().made)
            QCOMPARE(p.isNull(), !onStack.contains(p.data()));
    }

    // Reads a route with both kinds of input, a query and an argument, through the router and then
    // through its controller.
    void currentRouteReads()
    {
        kp::Router router;
        addTestRoutes(router);
        QSignalSpy current(&router, &kp::Router::currentChanged);
        // With nothing open the reads give empty values, so callers need no check of the stack
        // first.
        QCOMPARE(router.currentName(), QString());
        QCOMPARE(router.currentController(), nullptr);

        const QVariantMap map{{QStringLiteral("q"), QStringLiteral("tax")}};
        // Parameters can come from the name and from the separate map. Both end up in the name
        // with their keys in order, so "lesson=12" plus from: 7 reads "/player?from=7&lesson=12",
        // and the number 7 turns into text.
        const int id = router.open(QStringLiteral("/player?lesson=12"), map, {{QStringLiteral("from"), 7}});
        QVERIFY(id != 0);
        // One open gives one signal, though name, arguments and controller change together.
        QCOMPARE(current.count(), 1);
        QCOMPARE(router.currentPath(), QStringLiteral("/player"));
        QCOMPARE(router.currentName(), QStringLiteral("/player?from=7&lesson=12"));
        QCOMPARE(router.currentParameters(), (QVariantMap{{QStringLiteral("lesson"), QStringLiteral("12")},
                                                          {QStringLiteral("from"), QStringLiteral("7")}}));
        QCOMPARE(router.currentArguments(), QVariant(map));
        auto *c = qobject_cast<TestController *>(router.currentController());
        QVERIFY(c);
        // The controller reads them in its init step.
        QCOMPARE(c->seenArguments, QVariant(map));
        QCOMPARE(c->parameter(QStringLiteral("lesson")), QStringLiteral("12"));
        // The second argument is handed back when the route has no such parameter.
        QCOMPARE(c->parameter(QStringLiteral("missing"), QStringLiteral("none")), QStringLiteral("none"));
    }

    // "open" is ignored only when the current route's name equals the name
    // asked for as given; parameters given apart are not part of it.
    void openComparesTheNameBeforeItsParameters_data()
    {
        // `current` is opened first, then `name` with `parameters`; `stack` is the result of both.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QString>("stack");

        const QVariantMap slugX{{QStringLiteral("slug"), QStringLiteral("x")}};
        QTest::newRow("same name, nothing added") << "/a"
                                                  << "/a" << QVariantMap() << "/a";
        QTest::newRow("same name and query in the name") << "/course?slug=x"
                                                         << "/course?slug=x" << QVariantMap() << "/course?slug=x";
        // The order of the query makes no difference: names are brought to one key order before
        // they are compared.
        QTest::newRow("query in another order")
            << "/player?from=7&lesson=12"
            << "/player?lesson=12&from=7" << QVariantMap() << "/player?from=7&lesson=12";
        // "/course" as given differs from "/course?slug=x", so a second entry opens although both
        // end up with the same full name.
        QTest::newRow("same parameters given apart open a second")
            << "/course?slug=x"
            << "/course" << slugX << "/course?slug=x /course?slug=x";
        QTest::newRow("other parameters given apart")
            << "/course?slug=x"
            << "/course" << QVariantMap{{QStringLiteral("slug"), QStringLiteral("y")}}
            << "/course?slug=x /course?slug=y";
        // The reverse case: "/a" equals the current name as given, so the open is ignored and n=1
        // is dropped with it.
        QTest::newRow("parameters given apart to the current name")
            << "/a"
            << "/a" << QVariantMap{{QStringLiteral("n"), 1}} << "/a";
    }
    void openComparesTheNameBeforeItsParameters()
    {
        QFETCH(QString, current);
        QFETCH(QString, name);
        QFETCH(QVariantMap, parameters);
        QFETCH(QString, stack);

        kp::Router router;
        addTestRoutes(router);
        QVERIFY(router.open(current) != 0);
        const int id = router.open(name, {}, parameters);
        QCOMPARE(describe(router), stack);
        // An id other than 0 goes with a pushed entry and 0 with an ignored open, so callers can
        // tell them apart.
        QCOMPARE(id != 0, router.depth() == 2);
    }

    // Rows that would break if joinName() did not encode what splitName() treats as a separator.
    void queryRoundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "slug"
                               << "intro-to-tax";
        // Left as it is, the "&" would start a second parameter and the "#" could cut off the
        // rest. A space and a plus stand in one value because a mix-up of the two would not show
        // with either alone.
        QTest::newRow("delimiters") << "q"
                                    << "a&b=c?d#e f+g%h";
        QTest::newRow("arabic") << "title" << QStringLiteral("المحاسبة المالية");
        // A key with an empty value must stay in the map and not be dropped.
        QTest::newRow("empty value") << "featured"
                                     << "";
        // Keys need the same encoding as values: a raw "=" would end the key after "a".
        QTest::newRow("key with delimiters") << "a=b&c"
                                             << "1";
    }
    void queryRoundTrip()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The name goes through both directions, so the test fixes what comes back and not how the
        // encoded text looks.
        const QString name = kp::Route::joinName(QStringLiteral("/explore"), {{key, value}});
        QString path;
        QVariantMap parameters;
        kp::Route::splitName(name, &path, &parameters);
        QCOMPARE(path, QStringLiteral("/explore"));
        QCOMPARE(parameters, (QVariantMap{{key, value}}));
    }

    // Init when created (arguments readable), ready once shown (next turn
    // without a view), close when the entry leaves, then deleted.
    void controllerSteps()
    {
        // Follows the journal through one entry that is shown and closed, then through one that is
        // closed before the event loop ever turns.
        kp::Router router;
        addTestRoutes(router);
        router.open(QStringLiteral("/a"));
        router.open(QStringLiteral("/b"), 5);
        // Init has run inside open(), before it returned; ready has not.
        QCOMPARE(journal().events, (QStringList{"init /a", "init /b"}));
        // One turn of the event loop brings the ready steps, in the order the routes were opened
        // and also for /a, which /b covers. It does not run deferred deletes, so those need
        // flushDeletes().
        QCoreApplication::processEvents();
        QCOMPARE(journal().events, (QStringList{"init /a", "init /b", "ready /a", "ready /b"}));
        QPointer<kp::Controller> b = router.currentController();
        router.back();
        // The close step runs inside back(), while the object itself is still there.
        QCOMPARE(journal().events.last(), QStringLiteral("close /b"));
        QVERIFY(b); // not while the caller may still be inside it
        fixture::flushDeletes();
        QVERIFY(b.isNull());

        // Closed before it was ever shown: never ready.
        journal().events.clear();
        router.open(QStringLiteral("/c"));
        // Closes /c before the event loop has turned, so its scheduled ready step must come to
        // nothing.
        router.back();
        QCoreApplication::processEvents();
        QCOMPARE(journal().events, (QStringList{"init /c", "close /c"}));
    }

    // Two entries share the path /course, so a controller looked up by path would be the wrong one
    // for one of them.
    void twoRoutesOfOneKindKeepTheirControllers()
    {
        kp::Router router;
        addTestRoutes(router);
        router.open(QStringLiteral("/course"), {}, {{QStringLiteral("slug"), QStringLiteral("x")}});
        auto *lower = qobject_cast<TestController *>(router.currentController());
        router.open(QStringLiteral("/b"));
        router.open(QStringLiteral("/course"), {}, {{QStringLiteral("slug"), QStringLiteral("y")}});
        auto *upper = qobject_cast<TestController *>(router.currentController());
        QVERIFY(lower && upper && lower != upper);
        // Recorded by the controllers in their init step, so each had its own route at that
        // moment.
        QCOMPARE(lower->seenParameters.value(QStringLiteral("slug")).toString(), QStringLiteral("x"));
        QCOMPARE(upper->seenParameters.value(QStringLiteral("slug")).toString(), QStringLiteral("y"));

        QPointer<TestController> upperGuard = upper;
        // Removes the upper /course and then /b, which makes the lower /course current again.
        router.back();
        router.back();
        fixture::flushDeletes();
        QVERIFY(upperGuard.isNull());
        QCOMPARE(router.currentController(), lower);
        QCOMPARE(lower->closes, 0);
        // Read now and not from the init record: the lower controller still answers from its own
        // route after the upper one has come and gone.
        QCOMPARE(lower->parameter(QStringLiteral("slug")), QStringLiteral("x"));
    }

    // The shell's permanent controller serves a route: the router neither
    // closes nor deletes it, and does not re-run its init.
    void permanentControllerIsNotOwned()
    {
        kp::Router router;
        addTestRoutes(router);
        // A local variable, so a router that deleted it would free memory that was never allocated
        // on its own.
        TestController shared(QStringLiteral("explore"));
        shared.setPermanent(true);
        // Initialized by hand, as the owner of a permanent controller does; the count of 1 at the
        // end shows that the router added no second init.
        shared.initialize();
        // This binding returns the same object on each open, where the fixture's bindings make a
        // new one.
        router.addRoute(QStringLiteral("/explore"), QUrl(QStringLiteral("qrc:/none.qml")),
                        [&shared](const kp::Route &) { return &shared; });

        router.open(QStringLiteral("/explore"), QVariantMap{{QStringLiteral("sort"), QStringLiteral("newest")}});
        QCOMPARE(router.currentController(), &shared);
        QCOMPARE(router.currentArguments().toMap().value(QStringLiteral("sort")).toString(), QStringLiteral("newest"));
        // The route is left in two ways, by back() here and by clearing below, and neither may
        // close the controller. By the end no entry uses it, so it can go before the router does.
        router.back();
        router.open(QStringLiteral("/explore"));
        router.clearAndOpen(QStringLiteral("/a"));
        fixture::flushDeletes();
        QCOMPARE(shared.closes, 0);
        QCOMPARE(shared.inits, 1);
        QVERIFY(!shared.isClosed());
        QVERIFY(!shared.route().isValid()); // not rebound to the route
    }

    void awaitedOpenYieldsOnClose_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("back with a result") << "open /a; await /b; back done" << true << QVariant("done");
        QTest::newRow("back without a result") << "open /a; await /b; back" << true << QVariant();
        QTest::newRow("still open") << "open /a; await /b" << false << QVariant();
        // back() closes /c here, so /b is uncovered and its waiter goes on waiting.
        QTest::newRow("covered, not closed") << "await /b; open /c; back" << false << QVariant();
        QTest::newRow("covered, then closed") << "await /b; open /c; back; back yes" << true << QVariant("yes");
        // A result belongs to the route that closes with it: "nope" goes to /c, for which nobody
        // waits, and /b then closes without one.
        QTest::newRow("a route above it closing gives nothing")
            << "await /b; open /c; back nope; back" << true << QVariant();
        QTest::newRow("replaced") << "await /b; replace /c" << true << QVariant();
        QTest::newRow("cleared") << "open /a; await /b; clear /c" << true << QVariant();
        // Everything above /a goes, and /b is among it.
        QTest::newRow("open until below it") << "open /a; await /b; open /c; until /d /a" << true << QVariant();
        // /b is the stop entry and stays, so there is nothing to report yet.
        QTest::newRow("open until it") << "open /a; await /b; until /d /b" << false << QVariant();
        // No new entry exists that could close later, so the waiter must be released at once or it
        // would wait for good.
        QTest::newRow("ignored open yields at once") << "open /b; await /b" << true << QVariant();
    }
    void awaitedOpenYieldsOnClose()
    {
        QFETCH(QString, script);
        QFETCH(bool, resolved);
        QFETCH(QVariant, result);
        // Declared outside the router's block, because the router's destructor may still resume a
        // waiter that writes here.
        std::optional<QVariant> awaited;
        {
            kp::Router router;
            addTestRoutes(router);
            run(router, script, &awaited);
            // Checked with no turn of the event loop between: a waiter resumes inside the call
            // that closes its route.
            QCOMPARE(awaited.has_value(), resolved);
            if (resolved)
                QCOMPARE(*awaited, result);
        }
        // A router that goes away lets every waiter finish.
        QVERIFY(awaited.has_value());
    }

    // A waiter that navigates as soon as its route closed sees a settled stack.
    void waiterMayNavigateOnResume()
    {
        kp::Router router;
        addTestRoutes(router);
        router.open(QStringLiteral("/a"));
        // Takes the router as a parameter and captures nothing: parameters are copied into the
        // coroutine, while captures stay in the lambda object and would be lost if that went away
        // first.
        auto chain = [](kp::Router *r) -> QCoro::Task<> {
            const QVariant picked = co_await r->openForResult(QStringLiteral("/b"));
            r->open(QStringLiteral("/c"), picked);
        };
        // Returns at the co_await, with /b already open.
        chain(&router);
        QCOMPARE(describe(router), QStringLiteral("/a /b"));
        // The waiter resumes within this call and opens /c with the result. /b must have left the
        // stack by then, or /c would land on top of it.
        router.back(QStringLiteral("7"));
        QCOMPARE(describe(router), QStringLiteral("/a /c:7"));
        fixture::flushDeletes();
        // The controllers of /a, /b and /c in the order they were made, so index 1 is /b, the one
        // that closed.
        QCOMPARE(journal().made.size(), 3);
        QVERIFY(journal().made.at(1).isNull());
    }

    // A controller that navigates from its init step (a splash that moves on
    // at once) leaves a consistent stack.
    void navigationFromInit()
    {
        kp::Router router;
        addTestRoutes(router);
        // The second argument of binding() is run from the controller's init step, so replace() is
        // called while open("/splash") is still at work.
        router.addRoute(QStringLiteral("/splash"), QUrl(QStringLiteral("qrc:/none.qml")),
                        fixture::binding(QStringLiteral("splash"),
                                         [](TestController *c) { c->router()->replace(QStringLiteral("/a")); }));
        QSignalSpy changed(&router, &kp::Router::currentChanged);
        router.open(QStringLiteral("/splash"));
        QCOMPARE(describe(router), QStringLiteral("/a"));
        // Just a lower bound: how many signals the nested call gives is left open.
        QVERIFY(changed.count() >= 1);
        // /splash made the first controller and its replacement the second, so a current
        // controller at index 1 shows that the outer open did not put /splash back.
        QCOMPARE(router.currentController(), journal().made.at(1).data());
        // Still readable here, since the delete of the closed controller is pending until the
        // flush below.
        QCOMPARE(qobject_cast<TestController *>(journal().made.at(0).data())->closes, 1);
        fixture::flushDeletes();
        QVERIFY(journal().made.at(0).isNull());
    }

    void isCurrent()
    {
        kp::Router router;
        addTestRoutes(router);
        // A controller without an entry of its own on the stack. It is tied to the shell by
        // setHost() and counts as current whenever the shell does.
        TestController tab(QStringLiteral("home"));
        tab.setPermanent(true);
        QObject service;

        router.open(QStringLiteral("/a"));
        auto *shell = router.currentController();
        tab.setHost(shell);
        QVERIFY(router.isCurrent(shell));
        QVERIFY(router.isCurrent(&tab)); // shown inside the shell
        // A plain object and null belong to no route, so nothing can cover them and they count as
        // current.
        QVERIFY(router.isCurrent(&service));
        QVERIFY(router.isCurrent(nullptr));
        QVERIFY(tab.isCurrentRoute());

        QSignalSpy tabCurrent(&tab, &kp::Controller::currentRouteChanged);
        // Covers the shell, and with it the tab, which has to hear of the change although its own
        // state was not touched.
        router.open(QStringLiteral("/b"));
        auto *top = router.currentController();
        QVERIFY(!router.isCurrent(shell));
        QVERIFY(!router.isCurrent(&tab));
        QVERIFY(!shell->isCurrentRoute());
        QVERIFY(top->isCurrentRoute());
        // Gives the router to the controller on top and null to a covered one, so a late reply in
        // a covered screen can be kept from navigating.
        QCOMPARE(top->routerIfCurrent(), &router);
        QCOMPARE(shell->routerIfCurrent(), nullptr);
        QVERIFY(tabCurrent.count() >= 1);

        QPointer<kp::Controller> closed = top;
        router.back();
        QVERIFY(closed); // closed, deletion pending
        // The object is still alive, so this must come from its closed state and not from a null
        // pointer, which would count as current.
        QVERIFY(!router.isCurrent(closed));
        QVERIFY(router.isCurrent(&tab));
        // Unties the tab from the shell before either of them is destroyed.
        tab.setHost(nullptr);
    }

    void destroyingTheRouterClosesEverything()
    {
        // Guarded pointers kept outside the block, so they can be examined once the router is
        // gone.
        QList<QPointer<kp::Controller>> controllers;
        {
            kp::Router router;
            addTestRoutes(router);
            router.open(QStringLiteral("/a"));
            router.open(QStringLiteral("/b"));
            controllers = journal().made;
            QCOMPARE(controllers.size(), 2);
        }
        // No flush comes before this: the destructor deletes the controllers itself, as no event
        // loop may follow it.
        for (const auto &c : controllers)
            QVERIFY(c.isNull());
        // The first two events are the inits; no ready is logged because the event loop never
        // turned. Closing goes from the top of the stack down.
        QCOMPARE(journal().events.mid(2), (QStringList{"close /b", "close /a"}));
    }

    // The leave guard, driven by a script: "draft" / "undraft" mark the top
    // controller as holding typed text or not, "answer stay|leave" answers
    // the oldest open question; the rest as run() reads it.
    void leaveGuard_data()
    {
        // `asked` is the number of questions put, which shows needless questions that the final
        // stack would not.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<int>("asked");

        QTest::newRow("back, stay") << "open /a; open /b; draft; back; answer stay"
                                    << "/a /b" << 1;
        QTest::newRow("back, leave") << "open /a; open /b; draft; back; answer leave"
                                     << "/a" << 1;
        QTest::newRow("replace, stay") << "open /a; open /b; draft; replace /c; answer stay"
                                       << "/a /b" << 1;
        QTest::newRow("replace, leave") << "open /a; open /b; draft; replace /c; answer leave"
                                        << "/a /c" << 1;
        QTest::newRow("clear asks each, both leave")
            << "open /a; draft; open /b; draft; clear /d; answer leave; answer leave"
            << "/d" << 2;
        // One refusal keeps the whole stack, so nothing may be removed before the last question is
        // answered, not even the entry that agreed to leave.
        QTest::newRow("clear asks each, the second stays")
            << "open /a; draft; open /b; draft; clear /d; answer leave; answer stay"
            << "/a /b" << 2;
        // /a has a draft as well but stays on the stack, so it is not asked.
        QTest::newRow("until asks only what it removes") << "open /a; draft; open /b; draft; until /d /a; answer leave"
                                                         << "/a /d" << 1;
        QTest::newRow("opening on top never asks") << "open /a; draft; open /b"
                                                   << "/a /b" << 0;
        // The draft is in /a, which back() uncovers and does not remove.
        QTest::newRow("back past nothing typed") << "open /a; draft; open /b; back"
                                                 << "/a" << 0;
        QTest::newRow("typed, then emptied") << "open /a; open /b; draft; undraft; back"
                                             << "/a" << 0;
        // The second back() arrives while the first question is open and is dropped. Had it been
        // queued, it would have taken /a off too.
        QTest::newRow("one question at a time") << "open /a; open /b; draft; back; back; answer leave"
                                                << "/a" << 1;
        // The answer was given for a stack that no longer exists: with /c on top, carrying on with
        // the back would hit the wrong entry, so "leave" changes nothing.
        QTest::newRow("the stack moved while asking") << "open /a; open /b; draft; back; open /c; answer leave"
                                                      << "/a /b /c" << 1;
    }
    void leaveGuard()
    {
        QFETCH(QString, script);
        QFETCH(QString, stack);
        QFETCH(int, asked);

        kp::Router router;
        addTestRoutes(router);
        QStringList questions;
        bool fromTop = true;
        // Open questions, oldest at the front. Copies of a Deferred share one state, so resolving
        // the copy kept here resumes the coroutine that awaits the other.
        std::deque<kp::Deferred<bool>> open;
        // Stands in for the dialog: it notes the question and suspends until the script answers.
        // It refers to locals of this test, so a question must not be left open at the end, which
        // the last checks confirm.
        router.setLeaveAsker([&](kp::LeaveQuestion question, QObject *from) -> QCoro::Task<bool> {
            // Asked from the screen on top.
            fromTop = fromTop && from == router.currentController();
            questions << question.text;
            kp::Deferred<bool> answer;
            open.push_back(answer);
            co_return co_await answer;
        });
        // Splits the script the same way as run(), so that the guard's own steps can be taken out
        // and the others passed on one at a time.
        for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString s = step.trimmed();
            if (s == QLatin1String("draft") || s == QLatin1String("undraft")) {
                // Marks the controller on top, so the script must have a route with a binding
                // there. "undraft" passes false for the same key and clears the mark again.
                router.currentController()->holdDraft(QStringLiteral("text"), s == QLatin1String("draft"));
            } else if (s.startsWith(QLatin1String("answer"))) {
                // Catches a script that answers when nothing was asked, before front() is called
                // on an empty queue.
                QVERIFY2(!open.empty(), qPrintable(s));
                kp::Deferred<bool> answer = open.front();
                // Taken off before it is resolved: resolving resumes the router, which may ask
                // about the next entry and add to this queue.
                open.pop_front();
                // "answer leave" resolves to true and "answer stay" to false.
                answer.resolve(s.endsWith(QLatin1String("leave")));
            } else {
                run(router, s);
            }
        }
        QCOMPARE(describe(router), stack);
        QCOMPARE(questions.size(), asked);
        for (const QString &q : questions)
            QCOMPARE(q, QStringLiteral("Leave this screen? What you typed will be lost."));
        QVERIFY(fromTop);
        QVERIFY(open.empty());
        // The guard must be idle again after any outcome, a refusal or an outdated answer
        // included, or later navigation would be dropped as if a question were open.
        QVERIFY(!router.isAsking());
    }
};

// A core application is enough: the tests need an event loop for ready steps and deferred deletes,
// but no window.
QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
