// The standard codec: exact wire bytes, size and integer boundaries,
// alignment, malformed input and the method envelopes.
#include "embedder/standard_codec.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

using kp::EncodableList;
using kp::EncodableMap;
using kp::EncodableValue;

// Lets QTest::addColumn and QFETCH carry these types in the data tables below.
Q_DECLARE_METATYPE(kp::EncodableValue)
Q_DECLARE_METATYPE(kp::EncodableValue::Type)

namespace {
// Spaces only group the bytes for the eye: "03 0100" gives the three bytes 03 01 00.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

const kp::StandardMessageCodec &codec()
{
    return kp::StandardMessageCodec::instance();
}

// The largest single request to operator new while a Measure is alive.
std::atomic<bool> g_measuring = false;
std::atomic<std::size_t> g_largest = 0;

// Every replaced operator new ends up here, so the peak covers the whole program, on all threads,
// while measuring is on. It must not use operator new itself, or it would recurse.
void *allocate(std::size_t size)
{
    if (g_measuring.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads `seen`, so the loop ends once this size is stored or another
        // thread has stored one at least as large.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    // malloc(0) may return null, which the callers would take for a failed allocation, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}

// Scope guard for one measurement. The peak is cleared before recording starts and stays readable
// after it ends. Guards must not be nested: the inner one clears the outer one's peak and its
// destructor stops the recording for both.
struct Measure {
    Measure()
    {
        g_largest = 0;
        g_measuring = true;
    }
    ~Measure() { g_measuring = false; }
};
} // namespace

// Every plain form, so each block goes back to the allocator it came from.
void *operator new(std::size_t size)
{
    if (void *p = allocate(size))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
// The nothrow forms report failure as null instead of throwing. They are replaced too because
// their blocks may be released through plain delete, which calls free here.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
// The sized forms can ignore the size, since free needs only the pointer.
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
// Called by the language when a constructor throws inside a nothrow new expression.
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

// QTest runs each slot once per row of the slot with the same name plus _data; slots without such
// a partner run once.
class TestCodec : public QObject {
    Q_OBJECT
private slots:
    void wireBytes_data();
    void wireBytes();
    void sizeBoundaries_data();
    void sizeBoundaries();
    void integerKind_data();
    void integerKind();
    void alignment();
    void malformed_data();
    void malformed();
    void deepNestingRefused();
    void hugeNestedCountNotReserved_data();
    void hugeNestedCountNotReserved();
    void invalidUtf8Kept();
    void methodCall();
    void envelopes_data();
    void envelopes();
    void bytesPayloadInPlace_data();
    void bytesPayloadInPlace();
    void variantBoundary();
};

void TestCodec::wireBytes_data()
{
    QTest::addColumn<EncodableValue>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("null") << EncodableValue() << hex("00");
    QTest::newRow("true") << EncodableValue(true) << hex("01");
    QTest::newRow("false") << EncodableValue(false) << hex("02");
    QTest::newRow("int32 1") << EncodableValue(1) << hex("03 01000000");
    QTest::newRow("int32 -1") << EncodableValue(-1) << hex("03 ffffffff");
    QTest::newRow("int32 min") << EncodableValue(int(INT32_MIN)) << hex("03 00000080");
    QTest::newRow("int64 small stays int64") << EncodableValue(7LL) << hex("04 0700000000000000");
    // Little-endian, so 2^32+1 shows as a 1 at the start of each 4-byte half.
    QTest::newRow("int64 2^32+1") << EncodableValue(4294967297LL) << hex("04 0100000001000000");
    // Type byte, 7 bytes of padding, then the double at offset 8.
    QTest::newRow("double 1.5") << EncodableValue(1.5) << hex("06 00000000000000 000000000000f83f");
    QTest::newRow("empty text") << EncodableValue("") << hex("07 00");
    // The size counts UTF-8 bytes, not characters: this one letter has size 2.
    QTest::newRow("text é") << EncodableValue(QStringLiteral("é")) << hex("07 02 c3a9");
    QTest::newRow("bytes") << EncodableValue(kp::EncodableBytes{1, 2, 255}) << hex("08 03 0102ff");
    // After the count, each element carries its own tag: 03 with four bytes for the number 1, then
    // 07 01 61 for "a".
    QTest::newRow("list") << EncodableValue(EncodableList{1, "a"}) << hex("0c 02 0301000000 070161");
    // The count is in pairs, not values, and each pair is written key first. Keys need not be
    // texts: the second one is the int32 2.
    QTest::newRow("map") << EncodableValue(EncodableMap{{"k", true}, {2, EncodableValue()}})
                         << hex("0d 02 07016b 01 0302000000 00");
    // The double inside the list is aligned against the whole buffer: it sits
    // after 0c 01 06 (3 bytes), so 5 pad bytes follow.
    QTest::newRow("double in list") << EncodableValue(EncodableList{2.0})
                                    << hex("0c 01 06 0000000000 0000000000000040");
}

// Checks both directions against the table's bytes, so an encoder and decoder that agree on a
// wrong format still fail.
void TestCodec::wireBytes()
{
    QFETCH(EncodableValue, value);
    QFETCH(QByteArray, bytes);
    QCOMPARE(codec().encode(value).toHex(' '), bytes.toHex(' '));
    const auto decoded = codec().decode(bytes);
    QVERIFY(decoded);
    // The kind must survive as well as the number: the row holding 7LL has to come back as Int64
    // although 7 fits in 32 bits.
    QCOMPARE(decoded->type(), value.type());
    QVERIFY(*decoded == value);
}

void TestCodec::sizeBoundaries_data()
{
    QTest::addColumn<int>("kind"); // 0 text, 1 bytes, 2 list
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("header");
    // Sizes up to 253 take one byte. From 254 to 65535 the marker fe precedes a little-endian
    // 16-bit size, so 254 is fe fe 00; from 65536 on, ff precedes a 32-bit one. The lengths sit on
    // both sides of each switch.
    const struct {
        int len;
        const char *hdr;
    } sizes[] = {{0, "00"}, {253, "fd"}, {254, "fe fe00"}, {65535, "fe ffff"}, {65536, "ff 00000100"}};
    const char *kinds[] = {"text", "bytes", "list"};
    for (int k = 0; k < 3; ++k) {
        for (const auto &s : sizes)
            QTest::addRow("%s %d", kinds[k], s.len) << k << s.len << hex(s.hdr);
    }
}

void TestCodec::sizeBoundaries()
{
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(QByteArray, header);
    EncodableValue value;
    QByteArray tag;
    if (kind == 0) {
        value = EncodableValue(std::string(std::size_t(length), 'x'));
        tag = hex("07");
    } else if (kind == 1) {
        value = EncodableValue(kp::EncodableBytes(std::size_t(length), 0xab));
        tag = hex("08");
    } else {
        // Each `true` encodes to a single byte, so the total size formula below holds for lists
        // just as it does for text and bytes.
        value = EncodableValue(EncodableList(std::size_t(length), EncodableValue(true)));
        tag = hex("0c");
    }
    const QByteArray encoded = codec().encode(value);
    QCOMPARE(encoded.left(1 + header.size()).toHex(' '), (tag + header).toHex(' '));
    // Tag, size field and content: a length of 254 gives 1 + 3 + 254 = 258 bytes.
    QCOMPARE(encoded.size(), 1 + header.size() + length);
    const auto decoded = codec().decode(encoded);
    QVERIFY(decoded);
    QVERIFY(*decoded == value);
    // One byte short must be refused, not read past the end.
    if (length > 0)
        QVERIFY(!codec().decode(encoded.chopped(1)));
}

void TestCodec::integerKind_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<EncodableValue::Type>("type");
    QTest::newRow("0") << qint64(0) << EncodableValue::Type::Int32;
    QTest::newRow("int32 max") << qint64(INT32_MAX) << EncodableValue::Type::Int32;
    // Widened before the addition, since INT32_MAX + 1 in plain int would overflow.
    QTest::newRow("int32 max+1") << qint64(INT32_MAX) + 1 << EncodableValue::Type::Int64;
    QTest::newRow("int32 min") << qint64(INT32_MIN) << EncodableValue::Type::Int32;
    QTest::newRow("int32 min-1") << qint64(INT32_MIN) - 1 << EncodableValue::Type::Int64;
    QTest::newRow("int64 max") << qint64(INT64_MAX) << EncodableValue::Type::Int64;
}

// integer() and fromVariant() must both choose the narrowest kind that holds the value, even
// though the variant always carries a qint64. toInt32() on a wide value keeps the low half:
// INT32_MAX + 1 reads as INT32_MIN, and INT64_MAX as -1.
void TestCodec::integerKind()
{
    QFETCH(qint64, value);
    QFETCH(EncodableValue::Type, type);
    const EncodableValue v = EncodableValue::integer(value);
    QCOMPARE(v.type(), type);
    QCOMPARE(EncodableValue::fromVariant(QVariant(value)).type(), type);
    const QByteArray encoded = codec().encode(v);
    // One tag byte plus four or eight bytes of number.
    QCOMPARE(encoded.size(), type == EncodableValue::Type::Int32 ? 5 : 9);
    QCOMPARE(codec().decode(encoded)->toInt64(), value);
    // The low 32 bits, as a 64-bit page or width argument is read.
    QCOMPARE(v.toInt32(), qint32(quint32(quint64(value) & 0xffffffffu)));
}

void TestCodec::alignment()
{
    // A method call whose name leaves the double at an odd offset.
    const kp::MethodCall call{"ab", EncodableValue(0.25)};
    const QByteArray bytes = kp::StandardMethodCodec::instance().encodeMethodCall(call);
    // 07 02 'a' 'b' 06 = 5 bytes, then 3 pad bytes, then the double at 8.
    QCOMPARE(bytes.toHex(' '), hex("07 02 6162 06 000000 000000000000d03f").toHex(' '));
    // The decoder has to skip the same three pad bytes, counted from the start of the message and
    // not from the start of the arguments.
    QCOMPARE(kp::StandardMethodCodec::instance().decodeMethodCall(bytes)->arguments.toDouble(), 0.25);
    // 64-bit integers are not padded.
    const QByteArray i64 = kp::StandardMethodCodec::instance().encodeMethodCall({"ab", EncodableValue(5LL)});
    // The number starts right after its tag, at offset 5.
    QCOMPARE(i64.toHex(' '), hex("07 02 6162 04 0500000000000000").toHex(' '));
    // A double whose padding is missing is refused (too short).
    QVERIFY(!kp::StandardMethodCodec::instance().decodeMethodCall(hex("07 02 6162 06 000000000000d03f")));
}

void TestCodec::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown tag 5") << hex("05 00");
    QTest::newRow("unknown tag 200") << hex("c8");
    // 09 is refused as a tag even with a valid empty size after it.
    QTest::newRow("typed int32 list tag") << hex("09 00");
    QTest::newRow("truncated int32") << hex("03 0100");
    QTest::newRow("truncated int64") << hex("04 01000000");
    QTest::newRow("truncated double") << hex("06 00000000000000 0000");
    QTest::newRow("text longer than buffer") << hex("07 05 6162");
    // fe promises a two-byte size, but only one byte follows.
    QTest::newRow("missing uint16 size") << hex("07 fe 01");
    QTest::newRow("missing uint32 size") << hex("08 ff 0000");
    // Declares 4294967295 bytes with one left, so a check that adds the size to a 32-bit position
    // would wrap around and pass.
    QTest::newRow("huge uint32 text size") << hex("07 ff ffffffff 61");
    QTest::newRow("list count past end") << hex("0c 05 00 00");
    // The count is 0x7fffffff, about two thousand million elements, with a single byte behind it.
    QTest::newRow("huge list count") << hex("0c ff ffffff7f 00");
    QTest::newRow("map missing value") << hex("0d 01 070161");
    QTest::newRow("huge map count") << hex("0d ff ffffffff 00 00");
    // A complete null followed by one more byte: decoding must use up the whole buffer.
    QTest::newRow("trailing byte") << hex("00 00");
}

void TestCodec::malformed()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!codec().decode(bytes));
    // 07 01 78 is the method name "x", so the same bad bytes are tried as arguments. This moves
    // them by three, but the truncated double still fails: after 4 pad bytes only 5 of its 8 bytes
    // remain.
    QVERIFY(!kp::StandardMethodCodec::instance().decodeMethodCall(hex("070178") + bytes));
}

