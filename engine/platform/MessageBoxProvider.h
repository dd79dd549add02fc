#pragma once
// Where the engine's modal message boxes go. A host with a user interface
// installs its own provider (the editor shows a dialog); without one the
// box's title and text are written to standard error, so nothing ever waits
// for a click in a headless run.

#include <functional>

class MessageBoxProvider {
public:
    using Provider = std::function<void(const char* title, const char* text)>;

    /// Shows the box through the installed provider, or writes it to
    /// standard error. Called on the host's thread only.
    static void Show(const char* title, const char* text);
    /// Replaces the provider; an empty one restores standard error.
    static void Set(Provider provider);
    /// True while a provider other than the default is installed.
    static bool IsSet();
};
