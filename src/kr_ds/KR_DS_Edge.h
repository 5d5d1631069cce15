// An arc of a net from a source element to a target element. It belongs to one edge class,
// owns its attributes and is drawn by one edge graphic per net in which it appears. An end at
// a coarse node is, as data, a new inner node in the subnet; the edge is then drawn above up
// to the coarse node and inside from a border copy of the other end.
#pragma once
#include "kr_ds/KR_DS_Element.h"

class KR_DS_Edgeclass;
class KR_GR_Edge;

class KR_DS_Edge : public KR_DS_Element {
 public:
  KR_DS_Edge(KR_DS_Edgeclass* p_pcClass, unsigned p_nNet);
  // Deletes attributes and graphics; the ends are not told (Remove does that).
  ~KR_DS_Edge() override;

  using KR_DS_Element::RemoveGraphic;
  KR_Graphic* NewGraphicInSubnet(unsigned p_nNet) override;
  // Releases the ends of the listed edge graphics, then removes them.
  KR_DELETE_STATE RemoveGraphic(KR_GraphicList* p_plGraphic, bool p_bDelete) override;
  bool AddDialogAttributes(KR_DialogAttributeMap* p_ptmAttributes) override;
  // Leaves both ends and the class; nothing is deleted.
  bool Remove() override;
  wxString GetClassName() override;
  KR_ElementClass* GetClassObject() override;
  KR_Data* AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                        KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) override;
  using KR_Data::AddToCopyMap;
  // Absorbs an equal edge: its graphics; the edge becomes logical.
  bool MergeData(KR_Data* p_pcElement) override;

  KR_Data* GetSource() const { return m_pcSource; }
  KR_Data* GetTarget() const { return m_pcTarget; }
  // Plain stores, used by the ends when they list or forget the edge.
  void SetSource(KR_Data* p_pcSource) { m_pcSource = p_pcSource; }
  void SetTarget(KR_Data* p_pcTarget) { m_pcTarget = p_pcTarget; }
  KR_DS_Edgeclass* GetEdgeclass() const { return m_pcEdgeclass; }
  // Set on an edge that an equal logical edge absorbed: it is detached and holds nothing.
  bool GetAbsorbed() const { return m_bAbsorbed; }
  void SetEdgeclass(KR_DS_Edgeclass* p_pcClass) { m_pcEdgeclass = p_pcClass; }

  // Data-level connection; this edge, or null when an end refused.
  KR_DS_Edge* SetNodes(KR_Data* p_pcSource, KR_Data* p_pcTarget);
  // Connects the elements of the end graphics, then the edge graphic (null: the first one),
  // then completes coarse borders; the edge graphic made last, or null.
  KR_Graphic* SetNodes(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget, KR_Graphic* p_pcGraphic);
  // The net class's verdict; null ends stand for the present ones.
  bool CanConnectNodes(KR_Data* p_pcSource, KR_Data* p_pcTarget);
  // Same class and net, clones of the attributes (and graphics); not connected.
  KR_DS_Edge* Clone(bool p_bWithGraphics);
  // Moves one graphic of a logical edge into a new edge of the class.
  KR_DS_Edge* Split(KR_Graphic* p_pcGraphic);
  KR_DS_Edge* SynchronizeChildren(KR_DS_Edge* p_pcEdge, KR_Graphic* p_pcGraphic,
                                  KR_GraphicMap* p_pmGraphic2Graphic);

 private:
  // Whether the nets from this one upwards, each the subnet of a coarse node in the next,
  // end at a net that lies in no subnet; a net met twice is a cycle: the error is recorded
  // and logged, and false returned.
  bool CheckNetsAbove(KR_Data* p_pcElement, unsigned p_nNet);
  // The hierarchy that completing an end graphic climbs: above a coarse node's subnet and
  // above a border copy's net.
  bool CheckHierarchyAt(KR_Graphic* p_pcEnd);
  // The checks shared by the two completions (their texts end in "return NULL").
  bool CheckCompletion(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget, KR_Graphic* p_pcSelf);
  KR_Graphic* CompleteCoarse(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget, KR_Graphic* p_pcSelf);
  KR_Graphic* CompleteCoarseBorder(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget,
                                   KR_Graphic* p_pcSelf);
  // The end at a coarse node: the inner node is placed between the ends, the other end gets
  // a border copy in the subnet and the edge a graphic from (to) that copy. The inner edge
  // graphic, or null.
  KR_Graphic* CompleteCoarseSide(KR_Graphic* p_pcCoarse, KR_Graphic* p_pcOther, KR_Data* p_pcInner,
                                 KR_Graphic* p_pcSelf, bool p_bAtTarget);
  // The end at a border copy: the edge gets a graphic one level up, from (to) the end's
  // graphic there to (from) the coarse node holding the copy; climbs further while that
  // graphic is a border copy too. The upper graphic, or null.
  KR_Graphic* CompleteBorderSide(KR_Graphic* p_pcCopy, KR_Graphic* p_pcSelf, bool p_bAtSource);
  // The graphic of the edge in that net with its control points reset.
  KR_GR_Edge* BorderGraphic(unsigned p_nNet);

  KR_Data* m_pcSource = nullptr;
  KR_Data* m_pcTarget = nullptr;
  KR_DS_Edgeclass* m_pcEdgeclass;
  bool m_bCompleting = false;
  bool m_bAbsorbed = false;
};
