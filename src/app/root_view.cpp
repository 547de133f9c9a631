/*
 * Turns the language, brand and theme held by the services into the properties the window root
 * binds to. Signals from the services and the translation table end in rebuild(), which applies
 * the language to the process, raises the revision and emits changed(). Until a service is found,
 * the getters fall back to the default title, the table's language and the two fixed locales.
 * Separately, application state changes are tracked so that a return to the foreground renews the
 * session.
 */
#include "app/root_view.h"

#include "framework/lifetime.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"
#include "services/settings_service.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTranslator>

namespace kp {

Q_LOGGING_CATEGORY(lcRootView, "kp.rootview")

namespace {

// A guarded pointer: it turns null when the state is destroyed, so create() then makes a new one
// instead of handing out a dead object.
QPointer<KavimPlusAppState> g_instance;

// Qt's own texts, one catalogue at a time (it pulls in qtbase, qtdeclarative...).
QPointer<QTranslator> g_qtTranslator;

} // namespace

KavimPlusAppState::KavimPlusAppState(QObject *parent) : QObject(parent)
{
    g_instance = this;
    findServices();
    connect(TranslationTable::instance(), &TranslationTable::changed, this, [this] {
        // The language may be switched through the table itself.
        if (TranslationTable::instance()->language() != m_lastLanguage) {
            // Stored before rebuild(), so a further change signal raised during it finds the same
            // language and stops here.
            m_lastLanguage = TranslationTable::instance()->language();
            rebuild();
        }
    });
    m_lastLanguage = TranslationTable::instance()->language();
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Seeded from the current state, because an application that is already active sends no
        // signal for it and its first departure would otherwise go unnoticed.
        m_wasActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this, &KavimPlusAppState::applicationStateChanged);
    }
    followLanguage();
}

KavimPlusAppState::~KavimPlusAppState() = default;

bool KavimPlusAppState::findServices()
{
    bool found = false;
    // A service is looked up only while its pointer is null, so its signals are connected once
    // however often this runs. The pointers are plain and nothing here resets them: the services
    // must outlive the use of the getters.
    if (!m_auth && (m_auth = ServiceRegistry::find<AuthService>())) {
        connect(m_auth, &AuthService::brandVersionChanged, this, &KavimPlusAppState::rebuild);
        connect(m_auth, &AuthService::configChanged, this, &KavimPlusAppState::rebuild);
        found = true;
    }
    if (!m_settings && (m_settings = ServiceRegistry::find<SettingsService>())) {
        connect(m_settings, &SettingsService::themeModeChanged, this, &KavimPlusAppState::rebuild);
        connect(m_settings, &SettingsService::localeChanged, this, &KavimPlusAppState::rebuild);
        found = true;
    }
    return found;
}

void KavimPlusAppState::attachServices()
{
    // Rebuilds only when a new service turned up; a repeated call leaves the revision alone.
    if (findServices())
        rebuild();
}

KavimPlusAppState *KavimPlusAppState::instance()
{
    return g_instance;
}

KavimPlusAppState *KavimPlusAppState::create(QQmlEngine *, QJSEngine *)
{
    KavimPlusAppState *state = g_instance;
    // Parented to the application, with C++ ownership set below, so the QML engine does not delete
    // a state that C++ code also reaches through instance().
    if (!state)
        state = new KavimPlusAppState(QCoreApplication::instance());
    QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
    return state;
}

void KavimPlusAppState::setFirstFrameOnly(bool only)
{
    if (m_firstFrameOnly == only)
        return;
    m_firstFrameOnly = only;
    emit firstFrameOnlyChanged();
}

void KavimPlusAppState::rebuild()
{
    // Comes before the signal, so that bindings re-evaluated by changed() already see the new
    // default locale and layout direction.
    followLanguage();
    ++m_revision;
    emit changed();
}

QString KavimPlusAppState::qtTranslationsPath()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void KavimPlusAppState::followLanguage()
{
    const QString language = uiLocale();
    QLocale::setDefault(QLocale(language));
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->setLayoutDirection(isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Locale and direction are set on each call, the catalogue only when the language differs.
    // Without an application the language is not recorded, so a later call can still load it.
    if (language == m_qtLanguage || !QCoreApplication::instance())
        return;
    // Recorded before loading, so a missing catalogue is looked for and logged once, not at each
    // rebuild.
    m_qtLanguage = language;
    // The old catalogue goes before the "en" return below: Qt's source texts are English, so
    // switching to "en" only needs the removal.
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator.data();
    }
    if (language == QLatin1String("en"))
        return;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_") + language, qtTranslationsPath())) {
        // Qt's texts stay in English; the app's own are unaffected.
        qCInfo(lcRootView).noquote() << "no Qt translations for" << language << "in" << qtTranslationsPath();
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    g_qtTranslator = translator;
}

