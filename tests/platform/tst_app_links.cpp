// The app-links plug-in: which arguments are links, the hand-over message,
// and two instances in one process on a socket of their own: the later one
// hands its link to the first, malformed messages change nothing, a socket
// left by a crashed run does not stop the next one.
#include "platform/app_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

// Lets the type travel in a QVariant, which is how the "peer" column of peerRule_data() reaches
// QFETCH.
Q_DECLARE_METATYPE(std::optional<quint32>)

using kp::platform::HandOffResult;
using kp::platform::SingleInstance;
namespace handoff = kp::handoff;

namespace {

// Four bytes, most significant first, as the message's length fields are written: uint32(3) gives
// 00 00 00 03.
QByteArray uint32(quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    // The size is passed because the bytes may contain zeros; without it the array would end at
    // the first one and uint32(3) would come out empty.
    return QByteArray(b, 4);
}

// A message with the right magic around `payload`, length as given.
QByteArray framed(const QByteArray &payload, qint64 length = -1)
{
    // A negative length stands for the payload's true size. Any other value is written as it is,
    // so a test can announce more or fewer bytes than it sends. The header is eight bytes: four of
    // magic and four of length.
    return QByteArray("KPL1") + uint32(quint32(length < 0 ? payload.size() : length)) + payload;
}

// Runs `work` on a thread of its own (a second "process"), so the first
// instance in this thread keeps serving meanwhile.
template <typename F> bool runAside(F work, int timeoutMs = 15000)
{
    // Set from the other thread once work() has returned. The atomic also makes what work() wrote,
    // such as a role or a result, visible to the caller.
    std::atomic<bool> done = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        work();
        done = true;
    }));
    thread->start();
    // qWaitFor() keeps this thread's event loop running, and the first instance needs it to accept
    // and answer. Blocking on the thread here would leave the second launch without an answer
    // until it timed out.
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, timeoutMs);
    // wait() stands first so that it is called even when the time ran out: a QThread must not be
    // destroyed while it runs, and the work refers to the caller's local variables.
    return thread->wait(5000) && finished;
}

} // namespace

// The tests cover three layers: encode() and decode() on plain bytes, LocalSocketAppLinks serving
// a socket, and SingleInstance deciding which launch is the first. Socket tests take a new name
// each, keep the first instance in the test's thread and put the later launch in runAside().
// Signals are counted with spies created before anything is sent.
class TestAppLinks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void linksIn_data();
    void linksIn();
    void messageRoundTrip_data();
    void messageRoundTrip();
    void malformedMessage_data();
    void malformedMessage();
    void secondLaunchHandsOver();
    void malformedOnSocketIgnored_data();
    void malformedOnSocketIgnored();
    void foreignLinksDropped_data();
    void foreignLinksDropped();
    void staleSocketIsReplaced();
    void firstHoldsLockButDoesNotServe();
    void takesOverWhenTheFirstEnds();
    void defaultNameIsPerDataFolder();
    void runtimeFolderOnlyWhenPrivate_data();
    void runtimeFolderOnlyWhenPrivate();
    void peerRule_data();
    void peerRule();
    void peerCredentials();

private:
    QString freshName();
    // Holds the sockets and folders of the current test or data row; init() replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Not reset by init(), so no name number comes twice in a run.
    int m_count = 0;
};

void TestAppLinks::init()
{
    // QtTest calls init() before each test and each data row, so no row finds files left by
    // another. Assigning the new folder deletes the one before it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestAppLinks::freshName()
{
    // A full path keeps the socket inside the temporary folder. Unix limits socket paths to about
    // a hundred bytes, so the file name is kept short.
    return m_dir->filePath(QStringLiteral("kp%1").arg(++m_count));
}

void TestAppLinks::linksIn_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("payment link") << QStringList{"kavimplus://payment?status=success&payment=5"}
                                  << QStringList{"kavimplus://payment?status=success&payment=5"};
    // The option holds a web address but does not begin with one, so it is not taken for a link.
    QTest::newRow("options skipped") << QStringList{"--academy=http://127.0.0.1:9", "kavimplus://payment"}
                                     << QStringList{"kavimplus://payment"};
    // "C:\Users\file.pdf" is the tricky one: read as a URL it would have the scheme "c".
    QTest::newRow("plain words and paths")
        << QStringList{"two words", "/home/u/file.pdf", "C:\\Users\\file.pdf", "relative/x"} << QStringList{};
    // A web address counts as a link on the command line. Limiting links to the app's own scheme
    // happens to messages from the socket, see foreignLinksDropped_data().
    QTest::newRow("several, in order") << QStringList{"https://example.com/a", "kavimplus://payment?payment=1"}
                                       << QStringList{"https://example.com/a", "kavimplus://payment?payment=1"};
}

