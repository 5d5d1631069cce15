/*
 * Draws a node as an ellipse through one primitive, installed in the constructor and released in
 * the destructor, and derives a kind that merges only with graphics of logical nodes. Clones take
 * the present width and height.
 */
#include "kr_gr/shapes/KR_GR_Ellipse.h"

#include <memory>

#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/primitives/KR_GR_BaseEllipse.h"
#include "kr_gr/shapes/KR_GR_NodeShape.h"

KR_GR_Ellipse::KR_GR_Ellipse(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight)
    : KR_GR_Node(p_pcNode), m_pcPrimitive(new KR_GR_BaseEllipse(p_nWidth, p_nHeight)) {
  KR_GR_InstallNodePrimitive(this, m_pcPrimitive);
}

KR_GR_Ellipse::~KR_GR_Ellipse() { KR_GR_ReleaseNodePrimitive(m_pcPrimitive); }

wxShape* KR_GR_Ellipse::GetPrimitive() { return m_pcPrimitive; }

KR_Graphic* KR_GR_Ellipse::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  std::unique_ptr<KR_GR_Ellipse> l_pcClone(
      new KR_GR_Ellipse(static_cast<KR_DS_Node*>(p_pcParent), GetWidth(), GetHeight()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

// This kind needs its own clone: the inherited one would build a plain ellipse, and the copy would
// merge without the check below.
KR_Graphic* KR_GR_EllipseNoMerge::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  std::unique_ptr<KR_GR_EllipseNoMerge> l_pcClone(
      new KR_GR_EllipseNoMerge(static_cast<KR_DS_Node*>(p_pcParent), GetWidth(), GetHeight()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

// A null graphic or one without a parent is refused like a node that is not logical.
bool KR_GR_EllipseNoMerge::Merge(KR_Graphic* p_pcOther) {
  KR_Data* l_pcOther = p_pcOther ? p_pcOther->GetParent() : nullptr;
  if (l_pcOther && l_pcOther->GetElementType() == KR_ELEMENT_NODE && l_pcOther->GetLogical())
    return KR_GR_Node::Merge(p_pcOther);
  KR_GR_RefuseMerge(wxT("No merging possible for undependent basic events."));
  return false;
}
