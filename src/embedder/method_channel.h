#pragma once
// A named channel of method calls over the messenger, with a method codec.
// The platform side installs a handler (a second handler on the same name,
// from this or another channel object, replaces the first); the app side
// invokes methods and gets the decoded reply through a callback or a task.
#include "embedder/binary_messenger.h"
#include "embedder/standard_codec.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace kp {

// Answers one method call; only the first answer counts. Dropping it without
// answering replies not-implemented.
class KP_EMBEDDER_EXPORT MethodResult {
public:
    MethodResult() = default;
    MethodResult(BinaryReply reply, const MethodCodec *codec) : m_reply(std::move(reply)), m_codec(codec) {}

    void success(const EncodableValue &value = {}) const;
    void error(const std::string &code, const std::string &message = {}, const EncodableValue &details = {}) const;
    void notImplemented() const;
    bool isAnswered() const { return m_reply.isAnswered(); }

private:
    BinaryReply m_reply;
    const MethodCodec *m_codec = nullptr;
};

using MethodCallHandler = std::function<void(const MethodCall &call, MethodResult result)>;
using MethodReplyCallback = std::function<void(const MethodReply &reply)>;

class KP_EMBEDDER_EXPORT MethodChannel {
public:
    MethodChannel(BinaryMessenger *messenger, QString name,
                  const MethodCodec *codec = &StandardMethodCodec::instance());
    // Removes the handler only if it is still the one this object installed.
    ~MethodChannel();
    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

    const QString &name() const { return m_name; }
    BinaryMessenger *messenger() const { return m_messenger; }

    // A null handler removes the current one.
    void setMethodCallHandler(MethodCallHandler handler);

    // Calls a method; the callback gets the decoded reply (an undecodable
    // reply arrives as an error with code kMalformedReplyCode).
    void invokeMethod(const std::string &method, const EncodableValue &arguments = {}, MethodReplyCallback onReply = {},
                      QObject *context = nullptr) const;
    QCoro::Task<MethodReply> call(std::string method, EncodableValue arguments = {}) const;
    // The reply as the messenger hands it over, not decoded (empty without a
    // messenger): a large payload is read where it arrived.
    QCoro::Task<QByteArray> callUndecoded(std::string method, EncodableValue arguments = {}) const;

private:
    QPointer<BinaryMessenger> m_messenger;
    QString m_name;
    const MethodCodec *m_codec;
    quint64 m_token = 0;
};

} // namespace kp
