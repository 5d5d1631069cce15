/*
 * Turns the dialog's controls into search criteria, lets KR_DS_NodeSearch do the scan and collects
 * the graphics it finds in one list with a current index. First starts a scan and takes one hit;
 * Next walks the hits already known and scans on only past the last; Prev walks back; All collects
 * every hit at once. ShowFound brings the hit at the current index into view, so each handler sets
 * that index before calling it. The hits are plain pointers into a net that can be edited
 * meanwhile, so Next and Prev first drop those no longer found in the net.
 */
#include "kr_gui/dialogs/KR_DLG_SearchId.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <unordered_set>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

wxBEGIN_EVENT_TABLE(KR_DLG_SearchId, wxDialog)
  EVT_RADIOBOX(KR_DLG_SearchId::ID_KIND, KR_DLG_SearchId::OnChangedSelect)
  EVT_BUTTON(wxID_OK, KR_DLG_SearchId::OnDlgOk)
  EVT_BUTTON(KR_DLG_SearchId::ID_FIRST, KR_DLG_SearchId::OnFind)
  EVT_BUTTON(KR_DLG_SearchId::ID_NEXT, KR_DLG_SearchId::OnNext)
  EVT_BUTTON(KR_DLG_SearchId::ID_PREV, KR_DLG_SearchId::OnPrev)
  EVT_BUTTON(KR_DLG_SearchId::ID_ALL, KR_DLG_SearchId::OnAll)
wxEND_EVENT_TABLE()

KR_DLG_SearchId::KR_DLG_SearchId(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                 const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxRESIZE_BORDER),
      m_sBaseTitle(p_sTitle),
      m_pcGraph(p_pcGraph),
      m_cSearch(p_pcGraph) {
  auto* l_pcTop = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
  wxArrayString l_asKinds;
  l_asKinds.Add(wxT("Name"));
  l_asKinds.Add(wxT("ID"));
  // The order of the entries matters: StartSearch casts the selected index straight to
  // KR_DS_NodeSearch::Kind. The optional entry comes last, so its absence does not shift the
  // others.
  if (m_cSearch.HasConstants()) l_asKinds.Add(wxT("Constants"));
  m_pcKindBox = new wxRadioBox(this, ID_KIND, wxT("Search"), wxDefaultPosition, wxDefaultSize,
                               l_asKinds, 1, wxRA_SPECIFY_COLS);
  l_pcLeft->Add(m_pcKindBox, 0, wxALL | wxEXPAND, 5);
  auto* l_pcFlags = new wxBoxSizer(wxHORIZONTAL);
  m_pcExact = new wxCheckBox(this, wxID_ANY, wxT("exact name"));
  m_pcInvert = new wxCheckBox(this, wxID_ANY, wxT("invert"));
  l_pcFlags->Add(m_pcExact, 0, wxALL, 5);
  l_pcFlags->Add(m_pcInvert, 0, wxALL, 5);
  l_pcLeft->Add(l_pcFlags, 0);
  m_pcId = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 0, 2147483647, 0);
  l_pcLeft->Add(m_pcId, 0, wxALL | wxEXPAND, 5);
  m_pcText = new wxTextCtrl(this, wxID_ANY);
  l_pcLeft->Add(m_pcText, 0, wxALL | wxEXPAND, 5);
  const std::vector<wxString> l_vClasses = m_cSearch.GetClasses();
  // Without classes the class box and the Next and Prev buttons are never made and their pointers
  // stay null, which is why EnableSteps, OnChangedSelect and StartSearch test them.
  if (l_vClasses.empty()) {
    l_pcLeft->Add(new wxStaticText(this, wxID_ANY, wxT("No nodes with IDs!")), 0, wxALL, 5);
  } else {
    wxArrayString l_asClasses;
    for (const wxString& l_sClass : l_vClasses) l_asClasses.Add(l_sClass);
    m_pcClassBox = new wxRadioBox(this, wxID_ANY, wxT("Nodeclass"), wxDefaultPosition,
                                  wxDefaultSize, l_asClasses, 1, wxRA_SPECIFY_COLS);
    l_pcLeft->Add(m_pcClassBox, 0, wxALL | wxEXPAND, 5);
    l_pcRight->Add(new wxButton(this, ID_FIRST, wxT("&First")), 0, wxALL, 5);
    m_pcNext = new wxButton(this, ID_NEXT, wxT("&Next"));
    m_pcPrev = new wxButton(this, ID_PREV, wxT("&Prev"));
    l_pcRight->Add(m_pcNext, 0, wxALL, 5);
    l_pcRight->Add(m_pcPrev, 0, wxALL, 5);
    l_pcRight->Add(new wxButton(this, ID_ALL, wxT("&All")), 0, wxALL, 5);
    EnableSteps(false, false);
  }
  l_pcRight->Add(new wxButton(this, wxID_OK, wxT("&Close")), 0, wxALL, 5);
  l_pcTop->Add(l_pcLeft, 1, wxEXPAND);
  l_pcTop->Add(l_pcRight, 0);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
  // Hidden only after the fit, so that the fitted size includes the ID entry, which
  // OnChangedSelect shows in exchange for the name controls.
  m_pcId->Hide();
}

