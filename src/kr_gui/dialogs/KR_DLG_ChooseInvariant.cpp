/*
 * Lists the node sets of a file and paints the chosen ones on the net. Loading fills the node
 * vector system, then sends the dialog through it as a visitor, so that Visit adds one list entry
 * per set and records which set id stands at which list position. Later clicks and the step
 * buttons go from list position to id to set, and colour through the colourizer, after the
 * previous colours were restored. The flag m_bColouring switches Visit between these two roles.
 * Closing hides the dialog, after offering to write edited sets back.
 */
#include "kr_gui/dialogs/KR_DLG_ChooseInvariant.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_NodeColourizer.h"
#include "kr_core/vector/KR_VectorReader.h"
#include "kr_core/vector/KR_VectorWriter.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

namespace {

enum {
  ID_FIRST = 12191,
  ID_NEXT = 12192,
  ID_PREV = 12193,
  ID_LIST = 12194,
  ID_COLOURIZE = 12195,
  ID_COLOUR = 12196,
  ID_GRADIENT = 12197,
  ID_LAST = 12198
};

// The list entry of a set: its id and name; a set without "Name" shows its id, followed by
// the colon when the entry is rebuilt after an edit.
wxString EntryText(KR_DS_NodeVector* p_pcVector, bool p_bColonWithoutName) {
  // The id is widened to long long to match %lld. Set 7 named "a" gives "7: a"; without a name it
  // gives "7" on loading and "7:" after an edit.
  const long long l_nId = static_cast<long long>(p_pcVector->GetVectorId());
  if (KR_DS_Attribute* l_pcName = p_pcVector->GetAttribute(wxT("Name")))
    return wxString::Format(wxT("%lld: %s"), l_nId, l_pcName->GetValueString());
  return wxString::Format(p_bColonWithoutName ? wxT("%lld:") : wxT("%lld"), l_nId);
}

// A set's own text attributes ("Name") may have no widget among those the net class registered
// for its nodes (whose name is of another kind), and would not show in the property dialog.
void RegisterMissingTextWidgets(KR_DS_NodeVector* p_pcVector) {
  KR_Core* l_pcCore = KR_Core::Instance();
  for (KR_DS_Attribute* l_pcAttr : *p_pcVector->GetAttributes()) {
    if (l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_TEXT) continue;
    const wxString l_sKey = l_pcCore->GetDialogWidgetKey(l_pcAttr);
    // The widget is fetched only to learn whether the key is registered, and is deleted again at
    // once.
    KR_WDG_DialogBase* l_pcWidget = l_pcCore->GetDialogWidget(l_sKey);
    if (l_pcWidget) {
      KR_DeleteDialogWidget(l_pcWidget);
      continue;
    }
    l_pcCore->RegisterDialogWidget(l_sKey, new KR_WDG_DialogText(wxT("General")));
  }
}

}  // namespace

wxIMPLEMENT_CLASS(KR_DLG_ChooseInvariant, wxDialog);

// The Close button carries wxID_CANCEL, so Escape and the window's close box, which wxDialog turns
// into that id, also end in OnDlgOk with its restore and save steps.
wxBEGIN_EVENT_TABLE(KR_DLG_ChooseInvariant, wxDialog)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ChooseInvariant::OnDlgOk)
  EVT_BUTTON(ID_FIRST, KR_DLG_ChooseInvariant::OnFirst)
  EVT_BUTTON(ID_NEXT, KR_DLG_ChooseInvariant::OnNext)
  EVT_BUTTON(ID_PREV, KR_DLG_ChooseInvariant::OnPrev)
  EVT_BUTTON(ID_LAST, KR_DLG_ChooseInvariant::OnLast)
  EVT_COLOURPICKER_CHANGED(ID_COLOUR, KR_DLG_ChooseInvariant::OnColour)
  EVT_UPDATE_UI(ID_NEXT, KR_DLG_ChooseInvariant::OnUpdateUI)
  EVT_UPDATE_UI(ID_PREV, KR_DLG_ChooseInvariant::OnUpdateUI)
  EVT_LISTBOX(ID_LIST, KR_DLG_ChooseInvariant::OnKlick)
  EVT_CHECKBOX(ID_GRADIENT, KR_DLG_ChooseInvariant::OnKlick)
  EVT_RADIOBOX(ID_COLOURIZE, KR_DLG_ChooseInvariant::OnKlick)
  EVT_LISTBOX_DCLICK(ID_LIST, KR_DLG_ChooseInvariant::OnDoubleKlick)
