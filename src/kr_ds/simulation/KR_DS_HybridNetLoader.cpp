/*
 * Reads the places and transitions of a hybrid net and numbers them in a fixed class order.
 * LoadPlaces collects names, markings, kinds and fixed flags and passes them to m_pcTarget, while
 * LoadNetInformation only fills the loader's own tables. Both reset the shared place tables and
 * then run LoadPlacesOfType with one running count, so that the entries at an index describe the
 * same place. The label decides the kinds with which the net is loaded.
 */
#include "kr_ds/simulation/KR_DS_HybridNetLoader.h"

#include <cmath>
#include <limits>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "krsim/Simulator.h"

namespace {
// Place positions follow this order, and LoadPlaces relies on the continuous class being entry 0.
const wxChar* const g_apchPlaceClasses[] = {wxT("Place, Continuous"), wxT("Place")};
}

std::vector<KR_DS_StNetLoader::TransitionClass> KR_DS_HybridNetLoader::TransitionClasses() const {
  // Labels are matched exactly; under any other label both classes keep their own kind. Immediate,
  // deterministic and scheduled transitions do not depend on the label.
  const bool l_bContinuous = m_sLabel == wxT("Continuous");
  const bool l_bStochastic = m_sLabel == wxT("Stochastic");
  return {{wxT("Transition"), l_bContinuous ? krsim::CONTINUOUS_TRANSITION : krsim::STOCHASTIC_TRANSITION,
           wxT("l_pcNodeclass")},
          {wxT("Transition, Continuous"), l_bStochastic ? krsim::STOCHASTIC_TRANSITION : krsim::CONTINUOUS_TRANSITION,
           wxT("l_pcNodeContinuousTrans")},
          {wxT("Immediate Transition"), krsim::IMMEDIATE_TRANSITION, wxT("l_pcNodeclassforImmediateTrans")},
          {wxT("Deterministic Transition"), krsim::DETERMINISTIC_TRANSITION, wxT("l_pcNodeclassforDeterminTrans")},
          {wxT("Scheduled Transition"), krsim::SCHEDULED_TRANSITION, wxT("l_pcNodeclassforScheduedTrans")}};
}

void KR_DS_HybridNetLoader::LoadNetInformation() {
  m_asPlaceNames.clear();
  m_mPlaces.clear();
  m_adInitialMarking.clear();
  unsigned long l_nCount = 0;
  for (const wxChar* l_pchClass : g_apchPlaceClasses) LoadPlacesOfType(l_pchClass, l_nCount);
  m_asTransitionNames.clear();
  m_mTransitions.clear();
  // Only the names are wanted here; the simulator's transitions are left alone.
  for (const TransitionClass& l_cClass : TransitionClasses())
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_cClass.m_sName))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        // The size before the push is the index of the new entry. Of two transitions with the same
        // name the map keeps the later one.
        m_mTransitions[kr_formula::NameOf(l_pcNode)] = m_asTransitionNames.size();
        m_asTransitionNames.push_back(kr_formula::NameOf(l_pcNode));
      }
}

bool KR_DS_HybridNetLoader::LoadPlacesOfType(const wxString& p_sClass, unsigned long& p_rnCount) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) {
    KR_LOGDEBUG_(KR_AT(wxT("l_pcNodeclass")));
    return false;
  }
  // The count carries over from call to call: after 3 continuous places it is 3, and 2 discrete
  // ones enlarge the tables to 5 and fill positions 3 and 4.
  const std::size_t l_nEnd = p_rnCount + l_pcClass->GetElements()->size();
  m_asPlaceNames.resize(l_nEnd);
  m_adInitialMarking.resize(l_nEnd);
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = kr_formula::NameOf(l_pcNode);
    m_asPlaceNames[p_rnCount] = l_sName;
    m_mPlaces[l_sName] = p_rnCount;
    KR_DS_Attribute* l_pcAttribute = l_pcNode->GetAttribute(wxT("Marking"));
    if (auto* l_pcReal = dynamic_cast<KR_DS_DoubleMarkingAttribute*>(l_pcAttribute))
      m_adInitialMarking[p_rnCount] = l_pcReal->GetValue(true);
    else if (auto* l_pcWhole = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcAttribute))
      m_adInitialMarking[p_rnCount] = double(l_pcWhole->GetValue(true));
    else {
      KR_LOGDEBUG_(KR_AT(wxT("l_pcAttribute")));
      break;
    }
    ++p_rnCount;
  }
  return true;
}

void KR_DS_HybridNetLoader::LoadFixedFlag() {
  std::vector<bool> l_abFixed;
  for (const wxChar* l_pchClass : g_apchPlaceClasses)
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_pchClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        // A place without the attribute still adds a false, so that the flags stay in step with
        // the place positions.
        auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed")));
        l_abFixed.push_back(l_pcFixed && l_pcFixed->GetValue());
      }
  // Every simulator gets them: with the "Stochastic" synchronisation a fixed place would
  // otherwise change.
  m_pcTarget->SetFixedPlaces(l_abFixed);
}

void KR_DS_HybridNetLoader::LoadPlaces() {
  m_adInitialMarking.clear();
  m_asPlaceNames.clear();
  m_mPlaces.clear();
  unsigned long l_nCount = 0;
  LoadPlacesOfType(g_apchPlaceClasses[0], l_nCount);
  m_nContinuousPlaceCount = l_nCount;
  m_abPlaceKinds.assign(l_nCount, true);
  LoadPlacesOfType(g_apchPlaceClasses[1], l_nCount);
  const bool l_bContinuous = m_sLabel == wxT("Continuous");
  // Resizing sets only the added entries: 3 continuous and 2 discrete places give three true and
  // two false, or five true under "Continuous", where the continuous count becomes 5 as well.
  m_abPlaceKinds.resize(l_nCount, l_bContinuous);
  if (l_bContinuous) m_nContinuousPlaceCount = l_nCount;
  LoadFixedFlag();
  // The element type picks the overload: real markings go as double together with the kinds, whole
  // ones as long without them.
  if (m_sLabel != wxT("Stochastic")) {
    m_pcTarget->SetInitialMarking(m_adInitialMarking);
    m_pcTarget->SetPlaceTypes(m_abPlaceKinds);
  } else {
    m_pcTarget->SetInitialMarking(WholeMarking(m_adInitialMarking));
  }
  m_pcTarget->SetPlaceNames(m_asPlaceNames);
}

std::vector<long> KR_DS_HybridNetLoader::WholeMarking(const std::vector<double>& p_adMarking) {
  std::vector<long> l_anMarking;
  // Truncated toward zero; a value beyond the whole numbers (or not a number) would make the
  // conversion undefined, so it is bounded and the library's check sees it.
  for (double l_dValue : p_adMarking) {
    const double l_dWhole = std::trunc(l_dValue);
    // NaN is unequal to itself and must be tested first, since both comparisons with the bounds
    // are false for it and it would reach the cast. 2.9 gives 2, -2.9 gives -2 and 1e19 the
    // largest long.
    l_anMarking.push_back(!(l_dWhole == l_dWhole) ? -1
                          : l_dWhole >= 9.2e18      ? std::numeric_limits<long>::max()
                          : l_dWhole <= -9.2e18     ? std::numeric_limits<long>::min()
                                                    : long(l_dWhole));
  }
  return l_anMarking;
}
