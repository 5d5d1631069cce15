/*
 * Implements a node set that is data element and graphic in one object, so the property dialog can
 * treat it like any other element. It owns a plain attribute list, from which its ID and texts are
 * read, and borrows its element class from the first node of its system. Removal goes through the
 * system, which lists the vector.
 */
#include "kr_ds/KR_DS_NodeVector.h"

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

KR_DS_NodeVector::KR_DS_NodeVector(KR_DS_Graph*, KR_DS_NodeVectorSystem* p_pcSystem)
    : KR_Name(wxT("NodeVector"), wxEmptyString),
      KR_Data(KR_ELEMENT_NODE),
      KR_Graphic(KR_GRAPHIC_NODEVECTOR),
      m_pcNvs(p_pcSystem) {
  SetDisplayName(wxEmptyString);
  // The vector enters itself as its own graphic; from then on the data half and the graphic half
  // refer to the same object.
  KR_Data::AddGraphic(this);
}

KR_DS_NodeVector::~KR_DS_NodeVector() {
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes) delete l_pcAttr;
  m_lAttributes.clear();
  // Both halves are about to be destroyed in turn, the graphic base before the data base, so their
  // link is dealt with while both still exist.
  ClearDataParent();
}

KR_DS_Attribute* KR_DS_NodeVector::AddAttribute(KR_DS_Attribute* p_pcAttr) {
  KR_CHECK_POINTER(p_pcAttr, return nullptr);
  // The destructor deletes every listed attribute, so one that already has an owner must not be
  // listed a second time.
  KR_CHECK_BOOL((p_pcAttr->GetParent() == nullptr), return nullptr);
  // The cast picks the data half of the object as the owner.
  p_pcAttr->SetParent(static_cast<KR_Data*>(this));
  m_lAttributes.push_back(p_pcAttr);
  return p_pcAttr;
}

KR_DS_Attribute* KR_DS_NodeVector::GetAttribute(const wxString& p_sName) {
  if (p_sName.IsEmpty()) return nullptr;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (l_pcAttr->GetName() == p_sName) return l_pcAttr;
  return nullptr;
}

bool KR_DS_NodeVector::HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) {
  return GetFirstAttributeByType(p_eType) != nullptr;
}

KR_DS_Attribute* KR_DS_NodeVector::GetFirstAttributeByType(KR_ATTRIBUTE_TYPE p_eType) {
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (l_pcAttr->GetAttributeType() == p_eType) return l_pcAttr;
  return nullptr;
}

KR_DS_Attribute* KR_DS_NodeVector::RemoveAttribute(KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return nullptr;
  for (auto l_it = m_lAttributes.begin(); l_it != m_lAttributes.end(); ++l_it) {
    if (*l_it != p_pcAttr) continue;
    // The erase invalidates the iterator, so the method returns without another loop step.
    // Clearing the parent lets the attribute be added elsewhere, as AddAttribute demands a null
    // parent.
    m_lAttributes.erase(l_it);
    p_pcAttr->SetParent(nullptr);
    return p_pcAttr;
  }
  return nullptr;
}

bool KR_DS_NodeVector::AddDialogAttributes(KR_DialogAttributeMap* p_pmAttributes) {
  KR_CHECK_POINTER(p_pmAttributes, return false);
  KR_Core* l_pcCore = KR_Core::Instance();
  // Attributes with the same widget key share one entry and keep their list order in it.
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    (*p_pmAttributes)[l_pcCore->GetDialogWidgetKey(l_pcAttr)].push_back(l_pcAttr);
  return true;
}

bool KR_DS_NodeVector::Remove() {
  KR_CHECK_POINTER(m_pcNvs, return false);
  m_pcNvs->RemoveElement(this);
  return true;
}

wxString KR_DS_NodeVector::GetClassName() {
  // An empty node list has no first node to ask, so the name is empty; GetClassObject answers null
  // in the same case.
  if (!m_pcNvs || m_pcNvs->GetNodeList().empty()) return wxEmptyString;
  return m_pcNvs->GetNodeList().front()->GetClassName();
}

KR_ElementClass* KR_DS_NodeVector::GetClassObject() {
  if (!m_pcNvs || m_pcNvs->GetNodeList().empty()) return nullptr;
  return m_pcNvs->GetNodeList().front()->GetClassObject();
}

bool KR_DS_NodeVector::EditProperties() {
  KR_DialogAttributeMap l_mPages;
  CollectDialogAttributes(&l_mPages);
  bool l_bChanged = false;
  if (!KR_UserServices::Get()->EditProperties(this, &l_mPages, &l_bChanged))
    KR_LOGDEBUG_(wxT("No attributes on this Node Vector"));
  // The data part and the graphic part share the name Update; the data part's is meant.
  return GetParent() ? GetParent()->Update(true) : false;
}

bool KR_DS_NodeVector::Accept(KR_DS_Visitor* p_pcVisitor) {
  KR_CHECK_POINTER(p_pcVisitor, return false);
  return p_pcVisitor->Visit(this);
}

int64_t KR_DS_NodeVector::GetVectorId() {
  // The cast gives null both without an ID attribute and for one that is not a number attribute;
  // either way the answer is -1.
  auto* l_pcId = dynamic_cast<KR_DS_NumberAttribute*>(GetFirstAttributeByType(KR_ATTRIBUTE_ID));
  return l_pcId ? l_pcId->GetValue() : -1;
}

wxString KR_DS_NodeVector::GetText(const wxString& p_sName) {
  KR_DS_Attribute* l_pcAttr = GetAttribute(p_sName);
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}
