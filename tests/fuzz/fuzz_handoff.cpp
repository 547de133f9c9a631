// Any bytes on the instance socket, and any text on a command line: a route
// for a payment link, or nothing.
#include "fuzz/fuzz_support.h"

#include "platform/app_links.h"
#include "services/deep_link_service.h"

#include <cstdlib>

namespace {
void route(const QStringList &arguments)
{
    for (const QUrl &link : kp::linksIn(arguments)) {
        if (!link.isValid() || link.isRelative())
            std::abort();
        if (const auto payment = kp::DeepLinkService::readPaymentLink(link)) {
            const QVariantMap arguments = kp::DeepLinkService::routeArguments(*payment);
            if (arguments.value(QStringLiteral("status")).toString() != payment->status)
                std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto arguments = kp::handoff::decode(bytes)) {
        // What decodes is what an honest sender would have sent.
        if (kp::handoff::encode(*arguments) != bytes)
            std::abort();
        route(*arguments);
    }
    route(QString::fromUtf8(bytes).split(QLatin1Char('\n')));
    return 0;
}
