#include "editor/ProgressBar.h"

unsigned ProgressPercent(std::uint32_t done, std::uint32_t total)
{
    if (total == 0)
        return 100;
    const float value = static_cast<float>(done) / static_cast<float>(total) * 100.0f;
    if (value > 100.0f)
        return 100;
    return static_cast<unsigned>(value);
}

cProgressBar::cProgressBar(const wxString& title, wxWindow* parent, std::uint32_t totalSteps)
    : wxGenericProgressDialog(title, wxString(), 100, parent, wxPD_APP_MODAL | wxPD_AUTO_HIDE), m_total(totalSteps)
{
}

void cProgressBar::Advance(const wxString& message)
{
    Update(static_cast<int>(ProgressPercent(m_done, m_total)), message);
    ++m_done;
}
