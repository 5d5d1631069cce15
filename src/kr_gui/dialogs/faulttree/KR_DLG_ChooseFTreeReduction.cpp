/*
 * Shows numbered reduction candidates, highlights the selected one, lets the user drop some, and
 * applies the rest to the fault tree in one go. The lines in m_asLines mirror the list box and
 * carry the candidate number, by which SearchID leads to the entry in m_mCandidates. Deleting
 * removes just the line; Start narrows the map to the remaining lines before DoReductions changes
 * the graph. Close and Start both take the highlight back and end in Finish, which destroys the
 * dialog, so it must be created with new.
 */
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeReduction.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/cmdproc.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/faulttree/KR_DS_FTreeReductionTransformer.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {
enum { ID_FIRST = 12191, ID_NEXT = 12192, ID_PREV = 12193, ID_LIST = 12194, ID_COLOUR = 12196 };
}  // namespace

KR_DLG_ChooseFTreeReduction::KR_DLG_ChooseFTreeReduction(KR_DS_Graph* p_pcGraph,
                                                         wxWindow* p_pcParent,
                                                         const KR_FTreeCandidates& p_mCandidates,
                                                         const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_mCandidates(p_mCandidates),
      m_pcColourizer(std::make_unique<KR_FTreeNodeColourizer>(p_pcGraph)),
      m_pcGraph(p_pcGraph),
      m_pcDoc(KR_MDI_Doc::FindDocument(p_pcGraph)) {
  InitGUI();
}

KR_DLG_ChooseFTreeReduction::~KR_DLG_ChooseFTreeReduction() { Restore(); }

void KR_DLG_ChooseFTreeReduction::InitGUI() {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcListBox = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(200, 250), 0, nullptr,
                              wxLB_EXTENDED);
  l_pcRow->Add(m_pcListBox, 1, wxEXPAND);
  auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
  // Creates a button, binds it and appends it to the right column, so the order of the calls below
  // is the order on screen. Binding on the button itself lets Delete and Start do with wxID_ANY.
  auto l_fButton = [&](int p_nId, const wxChar* p_pchLabel,
                       void (KR_DLG_ChooseFTreeReduction::*p_pfHandler)(wxCommandEvent&)) {
    auto* l_pcButton = new wxButton(this, p_nId, p_pchLabel);
    l_pcButton->Bind(wxEVT_BUTTON, p_pfHandler, this);
    l_pcRight->Add(l_pcButton, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    return l_pcButton;
  };
  l_fButton(ID_FIRST, wxT("&First"), &KR_DLG_ChooseFTreeReduction::OnFirst);
  m_pcNext = l_fButton(ID_NEXT, wxT("&Next"), &KR_DLG_ChooseFTreeReduction::OnNext);
  m_pcPrev = l_fButton(ID_PREV, wxT("&Prev"), &KR_DLG_ChooseFTreeReduction::OnPrev);
  l_fButton(wxID_ANY, wxT("&Delete"), &KR_DLG_ChooseFTreeReduction::OnDelete);
  auto* l_pcColourRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcColourRow->Add(new wxStaticText(this, wxID_ANY, wxT("Colour:")), 0, wxALIGN_CENTER_VERTICAL);
  m_pcColourPicker = new wxColourPickerCtrl(this, ID_COLOUR, *wxRED);
  l_pcColourRow->Add(m_pcColourPicker, 0, wxLEFT, 5);
  l_pcRight->Add(l_pcColourRow, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  l_fButton(wxID_ANY, wxT("&Start"), &KR_DLG_ChooseFTreeReduction::OnStart);
  l_fButton(wxID_CANCEL, wxT("&Close"), &KR_DLG_ChooseFTreeReduction::OnDlgCancel);
  l_pcRow->Add(l_pcRight, 0);
  m_pcColourPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &KR_DLG_ChooseFTreeReduction::OnColour, this);
  m_pcListBox->Bind(wxEVT_LISTBOX, &KR_DLG_ChooseFTreeReduction::OnKlick, this);
  m_pcNext->Bind(wxEVT_UPDATE_UI, &KR_DLG_ChooseFTreeReduction::OnUpdateUI, this);
  m_pcPrev->Bind(wxEVT_UPDATE_UI, &KR_DLG_ChooseFTreeReduction::OnUpdateUI, this);
  // The close box and Escape close as "&Close" does.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, wxID_CANCEL);
    OnDlgCancel(l_cEvent);
  });
  SetSizerAndFit(l_pcRow);
  Centre(wxBOTH);
  // Needs the list box, and m_bColourMode still off, since Visit would otherwise colour nodes
  // instead of adding lines.
  ReadReductionList();
}

void KR_DLG_ChooseFTreeReduction::ReadReductionList() {
  for (const auto& l_rEntry : m_mCandidates) Visit(l_rEntry.second, l_rEntry.first);
}

