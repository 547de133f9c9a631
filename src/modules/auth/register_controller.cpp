/*
 * Collects the registration form, creates the account and signs it in. The phone setter filters
 * its input as it arrives, while the other fields are stored as typed and checked on submit. A
 * valid form becomes one JSON request whose reply opens the session through the shared sign-in
 * flow. The action yields the welcome text, and only with that text does the screen give up focus
 * and land in the shell.
 */
#include "modules/auth/register_controller.h"

#include "core/network/api_exception.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/auth/auth_flow.h"
#include "services/auth_service.h"

namespace kp {

namespace {

// Compares against the ASCII range because QChar::isDigit would also accept the digits of other
// scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

Controller *makeRegisterController(const Route &)
{
    return new RegisterController;
}

void RegisterController::setName(const QString &name)
{
    setIfChanged(m_name, name, &RegisterController::nameChanged);
}
void RegisterController::setPhone(const QString &phone)
{
    // Also emitted when filtering changed nothing of the stored text, so a
    // field that just received a dropped character is put back.
    const QString filtered = filterPhone(phone);
    // With "123" stored, an incoming "123a" filters to "123" and still signals, so the field drops
    // the "a"; an incoming "123" signals nothing, which keeps a two-way binding from looping.
    if (filtered == m_phone) {
        if (filtered != phone)
            emit phoneChanged();
        return;
    }
    m_phone = filtered;
    emit phoneChanged();
}
void RegisterController::setEmail(const QString &email)
{
    setIfChanged(m_email, email, &RegisterController::emailChanged);
}
void RegisterController::setPassword(const QString &password)
{
    setIfChanged(m_password, password, &RegisterController::passwordChanged);
}
void RegisterController::setConfirm(const QString &confirm)
{
    setIfChanged(m_confirm, confirm, &RegisterController::confirmChanged);
}

void RegisterController::toggleObscure()
{
    m_obscure = !m_obscure;
    emit obscureChanged();
}

void RegisterController::backToLogin()
{
    if (Router *router = routerIfCurrent())
        router->back();
}

bool RegisterController::validPhone(const QString &text)
{
    // Separators are skipped and there is no upper limit: "+1 (555) 123" holds 7 digits and fails,
    // "+1 (555) 1234" holds 8 and passes.
    qsizetype digits = 0;
    for (QChar c : text)
        if (isAsciiDigit(c))
            ++digits;
    return digits > 7;
}

QString RegisterController::filterPhone(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Arabic keyboards type Arabic-Indic (U+0660) or Eastern Arabic-Indic
        // (U+06F0) digits; the number is sent in 0-9.
        const char16_t u = c.unicode();
        // Both digit blocks start at a multiple of 16, so the low four bits are the digit's value:
        // U+0663 and U+06F3 both give 3 and become "3". This must precede the ASCII test below,
        // which would otherwise drop them.
        if ((u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9))
            c = QChar(u'0' + (u & 0x0F));
        if (isAsciiDigit(c) || c == QLatin1Char('+') || c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('(')
            || c == QLatin1Char(')'))
            out.append(c);
    }
    return out;
}

QString RegisterController::welcome(const QString &appName, const QString &userName)
{
    return QStringLiteral("مرحبًا بك في ") + appName + QStringLiteral("، ") + auth::firstName(userName)
           + QStringLiteral("!");
}

bool RegisterController::validate()
{
    // Every field is checked on each call, so all errors appear together and those of corrected
    // fields are cleared. The name is measured trimmed: " A " counts as 1 and is refused.
    m_nameError = m_name.trimmed().size() < 2 ? kp::tr(QStringLiteral("Enter your name")) : QString();
    m_phoneError = validPhone(m_phone) ? QString() : kp::tr(QStringLiteral("Enter a valid phone number"));
    m_emailError = auth::looksLikeEmail(m_email) ? QString() : kp::tr(QStringLiteral("Enter a valid email"));
    m_passwordError = m_password.size() < 8 ? kp::tr(QStringLiteral("At least 8 characters")) : QString();
    // Two empty passwords match, so an untouched form shows the length error above but none here.
    m_confirmError = m_confirm == m_password ? QString() : kp::tr(QStringLiteral("Passwords do not match"));
    emit errorsChanged();
    return m_nameError.isEmpty() && m_phoneError.isEmpty() && m_emailError.isEmpty() && m_passwordError.isEmpty()
           && m_confirmError.isEmpty();
}

QCoro::Task<> RegisterController::registerAccount()
{
    // One registration at a time: a second one would be refused as a taken
    // address while the first succeeds.
    if (m_loading || !validate())
        co_return;
    // Name, phone and e-mail are trimmed; the two passwords go out exactly as they were compared
    // in validate().
    Json fields = Json::object();
    fields["name"] = m_name.trimmed().toStdString();
    fields["phone"] = m_phone.trimmed().toStdString();
    fields["email"] = m_email.trimmed().toStdString();
    fields["password"] = m_password.toStdString();
    fields["password_confirmation"] = m_confirm.toStdString();
    fields["role"] = "student";
    fields["device_name"] = "mobile";
    // Holds its own copy of the fields, so edits made during the request do not reach it.
    auto signUp = [this, fields]() -> QCoro::Task<QString> {
        const AppUser user = co_await auth::openSession(this, m_repository.registerAccount(fields));
        // The configuration the sign-in has just refreshed.
        const AuthService &session = auth::session();
        // Read only after openSession has finished. The configuration may be absent, hence the
        // test before its use and the fixed name as fallback.
        const QString appName = session.config() ? session.config()->appName() : QStringLiteral("Kavim Plus");
        co_return welcome(appName, user.name);
    };
    const std::optional<QString> text =
        co_await runAction(flag(m_loading, &RegisterController::loadingChanged), std::move(signUp));
    if (!text)
        co_return;
    // Emitted while this object certainly still exists; the landing below may end it.
    emit focusReleased();
    auth::landInShell(this, *text); // may delete this controller
}

} // namespace kp
