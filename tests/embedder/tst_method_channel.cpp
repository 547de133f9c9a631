// Method channels over the messenger: replies in every envelope, handler
// replacement, missing handlers, asynchronous answers and copying.
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "embedder/plugin_registry.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <optional>

using kp::EncodableValue;
using kp::MethodReply;

namespace {
// Invokes and spins the event loop until the reply comes (or times out).
std::optional<MethodReply> invoke(const kp::MethodChannel &channel, const std::string &method,
                                  const EncodableValue &args = {})
{
    // An optional keeps "no reply at all" apart from a reply that says not implemented. Callers
    // check it before reading a kind.
    std::optional<MethodReply> got;
    channel.invokeMethod(method, args, [&](const MethodReply &r) { got = r; });
    // The wait runs the event loop, which is what delivers the call and its reply, and it ends as
    // soon as the callback has filled `got`. After 2000 ms without one the caller gets nullopt.
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 2000))
        return std::nullopt;
    return got;
}
} // namespace

// The channel tests pair a `platform` channel or a raw messenger handler with an `app` side using
// the same name on one local messenger, so handlers do not leak from test to test. Qt Test runs a
// slot ending in `_data` first and then its namesake once per row.
class TestMethodChannel : public QObject {
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void noHandlerIsNotImplemented();
    void replyIsAsynchronous();
    void handlerReplacement();
    void droppedResultIsNotImplemented();
    void onlyFirstAnswerCounts();
    void asyncAnswer();
    void malformedCallGetsEmptyReply();
    void malformedReplyIsError();
    void valuesAreCopied();
    void aGivenUpReplyIsHandedOver_data();
    void aGivenUpReplyIsHandedOver();
    void goneContextSkipsCallback();
    void coroutineCall();
    void pluginRegistry();
};

void TestMethodChannel::replies_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("kind");
    // The kind travels as an int because the column is declared as int and QFETCH has to ask for
    // the same type.
    QTest::newRow("success") << "ok" << int(MethodReply::Kind::Success);
    QTest::newRow("error") << "fail" << int(MethodReply::Kind::Error);
    QTest::newRow("not implemented") << "other" << int(MethodReply::Kind::NotImplemented);
}

void TestMethodChannel::replies()
{
    QFETCH(QString, method);
    QFETCH(int, kind);
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "test/channel");
    // The method name picks the envelope. The success branch wraps the arguments in a list, so a
    // call with 7 comes back as [7, "done"], which shows that the arguments made the round trip.
    platform.setMethodCallHandler([](const kp::MethodCall &call, kp::MethodResult result) {
        if (call.method == "ok")
            result.success(EncodableValue(kp::EncodableList{call.arguments, "done"}));
        else if (call.method == "fail")
            result.error("E_BAD", "bad input", EncodableValue(42));
        else
            result.notImplemented();
    });
    // A second channel object without a handler of its own: the two meet only through the
    // messenger and the shared name.
    kp::MethodChannel app(&messenger, "test/channel");
    const auto reply = invoke(app, method.toStdString(), EncodableValue(7));
    // QVERIFY leaves the function on failure, so the dereferences below run only with a reply in
    // hand.
    QVERIFY(reply);
    QCOMPARE(int(reply->kind), kind);
    if (reply->isSuccess()) {
        QCOMPARE(reply->value.toList().at(0).toInt32(), 7);
        QCOMPARE(reply->value.toList().at(1).toString(), QStringLiteral("done"));
    }
    if (reply->isError()) {
        QCOMPARE(reply->errorCode, std::string("E_BAD"));
        QCOMPARE(reply->errorMessage, std::string("bad input"));
        QCOMPARE(reply->errorDetails.toInt32(), 42);
    }
}

