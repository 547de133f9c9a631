/*
 * Sends the account and session requests through repo::api() and turns the replies into records or
 * plain JSON. Sign-in and registration first ask device() for extra body fields, then post, then
 * pass the reply to signInResult, which insists on a user and a usable token. The function that
 * supplies the device fields is the one piece of shared state; it is set through setDeviceFields
 * and serves all instances. Failures while fetching device fields are logged and dropped, while
 * request and parsing errors reach the caller.
 */
#include "data/repositories/auth_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"
#include "framework/translation_table.h"

#include <QLoggingCategory>

namespace kp {

Q_LOGGING_CATEGORY(lcAuthRepo, "kp.auth.repository")

namespace {

// JSON texts are held as UTF-8 std::string, so QString values pass through here before they enter
// a body.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Sets `key` in place when present, else appends it: keeps the first position.
void merge(Json &into, const Json &from)
{
    // Entries of `from` win over those already in `into`, which makes the order of the two
    // arguments matter to callers. it.key() needs an object, so check the kind of `from` before
    // calling.
    for (auto it = from.begin(); it != from.end(); ++it)
        into[it.key()] = it.value();
}

AuthRepository::DeviceFields &deviceFields()
{
    // Created on first use, so setDeviceFields can be called at any point during start-up without
    // depending on the order in which statics are built.
    static AuthRepository::DeviceFields fields;
    return fields;
}

} // namespace

// Replaces the earlier function. Handing in an empty one switches device fields off, since
// device() tests for that.
void AuthRepository::setDeviceFields(DeviceFields fields)
{
    deviceFields() = std::move(fields);
}

QCoro::Task<Json> AuthRepository::device()
{
    try {
        // The local copy lives in the coroutine frame, so the function being awaited stays alive
        // even if setDeviceFields replaces the shared one meanwhile.
        const DeviceFields fields = deviceFields();
        if (!fields)
            co_return Json::object();
        Json payload = co_await fields();
        // A payload of another kind falls through to the empty object below, so callers can merge
        // the result without checking it.
        if (payload.is_object())
            co_return payload;
    } catch (const std::exception &e) {
        qCWarning(lcAuthRepo) << "device fields unavailable:" << e.what();
    }
    co_return Json::object();
}

SignInResult AuthRepository::signInResult(const Json &data)
{
    // The user is read before the token, so a malformed user is reported first even when the token
    // is missing as well.
    const Json &obj = strict::object(data);
    SignInResult result;
    result.user = AppUser::fromJson(strict::object(obj, "user"));
    // A reply without a token would otherwise be stored as the text "null"
    // and sent as a bearer token from then on.
    const Json &token = lenient::field(obj, "token");
    const QString text = token.is_null() ? QString() : textForm(token);
    // Covers both a null token and an empty text. No SignInResult with an empty token ever leaves
    // this method.
    if (text.isEmpty())
        throw ApiException(kp::tr(QStringLiteral("Something went wrong")));
    result.token = text;
    return result;
}

QCoro::Task<SignInResult> AuthRepository::login(QString email, QString password, std::optional<QString> code) const
{
    const Json fields = co_await device();
    Json body = Json::object();
    body["email"] = utf8(email);
    body["password"] = utf8(password);
    // Tests whether a code was given, not whether it has content, so an empty code still reaches
    // the server.
    if (code)
        body["code"] = utf8(*code);
    const Json &name = lenient::field(fields, "device_name");
    // "mobile" stands in when the device fields carry no "device_name", for instance when device()
    // returned an empty object.
    body["device_name"] = name.is_null() ? Json("mobile") : name;
    // Runs last, so a device field replaces a body entry of the same name. registerAccount merges
    // the other way round.
    merge(body, fields);
    const Json data = co_await repo::api().post(QStringLiteral("/login"), std::move(body));
    co_return signInResult(data);
}

QCoro::Task<SignInResult> AuthRepository::registerAccount(Json fields) const
{
    // Starts from the device fields and lays the caller's over them: device_name "A" from the
    // device and "B" from the caller sends "B".
    Json body = co_await device();
    if (fields.is_object())
        merge(body, fields);
    const Json data = co_await repo::api().post(QStringLiteral("/register"), std::move(body));
    co_return signInResult(data);
}

QCoro::Task<std::optional<QString>> AuthRepository::refreshSession() const
{
    RequestExtras extras;
    // Marks this request as the renewal itself, so that it does not set off another renewal.
    extras.noRefresh = true;
    const Json data = co_await repo::api().post(QStringLiteral("/auth/refresh"), Json::object(), extras);
    const Json &token = lenient::field(strict::object(data), "token");
    // A missing token is an ordinary outcome here and gives none, whereas signInResult throws for
    // the same reply. Callers must handle both none and an exception.
    if (token.is_null())
        co_return std::nullopt;
    const QString text = textForm(token);
    if (text.isEmpty())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<Json> AuthRepository::logout(std::optional<QString> deviceToken) const
{
    // Without a device token the body is an empty object, not one holding a null "device_token".
    Json body = Json::object();
    if (deviceToken)
        body["device_token"] = utf8(*deviceToken);
    co_return co_await repo::api().post(QStringLiteral("/logout"), std::move(body));
}

QCoro::Task<Json> AuthRepository::config() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/config"));
    co_return strict::object(data);
}

QCoro::Task<Json> AuthRepository::bootstrap() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/me/bootstrap"));
    co_return strict::object(data);
}