KR_DLG_SearchId::~KR_DLG_SearchId() { m_vHits.clear(); }

void KR_DLG_SearchId::SetTitlePrefix(const wxString& p_sPrefix) {
  m_sTitlePrefix = p_sPrefix;
  SetTitle(m_sTitlePrefix + m_sBaseTitle);
}

void KR_DLG_SearchId::EnableSteps(bool p_bNext, bool p_bPrev) {
  if (m_pcNext) m_pcNext->Enable(p_bNext);
  if (m_pcPrev) m_pcPrev->Enable(p_bPrev);
}

// Deselecting reads every hit, so it needs hits whose graphics still exist. With false the
// pointers are dropped untouched, as ShowFound needs when the current hit has left the net.
void KR_DLG_SearchId::ClearHits(bool p_bDeselect) {
  if (p_bDeselect)
    for (KR_Graphic* l_pcGraphic : m_vHits)
      if (wxShape* l_pcShape = l_pcGraphic->GetPrimitive())
        if (l_pcShape->Selected()) l_pcShape->Select(false, nullptr);
  m_vHits.clear();
  m_nCurrent = 0;
}

void KR_DLG_SearchId::OnChangedSelect(wxCommandEvent&) {
  const wxString l_sKind = m_pcKindBox->GetStringSelection();
  // m_sKind changes only when a search starts. Choosing another kind drops the hits, and switching
  // back does not restore them: a new First or All is needed.
  if (l_sKind != m_sKind) {
    ClearHits(true);
    EnableSteps(false, false);
  }
  const bool l_bId = l_sKind == wxT("ID");
  m_pcId->Show(l_bId);
  m_pcText->Show(!l_bId);
  m_pcExact->Show(!l_bId);
  m_pcInvert->Show(!l_bId);
  // A search for constants is not limited to a node class, so the class choice is hidden for it.
  if (m_pcClassBox) m_pcClassBox->Show(l_sKind != wxT("Constants"));
  (l_bId ? static_cast<wxWindow*>(m_pcId) : m_pcText)->Refresh();
}

void KR_DLG_SearchId::OnDlgOk(wxCommandEvent&) { Show(false); }

// Reads every control whatever the kind. It only prepares the scan: hits come from the later
// FindNext or FindAll. A refusal by the search is copied into the dialog's own last error as well
// as shown.
bool KR_DLG_SearchId::StartSearch() {
  if (!m_pcClassBox) return false;
  KR_DS_NodeSearch::Criteria l_cCriteria;
  m_sKind = m_pcKindBox->GetStringSelection();
  l_cCriteria.m_eKind = static_cast<KR_DS_NodeSearch::Kind>(m_pcKindBox->GetSelection());
  l_cCriteria.m_nId = m_pcId->GetValue();
  l_cCriteria.m_sText = m_pcText->GetValue();
  l_cCriteria.m_sClass = m_pcClassBox->GetStringSelection();
  m_cSearch.SetExact(m_pcExact->GetValue());
  m_cSearch.SetInvert(m_pcInvert->GetValue());
  if (m_cSearch.Start(l_cCriteria)) return true;
  SetLastError(m_cSearch.GetLastError());
  KR_MESSAGEBOX(m_cSearch.GetLastError(), wxT("Search"), wxOK | wxICON_ERROR);
  return false;
}

bool KR_DLG_SearchId::FindNext() {
  // The check boxes count at every comparison, also for what Next still scans.
  m_cSearch.SetExact(m_pcExact->GetValue());
  m_cSearch.SetInvert(m_pcInvert->GetValue());
  // The scan appends to the hits, so the old size is the index of the first new one: with 3 hits
  // known, a fourth is stored at 3 and becomes current. When nothing is found the index stays as
  // it was.
  const size_t l_nBefore = m_vHits.size();
  if (!m_cSearch.FindNext(&m_vHits)) return false;
  m_nCurrent = l_nBefore;
  return true;
}

