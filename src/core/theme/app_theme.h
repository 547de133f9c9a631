#pragma once
// Builds the light and dark theme from one seed colour and keeps the one in
// force: the root view sets the mode from the settings; the seed is the
// current brand primary, so a brand change rebuilds the theme.
//
// The root view applies it to the Material style:
//   Material.theme: AppTheme.isDark ? Material.Dark : Material.Light
//   Material.primary / accent: AppTheme.current.colorScheme.primary
//   Material.background: AppTheme.current.background
//   Material.foreground: BvContext.inkColor
// and keeps BvContext.windowWidth at the window's logical width.
#include "core/theme/theme_data.h"

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace kp {

class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(kp::BvThemeData current READ current NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
public:
    static AppTheme *instance();
    static AppTheme *create(QQmlEngine *, QJSEngine *);

    // "light", "dark" or "system"; any other word counts as "system".
    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    // Whether the desktop asks for dark; the platform layer keeps it current.
    bool systemDark() const { return m_systemDark; }
    void setSystemDark(bool dark);
    bool isDark() const;
    const BvThemeData &current() const { return m_current; }

    Q_INVOKABLE static kp::BvThemeData light(const QColor &seed);
    Q_INVOKABLE static kp::BvThemeData dark(const QColor &seed);

    static QString fontFamily() { return QStringLiteral("Tajawal"); }
    static QString iconFontFamily() { return QStringLiteral("Material Symbols Rounded"); }
    // A font of the theme's family; weight on the 100..900 scale.
    Q_INVOKABLE static QFont font(int pixelSize, int weight = 400, qreal letterSpacing = 0);

signals:
    void changed();

private:
    AppTheme();
    void rebuild();
    static BvThemeData _build(bool dark, const QColor &seed);

    QString m_mode = QStringLiteral("system");
    bool m_systemDark = false;
    BvThemeData m_current;
};

// Loads the compiled-in Tajawal and Material Symbols Rounded fonts into the
// application's font database and makes Tajawal the application's default
// family; gives the family names loaded. Call it after the application object
// exists and before the first QML loads. Safe to call more than once.
QStringList loadAppFonts();
// The text faces alone (Tajawal, the default family, the emoji fallback):
// what a first frame without icons draws with. loadAppFonts() adds the rest.
QStringList loadTextFonts();

} // namespace kp