QString KavimPlusAppState::titleFor(const std::optional<AppConfigData> &config)
{
    if (!config)
        return QString::fromLatin1(kDefaultTitle);
    const QString name = config->appName();
    return name.isEmpty() ? QString::fromLatin1(kDefaultTitle) : name;
}

QString KavimPlusAppState::title() const
{
    return titleFor(m_auth ? m_auth->config() : std::optional<AppConfigData>());
}

QString KavimPlusAppState::locale() const
{
    // The settings decide once they are found; before that the translation table's current
    // language stands in.
    if (m_settings)
        return m_settings->locale();
    return TranslationTable::instance()->language();
}

QString KavimPlusAppState::uiLocale() const
{
    // "ar_EG" becomes "ar" and is kept; "de" gives "en" unless the configuration lists German.
    const QString code = canonicalLanguage(locale());
    return supportedLocales().contains(code) ? code : QStringLiteral("en");
}

bool KavimPlusAppState::isRightToLeft() const
{
    return TranslationTable::isRightToLeft(locale());
}

QStringList KavimPlusAppState::supportedLocales() const
{
    return supportedLocales(m_auth ? m_auth->config() : std::optional<AppConfigData>());
}

QString KavimPlusAppState::canonicalLanguage(const QString &code)
{
    // Keeps the part before the first hyphen or underscore, in lower case: "pt-BR" gives "pt", and
    // "iw-IL" gives "iw", which the table turns into "he". An empty code stays empty.
    const QString language = code.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    static const QHash<QString, QString> replaced = {
        {QStringLiteral("iw"), QStringLiteral("he")}, {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    return replaced.value(language, language);
}

bool KavimPlusAppState::isSupportedLanguage(const QString &code)
{
    // The languages the standard components (dialog buttons, pickers, the
    // text field's menu) are translated into.
    static const QSet<QString> languages = {
        "af", "am", "ar", "as", "az", "be",  "bg", "bn", "bs", "ca",  "cs", "cy", "da", "de", "el", "en",
        "es", "et", "eu", "fa", "fi", "fil", "fr", "ga", "gl", "gsw", "gu", "he", "hi", "hr", "hu", "hy",
        "id", "is", "it", "ja", "ka", "kk",  "km", "kn", "ko", "ky",  "lo", "lt", "lv", "mk", "ml", "mn",
        "mr", "ms", "my", "nb", "ne", "nl",  "no", "or", "pa", "pl",  "ps", "pt", "ro", "ru", "si", "sk",
        "sl", "sq", "sr", "sv", "sw", "ta",  "te", "th", "tl", "tr",  "uk", "ur", "uz", "vi", "zh", "zu",
    };
    // An exact match, so the code must already have gone through canonicalLanguage(): "iw" is not
    // in the set, "he" is.
    return languages.contains(code);
}

QStringList KavimPlusAppState::supportedLocales(const std::optional<AppConfigData> &config)
{
    QStringList out = {QStringLiteral("en"), QStringLiteral("ar")};
    if (!config)
        return out;
    const Json &languages = config->languages();
    if (!languages.is_object())
        return out;
    // Only the keys count, the values are not read. Keys "iw", "en", "fr", "he" give "en", "ar",
    // "he", "fr": "en" is there from the start, and the last "he" repeats the replaced "iw".
    for (auto it = languages.begin(); it != languages.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (key == QLatin1String("bn"))
            continue;
        const QString code = canonicalLanguage(key);
        if (code.isEmpty() || !isSupportedLanguage(code) || out.contains(code))
            continue;
        out.append(code);
    }
    return out;
}

void KavimPlusAppState::applicationStateChanged(Qt::ApplicationState state)
{
    // Only a return to the foreground renews; the first activation at start
    // is the splash screen's business.
    if (state != Qt::ApplicationActive) {
        // A departure counts only after the application has been active, so a start that goes from
        // inactive to active renews nothing. Active, inactive, hidden, active renews once, on the
        // last step.
        if (m_wasActive)
            m_leftForeground = true;
        return;
    }
    const bool returning = m_leftForeground;
    m_wasActive = true;
    // Cleared on activation, so each departure leads to at most one renewal.
    m_leftForeground = false;
    if (!returning)
        return;
    // Asks the registry rather than m_auth, so it also works when the service was registered but
    // attachServices() has not run yet.
    if (auto *auth = ServiceRegistry::find<AuthService>())
        kp::launch(auth, auth->renewSessionNow());
}

} // namespace kp
