// Model loading of the Gillespie simulator: positions, markings, rate functions and the sparse
// structure matrices from the graph (or from the unfolding of a coloured net), the transition
// and place records with their dependency lists, the dumps and the release.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/eval/GenericEvaluator.h"

namespace {

// The order here fixes the transition positions: LoadTransitions walks this list twice, once to
// count and once to number the nodes class after class. With three nodes in the first class and
// two in the second, the second class holds positions 3 and 4. A class the net does not have is
// passed over and takes no position.
const wxChar* const g_apchTransitionClasses[] = {wxT("Transition"), wxT("Immediate Transition"),
                                                 wxT("Deterministic Transition"), wxT("Scheduled Transition")};

// An element without a name attribute yields the empty text, so several unnamed nodes would share
// one key in the name maps.
wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// Column p_nColumn of the active row of the node's table; an empty cell falls back to row 0.
wxString ActiveCell(KR_DS_Node* p_pcNode, const wxString& p_sTable, unsigned p_nColumn) {
  // The cast turns both a missing attribute and one of another kind into null, so either case ends
  // as an empty cell, like a table without rows.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sTable));
  if (!l_pcTable || l_pcTable->GetRowCount() == 0) return wxString();
  unsigned l_nRow = l_pcTable->GetActiveList();
  // The active index is kept apart from the row count and may point past the end. Row 0 exists at
  // this point because empty tables have already returned.
  if (l_nRow >= l_pcTable->GetRowCount()) l_nRow = 0;
  wxString l_sCell = l_pcTable->GetCell(l_nRow, p_nColumn);
  if (l_sCell.IsEmpty()) l_sCell = l_pcTable->GetCell(0, p_nColumn);
  return l_sCell;
}

// Writes the class's behaviour as a function call, so that one parser can read every transition
// and report its kind. A delay cell of "5" becomes "TimedFiring(5)", and schedule cells 0, 10 and
// 100 become "FixedTimedFiring_Periodic(0,10,100)". A transition of the first class keeps its
// table text unchanged.
wxString RateFunctionOf(KR_DS_Node* p_pcNode, const wxString& p_sClass) {
  if (p_sClass == wxT("Immediate Transition"))
    return wxT("ImmediateFiring(") + ActiveCell(p_pcNode, wxT("FunctionList"), 1) + wxT(")");
  if (p_sClass == wxT("Deterministic Transition"))
    return wxT("TimedFiring(") + ActiveCell(p_pcNode, wxT("DelayList"), 1) + wxT(")");
  if (p_sClass == wxT("Scheduled Transition"))
    return wxT("FixedTimedFiring_Periodic(") + ActiveCell(p_pcNode, wxT("PeriodicList"), 1) + wxT(",") +
           ActiveCell(p_pcNode, wxT("PeriodicList"), 2) + wxT(",") + ActiveCell(p_pcNode, wxT("PeriodicList"), 3) +
           wxT(")");
  return ActiveCell(p_pcNode, wxT("FunctionList"), 1);
}

// The rate-function text of an unfolded transition instance of the class: the firing function
// around the weight, the delay or the three schedule values, unless the text is that call
// already (the engines differ there, and so may an unfolding file).
wxString UnfoldedRateFunction(const wxString& p_sText, const wxString& p_sClass) {
  wxString l_sCall;
  if (p_sClass == wxT("Immediate Transition"))
    l_sCall = wxT("ImmediateFiring");
  else if (p_sClass == wxT("Deterministic Transition"))
    l_sCall = wxT("TimedFiring");
  else if (p_sClass == wxT("Scheduled Transition"))
    l_sCall = wxT("FixedTimedFiring_Periodic");
  else
    return p_sText;
  // Only this copy is trimmed, and only on the left, for the comparison; the returned text keeps
  // its blanks. The opening bracket is part of the prefix, so a longer function name that merely
  // begins alike is still wrapped. For an immediate instance "2" becomes "ImmediateFiring(2)",
  // while "ImmediateFiring(2)" passes through unchanged.
  wxString l_sText = p_sText;
  l_sText.Trim(false);
  if (l_sText.StartsWith(l_sCall + wxT("("))) return p_sText;
  return l_sCall + wxT("(") + p_sText + wxT(")");
}

// The initial marking text: the active set of "MarkingList" where a place has one, else its
// "Marking".
wxString MarkingTextOf(KR_DS_Node* p_pcPlace) {
  // Unlike ActiveCell there is no fallback to row 0: an active index past the end gives an empty
  // text, which EvaluateWholeNumber refuses, so loading reports the place instead of starting it
  // from another set's marking.
  if (auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(p_pcPlace->GetAttribute(wxT("MarkingList"))))
    return l_pcSets->GetActiveList() < l_pcSets->GetRowCount() ? l_pcSets->GetCell(l_pcSets->GetActiveList(), 1)
                                                               : wxString();
  KR_DS_Attribute* l_pcMarking = p_pcPlace->GetAttribute(wxT("Marking"));
  return l_pcMarking ? l_pcMarking->GetValueString() : wxString();
}

}  // namespace

