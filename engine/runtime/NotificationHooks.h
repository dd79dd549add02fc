#pragma once
// The local notifications' poll, run by the frame's present step. Until
// notifications are built there are none to expire.

namespace NotificationHooks {

void UpdateLocalNotifications();

} // namespace NotificationHooks
