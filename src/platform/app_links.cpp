/*
 * Makes each launch either the running instance or a messenger to it. claimSingleInstance tries a
 * lock file first: the process that gets it starts up, and registerDeepLinks later serves a local
 * socket under the same name. A process that does not get it sends its arguments through handOff
 * and turns the outcome into an exit code. On the serving side, acceptConnections checks the peer
 * and readFrom gathers one framed message, answers it and only then emits signals. The lock must
 * be held before listen, because listen removes whatever socket has that name.
 */
#include "platform/app_links.h"

#include "embedder/plugin_registry.h"
#include "platform/plugin_slots.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include "platform/user_sid_win.h"
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

// Debug lines are off unless asked for (QT_LOGGING_RULES="kp.applinks.debug=true").
Q_LOGGING_CATEGORY(lcAppLinks, "kp.applinks", QtInfoMsg)

namespace kp {

namespace {
// Marks a socket whose message was already accepted, so readFrom discards later bytes instead of
// parsing them as a second message.
const char *const kHandedOverProperty = "kpHandedOver";

void appendUint32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// The caller must have checked that four bytes are there. The address may be unaligned, as it is
// after an argument of odd length.
quint32 readUint32(const char *at)
{
    return qFromBigEndian<quint32>(at);
}

// Clamped because QDeadlineTimer gives -1 for a deadline that never expires, and Qt's blocking
// waits read -1 as "no limit". Here such a deadline counts as no time left.
std::chrono::milliseconds remaining(const QDeadlineTimer &deadline)
{
    return std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}
} // namespace

QList<QUrl> linksIn(const QStringList &arguments)
{
    QList<QUrl> links;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        const QUrl url(argument, QUrl::StrictMode);
        // "notes.txt" has no scheme and is relative, "C:/file" has a one-letter scheme; both drop
        // out. Any longer scheme passes, so a caller that acts on one scheme must compare it, as
        // readFrom does.
        if (!url.isValid() || url.isRelative() || url.scheme().size() < 2)
            continue;
        links.append(url);
    }
    return links;
}

// --- the message

QByteArray handoff::encode(const QStringList &arguments)
{
    // The single argument "ab" gives a payload of 4 + 2 = 6 bytes and a message of 8 + 6 = 14.
    // Limits are not checked here: the receiver refuses a payload over kMaxPayload, and handOff
    // then reports NoAnswer.
    QByteArray payload;
    for (const QString &argument : arguments) {
        const QByteArray utf8 = argument.toUtf8();
        appendUint32(payload, quint32(utf8.size()));
        payload.append(utf8);
    }
    QByteArray message(kMagic, 4);
    appendUint32(message, quint32(payload.size()));
    message.append(payload);
    return message;
}

std::optional<QStringList> handoff::decode(const QByteArray &message)
{
    // The size test comes first so that the magic and the length are read inside the buffer.
    if (message.size() < kHeaderSize || std::memcmp(message.constData(), kMagic, 4) != 0)
        return std::nullopt;
    const quint32 length = readUint32(message.constData() + 4);
    // The length must match exactly, so both a cut-off message and one with extra bytes are
    // refused. A length of zero is valid and decodes to an empty list.
    if (length > quint32(kMaxPayload) || message.size() != kHeaderSize + qsizetype(length))
        return std::nullopt;
    QStringList arguments;
    qsizetype at = kHeaderSize;
    while (at < message.size()) {
        if (arguments.size() >= kMaxArguments || message.size() - at < 4)
            return std::nullopt;
        const quint32 size = readUint32(message.constData() + at);
        at += 4;
        // Compared with what is left rather than as at + size, so a huge size cannot overflow the
        // sum. For the 14-byte message of "ab", at is 12 here, 2 bytes are left and size is 2, so
        // it passes and the loop ends at 14.
        if (size > quint32(message.size() - at))
            return std::nullopt;
        // Stateless makes a character cut off at the end of an argument an error; otherwise the
        // decoder would hold it back for a next call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(QByteArrayView(message.constData() + at, qsizetype(size)));
        if (utf8.hasError())
            return std::nullopt;
        arguments.append(std::move(text));
        at += qsizetype(size);
    }
    return arguments;
}

// --- the running instance

LocalSocketAppLinks::LocalSocketAppLinks(QStringList arguments, QObject *parent)
    : AppLinks(parent), m_arguments(std::move(arguments))
{}

LocalSocketAppLinks::~LocalSocketAppLinks() = default;

QUrl LocalSocketAppLinks::initialLink() const
{
    const QList<QUrl> links = linksIn(m_arguments);
    return links.isEmpty() ? QUrl() : links.first();
}

