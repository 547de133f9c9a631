#pragma once
// The one HTTP client towards the academy server. It adds the credential,
// application and locale headers, unwraps the reply envelope, turns every
// failure into an ApiException with a translated message, and on a 401 of an
// authenticated request renews the session once and repeats the request.
#include "core/network/api_exception.h"
#include "core/network/runtime_settings.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace kp {

class AppStorage;

// Per-request options that travel with the request and are never sent.
struct RequestExtras {
    bool noRefresh = false; // a 401 on this request must not start a renewal
};

struct MessageResult {
    nlohmann::ordered_json data;
    std::optional<QString> message;
};

// How one download is made, beyond the client's own rules.
struct DownloadOptions {
    // Between two pieces of the answer; none: the client's own limit.
    std::optional<std::chrono::milliseconds> receiveTimeout;
    // Redirects are followed one hop at a time, each hop through the request
    // hook (so credentials never reach another origin); a hop from https to
    // http is refused. Not followed, a redirect is an answer like any other.
    bool followRedirects = false;
    // Whether an answer's status is a success (a missing status counts as
    // 500); none: 2xx only.
    std::function<bool(int status)> acceptStatus;
    // Sent as given, before the request hook has its say.
    QList<QPair<QByteArray, QByteArray>> headers;
};

// Lets the owner of a download stop it. Copies share one state.
class CancelToken {
public:
    CancelToken();
    void cancel();
    bool isCancelled() const;

private:
    friend class ApiClient;
    struct State;
    std::shared_ptr<State> d;
};

class ApiClient : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using Files = QList<QPair<QString, QString>>;                        // form field name -> local file path, in order
    using Progress = std::function<void(qint64 received, qint64 total)>; // total -1 when unknown

    static constexpr std::chrono::milliseconds kConnectTimeout{20000};
    static constexpr std::chrono::milliseconds kReceiveTimeout{30000};
    // The whole of one call (not an upload or a download), and the largest
    // answer read: far beyond any real page.
    static constexpr std::chrono::milliseconds kRequestDeadline{90000};
    static constexpr qint64 kMaxReplyBytes = 16 * 1024 * 1024;
    // The longest wait a 429's Retry-After is taken at.
    static constexpr std::chrono::seconds kMaxRetryAfter{120};
    static constexpr const char *kAppVersion = "2.0.0";

    // Finds AppStorage in the service registry and takes the process's
    // run-time settings.
    explicit ApiClient(QObject *parent = nullptr);
    ApiClient(const RuntimeSettings &settings, AppStorage *storage, QObject *parent = nullptr);
    ~ApiClient() override;

    // Builds the HTTP client; runs once, at registration. A second call throws.
    void init();

    // Set by the session service.
    std::function<QCoro::Task<RefreshOutcome>()> onRenew;
    std::function<void()> onUnauthorized;

    // Paths are relative to the base URL; an absolute URL is used unchanged.
    // `query` is a text-keyed object (or null); list values repeat the key.
    QCoro::Task<Json> get(QString path, Json query = Json());
    QCoro::Task<Json> post(QString path, Json data = Json(), RequestExtras extra = {});
    QCoro::Task<Json> put(QString path, Json data = Json());
    QCoro::Task<Json> del(QString path, Json data = Json());
    QCoro::Task<MessageResult> postWithMessage(QString path, Json data = Json());
    // A multipart POST: `fields` (a text-keyed object) as form fields, then one
    // file part per entry of `files`. Never renewed on a 401. `progress` hears
    // the bytes sent so far of the whole request.
    QCoro::Task<Json> upload(QString path, Json fields, Files files, Progress progress = {});
    // A plain-text GET without envelope or renewal.
    QCoro::Task<QString> getRaw(QString path);
    // The bearer header for media on the backend origin while signed in.
    QMap<QString, QString> mediaHeaders(const QString &url) const;
    // A plain GET (or HEAD) of media with its mediaHeaders and the `extra`
    // headers (a Range, say); redirects are not followed and nothing is
    // decoded. The caller owns the reply.
    QNetworkReply *getMedia(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &extra, bool head = false);

    // Saves the reply body of a GET to `localPath` (replaced whole, only on
    // success). Fails with ApiException; a cancelled download fails with the
    // network message and leaves no file.
    static constexpr int kMaxRedirects = 10;
    QCoro::Task<> download(QString url, QString localPath, Progress progress = {}, CancelToken cancel = {},
                           DownloadOptions options = {});

    QUrl baseUrl() const { return m_base; }
    // Same scheme, host and port (default ports filled in) as the academy.
    bool targetsBackend(const QUrl &url) const;
    QUrl resolve(const QString &path) const;

    // Tests: shorter limits.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds receive);
    void setReplyLimits(std::chrono::milliseconds deadline, qint64 maxBytes);
    // Adds certificate authorities to the ones the system trusts (a private
    // academy or a test server). Verification itself is never relaxed.
    void addCaCertificates(const QList<QSslCertificate> &certificates);

private:
    struct Request;
    struct Reply;

    QCoro::Task<Json> run(std::shared_ptr<Request> request, bool envelope = false, bool retry = true);
    QCoro::Task<Reply> send(std::shared_ptr<Request> request);
    bool applyHook(QNetworkRequest &request) const;
    QNetworkReply *start(const Request &request, QNetworkRequest &netRequest);
    void ensureReady() const;

    RuntimeSettings m_settings;
    QUrl m_base;
    AppStorage *m_storage = nullptr;
    QNetworkAccessManager *m_http = nullptr;
    QList<QSslCertificate> m_extraCas;
    std::chrono::milliseconds m_connectTimeout = kConnectTimeout;
    std::chrono::milliseconds m_receiveTimeout = kReceiveTimeout;
    std::chrono::milliseconds m_deadline = kRequestDeadline;
    qint64 m_maxReplyBytes = kMaxReplyBytes;
    bool m_closing = false;
};

} // namespace kp
