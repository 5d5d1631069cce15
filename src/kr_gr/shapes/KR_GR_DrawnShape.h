// Node graphics whose figure the program draws itself into a drawn shape: the base with its
// crossed placeholder, the actor, the condition shield, the music transition, the rhombus of
// undeveloped events and the named and gate rectangles of fault trees.
#pragma once
#include "kr_gr/KR_GR_Node.h"

class KR_GR_BaseDrawn;

class KR_GR_DrawnShape : public KR_GR_Node {
 public:
  explicit KR_GR_DrawnShape(KR_DS_Node* p_pcNode);
  ~KR_GR_DrawnShape() override;
  // Draws, then the node update; false when drawing fails.
  bool Update(bool p_bFlag) override;
  wxShape* GetPrimitive() override;
  // Rebuilds the figure from the present size, pen and brush.
  virtual bool Draw();
  KR_GR_BaseDrawn* GetDrawnShape() { return m_pcPrimitive; }

 protected:
  // Clears the picture; false (recorded) without a shape.
  bool StartFigure();
  // Merges only with a graphic of a logical node; otherwise tells the user why not.
  bool MergeWithLogical(KR_Graphic* p_pcOther, const wxString& p_sRefusal);
  KR_GR_BaseDrawn* m_pcPrimitive = nullptr;
};

class KR_GR_Actor : public KR_GR_DrawnShape {
 public:
  // Always 30 by 30.
  explicit KR_GR_Actor(KR_DS_Node* p_pcNode);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool Draw() override;
};

class KR_GR_Condition : public KR_GR_DrawnShape {
 public:
  KR_GR_Condition(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool Draw() override;
};

class KR_GR_MusicTransition : public KR_GR_DrawnShape {
 public:
  // Always 20 by 20.
  explicit KR_GR_MusicTransition(KR_DS_Node* p_pcNode);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool Draw() override;
};

class KR_GR_Rhombus : public KR_GR_DrawnShape {
 public:
  KR_GR_Rhombus(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // Only with a logical node.
  bool Merge(KR_Graphic* p_pcOther) override;
  bool Draw() override;
};

class KR_GR_NamedRectangle : public KR_GR_DrawnShape {
 public:
  KR_GR_NamedRectangle(KR_DS_Node* p_pcNode, const wxString& p_sName, double p_nWidth,
                       double p_nHeight);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // The text is the node's "Value" when it has one, else the name.
  bool Draw() override;
  const wxString& GetName() const { return m_sName; }

 protected:
  wxString m_sName;
};

class KR_GR_GateRectangle : public KR_GR_NamedRectangle {
 public:
  using KR_GR_NamedRectangle::KR_GR_NamedRectangle;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // Never for the negation gate (named "1").
  bool Merge(KR_Graphic* p_pcOther) override;
};