void TestMethodChannel::noHandlerIsNotImplemented()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel app(&messenger, "nobody/listens");
    // A call to a name without a handler must still be answered. If it were left hanging, invoke()
    // would return nullopt after its time limit and the next check would fail.
    const auto reply = invoke(app, "anything");
    QVERIFY(reply);
    QVERIFY(reply->isNotImplemented());

    // Removing the handler brings back the same answer.
    kp::MethodChannel platform(&messenger, "nobody/listens");
    platform.setMethodCallHandler([](const kp::MethodCall &, kp::MethodResult r) { r.success(1); });
    QVERIFY(invoke(app, "x")->isSuccess());
    // A null handler unregisters the channel while the object itself lives on.
    platform.setMethodCallHandler(nullptr);
    QVERIFY(invoke(app, "x")->isNotImplemented());
}

void TestMethodChannel::replyIsAsynchronous()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "c");
    bool handled = false;
    platform.setMethodCallHandler([&](const kp::MethodCall &, kp::MethodResult r) {
        handled = true;
        r.success();
    });
    kp::MethodChannel app(&messenger, "c");
    bool replied = false;
    app.invokeMethod("m", {}, [&](const MethodReply &) { replied = true; });
    // No event loop has run since invokeMethod(), so a handler or callback entered from inside
    // that call would show up in these two checks.
    QVERIFY(!handled);
    QVERIFY(!replied);
    QTRY_VERIFY(replied);
}

void TestMethodChannel::handlerReplacement()
{
    kp::BinaryMessenger messenger;
    // Held by pointer so that the test decides when each channel object is destroyed.
    auto first = std::make_unique<kp::MethodChannel>(&messenger, "c");
    first->setMethodCallHandler([](const kp::MethodCall &, kp::MethodResult r) { r.success("first"); });
    kp::MethodChannel app(&messenger, "c");
    QCOMPARE(invoke(app, "m")->value.toString(), QStringLiteral("first"));

    // Same object, new handler.
    first->setMethodCallHandler([](const kp::MethodCall &, kp::MethodResult r) { r.success("first-b"); });
    QCOMPARE(invoke(app, "m")->value.toString(), QStringLiteral("first-b"));

    // Another channel object on the same name replaces it, and destroying the
    // earlier object leaves the newer handler in place.
    auto second = std::make_unique<kp::MethodChannel>(&messenger, "c");
    second->setMethodCallHandler([](const kp::MethodCall &, kp::MethodResult r) { r.success("second"); });
    QCOMPARE(invoke(app, "m")->value.toString(), QStringLiteral("second"));
    // The destructor must not clear by name alone: `first` and `second` share the name "c", and
    // the handler registered now belongs to `second`.
    first.reset();
    QCOMPARE(invoke(app, "m")->value.toString(), QStringLiteral("second"));
    // Destroying the owner of the current handler removes it.
    second.reset();
    QVERIFY(invoke(app, "m")->isNotImplemented());
}

void TestMethodChannel::droppedResultIsNotImplemented()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "c");
    // The handler returns without answering or keeping its MethodResult. The caller is told not
    // implemented instead of waiting forever.
    platform.setMethodCallHandler([](const kp::MethodCall &, kp::MethodResult) {});
    kp::MethodChannel app(&messenger, "c");
    const auto reply = invoke(app, "m");
    QVERIFY(reply);
    QVERIFY(reply->isNotImplemented());
}

void TestMethodChannel::onlyFirstAnswerCounts()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "c");
    platform.setMethodCallHandler([](const kp::MethodCall &, kp::MethodResult r) {
        r.success(1);
        r.success(2);
        r.error("late");
    });
    kp::MethodChannel app(&messenger, "c");
    int replies = 0;
    MethodReply last;
    app.invokeMethod("m", {}, [&](const MethodReply &r) {
        ++replies;
        last = r;
    });
    // This returns as soon as the count reaches 1, which is too early to rule out a second
    // callback, so the count is compared again after pending events have run.
    QTRY_COMPARE(replies, 1);
    QCoreApplication::processEvents(); // the later answers, were they delivered
    QCOMPARE(replies, 1);
    // Checks which answer won: 1 from the first call, not the 2 that followed it.
    QCOMPARE(last.value.toInt32(), 1);
}

