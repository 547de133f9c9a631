#pragma once
// The secure string store: small secrets (session token, device id) kept by
// the platform's credential store. Every call is asynchronous; a failure of
// the store is reported as SecureStoreError, a missing key as no value.
#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kp {

class SecureStoreError : public std::runtime_error {
public:
    explicit SecureStoreError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

class SecureStore {
public:
    virtual ~SecureStore();

    // No value when the key was never written (or was removed).
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing a key that is not there succeeds.
    virtual QCoro::Task<> remove(QString key) = 0;

    // The store the app uses unless it is handed another one: the platform's
    // keychain, or what the runner or a test installed with setDefault.
    static SecureStore *defaultStore();
    // Does not take ownership; nullptr restores the keychain store.
    static void setDefault(SecureStore *store);
};

// The platform credential store through qtkeychain (Windows: the user's
// credential store; Linux: the Secret Service).
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("KavimPlus"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

// Whether a session bus can be reached without starting one: always outside
// Linux; there, when its address is set or the user's bus socket exists.
bool sessionBusExpected();

// Without a session bus, D-Bus users in this process (the keychain, Qt's own
// accessibility and theme code) would start a private bus that outlives the
// process. Points them at an address that fails at once instead.
void avoidStartingSessionBus();

} // namespace kp
