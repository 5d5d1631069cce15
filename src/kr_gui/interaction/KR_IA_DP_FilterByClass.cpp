/*
 * Compares each element's class with a list of template classes and passes the verdict to Sort,
 * which keeps, marks or releases the element. The templates are owned by the filter unless they
 * are shared with a copy. No list at all matches everything, whereas an empty list matches
 * nothing.
 */
#include "kr_gui/interaction/KR_IA_DP_FilterByClass.h"

#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_ElementClass.h"

KR_IA_DP_FilterByClass::KR_IA_DP_FilterByClass(KR_IA_STATE p_eState) : KR_IA_DP_Filter(p_eState) {}

KR_IA_DP_FilterByClass::KR_IA_DP_FilterByClass(KR_ElementClass* p_pcClass, KR_IA_STATE p_eState)
    : KR_IA_DP_Filter(p_eState) {
  if (p_pcClass) m_plClasses = new std::list<KR_ElementClass*>{p_pcClass};
}

KR_IA_DP_FilterByClass::KR_IA_DP_FilterByClass(std::list<KR_ElementClass*>* p_plClasses,
                                               KR_IA_STATE p_eState)
    : KR_IA_DP_Filter(p_eState), m_plClasses(p_plClasses) {}

KR_IA_DP_FilterByClass::~KR_IA_DP_FilterByClass() { DeleteParams(); }

// A shared list is left alone, pointer included, so the callers that go on using the filter
// replace the pointer and clear the flag themselves.
void KR_IA_DP_FilterByClass::DeleteParams() {
  if (m_bShared || !m_plClasses) return;
  for (KR_ElementClass* l_pcClass : *m_plClasses) delete l_pcClass;
  delete m_plClasses;
  m_plClasses = nullptr;
}

KR_IA_DataProcessor* KR_IA_DP_FilterByClass::Copy() {
  return Shared(new KR_IA_DP_FilterByClass(m_plClasses, m_eState));
}

void KR_IA_DP_FilterByClass::AddParams(KR_ElementClass* p_pcClass) {
  if (!p_pcClass) return;
  if (!m_plClasses) m_plClasses = new std::list<KR_ElementClass*>;
  m_plClasses->push_back(p_pcClass);
}

void KR_IA_DP_FilterByClass::SetParams(KR_ElementClass* p_pcClass) {
  DeleteParams();
  if (m_bShared) m_plClasses = nullptr;
  m_bShared = false;
  // Created before the class is added, so a null class leaves an empty list.
  m_plClasses = new std::list<KR_ElementClass*>;
  AddParams(p_pcClass);
}

void KR_IA_DP_FilterByClass::SetParams(std::list<KR_ElementClass*>* p_plClasses) {
  DeleteParams();
  m_bShared = false;
  m_plClasses = p_plClasses;
}

KR_IA_DataList* KR_IA_DP_FilterByClass::DoProcessing(KR_IA_DataList* p_plElements) {
  return Walk(p_plElements, [this](KR_Data* l_pcElement, KR_IA_DataList* p_plResult) {
    bool l_bMatched = !m_plClasses;
    if (m_plClasses) {
      // An element without a class object fails every template. A node template with an empty name
      // accepts nodes of every class, but no edges, since the kind must still agree.
      KR_ElementClass* l_pcOwn = l_pcElement->GetClassObject();
      for (KR_ElementClass* l_pcClass : *m_plClasses)
        if (l_pcOwn && l_pcClass->GetElementType() == l_pcOwn->GetElementType() &&
            (l_pcClass->GetName().IsEmpty() || l_pcClass->GetName() == l_pcOwn->GetName())) {
          l_bMatched = true;
          break;
        }
    }
    Sort(l_pcElement, l_bMatched, p_plResult);
  });
}
