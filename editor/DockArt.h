#pragma once
// The dock panes' art: the toolkit's own, with the editor's pictures for
// the pin button, which also keeps whether the "Properties" pane is pinned.

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/image.h>

class cDockArt : public wxAuiDefaultDockArt {
public:
    void LoadPinImages();
    void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                        wxAuiPaneInfo& pane) override;

    bool IsPinned() const { return m_pinned; }
    void TogglePinned() { m_pinned = !m_pinned; }
    // Where the pin picture goes in the button's rectangle for that state.
    static wxPoint PinPosition(const wxRect& rect, int bitmapHeight, int buttonState);

private:
    wxImage m_pinnedImage;
    wxImage m_unpinnedImage;
    bool m_pinned = false;
};
