#pragma once
// Links of the custom scheme ("kavimplus://payment?...") and the one running
// instance per user.
//
// On a desktop the browser hands a link to the program by starting it again
// with the link on its command line. So the first process of a user owns a
// local socket; a later launch sends its arguments there and exits before it
// opens any store, and the running one hands the links to the app and raises
// its window. The runner's main claims the instance before the app library
// loads:
//
//     if (const int code = kp::platform::claimSingleInstance(arguments); code >= 0)
//         return code; // handed to the running instance (0), or it failed (1)
//
// The app sees only AppLinks: the link it was started with and a signal for
// each link that arrives later.
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QWindow;

namespace kp {
class PluginRegistrar;

class AppLinks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The link this process was started with; empty when none.
    virtual QUrl initialLink() const = 0;

signals:
    // A link handed over while the app runs.
    void linkReceived(const QUrl &link);
};

// The scheme of our links; a running instance acts on no other.
inline constexpr char kLinkScheme[] = "kavimplus";

// The link-like arguments of a command line, in order: absolute URLs with a
// scheme of two or more characters (so "C:\file" is not one); options
// ("--academy=...") are skipped.
QList<QUrl> linksIn(const QStringList &arguments);

// The message a later launch sends: "KPL1", the payload's length (32 bits,
// big-endian), then each argument as its UTF-8 length (32 bits) and bytes.
namespace handoff {
inline constexpr char kMagic[4] = {'K', 'P', 'L', '1'};
inline constexpr qsizetype kHeaderSize = 8;
inline constexpr qsizetype kMaxPayload = 64 * 1024;
inline constexpr int kMaxArguments = 256;
inline constexpr char kAck = '\x06';

QByteArray encode(const QStringList &arguments);
// The arguments of a whole message; none when it is malformed (wrong magic,
// a length that does not match, too large, too many parts, bad UTF-8).
std::optional<QStringList> decode(const QByteArray &message);
} // namespace handoff

// The running instance's side: serves the socket and turns each well-formed
// message into links and an activation request.
class LocalSocketAppLinks : public AppLinks {
    Q_OBJECT
public:
    // `arguments`: this process's command line, without the program name.
    explicit LocalSocketAppLinks(QStringList arguments, QObject *parent = nullptr);
    ~LocalSocketAppLinks() override;

    QUrl initialLink() const override;

    // Serves `serverName` for this user only. The caller owns the instance
    // (SingleInstance::First), so a socket left by a crashed run is removed.
    bool listen(const QString &serverName);
    QString serverName() const;

    // Raises this window when another launch hands its arguments over.
    void setWindow(QWindow *window);

    // A connection gets this long to deliver its message.
    static constexpr std::chrono::milliseconds kReadTimeout{5000};

signals:
    // Another launch handed over its arguments (links or not).
    void activationRequested(const QStringList &arguments);

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void raiseWindow();

    QStringList m_arguments;
    QLocalServer *m_server = nullptr;
    QPointer<QWindow> m_window;
};

namespace platform {

// Whether a connection to the instance socket is served: only a peer whose
// uid is known and is this process's own.
bool peerAllowed(std::optional<quint32> peer, quint32 own);
#ifndef _WIN32
// The uid of the process at the other end of a connected local socket; none
// when the system cannot tell.
std::optional<quint32> peerUid(qintptr descriptor);
// A folder of this user's that nobody else may enter (no group or other bits).
bool isPrivateFolder(const QString &path);
#endif

// The local socket of this user (and of this data folder when
// KAVIMPLUS_DATA_DIR names one, so separate data folders run side by side).
QString defaultInstanceName();

// Who owns the socket: the first launch holds a lock file beside it for its
// whole run; later launches hand their arguments over.
class SingleInstance {
public:
    enum class Role { Unclaimed, First, HandedOff, Failed };

    explicit SingleInstance(QString serverName);
    ~SingleInstance();

    // Becomes the first instance, or delivers `arguments` to it. Waits up to
    // `patience` for a first instance that is still starting (or ending).
    Role claim(const QStringList &arguments, std::chrono::milliseconds patience = std::chrono::seconds(10));

    Role role() const { return m_role; }
    QString serverName() const { return m_serverName; }
    QString lockPath() const;
    QStringList arguments() const { return m_arguments; }

private:
    bool tryLock();

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_arguments;
    Role m_role = Role::Unclaimed;
};

// Sends `arguments` to the instance serving `serverName` and waits for its
// answer. Blocking; needs no event loop.
enum class HandOffResult { Delivered, NoInstance, NoAnswer };
HandOffResult handOff(const QString &serverName, const QStringList &arguments,
                      std::chrono::milliseconds timeout = std::chrono::seconds(3));

// The runner's claim for this process: -1 to go on starting, else the exit
// code (0 when the running instance took the arguments).
int claimSingleInstance(const std::vector<std::string> &arguments);
// The process's claim (Unclaimed when claimSingleInstance never ran).
const SingleInstance *processInstance();

void registerDeepLinks(PluginRegistrar *registrar);

} // namespace platform
} // namespace kp
