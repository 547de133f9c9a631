#include "core/network/api_exception.h"

#include "framework/bidi_text.h"

#include "framework/controller.h"

namespace kp {

namespace {

// The framework's actions and loads show a refusal as the server words it:
// an action its first field error, a load its message.
[[maybe_unused]] const bool describerAdded = [] {
    addErrorDescriber([](const std::exception &failure, ErrorUse use) -> std::optional<QString> {
        const auto *refusal = dynamic_cast<const ApiException *>(&failure);
        if (!refusal)
            return std::nullopt;
        return use == ErrorUse::Action ? refusal->firstError() : refusal->message();
    });
    return true;
}();

} // namespace

QString ApiException::textOf(const nlohmann::ordered_json &value)
{
    // Shown to the user: without direction controls that would redraw it.
    if (value.is_string())
        return bidi::stripControls(QString::fromStdString(value.get<std::string>()));
    return QString::fromStdString(value.dump());
}

ApiException::ApiException(QString message, std::optional<int> statusCode, std::optional<nlohmann::ordered_json> errors,
                           std::optional<nlohmann::ordered_json> body)
    : m_message(std::move(message)), m_statusCode(statusCode), m_errors(std::move(errors)), m_body(std::move(body))
{
    m_what = m_message.toStdString();
    if (m_statusCode)
        m_what += " (" + std::to_string(*m_statusCode) + ")";
}

QString ApiException::firstError() const
{
    if (!m_errors || !m_errors->is_object())
        return m_message;
    // The first entry in reply order, whatever its key: a form's own field
    // may be called "code" (a coupon, an activation code).
    auto it = m_errors->begin();
    if (it == m_errors->end())
        return m_message;
    const auto &first = it.value();
    if (first.is_array() && !first.empty())
        return textOf(first.front());
    if (first.is_string())
        return bidi::stripControls(QString::fromStdString(first.get<std::string>()));
    return m_message;
}

std::optional<QString> ApiException::code() const
{
    if (!m_body || !m_body->is_object())
        return std::nullopt;
    const auto errors = m_body->find("errors");
    if (errors != m_body->end() && errors->is_object()) {
        const auto code = errors->find("code");
        if (code != errors->end() && code->is_string())
            return QString::fromStdString(code->get<std::string>());
    }
    const auto own = m_body->find("code");
    if (own != m_body->end() && own->is_string())
        return QString::fromStdString(own->get<std::string>());
    return std::nullopt;
}

bool ApiException::isSessionRevoked() const
{
    return code() == QStringLiteral("session_revoked");
}

bool ApiException::isAccountSuspended() const
{
    return code() == QStringLiteral("account_suspended");
}

bool ApiException::isAppKeyInvalid() const
{
    return code() == QStringLiteral("app_key_invalid");
}

} // namespace kp
