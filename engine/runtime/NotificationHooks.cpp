/*
 * The poll's body is empty, so PresentFrame's call to it changes nothing.
 */
#include "engine/runtime/NotificationHooks.h"

namespace NotificationHooks {

void UpdateLocalNotifications()
{
}

} // namespace NotificationHooks
