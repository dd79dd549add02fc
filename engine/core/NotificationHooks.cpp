/*
 * The update hook has an empty body, so calling it does nothing.
 */
#include "engine/core/NotificationHooks.h"

namespace NotificationHooks {

void UpdateLocalNotifications()
{
}

} // namespace NotificationHooks
