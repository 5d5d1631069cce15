// The shared part of the three result dialogs of a simulation through unfolding, made for each
// of their plain dialogs at the end of this file.
#include "kr_gui/dialogs/coloured/KR_DLG_ColUnfoldedResults.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>
#include <map>
#include <string>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColTraceAnalyzer.h"
#include "kr_ds/simulation/KR_DS_CsvLineWriter.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"
#include "krsim/Simulator.h"

namespace {

// A position is an unsigned decimal number; "", "-1" and "abc" are not.
bool Position(const wxString& p_sText, unsigned long* p_pnPosition) {
  // Nine digits at most keep the value at 999999999 or below, which fits a 32-bit unsigned long,
  // so the conversion cannot overflow. The digit test is needed as well, because ToULong by itself
  // takes a leading sign or blanks. "007" passes and gives 7.
  if (p_sText.IsEmpty() || p_sText.length() > 9) return false;
  for (wxUniChar l_c : p_sText)
    if (l_c < '0' || l_c > '9') return false;
  return p_sText.ToULong(p_pnPosition, 10);
}

// These four texts serve twice: as keys of the x-axis chooser's map in the constructor, and as the
// values CalculateXAxisValues compares with the view's "XAxisVariable". A view holding a text that
// matches none of them is drawn against the time.
const wxChar* const kPlaceColored = wxT("Place-colored");
const wxChar* const kTransitionColored = wxT("Transition-colored");
const wxChar* const kPlaceUncolored = wxT("Place-uncolored");
const wxChar* const kTransitionUncolored = wxT("Transition-uncolored");

// A value with 15 significant digits, as the utility library writes numbers.
std::string Significant15(double p_dValue) {
  // The longest result is a sign, 15 digits, a point and an exponent such as "e-308", 22
  // characters in all, so 40 leave room for the terminator. Whole values come out without a point:
  // 2.0 gives "2" and 0.0 gives "0", which AddNewMarkingSet relies on to drop empty colours.
  char l_achText[40];
  snprintf(l_achText, sizeof l_achText, "%.15g", p_dValue);
  return l_achText;
}

wxArrayString ToArray(const std::vector<wxString>& p_asNames) {
  wxArrayString l_asArray;
  l_asArray.reserve(p_asNames.size());
  for (const wxString& l_sName : p_asNames) l_asArray.Add(l_sName);
  return l_asArray;
}

}  // namespace

// --- value-set rows ---

KR_DS_ColListAttribute* KR_DLG_ColSetRow::FirstList(KR_DS_Graph* p_pcGraph) const {
  return p_pcGraph ? p_pcGraph->GetFirstTable(m_sClass, m_sList) : nullptr;
}

// A name's place in the returned array is the set's index, and Fill and Apply pass that index on
// as the choice's selection. Leaving out or sorting names here would therefore activate the wrong
// set.
wxArrayString KR_DLG_ColSetRow::SetNames(KR_DS_ColListAttribute* p_pcList, unsigned p_nStride) {
  wxArrayString l_asNames;
  if (!p_pcList) return l_asNames;
  // Stride 0 has to be handled apart and return here, since the column loop below would never
  // advance with a step of 0.
  if (p_nStride == 0) {
    for (unsigned l_nRow = 0; l_nRow < p_pcList->GetRowCount(); ++l_nRow) l_asNames.Add(p_pcList->GetCell(l_nRow, 0));
    return l_asNames;
  }
  // Column 0 belongs to no set. With stride 2 and five columns the loop reads the labels of
  // columns 1 and 3, and "Main: Color(s)" gives the name "Main". A label without a colon is taken
  // whole.
  for (unsigned l_nColumn = 1; l_nColumn < p_pcList->GetColCount(); l_nColumn += p_nStride)
    l_asNames.Add(p_pcList->GetColLabel(l_nColumn).BeforeFirst(wxT(':')));
  return l_asNames;
}

void KR_DLG_ColSetRow::Fill(KR_DS_Graph* p_pcGraph) const {
  if (!m_pcChoice) return;
  // Clearing comes before the early returns, so a net without the class or without sets does not
  // keep showing the names of an earlier fill.
  m_pcChoice->Clear();
  KR_DS_ColListAttribute* l_pcList = FirstList(p_pcGraph);
  if (!l_pcList) return;
  const wxArrayString l_asNames = SetNames(l_pcList, m_nStride);
  if (l_asNames.empty()) return;
  m_pcChoice->Append(l_asNames);
  // Both kinds of table give the active set as an index into the names, not as a table column.
  // With three sets, an active index of 2 selects the third, and 5 falls back to the first.
  const unsigned l_nActive = m_nStride == 0 ? l_pcList->GetActiveList() : l_pcList->GetActiveColumn();
  m_pcChoice->SetSelection(l_nActive < l_asNames.size() ? int(l_nActive) : 0);
}