// Tries a plain decimal number first and turns to the function registry only when that fails, so
// ordinary nets never pay for parsing. An empty text fails both ways. On failure the user gets a
// message box and the callers carry on with the next element, so one load can report several bad
// texts.
bool KR_DS_StSimGillespie::EvaluateWholeNumber(const wxString& p_sText, long& p_rnValue, const wxString& p_sWhat) {
  wxString l_sText = p_sText;
  l_sText.Trim(true).Trim(false);
  if (l_sText.ToLong(&p_rnValue, 10)) return true;
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph ? m_pcGraph->GetFunctionRegistry() : nullptr;
  double l_nValue = 0;
  bool l_bDone = false;
  if (l_pcRegistry && !l_sText.IsEmpty()) {
    // The two throws hand a failed step to KR_CROSS, whose result becomes l_bDone, so they end in
    // the same message as any other failure below.
    l_bDone = KR_CROSS(nullptr, wxT("unknown exception, evaluating ") + p_sWhat, [&] {
      KR_FunctionPtr l_pcFunction = l_pcRegistry->parseFunctionString(l_sText);
      if (!l_pcFunction) throw std::runtime_error("the text does not read as a function");
      // Replaces the functions the text refers to before evaluating, since the evaluator gets only
      // this one tree. l_pcSimulator points into l_pcSubstituted, which therefore has to live
      // until compute_ has returned.
      KR_FunctionPtr l_pcSubstituted = l_pcRegistry->substituteFunctions(l_pcFunction);
      auto* l_pcSimulator = dynamic_cast<zelkmc::functions::SimulatorFunction*>(l_pcSubstituted.get());
      if (!l_pcSimulator) throw std::runtime_error("the function cannot be evaluated");
      zelkmc::functions::GenericEvaluator<double, std::vector<double>, zelkmc::functions::SimulatorFunction> l_cEval(
          *l_pcSimulator);
      l_nValue = l_cEval.compute_(l_pcSimulator->tree(), nullptr);
    });
  }
  // Infinity and NaN have no whole number and are refused before the cast. The cast cuts towards
  // zero: 2.7 gives 2 and -0.5 gives 0.
  if (l_bDone && std::isfinite(l_nValue)) {
    p_rnValue = long(l_nValue);
    return true;
  }
  const wxString l_sMessage = wxT("The ") + p_sWhat + wxT(" '") + p_sText + wxT("' cannot be evaluated.");
  KR_LOGERROR_(KR_AT(l_sMessage));
  KR_MESSAGEBOX(l_sMessage, wxT("Error"), wxOK | wxICON_ERROR);
  return false;
}

// Gives each place its position, the column index of all the matrices, in the order of the class's
// element list. It has to run before LoadTransitions, which sizes the matrices by m_nPlaceCount
// and finds arc ends through m_apcPlaceNodes. A net without the class "Place" loads as zero places
// and counts as success.
bool KR_DS_StSimGillespie::LoadPlaces() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(wxT("Place")) : nullptr;
  m_nPlaceCount = l_pcClass ? l_pcClass->GetElements()->size() : 0;
  m_anInitialMarking.resize(m_nPlaceCount, 0);
  m_apcPlaceNodes.resize(m_nPlaceCount, nullptr);
  m_asPlaceNames.resize(m_nPlaceCount);
  if (!l_pcClass) return true;
  bool l_bDuplicate = false;
  bool l_bMarkings = true;
  long i = 0;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    m_apcPlaceNodes[size_t(i)] = l_pcNode;
    const wxString l_sName = NameOf(l_pcNode);
    // A repeated name only warns and does not fail the load. Both places keep their own position
    // and entry in m_asPlaceNames, but the map below then leads to the later one, so a lookup by
    // name no longer reaches the first.
    if (m_mPlaceName2Position.count(l_sName)) {
      KR_LOGWARNING_(KR_AT(wxT("place ") + l_sName + wxT(" is not unique!")));
      l_bDuplicate = true;
    }
    m_mPlaceName2Position[l_sName] = i;
    m_asPlaceNames[size_t(i)] = l_sName;
    m_mPlaceId2Name[wxString::Format(wxT("%ld"), long(l_pcNode->GetId()))] = l_sName;
    long l_nMarking = 0;
    // The loop goes on after an unreadable marking so that the remaining places are still numbered
    // and checked; the result turns false at the end.
    if (!EvaluateWholeNumber(MarkingTextOf(l_pcNode), l_nMarking, wxT("marking of place ") + l_sName))
      l_bMarkings = false;
    m_anInitialMarking[size_t(i)] = l_nMarking;
    ++i;
  }
  if (l_bDuplicate)
    KR_MESSAGEBOX(wxT("Warning: Every place need a unique name for stochastic simulation!\n\nSee log (Alt+3) for more ")
                  wxT("details!"),
                  wxT("Warning"), wxOK | wxCENTRE);
  return l_bMarkings;
}

