#pragma once
// Helpers of the editor's GUI tests: letting the toolkit run, the private
// display's name, and a main window built per test.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <wx/dialog.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include "editor/Frame.h"

// Readable toolkit strings in failure messages.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

namespace zntest {

void SetDisplayName(const std::string& display);
const std::string& DisplayName();

// Lets the toolkit process what is pending, for about the given time.
void Pump(int milliseconds = 0);

// Clicks a button of a dialog shown through the testing hook: the dialog's
// own handler runs, as it would for a real click.
void ClickButton(wxDialog* dialog, int id);

// A small picture of one colour that loads: PNG, or JPEG when the name ends
// in ".jpg". Folders on the way are made.
void WritePicture(const std::string& path, unsigned char red = 200, unsigned char green = 40,
                  unsigned char blue = 40);

// An expected modal dialog that the test acts on (clicks, fills fields)
// while it is shown. ShowModal answers the given result when there is one,
// else the return code the action set, or OK.
template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
    explicit ExpectDialog(std::function<void(T*)> act, int result = 0) : m_act(std::move(act)), m_result(result) {}

protected:
    int OnInvoked(T* dialog) const override
    {
        m_act(dialog);
        if (m_result != 0)
            return m_result;
        const int code = dialog->GetReturnCode();
        return code != 0 ? code : wxID_OK;
    }

private:
    std::function<void(T*)> m_act;
    int m_result;
};

// The real main window as start-up builds it (without the welcome loop).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    MyFrame* frame() { return m_frame.get(); }

    wxWeakRef<MyFrame> m_frame;
};

}  // namespace zntest
