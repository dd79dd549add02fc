#pragma once
// Answering the inspector's modal dialogs through the toolkit's testing
// hook: the test acts on the dialog, and the dialog's own button handler
// runs as it would for a real click.

#include <functional>

#include <wx/dialog.h>
#include <wx/testing.h>

namespace zntest {

inline void ClickButton(wxDialog* dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
}

template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
    ExpectDialog(std::function<void(T*)> act, int result = 0) : m_act(std::move(act)), m_result(result) {}

protected:
    int OnInvoked(T* dialog) const override
    {
        m_act(dialog);
        return m_result;
    }

private:
    std::function<void(T*)> m_act;
    int m_result;
};

}  // namespace zntest
