/*
 * Turns an unfolded coloured net into the calls a simulator load target expects, using stateless
 * functions that keep nothing between calls. Position is the common key: names, rate functions,
 * node classes, arcs and fixed flags all refer to a place or transition by its index in the
 * unfolding's tables. Names delivers those tables, Transitions walks the names it is given, and
 * Connections and FixedFlags use the positions recorded in the unfolding. Output tables are
 * emptied before the unfolding is checked in Names, and likewise the target's arcs in Connections,
 * so a null unfolding leaves nothing from an earlier load.
 */
#include "kr_ds/simulation/KR_DS_ColUnfoldedLoad.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/simulation/KR_DS_SimulatorLoad.h"

namespace {

// Whether a node of the net has its "Fixed" flag set.
bool HasFixedNode(KR_DS_Graph* p_pcGraph) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      // A node without the attribute, or with one of another type, yields null from the cast and
      // counts as not fixed.
      auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed")));
      if (l_pcFixed && l_pcFixed->GetValue()) return true;
    }
  return false;
}

}  // namespace

// Appends to both vectors without clearing them, and a null graph leaves them as they were. An
// "int" constant N of 3 followed by a parameter k of 0.5 gives the names N, k and the values 3,
// 0.5.
void KR_DS_ColUnfoldedLoad::Parameters(KR_DS_Graph* p_pcGraph, std::vector<wxString>* p_pasNames,
                                       std::vector<double>* p_padValues) {
  if (!p_pcGraph) return;
  KR_DS_Metadataclass* l_pcConstants = p_pcGraph->GetMetadataclass(KR_DS_CPN_CONSTANTCLASS);
  // The emptiness test has to come before front(), which is undefined on an empty list. A net
  // without constants simply goes on to its parameter nodes.
  KR_DS_Metadata* l_pcFirst =
      l_pcConstants && !l_pcConstants->GetElements()->empty() ? l_pcConstants->GetElements()->front() : nullptr;
  if (auto* l_pcRows = l_pcFirst ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(wxT("ConstantList")))
                                 : nullptr) {
    for (unsigned l_nRow = 0; l_nRow < l_pcRows->GetRowCount(); ++l_nRow) {
      if (l_pcRows->GetCell(l_nRow, 1) != wxT("int")) continue;
      double l_dValue = 0;
      // Set back to 0 on failure, so a cell such as "3x" counts as 0 whatever the conversion left
      // in the variable.
      if (!l_pcRows->GetCell(l_nRow, 2).ToCDouble(&l_dValue)) l_dValue = 0;
      p_pasNames->push_back(l_pcRows->GetCell(l_nRow, 0));
      p_padValues->push_back(l_dValue);
    }
  }
  if (KR_DS_Nodeclass* l_pcParameters = p_pcGraph->GetNodeclass(KR_DS_PARAM))
    for (KR_DS_Node* l_pcNode : *l_pcParameters->GetElements()) {
      auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      p_pasNames->push_back(kr_formula::NameOf(l_pcNode));
      // The value is pushed even without a list, because LoadParameters pairs the two vectors by
      // index and one missing entry would shift every later value to the wrong name.
      p_padValues->push_back(l_pcList ? double(l_pcList->GetActiveCellValueDouble(1)) : 0.0);
    }
}

void KR_DS_ColUnfoldedLoad::LoadParameters(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad* p_pcTarget,
                                           std::map<wxString, double>* p_pmValues) {
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  Parameters(p_pcGraph, &l_asNames, &l_adValues);
  p_pmValues->clear();
  // A repeated name stays twice in the vectors but once in the map, where the later value wins. As
  // constants come first, a parameter with the name of a constant overrides it there.
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) (*p_pmValues)[l_asNames[l_n]] = l_adValues[l_n];
  p_pcTarget->SetParameterNames(l_asNames);
  p_pcTarget->SetParameterValues(l_adValues);
}