bool LocalSocketAppLinks::listen(const QString &serverName)
{
    // Made once and connected once; a second call to listen serves the new name with the same
    // server and no doubled connection to the slot.
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Only this user's processes may connect.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &LocalSocketAppLinks::acceptConnections);
    }
    // QLocalServer refuses to listen while it is already listening.
    m_server->close();
    // The caller owns the instance lock: a socket still there is a crashed run's.
    QLocalServer::removeServer(serverName);
    if (!m_server->listen(serverName)) {
        qCWarning(lcAppLinks).noquote() << "cannot serve" << serverName << ":" << m_server->errorString();
        return false;
    }
    qCDebug(lcAppLinks).noquote() << "serving" << m_server->fullServerName();
    return true;
}

QString LocalSocketAppLinks::serverName() const
{
    return m_server && m_server->isListening() ? m_server->serverName() : QString();
}

void LocalSocketAppLinks::setWindow(QWindow *window)
{
    m_window = window;
}

void LocalSocketAppLinks::acceptConnections()
{
    // Loops until the queue is empty, since several launches may be waiting by the time this runs.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
#ifndef _WIN32
        // The socket's mode is the first guard; the peer's own uid is the one
        // a changed mode or a shared folder cannot get round.
        const std::optional<quint32> peer = platform::peerUid(socket->socketDescriptor());
        if (!platform::peerAllowed(peer, quint32(::getuid()))) {
            qCWarning(lcAppLinks).noquote()
                << "refused a connection on the instance socket from"
                << (peer ? QStringLiteral("uid %1").arg(*peer) : QStringLiteral("an unknown user"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
#endif
        // Never buffer more than one whole message.
        socket->setReadBufferSize(handoff::kHeaderSize + handoff::kMaxPayload);
        // A child of the socket, so it goes when the socket does. It is started once and not
        // restarted by incoming bytes: a sender that trickles its message still has kReadTimeout
        // in total.
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        timeout->start(kReadTimeout);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have arrived before readyRead was connected, and no further signal need come
        // for them. With nothing there yet, the call simply returns.
        readFrom(socket);
    }
}

void LocalSocketAppLinks::readFrom(QLocalSocket *socket)
{
    if (socket->property(kHandedOverProperty).toBool()) {
        socket->readAll();
        return;
    }
    const auto reject = [socket] {
        qCWarning(lcAppLinks) << "ignored a malformed message on the instance socket";
        socket->abort();
        socket->deleteLater();
    };
    // Too little so far is not an error: the next readyRead calls again, and the timeout ends a
    // connection that never completes.
    if (socket->bytesAvailable() < handoff::kHeaderSize)
        return;
    // Peeked, not read, so that a call which returns early for a missing payload finds the header
    // again next time.
    const QByteArray header = socket->peek(handoff::kHeaderSize);
    if (std::memcmp(header.constData(), handoff::kMagic, 4) != 0)
        return reject();
    const quint32 length = readUint32(header.constData() + 4);
    // Checked before waiting for the payload: a larger one would never fit in the socket's read
    // buffer, and the connection would just sit until the timeout.
    if (length > quint32(handoff::kMaxPayload))
        return reject();
    const qsizetype total = handoff::kHeaderSize + qsizetype(length);
    if (socket->bytesAvailable() < total)
        return;
    const QByteArray message = socket->read(total);
    // One message per connection; the sender waits for the answer.
    if (socket->bytesAvailable() > 0)
        return reject();
    const std::optional<QStringList> arguments = handoff::decode(message);
    if (!arguments)
        return reject();

    // Set before the write and the disconnect, so that a readyRead arriving from here on is only
    // drained.
    socket->setProperty(kHandedOverProperty, true);
    // Answered before the signals go out, so slow receivers do not use up the sender's waiting
    // time. The byte says that the message was well formed, not that a link in it was acted on.
    // The code below uses only the decoded arguments, no longer the socket.
    socket->write(&handoff::kAck, 1);
    socket->flush();
    socket->disconnectFromServer();

    qCDebug(lcAppLinks) << "another launch handed over" << arguments->size() << "arguments";
    emit activationRequested(*arguments);
    // Raised whether or not there are links, so starting the program again without arguments still
    // brings its window forward.
    raiseWindow();
    for (const QUrl &link : linksIn(*arguments)) {
        // Another launch may pass anything; only our own links are acted on.
        if (link.scheme().compare(QLatin1String(kLinkScheme), Qt::CaseInsensitive) != 0) {
            qCWarning(lcAppLinks).noquote() << "dropped a handed-over link of scheme" << link.scheme().left(32);
            continue;
        }
        // Scheme, host and path only: a query may carry what a log should not.
        qCDebug(lcAppLinks).noquote() << "link received:"
                                      << link.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        emit linkReceived(link);
    }
}

void LocalSocketAppLinks::raiseWindow()
{
    // A window still waiting for its first frame shows itself.
    if (!m_window || !m_window->isVisible())
        return;
    // Clears only the minimized bit, so a window that was also maximized comes back maximized.
    if (m_window->windowStates().testFlag(Qt::WindowMinimized))
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->raise();
    m_window->requestActivate();
}

// --- who runs

namespace platform {

bool peerAllowed(std::optional<quint32> peer, quint32 own)
{
    return peer && *peer == own;
}

#ifndef _WIN32
std::optional<quint32> peerUid(qintptr descriptor)
{
    if (descriptor < 0)
        return std::nullopt;
#ifdef SO_PEERCRED
    // Linux reports the credentials the peer had when it connected. An answer of another size
    // counts as unknown, which peerAllowed refuses.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return quint32(credentials.uid);
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(descriptor), &uid, &gid) != 0)
        return std::nullopt;
    return quint32(uid);
#endif
}

bool isPrivateFolder(const QString &path)
{
    // stat follows symbolic links, so the folder a link points to is the one judged. Mode 0700
    // passes, 0750 does not.
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}
#endif

QString defaultInstanceName()
{
    QByteArray seed;
#ifdef _WIN32
    // The token's SID; USERDOMAIN and USERNAME are only the fallback, as any
    // process may set them.
    if (const std::optional<std::wstring> sid = win::CurrentUserSid())
        seed = QString::fromStdWString(*sid).toUtf8();
    else
        seed = qgetenv("USERDOMAIN") + '\\' + qgetenv("USERNAME");
#else
    seed = QByteArray::number(qulonglong(::getuid()));
#endif
    // The path is made absolute and cleaned first, so "data" and "./data/" from the same working
    // directory give the same name.
    const QString dataDir = qEnvironmentVariable("KAVIMPLUS_DATA_DIR");
    if (!dataDir.isEmpty())
        seed += '\n' + QDir::cleanPath(QDir(dataDir).absolutePath()).toUtf8();
    // Hashing gives a fixed length whatever the seed: 10 characters of prefix and 24 hex digits,
    // 34 in all.
    const QString name =
        QStringLiteral("kavimplus-")
        + QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(24));
#ifndef _WIN32
    // The user's own runtime folder when only the user may enter it; else
    // Qt's default (the temporary folder), where the socket's permissions and
    // the peer check keep others out.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Unix socket paths have a small fixed limit, around a hundred bytes. With the 34-character
    // name, a runtime folder of up to 65 characters is taken; a longer one falls back to the bare
    // name.
    if (isPrivateFolder(runtime) && runtime.size() + name.size() < 100)
        return QDir(runtime).filePath(name);
#endif
    return name;
}

