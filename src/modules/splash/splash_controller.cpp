#include "modules/splash/splash_controller.h"

#include "core/storage/app_storage.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/startup_gate.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSplash, "kp.splash")

namespace kp {

void SplashController::onReady()
{
    // Not launch(this, ...): the boot must outlive a closed splash. The
    // session service may not be registered yet, so the root has no owner.
    kp::launch(nullptr, boot(QPointer<SplashController>(this)));
}

QCoro::Task<> SplashController::boot(QPointer<SplashController> self)
{
    // The splash is the first frame; the stores and services follow it.
    co_await StartupGate::opened();
    // Permanent services, but tests tear them down between runs.
    QPointer<AuthService> auth = ServiceRegistry::find<AuthService>();
    QPointer<AppStorage> storage = ServiceRegistry::find<AppStorage>();
    const auto gone = [&] { return !auth || !storage; };
    if (gone()) {
        qCWarning(lcSplash) << "session services missing; the splash stays";
        co_return;
    }

    // Both start now; the splash shows for the longer of the two. The wait
    // ends with the session service, which ends the boot.
    QCoro::Task<> config = auth->loadConfig();
    QCoro::Task<> minimum = kp::sleepAtLeast(kMinimumShow, auth.data());
    co_await std::move(config);
    co_await std::move(minimum);
    if (gone())
        co_return;

    if (!storage->token().value_or(QString()).isEmpty()) {
        const RefreshOutcome outcome = co_await auth->renewSessionNow();
        if (gone())
            co_return;
        if (outcome == RefreshOutcome::revoked) {
            co_await auth->signOut(false);
            co_return;
        }
        co_await auth->refresh();
        if (gone())
            co_return;
    }

    const bool onboardingWanted = !auth->config() || auth->config()->onboardingEnabled();

    // Another screen took over meanwhile (a payment link, a sign-out): leave it.
    if (!self || self->isClosed())
        co_return;
    Router *router = self->router();
    if (!router || router->currentPath() != QLatin1String("/"))
        co_return;

    if (onboardingWanted && !storage->onboardingDone() && !auth->isLoggedIn())
        router->clearAndOpen(QStringLiteral("/onboarding"));
    else
        router->clearAndOpen(QStringLiteral("/shell"));
}

} // namespace kp
