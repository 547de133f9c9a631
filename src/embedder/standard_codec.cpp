/*
 * Encodes values to bytes and back, and frames them as method calls and replies. The codecs keep
 * no state: encoding writes the parts in order through one CodecWriter and takes its buffer, and
 * decoding runs one CodecReader over the whole input. Padding is counted from the start of that
 * buffer, so an envelope's flag byte shifts it, and writer and reader must begin at the same byte.
 * A reader fault travels up as false and ends as an empty optional, as do bytes left over after
 * the last part.
 */
#include "embedder/standard_codec.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace kp {

// ---- writer -------------------------------------------------------------

void CodecWriter::writeRaw(const void *data, std::size_t size)
{
    // Bytes go out as they lie in memory, so callers convert numbers to little-endian first.
    m_buf.append(static_cast<const char *>(data), qsizetype(size));
}

void CodecWriter::writeSize(std::size_t size)
{
    // 253 is the largest size held in one byte, because 254 and 255 announce the longer forms. A
    // size of 300 (0x012C) becomes 254, 0x2C, 0x01; 70000 (0x11170) becomes 255, 0x70, 0x11, 0x01,
    // 0x00.
    if (size < 254) {
        writeByte(std::uint8_t(size));
    } else if (size <= 0xffff) {
        writeByte(254);
        const quint16 le = qToLittleEndian(quint16(size));
        writeRaw(&le, sizeof le);
    } else {
        writeByte(255);
        const quint32 le = qToLittleEndian(quint32(size));
        writeRaw(&le, sizeof le);
    }
}

void CodecWriter::alignTo(std::size_t alignment)
{
    // A position already on a multiple adds nothing; at 3 with alignment 8, five zero bytes
    // follow.
    const std::size_t mod = std::size_t(m_buf.size()) % alignment;
    if (mod)
        m_buf.append(qsizetype(alignment - mod), '\0');
}

void CodecWriter::writeValue(const EncodableValue &value)
{
    using T = EncodableValue::Type;
    switch (value.type()) {
    case T::Null:
        writeByte(codec::Null);
        break;
    case T::Bool:
        writeByte(value.toBool() ? codec::True : codec::False);
        break;
    case T::Int32: {
        writeByte(codec::Int32);
        const qint32 le = qToLittleEndian(qint32(value.toInt32()));
        writeRaw(&le, sizeof le);
        break;
    }
    case T::Int64: {
        writeByte(codec::Int64);
        const qint64 le = qToLittleEndian(qint64(value.toInt64()));
        writeRaw(&le, sizeof le);
        break;
    }
    case T::Double: {
        writeByte(codec::Double);
        // The padding comes after the type byte. A lone double has its type at 0, zeros at 1 to 7
        // and its bits at 8 to 15, 16 bytes in all.
        alignTo(8);
        const double d = value.toDouble();
        quint64 bits;
        // The bits are copied into an integer so that the byte order is changed on an integer and
        // not on a double.
        std::memcpy(&bits, &d, sizeof bits);
        bits = qToLittleEndian(bits);
        writeRaw(&bits, sizeof bits);
        break;
    }
    case T::String: {
        const std::string &s = value.toStdString();
        writeByte(codec::String);
        writeSize(s.size());
        writeRaw(s.data(), s.size());
        break;
    }
    case T::Bytes: {
        const EncodableBytes &b = value.toBytes();
        writeByte(codec::Bytes);
        writeSize(b.size());
        writeRaw(b.data(), b.size());
        break;
    }
    case T::List: {
        const EncodableList &list = value.toList();
        writeByte(codec::List);
        writeSize(list.size());
        for (const auto &item : list)
            writeValue(item);
        break;
    }
    case T::Map: {
        const EncodableMap &map = value.toMap();
        writeByte(codec::Map);
        writeSize(map.size());
        // Entries go out in the map's own order, each key directly before its value; the reader
        // relies on that pairing.
        for (const auto &[k, v] : map) {
            writeValue(k);
            writeValue(v);
        }
        break;
    }
    }
}

// ---- reader -------------------------------------------------------------

bool CodecReader::readRaw(void *out, std::size_t size)
{
    // Comparing with the bytes left, instead of adding size to the position, cannot overflow.
    // After one failure even a zero-byte read is refused.
    if (m_failed || size > remaining())
        return fail();
    // An empty read skips memcpy, whose pointers must be valid even for a size of zero.
    if (size)
        std::memcpy(out, m_data.data() + m_pos, size);
    m_pos += size;
    return true;
}

bool CodecReader::readByte(std::uint8_t &b)
{
    return readRaw(&b, 1);
}

