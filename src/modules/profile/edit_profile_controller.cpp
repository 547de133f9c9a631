/*
 * Runs two forms, one for the user's profile and one for the password. Each setter stores the
 * typed text, and each save wraps its request in a coroutine handed to runAction together with the
 * saving flag. Closing the screen is the last step inside that coroutine, so a request that throws
 * leaves the form open with its texts intact.
 */
#include "modules/profile/edit_profile_controller.h"

#include "core/network/api_exception.h"
#include "embedder/engine.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "platform/platform.h"
#include "services/auth_service.h"

namespace kp {

namespace {

// Leaves the screen and tells how it went; nothing when it is no longer shown.
void closeWithToast(Controller *controller, const QString &phrase)
{
    // The user may have left during the request; going back then would close some other screen.
    Router *router = controller->routerIfCurrent();
    if (!router)
        return;
    controller->showToast(kp::tr(phrase));
    router->back();
}

} // namespace

Controller *makeEditProfileController(const Route &)
{
    return new EditProfileController;
}
Controller *makeChangePasswordController(const Route &)
{
    return new ChangePasswordController;
}

// --- profile

EditProfileController::EditProfileController(QObject *parent)
    : Controller(parent), m_auth(ServiceRegistry::find<AuthService>())
{
    // Without the service the editors start empty.
    if (!m_auth)
        return;
    // Refreshes only the avatar and name shown. The editors are filled once, below, so a session
    // update does not overwrite what is being typed.
    connect(m_auth, &AuthService::userChanged, this, &EditProfileController::userChanged);
    if (const auto &user = m_auth->user()) {
        m_name = user->name;
        m_phone = user->phoneText();
        m_bio = user->bioText();
    }
}

QString EditProfileController::userAvatar() const
{
    return m_auth && m_auth->user() ? m_auth->user()->avatarText() : QString();
}

QString EditProfileController::userName() const
{
    return m_auth && m_auth->user() ? m_auth->user()->name : QString();
}

void EditProfileController::setName(const QString &v)
{
    setIfChanged(m_name, v, &EditProfileController::nameChanged);
}

void EditProfileController::setPhone(const QString &v)
{
    setIfChanged(m_phone, v, &EditProfileController::phoneChanged);
}

void EditProfileController::setBio(const QString &v)
{
    setIfChanged(m_bio, v, &EditProfileController::bioChanged);
}

QCoro::Task<> EditProfileController::pick()
{
    // With no file selector in the current engine, picking does nothing.
    auto *selector = platform::find<FileSelector>(Engine::current());
    if (!selector)
        co_return;
    QStringList filters;
    filters << kp::tr(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp)"));
    const QString path =
        co_await kp::guard(this, selector->pickFile(kp::tr(QStringLiteral("Choose a picture")), filters));
    if (path.isEmpty())
        co_return;
    // Nothing is uploaded yet; save passes this path along with the fields.
    m_avatarPath = path;
    emit avatarPathChanged();
}

QCoro::Task<> EditProfileController::save()
{
    auto update = [this]() -> QCoro::Task<> {
        // Trimmed here and not in the setters, so the editors keep the text as typed. "  Ann " is
        // sent as "Ann", and a cleared field is sent as an empty string, not left out.
        Json fields = Json::object();
        fields["name"] = m_name.trimmed().toStdString();
        fields["phone"] = m_phone.trimmed().toStdString();
        fields["bio"] = m_bio.trimmed().toStdString();
        AppUser user = co_await kp::guard(this, m_repository.updateProfile(std::move(fields), m_avatarPath));
        // Read again after the wait, as the QPointer turns null if the service is destroyed
        // meanwhile. The returned user is put into the session before the refresh is awaited, and
        // the screen closes after both.
        if (AuthService *auth = m_auth) {
            auth->updateUser(std::move(user));
            co_await kp::guard(this, auth->refresh());
        }
        closeWithToast(this, QStringLiteral("Profile updated"));
    };
    co_await runAction(flag(m_saving, &EditProfileController::savingChanged), std::move(update));
}

// --- password

void ChangePasswordController::setCurrent(const QString &v)
{
    setIfChanged(m_current, v, &ChangePasswordController::currentChanged);
}

void ChangePasswordController::setNewPassword(const QString &v)
{
    setIfChanged(m_new, v, &ChangePasswordController::newPasswordChanged);
}

void ChangePasswordController::setConfirmation(const QString &v)
{
    setIfChanged(m_confirmation, v, &ChangePasswordController::confirmationChanged);
}

QString ChangePasswordController::localRule(const QString &newPassword, const QString &confirmation)
{
    // The length is judged first, so "abc" confirmed as "abd" reports the length and not the
    // mismatch. Seven characters fail and eight pass; size() counts UTF-16 units.
    if (newPassword.size() < 8)
        return QStringLiteral("Use at least 8 characters");
    if (confirmation != newPassword)
        return QStringLiteral("Passwords do not match");
    return {};
}

QCoro::Task<> ChangePasswordController::save()
{
    // The rule comes back as an untranslated phrase and is translated only for the toast. The
    // current password has no rule here; it goes out with the request.
    if (const QString rule = localRule(m_new, m_confirmation); !rule.isEmpty()) {
        showToast(kp::tr(rule), true);
        co_return;
    }
    auto change = [this]() -> QCoro::Task<> {
        // Both passwords are sent exactly as typed, since spaces can be part of them.
        co_await kp::guard(this, m_repository.changePassword(m_current, m_new));
        closeWithToast(this, QStringLiteral("Password changed"));
    };
    co_await runAction(flag(m_saving, &ChangePasswordController::savingChanged), std::move(change));
}

} // namespace kp
