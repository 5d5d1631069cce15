/*
 * Builds a fixed dialog from the product constants and runs it modally inside the constructor, so
 * creating the object is all a caller does to show it. Nested sizers hold the picture beside a
 * table of labels and values, with the heading, description and links around them.
 */
#include "kr_gui/dialogs/KR_DLG_About.h"

#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "kr_core/kr_defines.h"
#include "kr_gui/pictures/KR_GUI_Pictures.h"

KR_DLG_About::KR_DLG_About(wxWindow* p_pcParent, int)
    : wxDialog(p_pcParent, wxID_ANY, _("About..."), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP) {
  SetIcon(KR_ProductIcon());
  // Two columns, no vertical gap and a horizontal gap of 2 pixels. The cells fill row by row, so
  // each label must be added directly before its value.
  auto* l_pcGrid = new wxFlexGridSizer(2, 0, 2);
  const struct {
    wxString m_sLabel;
    const wxString& m_sValue;
  } l_aRows[] = {{_("Vendor: "), KR_APP_VENDOR},
                 {_("Version: "), KR_APP_REVISION},
                 {_("Release: "), KR_APP_RELEASE},
                 {_("Build: "), KR_APP_BUILD},
                 {_("Contributors: \n(in alphabetic order)  "), KR_APP_CONTRIBUTORS}};
  for (const auto& l_cRow : l_aRows) {
    l_pcGrid->Add(new wxStaticText(this, wxID_ANY, l_cRow.m_sLabel));
    l_pcGrid->Add(new wxStaticText(this, wxID_ANY, l_cRow.m_sValue));
  }
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  // Proportion 1 gives the picture's cell the spare width, while the table keeps its natural size.
  l_pcRow->Add(new wxStaticBitmap(this, wxID_ANY, KR_ProductBitmap()), 1, wxLEFT | wxRIGHT, 20);
  l_pcRow->Add(l_pcGrid, 0);
  l_pcRow->Add(20, 0);

  auto* l_pcHeading = new wxStaticText(this, wxID_ANY, KR_APP_LONG_NAME);
  l_pcHeading->SetFont(wxFont(16, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));

  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  l_pcMain->Add(0, 10);
  l_pcMain->Add(l_pcHeading, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 40);
  l_pcMain->Add(0, 10);
  l_pcMain->Add(new wxStaticText(this, wxID_ANY, KR_APP_DESCRIPTION), 0,
                wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 10);
  l_pcMain->Add(0, 15);
  l_pcMain->Add(l_pcRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  l_pcMain->Add(new wxHyperlinkCtrl(this, wxID_ANY, KR_APP_WEBPAGE, KR_APP_WEBPAGE), 0,
                wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  l_pcMain->Add(0, 6);
  l_pcMain->Add(new wxStaticText(this, wxID_ANY, wxT("Any comments to:")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 10);
  l_pcMain->Add(0, 6);
  l_pcMain->Add(new wxHyperlinkCtrl(this, wxID_ANY, ContactLabel(KR_APP_EMAIL), KR_APP_EMAIL), 0,
                wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  l_pcMain->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND);
  // Fitting comes after the last Add, because the size is computed from the items present.
  SetSizerAndFit(l_pcMain);
  Centre(wxBOTH);
  ShowModal();
}

wxString KR_DLG_About::ContactLabel(const wxString& p_sAddress) {
  // The prefix has 7 characters, so "mailto:team" is shown as "team". The test is case-sensitive,
  // and text without the prefix is returned unchanged.
  return p_sAddress.StartsWith(wxT("mailto:")) ? p_sAddress.Mid(7) : p_sAddress;
}
