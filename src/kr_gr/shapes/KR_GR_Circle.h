// A node graphic drawn as a circle. Its "radius" is the circle's diameter in canvas units.
#pragma once
#include "kr_gr/KR_GR_Node.h"

class KR_GR_BaseCircle;

class KR_GR_Circle : public KR_GR_Node {
 public:
  KR_GR_Circle(KR_DS_Node* p_pcNode, double p_nDiameter);
  // Unregisters and deletes the primitive.
  ~KR_GR_Circle() override;

  wxShape* GetPrimitive() override;
  // A circle of the present diameter for the node; null for any other element.
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

  // Resizes to the diameter in both directions; false without a primitive.
  virtual bool SetRadius(double p_nDiameter);
  // The larger side of the primitive's box.
  virtual double GetRadius();

 private:
  KR_GR_BaseCircle* m_pcPrimitive;
};
