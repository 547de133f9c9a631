// Any bytes on the instance socket, and any text on a command line: a route
// for a payment link, or nothing.
#include "fuzz/fuzz_support.h"

#include "data/models/payment_return.h"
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
            const kp::PaymentReturn back =
                kp::PaymentReturn::fromArgument(kp::DeepLinkService::routeArguments(*payment));
            // What a link says, and never a confirmation.
            if (back.status != payment->status || back.paymentId != payment->paymentId || back.confirmedInApp)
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