bool KR_DLG_ColSetRow::Apply(KR_DS_Graph* p_pcGraph, bool* p_pbChanged) const {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(m_sClass) : nullptr;
  // True means that a set was chosen and handed on, not that anything changed; the change is
  // reported through p_pbChanged alone. That flag is set but never reset here, so a caller can
  // pass one flag, started at false, through several rows.
  if (!m_pcChoice || !l_pcClass || m_pcChoice->GetSelection() == wxNOT_FOUND) return false;
  // The set's index, not its column: the unfolding reads the markings and functions by set.
  if (KR_DLG_Simulation::ActivateSet(p_pcGraph, m_sClass, m_sList, unsigned(m_pcChoice->GetSelection()),
                                     m_nStride != 0) &&
      p_pbChanged)
    *p_pbChanged = true;
  return true;
}

// --- the dialog ---

template <class BASE>
KR_DLG_ColUnfoldedResults<BASE>::KR_DLG_ColUnfoldedResults(KR_DS_Graph* p_pcGraph,
                                                            KR_DS_ColPN_Unfolding* p_pcUnfolding,
                                                            wxWindow* p_pcParent, const wxString& p_sHelp,
                                                            const wxString& p_sTitle, long p_nStyle)
    : KR_DS_ColoredPNSimulation(p_pcUnfolding), BASE(p_pcGraph, p_pcParent, p_sHelp, p_sTitle, p_nStyle) {
  // The x axis offers the coloured and the unfolded nodes, by the lists of the unfolding.
  this->m_mNodeNames.clear();
  // The map holds the addresses of the member lists, not copies. TakeUnfoldingNames can thus
  // assign new names to the lists after a re-unfolding without registering them again, but the
  // members must not be moved or replaced by temporaries.
  this->m_mNodeNames[kPlaceColored] = &m_vsAxisColPlaces;
  this->m_mNodeNames[kTransitionColored] = &m_vsAxisColTransitions;
  this->m_mNodeNames[kPlaceUncolored] = &m_vsAxisPlaces;
  this->m_mNodeNames[kTransitionUncolored] = &m_vsAxisTransitions;
  // This may run in the constructor because KR_DS_ColoredPNSimulation is the first base and has
  // received the unfolding by now. The auxiliary names are still empty at this point, as no
  // results have been evaluated.
  TakeUnfoldingNames();
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::TakeUnfoldingNames() {
  m_vsAxisColPlaces = ColPlaceNames();
  m_vsAxisColTransitions = ColTransNames();
  m_vsAxisPlaces = UnfoldedPlaceNames();
  m_vsAxisTransitions = UnfoldedTransNames();
  // The order of the unfolded names matters: LoadViewerData uses one position both as the index
  // into these names and as the column of the result matrix.
  this->m_asPlaceNames = UnfoldedPlaceNames();
  this->m_asTransitionNames = UnfoldedTransNames();
  this->m_asUnfoldedPlaceNames = ToArray(UnfoldedPlaceNames());
  this->m_asUnfoldedTransitionNames = ToArray(UnfoldedTransNames());
  this->m_asColoredPlaceNames = ToArray(ColPlaceNames());
  this->m_asColoredTransitionNames = ToArray(ColTransNames());
  // The auxiliary names come from the last evaluation, not from the unfolding, so
  // ComputeAuxiliaryVars refreshes this array again by itself.
  this->m_asAuxPlaceVariables = ToArray(m_vsAuxPlaceNames);
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::LoadNetInformation() {
  TakeUnfoldingNames();
}

template <class BASE>
wxChoice* KR_DLG_ColUnfoldedResults<BASE>::AddSetRow(const wxString& p_sLabel, int p_nChoiceId, int p_nButtonId,
                                                     const wxString& p_sClass, const wxString& p_sList,
                                                     unsigned p_nStride) {
  // The window and the sizer of the model configuration must exist before the first row is added.
  wxWindow* l_pcWindow = this->m_pcModelConfigWindow;
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(l_pcWindow, wxID_ANY, p_sLabel), 1, wxEXPAND | wxALL, 5);
  auto* l_pcChoice = new wxChoice(l_pcWindow, p_nChoiceId, wxDefaultPosition, wxSize(100, -1));
  l_pcRow->Add(l_pcChoice, 1, wxALL, 5);
  l_pcRow->Add(new wxButton(l_pcWindow, p_nButtonId, wxT("Modify")), 0, wxALL, 5);
  this->m_pcModelConfigSizer->Add(l_pcRow, 1, wxEXPAND);
  KR_DLG_ColSetRow l_cRow;
  l_cRow.m_pcChoice = l_pcChoice;
  l_cRow.m_sClass = p_sClass;
  l_cRow.m_sList = p_sList;
  l_cRow.m_nStride = p_nStride;
  // Recording the row is what makes LoadSets fill its choice and RowOf find it; until LoadSets
  // runs the choice is empty. The record does not own the choice, which its parent window
  // destroys.
  m_vSetRows.push_back(l_cRow);
  return l_pcChoice;
}

template <class BASE>
const KR_DLG_ColSetRow* KR_DLG_ColUnfoldedResults<BASE>::RowOf(wxChoice* p_pcChoice) const {
  // The result points into m_vSetRows. Adding another row can move the vector's contents, so the
  // pointer should not be kept across AddSetRow.
  for (const KR_DLG_ColSetRow& l_rRow : m_vSetRows)
    if (l_rRow.m_pcChoice == p_pcChoice) return &l_rRow;
  return nullptr;
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::LoadSets() {
  // The dialog's own net, also when another net was activated meanwhile.
  for (const KR_DLG_ColSetRow& l_rRow : m_vSetRows) l_rRow.Fill(this->m_pcGraph);
}

template <class BASE>
bool KR_DLG_ColUnfoldedResults<BASE>::Reunfold(bool p_bAllTables) {
  // The place tables are loaded first, and the remaining data follows only if that succeeded and
  // the caller asked for all tables. With p_bAllTables false the place tables alone decide the
  // result.
  const bool l_bDone = LoadUnfoldedPlaces() && (!p_bAllTables || LoadUnfoldingData());
  if (!l_bDone) {
    KR_MESSAGEBOX(wxT("Unfolding error"), wxT("Unfolding checking"), wxOK | wxICON_ERROR);
    return false;
  }
  // A new unfolding can have other instances in another order, so the copied names are taken again
  // before anything looks up a column by name or position.
  TakeUnfoldingNames();
  return true;
}

template <class BASE>
bool KR_DLG_ColUnfoldedResults<BASE>::EditColouredSets(const wxString& p_sTransitionClass, wxWindow* p_pcParent) {
  int l_nAnswer = wxID_CANCEL;
  if (p_sTransitionClass.IsEmpty()) {
    KR_DLG_ColStMarkingOverview l_cEditor(p_pcParent, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, this->m_pcGraph);
    l_nAnswer = l_cEditor.ShowModal();
  } else {
    KR_DLG_ColStFunctionOverview l_cEditor(p_sTransitionClass, p_pcParent, wxT("Function overview"),
                                           wxDEFAULT_DIALOG_STYLE, this->m_pcGraph);
    l_nAnswer = l_cEditor.ShowModal();
  }
  // Any answer but OK ends here, without listing the sets again or starting an unfolding.
  if (l_nAnswer != wxID_OK) return false;
  // The sets are listed before the unfolding starts, so the choices show the edited tables even
  // when the unfolding then fails or is aborted.
  LoadSets();
  return Reunfold(true);
}

template <class BASE>
KR_CPN_ResultMatrix KR_DLG_ColUnfoldedResults<BASE>::UnfoldedResults(bool p_bTransitions) {
  krsim::Simulator* l_pcSimulator = this->m_pcMainSimulator;
  if (!l_pcSimulator) return {};
  // The simulator's matrix may have more rows than the view has taken over: with 100 rows there
  // and 40 in the view, the first 40 are returned. A shorter matrix is not padded, so callers must
  // check the row count themselves.
  KR_CPN_ResultMatrix l_vvRows =
      p_bTransitions ? l_pcSimulator->GetAveragedRateResultMatrix() : l_pcSimulator->GetAveragedResultMatrix();
  // Rows not reached yet are left out, as the view's matrix leaves them out.
  if (l_vvRows.size() > this->m_anResultMatrix.size()) l_vvRows.resize(this->m_anResultMatrix.size());
  return l_vvRows;
}

template <class BASE>
bool KR_DLG_ColUnfoldedResults<BASE>::EvaluateAuxiliaryVars(const KR_CPN_ResultMatrix& p_vvTrace,
                                                            KR_CPN_ResultMatrix* p_pvvValues,
                                                            std::vector<wxString>* p_pasNames, bool p_bLogOnly) {
  // Both outputs are emptied first, so a failed evaluation cannot leave the values or names of an
  // earlier one behind.
  p_pvvValues->clear();
  p_pasNames->clear();
  // The analyser receives addresses, not copies; the trace and both outputs must stay alive until
  // Compute has returned.
  KR_DS_ColTraceAnalyzer l_cAnalyzer(GetUnfolding(), &p_vvTrace, p_pvvValues, p_pasNames);
  l_cAnalyzer.SetLogOnly(p_bLogOnly);
  return l_cAnalyzer.Compute();
}

template <class BASE>
bool KR_DLG_ColUnfoldedResults<BASE>::ComputeAuxiliaryVars() {
  // The matrix returned by UnfoldedResults is a temporary, but it lives until the end of this
  // whole statement and so outlasts the evaluation. The name array below is renewed on failure
  // too, because the evaluation has already cleared the old names.
  const bool l_bDone = EvaluateAuxiliaryVars(UnfoldedResults(false), &m_vvAuxPlaceResults, &m_vsAuxPlaceNames, false);
  this->m_asAuxPlaceVariables = ToArray(m_vsAuxPlaceNames);
  return l_bDone;
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::LoadColouredResults() {
  // Places and transitions are folded from the averaged results, which UnfoldedResults has cut to
  // the rows of the view, so the view's matrix has to be up to date before this is called.
  GetColPlaceResults(UnfoldedResults(false), m_vvColPlaceResults);
  GetColTransResults(UnfoldedResults(true), m_vvColTransResults);
  // When the variables are evaluated run by run, a refresh must not overwrite them with values
  // computed from the averages. The result is not checked: the coloured matrices are filled
  // already and stay usable.
  if (!AuxiliaryVarsEachRun()) ComputeAuxiliaryVars();
}

template <class BASE>
bool KR_DLG_ColUnfoldedResults<BASE>::IsMarkingSetNameExist(const wxString& p_sName) {
  // The row is built without a choice, just to reach the table lookup and the name parsing that
  // Fill uses as well. Per class the first node's table stands for all, which holds as long as
  // sets are added to every node alike. Names are compared with regard to case.
  for (const wxString& l_sClass : ColouredNodeClasses(false)) {
    KR_DLG_ColSetRow l_cRow;
    l_cRow.m_sClass = l_sClass;
    l_cRow.m_sList = KR_DS_CPN_MARKINGLIST;
    if (KR_DLG_ColSetRow::SetNames(l_cRow.FirstList(this->m_pcGraph), 2).Index(p_sName) != wxNOT_FOUND) return true;
  }
  return false;
}

template <class BASE>
bool KR_DLG_ColUnfoldedResults<BASE>::AddNewMarkingSet(const wxString& p_sName, const int& p_nRow) {
  krsim::Simulator* l_pcSimulator = this->m_pcMainSimulator;
  // All checks come before the first table is touched, so every false return leaves the net as it
  // was.
  if (!l_pcSimulator || !this->m_pcGraph || p_sName.IsEmpty() || IsMarkingSetNameExist(p_sName)) return false;
  const KR_CPN_ResultMatrix l_vvRows = l_pcSimulator->GetAveragedResultMatrix();
  if (p_nRow < 0 || size_t(p_nRow) >= l_vvRows.size()) return false;
  const std::vector<double>& l_adRow = l_vvRows[size_t(p_nRow)];
  std::map<wxString, long> l_mColumns;
  // The interval table is keyed by the index of a coloured place in ColPlaceNames, so this map
  // leads from a node's name to that key.
  for (size_t l_n = 0; l_n < ColPlaceNames().size(); ++l_n) l_mColumns[ColPlaceNames()[l_n]] = long(l_n);
  for (const wxString& l_sClass : ColouredNodeClasses(false)) {
    KR_DS_Nodeclass* l_pcClass = this->m_pcGraph->GetNodeclass(l_sClass);
    if (!l_pcClass) continue;
    const bool l_bDiscrete = l_sClass == KR_DS_DISCRETE_PLACE;
    for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
      auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_MARKINGLIST));
      KR_DS_Attribute* l_pcName = l_pcPlace->GetAttribute(wxT("Name"));
      if (!l_pcList || !l_pcName) continue;
      // A place the unfolding does not know (added since) gets the set without lines.
      const auto l_itColumn = l_mColumns.find(l_pcName->GetValueString());
      // The colours of every value, the values in text order.
      std::map<wxString, wxString> l_mGroups;
      const auto l_itInterval = l_itColumn == l_mColumns.end() ? ColPlace2Interval().end()
                                                                : ColPlace2Interval().find(l_itColumn->second);
      if (l_itInterval != ColPlace2Interval().end())
        for (long l_n = l_itInterval->second.m_nLow; l_n <= l_itInterval->second.m_nHigh; ++l_n) {
          // Both ends of the interval belong to the place, and one index serves for the result
          // column and for the colour's name. An index beyond either list is passed over.
          if (l_n < 0 || size_t(l_n) >= l_adRow.size() || size_t(l_n) >= UnfoldedPlaceColors().size()) continue;
          // Tokens of a discrete place are whole, as the plain dialogs write them.
          const wxString l_sValue = l_bDiscrete ? wxString::Format(wxT("%lld"), static_cast<long long>(l_adRow[size_t(l_n)]))
                                                : wxString::FromUTF8(Significant15(l_adRow[size_t(l_n)]));
          // The test is made on the text, which is "0" for a zero in either format. A discrete
          // average of 0.4, cut to 0 by the cast, is therefore left out too.
          if (l_sValue == wxT("0")) continue;
          // Colours with the same value share one line. If a, b and c hold 2, 0 and 2, the single
          // group is "2" with the colours "a,c". The groups are sorted as text, so "10" comes
          // before "2".
          wxString& l_rsColours = l_mGroups[l_sValue];
          l_rsColours << (l_rsColours.IsEmpty() ? wxT("") : wxT(",")) << UnfoldedPlaceColors()[size_t(l_n)];
        }
      // A set is a pair of columns, the colours and their marking, as the marking overview keeps it.
      const unsigned l_nColours = l_pcList->AppendEmptyColum();
      // The two columns must be appended one directly after the other, colours first, because sets
      // are found by stepping two columns at a time.
      const unsigned l_nMarking = l_pcList->AppendEmptyColum();
      // SetNames reads the set's name back as the part before the first colon: "S1: Color(s)"
      // gives "S1".
      l_pcList->SetColLabel(l_nColours, p_sName + wxT(": Color(s)"));
      l_pcList->SetColLabel(l_nMarking, p_sName + wxT(": Marking"));
      unsigned l_nLine = 0;
      for (const auto& l_rGroup : l_mGroups) {
        // All sets of a table share its rows, so rows are added just where this set needs more
        // than there are. A table with one row and a set with three groups gets two new rows.
        if (l_nLine >= l_pcList->GetRowCount()) l_pcList->AppendEmptyRow();
        l_pcList->SetCell(l_nLine, l_nColours, l_rGroup.second);
        l_pcList->SetCell(l_nLine, l_nMarking, l_rGroup.first);
        ++l_nLine;
      }
    }
  }
  this->MarkModified();
  LoadSets();
  // Unfolding comes last because it can replace the names, colours and intervals the loop above
  // reads. Its answer does not change the return value: true says that the set was added.
  Reunfold(true);
  return true;
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::LoadResults() {
  // The viewer update must come first, since its matrix sets the number of rows that the coloured
  // results are cut to.
  this->UpdateViewer(nullptr);
  LoadColouredResults();
  // The x axis may be a coloured node's curve, folded just now.
  this->UpdateXAxisValues();
  this->RefreshExternalWindows();
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) {
  const wxString l_sCategory = this->GetViewAttributeValue(p_pcView, wxT("XAxisVariable"));
  const wxString l_sName = this->GetViewAttributeValue(p_pcView, wxT("XAxisVariableName"));
  const bool l_bColoredPlace = l_sCategory == kPlaceColored, l_bColoredTrans = l_sCategory == kTransitionColored;
  const bool l_bPlace = l_sCategory == kPlaceUncolored, l_bTrans = l_sCategory == kTransitionUncolored;
  // Without a simulator, a variable name or one of the four categories the search is skipped, and
  // the plain dialog computes the axis.
  if (this->m_pcMainSimulator && !l_sName.IsEmpty() && (l_bColoredPlace || l_bColoredTrans || l_bPlace || l_bTrans)) {
    long l_nColumn = -1;
    KR_CPN_ResultMatrix l_vvUnfolded;
    const KR_CPN_ResultMatrix* l_pvvRows = nullptr;
    if (l_bColoredPlace || l_bColoredTrans) {
      const std::vector<wxString>& l_asNames = l_bColoredPlace ? ColPlaceNames() : ColTransNames();
      // The search stops at the first match, and the index found is also the column of the folded
      // matrix.
      for (size_t l_n = 0; l_n < l_asNames.size() && l_nColumn < 0; ++l_n)
        if (l_asNames[l_n] == l_sName) l_nColumn = long(l_n);
      l_pvvRows = l_bColoredPlace ? &m_vvColPlaceResults : &m_vvColTransResults;
    } else {
      const std::map<wxString, long>& l_mColumns = l_bPlace ? PlaceName2Pos() : TransName2Pos();
      const auto l_it = l_mColumns.find(l_sName);
      if (l_it != l_mColumns.end()) l_nColumn = l_it->second;
      // Averaged as the curves it is drawn against.
      l_vvUnfolded = UnfoldedResults(l_bTrans);
      // The pointer refers to a matrix declared outside this branch, so it is still valid when the
      // values are copied below.
      l_pvvRows = &l_vvUnfolded;
    }
    if (l_nColumn >= 0) {
      p_adValues.clear();
      // One value is pushed for each row, with 0 where a row is too short, so x values and output
      // points stay in step.
      for (const std::vector<double>& l_rvRow : *l_pvvRows)
        p_adValues.push_back(size_t(l_nColumn) < l_rvRow.size() ? l_rvRow[size_t(l_nColumn)] : 0.0);
      return;
    }
    // p_adValues has not been touched on this path; the time values come from the plain dialog's
    // call below.
    KR_LOGWARNING_(KR_AT(wxT("The x-axis variable \"") + l_sName + wxT("\" is not in the net; the time is used")));
  }
  // Any other category is the time, which the plain dialog computes.
  BASE::CalculateXAxisValues(p_pcView, p_adValues);
}

template <class BASE>
std::vector<wxString> KR_DLG_ColUnfoldedResults<BASE>::CurveNames(const wxString& p_sNodeclass,
                                                                  KR_DS_OutputType p_eType) {
  // The class name must match exactly; any text other than "Place" and "Transition" gives an empty
  // list. Auxiliary variables exist for places, so asking for those of transitions gives an empty
  // list too.
  const bool l_bPlace = p_sNodeclass == wxT("Place");
  if (!l_bPlace && p_sNodeclass != wxT("Transition")) return {};
  switch (p_eType) {
    case KR_DS_OutputType::Unfolded:
      return l_bPlace ? UnfoldedPlaceNames() : UnfoldedTransNames();
    case KR_DS_OutputType::Colored:
      return l_bPlace ? ColPlaceNames() : ColTransNames();
    case KR_DS_OutputType::Auxiliary:
      break;
  }
  return l_bPlace ? m_vsAuxPlaceNames : std::vector<wxString>();
}

template <class BASE>
bool KR_DLG_ColUnfoldedResults<BASE>::LoadViewerData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView,
                                                     wxArrayString& p_asNames) {
  if (!p_pcView || !p_pcViewer) {
    KR_LOGDEBUG_(KR_AT(p_pcView ? wxT("p_pcViewer is NULL") : wxT("p_pcView is NULL")));
    return false;
  }
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("Nodeclass"));
  auto* l_pcCurveInfoList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo")));
  if (!l_pcAttribute || !l_pcCurveInfoList) {
    KR_LOGDEBUG_(KR_AT(l_pcAttribute ? wxT("l_pcCurveInfoList is NULL") : wxT("l_pcAttribute is NULL")));
    return false;
  }
  const wxString l_sNodeclass = l_pcAttribute->GetValueString();
  p_pcViewer->ClearCurves();
  p_pcViewer->ClearShownCurves();
  // The names must be current before rows are created from the regular expression and aligned, and
  // both steps must be finished before the loop walks the rows.
  TakeUnfoldingNames();
  this->CreateViewerDataFromRegex(p_pcView);
  this->AlignCurveRows(p_pcView);
  const bool l_bPlace = l_sNodeclass == wxT("Place");
  const bool l_bTransition = l_sNodeclass == wxT("Transition");
  unsigned l_nRow = 0;
  while (l_nRow < l_pcCurveInfoList->GetRowCount()) {
    unsigned long l_nPosition = 0;
    if (!Position(l_pcCurveInfoList->GetCell(l_nRow, 0), &l_nPosition)) return false;
    const wxString l_sType = l_pcCurveInfoList->GetCell(l_nRow, 1);
    KR_DS_OutputType l_eType = KR_DS_OutputType::Unfolded;
    const std::vector<wxString>* l_pasNames = nullptr;
    KR_CPN_ResultMatrix* l_pvvMatrix = nullptr;
    // If the class or the output type is not recognised, the name list stays null and the row is
    // dropped below like one with a stale position.
    if ((l_bPlace || l_bTransition) && KR_DS_OutputTypeFromText(l_sType, &l_eType)) {
      switch (l_eType) {
        case KR_DS_OutputType::Unfolded:
          l_pasNames = l_bPlace ? &UnfoldedPlaceNames() : &UnfoldedTransNames();
          l_pvvMatrix = &this->m_anResultMatrix;
          break;
        case KR_DS_OutputType::Colored:
          l_pasNames = l_bPlace ? &ColPlaceNames() : &ColTransNames();
          l_pvvMatrix = l_bPlace ? &m_vvColPlaceResults : &m_vvColTransResults;
          break;
        case KR_DS_OutputType::Auxiliary:
          // Transitions have no auxiliary names, so the null list drops such a row whatever its
          // position is.
          l_pasNames = l_bPlace ? &m_vsAuxPlaceNames : nullptr;
          l_pvvMatrix = l_bPlace ? &m_vvAuxPlaceResults : &m_vvAuxTransResults;
          break;
      }
    }
    if (!l_pasNames || l_nPosition >= l_pasNames->size()) {
      // One stale row (after a re-unfolding with fewer instances, say) must not take the later
      // curves with it.
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("Invalid node names: curve row %u (\"%s\", %s at position %lu) is "
                                              "dropped"),
                                          l_nRow, l_pcCurveInfoList->GetCell(l_nRow, 6), l_sType, l_nPosition)));
      // Removing a row moves the next one up to the same index, so the counter must not advance:
      // after row 1 is dropped, the former row 2 is read as row 1.
      l_pcCurveInfoList->RemoveRow(l_nRow);
      continue;
    }
    const wxString& l_sName = (*l_pasNames)[l_nPosition];
    // The matrices are handed over by address and are members of the dialog; a local matrix, such
    // as the one UnfoldedResults returns, would be gone after this method.
    p_pcViewer->AddCurve(l_sName, l_nPosition, l_pvvMatrix, wxEmptyString, -1, -1);
    // The position decides which curve is shown, and the name in cell 6 follows it. After a
    // re-unfolding the same position can stand for another node, and the cell is then rewritten.
    if (l_pcCurveInfoList->GetCell(l_nRow, 6) != l_sName) {
      KR_LOGWARNING_(KR_AT(wxT("Name for position (") + wxString::Format(wxT("%u"), l_nRow) + wxT(") is changed to ") +
                           l_sName));
      l_pcCurveInfoList->SetCell(l_nRow, 6, l_sName);
    }
    p_asNames.Add(l_sName);
    ++l_nRow;
  }
  return true;
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::InitializeEmptyView(KR_DS_Metadata* p_pcView) {
  KR_DS_Attribute* l_pcAttribute = p_pcView ? p_pcView->GetAttribute(wxT("Nodeclass")) : nullptr;
  auto* l_pcCurves = p_pcView ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo"))) : nullptr;
  if (!l_pcAttribute || !l_pcCurves) {
    KR_LOGDEBUG_(KR_AT(wxT("l_pcAttribute is NULL")));
    return;
  }
  // Any class other than "Transition" is treated as places, both for the colours and for the
  // names.
  const bool l_bTransitions = l_pcAttribute->GetValueString() == wxT("Transition");
  std::vector<wxString> l_asColours;
  for (const wxString& l_sClass : ColouredNodeClasses(l_bTransitions))
    if (this->m_pcGraph && this->m_pcGraph->GetNodeclass(l_sClass)) this->LoadNodeColours(l_sClass, l_asColours, p_pcView);
  this->AppendShownCurves(p_pcView, l_bTransitions ? ColTransNames() : ColPlaceNames(), l_asColours,
                          KR_DS_OutputType::Colored);
}

