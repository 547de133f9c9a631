/*
 * Turns method calls into messages for a BinaryMessenger, and reply bytes back into MethodReply
 * values. On the handling side a message is decoded and passed to the handler with a MethodResult,
 * which encodes the answer. On the calling side the encoded call goes out and its reply comes back
 * through a callback or a coroutine. The callbacks handed to the messenger hold the codec pointer
 * and not the channel, so they may outlive the channel but not the codec.
 */
#include "embedder/method_channel.h"

#include <coroutine>

namespace kp {

void MethodResult::success(const EncodableValue &value) const
{
    // A default-constructed result has no codec, so nothing is sent; once answered, a further
    // value is not even encoded.
    if (m_codec && !m_reply.isAnswered())
        m_reply(m_codec->encodeSuccessEnvelope(value));
}

void MethodResult::error(const std::string &code, const std::string &message, const EncodableValue &details) const
{
    if (m_codec && !m_reply.isAnswered())
        m_reply(m_codec->encodeErrorEnvelope(code, message, details));
}

void MethodResult::notImplemented() const
{
    m_reply(QByteArray());
}

MethodChannel::MethodChannel(BinaryMessenger *messenger, QString name, const MethodCodec *codec)
    : m_messenger(messenger), m_name(std::move(name)), m_codec(codec ? codec : &StandardMethodCodec::instance())
{}

MethodChannel::~MethodChannel()
{
    // A zero token means this channel has no handler installed; the messenger may also have been
    // destroyed first.
    if (m_messenger && m_token)
        m_messenger->removeMessageHandler(m_name, m_token);
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler)
{
    if (!m_messenger)
        return;
    if (!handler) {
        m_messenger->removeMessageHandler(m_name, m_token);
        m_token = 0;
        return;
    }
    const MethodCodec *codec = m_codec;
    m_token = m_messenger->setMessageHandler(
        m_name, [codec, handler = std::move(handler)](const QByteArray &message, BinaryReply reply) {
            std::optional<MethodCall> call = codec->decodeMethodCall(message);
            // A message that does not decode as a call never reaches the handler; it gets the
            // empty reply, which the standard codec reads as not-implemented.
            if (!call) {
                reply(QByteArray());
                return;
            }
            handler(*call, MethodResult(std::move(reply), codec));
        });
}

namespace {
MethodReply decodeReply(const MethodCodec *codec, const QByteArray &bytes)
{
    std::optional<MethodReply> reply = codec->decodeEnvelope(bytes);
    return reply ? std::move(*reply) : MethodReply::error(kMalformedReplyCode, "reply could not be decoded");
}

struct UndecodedAwaiter {
    BinaryMessenger *messenger;
    QString name;
    QByteArray message;
    // Shared with the reply callback, which fills it before resuming. The callback's own reference
    // keeps the buffer alive even if the resumed coroutine destroys this awaiter.
    std::shared_ptr<QByteArray> reply = std::make_shared<QByteArray>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        messenger->send(name, message, [reply = reply, handle](const QByteArray &bytes) {
            *reply = bytes;
            handle.resume();
        });
    }
    QByteArray await_resume() { return std::move(*reply); }
};
} // namespace

void MethodChannel::invokeMethod(const std::string &method, const EncodableValue &arguments,
                                 MethodReplyCallback onReply, QObject *context) const
{
    const MethodCodec *codec = m_codec;
    BinaryReplyCallback decode;
    if (onReply) {
        decode = [codec, onReply = std::move(onReply)](const QByteArray &bytes) { onReply(decodeReply(codec, bytes)); };
    }
    if (!m_messenger) {
        // Without a messenger the callback still runs, before this method returns; the standard
        // codec turns the empty bytes into not-implemented.
        if (decode)
            decode(QByteArray());
        return;
    }
    m_messenger->send(m_name, codec->encodeMethodCall(MethodCall{method, arguments}), std::move(decode), context);
}

QCoro::Task<MethodReply> MethodChannel::call(std::string method, EncodableValue arguments) const
{
    // The codec, not the channel: the channel may be gone when the reply comes.
    const MethodCodec *codec = m_codec;
    const QByteArray bytes = co_await callUndecoded(std::move(method), std::move(arguments));
    co_return decodeReply(codec, bytes);
}

QCoro::Task<QByteArray> MethodChannel::callUndecoded(std::string method, EncodableValue arguments) const
{
    if (!m_messenger)
        co_return QByteArray();
    // A named awaiter: g++ 12 mishandles aggregate temporaries inside co_await.
    UndecodedAwaiter awaiter{m_messenger, m_name, m_codec->encodeMethodCall(MethodCall{method, arguments})};
    // Members are read only before this suspension, so the channel may be destroyed while the
    // reply is pending.
    QByteArray reply = co_await awaiter;
    co_return reply;
}

} // namespace kp