int KR_DS_ColUnfoldedLoad::ConnectionType(const wxString& p_sEdgeClass) {
  if (p_sEdgeClass == KR_DS_EDGE) return 2;
  if (p_sEdgeClass == KR_DS_READ_EDGE) return 3;
  if (p_sEdgeClass == KR_DS_INHIBITOR_EDGE) return 5;
  if (p_sEdgeClass == KR_DS_MODIFIER_EDGE) return 6;
  if (p_sEdgeClass == KR_DS_RESET_EDGE) return 7;
  if (p_sEdgeClass == KR_DS_EQUAL_EDGE) return 4;
  KR_LOGERROR_(KR_AT(wxT("Unknown connection type,") + p_sEdgeClass));
  // The arc is not dropped: Connections hands the code 8 to the target like any other.
  return 8;
}

// Writes p_rdValue only on success, so a text weight leaves the caller's value alone. "2.5" gives
// 2.5, while "2*k" returns false. The conversion uses the C locale, so the decimal separator is a
// point whatever the user's language settings.
bool KR_DS_ColUnfoldedLoad::IsConstantArcWeight(const wxString& p_sWeight, double& p_rdValue) {
  double l_dValue = 0;
  if (!p_sWeight.ToCDouble(&l_dValue)) return false;
  p_rdValue = l_dValue;
  return true;
}

// The unfolding must not be null here, since its tables are read without a check; the caller tests
// it first.
void KR_DS_ColUnfoldedLoad::Transitions(const KR_DS_UnfoldedNet* p_pcUnfolding,
                                        const std::vector<wxString>& p_asNames,
                                        KR_DS_SimulatorLoad* p_pcTarget,
                                        const std::function<int(const wxString& p_sNodeClass)>& p_fKind) {
  p_pcTarget->ClearTransitions();
  // The count comes from the same list the loop walks, so exactly as many transitions follow as
  // were announced.
  p_pcTarget->SetTransitionCount(static_cast<unsigned long>(p_asNames.size()));
  const std::vector<wxString>* l_pasFunctions = p_pcUnfolding->GetCurRateFunction();
  const std::vector<KR_CountedText>& l_rvKinds = p_pcUnfolding->m_msTransNodeTypes;
  for (size_t l_n = 0; l_n < p_asNames.size(); ++l_n) {
    const wxString l_sClass = l_n < l_rvKinds.size() ? l_rvKinds[l_n] : wxString();
    // Both a missing function set and one shorter than the names give an empty text, so the
    // transition is still added and later transitions keep their positions.
    const wxString l_sFunction = l_pasFunctions && l_n < l_pasFunctions->size() ? (*l_pasFunctions)[l_n] : wxString();
    p_pcTarget->AddTransition(p_asNames[l_n], l_sFunction, p_fKind(l_sClass));
  }
}

void KR_DS_ColUnfoldedLoad::Connections(const KR_DS_UnfoldedNet* p_pcUnfolding, KR_DS_SimulatorLoad* p_pcTarget) {
  // Cleared before the null check, so that a call without an unfolding still removes the arcs of
  // an earlier load.
  p_pcTarget->ClearPreArcs();
  p_pcTarget->ClearPostArcs();
  if (!p_pcUnfolding) return;
  const KR_DS_UnfoldedNet& l_rcNet = *p_pcUnfolding;
  for (const KR_CPN_ContinuousArc& l_rcArc : l_rcNet.m_vInputArcs) {
    const int l_nType = ConnectionType(l_rcArc.m_sArcType);
    double l_dWeight = 0;
    const wxString& l_sWeight = l_rcArc.Weight();
    // A numeric weight is passed as a number, anything else as text: "1" becomes the constant 1.0,
    // while "2*k" goes over unchanged as a function.
    if (IsConstantArcWeight(l_sWeight, l_dWeight))
      p_pcTarget->AddPreArcConstant(static_cast<unsigned long>(l_rcArc.m_nTransPos),
                                    static_cast<unsigned long>(l_rcArc.m_nPlacePos), l_nType, l_dWeight);
    else
      p_pcTarget->AddPreArcFunction(static_cast<unsigned long>(l_rcArc.m_nTransPos),
                                    static_cast<unsigned long>(l_rcArc.m_nPlacePos), l_nType, l_sWeight);
    KR_LOGDEBUG_(l_sWeight);
  }
  // Output arcs are handed over without a type code, so their class is not looked up and cannot
  // raise the unknown-type error.
  for (const KR_CPN_ContinuousArc& l_rcArc : l_rcNet.m_vOutputArcs) {
    double l_dWeight = 0;
    if (IsConstantArcWeight(l_rcArc.m_sMultiplicity, l_dWeight))
      p_pcTarget->AddPostArcConstant(static_cast<unsigned long>(l_rcArc.m_nTransPos),
                                     static_cast<unsigned long>(l_rcArc.m_nPlacePos), l_dWeight);
    else
      p_pcTarget->AddPostArcFunction(static_cast<unsigned long>(l_rcArc.m_nTransPos),
                                     static_cast<unsigned long>(l_rcArc.m_nPlacePos), l_rcArc.m_sMultiplicity);
  }
}

