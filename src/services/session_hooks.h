#pragma once
// What the session service asks of services that may be missing: the
// settings, push and saved-lessons services. Start-up sets a hook when it
// registers the service behind it; an unset hook means "not registered" and
// its step is skipped. Each hook may fail; the session service swallows it.
#include <QCoroTask>
#include <QString>

#include <functional>

namespace kp {

struct SessionHooks {
    // SettingsService.applyServerDefault(code)
    std::function<QCoro::Task<>(QString code)> applyServerDefault;
    // PushService.registerToken()
    std::function<QCoro::Task<>()> registerPushToken;
    // PushService.unregister()
    std::function<QCoro::Task<>()> unregisterPush;
    // DownloadService.enforcePolicy()
    std::function<QCoro::Task<>()> enforceOfflinePolicy;

    // The process's hooks.
    static SessionHooks &instance();
    // Tests only: unsets every hook.
    static void resetForTests() { instance() = SessionHooks{}; }
};

} // namespace kp