bool KR_DLG_ChooseFTreeReduction::Visit(const std::shared_ptr<NodeList>& p_pcCandidate,
                                        long p_nNumber) {
  KR_CHECK_POINTER(p_pcCandidate, return false);
  // Until the first selection a visit adds a line to the list; afterwards OnChoosingReduction has
  // switched the mode and the same call colours the nodes.
  if (!m_bColourMode) {
    m_asLines.Add(wxString::Format(wxT("%ld: %s"), p_nNumber, p_pcCandidate->m_sText));
    // The whole array is set again, so the box and m_asLines keep equal indexes.
    m_pcListBox->Set(m_asLines);
    return true;
  }
  m_lColoured.clear();
  // Nodes an earlier reduction or the user removed are not coloured.
  for (KR_DS_Node* l_pcNode : p_pcCandidate->m_lNodes)
    if (KR_DS_FTreeReductionTransformer::IsInGraph(m_pcGraph, l_pcNode))
      m_lColoured.push_back(l_pcNode);
  m_pcColourizer->ColourNodes(&m_lColoured, m_pcColourPicker->GetColour());
  return true;
}

void KR_DLG_ChooseFTreeReduction::Restore() {
  if (m_pcColourizer) m_pcColourizer->RestoreColours();
  m_lColoured.clear();
}

void KR_DLG_ChooseFTreeReduction::OnChoosingReduction() {
  m_bColourMode = true;
  Restore();
  m_pcListBox->GetSelections(m_anSelection);
  if (m_anSelection.IsEmpty()) return;
  // The line index can not serve as the key once a line was deleted: with the second of three
  // lines gone, index 1 holds "3: ..." and SearchID returns 3.
  auto l_it = m_mCandidates.find(SearchID(m_anSelection[0]));
  if (l_it != m_mCandidates.end()) Visit(l_it->second, l_it->first);
}

// The number is what stands before the first colon, so "12: a: b" gives 12. An index outside the
// lines gives 0.
long KR_DLG_ChooseFTreeReduction::SearchID(int p_nLine) const {
  long l_nNumber = 0;
  if (p_nLine >= 0 && static_cast<size_t>(p_nLine) < m_asLines.size())
    m_asLines[p_nLine].BeforeFirst(':').ToLong(&l_nNumber, 10);
  return l_nNumber;
}

void KR_DLG_ChooseFTreeReduction::Select(int p_nLine) {
  // The list box allows several selected lines, so without this the new line would join the old
  // selection. SetSelection sends no event, hence the direct call of OnChoosingReduction.
  m_pcListBox->DeselectAll();
  m_pcListBox->SetSelection(p_nLine);
  OnChoosingReduction();
}

void KR_DLG_ChooseFTreeReduction::OnFirst(wxCommandEvent&) {
  m_pcListBox->DeselectAll();
  if (!m_asLines.IsEmpty()) Select(0);
}

void KR_DLG_ChooseFTreeReduction::OnNext(wxCommandEvent&) {
  m_pcListBox->GetSelections(m_anSelection);
  // Moves only from a single selected line and stops at the end: with 3 lines, index 1 goes to 2,
  // while index 2 stays because 2 + 1 is not below 3.
  if (m_anSelection.size() == 1 && static_cast<size_t>(m_anSelection[0]) + 1 < m_asLines.size())
    Select(m_anSelection[0] + 1);
}

void KR_DLG_ChooseFTreeReduction::OnPrev(wxCommandEvent&) {
  m_pcListBox->GetSelections(m_anSelection);
  if (m_anSelection.size() == 1 && m_anSelection[0] > 0) Select(m_anSelection[0] - 1);
}

void KR_DLG_ChooseFTreeReduction::OnDelete(wxCommandEvent&) {
  Restore();
  m_pcListBox->GetSelections(m_anSelection);
  if (m_anSelection.IsEmpty()) return;
  // Only the first selected line goes, from the array and the box at the same index, so that the
  // two stay aligned. The candidate itself stays in m_mCandidates until Start.
  m_asLines.RemoveAt(m_anSelection[0]);
  m_pcListBox->Delete(m_anSelection[0]);
}

void KR_DLG_ChooseFTreeReduction::OnColour(wxColourPickerEvent&) {
  m_pcColourPicker->Refresh();
  // OnKlick ignores its event, so an empty one is enough to colour the selection anew.
  wxCommandEvent l_cEvent(wxEVT_LISTBOX, ID_LIST);
  OnKlick(l_cEvent);
}

void KR_DLG_ChooseFTreeReduction::OnKlick(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcListBox, return);
  Restore();
  m_pcListBox->GetSelections(m_anSelection);
  if (!m_anSelection.IsEmpty()) OnChoosingReduction();
}

void KR_DLG_ChooseFTreeReduction::OnUpdateUI(wxUpdateUIEvent& p_cEvent) {
  m_pcListBox->GetSelections(m_anSelection);
  // Without a selection the buttons keep the state they had.
  if (m_anSelection.IsEmpty()) return;
  if (p_cEvent.GetId() == ID_PREV) p_cEvent.Enable(m_anSelection[0] > 0);
  if (p_cEvent.GetId() == ID_NEXT)
    p_cEvent.Enable(static_cast<size_t>(m_anSelection[0]) + 1 < m_asLines.size());
}