void TestAppLinks::linksIn()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, links);
    QStringList got;
    for (const QUrl &u : kp::linksIn(arguments))
        got.append(u.toString());
    QCOMPARE(got, links);

    kp::LocalSocketAppLinks plugin(arguments);
    // Only the first link becomes the initial one; without links it is an empty QUrl.
    QCOMPARE(plugin.initialLink(), links.isEmpty() ? QUrl() : QUrl(links.first()));
}

void TestAppLinks::messageRoundTrip_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("a link") << QStringList{"kavimplus://payment?status=success&payment=5"};
    // An empty argument has to survive as a part of length 0. The Arabic word has three letters in
    // six UTF-8 bytes, so a length counted in characters would cut it short.
    QTest::newRow("empty and Arabic") << QStringList{"", QString::fromUtf8("\xd9\x83\xd8\xa7\xd9\x81"), "--x=1"};
}

void TestAppLinks::messageRoundTrip()
{
    QFETCH(QStringList, arguments);
    const auto decoded = handoff::decode(handoff::encode(arguments));
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, arguments);
}

void TestAppLinks::malformedMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    // A valid part of seven bytes: a four-byte length of 3, then the three letters. The rows below
    // spoil one thing at a time around it.
    const QByteArray part = uint32(3) + "abc";
    QTest::newRow("empty") << QByteArray();
    // Six bytes, two short of a full header. The size is given because the literal contains zeros.
    QTest::newRow("short header") << QByteArray("KPL1\0\0", 6);
    QTest::newRow("wrong magic") << QByteArray("XPL1") + uint32(7) + part;
    // Announces 8 bytes and sends 7, as a message cut off on the way would.
    QTest::newRow("length larger than sent") << framed(part, part.size() + 1);
    // Announces 6 bytes and sends 7, so one byte is left over after the payload.
    QTest::newRow("length smaller than sent") << framed(part, part.size() - 1);
    // The length is true here; the payload is just one byte above the limit.
    QTest::newRow("length over the limit") << framed(QByteArray(handoff::kMaxPayload + 1, 'a'));
    QTest::newRow("part longer than the rest") << framed(uint32(10) + "abc");
    // After a complete part come two bytes, too few for the next four-byte length.
    QTest::newRow("truncated part header") << framed(part + QByteArray("\0\0", 2));
    // 0xc3 opens a two-byte character, but 0x28 cannot continue one.
    QTest::newRow("bad UTF-8") << framed(uint32(2) + QByteArray("\xc3\x28", 2));
    QByteArray many;
    // The "<=" is meant: it makes kMaxArguments + 1 empty parts, one more than allowed.
    for (int i = 0; i <= handoff::kMaxArguments; ++i)
        many += uint32(0);
    QTest::newRow("too many parts") << framed(many);
}

void TestAppLinks::malformedMessage()
{
    QFETCH(QByteArray, message);
    // A bad message gives no value at all, not the parts read before the error.
    QVERIFY(!handoff::decode(message).has_value());
}