wxEND_EVENT_TABLE()

KR_DLG_ChooseInvariant::KR_DLG_ChooseInvariant(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                               const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_sIntersection(wxT("intersection")),
      m_sUnion(wxT("union")),
      m_pcColourizer(std::make_unique<KR_NodeColourizer>(p_pcGraph)),
      m_sTitle(p_sTitle),
      m_pcGraph(p_pcGraph),
      m_pcNvs(std::make_unique<KR_DS_NodeVectorSystem>(p_pcGraph)) {
  // The hook captures this; the colourizer is owned by the dialog, so both share one lifetime.
  m_pcColourizer->SetChangeHook([this]() { NetChanged(); });
  InitGUI();
}

// Defined here, where the classes held by unique_ptr are complete; the header only declares them.
KR_DLG_ChooseInvariant::~KR_DLG_ChooseInvariant() = default;

void KR_DLG_ChooseInvariant::InitGUI() {
  m_pmIndexToId.clear();
  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
  // Extended selection lets several sets be combined. The list has no sort style, because a line's
  // position is the key into m_pmIndexToId.
  m_pcListBox = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(150, 200), 0, nullptr,
                              wxLB_EXTENDED);
  l_pcLeft->Add(m_pcListBox, 1, wxALL | wxEXPAND, 1);
  auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
  l_pcRight->Add(new wxButton(this, ID_FIRST, wxT("&First")), 0, wxALL, 5);
  l_pcRight->Add(new wxButton(this, ID_NEXT, wxT("&Next")), 0, wxALL, 5);
  l_pcRight->Add(new wxButton(this, ID_PREV, wxT("&Prev")), 0, wxALL, 5);
  l_pcRight->Add(new wxButton(this, ID_LAST, wxT("&Last")), 0, wxALL, 5);
  const wxString l_asChoices[] = {m_sIntersection, m_sUnion};
  m_pcColourizeRadioBox = new wxRadioBox(this, ID_COLOURIZE, wxT("Colourize"), wxDefaultPosition,
                                         wxDefaultSize, 2, l_asChoices, 1, wxRA_SPECIFY_COLS);
  m_pcColourizeRadioBox->SetSelection(0);
  l_pcRight->Add(m_pcColourizeRadioBox, 0, wxALL, 5);
  m_pcGradientCheckBox = new wxCheckBox(this, ID_GRADIENT, wxT("gradient colouring"));
  l_pcRight->Add(m_pcGradientCheckBox, 0, wxALL, 5);
  m_pcKeepCheckBox = new wxCheckBox(this, wxID_ANY, wxT("keep colouring"));
  l_pcRight->Add(m_pcKeepCheckBox, 0, wxALL, 5);
  m_pcSelectCheckBox = new wxCheckBox(this, wxID_ANY, wxT("select nodes"));
  l_pcRight->Add(m_pcSelectCheckBox, 0, wxALL, 5);
  auto* l_pcColourRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcColourRow->Add(new wxStaticText(this, wxID_ANY, wxT("Colour:")), 0, wxALL, 5);
  m_pcColourPicker = new wxColourPickerCtrl(this, ID_COLOUR, *wxRED);
  l_pcColourRow->Add(m_pcColourPicker, 0, wxALL, 5);
  l_pcRight->Add(l_pcColourRow, 0, wxALL, 5);
  l_pcRight->Add(new wxButton(this, wxID_CANCEL, wxT("&Close")), 0, wxALL, 5);
  l_pcRow->Add(l_pcLeft, 1, wxALL | wxEXPAND, 1);
  l_pcRow->Add(l_pcRight, 0, wxALL, 1);
  l_pcMain->Add(l_pcRow, 1, wxALL | wxEXPAND, 1);
  SetSizerAndFit(l_pcMain);
  Centre(wxBOTH);
}

