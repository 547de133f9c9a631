#pragma once
// The failure of every server call: the text to show, the HTTP status when
// there was a reply, the reply's field errors and the reply itself.
#include <QString>

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kp {

class ApiException : public std::exception {
public:
    ApiException(QString message, std::optional<int> statusCode = std::nullopt,
                 std::optional<nlohmann::ordered_json> errors = std::nullopt,
                 std::optional<nlohmann::ordered_json> body = std::nullopt);

    const char *what() const noexcept override { return m_what.c_str(); }

    const QString &message() const { return m_message; }
    const std::optional<int> &statusCode() const { return m_statusCode; }
    const std::optional<nlohmann::ordered_json> &errors() const { return m_errors; }
    const std::optional<nlohmann::ordered_json> &body() const { return m_body; }

    // How long a 429 asked to wait before asking again (Retry-After),
    // bounded by the client; none when it did not say.
    const std::optional<std::chrono::seconds> &retryAfter() const { return m_retryAfter; }
    void setRetryAfter(std::optional<std::chrono::seconds> wait) { m_retryAfter = wait; }

    // The first field error when there is one, else the message.
    QString firstError() const;
    bool isSessionRevoked() const;
    bool isAccountSuspended() const;
    bool isAppKeyInvalid() const;

    // The text form of a reply value: a text as itself, anything else as
    // compact JSON (7.0 stays "7.0").
    static QString textOf(const nlohmann::ordered_json &value);

private:
    // The reply's error code, read from the body only.
    std::optional<QString> code() const;

    QString m_message;
    std::optional<int> m_statusCode;
    std::optional<nlohmann::ordered_json> m_errors;
    std::optional<nlohmann::ordered_json> m_body;
    std::optional<std::chrono::seconds> m_retryAfter;
    std::string m_what;
};

// The result of one attempt to renew the session.
enum class RefreshOutcome {
    renewed,   // a new session token was stored
    revoked,   // the server refused the session; the user is signed out
    transient, // no renewal possible now (no token, no new token, a passing failure)
};

} // namespace kp
