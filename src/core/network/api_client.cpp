/*
 * Carries the app's HTTP traffic: JSON calls, uploads, raw text, media requests and downloads to
 * disk. A JSON call fills a Request, which run() passes to send(); send() resolves the URL, lets
 * applyHook() add the headers, has start() issue the request and awaits the reply under the timers
 * of watch(). run() then unwraps the answer or throws an ApiException, and after a 401 may renew
 * the session and repeat the call once. download() runs its own loop, because it writes to a file
 * and follows redirects itself. init() must come before the first request, and the destructor ends
 * the replies still open.
 */
#include "core/network/api_client.h"

#include "core/storage/app_storage.h"
#include "core/utils/bounded_json.h"
#include "core/utils/file_name.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QLocale>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <map>
#include <stdexcept>

// Only methods, paths and failure kinds are logged: never headers (token,
// application key), queries or bodies.
Q_LOGGING_CATEGORY(lcApi, "kp.network")

namespace kp {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------
// Cancel token

struct CancelToken::State {
    // Held through a shared_ptr, so a running download can keep and reach this state through its
    // own reference.
    bool cancelled = false;
    int nextId = 0;
    // Keyed by id, so that a download can take out its own listener and leave the others.
    std::map<int, std::function<void()>> listeners;
};

CancelToken::CancelToken() : d(std::make_shared<State>())
{}

void CancelToken::cancel()
{
    // A second cancel() does nothing, so each listener is called at most once by the token.
    if (d->cancelled)
        return;
    d->cancelled = true;
    // Runs over a copy: a listener may abort a reply, which can end its download at once and erase
    // that entry from the map in the middle of the loop.
    const auto listeners = d->listeners;
    for (const auto &entry : listeners)
        entry.second();
}

bool CancelToken::isCancelled() const
{
    return d->cancelled;
}

// ---------------------------------------------------------------------------

struct ApiClient::Request {
    // A multipart request is posted whatever stands here.
    QByteArray verb;
    QString path;
    Json query;               // text-keyed object or null
    // Absent sends no body and no Content-Type; a JSON null sends the Content-Type with an empty
    // body.
    std::optional<Json> body; // sent as JSON
    bool multipart = false;
    // The fields and files are read for a multipart request alone.
    Json fields;
    Files files;
    // A 401 is then reported like any other failure, without a try at renewing the session.
    bool noRefresh = false;
    bool rawText = false; // plain-text decoding (getRaw)
    Progress sent;        // an upload's bytes on the wire
};

struct ApiClient::Reply {
    // Set by send() before it returns; an exchange that got no status throws there instead.
    std::optional<int> status;
    Json data;
    // The undecoded body, which getRaw() turns into text.
    QByteArray raw;
    bool auth = false; // prepared for the backend with a session token
    // run() compares it with the stored token after a 401, to tell an expired session from one
    // that changed meanwhile.
    QString token;     // the one it carried
    QByteArray retryAfter;
};

namespace {

// Deletes through the event loop, because the reply is often released by code that its own
// finished signal resumed. Disconnecting first keeps its remaining signals from reaching handlers
// after the release.
struct LaterDeleter {
    void operator()(QObject *object) const
    {
        if (object) {
            object->disconnect();
            object->deleteLater();
        }
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, LaterDeleter>;

// Lets a URL without a port compare equal to one that writes the default out, such as https with
// and without 443. Other schemes give -1, the value QUrl itself uses for no port.
int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

QString queryText(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return ApiException::textOf(value);
}

// Adds one key to a query, repeated for each element of an array: `flag` with [true, false]
// becomes flag=true&flag=false. A null or an empty array adds nothing, not even the key.
void appendQuery(QByteArray &out, const QString &key, const Json &value)
{
    if (value.is_null())
        return;
    if (value.is_array()) {
        for (const auto &element : value)
            appendQuery(out, key, element);
        return;
    }
    // `out` may already hold the query that came with the path, so the separator depends on what
    // is there and not on the first call.
    if (!out.isEmpty())
        out += '&';
    out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(queryText(value));
}

// A name inside a quoted Content-Disposition parameter: quotes and line
// breaks escaped the way browsers do.
QByteArray dispositionText(const QString &text)
{
    // A name like a"b goes out as a%22b, so it cannot close the quoted parameter early.
    QByteArray out = text.toUtf8();
    out.replace('"', "%22");
    out.replace('\r', "%0D");
    out.replace('\n', "%0A");
    return out;
}

// Flattens nested values into bracketed names by recursion: field `a` holding {"b": [true]}
// becomes one part named a[b][] with the text true. An empty object or array adds no part.
void addFormField(QHttpMultiPart *form, const QString &name, const Json &value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            addFormField(form, name + QLatin1Char('[') + QString::fromStdString(it.key()) + QLatin1Char(']'),
                         it.value());
        return;
    }
    if (value.is_array()) {
        for (const auto &element : value)
            addFormField(form, name + QStringLiteral("[]"), element);
        return;
    }
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + dispositionText(name) + '"');
    // A null is sent as an empty field, unlike in a query, where appendQuery() leaves it out.
    part.setBody(value.is_null() ? QByteArray() : queryText(value).toUtf8());
    form->append(part);
}

// A missing content type counts as JSON, and the check for "json" also covers types such as
// application/problem+json. For other types the first character that is not white space decides,
// so a JSON body labelled as text is still parsed.
bool looksLikeJson(const QByteArray &bytes, const QByteArray &contentType)
{
    if (contentType.isEmpty() || contentType.toLower().contains("json"))
        return true;
    for (char c : bytes) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        return c == '{' || c == '[';
    }
    return false;
}

// A JSON reply as its value (key order and number kinds kept); anything
// else as its text; an empty reply as null. A JSON reply nested past the
// limit is no reply we can use.
Json decode(const QByteArray &bytes, const QByteArray &contentType, std::optional<int> status)
{
    // A body of white space alone counts as empty, which keeps it from reaching the parser.
    if (bytes.trimmed().isEmpty())
        return Json();
    if (looksLikeJson(bytes, contentType)) {
        Json value;
        const auto result = kp::json::parse(bytes.constData(), bytes.constData() + bytes.size(), value);
        // A body that does not parse falls through to the text below, so broken JSON with a 2xx
        // status reaches the caller as a string and not as an error.
        if (result == kp::json::ParseResult::Ok)
            return value;
        if (result == kp::json::ParseResult::TooDeep)
            throw ApiException(kp::tr(QStringLiteral("The server sent a reply that cannot be read.")), status);
    }
    return QString::fromUtf8(bytes).toStdString();
}

// A Retry-After in seconds or as a date, held within [0, limit]; none when
// it reads as neither.
std::optional<std::chrono::seconds> retryAfterOf(const QByteArray &value, std::chrono::seconds limit)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // A negative number is accepted and held at 0 below. One too large for qint64 fails here, is
    // tried as a date and ends as none.
    qint64 seconds = text.toLongLong(&ok);
    if (!ok) {
        // The HTTP date form: "Wed, 21 Oct 2015 07:28:00 GMT".
        QDateTime at =
            QLocale::c().toDateTime(QString::fromLatin1(text), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
        // The quoted 'GMT' in the format is matched as plain text and sets no zone, so the time
        // would count as local. This keeps the clock reading and declares it UTC.
        at.setTimeZone(QTimeZone::utc());
        if (!at.isValid())
            return std::nullopt;
        // A date already past gives a negative number, which the clamp turns into 0.
        seconds = QDateTime::currentDateTimeUtc().secsTo(at);
    }
    return std::chrono::seconds(std::clamp<qint64>(seconds, 0, limit.count()));
}

// Failures of the transport itself, as opposed to HTTP statuses that Qt also
// reports as errors.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    // Qt numbers network errors from 1 to 99 and proxy errors from 101 to 199. An aborted reply
    // (5) is therefore a transport failure, while a 404, reported as 203, is not and keeps its
    // HTTP status.
    const int code = int(error);
    return (code >= 1 && code <= 99) || error == QNetworkReply::ProtocolUnknownError
           || error == QNetworkReply::ProtocolFailure || (code >= 101 && code <= 199);
}

