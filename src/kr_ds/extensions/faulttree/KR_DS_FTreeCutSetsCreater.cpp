/*
 * Turns the literal list that CreateDNF leaves in m_lCurrent into lists of node pointers.
 * FindAllCutSets reads that list, so it must run after CreateDNF; a refused form leaves the list
 * empty and adds no set.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"

#include <map>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

KR_DS_FTreeCutSetsCreater::TokenSequence KR_DS_FTreeCutSetsCreater::SelectCutSets(
    ExpressionTable p_mTable) {
  CreateDNF(p_mTable);
  FindAllCutSets();
  return m_lCurrent;
}

void KR_DS_FTreeCutSetsCreater::FindAllCutSets() {
  // The first event of each identifier, in class order and node order.
  std::map<wxString, KR_DS_Node*> l_mEvents;
  if (m_pcGraph) {
    for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
      if (l_pcClass->GetName() != wxT("Basic Event") &&
          l_pcClass->GetName() != wxT("Undeveloped Event"))
        continue;
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        if (KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID")))
          l_mEvents.emplace(l_pcId->GetValueString(), l_pcNode);
    }
  }
  CutSet l_lSet;
  for (const wxString& l_sEntry : m_lCurrent) {
    if (l_sEntry == wxT("OR")) {
      // A term whose literals were all passed over adds nothing, so no stored set is empty.
      if (!l_lSet.empty()) m_lCutSets.push_back(l_lSet);
      l_lSet.clear();
    } else if (l_sEntry.Contains(wxT("X")) && !LiteralIsNegated(l_sEntry)) {
      // Mid(2) cuts off the X and the sign digit, so "X112" looks up the ID "12".
      auto l_it = l_mEvents.find(l_sEntry.Mid(2));
      if (l_it != l_mEvents.end()) l_lSet.push_back(l_it->second);
    }
  }
  // No "OR" follows the last term, so its set is added here.
  if (!l_lSet.empty()) m_lCutSets.push_back(l_lSet);
}
