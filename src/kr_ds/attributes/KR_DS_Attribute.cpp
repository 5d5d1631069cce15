/*
 * Keeps a named, typed value together with its child attributes and its graphics, and guards who
 * owns what. A child's parent pointer and its place in the owner's list change together in
 * AddAttribute and RemoveAttribute, and cloning, merging and removing build on these two rules.
 * Graphics follow the owner: each graphic of the attribute hangs under one graphic of the owner,
 * which ShowGraphic uses and CheckIntegrity restores. Display names are found by climbing to the
 * owner, with a generated name where no name attribute exists.
 */
#include "kr_ds/attributes/KR_DS_Attribute.h"

#include <memory>
#include <set>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_gr/KR_Graphic.h"

KR_DS_Attribute::KR_DS_Attribute(const wxString& p_sName, KR_ATTRIBUTE_TYPE p_eType)
    : KR_Data(KR_ELEMENT_ATTRIBUTE), KR_Name(p_sName, wxEmptyString), m_eAttributeType(p_eType) {}

KR_DS_Attribute::~KR_DS_Attribute() {
  KR_AttributeList l_lChildren;
  // The list is emptied before the children are deleted, so a call back into RemoveAttribute
  // during their destruction finds nothing and can't disturb the loop.
  l_lChildren.swap(m_lAttributes);
  for (KR_DS_Attribute* l_pcChild : l_lChildren) delete l_pcChild;
  RemoveAllGraphics(true);
}

bool KR_DS_Attribute::Equals(KR_Data* p_pcOther) {
  return Equals(dynamic_cast<KR_DS_Attribute*>(p_pcOther), true, true, true);
}

// Only detaches: nothing is deleted, and the caller has to take care of the attribute from here
// on. Without a parent it still answers true.
bool KR_DS_Attribute::Remove() {
  // The owner may be another attribute too: it forgets the child as well, so that it never
  // deletes an attribute it gave away.
  if (m_pcParent) m_pcParent->RemoveAttribute(this);
  m_pcParent = nullptr;
  return true;
}

// Takes over the data of an attribute of the same name. Past the name check the other one is
// marked for deletion whether or not the merge succeeds; before it, it stays untouched. It must
// outlive the mark, because OnMerge still reads it after it has been detached.
bool KR_DS_Attribute::MergeData(KR_Data* p_pcElement) {
  KR_CHECK_POINTER(p_pcElement, return false);
  KR_CHECK_BOOL((p_pcElement->GetElementType() == KR_ELEMENT_ATTRIBUTE), return false);
  auto* l_pcAttribute = static_cast<KR_DS_Attribute*>(p_pcElement);
  KR_CHECK_BOOL((GetName()== l_pcAttribute->GetName()), return false);
  if (!KR_Data::MergeData(l_pcAttribute)) {
    l_pcAttribute->SetDelete(true);
    return false;
  }
  bool l_bRemoved = l_pcAttribute->Remove();
  l_pcAttribute->SetDelete(true);
  return l_bRemoved ? OnMerge(l_pcAttribute) : false;
}

bool KR_DS_Attribute::Update(bool p_bFlag) {
  bool l_bOk = true;
  // Update is called before the && so that one failing graphic does not keep the rest from being
  // refreshed.
  for (KR_Graphic* l_pcGraphic : *GetGraphics()) l_bOk = l_pcGraphic->Update(p_bFlag) && l_bOk;
  return l_bOk;
}

// Looks at direct children only and returns the first match. Names need not be unique, since
// AddAttribute accepts two children that differ only in value.
KR_DS_Attribute* KR_DS_Attribute::GetAttribute(const wxString& p_sName) {
  if (p_sName.IsEmpty()) return nullptr;
  for (KR_DS_Attribute* l_pcChild : m_lAttributes)
    if (l_pcChild->GetName() == p_sName) return l_pcChild;
  return nullptr;
}

