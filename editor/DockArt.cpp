/*
 * Draws the dock panes' pin button from two pictures, chosen by the pinned flag, and leaves the
 * other buttons to the toolkit's art.
 */
#include "editor/DockArt.h"

#include <wx/aui/framemanager.h>
#include <wx/dc.h>

#include "editor/GuiPicture.h"

void cDockArt::LoadPinImages()
{
    m_pinnedImage = LoadGuiImage("GUI/pin2.png");
    m_unpinnedImage = LoadGuiImage("GUI/pin1.png");
    // Starts out pinned, so MyFrame::ShowPropertiesPane() does not hide the pane until the user
    // unpins it.
    m_pinned = true;
}

// Centres the picture vertically at the rectangle's left edge: y 10, height 20 and a picture 16
// high give 10 + 10 - 8 = 12. While pressed it moves one pixel right and down, here to 13.
wxPoint cDockArt::PinPosition(const wxRect& rect, int bitmapHeight, int buttonState)
{
    int x = rect.x;
    int y = rect.y + rect.height / 2 - bitmapHeight / 2;
    if (buttonState == wxAUI_BUTTON_STATE_PRESSED) {
        ++x;
        ++y;
    }
    return wxPoint(x, y);
}

void cDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                              wxAuiPaneInfo& pane)
{
    if (button != wxAUI_BUTTON_PIN) {
        wxAuiDefaultDockArt::DrawPaneButton(dc, window, button, buttonState, rect, pane);
        return;
    }
    const wxImage& image = m_pinned ? m_pinnedImage : m_unpinnedImage;
    const wxBitmap bitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    // Without a usable picture the height counts as 0 and only the highlight below is drawn.
    const int height = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    const wxPoint at = PinPosition(rect, height, buttonState);
    if (buttonState == wxAUI_BUTTON_STATE_PRESSED || buttonState == wxAUI_BUTTON_STATE_HOVER) {
        const wxColour caption = pane.state & wxAuiPaneInfo::optionActive ? m_activeCaptionColour
                                                                           : m_inactiveCaptionColour;
        dc.SetBrush(wxBrush(caption.ChangeLightness(120)));
        dc.SetPen(wxPen(caption.ChangeLightness(70)));
        dc.DrawRectangle(at.x, at.y, 15, 15);
    }
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, at.x, at.y, true);
}