// Rows are transitions and columns are places, so both counts must be final before the call. The
// starting values mean "no arc": no change, no reset, and an interval from 0 without an upper end,
// which any marking of 0 or more meets. m_abNoStandardPrePlace starts true and is cleared by the
// first arc of class "Edge".
void KR_DS_StSimGillespie::CreateMatrices() {
  DeleteMatrices();
  m_pcDeltaMatrix = new KR_Matrix<double>(m_nTransitionCount, m_nPlaceCount, 0.0);
  m_pcResetMatrix = new KR_Matrix<bool>(m_nTransitionCount, m_nPlaceCount, false);
  m_pcIntervalMatrix =
      new KR_Matrix<KR_DS_SimInterval>(m_nTransitionCount, m_nPlaceCount, KR_DS_SimInterval(0, KR_ST_SIM_NO_UPPER_BOUND));
  m_pcPreWeightMatrix = new KR_Matrix<double>(m_nTransitionCount, m_nPlaceCount, 0.0);
  m_abNoStandardPrePlace.assign(m_nTransitionCount, true);
}

// Needs LoadPlaces first. Names, ids, rate texts and arcs are all stored under the same running
// position t, which InitSimTransitions later uses to build the records.
bool KR_DS_StSimGillespie::LoadTransitions() {
  m_nTransitionCount = 0;
  // Counting is a pass of its own because the matrices must have their full size before
  // SetDeltaVector enters the first arc.
  for (const wxChar* l_pchClass : g_apchTransitionClasses)
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(l_pchClass) : nullptr)
      m_nTransitionCount += l_pcClass->GetElements()->size();
  m_apcTransitionNodes.resize(m_nTransitionCount, nullptr);
  m_asTransitionNames.resize(m_nTransitionCount);
  m_asRateFunctions.resize(m_nTransitionCount);
  CreateMatrices();
  bool l_bWeights = true;
  long t = 0;
  for (const wxChar* l_pchClass : g_apchTransitionClasses) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(l_pchClass) : nullptr;
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      m_apcTransitionNodes[size_t(t)] = l_pcNode;
      // An unreadable arc weight only marks the load as failed; the transition still gets its name
      // and rate text, and later transitions are still checked.
      if (!SetDeltaVector(l_pcNode, t)) l_bWeights = false;
      const wxString l_sName = NameOf(l_pcNode);
      m_mTransitionName2Position[l_sName] = t;
      m_asTransitionNames[size_t(t)] = l_sName;
      m_mTransitionId2Name[wxString::Format(wxT("%ld"), long(l_pcNode->GetId()))] = l_sName;
      m_asRateFunctions[size_t(t)] = RateFunctionOf(l_pcNode, l_pchClass);
      ++t;
    }
  }
  return l_bWeights;
}

// Sorts one incoming arc into what it consumes, its lower bound and its inhibiting bound, without
// touching the interval or delta matrix; FinishArcs combines them once all arcs are known. An edge
// class not listed here has no effect.
void KR_DS_StSimGillespie::AddArc(long p_nTransition, long p_nPlace, const wxString& p_sEdgeClass, long p_nWeight,
                                  std::map<long, long>& p_rmConsumed, std::map<long, long>& p_rmLower,
                                  std::map<long, long>& p_rmInhibit) {
  if (p_sEdgeClass == wxT("Edge")) {
    // Parallel arcs from one place add up: weights 2 and 3 consume 5. The bounds of the other
    // classes are assigned instead, so the last such arc on a place decides.
    p_rmConsumed[p_nPlace] += p_nWeight;
    m_abNoStandardPrePlace[size_t(p_nTransition)] = false;
  } else if (p_sEdgeClass == wxT("Read Edge")) {
    p_rmLower[p_nPlace] = p_nWeight;
  } else if (p_sEdgeClass == wxT("Inhibitor Edge")) {
    p_rmInhibit[p_nPlace] = p_nWeight;
  } else if (p_sEdgeClass == wxT("Equal Edge")) {
    // An equal arc sets both ends. Weight 3 gives the interval from 3 to 4 with the upper end
    // excluded, which leaves the marking 3 alone; weight 0 gives 0 to 1, a test for an empty
    // place.
    p_rmLower[p_nPlace] = p_nWeight;
    p_rmInhibit[p_nPlace] = p_nWeight + 1;
  } else if (p_sEdgeClass == wxT("Reset Edge")) {
    // Goes straight into the matrix, because FinishArcs reads it there to decide about the delta.
    // The weight of a reset arc is not used.
    m_pcResetMatrix->SetValue(uint64_t(p_nTransition), uint64_t(p_nPlace), true);
  }
}

