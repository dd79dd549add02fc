#pragma once
// The progress dialog shown while a project opens and while the media tree
// scans its folder. It cannot be cancelled and hides itself at 100 %.

#include <chrono>
#include <cstdint>

#include <wx/progdlg.h>

// The percentage shown after `done` of `total` steps: done / total x 100 in
// single precision, cut to a whole number, at most 100. A total of 0 shows
// 100 (there is nothing left to wait for).
unsigned ProgressPercent(std::uint32_t done, std::uint32_t total);

class cProgressBar : public wxGenericProgressDialog {
public:
    cProgressBar(const wxString& title, wxWindow* parent, std::uint32_t totalSteps);

    // Shows the next step with the message, then counts it. Drawing the
    // dialog costs about a millisecond: a step that leaves the percentage as
    // it is redraws only when the last drawing is 50 ms old, so a thousand
    // quick steps do not take a second of drawing.
    void Advance(const wxString& message);
    std::uint32_t GetStepsDone() const { return m_done; }

private:
    std::uint32_t m_done = 0;
    std::uint32_t m_total;
    unsigned m_shownPercent = ~0u;
    std::chrono::steady_clock::time_point m_shownAt;
};
