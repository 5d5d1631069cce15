/*
 * Collects the elements of one class of a graph into the list. The held class object serves as a
 * template: its name and element type select the live class in the command's source or target
 * graph. DoProcessing first decides which old entries stay, then appends what the class holds, and
 * writes the result back into the caller's list. The template is owned unless the processor shares
 * it through Copy.
 */
#include "kr_gui/interaction/KR_IA_DP_SetterByClass.h"

#include <set>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"

namespace {

template <class CLASS>
void AppendElements(CLASS* p_pcClass, std::set<KR_Data*>* p_psetHeld, bool p_bMark,
                    KR_IA_DataList* p_plResult) {
  for (auto* l_pcElement : *p_pcClass->GetElements()) {
    // The insert both tests and records: an element already held gets no second entry and no new
    // state. With a and b held and b and c in the class, c alone is appended.
    if (!p_psetHeld->insert(l_pcElement).second) continue;
    if (p_bMark) l_pcElement->SetIAState(KR_IA_STATE_SELECTED);
    p_plResult->push_back(l_pcElement);
  }
}

}  // namespace

KR_IA_DP_SetterByClass::KR_IA_DP_SetterByClass() : KR_IA_DP_Setter(true) {}

KR_IA_DP_SetterByClass::KR_IA_DP_SetterByClass(KR_ElementClass* p_pcClass, bool p_bUseTargetGraph,
                                               bool p_bReplace)
    : KR_IA_DP_Setter(p_bReplace), m_pcClass(p_pcClass), m_bUseTargetGraph(p_bUseTargetGraph) {}

KR_IA_DP_SetterByClass::~KR_IA_DP_SetterByClass() {
  if (!m_bShared) delete m_pcClass;
}

KR_IA_DataProcessor* KR_IA_DP_SetterByClass::Copy() {
  return Shared(new KR_IA_DP_SetterByClass(m_pcClass, m_bUseTargetGraph, m_bReplace));
}

void KR_IA_DP_SetterByClass::SetParams(KR_ElementClass* p_pcClass, bool p_bUseTargetGraph) {
  if (!m_bShared) delete m_pcClass;
  // The new template is owned even if the old one was shared.
  m_bShared = false;
  m_pcClass = p_pcClass;
  m_bUseTargetGraph = p_bUseTargetGraph;
}

KR_IA_DataList* KR_IA_DP_SetterByClass::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements) return nullptr;
  KR_DS_Graph* l_pcGraph = m_bUseTargetGraph ? TargetGraph() : SourceGraph();
  if (!l_pcGraph) return p_plElements;
  KR_IA_DataList l_lResult;
  for (KR_Data* l_pcElement : *p_plElements) {
    // Released entries are missing from the held set below, so an element of the class comes back:
    // with replace on, a list of a and a class of a and b give a, b. Entries passed over by the
    // marked-only flag stay in either case.
    if (!Skips(l_pcElement) && m_bReplace)
      ReleaseData(l_pcElement, false, false);
    else
      l_lResult.push_back(l_pcElement);
  }
  if (m_pcClass) {
    std::set<KR_Data*> l_setHeld(l_lResult.begin(), l_lResult.end());
    const wxString& l_sName = m_pcClass->GetName();
    auto l_fAppend = [&](auto* p_pcClass, const wxChar* p_pchKind) {
      if (p_pcClass)
        AppendElements(p_pcClass, &l_setHeld, m_bMarkedOnly, &l_lResult);
      else
        KR_LOGDEBUG_(wxString::Format(
            wxT("ERROR in KR_IA_DP_SetterByClass::DoProcessing(): Specified %s not found. No elements added."),
            p_pchKind));
    };
    switch (m_pcClass->GetElementType()) {
      case KR_ELEMENT_NODECLASS: l_fAppend(l_pcGraph->GetNodeclass(l_sName), wxT("nodeclass")); break;
      case KR_ELEMENT_EDGECLASS: l_fAppend(l_pcGraph->GetEdgeclass(l_sName), wxT("edgeclass")); break;
      case KR_ELEMENT_METADATACLASS:
        l_fAppend(l_pcGraph->GetMetadataclass(l_sName), wxT("metadataclass"));
        break;
      default: break;
    }
  }
  return Replace(p_plElements, l_lResult);
}
