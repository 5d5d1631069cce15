// The link between a coarse node and its subnet: it allocates the subnet's net number, names
// the node's entry in the hierarchy, makes the inner nodes at which edges to the coarse node
// end, and takes part in copying, coarsening and flattening. Owned by its coarse node.
#pragma once
#include <wx/string.h>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_Name.h"

class KR_DS_Graph;
class KR_Type;
class KR_DS_Node;

class KR_DS_Coarse : public KR_Name, public KR_Error {
 public:
  // p_sNodeclass is the class of the inner nodes; with p_bOwnGraph the link owns its graph.
  KR_DS_Coarse(const wxString& p_sName, const wxString& p_sNodeclass, KR_DS_Graph* p_pcGraph,
               bool p_bOwnGraph);
  // Removes the subnet's elements from the graph (or deletes an own graph).
  ~KR_DS_Coarse() override;

  // A link to the same subnet number (renumbered by a paste), without parent.
  KR_DS_Coarse* Clone();
  // Changes the number when old is 0 or the present one; with p_bRenumber also moves the
  // elements of net old. The graph's highest number is raised to the new one.
  bool SetNetnumber(unsigned p_nNew, unsigned p_nOld, bool p_bRenumber);
  // The subnet's net number, taken from the graph on first use: the next number above the
  // top-level net, the net of the coarse node and every number the graph has handed out.
  unsigned GetNetnumber();
  void SetParent(KR_Data* p_pcParent) { m_pcParent = p_pcParent; }
  KR_Data* GetParent() const { return m_pcParent; }
  // The parent's first graphic, kept after the first lookup.
  KR_Graphic* GetGraphic();
  // "Name (4)", or "Coarse (4)" without a name.
  wxString GetLabelAttributeLabel();
  void SetLabelAttributeName(const wxString& p_sName) { m_sLabelAttribute = p_sName; }
  const wxString& GetLabelAttributeName() const { return m_sLabelAttribute; }
  const wxString& GetNodeclassName() const { return m_sNodeclass; }
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  KR_DS_Graph** GetGraphRef() { return &m_pcGraph; }
  bool GetOwnGraph() const { return m_bOwnGraph; }
  bool GetUpdateLock() const { return m_bUpdateLock; }
  void SetUpdateLock(bool p_bLock) { m_bUpdateLock = p_bLock; }

  bool Show(bool p_bShow);
  bool Update(bool p_bShow, bool p_bNoRedraw);
  bool Flatten(unsigned p_nNet, KR_GraphicList* p_plGraphics);
  bool OnFlatten(unsigned p_nNet, unsigned p_nOldNet);
  bool OnCoarse(unsigned p_nNet);
  // Follows the coarse node into another class (and its graph).
  bool ChangedClass(KR_Type* p_pcNewClass);
  // Copies every element of the subnet into *p_ppcGraph.
  bool AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                    KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data);
  // A new inner node in the subnet takes the edge; that node, or null.
  KR_Data* AddSourceEdge(KR_DS_Edge* p_pcEdge);
  KR_Data* AddTargetEdge(KR_DS_Edge* p_pcEdge);
  bool ShowDebug();

 private:
  // A new inner node of the node class in the subnet, or null.
  KR_DS_Node* NewInnerNode(KR_DS_Edge* p_pcEdge);

  bool m_bOwnGraph;
  bool m_bUpdateLock = false;
  KR_DS_Graph* m_pcGraph;
  KR_Data* m_pcParent = nullptr;
  KR_Graphic* m_pcGraphic = nullptr;
  wxString m_sNodeclass;
  wxString m_sLabelAttribute;
  unsigned m_nNetnumber = 0;
};