bool CodecReader::readSize(std::size_t &size)
{
    std::uint8_t b;
    if (!readByte(b))
        return false;
    // A small size in a longer form is accepted too: 255, 3, 0, 0, 0 reads as 3.
    // frameBytesEnvelope() depends on this.
    if (b < 254) {
        size = b;
    } else if (b == 254) {
        quint16 v;
        if (!readRaw(&v, sizeof v))
            return false;
        size = qFromLittleEndian(v);
    } else {
        quint32 v;
        if (!readRaw(&v, sizeof v))
            return false;
        size = qFromLittleEndian(v);
    }
    return true;
}

bool CodecReader::alignTo(std::size_t alignment)
{
    // Mirrors the writer's padding: at position 3 with alignment 8, five bytes are skipped. Their
    // content is not checked, but they must be there.
    const std::size_t mod = m_pos % alignment;
    if (!mod)
        return !m_failed;
    const std::size_t pad = alignment - mod;
    if (m_failed || pad > remaining())
        return fail();
    m_pos += pad;
    return true;
}

namespace {
// A declared count is only checked against the bytes left, and each nested
// list may declare nearly all of them: reserving in full would ask for the
// input size times the depth times an element's size before reading one.
constexpr std::size_t kMaxReserve = 1024;
} // namespace

bool CodecReader::readValue(EncodableValue &out)
{
    return readValue(out, 0);
}

// Assigns `out` only when a whole value has been read, so a failed read leaves it as it was. Lists
// and maps recurse with depth + 1, starting from 0.
bool CodecReader::readValue(EncodableValue &out, int depth)
{
    // A plain value inside 256 nested lists has depth 256 and is still read; one more list around
    // it fails.
    if (depth > kMaxDepth)
        return fail();
    std::uint8_t tag;
    if (!readByte(tag))
        return false;
    switch (tag) {
    case codec::Null:
        out = EncodableValue();
        return true;
    case codec::True:
        out = EncodableValue(true);
        return true;
    case codec::False:
        out = EncodableValue(false);
        return true;
    case codec::Int32: {
        qint32 v;
        if (!readRaw(&v, sizeof v))
            return false;
        out = EncodableValue(int(qFromLittleEndian(v)));
        return true;
    }
    case codec::Int64: {
        qint64 v;
        if (!readRaw(&v, sizeof v))
            return false;
        out = EncodableValue(static_cast<long long>(qFromLittleEndian(v)));
        return true;
    }
    case codec::Double: {
        quint64 bits;
        if (!alignTo(8) || !readRaw(&bits, sizeof bits))
            return false;
        bits = qFromLittleEndian(bits);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        out = EncodableValue(d);
        return true;
    }
    case codec::String: {
        std::size_t size;
        // The size is checked before the text is allocated, so a few bytes declaring gigabytes
        // cost no memory. It also means the readRaw() below cannot fail, and its result is not
        // needed.
        if (!readSize(size) || size > remaining())
            return fail();
        std::string s(size, '\0');
        readRaw(s.data(), size);
        out = EncodableValue(std::move(s));
        return true;
    }
    case codec::Bytes: {
        std::size_t size;
        // Checked before allocating, as for text; a size of zero gives empty bytes.
        if (!readSize(size) || size > remaining())
            return fail();
        EncodableBytes b(size);
        readRaw(b.data(), size);
        out = EncodableValue(std::move(b));
        return true;
    }
    case codec::List: {
        std::size_t count;
        // Every element takes at least one byte: a larger count cannot be honest.
        if (!readSize(count) || count > remaining())
            return fail();
        EncodableList list;
        // Only the reservation is capped; a longer list grows as its elements are actually read.
        list.reserve(std::min(count, kMaxReserve));
        for (std::size_t i = 0; i < count; ++i) {
            EncodableValue item;
            if (!readValue(item, depth + 1))
                return false;
            list.push_back(std::move(item));
        }
        out = EncodableValue(std::move(list));
        return true;
    }
    case codec::Map: {
        std::size_t count;
        // An entry takes at least two bytes, one for the key and one for the value: with 7 bytes
        // left, at most 3 entries can follow.
        if (!readSize(count) || count > remaining() / 2)
            return fail();
        EncodableMap map;
        map.reserve(std::min(count, kMaxReserve));
        for (std::size_t i = 0; i < count; ++i) {
            EncodableValue k, v;
            if (!readValue(k, depth + 1) || !readValue(v, depth + 1))
                return false;
            // Entries are appended in the order read; keys may be of any type, and repeated keys
            // are not rejected here.
            map.emplace_back(std::move(k), std::move(v));
        }
        out = EncodableValue(std::move(map));
        return true;
    }
    // A type byte outside the known tags, such as 5, has no known length, so nothing after it
    // could be read either.
    default:
        return fail();
    }
}

// ---- message codec ------------------------------------------------------

const StandardMessageCodec &StandardMessageCodec::instance()
{
    // Built on the first call and shared from then on; C++ makes this initialisation thread-safe.
    static const StandardMessageCodec codec;
    return codec;
}

QByteArray StandardMessageCodec::encode(const EncodableValue &value) const
{
    CodecWriter w;
    w.writeValue(value);
    return w.take();
}

