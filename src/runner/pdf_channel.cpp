#include "runner/pdf_channel.h"

#include "embedder/engine.h"
#include "runner/png_writer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QPdfDocument>
#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include <cmath>

namespace kp::runner {

namespace {
// One worker: at most one document is open at a time.
QThreadPool &renderPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        // The worker stays, and with it the document it holds open.
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

// The document of the last call stays open for the next: a viewer turns the
// pages of one document, and opening it again for each page cost more than
// rendering the page. A file changed on disk since is opened afresh.
struct OpenDocument {
    QString path;
    QDateTime modified;
    qint64 size = -1;
    std::unique_ptr<QPdfDocument> document;
};
QMutex g_documentLock;
// Never destroyed: QtPdf's own statics may be gone by the time this one would be.
OpenDocument &g_open = *new OpenDocument;

// Runs `use` with the document at `path` (null when it cannot be opened).
template <typename Use> auto withDocument(const QString &path, Use use)
{
    QMutexLocker lock(&g_documentLock);
    const QFileInfo info(path);
    const bool same = g_open.document && g_open.path == path && info.isFile() && g_open.modified == info.lastModified()
                      && g_open.size == info.size();
    if (!same) {
        g_open = {}; // one document open at a time
        if (std::unique_ptr<QPdfDocument> document = OpenPdfDocument(path))
            g_open = {path, info.lastModified(), info.size(), std::move(document)};
    }
    return use(g_open.document.get());
}

// Closes the open document when it is `path`'s (any, for an empty path).
void closeOpenDocument(const QString &path)
{
    QMutexLocker lock(&g_documentLock);
    if (path.isEmpty() || g_open.path == path)
        g_open = {};
}

// A page larger than this (about 400 MB of pixels) is not attempted.
constexpr qint64 kMaxPixels = 100'000'000;

// Calls waiting for the worker. The newest is taken first: a viewer paged
// fast to the end wants the page it shows now, not the ones it passed.
struct PdfJob {
    QString path;
    std::function<void()> run;
    std::function<void()> drop; // answers the call without doing it
};
QMutex g_jobsLock;
std::vector<PdfJob> g_jobs; // oldest first

void enqueue(PdfJob job)
{
    {
        QMutexLocker lock(&g_jobsLock);
        g_jobs.push_back(std::move(job));
    }
    // One turn of the worker per call; each takes whatever is newest then.
    renderPool().start([] {
        std::optional<PdfJob> newest;
        {
            QMutexLocker lock(&g_jobsLock);
            if (g_jobs.empty())
                return; // dropped meanwhile
            newest = std::move(g_jobs.back());
            g_jobs.pop_back();
        }
        newest->run();
    });
}

// Takes the waiting calls of one document out of the queue (all when the
// path is empty).
std::vector<PdfJob> takeJobs(const QString &path)
{
    QMutexLocker lock(&g_jobsLock);
    std::vector<PdfJob> taken;
    auto keep = std::stable_partition(g_jobs.begin(), g_jobs.end(),
                                      [&path](const PdfJob &job) { return !path.isEmpty() && job.path != path; });
    std::move(keep, g_jobs.end(), std::back_inserter(taken));
    g_jobs.erase(keep, g_jobs.end());
    return taken;
}
} // namespace

int PendingPdfCalls()
{
    QMutexLocker lock(&g_jobsLock);
    return int(g_jobs.size());
}

int DropPdfCalls(const QString &path)
{
    const std::vector<PdfJob> dropped = takeJobs(path);
    for (const PdfJob &job : dropped)
        job.drop();
    return int(dropped.size());
}

QThreadPool *PdfRenderPool()
{
    return &renderPool();
}

void StopPdfRendering()
{
    // The engine is going: nobody is left to answer.
    (void)takeJobs(QString());
    renderPool().clear();
    renderPool().waitForDone();
    closeOpenDocument(QString());
}

std::optional<QString> StringArgument(const kp::MethodCall &call, std::string_view key)
{
    const kp::EncodableValue *v = call.arguments.find(key);
    if (!v || !v->isString())
        return std::nullopt;
    return v->toString();
}

std::int32_t IntArgument(const kp::MethodCall &call, std::string_view key, std::int32_t fallback)
{
    const kp::EncodableValue *v = call.arguments.find(key);
    if (!v || !v->isInteger())
        return fallback;
    return v->toInt32();
}

std::unique_ptr<QPdfDocument> OpenPdfDocument(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    auto doc = std::make_unique<QPdfDocument>();
    // No password is given: a protected file fails to open.
    if (doc->load(path) != QPdfDocument::Error::None || doc->status() != QPdfDocument::Status::Ready)
        return nullptr;
    return doc;
}

namespace {
QByteArray renderPage(QPdfDocument *doc, int page, int width, qsizetype prefix)
{
    if (!doc || page < 0 || page >= doc->pageCount())
        return {};
    const int w = width >= 1 ? width : kDefaultRenderWidth;
    const QSizeF points = doc->pagePointSize(page);
    if (points.width() <= 0 || points.height() <= 0)
        return {};
    const double h = std::round(double(w) * points.height() / points.width());
    if (h < 1 || double(w) * h > double(kMaxPixels))
        return {};
    const QSize size(w, int(h));
    QImage rendered = doc->render(page, size);
    if (rendered.isNull())
        return {};
    // Transparent areas of the page show white, as on paper: the encoder
    // lays the page on white as it packs the rows, so no second image is made.
    return EncodePngFast(std::move(rendered), prefix);
}
} // namespace

int PdfPageCount(const QString &path)
{
    return withDocument(path, [](QPdfDocument *doc) { return doc ? doc->pageCount() : 0; });
}

QByteArray RenderPagePng(const QString &path, int page, int width, qsizetype prefix)
{
    return withDocument(path, [&](QPdfDocument *doc) { return renderPage(doc, page, width, prefix); });
}

namespace {
void enqueueRender(const kp::MethodCall &call, const QString &path, qsizetype prefix,
                   std::function<void(QByteArray)> answer, std::function<void()> drop)
{
    const int page = IntArgument(call, "page", 0);
    const int width = IntArgument(call, "width", kDefaultRenderWidth);
    enqueue(
        {path,
         [path, page, width, prefix, answer = std::move(answer)] { answer(RenderPagePng(path, page, width, prefix)); },
         std::move(drop)});
}
} // namespace

void HandlePdfCall(const kp::MethodCall &call, kp::MethodResult result)
{
    if (call.method == "pageCount") {
        const std::optional<QString> path = StringArgument(call, "path");
        if (!path) {
            result.success(0);
            return;
        }
        enqueue({*path, [p = *path, result] { result.success(PdfPageCount(p)); }, [result] { result.success(0); }});
        return;
    }
    if (call.method == "renderPage") {
        const std::optional<QString> path = StringArgument(call, "path");
        if (!path) {
            result.success(kp::EncodableValue());
            return;
        }
        enqueueRender(
            call, *path, 0,
            [result](const QByteArray &png) {
                result.success(png.isEmpty() ? kp::EncodableValue() : kp::EncodableValue::bytes(png));
            },
            [result] { result.success(kp::EncodableValue()); });
        return;
    }
    if (call.method == "closeDocument") {
        // The viewer of this document has gone: what it still waits for is
        // answered with nothing and not rendered.
        const std::optional<QString> path = StringArgument(call, "path");
        if (!path || path->isEmpty()) {
            result.success(0);
            return;
        }
        result.success(DropPdfCalls(*path));
        // After the call in progress, on the worker that holds it.
        renderPool().start([p = *path] { closeOpenDocument(p); });
        return;
    }
    result.notImplemented();
}

void HandlePdfMessage(const QByteArray &message, kp::BinaryReply reply)
{
    const kp::StandardMethodCodec &codec = kp::StandardMethodCodec::instance();
    const std::optional<kp::MethodCall> call = codec.decodeMethodCall(message);
    if (!call) {
        reply(QByteArray());
        return;
    }
    const std::optional<QString> path = call->method == "renderPage" ? StringArgument(*call, "path") : std::nullopt;
    if (!path) {
        HandlePdfCall(*call, kp::MethodResult(std::move(reply), &codec));
        return;
    }
    // A page is large: its reply is written in the PNG's own buffer and
    // handed over as it is.
    const auto nothing = [reply, &codec] { reply(codec.encodeSuccessEnvelope(kp::EncodableValue())); };
    enqueueRender(
        *call, *path, kp::StandardMethodCodec::kBytesEnvelopeHead,
        [reply, nothing](QByteArray png) {
            if (png.isEmpty()) {
                nothing();
                return;
            }
            kp::StandardMethodCodec::frameBytesEnvelope(png);
            reply(std::move(png));
        },
        nothing);
}

void RegisterPdfChannel(kp::Engine *engine)
{
    if (!engine || !engine->messenger())
        return;
    // Replaces any earlier handler, which leaves the channel answered.
    engine->messenger()->setMessageHandler(QString::fromLatin1(kPdfChannelName), &HandlePdfMessage);
}

} // namespace kp::runner
