#pragma once
// The splash window shown while the main window is built; it writes each
// progress text on a fresh copy of the picture.

#include <wx/splash.h>

class TextSplashScreen : public wxSplashScreen {
public:
    TextSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent);
    ~TextSplashScreen() override;

    void SetText(const wxString& text);
    // The picture as shown now, with the last text on it.
    wxBitmap GetShownBitmap() const;

private:
    wxBitmap m_bitmap;  // the picture as loaded, never drawn on
};

// The splash window while the editor starts; null when its picture was missing.
extern TextSplashScreen* splashScreen;