QString networkMessage(QNetworkReply::NetworkError error, bool timedOut)
{
    // The timers of watch() end a reply with abort(), which Qt reports as a cancelled operation;
    // without the flag a time-out would get the general message.
    if (timedOut || error == QNetworkReply::TimeoutError)
        return kp::tr(QStringLiteral("The server took too long to respond."));
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return kp::tr(QStringLiteral("Cannot reach the server. Check your connection."));
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return kp::tr(QStringLiteral("No internet connection."));
    default:
        return kp::tr(QStringLiteral("Network error"));
    }
}

// The limits of one exchange: until the request is on the wire (connection,
// TLS and the request itself), then between two pieces of the answer, the
// whole exchange (when given), and the size of the answer (when given).
struct Limits {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds receive;
    // Zero means no limit, here and for maxBytes; download() leaves both at zero.
    std::chrono::milliseconds overall{0};
    qint64 maxBytes = 0;
};

// Tells why watch() aborted a reply, since the error code of an abort is the same for each cause.
struct Watch {
    bool timedOut = false;
    bool tooLarge = false;
};

// Starts the clocks of one reply and returns the flags they set. The connect timer runs first; the
// first sign of progress stops it and starts the receive timer. The timers are children of the
// reply, and the reply is the context of the connections, so all of it goes away with the reply.
std::shared_ptr<Watch> watch(QNetworkReply *reply, const Limits &limits)
{
    auto state = std::make_shared<Watch>();
    auto *connectTimer = new QTimer(reply);
    auto *receiveTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    receiveTimer->setSingleShot(true);
    connectTimer->setInterval(limits.connect);
    receiveTimer->setInterval(limits.receive);
    QPointer<QNetworkReply> guard(reply);
    const auto expire = [state, guard] {
        // A timer that fires after the end must not mark a complete answer as timed out.
        if (!guard || guard->isFinished())
            return;
        // The flag comes before abort(), which emits finished and may resume the awaiting code at
        // once; that code reads the flag.
        state->timedOut = true;
        guard->abort();
    };
    QObject::connect(connectTimer, &QTimer::timeout, reply, expire);
    QObject::connect(receiveTimer, &QTimer::timeout, reply, expire);
    // Each piece restarts the receive limit, so an answer that drips a byte
    // at a time would never end without a limit on the whole.
    QTimer *overallTimer = nullptr;
    if (limits.overall.count() > 0) {
        overallTimer = new QTimer(reply);
        overallTimer->setSingleShot(true);
        overallTimer->setInterval(limits.overall);
        QObject::connect(overallTimer, &QTimer::timeout, reply, expire);
    }
    if (limits.maxBytes > 0) {
        const qint64 maxBytes = limits.maxBytes;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [state, guard, maxBytes](qint64 received, qint64 total) {
                             // Checks the announced size too: with a limit of 1000 bytes, an
                             // answer announcing 5000 is cut at its first progress signal. An
                             // unknown total is -1 and passes, leaving the received count to
                             // decide.
                             if (!guard || (received <= maxBytes && total <= maxBytes))
                                 return;
                             state->tooLarge = true;
                             if (!guard->isFinished())
                                 guard->abort();
                         });
    }
    const auto alive = [connectTimer, receiveTimer] {
        // start() on a running timer begins its interval anew, so the same handler serves for the
        // first sign of life and for each later one.
        connectTimer->stop();
        receiveTimer->start();
    };
    QObject::connect(reply, &QNetworkReply::requestSent, reply, alive);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, alive);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, alive);
    // While a body goes out, each piece sent restarts the receive limit: a
    // slow upload goes on for as long as it moves, a stalled one is cut.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [connectTimer, receiveTimer](qint64 sent, qint64) {
        // A signal that reports nothing sent is no progress, so the connect limit keeps running.
        if (sent <= 0)
            return;
        connectTimer->stop();
        receiveTimer->start();
    });
    // The reply lives on after it has finished, until its deferred deletion, so its timers are
    // stopped here.
    QObject::connect(reply, &QNetworkReply::finished, reply, [connectTimer, receiveTimer, overallTimer] {
        connectTimer->stop();
        receiveTimer->stop();
        if (overallTimer)
            overallTimer->stop();
    });
    // The receive timer is not started here; it waits for one of the progress signals above.
    connectTimer->start();
    if (overallTimer)
        overallTimer->start();
    return state;
}

} // namespace

