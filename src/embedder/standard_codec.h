#pragma once
// The standard binary codec of channel messages.
//
// A value is one type byte followed by its payload:
//   0 null, 1 true, 2 false, 3 int32 (4 bytes), 4 int64 (8 bytes),
//   6 double (padded so its 8 bytes start at a multiple of 8 in the buffer),
//   7 UTF-8 text, 8 bytes, 12 list, 13 map.
// Texts, bytes, lists and maps carry a size first: one byte below 254,
// 254 then a uint16, or 255 then a uint32. All numbers are little-endian.
//
// A method call is the method name (a text value) then its argument value.
// A reply is 0 + value (success), 1 + code text + message text + details
// (error), or empty (no handler / not implemented).
#include "embedder/encodable_value.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace kp {

namespace codec {
enum Tag : std::uint8_t {
    Null = 0,
    True = 1,
    False = 2,
    Int32 = 3,
    Int64 = 4,
    Double = 6,
    String = 7,
    Bytes = 8,
    List = 12,
    Map = 13,
};
} // namespace codec

// Serialises values into one growing buffer, so alignment counts from its start.
class KP_EMBEDDER_EXPORT CodecWriter {
public:
    void writeValue(const EncodableValue &value);
    void writeByte(std::uint8_t b) { m_buf.append(char(b)); }
    void writeSize(std::size_t size);
    void writeRaw(const void *data, std::size_t size);
    void alignTo(std::size_t alignment);
    QByteArray take() { return std::move(m_buf); }
    const QByteArray &buffer() const { return m_buf; }

private:
    QByteArray m_buf;
};

// Reads values from a buffer; every read is bounds-checked and any fault makes
// the reader fail for good.
class KP_EMBEDDER_EXPORT CodecReader {
public:
    explicit CodecReader(QByteArrayView data) : m_data(data) {}
    bool readValue(EncodableValue &out);
    bool readByte(std::uint8_t &b);
    bool readSize(std::size_t &size);
    bool readRaw(void *out, std::size_t size);
    bool alignTo(std::size_t alignment);
    bool atEnd() const { return m_pos == std::size_t(m_data.size()); }
    bool failed() const { return m_failed; }
    std::size_t position() const { return m_pos; }

    // Nesting deeper than this is refused rather than recursed into.
    static constexpr int kMaxDepth = 256;

private:
    bool readValue(EncodableValue &out, int depth);
    bool fail()
    {
        m_failed = true;
        return false;
    }
    std::size_t remaining() const { return std::size_t(m_data.size()) - m_pos; }

    QByteArrayView m_data;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

class KP_EMBEDDER_EXPORT StandardMessageCodec {
public:
    static const StandardMessageCodec &instance();
    QByteArray encode(const EncodableValue &value) const;
    // The whole buffer must hold exactly one value.
    std::optional<EncodableValue> decode(QByteArrayView data) const;
};

struct KP_EMBEDDER_EXPORT MethodCall {
    std::string method;
    EncodableValue arguments;

    QString methodName() const { return QString::fromStdString(method); }
    // Shortcut to a text-keyed argument of a map; null when absent.
    const EncodableValue *argument(std::string_view key) const { return arguments.find(key); }
};

struct KP_EMBEDDER_EXPORT MethodReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    EncodableValue value; // success value
    std::string errorCode;
    std::string errorMessage;
    EncodableValue errorDetails;

    bool isSuccess() const { return kind == Kind::Success; }
    bool isError() const { return kind == Kind::Error; }
    bool isNotImplemented() const { return kind == Kind::NotImplemented; }

    static MethodReply success(EncodableValue v = {});
    static MethodReply error(std::string code, std::string message = {}, EncodableValue details = {});
    static MethodReply notImplemented() { return {}; }
};

// The error code of a reply whose bytes could not be decoded.
inline constexpr const char *kMalformedReplyCode = "malformed-reply";

class KP_EMBEDDER_EXPORT MethodCodec {
public:
    virtual ~MethodCodec() = default;
    virtual QByteArray encodeMethodCall(const MethodCall &call) const = 0;
    virtual std::optional<MethodCall> decodeMethodCall(QByteArrayView data) const = 0;
    virtual QByteArray encodeSuccessEnvelope(const EncodableValue &value) const = 0;
    virtual QByteArray encodeErrorEnvelope(const std::string &code, const std::string &message,
                                           const EncodableValue &details) const = 0;
    // Empty data is a not-implemented reply.
    virtual std::optional<MethodReply> decodeEnvelope(QByteArrayView data) const = 0;
};

class KP_EMBEDDER_EXPORT StandardMethodCodec : public MethodCodec {
public:
    static const StandardMethodCodec &instance();
    QByteArray encodeMethodCall(const MethodCall &call) const override;
    std::optional<MethodCall> decodeMethodCall(QByteArrayView data) const override;
    QByteArray encodeSuccessEnvelope(const EncodableValue &value) const override;
    QByteArray encodeErrorEnvelope(const std::string &code, const std::string &message,
                                   const EncodableValue &details) const override;
    std::optional<MethodReply> decodeEnvelope(QByteArrayView data) const override;

    // A success reply holding bytes, framed around bytes already in place:
    // `reply` keeps kBytesEnvelopeHead bytes free at its start, which this
    // fills (the size in its four-byte form, read at any size), so a large
    // payload is never copied into a reply.
    static constexpr qsizetype kBytesEnvelopeHead = 7;
    static void frameBytesEnvelope(QByteArray &reply);
    // Where the payload of a success reply holding bytes starts, so it can be
    // read in place; 0 for any other reply.
    static qsizetype bytesEnvelopePayload(QByteArrayView reply);
};

} // namespace kp