void TestCodec::deepNestingRefused()
{
    // A million one-element lists would blow the stack of a naive reader.
    QByteArray bytes;
    for (int i = 0; i < 1000000; ++i)
        bytes.append(hex("0c 01"));
    // The innermost null makes the input well formed, which leaves the depth as the only reason to
    // refuse it.
    bytes.append(hex("00"));
    QVERIFY(!codec().decode(bytes));
    // Nesting within the limit still decodes.
    QByteArray shallow = hex("0c01").repeated(100) + hex("00");
    // The two cases pin the limit only loosely: 100 nested lists must pass and a million must not.
    QVERIFY(codec().decode(shallow));
}

// A nested count is only checked against the bytes left, so a large input
// lets an inner list declare about as many elements as it has bytes, each
// element many times a byte's size. The first element is refused; nothing
// near the declared size may have been asked for by then.
void TestCodec::hugeNestedCountNotReserved_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // One MiB of zero bytes, each of which would read as a null element, so the buffer is long
    // enough for the counts declared below.
    const QByteArray filler(1 << 20, '\0');
    // The inner count is 0x00100000 = 1048576, and 1048577 bytes follow it, so a check against the
    // bytes left passes. The unknown tag 05 then makes the first element fail.
    QTest::newRow("list in a list") << hex("0c 01 0c ff 00001000 05") + filler;
    // A pair needs at least two bytes, so half the count, 0x00080000 = 524288, already claims
    // 1048576 of the 1048577 bytes left.
    QTest::newRow("map in a list") << hex("0c 01 0d ff 00000800 05") + filler;
    QTest::newRow("list as a map's value") << hex("0d 01 070161 0c ff 00001000 05") + filler;
}