void TestMethodChannel::asyncAnswer()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "c");
    platform.setMethodCallHandler([](const kp::MethodCall &call, kp::MethodResult r) {
        // The copy of `r` in the lambda keeps the result open after the handler has returned;
        // without it this would be the dropped-result case. The arguments are copied too, since
        // `call` is only a reference. The 30 ms delay stays well inside the limit of invoke().
        QTimer::singleShot(30, [r, v = call.arguments] { r.success(v); });
    });
    kp::MethodChannel app(&messenger, "c");
    const auto reply = invoke(app, "m", EncodableValue("later"));
    QVERIFY(reply);
    QCOMPARE(reply->value.toString(), QStringLiteral("later"));
}

void TestMethodChannel::malformedCallGetsEmptyReply()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "c");
    bool called = false;
    platform.setMethodCallHandler([&](const kp::MethodCall &, kp::MethodResult r) {
        called = true;
        r.success();
    });
    // The optional tells an empty reply from one that has not come yet.
    std::optional<QByteArray> raw;
    // Sent through the messenger directly, because invokeMethod() would encode a well-formed call.
    messenger.send("c", QByteArray::fromHex("0701"), [&](const QByteArray &reply) { raw = reply; });
    QTRY_VERIFY(raw.has_value());
    QVERIFY(raw->isEmpty());
    // Decoding fails before the handler is entered, so the empty reply does not come from its
    // success().
    QVERIFY(!called);
}

void TestMethodChannel::malformedReplyIsError()
{
    kp::BinaryMessenger messenger;
    // A raw messenger handler stands in for the platform channel, so the reply bytes reach the app
    // channel's decoder unchecked.
    messenger.setMessageHandler("c",
                                [](const QByteArray &, kp::BinaryReply reply) { reply(QByteArray::fromHex("0007")); });
    kp::MethodChannel app(&messenger, "c");
    const auto reply = invoke(app, "m");
    QVERIFY(reply);
    // The decoding failure arrives through the normal callback as an error with its own code, so
    // the caller needs no separate path for it.
    QVERIFY(reply->isError());
    QCOMPARE(reply->errorCode, std::string(kp::kMalformedReplyCode));
}

void TestMethodChannel::valuesAreCopied()
{
    kp::BinaryMessenger messenger;
    QByteArray received;
    // Six hex digits give three bytes, so "A" sits at index 3, the byte the handler overwrites
    // after replying.
    QByteArray platformReply = QByteArray::fromHex("000701") + "A";
    const char *platformBuffer = nullptr;
    messenger.setMessageHandler("c", [&](const QByteArray &message, kp::BinaryReply reply) {
        received = message;
        platformBuffer = platformReply.constData();
        reply(platformReply);
        // The platform side reuses its buffer at once.
        platformReply.data()[3] = 'Z';
    });
    QByteArray sent = QByteArray::fromHex("07016d00");
    std::optional<QByteArray> answer;
    messenger.send("c", sent, [&](const QByteArray &r) { answer = r; });
    // The app side reuses its buffer before delivery.
    const char *appBuffer = sent.constData();
    // Delivery waits for the event loop, so this write comes before the handler sees the message.
    // Index 2 is the byte 6d.
    sent.data()[2] = 'X';
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(received, QByteArray::fromHex("07016d00"));
    // Equal contents alone would not prove a copy: QByteArray shares its buffer, and data()
    // detaches a shared one, leaving the receiver with the old bytes at the old address. Comparing
    // addresses rules that out.
    QVERIFY(received.constData() != appBuffer);
    QCOMPARE(*answer, QByteArray::fromHex("000701") + "A");
    QVERIFY(answer->constData() != platformBuffer);
}

// A reply moved in with no other reference left arrives as it was sent (a
// large page is not copied); one the platform side still shares is copied,
// so its later changes never reach the app.
void TestMethodChannel::aGivenUpReplyIsHandedOver_data()
{
    QTest::addColumn<bool>("stillShared");
    QTest::newRow("given up") << false;
    QTest::newRow("moved, but still shared") << true;
}

