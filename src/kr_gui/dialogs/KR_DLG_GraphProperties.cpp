/*
 * Lets the user switch, per element class, which attributes of a net are shown. AddClassSection
 * walks a class's prototype attributes and registers a check box for each marked one in
 * m_mFlagLines, together with its starting state and a callback that copies a new state to the
 * elements. OnDlgOk later compares each box with that starting state and runs the callbacks of the
 * changed ones. The dot expression box goes its own way: ShowDotExpression adds it and SwitchDot
 * must be called to apply it.
 */
#include "kr_gui/dialogs/KR_DLG_GraphProperties.h"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

// Dynamic creation goes through the default constructor, which leaves grid and graph null; the
// methods that add sections or lines check for this.
wxIMPLEMENT_DYNAMIC_CLASS(KR_DLG_GraphProperties, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_GraphProperties, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_GraphProperties::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_GraphProperties::OnDlgCancel)
wxEND_EVENT_TABLE()

namespace {
// A section of the dialog under its title, as wide as the title needs: the toolkit sizes the box
// by what it holds, and cuts a longer title at both ends.
wxStaticBoxSizer* NewSection(wxWindow* p_pcParent, const wxString& p_sTitle) {
  auto* l_pcBox = new wxStaticBox(p_pcParent, wxID_ANY, p_sTitle);
  auto* l_pcSection = new wxStaticBoxSizer(l_pcBox, wxVERTICAL);
  // The frame's line beside the title at either end.
  const int l_nMargin = 8;
  wxSize l_cMin = l_pcBox->GetMinSize();
  // The title's width plus a margin at both ends is the lower limit: a title of 120 pixels asks
  // for at least 120 + 2 * 8 = 136.
  l_cMin.x = std::max(l_cMin.x, l_pcBox->GetTextExtent(p_sTitle).x + 2 * l_nMargin);
  l_pcSection->SetMinSize(l_cMin);
  return l_pcSection;
}

// The section of one class: opened at its first marked prototype attribute, one box for that
// and every further marked one. A changed box reaches the same-named attribute of every
// element; nodes and metadata are redrawn. Whether a drawing of one was shown otherwise before.
template <class CLASS>
void AddClassSection(KR_DLG_GraphProperties* p_pcDlg, CLASS* p_pcClass) {
  if (!p_pcClass->GetPrototype()) return;
  wxStaticBoxSizer* l_pcSection = nullptr;
  for (KR_DS_Attribute* l_pcAttr : *p_pcClass->GetPrototype()->GetAttributes()) {
    if (!l_pcAttr->GetGlobalShow()) continue;
    // The section is opened only when a marked attribute turns up, so a class without one leaves
    // no empty frame in the grid.
    if (!l_pcSection) l_pcSection = p_pcDlg->AddSection(p_pcClass->GetDisplayName());
    // The callback runs when OK is handled, long after this function has returned. It keeps the
    // class pointer by value, so the class must live as long as the dialog.
    p_pcDlg->AddFlagLine(l_pcSection, l_pcAttr, [p_pcClass](KR_DS_Attribute* p_pcProto, bool p_bShow) {
      bool l_bChanged = false;
      for (auto* l_pcElement : *p_pcClass->GetElements()) {
        // Elements are matched by attribute name; one that lacks the attribute is passed over.
        if (KR_DS_Attribute* l_pcOwn = l_pcElement->GetAttribute(p_pcProto->GetName())) {
          for (KR_Graphic* l_pcGraphic : *l_pcOwn->GetGraphics())
            if (l_pcGraphic->GetShow() != p_bShow) l_bChanged = true;
          // The graphics have to be compared before this call, as afterwards the former state
          // could no longer be told from the new one.
          l_pcOwn->SetShow(p_bShow);
        }
        if (CLASS::UpdateAfterShowFlags()) l_pcElement->Update(true);
      }
      return l_bChanged;
    });
  }
}
}  // namespace

