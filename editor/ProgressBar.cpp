/*
 * Turns a count of finished steps into a whole percentage and passes it to the wxWidgets dialog,
 * skipping redraws that would show nothing new.
 */
#include "editor/ProgressBar.h"

unsigned ProgressPercent(std::uint32_t done, std::uint32_t total)
{
    if (total == 0)
        return 100;
    // 1 of 3 gives 33.33 and shows 33.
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
    const unsigned percent = ProgressPercent(m_done, m_total);
    const auto now = std::chrono::steady_clock::now();
    // m_shownPercent starts at ~0u, which no percentage equals, so the first step is drawn at
    // once.
    if (percent != m_shownPercent || now - m_shownAt >= std::chrono::milliseconds(50)) {
        Update(static_cast<int>(percent), message);
        m_shownPercent = percent;
        m_shownAt = now;
    }
    ++m_done;
}
