// The element class of edges ("Edge", "Read Edge", ...): a prototype edge, from which new edges
// are cloned, and the ordered list of its edges.
#pragma once
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_ElementClassBase.h"

class KR_DS_Edgeclass : public KR_DS_ElementClassBase<KR_DS_Edgeclass, KR_DS_Edge> {
 public:
  KR_DS_Edgeclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                  KR_IdCountPtr p_pnIdCount = KR_IdCountPtr());

  // A clone of the prototype in the net, listed and, when both end graphics are given,
  // connected. The edge of the connected graphic (an equal logical edge may have absorbed the
  // new one), or null when the connection failed (the new edge is then discarded).
  KR_DS_Edge* NewElement(unsigned p_nNet, KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget);
  // Whether the edges are arcs of a net, which convert into one another: the class tables name
  // those classes so ("Edge", "Read Edge", "Modifier Edge", ...), unlike the edges of decision
  // diagrams ("High", "Low"). This class alone reads an edge class's name for what it is.
  bool IsArc() const;
  // Like the node classes, but the edges are not updated afterwards.
  using KR_DS_ElementClassBase::SynchronizeShowFlags;

  // Drawing an edge: a press on a shape starts it (false while one is being drawn or when
  // the canvas refuses), the drag draws the rubber line, clicks on empty canvas add bend
  // points, and a release or click on a shape ends it.
  bool OnStartElement(KR_Graphic* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                      int p_nAttachment);
  bool OnDrawElement(double p_nX, double p_nY, int p_nKeys, int p_nAttachment);
  bool OnLeftClickOnCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys);
  // Makes the edge when the net class admits it (a label stands for its node) and shows it
  // on the start's canvas, also inside coarse ends. The new edge, or null; a shape in
  // another net keeps the drawing open.
  KR_DS_Edge* OnEndElement(KR_Graphic* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                           int p_nAttachment);
  KR_Graphic* GetStartShape() const { return m_pcStartShape; }
  void SetStartShape(KR_Graphic* p_pcShape) { m_pcStartShape = p_pcShape; }

  static KR_DS_Edgeclass* ClassOf(KR_DS_Edge* p_pcEdge) { return p_pcEdge->GetEdgeclass(); }
  static void SetClassOf(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcClass) {
    p_pcEdge->SetEdgeclass(p_pcClass);
  }
  static bool UpdateAfterShowFlags() { return false; }
  static const wxChar* DebugHeader() { return wxT("\tEdgeclass: %s (%p) of Graph %s (%p)"); }

 private:
  // Shows the edge again on the canvas inside a coarse end and redraws the end graphic there.
  void ShowInCoarseEnd(KR_DS_Edge* p_pcEdge, KR_Data* p_pcEnd, KR_GUI_Canvas* p_pcCanvas,
                       KR_Data* p_pcSource, KR_Data* p_pcTarget, bool p_bAtSource);

  KR_Graphic* m_pcStartShape = nullptr;
};
