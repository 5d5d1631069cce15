// The graphic of an edge: a line shape attached between the shapes of its source and target
// graphics, with the line's control points as bends. The edge kinds derive from it and supply
// the line shape and Clone.
#pragma once
#include "kr_core/KR_Error.h"
#include "kr_gr/KR_Graphic.h"

class wxLineShape;
class wxRealPointList;
class KR_DS_Edge;

class KR_GR_Edge : public KR_Error, public KR_Graphic {
 public:
  explicit KR_GR_Edge(KR_DS_Edge* p_pcEdge);
  ~KR_GR_Edge() override = default;

  bool ShowAttributeGraphic() override;
  double GetPosX() override { return GetPosAttributesX(); }
  double GetPosY() override { return GetPosAttributesY(); }
  // The middle of the middle segment of the line.
  double GetPosAttributesX() override;
  double GetPosAttributesY() override;
  void GetPosAttributesXY(double* p_pnX, double* p_pnY) override;
  // The sum of the segment lengths.
  double GetLength() override;
  // The own brush, else black.
  const wxBrush* GetBrush() override;
  // Adds the line to a canvas of the same net; a border end makes the edge a border edge.
  bool AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) override;
  // Queues the edge, border copies left without edges, and detaches both ends.
  bool AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask) override;
  bool CloneBase(KR_Graphic* p_pcClone) override;
  // Moves the control points, then the children.
  bool Translate(double p_nDX, double p_nDY) override;
  // Copies the element and the graphic; the ends are the copies of this edge's ends.
  bool AddToCopyMaps(KR_DS_Graph** p_ppcGraph, KR_GraphicMap* p_pmGraphic2Graphic,
                     KR_DataMap* p_pmData2Data) override;

  KR_Graphic* GetSource() const { return m_pcSource; }
  KR_Graphic* GetTarget() const { return m_pcTarget; }
  // Stores the end and attaches the line once both ends are known.
  KR_GR_Edge* SetSource(KR_Graphic* p_pcSource);
  KR_GR_Edge* SetTarget(KR_Graphic* p_pcTarget);
  // Derives the state from the ends and attaches the line between their shapes.
  bool SynchronizePrim();
  bool ReleaseSource();
  bool ReleaseTarget();
  // n points make n control points moved by the offset; no or an empty list keeps the points
  // (two for a line without any).
  bool SetControlPoints(wxRealPointList* p_plPoints, double p_nOffset);
  // Hands this graphic to an edge element of its own and re-points the node elements.
  bool Split(KR_Data* p_pcOldNode, KR_Graphic* p_pcGrNode, KR_Data* p_pcNewNode);

  // --- look, properties, ends, hierarchy and geometry (KR_GR_EdgeDisplay.cpp) -------------
  // Spline rule, pen and brush (the border pen for the inner part of a border edge), hidden
  // look; false without a line.
  bool Update(bool p_bFlag) override;
  bool EditProperties() override;
  // Nothing while a token game runs; otherwise the property dialog.
  bool OnDoubleClick(int p_nKeys) override;
  // The control points that the canvas collected while the edge was drawn.
  bool SetControlPoints(KR_GUI_Canvas* p_pcCanvas);
  // Moves the end given by the line's end kind (5 source, 4 target) to the graphic of the
  // shape hit (a label stands for its element), then sweeps the delete queue.
  virtual bool OnConsumeEdge(wxShape* p_pcHit, int p_nEnd);
  // The edge in a dissolved subnet hands its outside end over to its upper part.
  bool OnFlatten(unsigned p_nTo, unsigned p_nFrom, KR_GraphicList* p_plGraphics) override;
  // After a node moved into a new subnet: the whole edge follows, or it is cut at the border
  // (refused with a message, and the edge deleted, for an end of another kind than the
  // coarse node's inner class).
  bool OnCoarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics) override;
  bool Rotate(double p_nX, double p_nY, double p_nDegrees) override;
  bool Flip(double p_nX) override;
  bool Mirror(double p_nY) override;
  // Queues the graphics of the element on the other side of the border (mask 256) and makes
  // the graphic normal again when any were queued.
  bool ResetState(KR_Graphic* p_pcGraphic);

 protected:
  wxLineShape* GetLine();
  // With a current document the line is a spline exactly when it has three points or more
  // and p_bWanted holds; without one it keeps its form.
  void UpdateSpline(bool p_bWanted);
  // The element preferences' spline choice for the net class of this edge.
  bool NetclassDrawsSplines();

 private:
  // A line whose points were never placed gets its ends where it meets its nodes, so that
  // labels placed beside its middle start there.
  void PlaceNewEnds();
  KR_Graphic* m_pcSource = nullptr;
  KR_Graphic* m_pcTarget = nullptr;
};
