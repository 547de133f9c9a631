#pragma once
// The user's display choices: theme mode, language and currency. Each is read
// from the local container on first use, changed only through the setters
// below, stored at once and, for theme and language, applied to the running
// application (the theme's mode, the translation table's language and with it
// the layout direction).
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace kp {

class AppStorage;

class SettingsService : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsService)
    QML_SINGLETON
    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(QString themeName READ themeName NOTIFY themeModeChanged)
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(bool rightToLeft READ isRightToLeft NOTIFY localeChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY currencyChanged)
public:
    enum class ThemeMode { Light, Dark, System };
    Q_ENUM(ThemeMode)

    // Finds AppStorage in the service registry.
    // No default constructor: QML must reach the registered instance through create().
    explicit SettingsService(QObject *parent);
    explicit SettingsService(AppStorage *storage, QObject *parent = nullptr);

    // The registered instance, for QML.
    static SettingsService *create(QQmlEngine *, QJSEngine *);

    // "dark" and "light" are themselves; every other word is the system mode.
    static ThemeMode parse(const QString &word);
    static QString name(ThemeMode mode);

    ThemeMode themeMode() const;
    QString themeName() const { return name(themeMode()); }
    QString locale() const;
    bool isRightToLeft() const;
    QString currency() const;

    QCoro::Task<> setTheme(ThemeMode mode);
    QCoro::Task<> setLocale(QString code);
    QCoro::Task<> setCurrency(QString code);
    // The academy's default language, adopted only while the user has not
    // chosen one and when it differs from the current language.
    QCoro::Task<> applyServerDefault(QString code);

    // For QML: the same, started without awaiting.
    Q_INVOKABLE void chooseTheme(const QString &word);
    Q_INVOKABLE void chooseLocale(const QString &code);
    Q_INVOKABLE void chooseCurrency(const QString &code);

    // Makes the running application follow the current values (the theme's
    // mode and the translation table's language). Start-up calls it once.
    void applyToApplication() const;

signals:
    void themeModeChanged();
    void localeChanged();
    void currencyChanged();

private:
    AppStorage *m_storage = nullptr;
    // Read from the store on first use.
    mutable std::optional<ThemeMode> m_themeMode;
    mutable std::optional<QString> m_locale;
    mutable std::optional<QString> m_currency;
};

} // namespace kp
