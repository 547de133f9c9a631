#include "runner/pdf_channel.h"

#include "embedder/engine.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QThreadPool>
#include <QtConcurrent>

#include <cmath>

namespace kp::runner {

namespace {
std::unique_ptr<kp::MethodChannel> g_pdfChannel;

// One worker: calls are answered one after another, in order, and at most
// one document is open at a time.
QThreadPool &renderPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// A page larger than this (about 400 MB of pixels) is not attempted.
constexpr qint64 kMaxPixels = 100'000'000;
} // namespace

QThreadPool *PdfRenderPool()
{
    return &renderPool();
}

void StopPdfRendering()
{
    renderPool().clear();
    renderPool().waitForDone();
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

int PdfPageCount(const QString &path)
{
    const auto doc = OpenPdfDocument(path);
    return doc ? doc->pageCount() : 0;
}

QByteArray RenderPagePng(const QString &path, int page, int width)
{
    const auto doc = OpenPdfDocument(path);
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
    const QImage rendered = doc->render(page, size);
    if (rendered.isNull())
        return {};
    // Transparent areas of the page show white, as on paper.
    QImage sheet(size, QImage::Format_RGB32);
    if (sheet.isNull())
        return {};
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        painter.drawImage(0, 0, rendered);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!sheet.save(&buffer, "PNG"))
        return {};
    return png;
}

void HandlePdfCall(const kp::MethodCall &call, kp::MethodResult result)
{
    if (call.method == "pageCount") {
        const std::optional<QString> path = StringArgument(call, "path");
        if (!path) {
            result.success(0);
            return;
        }
        (void)QtConcurrent::run(&renderPool(), [p = *path, result] { result.success(PdfPageCount(p)); });
        return;
    }
    if (call.method == "renderPage") {
        const std::optional<QString> path = StringArgument(call, "path");
        if (!path) {
            result.success(kp::EncodableValue());
            return;
        }
        const int page = IntArgument(call, "page", 0);
        const int width = IntArgument(call, "width", kDefaultRenderWidth);
        (void)QtConcurrent::run(&renderPool(), [p = *path, page, width, result] {
            const QByteArray png = RenderPagePng(p, page, width);
            result.success(png.isEmpty() ? kp::EncodableValue() : kp::EncodableValue::bytes(png));
        });
        return;
    }
    result.notImplemented();
}

void RegisterPdfChannel(kp::Engine *engine)
{
    if (!engine)
        return;
    auto channel = std::make_unique<kp::MethodChannel>(engine->messenger(), QString::fromLatin1(kPdfChannelName));
    // The new object installs its handler before the old one goes, so the
    // old one's destructor leaves the channel answered.
    channel->setMethodCallHandler(&HandlePdfCall);
    g_pdfChannel = std::move(channel);
}

} // namespace kp::runner
