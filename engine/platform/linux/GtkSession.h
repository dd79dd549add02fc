#pragma once
// Starting GTK on first use, and letting it finish closing a window.

namespace GtkSession {

/// Starts GTK once on the calling (host) thread; false when no display can
/// be opened, in which case nothing may be shown.
bool Start();
/// Runs GTK's pending events, so a destroyed dialog leaves the screen before
/// the engine carries on.
void Settle();

} // namespace GtkSession
