// The edge whose line design and arrow heads at both ends are chosen per graphic (free-style
// graphs, continuous, stochastic and hybrid nets, decision diagrams). The setters only store;
// the look changes at the next Update.
#pragma once
#include <wx/colour.h>

#include "kr_gr/KR_GR_Edge.h"

class KR_GR_BaseEdge;
class wxPen;

// Line design of an extended edge, in the order the property dialog lists them.
enum KR_EXTENDED_TYPE_EDGE {
  KR_EXTENDED_TYPE_EDGE_SOLID = 0,
  KR_EXTENDED_TYPE_EDGE_DOTTED = 1,
  KR_EXTENDED_TYPE_EDGE_DOT_DASHED = 2,
  KR_EXTENDED_TYPE_EDGE_DASHED = 3
};

// The heads at one end of an extended edge.
enum KR_EXTENDED_ARROW_TYPE_EDGE {
  KR_EXTENDED_ARROW_TYPE_EDGE_NONE = 0,
  KR_EXTENDED_ARROW_TYPE_EDGE_EMPTY_CIRCLE = 1,
  KR_EXTENDED_ARROW_TYPE_EDGE_FILLED_CIRCLE = 2,
  KR_EXTENDED_ARROW_TYPE_EDGE_ARROW = 3,
  KR_EXTENDED_ARROW_TYPE_EDGE_DOUBLE_ARROW = 4,
  KR_EXTENDED_ARROW_TYPE_EDGE_DOUBLE_CIRCLE = 5,
  KR_EXTENDED_ARROW_TYPE_EDGE_CIRCLE_ARROW = 6
};

class KR_GR_ExtendedEdge : public KR_GR_Edge {
 public:
  // The left heads sit at the source, the right heads at the target; the sizes are the
  // arrow thicknesses. The colour becomes the graphic's own pen colour.
  KR_GR_ExtendedEdge(KR_DS_Edge* p_pcEdge, KR_EXTENDED_TYPE_EDGE p_eDesign,
                     unsigned long p_nThickness, KR_EXTENDED_ARROW_TYPE_EDGE p_eLeft,
                     double p_nLeftSize, KR_EXTENDED_ARROW_TYPE_EDGE p_eRight, double p_nRightSize,
                     wxColour p_cColour);
  // Unregisters and deletes the line.
  ~KR_GR_ExtendedEdge() override;

  // Spline (by the edge's "Spline" attribute, else the net class's preference), brush, pen in
  // the line design, heads after the arrow types, hidden look; false without a line.
  bool Update(bool p_bFlag) override;
  wxShape* GetPrimitive() override;
  // The setters of the design and the arrow types store a value of their kind and return 1;
  // any other value (such as a file may hold) is refused with 0, and the graphic keeps its own.
  long SetDesignType(long p_nType) override;
  long GetDesignType() override { return m_eDesign; }
  long SetDesignArrowTypeRight(long p_nType) override;
  long GetDesignArrowTypeRight() override { return m_eRight; }
  long SetDesignArrowTypeLeft(long p_nType) override;
  long GetDesignArrowTypeLeft() override { return m_eLeft; }
  unsigned long SetArrowRightThickness(unsigned long p_nValue) override;
  unsigned long GetArrowRightThickness() override { return m_nRightThickness; }
  unsigned long SetArrowLeftThickness(unsigned long p_nValue) override;
  unsigned long GetArrowLeftThickness() override { return m_nLeftThickness; }
  // An extended edge with this graphic's design, thickness, heads and colour.
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

  bool SetType(KR_EXTENDED_TYPE_EDGE p_eDesign);
  KR_EXTENDED_TYPE_EDGE GetType() const { return m_eDesign; }
  bool SetArrowTypeLeft(KR_EXTENDED_ARROW_TYPE_EDGE p_eType);
  KR_EXTENDED_ARROW_TYPE_EDGE GetArrowTypeLeft() const { return m_eLeft; }
  bool SetArrowTypeRight(KR_EXTENDED_ARROW_TYPE_EDGE p_eType);
  KR_EXTENDED_ARROW_TYPE_EDGE GetArrowTypeRight() const { return m_eRight; }
  void AddAnotherArrow(short p_nKind, int p_nEnd, double p_nSize);
  // Whether the number is one of the arrow types.
  static bool IsArrowType(long p_nType);
  // Both pens become the colour, width and design's style (designs 0 to 3; others change
  // nothing); true.
  bool SetCanvasModPenStyle(wxColour p_cColour, int p_nWidth, int p_nDesign);
  const wxPen* GetLinePen() const { return m_pcLinePen; }

 private:
  // Adds the heads of the arrow type at the end (0 source, 1 target).
  void AddHeads(KR_EXTENDED_ARROW_TYPE_EDGE p_eType, int p_nEnd, double p_nSize);

  KR_GR_BaseEdge* m_pcPrimitive;
  KR_EXTENDED_TYPE_EDGE m_eDesign;
  KR_EXTENDED_ARROW_TYPE_EDGE m_eRight;
  unsigned long m_nLeftThickness;
  KR_EXTENDED_ARROW_TYPE_EDGE m_eLeft;
  unsigned long m_nRightThickness;
  const wxPen* m_pcLinePen;
  const wxPen* m_pcSecondPen;
};
