#include "platform/share.h"

#include "embedder/plugin_registry.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kp {

bool ClipboardSharer::shareText(const QString &text, const QString &)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (text.isEmpty() || !app || !QGuiApplication::clipboard())
        return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void platform::registerShare(PluginRegistrar *registrar)
{
    registrar->setPlugin(new ClipboardSharer);
}

} // namespace kp
