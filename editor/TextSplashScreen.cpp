/*
 * Draws a text on a copy of the splash picture, gives the copy to the inner splash window and
 * repaints that window at once.
 */
#include "editor/TextSplashScreen.h"

#include <wx/dcmemory.h>

TextSplashScreen* splashScreen = nullptr;

TextSplashScreen::TextSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent)
    : wxSplashScreen(bitmap, splashStyle, milliseconds, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxBORDER_SIMPLE),
      m_bitmap(bitmap)
{
}

// The splash closes itself; nobody may write on it after that.
TextSplashScreen::~TextSplashScreen()
{
    // The pointer may already name another splash, which must stay reachable.
    if (splashScreen == this)
        splashScreen = nullptr;
}

void TextSplashScreen::SetText(const wxString& text)
{
    // A deep copy: the earlier texts stay off the new picture.
    wxBitmap picture = m_bitmap.GetSubBitmap(wxRect(0, 0, m_bitmap.GetWidth(), m_bitmap.GetHeight()));
    if (!text.empty()) {
        wxMemoryDC dc(picture);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(wxColour(0, 0, 0));
        // The top of the text is 385 pixels down, so a picture no taller than that shows none of
        // it.
        dc.DrawText(text, 0, 385);
        dc.SelectObject(wxNullBitmap);
    }
    wxSplashScreenWindow* window = GetSplashWindow();
    window->SetBitmap(picture);
    window->Refresh(true);
    // Paints now instead of waiting for the event loop.
    window->Update();
}

wxBitmap TextSplashScreen::GetShownBitmap() const
{
    return const_cast<TextSplashScreen*>(this)->GetSplashWindow()->GetBitmap();
}
