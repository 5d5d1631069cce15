/*
 * Keeps an element in step with its graphics and its optional coarse link: renumbering,
 * flattening, copying, showing and updating are passed on to the graphics, and several of them to
 * the link too. Element and graphic point to each other, so AddGraphic sets both ends and
 * RemoveGraphic cuts both. The destructor only empties the list, so the graphics must be dealt
 * with before it runs.
 */
#include "kr_ds/KR_Data.h"

#include <algorithm>
#include <memory>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"

KR_Data::KR_Data(KR_ELEMENT_TYPE p_eType) : KR_Type(p_eType) {}

KR_Data::~KR_Data() {
  delete m_pcCoarse;
  m_pcCoarse = nullptr;
  m_lGraphics.clear();
}

// Every graphic is asked, even after one has refused, and those that accepted are not set back.
bool KR_Data::SetNetnumber(unsigned p_nNew, unsigned p_nOld) {
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    if (!l_pcGraphic->SetNetnumber(p_nNew, p_nOld)) l_bOk = false;
  if (!l_bOk) return false;
  return KR_NetElement::SetNetnumber(p_nNew, p_nOld);
}

// Only the element type counts here; attributes and graphics are not compared.
bool KR_Data::Equals(KR_Data* p_pcOther) {
  if (!p_pcOther) return false;
  return GetElementType() == p_pcOther->GetElementType();
}

KR_Graphic* KR_Data::AddGraphic(KR_Graphic* p_pcGraphic) {
  if (!p_pcGraphic) return nullptr;
  // Keeps each graphic listed once; adding a listed one again merely renews its data parent.
  if (std::find(m_lGraphics.begin(), m_lGraphics.end(), p_pcGraphic) == m_lGraphics.end())
    m_lGraphics.push_back(p_pcGraphic);
  p_pcGraphic->SetDataParent(this);
  return p_pcGraphic;
}

KR_Graphic* KR_Data::AddGraphicInSubnet(unsigned p_nNet) {
  if (m_lGraphics.empty()) return nullptr;
  // Graphics marked as deleted are not found, so a net whose only graphic carries that mark gets a
  // new one beside it.
  KR_Graphic* l_pcGraphic = GetGraphicInSubnet(p_nNet);
  if (l_pcGraphic) return l_pcGraphic;
  return NewGraphicInSubnet(p_nNet);
}

KR_Graphic* KR_Data::NewGraphicInSubnet(unsigned p_nNet) {
  if (m_lGraphics.empty()) return nullptr;
  // Held until it is added: memory running out while it is listed frees it.
  std::unique_ptr<KR_Graphic> l_pcGraphic(m_lGraphics.front()->Clone(this));
  if (!l_pcGraphic) return nullptr;
  l_pcGraphic->SetNetnumber(p_nNet, 0);
  KR_Graphic* l_pcAdded = AddGraphic(l_pcGraphic.get());
  // Ownership is given up only once AddGraphic, which a derived class may override, has accepted
  // the clone; on null the clone is freed on return.
  if (l_pcAdded) l_pcGraphic.release();
  return l_pcAdded;
}

KR_Graphic* KR_Data::GetGraphicInSubnet(unsigned p_nNet) {
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    if (l_pcGraphic->GetNetnumber() == p_nNet && !l_pcGraphic->GetDelete()) return l_pcGraphic;
  return nullptr;
}

bool KR_Data::OnFlatten(unsigned p_nInto, unsigned p_nFrom, KR_GraphicList* p_plGraphics) {
  bool l_bOk = m_pcCoarse ? m_pcCoarse->OnFlatten(p_nInto, p_nFrom) : true;
  // The running result only limits how many graphics are visited: a coarse node outside the
  // flattened subnet moves nothing.
  for (auto l_it = m_lGraphics.begin(); l_bOk && l_it != m_lGraphics.end();) {
    // The iterator moves on before the call, so the graphic may leave the list during its own
    // OnFlatten without breaking the walk.
    KR_Graphic* l_pcGraphic = *l_it++;
    l_bOk = l_pcGraphic->OnFlatten(p_nInto, p_nFrom, p_plGraphics) && l_bOk;
  }
  // The base version is named because this class's own SetNetnumber would renumber all the
  // graphics again. Its answer alone is returned, whatever the link and the graphics said.
  return KR_NetElement::SetNetnumber(p_nInto, p_nFrom);
}

