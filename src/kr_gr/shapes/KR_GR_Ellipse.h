// A node graphic drawn as an ellipse, and its variant that merges only into logical nodes.
#pragma once
#include "kr_gr/KR_GR_Node.h"

class KR_GR_BaseEllipse;

class KR_GR_Ellipse : public KR_GR_Node {
 public:
  KR_GR_Ellipse(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight);
  // Unregisters and deletes the primitive.
  ~KR_GR_Ellipse() override;

  wxShape* GetPrimitive() override;
  // An ellipse of the present size for the node; null for any other element.
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 private:
  KR_GR_BaseEllipse* m_pcPrimitive;
};

class KR_GR_EllipseNoMerge : public KR_GR_Ellipse {
 public:
  KR_GR_EllipseNoMerge(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight)
      : KR_GR_Ellipse(p_pcNode, p_nWidth, p_nHeight) {}

  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // Merges only when the other graphic's node is logical; otherwise says so in a box.
  bool Merge(KR_Graphic* p_pcOther) override;
};
