/*
 * Evaluates a formula over the places and constants of a net for one marking at a time.
 * Construction compiles the expression and builds the name and position tables, with constants
 * reduced to numbers once. Evaluate takes a discrete marking and PostEvaluate a continuous one;
 * both leave the marking in members, extended by sums for a coloured net, and go on to EvalTree.
 * That runs the compiled code when the tables are long enough, and otherwise walks the tree,
 * handing leaves it can't read to Eval, which logs them and yields 0.
 */
#include "kr_ds/formulas/KR_DS_ApFormula.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/formulas/KR_DS_FormulaEval.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionRegistry.h"

using kr_formula::NameOf;

KR_DS_ApFormula::KR_DS_ApFormula(KR_DS_Graph* p_pcGraph, const rfdag::RFDAG& p_cExpression)
    : KR_DS_Formula(p_pcGraph, p_cExpression) {
  Initialise();
}

KR_DS_ApFormula::KR_DS_ApFormula(const KR_DS_UnfoldedNet* p_pcUnfolded, KR_DS_Graph* p_pcGraph,
                                 const rfdag::RFDAG& p_cExpression)
    : KR_DS_Formula(p_pcGraph, p_cExpression), m_pcUnfolded(p_pcUnfolded) {
  // The unfolding has to be stored by now, because LoadUnfoldedPlaces reads it during this call.
  Initialise();
}

bool KR_DS_ApFormula::Initialise() {
  m_cCode.Compile(m_cExpression);
  // The net class decides both which place table is loaded and whether each marking is extended
  // before evaluation.
  m_bColored = KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic();
  if (m_bColored)
    LoadUnfoldedPlaces();
  else
    LoadPlaces();
  LoadParameters();
  return true;
}

void KR_DS_ApFormula::LoadPlaces() {
  m_mPlace2Pos.clear();
  m_asPlaceNames.clear();
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE) : nullptr;
  if (!l_pcClass) return;
  long l_nPos = 0;
  // A place's position is its rank among the elements of the class, so a marking must list its
  // values in the same order. If two places share a name, both keep a slot, but the name leads to
  // the later one.
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    m_asPlaceNames.push_back(NameOf(l_pcNode));
    m_mPlace2Pos[m_asPlaceNames.back()] = l_nPos++;
  }
}

void KR_DS_ApFormula::LoadUnfoldedPlaces() {
  m_mPlace2Pos.clear();
  m_asPlaceNames.clear();
  m_asColPlaceNames.clear();
  m_mColPlaceRanges.clear();
  if (!m_pcUnfolded) {
    KR_LOGERROR_(KR_AT(wxT("No unfolding was given for the coloured net's formula.")));
    return;
  }
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolded;
  m_mPlace2Pos = l_rcNet.PlacePositions();
  m_asPlaceNames = l_rcNet.m_msPlaceNames;
  m_asColPlaceNames = l_rcNet.m_msColoredPlaceNames;
  m_mColPlaceRanges = l_rcNet.m_mnColPlaceIntervals;
  for (const wxString& l_sName : m_asColPlaceNames) {
    // Coloured places are numbered behind the unfolded ones: with 5 unfolded and 2 coloured places
    // they get positions 5 and 6. AppendColoredSums puts the sums in the same order, so the
    // positions agree only when the marking given has one entry per unfolded place.
    m_mPlace2Pos[l_sName] = static_cast<long>(m_asPlaceNames.size());
    m_asPlaceNames.push_back(l_sName);
  }
}

void KR_DS_ApFormula::LoadParameters() {
  m_mParameter2Pos.clear();
  m_asParameterNames.clear();
  m_adParameterValues.clear();
  KR_DS_Metadataclass* l_pcClass =
      m_pcGraph ? m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (!l_pcClass) return;
  const size_t l_nCount = l_pcClass->GetElements()->size();
  // Both tables get their full length first, so a constant skipped below leaves an empty name and
  // the value 0 without shifting the positions of those behind it.
  m_asParameterNames.resize(l_nCount);
  m_adParameterValues.assign(l_nCount, 0.0);
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  long c = 0;
  for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements()) {
    const long l_nPos = c++;
    const wxString l_sName = NameOf(l_pcConstant);
    zelkmc::functions::FunctionRegistryEntry* l_pcEntry =
        l_pcRegistry ? l_pcRegistry->lookUpFunction(l_sName) : nullptr;
    if (!l_pcEntry) continue;  // keeps its position; reads 0
    KR_FunctionPtr l_pcFunction = KR_DS_FunctionRegistryEntry(l_pcEntry).getFunction();
    double l_dValue = 0.0;
    if (l_pcFunction) {
      bool l_bValue = false;
      KR_CROSS(nullptr, wxT("Evaluating a constant failed."), [&] {
        l_bValue = l_pcFunction->isValue();
        if (l_bValue) l_dValue = l_pcFunction->getValue();
      });
      // A function that isn't a plain value is computed according to the constant's type; with a
      // type other than "int" or "double" it stays 0.
      if (!l_bValue) {
        KR_DS_Attribute* l_pcType = l_pcConstant->GetAttribute(wxT("Type"));
        const wxString l_sType = l_pcType ? l_pcType->GetValueString() : wxString();
        if (l_sType == wxT("int"))
          l_dValue = static_cast<double>(
              KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcFunction, 0)());
        else if (l_sType == wxT("double"))
          l_dValue = KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcFunction, 0.0)();
      }
    }
    m_mParameter2Pos[l_sName] = l_nPos;
    m_asParameterNames[l_nPos] = l_sName;
    m_adParameterValues[l_nPos] = l_dValue;
  }
}

