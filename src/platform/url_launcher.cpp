#include "platform/url_launcher.h"

#include "embedder/plugin_registry.h"

#include <QDesktopServices>

namespace kp {

bool UrlLauncher::isLaunchable(const QUrl &url, Allow allow)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return allow == Allow::WebAndMail && !url.path().isEmpty();
    return false;
}

bool DesktopUrlLauncher::launch(const QUrl &url, Allow allow)
{
    if (!isLaunchable(url, allow))
        return false;
    return QDesktopServices::openUrl(url);
}

void platform::registerUrlLauncher(PluginRegistrar *registrar)
{
    registrar->setPlugin(new DesktopUrlLauncher);
}

} // namespace kp
