// A node graphic drawn as a rectangle with rounded corners, and its variant that never merges.
#pragma once
#include "kr_gr/KR_GR_Node.h"

class KR_GR_BaseRectangle;

class KR_GR_Rectangle : public KR_GR_Node {
 public:
  KR_GR_Rectangle(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight, double p_nRadius);
  // Unregisters and deletes the primitive.
  ~KR_GR_Rectangle() override;

  wxShape* GetPrimitive() override;
  // A rectangle of the present size and corner radius; null for any element but a node.
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool Merge(KR_Graphic* p_pcOther) override;

  // The corner radius last set.
  virtual double GetRadius();
  // Stores the radius and rounds the corners by it; false (nothing stored) without primitive.
  virtual bool SetRadius(double p_nRadius);

 private:
  double m_nRadius;
  KR_GR_BaseRectangle* m_pcPrimitive;
};

class KR_GR_RectangleNoMerge : public KR_GR_Rectangle {
 public:
  KR_GR_RectangleNoMerge(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight,
                         double p_nRadius)
      : KR_GR_Rectangle(p_pcNode, p_nWidth, p_nHeight, p_nRadius) {}

  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // Always refused, with a message box.
  bool Merge(KR_Graphic* p_pcOther) override;
};
