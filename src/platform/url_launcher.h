#pragma once
// Opens links outside the client. Only absolute http and https links (and
// mailto where the caller allows it) are handed to the system; anything
// else is reported as a failed launch.
#include <QObject>
#include <QUrl>

namespace kp {
class PluginRegistrar;

class UrlLauncher : public QObject {
    Q_OBJECT
public:
    enum class Allow { Web, WebAndMail };
    using QObject::QObject;

    // True when the link was handed to the system.
    virtual bool launch(const QUrl &url, Allow allow = Allow::Web) = 0;

    Q_INVOKABLE bool openUrl(const QUrl &url) { return launch(url, Allow::Web); }
    Q_INVOKABLE bool openMailUrl(const QUrl &url) { return launch(url, Allow::WebAndMail); }

    // Whether a link may be handed to the system at all.
    static bool isLaunchable(const QUrl &url, Allow allow);
};

// Hands links to the desktop (QDesktopServices).
class DesktopUrlLauncher : public UrlLauncher {
    Q_OBJECT
public:
    using UrlLauncher::UrlLauncher;
    bool launch(const QUrl &url, Allow allow = Allow::Web) override;
};

namespace platform {
void registerUrlLauncher(PluginRegistrar *registrar);
}
} // namespace kp
