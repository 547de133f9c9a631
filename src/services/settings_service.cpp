/*
 * Keeps theme, language and currency in memory over the stored values and pushes theme and
 * language into the running application. A getter reads the store once and then answers from its
 * cached member, which the setters replace. Setters emit a change signal only for a different
 * value but write to the store either way. The choose methods start the same setters without
 * waiting for them.
 */
#include "services/settings_service.h"

#include "core/i18n/app_translations.h"
#include "core/storage/app_storage.h"
#include "core/theme/app_theme.h"
#include "framework/lifetime.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QJSEngine>

namespace kp {

SettingsService::SettingsService(QObject *parent) : SettingsService(ServiceRegistry::find<AppStorage>(), parent)
{}

SettingsService::SettingsService(AppStorage *storage, QObject *parent) : QObject(parent), m_storage(storage)
{}

SettingsService *SettingsService::create(QQmlEngine *, QJSEngine *)
{
    // The registry's instance is shared with C++ code, so the QML engine must not take ownership
    // and delete it.
    auto *service = ServiceRegistry::find<SettingsService>();
    if (service)
        QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

SettingsService::ThemeMode SettingsService::parse(const QString &word)
{
    if (word == QLatin1String("dark"))
        return ThemeMode::Dark;
    if (word == QLatin1String("light"))
        return ThemeMode::Light;
    return ThemeMode::System;
}

QString SettingsService::name(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

SettingsService::ThemeMode SettingsService::themeMode() const
{
    // An empty optional means not read yet, so a const getter fills it; the store is not asked
    // again.
    if (!m_themeMode)
        m_themeMode = parse(m_storage ? m_storage->themeMode() : QStringLiteral("system"));
    return *m_themeMode;
}

QString SettingsService::locale() const
{
    if (!m_locale)
        m_locale = m_storage ? m_storage->locale() : QStringLiteral("ar");
    return *m_locale;
}

bool SettingsService::isRightToLeft() const
{
    return TranslationTable::isRightToLeft(locale());
}

QString SettingsService::currency() const
{
    if (!m_currency)
        m_currency = m_storage ? m_storage->currency() : QString();
    return *m_currency;
}

void SettingsService::applyToApplication() const
{
    AppTheme::instance()->setMode(themeName());
    TranslationTable::instance()->setLanguage(locale());
}

QCoro::Task<> SettingsService::setTheme(ThemeMode mode)
{
    // Compared before the assignment, and through the getter, so that even a first call measures
    // against the stored value: with "dark" stored, setting Dark emits nothing.
    const bool changed = themeMode() != mode;
    m_themeMode = mode;
    if (changed)
        emit themeModeChanged();
    AppTheme::instance()->setMode(name(mode));
    co_await m_storage->setThemeMode(name(mode));
}

QCoro::Task<> SettingsService::setLocale(QString code)
{
    const bool changed = locale() != code;
    // From here locale() already gives the new code, though the signal waits until it is stored
    // and applied.
    m_locale = code;
    // Stored and applied before anyone hears of it: a reload on the change
    // must already ask the server in the new language.
    co_await m_storage->setLocale(code);
    TranslationTable::instance()->setLanguage(code);
    if (changed)
        emit localeChanged();
    // Started without awaiting, so the language change completes without waiting for the server's
    // terms.
    if (auto *translations = ServiceRegistry::find<AppTranslations>())
        kp::launch(translations, translations->refresh(code));
}

QCoro::Task<> SettingsService::setCurrency(QString code)
{
    const bool changed = currency() != code;
    m_currency = code;
    if (changed)
        emit currencyChanged();
    co_await m_storage->setCurrency(code);
}

QCoro::Task<> SettingsService::applyServerDefault(QString code)
{
    const QString trimmed = code.trimmed();
    // A stored language wins over the academy's. With nothing stored and "ar" current, " en " is
    // trimmed and adopted as "en", while "ar" changes and stores nothing.
    if (trimmed.isEmpty() || m_storage->storedLocale() || locale() == trimmed)
        co_return;
    co_await setLocale(trimmed);
}

void SettingsService::chooseTheme(const QString &word)
{
    kp::launch(this, setTheme(parse(word)));
}

void SettingsService::chooseLocale(const QString &code)
{
    kp::launch(this, setLocale(code));
}

void SettingsService::chooseCurrency(const QString &code)
{
    kp::launch(this, setCurrency(code));
}

} // namespace kp
