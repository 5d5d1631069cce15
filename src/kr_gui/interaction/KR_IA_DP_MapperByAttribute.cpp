/*
 * Matches elements of one net against the target net in two passes run by local helper processors.
 * The translator first turns list entries into search attributes, then a filter holds the target
 * graph's nodes and edges against them, and what the filter leaves is appended to the list. Both
 * helpers get this processor's marked-only flag and command, which must happen before their
 * DoProcessing runs.
 */
#include "kr_gui/interaction/KR_IA_DP_MapperByAttribute.h"

#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/interaction/KR_IA_DP_AttributeTranslator.h"
#include "kr_gui/interaction/KR_IA_DP_FilterByAttribute.h"

KR_IA_DP_MapperByAttribute::KR_IA_DP_MapperByAttribute(KR_DS_Attribute* p_pcTarget,
                                                       KR_IA_COMPARE_OP p_eOp,
                                                       KR_DS_Attribute* p_pcSource,
                                                       bool p_bTargetMarked)
    : m_bTargetMarked(p_bTargetMarked) {
  SetParams(p_pcTarget, p_eOp, p_pcSource);
}

KR_IA_DP_MapperByAttribute::~KR_IA_DP_MapperByAttribute() { DeleteParams(); }

void KR_IA_DP_MapperByAttribute::DeleteParams() {
  if (!m_bShared) {
    delete m_pcSource;
    delete m_pcTarget;
  }
  m_pcSource = m_pcTarget = nullptr;
  // Cleared so that the pair stored next counts as owned, even in a processor made by Copy.
  m_bShared = false;
}

void KR_IA_DP_MapperByAttribute::SetParams(KR_DS_Attribute* p_pcTarget, KR_IA_COMPARE_OP p_eOp,
                                           KR_DS_Attribute* p_pcSource) {
  // The cast turns a negative operator into a large number, so one comparison refuses both ends of
  // the range. A refused call keeps the earlier pair and takes nothing over.
  if (unsigned(p_eOp) > KR_IA_CMP_GREATER || !p_pcTarget || !p_pcSource) return;
  DeleteParams();
  m_pcTarget = p_pcTarget;
  m_pcSource = p_pcSource;
  m_eOp = p_eOp;
}

KR_IA_DataProcessor* KR_IA_DP_MapperByAttribute::Copy() {
  auto* l_pcCopy = new KR_IA_DP_MapperByAttribute;
  l_pcCopy->m_pcTarget = m_pcTarget;
  l_pcCopy->m_pcSource = m_pcSource;
  l_pcCopy->m_eOp = m_eOp;
  l_pcCopy->m_bTargetMarked = m_bTargetMarked;
  return Shared(l_pcCopy);
}

KR_IA_DataList* KR_IA_DP_MapperByAttribute::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements || !m_pcSource || !m_pcTarget) return p_plElements;
  KR_IA_DP_AttributeTranslator l_cTranslator(m_pcTarget, m_eOp, m_pcSource);
  // The translator works with this processor's own attributes, which must outlive it.
  l_cTranslator.ShareParams(true);
  l_cTranslator.SetMarkedOnly(m_bMarkedOnly);
  l_cTranslator.SetCommand(m_pcCommand);
  l_cTranslator.DoProcessing(p_plElements);

  auto* l_plSearch = new KR_IA_DataList;
  KR_IA_DataList l_lKept;
  for (KR_Data* l_pcEntry : *p_plElements)
    if (!m_bMarkedOnly || l_pcEntry->GetElementType() == KR_ELEMENT_ATTRIBUTE)
      l_plSearch->push_back(l_pcEntry);
    else
      l_lKept.push_back(l_pcEntry);
  Replace(p_plElements, l_lKept);
  if (l_plSearch->empty()) {
    delete l_plSearch;
    return p_plElements;
  }
  // The filter takes the search attributes over and deletes them with itself.
  KR_IA_DP_FilterByAttribute l_cFilter(m_eOp, l_plSearch, false, KR_IA_STATE_NONE);
  KR_DS_Graph* l_pcTarget = TargetGraph();
  if (!l_pcTarget) return nullptr;

  KR_IA_DataList l_lCandidates;
  auto l_fCandidate = [&](KR_Data* p_pcElement) {
    // Tested first, because the next line overwrites state 2 with state 1, the state that Skips
    // lets through for work under the marked-only flag.
    if (m_bTargetMarked && p_pcElement->GetIAState() != KR_IA_STATE_MARKED) return;
    if (m_bMarkedOnly) p_pcElement->SetIAState(KR_IA_STATE_SELECTED);
    l_lCandidates.push_back(p_pcElement);
  };
  ForEachElement(l_pcTarget, l_fCandidate);
  l_cFilter.SetMarkedOnly(m_bMarkedOnly);
  l_cFilter.SetCommand(m_pcCommand);
  l_cFilter.DoProcessing(&l_lCandidates);
  p_plElements->insert(p_plElements->end(), l_lCandidates.begin(), l_lCandidates.end());
  return p_plElements;
}
