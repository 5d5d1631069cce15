/*
 * Carries an element's operations through its attributes and its data part, and keeps the
 * ownership rules that copying, merging and splitting depend on. Calls coming from an element
 * class usually walk the attribute list first and then go on to KR_Data, which handles the
 * graphics. Attributes in the list have this element as parent; those a merge has detached wait in
 * a second list until the destructor. Merging, splitting and copying graphics pair the attributes
 * of two elements by name, so the partner must hold its attributes before graphics move.
 */
#include "kr_ds/KR_DS_Element.h"

#include <memory>
#include <set>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"

KR_DS_Element::KR_DS_Element(KR_ELEMENT_TYPE p_eType, unsigned p_nNet) : KR_Data(p_eType) {
  // The qualified call sets only the number itself; there are no attributes or graphics yet that
  // would have to follow.
  KR_NetElement::SetNetnumber(p_nNet, 0);
}

KR_DS_Element::~KR_DS_Element() {
  KR_AttributeList l_lAttributes;
  // The list is emptied before the deletions, so code reached from an attribute's destructor finds
  // no half-deleted attributes through this element.
  l_lAttributes.swap(m_lAttributes);
  for (KR_DS_Attribute* l_pcAttr : l_lAttributes) delete l_pcAttr;
  for (KR_DS_Attribute* l_pcAttr : m_lMergedAttributes) delete l_pcAttr;
  RemoveAllGraphics(true);
}

void KR_DS_Element::KeepMergedAttribute(KR_DS_Attribute* p_pcAttr) {
  // An attribute with a parent is deleted by that parent; keeping it here as well would delete it
  // twice. The two searches below prevent the same for an attribute already held in either list.
  if (!p_pcAttr || p_pcAttr->GetParent()) return;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (l_pcAttr == p_pcAttr) return;
  for (KR_DS_Attribute* l_pcAttr : m_lMergedAttributes)
    if (l_pcAttr == p_pcAttr) return;
  m_lMergedAttributes.push_back(p_pcAttr);
}

KR_DS_Graph* KR_DS_Element::GetClassGraph() {
  KR_ElementClass* l_pcClass = GetClassObject();
  return l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
}

bool KR_DS_Element::SetNetnumber(unsigned p_nNew, unsigned p_nOld) {
  bool l_bOk = true;
  // The loop does not stop at a refusal: the remaining attributes are still asked, and only the
  // data part is left out.
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (!l_pcAttr->SetNetnumber(p_nNew, p_nOld)) l_bOk = false;
  if (!l_bOk) return false;
  return KR_Data::SetNetnumber(p_nNew, p_nOld);
}

bool KR_DS_Element::Update(bool p_bFlag) {
  bool l_bOk = true;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (!l_pcAttr->Update(p_bFlag)) l_bOk = false;
  if (!l_bOk) return false;
  return KR_Data::Update(p_bFlag);
}

bool KR_DS_Element::ResetNetnumbers(KR_NetMap* p_pmNet2Net, KR_DS_Graph* p_pcToGraph) {
  KR_CHECK_POINTER(p_pmNet2Net, return false);
  KR_CHECK_POINTER(p_pcToGraph, return false);
  bool l_bOk = true;
  // The call stands before the && so that it runs even when an earlier attribute failed. Unlike
  // SetNetnumber and Update, the data part is then processed too, and a failure shows only in the
  // result.
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    l_bOk = l_pcAttr->ResetNetnumbers(p_pmNet2Net, p_pcToGraph) && l_bOk;
  return KR_Data::ResetNetnumbers(p_pmNet2Net, p_pcToGraph) && l_bOk;
}

bool KR_DS_Element::OnFlatten(unsigned p_nInto, unsigned p_nFrom, KR_GraphicList* p_plGraphics) {
  bool l_bOk = true;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    l_bOk = l_pcAttr->OnFlatten(p_nInto, p_nFrom, p_plGraphics) && l_bOk;
  return KR_Data::OnFlatten(p_nInto, p_nFrom, p_plGraphics) && l_bOk;
}

bool KR_DS_Element::GetGraphicsInNet(KR_GraphicList* p_plGraphics, unsigned p_nNet,
                                     unsigned p_nMask) {
  if (!p_plGraphics) return false;
  // A mask without this element's type is no failure: nothing is collected, not even from the
  // attributes, and the result stays true so that a class-wide AND is not spoiled.
  if ((p_nMask & GetElementType()) == 0) return true;
  bool l_bOk = true;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    l_bOk = l_pcAttr->GetGraphicsInNet(p_plGraphics, p_nNet, p_nMask) && l_bOk;
  return KR_Data::GetGraphicsInNet(p_plGraphics, p_nNet, p_nMask) && l_bOk;
}