// Writes the combined incoming arcs of one transition into the matrices. It assigns the delta
// rather than adding to it, so it has to run before the outgoing arcs are added, or their tokens
// would be overwritten. A place listed twice in p_anPrePlaces does no harm, as the same values are
// written again.
void KR_DS_StSimGillespie::FinishArcs(long p_nTransition, const std::vector<long>& p_anPrePlaces,
                                      const std::map<long, long>& p_rmConsumed, const std::map<long, long>& p_rmLower,
                                      const std::map<long, long>& p_rmInhibit) {
  auto l_fValue = [](const std::map<long, long>& p_rm, long p_nKey) {
    auto l_it = p_rm.find(p_nKey);
    return l_it == p_rm.end() ? 0L : l_it->second;
  };
  const uint64_t t = uint64_t(p_nTransition);
  for (long p : p_anPrePlaces) {
    const long c = l_fValue(p_rmConsumed, p);
    const long l = l_fValue(p_rmLower, p);
    const long i = l_fValue(p_rmInhibit, p);
    // The stricter demand wins: consuming 2 with a read arc of 5 needs at least 5 tokens but still
    // takes only 2.
    const double l_nLower = double(std::max(c, l));
    // 0 also stands for "no inhibiting arc on this place", so a value below 1 leaves the interval
    // open above.
    m_pcIntervalMatrix->SetValue(t, uint64_t(p), KR_DS_SimInterval(l_nLower, i < 1 ? KR_ST_SIM_NO_UPPER_BOUND : double(i)));
    m_pcPreWeightMatrix->SetValue(t, uint64_t(p), l_nLower);
    // A reset place gets 0 here because emptying it already covers whatever would be consumed; an
    // outgoing arc to the same place then adds its weight to this 0.
    m_pcDeltaMatrix->SetValue(t, uint64_t(p), m_pcResetMatrix->GetValue(t, uint64_t(p)) ? 0.0 : -double(c));
  }
}

// Translates the edges of one graph node into its matrix row. Places and matrices must exist
// already. The incoming edges are collected completely and finished before the outgoing ones are
// added to the delta.
bool KR_DS_StSimGillespie::SetDeltaVector(KR_DS_Node* p_pcNode, long p_nTransition) {
  // Edges reach their places by node, so two places of one name keep their own arcs.
  std::map<KR_DS_Node*, long> l_mPositions;
  for (size_t p = 0; p < m_apcPlaceNodes.size(); ++p) l_mPositions[m_apcPlaceNodes[p]] = long(p);
  std::map<long, long> l_mConsumed, l_mLower, l_mInhibit;
  std::vector<long> l_anPrePlaces;
  bool l_bWeights = true;
  // False means the edge is to be skipped because its other end is not a loaded place. An
  // unreadable weight still returns true and is remembered in l_bWeights, so the two cases stay
  // apart. An edge without the attribute "Multiplicity" has weight 0.
  auto l_fArc = [&](KR_DS_Edge* p_pcEdge, KR_Data* p_pcPlace, long& p_rnPlace, long& p_rnWeight) {
    auto l_it = l_mPositions.find(dynamic_cast<KR_DS_Node*>(p_pcPlace));
    if (l_it == l_mPositions.end()) return false;  // not a loaded place
    p_rnPlace = l_it->second;
    p_rnWeight = 0;
    if (KR_DS_Attribute* l_pcWeight = p_pcEdge->GetAttribute(wxT("Multiplicity")))
      if (!EvaluateWholeNumber(l_pcWeight->GetValueString(), p_rnWeight, wxT("arc weight")))
        l_bWeights = false;
    return true;
  };
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges()) {
    long p = 0, w = 0;
    if (!l_fArc(l_pcEdge, l_pcEdge->GetSource(), p, w)) continue;
    AddArc(p_nTransition, p, l_pcEdge->GetClassName(), w, l_mConsumed, l_mLower, l_mInhibit);
    l_anPrePlaces.push_back(p);
  }
  FinishArcs(p_nTransition, l_anPrePlaces, l_mConsumed, l_mLower, l_mInhibit);
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetSourceEdges()) {
    long p = 0, w = 0;
    if (!l_fArc(l_pcEdge, l_pcEdge->GetTarget(), p, w)) continue;
    const uint64_t t = uint64_t(p_nTransition);
    // Adds to what FinishArcs left, giving the net change: consuming 2 and producing 3 on one
    // place gives 1, while its lower bound stays 2. Parallel outgoing arcs add up the same way.
    m_pcDeltaMatrix->SetValue(t, uint64_t(p), m_pcDeltaMatrix->GetValue(t, uint64_t(p)) + double(w));
  }
  return l_bWeights;
}

// The counterpart of LoadPlaces and LoadTransitions for a coloured net; positions come from the
// unfolding, not from graph nodes. It fails without an unfolding or when the marking and rate
// lists do not match the position maps.
bool KR_DS_StSimGillespie::LoadData() {
  if (!m_pcUnfolding) {
    KR_LOGERROR_(KR_AT(wxT("A coloured net is simulated without its unfolding.")));
    return false;
  }
  // Has to come first, as the two counts below are taken from the position maps.
  SetUnFoldingInformation();
  m_nPlaceCount = m_mPlaceName2Position.size();
  m_nTransitionCount = m_mTransitionName2Position.size();
  const std::vector<long>* l_panMarking = m_pcUnfolding->GetCurColStMarking();
  const std::vector<wxString>* l_pasRates = m_pcUnfolding->GetCurRateFunction();
  // Both lists are addressed by position from here on, so a list of another length would give
  // places or transitions the values of others, or be read past its end.
  if (!l_panMarking || !l_pasRates || l_panMarking->size() != m_nPlaceCount ||
      l_pasRates->size() != m_nTransitionCount) {
    KR_LOGERROR_(KR_AT(wxT("The unfolding holds no stochastic marking or rate functions for its places and transitions.")));
    return false;
  }
  // These are copies, so wrapping the rate texts below leaves the unfolding's own texts as they
  // are.
  m_anInitialMarking = *l_panMarking;
  m_asRateFunctions = *l_pasRates;
  // The unfolding keeps the weight of an immediate and the delay of a deterministic instance as
  // the table holds them (and the library engine the schedule values too); they take their
  // firing function here as in a plain net.
  const std::vector<KR_CountedText>& l_asKinds = m_pcUnfolding->m_msTransNodeTypes;
  for (size_t t = 0; t < m_asRateFunctions.size() && t < l_asKinds.size(); ++t)
    m_asRateFunctions[t] = UnfoldedRateFunction(m_asRateFunctions[t], l_asKinds[t]);
  return LoadUnfoldedArcs();
}

