/*
 * Applies the route's reading rule once at init; without a rule the reading stays an empty map.
 */
#include "modules/common/placeholder_controller.h"

namespace kp {

void PlaceholderController::onInit()
{
    if (m_read)
        m_reading = m_read(route());
}

} // namespace kp