void TestCodec::hugeNestedCountNotReserved()
{
    QFETCH(QByteArray, bytes);
    std::optional<EncodableValue> value;
    std::size_t largest = 0;
    {
        // The block limits the measurement to decode(), so allocations made by QTest's own checks
        // are not counted.
        Measure measure;
        value = codec().decode(bytes);
        largest = g_largest;
    }
    QVERIFY(!value);
    // Uncapped, the inner reservation alone is many times the input.
    QCOMPARE_LT(largest, std::size_t(bytes.size()));
}

void TestCodec::invalidUtf8Kept()
{
    // Texts are carried as bytes; the reader turns bad sequences into U+FFFD.
    const auto decoded = codec().decode(hex("07 03 61ff62"));
    QVERIFY(decoded);
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the b
    // would be read as part of \xff.
    QCOMPARE(decoded->toStdString(), std::string("a\xff"
                                                 "b"));
    QCOMPARE(decoded->toString(), QStringLiteral("a\uFFFDb"));
}

// Arguments travel as a map and are looked up by name. A name that was not sent gives an empty
// result rather than a null value, so callers can tell the two apart.
void TestCodec::methodCall()
{
    const auto &mc = kp::StandardMethodCodec::instance();
    const kp::MethodCall call{"renderPage", EncodableValue(EncodableMap{{"path", "/tmp/a.pdf"}, {"page", 2}})};
    const auto decoded = mc.decodeMethodCall(mc.encodeMethodCall(call));
    QVERIFY(decoded);
    QCOMPARE(decoded->method, call.method);
    QVERIFY(decoded->arguments == call.arguments);
    QCOMPARE(decoded->argument("path")->toString(), QStringLiteral("/tmp/a.pdf"));
    QCOMPARE(decoded->argument("page")->toInt32(), 2);
    QVERIFY(!decoded->argument("width"));
    // The name must be a text.
    QVERIFY(!mc.decodeMethodCall(hex("03 01000000 00")));
    // A valid name with nothing after it is refused; a call without arguments still needs an
    // encoded null.
    QVERIFY(!mc.decodeMethodCall(hex("070161")));
}

