// The controller base's action and load helpers: the busy flag ends on every
// path, a failure shows as the described message or the generic one, and a
// reply that lands after the controller closed or was deleted does nothing;
// a load state taken whole, the ticket form that drops a superseded reply,
// and the chosen wording of a failure.
#include "fixture.h"

#include "core/network/api_exception.h"
#include "data/models/misc.h"
#include "framework/controller.h"
#include "framework/overlays.h"
#include "framework/service_registry.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QtTest>

#include <stdexcept>

namespace {

enum class Outcome { Success, Refusal, Malformed, OtherFailure };

// Replies that are seen whether or not anyone is left to hear them.
int repliesSeen = 0;

QCoro::Task<int> reply(Outcome outcome, int ms = 30)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    ++repliesSeen;
    switch (outcome) {
    case Outcome::Success:
        break;
    case Outcome::Refusal:
        throw kp::ApiException(QStringLiteral("The given data was invalid."), 422,
                               nlohmann::ordered_json{{"code", {"This code was used."}}});
    case Outcome::Malformed:
        throw kp::FormatError("\"id\" is not a number");
    case Outcome::OtherFailure:
        throw std::runtime_error("disk full");
    }
    co_return 7;
}

class ActionController : public kp::Controller {
    Q_OBJECT
public:
    bool busy = false;
    bool loading = false;
    std::optional<QString> error;
    int stored = 0;
    int afterAction = 0;
    int busyWhileAwaiting = -1;
    QStringList handled;
    int failuresReported = 0;

    QCoro::Task<> act(Outcome outcome, bool withHandler)
    {
        auto body = [this, outcome]() -> QCoro::Task<int> {
            busyWhileAwaiting = busy ? 1 : 0;
            const int v = co_await kp::guard(this, reply(outcome));
            stored = v;
            co_return v;
        };
        auto refused = [this](const kp::ApiException &e) { handled << e.message(); };
        std::optional<int> result;
        if (withHandler)
            result =
                co_await runAction(flag(busy, &ActionController::busyChanged), std::move(body), std::move(refused));
        else
            result = co_await runAction(flag(busy, &ActionController::busyChanged), std::move(body));
        ++afterAction; // must not run once the controller is gone
        if (result)
            stored += *result;
    }

    kp::LoadState state{kp::LoadState::FirstLoadOnly};
    kp::LoadState everyLoad{kp::LoadState::EveryLoad};
    kp::Generation requests;
    QStringList answers; // how each ticketed request ended

    // A load of `state` (or `everyLoad`), optionally ticketed and worded.
    QCoro::Task<> loadInto(kp::LoadState &into, Outcome outcome, int ms, bool ticketed,
                           std::optional<kp::ErrorWording> wording = std::nullopt)
    {
        const kp::Generation::Ticket ticket = requests.next();
        auto fetch = [this, outcome, ms]() -> QCoro::Task<> { stored = co_await kp::guard(this, reply(outcome, ms)); };
        bool ok = false;
        if (ticketed && wording)
            ok = co_await runLoad(into, ticket, std::move(fetch), *wording);
        else if (ticketed)
            ok = co_await runLoad(into, ticket, std::move(fetch));
        else if (wording)
            ok = co_await runLoad(into, std::move(fetch), *wording);
        else
            ok = co_await runLoad(into, std::move(fetch));
        answers << (ok ? QStringLiteral("ok") : QStringLiteral("not"));
    }

    QCoro::Task<> actTicketed(Outcome outcome, int ms)
    {
        const kp::Generation::Ticket ticket = requests.next();
        auto body = [this, outcome, ms, ticket]() -> QCoro::Task<int> {
            co_return co_await kp::guard(this, ticket, reply(outcome, ms));
        };
        const std::optional<int> result =
            co_await runAction(flag(busy, &ActionController::busyChanged), ticket, std::move(body));
        answers << (result ? QString::number(*result) : QStringLiteral("not"));
    }

    QCoro::Task<> actWorded(Outcome outcome, kp::ErrorWording wording, bool withHandler = false)
    {
        auto body = [this, outcome]() -> QCoro::Task<> { stored = co_await kp::guard(this, reply(outcome)); };
        auto refused = [this](const kp::ApiException &e) { handled << e.message(); };
        bool ok = false;
        if (withHandler)
            ok = co_await runAction(flag(busy, &ActionController::busyChanged), std::move(body), wording,
                                    std::move(refused));
        else
            ok = co_await runAction(flag(busy, &ActionController::busyChanged), std::move(body), wording);
        answers << (ok ? QStringLiteral("ok") : QStringLiteral("not"));
    }

