/*
 * Gathers the net's constants, then the value of each parameter node, into two parallel lists,
 * keeps them in a name-to-value map as well, and hands the lists to the load target, names first
 * and values second.
 */
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColDirNetLoader.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

void KR_DS_ColDirNetLoader::LoadParameters() {
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  ConstantValues(m_pcGraph, &l_asNames, &l_adValues);
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_PARAM) : nullptr)
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      double l_dValue = 0;
      // A node without the table gives an empty text, which fails the conversion below; it is
      // still listed after the warning, so names and values stay aligned.
      const wxString l_sValue = l_pcSets ? l_pcSets->GetActiveCellValue(1) : wxString();
      if (!l_sValue.ToCDouble(&l_dValue))
        KR_LOGWARNING_(wxT("The parameter ") + kr_formula::NameOf(l_pcNode) + wxT(" has no number (\"") + l_sValue +
                       wxT("\"); it is 0"));
      l_asNames.push_back(kr_formula::NameOf(l_pcNode));
      l_adValues.push_back(l_dValue);
    }
  m_mParameters.clear();
  // Of two entries with one name the later wins in the map, so a parameter node overrides a
  // constant; the lists for the target keep both.
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) m_mParameters[l_asNames[l_n]] = l_adValues[l_n];
  m_pcTarget->SetParameterNames(l_asNames);
  m_pcTarget->SetParameterValues(l_adValues);
}
