#include "modules/common/web_view_controller.h"

#include "app/app_pages.h"
#include "core/widgets/ui.h"

namespace kp {

void WebViewController::onInit()
{
    // The route's reading rule, as the placeholder controllers use it.
    const QVariantMap reading = AppPages::readArguments(route());
    m_url = reading.value(QStringLiteral("url")).toString();
    const QString title = reading.value(QStringLiteral("title")).toString();
    m_title = title.isEmpty() ? QStringLiteral("Kavim Plus") : title;
    if (!m_url.isEmpty())
        openInBrowser();
}

void WebViewController::openInBrowser() const { Ui::openLink(m_url); }

void WebViewController::share() const { Ui::share(m_url); }

Controller *makeWebViewController(const Route &) { return new WebViewController; }

} // namespace kp