double KR_DS_ApFormula::Evaluate(const std::vector<long>* p_pnMarking) {
  // Set before the checks, as it selects which of the two marking pointers PlaceValue and EvalTree
  // read.
  m_bContinuous = false;
  if (!p_pnMarking) {
    KR_LOGERROR_(KR_AT(wxT("Evaluating a formula without a marking.")));
    return 0.0;
  }
  // Without colours the caller's vector is read in place. The pointer stays set after the call, so
  // a later direct call of Eval still needs that vector alive.
  m_pnMarking = p_pnMarking;
  if (m_bColored) {
    // The sums are appended to a copy; the fresh assignment also drops those of the previous
    // evaluation.
    m_anExtMarking = *p_pnMarking;
    GetNewMarking();
  }
  return EvalTree();
}

double KR_DS_ApFormula::PostEvaluate(const std::vector<double>* p_pdMarking) {
  m_bContinuous = true;
  if (!p_pdMarking) {
    KR_LOGERROR_(KR_AT(wxT("Evaluating a formula without a marking.")));
    return 0.0;
  }
  m_pdMarking = p_pdMarking;
  if (m_bColored) {
    // As in Evaluate, the copy starts afresh for each call, so old sums are never added to or
    // read.
    m_adExtMarking = *p_pdMarking;
    GetPostNewMarking();
  }
  return EvalTree();
}

namespace {

// Appends one sum per coloured place over its interval of the caller's entries.
template <class T>
void AppendColoredSums(std::vector<T>& p_rExt, const std::vector<wxString>& p_asColPlaces,
                       const std::map<long, KR_CPN_ColCountInterval>& p_mRanges) {
  // The length is taken before anything is appended, so an interval can't reach into sums already
  // added. For the marking 2, 1, 4 and the intervals 0 to 1 and 2 to 2, the result is 2, 1, 4, 3,
  // 4.
  const size_t l_nGiven = p_rExt.size();
  for (size_t k = 0; k < p_asColPlaces.size(); ++k) {
    T l_nSum = 0;
    // The ranges are keyed by the coloured place's index in the name list, not by its position in
    // the marking.
    auto l_it = p_mRanges.find(static_cast<long>(k));
    if (l_it != p_mRanges.end()) {
      for (long i = l_it->second.m_nLow; i <= l_it->second.m_nHigh; ++i) {
        if (i < 0 || static_cast<size_t>(i) >= l_nGiven) {
          KR_LOGERROR_(KR_AT(wxString::Format(
              wxT("Position %ld of coloured place %s lies beyond the marking."), i,
              p_asColPlaces[k])));
          continue;
        }
        l_nSum += p_rExt[i];
      }
    }
    // Pushed even when no interval was found, with the sum 0, so that the following coloured
    // places keep their positions.
    p_rExt.push_back(l_nSum);
  }
}

}  // namespace

void KR_DS_ApFormula::GetNewMarking() {
  // Needs a fresh copy of the marking in the extended vector; a second call without one would
  // append the sums again.
  AppendColoredSums(m_anExtMarking, m_asColPlaceNames, m_mColPlaceRanges);
  m_pnMarking = &m_anExtMarking;
}

void KR_DS_ApFormula::GetPostNewMarking() {
  AppendColoredSums(m_adExtMarking, m_asColPlaceNames, m_mColPlaceRanges);
  m_pdMarking = &m_adExtMarking;
}

// The checked way to read a place: a missing marking or a position beyond it is logged and counts
// as 0. Walk comes here through Eval only for an index it has found too large.
double KR_DS_ApFormula::PlaceValue(uint32_t p_nIndex) {
  if (m_bContinuous ? !m_pdMarking : !m_pnMarking) {
    KR_LOGERROR_(KR_AT(wxT("Evaluating a formula without a marking.")));
    return 0.0;
  }
  const size_t l_nSize = m_bContinuous ? m_pdMarking->size() : m_pnMarking->size();
  if (p_nIndex >= l_nSize) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("Place position %u lies beyond the marking (%zu)."),
                                        p_nIndex, l_nSize)));
    return 0.0;
  }
  return m_bContinuous ? (*m_pdMarking)[p_nIndex] : static_cast<double>((*m_pnMarking)[p_nIndex]);
}

