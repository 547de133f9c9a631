/*
 * Turns the stored settings and the session's configuration into the values and lists the settings
 * screen offers, and passes the user's choices back to the services. Values are read from the
 * services on each access, and changes on either side arrive as the one changed() signal. Either
 * service may be absent: getters then fall back to defaults and choices have no effect. Deleting
 * the account takes two steps with different owners: this controller sends the request, then the
 * session service runs the local sign-out, which outlives the screen.
 */
#include "modules/profile/settings_controller.h"

#include "core/network/runtime_settings.h"
#include "core/widgets/widgets.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"
#include "services/settings_service.h"

#include <QLoggingCategory>

namespace kp {

Q_LOGGING_CATEGORY(lcSettingsPage, "kp.settings")

namespace {

// Returns the configuration by value, so a caller's copy stays intact while it builds a list, even
// if the session loads a new one.
std::optional<AppConfigData> configOf(const AuthService *auth)
{
    return auth ? auth->config() : std::nullopt;
}

// Ends the local session once the server has erased the account. Owned by
// the session service: the settings screen goes away with the sign-out.
QCoro::Task<> endErasedSession(AuthService *auth)
{
    // Awaited first, so the toast appears only after the sign-out has finished.
    co_await auth->signOut(false);
    kp::showToast(kp::tr(QStringLiteral("Your account has been erased.")));
}

} // namespace

// The controller is created without a parent, so the caller has to take ownership of it.
Controller *makeSettingsController(const Route &)
{
    return new SettingsController;
}

SettingsController::SettingsController(QObject *parent) : Controller(parent)
{
    m_auth = ServiceRegistry::find<AuthService>();
    m_settings = ServiceRegistry::find<SettingsService>();
    if (m_auth) {
        connect(m_auth, &AuthService::configChanged, this, &SettingsController::changed);
        connect(m_auth, &AuthService::loggedInChanged, this, &SettingsController::changed);
    }
    if (m_settings) {
        connect(m_settings, &SettingsService::themeModeChanged, this, &SettingsController::changed);
        connect(m_settings, &SettingsService::localeChanged, this, &SettingsController::changed);
        connect(m_settings, &SettingsService::currencyChanged, this, &SettingsController::changed);
    }
}

QString SettingsController::theme() const
{
    return m_settings ? m_settings->themeName() : QStringLiteral("system");
}

QVariantList SettingsController::currencyChoices(const std::optional<AppConfigData> &config)
{
    QVariantList choices;
    if (!config)
        return choices;
    QList<Json> available;
    // This runs inside a property read, where an exception would escape into QML's binding code.
    try {
        available = config->currencies();
    } catch (const FormatError &e) {
        // A broken list must not take the screen down: offer no choice.
        qCInfo(lcSettingsPage) << "unreadable currency list:" << e.what();
        return choices;
    }
    for (const Json &entry : available) {
        QVariantMap choice;
        choice.insert(QStringLiteral("code"), lenient::text(entry, "code"));
        // Code and name joined for display: "USD" and "US Dollar" give "USD · US Dollar".
        choice.insert(QStringLiteral("title"),
                      lenient::text(entry, "code") + QStringLiteral(" · ") + lenient::text(entry, "name"));
        choice.insert(QStringLiteral("symbol"), lenient::text(entry, "symbol"));
        choices.append(choice);
    }
    return choices;
}

// Lists the configured languages in the order the configuration iterates them. The result is never
// empty: English stands in when there is no configuration or no language is left.
QVariantList SettingsController::languageChoices(const std::optional<AppConfigData> &config)
{
    QVariantList choices;
    auto add = [&choices](const QString &code, const QString &label) {
        QVariantMap choice;
        choice.insert(QStringLiteral("code"), code);
        choice.insert(QStringLiteral("label"), label);
        choices.append(choice);
    };
    if (config) {
        const Json &languages = config->languages();
        for (auto it = languages.begin(); it != languages.end(); ++it) {
            const QString code = QString::fromStdString(it.key());
            // Left out even when configured; if it is the only language, the fallback below offers
            // English.
            if (code == QLatin1String("bn"))
                continue;
            if (code == QLatin1String("en")) {
                add(code, QStringLiteral("English"));
            } else if (code == QLatin1String("ar")) {
                add(code, QStringLiteral("العربية"));
            } else {
                // A language without a name is shown by its code, so "fr" alone gives the label
                // "fr".
                add(code, lenient::text(it.value(), "name", code));
            }
        }
    }
    if (choices.isEmpty())
        add(QStringLiteral("en"), QStringLiteral("English"));
    return choices;
}

// A link from the configuration wins; otherwise the key becomes a path on the academy's site, so
// "terms" leads to academyPage("/terms").
QString SettingsController::link(const std::optional<AppConfigData> &config, const QString &key)
{
    if (config) {
        const Json &value = lenient::field(config->links(), key.toStdString());
        if (!lenient::missing(value))
            return lenient::text(value);
    }
    return academyPage(QLatin1Char('/') + key);
}

QVariantList SettingsController::currencies() const
{
    return currencyChoices(configOf(m_auth));
}

// The user's own choice comes first, then the configuration's base currency, then an empty string
// when neither is known.
QString SettingsController::currency() const
{
    const QString chosen = m_settings ? m_settings->currency() : QString();
    if (!chosen.isEmpty())
        return chosen;
    const auto config = configOf(m_auth);
    return config ? config->baseCurrency() : QString();
}

QVariantList SettingsController::languages() const
{
    return languageChoices(configOf(m_auth));
}

QString SettingsController::language() const
{
    return m_settings ? m_settings->locale() : QString();
}

bool SettingsController::signedIn() const
{
    return m_auth && m_auth->isLoggedIn();
}

void SettingsController::chooseTheme(const QString &word)
{
    if (m_settings)
        m_settings->chooseTheme(word);
}

// The choice is stored before the refresh starts; the other way round, the refresh could still ask
// for figures in the old currency. The session service owns the refresh, so leaving the screen
// doesn't cut it short.
void SettingsController::chooseCurrency(const QString &code)
{
    if (m_settings)
        m_settings->chooseCurrency(code);
    // Prices, counters and the configuration come back in the new currency.
    if (m_auth)
        kp::launch(m_auth, m_auth->refresh());
}

void SettingsController::chooseLanguage(const QString &code)
{
    if (m_settings)
        m_settings->chooseLocale(code);
}

void SettingsController::openPage(const QString &key)
{
    // Doubles as the list of pages that may be opened: any other key is ignored. The table is
    // built once, so it holds untranslated phrases, translated at each opening to follow the
    // language.
    static const QHash<QString, QString> titles{{QStringLiteral("terms"), QStringLiteral("Terms")},
                                                {QStringLiteral("privacy"), QStringLiteral("Privacy")},
                                                {QStringLiteral("contact"), QStringLiteral("Contact")}};
    if (!titles.contains(key))
        return;
    Router *r = routerIfCurrent();
    if (!r)
        return;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("url"), link(configOf(m_auth), key));
    arguments.insert(QStringLiteral("title"), kp::tr(titles.value(key)));
    r->open(QStringLiteral("/webview"), arguments);
}

// The password is taken by value because the coroutine outlives the call: confirmDeletion() only
// has a reference to the caller's string.
QCoro::Task<> SettingsController::deleteAccount(QString password)
{
    // A refusal keeps the dialog open with the password typed.
    auto erase = [this, password] { return m_repository.deleteAccount(password); };
    // A failed request stops here, with the session untouched and no accountDeleted().
    if (!co_await runAction(Flag{}, std::move(erase)))
        co_return;
    // Sent before the sign-out starts, while the screen and its dialog still exist to react to it.
    emit accountDeleted();
    if (m_auth)
        kp::launch(m_auth, endErasedSession(m_auth));
}

} // namespace kp
