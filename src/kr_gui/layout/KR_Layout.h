// Automatic layout of a net: the node and edge graphics of one net number are copied into
// plain records, an engine computes positions and bend points, and the results are written
// back into the graphics. The engine is a subclass; nothing here needs a window.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_GR_Node;
class KR_GR_Edge;
class KR_MDI_Doc;
class KR_DLG_LayoutProperties;

// One node graphic taking part in a layout; x and y are the computed centre.
struct NodeData {
  int64_t id = 0;
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  KR_GR_Node* graphic = nullptr;
};

// One edge graphic taking part in a layout, with the computed bend points in order.
struct EdgeData {
  int64_t id = 0;
  int64_t source = 0;
  int64_t target = 0;
  KR_GR_Edge* graphic = nullptr;
  std::vector<double> bendX;
  std::vector<double> bendY;
};

class KR_Layout : public KR_Error {
 public:
  KR_Layout() = default;
  virtual ~KR_Layout() = default;

  // Lays out the dialog's choice: the net of the document's first view, or the top net and
  // every subnet. False, with the error text set, without dialog or document.
  bool Visualization(KR_DLG_LayoutProperties* p_pcDlg, KR_MDI_Doc* p_pcDoc);
  // Lays out one net of the graph with the named algorithm, without any window: the work
  // of Visualization for one net number. False when the engine failed (nothing moved).
  bool LayoutNet(KR_DS_Graph* p_pcGraph, unsigned p_nNet, const wxString& p_sAlgorithm);

  // Records the edge graphics of net p_nNet and the node graphics at their ends; nodes
  // without edges keep their places.
  void Init(unsigned p_nNet);
  // Computes x, y and the bends of the records. False when the engine failed.
  virtual bool DoVisualization() = 0;
  // Write the results back: node positions (attribute graphics keep their offsets), edge
  // courses from end to end through the bends, edge attributes onto their edge.
  bool ResetNodes();
  bool ResetEdges();
  bool ResetEdgesAttributes();
  // Re-places the shapes of the document's first view so that lines follow their nodes.
  bool RefreshNodes();
  void Clear();

  const std::map<int64_t, NodeData>& GetNodes() const { return m_mNodes; }
  const std::map<int64_t, EdgeData>& GetEdges() const { return m_mEdges; }

 protected:
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_MDI_Doc* m_pcDoc = nullptr;
  wxString m_sAlgorithm;
  std::map<int64_t, NodeData> m_mNodes;
  std::map<int64_t, EdgeData> m_mEdges;
};