    QCoro::Task<> load(Outcome outcome)
    {
        auto fetch = [this, outcome]() -> QCoro::Task<> { stored = co_await kp::guard(this, reply(outcome)); };
        co_await runLoad(flag(loading, &ActionController::loadingChanged),
                         errorField(error, &ActionController::errorChanged), std::move(fetch));
        ++afterAction;
    }

signals:
    void busyChanged();
    void loadingChanged();
    void errorChanged();

protected:
    void onFailure(const std::exception &failure) override
    {
        ++failuresReported;
        kp::Controller::onFailure(failure);
    }
};

struct Scene {
    Scene()
    {
        kp::ServiceRegistry::resetForTests();
        overlays = kp::ServiceRegistry::put(new kp::Overlays);
        repliesSeen = 0;
    }
    ~Scene() { kp::ServiceRegistry::resetForTests(); }
    kp::Overlays *overlays = nullptr;
};

} // namespace

class TestActions : public QObject {
    Q_OBJECT
private slots:
    void actionOutcome_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("withHandler");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("toast"); // empty: none
        QTest::addColumn<QStringList>("handled");
        const QString generic = QStringLiteral("Something went wrong");
        QTest::newRow("success") << Outcome::Success << false << 14 << QString() << QStringList();
        QTest::newRow("refusal: its first field error")
            << Outcome::Refusal << false << 0 << QStringLiteral("This code was used.") << QStringList();
        QTest::newRow("malformed reply: generic") << Outcome::Malformed << false << 0 << generic << QStringList();
        QTest::newRow("other failure: generic") << Outcome::OtherFailure << false << 0 << generic << QStringList();
        QTest::newRow("refusal to its handler")
            << Outcome::Refusal << true << 0 << QString() << QStringList({"The given data was invalid."});
        QTest::newRow("malformed reply passes the handler")
            << Outcome::Malformed << true << 0 << generic << QStringList();
    }

    void actionOutcome()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, withHandler);
        Scene s;
        ActionController c;
        QSignalSpy busyChanged(&c, &ActionController::busyChanged);
        c.launch(c.act(outcome, withHandler));
        QVERIFY(c.busy);
        QVERIFY(QTest::qWaitFor([&] { return c.afterAction == 1; }));
        QCOMPARE(c.busyWhileAwaiting, 1);
        QVERIFY(!c.busy);
        QCOMPARE(busyChanged.size(), 2);
        QTEST(c.stored, "stored");
        QTEST(c.handled, "handled");
        QFETCH(QString, toast);
        QCOMPARE(s.overlays->isToastVisible(), !toast.isEmpty());
        if (!toast.isEmpty()) {
            QCOMPARE(s.overlays->toastText(), toast);
            QVERIFY(s.overlays->isToastError());
        }
        QCOMPARE(c.failuresReported, 0); // handled by the helper, not left to the root
    }

    // The reply lands after the controller closed, or after it was deleted:
    // nothing after the await runs, nothing shows, nothing crashes.
    void lateReplyDoesNothing_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("success, closed") << Outcome::Success << false;
        QTest::newRow("refusal, closed") << Outcome::Refusal << false;
        QTest::newRow("malformed, closed") << Outcome::Malformed << false;
        QTest::newRow("success, deleted") << Outcome::Success << true;
        QTest::newRow("refusal, deleted") << Outcome::Refusal << true;
    }

    void lateReplyDoesNothing()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, deleted);
        Scene s;
        QPointer<ActionController> c = new ActionController;
        c->launch(c->act(outcome, false));
        QVERIFY(c->busy);
        if (deleted)
            delete c;
        else
            c->close();
        QVERIFY(QTest::qWaitFor([&] { return repliesSeen == 1; }));
        QCoreApplication::processEvents();
        QVERIFY(!s.overlays->isToastVisible());
        if (!deleted) {
            QVERIFY(c->busy); // left as it was: the controller is not touched
            QCOMPARE(c->stored, 0);
            QCOMPARE(c->afterAction, 0);
            QCOMPARE(c->failuresReported, 0);
            delete c;
        }
    }

    void loadOutcome_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("error"); // empty: none
        QTest::addColumn<int>("reported");  // failures passed on to the root
        QTest::addColumn<int>("finished");  // the caller went on after the load
        const QString generic = QStringLiteral("Something went wrong");
        QTest::newRow("success") << Outcome::Success << 7 << QString() << 0 << 1;
        QTest::newRow("refusal: its message")
            << Outcome::Refusal << 0 << QStringLiteral("The given data was invalid.") << 0 << 1;
        QTest::newRow("malformed reply: generic, and reported") << Outcome::Malformed << 0 << generic << 1 << 0;
    }

    void loadOutcome()
    {
        QFETCH(Outcome, outcome);
        QFETCH(QString, error);
        Scene s;
        ActionController c;
        c.error = QStringLiteral("from before");
        c.launch(c.load(outcome));
        QVERIFY(c.loading);
        QVERIFY(!c.error); // cleared as the load starts
        QVERIFY(QTest::qWaitFor([&] { return repliesSeen == 1; }));
        QCoreApplication::processEvents();
        QVERIFY(!c.loading);
        QTEST(c.stored, "stored");
        QCOMPARE(c.error.value_or(QString()), error);
        QTEST(c.failuresReported, "reported");
        QTEST(c.afterAction, "finished");
    }

    void lateLoadDoesNothing()
    {
        Scene s;
        ActionController c;
        c.launch(c.load(Outcome::Refusal));
        c.close();
        QVERIFY(QTest::qWaitFor([&] { return repliesSeen == 1; }));
        QCoreApplication::processEvents();
        QVERIFY(c.loading);
        QVERIFY(!c.error);
        QCOMPARE(c.afterAction, 0);
    }

    // The state taken whole: the first load shows the flag, a later one keeps
    // what shows (the error cleared as it starts); an every-load state raises
    // it each time. Either tells of each change once.
    void loadStateTakenWhole_data()
    {
        QTest::addColumn<bool>("firstOnly");
        QTest::newRow("first load only") << true;
        QTest::newRow("every load") << false;
    }
    void loadStateTakenWhole()
    {
        QFETCH(bool, firstOnly);
        Scene s;
        ActionController c;
        kp::LoadState &state = firstOnly ? c.state : c.everyLoad;
        QCOMPARE(state.isLoading(), firstOnly);
        QSignalSpy loading(&state, &kp::LoadState::loadingChanged);
        QSignalSpy error(&state, &kp::LoadState::errorChanged);
        c.launch(c.loadInto(state, Outcome::Refusal, 10, false));
        QVERIFY(state.isLoading());
        QVERIFY(QTest::qWaitFor([&] { return c.answers.size() == 1; }));
        QVERIFY(!state.isLoading());
        QCOMPARE(state.errorText(), QStringLiteral("The given data was invalid."));
        QCOMPARE(c.answers, QStringList({"not"}));

        c.launch(c.loadInto(state, Outcome::Success, 10, false));
        QVERIFY(!state.error()); // cleared at once
        QCOMPARE(state.isLoading(), !firstOnly);
        QVERIFY(QTest::qWaitFor([&] { return c.answers.size() == 2; }));
        QVERIFY(!state.isLoading());
        QCOMPARE(c.stored, 7);
        QCOMPARE(loading.size(), firstOnly ? 1 : 4);
        QCOMPARE(error.size(), 2);
    }

    // Two ticketed loads: the older reply (a success or a failure) lands
    // last and is dropped: neither its rows nor its error show, the newer
    // load's flag stays its own, and the older one's caller goes on told
    // "not done".
    void supersededLoadIsDropped_data()
    {
        QTest::addColumn<Outcome>("older");
        QTest::newRow("older succeeds") << Outcome::Success;
        QTest::newRow("older refused") << Outcome::Refusal;
        QTest::newRow("older malformed") << Outcome::Malformed;
    }
    void supersededLoadIsDropped()
    {
        QFETCH(Outcome, older);
        Scene s;
        ActionController c;
        c.launch(c.loadInto(c.everyLoad, older, 150, true));
        c.launch(c.loadInto(c.everyLoad, Outcome::Refusal, 10, true));
        QVERIFY(QTest::qWaitFor([&] { return c.answers.size() == 1; }));
        QCOMPARE(c.everyLoad.errorText(), QStringLiteral("The given data was invalid."));
        QVERIFY(!c.everyLoad.isLoading());
        QVERIFY(QTest::qWaitFor([&] { return c.answers.size() == 2; }));
        QCoreApplication::processEvents();
        QCOMPARE(c.answers, QStringList({"not", "not"}));
        QCOMPARE(c.everyLoad.errorText(), QStringLiteral("The given data was invalid."));
        QVERIFY(!c.everyLoad.isLoading());
        QCOMPARE(c.failuresReported, 0); // a dropped fault is not reported either
    }

    // A ticketed action whose request was superseded: its failure shows no
    // toast, its success hands back nothing, and the flag stays with the
    // newer request until that one ends.
    void supersededActionIsDropped_data()
    {
        QTest::addColumn<Outcome>("older");
        QTest::newRow("older succeeds") << Outcome::Success;
        QTest::newRow("older refused") << Outcome::Refusal;
    }
    void supersededActionIsDropped()
    {
        QFETCH(Outcome, older);
        Scene s;
        ActionController c;
        c.launch(c.actTicketed(older, 20));
        c.launch(c.actTicketed(Outcome::Success, 150));
        QVERIFY(QTest::qWaitFor([&] { return c.answers.size() == 1; }));
        QCOMPARE(c.answers, QStringList({"not"}));
        QVERIFY(c.busy); // the newer request still runs
        QVERIFY(!s.overlays->isToastVisible());
        QVERIFY(QTest::qWaitFor([&] { return c.answers.size() == 2; }));
        QCOMPARE(c.answers, QStringList({"not", "7"}));
        QVERIFY(!c.busy);
        QVERIFY(!s.overlays->isToastVisible());
    }

    // The wording a helper is told to use: a load that words a refusal as an
    // action (its first error) and a fault with its own phrase, which is then
    // not passed on; an action that words a refusal as a load (its message)
    // and a fault with its phrase; a quiet action that shows nothing, and
    // hands a refusal to its handler when it has one.
    void chosenWording_data()
    {
        QTest::addColumn<bool>("isLoad");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("shown"); // the error text or the toast; empty: none
        QTest::addColumn<bool>("withHandler");
        QTest::addColumn<QStringList>("handled");
        const QString fixed = QStringLiteral("Could not open this.");
        const QStringList none;
        QTest::newRow("load, refusal: first error")
            << true << false << Outcome::Refusal << QStringLiteral("This code was used.") << false << none;
        QTest::newRow("load, malformed: its phrase") << true << false << Outcome::Malformed << fixed << false << none;
        QTest::newRow("action, refusal: its message")
            << false << false << Outcome::Refusal << QStringLiteral("The given data was invalid.") << false << none;
        QTest::newRow("action, other failure: its phrase")
            << false << false << Outcome::OtherFailure << fixed << false << none;
        QTest::newRow("quiet action, refusal: nothing")
            << false << true << Outcome::Refusal << QString() << false << none;
        QTest::newRow("quiet action, malformed: nothing")
            << false << true << Outcome::Malformed << QString() << false << none;
        QTest::newRow("quiet action, refusal: to its handler")
            << false << true << Outcome::Refusal << QString() << true << QStringList({"The given data was invalid."});
        QTest::newRow("quiet action, malformed passes the handler: nothing")
            << false << true << Outcome::Malformed << QString() << true << none;
    }
    void chosenWording()
    {
        QFETCH(bool, isLoad);
        QFETCH(bool, quiet);
        QFETCH(Outcome, outcome);
        QFETCH(QString, shown);
        QFETCH(bool, withHandler);
        Scene s;
        ActionController c;
        const QString fixed = QStringLiteral("Could not open this.");
        if (isLoad)
            c.launch(c.loadInto(c.state, outcome, 10, false, kp::ErrorWording{kp::ErrorUse::Action, fixed}));
        else
            c.launch(c.actWorded(outcome,
                                 quiet ? kp::ErrorWording::quietly() : kp::ErrorWording{kp::ErrorUse::Load, fixed},
                                 withHandler));
        QVERIFY(QTest::qWaitFor([&] { return c.answers.size() == 1; }));
        QCoreApplication::processEvents();
        QCOMPARE(c.answers, QStringList({"not"}));
        QCOMPARE(c.failuresReported, 0);
        QTEST(c.handled, "handled");
        if (isLoad) {
            QCOMPARE(c.state.errorText(), shown);
            QVERIFY(!c.state.isLoading());
            QVERIFY(!s.overlays->isToastVisible());
            return;
        }
        QVERIFY(!c.busy);
        QCOMPARE(s.overlays->isToastVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) {
            QCOMPARE(s.overlays->toastText(), shown);
            QVERIFY(s.overlays->isToastError());
        }
    }
};

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
