/*
 * Turns the elements selected in a net view into another class of node or edge. The constructor
 * reads the selection once, takes the first element as the model for the whole batch and fills the
 * choice with the classes offered for it; whatever rules a conversion out clears m_bConvertible.
 * DoConversion then hands the kept selection to the edge or the node converter, reports the
 * outcome and tells the document if something changed. It runs at most once per dialog, because it
 * drops the kept elements afterwards.
 */
#include "kr_gui/dialogs/KR_DLG_ConvertElements.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <list>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/tools/KR_DS_ConvertEdges.h"
#include "kr_ds/tools/KR_DS_ConvertNodes.h"
#include "kr_core/kr_defines.h"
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

  // Without a view, a document or a graph the choice stays empty and the dialog counts as not
  // convertible, so the code further down may use m_pcView unchecked.
  KR_MDI_Doc* l_pcDoc = m_pcView ? m_pcView->GetNetDocument() : nullptr;
  m_pcGraph = l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
  if (!m_pcGraph) {
    m_bConvertible = false;
    return;
  }
  std::list<KR_Data*> l_lSelected;
  m_pcView->FindSelectedElements(l_lSelected);
  m_vSelection.assign(l_lSelected.begin(), l_lSelected.end());
  // The first selected element decides the offer.
  KR_Data* l_pcFirst = m_vSelection.empty() ? nullptr : m_vSelection.front();
  std::vector<wxString> l_vOffered;
  if (auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(l_pcFirst)) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    // Only an edge that starts at a place gets an offer; one from any other kind of node ends the
    // constructor here.
    if (KR_DS_Nodeclass::KindOf(l_pcSource) != KR_DS_NodeKind::Place) {
      KR_MESSAGEBOX(wxT("Output edge is not allowed to convert to other types."),
                    wxT("Notification"), wxOK);
      m_bConvertible = false;
      return;
    }
    if (l_pcEdge->GetClassName() == KR_DS_MODIFIER_EDGE) {
      KR_MESSAGEBOX(wxT("Not support the conversion of modifier arcs yet."), wxT("Notification"),
                    wxOK);
      m_bConvertible = false;
      return;
    }
    m_sSourceClass = l_pcEdge->GetClassName();
    m_bEdges = true;
    l_vOffered = KR_DS_ConvertEdges(m_pcGraph).GetPossibleConversionType(m_sSourceClass);
  } else if (auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_pcFirst)) {
    // A coarse node gets no offer. The empty choice below then marks the dialog as not
    // convertible, without a message.
    if (!l_pcNode->GetCoarse()) {
      m_sSourceClass = l_pcNode->GetClassName();
      l_vOffered = KR_DS_ConvertNodes(m_pcGraph).GetPossibleConversionType(
          m_sSourceClass, KR_DS_ConvertNodes::GetSelectedType(m_sSourceClass));
    }
  }
  for (const wxString& l_sClass : l_vOffered) m_pcTarget->Append(l_sClass);
  // Also reached with an empty selection, or with a class for which the converter offers no
  // target.
  if (m_pcTarget->IsEmpty()) {
    m_bConvertible = false;
    return;
  }
  m_pcTarget->SetSelection(0);
  // The choice shows its longest target whole; the dialog fits it.
  m_pcTarget->InvalidateBestSize();
  m_pcTarget->SetMinSize(wxSize(std::max(100, m_pcTarget->GetBestSize().x), -1));
  Fit();
  Centre(wxBOTH);
}

void KR_DLG_ConvertElements::DoConversion() {
  if (!m_bConvertible || !m_pcGraph) return;
  const wxString l_sTarget = m_pcTarget->GetStringSelection();
  // The conversion works from m_vSelection, filled in the constructor, so this call on the view
  // does not change what is converted.
  m_pcView->SelectAll(false);
  std::vector<wxString> l_vConverted;
  wxString l_sFrom = m_sSourceClass;
  if (m_bEdges) {
    KR_DS_ConvertEdges l_cConvert(m_pcGraph);
    if (!l_cConvert.ConvertEdges(m_vSelection, l_sTarget, &l_vConverted))
      SetLastError(l_cConvert.GetLastError());
  } else {
    KR_DS_ConvertNodes l_cConvert(m_pcGraph);
    // The report names a node class by its display name. It is looked up before the conversion; if
    // the class is not found, the class name stays.
    if (KR_DS_Nodeclass* l_pcSource = m_pcGraph->GetNodeclass(m_sSourceClass))
      l_sFrom = l_pcSource->GetDisplayName();
    if (!l_cConvert.ConvertNodes(m_vSelection, m_sSourceClass, l_sTarget,
                                 m_pcCopyGraphics->GetValue(), &l_vConverted))
      SetLastError(l_cConvert.GetLastError());
  }
  // The converted nodes are gone; the selection must not be used again.
  m_vSelection.clear();
  // A second call returns at its first line instead of converting an empty selection.
  m_bConvertible = false;
  KR_DS_ConvertNodes::ShowConversionMessage(l_vConverted, l_sFrom, l_sTarget);
  // A conversion that turned nothing (every element refused) leaves the net as it was.
  if (l_vConverted.empty()) return;
  // Reached when at least one element was converted, even if the converter also reported an error.
  if (KR_MDI_Doc* l_pcDoc = m_pcView->GetNetDocument()) {
    l_pcDoc->Modify(true);
    l_pcDoc->Refresh();
  }
}
