#include "kr_gui/dialogs/KR_DLG_ConvertElements.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <list>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/tools/KR_DS_ConvertNodes.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

KR_DLG_ConvertElements::KR_DLG_ConvertElements(KR_MDI_View* p_pcView, wxWindow* p_pcParent,
                                               const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pcView(p_pcView) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(this, wxID_ANY, wxT("Convert to:")), 1, wxALL, 5);
  m_pcTarget = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(100, -1));
  l_pcRow->Add(m_pcTarget, 0, wxALL, 5);
  m_pcCopyGraphics = new wxCheckBox(this, wxID_ANY, wxT("Copy graphics"));
  l_pcRow->Add(m_pcCopyGraphics, 1, wxALL, 5);
  l_pcRow->Add(new wxButton(this, wxID_OK, wxT("Convert")), 0, wxALL, 5);
  l_pcRow->Add(new wxButton(this, wxID_CANCEL, wxT("Cancel")), 0, wxALL, 5);
  l_pcTop->Add(l_pcRow, 0, wxEXPAND);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);

  KR_MDI_Doc* l_pcDoc = m_pcView ? m_pcView->GetNetDocument() : nullptr;
  m_pcGraph = l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
  if (!m_pcGraph) {
    m_bConvertible = false;
    return;
  }
  std::list<KR_Data*> l_lSelected;
  m_pcView->FindSelectedElements(l_lSelected);
  m_vSelection.assign(l_lSelected.begin(), l_lSelected.end());
  // Only nodes are converted here; the first selected element decides the offer.
  auto* l_pcFirst = m_vSelection.empty() ? nullptr : dynamic_cast<KR_DS_Node*>(m_vSelection.front());
  if (!l_pcFirst || l_pcFirst->GetCoarse()) {
    m_bConvertible = false;
    return;
  }
  m_sSourceClass = l_pcFirst->GetClassName();
  KR_DS_ConvertNodes l_cConvert(m_pcGraph);
  for (const wxString& l_sClass : l_cConvert.GetPossibleConversionType(
           m_sSourceClass, KR_DS_ConvertNodes::GetSelectedType(m_sSourceClass)))
    m_pcTarget->Append(l_sClass);
  if (m_pcTarget->IsEmpty())
    m_bConvertible = false;
  else
    m_pcTarget->SetSelection(0);
}

void KR_DLG_ConvertElements::DoConversion() {
  if (!m_bConvertible || !m_pcGraph) return;
  const wxString l_sTarget = m_pcTarget->GetStringSelection();
  m_pcView->SelectAll(false);
  KR_DS_ConvertNodes l_cConvert(m_pcGraph);
  std::vector<wxString> l_vConverted;
  KR_DS_Nodeclass* l_pcSource = m_pcGraph->GetNodeclass(m_sSourceClass);
  const wxString l_sFrom = l_pcSource ? l_pcSource->GetDisplayName() : m_sSourceClass;
  if (!l_cConvert.ConvertNodes(m_vSelection, m_sSourceClass, l_sTarget,
                               m_pcCopyGraphics->GetValue(), &l_vConverted))
    SetLastError(l_cConvert.GetLastError());
  // The converted nodes are gone; the selection must not be used again.
  m_vSelection.clear();
  m_bConvertible = false;
  KR_DS_ConvertNodes::ShowConversionMessage(l_vConverted, l_sFrom, l_sTarget);
  if (KR_MDI_Doc* l_pcDoc = m_pcView->GetNetDocument()) {
    l_pcDoc->Modify(true);
    l_pcDoc->Refresh();
  }
}
