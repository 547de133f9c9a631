#pragma once
// The account and session endpoints: sign-in, registration, renewal,
// sign-out, configuration and bootstrap, profile, password, account
// deletion, notification preferences, activation codes and push devices.
// Stateless; each member makes one request and catches nothing.
#include "data/models/misc.h"
#include "data/models/user.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kp {

// The reply of a sign-in, registration or two-factor step.
struct SignInResult {
    QString token;
    AppUser user;
};

struct RedemptionResult {
    Json data = Json::object();
    std::optional<QString> message;
};

class AuthRepository {
public:
    // Gives the device fields that sign-in and registration send. The device
    // identity (services layer) hands in its own at its init step; none
    // handed in, or one that fails, sends none.
    using DeviceFields = std::function<QCoro::Task<Json>()>;
    static void setDeviceFields(DeviceFields fields);

    // A given code (even an empty one) is sent as "code".
    QCoro::Task<SignInResult> login(QString email, QString password, std::optional<QString> code = std::nullopt) const;
    // `fields` is a text-keyed object; its entries win over the device fields.
    QCoro::Task<SignInResult> registerAccount(Json fields) const;
    // The new session token; none when the reply carries none. Never renewed itself.
    QCoro::Task<std::optional<QString>> refreshSession() const;
    QCoro::Task<Json> logout(std::optional<QString> deviceToken) const;
    QCoro::Task<Json> config() const;
    QCoro::Task<Json> bootstrap() const;
    QCoro::Task<AppUser> profile() const;
    // A multipart form: `fields` as form fields, plus "avatar" when a path is given.
    QCoro::Task<AppUser> updateProfile(Json fields, std::optional<QString> avatar = std::nullopt) const;
    QCoro::Task<AppUser> setWhatsappNotifications(bool enabled) const;
    QCoro::Task<Json> changePassword(QString current, QString newPassword) const;
    QCoro::Task<Json> forgotPassword(QString email) const;
    QCoro::Task<Json> deleteAccount(QString password) const;
    QCoro::Task<QList<NotificationPreference>> notificationPreferences() const;
    // `changes`: preference key -> truth value. Gives the whole list again.
    QCoro::Task<QList<NotificationPreference>> updateNotificationPreferences(Json changes) const;
    QCoro::Task<RedemptionResult> redeemActivationCode(QString code) const;
    QCoro::Task<QList<Json>> activationHistory() const;
    QCoro::Task<Json> registerDevice(QString token) const;
    QCoro::Task<Json> removeDevice(QString token) const;

private:
    // The device fields for sign-in and registration; empty when none were
    // handed in or they fail.
    static QCoro::Task<Json> device();
    // Reads a sign-in reply; a reply without a token fails.
    static SignInResult signInResult(const Json &data);
};

} // namespace kp