void TestMethodChannel::aGivenUpReplyIsHandedOver()
{
    QFETCH(bool, stillShared);
    kp::BinaryMessenger messenger;
    const char *platformBuffer = nullptr;
    QByteArray kept;
    messenger.setMessageHandler("c", [&](const QByteArray &, kp::BinaryReply reply) {
        QByteArray page = QByteArray::fromHex("000801") + "P";
        // Noted before the move, after which `page` no longer refers to this buffer.
        platformBuffer = page.constData();
        if (stillShared)
            kept = page;
        // Without `kept` the moved array holds the only reference to the buffer; with it there are
        // two, and the messenger has to copy.
        reply(std::move(page));
        if (stillShared)
            kept.data()[3] = 'Z'; // the platform side writes into its buffer
    });
    std::optional<QByteArray> answer;
    messenger.send("c", QByteArray::fromHex("07016d00"), [&](const QByteArray &r) { answer = r; });
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, QByteArray::fromHex("000801") + "P");
    // Given up: same address, so true is compared with true. Still shared: a different address, so
    // false with false.
    QCOMPARE(answer->constData() == platformBuffer, !stillShared);
}

void TestMethodChannel::goneContextSkipsCallback()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "c");
    bool answered = false;
    platform.setMethodCallHandler([&answered](const kp::MethodCall &, kp::MethodResult r) {
        QTimer::singleShot(20, [r, &answered] {
            r.success();
            // Set after success(), so waiting for it proves that the answer was given before the
            // callback's absence is checked.
            answered = true;
        });
    });
    kp::MethodChannel app(&messenger, "c");
    auto *context = new QObject;
    bool called = false;
    app.invokeMethod(
        "m", {}, [&](const MethodReply &) { called = true; }, context);
    // Deleted before the event loop runs, so the context is already gone when the reply comes.
    delete context;
    QTRY_VERIFY(answered);
    QCoreApplication::processEvents();
    QVERIFY(!called);
}

void TestMethodChannel::coroutineCall()
{
    kp::BinaryMessenger messenger;
    kp::MethodChannel platform(&messenger, "c");
    platform.setMethodCallHandler([](const kp::MethodCall &call, kp::MethodResult r) {
        if (call.method == "double")
            QTimer::singleShot(10, [r, n = call.arguments.toInt32()] { r.success(n * 2); });
        else
            r.notImplemented();
    });
    kp::MethodChannel app(&messenger, "c");
    // The lambda captures by reference, and both it and `app` outlive the coroutine because
    // waitFor() blocks until it ends. "triple" is sent only after "double" has been answered.
    auto run = [&]() -> QCoro::Task<int> {
        const MethodReply a = co_await app.call("double", 21);
        const MethodReply b = co_await app.call("triple", 1);
        co_return a.value.toInt32() + (b.isNotImplemented() ? 1000 : 0);
    };
    // 21 doubled is 42, and the unhandled "triple" adds 1000. A total of 42 would mean that the
    // second call was not reported as not implemented.
    QCOMPARE(QCoro::waitFor(run()), 1042);
}

void TestMethodChannel::pluginRegistry()
{
    kp::Engine engine;
    auto *registry = engine.pluginRegistry();
    kp::PluginRegistrar *a = registry->registrarForPlugin("A");
    // Asking again for a known name returns the same registrar, which is why "A" appears once in
    // the names below.
    QCOMPARE(registry->registrarForPlugin("A"), a);
    QCOMPARE(a->messenger(), engine.messenger());
    QCOMPARE(a->engine(), &engine);
    registry->registrarForPlugin("B");
    QCOMPARE(registry->pluginNames(), QStringList({"A", "B"}));

    auto *timer = new QTimer;
    a->setPlugin(timer);
    QCOMPARE(registry->findPlugin<QTimer>(), timer);
    // QPointer turns null when its object is destroyed, so it can be tested after the replacement.
    QPointer<QTimer> old = timer;
    a->setPlugin(new QTimer);
    // The registrar owns its plugin and deletes the old one during setPlugin(); no event loop runs
    // here that could carry out a deferred delete.
    QVERIFY(!old);
    QVERIFY(registry->findPlugin<QTimer>());
    // The lookup goes by type and gives null when no registered plugin matches.
    QVERIFY(!registry->findPlugin<QEventLoop>());
}

// Supplies main() with an application object, which the timers and event waits above need. The moc
// output is included afterwards because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestMethodChannel)
#include "tst_method_channel.moc"
