/*
 * Feeds a coloured net to a continuous simulator as its unfolded, uncoloured equivalent. Names,
 * marking, rates and arc weights come from the colouring, while constants and parameters come from
 * the graph. Each load method fills the loader's own name tables and passes the same data to the
 * target, where a place or transition is known by its position in the colouring's lists. Those
 * lists must therefore keep their order between the calls.
 */
#include "kr_ds/extensions/colpn/KR_DS_ColDirNetLoader.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_Coloring.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

KR_DS_ColDirNetLoader::KR_DS_ColDirNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Coloring* p_pcColoring,
                                             krsim::Simulator* p_pcSimulator)
    : KR_DS_ContinuousNetLoader(p_pcGraph, p_pcSimulator), m_pcColoring(p_pcColoring) {}

KR_DS_ColDirNetLoader::KR_DS_ColDirNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Coloring* p_pcColoring,
                                             KR_DS_SimulatorLoad& p_rcTarget)
    : KR_DS_ContinuousNetLoader(p_pcGraph, p_rcTarget), m_pcColoring(p_pcColoring) {}

// Rebuilds both tables from empty, so a repeated load does not append. The place names "p" and "q"
// get the positions 0 and 1. Without a colouring the tables stay empty.
void KR_DS_ColDirNetLoader::LoadNetInformation() {
  m_asPlaceNames.clear();
  m_mPlaces.clear();
  m_asTransitionNames.clear();
  m_mTransitions.clear();
  if (!m_pcColoring) return;
  for (const wxString& l_sName : m_pcColoring->m_msColoredPlaceNames) {
    m_mPlaces[l_sName] = m_asPlaceNames.size();
    m_asPlaceNames.push_back(l_sName);
  }
  for (const wxString& l_sName : m_pcColoring->m_msColoredTransNames) {
    m_mTransitions[l_sName] = m_asTransitionNames.size();
    m_asTransitionNames.push_back(l_sName);
  }
}

void KR_DS_ColDirNetLoader::LoadPlaces() {
  KR_CHECK_POINTER(m_pcColoring, return);
  // LoadNetInformation refills the transition tables too. Saving and restoring them leaves this
  // method with an effect on places only, whether the transitions were loaded before or not.
  const std::vector<wxString> l_asTransitions = m_asTransitionNames;
  const std::map<wxString, unsigned long> l_mTransitions = m_mTransitions;
  LoadNetInformation();
  m_asTransitionNames = l_asTransitions;
  m_mTransitions = l_mTransitions;
  std::vector<bool> l_abFixed(m_asPlaceNames.size(), false);
  // Stops at the shorter of the two lists. A place without a node entry or without a "Fixed"
  // attribute of boolean type counts as not fixed.
  for (size_t l_n = 0; l_n < m_pcColoring->m_vColPlaceNodes.size() && l_n < l_abFixed.size(); ++l_n)
    if (auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(m_pcColoring->m_vColPlaceNodes[l_n]->GetAttribute(wxT("Fixed"))))
      l_abFixed[l_n] = l_pcFixed->GetValue();
  m_pcTarget->SetPlaceCount(static_cast<unsigned long>(m_asPlaceNames.size()));
  m_pcTarget->SetPlaceNames(m_asPlaceNames);
  m_pcTarget->SetInitialMarking(m_pcColoring->m_adColPlaceMarking);
  m_pcTarget->SetFixedPlaces(l_abFixed);
}

void KR_DS_ColDirNetLoader::LoadTransitions() {
  KR_CHECK_POINTER(m_pcColoring, return);
  m_asTransitionNames.clear();
  m_mTransitions.clear();
  const std::vector<wxString>& l_asNames = m_pcColoring->m_msColoredTransNames;
  const std::vector<wxString>& l_asRates = m_pcColoring->m_msColTransRateFunctions;
  // The target's old transitions go first, because the loop below adds to whatever it holds.
  m_pcTarget->ClearTransitions();
  m_pcTarget->SetTransitionCount(static_cast<unsigned long>(l_asNames.size()));
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) {
    // The size before push_back is the new transition's position, so this line must come before
    // the next one.
    m_mTransitions[l_asNames[l_n]] = m_asTransitionNames.size();
    m_asTransitionNames.push_back(l_asNames[l_n]);
    // The rate list may be shorter than the name list; a transition beyond its end gets an empty
    // text to expand.
    m_pcTarget->AddTransition(l_asNames[l_n], ExpandFunction(l_n < l_asRates.size() ? l_asRates[l_n] : wxString()),
                              krsim::CONTINUOUS_TRANSITION);
  }
}

void KR_DS_ColDirNetLoader::LoadParameters() {
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  // Constants come first and parameter nodes are appended, with names and values kept in step by
  // index.
  ConstantValues(m_pcGraph, &l_asNames, &l_adValues);
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_PARAM) : nullptr)
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      double l_dValue = 0;
      // A node without a parameter list gives an empty text, which fails the conversion below and
      // so leads to the warning and the value 0. ToCDouble expects a decimal point whatever the
      // user's locale.
      const wxString l_sValue = l_pcSets ? l_pcSets->GetActiveCellValue(1) : wxString();
      if (!l_sValue.ToCDouble(&l_dValue))
        KR_LOGWARNING_(wxT("The parameter ") + kr_formula::NameOf(l_pcNode) + wxT(" has no number (\"") + l_sValue +
                       wxT("\"); it is 0"));
      l_asNames.push_back(kr_formula::NameOf(l_pcNode));
      l_adValues.push_back(l_dValue);
    }
  m_mParameters.clear();
  // For a name that occurs twice the later value stays in the map, so a parameter overrides a
  // constant of the same name. The target still receives both entries.
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) m_mParameters[l_asNames[l_n]] = l_adValues[l_n];
  m_pcTarget->SetParameterNames(l_asNames);
  m_pcTarget->SetParameterValues(l_adValues);
}

wxString KR_DS_ColDirNetLoader::GetEdgeWeight(KR_DS_Edge* p_pcEdge) {
  // With no colouring or no edge to ask about, the weight is the neutral "1".
  if (!m_pcColoring || !p_pcEdge) return wxT("1");
  // An edge end that is not a node reaches the colouring as null, since dynamic_cast yields null
  // for it.
  return m_pcColoring->GetArcweightwithSize(dynamic_cast<KR_DS_Node*>(p_pcEdge->GetSource()), p_pcEdge,
                                            dynamic_cast<KR_DS_Node*>(p_pcEdge->GetTarget()));
}
