#pragma once
// The root view's state: what the window root (KavimPlusApp.qml) is built
// from. It follows the brand, the academy configuration, the theme mode and
// the language, and renews the session when the application comes back to
// the foreground.
#include "data/models/misc.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>

namespace kp {

class AuthService;
class SettingsService;

class KavimPlusAppState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KavimPlusAppState)
    QML_SINGLETON
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
    // The locale the standard components use: the language when supported, else "en".
    Q_PROPERTY(QString uiLocale READ uiLocale NOTIFY changed)
    Q_PROPERTY(bool rightToLeft READ isRightToLeft NOTIFY changed)
    Q_PROPERTY(QStringList supportedLocales READ supportedLocales NOTIFY changed)
    // Counts rebuilds of the application root.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // True while the root holds only what the first frame draws (the router's
    // view, showing the splash); the rest (the overlay host) is made once it
    // turns false. The start sets it before the root and clears it after that
    // frame; a root made on its own has everything at once.
    Q_PROPERTY(bool firstFrameOnly READ firstFrameOnly NOTIFY firstFrameOnlyChanged)
public:
    static constexpr const char *kDefaultTitle = "Kavim Plus";

    // Looks up the settings and session services; either may be missing
    // (before the stores are in), and attachServices() finds them later.
    // No default constructor: QML must reach the one state through create().
    explicit KavimPlusAppState(QObject *parent);
    ~KavimPlusAppState() override;

    static KavimPlusAppState *instance();
    static KavimPlusAppState *create(QQmlEngine *, QJSEngine *);

    QString title() const;
    QString locale() const;
    QString uiLocale() const;
    bool isRightToLeft() const;
    QStringList supportedLocales() const;
    int revision() const { return m_revision; }
    bool firstFrameOnly() const { return m_firstFrameOnly; }
    void setFirstFrameOnly(bool only);

    // "en", "ar", then the configuration's languages in order: "bn" skipped,
    // deprecated codes replaced, only languages the standard components are
    // translated into, no duplicates.
    static QStringList supportedLocales(const std::optional<AppConfigData> &config);
    static bool isSupportedLanguage(const QString &code);
    static QString canonicalLanguage(const QString &code);
    static QString titleFor(const std::optional<AppConfigData> &config);

    // The services came in after the first frame: follow them from now on.
    void attachServices();

    // The application's foreground state changed.
    void applicationStateChanged(Qt::ApplicationState state);

    // Where Qt's own translations ("qt_<language>.qm") are read from.
    static QString qtTranslationsPath();

signals:
    void changed();
    void firstFrameOnlyChanged();

private:
    // True when a service not followed before was found.
    bool findServices();
    void rebuild();
    // The process-wide locale, layout direction and Qt's own texts (standard
    // buttons, pickers, file dialogs) follow the language.
    void followLanguage();

    AuthService *m_auth = nullptr;
    SettingsService *m_settings = nullptr;
    int m_revision = 0;
    bool m_firstFrameOnly = false;
    QString m_lastLanguage;
    QString m_qtLanguage;
    bool m_wasActive = false;
    bool m_leftForeground = false;
};

} // namespace kp
