#include "tests/editor/gui/GuiTestSupport.h"

#include <chrono>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "editor/App.h"
#include "editor/ProjectSaver.h"

namespace zntest {

namespace {
std::string g_display;
}

void SetDisplayName(const std::string& display)
{
    g_display = display;
}

const std::string& DisplayName()
{
    return g_display;
}

void Pump(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        wxYield();
        if (milliseconds > 0)
            wxMilliSleep(5);
    } while (std::chrono::steady_clock::now() < end);
    wxYield();
}

void ClickButton(wxDialog* dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
}

void MainWindowTest::SetUp()
{
    m_frame = GetEditorApp()->CreateMainWindow();
    Pump(50);
}

void MainWindowTest::TearDown()
{
    if (m_frame)
        m_frame->Destroy();
    Pump();
    SetProjectSaver(nullptr);
}

}  // namespace zntest
