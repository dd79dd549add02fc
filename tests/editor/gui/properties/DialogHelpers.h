#pragma once
// Answering the inspector's modal dialogs through the toolkit's testing
// hook: the test acts on the dialog, and the dialog's own button handler
// runs as it would for a real click.

#include <functional>

#include <wx/dialog.h>
#include <wx/testing.h>

#include "tests/editor/gui/GuiTestSupport.h"

namespace zntest {

// Unlike ExpectDialog, ShowModal answers exactly the given code (0 unless
// one is given), whatever the action did.
template <class T>
class ExpectModalAnswer : public wxExpectModalBase<T, ExpectModalAnswer<T>> {
public:
    ExpectModalAnswer(std::function<void(T*)> act, int result = 0) : m_act(std::move(act)), m_result(result) {}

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