// Does for the unfolding's arc records what SetDeltaVector does for a graph node. The input arcs
// come as one list for all transitions, so they are gathered per transition before FinishArcs
// runs, and output arcs follow last.
bool KR_DS_StSimGillespie::LoadUnfoldedArcs() {
  CreateMatrices();
  bool l_bWeights = true;
  auto l_fWeight = [&](const KR_CPN_ContinuousArc& p_rArc, long& p_rnWeight) {
    // The signs are tested before the casts, since a negative position would turn into a huge
    // unsigned one. An arc outside the matrices is skipped and fails the load; one with an
    // unreadable weight is still entered, but fails it too.
    if (p_rArc.m_nTransPos < 0 || size_t(p_rArc.m_nTransPos) >= m_nTransitionCount || p_rArc.m_nPlacePos < 0 ||
        size_t(p_rArc.m_nPlacePos) >= m_nPlaceCount) {
      KR_LOGERROR_(KR_AT(wxT("An arc of the unfolding lies outside its places or transitions.")));
      return l_bWeights = false;
    }
    if (!EvaluateWholeNumber(p_rArc.m_sMultiplicity, p_rnWeight, wxT("arc weight"))) l_bWeights = false;
    return true;
  };
  std::map<long, std::map<long, long>> l_mConsumed, l_mLower, l_mInhibit;
  std::map<long, std::vector<long>> l_mPrePlaces;
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolding;
  for (const KR_CPN_ContinuousArc& l_rArc : l_rcNet.m_vInputArcs) {
    long w = 0;
    if (!l_fWeight(l_rArc, w)) continue;
    const long t = l_rArc.m_nTransPos;
    AddArc(t, l_rArc.m_nPlacePos, l_rArc.m_sArcType, w, l_mConsumed[t], l_mLower[t], l_mInhibit[t]);
    l_mPrePlaces[t].push_back(l_rArc.m_nPlacePos);
  }
  // A transition without input arcs is not in this map and keeps the "no arc" values from
  // CreateMatrices.
  for (const auto& l_rPre : l_mPrePlaces)
    FinishArcs(l_rPre.first, l_rPre.second, l_mConsumed[l_rPre.first], l_mLower[l_rPre.first],
               l_mInhibit[l_rPre.first]);
  for (const KR_CPN_ContinuousArc& l_rArc : l_rcNet.m_vOutputArcs) {
    long w = 0;
    if (!l_fWeight(l_rArc, w)) continue;
    const uint64_t t = uint64_t(l_rArc.m_nTransPos), p = uint64_t(l_rArc.m_nPlacePos);
    m_pcDeltaMatrix->SetValue(t, p, m_pcDeltaMatrix->GetValue(t, p) + double(w));
  }
  return l_bWeights;
}

