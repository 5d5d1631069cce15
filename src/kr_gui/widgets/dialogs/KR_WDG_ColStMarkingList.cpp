/*
 * Edits, checks and stores the initial marking of coloured places through a grid that stands for
 * the place's table. On OK, CheckBeforeOk runs first; OnDlgOk then writes the tables, works out
 * each total and recolours the places. Totals and checks evaluate what the place has stored, not
 * the grid, so the tables must be written before a total is computed, and typed text is checked by
 * writing it for a moment through CheckAsTyped. The edited attributes sit in m_tlAttributes: with
 * m_bMultiple set, typed cells go to each of them, otherwise the first one's table is written
 * whole.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"

#include <wx/brush.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetOverview.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

using namespace KR_WDG_GridModel;

namespace {

// A node without the attribute gives an empty string, so the log text of WriteTotal can still be
// put together. The node itself must not be null.
wxString NameOf(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

// Three rows of two buttons. "Show marking" and "Colorset overview" use this class's own window
// ids, offsets 6 and 7 of the widget's block, and bring their handlers along; the other four use
// inherited ids and pass no handler here.
void KR_WDG_ColStMarkingList::AddButtonRows(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRows = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRows, AddId(), wxT("Add marking"));
  AddButton(p_pcPage, l_pcRows, DeleteId(), wxT("Delete marking"));
  p_pcPage->AddControl(l_pcRows, 0, wxEXPAND, 0);
  auto* l_pcChecks = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcChecks, ShowMarkingId(), wxT("Show marking"), [this]() { OnShowMarking(); });
  AddButton(p_pcPage, l_pcChecks, CheckId(), wxT("Check marking"));
  p_pcPage->AddControl(l_pcChecks, 0, wxEXPAND, 0);
  auto* l_pcOverviews = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcOverviews, ColorsetOverviewId(), wxT("Colorset overview"), [this]() { OnImport(); });
  AddButton(p_pcPage, l_pcOverviews, OverviewId(), wxT("Marking overview"));
  p_pcPage->AddControl(l_pcOverviews, 0, wxEXPAND, 0);
}

// Goes by the first attribute's place, also when several are selected. Without a place the answer
// is false, which makes OnShowMarking count in whole numbers.
bool KR_WDG_ColStMarkingList::IsContinuous() const {
  KR_DS_Node* l_pcPlace = m_tlAttributes.empty() ? nullptr : OwnerNode(m_tlAttributes.front());
  return l_pcPlace && l_pcPlace->GetNodeclass() &&
         l_pcPlace->GetNodeclass()->GetName() == KR_DS_CONTINUOUS_PLACE;
}

// With several places selected the grid shows the first one's table; SaveData later spreads the
// typed cells from it to the others.
bool KR_WDG_ColStMarkingList::LoadData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  return LoadWholeTable(dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front()), false);
}

// Uses a fresh checker on each call. The graph has to be set before Initialize, and PlaceTotal
// runs only once Initialize has succeeded.
bool KR_WDG_ColStMarkingList::ComputeTotal(KR_DS_Node* p_pcPlace, wxString* p_psTotal) {
  if (!p_pcPlace) return false;
  KR_CPN_SyntaxChecking l_cChecker;
  KR_ElementClass* l_pcClass = p_pcPlace->GetClassObject();
  l_cChecker.SetGraph(l_pcClass ? l_pcClass->GetParentGraph() : nullptr);
  return l_cChecker.Initialize() && l_cChecker.PlaceTotal(p_pcPlace, p_psTotal);
}

// The place's table must be stored before this is called, since the total comes from the place and
// not from the grid.
bool KR_WDG_ColStMarkingList::WriteTotal(KR_DS_Node* p_pcPlace) {
  wxString l_sTotal;
  if (!ComputeTotal(p_pcPlace, &l_sTotal)) {
    KR_LOGERROR_(wxT("The marking of the place ") + NameOf(p_pcPlace) +
                 wxT(" cannot be evaluated; its \"Marking\" keeps the value it had."));
    return false;
  }
  return SetTotal(p_pcPlace, l_sTotal);
}

// True means that the place has an attribute list; it does not tell whether a "Marking" was among
// the attributes.
bool KR_WDG_ColStMarkingList::SetTotal(KR_DS_Node* p_pcPlace, const wxString& p_sTotal) {
  KR_AttributeList* l_plAttributes = p_pcPlace ? p_pcPlace->GetAttributes() : nullptr;
  if (!l_plAttributes) return false;
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes)
    if (l_pcAttr->GetName() == wxT("Marking")) l_pcAttr->SetValueString(p_sTotal, true);
  return true;
}

// An attribute without an owning place takes the fallback too: ComputeTotal returns false for
// null, and the stored text is shown.
wxString KR_WDG_ColStMarkingList::ShownTotal(KR_DS_Attribute* p_pcMarking) {
  wxString l_sTotal;
  if (ComputeTotal(OwnerNode(p_pcMarking), &l_sTotal)) return l_sTotal;
  return p_pcMarking->GetValueString();
}

bool KR_WDG_ColStMarkingList::SaveData() {
  // Text in a cell still being edited is not yet in the grid's table, so it is committed before
  // anything is read.
  CommitEditor(m_pcGrid);
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  if (!OwnerNode(m_tlAttributes.front())) return false;
  // Every table first: a place whose marking does not evaluate must not cost the others
  // what was typed for them.
  if (m_bMultiple)
    WriteCells(m_pcGrid, m_tlAttributes, true);
  else if (!SaveWholeTable())
    return false;
  // One failure does not end the loop. With three places of which the second does not evaluate,
  // the first and third still get their totals, and the result is false.
  bool l_bAll = true;
  for (KR_DS_Attribute* l_pcAttr : m_bMultiple ? m_tlAttributes : KR_AttributeList{m_tlAttributes.front()})
    if (KR_DS_Node* l_pcPlace = OwnerNode(l_pcAttr))
      if (!WriteTotal(l_pcPlace)) l_bAll = false;
  return l_bAll;
}

bool KR_WDG_ColStMarkingList::OnDlgOk() {
  if (m_pcGrid) {
    SaveData();
    UpdatePlaceColor();
  }
  // The base comes last because it resets m_bMultiple, which SaveData and UpdatePlaceColor both
  // read to choose between all places and the first.
  return KR_WDG_DialogBase::OnDlgOk();
}

KR_DS_TextAttribute* KR_WDG_ColStMarkingList::GetNameAttibute() {
  KR_DS_Node* l_pcPlace = m_tlAttributes.empty() ? nullptr : OwnerNode(m_tlAttributes.front());
  return l_pcPlace ? dynamic_cast<KR_DS_TextAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)) : nullptr;
}

// Finds the row of the place's colour set by name, first among the simple sets and then among the
// compound ones, and turns its colour cell into a brush for each graphic of the place. The
// attribute list must not be empty here.
void KR_WDG_ColStMarkingList::UpdatePlaceColor() {
  for (KR_DS_Attribute* l_pcAttr : m_bMultiple ? m_tlAttributes : KR_AttributeList{m_tlAttributes.front()}) {
    KR_DS_Node* l_pcPlace = OwnerNode(l_pcAttr);
    if (!l_pcPlace) continue;
    auto* l_pcSet = dynamic_cast<KR_DS_TextAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME));
    if (!l_pcSet) continue;
    const wxString l_sSet = l_pcSet->GetValueString();
    KR_DS_Graph* l_pcGraph = OwnerGraph(l_pcAttr);
    // Simple sets keep their place colour in column 3 and "Show" in 4, compound ones in 4 and 5;
    // alias sets have none.
    const struct {
      const wxString* m_psClass;
      const wxChar* m_pchTable;
      // The column of the place colour; "Show" is read from the column right after it.
      unsigned m_nColour;
    } l_aSets[] = {{&KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"), 3},
                   {&KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"), 4}};
    wxString l_sColour;
    bool l_bFound = false;
    for (const auto& l_rSets : l_aSets) {
      KR_DS_ColListAttribute* l_pcTable = l_pcGraph ? l_pcGraph->GetFirstTable(*l_rSets.m_psClass, l_rSets.m_pchTable) : nullptr;
      if (!l_pcTable) continue;
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount() && !l_bFound; ++l_nRow) {
        // Column 0 holds the set's name. The first match ends the search, so a simple set wins
        // over a compound one of the same name.
        if (l_pcTable->GetCell(l_nRow, 0) != l_sSet) continue;
        l_bFound = true;
        // An empty "Show" cell means white. For a simple set, column 4 decides and column 3 gives
        // the colour; for a compound set it is columns 5 and 4.
        l_sColour = l_pcTable->GetCell(l_nRow, l_rSets.m_nColour + 1).empty()
                        ? wxString(wxT("white"))
                        : l_pcTable->GetCell(l_nRow, l_rSets.m_nColour);
      }
      if (l_bFound) break;
    }
    if (!l_bFound) continue;
    wxColour l_cColour(l_sColour);
    // A text that wxWidgets does not recognise as a colour leaves the place's brushes as they are.
    if (!l_cColour.IsOk()) continue;
    for (KR_Graphic* l_pcGraphic : *l_pcPlace->GetGraphics()) {
      // The old brush's style is carried over, so a hatched graphic stays hatched and only its
      // colour changes. The new brush belongs to the shared brush list and must not be deleted by
      // the graphic.
      const wxBrush* l_pcOld = l_pcGraphic->GetBrush();
      const wxBrush* l_pcBrush =
          wxTheBrushList->FindOrCreateBrush(l_cColour, l_pcOld ? l_pcOld->GetStyle() : wxBRUSHSTYLE_SOLID);
      l_pcGraphic->SetBrush(l_pcBrush);
      l_pcGraphic->SetBrushSet(l_pcBrush != nullptr);
      l_pcGraphic->Update(true);
    }
  }
}

// The set merges overlapping blocks and sorts the rows: blocks 1 to 3 and 2 to 5 give 1, 2, 3, 4,
// 5. Each row must appear once, because OnDelete removes one row per entry. A cursor without a
// selection gives an empty list.
std::vector<int> KR_WDG_ColStMarkingList::RowsToDelete() const {
  std::set<int> l_sRows;
  for (const wxGridBlockCoords& l_rBlock : m_pcGrid->GetSelectedBlocks())
    for (int l_nRow = l_rBlock.GetTopRow(); l_nRow <= l_rBlock.GetBottomRow(); ++l_nRow)
      if (l_nRow >= 0 && l_nRow < m_pcGrid->GetNumberRows()) l_sRows.insert(l_nRow);
  return std::vector<int>(l_sRows.begin(), l_sRows.end());
}

void KR_WDG_ColStMarkingList::OnDelete(wxCommandEvent&) {
  if (!m_pcGrid) return;
  const std::vector<int> l_vRows = RowsToDelete();
  if (l_vRows.empty()) return;
  // Batching holds back repainting until the matching EndBatch. Of rows 1 and 3, row 3 goes first;
  // taking row 1 first would turn row 3 into row 2. The place's table keeps its rows until
  // SaveData.
  m_pcGrid->BeginBatch();
  // From the bottom, so that the rows still to go keep their numbers.
  for (auto l_it = l_vRows.rbegin(); l_it != l_vRows.rend(); ++l_it) m_pcGrid->DeleteRows(*l_it, 1);
  m_pcGrid->EndBatch();
}

// Keeps "could not be checked" apart from "wrong": a missing place or declarations that do not
// initialise give CHECK_UNCHECKED, and only a marking that fails to evaluate gives CHECK_FAILED.
// CheckBeforeOk depends on this difference.
int KR_WDG_ColStMarkingList::CheckStored() {
  KR_DS_Node* l_pcPlace = m_tlAttributes.empty() ? nullptr : OwnerNode(m_tlAttributes.front());
  if (!l_pcPlace) return CHECK_UNCHECKED;
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(OwnerGraph(m_tlAttributes.front()));
  if (!l_cChecker.Initialize()) return CHECK_UNCHECKED;
  KR_CPN_ColorMarkings l_mMarkings;
  return l_cChecker.ComputeInitialMarking(l_pcPlace, l_mMarkings, true) ? CHECK_PASSED : CHECK_FAILED;
}

int KR_WDG_ColStMarkingList::CheckTyped(bool p_bOnlyChanged) {
  if (!m_pcGrid || m_tlAttributes.empty()) return CHECK_UNCHECKED;
  CommitEditor(m_pcGrid);
  // Holds exactly the attributes that the write step below touches, so that CheckAsTyped knows
  // which tables to put back.
  const KR_AttributeList l_tlChecked = m_bMultiple ? m_tlAttributes : KR_AttributeList{m_tlAttributes.front()};
  // The tables as SaveData writes them; the totals are left alone.
  auto l_fWrite = [&]() {
    if (m_bMultiple)
      WriteCells(m_pcGrid, l_tlChecked, true);
    else
      SaveWholeTable();
  };
  return CheckAsTyped(l_tlChecked, l_fWrite, [this]() { return CheckStored(); }, p_bOnlyChanged, CHECK_UNCHECKED);
}

// Only CHECK_FAILED refuses. A net whose declarations do not initialise gives CHECK_UNCHECKED, so
// its marking can still be stored with OK, whereas OnCheck treats the same outcome as not passed.
bool KR_WDG_ColStMarkingList::CheckBeforeOk() {
  return !RefuseFailedCheck([this]() { return CheckTyped(true) == CHECK_FAILED; }, wxT("Check marking"));
}

void KR_WDG_ColStMarkingList::OnCheck(wxCommandEvent&) {
  // Cleared first, so that after a refusal no success text of an earlier check is left.
  m_sLastTip.Clear();
  // The answer comes over the dialog either way: why the marking is refused, or that it is
  // correct.
  if (RefuseFailedCheck([this]() { return CheckTyped() != CHECK_PASSED; }, wxT("Check marking"))) return;
  m_sLastTip = wxT("The marking definition is correct.");
  KR_MESSAGEBOX(m_sLastTip, wxT("Check marking"), wxOK | wxICON_INFORMATION, m_pcDlg);
}

// Reads the stored marking, so cells typed since the last store do not appear in the list.
void KR_WDG_ColStMarkingList::OnShowMarking() {
  KR_DS_Node* l_pcPlace = m_tlAttributes.empty() ? nullptr : OwnerNode(m_tlAttributes.front());
  if (!l_pcPlace) return;
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(OwnerGraph(m_tlAttributes.front()));
  KR_CPN_ColorMarkings l_mMarkings;
  if (!l_cChecker.Initialize() || !l_cChecker.ComputeInitialMarking(l_pcPlace, l_mMarkings, false)) return;
  // Chooses which multiplicity is read and summed below: the floating-point one for continuous
  // places, the integer one otherwise.
  const bool l_bReal = IsContinuous();
  wxString l_sList = wxT("Color  :  Number\n");
  double l_nReal = 0;
  int64_t l_nWhole = 0;
  // Listed in the colour set's order.
  KR_CPN_ColorSet l_cSet;
  // If the place's colour set cannot be determined, the order is built from an empty colour list.
  const KR_CPN_ColorOrder l_cOrder(l_cChecker.GetPlaceColorSet(l_pcPlace, l_cSet) ? l_cSet.m_vColors
                                                                                 : std::vector<wxString>());
  for (const auto* l_pColour : l_cOrder.Ordered(l_mMarkings)) {
    const auto& l_rColour = *l_pColour;
    if (l_rColour.second.empty()) continue;
    // The first entry of each colour is the one listed and counted.
    const KR_CPN_TokenNum& l_rNumber = l_rColour.second.front();
    if (l_bReal) {
      // Hides colours whose number is zero or mere rounding residue; they still go into the sum.
      // Numbers 2, 0 and 3 give two lines and a total of 5.
      if (l_rNumber.m_doubleMultiplicity >= 1e-14)
        l_sList << l_rColour.first << wxT(" : ") << wxString::Format(wxT("%g"), l_rNumber.m_doubleMultiplicity)
                << wxT("\n");
      l_nReal += l_rNumber.m_doubleMultiplicity;
    } else {
      if (l_rNumber.m_intMultiplicity > 0)
        l_sList << l_rColour.first << wxT(" : ")
                << wxString::Format(wxT("%lld"), static_cast<long long>(l_rNumber.m_intMultiplicity)) << wxT("\n");
      l_nWhole += l_rNumber.m_intMultiplicity;
    }
  }
  // The %g format keeps six significant digits, so a real total of 1234567 reads 1.23457e+06.
  const wxString l_sTotal = l_bReal ? wxString::Format(wxT("%g"), l_nReal)
                                    : wxString::Format(wxT("%lld"), static_cast<long long>(l_nWhole));
  KR_LOGMESSAGE_(wxT("There are ") + l_sTotal + wxT(" tokens, which are as follows:\n") + l_sList);
}

void KR_WDG_ColStMarkingList::OnImport() {
  auto* l_pcOverview = new KR_DLG_ColorSetOverview(nullptr, wxT("Colorsets Overview"), wxDEFAULT_DIALOG_STYLE);
  wxString l_sChosen;
  if (l_pcOverview->ShowModal() == wxID_OK) l_sChosen = l_pcOverview->GetReturnText();
  // The chosen name has to be read before this, as the dialog must not be used after Destroy.
  l_pcOverview->Destroy();
  if (!m_pcDlg) return;
  // A single-line field named like the page takes the chosen name; the coloured classes show
  // the colour set by a choice, so there the overview only informs.
  for (KR_WDG_DialogBase* l_pcWidget : m_pcDlg->GetWidgets()) {
    auto* l_pcText = dynamic_cast<KR_WDG_DialogText*>(l_pcWidget);
    if (!l_pcText || l_pcText->GetName() != wxT("Markings") || l_pcText->GetTextControls().empty()) continue;
    l_pcText->GetTextControls().front()->SetValue(l_sChosen);
  }
}

// After the overview's OK the grid is loaded anew, and cells typed here but not yet stored give
// way to the stored ones. After a Cancel the grid keeps them.
void KR_WDG_ColStMarkingList::OnOverview(wxCommandEvent&) {
  KR_DS_Graph* l_pcGraph = m_tlAttributes.empty() ? nullptr : OwnerGraph(m_tlAttributes.front());
  if (!l_pcGraph) return;
  auto* l_pcOverview =
      new KR_DLG_ColStMarkingOverview(m_pcDlg, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, l_pcGraph);
  // The overview rewrites the tables of every place; this grid shows them afresh.
  if (ShowStoring(l_pcOverview, m_pcDlg) && m_pcGrid) LoadData();
}
