#include "core/storage/app_storage.h"

#include "framework/lifetime.h"
#include "platform/secure_storage.h"

#include <QLoggingCategory>
#include <QTimer>

#include <memory>
#include <variant>

Q_LOGGING_CATEGORY(lcAppStorage, "kp.storage.app")

namespace kp {

namespace {

const QString kContainer = QStringLiteral("brevant");
const QString kSecureToken = QStringLiteral("auth_token");
const QString kSecureDeviceId = QStringLiteral("device_id");
constexpr const char *kLegacyToken = "token";

// Process-wide session values and the stores they come from.
struct Session {
    std::optional<QString> token;
    std::optional<QString> deviceId;
    SecureStore *secure = nullptr;
    KeyValueStore *box = nullptr;
    // The start-up reads failed: what the store holds was never seen.
    bool unreadAtStart = false;
};
Session &session()
{
    static Session s;
    return s;
}

SecureStore *secure()
{
    auto &s = session();
    return s.secure ? s.secure : SecureStore::defaultStore();
}

std::chrono::milliseconds g_secureLimit = AppStorage::kSecureStoreLimit;

// The call's answer, or SecureStoreError once the limit passed without one.
// The call itself keeps running; its late answer is dropped.
template <typename T> QCoro::Task<T> bounded(QCoro::Task<T> call)
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct Answer {
        std::optional<Value> value;
        std::exception_ptr error;
    };
    Deferred<std::shared_ptr<Answer>> done; // null: no answer in time
    auto wait = [](QCoro::Task<T> call, Deferred<std::shared_ptr<Answer>> done) -> QCoro::Task<> {
        auto answer = std::make_shared<Answer>();
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(call);
                answer->value.emplace();
            } else {
                answer->value.emplace(co_await std::move(call));
            }
        } catch (...) {
            answer->error = std::current_exception();
        }
        done.resolve(std::move(answer));
    };
    kp::launch(nullptr, wait(std::move(call), done));
    const std::chrono::milliseconds limit = g_secureLimit;
    if (!done.isResolved())
        QTimer::singleShot(limit, [done]() mutable { done.resolve(nullptr); });
    const std::shared_ptr<Answer> answer = co_await done;
    if (!answer)
        throw SecureStoreError(QStringLiteral("the secure store did not answer within %1 ms; is the desktop keyring "
                                              "running and unlocked?")
                                   .arg(limit.count()));
    if (answer->error)
        std::rethrow_exception(answer->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*answer->value);
}

QCoro::Task<std::optional<QString>> secureRead(const QString &key)
{
    return bounded(secure()->read(key));
}

QCoro::Task<> secureWrite(const QString &key, const QString &value)
{
    return bounded(secure()->write(key, value));
}

QCoro::Task<> secureRemove(const QString &key)
{
    return bounded(secure()->remove(key));
}

KeyValueStore *box()
{
    auto &s = session();
    if (!s.box)
        s.box = KeyValueStore::open(kContainer);
    return s.box;
}

