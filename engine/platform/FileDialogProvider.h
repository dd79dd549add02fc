#pragma once
// Where the engine's open-file dialogs go. A host with a user interface
// installs its own provider (the editor shows its toolkit's dialog); without
// one no dialog can be shown: a line goes to standard error and the answer
// is "cancelled", so a headless run never waits for a choice.

#include <functional>
#include <string>

struct FileDialogRequest {
    std::string filterName;   // "Image Files", "File", "All Files"
    std::string patterns;     // ';'-separated, e.g. "*.jpg;*.png"
    std::string startFolder;  // empty: the provider's choice
    bool ownedByWindow = false;
    bool mustExist = true;
};

struct FileDialogAnswer {
    bool chosen = false;
    std::string path;   // the chosen file's full path when chosen
    int errorCode = 0;  // the dialog's own failure code; 0 for a plain cancel
};

class FileDialogProvider {
public:
    using Provider = std::function<FileDialogAnswer(const FileDialogRequest& request)>;

    /// Asks the installed provider; called on the host's thread only.
    static FileDialogAnswer ChooseOpenFile(const FileDialogRequest& request);
    /// Replaces the provider; an empty one restores the headless default.
    static void Set(Provider provider);
    /// True while a provider other than the default is installed.
    static bool IsSet();
};