// ---------------------------------------------------------------------------

ApiClient::ApiClient(QObject *parent) : ApiClient(RuntimeSettings::current(), nullptr, parent)
{}

// Uses the storage given, else the registered one, else one of its own that is deleted with this
// client. m_storage is therefore set from here on, and the other methods use it without a check.
ApiClient::ApiClient(const RuntimeSettings &settings, AppStorage *storage, QObject *parent)
    : QObject(parent), m_settings(settings), m_base(settings.apiBase()), m_storage(storage)
{
    if (!m_storage)
        m_storage = ServiceRegistry::find<AppStorage>();
    if (!m_storage)
        m_storage = new AppStorage(this);
}

ApiClient::~ApiClient()
{
    // A reply deleted with the manager never finishes, and whoever awaits it
    // would stay suspended for good: end each one here, so its request fails
    // with the connection error and unwinds through its owner's guard.
    m_closing = true;
    // Without init() there is no manager and nothing to end.
    if (!m_http)
        return;
    // Aborting one reply can resume code that deletes another, so the list holds QPointers, which
    // turn null, and is complete before the first abort.
    QList<QPointer<QNetworkReply>> open;
    for (QNetworkReply *reply : m_http->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
        open.append(reply);
    for (const QPointer<QNetworkReply> &reply : open)
        if (reply && !reply->isFinished())
            reply->abort();
}

// Creates the network manager; a second call throws, since a new manager would take the place of
// one that may still have replies running.
void ApiClient::init()
{
    if (m_http)
        throw std::logic_error("ApiClient::init called twice");
    m_http = new QNetworkAccessManager(this);
    // Redirects are left to the code here: download() follows them hop by hop, while run() reports
    // a 3xx status as a failure.
    m_http->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Throws a logic_error for a missing init(), which is a programming mistake, but an ApiException
// while closing, so that callers handle it like a lost connection.
void ApiClient::ensureReady() const
{
    if (!m_http)
        throw std::logic_error("ApiClient used before init");
    // A request started by code that an ended one resumed.
    if (m_closing)
        throw ApiException(networkMessage(QNetworkReply::OperationCanceledError, false));
}

void ApiClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds receive)
{
    // Both are read when an exchange begins; one already running keeps the limits it started with.
    m_connectTimeout = connect;
    m_receiveTimeout = receive;
}

void ApiClient::setReplyLimits(std::chrono::milliseconds deadline, qint64 maxBytes)
{
    // These apply to the exchanges of send() except uploads; a value of 0 turns that limit off.
    m_deadline = deadline;
    m_maxReplyBytes = maxBytes;
}

void ApiClient::addCaCertificates(const QList<QSslCertificate> &certificates)
{
    // Adds to earlier calls; each request started later trusts these beside the system's default
    // certificates.
    m_extraCas += certificates;
}

// Compares scheme, host and port, the three parts of an origin, and ignores the path. For an https
// academy without a port, the same host over https on 443 matches in any letter case, while http
// or port 8443 does not. It decides who gets the session token, so a looser test here would send
// the token elsewhere.
bool ApiClient::targetsBackend(const QUrl &url) const
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QUrl &academy = m_settings.academy;
    const QString scheme = url.scheme().toLower();
    return scheme == academy.scheme().toLower() && url.host().compare(academy.host(), Qt::CaseInsensitive) == 0
           && url.port(defaultPort(scheme)) == academy.port(defaultPort(academy.scheme().toLower()));
}