// The node vector system is left alone here; loading from a path clears it separately.
void KR_DLG_ChooseInvariant::ClearEntries() {
  m_pmIndexToId.clear();
  m_asEntries.Clear();
  m_plNodes.clear();
  // The lines of a former file must not stay: a click on one would show another file's set.
  if (m_pcListBox) m_pcListBox->Clear();
}

bool KR_DLG_ChooseInvariant::LoadInvariantFile() {
  ClearEntries();
  m_sFilename.Clear();
  const wxString l_sPath = wxFileSelector(
      wxT("Choose a file with node sets"), wxEmptyString, wxEmptyString, wxEmptyString,
      wxT("Invariant and node set file (*.inv;*.res)|*.inv;*.res|Invariant file (*.inv)|*.inv|")
          wxT("Node set file (*.res)|*.res|All files|*"),
      wxFD_OPEN | wxFD_FILE_MUST_EXIST, this);
  if (l_sPath.IsEmpty()) return false;
  return LoadInvariantFile(l_sPath);
}

bool KR_DLG_ChooseInvariant::LoadInvariantFile(const wxString& p_sPath) {
  ClearEntries();
  m_sFilename = p_sPath;
  // Sets of a former file must go before reading, or they would be listed along with the new ones.
  m_pcNvs->Clear();
  KR_VectorReader l_cReader(m_pcGraph);
  if (!l_cReader.Read(m_pcNvs.get(), p_sPath)) {
    // A read that fails halfway may have added sets already; dropping them keeps the system in
    // step with the empty list.
    m_pcNvs->Clear();
    KR_LOGDEBUG_(wxT("Error parsing node set file! Please try Edit->Check Net!"));
    KR_LOGERROR_(l_cReader.GetLastError());
    KR_MESSAGEBOX(wxT("Error parsing node set file!\nPlease try Edit->Check Net!\n\n") +
                      l_cReader.GetLastError(),
                  wxT("Error parsing invariant file!"), wxOK);
    return false;
  }
  SetTitle(p_sPath);
  // Must be reset before AcceptAll: after an earlier click the flag is true, and Visit would
  // colour the sets instead of listing them.
  m_bColouring = false;
  m_bModified = false;
  m_pcNvs->AcceptAll(this);
  UpdateList();
  return true;
}

void KR_DLG_ChooseInvariant::DiscardColours() { m_pcColourizer->DiscardOldColours(); }

// Starts from the constructor's title, not the one now shown, so repeated calls do not pile up
// prefixes. A path shown by an earlier load is replaced.
void KR_DLG_ChooseInvariant::SetTitlePrefix(const wxString& p_sPrefix) {
  m_sTitlePrefix = p_sPrefix;
  SetTitle(m_sTitlePrefix + m_sTitle);
}

// Returns true only when the set was coloured; listing it returns false.
bool KR_DLG_ChooseInvariant::Visit(KR_DS_NodeVector* p_pcVector) {
  KR_CHECK_POINTER(m_pcNvs, return false);
  if (!p_pcVector) return false;
  m_plNodes.clear();
  bool l_bResult = false;
  if (!m_bColouring) {
    // The count before adding is the position of the new entry. If two sets are listed already, a
    // set with id 17 becomes entry 2 and the map gets 2 -> 17.
    const long l_nIndex = long(m_asEntries.GetCount());
    m_asEntries.Add(EntryText(p_pcVector, false));
    m_pmIndexToId[l_nIndex] = long(p_pcVector->GetVectorId());
  } else {
    m_pcColourizer->ColourNodeVector(p_pcVector, m_pcColourPicker->GetColour(),
                                     m_pcGradientCheckBox->GetValue());
    l_bResult = true;
  }
  // Raising presents the window on some desktops; a hidden browser (loading) stays hidden.
  if (IsShown()) Raise();
  return l_bResult;
}

