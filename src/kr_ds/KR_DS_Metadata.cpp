/*
 * Implements net elements that belong to a metadata class: comparing, copying, merging and
 * splitting them. The class pointer supplies the name, the sibling search and the listing, while
 * base-class helpers do the work on attributes and graphics. Split and AddToCopyMap start from
 * CloneData, a copy without graphics, and attach graphics afterwards. New elements are not listed
 * in the class by the methods that make them, except in the list form of Split.
 */
#include "kr_ds/KR_DS_Metadata.h"

#include <algorithm>
#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"

// Storing the class does not list the element in it; that takes a separate AddElement call.
KR_DS_Metadata::KR_DS_Metadata(KR_DS_Metadataclass* p_pcClass, unsigned p_nNet)
    : KR_DS_Element(KR_ELEMENT_METADATA, p_nNet), m_pcMetadataclass(p_pcClass) {}

KR_DS_Metadata::~KR_DS_Metadata() = default;

// Equality means the same class name, whatever the attribute values. Comparing names rather than
// pointers lets elements of a graph and of its clone match. An element without a class equals
// nothing, not even itself.
bool KR_DS_Metadata::Equals(KR_Data* p_pcOther) {
  if (!p_pcOther || p_pcOther->GetElementType() != KR_ELEMENT_METADATA) return false;
  auto* l_pcOther = static_cast<KR_DS_Metadata*>(p_pcOther);
  if (!m_pcMetadataclass || !l_pcOther->m_pcMetadataclass) return false;
  return m_pcMetadataclass->GetName() == l_pcOther->m_pcMetadataclass->GetName();
}

KR_Graphic* KR_DS_Metadata::AddGraphicInSubnet(unsigned p_nNet) {
  KR_Graphic* l_pcOwn = KR_Data::AddGraphicInSubnet(p_nNet);
  KR_CHECK_POINTER(l_pcOwn, return nullptr);
  AdoptAttributeGraphics(l_pcOwn, p_nNet, false);
  return l_pcOwn;
}

// Takes the element out of its class without deleting it here; JoinElements and RemoveElements in
// the graph delete it afterwards. Without a class there is nothing to leave, which counts as
// success.
bool KR_DS_Metadata::Remove() {
  if (!m_pcMetadataclass) return true;
  return m_pcMetadataclass->RemoveElement(this);
}

wxString KR_DS_Metadata::GetClassName() {
  return m_pcMetadataclass ? m_pcMetadataclass->GetName() : wxString();
}

KR_ElementClass* KR_DS_Metadata::GetClassObject() { return m_pcMetadataclass; }

bool KR_DS_Metadata::SynchronizeAttributes() { return SynchronizeLogical(); }

KR_Data* KR_DS_Metadata::GetSibling(const wxString& p_sAttributeName) {
  KR_CHECK_POINTER(GetMetadataclass(), return nullptr);
  return m_pcMetadataclass->GetRelative(this, p_sAttributeName, true);
}

bool KR_DS_Metadata::MergeData(KR_Data* p_pcElement) {
  KR_CHECK_POINTER(p_pcElement, return false);
  KR_CHECK_BOOL((p_pcElement->GetElementType() == KR_ELEMENT_METADATA), return false);
  auto* l_pcOther = static_cast<KR_DS_Metadata*>(p_pcElement);
  // Tested before anything changes, so a refused merge leaves the other element in its class and
  // JoinElements keeps it alive.
  if (!CanAbsorbAttributes(l_pcOther)) return false;
  bool l_bOk = AbsorbAttributes(l_pcOther);
  l_bOk = KR_Data::MergeData(l_pcOther) && l_bOk;
  // Remove runs even if an earlier step failed, because the attributes may already have been
  // absorbed. JoinElements recognises this half-done case by the element no longer being listed.
  return l_pcOther->Remove() && l_bOk;
}

// The copies are held until they are given back: memory running out while their parts are
// copied frees them.
KR_DS_Metadata* KR_DS_Metadata::CloneData() {
  std::unique_ptr<KR_DS_Metadata> l_pcNew(new KR_DS_Metadata(m_pcMetadataclass, GetNetnumber()));
  CloneAttributesInto(l_pcNew.get(), false);
  l_pcNew->SetLogical(GetLogical());
  return l_pcNew.release();
}

