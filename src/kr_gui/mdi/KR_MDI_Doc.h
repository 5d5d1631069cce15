// An open net document: it owns the graph of the net, the diagram its shapes are drawn on and
// its command processor, reads and writes the net file and redraws the net on the canvases of
// its views.
#pragma once
#include <wx/docview.h>
#include <wx/weakref.h>

#include <set>

#include "kr_gui/mdi/KR_MDI_Diagram.h"
#include "ogl/ogl.h"

class KR_DLG_ChooseInvariant;
class KR_DLG_ReduceFTree;
class KR_DS_Graph;
class KR_DS_Netclass;
class KR_WDG_GraphTreectrl;

class KR_MDI_Doc : public wxDocument {
 public:
  KR_MDI_Doc();
  // Drops the undo history first (its commands refer to the graph), then the shapes of the
  // diagram, the element tree and the graph.
  ~KR_MDI_Doc() override;

  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  // Takes over the graph; returns the graph the document holds afterwards.
  virtual KR_DS_Graph* SetGraph(KR_DS_Graph* p_pcGraph) {
    m_pcGraph = p_pcGraph;
    return m_pcGraph;
  }
  wxDiagram* GetDiagram() { return &m_cDiagram; }
  const wxString& GetNetclassName() const { return m_sNetclassName; }

  // Makes the empty graph of the net class with its trees and menus and gives the views the
  // top net number; an existing graph is returned as it is. Null for a null net class.
  virtual KR_DS_Graph* InitGraph(KR_DS_Netclass* p_pcNetclass);
  // Reads the net file into a fresh graph and runs the load checks on names and transition
  // kinds (a repair the user was asked about leaves the document modified). False, with the
  // reader's reason logged and shown, when nothing usable was read: the document is then not
  // opened at all.
  bool OnOpenDocument(const wxString& p_sPath) override;
  // When a signature file lies beside the document's file, shows whether the net is unchanged,
  // changed in its layout only, or changed; a signature file that cannot be used is reported
  // ("Error...") and changes nothing.
  void VerifySignature();
  // Writes the signature file of the document's file and shows the result; false when the
  // signer failed (the net file stays as saved).
  bool Sign();
  // Shows hidden elements, compacts the ids and writes the file (zipped when the compress
  // flag is set). False, with the reason shown, when there is no graph or the writer fails;
  // the file on disk is then as it was.
  bool OnSaveDocument(const wxString& p_sPath) override;
  // Asks for the path and whether to compress, then saves there.
  bool SaveAs() override;
  // Saves under the path (given the net class's extension when it has none) and makes it the
  // document's file. Refused, with nothing written, for an empty path or one that does not
  // match the net class's file filter.
  bool SaveAsPath(const wxString& p_sPath);
  // The "Compress File" panel of the Save As dialog for a document with that compress flag,
  // and the value of its box (false for a window that is no such panel).
  static wxWindow* CreateCompressPanel(wxWindow* p_pcParent, bool p_bCompress);
  static bool GetCompressPanelValue(wxWindow* p_pcPanel, bool* p_pbValue);
  // The title becomes the file name, and the frame of the first view shows it.
  void SetFilename(const wxString& p_sPath, bool p_bNotifyViews = false);

  // Refreshes the canvases of the views.
  virtual void Refresh();
  // Shows every element of the graph on the canvas of each view (only views whose frame is
  // shown, with the first flag), then with the second flag in every subnet document; true
  // when every view succeeded.
  virtual bool DrawAllElements(bool p_bOnlyShownViews, bool p_bWithSubDocuments);
  // Shows the frames of all views; AND of the results.
  bool ShowAll();

  // Whether the net is saved as a zip archive; the reader sets it from the file it opened.
  bool GetCompress() const { return m_bCompress; }
  void SetCompress(bool p_bCompress) { m_bCompress = p_bCompress; }

  KR_WDG_GraphTreectrl* GetGraphTreectrl() const { return m_pcGraphTree; }

