/*
 * Holds the signed-in user, the client configuration and the account counters, and keeps them in
 * step with storage and the server. onInit restores what was stored and hooks into the API client;
 * loadConfig and refresh then replace it with server data. Being logged in takes both a user and a
 * stored token, so changes to either are followed by noteSession, which signals only when the
 * answer flips. A renewal is shared by all requests that ask while it runs, and a refused session
 * ends in a single sign-out.
 */
#include "services/auth_service.h"

#include "core/network/api_client.h"
#include "core/storage/app_storage.h"
#include "core/theme/bv_colors.h"
#include "core/widgets/widgets.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/session_hooks.h"

#include <QJSEngine>
#include <QLoggingCategory>

#include <climits>
#include <cmath>

namespace kp {

Q_LOGGING_CATEGORY(lcAuth, "kp.auth")

namespace {

// The parts of a bootstrap record that belong to the account; they are removed before the rest is
// kept as configuration.
const char *const kAccountKeys[] = {"user", "unread_notifications", "cart_count", "wishlist_count"};

// A background step that must never fail its starter.
QCoro::Task<> quietly(QCoro::Task<> task, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcAuth) << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcAuth) << what << "failed";
    }
}

// A counter of the bootstrap record: a number truncated toward zero, 0 when
// missing, none for any other kind.
std::optional<int> counter(const Json &record, std::string_view key)
{
    const Json &value = lenient::field(record, key);
    if (value.is_null())
        return 0;
    // Tested before the integer case, which also accepts unsigned numbers: a value beyond the
    // signed 64-bit range would turn negative there. 5000000000 becomes INT_MAX.
    if (value.is_number_unsigned())
        return int(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT_MAX));
    if (value.is_number_integer())
        return int(std::clamp<std::int64_t>(value.get<std::int64_t>(), INT_MIN, INT_MAX));
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // 2.9 gives 2, -2.9 gives -2 and 3e9 gives INT_MAX.
    if (value.is_number_float())
        return int(std::clamp(std::trunc(value.get<double>()), double(INT_MIN), double(INT_MAX)));
    return std::nullopt;
}

} // namespace

AuthService::AuthService(QObject *parent) : AuthService(ServiceRegistry::find<AppStorage>(), parent)
{}

AuthService::AuthService(AppStorage *storage, QObject *parent) : QObject(parent), m_storage(storage)
{
    // The shared widgets (core) show the academy's brand but cannot see us.
    WidgetsQml::setSessionConfigSource(this, QMetaMethod::fromSignal(&AuthService::configChanged),
                                       [this] { return configVariant(); });
}

AuthService::~AuthService()
{
    // A client that outlives us (tests) must not call into a deleted session.
    if (auto *client = ServiceRegistry::find<ApiClient>()) {
        client->onRenew = nullptr;
        client->onUnauthorized = nullptr;
    }
}