// Writes only the positions of instances it finds and leaves the other entries untouched, so the
// caller has to pass a vector already filled with false.
void KR_DS_ColUnfoldedLoad::FixedFlags(const KR_DS_UnfoldedNet* p_pcUnfolding, bool p_bContinuous,
                                       std::vector<bool>& p_rabFlags) {
  if (!p_pcUnfolding) return;
  // A record is fixed only where its coloured place was: a net without a fixed node has none.
  if (KR_DS_Graph* l_pcGraph = p_pcUnfolding->GetGraph(); l_pcGraph && !HasFixedNode(l_pcGraph)) return;
  // By the instance's own position, not by walk order: the positions follow the colour set's
  // order, the map its colours' natural order.
  const std::map<wxString, long>& l_rmPositions = p_pcUnfolding->PlacePositions();
  auto l_fPlaces = [&](const KR_CPN_UnfoldedPlaces& p_mmPlaces) {
    for (const auto& l_rPlace : p_mmPlaces)
      for (const auto& l_rInstance : l_rPlace.second) {
        if (l_rInstance.second.m_bIsolated) continue;
        // The outer key is the coloured place and the inner key its colour; together they form the
        // unfolded name under which the position is stored.
        const auto l_it = l_rmPositions.find(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rPlace.first, l_rInstance.first));
        // A negative position must be rejected before the cast to size_t, which would turn -1 into
        // a huge index and make the resize below fail.
        if (l_it == l_rmPositions.end() || l_it->second < 0) continue;
        const size_t l_nPosition = size_t(l_it->second);
        // Position 5 with 3 flags grows the vector to 6, with the new entries clear until their
        // own instance is met. A caller that needs an exact length trims it afterwards.
        if (l_nPosition >= p_rabFlags.size()) p_rabFlags.resize(l_nPosition + 1, false);
        p_rabFlags[l_nPosition] = l_rInstance.second.m_bFixed;
      }
  };
  // Where p_bContinuous is false, the flags of continuous places keep the value the caller gave
  // them.
  if (p_bContinuous) l_fPlaces(p_pcUnfolding->UnfoldedContPlaces());
  l_fPlaces(p_pcUnfolding->UnfoldedDiscPlaces());
}

void KR_DS_ColUnfoldedLoad::Names(const KR_DS_UnfoldedNet* p_pcUnfolding, std::vector<wxString>& p_rasPlaces,
                                  std::map<wxString, unsigned long>& p_rmPlaces,
                                  std::vector<wxString>& p_rasTransitions,
                                  std::map<wxString, unsigned long>& p_rmTransitions) {
  p_rasPlaces.clear();
  p_rmPlaces.clear();
  p_rasTransitions.clear();
  p_rmTransitions.clear();
  if (!p_pcUnfolding) return;
  const KR_DS_UnfoldedNet& l_rcNet = *p_pcUnfolding;
  p_rasPlaces = l_rcNet.m_msPlaceNames;
  // Should a name occur twice, the map keeps the later position while the vector keeps both: A, B,
  // A maps A to 2.
  for (size_t l_n = 0; l_n < p_rasPlaces.size(); ++l_n) p_rmPlaces[p_rasPlaces[l_n]] = l_n;
  p_rasTransitions = l_rcNet.m_msTransitionNames;
  for (size_t l_n = 0; l_n < p_rasTransitions.size(); ++l_n) p_rmTransitions[p_rasTransitions[l_n]] = l_n;
}
