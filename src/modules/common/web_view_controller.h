#pragma once
// "/webview": an outside page or server HTML. The client shows no web content
// itself: a page given by address goes to the system browser as the route
// opens; HTML given as text is not shown on the desktop.
#include "framework/controller.h"

#include <QQmlEngine>
#include <QString>

namespace kp {

class WebViewController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The argument's "url" as text; empty when it has none.
    Q_PROPERTY(QString url READ url CONSTANT)
    // The argument's "title", or the product name when it has none.
    Q_PROPERTY(QString title READ title CONSTANT)
    // The last attempt to open the page found no browser that took it.
    Q_PROPERTY(bool launchFailed READ launchFailed NOTIFY launchFailedChanged)
public:
    using Controller::Controller;

    QString url() const { return m_url; }
    QString title() const { return m_title; }
    bool launchFailed() const { return m_launchFailed; }

    // Only http and https addresses leave the app (see Ui::openLink).
    Q_INVOKABLE void openInBrowser();
    Q_INVOKABLE void share() const;

signals:
    void launchFailedChanged();

protected:
    void onInit() override;

private:
    QString m_url;
    QString m_title;
    bool m_launchFailed = false;
};

Controller *makeWebViewController(const Route &route);

} // namespace kp