KR_DELETE_STATE KR_Data::RemoveGraphic(KR_GraphicList* p_plGraphics, bool p_bDelete) {
  if (!p_plGraphics) return KR_DELETE_ERROR;
  while (!p_plGraphics->empty()) {
    KR_Graphic* l_pcGraphic = p_plGraphics->front();
    // Taken off the list before it is removed, so the caller's list never holds a deleted graphic.
    p_plGraphics->pop_front();
    RemoveGraphic(l_pcGraphic, p_bDelete);
  }
  // Tells whether the element has graphics left in any net, not just in the ones handled here.
  return m_lGraphics.empty() ? KR_NO_MORE_GRAPHICS : KR_MORE_GRAPHICS;
}

// Unlike GetGraphicInSubnet, this includes graphics marked as deleted.
KR_GraphicList KR_Data::CollectGraphicsInNet(unsigned p_nNet) {
  KR_GraphicList l_lGraphics;
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    if (l_pcGraphic->GetNetnumber() == p_nNet) l_lGraphics.push_back(l_pcGraphic);
  return l_lGraphics;
}

KR_DELETE_STATE KR_Data::RemoveGraphic(unsigned p_nNet) {
  // Removal changes the element's own list, so the graphics are collected first and removed from
  // that separate list.
  KR_GraphicList l_lGraphics = CollectGraphicsInNet(p_nNet);
  return RemoveGraphic(&l_lGraphics, true);
}

bool KR_Data::RemoveGraphic(KR_Graphic* p_pcGraphic, bool p_bDelete) {
  if (!p_pcGraphic) return true;
  m_lGraphics.remove(p_pcGraphic);
  KR_Graphic* l_pcParent = p_pcGraphic->GetGraphicParent();
  // A graphic that is its own parent counts as having none.
  if (l_pcParent && l_pcParent != p_pcGraphic) l_pcParent->RemoveGraphicChildren(p_pcGraphic);
  // The list entry, the parent's child link and this back link are all cut before deletion, so
  // none of them is left pointing to freed memory. Without deletion the caller must take care of
  // the graphic.
  p_pcGraphic->ClearDataParent();
  if (p_bDelete) delete p_pcGraphic;
  return true;
}

bool KR_Data::RemoveAllGraphics(bool p_bDelete) {
  if (p_bDelete) {
    // Deleting a graphic may reach back into this list through its children; work on a copy.
    KR_GraphicList l_lGraphics;
    // The swap leaves the member list empty while the graphics are deleted, so a call back into
    // this element finds none of them.
    l_lGraphics.swap(m_lGraphics);
    for (KR_Graphic* l_pcGraphic : l_lGraphics) {
      l_pcGraphic->ClearDataParent();
      delete l_pcGraphic;
    }
  }
  // Without deletion the graphics keep their data parent. MergeData depends on this: by then they
  // already point to the element that took them over.
  m_lGraphics.clear();
  return true;
}

bool KR_Data::GetGraphicsInNet(KR_GraphicList* p_plGraphics, unsigned p_nNet, unsigned p_nMask) {
  if (!p_plGraphics) return false;
  // The element type is used as a bit: an element whose bit is missing from the mask adds nothing
  // and still answers true.
  if ((p_nMask & GetElementType()) == 0) return true;
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    if (l_pcGraphic->GetNetnumber() == p_nNet) p_plGraphics->push_back(l_pcGraphic);
  return true;
}

bool KR_Data::Flatten(unsigned p_nNet, KR_GraphicList* p_plGraphics) {
  if (!m_pcCoarse) return false;
  return m_pcCoarse->Flatten(p_nNet, p_plGraphics);
}

bool KR_Data::Coarse(unsigned p_nNet, KR_Graphic* p_pcGraphic, KR_Graphic* p_pcCoarse,
                     KR_GraphicList* p_plGraphics) {
  if (!p_pcGraphic) return false;
  bool l_bOk = p_pcGraphic->OnCoarse(p_nNet, p_pcCoarse, p_plGraphics);
  // Runs after the graphic's own OnCoarse and renumbers the element with all its graphics; its
  // answer does not enter the result.
  SetNetnumber(p_nNet, 0);
  if (m_pcCoarse) l_bOk = m_pcCoarse->OnCoarse(p_nNet) && l_bOk;
  return l_bOk;
}

bool KR_Data::AddToCopyMap(KR_DS_Graph** p_ppcGraph, unsigned p_nNet,
                           KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) {
  bool l_bOk = true;
  // Copying adds graphics to the copies only, but a copy of a border crossing may add to
  // this list through the subnet; iterate over a snapshot.
  KR_GraphicList l_lGraphics = m_lGraphics;
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    if (p_nNet != 0 && l_pcGraphic->GetNetnumber() != p_nNet) continue;
    // The call stands left of the && so that it still runs after an earlier failure; with the
    // operands swapped, one failure would skip all later graphics.
    l_bOk = l_pcGraphic->AddToCopyMaps(p_ppcGraph, p_pmGraphic2Graphic, p_pmData2Data) && l_bOk;
  }
  return l_bOk;
}

