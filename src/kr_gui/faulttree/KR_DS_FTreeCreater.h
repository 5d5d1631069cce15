// Builds a fault tree in a new document as a user would draw it: an empty "Fault Tree"
// document, nodes placed on its canvas, edges drawn from an input to the gate or event above it
// (so that the net class's connection rules judge every edge), attribute values copied between
// nodes of one class, and at the end the layout dialog on the new document. The document
// belongs to the document manager like any other; the builder only points to it.
#pragma once
#include <wx/string.h>

#include <map>

class KR_DS_Graph;
class KR_DS_Node;
class KR_GUI_Canvas;
class KR_GM_DocTemplate;
class KR_Graphic;
class KR_MDI_Doc;

class KR_DS_FTreeCreater {
 public:
  KR_DS_FTreeCreater();

  // Creates, shows and returns the new document's graph; null when the plain fault tree's
  // template or the document can not be made (nothing is left open then).
  KR_DS_Graph* CreateDocument();
  // The document template of plain fault trees, or null.
  static KR_GM_DocTemplate* FaultTreeTemplate();
  // A new node of the class in the new graph, shown on the canvas at (10, 10); null when the
  // class is missing or refuses it.
  KR_DS_Node* NewNode(const wxString& p_sClass);
  // An edge from the lower node (an input) to the upper one, through the net class's rules;
  // whether it was made. The edge leaves from the lower node's given graphic, its first one
  // by default.
  bool drawEdge(KR_DS_Node* p_pcUpper, KR_DS_Node* p_pcLower, KR_Graphic* p_pcFrom = nullptr);
  // The same in any graph: the edge drawn from the lower node's graphic (its first by default)
  // to the upper node's first graphic in the graph's first edge class, as a user's drag would.
  static bool DrawEdge(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcUpper, KR_DS_Node* p_pcLower,
                       KR_Graphic* p_pcFrom = nullptr);
  // Every attribute value text of the source onto the target, in list order (same class
  // expected), stored as it is.
  void CopyAttributes(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget);
  void RefreshFrame(KR_MDI_Doc* p_pcDoc);
  // The modal layout dialog on the new document, then a refresh.
  void DoVisualization();
  // The layout settings: "rankdir" "TB", "nodesep" and "ranksep" 0.75.
  std::map<wxString, wxString> GetAttributes() const;

  KR_MDI_Doc* GetDocument() const { return m_pcDoc; }
  KR_GUI_Canvas* GetCanvas() const { return m_pcCanvas; }

  // The graph an owner keeps here (CreateDocument does not set it).
  KR_DS_Graph* m_pcGraph = nullptr;

 protected:
  wxString m_sLayout;
  wxString m_sGraphKind;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  KR_MDI_Doc* m_pcDoc = nullptr;
};
