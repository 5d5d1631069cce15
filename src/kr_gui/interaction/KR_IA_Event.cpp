#include "kr_gui/interaction/KR_IA_Event.h"

#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_ElementClass.h"

KR_IA_Event::KR_IA_Event(const std::list<KR_Data*>* p_plElements, KR_IA_EVENT_T p_eType)
    : m_eType(p_eType) {
  if (p_plElements) m_lElements = *p_plElements;
}

KR_DS_Graph* KR_IA_Event::GetSourceGraph() const {
  if (m_lElements.empty() || !m_lElements.front()) return nullptr;
  KR_ElementClass* l_pcClass = m_lElements.front()->GetClassObject();
  return l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
}

wxString KR_IA_Event::GetTriggerTypeString() const {
  switch (m_eType) {
    case KR_IA_EVENT_GENERAL: return wxT("General");
    case KR_IA_EVENT_SINGLE: return wxT("Single");
    case KR_IA_EVENT_MAKRO: return wxT("Makro");
    case KR_IA_EVENT_ANIMSTEP_FWD: return wxT("PedAnimation Step Fwd");
    case KR_IA_EVENT_ANIMSTEP_BWD: return wxT("PedAnimation Step Bwd");
    case KR_IA_EVENT_ANIMPRESTEP_FWD: return wxT("PedAnimation PreStep Fwd");
  }
  return wxString();
}
