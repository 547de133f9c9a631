/*
 * Answers QML's questions about built-in resources and passes links and texts to the platform
 * plug-ins, with false when no plug-in is found.
 */
#include "modules/common/common_ui.h"

#include "embedder/engine.h"
#include "platform/platform.h"

#include <QFile>
#include <QUrl>

namespace kp {

bool CommonUi::exists(const QString &url)
{
    if (url.startsWith(QLatin1String("qrc:/")))
        return QFile::exists(url.mid(3));
    if (url.startsWith(QLatin1String(":/")))
        return QFile::exists(url);
    return false;
}

bool CommonUi::openUrl(const QString &address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!UrlLauncher::isLaunchable(url, UrlLauncher::Allow::Web))
        return false;
    auto *launcher = platform::find<UrlLauncher>(Engine::current());
    return launcher && launcher->launch(url, UrlLauncher::Allow::Web);
}

bool CommonUi::shareText(const QString &text)
{
    auto *sharer = platform::find<Sharer>(Engine::current());
    return sharer && sharer->shareText(text);
}

} // namespace kp
