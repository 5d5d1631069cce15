/*
 * Replaces the base dialog's name lists with those of the simulation and remembers under which
 * output type each name was chosen. Initialize fills the lists, the pools and the name-to-position
 * maps; the stored selection and its types are read after that, because they refer to these names.
 * RemovefromCurLBInStrings appends a type to a name's entry in m_mChosenTypes, AddtoCurLBInStrings
 * takes the latest one off, and GetSelResults uses them up from the front on a copy to build the
 * selection records. The two concrete dialogs supply the instance ranges, the evaluation of
 * auxiliary variables and, for the direct simulation, names taken from the colouring.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ColPlacesSelection.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <set>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNDirSimulation.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColUnfoldedResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColAuxiliaryVariable.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "krsim/Simulator.h"

// The plain dialogs are named as bases because the template in between declares no wx class
// information of its own.
wxIMPLEMENT_CLASS(KR_DLG_ColPlacesSelection, KR_DLG_PlacesSelection);
wxIMPLEMENT_CLASS(KR_DLG_DColPlacesSelection, KR_DLG_DPlacesSelection);

namespace {
const KR_DS_OutputType kUnfolded = KR_DS_OutputType::Unfolded;
const KR_DS_OutputType kColored = KR_DS_OutputType::Colored;
const KR_DS_OutputType kAuxiliary = KR_DS_OutputType::Auxiliary;
// These texts serve both as node-kind keys for the name lists and pools and as words in the box
// labels, so changing one changes both.
const wxChar* const kPlace = wxT("Place");
const wxChar* const kTransition = wxT("Transition");
}  // namespace

// The base is built first and creates the controls. Virtual calls made from here stop at this
// template's versions, so a derived dialog with its own SimulationNames has to repeat the filling
// in its constructor.
template <class BASE>
KR_DLG_ColSelection<BASE>::KR_DLG_ColSelection(KR_DLG_Simulation* p_pcSimulation, KR_DS_Metadata* p_pcView,
                                               wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : BASE(p_pcView, p_pcParent, p_sTitle, p_nStyle), m_pcSimulation(p_pcSimulation) {
  // Without a graph or an "Advanced:" choice the base's state is left alone and no button handler
  // is bound.
  if (!this->m_pcGraph || !this->m_pcAdvancedChoice) return;
  // The base has filled its lists from the net's own nodes; the simulation's lists replace them.
  KR_DLG_ColSelection::Initialize();
  this->KR_DLG_PlacesSelection::InitilizeFromMetaData();
  // Follows the reading of the metadata because, with a pattern, the types are derived from what
  // the right list then holds.
  TakeStoredTypes();
  FillAdvancedChoice();
  this->KR_DLG_PlacesSelection::LoadData();
  this->Layout();
  // ">>" chooses every name of the left list as the current type; "<<" unchooses everything.
  this->Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) {
    // Handlers bound last are searched first, and bound ones before event tables, so the left list
    // is read here before any handler reached through Skip() can empty it.
    for (const wxString& l_sName : this->m_pcLeftList->GetStrings()) Chosen(l_sName, this->m_eOutputType);
    p_cEvent.Skip();
  }, 3);
  this->Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) {
    // Without this, types of names no longer chosen would be handed to the same names when they
    // are chosen again.
    m_mChosenTypes.clear();
    p_cEvent.Skip();
  }, 4);
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::TakeStoredTypes() {
  // Starting from empty keeps a second call from recording each type twice; the direct dialog's
  // construction runs this method two times.
  m_mChosenTypes.clear();
  auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(this->m_pcView->GetAttribute(wxT("CurveInfo")));
  const bool l_bPattern = this->m_pcRegexInputText && !this->m_pcRegexInputText->GetValue().IsEmpty();
  if (l_bPattern || !l_pcCurves) {
    // The pattern chose among the names of the current type.
    for (const wxString& l_sName : this->m_pcRightList->GetStrings()) Chosen(l_sName, this->m_eOutputType);
    return;
  }
  // A row of no output type was chosen as none.
  for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow) {
    KR_DS_OutputType l_eType = kUnfolded;
    // Column 1 holds the text of the output type and column 6 the name the type is recorded under.
    // A text that does not parse records nothing, so the initial value of l_eType is never used as
    // a default.
    if (KR_DS_OutputTypeFromText(l_pcCurves->GetCell(l_nRow, 1), &l_eType)) Chosen(l_pcCurves->GetCell(l_nRow, 6), l_eType);
  }
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::RemovefromCurLBInStrings(wxString p_sName) {
  // Choosing a name twice stacks its types: taken first as Unfolded and then as Colored, it holds
  // {Unfolded, Colored}.
  Chosen(p_sName, this->m_eOutputType);
  BASE::RemovefromCurLBInStrings(p_sName);
}

template <class BASE>
wxArrayString KR_DLG_ColSelection<BASE>::SimulationNames(const wxString& p_sNodeType,
                                                         KR_DS_OutputType p_eOutputType) const {
  // A missing simulation and a null list both become an empty array. The result is a copy, so the
  // dialog can change it without touching the simulation's list.
  const wxArrayString* l_pasNames = m_pcSimulation ? m_pcSimulation->GetNodeNames(p_sNodeType, p_eOutputType) : nullptr;
  return l_pasNames ? *l_pasNames : wxArrayString();
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::Initialize() {
  // Nothing has been cleared at this point, so without a simulation the base's lists stay in use.
  if (!m_pcSimulation) return;
  m_mColPlaceIndex.clear();
  m_mColTransIndex.clear();
  this->m_mPlacePositions.clear();
  this->m_mTransitionPositions.clear();
  for (const wxChar* l_sKind : {kPlace, kTransition}) {
    const bool l_bPlace = wxString(l_sKind) == kPlace;
    const struct {
      KR_DS_OutputType m_eType;
      std::map<wxString, long>* m_pmIndex;
    } l_aLists[] = {{kUnfolded, l_bPlace ? &this->m_mPlacePositions : &this->m_mTransitionPositions},
                    {kColored, l_bPlace ? &m_mColPlaceIndex : &m_mColTransIndex}};
    for (const auto& l_rList : l_aLists) {
      // NameList hands out a reference, so the assignment below replaces the dialog's own list.
      wxArrayString& l_asNames = this->NameList(l_sKind, l_rList.m_eType);
      l_asNames = SimulationNames(l_sKind, l_rList.m_eType);
      // The position is the index in the list: {a, b} gives a 0 and b 1. OnColPlaceSel needs the
      // coloured positions to look up the instance ranges.
      for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) (*l_rList.m_pmIndex)[l_asNames[l_n]] = long(l_n);
    }
    // Auxiliary variables are defined over places only.
    this->NameList(l_sKind, kAuxiliary) = l_bPlace ? SimulationNames(kPlace, kAuxiliary) : wxArrayString();
    // Each pool starts as a full copy of its list. Names leave the pool when chosen, while the
    // list stays whole because the positions of the records come from it.
    for (KR_DS_OutputType l_eType : {kUnfolded, kColored, kAuxiliary})
      this->m_mPools[this->PoolKey(l_sKind, l_eType)] = this->NameList(l_sKind, l_eType);
  }
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::FillAdvancedChoice() {
  wxChoice* l_pcChoice = this->m_pcAdvancedChoice;
  if (!l_pcChoice) return;
  l_pcChoice->Clear();
  // The empty entry stands for no choice; OnColPlaceSel returns when it is selected.
  l_pcChoice->Append(wxEmptyString);
  const wxArrayString& l_asColored = this->NameList(this->m_sNodeType, kColored);
  if (!l_asColored.IsEmpty()) l_pcChoice->Append(l_asColored);
  l_pcChoice->SetSelection(0);
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::GetSelResults() {
  this->m_aSelectionRecords.clear();
  if (!this->m_pcRightList) return;
  const bool l_bPlace = this->m_sNodeType == kPlace;
  // Worked on as a copy because types are used up below; the record itself must survive for later
  // moves and further calls.
  std::map<wxString, std::vector<KR_DS_OutputType>> l_mChosen = m_mChosenTypes;
  for (const wxString& l_sName : this->m_pcRightList->GetStrings()) {
    bool l_bFound = false;
    // The type the name was chosen as, while its list holds it.
    auto l_itChosen = l_mChosen.find(l_sName);
    if (l_itChosen != l_mChosen.end() && !l_itChosen->second.empty()) {
      // Entries are matched in order. A name standing twice on the right and chosen as {Unfolded,
      // Colored} gives an Unfolded record for its first entry and a Colored one for its second.
      const KR_DS_OutputType l_eType = l_itChosen->second.front();
      l_itChosen->second.erase(l_itChosen->second.begin());
      const bool l_bKnownType = l_bPlace || l_eType != kAuxiliary;
      // The lookup is case-sensitive. Auxiliary counts as unknown for transitions, since only
      // places have such variables, and the entry then goes to the search below.
      const int l_nIndex = l_bKnownType ? this->NameList(this->m_sNodeType, l_eType).Index(l_sName, true) : wxNOT_FOUND;
      if (l_nIndex != wxNOT_FOUND) {
        this->m_aSelectionRecords.push_back({long(l_nIndex), l_eType, l_sName});
        continue;
      }
    }
    // Otherwise auxiliary variables first, then coloured nodes, then instances: the first hit wins.
    for (KR_DS_OutputType l_eType : {kAuxiliary, kColored, kUnfolded}) {
      // Once a hit is recorded the remaining types are skipped, so an entry gives at most one
      // record.
      if (l_bFound || (!l_bPlace && l_eType == kAuxiliary)) continue;
      const int l_nIndex = this->NameList(this->m_sNodeType, l_eType).Index(l_sName, true);
      if (l_nIndex == wxNOT_FOUND) continue;
      this->m_aSelectionRecords.push_back({long(l_nIndex), l_eType, l_sName});
      l_bFound = true;
    }
    // An auxiliary variable whose definition no longer evaluates, say: its curve would read
    // another column.
    if (!l_bFound)
      KR_LOGWARNING_(KR_AT(wxT("\"") + l_sName + wxT("\" is no longer among the results; its curve is dropped")));
  }
}

// Puts a name that left the right list back into the pool of one output type for the current node
// kind.
template <class BASE>
void KR_DLG_ColSelection<BASE>::AddtoCurLBInStrings(wxString p_sName) {
  const bool l_bPlace = this->m_sNodeType == kPlace;
  KR_DS_OutputType l_eType = kUnfolded;
  bool l_bTyped = false;
  auto l_itChosen = m_mChosenTypes.find(p_sName);
  if (l_itChosen != m_mChosenTypes.end() && !l_itChosen->second.empty()) {
    // Back to the pool of the type it was chosen as.
    l_eType = l_itChosen->second.back();
    // The latest choice is undone first, so {Unfolded, Colored} returns the name to the Colored
    // pool and leaves {Unfolded}.
    l_itChosen->second.pop_back();
    // A recorded type counts only while its list still holds the name; otherwise the type is found
    // from the lists below.
    l_bTyped = this->NameList(this->m_sNodeType, l_eType).Index(p_sName, true) != wxNOT_FOUND;
  }
  if (!l_bTyped) {
    // Instances are tried first, then coloured nodes, then auxiliary variables. A name found in
    // none of them goes back to no pool.
    if ((l_bPlace ? this->m_mPlacePositions : this->m_mTransitionPositions).count(p_sName))
      l_eType = kUnfolded;
    else if ((l_bPlace ? m_mColPlaceIndex : m_mColTransIndex).count(p_sName))
      l_eType = kColored;
    else if (l_bPlace && this->NameList(kPlace, kAuxiliary).Index(p_sName, true) != wxNOT_FOUND)
      l_eType = kAuxiliary;
    else
      return;
  }
  auto l_it = this->m_mPools.find(this->PoolKey(l_eType));
  if (l_it != this->m_mPools.end()) l_it->second.Add(p_sName);
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::OnChangedPlaceTransition(wxCommandEvent&) {
  // The left list is stored while m_sNodeType still names the kind it belongs to.
  this->m_mPools[this->PoolKey(this->m_eOutputType)] = this->m_pcLeftList->GetStrings();
  const bool l_bPlace = this->m_pcPlaceTransitionRadioBox->GetSelection() == 0;
  this->m_sNodeType = l_bPlace ? kPlace : kTransition;
  // Entry 2 of the output types can be picked only while places are shown.
  if (this->m_pcOutputTypeRadioBox) this->m_pcOutputTypeRadioBox->Enable(2, l_bPlace);
  // The pools of the new kind restart full because the right list and the recorded types are
  // emptied below; a pool still lacking earlier choices would leave those names in neither list.
  for (KR_DS_OutputType l_eType : {kUnfolded, kColored, kAuxiliary})
    this->m_mPools[this->PoolKey(l_eType)] = this->NameList(this->m_sNodeType, l_eType);
  FillAdvancedChoice();
  this->m_pcRightList->Clear();
  m_mChosenTypes.clear();
  if (this->m_pcOverallBox) this->m_pcOverallBox->SetLabel(wxT("The overall ") + this->m_sNodeType);
  if (this->m_pcSelectedBox) this->m_pcSelectedBox->SetLabel(wxT("The selected ") + this->m_sNodeType);
  this->LoadData();
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::OnColPlaceSel(wxCommandEvent&) {
  wxChoice* l_pcChoice = this->m_pcAdvancedChoice;
  if (!l_pcChoice) return;
  const wxString l_sNode = l_pcChoice->GetStringSelection();
  // Only the Unfolded view qualifies: the moved names are instances, and RemovefromCurLBInStrings
  // records them under the current type.
  if (l_sNode.IsEmpty() || this->m_eOutputType != kUnfolded) return;
  const bool l_bTransitions = this->m_sNodeType == kTransition;
  const std::map<wxString, long>& l_mIndex = l_bTransitions ? m_mColTransIndex : m_mColPlaceIndex;
  // The range is found in two steps: the chosen name gives its index in the coloured list, and
  // that index is the key of the range. If either is missing, the selection stays as it is.
  const std::map<long, KR_CPN_ColCountInterval>* l_pmRanges = InstanceRanges(l_bTransitions);
  const auto l_itIndex = l_mIndex.find(l_sNode);
  if (!l_pmRanges || l_itIndex == l_mIndex.end()) return;
  const auto l_itRange = l_pmRanges->find(l_itIndex->second);
  if (l_itRange == l_pmRanges->end()) return;
  // The node's own instances by their positions: another node whose name merely begins with
  // this one's name and "_" keeps its instances.
  const wxArrayString& l_asInstances = this->NameList(this->m_sNodeType, kUnfolded);
  std::set<wxString> l_sOwn;
  // Both ends of the range belong to it: 2 to 4 takes positions 2, 3 and 4. The start is raised to
  // 0 and the end stops at the list's size, so a range reaching past the list cannot read outside
  // it.
  for (long l_n = std::max<long>(0, l_itRange->second.m_nLow);
       l_n <= l_itRange->second.m_nHigh && size_t(l_n) < l_asInstances.size(); ++l_n)
    l_sOwn.insert(l_asInstances[size_t(l_n)]);
  // GetStrings returns a copy, so taking names out during the loop does not disturb it. Instances
  // already chosen are no longer on the left and are not added again.
  for (const wxString& l_sName : this->m_pcLeftList->GetStrings()) {
    if (!l_sOwn.count(l_sName)) continue;
    this->RemovefromCurLBInStrings(l_sName);
    this->m_pcRightList->Append(l_sName);
  }
  this->LoadData();
}

template <class BASE>
void KR_DLG_ColSelection<BASE>::OnEditAuxVariable(wxCommandEvent&) {
  KR_DLG_ColAuxiliaryVariable l_cDefinitions(this->m_pcGraph, this, wxT("Auxiliary variable definition"),
                                             wxDEFAULT_DIALOG_STYLE);
  // A reference to the dialog's own list: clearing and refilling it below also changes what
  // GetSelResults searches.
  wxArrayString& l_asAuxiliary = this->NameList(kPlace, kAuxiliary);
  if (l_cDefinitions.ShowModal() == wxID_OK) {
    this->m_bAuxPerRun = l_cDefinitions.GetComputeEachRun();
    // Without a simulation dialog the list stays empty after OK, as nothing can supply evaluated
    // names.
    l_asAuxiliary.Clear();
    if (m_pcSimulation) {
      // Set before the evaluation below, so that the evaluation already runs under the new choice.
      m_pcSimulation->SetComputeAuxiliaryVarsEachRun(this->m_bAuxPerRun);
      // During a run the worker owns the results; the run's end evaluates the new definitions.
      krsim::Simulator* l_pcSimulator = m_pcSimulation->GetSimulator();
      // A dialog without a simulator cannot have a run in progress, so it evaluates at once.
      if (!l_pcSimulator || !l_pcSimulator->IsSimulationRunning()) EvaluateAuxiliaryVariables();
      // Read only after the evaluation, so that the list shows its outcome; during a run it shows
      // the names the simulation dialog holds at that moment.
      l_asAuxiliary = SimulationNames(kPlace, kAuxiliary);
    }
  }
  this->m_mPools[this->PoolKey(kPlace, kAuxiliary)] = l_asAuxiliary;
  this->LoadData();
}

// The template's method bodies stand in this source file, so a further base class needs its own
// instantiation here to link.
template class KR_DLG_ColSelection<KR_DLG_PlacesSelection>;
template class KR_DLG_ColSelection<KR_DLG_DPlacesSelection>;

// --- the simulations through unfolding ---

KR_DLG_ColPlacesSelection::KR_DLG_ColPlacesSelection(KR_DLG_Simulation* p_pcSimulation, KR_DS_Metadata* p_pcView,
                                                     wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_ColSelection<KR_DLG_PlacesSelection>(p_pcSimulation, p_pcView, p_pcParent, p_sTitle, p_nStyle) {}

// Gives null when the simulation dialog is not a KR_DS_ColoredPNSimulation or has no unfolding
// yet; OnColPlaceSel then does nothing. The pointer leads into the unfolding and is valid no
// longer than that.
const std::map<long, KR_CPN_ColCountInterval>* KR_DLG_ColPlacesSelection::InstanceRanges(bool p_bTransitions) const {
  auto* l_pcSource = dynamic_cast<KR_DS_ColoredPNSimulation*>(m_pcSimulation);
  const KR_DS_UnfoldedNet* l_pcUnfolding = l_pcSource ? l_pcSource->GetUnfolding() : nullptr;
  if (!l_pcUnfolding) return nullptr;
  const KR_DS_UnfoldedNet& l_rcNet = *l_pcUnfolding;
  return p_bTransitions ? &l_rcNet.m_mnColTransIntervals : &l_rcNet.m_mnColPlaceIntervals;
}

void KR_DLG_ColPlacesSelection::EvaluateAuxiliaryVariables() {
  if (m_pcSimulation) m_pcSimulation->ComputeAuxiliaryVars();
}

// --- the direct coloured simulation ---

KR_DLG_DColPlacesSelection::KR_DLG_DColPlacesSelection(KR_DLG_DirColorSimulation* p_pcSimulation,
                                                       KR_DS_Metadata* p_pcView, wxWindow* p_pcParent,
                                                       const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_ColSelection<KR_DLG_DPlacesSelection>(p_pcSimulation, p_pcView, p_pcParent, p_sTitle, p_nStyle),
      m_pcDirect(p_pcSimulation) {
  if (!m_pcGraph || !m_pcAdvancedChoice) return;
  // The names of the colouring, which the template's construction could not reach yet.
  KR_DLG_DColPlacesSelection::Initialize();
  // Repeats the template constructor's steps on the new lists. The button handlers are already
  // bound and must not be bound again, or ">>" would record each name's type twice.
  KR_DLG_PlacesSelection::InitilizeFromMetaData();
  TakeStoredTypes();
  FillAdvancedChoice();
  KR_DLG_PlacesSelection::LoadData();
  Layout();
}

const std::map<long, KR_CPN_ColCountInterval>* KR_DLG_DColPlacesSelection::InstanceRanges(bool p_bTransitions) const {
  // Null without a colouring makes the "Advanced:" choice do nothing.
  if (!m_pcDirect || !m_pcDirect->GetColoring()) return nullptr;
  return p_bTransitions ? &m_pcDirect->TransitionIntervals() : &m_pcDirect->PlaceIntervals();
}

void KR_DLG_DColPlacesSelection::EvaluateAuxiliaryVariables() {
  if (m_pcDirect) m_pcDirect->ComputeAuxiliaryVars();
}

wxArrayString KR_DLG_DColPlacesSelection::SimulationNames(const wxString& p_sNodeType,
                                                          KR_DS_OutputType p_eOutputType) const {
  // The names the dialog's curves are loaded by, once a view has been loaded; the colouring's
  // before.
  wxArrayString l_asNames = KR_DLG_ColSelection<KR_DLG_DPlacesSelection>::SimulationNames(p_sNodeType, p_eOutputType);
  KR_DS_ColPN_Coloring* l_pcColoring = m_pcDirect ? m_pcDirect->GetColoring() : nullptr;
  // The colouring only fills in for an empty list. Auxiliary variables are never taken from it, so
  // theirs may stay empty.
  if (!l_pcColoring || p_eOutputType == kAuxiliary || !l_asNames.IsEmpty()) return l_asNames;
  const bool l_bPlace = p_sNodeType == kPlace;
  if (p_eOutputType == kColored) {
    for (const wxString& l_sName : l_bPlace ? l_pcColoring->m_msColoredPlaceNames : l_pcColoring->m_msColoredTransNames)
      l_asNames.Add(l_sName);
  } else if (l_bPlace) {
    // The solver's own columns: the instances of the coloured places.
    if (const KR_DS_UnfoldedNet* l_pcInstances = m_pcDirect->GetInstances())
      for (const wxString& l_sName : l_pcInstances->m_msPlaceNames) l_asNames.Add(l_sName);
  }
  return l_asNames;
}