// Builds the record the run works on from the parsed rate function and the transition's matrix
// row, so that firing need not search the whole row. The caller owns the result; null means the
// function could not be parsed and the user has been told.
KR_DS_StSimTransition* KR_DS_StSimGillespie::CreateSimTransition(long p_nTransition) {
  const size_t t = size_t(p_nTransition);
  _KR_DS_StParserNode* l_pcTree = nullptr;
  KR_DS_StSimHazardFunctionType l_eKind = KR_ST_SIM_HAZARD_FUNCTION_DYNAMIC;
  if (!m_pcParser->ParseFormulaFunction(m_asRateFunctions[t], p_nTransition, l_pcTree, &l_eKind)) {
    ShowParseError(wxString(wxT("There are some problems in a function of a transition.  \n\nTransition: ")) +
                   m_asTransitionNames[t] + wxT("  \n") + wxT("Function: ") + m_asRateFunctions[t] +
                   wxT("  \n\n-------------\n\n"));
    return nullptr;
  }
  auto* l_pcTransition = new KR_DS_StSimTransition;
  l_pcTransition->m_nPosition = p_nTransition;
  l_pcTransition->m_pcTimeEvent->m_nTransitionPos = p_nTransition;
  for (long p : m_pcParser->GetBasedPlaces()) l_pcTransition->m_anBasedPlacePos.push_back(p);
  l_pcTransition->m_bNoStandardPrePlace = t < m_abNoStandardPrePlace.size() ? bool(m_abNoStandardPrePlace[t]) : true;
  // Both bound lists run parallel to m_anBasedPlacePos: entry k of each belongs to place k of that
  // list. Places the parser does not name get no bounds in the record.
  l_pcTransition->m_anLowerBound.reserve(l_pcTransition->m_anBasedPlacePos.size());
  l_pcTransition->m_anUpperBound.reserve(l_pcTransition->m_anBasedPlacePos.size());
  for (int64_t p : l_pcTransition->m_anBasedPlacePos) {
    const KR_DS_SimInterval& l_rBounds = m_pcIntervalMatrix->GetValue(t, uint64_t(p));
    l_pcTransition->m_anLowerBound.push_back(l_rBounds.first);
    l_pcTransition->m_anUpperBound.push_back(l_rBounds.second);
  }
  for (uint64_t p = 0; p < m_nPlaceCount; ++p) {
    const long d = long(m_pcDeltaMatrix->GetValue(t, p));
    const bool r = m_pcResetMatrix->GetValue(t, p);
    // Keeps only places that firing changes. One that gives and receives a single token has delta
    // 0 and is left out, unless a reset arc empties it. The three lists filled below stay parallel
    // and ascend by place.
    if (d == 0 && !r) continue;
    l_pcTransition->m_anManipulatedPlacePos.push_back(int64_t(p));
    l_pcTransition->m_anDelta.push_back(double(d));
    l_pcTransition->m_abReset.push_back(r);
  }
  l_pcTransition->m_pcFunctionTree = l_pcTree;
  l_pcTransition->m_eHazardFunctionType = l_eKind;
  KR_DS_StSimTimeEvent* l_pcEvent = l_pcTransition->m_pcTimeEvent;
  // Arguments are evaluated now, during loading, against this record, so the time values stored
  // below are plain numbers.
  auto l_fArgument = [&](const _KR_DS_StParserNode* p_pcArg) { return m_pcParser->Evaluate(p_pcArg, l_pcTransition); };
  switch (l_eKind) {
    case KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION:
      l_pcEvent->m_eTimeEventType = 3;
      l_pcEvent->m_nTime = l_fArgument(l_pcTree->p_pcFirst);
      break;
    case KR_ST_SIM_HAZARD_FUNCTION_DTF_SINGLE:
      l_pcEvent->m_eTimeEventType = 1;
      l_pcEvent->m_nTime = l_fArgument(l_pcTree->p_pcFirst);
      break;
    case KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL: {
      l_pcEvent->m_eTimeEventType = 2;
      // The tree keeps the period as third child and the last time as second.
      const double l_nStart = std::max(0.0, l_fArgument(l_pcTree->p_pcFirst));
      if (l_nStart >= m_cRun.m_nCurrentTime) {
        l_pcEvent->m_nIntervalStart = l_nStart;
        l_pcEvent->m_nPeriod = l_fArgument(l_pcTree->p_pcThird);
        l_pcEvent->m_nIntervalEnd = l_fArgument(l_pcTree->p_pcSecond);
      }
      break;
    }
    default:
      break;
  }
  return l_pcTransition;
}

// Needs the matrices and rate texts loaded. A function that does not parse leaves null in its
// slot, so positions stay aligned, and the loop continues so that each such function is reported.
// The result is false if any slot is null.
bool KR_DS_StSimGillespie::InitSimTransitions() {
  m_apcSimTransitions.resize(m_nTransitionCount, nullptr);
  bool l_bAll = true;
  for (size_t t = 0; t < m_nTransitionCount; ++t) {
    m_apcSimTransitions[t] = CreateSimTransition(long(t));
    if (!m_apcSimTransitions[t]) l_bAll = false;
  }
  return l_bAll;
}

KR_DS_StSimPlace* KR_DS_StSimGillespie::CreateSimPlace(long p_nPlace) {
  auto* l_pcPlace = new KR_DS_StSimPlace;
  l_pcPlace->m_nPosition = p_nPlace;
  return l_pcPlace;
}

// Must follow InitSimTransitions: the update lists are found by scanning the transition records,
// and without these they would stay empty.
bool KR_DS_StSimGillespie::InitSimPlaces() {
  m_apcSimPlaces.resize(m_nPlaceCount, nullptr);
  for (size_t p = 0; p < m_nPlaceCount; ++p) {
    m_apcSimPlaces[p] = CreateSimPlace(long(p));
    SetToUpdateTransitionPosOfPlaces(long(p));
  }
  return true;
}

