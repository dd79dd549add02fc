#pragma once
// The system's own message box, open-file dialog and print dialog (GTK 3
// on this system), for an app whose host shows none of its own: an engine
// window on a desktop. The toolkit starts only when one of them is first
// shown, so installing them costs nothing and opens no display.

namespace SystemDialogs {

/// Makes the system's message box, file dialog and print dialog the
/// engine's providers, replacing whatever was installed.
void InstallProviders();
/// For an engine window on a real display: the system serves each of the
/// three that the host has left without a provider. An off-screen or dummy
/// video driver gets none (nothing could be shown, and nobody would click).
void InstallWhereMissing();
/// True once one of the providers has started the toolkit.
bool ToolkitStarted();

} // namespace SystemDialogs
