/*
 * Reads the continuous places and transitions of an uncoloured net and passes them to the
 * simulator load target. Names, markings and flags are gathered in the order of the node class's
 * elements, so one index means the same node in all of them, and the name maps record that index.
 * Each load clears its own tables before it looks up the node class, so a net lacking the class
 * ends with empty tables and no further calls to the target.
 */
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {
const wxChar g_pchPlaces[] = wxT("Place, Continuous");
const wxChar g_pchTransitions[] = wxT("Transition, Continuous");
}  // namespace

std::vector<KR_DS_StNetLoader::EdgeClass> KR_DS_ContinuousNetLoader::EdgeClasses() const {
  return {{wxT("Edge"), krsim::STANDARD_ARC},
          {wxT("Read Edge"), krsim::READ_ARC},
          {wxT("Inhibitor Edge"), krsim::INHIBITOR_ARC},
          {wxT("Modifier Edge"), krsim::MODIFIER_ARC}};
}

std::vector<KR_DS_StNetLoader::TransitionClass> KR_DS_ContinuousNetLoader::TransitionClasses() const {
  return {{g_pchTransitions, krsim::CONTINUOUS_TRANSITION, wxT("l_pcNodeclass")}};
}

// The class name is ignored, because one class of transitions is served here. A node without a
// "FunctionList" gives an empty text.
wxString KR_DS_ContinuousNetLoader::FunctionText(KR_DS_Node* p_pcNode, const wxString&) {
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList")));
  return l_pcList ? l_pcList->GetActiveCellValue(1) : wxString();
}

void KR_DS_ContinuousNetLoader::LoadNetInformation() { CollectNames(g_pchPlaces, g_pchTransitions); }

void KR_DS_ContinuousNetLoader::LoadPlaces() {
  m_asPlaceNames.clear();
  m_mPlaces.clear();
  m_adInitialMarking.clear();
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(g_pchPlaces);
  if (!l_pcClass) {
    KR_LOGDEBUG_(KR_AT(wxT("l_pcNodeclass")));
    return;
  }
  const std::size_t l_nCount = l_pcClass->GetElements()->size();
  m_pcTarget->SetPlaceCount(static_cast<unsigned long>(l_nCount));
  std::vector<bool> l_abFixed(l_nCount, false);
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = kr_formula::NameOf(l_pcNode);
    // The size before the push_back is this place's index, so the first place gets 0. The map
    // entry and the fixed flag must both be written before the name is appended, or they would
    // point one place too far.
    m_mPlaces[l_sName] = m_asPlaceNames.size();
    KR_DS_Attribute* l_pcMarking = l_pcNode->GetAttribute(wxT("Marking"));
    double l_dMarking = 0;
    // Evaluated anew: a marking over constants follows the value sets chosen now.
    if (auto* l_pcReal = dynamic_cast<KR_DS_DoubleMarkingAttribute*>(l_pcMarking))
      l_dMarking = l_pcReal->GetValue(true);
    else if (auto* l_pcWhole = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcMarking))
      l_dMarking = double(l_pcWhole->GetValue(true));
    if (auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed"))))
      l_abFixed[m_asPlaceNames.size()] = l_pcFixed->GetValue();
    m_asPlaceNames.push_back(l_sName);
    m_adInitialMarking.push_back(l_dMarking);
  }
  m_pcTarget->SetPlaceNames(m_asPlaceNames);
  m_pcTarget->SetInitialMarking(m_adInitialMarking);
  m_pcTarget->SetFixedPlaces(l_abFixed);
}

void KR_DS_ContinuousNetLoader::LoadTransitions() {
  m_asTransitionNames.clear();
  m_mTransitions.clear();
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(g_pchTransitions);
  if (!l_pcClass) {
    KR_LOGDEBUG_(KR_AT(wxT("l_pcNodeclass")));
    return;
  }
  m_pcTarget->SetTransitionCount(static_cast<unsigned long>(l_pcClass->GetElements()->size()));
  m_pcTarget->ClearTransitions();
  std::vector<bool> l_abReversible;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = kr_formula::NameOf(l_pcNode);
    // The raw text goes through ExpandFunction first, so the target receives the expanded rate and
    // not the text as typed in the node.
    m_pcTarget->AddTransition(l_sName, ExpandFunction(FunctionText(l_pcNode, g_pchTransitions)),
                              krsim::CONTINUOUS_TRANSITION);
    m_mTransitions[l_sName] = m_asTransitionNames.size();
    m_asTransitionNames.push_back(l_sName);
    // One flag is pushed per transition, also for irreversible ones, to keep the flags aligned
    // with the names.
    l_abReversible.push_back(IsReversible(l_pcNode));
  }
  m_pcTarget->SetReversibleTransitions(l_abReversible);
}
