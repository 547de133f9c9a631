#include "modules/onboarding/onboarding_controller.h"

#include "core/storage/app_storage.h"
#include "framework/lifetime.h"
#include "framework/router.h"
#include "framework/service_registry.h"

namespace kp {

void OnboardingController::finish(bool login)
{
    // The write belongs to the store: it outlives this route.
    if (auto *storage = ServiceRegistry::find<AppStorage>())
        kp::launch(storage, storage->setOnboardingDone());
    if (Router *r = router())
        r->clearAndOpen(login ? QStringLiteral("/login") : QStringLiteral("/shell"));
}

Controller *makeOnboardingController(const Route &)
{
    return new OnboardingController;
}

} // namespace kp
