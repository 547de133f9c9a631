#pragma once
// The one facade screens use to reach outside the app and to report an
// outcome: open a link in the system browser, hand a text to the platform's
// share target, copy a text, show a toast. Stateless; QML reaches it as the singleton Ui.
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kp {

class Ui : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The page in the system browser. Only absolute http and https addresses
    // are handed on; anything else, or no launcher, is a failed launch (false).
    Q_INVOKABLE static bool openLink(const QString &address);
    // The text to the platform's share target; false when none took it. When
    // it went to the clipboard, a toast says the link was copied.
    Q_INVOKABLE static bool share(const QString &text);
    // The text on the system clipboard, an empty one too, then the caller's
    // toast (already translated; none when empty). False without a clipboard.
    Q_INVOKABLE static bool copy(const QString &text, const QString &toast = QString());
    // `text` is already translated (see kp::showToast).
    Q_INVOKABLE static void toast(const QString &text, bool isError = false);
};

} // namespace kp
