// The graphic of a node. The node shapes derive from it and supply the shape and Clone. The
// edges of a node graphic are the lines attached to its shape, found back through the core
// registry's shape map.
#pragma once
#include "kr_core/KR_Error.h"
#include "kr_gr/KR_Graphic.h"

class KR_DS_Node;
class KR_GR_Edge;

class KR_GR_Node : public KR_Error, public KR_Graphic {
 public:
  explicit KR_GR_Node(KR_DS_Node* p_pcNode);
  ~KR_GR_Node() override = default;

  // A border copy without living edges queues itself (mask 0); others take the union of
  // their edges' states (top before down).
  bool ResetGraphicState() override;
  // Attaches an edge graphic's line here (as its source or target); the edge, or null.
  KR_Graphic* AddSourceEdge(KR_Graphic* p_pcEdge, KR_Data* p_pcElement) override;
  KR_Graphic* AddTargetEdge(KR_Graphic* p_pcEdge, KR_Data* p_pcElement) override;
  // Detaches the edge's line; with the flag the node element forgets the edge element too.
  bool RemoveSourceEdge(KR_Graphic* p_pcEdge, bool p_bElement) override;
  bool RemoveTargetEdge(KR_Graphic* p_pcEdge, bool p_bElement) override;
  bool ShowAttributeGraphic() override;
  // Adds the shape to a canvas of the same net (x or y of -1 keeps the position).
  bool AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) override;
  // Queues the attached edges (only releases them with mask 256) and the graphic; a border
  // copy is refused by a mask with bit 8.
  bool AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask) override;
  bool HasUndeletedEdges() override;
  // Takes an edge over from another node: this node becomes its source (target); the
  // edge's inner parts in coarse subnets follow. False when the edge class refuses.
  bool ConsumeSourceEdge(KR_Graphic* p_pcEdge) override;
  bool ConsumeTargetEdge(KR_Graphic* p_pcEdge) override;
  // Hands every edge to the other (equal) graphic, then queues this one.
  bool Merge(KR_Graphic* p_pcOther) override;
  bool CloneBase(KR_Graphic* p_pcClone) override;

  // --- look, size, properties, re-pointing and coarsening (KR_GR_NodeDisplay.cpp) ---------
  // Border state, pen (the border pen for a border copy), brush (logical nodes filled with
  // the logic brush or hatched), hidden look, then the subnet of a coarse node.
  bool Update(bool p_bFlag) override;
  // Every edge starting (ending) here starts (ends) at the other node graphic instead.
  bool SetNewSource(KR_Graphic* p_pcNode) override;
  bool SetNewTarget(KR_Graphic* p_pcNode) override;
  bool EditProperties() override;
  // Nothing while a token game runs; the element may take the click (Shift opens a subnet);
  // otherwise the property dialog.
  bool OnDoubleClick(int p_nKeys) override;
  bool SetWidth(double p_nWidth) override;
  double GetWidth() override;
  bool SetHeight(double p_nHeight) override;
  double GetHeight() override;
  // Moves the node into the subnet, then cuts the attached edges at the new border.
  bool Coarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics) override;

  void SetFixedSize(bool p_bFixed);
  bool GetFixedSize() const { return m_bFixedSize; }
  // Moves every attached edge to the new node's element where it ends at this graphic.
  bool SplitEdges(KR_DS_Node* p_pcNode);
  // The edge graphics of the attached lines, in line order.
  std::list<KR_GR_Edge*> GetEdges();

 private:
  bool ConsumeEdge(KR_Graphic* p_pcEdge, bool p_bAsSource);
  bool SetNewEnd(KR_Graphic* p_pcNode, bool p_bAsSource);
  KR_Graphic* AttachEdge(KR_Graphic* p_pcEdge, bool p_bAsSource);
  bool DetachEdge(KR_Graphic* p_pcEdge, bool p_bElement, bool p_bAsSource);

  bool m_bFixedSize = false;
};