void KR_DLG_ChooseInvariant::UpdateList() {
  m_pcListBox->Clear();
  if (!m_asEntries.IsEmpty()) m_pcListBox->Append(m_asEntries);
}

KR_DS_NodeVector* KR_DLG_ChooseInvariant::VectorAt(int p_nIndex) {
  auto l_it = m_pmIndexToId.find(p_nIndex);
  if (l_it == m_pmIndexToId.end()) return nullptr;
  return m_pcNvs->GetNodeVectorById(l_it->second);
}

// Colours the first selected entry only. The old colours are restored before the selection is
// looked at, so an empty selection leaves the net uncoloured by this dialog.
void KR_DLG_ChooseInvariant::OnChoosingInvariant() {
  m_bColouring = true;
  m_pcColourizer->RestoreColours();
  m_aiSelections.Clear();
  if (m_pcListBox->GetSelections(m_aiSelections) == 0) return;
  if (KR_DS_NodeVector* l_pcVector = VectorAt(m_aiSelections[0])) Visit(l_pcVector);
}

void KR_DLG_ChooseInvariant::RefreshColour() { m_pcColourPicker->Refresh(); }

// Also serves the gradient box and the radio box, so changing either repaints the present
// selection. One set goes through Visit with its own values; two or more are combined by
// ColourSelection.
void KR_DLG_ChooseInvariant::OnKlick(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcListBox, return);
  m_pcColourizer->RestoreColours();
  m_aiSelections.Clear();
  const int l_nCount = m_pcListBox->GetSelections(m_aiSelections);
  if (l_nCount == 0) return;
  if (l_nCount == 1) {
    OnChoosingInvariant();
    if (IsShown()) Raise();
    return;
  }
  ColourSelection(m_aiSelections);
  if (IsShown()) Raise();
}

