#pragma once
// The editor's road to the open project for saving: the quit question, Save,
// Save As and the autosave hand the project to the one project writer
// through this interface, so the main window needs nothing of the writer's
// own classes.

#include <memory>

#include <wx/string.h>

class cProjectSaver {
public:
    virtual ~cProjectSaver() = default;
    // True while a project is loaded (so there is something to save).
    virtual bool HasOpenProject() const = 0;
    // Writes the open project. On failure returns false and says why.
    virtual bool SaveProject(wxString& failure) = 0;
};

// The saver in use; never null. Until a project writer is installed it has
// no project and refuses to save.
cProjectSaver& GetProjectSaver();
// Installs a saver (null puts the one without a project back).
void SetProjectSaver(std::unique_ptr<cProjectSaver> saver);