// An absolute http or https URL is used as it stands; anything else is joined to the API base with
// exactly one slash between them. With a base ending in /api/, both "items" and "/items" give
// /api/items.
QUrl ApiClient::resolve(const QString &path) const
{
    const QUrl asGiven(path);
    if (!asGiven.isRelative()
        && (asGiven.scheme() == QLatin1String("http") || asGiven.scheme() == QLatin1String("https")))
        return asGiven;
    QString base = m_base.toString(QUrl::FullyEncoded);
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString tail = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return QUrl(base + tail, QUrl::TolerantMode);
}

// The request hook: credentials and the application key go only to the
// academy's own origin; locale and currency go everywhere.
bool ApiClient::applyHook(QNetworkRequest &request) const
{
    // The result is true when a session token went along, which run() needs before it may try a
    // renewal.
    const std::optional<QString> token = m_storage->token();
    bool auth = false;
    if (targetsBackend(request.url())) {
        auth = token && !token->isEmpty();
        if (auth)
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        request.setRawHeader("X-App-Key", m_settings.appKey.toUtf8());
        request.setRawHeader("X-App-Version", kAppVersion);
    } else {
        // A null value removes the header. download() sets its caller's headers before this hook,
        // so an Authorization or X-App-Key among them is taken out when the target is another
        // origin.
        request.setRawHeader("Authorization", QByteArray());
        request.setRawHeader("X-App-Key", QByteArray());
    }
    // Sent even when empty (no currency chosen yet); a null value would drop it.
    QByteArray currency = m_storage->currency().toUtf8();
    // QString::toUtf8() of a null string can give a null array, so it is replaced by an empty one
    // that is not null.
    if (currency.isNull())
        currency = QByteArrayLiteral("");
    request.setRawHeader("X-Currency", currency);
    request.setRawHeader("Accept-Language", m_storage->locale().toUtf8());
    return auth;
}

// Builds the body and issues the request by its verb. The reply comes back running and is the
// caller's to release. It throws before anything is sent when a file to upload cannot be opened.
QNetworkReply *ApiClient::start(const Request &r, QNetworkRequest &nr)
{
    if (r.multipart) {
        // Every piece sent is heard: it keeps the receive limit from cutting
        // an upload that is still moving (see watch()).
        nr.setAttribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute, true);
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        if (r.fields.is_object())
            for (auto it = r.fields.begin(); it != r.fields.end(); ++it)
                addFormField(form, QString::fromStdString(it.key()), it.value());
        static const QMimeDatabase mimeTypes;
        for (const auto &[field, path] : r.files) {
            // The file is a child of the form, so deleting the form below also closes the files
            // opened before the one that failed.
            auto *file = new QFile(path, form);
            if (!file->open(QIODevice::ReadOnly)) {
                delete form;
                throw std::runtime_error("cannot read the file to upload: " + fileBaseName(path).toStdString());
            }
            const QString name = fileBaseName(path);
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=\"" + dispositionText(field) + "\"; filename=\""
                                                         + dispositionText(name) + '"');
            // The type comes from the file's extension; its contents are not looked at.
            part.setHeader(QNetworkRequest::ContentTypeHeader,
                           mimeTypes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name());
            // The body is read from the open file while it is sent, so the file must stay open
            // until the reply is done.
            part.setBodyDevice(file);
            form->append(part);
        }
        QNetworkReply *reply = m_http->post(nr, form);
        // Ties the form and its files to the reply, which needs them until the sending ends and
        // then takes them along.
        form->setParent(reply);
        return reply;
    }
    QByteArray body;
    // dump() would write a JSON null as the text null, so it is left out and the body stays empty.
    if (r.body && !r.body->is_null()) {
        const std::string text = r.body->dump();
        body = QByteArray(text.data(), qsizetype(text.size()));
    }
    if (r.body)
        nr.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (r.verb == "GET")
        return m_http->get(nr);
    if (r.verb == "POST")
        return m_http->post(nr, body);
    if (r.verb == "PUT")
        return m_http->put(nr, body);
    // deleteResource() takes no body, so a DELETE that has one goes out as a custom request below.
    if (r.verb == "DELETE" && body.isEmpty())
        return m_http->deleteResource(nr);
    return m_http->sendCustomRequest(nr, r.verb, body);
}

