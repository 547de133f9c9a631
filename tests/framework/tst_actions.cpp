// The controller base's action and load helpers: the busy flag ends on every
// path, a failure shows as the described message or the generic one, and a
// reply that lands after the controller closed or was deleted does nothing.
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
            result = co_await runAction(flag(busy, &ActionController::busyChanged), std::move(body), std::move(refused));
        else
            result = co_await runAction(flag(busy, &ActionController::busyChanged), std::move(body));
        ++afterAction; // must not run once the controller is gone
        if (result)
            stored += *result;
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
};

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
