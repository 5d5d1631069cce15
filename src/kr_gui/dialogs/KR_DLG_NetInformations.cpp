/*
 * Fills a two-column table of labels from the graph's classes while the constructor runs, and ends
 * or hides the dialog when it is closed. AddRow places its labels one after the other, so the
 * order of the calls is the order of the lines on screen.
 */
#include "kr_gui/dialogs/KR_DLG_NetInformations.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"

wxBEGIN_EVENT_TABLE(KR_DLG_NetInformations, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_NetInformations::OnDlgClose)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_NetInformations::OnDlgClose)
wxEND_EVENT_TABLE()

KR_DLG_NetInformations::KR_DLG_NetInformations(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                               const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pcGraph(p_pcGraph) {
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  // Only the column count is fixed; the rows grow with the labels added.
  m_pcTable = new wxFlexGridSizer(2);
  m_pcTable->AddGrowableCol(0);
  m_pcTable->AddGrowableCol(1);
  AddRow(wxT("Nodeclass"), wxT("Count"));
  if (m_pcGraph) {
    for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
      if (l_pcClass->GetShowInElementTree() && l_pcClass->HasAttributeType(KR_ATTRIBUTE_ID))
        AddRow(l_pcClass->GetDisplayName(),
               wxString::Format(wxT("%u"), static_cast<unsigned>(l_pcClass->GetElements()->size())));
  }
  // Two empty labels make the blank line, since each row must fill both cells; a single one would
  // shift all later labels by one column.
  AddRow(wxEmptyString, wxEmptyString);
  AddRow(wxT("Edgeclass"), wxT("Count"));
  if (m_pcGraph) {
    for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
      AddRow(l_pcClass->GetDisplayName(),
             wxString::Format(wxT("%u"), static_cast<unsigned>(l_pcClass->GetElements()->size())));
  }
  l_pcSizer->Add(m_pcTable, 1, wxEXPAND | wxALL, 5);
  l_pcSizer->Add(CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 5);
  SetMinSize(wxSize(200, 100));
  SetSizerAndFit(l_pcSizer);
  Centre(wxBOTH);
}

void KR_DLG_NetInformations::AddRow(const wxString& p_sLeft, const wxString& p_sRight) {
  m_pcTable->Add(new wxStaticText(this, wxID_ANY, p_sLeft), 0, wxLEFT | wxRIGHT | wxTOP, 5);
  m_pcTable->Add(new wxStaticText(this, wxID_ANY, p_sRight), 0, wxLEFT | wxRIGHT | wxTOP, 5);
}

// EndModal is valid only while the dialog runs modally. Otherwise the return code is set by hand
// and the window is hidden, not destroyed.
void KR_DLG_NetInformations::OnDlgClose(wxCommandEvent&) {
  if (IsModal()) {
    EndModal(wxID_CANCEL);
  } else {
    SetReturnCode(wxID_CANCEL);
    Show(false);
  }
}