SingleInstance::SingleInstance(QString serverName) : m_serverName(std::move(serverName))
{}

// Destroying the QLockFile releases the lock, so the object must live as long as the process
// claims to be first.
SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const
{
    // An absolute name already holds its folder, so the lock lands beside the socket; a bare name
    // gets its lock in the temporary folder.
    if (QDir::isAbsolutePath(m_serverName))
        return m_serverName + QStringLiteral(".lock");
    return QDir::temp().filePath(m_serverName + QStringLiteral(".lock"));
}

bool SingleInstance::tryLock()
{
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(lockPath());
        // Only a lock whose process is gone is stale, however old it is.
        m_lock->setStaleLockTime(0);
    }
    // Tries once without waiting; claim does the waiting, because it must offer the arguments
    // between tries.
    return m_lock->tryLock(0);
}

SingleInstance::Role SingleInstance::claim(const QStringList &arguments, std::chrono::milliseconds patience)
{
    // The first outcome is final: a later call returns it and ignores its own arguments.
    if (m_role != Role::Unclaimed)
        return m_role;
    m_arguments = arguments;
    if (tryLock()) {
        m_role = Role::First;
        return m_role;
    }
    // Sockets want an application object; the runner has none yet. It goes
    // before this process starts its own, should it become the first after all.
    static int argc = 1;
    // Static because QCoreApplication keeps referring to argc and argv for as long as it exists.
    static char program[] = "KavimPlus";
    static char *argv[] = {program, nullptr};
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);

    const QDeadlineTimer deadline(patience);
    for (;;) {
        // Each attempt gets at least 500 ms: with 200 ms of patience left, wait is still 500. So
        // claim may return somewhat later than patience says.
        const auto wait = std::max(remaining(deadline), std::chrono::milliseconds(500));
        switch (handOff(m_serverName, arguments, wait)) {
        case HandOffResult::Delivered:
            m_role = Role::HandedOff;
            return m_role;
        case HandOffResult::NoAnswer:
            // It took the connection but never answered: sending again could
            // deliver the link twice.
            m_role = Role::Failed;
            return m_role;
        case HandOffResult::NoInstance:
            break;
        }
        // The first one may be ending, or still starting to serve.
        if (tryLock()) {
            application.reset();
            m_role = Role::First;
            return m_role;
        }
        // Tested after the hand-off and the lock, so even a patience of zero gets one full round.
        if (deadline.hasExpired()) {
            m_role = Role::Failed;
            return m_role;
        }
        QThread::msleep(100);
    }
}

