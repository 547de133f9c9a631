/*
 * Builds the process's one set of hooks on first use.
 */
#include "services/session_hooks.h"

namespace kp {

SessionHooks &SessionHooks::instance()
{
    static SessionHooks hooks;
    return hooks;
}

} // namespace kp
