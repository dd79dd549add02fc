#pragma once
// "Resolution Settings": the resolutions of the project's orientation in a
// table, where the user picks the base resolution (applied on OK), adds
// custom resolutions and deletes them. Presets cannot be deleted; custom
// rows are blue.

#include <wx/dialog.h>
#include <wx/listctrl.h>

class cResolutionDialog : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kSetBaseId = 3;
    static constexpr int kAddId = 4;
    static constexpr int kDeleteId = 6;

    explicit cResolutionDialog(const wxString& title, wxWindow* parent = nullptr);

    bool IsAccepted() const { return m_accepted; }
    // A custom resolution was deleted while the dialog ran.
    bool ResolutionDeleted() const { return m_resolutionDeleted; }
    wxListCtrl* GetList() const { return m_list; }
    float GetPendingBaseWidth() const { return m_pendingBaseWidth; }
    float GetPendingBaseHeight() const { return m_pendingBaseHeight; }

    void FillList();
    void OnButton(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);

private:
    void SetBase();
    void AddResolution();
    void DeleteResolution();
    // The selected row's size text split at 'x' (0 x 0 without a selection).
    wxString SelectedRowPart(bool width) const;

    wxListCtrl* m_list = nullptr;
    // The row last selected in this dialog: its index and its first
    // column's text as it was then.
    long m_selectedIndex = -1;
    wxString m_selectedText;
    bool m_rowSelected = false;
    float m_pendingBaseWidth = 0;
    float m_pendingBaseHeight = 0;
    bool m_accepted = false;
    bool m_resolutionDeleted = false;
};