void KR_DLG_SearchId::NotFound() {
  EnableSteps(false, false);
  KR_MESSAGEBOX(m_sKind == wxT("Constants") ? wxT("Constant not found") : wxT("Node not found"),
                wxT("Search"), wxOK | wxICON_INFORMATION);
}

void KR_DLG_SearchId::OnFind(wxCommandEvent&) {
  // No deselecting is needed here, since ShowFound clears the selection of the view it shows
  // before it selects the new hit.
  ClearHits(false);
  if (!StartSearch()) {
    EnableSteps(false, false);
    return;
  }
  if (FindNext())
    ShowFound(false);
  else
    NotFound();
}

void KR_DLG_SearchId::OnNext(wxCommandEvent&) {
  PruneHits();
  // With 3 hits and index 1 this moves to 2 and shows it. From 2 it moves to 3, one past the last,
  // and the scan goes on below. The first test keeps an index already past the end from growing
  // further.
  if (m_nCurrent < m_vHits.size() && ++m_nCurrent < m_vHits.size()) {
    ShowFound(false);
    return;
  }
  // Set before the scan: if it finds nothing, Next stays off and Prev on; if it finds a hit,
  // ShowFound sets both again.
  EnableSteps(false, true);
  if (FindNext()) ShowFound(false);
}

void KR_DLG_SearchId::OnPrev(wxCommandEvent&) {
  PruneHits();
  if (m_vHits.empty()) return;
  // Past the end, the last hit is the one shown before, so the index goes to it first and then one
  // back: with 3 hits, 3 becomes 2 and then 1. At index 0 the first hit is shown again.
  if (m_nCurrent >= m_vHits.size()) m_nCurrent = m_vHits.size() - 1;
  if (m_nCurrent > 0) --m_nCurrent;
  ShowFound(false);
}

void KR_DLG_SearchId::OnAll(wxCommandEvent&) {
  EnableSteps(false, false);
  wxBusyInfo l_cBusy(wxT("Please wait, searching..."));
  ClearHits(true);
  if (!StartSearch()) return;
  m_cSearch.SetExact(m_pcExact->GetValue());
  m_cSearch.SetInvert(m_pcInvert->GetValue());
  m_cSearch.FindAll(&m_vHits);
  // The member itself is the loop counter because ShowFound reads it. Select-only mode keeps the
  // earlier hits selected and skips the search of the whole net for each hit just found. The index
  // ends one past the last, so Next scans on and Prev goes to the last hit but one.
  for (m_nCurrent = 0; m_nCurrent < m_vHits.size(); ++m_nCurrent) ShowFound(true);
  if (m_vHits.empty()) NotFound();
}

KR_MDI_View* KR_DLG_SearchId::FindView(unsigned p_nNet) const {
  // Subnet documents belong to their net's document, not to the document manager.
  KR_MDI_Doc* l_pcRoot = KR_MDI_Doc::FindDocument(m_pcGraph);
  if (!l_pcRoot) return nullptr;
  std::vector<KR_MDI_Doc*> l_vDocs = {l_pcRoot};
  for (KR_MDI_Doc* l_pcSub : l_pcRoot->GetCoarseDocs()) l_vDocs.push_back(l_pcSub);
  for (KR_MDI_Doc* l_pcDoc : l_vDocs)
    for (wxView* l_pcView : l_pcDoc->GetViewsVector()) {
      auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView);
      if (l_pcNetView && l_pcNetView->GetNetnumber() == p_nNet) return l_pcNetView;
    }
  return nullptr;
}

// Compares pointers only and never reads through a hit, since its graphic may be gone. The net is
// walked once into a set, so that each hit then costs one lookup.
void KR_DLG_SearchId::PruneHits() {
  if (m_vHits.empty() || !m_pcGraph) return;
  std::unordered_set<KR_Graphic*> l_sLive;
  auto l_fAdd = [&l_sLive](KR_Data* p_pcElement) {
    for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) l_sLive.insert(l_pcGraphic);
  };
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_fAdd(l_pcNode);
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) l_fAdd(l_pcEdge);
  std::vector<KR_Graphic*> l_vKept;
  // A separate copy, because the loop compares against the old index. With hits A, B, C, D and
  // index 2, deleting A gives B, C, D and index 1, still C. If the current hit itself is gone, the
  // index falls on the next one kept, or on the size if none follows.
  size_t l_nCurrent = m_nCurrent;
  for (size_t i = 0; i < m_vHits.size(); ++i) {
    if (l_sLive.count(m_vHits[i]))
      l_vKept.push_back(m_vHits[i]);
    else if (i < m_nCurrent)
      --l_nCurrent;
  }
  m_vHits.swap(l_vKept);
  m_nCurrent = std::min(l_nCurrent, m_vHits.size());
}

