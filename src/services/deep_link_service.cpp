/*
 * Accepts links delivered by the platform, picks out those that describe a payment and opens the
 * payment result screen for them. init() handles the start link first and then subscribes to later
 * ones. Both ways lead to _handle(), which parses the link, looks up the router, skips a result
 * that is already showing and limits how many links act in one turn of the event loop. All links
 * share the counters behind that limit, and a zero timer resets them.
 */
#include "services/deep_link_service.h"

#include "data/models/payment_return.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "platform/app_links.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUrlQuery>

#include <exception>

Q_LOGGING_CATEGORY(lcDeepLinks, "kp.deeplinks", QtInfoMsg)

namespace kp {

namespace {
const QString kScheme = QString::fromLatin1(kLinkScheme);
const QString kPaymentHost = QStringLiteral("payment");
const QString kResultRoute = QStringLiteral("/payment-result");
const QString kShellRoute = QStringLiteral("/shell");
} // namespace

DeepLinkService::DeepLinkService(AppLinks *links, QObject *parent) : QObject(parent), m_links(links)
{}

QCoro::Task<> DeepLinkService::init()
{
    if (m_started)
        co_return;
    // Set before anything can fail, so a second call neither handles the start link again nor
    // connects twice.
    m_started = true;
    if (!m_links)
        co_return;
    // A start link that fails is dropped; it must not cost the links that
    // come later, so the subscription is made in any case.
    try {
        const QUrl start = m_links->initialLink();
        if (!start.isEmpty())
            _handle(start);
    } catch (const std::exception &e) {
        qCWarning(lcDeepLinks) << "start link dropped:" << e.what();
    } catch (...) {
        qCWarning(lcDeepLinks) << "start link dropped";
    }
    // Qt does not support exceptions leaving a slot, so later links go through the noexcept
    // wrapper and a failing one costs only itself.
    connect(m_links, &AppLinks::linkReceived, this, [this](const QUrl &link) { handleQuietly(link, "link"); });
    m_following = true;
    co_return;
}

void DeepLinkService::handleQuietly(const QUrl &uri, const char *what) noexcept
{
    try {
        _handle(uri);
    } catch (const std::exception &e) {
        qCWarning(lcDeepLinks) << what << "dropped:" << e.what();
    } catch (...) {
        qCWarning(lcDeepLinks) << what << "dropped";
    }
}

std::optional<DeepLinkService::PaymentLink> DeepLinkService::readPaymentLink(const QUrl &uri)
{
    if (uri.scheme().compare(kScheme, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (uri.host().compare(kPaymentHost, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QUrlQuery query(uri);
    PaymentLink link;
    // A query of status=paid&payment=42 gives the status "paid" and the id 42; with no payment
    // item the id stays empty.
    link.status = query.hasQueryItem(QStringLiteral("status"))
                      ? query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded)
                      : QStringLiteral("cancelled");
    if (query.hasQueryItem(QStringLiteral("payment")))
        link.paymentId = routeargs::parseInteger(query.queryItemValue(QStringLiteral("payment"), QUrl::FullyDecoded));
    return link;
}

QVariant DeepLinkService::routeArguments(const PaymentLink &link)
{
    PaymentReturn r;
    r.status = link.status;
    r.paymentId = link.paymentId;
    return r.toArgument();
}

void DeepLinkService::_handle(const QUrl &uri)
{
    const std::optional<PaymentLink> link = readPaymentLink(uri);
    if (!link)
        return;
    auto *router = ServiceRegistry::find<Router>();
    if (!router) {
        qCDebug(lcDeepLinks) << "payment link dropped: no router yet";
        return;
    }
    if (router->currentName() == kResultRoute) {
        const PaymentReturn shown = PaymentReturn::fromArgument(router->currentArguments());
        // With payment 42 showing, a link for 42 is dropped whatever its status, and one for 43
        // goes on. A link without an id matches only a result that has no id either and the same
        // status.
        if (link->paymentId ? shown.paymentId == link->paymentId : !shown.paymentId && shown.status == link->status) {
            qCDebug(lcDeepLinks) << "payment link dropped: its result is showing";
            return;
        }
    }
    // The first link of a turn arms the reset, which runs once control is back in the event loop.
    // Of six links in one turn, four go on to the router, two are counted as dropped and one
    // warning is logged.
    if (m_thisTurn == 0)
        QTimer::singleShot(0, this, [this] {
            if (m_dropped > 0)
                qCWarning(lcDeepLinks) << "dropped" << m_dropped << "payment links that came in a flood";
            m_thisTurn = 0;
            m_dropped = 0;
        });
    if (m_thisTurn >= kMaxLinksPerTurn) {
        ++m_dropped;
        return;
    }
    ++m_thisTurn;
    qCDebug(lcDeepLinks).noquote() << "payment link: status" << link->status << "payment"
                                   << (link->paymentId ? QString::number(*link->paymentId) : QStringLiteral("none"));
    // A screen with unsaved work above the shell asks first; kept, it stays
    // under the result, which opens on top: neither is lost.
    router->openUntil(kResultRoute, kShellRoute, routeArguments(*link), {}, Router::Refused::OpenOnTop);
}

} // namespace kp