KR_DELETE_STATE KR_DS_Element::RemoveGraphic(unsigned p_nNet) {
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes) l_pcAttr->RemoveGraphic(p_nNet);
  // Only the data part's state is returned. The element class unlists an element that reports
  // KR_NO_MORE_GRAPHICS, whatever the attributes answered.
  return KR_Data::RemoveGraphic(p_nNet);
}

bool KR_DS_Element::AddDialogAttributes(KR_DialogAttributeMap* p_ptmAttributes) {
  KR_CHECK_POINTER(p_ptmAttributes, return false);
  KR_Core* l_pcCore = KR_Core::Instance();
  // Attributes with the same widget key, also those of other elements collected into the same map,
  // end up in one entry.
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    (*p_ptmAttributes)[l_pcCore->GetDialogWidgetKey(l_pcAttr)].AddOnce(l_pcAttr);
  return true;
}

bool KR_DS_Element::HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) {
  return GetFirstAttributeByType(p_eType) != nullptr;
}

KR_DS_Attribute* KR_DS_Element::GetFirstAttributeByType(KR_ATTRIBUTE_TYPE p_eType) {
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (l_pcAttr->GetAttributeType() == p_eType) return l_pcAttr;
  return nullptr;
}

KR_DS_Attribute* KR_DS_Element::GetAttribute(const wxString& p_sName) {
  // An empty name finds nothing, even if an attribute has no name. Among attributes of equal name
  // the first in the list wins.
  if (p_sName.IsEmpty()) return nullptr;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (l_pcAttr->GetName() == p_sName) return l_pcAttr;
  return nullptr;
}

KR_DS_Attribute* KR_DS_Element::AddAttribute(KR_DS_Attribute* p_pcAttr) {
  KR_CHECK_POINTER(p_pcAttr, return nullptr);
  KR_CHECK_BOOL((p_pcAttr->GetParent() == NULL), return nullptr);
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (p_pcAttr->Equals(l_pcAttr, true, true, true)) return nullptr;
  p_pcAttr->SetParent(this);
  m_lAttributes.push_back(p_pcAttr);
  return p_pcAttr;
}

KR_DS_Attribute* KR_DS_Element::RemoveAttribute(KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return nullptr;
  bool l_bFound = false;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (l_pcAttr == p_pcAttr) l_bFound = true;
  // Membership is settled before the parent is cleared, so an attribute of another element keeps
  // its owner. After a successful removal the caller owns the attribute.
  if (!l_bFound) return nullptr;
  p_pcAttr->SetParent(nullptr);
  m_lAttributes.remove(p_pcAttr);
  return p_pcAttr;
}

bool KR_DS_Element::HasEqualAttribute(KR_DS_Attribute* p_pcAttribute) {
  KR_CHECK_POINTER(p_pcAttribute, return false);
  KR_CHECK_POINTER(GetAttribute(p_pcAttribute->GetName()), return false);
  return GetAttribute(p_pcAttribute->GetName())->GetValueString() ==
         p_pcAttribute->GetValueString();
}

bool KR_DS_Element::SqueezeIdAttribute() {
  KR_DS_Attribute* l_pcId = GetFirstAttributeByType(KR_ATTRIBUTE_ID);
  if (!l_pcId) return false;
  // A fault-tree identifier is shared by logical copies and names the event in the analyses:
  // it keeps its number.
  auto* l_pcPlain = dynamic_cast<KR_DS_IdAttribute*>(l_pcId);
  // An id attribute of another kind counts as success, because SqueezeIdAttributes of the class
  // stops at the first false.
  return l_pcPlain ? l_pcPlain->Squeeze() : true;
}

bool KR_DS_Element::ClassNameChanged(const wxString& p_sName) {
  if (p_sName.IsEmpty()) return false;
  KR_Core* l_pcCore = KR_Core::Instance();
  KR_DS_Graph* l_pcGraph = GetClassGraph();
  wxString l_sNetclass =
      (l_pcGraph && l_pcGraph->GetNetclass()) ? l_pcGraph->GetNetclass()->GetName() : wxString();
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes) {
    // The class calls this before it takes the new name, so the lookup still runs under the old
    // one. For net class "Petri Net", new name "Place", attribute "Marking" and type 3, the widget
    // is registered under "Petri Net|Place|Marking|3".
    KR_WDG_DialogBase* l_pcWidget = l_pcCore->GetDialogWidget(l_pcAttr);
    if (!l_pcWidget) continue;
    l_pcCore->RegisterDialogWidget(
        wxString::Format(wxT("%s|%s|%s|%d"), l_sNetclass, p_sName, l_pcAttr->GetName(),
                         int(l_pcAttr->GetAttributeType())),
        l_pcWidget);
  }
  return true;
}

