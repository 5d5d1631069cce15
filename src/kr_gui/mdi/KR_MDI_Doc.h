// An open net document: it owns the graph of the net and its command processor, and redraws
// the net on the canvases of its views.
#pragma once
#include <wx/docview.h>

class KR_DS_Graph;

class KR_MDI_Doc : public wxDocument {
 public:
  KR_MDI_Doc() = default;
  // Drops the undo history first (its commands refer to the graph), then deletes the graph.
  ~KR_MDI_Doc() override;

  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  // Takes over the graph.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }

  // Refreshes the canvases of the views.
  virtual void Refresh();
  // Shows every element of the graph on the canvas of each view (only views whose frame is
  // shown, with the first flag); true when every view succeeded.
  virtual bool DrawAllElements(bool p_bOnlyShownViews, bool p_bWithSubDocuments);

  // Whether the net is saved as a zip archive; the reader sets it from the file it opened.
  bool GetCompress() const { return m_bCompress; }
  void SetCompress(bool p_bCompress) { m_bCompress = p_bCompress; }

  // The open document that holds the graph, or null.
  static KR_MDI_Doc* FindDocument(KR_DS_Graph* p_pcGraph);

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_Doc);
  KR_DS_Graph* m_pcGraph = nullptr;
  bool m_bCompress = false;
};