template <class BASE>
void KR_DLG_ColUnfoldedResults<BASE>::DirectExportToCSV() {
  KR_DS_Metadata* l_pcView = this->m_pcCurrentTablePlot;
  // Without an open export stream, a simulator or a current view the method returns without
  // writing or logging anything.
  if (!this->GetExportStream() || !this->m_pcMainSimulator || !l_pcView) return;
  auto* l_pcCurveInfo = dynamic_cast<KR_DS_ColListAttribute*>(l_pcView->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurveInfo) return;
  const bool l_bPlace = this->GetViewAttributeValue(l_pcView, wxT("Nodeclass")) == wxT("Place");
  unsigned l_nSkipped = 0;
  const std::vector<KR_DS_CsvCurve> l_acCurves = this->SelectExportCurves(&l_nSkipped);
  if (l_nSkipped)
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%u curve rows of the view have no valid position and are not exported"),
                                          l_nSkipped)));
  // Each curve reads the matrix its row's output type names, as the viewer does.
  std::vector<const KR_CPN_ResultMatrix*> l_apvvSources;
  // The sources are collected in the order of the curves, so entry n of one list belongs to entry
  // n of the other; skipping a curve here would shift all later columns.
  for (const KR_DS_CsvCurve& l_cCurve : l_acCurves) {
    const KR_DS_OutputType l_eType =
        KR_DS_OutputTypeOr(l_pcCurveInfo->GetCell(l_cCurve.m_nRow, 1), KR_DS_OutputType::Unfolded);
    l_apvvSources.push_back(l_eType == KR_DS_OutputType::Colored     ? (l_bPlace ? &m_vvColPlaceResults : &m_vvColTransResults)
                            : l_eType == KR_DS_OutputType::Auxiliary ? (l_bPlace ? &m_vvAuxPlaceResults : &m_vvAuxTransResults)
                                                                     : &this->m_anResultMatrix);
  }
  // The values are gathered in curve order before a line is written, so the columns are simply 0,
  // 1, 2 and so on. Curves at positions 7 and 2 land in slots 0 and 1; passing their original
  // positions would read outside the value list.
  std::vector<unsigned long> l_anColumns(l_acCurves.size());
  for (size_t l_n = 0; l_n < l_anColumns.size(); ++l_n) l_anColumns[l_n] = l_n;
  std::vector<double> l_adValues(l_acCurves.size());
  // The view's matrix sets the number of data lines, also for curves whose own matrix has fewer
  // rows.
  for (size_t l_nPoint = 0; l_nPoint < this->m_anResultMatrix.size(); ++l_nPoint) {
    for (size_t l_n = 0; l_n < l_acCurves.size(); ++l_n) {
      const KR_CPN_ResultMatrix& l_rvvRows = *l_apvvSources[l_n];
      const unsigned long l_nColumn = l_acCurves[l_n].m_nPosition;
      // A point or column beyond the matrix gives 0, so the columns stay under their headings.
      l_adValues[l_n] = l_nPoint < l_rvvRows.size() && l_nColumn < l_rvvRows[l_nPoint].size()
                            ? l_rvvRows[l_nPoint][l_nColumn]
                            : 0.0;
    }
    // The time is computed from the index rather than summed up, so rounding errors do not add up
    // over the lines. With start 10 and step 0.5, point 4 is at 12.
    const double l_dTime =
        this->m_pcMainSimulator->m_dOutputStart + double(l_nPoint) * this->m_pcMainSimulator->m_dOutputStep;
    // The first failed write ends the export; lines written before it are not taken back.
    if (!this->WriteExportRow(l_dTime, l_adValues, l_anColumns)) {
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("Writing row %zu of the export failed"), l_nPoint)));
      return;
    }
  }
}

// The method bodies are in this source file and not in the header, so every plain dialog used as
// BASE needs its own line here, or its users will not link.
template class KR_DLG_ColUnfoldedResults<KR_DLG_StSimulationResults>;
template class KR_DLG_ColUnfoldedResults<KR_DLG_CPNSimulationResults>;
template class KR_DLG_ColUnfoldedResults<KR_DLG_HybridSimulationResults>;