// Makes one exchange and returns its answer whatever the HTTP status; judging the status is left
// to the caller. It throws when no usable answer came. The shared Request outlives the suspension
// and can be sent again by run().
QCoro::Task<ApiClient::Reply> ApiClient::send(std::shared_ptr<Request> r)
{
    ensureReady();
    QUrl url = resolve(r->path);
    if (r->query.is_object() && !r->query.empty()) {
        // Starts from the query already in the path, so "/list?page=2" keeps its page and the new
        // keys follow after an ampersand.
        QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
        for (auto it = r->query.begin(); it != r->query.end(); ++it)
            appendQuery(query, QString::fromStdString(it.key()), it.value());
        url.setQuery(QString::fromUtf8(query), QUrl::TolerantMode);
    }
    QNetworkRequest nr(url);
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    nr.setRawHeader("Accept", "application/json");
    if (!m_extraCas.isEmpty()) {
        // Starts from the default configuration so that the extra certificates add to the system's
        // and do not replace them.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_extraCas);
        nr.setSslConfiguration(ssl);
    }
    Reply out;
    out.auth = applyHook(nr);
    // Kept as it was at the start, since the stored token may change while the reply is awaited.
    if (out.auth)
        out.token = m_storage->token().value_or(QString());

    ReplyPtr reply(start(*r, nr));
    // An upload sends for as long as it takes; every other call has a
    // deadline and a size limit for its answer.
    Limits limits{m_connectTimeout, m_receiveTimeout};
    if (!r->multipart) {
        limits.overall = m_deadline;
        limits.maxBytes = m_maxReplyBytes;
    }
    // The watch starts right after the request, so the connect limit covers the time before
    // anything is sent.
    const auto state = watch(reply.get(), limits);
    if (r->sent)
        QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                         [progress = r->sent](qint64 sent, qint64 total) { progress(sent, total); });
    co_await reply.get();

    // Read before the checks below, which tell an exchange that broke off from a complete answer
    // with an error status.
    const auto error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An answer that came whole before its size was looked at.
    if (limits.maxBytes > 0 && reply->bytesAvailable() > limits.maxBytes)
        state->tooLarge = true;
    // Comes before the transport check: an answer cut for its size was aborted, and would
    // otherwise be reported as a general network error.
    if (state->tooLarge) {
        qCInfo(lcApi).noquote() << r->verb << url.path() << "failed: the reply passed" << m_maxReplyBytes << "bytes";
        throw ApiException(kp::tr(QStringLiteral("The server's reply is too large to read.")),
                           status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt);
    }
    // A transport error wins over a status already received, so an answer that broke off halfway
    // is not decoded as if it were whole.
    if (state->timedOut || isTransportFailure(error) || !status.isValid()) {
        qCInfo(lcApi).noquote() << r->verb << url.path() << "failed:" << error << (state->timedOut ? "(time-out)" : "");
        throw ApiException(networkMessage(error, state->timedOut));
    }
    out.status = status.toInt();
    out.retryAfter = reply->rawHeader("Retry-After");
    out.raw = reply->readAll();
    // Raw text skips the decoder, which would turn a body that looks like JSON into a value and
    // could refuse it for its depth.
    if (!r->rawText)
        out.data = decode(out.raw, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), out.status);
    co_return out;
}

