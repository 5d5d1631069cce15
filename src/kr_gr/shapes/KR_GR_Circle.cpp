/*
 * Draws a node as a circle by owning one primitive, installed in the constructor and released in
 * the destructor; the size lives in that primitive, so resizing, reading and cloning all go
 * through it.
 */
#include "kr_gr/shapes/KR_GR_Circle.h"

#include <algorithm>
#include <memory>

#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/primitives/KR_GR_BaseCircle.h"
#include "kr_gr/shapes/KR_GR_NodeShape.h"

KR_GR_Circle::KR_GR_Circle(KR_DS_Node* p_pcNode, double p_nDiameter)
    : KR_GR_Node(p_pcNode), m_pcPrimitive(new KR_GR_BaseCircle(p_nDiameter)) {
  KR_GR_InstallNodePrimitive(this, m_pcPrimitive);
}

KR_GR_Circle::~KR_GR_Circle() { KR_GR_ReleaseNodePrimitive(m_pcPrimitive); }

wxShape* KR_GR_Circle::GetPrimitive() { return m_pcPrimitive; }

KR_Graphic* KR_GR_Circle::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  // Held until the base state is copied, so that an exception there frees the new graphic.
  // GetRadius already gives a diameter, as the constructor expects.
  std::unique_ptr<KR_GR_Circle> l_pcClone(
      new KR_GR_Circle(static_cast<KR_DS_Node*>(p_pcParent), GetRadius()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

bool KR_GR_Circle::SetRadius(double p_nDiameter) {
  if (!m_pcPrimitive) return false;
  m_pcPrimitive->SetSize(p_nDiameter, p_nDiameter, true);
  return true;
}

double KR_GR_Circle::GetRadius() {
  if (!m_pcPrimitive) return 0.0;
  double l_nWidth = 0, l_nHeight = 0;
  m_pcPrimitive->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
  return std::max(l_nWidth, l_nHeight);
}