KR_DLG_GraphProperties::KR_DLG_GraphProperties(wxWindow* p_pcParent, KR_DS_Graph* p_pcGraph,
                                               const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP),
      m_pcGraph(p_pcGraph) {
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  // The grid must exist before ShowGraphAttributes runs, since AddSection returns null without it.
  // The buttons are added after the sections and so stand below them.
  m_pcGrid = new wxGridBagSizer(0, 0);
  l_pcSizer->Add(m_pcGrid, 1, wxEXPAND | wxALL, 5);
  SetSizer(l_pcSizer);
  if (m_pcGraph) ShowGraphAttributes();
  l_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  l_pcSizer->Fit(this);
  Layout();
  Centre(wxBOTH);
}

bool KR_DLG_GraphProperties::ShowGraphAttributes() {
  if (!m_pcGraph) return false;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree()) AddClassSection(this, l_pcClass);
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) AddClassSection(this, l_pcClass);
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses())
    if (l_pcClass->GetShowInElementTree()) AddClassSection(this, l_pcClass);
  return true;
}

wxStaticBoxSizer* KR_DLG_GraphProperties::AddSection(const wxString& p_sTitle) {
  if (!m_pcGrid) return nullptr;
  wxStaticBoxSizer* l_pcSection = NewSection(this, p_sTitle);
  // Cells fill row by row, five to a row: the section with index 7 lands in row 7 / 5 = 1, column
  // 7 % 5 = 2.
  m_pcGrid->Add(l_pcSection, wxGBPosition(m_nSections / 5, m_nSections % 5), wxGBSpan(1, 1),
                wxEXPAND | wxALL, 5);
  ++m_nSections;
  return l_pcSection;
}

wxCheckBox* KR_DLG_GraphProperties::AddFlagLine(wxSizer* p_pcSizer, const wxString& p_sLabel,
                                                bool p_bState) {
  if (!p_pcSizer) return nullptr;
  wxWindow* l_pcParent = this;
  // Controls inside a static box sizer should be children of its box; for any other sizer the
  // dialog itself is the parent.
  if (auto* l_pcSection = dynamic_cast<wxStaticBoxSizer*>(p_pcSizer))
    l_pcParent = l_pcSection->GetStaticBox();
  auto* l_pcBox = new wxCheckBox(l_pcParent, wxID_ANY, p_sLabel);
  l_pcBox->SetValue(p_bState);
  p_pcSizer->Add(l_pcBox, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
  return l_pcBox;
}

bool KR_DLG_GraphProperties::AddFlagLine(wxSizer* p_pcSizer, KR_DS_Attribute* p_pcAttr,
                                         std::function<bool(KR_DS_Attribute*, bool)> p_fCopy) {
  if (!p_pcSizer || !p_pcAttr) return false;
  const bool l_bShown = p_pcAttr->GetShowFlag();
  wxCheckBox* l_pcBox = AddFlagLine(p_pcSizer, p_pcAttr->GetName(), l_bShown);
  if (!l_pcBox) return false;
  // The order is the map's size before the new key goes in, which relies on assignment evaluating
  // its right side first (C++17). The lines thus get 0, 1, 2 and so on, and GetFlagLines uses
  // these numbers as indexes.
  m_mFlagLines[l_pcBox] = FlagLine{p_pcAttr, l_bShown, std::move(p_fCopy), m_mFlagLines.size()};
  return true;
}

namespace {
// A missing graph or net class gives default flags, so callers need no null checks of their own.
KR_DS_NetclassFlags FlagsOf(KR_DS_Graph* p_pcGraph) {
  return p_pcGraph && p_pcGraph->GetNetclass() ? p_pcGraph->GetNetclass()->GetFlags()
                                               : KR_DS_NetclassFlags();
}
}  // namespace

std::vector<wxString> KR_DLG_GraphProperties::DotEdgeclasses(const KR_DS_NetclassFlags& p_cFlags) {
  if (!p_cFlags.m_bColored) return {};
  // Continuous nets have no equal and reset arcs.
  if (p_cFlags.m_nSimulations == KR_DS_SIMULATION_CONTINUOUS)
    return {KR_DS_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_READ_EDGE, KR_DS_MODIFIER_EDGE};
  return {KR_DS_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_EQUAL_EDGE, KR_DS_RESET_EDGE,
          KR_DS_READ_EDGE, KR_DS_MODIFIER_EDGE};
}

bool KR_DLG_GraphProperties::ShowDotExpression() {
  if (!m_pcGrid || !FlagsOf(m_pcGraph).m_bColored) return false;
  wxStaticBoxSizer* l_pcSection = NewSection(this, wxT("ColorPN-Specific"));
  m_pcGrid->Add(l_pcSection, wxGBPosition(m_nSections / 5, m_nSections % 5), wxGBSpan(1, 1),
                wxEXPAND | wxALL, 5);
  // This overload does not register the box in m_mFlagLines, so OnDlgOk passes it by and only
  // SwitchDot reads it.
  m_pcDotBox = AddFlagLine(l_pcSection, wxT("Show Dot Expressions"), false);
  return true;
}

bool KR_DLG_GraphProperties::SwitchDot() {
  if (!m_pcDotBox) return false;
  const KR_DS_NetclassFlags l_cFlags = FlagsOf(m_pcGraph);
  if (!l_cFlags.m_bColored) return false;
  const bool l_bShow = m_pcDotBox->GetValue();
  // SetEdgeShow ignores names the graph has no arc class for, so the list may name more classes
  // than the net holds.
  for (const wxString& l_sClass : DotEdgeclasses(l_cFlags)) SetEdgeShow(l_sClass, l_bShow);
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Modify(true);
  return true;
}

void KR_DLG_GraphProperties::SetEdgeShow(const wxString& p_sEdgeclass, bool p_bShow) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetEdgeclass(p_sEdgeclass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
    l_pcEdge->Update(true);
    KR_DS_Attribute* l_pcInscription = l_pcEdge->GetAttribute(KR_DS_CPN_INSCRIPTION);
    // An arc without inscription has had its one update above; the others are updated again once
    // their inscription graphics have changed.
    if (!l_pcInscription) continue;
    for (KR_Graphic* l_pcGraphic : *l_pcInscription->GetGraphics()) {
      l_pcGraphic->SetShow(p_bShow);
      l_pcGraphic->Update(true);
    }
    l_pcEdge->Update(true);
  }
}