void KR_DLG_ChooseFTreeReduction::Finish() {
  // Destroy defers the deletion of a top-level window, so the handler that called Finish can still
  // return through this object.
  Hide();
  // Nothing shows a chooser again: each search makes its own.
  Destroy();
}

void KR_DLG_ChooseFTreeReduction::OnDlgCancel(wxCommandEvent&) {
  Restore();
  if (m_pcColourizer) m_pcColourizer->DiscardOldColours();
  Finish();
}

bool KR_DLG_ChooseFTreeReduction::ExportToExtendedFTreeIsNeeded() const {
  if (!m_pcDoc || !m_pcDoc->GetDocumentTemplate()) return false;
  // A tree whose class has no voting gate (the plain fault tree) can not take one.
  if (!m_pcGraph || m_pcGraph->GetNodeclass(wxT("M-OF-N"))) return false;
  // Looks only at the lines still listed: deleting each one that mentions "M-OF-N" lets Start go
  // ahead on a plain tree.
  for (const wxString& l_sLine : m_asLines)
    if (l_sLine.Contains(wxT("M-OF-N"))) return true;
  return false;
}

void KR_DLG_ChooseFTreeReduction::OnStart(wxCommandEvent&) {
  // The colours go back before any reduction, because afterwards some coloured nodes may be gone
  // from the graph.
  Restore();
  if (m_pcColourizer) m_pcColourizer->DiscardOldColours();
  if (ExportToExtendedFTreeIsNeeded()) {
    KR_MESSAGEBOX(wxT("Reduction(s) use(s) gates which are member of Extended Fault Trees.Please, "
                      "export the Fault Tree to Extended Fault Tree before reducing the graph!"),
                  wxT("Information"), wxOK | wxICON_INFORMATION);
  } else {
    // Has to come first: DoReductions works through m_mCandidates and would otherwise also apply
    // the entries deleted from the list.
    UpdateReductionList();
    DoReductions();
  }
  // The dialog closes even when only the message was shown and nothing was reduced.
  Finish();
}

void KR_DLG_ChooseFTreeReduction::UpdateReductionList() {
  KR_FTreeCandidates l_mListed;
  for (size_t l_nLine = 0; l_nLine < m_asLines.size(); ++l_nLine) {
    auto l_it = m_mCandidates.find(SearchID(static_cast<int>(l_nLine)));
    if (l_it != m_mCandidates.end()) l_mListed[l_it->first] = l_it->second;
  }
  m_mCandidates = l_mListed;
}

// One missing node is enough for false; an empty list counts as present.
bool KR_DLG_ChooseFTreeReduction::ExistenceOfNodes(const std::list<KR_DS_Node*>& p_lNodes) const {
  for (KR_DS_Node* l_pcNode : p_lNodes)
    if (!KR_DS_FTreeReductionTransformer::IsInGraph(m_pcGraph, l_pcNode)) return false;
  return true;
}

void KR_DLG_ChooseFTreeReduction::DoReductions() {
  if (m_mCandidates.empty() || !m_pcDoc) return;
  KR_DS_FTreeReductionTransformer l_cTransformer(m_pcGraph, m_pcDoc);
  wxString l_sSkipped;
  for (const auto& l_rEntry : m_mCandidates) {
    // Not null here: Visit adds no line for a null candidate, and UpdateReductionList kept only
    // entries that have a line.
    const NodeList& l_rCandidate = *l_rEntry.second;
    // Checked anew for each candidate, as a reduction just done may have removed nodes of a later
    // one. If 1 and 2 share a gate and 1 deletes it, 2 is skipped and named in the message at the
    // end.
    if (!ExistenceOfNodes(l_rCandidate.m_lNodes)) {
      l_sSkipped << wxString::Format(wxT("%ld"), l_rEntry.first) << wxT(": ")
                 << l_rCandidate.m_sText << wxT("\n");
      continue;
    }
    // Kinds 1 and 3 take the same transformation; a kind without a case changes nothing and is not
    // reported.
    switch (l_rCandidate.m_nKind) {
      case 1:
      case 3:
        l_cTransformer.DoEliminateUnneededNodes(l_rCandidate.m_lNodes);
        break;
      case 2:
        l_cTransformer.DoCombineIdenticalGates(l_rCandidate.m_lNodes);
        break;
      case 4:
        l_cTransformer.DoCombineToMofNGate(l_rCandidate.m_lNodes);
        break;
      case 5:
        l_cTransformer.DoRelocateMultipleInputs(l_rCandidate.m_lNodes);
        break;
      default:
        break;
    }
  }
  // The reductions are not undoable, and the edits recorded before them may name elements
  // that are gone now: the history ends here.
  if (m_pcDoc->GetCommandProcessor()) m_pcDoc->GetCommandProcessor()->ClearCommands();
  m_pcDoc->Modify(true);
  m_pcDoc->Refresh();
  if (!l_sSkipped.IsEmpty())
    KR_MESSAGEBOX(wxT("Reduction : \n") + l_sSkipped + wxT("\n can't be in progress! ") +
                      wxT("Some nodes are replaced / deleted by an other reduction."),
                  wxT("Information"), wxOK | wxICON_INFORMATION);
}
