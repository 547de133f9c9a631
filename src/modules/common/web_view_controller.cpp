/*
 * Reads the address and title from the route and passes the address to the system browser at init.
 * Without an address nothing is launched and the failure flag stays false.
 */
#include "modules/common/web_view_controller.h"

#include "core/widgets/ui.h"
#include "framework/route_args.h"

namespace kp {

void WebViewController::onInit()
{
    // {"url", "title"}: each as text, none when missing or null.
    const QVariantMap arguments = routeargs::map(route().arguments);
    m_url = routeargs::mapText(arguments, QStringLiteral("url")).value_or(QString());
    const QString title = routeargs::mapText(arguments, QStringLiteral("title")).value_or(QString());
    m_title = title.isEmpty() ? QStringLiteral("Kavim Plus") : title;
    if (!m_url.isEmpty())
        openInBrowser();
}

void WebViewController::openInBrowser()
{
    // openLink's result is inverted into the flag, so a later successful attempt clears an earlier
    // failure; the signal is sent only when the value changes.
    setIfChanged(m_launchFailed, !Ui::openLink(m_url), &WebViewController::launchFailedChanged);
}

void WebViewController::share() const
{
    Ui::share(m_url);
}

Controller *makeWebViewController(const Route &)
{
    return new WebViewController;
}

} // namespace kp
