/*
 * Gives the GUI tests what they need to drive the real editor: event processing between steps,
 * button clicks, sample pictures and a main window per test. SetUp stores the window the
 * application creates, and TearDown destroys it. Both then pump, because creating and destroying
 * windows leaves work for the event loop.
 */
#include "tests/editor/gui/GuiTestSupport.h"

#include <chrono>
#include <filesystem>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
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
    // The body runs before the time is checked, so Pump(0) still yields, twice in all and without
    // sleeping.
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

void WritePicture(const std::string& path, unsigned char red, unsigned char green, unsigned char blue)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    wxImage picture(16, 16);
    picture.SetRGB(wxRect(0, 0, 16, 16), red, green, blue);
    // Case matters: "a.jpg" is written as JPEG, "a.JPG" as PNG data.
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    if (jpeg && !wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!jpeg && !wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    picture.SaveFile(wxString::FromUTF8(path), jpeg ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG);
}

void MainWindowTest::SetUp()
{
    m_frame = GetEditorApp()->CreateMainWindow();
    Pump(50);
}

void MainWindowTest::TearDown()
{
    // The weak reference is null if the test already destroyed the window.
    if (m_frame)
        m_frame->Destroy();
    Pump();
    SetProjectSaver(nullptr);
}

}  // namespace zntest