HandOffResult handOff(const QString &serverName, const QStringList &arguments, std::chrono::milliseconds timeout)
{
    // One deadline covers connecting, sending and waiting for the answer, so the steps share the
    // timeout instead of each having its own.
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // Capped at one second so that claim gets back to trying the lock soon. Nothing has been sent
    // yet, which is why NoInstance may be retried.
    if (!socket.waitForConnected(int(std::min<qint64>(deadline.remainingTime(), 1000))))
        return HandOffResult::NoInstance;
    socket.write(handoff::encode(arguments));
    while (socket.bytesToWrite() > 0) {
        // From here on the other side may already have the message, so a failure is NoAnswer and
        // claim does not send again.
        if (!socket.waitForBytesWritten(int(remaining(deadline).count())))
            return HandOffResult::NoAnswer;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(remaining(deadline).count())))
            return HandOffResult::NoAnswer;
    }
    char answer = 0;
    socket.getChar(&answer);
    socket.disconnectFromServer();
    return answer == handoff::kAck ? HandOffResult::Delivered : HandOffResult::NoAnswer;
}

namespace {
std::unique_ptr<SingleInstance> &processClaim()
{
    // Kept until the process exits, and the lock with it; a claim that went out of scope would let
    // a second instance start.
    static std::unique_ptr<SingleInstance> claim;
    return claim;
}
} // namespace

int claimSingleInstance(const std::vector<std::string> &arguments)
{
    QStringList list;
    for (const std::string &a : arguments)
        list.append(QString::fromUtf8(a.data(), qsizetype(a.size())));
    auto &claim = processClaim();
    if (!claim)
        claim = std::make_unique<SingleInstance>(defaultInstanceName());
    switch (claim->claim(list)) {
    // Only a process that holds the lock goes on starting; -1 cannot be mistaken for the exit
    // codes 0 and 1.
    case SingleInstance::Role::First:
    case SingleInstance::Role::Unclaimed:
        return -1;
    case SingleInstance::Role::HandedOff:
        return 0;
    case SingleInstance::Role::Failed:
        break;
    }
    std::fprintf(stderr, "KavimPlus: another KavimPlus is running but did not take the arguments\n");
    std::fflush(stderr);
    return 1;
}

const SingleInstance *processInstance()
{
    // Null until claimSingleInstance has run, so test the pointer before asking for the role.
    return processClaim().get();
}

void registerDeepLinks(PluginRegistrar *registrar)
{
    const SingleInstance *instance = processInstance();
    const bool first = instance && instance->role() == SingleInstance::Role::First;
    // The claim's list has no program name; the application's own list starts with it, hence
    // mid(1).
    QStringList arguments = first ? instance->arguments() : QCoreApplication::arguments().mid(1);
    auto *links = new LocalSocketAppLinks(std::move(arguments));
    if (const QUrl start = links->initialLink(); !start.isEmpty())
        qCDebug(lcAppLinks).noquote() << "start link:"
                                      << start.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo
                                                        | QUrl::RemoveFragment);
    links->setWindow(registrar->window());
    // Without the claim (tests, tools) another process may own the socket.
    if (first)
        links->listen(instance->serverName());
    // No handed-over link can have been emitted yet: connections are accepted from the event loop,
    // once this function has returned.
    registrar->setPlugin(links);
}

namespace {
// The initializer does the work: it registers the slot during static initialization, and the
// constant itself is not read here.
[[maybe_unused]] const bool kSlot = provideSlot(PluginSlot::DeepLinks, "DeepLinksPlugin", &registerDeepLinks);
}

} // namespace platform
} // namespace kp
