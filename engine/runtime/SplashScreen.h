#pragma once
// The start-up splash: an app that ships "/ZNTSplash.png" has it shown for
// a second, with the virtual resolution set to the picture's size and the
// orientations limited to the picture's (landscape when wider than high,
// else portrait). No file, no splash and no message.

namespace SplashScreen {

/// True when the splash was shown.
bool ShowAtStartUp();

} // namespace SplashScreen
