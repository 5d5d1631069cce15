// The About box: the product's names, version, release, build, contributors and links. The
// constructor builds the dialog and shows it modally; it returns when the user closes it.
#pragma once
#include <wx/dialog.h>

class KR_DLG_About : public wxDialog {
 public:
  // The id is not used: the dialog's own id is always wxID_ANY.
  KR_DLG_About(wxWindow* p_pcParent, int p_nId);
  ~KR_DLG_About() override = default;

  // The label of the contact link: the address without its "mailto:" prefix.
  static wxString ContactLabel(const wxString& p_sAddress);
};