// Adds up the selected sets node by node, and keeps the nodes that are non-zero in at least one
// set (union) or in all of them (intersection). For nodes A, B, C and the sets (1, 0, 2) and (0,
// 3, 1) the sums are (1, 3, 3); the union is A, C, B in joining order, the intersection only C.
// The early returns leave the net without a colouring, since OnKlick has already restored the old
// one.
void KR_DLG_ChooseInvariant::ColourSelection(const wxArrayInt& p_aiSelections) {
  // Sorted so that the joining order of a union follows the list, whatever order the selection was
  // reported in.
  std::vector<int> l_vIndices(p_aiSelections.begin(), p_aiSelections.end());
  std::sort(l_vIndices.begin(), l_vIndices.end());
  const KR_NodeList& l_lNodes = m_pcNvs->GetNodeList();
  // Values are matched to nodes by position, so the list is copied into a vector for access by
  // index.
  const std::vector<KR_DS_Node*> l_vNodes(l_lNodes.begin(), l_lNodes.end());
  std::vector<int64_t> l_vSums(l_vNodes.size(), 0);
  const bool l_bUnion = m_pcColourizeRadioBox->GetStringSelection() == m_sUnion;
  // Membership by position, and the order in which nodes joined (the list's order for an
  // intersection), so that large sets are combined in linear time.
  std::vector<char> l_vIn(l_vNodes.size(), l_bUnion ? 0 : 1);
  std::vector<size_t> l_vJoined;
  int64_t l_nLargest = 0;
  int64_t l_nSmallest = std::numeric_limits<int64_t>::max();
  for (int l_nIndex : l_vIndices) {
    KR_DS_NodeVector* l_pcVector = VectorAt(l_nIndex);
    if (!l_pcVector) return;
    const KR_NodeValues& l_vValues = l_pcVector->GetValues();
    for (size_t l_n = 0; l_n < l_vValues.size() && l_n < l_vNodes.size(); ++l_n) {
      const int64_t l_nValue = l_vValues[l_n];
      // Sums over sets with negative entries mean nothing as a colouring.
      if (l_nValue < 0) return;
      // Tested before adding, as signed overflow is undefined. The value is known not to be
      // negative here, so the subtraction itself cannot overflow.
      if (l_vSums[l_n] > std::numeric_limits<int64_t>::max() - l_nValue) return;
      l_vSums[l_n] += l_nValue;
      l_nLargest = std::max(l_nLargest, l_vSums[l_n]);
      if (l_vSums[l_n] > 0) l_nSmallest = std::min(l_nSmallest, l_vSums[l_n]);
      if (l_nValue == 0) {
        // One zero is enough to drop the node from an intersection; nothing later puts it back.
        if (!l_bUnion) l_vIn[l_n] = 0;
      } else if (l_bUnion && !l_vIn[l_n]) {
        l_vIn[l_n] = 1;
        // Recorded only at the first non-zero value, so a node appears once however many sets
        // contain it.
        l_vJoined.push_back(l_n);
      }
    }
  }
  m_plNodes.clear();
  if (l_bUnion) {
    for (size_t l_n : l_vJoined) m_plNodes.push_back(l_vNodes[l_n]);
  } else {
    for (size_t l_n = 0; l_n < l_vNodes.size(); ++l_n)
      if (l_vIn[l_n]) m_plNodes.push_back(l_vNodes[l_n]);
  }
  const wxColour l_cColour = m_pcColourPicker->GetColour();
  if (!m_pcGradientCheckBox->GetValue()) {
    m_pcColourizer->ColourNodeSet(&m_plNodes, l_cColour);
    return;
  }
  // A gradient needs values, not just a list of nodes. The sums are therefore packed into one
  // vector of a temporary system with the same node list, and coloured like a single set.
  KR_DS_NodeVectorSystem l_cSums(m_pcGraph);
  l_cSums.SetNodeList(l_lNodes);
  l_cSums.SetMinimum(l_nSmallest);
  l_cSums.SetMaximum(l_nLargest);
  auto* l_pcVector = new KR_DS_NodeVector(m_pcGraph, &l_cSums);
  KR_NodeValues l_vValues(l_vNodes.size(), 0);
  // Nodes outside the result keep 0, even if their sum is positive: in the example above the
  // intersection gives (0, 0, 3).
  for (size_t l_n = 0; l_n < l_vNodes.size(); ++l_n)
    if (l_vIn[l_n]) l_vValues[l_n] = l_vSums[l_n];
  l_pcVector->SetValues(l_vValues);
  l_cSums.AddElement(l_pcVector);
  m_pcColourizer->ColourNodeVector(l_pcVector, l_cColour, true);
}

// Walks over all entries because an extended list box keeps its other selections. SetSelection
// sends no event, so the colouring is started by hand.
void KR_DLG_ChooseInvariant::ChooseOnly(int p_nIndex) {
  for (unsigned l_n = 0; l_n < m_pcListBox->GetCount(); ++l_n)
    m_pcListBox->SetSelection(int(l_n), int(l_n) == p_nIndex);
  OnChoosingInvariant();
}

void KR_DLG_ChooseInvariant::OnFirst(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcListBox, return);
  m_pcListBox->DeselectAll();
  if (m_pcListBox->GetCount() > 0) ChooseOnly(0);
}

void KR_DLG_ChooseInvariant::OnLast(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcListBox, return);
  m_pcListBox->DeselectAll();
  if (m_pcListBox->GetCount() > 0) ChooseOnly(int(m_pcListBox->GetCount()) - 1);
}

// Steps only from a single selected entry, and stops at the last one without wrapping round: with
// 5 entries, index 4 stays.
void KR_DLG_ChooseInvariant::OnNext(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcListBox, return);
  wxArrayInt l_aiSelections;
  if (m_pcListBox->GetSelections(l_aiSelections) != 1) return;
  if (l_aiSelections[0] + 1 >= int(m_pcListBox->GetCount())) return;
  ChooseOnly(l_aiSelections[0] + 1);
}