// Sends a request and turns its answer into a value or an ApiException. With `envelope` the caller
// gets the whole object, otherwise its "data" alone. `retry` is false for the repeat after a 401,
// so a second 401 becomes an ordinary failure and the call cannot loop.
QCoro::Task<Json> ApiClient::run(std::shared_ptr<Request> r, bool envelope, bool retry)
{
    Reply reply = co_await send(r);

    // A renewal is tried when this request carried a session token; a 401 to a call without one
    // says nothing about a session. An upload is not repeated, and its 401 is handled as a failure
    // below.
    if (reply.status == 401 && retry && reply.auth && !r->noRefresh && !r->multipart) {
        RefreshOutcome outcome = RefreshOutcome::transient;
        const QString current = m_storage->token().value_or(QString());
        if (current != reply.token) {
            // The session changed while this request was out (another one
            // renewed it, or the user signed out): repeat with the new token,
            // or fail, but never renew a token that is gone.
            if (!current.isEmpty())
                co_return co_await run(r, envelope, false);
        } else if (onRenew) {
            // A copy: the callback stays alive while its renewal runs.
            const auto renew = onRenew;
            // A renewal that throws counts as transient: the call fails, but the session is not
            // reported as lost.
            try {
                outcome = co_await renew();
            } catch (const std::exception &e) {
                qCWarning(lcApi) << "session renewal failed:" << e.what();
                outcome = RefreshOutcome::transient;
            }
        }
        // The repeat goes through send() again, which reads the stored token anew.
        if (outcome == RefreshOutcome::renewed)
            co_return co_await run(r, envelope, false);
        // A transient outcome skips this call, so a passing network problem does not end the
        // session; neither does a token that is already gone.
        if (outcome == RefreshOutcome::revoked && onUnauthorized)
            onUnauthorized();
        QString message;
        // An object without a message gets the session text; an answer that is no object gets the
        // network text.
        if (reply.data.is_object()) {
            const auto it = reply.data.find("message");
            message = it != reply.data.end() && !it->is_null() ? ApiException::textOf(*it)
                                                               : kp::tr(QStringLiteral("Session expired"));
        } else {
            message = kp::tr(QStringLiteral("Network error"));
        }
        throw ApiException(message, 401, std::nullopt, reply.data);
    }

    const int code = reply.status.value_or(500);
    // The reply is ours alone: what is handed back is moved out of it, never copied.
    Json &data = reply.data;
    if (data.is_object()) {
        const auto success = data.find("success");
        // A missing "success" counts as true, but one that is present must be the boolean true. A
        // 200 with "success": false, or with the number 1, is a failure, and its exception then
        // carries the code 200.
        const bool ok = success == data.end() || (success->is_boolean() && success->get<bool>());
        if (code >= 200 && code <= 299 && ok) {
            if (envelope)
                co_return std::move(data);
            // An object without "data" gives null, which a caller cannot tell from a "data" that
            // is null.
            const auto it = data.find("data");
            if (it == data.end())
                co_return Json();
            co_return std::move(*it);
        }
        const auto m = data.find("message");
        QString message = m != data.end() && !m->is_null() ? ApiException::textOf(*m)
                                                           : kp::tr(QStringLiteral("Something went wrong"));
        std::optional<Json> errors;
        const auto e = data.find("errors");
        // Errors in another shape, such as a list or a text, are left out here but stay readable
        // in the full reply passed along.
        if (e != data.end() && e->is_object())
            errors = *e;
        // The case is recognised by the wording of the server's message, in any letter case. The
        // field errors are kept, and "code" is added so that callers can test for it without
        // reading the text.
        if (code == 401 && message.toLower().contains(QStringLiteral("application key"))) {
            message = kp::tr(QStringLiteral(
                "The app is not configured for this academy. Please download the official app or contact support."));
            Json merged = errors ? *errors : Json::object();
            merged["code"] = "app_key_invalid";
            errors = std::move(merged);
        }
        ApiException failure(message, code, std::move(errors), data);
        // Without a readable Retry-After the exception gets an empty value and not a wait of zero.
        if (code == 429)
            failure.setRetryAfter(retryAfterOf(reply.retryAfter, kMaxRetryAfter));
        throw failure;
    }

    // Here the answer is an array, a text, a number or null. With `envelope` it is put under
    // "data", so postWithMessage() finds it where an object would have it.
    if (code >= 200 && code <= 299) {
        if (envelope) {
            Json wrapped = Json::object();
            wrapped["data"] = std::move(data);
            co_return wrapped;
        }
        co_return std::move(data);
    }
    // An error page or an empty body has no message of its own, so the status code is what can be
    // shown.
    ApiException failure(kp::tr(QStringLiteral("Server error (@code)"), {{QStringLiteral("code"), code}}), code);
    if (code == 429)
        failure.setRetryAfter(retryAfterOf(reply.retryAfter, kMaxRetryAfter));
    throw failure;
}

// ---------------------------------------------------------------------------
// Verbs

QCoro::Task<Json> ApiClient::get(QString path, Json query)
{
    // The arguments are taken by value, here and in the other verbs, because references could
    // outlive their targets once the coroutine is suspended.
    auto r = std::make_shared<Request>();
    r->verb = "GET";
    r->path = std::move(path);
    r->query = std::move(query);
    co_return co_await run(r);
}

QCoro::Task<Json> ApiClient::post(QString path, Json data, RequestExtras extra)
{
    auto r = std::make_shared<Request>();
    r->verb = "POST";
    r->path = std::move(path);
    // Set even for null data, so the Content-Type goes out with an empty body.
    r->body = std::move(data);
    r->noRefresh = extra.noRefresh;
    co_return co_await run(r);
}

