#include "core/pdf/pdf_renderer.h"

#include "core/pdf/pdf_pages.h"
#include "embedder/engine.h"
#include "embedder/method_channel.h"

#include <QLoggingCategory>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <limits>
#include <memory>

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

// A call whose reply is taken as the messenger hands it over: a page's
// bytes are looked at where they arrived, never copied out of the reply.
struct RawCall {
    BinaryMessenger *messenger;
    QByteArray message;
    std::shared_ptr<QByteArray> reply = std::make_shared<QByteArray>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        messenger->send(QString::fromLatin1(PdfRenderer::kName), message,
                        [reply = reply, handle](const QByteArray &bytes) {
                            *reply = bytes;
                            handle.resume();
                        });
    }
    QByteArray await_resume() { return std::move(*reply); }
};

// Where the bytes of a successful reply holding bytes start (the codec's
// flag 0, type 8 and the size in any of its forms); 0 when it is not one.
qsizetype bytesAt(const QByteArray &reply)
{
    const auto *d = reinterpret_cast<const uchar *>(reply.constData());
    const qsizetype n = reply.size();
    if (n < 3 || d[0] != 0 || d[1] != 8)
        return 0;
    qsizetype head = 3;
    qsizetype size = d[2];
    if (d[2] == 254) {
        head = 5;
        size = n >= head ? qFromLittleEndian<quint16>(d + 3) : -1;
    } else if (d[2] == 255) {
        head = 7;
        size = n >= head ? qsizetype(qFromLittleEndian<quint32>(d + 3)) : -1;
    }
    return size > 0 && head + size == n ? head : 0;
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
    const StandardMethodCodec &codec = StandardMethodCodec::instance();
    RawCall call{engine->messenger(),
                 codec.encodeMethodCall(MethodCall{"renderPage", pathArgument(path, std::move(extra))})};
    const QByteArray reply = co_await call;
    QImage image;
    if (const qsizetype at = bytesAt(reply)) {
        image = pdfpages::pageImage(reply, at);
    } else {
        const std::optional<MethodReply> decoded = codec.decodeEnvelope(reply);
        if (decoded && decoded->isSuccess() && decoded->value.isBytes())
            image = pdfpages::pageImage(decoded->value.toByteArray());
        else if (!decoded || !decoded->isSuccess())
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
