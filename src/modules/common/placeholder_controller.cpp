#include "modules/common/placeholder_controller.h"

#include "app/app_pages.h"

namespace kp {

void PlaceholderController::onInit() { m_reading = AppPages::readArguments(route()); }

} // namespace kp
