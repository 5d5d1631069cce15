// A node of a net (place, transition, coarse node, ...). It owns its attributes, is drawn by
// one node graphic per place where it is shown, and lists without owning the edges that leave
// and enter it. A node with a coarse link is a coarse node: its edges end at inner nodes.
#pragma once
#include "kr_ds/KR_DS_Element.h"

class KR_DS_Nodeclass;
class KR_GR_Node;

typedef std::list<KR_DS_Edge*> KR_EdgeList;

class KR_DS_Node : public KR_DS_Element {
 public:
  KR_DS_Node(KR_DS_Nodeclass* p_pcClass, unsigned p_nNet);
  // Deletes attributes and graphics; the edges are only forgotten.
  ~KR_DS_Node() override;

  using KR_DS_Element::RemoveGraphic;
  // Same class name.
  bool Equals(KR_Data* p_pcOther) override;
  // Also gives the new graphic a graphic of every attribute.
  KR_Graphic* NewGraphicInSubnet(unsigned p_nNet) override;
  bool AddDialogAttributes(KR_DialogAttributeMap* p_ptmAttributes) override;
  // Detaches every edge and leaves the class; nothing is deleted.
  bool Remove() override;
  wxString GetClassName() override;
  KR_ElementClass* GetClassObject() override;
  // The copy in the copy graph (a coarse node copies its subnet too), or null.
  KR_Data* AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                        KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) override;
  using KR_Data::AddToCopyMap;
  // A logical node joins again with its logical sibling (and may be deleted by that).
  bool SynchronizeAttributes() override;
  KR_Data* GetSibling(const wxString& p_sAttributeName) override;
  // Absorbs another node: attributes, edges and graphics.
  bool MergeData(KR_Data* p_pcElement) override;
  // The element that took the edge: this node, the node of an equal logical edge, or the
  // inner node that the coarse link made.
  KR_Data* AddSourceEdge(KR_DS_Edge* p_pcEdge) override;
  KR_Data* AddTargetEdge(KR_DS_Edge* p_pcEdge) override;
  bool RemoveSourceEdge(KR_DS_Edge* p_pcEdge) override;
  bool RemoveTargetEdge(KR_DS_Edge* p_pcEdge) override;

  KR_DS_Nodeclass* GetNodeclass() const { return m_pcNodeclass; }
  KR_DS_Nodeclass* SetNodeclass(KR_DS_Nodeclass* p_pcClass);
  // A node of the same class with clones of the attributes (and graphics when asked); not
  // listed and without edges. Null when a graphic is no node graphic.
  KR_DS_Node* Clone(bool p_bWithGraphics);
  KR_EdgeList* GetSourceEdges() { return &m_lSourceEdges; }
  KR_EdgeList* GetTargetEdges() { return &m_lTargetEdges; }
  bool SetNewSource(KR_DS_Node* p_pcNode);
  bool SetNewTarget(KR_DS_Node* p_pcNode);
  bool IsSourceOf(KR_DS_Node* p_pcNode);
  bool IsTargetOf(KR_DS_Node* p_pcNode);
  // Splits the listed graphics of this node off into new nodes of the class.
  bool Split(KR_GraphicList* p_plGraphics);
  // A new, unlisted node holding the graphic (and the graphics coupled to it across borders).
  KR_DS_Node* Split(KR_Graphic* p_pcGraphic);
  void GetCoupledGraphics(KR_GraphicList& p_lResult, KR_Graphic* p_pcGraphic);
  bool SplitEdges(KR_Graphic* p_pcGraphic, KR_DS_Node* p_pcNode);
  KR_DS_Node* SynchronizeChildren(KR_DS_Node* p_pcNode, KR_Graphic* p_pcGraphic,
                                  KR_GraphicMap* p_pmGraphic2Graphic);
  // Gives every edge end at the graphic but the first a new graphic of this (now logical)
  // node, placed 10 apart on the canvas; the number of edge ends, 0 when nothing was done.
  int Duplicate(KR_GR_Node* p_pcGraphic, KR_GUI_Canvas* p_pcCanvas);
  // Merges the node's other graphics in the graphic's net into it; the number of graphics
  // merged (the given one included), 0 when nothing was done.
  int Merge(KR_GR_Node* p_pcGraphic, KR_GUI_Canvas* p_pcCanvas);

 private:
  // The common half of AddSourceEdge and AddTargetEdge.
  KR_Data* AttachEdge(KR_DS_Edge* p_pcEdge, bool p_bAsSource);
  // The Duplicate step for the leaving (or entering) edges.
  void DuplicateEnds(KR_GR_Node* p_pcGraphic, KR_GUI_Canvas* p_pcCanvas, bool p_bAsSource,
                     int& p_nCount);
  // Moves every leaving (or entering) edge to the other node.
  bool MoveEdges(KR_DS_Node* p_pcNode, bool p_bAsSource);

  KR_DS_Nodeclass* m_pcNodeclass;
  KR_EdgeList m_lSourceEdges;
  KR_EdgeList m_lTargetEdges;
};
