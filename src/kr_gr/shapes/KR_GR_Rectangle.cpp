/*
 * Wraps one KR_GR_BaseRectangle as the drawn shape of a node, from its registration at
 * construction to its release in the destructor. Width and height are read back through the base
 * when cloning, whereas the corner radius is kept here and passed on to the primitive. The second
 * class differs only in refusing every merge, also through its clones.
 */
#include "kr_gr/shapes/KR_GR_Rectangle.h"

#include <memory>

#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/primitives/KR_GR_BaseRectangle.h"
#include "kr_gr/shapes/KR_GR_NodeShape.h"

KR_GR_Rectangle::KR_GR_Rectangle(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight,
                                 double p_nRadius)
    : KR_GR_Node(p_pcNode),
      m_nRadius(p_nRadius),
      m_pcPrimitive(new KR_GR_BaseRectangle(p_nWidth, p_nHeight)) {
  KR_GR_InstallNodePrimitive(this, m_pcPrimitive);
  m_pcPrimitive->SetCornerRadius(m_nRadius);
}

KR_GR_Rectangle::~KR_GR_Rectangle() { KR_GR_ReleaseNodePrimitive(m_pcPrimitive); }

wxShape* KR_GR_Rectangle::GetPrimitive() { return m_pcPrimitive; }

KR_Graphic* KR_GR_Rectangle::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  // The smart pointer frees the clone should CloneBase throw; release then hands it to the caller.
  std::unique_ptr<KR_GR_Rectangle> l_pcClone(new KR_GR_Rectangle(
      static_cast<KR_DS_Node*>(p_pcParent), GetWidth(), GetHeight(), GetRadius()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

bool KR_GR_Rectangle::Merge(KR_Graphic* p_pcOther) { return KR_GR_Node::Merge(p_pcOther); }

double KR_GR_Rectangle::GetRadius() { return m_nRadius; }

bool KR_GR_Rectangle::SetRadius(double p_nRadius) {
  if (!m_pcPrimitive) return false;
  m_nRadius = p_nRadius;
  m_pcPrimitive->SetCornerRadius(m_nRadius);
  return true;
}

KR_Graphic* KR_GR_RectangleNoMerge::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  // Without this override a copy would be a plain KR_GR_Rectangle, whose Merge goes through to
  // KR_GR_Node.
  std::unique_ptr<KR_GR_RectangleNoMerge> l_pcClone(new KR_GR_RectangleNoMerge(
      static_cast<KR_DS_Node*>(p_pcParent), GetWidth(), GetHeight(), GetRadius()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

bool KR_GR_RectangleNoMerge::Merge(KR_Graphic* p_pcOther) {
  KR_GR_RefuseMerge(wxT("No merging possible for this Nodetype"));
  return false;
}