void TestAppLinks::secondLaunchHandsOver()
{
    const QString name = freshName();
    SingleInstance first(name);
    // The role has to be claimed before listen(), so that only the launch holding the lock serves
    // the socket.
    QCOMPARE(first.claim({"kavimplus://payment?status=cancelled"}), SingleInstance::Role::First);
    // first.arguments() gives back what was passed to claim(), so the first launch's own link
    // becomes the initial link and is not signalled.
    kp::LocalSocketAppLinks links(first.arguments());
    QVERIFY(links.listen(name));
    QCOMPARE(links.initialLink(), QUrl("kavimplus://payment?status=cancelled"));
#ifndef _WIN32
    // Only this user may connect.
    const QFileDevice::Permissions perms = QFileInfo(name).permissions();
    QVERIFY(!(perms
              & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
#endif
    QSignalSpy received(&links, &kp::AppLinks::linkReceived);
    QSignalSpy activated(&links, &kp::LocalSocketAppLinks::activationRequested);

    const QStringList secondArgs{"--academy=http://127.0.0.1:9", "kavimplus://payment?status=success&payment=5"};
    // Unclaimed is not an expected outcome, so the comparison below fails if the thread never gets
    // to set the role.
    SingleInstance::Role role = SingleInstance::Role::Unclaimed;
    QVERIFY(runAside([&] {
        // Created and destroyed inside the thread, as a process that starts, hands over and quits.
        SingleInstance second(name);
        role = second.claim(secondArgs, std::chrono::seconds(5));
    }));
    QCOMPARE(role, SingleInstance::Role::HandedOff);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toUrl(), QUrl("kavimplus://payment?status=success&payment=5"));
    QCOMPARE(activated.count(), 1);
    // The activation carries all the arguments, the option included, while linkReceived carries
    // only the link.
    QCOMPARE(activated.at(0).at(0).toStringList(), secondArgs);

    // A launch without a link only asks to be shown.
    HandOffResult result = HandOffResult::NoInstance;
    QVERIFY(runAside([&] { result = kp::platform::handOff(name, {}); }));
    QCOMPARE(result, HandOffResult::Delivered);
    QTRY_COMPARE(activated.count(), 2);
    // Read after the second activation has arrived, so a link signal wrongly sent along with it
    // would already be counted.
    QCOMPARE(received.count(), 1);
}

void TestAppLinks::malformedOnSocketIgnored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = handoff::encode({"kavimplus://payment?status=success&payment=1"});
    QTest::newRow("garbage") << QByteArray("GET / HTTP/1.1\r\n\r\n");
    // Only the header is sent, announcing 2147483647 bytes, so the refusal cannot depend on the
    // payload arriving.
    QTest::newRow("length over the limit") << QByteArray("KPL1") + uint32(0x7fffffff);
    // The part announces 40 bytes but only 19 follow, inside a frame whose own length is right.
    QTest::newRow("bad part inside") << framed(uint32(40) + "kavimplus://payment");
    QTest::newRow("bad UTF-8") << framed(uint32(2) + QByteArray("\xff\xfe", 2));
    // The first part is a complete, valid message. Its link must still not get through, because
    // the four extra bytes spoil the whole.
    QTest::newRow("junk after a message") << good + "more";
    // The filler alone is kMaxPayload characters long, so the link and its length field push the
    // payload over the limit.
    QTest::newRow("oversized, all of it sent")
        << handoff::encode({"kavimplus://payment?x=" + QString(handoff::kMaxPayload, 'a')});
}

void TestAppLinks::malformedOnSocketIgnored()
{
    QFETCH(QByteArray, bytes);
    const QString name = freshName();
    kp::LocalSocketAppLinks links({});
    QVERIFY(links.listen(name));
    QSignalSpy received(&links, &kp::AppLinks::linkReceived);
    QSignalSpy activated(&links, &kp::LocalSocketAppLinks::activationRequested);

    // Client and server share this thread, so bytes move only while the QTRY checks run the event
    // loop.
    QLocalSocket raw;
    raw.connectToServer(name);
    QTRY_COMPARE(raw.state(), QLocalSocket::ConnectedState);
    raw.write(bytes);
    // The instance hangs up without an answer.
    QTRY_COMPARE_WITH_TIMEOUT(raw.state(), QLocalSocket::UnconnectedState, 3000);
    // An accepted hand-over is answered, which is how handOff() can report Delivered. A malformed
    // one gets no byte back.
    QCOMPARE(raw.readAll(), QByteArray());
    QCOMPARE(received.count(), 0);
    // Nor is the window raised: a message that cannot be decoded has no effect on the app.
    QCOMPARE(activated.count(), 0);

    // And it still serves well-formed ones.
    HandOffResult result = HandOffResult::NoInstance;
    QVERIFY(runAside([&] { result = kp::platform::handOff(name, {"kavimplus://payment?payment=2"}); }));
    QCOMPARE(result, HandOffResult::Delivered);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toUrl(), QUrl("kavimplus://payment?payment=2"));
}

void TestAppLinks::foreignLinksDropped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("passed");
    const QString ours = QStringLiteral("kavimplus://payment?payment=3");
    QTest::newRow("a web page") << QStringList{"https://evil.example/steal"} << QStringList{};
    QTest::newRow("a local file") << QStringList{"file:///etc/passwd"} << QStringList{};
    QTest::newRow("script") << QStringList{"javascript:alert(1)"} << QStringList{};
    // Starts with the app's scheme but has one more character, so a plain prefix test would let it
    // through.
    QTest::newRow("look-alike scheme") << QStringList{"kavimplus2://payment?payment=3"} << QStringList{};
    QTest::newRow("ours among others") << QStringList{"https://a.example", ours, "ftp://b.example/x"}
                                       << QStringList{ours};
    // Schemes ignore case and QUrl stores them in lower case, so this is the app's own link and
    // comes out as "kavimplus".
    QTest::newRow("ours in capitals") << QStringList{"KAVIMPLUS://payment?payment=3"}
                                      << QStringList{"kavimplus://payment?payment=3"};
}