void KR_DLG_ChooseInvariant::OnPrev(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcListBox, return);
  wxArrayInt l_aiSelections;
  if (m_pcListBox->GetSelections(l_aiSelections) != 1) return;
  if (l_aiSelections[0] == 0) return;
  ChooseOnly(l_aiSelections[0] - 1);
}

void KR_DLG_ChooseInvariant::OnColour(wxColourPickerEvent&) {
  RefreshColour();
  // OnKlick ignores its event, so an empty one will do to repaint the selection in the new colour.
  wxCommandEvent l_cEvent;
  OnKlick(l_cEvent);
}

// Runs for the Next and Prev buttons whenever wxWidgets updates the interface, and also passes the
// "select nodes" tick to the colourizer, as that box has no handler of its own. With nothing
// selected the buttons keep their state; otherwise the first selected index decides.
void KR_DLG_ChooseInvariant::OnUpdateUI(wxUpdateUIEvent& p_cEvent) {
  m_pcColourizer->SetSelect(m_pcSelectCheckBox->GetValue());
  wxArrayInt l_aiSelections;
  if (m_pcListBox->GetSelections(l_aiSelections) == 0) return;
  if (p_cEvent.GetId() == ID_NEXT)
    p_cEvent.Enable(l_aiSelections[0] + 1 < int(m_pcListBox->GetCount()));
  else
    p_cEvent.Enable(l_aiSelections[0] != 0);
}

void KR_DLG_ChooseInvariant::OnDoubleKlick(wxCommandEvent&) {
  wxArrayInt l_aiSelections;
  if (m_pcListBox->GetSelections(l_aiSelections) != 1) return;
  const int l_nIndex = l_aiSelections[0];
  KR_DS_NodeVector* l_pcVec = VectorAt(l_nIndex);
  KR_CHECK_POINTER(l_pcVec, return);
  // Must come before EditProperties, which would otherwise open without a field for the set's
  // name.
  RegisterMissingTextWidgets(l_pcVec);
  if (!l_pcVec->EditProperties()) return;
  m_bModified = true;
  // Only the text is rebuilt; position and id stay, so the index map remains valid. Refilling the
  // list box drops the selection.
  if (size_t(l_nIndex) < m_asEntries.GetCount()) m_asEntries[l_nIndex] = EntryText(l_pcVec, true);
  UpdateList();
}

void KR_DLG_ChooseInvariant::OnDlgOk(wxCommandEvent&) {
  // With "keep colouring" ticked, the colours on the net and those saved by the colourizer both
  // stay as they are. Otherwise the old colours are put back first and only then forgotten.
  if (!m_pcKeepCheckBox->GetValue()) {
    m_pcColourizer->RestoreColours();
    m_pcColourizer->DiscardOldColours();
  }
  if (m_bModified &&
      KR_MESSAGEBOX(wxString::Format(wxT("Do you want to save changes to %s"), m_sFilename),
                    wxT("Korvel"), wxYES_NO) == wxYES) {
    KR_VectorWriter l_cWriter;
    // A failed write is logged and shown, but the dialog is hidden all the same.
    if (!l_cWriter.Write(m_pcNvs.get(), m_sFilename)) {
      KR_LOGERROR_(l_cWriter.GetLastError());
      KR_MESSAGEBOX(l_cWriter.GetLastError(), wxT("Error"), wxOK | wxICON_ERROR);
    }
  }
  Hide();
}

// Called by the colourizer through the hook set in the constructor. The document is looked up
// afresh each time; if none holds the graph, nothing is refreshed or marked. Documents of coarse
// nodes are redrawn too.
void KR_DLG_ChooseInvariant::NetChanged() {
  KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(m_pcGraph);
  if (!l_pcDoc) return;
  l_pcDoc->ShowAll();
  l_pcDoc->Refresh();
  for (KR_MDI_Doc* l_pcSub : l_pcDoc->GetCoarseDocs()) l_pcSub->Refresh();
  l_pcDoc->Modify(true);
}
