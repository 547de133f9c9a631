#pragma once
// Typed access to the local container "brevant" and to the secure store.
// The session token and the device id are read once by init() and then kept
// in memory for the whole process, so they can be read synchronously.
#include "core/storage/key_value_store.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

#include <nlohmann/json.hpp>
#include <optional>

namespace kp {

class SecureStore;

class AppStorage : public QObject {
    Q_OBJECT
public:
    // Opens the container, loads the token and device id from the secure
    // store and moves a token an older version kept in the container into the
    // secure store. Never fails. Without a store argument the default secure
    // store is used; the store must outlive the process's use of AppStorage.
    static QCoro::Task<> init(SecureStore *secure = nullptr);
    // The end of the run: forgets the in-memory session values, writes every
    // store's pending changes to its files and closes the stores.
    static void close();
    // Tests only: the same, so the next init starts from the files.
    static void resetForTests() { close(); }

    // How long one secure-store call may take: a keyring that waits on an
    // unlock prompt nobody sees never answers, and a sign-in must not wait
    // with it. A call past this limit counts as a failed one.
    static constexpr std::chrono::milliseconds kSecureStoreLimit{5000};
    static std::chrono::milliseconds secureStoreLimit();
    // Tests only.
    static void setSecureStoreLimit(std::chrono::milliseconds limit);

    // Wraps the container opened by init() (opens it when init did not run).
    explicit AppStorage(QObject *parent = nullptr);

    KeyValueStore *container() const { return m_box; }

    // In memory; none and the empty text both mean "no session".
    std::optional<QString> token() const;
    std::optional<QString> deviceId() const;
    bool hasToken() const;

    QCoro::Task<> setToken(std::optional<QString> token);
    QCoro::Task<> setDeviceId(QString id);
    // Sign-out: forgets the token and the stored user, keeps everything else.
    QCoro::Task<> clearSession();

    std::optional<nlohmann::ordered_json> user() const;
    QCoro::Task<> setUser(nlohmann::ordered_json user);

    std::optional<nlohmann::ordered_json> config() const;
    QCoro::Task<> setConfig(nlohmann::ordered_json config);

    QString locale() const; // "ar" when none
    std::optional<QString> storedLocale() const;
    QCoro::Task<> setLocale(QString code);

    QString currency() const; // empty when none
    QCoro::Task<> setCurrency(QString code);

    QString themeMode() const; // "system" when none
    QCoro::Task<> setThemeMode(QString mode);

    bool onboardingDone() const;
    QCoro::Task<> setOnboardingDone();

    std::optional<QString> deviceToken() const;
    QCoro::Task<> setDeviceToken(QString token);

    QStringList recentSearches() const;
    // The caller passes a trimmed, non-empty term.
    QCoro::Task<> addRecentSearch(QString term);

    static constexpr int kMaxRecentSearches = 8;

    // The question language chosen for a multi-language quiz ("quiz_lang_<id>").
    std::optional<QString> quizLanguage(qint64 quizId) const;
    QCoro::Task<> setQuizLanguage(qint64 quizId, QString code);

private:
    std::optional<QString> text(const char *key) const;
    QCoro::Task<> put(const char *key, nlohmann::ordered_json value);

    KeyValueStore *m_box;
};

} // namespace kp