// A reply is a flag byte and its values: 00 with exactly one value, or 01 with code, message and
// details. An empty buffer means not implemented. The value column matters only for success rows.
void TestCodec::envelopes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind"); // -1 malformed, else MethodReply::Kind
    QTest::addColumn<EncodableValue>("value");
    using K = kp::MethodReply::Kind;
    QTest::newRow("success null") << hex("00 00") << int(K::Success) << EncodableValue();
    QTest::newRow("success int") << hex("00 03 03000000") << int(K::Success) << EncodableValue(3);
    QTest::newRow("not implemented") << QByteArray() << int(K::NotImplemented) << EncodableValue();
    QTest::newRow("error") << hex("01 070163 07026d67 00") << int(K::Error) << EncodableValue();
    // The message may be null while the code may not, as the "error code not text" row shows.
    QTest::newRow("error null message") << hex("01 070163 00 0301000000") << int(K::Error) << EncodableValue();
    QTest::newRow("success without value") << hex("00") << -1 << EncodableValue();
    QTest::newRow("success trailing") << hex("00 00 00") << -1 << EncodableValue();
    QTest::newRow("unknown flag") << hex("02 00") << -1 << EncodableValue();
    QTest::newRow("error code not text") << hex("01 00 00 00") << -1 << EncodableValue();
    QTest::newRow("error without details") << hex("01 070163 07026d67") << -1 << EncodableValue();
}