bool KR_DS_Element::ShowAttributeGraphic(KR_Graphic* p_pcGraphic) {
  bool l_bOk = true;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    l_bOk = l_pcAttr->ShowGraphic(p_pcGraphic) && l_bOk;
  return l_bOk;
}

bool KR_DS_Element::ShowOnCanvas(KR_GUI_Canvas* p_pcCanvas, bool p_bUpdate, double p_nX,
                                 double p_nY, int p_nKeys) {
  KR_CHECK_POINTER(p_pcCanvas, return false);
  bool l_bOk = true;
  // A copy is walked, so a change to the element's own list while graphics are added does not
  // disturb the loop.
  KR_GraphicList l_lGraphics = *GetGraphics();
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    // The coarse state is set before the graphic goes onto the canvas, and for nodes only.
    if (GetCoarse() && GetElementType() == KR_ELEMENT_NODE)
      l_pcGraphic->SetGraphicState(KR_STATE_COARSENODE);
    l_bOk = l_pcGraphic->AddToCanvas(p_pcCanvas, p_nX, p_nY, p_nKeys) && l_bOk;
  }
  if (!l_bOk) return false;
  return Update(p_bUpdate);
}

bool KR_DS_Element::CheckIntegrity() {
  bool l_bOk = true;
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes) l_bOk = l_pcAttr->CheckIntegrity() && l_bOk;
  KR_DS_Graph* l_pcGraph = GetClassGraph();
  // Net 1 needs no coarse node. Without a class graph the owner of a net cannot be looked up, so
  // this repair is skipped.
  if (GetNetnumber() != 1 && l_pcGraph && !l_pcGraph->GetCoarseNode(GetNetnumber()))
    SetNetnumber(1, GetNetnumber());
  std::set<unsigned> l_sNets;
  KR_GraphicList l_lGraphics = *GetGraphics();
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    l_bOk = l_pcGraphic->CheckIntegrity() && l_bOk;
    // Read after the graphic's own check, so that a number changed there is the one that counts.
    l_sNets.insert(l_pcGraphic->GetNetnumber());
  }
  // The set is ordered, so its first entry is the smallest net. An element in net 1 with graphics
  // in nets 3 and 7 is renumbered to 3; with graphics in 1 and 7 it stays. The outcome of the
  // repair does not enter the result.
  if (!l_sNets.empty() && l_sNets.count(GetNetnumber()) == 0)
    SetNetnumber(*l_sNets.begin(), GetNetnumber());
  return l_bOk;
}

void KR_DS_Element::CopyChildGraphics(KR_DS_Element* p_pcCopy, KR_Graphic* p_pcGraphic,
                                      KR_GraphicMap* p_pmGraphic2Graphic,
                                      const wxString& p_sMissingParentLog) {
  for (KR_Graphic* l_pcChild : *p_pcGraphic->GetGraphicChildren()) {
    KR_Data* l_pcElement = l_pcChild->GetParent();
    if (!l_pcElement) {
      if (!p_sMissingParentLog.IsEmpty()) KR_LOGDEBUG_(p_sMissingParentLog);
      continue;
    }
    if (l_pcElement->GetElementType() != KR_ELEMENT_ATTRIBUTE) continue;
    // The type test above is what makes this cast valid; children that belong to other kinds of
    // elements are not copied here.
    auto* l_pcAttr = static_cast<KR_DS_Attribute*>(l_pcElement);
    KR_DS_Attribute* l_pcCopyAttr = p_pcCopy->GetAttribute(l_pcAttr->GetName());
    if (!l_pcCopyAttr) continue;
    // Held until the attribute owns it.
    std::unique_ptr<KR_Graphic> l_pcClone(l_pcChild->Clone(l_pcCopyAttr));
    if (!l_pcClone) continue;
    KR_Graphic* l_pcAdded = l_pcCopyAttr->AddGraphic(l_pcClone.get());
    if (l_pcAdded) l_pcClone.release();
    (*p_pmGraphic2Graphic)[l_pcChild] = l_pcAdded;
  }
}

void KR_DS_Element::AdoptAttributeGraphics(KR_Graphic* p_pcOwn, unsigned p_nNet, bool p_bNew) {
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes) {
    KR_Graphic* l_pcGraphic =
        p_bNew ? l_pcAttr->NewGraphicInSubnet(p_nNet) : l_pcAttr->AddGraphicInSubnet(p_nNet);
    if (l_pcGraphic) p_pcOwn->AddGraphicChildren(l_pcGraphic);
  }
}

