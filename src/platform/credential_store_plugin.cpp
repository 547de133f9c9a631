#include "platform/credential_store_plugin.h"

#include "embedder/plugin_registry.h"

namespace kp {

CredentialStorePlugin::CredentialStorePlugin(std::unique_ptr<SecureStore> store, QObject *parent)
    : QObject(parent), m_store(std::move(store))
{
    SecureStore::setDefault(m_store.get());
}

CredentialStorePlugin::~CredentialStorePlugin()
{
    if (SecureStore::defaultStore() == m_store.get())
        SecureStore::setDefault(nullptr);
}

void platform::registerSecureStorage(PluginRegistrar *registrar)
{
    registrar->setPlugin(new CredentialStorePlugin(std::make_unique<KeychainSecureStore>()));
}

} // namespace kp
