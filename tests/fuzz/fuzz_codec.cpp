// Any bytes into the channel codec: a value or a clean failure, never a read
// past the end; whatever decodes encodes back to bytes that decode the same.
#include "fuzz/fuzz_support.h"

#include "embedder/standard_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly `size` bytes, so a read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto &values = kp::StandardMessageCodec::instance();
    const auto &methods = kp::StandardMethodCodec::instance();

    if (const auto value = values.decode(bytes)) {
        const QByteArray encoded = values.encode(*value);
        const auto again = values.decode(encoded);
        if (!again || values.encode(*again) != encoded)
            std::abort();
    }
    if (const auto call = methods.decodeMethodCall(bytes)) {
        const auto again = methods.decodeMethodCall(methods.encodeMethodCall(*call));
        if (!again || again->method != call->method)
            std::abort();
    }
    (void)methods.decodeEnvelope(bytes);
    return 0;
}