void TestCodec::envelopes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(EncodableValue, value);
    const auto &mc = kp::StandardMethodCodec::instance();
    const auto reply = mc.decodeEnvelope(bytes);
    // Malformed rows stop here, before the empty reply could be dereferenced.
    if (kind < 0) {
        QVERIFY(!reply);
        return;
    }
    QVERIFY(reply);
    QCOMPARE(int(reply->kind), kind);
    if (reply->isSuccess()) {
        QVERIFY(reply->value == value);
        // Encoding the decoded row's value again must give the same envelope, byte for byte.
        QCOMPARE(mc.encodeSuccessEnvelope(value).toHex(), bytes.toHex());
    }
    // Both error rows carry 07 01 63, the text "c", as their code.
    if (reply->isError())
        QCOMPARE(reply->errorCode, std::string("c"));
}

// A reply holding bytes is found where its payload starts, in every size
// form, and a reply framed around bytes already in place decodes as the
// codec's own; anything else gives 0.
void TestCodec::bytesPayloadInPlace_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("at");
    const auto &mc = kp::StandardMethodCodec::instance();
    const auto bytesReply = [&mc](int size) {
        return mc.encodeSuccessEnvelope(EncodableValue::bytes(QByteArray(size, 'p')));
    };
    // The offset is flag, tag and size field: 1 + 1 + 1 = 3 here, 1 + 1 + 3 = 5 for 300 bytes and
    // 1 + 1 + 5 = 7 for 70000.
    QTest::newRow("short size") << bytesReply(3) << 3;
    QTest::newRow("two-byte size") << bytesReply(300) << 5;
    QTest::newRow("four-byte size") << bytesReply(70000) << 7;
    // An empty payload gives 0 and not 3, so 0 covers both "no bytes" and "not a bytes reply".
    QTest::newRow("no payload") << bytesReply(0) << 0;
    QTest::newRow("trailing byte") << bytesReply(3) + '\0' << 0;
    QTest::newRow("cut short") << bytesReply(300).chopped(1) << 0;
    QTest::newRow("text") << mc.encodeSuccessEnvelope(EncodableValue("ppp")) << 0;
    QTest::newRow("error") << hex("01 070163 07026d67 00") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestCodec::bytesPayloadInPlace()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, at);
    QCOMPARE(int(kp::StandardMethodCodec::bytesEnvelopePayload(reply)), at);
    if (!at)
        return;
    // The same payload framed in place reads back as that reply's value.
    QByteArray framed(kp::StandardMethodCodec::kBytesEnvelopeHead, '\0');
    // The payload goes in behind kBytesEnvelopeHead spare bytes, and frameBytesEnvelope() then
    // fills those in without moving it. The space must be there before the call.
    framed += reply.mid(at);
    kp::StandardMethodCodec::frameBytesEnvelope(framed);
    // Framed this way, the payload starts at kBytesEnvelopeHead whatever its length, unlike in the
    // codec's own replies, where the offset varies with the size.
    QCOMPARE(int(kp::StandardMethodCodec::bytesEnvelopePayload(framed)),
             int(kp::StandardMethodCodec::kBytesEnvelopeHead));
    const auto decoded = kp::StandardMethodCodec::instance().decodeEnvelope(framed);
    QVERIFY(decoded && decoded->isSuccess() && decoded->value.isBytes());
    QCOMPARE(decoded->value.toByteArray(), reply.mid(at));
}

// Covers an error envelope with structured details, then a QVariantMap taken to an EncodableValue
// and back.
void TestCodec::variantBoundary()
{
    const auto &mc = kp::StandardMethodCodec::instance();
    const QByteArray err = mc.encodeErrorEnvelope("E1", "went wrong", EncodableValue(EncodableList{1, 2}));
    const auto reply = mc.decodeEnvelope(err);
    QVERIFY(reply && reply->isError());
    QCOMPARE(reply->errorMessage, std::string("went wrong"));
    QCOMPARE(reply->errorDetails.toList().size(), std::size_t(2));

    QVariantMap in{{"path", QStringLiteral("/x")},
                   {"page", 3},
                   {"big", qint64(1) << 40},
                   {"raw", QByteArray("\x01\x02", 2)},
                   {"list", QVariantList{true, 1.5}}};
    // Each entry must land on its own kind: 2^40 needs Int64 while 3 stays Int32, and a QByteArray
    // becomes bytes, not text.
    const EncodableValue v = EncodableValue::fromVariant(in);
    QVERIFY(v.find("path")->isString());
    QVERIFY(v.find("page")->isInt32());
    QVERIFY(v.find("big")->isInt64());
    QVERIFY(v.find("raw")->isBytes());
    QVERIFY(v.find("list")->isList());
    // Compares the whole map, so the nested list and the raw bytes are checked on the way back
    // too.
    QCOMPARE(v.toVariant().toMap(), in);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