// Like PruneHits it only compares addresses, so a pointer to a deleted graphic may be passed in.
// It stops at the first match and builds no set, which suits a single hit.
bool KR_DLG_SearchId::IsLive(KR_Graphic* p_pcGraphic) const {
  if (!m_pcGraph) return false;
  auto l_fHolds = [p_pcGraphic](KR_Data* p_pcElement) {
    for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
      if (l_pcGraphic == p_pcGraphic) return true;
    return false;
  };
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (l_fHolds(l_pcNode)) return true;
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      if (l_fHolds(l_pcEdge)) return true;
  return false;
}

bool KR_DLG_SearchId::ShowFound(bool p_bSelectOnly) {
  KR_CHECK_BOOL((m_nCurrent < m_vHits.size()), return false);
  // The dialog stays open while the net is edited: a hit whose element was deleted since is
  // not touched; the hits are dropped and a new search is needed.
  if (!p_bSelectOnly && !IsLive(m_vHits[m_nCurrent])) {
    ClearHits(false);
    EnableSteps(false, false);
    return false;
  }
  KR_Graphic* l_pcGraphic = m_vHits[m_nCurrent];
  const unsigned l_nNet = l_pcGraphic->GetNetnumber();
  KR_LOGDEBUG_(wxString::Format(wxT("found graphic, netnumber %u"), l_nNet));
  // A net number with a coarse node is a subnet, which is opened through that node; otherwise the
  // root document's views are shown. This comes before FindView, which finds only views that are
  // already open.
  KR_DS_Node* l_pcCoarse = m_pcGraph ? m_pcGraph->GetCoarseNode(l_nNet) : nullptr;
  KR_MDI_Doc* l_pcRoot = KR_MDI_Doc::FindDocument(m_pcGraph);
  if (l_pcCoarse && l_pcCoarse->GetCoarse()) {
    l_pcCoarse->GetCoarse()->Show(true);
  } else {
    KR_LOGDEBUG_(wxString::Format(wxT("GetCoarseNode(%u) returned null"), l_nNet));
    if (l_pcRoot) l_pcRoot->ShowAll();
  }
  KR_MDI_View* l_pcView = FindView(l_nNet);
  KR_GUI_Canvas* l_pcCanvas = l_pcView ? l_pcView->GetCanvas() : nullptr;
  if (p_bSelectOnly) {
    l_pcGraphic->Select(true, nullptr);
  } else if (l_pcView) {
    // Clears the selection in this view alone, so that stepping leaves just the current hit
    // selected there.
    l_pcView->SelectAll(false);
    l_pcGraphic->Select(true, nullptr);
    if (l_pcCanvas) {
      double l_nX = 0, l_nY = 0;
      l_pcGraphic->GetPosXY(&l_nX, &l_nY);
      // The canvas's own scroll unit turns its scroll position into pixels.
      int l_nUnitX = 0, l_nUnitY = 0, l_nStartX = 0, l_nStartY = 0, l_nW = 0, l_nH = 0;
      l_pcCanvas->GetScrollPixelsPerUnit(&l_nUnitX, &l_nUnitY);
      l_pcCanvas->GetViewStart(&l_nStartX, &l_nStartY);
      l_pcCanvas->GetClientSize(&l_nW, &l_nH);
      // The unit is 0 in a direction that does not scroll; 1 keeps the divisions below valid.
      l_nUnitX = std::max(l_nUnitX, 1);
      l_nUnitY = std::max(l_nUnitY, 1);
      const double l_nLeft = double(l_nStartX) * l_nUnitX, l_nTop = double(l_nStartY) * l_nUnitY;
      // A hit whose position is already visible does not move the view. Otherwise its position
      // goes to the middle: with unit 10, width 800 and x 1500, (1500 - 400) / 10 scrolls to 110,
      // so the left edge is at 1100 and the hit 400 from it. Near the border, x 100 gives -30,
      // which is raised to 0.
      if (l_nX < l_nLeft || l_nX > l_nLeft + l_nW || l_nY < l_nTop || l_nY > l_nTop + l_nH)
        l_pcCanvas->Scroll(std::max(0, int((l_nX - l_nW / 2) / l_nUnitX)),
                           std::max(0, int((l_nY - l_nH / 2) / l_nUnitY)));
    }
  }
  if (l_pcCanvas) l_pcCanvas->Refresh(true);
  // Next is enabled even on the last known hit, because the scan may still find more.
  EnableSteps(true, m_nCurrent != 0);
  Raise();
  return true;
}
