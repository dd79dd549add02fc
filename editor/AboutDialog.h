#pragma once
// The about dialog: the splash picture, a line with the program's name,
// version and rights notice, and an Ok button.

#include <wx/dialog.h>

class wxButton;
class wxStaticBitmap;
class wxStaticText;

class cAboutDialog : public wxDialog {
public:
    static constexpr int kOkId = 1;

    explicit cAboutDialog(const wxString& title, wxWindow* parent = nullptr);
    ~cAboutDialog() override;

    bool HasPicture() const { return m_picture != nullptr; }
    wxString GetNoticeText() const;
    static wxString NoticeText();
    static const char* WebsiteAddress();

private:
    void OnButton(wxCommandEvent& event);

    wxButton* m_ok = nullptr;
    wxStaticBitmap* m_picture = nullptr;
    wxStaticText* m_line = nullptr;
};