bool KR_Data::ResetNetnumbers(KR_NetMap* p_pmNet2Net, KR_DS_Graph* p_pcToGraph) {
  if (!p_pmNet2Net || !p_pcToGraph) return false;
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    l_bOk = l_pcGraphic->ResetNetnumbers(p_pmNet2Net, p_pcToGraph) && l_bOk;
  // The graphics have just mapped their own numbers, so only the element's is set here, through
  // the base version.
  KR_NetElement::SetNetnumber(GetPasteNetnumber(p_pmNet2Net, GetNetnumber(), p_pcToGraph), 0);
  if (m_pcCoarse) {
    unsigned l_nCurrent = m_pcCoarse->GetNetnumber();
    unsigned l_nMapped = GetPasteNetnumber(p_pmNet2Net, l_nCurrent, p_pcToGraph);
    m_pcCoarse->SetNetnumber(l_nMapped, l_nCurrent, false);
  }
  return l_bOk;
}

bool KR_Data::MergeData(KR_Data* p_pcElement) {
  if (!p_pcElement) return true;
  if (p_pcElement->GetElementType() != GetElementType()) return false;
  // The other element must not be this one: its list is emptied at the end, which would leave a
  // self-merged element without graphics.
  KR_GraphicList l_lGraphics = *p_pcElement->GetGraphics();
  for (KR_Graphic* l_pcGraphic : l_lGraphics) AddGraphic(l_pcGraphic);
  // The other element ends without graphics but is not deleted.
  return p_pcElement->RemoveAllGraphics(false);
}

bool KR_Data::SetShow(bool p_bShow) {
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : m_lGraphics) {
    l_pcGraphic->SetShow(p_bShow);
    // Read back because a graphic may not take the new state; one that differs makes the answer
    // false.
    if (l_pcGraphic->GetShow() != p_bShow) l_bOk = false;
  }
  return l_bOk;
}

bool KR_Data::GetShow() {
  // An element without graphics counts as not shown; otherwise one hidden graphic is enough for
  // false.
  if (m_lGraphics.empty()) return false;
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    if (!l_pcGraphic->GetShow()) return false;
  return true;
}

bool KR_Data::OnDoubleClick(KR_Graphic* p_pcGraphic, int p_nKeys) {
  if (p_nKeys == 1 && m_pcCoarse) return m_pcCoarse->Show(true);
  KR_Core* l_pcCore = KR_Core::Instance();
  // Animation mode without a current animation does not decide the answer; simulation mode then
  // does.
  if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation()) return true;
  return l_pcCore->GetSimulationMode();
}

bool KR_Data::Update(bool p_bFlag) {
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : m_lGraphics) l_bOk = l_pcGraphic->Update(p_bFlag) && l_bOk;
  if (m_pcCoarse) l_bOk = m_pcCoarse->Update(false, p_bFlag) && l_bOk;
  return l_bOk;
}

bool KR_Data::ResetCoarseTree() {
  if (!m_pcCoarse) return true;
  // The lock must be lifted before the update, which is meant to run without it.
  m_pcCoarse->SetUpdateLock(false);
  return m_pcCoarse->Update(false, true);
}

bool KR_Data::ShowDebug() {
  KR_LOGDEBUG_(wxString::Format(wxT("Elementclass: %s, element type %d"), GetClassName(),
                                int(GetElementType())));
  // Elements without attributes may answer null here, as the base does.
  if (KR_AttributeList* l_plAttributes = GetAttributes()) {
    for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
      KR_LOGDEBUG_(wxString::Format(wxT("attrib: %s value: %s"), l_pcAttr->GetName(),
                                    l_pcAttr->GetValueString()));
      for (KR_DS_Attribute* l_pcChild : *l_pcAttr->GetAttributes())
        KR_LOGDEBUG_(wxString::Format(wxT("\tsub-attrib: %s value: %s"), l_pcChild->GetName(),
                                      l_pcChild->GetValueString()));
    }
  }
  return true;
}

KR_DS_Coarse* KR_Data::SetCoarse(KR_DS_Coarse* p_pcCoarse) {
  if (!p_pcCoarse) return nullptr;
  // Setting the present link again must not delete it, or the next line would store a dangling
  // pointer.
  if (m_pcCoarse && m_pcCoarse != p_pcCoarse) delete m_pcCoarse;
  m_pcCoarse = p_pcCoarse;
  m_pcCoarse->SetParent(this);
  return m_pcCoarse;
}

// Marked graphics stay listed, so this can be false although the list is not empty.
bool KR_Data::HasUndeletedGraphics() {
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    if (!l_pcGraphic->GetDelete()) return true;
  return false;
}