// Null means the attribute was refused and still belongs to the caller, who must free it. Refused
// are null, an attribute that already has a parent, and one equal to an existing child in name,
// type and value.
KR_DS_Attribute* KR_DS_Attribute::AddAttribute(KR_DS_Attribute* p_pcAttr) {
  KR_CHECK_POINTER(p_pcAttr, return nullptr);
  KR_CHECK_BOOL((p_pcAttr->GetParent() == NULL), return nullptr);
  for (KR_DS_Attribute* l_pcChild : m_lAttributes)
    if (p_pcAttr->Equals(l_pcChild, true, true, true)) return nullptr;
  p_pcAttr->SetParent(this);
  m_lAttributes.push_back(p_pcAttr);
  return p_pcAttr;
}

KR_DS_Attribute* KR_DS_Attribute::RemoveAttribute(KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return nullptr;
  bool l_bFound = false;
  for (KR_DS_Attribute* l_pcChild : m_lAttributes)
    if (l_pcChild == p_pcAttr) l_bFound = true;
  // An attribute that is not a child here must keep its parent pointer, so membership is settled
  // before anything changes. On success the caller owns the returned attribute.
  if (!l_bFound) return nullptr;
  p_pcAttr->SetParent(nullptr);
  m_lAttributes.remove(p_pcAttr);
  return p_pcAttr;
}

// Takes ownership of the clone at once: when null comes back the clone has been freed, so the
// caller must not use the pointer it passed in.
KR_DS_Attribute* KR_DS_Attribute::CloneBase(KR_DS_Attribute* p_pcClone, bool p_bWithGraphics) {
  // Held until it is given back: memory running out while its parts are copied frees it.
  std::unique_ptr<KR_DS_Attribute> l_pcClone(p_pcClone);
  if (!l_pcClone) return nullptr;
  if (p_bWithGraphics) {
    for (KR_Graphic* l_pcGraphic : *GetGraphics()) {
      if (l_pcGraphic->GetGraphicType() != KR_GRAPHIC_ATTRIBUTE) {
        SetLastError(wxT("Wrong type for the graphic associated in KR_DS_Attribute"));
        return nullptr;
      }
      // Held until the clone owns it, as the children below.
      std::unique_ptr<KR_Graphic> l_pcGraphicClone(l_pcGraphic->Clone(l_pcClone.get()));
      // The copy is released only after the clone has accepted it; a refused one is freed at the
      // end of the pass.
      if (l_pcGraphicClone && l_pcClone->AddGraphic(l_pcGraphicClone.get()))
        l_pcGraphicClone.release();
    }
  }
  for (KR_DS_Attribute* l_pcChild : m_lAttributes) {
    std::unique_ptr<KR_DS_Attribute> l_pcChildClone(l_pcChild->Clone(p_bWithGraphics));
    // A child equal to one the clone already has is refused by AddAttribute, and its copy is freed
    // here.
    if (l_pcChildClone && l_pcClone->AddAttribute(l_pcChildClone.get())) l_pcChildClone.release();
  }
  l_pcClone->SetGlobalShow(m_bGlobalShow);
  return l_pcClone.release();
}

// The answer is the new flag, not a success code, so false can mean either hidden or not possible.
// Without a parent or its class object nothing changes; without a graph the flag has already been
// stored.
bool KR_DS_Attribute::SetGlobalShow(bool p_bShow) {
  if (!m_pcParent || !m_pcParent->GetClassObject()) return false;
  m_bGlobalShow = p_bShow;
  KR_DS_Graph* l_pcGraph = m_pcParent->GetClassObject()->GetParentGraph();
  KR_CHECK_POINTER(l_pcGraph, return false);
  l_pcGraph->SetGlobalShow(p_bShow);
  return p_bShow;
}

bool KR_DS_Attribute::SetShow(bool p_bShow) {
  m_obShow = p_bShow;
  return KR_Data::SetShow(p_bShow);
}

// Until SetShow has been called on this attribute there is no choice of its own, and the general
// show state counts.
bool KR_DS_Attribute::GetShowFlag() { return m_obShow.value_or(GetShow()); }

