#include "core/pdf/pdf_renderer.h"

#include "core/pdf/pdf_pages.h"
#include "embedder/engine.h"
#include "embedder/method_channel.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kp {

Q_LOGGING_CATEGORY(lcPdf, "kp.pdf")

namespace {

QCoro::Task<std::optional<EncodableValue>> ask(std::string method, EncodableValue arguments)
{
    Engine *engine = Engine::current();
    if (!engine || !engine->messenger())
        co_return std::nullopt;
    try {
        MethodChannel channel(engine->messenger(), QString::fromLatin1(PdfRenderer::kName));
        const MethodReply reply = co_await channel.call(method, std::move(arguments));
        if (reply.isSuccess())
            co_return reply.value;
        // Never the path: it names the lesson's file.
        qCInfo(lcPdf) << "pdf channel" << method.c_str() << "failed:" << reply.errorCode.c_str();
    } catch (const std::exception &e) {
        qCInfo(lcPdf) << "pdf channel" << method.c_str() << "failed:" << e.what();
    }
    co_return std::nullopt;
}

EncodableValue pathArgument(const QString &path, EncodableMap extra = {})
{
    EncodableMap arguments;
    arguments.emplace_back(EncodableValue("path"), EncodableValue(path));
    for (auto &entry : extra)
        arguments.push_back(std::move(entry));
    return EncodableValue(std::move(arguments));
}

int wholeNumber(const std::optional<EncodableValue> &value)
{
    if (!value || !value->isInteger())
        return 0;
    return int(std::clamp<std::int64_t>(value->toInt64(), 0, std::numeric_limits<int>::max()));
}

} // namespace

QCoro::Task<int> PdfRenderer::pageCount(QString path)
{
    const std::optional<EncodableValue> answer = co_await ask("pageCount", pathArgument(path));
    co_return wholeNumber(answer);
}

QCoro::Task<std::optional<QImage>> PdfRenderer::renderPage(QString path, int page, int width)
{
    Engine *engine = Engine::current();
    if (!engine || !engine->messenger())
        co_return std::nullopt;
    EncodableMap extra;
    extra.emplace_back(EncodableValue("page"), EncodableValue(page));
    extra.emplace_back(EncodableValue("width"), EncodableValue(width));
    EncodableValue arguments = pathArgument(path, std::move(extra));
    // Taken undecoded, so the page's bytes are shown where they arrived.
    const MethodChannel channel(engine->messenger(), QString::fromLatin1(kName));
    std::string method = "renderPage";
    const QByteArray reply = co_await channel.callUndecoded(std::move(method), std::move(arguments));
    QImage image;
    if (const qsizetype at = StandardMethodCodec::bytesEnvelopePayload(reply)) {
        image = pdfpages::pageImage(reply, at);
    } else {
        // Nothing rendered (a null answer), or a failure worth a line.
        const std::optional<MethodReply> decoded = StandardMethodCodec::instance().decodeEnvelope(reply);
        if (!decoded || !decoded->isSuccess())
            qCInfo(lcPdf) << "pdf channel renderPage failed:"
                          << (decoded ? decoded->errorCode.c_str() : "reply could not be decoded");
    }
    if (image.isNull())
        co_return std::nullopt;
    co_return image;
}

QCoro::Task<int> PdfRenderer::closeDocument(QString path)
{
    const std::optional<EncodableValue> answer = co_await ask("closeDocument", pathArgument(path));
    co_return wholeNumber(answer);
}

int PdfRenderer::renderWidth(double logicalWidth, double pixelRatio)
{
    const double physical = std::round(logicalWidth * pixelRatio);
    if (!(physical >= kMinWidth)) // NaN too
        return kMinWidth;
    return physical > kMaxWidth ? kMaxWidth : int(physical);
}

} // namespace kp
