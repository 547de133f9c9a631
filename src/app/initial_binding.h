#pragma once
// Creates the permanent services in their fixed order and registers each
// once for the whole run. Each service's init step runs right after it is
// registered, so a service can find every service registered before it.
#include <QStringList>

namespace kp {

class InitialBinding {
public:
    // Registers the services; gives their class names in the order they
    // were registered.
    QStringList dependencies();
};

} // namespace kp