QCoro::Task<Json> ApiClient::put(QString path, Json data)
{
    auto r = std::make_shared<Request>();
    r->verb = "PUT";
    r->path = std::move(path);
    r->body = std::move(data);
    co_return co_await run(r);
}

QCoro::Task<Json> ApiClient::del(QString path, Json data)
{
    auto r = std::make_shared<Request>();
    // Unlike in post(), null data leaves the body absent, so no Content-Type is sent.
    r->verb = "DELETE";
    r->path = std::move(path);
    if (!data.is_null())
        r->body = std::move(data);
    co_return co_await run(r);
}

QCoro::Task<MessageResult> ApiClient::postWithMessage(QString path, Json data)
{
    auto r = std::make_shared<Request>();
    r->verb = "POST";
    r->path = std::move(path);
    r->body = std::move(data);
    // Asks for the envelope, because run() would otherwise return "data" alone and drop the
    // message beside it.
    Json result = co_await run(r, true);
    if (!result.is_object())
        result = Json::object();
    MessageResult out;
    const auto d = result.find("data");
    // Without a "data" or with a null "message" the result keeps its default for that part.
    if (d != result.end())
        out.data = *d;
    const auto m = result.find("message");
    if (m != result.end() && !m->is_null())
        out.message = ApiException::textOf(*m);
    co_return out;
}

// Sends fields and files as one multipart form. There is no deadline on the whole; a stall longer
// than the receive limit ends it.
QCoro::Task<Json> ApiClient::upload(QString path, Json fields, Files files, Progress progress)
{
    auto r = std::make_shared<Request>();
    r->verb = "POST";
    r->path = std::move(path);
    r->multipart = true;
    r->fields = std::move(fields);
    r->files = std::move(files);
    r->sent = std::move(progress);
    co_return co_await run(r);
}

// Calls send() directly and so passes by run(): no envelope is unwrapped, and a 401 fails without
// a renewal. A status below 400 gives the body as text.
QCoro::Task<QString> ApiClient::getRaw(QString path)
{
    auto r = std::make_shared<Request>();
    r->verb = "GET";
    r->path = std::move(path);
    r->rawText = true;
    const Reply reply = co_await send(r);
    const int code = reply.status.value_or(500);
    if (code >= 400)
        throw ApiException(kp::tr(QStringLiteral("Request failed")), code);
    co_return QString::fromUtf8(reply.raw);
}

// The credentials for a media URL, or an empty map when there is no token or the URL is malformed
// or of another origin. The application key is not among them.
QMap<QString, QString> ApiClient::mediaHeaders(const QString &url) const
{
    const QUrl parsed(url, QUrl::StrictMode);
    const std::optional<QString> token = m_storage->token();
    if (!parsed.isValid() || !token || token->isEmpty() || !targetsBackend(parsed))
        return {};
    return {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token}};
}

// Hands back the running reply without awaiting it or putting it under watch(), so time limits,
// status checks and redirects are up to the caller.
QNetworkReply *ApiClient::getMedia(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &extra, bool head)
{
    ensureReady();
    QNetworkRequest nr(url);
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_extraCas.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_extraCas);
        nr.setSslConfiguration(ssl);
    }
    // Bytes as stored: a Range counts them, so nothing may be unpacked on the way.
    nr.setRawHeader("Accept-Encoding", "identity");
    for (const auto &[name, value] : extra)
        nr.setRawHeader(name, value);
    // Set after `extra`, so on the academy's origin the session's Authorization replaces one
    // passed in.
    const QMap<QString, QString> headers = mediaHeaders(url.toString());
    for (auto it = headers.begin(); it != headers.end(); ++it)
        nr.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    return head ? m_http->head(nr) : m_http->get(nr);
}

// ---------------------------------------------------------------------------
// Downloads