// An empty stored token is what a sign-out leaves when the store could not
// delete the entry; it means "no session".
std::optional<QString> nonEmpty(std::optional<QString> value)
{
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

QCoro::Task<> AppStorage::init(SecureStore *store)
{
    auto &s = session();
    if (store)
        s.secure = store;
    KeyValueStore *b = box();

    try {
        auto token = co_await secureRead(kSecureToken);
        auto deviceId = co_await secureRead(kSecureDeviceId);
        s.token = nonEmpty(std::move(token));
        s.deviceId = nonEmpty(std::move(deviceId));
    } catch (const std::exception &e) {
        qCWarning(lcAppStorage).noquote() << "secure store unavailable at start, continuing without the stored "
                                             "session (nothing stored is changed):"
                                          << e.what();
        s.token.reset();
        s.deviceId.reset();
        s.unreadAtStart = true;
    }

    const auto legacy = b->read(QString::fromLatin1(kLegacyToken));
    if (legacy.is_string() && !legacy.get<std::string>().empty()) {
        if (!s.token)
            s.token = QString::fromStdString(legacy.get<std::string>());
        try {
            co_await secureWrite(kSecureToken, *s.token);
        } catch (const std::exception &e) {
            qCWarning(lcAppStorage) << "could not move the old token into the secure store:" << e.what();
        }
        b->remove(QString::fromLatin1(kLegacyToken));
    }
}

std::chrono::milliseconds AppStorage::secureStoreLimit()
{
    return g_secureLimit;
}

void AppStorage::setSecureStoreLimit(std::chrono::milliseconds limit)
{
    g_secureLimit = limit;
}

void AppStorage::close()
{
    session() = Session{};
    KeyValueStore::closeAll();
}

AppStorage::AppStorage(QObject *parent) : QObject(parent), m_box(box())
{}

std::optional<QString> AppStorage::token() const
{
    return session().token;
}

std::optional<QString> AppStorage::deviceId() const
{
    return session().deviceId;
}

bool AppStorage::hasToken() const
{
    return session().token && !session().token->isEmpty();
}

QCoro::Task<> AppStorage::setToken(std::optional<QString> token)
{
    token = nonEmpty(std::move(token));
    session().token = token;
    if (token) {
        try {
            co_await secureWrite(kSecureToken, *token);
        } catch (const std::exception &e) {
            qCWarning(lcAppStorage) << "could not store the session token:" << e.what();
        }
        co_return;
    }
    bool removed = true;
    try {
        co_await secureRemove(kSecureToken);
    } catch (const std::exception &e) {
        qCWarning(lcAppStorage) << "could not delete the session token:" << e.what();
        removed = false;
    }
    // A sign-out must not leave the old token for the next start: when the
    // entry cannot be deleted, overwrite it with the empty text, which reads
    // as "no session".
    if (!removed) {
        try {
            co_await secureWrite(kSecureToken, QString());
        } catch (const std::exception &e) {
            qCWarning(lcAppStorage) << "could not clear the session token either:" << e.what();
        }
    }
}

QCoro::Task<> AppStorage::setDeviceId(QString id)
{
    session().deviceId = id;
    // A new id made because the stored one could not be read must not
    // replace it: this run keeps it in memory only.
    if (session().unreadAtStart) {
        qCInfo(lcAppStorage) << "device id kept in memory only: the stored one was not readable at start";
        co_return;
    }
    try {
        co_await secureWrite(kSecureDeviceId, id);
    } catch (const std::exception &e) {
        qCWarning(lcAppStorage) << "could not store the device id:" << e.what();
    }
}

QCoro::Task<> AppStorage::clearSession()
{
    co_await setToken(std::nullopt);
    m_box->remove(QStringLiteral("user"));
}

std::optional<QString> AppStorage::text(const char *key) const
{
    const auto value = m_box->read(QString::fromLatin1(key));
    if (!value.is_string())
        return std::nullopt;
    return QString::fromStdString(value.get<std::string>());
}

QCoro::Task<> AppStorage::put(const char *key, nlohmann::ordered_json value)
{
    // Memory at once; the file follows shortly (or at quit).
    m_box->write(QString::fromLatin1(key), std::move(value));
    co_return;
}

std::optional<nlohmann::ordered_json> AppStorage::user() const
{
    auto value = m_box->read(QStringLiteral("user"));
    if (!value.is_object())
        return std::nullopt;
    return value;
}

QCoro::Task<> AppStorage::setUser(nlohmann::ordered_json user)
{
    return put("user", std::move(user));
}

std::optional<nlohmann::ordered_json> AppStorage::config() const
{
    auto value = m_box->read(QStringLiteral("config"));
    if (!value.is_object())
        return std::nullopt;
    return value;
}

QCoro::Task<> AppStorage::setConfig(nlohmann::ordered_json config)
{
    return put("config", std::move(config));
}

QString AppStorage::locale() const
{
    return text("locale").value_or(QStringLiteral("ar"));
}

std::optional<QString> AppStorage::storedLocale() const
{
    return text("locale");
}

QCoro::Task<> AppStorage::setLocale(QString code)
{
    return put("locale", code.toStdString());
}

QString AppStorage::currency() const
{
    return text("currency").value_or(QString());
}

QCoro::Task<> AppStorage::setCurrency(QString code)
{
    return put("currency", code.toStdString());
}

QString AppStorage::themeMode() const
{
    return text("theme").value_or(QStringLiteral("system"));
}

QCoro::Task<> AppStorage::setThemeMode(QString mode)
{
    return put("theme", mode.toStdString());
}

bool AppStorage::onboardingDone() const
{
    const auto value = m_box->read(QStringLiteral("onboarding_done"));
    return value.is_boolean() && value.get<bool>();
}

QCoro::Task<> AppStorage::setOnboardingDone()
{
    return put("onboarding_done", true);
}

std::optional<QString> AppStorage::quizLanguage(qint64 quizId) const
{
    return text(("quiz_lang_" + std::to_string(quizId)).c_str());
}

QCoro::Task<> AppStorage::setQuizLanguage(qint64 quizId, QString code)
{
    return put(("quiz_lang_" + std::to_string(quizId)).c_str(), code.toStdString());
}

std::optional<QString> AppStorage::deviceToken() const
{
    return text("device_token");
}

QCoro::Task<> AppStorage::setDeviceToken(QString token)
{
    return put("device_token", token.toStdString());
}

QStringList AppStorage::recentSearches() const
{
    QStringList out;
    const auto value = m_box->read(QStringLiteral("recent_searches"));
    if (!value.is_array())
        return out;
    for (const auto &entry : value)
        if (entry.is_string())
            out.append(QString::fromStdString(entry.get<std::string>()));
    return out;
}

QCoro::Task<> AppStorage::addRecentSearch(QString term)
{
    QStringList list = recentSearches();
    list.removeAll(term);
    list.prepend(term);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const QString &entry : list.mid(0, kMaxRecentSearches))
        out.push_back(entry.toStdString());
    return put("recent_searches", std::move(out));
}

} // namespace kp