// Turns the dependency round: from "this rate reads these places" to "a change of this place
// affects these transitions". It appends to the list, so a second call for the same place would
// enter every transition twice.
void KR_DS_StSimGillespie::SetToUpdateTransitionPosOfPlaces(long p_nPlace) {
  std::set<int64_t> l_snTransitions;
  for (KR_DS_StSimTransition* l_pcTransition : m_apcSimTransitions) {
    if (!l_pcTransition) continue;
    const std::vector<int64_t>& l_ran = l_pcTransition->m_anBasedPlacePos;
    // The binary search requires the based places in ascending order; CreateSimTransition keeps
    // the order the parser gives. Out of order, a dependent transition could be missed.
    if (std::binary_search(l_ran.begin(), l_ran.end(), int64_t(p_nPlace))) l_snTransitions.insert(l_pcTransition->m_nPosition);
  }
  std::vector<int64_t>& l_ranUpdate = m_apcSimPlaces[size_t(p_nPlace)]->m_anToUpdateTransitionPos;
  l_ranUpdate.reserve(l_ranUpdate.size() + l_snTransitions.size());
  l_ranUpdate.insert(l_ranUpdate.end(), l_snTransitions.begin(), l_snTransitions.end());
}

// Joins the update lists of all places this transition changes. If it changes places 0 and 1, read
// by transitions 0 and 1, 2, the list becomes 0, 1, 2. The set drops transitions reached through
// several places, and the transition itself is included if it reads a place it changes. The place
// lists must be finished first, and the slot must hold a record. It appends, so call it once per
// transition.
void KR_DS_StSimGillespie::SetToUpdateTransitionPosOfTransitions(long p_nTransition) {
  KR_DS_StSimTransition* l_pcTransition = m_apcSimTransitions[size_t(p_nTransition)];
  std::set<int64_t> l_snTransitions;
  for (int64_t p : l_pcTransition->m_anManipulatedPlacePos)
    for (int64_t t : m_apcSimPlaces[size_t(p)]->m_anToUpdateTransitionPos) l_snTransitions.insert(t);
  std::vector<int64_t>& l_ranUpdate = l_pcTransition->m_anToUpdateTransitionPos;
  l_ranUpdate.reserve(l_ranUpdate.size() + l_snTransitions.size());
  l_ranUpdate.insert(l_ranUpdate.end(), l_snTransitions.begin(), l_snTransitions.end());
}

// Reads the parser's error names as they stand, so the call belongs directly after the failed
// parse, before another one is started.
void KR_DS_StSimGillespie::ShowParseError(const wxString& p_sMessage) {
  wxString l_sText = p_sMessage;
  for (const wxString& l_sName : m_pcParser->m_asErrors) l_sText += wxT("Unknown component: ") + l_sName + wxT("\n");
  l_sText += wxT("\n\n");
  KR_MESSAGEBOX(l_sText, wxT("Error"), wxOK | wxICON_ERROR);
}