// A well-formed message still raises the window, but only our own links are
// handed to the app.
void TestAppLinks::foreignLinksDropped()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, passed);
    const QString name = freshName();
    kp::LocalSocketAppLinks links({});
    QVERIFY(links.listen(name));
    QSignalSpy received(&links, &kp::AppLinks::linkReceived);
    QSignalSpy activated(&links, &kp::LocalSocketAppLinks::activationRequested);

    HandOffResult result = HandOffResult::NoInstance;
    QVERIFY(runAside([&] { result = kp::platform::handOff(name, arguments); }));
    // Delivered concerns the message, not its links: it is the result even in rows where no link
    // is passed on.
    QCOMPARE(result, HandOffResult::Delivered);
    QTRY_COMPARE(activated.count(), 1);
    // The links, if any, go out in the same step as the activation.
    QStringList got;
    // Each spy entry is the argument list of one signal, and the link is its first argument.
    for (const auto &signal : received)
        got << signal.at(0).toUrl().toString();
    QCOMPARE(got, passed);
}

void TestAppLinks::staleSocketIsReplaced()
{
    const QString name = freshName();
    // What a crashed run leaves: its socket's path still taken.
    {
        // An ordinary file is enough to stand in for the socket, because binding to a Unix socket
        // path fails when anything already exists there.
        QFile leftover(name);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
    }
    SingleInstance first(name);
    // The leftover does not count as a running instance, so the role is still First.
    QCOMPARE(first.claim({}), SingleInstance::Role::First);
    kp::LocalSocketAppLinks links({});
    // Only after winning the role does the instance replace what is in the way; a later launch
    // never gets to remove a living instance's socket this way.
    QVERIFY(links.listen(name));
    QSignalSpy received(&links, &kp::AppLinks::linkReceived);
    HandOffResult result = HandOffResult::NoInstance;
    QVERIFY(runAside([&] { result = kp::platform::handOff(name, {"kavimplus://payment"}); }));
    QCOMPARE(result, HandOffResult::Delivered);
    QTRY_COMPARE(received.count(), 1);
}

void TestAppLinks::firstHoldsLockButDoesNotServe()
{
    const QString name = freshName();
    SingleInstance first(name);
    // The lock stays held until the test returns, so the later launch can neither take it over nor
    // reach anyone.
    QCOMPARE(first.claim({}), SingleInstance::Role::First);
    // Nobody serves the socket: the later launch gives up instead of starting
    // a second instance over the same stores.
    SingleInstance::Role role = SingleInstance::Role::Unclaimed;
    QVERIFY(runAside([&] {
        SingleInstance second(name);
        // A short limit, since the whole of it has to pass before claim() gives up.
        role = second.claim({"kavimplus://payment"}, std::chrono::milliseconds(400));
    }));
    QCOMPARE(role, SingleInstance::Role::Failed);
}

void TestAppLinks::takesOverWhenTheFirstEnds()
{
    const QString name = freshName();
    // On the heap so that the instance can be ended, and its lock released, in the middle of the
    // test.
    auto first = std::make_unique<SingleInstance>(name);
    QCOMPARE(first->claim({}), SingleInstance::Role::First);
    SingleInstance::Role role = SingleInstance::Role::Unclaimed;
    // The timer fires in this thread while runAside() waits there, which works because that wait
    // runs the event loop.
    QTimer::singleShot(300, this, [&first] { first.reset(); }); // the first one quits
    QVERIFY(runAside([&] {
        SingleInstance second(name);
        // The second launch starts while the lock is held and has five seconds. It becomes First
        // only if claim() keeps trying: one attempt at the start would miss the release at about
        // 300 ms.
        role = second.claim({}, std::chrono::seconds(5));
    }));
    QCOMPARE(role, SingleInstance::Role::First);
}

void TestAppLinks::defaultNameIsPerDataFolder()
{
    const QByteArray saved = qgetenv("KAVIMPLUS_DATA_DIR");
    qunsetenv("KAVIMPLUS_DATA_DIR");
    const QString user = kp::platform::defaultInstanceName();
    qputenv("KAVIMPLUS_DATA_DIR", m_dir->path().toUtf8());
    const QString a = kp::platform::defaultInstanceName();
    qputenv("KAVIMPLUS_DATA_DIR", m_dir->filePath("other").toUtf8());
    const QString b = kp::platform::defaultInstanceName();
    // The environment belongs to the whole process, so it is restored before the first check: a
    // failing QVERIFY returns at once and would leave the changed value to later tests. A null
    // array means the variable was not set, which differs from set but empty.
    if (saved.isNull())
        qunsetenv("KAVIMPLUS_DATA_DIR");
    else
        qputenv("KAVIMPLUS_DATA_DIR", saved);
    QVERIFY(QFileInfo(user).fileName().startsWith("kavimplus-"));
    QVERIFY(user != a);
    // Two data folders give two names, so runs with separate stores do not hand over to each
    // other.
    QVERIFY(a != b);
}