double KR_DS_ApFormula::ParameterValue(uint32_t p_nIndex) {
  if (p_nIndex >= m_adParameterValues.size()) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("Constant position %u lies beyond the constants."),
                                        p_nIndex)));
    return 0.0;
  }
  return m_adParameterValues[p_nIndex];
}

namespace {

// The values one evaluation reads. The walk is a function of this file, not a member: within
// the shared library every call of an exported member goes through the symbol table, which
// made the recursion several times slower.
struct Leaves {
  const double* m_pdRow;  // the continuous marking, or null
  const long* m_pnRow;    // the discrete marking, or null
  // Length of whichever row is in use. For an empty marking it is 0, so neither row is read even
  // if its pointer is null.
  size_t m_nSize;
  const std::vector<double>* m_pdParameters;
};

// Computes a node recursively from the borrowed rows, without logging anything itself. What it
// can't resolve goes to the formula's Eval, which repeats the attempt through the checked readers
// and reports the failure.
double Walk(const rfdag::RFDAG& p_cNode, const Leaves& p_rLeaves, KR_DS_ApFormula& p_rFormula) {
  switch (p_cNode.type) {
    case rfdag::NUMBER: return p_cNode.value;
    case rfdag::IDENT:
    case rfdag::PLACE:
      if (p_cNode.index < p_rLeaves.m_nSize)
        return p_rLeaves.m_pdRow ? p_rLeaves.m_pdRow[p_cNode.index]
                                 : static_cast<double>(p_rLeaves.m_pnRow[p_cNode.index]);
      return p_rFormula.Eval(p_cNode);  // logs
    case rfdag::PARAMETER:
      if (p_cNode.index < p_rLeaves.m_pdParameters->size()) return (*p_rLeaves.m_pdParameters)[p_cNode.index];
      return p_rFormula.Eval(p_cNode);  // logs
    default: break;
  }
  double l_dValue = 0.0;
  // The callback brings the operands back into this walk; the result is used only when the
  // operator was recognised.
  if (kr_formula::EvalOperator(p_cNode, [&](const rfdag::RFDAG& c) { return Walk(c, p_rLeaves, p_rFormula); },
                               &l_dValue))
    return l_dValue;
  return p_rFormula.Eval(p_cNode);  // logs the kind without a value
}

}  // namespace

// Expects the marking pointer that m_bContinuous selects to be set, since it is dereferenced
// unchecked; Evaluate and PostEvaluate return early on null for that reason.
double KR_DS_ApFormula::EvalTree() {
  Leaves l_cLeaves{nullptr, nullptr, 0, &m_adParameterValues};
  if (m_bContinuous) {
    l_cLeaves.m_pdRow = m_pdMarking->data();
    l_cLeaves.m_nSize = m_pdMarking->size();
  } else {
    l_cLeaves.m_pnRow = m_pnMarking->data();
    l_cLeaves.m_nSize = m_pnMarking->size();
  }
  // The code reads without checking: only rows and parameter tables long enough go to it; the
  // tree walk reports every other leaf.
  if (m_cCode.IsCompiled() && l_cLeaves.m_nSize >= m_cCode.PlacesRead() &&
      m_adParameterValues.size() >= m_cCode.ParametersRead())
    return m_bContinuous ? m_cCode.Run(l_cLeaves.m_pdRow, m_adParameterValues.data())
                         : m_cCode.Run(l_cLeaves.m_pnRow, m_adParameterValues.data());
  return Walk(m_cExpression, l_cLeaves, *this);
}

// Slower counterpart of Walk that reads through PlaceValue and ParameterValue, and so depends on
// the mode and marking left by the last evaluation.
double KR_DS_ApFormula::Eval(const rfdag::RFDAG& p_cNode) {
  switch (p_cNode.type) {
    case rfdag::NUMBER: return p_cNode.value;
    case rfdag::IDENT:
    case rfdag::PLACE: return PlaceValue(p_cNode.index);
    case rfdag::PARAMETER: return ParameterValue(p_cNode.index);
    default: break;
  }
  double l_dValue = 0.0;
  if (kr_formula::EvalOperator(p_cNode, [this](const rfdag::RFDAG& c) { return Eval(c); }, &l_dValue))
    return l_dValue;
  KR_LOGERROR_(KR_AT(wxT("Error while evaluating ") + wxString(p_cNode.toString().c_str(), wxConvLibc)));
  // An enclosing operator carries on with this 0, so one bad node doesn't stop the evaluation;
  // only the log shows that the result is incomplete.
  return 0.0;
}
