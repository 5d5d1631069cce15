// The building kit of the imports that make a net from scratch: a new open document of a
// named net class, edges drawn between its nodes where a second edge of the same class between
// the same two nodes (in that direction) is merged into the first by adding the
// multiplicities, and the layout dialog for the new document. The document, its redraw and
// the dialog come through the import context; the creator sees no window.
#pragma once
#include <wx/string.h>

#include <map>
#include <tuple>
#include <utility>

#include "import/KR_ImportContext.h"

class KR_DS_Edge;
class KR_DS_Edgeclass;
class KR_DS_Graph;
class KR_DS_Node;
class KR_GUI_Canvas;
class KR_MDI_Doc;

class KR_DS_NetCreater {
 public:
  explicit KR_DS_NetCreater(KR_ImportContext p_cContext) : m_cContext(std::move(p_cContext)) {}

  // The graph of a new document of that net class, now the current document; null (logged)
  // when the class has no template or no document could be made. Forgets the edges drawn before.
  KR_DS_Graph* CreateDocument(const wxString& p_sNetclassName);
  // Draws the edge, or adds the multiplicity to the edge drawn before between the same nodes:
  // "0" leaves an existing edge alone and a new edge with its class's default; texts that are
  // not both numbers are not combined (warned, the existing edge kept). Null when the class is
  // not in the net.
  KR_DS_Edge* drawEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sEdgeclassName,
                       const wxString& p_sMultiplicity);
  // As drawEdge, but every text is taken as a number (0 when it is none), the sum always
  // written, and a new edge gets the text also when it is "0".
  KR_DS_Edge* drawDpnEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sEdgeclassName,
                          const wxString& p_sMultiplicity);
  // Shows the current document's graph on the active child frame's canvas, then refreshes the
  // document.
  void RefreshFrame(KR_MDI_Doc* p_pcDoc);
  // The modal "Layout Properties" dialog for the created document.
  void DoVisualization();

  KR_MDI_Doc* GetDocument() const { return m_pcDoc; }
  // What the creator makes its documents through.
  const KR_ImportContext& GetContext() const { return m_cContext; }
  // Marks the created document modified; nothing without one.
  void SetModified();
  KR_GUI_Canvas* GetCanvas() const { return m_pcCanvas; }
  // The net of the created document's canvas.
  unsigned GetNetnumber() const { return m_nNet; }

 private:
  KR_DS_Edge* DrawEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sEdgeclassName,
                       const wxString& p_sMultiplicity, bool p_bDpn);

  KR_ImportContext m_cContext;
  std::map<std::tuple<KR_DS_Edgeclass*, KR_DS_Node*, KR_DS_Node*>, KR_DS_Edge*> m_mEdges;
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  unsigned m_nNet = 0;
  KR_MDI_Doc* m_pcDoc = nullptr;
};