AuthService *AuthService::create(QQmlEngine *, QJSEngine *)
{
    auto *service = ServiceRegistry::find<AuthService>();
    // The QML engine would otherwise take ownership of the returned object and delete it, though
    // C++ callers reach the same instance through the registry.
    if (service)
        QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

Json AuthService::withoutAccountKeys(Json record)
{
    // Erasing by key is valid only on an object; any other kind is returned unchanged.
    if (record.is_object())
        for (const char *key : kAccountKeys)
            record.erase(key);
    return record;
}

void AuthService::onInit()
{
    if (m_storage) {
        const auto stored = m_storage->user();
        // A stored user without a token is not restored, since it could not count as logged in.
        if (stored && stored->is_object() && m_storage->hasToken()) {
            try {
                setUser(AppUser::fromJson(*stored));
            } catch (const std::exception &e) {
                // From an older version or damaged: start as a guest. The
                // token stays, so the bootstrap refresh can bring the user back.
                qCWarning(lcAuth) << "stored user unreadable, starting as a guest:" << e.what();
                m_storage->container()->remove(QStringLiteral("user"));
            }
        }
        if (const auto config = m_storage->config(); config && config->is_object()) {
            setConfig(AppConfigData(withoutAccountKeys(*config)));
            applyBrand();
        }
    }
    if (auto *client = ServiceRegistry::find<ApiClient>()) {
        client->onUnauthorized = [this] { handleUnauthorized(); };
        client->onRenew = [this] { return renewSessionNow(); };
    }
}

// --- configuration and bootstrap

QCoro::Task<> AuthService::loadConfig()
{
    try {
        Json record = withoutAccountKeys(co_await m_repository.config());
        setConfig(AppConfigData(record));
        co_await m_storage->setConfig(std::move(record));
        applyBrand();
        // The base currency only fills a gap; a currency already stored is kept.
        if (m_storage->currency().isEmpty() && !m_config->baseCurrency().isEmpty())
            co_await m_storage->setCurrency(m_config->baseCurrency());
        // Launched, not awaited, so loading the configuration does not wait for either step. Both
        // start after the configuration is set, which adoptServerLanguage reads.
        kp::launch(this, quietly(purgeOfflineIfDisabled(), "offline policy"));
        kp::launch(this, quietly(adoptServerLanguage(), "server language"));
    } catch (const std::exception &e) {
        qCInfo(lcAuth) << "configuration load failed:" << e.what();
    } catch (...) {
        qCInfo(lcAuth) << "configuration load failed";
    }
}

QCoro::Task<> AuthService::refresh()
{
    if (!m_storage || !m_storage->hasToken())
        co_return;
    try {
        const Json record = co_await m_repository.bootstrap();
        const Json &user = lenient::field(record, "user");
        // Without a user object the whole record is ignored and the present state stays.
        if (!user.is_object())
            co_return;
        apply(AppUser::fromJson(user));

        const auto unread = counter(record, "unread_notifications");
        // The record is taken over step by step, and a counter of the wrong kind ends it there.
        // With unread_notifications 3 and a text as cart_count, the user and the 3 are kept, while
        // the cart, the wishlist and the configuration stay as they were.
        if (!unread)
            co_return;
        setCounter(m_unreadNotifications, *unread, &AuthService::unreadNotificationsChanged);
        const auto cart = counter(record, "cart_count");
        if (!cart)
            co_return;
        setCounter(m_cartCount, *cart, &AuthService::cartCountChanged);
        const auto wishlist = counter(record, "wishlist_count");
        if (!wishlist)
            co_return;
        setCounter(m_wishlistCount, *wishlist, &AuthService::wishlistCountChanged);

        // What the client runs under, without the account's own keys, so the
        // plain store holds nothing personal after a sign-out.
        Json config = withoutAccountKeys(record);
        setConfig(AppConfigData(config));
        co_await m_storage->setConfig(std::move(config));
        applyBrand();

        co_await purgeOfflineIfDisabled();
        co_await adoptServerLanguage();
    } catch (const std::exception &e) {
        qCInfo(lcAuth) << "bootstrap refresh failed:" << e.what();
    } catch (...) {
        qCInfo(lcAuth) << "bootstrap refresh failed";
    }
}

QCoro::Task<> AuthService::adoptServerLanguage()
{
    const QString code = m_config ? m_config->defaultLanguage() : QString();
    // A copy, held by the coroutine while it waits, so replacing the hook meanwhile does not
    // destroy the function that is running.
    const auto hook = SessionHooks::instance().applyServerDefault;
    if (!code.isEmpty() && hook)
        co_await hook(code);
}

QCoro::Task<> AuthService::purgeOfflineIfDisabled()
{
    const auto hook = SessionHooks::instance().enforceOfflinePolicy;
    if (hook)
        co_await hook();
}

void AuthService::applyBrand()
{
    if (!m_config)
        return;
    if (BvColors::applyBrand(m_config->primaryColor(), m_config->secondaryColor())) {
        // Raised only when BvColors::applyBrand returns true, so brandVersionChanged is not sent
        // for every configuration that arrives.
        ++m_brandVersion;
        emit brandVersionChanged();
    }
}

// --- signing in and out

QCoro::Task<> AuthService::signIn(SignInResult result)
{
    // The token comes first: refresh returns at once without one, and isLoggedIn would still be
    // false when apply sets the user.
    co_await m_storage->setToken(result.token);
    noteSession();
    apply(std::move(result.user));
    // Failures of the bootstrap request are caught inside refresh, so the sign-in stands with the
    // user from the result.
    co_await refresh();
    if (const auto hook = SessionHooks::instance().registerPushToken)
        kp::launch(this, quietly(hook(), "push registration"));
}

QCoro::Task<> AuthService::signOut(bool callServer)
{
    // The server call and the push removal come before clearSession, while the token is still
    // stored. Neither can stop the local sign-out by failing.
    if (callServer) {
        try {
            co_await m_repository.logout(m_storage->deviceToken());
        } catch (const std::exception &e) {
            qCInfo(lcAuth) << "server sign-out failed:" << e.what();
        } catch (...) {
            qCInfo(lcAuth) << "server sign-out failed";
        }
    }
    // Awaited, unlike the registration in signIn, so that it has ended before the session is
    // cleared.
    if (const auto hook = SessionHooks::instance().unregisterPush)
        co_await quietly(hook(), "push removal");
    co_await m_storage->clearSession();
    // With the token gone this sends loggedInChanged while m_user still holds the old user; the
    // check inside setUser then finds nothing new.
    noteSession();
    setUser(std::nullopt);
    setCounter(m_unreadNotifications, 0, &AuthService::unreadNotificationsChanged);
    setCounter(m_cartCount, 0, &AuthService::cartCountChanged);
    setCounter(m_wishlistCount, 0, &AuthService::wishlistCountChanged);
    if (auto *router = ServiceRegistry::find<Router>())
        router->clearAndOpen(QStringLiteral("/login"));
}

void AuthService::handleUnauthorized()
{
    // Several requests may meet the same revoked session: sign out once.
    if (!m_storage || !m_storage->hasToken() || m_unauthorizedSignOut)
        return;
    // Set before the launch, so a second call arriving while signOut waits returns above. Both
    // ways out of the coroutine reset it, so a later session can expire in its turn.
    m_unauthorizedSignOut = true;
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine, while
    // captures live in the lambda object, which is gone once this method returns. It is checked
    // after the wait because the service may have been deleted.
    auto signOutOnce = [](QPointer<AuthService> self) -> QCoro::Task<> {
        try {
            // No server call, as the server has already refused this session.
            co_await self->signOut(false);
        } catch (...) {
            if (self)
                self->m_unauthorizedSignOut = false;
            // Passed on so that quietly logs it.
            throw;
        }
        if (self)
            self->m_unauthorizedSignOut = false;
    };
    kp::launch(this, quietly(signOutOnce(QPointer<AuthService>(this)), "sign-out"));
    if (auto *overlays = ServiceRegistry::find<Overlays>())
        overlays->showNotice(kp::tr(QStringLiteral("Session expired")),
                             kp::tr(QStringLiteral("Please sign in again.")));
}

// --- renewal

QCoro::Task<RefreshOutcome> AuthService::renewSessionNow()
{
    // If three requests ask together, the first starts the renewal and the other two wait for the
    // same result, so the server is asked once.
    if (!m_pendingRenewal) {
        Deferred<RefreshOutcome> pending;
        m_pendingRenewal = pending;
        // A QCoro task runs at once up to its first suspension, so without a token the renewal is
        // finished before this line returns and has already cleared m_pendingRenewal. The member
        // is therefore set before the launch, and the local copy is awaited.
        kp::launch(this, runRenewal(pending));
        co_return co_await pending;
    }
    Deferred<RefreshOutcome> pending = *m_pendingRenewal;
    co_return co_await pending;
}

QCoro::Task<> AuthService::runRenewal(Deferred<RefreshOutcome> pending)
{
    // Every path must reach resolve, or the waiting requests would stay suspended; an exception
    // therefore counts as transient.
    RefreshOutcome outcome = RefreshOutcome::transient;
    try {
        outcome = co_await doRenewSession();
    } catch (...) {
        outcome = RefreshOutcome::transient;
    }
    // Cleared before the waiters resume: a request failing after this
    // renewal asks for a new one.
    m_pendingRenewal.reset();
    pending.resolve(outcome);
}

QCoro::Task<RefreshOutcome> AuthService::doRenewSession()
{
    if (!m_storage || !m_storage->hasToken())
        co_return RefreshOutcome::transient;
    try {
        const std::optional<QString> token = co_await m_repository.refreshSession();
        if (!token)
            co_return RefreshOutcome::transient;
        // Stored before the outcome is reported, so the waiters resume with the new token in
        // place. A failed write ends as transient.
        co_await m_storage->setToken(*token);
        co_return RefreshOutcome::renewed;
    } catch (const ApiException &e) {
        // An error without a status becomes 0 and falls through to transient. Only a 401 not due
        // to the app key, or a 403 for a suspended account or revoked session, means revoked; a
        // 500 or any other 403 does not.
        const int status = e.statusCode().value_or(0);
        if (status == 401 && !e.isAppKeyInvalid())
            co_return RefreshOutcome::revoked;
        if (status == 403 && (e.isAccountSuspended() || e.isSessionRevoked()))
            co_return RefreshOutcome::revoked;
        co_return RefreshOutcome::transient;
    } catch (const std::exception &e) {
        qCInfo(lcAuth) << "session renewal failed:" << e.what();
        co_return RefreshOutcome::transient;
    }
}

// --- checks

bool AuthService::isLoggedIn() const
{
    return m_user.has_value() && m_storage && m_storage->hasToken();
}

bool AuthService::requireLogin(const QString &message)
{
    if (isLoggedIn())
        return true;
    // Opens the login page and still returns false at once; the caller does not wait for the
    // sign-in.
    if (auto *router = ServiceRegistry::find<Router>()) {
        const QString text = message.isEmpty() ? kp::tr(QStringLiteral("Sign in to continue")) : message;
        router->open(QStringLiteral("/login"), QVariantMap{{QStringLiteral("message"), text}});
    }
    return false;
}

bool AuthService::module(const QString &name) const
{
    // Before a configuration is known, a module counts as off, while isAcademy answers true.
    return m_config && m_config->module(name);
}

bool AuthService::isAcademy() const
{
    return !m_config || m_config->isAcademy();
}

QVariant AuthService::userVariant() const
{
    // An invalid QVariant reaches QML as undefined, which bindings can test for.
    return m_user ? QVariant::fromValue(*m_user) : QVariant();
}

QVariant AuthService::configVariant() const
{
    return m_config ? QVariant::fromValue(*m_config) : QVariant();
}

// --- state

void AuthService::apply(AppUser user)
{
    // Taken before the user is moved away. Storing runs in the background, so the user is live at
    // once and a failed write is only logged.
    Json stored = user.toJson();
    setUser(std::move(user));
    kp::launch(this, quietly(m_storage->setUser(std::move(stored)), "storing the user"));
}

void AuthService::setUser(std::optional<AppUser> user)
{
    m_user = std::move(user);
    // Sent on every call, even for an equal user; loggedInChanged follows only if the login state
    // flipped.
    emit userChanged();
    noteSession();
}

void AuthService::noteSession()
{
    const bool now = isLoggedIn();
    if (now == m_lastLoggedIn)
        return;
    m_lastLoggedIn = now;
    emit loggedInChanged();
}

void AuthService::setConfig(AppConfigData config)
{
    m_config = std::move(config);
    emit configChanged();
}

void AuthService::setCounter(int &field, int value, void (AuthService::*changed)())
{
    if (field == value)
        return;
    // Assigned before the signal, so that handlers read the new value.
    field = value;
    emit(this->*changed)();
}

} // namespace kp