wxString KR_DS_StSimGillespie::GetHazardFunctionTypeAsString(int p_nType) {
  // The hazard kind's numeric value is the index, so the names must stay in the order of the
  // enumeration. A new kind needs an entry here and a higher limit below; numbers outside the
  // range give "unknown".
  static const wxChar* const s_apchNames[] = {
      wxT("KR_ST_SIM_HAZARD_FUNCTION_DYNAMIC"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_CONSTANT"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_BMA_CONSTANT_PARAMETER"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_BMA_DYNAMIC_PARAMETER"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_BIO_LEVEL_INTERPRETATION"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_BIO_MICHAELIS_MENTEN"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_DTF_SINGLE"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL"),
      wxT("KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION")};
  return p_nType >= 0 && p_nType < 10 ? wxString(s_apchNames[p_nType]) : wxString(wxT("unknown"));
}

wxString KR_DS_StSimGillespie::Debug_ShowSimTransitions() {
  wxString l_sText;
  for (size_t t = 0; t < m_apcSimTransitions.size(); ++t) {
    KR_DS_StSimTransition* l_pcTransition = m_apcSimTransitions[t];
    // Slots whose function did not parse are null, so the dump also works after a failed
    // InitSimTransitions.
    if (!l_pcTransition) continue;
    l_sText += wxString::Format(wxT("%d"), int(t)) + wxT(": ----  transition: ") + m_asTransitionNames[t] +
               wxT("  -----       \n\n");
    for (int64_t p : l_pcTransition->m_anManipulatedPlacePos)
      l_sText += wxT("to manipulated place: ") + m_asPlaceNames[size_t(p)] + wxT("        \n");
    l_sText += wxT("\n");
    for (int64_t u : l_pcTransition->m_anToUpdateTransitionPos)
      l_sText += wxT("to update transition: ") + m_asTransitionNames[size_t(u)] + wxT("        \n");
    l_sText += wxT("\n");
    for (int64_t p : l_pcTransition->m_anBasedPlacePos)
      l_sText += wxT("based place: ") + m_asPlaceNames[size_t(p)] + wxT("        \n");
    l_sText += wxT("\n\n");
    l_sText += wxT("Function-Type: ") + GetHazardFunctionTypeAsString(l_pcTransition->m_eHazardFunctionType) + wxT("\n\n");
    l_sText += wxT("Function: ") + m_asRateFunctions[t] + wxT("\n\n");
    l_sText += wxT("parsed Function: ") + m_pcParser->GetFormulaString(l_pcTransition->m_pcFunctionTree) + wxT("\n\n");
  }
  KR_LOGMESSAGE_(l_sText);
  return l_sText;
}

// Shows the result of SetToUpdateTransitionPosOfPlaces, the quickest way to see which rates a
// marking change affects. Unlike the transition dump it expects a record in every slot.
wxString KR_DS_StSimGillespie::Debug_ShowSimPlaces() {
  wxString l_sText;
  for (size_t p = 0; p < m_apcSimPlaces.size(); ++p) {
    l_sText += wxString::Format(wxT("%d"), int(p)) + wxT(": ----  place: ") + m_asPlaceNames[p] +
               wxT("  -----                  \n\n");
    for (int64_t t : m_apcSimPlaces[p]->m_anToUpdateTransitionPos)
      l_sText += wxT("transition to update: ") + m_asTransitionNames[size_t(t)] + wxT("\n");
    l_sText += wxT("\n\n\n\n");
  }
  KR_LOGMESSAGE_(l_sText);
  return l_sText;
}

// Prints each transition against each place, pairs without an arc included, so the text grows with
// the product of both counts. Consuming 2 under an inhibitor arc of 5 and producing 1 shows as
// "2,5" in the first part and -1 in the second. Without the matrices it returns an empty text and
// logs nothing.
wxString KR_DS_StSimGillespie::Debug_ShowDeltaMatrix() {
  if (!m_pcIntervalMatrix || !m_pcDeltaMatrix) return wxString();
  wxString l_sBounds = wxT("Debug: PreIncMatrix\n");
  wxString l_sDelta = wxT("Debug: Delta matrix\n");
  for (uint64_t t = 0; t < m_nTransitionCount; ++t) {
    l_sBounds += wxT("  ") + m_asTransitionNames[t] + wxT(":  ");
    l_sDelta += wxT("  ") + m_asTransitionNames[t] + wxT(":  ");
    for (uint64_t p = 0; p < m_nPlaceCount; ++p) {
      const KR_DS_SimInterval& l_rBounds = m_pcIntervalMatrix->GetValue(t, p);
      l_sBounds += wxT("  ") + m_asPlaceNames[p] + wxT(":  ") +
                   wxString::Format(wxT("%g,%g"), l_rBounds.first, l_rBounds.second);
      l_sDelta += wxT("  ") + m_asPlaceNames[p] + wxT(":  ") + wxString::Format(wxT("%g"), m_pcDeltaMatrix->GetValue(t, p));
    }
    l_sBounds += wxT("\n");
    l_sDelta += wxT("\n");
  }
  KR_LOGMESSAGE_(l_sBounds);
  KR_LOGMESSAGE_(l_sDelta);
  return l_sBounds + l_sDelta;
}

// The simulator owns the records. Null slots need no test, as deleting null does nothing, and
// clearing the list keeps a repeated call from deleting twice.
void KR_DS_StSimGillespie::SetMemoryFreeTransitions() {
  for (KR_DS_StSimTransition* l_pcTransition : m_apcSimTransitions) delete l_pcTransition;
  m_apcSimTransitions.clear();
}

void KR_DS_StSimGillespie::SetMemoryFreePlaces() {
  for (KR_DS_StSimPlace* l_pcPlace : m_apcSimPlaces) delete l_pcPlace;
  m_apcSimPlaces.clear();
}

// Returns the simulator to an unloaded state, for the calling thread's run state as well as its
// own. The result getters hand out references to the matrices emptied here, so results must be
// read or copied before this call. m_anInitialMarking is kept; LoadPlaces and LoadData write it
// anew.
void KR_DS_StSimGillespie::SetMemoryFree() {
  m_mPlaceName2Position.clear();
  m_asPlaceNames.clear();
  m_mPlaceId2Name.clear();
  // Only the pointers are dropped here and for the transition nodes below; the nodes belong to the
  // graph.
  m_apcPlaceNodes.clear();
  m_mTransitionName2Position.clear();
  m_asTransitionNames.clear();
  m_mTransitionId2Name.clear();
  m_apcTransitionNodes.clear();
  m_asRateFunctions.clear();
  // The timeline and the immediate list point into the records deleted below.
  m_cRun.m_cTimeEventTimeline.Clear();
  m_cRun.m_cImmediateTransitionList.Clear();
  m_cRun.m_anCurrentMarking.clear();
  m_cRun.m_anHazardValues.clear();
  m_cRun.m_anFireCount.clear();
  m_cRun.m_aanResultMatrix.clear();
  m_cRun.m_aanResultSDMatrix.clear();
  m_cRun.m_aanResultFireCount.clear();
  m_cRun.m_aanSingleResultMatrix.clear();
  m_cRun.m_aanSingleResultFireCount.clear();
  m_cRun.m_acApFormulae.clear();
  m_aanResultMatrix.clear();
  m_aanResultSDMatrix.clear();
  m_aanResultFireCount.clear();
  m_anLastMarking.clear();
  m_anLastHazardValues.clear();
  m_acApFormulae.clear();
  m_asApFormulae.clear();
  m_anApResults.clear();
  DeleteMatrices();
  SetMemoryFreeTransitions();
  SetMemoryFreePlaces();
}
