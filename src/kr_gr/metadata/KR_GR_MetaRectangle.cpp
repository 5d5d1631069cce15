/*
 * Builds the box shape of a metadata graphic and, in the composite, arranges attribute graphics
 * within it. A constructor creates the shape and links it to the graphic through the core, and the
 * destructor takes it down again. The composite gathers its children once, during construction;
 * later updates measure the shown ones, resize the box and place them from left to right around
 * its position. Cloning runs the same constructors for another metadata element and then lets
 * CloneBase carry over the common settings.
 */
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"

#include <algorithm>
#include <memory>

#include "kr_core/KR_Core.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/attributes/KR_GR_AttributeText.h"
#include "kr_gr/handlers/KR_GRM_ShapeHandler.h"
#include "kr_gr/primitives/KR_GR_BaseRectangle.h"

KR_GR_MetaRectangle::KR_GR_MetaRectangle(KR_DS_Metadata* p_pcMetadata, double p_nWidth,
                                         double p_nHeight, double p_nRadius)
    : KR_GR_Metadata(p_pcMetadata), m_nRadius(p_nRadius) {
  // The shape is held until the graphic is made: memory running out while its handler is made
  // or it is linked frees it, as the graphic's destructor does not run then.
  std::unique_ptr<KR_GR_BaseRectangle> l_pcShape(new KR_GR_BaseRectangle(p_nWidth, p_nHeight));
  l_pcShape->SetEventHandler(new KR_GRM_ShapeHandler(l_pcShape.get(), l_pcShape.get()));
  l_pcShape->SetCornerRadius(p_nRadius);
  KR_Core::Instance()->AssociateExtern(l_pcShape.get(), this);
  m_pcPrimitive = l_pcShape.release();
}

KR_GR_MetaRectangle::~KR_GR_MetaRectangle() {
  KR_GR_DestroyShape(m_pcPrimitive);
  m_pcPrimitive = nullptr;
}

wxShape* KR_GR_MetaRectangle::GetPrimitive() { return m_pcPrimitive; }

bool KR_GR_MetaRectangle::SetRadius(double p_nRadius) {
  if (!m_pcPrimitive) return false;
  // The radius is kept here as well as in the shape, because GetRadius and Clone read this copy;
  // the two must change together.
  m_nRadius = p_nRadius;
  m_pcPrimitive->SetCornerRadius(p_nRadius);
  return true;
}

KR_Graphic* KR_GR_MetaRectangle::Clone(KR_Data* p_pcParent) {
  // The type check is what makes the static_cast below valid.
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_METADATA) return nullptr;
  std::unique_ptr<KR_GR_MetaRectangle> l_pcClone(new KR_GR_MetaRectangle(
      static_cast<KR_DS_Metadata*>(p_pcParent), GetWidth(), GetHeight(), GetRadius()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

KR_GR_MetaComposite::KR_GR_MetaComposite(KR_DS_Metadata* p_pcMetadata, double p_nWidth,
                                         double p_nHeight, double p_nRadius)
    : KR_GR_MetaRectangle(p_pcMetadata, p_nWidth, p_nHeight, p_nRadius) {
  // A null element or a null attribute list leaves the composite without children.
  if (KR_AttributeList* l_plAttributes = p_pcMetadata ? p_pcMetadata->GetAttributes() : nullptr)
    for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
      KR_Graphic* l_pcChild = l_pcAttr->GetGraphicInSubnet(GetNetnumber());
      // An attribute without a graphic in this net is passed over and is not looked up again
      // later.
      if (!l_pcChild) continue;
      m_vChildren.push_back(l_pcChild);
      if (wxShape* l_pcShape = l_pcChild->GetPrimitive()) {
        // The child's events reach the composite.
        KR_GR_HandUpward(l_pcShape);
        l_pcShape->SetSensitivityFilter(11, false);
      }
    }
  // Each axis is corrected by itself: a position of (0, 120) becomes (50, 120).
  if (GetPosX() <= 0) SetPosX(50);
  if (GetPosY() <= 0) SetPosY(50);
}

// The children are not owned, so only the pointers are dropped.
KR_GR_MetaComposite::~KR_GR_MetaComposite() { m_vChildren.clear(); }

bool KR_GR_MetaComposite::Update(bool p_bFlag) {
  // Off a canvas there is nothing to lay out, which counts as success.
  if (!GetPrimitive() || !GetPrimitive()->GetCanvas()) return true;
  const double l_nX = GetPosX(), l_nY = GetPosY();
  SetWidth(0);
  SetHeight(0);
  double l_nTotal = 0, l_nTallest = 0;
  for (KR_Graphic* l_pcChild : m_vChildren) {
    if (!l_pcChild->GetShow()) continue;
    l_nTotal += l_pcChild->GetWidth();
    l_nTallest = std::max(l_nTallest, l_pcChild->GetHeight());
  }
  SetWidth(l_nTotal);
  SetHeight(l_nTallest);
  // Positions are centres. With the composite at x 100 and children 30 and 50 wide, the row starts
  // at 60 and the children go to 75 and 115.
  double l_nLeft = l_nX - l_nTotal / 2;
  if (l_nLeft <= 0) {
    // The same row at x 20 would start at -20, so the composite moves to 40 and the row starts at
    // 0.
    SetPosX(l_nTotal / 2);
    l_nLeft = 0;
  }
  for (KR_Graphic* l_pcChild : m_vChildren) {
    double l_nWidth = l_pcChild->GetWidth();
    // Hidden children were left out of the total, so they must not take up room here either.
    if (!l_pcChild->GetShow() || l_nWidth <= 0) continue;
    l_pcChild->SetPosXY(l_nLeft + l_nWidth / 2, l_nY);
    l_nLeft += l_nWidth;
  }
  return KR_GR_Metadata::Update(p_bFlag);
}

KR_Graphic* KR_GR_MetaComposite::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_METADATA) return nullptr;
  // The clone finds its children among the attributes of the new parent; the children held here
  // are not copied.
  std::unique_ptr<KR_GR_MetaComposite> l_pcClone(new KR_GR_MetaComposite(
      static_cast<KR_DS_Metadata*>(p_pcParent), GetWidth(), GetHeight(), GetRadius()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}
