#pragma once
// The secure-storage plug-in: installs the keychain store as the app's
// default secure store for as long as the plug-in is registered.
#include "platform/secure_storage.h"

#include <QObject>

#include <memory>

namespace kp {
class PluginRegistrar;

class CredentialStorePlugin : public QObject {
    Q_OBJECT
public:
    explicit CredentialStorePlugin(std::unique_ptr<SecureStore> store, QObject *parent = nullptr);
    ~CredentialStorePlugin() override;
    SecureStore *store() const { return m_store.get(); }

private:
    std::unique_ptr<SecureStore> m_store;
};

namespace platform {
void registerSecureStorage(PluginRegistrar *registrar);
}
} // namespace kp