QCoro::Task<AppUser> AuthRepository::profile() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/profile"));
    co_return AppUser::fromJson(strict::object(data));
}

// Uses upload rather than put because the avatar travels as a file. `avatar` is the path of that
// file, and without it the file list is empty.
QCoro::Task<AppUser> AuthRepository::updateProfile(Json fields, std::optional<QString> avatar) const
{
    ApiClient::Files files;
    if (avatar)
        files.append({QStringLiteral("avatar"), *avatar});
    // Anything but an object is replaced by an empty one, so an avatar can be sent with no other
    // fields.
    if (!fields.is_object())
        fields = Json::object();
    const Json data = co_await repo::api().upload(QStringLiteral("/profile"), std::move(fields), std::move(files));
    co_return AppUser::fromJson(strict::object(data));
}

QCoro::Task<AppUser> AuthRepository::setWhatsappNotifications(bool enabled) const
{
    // Sends this single key, leaving the other profile fields out of the request, and returns the
    // profile as the server reports it.
    Json body = Json::object();
    body["whatsapp_notifications"] = enabled;
    const Json data = co_await repo::api().put(QStringLiteral("/profile"), std::move(body));
    co_return AppUser::fromJson(strict::object(data));
}

QCoro::Task<Json> AuthRepository::changePassword(QString current, QString newPassword) const
{
    Json body = Json::object();
    body["current_password"] = utf8(current);
    body["password"] = utf8(newPassword);
    // The confirmation repeats the same value, so comparing two typed entries is up to the caller.
    body["password_confirmation"] = utf8(newPassword);
    co_return co_await repo::api().post(QStringLiteral("/profile/password"), std::move(body));
}

QCoro::Task<Json> AuthRepository::forgotPassword(QString email) const
{
    Json body = Json::object();
    body["email"] = utf8(email);
    co_return co_await repo::api().post(QStringLiteral("/forgot-password"), std::move(body));
}

QCoro::Task<Json> AuthRepository::deleteAccount(QString password) const
{
    Json body = Json::object();
    body["password"] = utf8(password);
    co_return co_await repo::api().del(QStringLiteral("/profile"), std::move(body));
}

QCoro::Task<QList<NotificationPreference>> AuthRepository::notificationPreferences() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/profile/notification-preferences"));
    co_return NotificationPreference::list(data);
}

QCoro::Task<QList<NotificationPreference>> AuthRepository::updateNotificationPreferences(Json changes) const
{
    const Json data = co_await repo::api().put(QStringLiteral("/profile/notification-preferences"), std::move(changes));
    co_return NotificationPreference::list(data);
}

QCoro::Task<RedemptionResult> AuthRepository::redeemActivationCode(QString code) const
{
    Json body = Json::object();
    body["code"] = utf8(code);
    // postWithMessage is used because the reply's message is wanted next to its data; the plain
    // post calls here hand back the data alone.
    const MessageResult reply =
        co_await repo::api().postWithMessage(QStringLiteral("/activation-codes/redeem"), std::move(body));
    RedemptionResult result;
    result.data = strict::object(reply.data);
    result.message = reply.message;
    co_return result;
}

QCoro::Task<QList<Json>> AuthRepository::activationHistory() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/activation-codes/history"));
    co_return strict::objectList(data);
}

QCoro::Task<Json> AuthRepository::registerDevice(QString token) const
{
    Json body = Json::object();
    body["token"] = utf8(token);
    // The device type is fixed, so tokens from this method are always registered as "android".
    body["device_type"] = "android";
    co_return co_await repo::api().post(QStringLiteral("/device-tokens"), std::move(body));
}

QCoro::Task<Json> AuthRepository::removeDevice(QString token) const
{
    Json body = Json::object();
    body["token"] = utf8(token);
    co_return co_await repo::api().del(QStringLiteral("/device-tokens"), std::move(body));
}

} // namespace kp