KR_DS_Metadata* KR_DS_Metadata::Clone(bool p_bWithGraphics) {
  if (!p_bWithGraphics) return CloneData();
  std::unique_ptr<KR_DS_Metadata> l_pcNew(new KR_DS_Metadata(m_pcMetadataclass, GetNetnumber()));
  CloneAttributesInto(l_pcNew.get(), true);
  l_pcNew->SetLogical(GetLogical());
  // The coarse part is copied only here; CloneData leaves it out, so copies made by Split or
  // AddToCopyMap start without one.
  if (GetCoarse())
    if (KR_DS_Coarse* l_pcCoarse = GetCoarse()->Clone()) l_pcNew->SetCoarse(l_pcCoarse);
  // release ends the guard: from this call on the helper holds the raw pointer.
  return static_cast<KR_DS_Metadata*>(CloneGraphicsInto(
      l_pcNew.release(), KR_GRAPHIC_METADATA, wxT("Wrong type for the graphic associated in KR_DS_Metadata")));
}

// The result may be this element itself, when the graphic is null or nothing can be split, so
// callers must not assume a new object.
KR_DS_Metadata* KR_DS_Metadata::Split(KR_Graphic* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcGraphic, return this);
  KR_CHECK_POINTER(GetMetadataclass(), return nullptr);
  if (NothingToSplit()) return this;
  KR_DS_Metadata* l_pcNew = CloneData();
  HandOverGraphic(l_pcNew, p_pcGraphic);
  // CloneData copied the logical flag, but the part split off stands alone.
  l_pcNew->SetLogical(false);
  return l_pcNew;
}

bool KR_DS_Metadata::Split(KR_GraphicList* p_plGraphics) {
  KR_CHECK_POINTER(p_plGraphics, return true);
  KR_CHECK_POINTER(GetGraphics(), return true);
  KR_CHECK_POINTER(GetMetadataclass(), return false);
  bool l_bOk = true;
  // A copy is walked because the caller may pass the element's own graphic list, which handing
  // over graphics changes.
  KR_GraphicList l_lGraphics = *p_plGraphics;
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    KR_GraphicList* l_plOwn = GetGraphics();
    // Graphics that do not belong to this element are skipped, so a mixed selection may be passed.
    if (std::find(l_plOwn->begin(), l_plOwn->end(), l_pcGraphic) == l_plOwn->end()) continue;
    KR_DS_Metadata* l_pcNew = Split(l_pcGraphic);
    l_bOk = m_pcMetadataclass->AddElement(l_pcNew) && l_bOk;
  }
  return l_bOk;
}

KR_Data* KR_DS_Metadata::AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                                      KR_GraphicMap* p_pmGraphic2Graphic,
                                      KR_DataMap* p_pmData2Data) {
  KR_CHECK_POINTER(p_ppcGraph, return nullptr);
  KR_CHECK_POINTER(p_pmData2Data, return nullptr);
  bool l_bNew = false;
  // The data map ties the element to its copy, so that several graphics of one logical element can
  // share it. Graphics are left out of the copy because SynchronizeChildren adds them through the
  // graphic map.
  auto* l_pcCopy = static_cast<KR_DS_Metadata*>(
      FindOrMakeCopy(p_ppcGraph, p_pmData2Data, [this] { return CloneData(); }, l_bNew));
  if (!l_pcCopy) return nullptr;
  return SynchronizeChildren(l_pcCopy, p_pcGraphic, p_pmGraphic2Graphic);
}

KR_DS_Metadata* KR_DS_Metadata::SynchronizeChildren(KR_DS_Metadata* p_pcMetadata,
                                                    KR_Graphic* p_pcGraphic,
                                                    KR_GraphicMap* p_pmGraphic2Graphic) {
  // By the time these checks run the copy has been made, so null here does not mean that the
  // target graph is unchanged.
  KR_CHECK_POINTER(p_pcMetadata, return nullptr);
  KR_CHECK_POINTER(p_pcGraphic, return nullptr);
  KR_CHECK_POINTER(p_pcGraphic->GetGraphicChildren(), return nullptr);
  KR_CHECK_POINTER(p_pmGraphic2Graphic, return nullptr);
  CopyChildGraphics(p_pcMetadata, p_pcGraphic, p_pmGraphic2Graphic,
                    wxT("KR_DS_Metadata::SynchronizeChildren, KR_Graphic::GetParent() returned null"));
  return p_pcMetadata;
}
