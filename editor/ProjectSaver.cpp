#include "editor/ProjectSaver.h"

namespace {

class cNoProjectSaver : public cProjectSaver {
public:
    bool HasOpenProject() const override { return false; }
    bool SaveProject(wxString& failure) override
    {
        failure = "No project is open.";
        return false;
    }
};

std::unique_ptr<cProjectSaver>& Installed()
{
    static std::unique_ptr<cProjectSaver> saver = std::make_unique<cNoProjectSaver>();
    return saver;
}

}  // namespace

cProjectSaver& GetProjectSaver()
{
    return *Installed();
}

void SetProjectSaver(std::unique_ptr<cProjectSaver> saver)
{
    // Assigning destroys the previous saver, so a reference obtained earlier from GetProjectSaver
    // must not be used afterwards.
    Installed() = saver ? std::move(saver) : std::make_unique<cNoProjectSaver>();
}
