/*
 * Takes one snapshot of the command names from the manager at construction, sorts it and shows it
 * in a list box; commands registered later do not appear in an open dialog.
 */
#include "kr_gui/dialogs/interaction/KR_DLG_IARegCmdList.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "kr_gui/interaction/KR_IA_Manager.h"

wxIMPLEMENT_CLASS(KR_DLG_IARegCmdList, wxDialog);

KR_DLG_IARegCmdList::KR_DLG_IARegCmdList(wxWindow* p_pcParent, KR_IA_Manager* p_pcManager)
    : wxDialog(p_pcParent, wxID_ANY, wxT("List of Registered Commands"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_pcManager(p_pcManager) {
  wxArrayString l_asNames;
  // Without a manager the array stays empty and the dialog opens with an empty list.
  if (m_pcManager) l_asNames = m_pcManager->GetRegisteredCommandNames(wxEmptyString, wxEmptyString);
  // By character codes: a capital letter before a small one.
  l_asNames.Sort();
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(new wxStaticText(this, wxID_ANY, wxT("Registered Commands:")), 0, wxLEFT | wxTOP, 10);
  m_pcList = new wxListBox(this, 0, wxDefaultPosition, wxSize(-1, 100), l_asNames, wxLB_HSCROLL);
  // Proportion 1 gives the list all the extra height when the dialog is enlarged; the other rows
  // keep theirs.
  l_pcSizer->Add(m_pcList, 1, wxEXPAND | wxALL, 10);
  l_pcSizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 10);
  // The standard wxID_OK id lets wxDialog's own button handling close the dialog, so no event
  // table is needed.
  l_pcSizer->Add(new wxButton(this, wxID_OK, wxT("Close")), 0, wxALL, 10);
  SetSizer(l_pcSizer);
  SetMinSize(wxSize(350, 500));
  Fit();
  Centre(wxBOTH);
}
