/*
 * Looks up the platform's launcher and sharer at each call, so nothing is held between calls, and
 * returns failure as false rather than showing an error.
 */
#include "core/widgets/ui.h"

#include "embedder/engine.h"
#include "framework/toast.h"
#include "framework/translation_table.h"
#include "platform/platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace kp {

bool Ui::openLink(const QString &address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it. The check comes
    // before the launcher lookup, so a refused address logs no warning.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!UrlLauncher::isLaunchable(url, UrlLauncher::Allow::Web))
        return false;
    UrlLauncher *launcher = platform::find<UrlLauncher>(Engine::current());
    if (!launcher) {
        qWarning("no URL launcher registered");
        return false;
    }
    return launcher->launch(url, UrlLauncher::Allow::Web);
}

bool Ui::share(const QString &text)
{
    Sharer *sharer = platform::find<Sharer>(Engine::current());
    if (!sharer || !sharer->shareText(text))
        return false;
    if (sharer->copiesToClipboard())
        kp::showToast(kp::tr(QStringLiteral("Link copied")));
    return true;
}

bool Ui::copy(const QString &text, const QString &toast)
{
    // The clipboard needs a GUI application; without one the cast gives null and clipboard() is
    // not called.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QGuiApplication::clipboard())
        return false;
    QGuiApplication::clipboard()->setText(text);
    if (!toast.isEmpty())
        kp::showToast(toast);
    return true;
}

void Ui::toast(const QString &text, bool isError)
{
    kp::showToast(text, isError);
}

} // namespace kp