std::vector<std::pair<wxCheckBox*, KR_DS_Attribute*>> KR_DLG_GraphProperties::GetFlagLines() const {
  // The map is sorted by pointer, so each line is put at its stored order. The vector is sized
  // first because lines arrive in arbitrary sequence.
  std::vector<std::pair<wxCheckBox*, KR_DS_Attribute*>> l_v(m_mFlagLines.size());
  for (const auto& l_rLine : m_mFlagLines)
    l_v[l_rLine.second.m_nOrder] = {l_rLine.first, l_rLine.second.m_pcAttr};
  return l_v;
}

void KR_DLG_GraphProperties::OnDlgOk(wxCommandEvent& p_cEvent) {
  for (auto& l_rLine : m_mFlagLines) {
    if (!l_rLine.first || !l_rLine.second.m_pcAttr) continue;
    const bool l_bShow = l_rLine.first->GetValue();
    // Only what the user changed: an untouched box would otherwise undo the show settings made
    // per element.
    if (l_bShow == l_rLine.second.m_bInitial) continue;
    l_rLine.second.m_pcAttr->SetShow(l_bShow);
    // The callback is optional and is called for each changed line, even when m_bChanged is
    // already set, because it does the copying. A change to the prototype alone does not set
    // m_bChanged.
    if (l_rLine.second.m_fCopy && l_rLine.second.m_fCopy(l_rLine.second.m_pcAttr, l_bShow)) m_bChanged = true;
  }
  // Skipping passes the event on to wxDialog, whose own handler closes the dialog.
  p_cEvent.Skip();
}

void KR_DLG_GraphProperties::OnDlgCancel(wxCommandEvent& p_cEvent) { p_cEvent.Skip(); }