// The socket goes in the runtime folder only when nobody else may enter it.
void TestAppLinks::runtimeFolderOnlyWhenPrivate_data()
{
    QTest::addColumn<int>("mode"); // -1: the folder does not exist
    QTest::addColumn<bool>("inside");
    QTest::newRow("0700") << 0700 << true;
    QTest::newRow("0755") << 0755 << false;
    // The execute bit alone already lets the group pass through the folder to a socket whose name
    // it knows, so it is refused even though the folder cannot be listed.
    QTest::newRow("0710, group may pass") << 0710 << false;
    QTest::newRow("0701, others may pass") << 0701 << false;
    QTest::newRow("missing") << -1 << false;
}

void TestAppLinks::runtimeFolderOnlyWhenPrivate()
{
#ifdef _WIN32
    QSKIP("no runtime folder on Windows");
#else
    QFETCH(int, mode);
    QFETCH(bool, inside);
    const QString runtime = m_dir->filePath(QStringLiteral("run"));
    if (mode >= 0) {
        QVERIFY(QDir().mkdir(runtime));
        // The mode is set separately because the one given by mkdir() depends on the process's
        // umask.
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), mode_t(mode)) == 0);
    }
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    const QString name = kp::platform::defaultInstanceName();
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
    // Compares two booleans, so a row fails both when the name is wrongly inside the folder and
    // when it is wrongly outside.
    QCOMPARE(QFileInfo(name).path() == runtime, inside);
    // Outside it, a bare name: Qt's own folder, guarded by the socket's mode.
    QCOMPARE(QDir::isAbsolutePath(name), inside);
#endif
}

void TestAppLinks::peerRule_data()
{
    QTest::addColumn<std::optional<quint32>>("peer");
    QTest::addColumn<quint32>("own");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same user") << std::optional<quint32>(1000) << quint32(1000) << true;
    QTest::newRow("another user") << std::optional<quint32>(1001) << quint32(1000) << false;
    // The rule is equality of user ids, with no exception for root.
    QTest::newRow("root to a user") << std::optional<quint32>(0) << quint32(1000) << false;
    QTest::newRow("unknown peer") << std::optional<quint32>() << quint32(1000) << false;
    // Guards against an unknown peer being read as 0: with own equal to 0, such a default would be
    // accepted as the same user.
    QTest::newRow("unknown peer, root") << std::optional<quint32>() << quint32(0) << false;
}

void TestAppLinks::peerRule()
{
    QFETCH(std::optional<quint32>, peer);
    QFETCH(quint32, own);
    QFETCH(bool, accepted);
    // The rule takes both ids as values, so other users can be tried without running as them.
    QCOMPARE(kp::platform::peerAllowed(peer, own), accepted);
}

// What the running instance reads from a real connection of this user.
void TestAppLinks::peerCredentials()
{
#ifdef _WIN32
    QSKIP("the pipe's access list guards it on Windows");
#else
    const quint32 self = quint32(::getuid());
    QLocalServer server;
    QVERIFY(server.listen(freshName()));
    QLocalSocket client;
    client.connectToServer(server.fullServerName());
    // Waits for the connection without the event loop, so no signal handler is needed.
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket *accepted = server.nextPendingConnection();
    QVERIFY(accepted);
    // Both ends belong to this process, so each of them has to report this user's id as its peer.
    QCOMPARE(kp::platform::peerUid(accepted->socketDescriptor()), std::optional<quint32>(self));
    QCOMPARE(kp::platform::peerUid(client.socketDescriptor()), std::optional<quint32>(self));

    // Neither a closed descriptor nor something other than a socket tells.
    QCOMPARE(kp::platform::peerUid(-1), std::optional<quint32>());
    // A pipe gives a valid, open descriptor that is not a socket, so the lookup itself has to fail
    // and not just a check for negative numbers.
    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    // The answer is kept and compared only after both ends are closed, because a failing
    // comparison returns from the test and would leave them open.
    const std::optional<quint32> ofPipe = kp::platform::peerUid(pipeEnds[0]);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    QCOMPARE(ofPipe, std::optional<quint32>());
#endif
}

// The guiless variant creates a QCoreApplication, which is enough for sockets, timers and the
// event loop, so the tests need no display.
QTEST_GUILESS_MAIN(TestAppLinks)
#include "tst_app_links.moc"