bool KR_DS_Attribute::Split(KR_DS_Attribute* p_pcAttr, KR_GraphicList* p_plGraphics) {
  KR_CHECK_POINTER(p_pcAttr, return true);
  KR_CHECK_POINTER(p_plGraphics, return true);
  for (KR_Graphic* l_pcGraphic : *p_plGraphics) {
    if (l_pcGraphic->GetParent() != this) continue;
    // The graphic must survive its removal, as it is handed to the other attribute on the next
    // line. At most one graphic moves, and leaving the loop right after it also avoids stepping
    // through a list that the removal may have changed.
    RemoveGraphic(l_pcGraphic, false);
    p_pcAttr->AddGraphic(l_pcGraphic);
    break;
  }
  return OnSplit(p_pcAttr);
}

bool KR_DS_Attribute::ShowGraphic(KR_Graphic* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  bool l_bOk = true;
  // A copy is walked, so the attribute's own list may change while graphics are put on the canvas.
  KR_GraphicList l_lGraphics = *GetGraphics();
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    if (l_pcGraphic->GetNetnumber() != p_pcGraphic->GetNetnumber()) continue;
    KR_Graphic* l_pcParent = l_pcGraphic->GetGraphicParent();
    // A graphic is taken when it already hangs under the given one or has itself as parent, which
    // means it is not attached yet. Those under another graphic of the owner are left there.
    if (l_pcParent != p_pcGraphic && l_pcParent != l_pcGraphic) continue;
    l_bOk = p_pcGraphic->AddChildToCanvas(l_pcGraphic) && l_bOk;
    l_pcGraphic->Update(true);
  }
  return l_bOk;
}

// Brings the attribute back to one graphic per graphic of its owner. Only the numbers are compared
// first, so equal sizes pass without a look at the parents.
bool KR_DS_Attribute::CheckIntegrity() {
  KR_CHECK_POINTER(GetParent(), return false);
  KR_GraphicList* l_plOwn = GetGraphics();
  KR_GraphicList* l_plOwner = m_pcParent->GetGraphics();
  if (l_plOwn->size() == l_plOwner->size()) return true;
  if (l_plOwn->size() > l_plOwner->size()) {
    bool l_bOk = true;
    std::set<KR_Graphic*> l_sParents;
    std::vector<KR_Graphic*> l_vDoubles;
    for (KR_Graphic* l_pcGraphic : *l_plOwn) {
      KR_Graphic* l_pcParent = l_pcGraphic->GetGraphicParent();
      // The first graphic under each parent stays; later ones and those that are their own parent
      // are doubles. With parents A, A, B for an owner shown as A and B, the second is removed.
      if (l_pcParent == l_pcGraphic || l_sParents.count(l_pcParent)) {
        KR_LOGDEBUG_(wxT("Found double graphics and removed it."));
        l_vDoubles.push_back(l_pcGraphic);
        continue;
      }
      l_sParents.insert(l_pcParent);
      l_bOk = l_pcGraphic->CheckIntegrity() && l_bOk;
    }
    // Doubles are removed after the loop above, because RemoveGraphic changes the list it walks.
    for (KR_Graphic* l_pcDouble : l_vDoubles) {
      l_pcDouble->RemoveFromCanvas();
      RemoveGraphic(l_pcDouble, true);
    }
    return l_bOk;
  }
  // An attribute with no graphics at all is left without any; only a partly shown one is
  // completed. With a graphic under A but none under B, one is made in the subnet of B and
  // attached there.
  if (l_plOwn->empty()) return true;
  KR_GraphicList l_lOwner = *l_plOwner;
  for (KR_Graphic* l_pcOwnerGraphic : l_lOwner) {
    bool l_bNamed = false;
    for (KR_Graphic* l_pcGraphic : *l_plOwn)
      if (l_pcGraphic->GetGraphicParent() == l_pcOwnerGraphic) l_bNamed = true;
    if (l_bNamed) continue;
    KR_Graphic* l_pcNew = NewGraphicInSubnet(l_pcOwnerGraphic->GetNetnumber());
    if (!l_pcNew) continue;
    l_pcOwnerGraphic->AddChildToCanvas(l_pcNew);
    l_pcNew->Update(true);
  }
  return true;
}

