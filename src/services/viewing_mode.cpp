/*
 * Keeps one flag and signals only real changes: a second enter() in a row emits nothing.
 */
#include "services/viewing_mode.h"

namespace kp {

bool ViewingMode::enter()
{
    setActive(true);
    return true;
}

bool ViewingMode::exit()
{
    setActive(false);
    return false;
}

void ViewingMode::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

} // namespace kp
