#pragma once
// The session: who is signed in, the academy configuration the client runs
// under (and its brand colours), and the counters the badges show. It signs
// in and out, renews the session token (one renewal shared by everyone who
// asks meanwhile), and answers the login check of actions that need an
// account. Signed in means a user and a non-empty token.
#include "core/network/api_exception.h"
#include "data/models/misc.h"
#include "data/models/user.h"
#include "data/repositories/auth_repository.h"
#include "framework/lifetime.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class AppStorage;

class AuthService : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AuthService)
    QML_SINGLETON
    // An AppUser, or null for a guest.
    Q_PROPERTY(QVariant user READ userVariant NOTIFY userChanged)
    // An AppConfigData, or null before any configuration.
    Q_PROPERTY(QVariant config READ configVariant NOTIFY configChanged)
    Q_PROPERTY(bool loggedIn READ isLoggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(bool academy READ isAcademy NOTIFY configChanged)
    Q_PROPERTY(int unreadNotifications READ unreadNotifications NOTIFY unreadNotificationsChanged)
    Q_PROPERTY(int cartCount READ cartCount NOTIFY cartCountChanged)
    Q_PROPERTY(int wishlistCount READ wishlistCount NOTIFY wishlistCountChanged)
    Q_PROPERTY(int brandVersion READ brandVersion NOTIFY brandVersionChanged)
public:
    // Finds AppStorage in the service registry.
    // No default constructor: QML must reach the registered instance through create().
    explicit AuthService(QObject *parent);
    explicit AuthService(AppStorage *storage, QObject *parent = nullptr);
    ~AuthService() override;

    // The registered instance, for QML.
    static AuthService *create(QQmlEngine *, QJSEngine *);

    // The init step, at registration: restores the stored user and
    // configuration, applies the brand and hands its callbacks to ApiClient.
    void onInit();

    // Never fail; a failure keeps what was there before.
    QCoro::Task<> loadConfig();
    QCoro::Task<> refresh();

    QCoro::Task<> signIn(SignInResult result);
    QCoro::Task<> signOut(bool callServer = true);
    // Joins the renewal under way, or starts one.
    QCoro::Task<RefreshOutcome> renewSessionNow();

    // True when signed in; otherwise opens "/login" with the message (or
    // "Sign in to continue" when none) and gives false.
    Q_INVOKABLE bool requireLogin(const QString &message = QString());
    // Makes `user` the signed-in user (an edited profile, a changed
    // preference) and stores it.
    void updateUser(AppUser user) { apply(std::move(user)); }
    Q_INVOKABLE bool module(const QString &name) const;
    bool isAcademy() const;
    bool isLoggedIn() const;

    const std::optional<AppUser> &user() const { return m_user; }
    const std::optional<AppConfigData> &config() const { return m_config; }
    int unreadNotifications() const { return m_unreadNotifications; }
    int cartCount() const { return m_cartCount; }
    // The cart's size from an answer that carries it, between bootstraps.
    void setCartCount(int count) { setCounter(m_cartCount, count, &AuthService::cartCountChanged); }
    int wishlistCount() const { return m_wishlistCount; }
    int brandVersion() const { return m_brandVersion; }
    bool isRenewing() const { return m_pendingRenewal.has_value(); }

    QVariant userVariant() const;
    QVariant configVariant() const;

    // The keys of a bootstrap reply that belong to the signed-in account and
    // never go into the stored configuration.
    static Json withoutAccountKeys(Json record);

signals:
    void userChanged();
    void configChanged();
    void loggedInChanged();
    void unreadNotificationsChanged();
    void cartCountChanged();
    void wishlistCountChanged();
    void brandVersionChanged();

private:
    QCoro::Task<RefreshOutcome> doRenewSession();
    QCoro::Task<> runRenewal(Deferred<RefreshOutcome> pending);
    void handleUnauthorized();
    QCoro::Task<> adoptServerLanguage();
    QCoro::Task<> purgeOfflineIfDisabled();
    void applyBrand();
    void apply(AppUser user);
    void setConfig(AppConfigData config);
    void setUser(std::optional<AppUser> user);
    // Emits loggedInChanged when the user or the token changed it.
    void noteSession();
    void setCounter(int &field, int value, void (AuthService::*changed)());

    AppStorage *m_storage = nullptr;
    AuthRepository m_repository;
    std::optional<AppUser> m_user;
    std::optional<AppConfigData> m_config;
    int m_unreadNotifications = 0;
    int m_cartCount = 0;
    int m_wishlistCount = 0;
    int m_brandVersion = 0;
    std::optional<Deferred<RefreshOutcome>> m_pendingRenewal;
    bool m_unauthorizedSignOut = false;
    bool m_lastLoggedIn = false;
};

} // namespace kp