QCoro::Task<> ApiClient::download(QString url, QString localPath, Progress progress, CancelToken cancel,
                                  DownloadOptions options)
{
    // Streams a URL into a QSaveFile, which writes beside the target and replaces it at commit().
    // A failure or a cancel on the way therefore leaves an earlier file at that path as it was. A
    // token cancelled beforehand ends the call before a folder or file is made.
    ensureReady();
    if (cancel.isCancelled())
        throw ApiException(kp::tr(QStringLiteral("Network error")));

    // A test given by the caller replaces the 2xx rule entirely and may accept, for example, a
    // 404.
    const auto accepted = [test = options.acceptStatus](int status) {
        return test ? test(status) : status >= 200 && status <= 299;
    };
    const std::chrono::milliseconds receive = options.receiveTimeout.value_or(m_receiveTimeout);

    QDir().mkpath(QFileInfo(localPath).absolutePath());
    // Shared with the cancel listener and the reply's handlers, which may run while the coroutine
    // is suspended.
    struct State {
        QSaveFile file;
        bool cancelled = false;
        bool writeFailed = false;
        // The reply of the present hop, so that a cancel reaches the one that is running; it turns
        // null when that reply is deleted.
        QPointer<QNetworkReply> current;
        explicit State(const QString &path) : file(path) {}
    };
    auto state = std::make_shared<State>(localPath);
    if (!state->file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the download to its folder");

    const int listener = cancel.d->nextId++;
    cancel.d->listeners.emplace(listener, [state] {
        state->cancelled = true;
        if (state->current && !state->current->isFinished())
            state->current->abort();
    });
    // Takes the listener out on every way out, exceptions included. A token that lives on would
    // otherwise hold this download's state and its file.
    struct Unlisten {
        std::shared_ptr<CancelToken::State> d;
        int id;
        ~Unlisten() { d->listeners.erase(id); }
    } unlisten{cancel.d, listener};

    QUrl target = resolve(url);
    // One turn per request; the file and the cancel listener stay the same across redirects.
    for (int hop = 0;; ++hop) {
        QNetworkRequest nr(target);
        nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!m_extraCas.isEmpty()) {
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificates(m_extraCas);
            nr.setSslConfiguration(ssl);
        }
        for (const auto &[name, value] : options.headers)
            nr.setRawHeader(name, value);
        // Last, and again at every hop: it decides what this origin may see.
        applyHook(nr);

        // Released at the end of each turn, so a hop's reply does not outlive its use.
        ReplyPtr reply(m_http->get(nr));
        QNetworkReply *raw = reply.get();
        state->current = raw;
        // No limit on the whole or on the size, as a large file may take long; the receive limit
        // still ends one that stalls.
        const auto timing = watch(raw, Limits{m_connectTimeout, receive});
        const bool follow = options.followRedirects;
        // A redirect about to be followed has no body of interest.
        const auto passesOn = [raw, follow] {
            const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            return follow && status >= 300 && status <= 399 && raw->hasRawHeader("Location");
        };
        // A reply without a status counts as 500, which the default rule refuses.
        const auto statusOf = [raw] {
            const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            return status.isValid() ? status.toInt() : 500;
        };
        QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, state, passesOn, statusOf, accepted] {
            // Read even when it is then dropped, so the body of a redirect or a refused status
            // neither piles up nor reaches the file.
            const QByteArray chunk = raw->readAll();
            if (passesOn() || !accepted(statusOf()) || state->writeFailed)
                return;
            // A short write is remembered and not thrown, since this runs inside a signal handler;
            // the error is raised after the loop.
            if (state->file.write(chunk) != chunk.size())
                state->writeFailed = true;
        });
        if (progress)
            QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                             [progress, passesOn](qint64 received, qint64 total) {
                                 if (!passesOn())
                                     progress(received, total);
                             });

        co_await raw;

        const auto error = raw->error();
        const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // `cancelled` is checked by itself, because a cancel may arrive when the reply has already
        // finished and shows no error.
        if (state->cancelled || timing->timedOut || isTransportFailure(error)
            || (!status.isValid() && !accepted(500))) {
            state->file.cancelWriting();
            throw ApiException(networkMessage(error, timing->timedOut));
        }
        if (passesOn()) {
            // A relative Location is resolved against the present target: "/b" answered by
            // /files/a leads to /b on the same host.
            const QUrl next = target.resolved(QUrl::fromEncoded(raw->rawHeader("Location")));
            const bool downgrade = target.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
            const bool web = next.scheme() == QLatin1String("https") || next.scheme() == QLatin1String("http");
            // Refuses a step from https to http, other schemes and too long a chain. If
            // kMaxRedirects were 3, the hops 0, 1 and 2 could redirect and a redirect at hop 3
            // would be refused.
            if (!next.isValid() || !web || downgrade || hop + 1 > kMaxRedirects) {
                qCInfo(lcApi) << "download redirect refused after" << hop + 1 << "hops";
                state->file.cancelWriting();
                throw ApiException(kp::tr(QStringLiteral("Network error")));
            }
            target = next;
            continue;
        }
        // The body of a refused status was not written, so there is nothing to keep and the
        // temporary file is dropped.
        if (!accepted(statusOf())) {
            state->file.cancelWriting();
            throw ApiException(kp::tr(QStringLiteral("Request failed")), statusOf());
        }
        // Takes what arrived after the last readyRead was handled; without it the file could lack
        // its end.
        const QByteArray rest = raw->readAll();
        if (!rest.isEmpty() && state->file.write(rest) != rest.size())
            state->writeFailed = true;
        break;
    }
    // commit() puts the file in place, so it is skipped after a failed write, and a truncated file
    // does not replace a good one.
    if (state->writeFailed || !state->file.commit()) {
        state->file.cancelWriting();
        throw std::runtime_error("cannot write the downloaded file");
    }
}

} // namespace kp