bool KR_DS_Attribute::Equals(KR_DS_Attribute* p_pcOther, bool p_bValue, bool p_bName,
                             bool p_bType) {
  // This check must turn down null, because the pointer is used right after it; Equals(KR_Data*)
  // passes null for anything that is not an attribute.
  if (!KR_Data::Equals(p_pcOther)) return false;
  if (p_pcOther == this) return true;
  if (p_bName && GetName() != p_pcOther->GetName()) return false;
  if (p_bType && GetAttributeType() != p_pcOther->GetAttributeType()) return false;
  if (!p_bValue) return true;
  return GetValueString() == p_pcOther->GetValueString();
}

// Name and type must agree while the values may differ; otherwise nothing is copied and the answer
// is false.
bool KR_DS_Attribute::CopyValueFrom(KR_DS_Attribute* p_pcOther) {
  if (!Equals(p_pcOther, false, true, true)) return false;
  SetValueString(p_pcOther->GetValueString(), true);
  return true;
}

KR_WDG_DialogBase* KR_DS_Attribute::RegisterDialogWidget(KR_WDG_DialogBase* p_pcWidget) {
  return KR_Core::Instance()->RegisterDialogWidget(this, p_pcWidget);
}

namespace {
// The name of an edge end through its first attribute.
wxString EndName(KR_Data* p_pcEnd) {
  if (!p_pcEnd || !p_pcEnd->GetAttributes() || p_pcEnd->GetAttributes()->empty())
    return wxEmptyString;
  // Any attribute will do, since GetParentName climbs from it to the name of its owner.
  return p_pcEnd->GetAttributes()->front()->GetParentName();
}
}  // namespace

// The climb ends at the name attribute, which answers with its own value; that is also what stops
// the recursive call in the node case.
wxString KR_DS_Attribute::GetParentName() {
  if (GetAttributeType() == KR_ATTRIBUTE_NAME) return GetValueString();
  if (!m_pcParent) return wxEmptyString;
  switch (m_pcParent->GetElementType()) {
    case KR_ELEMENT_NODE:
    case KR_ELEMENT_METADATA: {
      KR_DS_Attribute* l_pcName = m_pcParent->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
      return l_pcName ? l_pcName->GetParentName() : MakeParentName();
    }
    case KR_ELEMENT_EDGE: {
      auto* l_pcEdge = static_cast<KR_DS_Edge*>(m_pcParent);
      wxString l_sSource = EndName(l_pcEdge->GetSource());
      wxString l_sTarget = EndName(l_pcEdge->GetTarget());
      wxString l_sResult = l_sSource;
      // Long names are broken around the arrow: with a source of 13 characters and the target
      // Buffer, the arrow and Buffer go on a second line. A name of exactly 10 characters causes
      // no break.
      if (l_sSource.Length() > 10) l_sResult << wxT("\n");
      l_sResult << wxT(" -> ");
      if (l_sTarget.Length() > 10) l_sResult << wxT("\n");
      return l_sResult + l_sTarget;
    }
    default:
      return MakeParentName();
  }
}

// Builds a substitute name from the class abbreviation and an id: abbreviation T and id 12 give
// _T_12_. The id attribute is preferred, and the element's internal id is used where there is none
// or the element is of another kind.
wxString KR_DS_Attribute::MakeParentName() {
  if (!m_pcParent || !m_pcParent->GetClassObject()) {
    KR_LOGERROR_(KR_AT(wxT("Error in MakeParentName")));
    return wxEmptyString;
  }
  wxString l_sResult = wxT("_") + m_pcParent->GetClassObject()->GetAbbreviation() + wxT("_");
  unsigned l_nType = m_pcParent->GetElementType();
  KR_DS_Attribute* l_pcId = nullptr;
  if (l_nType == KR_ELEMENT_NODE || l_nType == KR_ELEMENT_EDGE || l_nType == KR_ELEMENT_METADATA)
    l_pcId = m_pcParent->GetFirstAttributeByType(KR_ATTRIBUTE_ID);
  if (l_pcId)
    l_sResult << l_pcId->GetValueString();
  else
    l_sResult << wxString::Format(wxT("%lld"), static_cast<long long>(m_pcParent->GetId()));
  return l_sResult + wxT("_");
}
