/*
 * Works out the academy address and the application key from the command line, the environment and
 * the build-time defaults, and keeps them for the process. load() hands the real sources to
 * resolve(), which picks one source per value and lets checkAcademy() check and normalise the
 * address. Settings replace the stored ones only when there is no error. The stored copy has no
 * lock, so it must be settled before other threads read it.
 */
#include "core/network/runtime_settings.h"

#include <QHostAddress>

#ifndef KP_DEFAULT_ACADEMY
#define KP_DEFAULT_ACADEMY "https://academy.kavimplus.app"
#endif
#ifndef KP_DEFAULT_APP_KEY
#define KP_DEFAULT_APP_KEY ""
#endif

namespace kp {

namespace {

// Built on first use, so current() gives the build-time defaults even before load(). A default
// address that fails the check leaves academy empty.
RuntimeSettings &installed()
{
    static RuntimeSettings s = [] {
        RuntimeSettings d;
        QUrl url;
        if (RuntimeSettings::checkAcademy(QStringLiteral(KP_DEFAULT_ACADEMY), &url).isEmpty())
            d.academy = url;
        d.appKey = QStringLiteral(KP_DEFAULT_APP_KEY);
        return d;
    }();
    return s;
}

// An empty environment variable counts as unset.
// The value of "--name=value"; the last occurrence wins. `found` tells an
// empty value from an absent option.
QString option(const QStringList &arguments, const QString &name, bool *found)
{
    // The '=' is part of the prefix, so "--academy-x=1" does not match, nor does a value given as
    // a separate argument.
    const QString prefix = QStringLiteral("--") + name + QLatin1Char('=');
    QString value;
    *found = false;
    for (const QString &arg : arguments) {
        if (arg.startsWith(prefix)) {
            value = arg.mid(prefix.size());
            *found = true;
        }
    }
    return value;
}

} // namespace

QUrl RuntimeSettings::apiBase() const
{
    QUrl url = academy;
    url.setPath(QStringLiteral("/api/v1"));
    return url;
}

bool RuntimeSettings::isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    if (!address.setAddress(host))
        return false;
    return address.isLoopback();
}

QString RuntimeSettings::checkAcademy(const QString &text, QUrl *out)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString shown = text.trimmed();
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Invalid academy address \"%1\": expected scheme://host[:port]").arg(shown);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return QStringLiteral("Invalid academy address \"%1\": the scheme must be https").arg(shown);
    // A lone "/" is accepted, as the rebuilt address below leaves it out.
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return QStringLiteral("Invalid academy address \"%1\": expected scheme://host[:port] without a path "
                              "(the client adds /api/v1)")
            .arg(shown);
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        return QStringLiteral("Invalid academy address \"%1\": https is required (plain http only for a "
                              "loopback host)")
            .arg(shown);
    if (out) {
        QUrl clean;
        clean.setScheme(scheme);
        clean.setHost(url.host());
        clean.setPort(url.port());
        *out = clean;
    }
    return {};
}

QString RuntimeSettings::resolve(const QStringList &arguments, const QProcessEnvironment &environment,
                                 const QString &defaultAcademy, const QString &defaultAppKey, RuntimeSettings *out)
{
    bool found = false;
    QString academy = option(arguments, QStringLiteral("academy"), &found);
    QString source = QStringLiteral("--academy");
    // Presence decides here, not content: "--academy=" counts as given and fails the check instead
    // of falling back to the environment.
    if (!found) {
        if (!environment.value(QStringLiteral("KAVIMPLUS_ACADEMY")).isEmpty()) {
            academy = environment.value(QStringLiteral("KAVIMPLUS_ACADEMY"));
            source = QStringLiteral("KAVIMPLUS_ACADEMY");
        } else {
            academy = defaultAcademy;
            source = QStringLiteral("the built-in default");
        }
    }
    // Filled locally, so a failure in either value leaves `out` as it was.
    RuntimeSettings result;
    const QString error = checkAcademy(academy, &result.academy);
    if (!error.isEmpty())
        return error + QStringLiteral(" (from %1)").arg(source);

    // option() resets `found` first, so the result for the academy does not carry over.
    QString key = option(arguments, QStringLiteral("app-key"), &found);
    if (!found)
        key = !environment.value(QStringLiteral("KAVIMPLUS_APP_KEY")).isEmpty()
                  ? environment.value(QStringLiteral("KAVIMPLUS_APP_KEY"))
                  : defaultAppKey;
    // A key of blanks counts as empty. The message names the ways to set it, never its value.
    if (key.trimmed().isEmpty())
        return QStringLiteral("The application key is empty (set --app-key=KEY or KAVIMPLUS_APP_KEY)");
    result.appKey = key.trimmed();
    if (out)
        *out = result;
    return {};
}

QString RuntimeSettings::load(const QStringList &arguments)
{
    RuntimeSettings settings;
    const QString error = resolve(arguments, QProcessEnvironment::systemEnvironment(),
                                  QStringLiteral(KP_DEFAULT_ACADEMY), QStringLiteral(KP_DEFAULT_APP_KEY), &settings);
    // After an error the earlier settings stay in force.
    if (error.isEmpty())
        installed() = settings;
    return error;
}

// The reference is to the stored object itself, so a later load() or setCurrent() changes what its
// holder sees.
const RuntimeSettings &RuntimeSettings::current()
{
    return installed();
}

// Installs the settings as given, without the checks of resolve().
void RuntimeSettings::setCurrent(const RuntimeSettings &settings)
{
    installed() = settings;
}

} // namespace kp
