// Drawn node shapes whose outline takes a line design per graphic (solid, double, dotted,
// dotted-dashed, dashed) in the graphic's pen colour and thickness, and the nine figures that
// use it.
#pragma once
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

#include "kr_gr/shapes/KR_GR_DrawnShape.h"

enum KR_EXTENDED_TYPE : int {
  KR_EXTENDED_TYPE_SOLID = 0,
  KR_EXTENDED_TYPE_DOUBLE = 1,
  KR_EXTENDED_TYPE_DOTTED = 2,
  KR_EXTENDED_TYPE_DOT_DASHED = 3,
  KR_EXTENDED_TYPE_DASHED = 4
};

class KR_GR_ExtendedDrawnShape : public KR_GR_DrawnShape {
 public:
  // A thickness below 1 counts as 1.
  KR_GR_ExtendedDrawnShape(KR_DS_Node* p_pcNode, KR_EXTENDED_TYPE p_eType, int p_nThickness);
  bool SetType(KR_EXTENDED_TYPE p_eType);
  KR_EXTENDED_TYPE GetType() const { return m_eType; }
  // Stores one of the designs and returns 1; any other value is refused with 0.
  long SetDesignType(long p_nType) override;
  long GetDesignType() override { return m_eType; }
  // The drawing pen for a design; designs outside 0 to 4 leave it as it is.
  bool SetCanvasModPenStyle(const wxColour& p_cColour, int p_nWidth, int p_nType);
  const wxPen* GetDrawingPen() const { return m_pcDrawingPen; }
  bool Draw() override;

 protected:
  // The kind's outline and, for the double design, the inner outline.
  virtual void DrawOutline(bool p_bInner) = 0;
  // The graphic's own pen in the given colour.
  void TakeColour(const wxColour& p_cColour);
  // Size and colour of a new kind.
  void Configure(double p_nWidth, double p_nHeight, const wxColour& p_cColour);
  void Polygon(const std::vector<wxPoint>& p_vCorners);
  // The bool attribute of the node with that name is set.
  bool NodeFlag(const wxString& p_sName);

 private:
  KR_EXTENDED_TYPE m_eType;
  const wxPen* m_pcDrawingPen;
};

class KR_GR_ExtendedAction : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedAction(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight,
                       KR_EXTENDED_TYPE p_eType, unsigned p_nThickness, const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
};

class KR_GR_ExtendedState : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedState(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight,
                      KR_EXTENDED_TYPE p_eType, unsigned p_nThickness, const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
};

class KR_GR_ExtendedCircle : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedCircle(KR_DS_Node* p_pcNode, double p_nDiameter, KR_EXTENDED_TYPE p_eType,
                       unsigned p_nThickness, const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
};

class KR_GR_ExtendedEllipse : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedEllipse(KR_DS_Node* p_pcNode, int p_nWidth, int p_nHeight, bool p_bProportional,
                        KR_EXTENDED_TYPE p_eType, unsigned p_nThickness, const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
 private:
  bool m_bProportional;
};

class KR_GR_ExtendedRectangle : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedRectangle(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight,
                          bool p_bProportional, KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
                          const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
 private:
  bool m_bProportional;
};

class KR_GR_ExtendedParallelogram : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedParallelogram(KR_DS_Node* p_pcNode, int p_nWidth, int p_nHeight,
                              KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
                              const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
};

class KR_GR_ExtendedRhombus : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedRhombus(KR_DS_Node* p_pcNode, int p_nWidth, int p_nHeight,
                        KR_EXTENDED_TYPE p_eType, unsigned p_nThickness, const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
};

class KR_GR_ExtendedPaPLoop : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedPaPLoop(KR_DS_Node* p_pcNode, int p_nWidth, int p_nHeight,
                        KR_EXTENDED_TYPE p_eType, unsigned p_nThickness, const wxColour& p_cColour);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
};

class KR_GR_ExtendedParameterCondition : public KR_GR_ExtendedDrawnShape {
 public:
  KR_GR_ExtendedParameterCondition(KR_DS_Node* p_pcNode, int p_nWidth, KR_EXTENDED_TYPE p_eType,
                                   unsigned p_nThickness, const wxColour& p_cColour);
  // A grey flat ellipse that follows the width alone.
  bool Draw() override;
  // Only with a logical node.
  bool Merge(KR_Graphic* p_pcOther) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

 protected:
  void DrawOutline(bool p_bInner) override;
};