void KR_DS_Element::CloneAttributesInto(KR_DS_Element* p_pcCopy, bool p_bWithGraphics) {
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes) {
    // Held until the copy owns it: memory running out while it is added frees it.
    std::unique_ptr<KR_DS_Attribute> l_pcClone(l_pcAttr->Clone(p_bWithGraphics));
    if (l_pcClone && p_pcCopy->AddAttribute(l_pcClone.get())) l_pcClone.release();
  }
}

bool KR_AddToGraph(KR_DS_Graph* p_pcGraph, KR_Data* p_pcCopy) {
  return p_pcGraph && p_pcGraph->AddElement(p_pcCopy);
}

bool KR_DS_Element::CanAbsorbAttributes(KR_DS_Element* p_pcOther) {
  // The test goes one way: further attributes of the other element do not matter. Call it before
  // AbsorbAttributes, which passes the counterpart on without testing for null.
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    if (!p_pcOther->GetAttribute(l_pcAttr->GetName())) return false;
  return true;
}

bool KR_DS_Element::AbsorbAttributes(KR_DS_Element* p_pcOther) {
  bool l_bOk = true;
  KR_AttributeList l_lAttributes = m_lAttributes;
  for (KR_DS_Attribute* l_pcAttr : l_lAttributes) {
    KR_DS_Attribute* l_pcOtherAttr = p_pcOther->GetAttribute(l_pcAttr->GetName());
    l_bOk = l_pcAttr->MergeData(l_pcOtherAttr) && l_bOk;
    // Takes effect only if the merge left the counterpart without a parent; one still owned stays
    // in the other element's list.
    p_pcOther->KeepMergedAttribute(l_pcOtherAttr);
  }
  return l_bOk;
}

bool KR_DS_Element::SynchronizeLogical() {
  if (!GetLogical()) return true;
  // The flag is cleared before the join and set again only when there is no logic attribute;
  // otherwise JoinElements decides the result.
  SetLogical(false);
  KR_DS_Attribute* l_pcLogic = GetFirstAttributeByType(KR_ATTRIBUTE_LOGIC);
  if (!l_pcLogic) {
    SetLogical(true);
    return false;
  }
  return static_cast<KR_DS_LogicAttribute*>(l_pcLogic)->JoinElements();
}

KR_DS_Element* KR_DS_Element::CloneGraphicsInto(KR_DS_Element* p_pcCopy, KR_GRAPHIC_TYPE p_eType,
                                                const wxChar* p_sError) {
  // The copy and each graphic are held until they are given back: memory running out while a
  // graphic is copied or listed frees them.
  std::unique_ptr<KR_DS_Element> l_pcCopy(p_pcCopy);
  for (KR_Graphic* l_pcGraphic : *GetGraphics()) {
    if (l_pcGraphic->GetGraphicType() != p_eType) {
      SetLastError(p_sError);
      return nullptr;
    }
    std::unique_ptr<KR_Graphic> l_pcClone(l_pcGraphic->Clone(l_pcCopy.get()));
    if (!l_pcClone) continue;
    l_pcClone->ShowAttributeGraphic();
    if (l_pcCopy->AddGraphic(l_pcClone.get())) l_pcClone.release();
  }
  return l_pcCopy.release();
}

bool KR_DS_Element::NothingToSplit() {
  int l_nNormal = 0;
  for (KR_Graphic* l_pcGraphic : *GetGraphics())
    if (l_pcGraphic->GetGraphicState() == KR_STATE_NORMAL) ++l_nNormal;
  // Only graphics in the normal state count. With three graphics of which one is normal, the count
  // is 1 and the logical flag is dropped; with two normal ones the result is false and the flag
  // stays untouched.
  if (!GetGraphics()->empty() && l_nNormal > 1) return false;
  SetLogical(false);
  return true;
}

void KR_DS_Element::HandOverGraphic(KR_DS_Element* p_pcNew, KR_Graphic* p_pcGraphic) {
  // The attributes are split while the graphic still has its children, which tell each attribute
  // what to hand over. The new element should already hold attributes of the same names, or Split
  // receives null.
  for (KR_DS_Attribute* l_pcAttr : m_lAttributes)
    l_pcAttr->Split(p_pcNew->GetAttribute(l_pcAttr->GetName()), p_pcGraphic->GetGraphicChildren());
  // The graphic is used again in the next line, so this removal has to detach it without deleting
  // it.
  KR_Data::RemoveGraphic(p_pcGraphic, false);
  p_pcNew->AddGraphic(p_pcGraphic);
}