  // The modified flag is shared with the subnet documents.
  void Modify(bool p_bModified) override;
  // Sets this document's flag and that of every subnet document but p_pcExcept.
  void DoSetModify(bool p_bModified, KR_MDI_Doc* p_pcExcept);
  // The net stays open, and a box says why, while a simulation window of it is open (before
  // anything is asked); otherwise the toolkit's close: the save question, then OnCloseDocument.
  bool Close() override;
  // Whether the net may close now; when it may not, a box tells the user why.
  bool MayClose() const;
  // Ends the net's token game and closes the windows it opened (search, node sets, fault-tree
  // reductions) while its graph is still there, then the subnet documents: their windows go
  // with the net.
  bool OnCloseDocument() override;
  // Asks whether to save the changes of the net before it closes: wxYES once it is saved,
  // wxNO to let them go, wxCANCEL for Cancel or a save that did not happen (a Save As the user
  // cancelled, a failed write). The modified flag is left to the caller.
  int AskToSave();
  // Before the net is asked about its changes on closing: the marking its game keeps when it
  // ends ("Always keep marking when closing.") becomes the net's now, and the net is marked
  // modified when that changed it, so that the question covers it and Yes saves it.
  void TakeKeptMarking();
  // The question of AskToSave: a Save As cancelled keeps the net open, No lets its changes go.
  bool OnSaveModified() override;
  // Makes the document closable and unmodified and deletes its views, which deletes it:
  // how a subnet document goes for good, without a save question.
  void CloseForGood();
  // Whether closing the view really closes the document (a subnet document only hides).
  bool GetClose() const { return m_bClose; }
  void SetClose(bool p_bClose) { m_bClose = p_bClose; }
  // The net document of a subnet document, null for a net document.
  KR_MDI_Doc* GetParentDoc() const { return m_pcParentDoc; }
  const std::set<KR_MDI_Doc*>& GetCoarseDocs() const { return m_setCoarseDocs; }
  void AddCoarseDoc(KR_MDI_Doc* p_pcDoc) { m_setCoarseDocs.insert(p_pcDoc); }
  void RemoveCoarseDoc(KR_MDI_Doc* p_pcDoc) { m_setCoarseDocs.erase(p_pcDoc); }
  // The name shown after the net's title in a subnet document's title.
  const wxString& GetNameSuffix() const { return m_sNameSuffix; }
  virtual void SetNameSuffix(const wxString& p_sSuffix) { m_sNameSuffix = p_sSuffix; }

  // The node-set browser of the net, made on first use as a child of the first view's window
  // (a subnet document answers its net document's); null without graph or view. The document
  // forgets it when its window goes.
  KR_DLG_ChooseInvariant* GetChooseInvariantDialog();
  // The "Reduction Rules" dialog of the net's fault tree, made on first use as a child of the
  // first view's frame (a subnet document answers its net document's); null without graph,
  // view or frame. It goes with that frame.
  KR_DLG_ReduceFTree* GetReduceFTDialog();

  // The open net document that holds the graph (not one of its subnet documents), or null.
  static KR_MDI_Doc* FindDocument(KR_DS_Graph* p_pcGraph);

 protected:
  // Sets only this document's own flag.
  void SetOwnModify(bool p_bModified) { wxDocument::Modify(p_bModified); }
  void SetParentDoc(KR_MDI_Doc* p_pcParent) { m_pcParentDoc = p_pcParent; }

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_Doc);
  // Removes the element tree from the side pane and destroys it.
  void RemoveGraphTree();
  // Ends the net's token game and deletes the top-level windows its frames own.
  void CloseOwnWindows();

  KR_DS_Graph* m_pcGraph = nullptr;
  KR_MDI_Diagram m_cDiagram{this};
  KR_WDG_GraphTreectrl* m_pcGraphTree = nullptr;
  wxString m_sNetclassName;
  bool m_bCompress = false;
  bool m_bClose = true;
  KR_MDI_Doc* m_pcParentDoc = nullptr;
  // Not owned: each subnet document is deleted with its view.
  std::set<KR_MDI_Doc*> m_setCoarseDocs;
  wxString m_sNameSuffix;
  // A KR_DLG_ChooseInvariant.
  wxWeakRef<wxDialog> m_pcChooseInvariant;
  // A KR_DLG_ReduceFTree.
  wxWeakRef<wxDialog> m_pcReduceFTree;
};
