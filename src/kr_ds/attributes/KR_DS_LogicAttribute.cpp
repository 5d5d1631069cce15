/*
 * Turns a change of the flag into a change of the graph. SetValue and OnChangeState both end in
 * JoinElements or SplitElements, which choose by the owner's element type and pass the work to the
 * class's parent graph or to the owner itself. They share m_bSuppress, a one-shot mark that
 * OnSplit sets on the other attribute: whichever of the two runs next uses it up and leaves the
 * graph alone.
 */
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"

KR_DS_Attribute* KR_DS_LogicAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_LogicAttribute(GetName(), m_sReference, GetValue()), p_bWithGraphics);
}

bool KR_DS_LogicAttribute::SetValue(bool p_bValue) {
  StoreValue(p_bValue);
  if (m_bSuppress) {
    m_bSuppress = false;
    return true;
  }
  // The value is stored before this call because a join may delete this attribute, so no member
  // may be touched afterwards.
  return p_bValue ? JoinElements() : SplitElements();
}

bool KR_DS_LogicAttribute::OnChangeState() {
  if (m_bSuppress) {
    m_bSuppress = false;
    return true;
  }
  return GetValue() ? JoinElements() : SplitElements();
}

bool KR_DS_LogicAttribute::JoinElements() {
  KR_CHECK_POINTER(GetParent(), return false);
  if (GetParent()->GetElementType() == KR_ELEMENT_NODE) {
    auto* l_pcParent = static_cast<KR_DS_Node*>(GetParent());
    KR_CHECK_POINTER(l_pcParent->GetNodeclass(), return false);
    KR_CHECK_POINTER(l_pcParent->GetNodeclass()->GetParentGraph(), return false);
    return l_pcParent->GetNodeclass()->GetParentGraph()->JoinElements(l_pcParent, m_sReference);
  }
  if (GetParent()->GetElementType() == KR_ELEMENT_METADATA) {
    auto* l_pcParent = static_cast<KR_DS_Metadata*>(GetParent());
    KR_CHECK_POINTER(l_pcParent->GetMetadataclass(), return false);
    KR_CHECK_POINTER(l_pcParent->GetMetadataclass()->GetParentGraph(), return false);
    return l_pcParent->GetMetadataclass()->GetParentGraph()->JoinElements(l_pcParent, m_sReference);
  }
  // An owner that is neither node nor metadata has nothing to join, which counts as success.
  return true;
}

bool KR_DS_LogicAttribute::SplitElements() {
  KR_CHECK_POINTER(GetParent(), return false);
  KR_GraphicList* l_plGraphics = KR_Core::Instance()->GetDialogGraphics();
  if (GetParent()->GetElementType() == KR_ELEMENT_NODE)
    return static_cast<KR_DS_Node*>(GetParent())->Split(l_plGraphics);
  if (GetParent()->GetElementType() == KR_ELEMENT_METADATA)
    return static_cast<KR_DS_Metadata*>(GetParent())->Split(l_plGraphics);
  return true;
}

bool KR_DS_LogicAttribute::OnSplit(KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return true;
  if (p_pcAttr->GetAttributeType() != KR_ATTRIBUTE_LOGIC) return false;
  auto* l_pcOther = static_cast<KR_DS_LogicAttribute*>(p_pcAttr);
  // Without the mark, SetValue(false) would run SplitElements on the other owner. SetValue clears
  // it again, so later changes there act normally.
  l_pcOther->m_bSuppress = true;
  l_pcOther->SetValue(false);
  // StoreValue bypasses SetValue, so this side does not start a join.
  StoreValue(true);
  return true;
}