std::optional<EncodableValue> StandardMessageCodec::decode(QByteArrayView data) const
{
    CodecReader r(data);
    EncodableValue v;
    // Without the atEnd() check, a valid value followed by stray bytes would pass as a good
    // message.
    if (!r.readValue(v) || !r.atEnd())
        return std::nullopt;
    return v;
}

// ---- method codec -------------------------------------------------------

MethodReply MethodReply::success(EncodableValue v)
{
    MethodReply r;
    r.kind = Kind::Success;
    r.value = std::move(v);
    return r;
}

MethodReply MethodReply::error(std::string code, std::string message, EncodableValue details)
{
    MethodReply r;
    r.kind = Kind::Error;
    r.errorCode = std::move(code);
    r.errorMessage = std::move(message);
    r.errorDetails = std::move(details);
    return r;
}

const StandardMethodCodec &StandardMethodCodec::instance()
{
    static const StandardMethodCodec codec;
    return codec;
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call) const
{
    CodecWriter w;
    // Name and argument are two values in a row, not a list; the argument is written even when
    // null, since decodeMethodCall() expects both.
    w.writeValue(EncodableValue(call.method));
    w.writeValue(call.arguments);
    return w.take();
}

std::optional<MethodCall> StandardMethodCodec::decodeMethodCall(QByteArrayView data) const
{
    CodecReader r(data);
    EncodableValue name, args;
    // The order of these tests matters: the name must be read before its type is checked, and the
    // argument starts where the name ends.
    if (!r.readValue(name) || !name.isString() || !r.readValue(args) || !r.atEnd())
        return std::nullopt;
    return MethodCall{name.toStdString(), std::move(args)};
}

QByteArray StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue &value) const
{
    CodecWriter w;
    // The flag is a bare byte, not an encoded value, yet it counts for alignment: a double after
    // it has its type at 1 and six padding bytes before its bits at 8.
    w.writeByte(0);
    w.writeValue(value);
    return w.take();
}

QByteArray StandardMethodCodec::encodeErrorEnvelope(const std::string &code, const std::string &message,
                                                    const EncodableValue &details) const
{
    CodecWriter w;
    w.writeByte(1);
    w.writeValue(EncodableValue(code));
    w.writeValue(EncodableValue(message));
    w.writeValue(details);
    return w.take();
}

std::optional<MethodReply> StandardMethodCodec::decodeEnvelope(QByteArrayView data) const
{
    if (data.isEmpty())
        return MethodReply::notImplemented();
    CodecReader r(data);
    std::uint8_t flag;
    // The data is not empty here, so this read succeeds and flag is set.
    r.readByte(flag);
    if (flag == 0) {
        EncodableValue v;
        if (!r.readValue(v) || !r.atEnd())
            return std::nullopt;
        return MethodReply::success(std::move(v));
    }
    if (flag == 1) {
        EncodableValue code, message, details;
        // All three parts must be present: the code has to be text, the message may be null, and
        // the details may be any value.
        if (!r.readValue(code) || !code.isString() || !r.readValue(message) || !(message.isString() || message.isNull())
            || !r.readValue(details) || !r.atEnd())
            return std::nullopt;
        return MethodReply::error(code.toStdString(), message.toStdString(), std::move(details));
    }
    return std::nullopt;
}

void StandardMethodCodec::frameBytesEnvelope(QByteArray &reply)
{
    Q_ASSERT(reply.size() >= kBytesEnvelopeHead);
    // data() detaches a QByteArray that shares its buffer, so the payload stays uncopied only
    // while `reply` is the sole owner.
    auto *o = reinterpret_cast<unsigned char *>(reply.data());
    o[0] = 0; // success
    o[1] = codec::Bytes;
    // The four-byte size form is used even for small payloads, to keep the head at 1 + 1 + 1 + 4 =
    // 7 bytes. A 10-byte reply gets 0, 8, 255, 3, 0, 0, 0 and then its 3 payload bytes.
    o[2] = 255;
    qToLittleEndian(quint32(reply.size() - kBytesEnvelopeHead), o + 3);
}

qsizetype StandardMethodCodec::bytesEnvelopePayload(QByteArrayView reply)
{
    CodecReader r(reply);
    std::uint8_t flag = 1;
    std::uint8_t tag = codec::Null;
    std::size_t size = 0;
    // The payload must end exactly where the reply does. An empty payload also gives 0, so a
    // caller cannot tell it from another kind of reply by this result alone.
    if (!r.readByte(flag) || flag != 0 || !r.readByte(tag) || tag != codec::Bytes || !r.readSize(size) || size == 0
        || r.position() + size != std::size_t(reply.size()))
        return 0;
    // The start depends on the size form: 3 for the one-byte form, 5 for the uint16 form and 7 for
    // the uint32 form.
    return qsizetype(r.position());
}

} // namespace kp
