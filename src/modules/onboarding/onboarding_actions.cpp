/*
 * Starts saving the onboarding flag, then replaces the navigation stack with the login or shell
 * route; a missing service skips just its own step.
 */
#include "modules/onboarding/onboarding_actions.h"

#include "core/storage/app_storage.h"
#include "framework/lifetime.h"
#include "framework/router.h"
#include "framework/service_registry.h"

namespace kp {

void OnboardingActions::finish(bool login)
{
    if (auto *storage = ServiceRegistry::find<AppStorage>())
        kp::launch(storage, storage->setOnboardingDone());
    if (auto *router = ServiceRegistry::find<Router>())
        router->clearAndOpen(login ? QStringLiteral("/login") : QStringLiteral("/shell"));
}

} // namespace kp
