// The view of one open net or subnet: it shows one net number of the document's graph on its
// canvas, inside a child frame of the main frame, and handles the editing and hierarchy
// commands of that net.
#pragma once
#include <wx/docview.h>

#include <list>
#include <map>

class KR_Data;
class KR_DS_Graph;
class KR_DLG_SearchId;
class KR_DS_Node;
class KR_GUI_Canvas;
class KR_GUI_Childframe;
class KR_Graphic;
class KR_MDI_Doc;
class wxBrush;
class wxPen;
class wxShape;

// The running bounding box of a selection; it starts from the first box added, so that a
// selection far out on the canvas is measured where it lies.
class KR_MDI_SelectionBox {
 public:
  void Add(double p_nMinX, double p_nMinY, double p_nMaxX, double p_nMaxY);
  bool IsEmpty() const { return m_bEmpty; }
  double GetMinX() const { return m_nMinX; }
  double GetMinY() const { return m_nMinY; }
  double GetWidth() const { return m_nMaxX - m_nMinX; }
  double GetHeight() const { return m_nMaxY - m_nMinY; }
  double GetCenterX() const { return m_nMinX + GetWidth() * 0.5; }
  double GetCenterY() const { return m_nMinY + GetHeight() * 0.5; }

 private:
  bool m_bEmpty = true;
  double m_nMinX = 0, m_nMinY = 0, m_nMaxX = 0, m_nMaxY = 0;
};

class KR_MDI_View : public wxView {
 public:
  KR_MDI_View() = default;

  // Makes the child frame (hidden until ShowFrame) and the canvas bound to the document's
  // diagram. False without a main frame.
  bool OnCreate(wxDocument* p_pcDoc, long p_nFlags) override;
  // Asks the document to close (the save question); the canvas leaves the diagram and the
  // frame goes with the view. Refused, in a box and before anything is asked, while a
  // simulation window of the net is open.
  bool OnClose(bool p_bDeleteWindow) override;
  // Deselects and draws every shape of the canvas's diagram (printing and preview).
  void OnDraw(wxDC* p_pcDC) override;
  // The page of Print and Print Preview: the net scaled down when it is wider or taller than
  // the page.
  wxPrintout* OnCreatePrintout() override;
  // Shows and activates the child frame; false without one.
  virtual bool ShowFrame();
  // The net's hierarchy tree makes the top level its current item when this view becomes
  // active.
  void OnActivateView(bool p_bActivate, wxView* p_pcActivated, wxView* p_pcDeactivated) override;

  unsigned GetNetnumber() const { return m_nNetnumber; }
  void SetNetnumber(unsigned p_nNet) { m_nNetnumber = p_nNet; }
  KR_GUI_Canvas* GetCanvas() const { return m_pcCanvas; }
  void SetCanvas(KR_GUI_Canvas* p_pcCanvas) { m_pcCanvas = p_pcCanvas; }
  KR_GUI_Childframe* GetChildframe() const { return m_pcChildframe; }

  // --- selection (KR_MDI_ViewCommands.cpp) ------------------------------------------------
  // Selects or deselects every shape of the canvas; nothing without canvas or document.
  void SelectAll(bool p_bSelect);
  void Refresh(bool p_bEraseBackground = true);
  // The selected top-level shapes (no label), of the class when one is given.
  void FindSelectedShapes(std::list<wxShape*>& p_lShapes, wxClassInfo* p_pcClass = nullptr);
  // The graphics of the selected shapes in diagram order; without p_bAll, nodes and metadata
  // first (see AddToSelectList) and edges last, edges with an unselected end left out.
  void FindSelectedGraphics(std::list<KR_Graphic*>& p_lGraphics, bool p_bAll);
  // An edge goes to the edges only with both end shapes selected (else it is deselected and
  // left out); anything else goes to the nodes. Normal graphics go to the front of their list,
  // coarse-border ones to the back. False for a null argument.
  bool AddToSelectList(KR_Graphic* p_pcGraphic, std::list<KR_Graphic*>* p_plNodes,
                       std::list<KR_Graphic*>* p_plEdges);
  // The nodes and edges of the selection, with the elements of selected coarse nodes' subnets.
  void FindSelectedElements(std::list<KR_Data*>& p_lElements);
  void FindSelectedCoarseElements(std::list<KR_Data*>& p_lElements, unsigned p_nNet);
  // The selection for a transform, nodes first, and its bounding box.
  void FindTransformGraphics(std::list<KR_Graphic*>& p_lGraphics, KR_MDI_SelectionBox& p_rBox);

  // --- clipboard, delete and hide ----------------------------------------------------------
  // Copies the graphics of the view's net to the clipboard; false without graph or on refusal.
  virtual bool DoCopy(std::list<KR_Graphic*>* p_plGraphics);
  // Pastes the clipboard into the view's net, selected; false without graph or on refusal.
  virtual bool DoPaste();
  // Copies the graphics, with every drawn declaration of the net, into a new net of the same
  // class, which is marked modified; false when nothing is listed or a step fails.
  virtual bool DoCopyInNewNet(std::list<KR_Graphic*>* p_plGraphics);
  // Copies the graphics (those that fail the copy leave the net as it is) and deletes them as
  // one undoable step; nothing is deleted when the copy fails.
  bool DoCut(std::list<KR_Graphic*>& p_lGraphics);
  // Deletes without undo; false for no list or no canvas.
  virtual bool DoDelete(std::list<KR_Graphic*>* p_plGraphics);
  // Undoable hide (unhide) of the graphics not yet hidden (shown); with p_bAll every graphic
  // of their elements.
  void DoHide(std::list<KR_Graphic*>& p_lGraphics, bool p_bAll);
  void DoUnHide(std::list<KR_Graphic*>& p_lGraphics, bool p_bAll);
  virtual bool DoRotate(std::list<KR_Graphic*>* p_plGraphics, double p_nX, double p_nY,
                        double p_nAngle);
  virtual bool DoFlip(std::list<KR_Graphic*>* p_plGraphics, double p_nX);
  virtual bool DoMirror(std::list<KR_Graphic*>* p_plGraphics, double p_nY);
  // Merges the other graphics of each listed node (once per node) into the listed one;
  // duplicates each listed node graphic into a logical node (once per graphic). Both log the
  // sum of the nodes' counts.
  void DoMergeNodes(std::list<KR_Graphic*>& p_lGraphics);
  void DoDuplicateNodes(std::list<KR_Graphic*>& p_lGraphics);
  // Re-places every shape and lets the graph update its elements.
  void DoRefresh();
  // The document's refresh of all its views.
  virtual void RefreshAllViews();

  // --- hierarchy (KR_MDI_ViewHierarchy.cpp) ------------------------------------------------
  // Appends the graphics of the lines whose two end shapes are selected.
  bool FindConnectedEdges(std::list<KR_Graphic*>* p_plGraphics);
  // Folds the graphics into a new coarse node of the class at (x, y); with an empty class
  // name the user picks one of the coarse classes. False, with the net unchanged, on refusal.
  bool DoCoarse(std::list<KR_Graphic*>* p_plGraphics, double p_nX, double p_nY,
                const wxString& p_sNodeclass);
  // The border checks of a fold into the coarse node; true when it may go ahead.
  bool CheckCoarseConsistency(std::list<KR_Graphic*>* p_plGraphics, KR_DS_Node* p_pcCoarse);
  // Puts the coarse nodes' subnets back into the view's net after a question; the elements
  // that come back are selected.
  bool DoFlatten(std::list<KR_Graphic*>* p_plGraphics);

  // --- command handlers ---------------------------------------------------------------------
  void OnCut(wxCommandEvent& p_cEvent);
  void OnCopy(wxCommandEvent& p_cEvent);
  void OnPaste(wxCommandEvent& p_cEvent);
  void OnCopyInNewNet(wxCommandEvent& p_cEvent);
  virtual void OnSelectAll(wxCommandEvent& p_cEvent);
  virtual void OnSelectAllClass(wxCommandEvent& p_cEvent);
  void OnDelete(wxCommandEvent& p_cEvent);
  void OnHide(wxCommandEvent& p_cEvent);
  void OnUnHide(wxCommandEvent& p_cEvent);
  // Work on the selection; with nothing selected the nodes are picked in a dialog first.
  virtual void OnMergeNodes(wxCommandEvent& p_cEvent);
  virtual void OnDuplicateNodes(wxCommandEvent& p_cEvent);
  // The net tools (KR_MDI_ViewTools.cpp): "Sort Nodes" and "Check a net" on the view's net.
  void OnSortNodes(wxCommandEvent& p_cEvent);
  void OnCheckNet(wxCommandEvent& p_cEvent);
  // "Convert To" for the selected nodes; shown only when there is something to convert.
  void OnConvert(wxCommandEvent& p_cEvent);
  // Shows (or raises) the search dialog of the view's net, made once per net document and
  // kept hidden between searches.
  void OnSearchId(wxCommandEvent& p_cEvent);
  // The search dialog of the view's net, made on the first call; null without a net.
  KR_DLG_SearchId* GetSearchIdDialog();
  // A renamed net's search dialog, if it has one, takes the new name ("name.ext: ") as its
  // title prefix.
  static void RenameSearchIdDialog(KR_MDI_Doc* p_pcDoc, const wxString& p_sName);
  void OnZoom(wxCommandEvent& p_cEvent);
  void OnRefresh(wxCommandEvent& p_cEvent);
  // Renumbers the id attributes without gaps, marks the net modified when an id changed and
  // repaints.
  void OnSqueeze(wxCommandEvent& p_cEvent);
  void OnCoarse(wxCommandEvent& p_cEvent);
  // The "Transform Graphics" dialog over the selection (nodes and metadata, then the edges
  // with both ends selected) about the centre of its bounding box; the selection is redrawn
  // whatever the answer.
  void OnTransformShapes(wxCommandEvent& p_cEvent);
  // The "Net Informations" dialog of the view's net.
  void OnNetInformations(wxCommandEvent& p_cEvent);
  void OnFlatten(wxCommandEvent& p_cEvent);
  // The property dialog of the selected nodes, edges and metadata (KR_MDI_ViewProperties.cpp):
  // a notebook for one, a treebook for several.
  void OnEditProperties(wxCommandEvent& p_cEvent);
  // Edits the graphics' elements in the property dialog. When the dialog wrote values (OK or
  // Apply) the elements are updated, and the document is marked modified when they differ from
  // what they were. False for no graphics.
  bool DoEditProperties(std::list<KR_Graphic*>* p_plGraphics, bool p_bTreebook);
  // The property dialog of the selected elements of the class chosen in the graph tree.
  void OnEditPropertiesClass(wxCommandEvent& p_cEvent);
  // Keeps the selected graphics of that element class selected, deselects the others and edits
  // the kept ones in a treebook dialog. False without canvas, document or class name, or when
  // nothing of the class is selected.
  bool DoEditPropertiesClass(const wxString& p_sClass);
  // Disables the view's commands while the token game or a simulation runs, and those whose
  // dialogs Korvel does not have yet.
  void OnUpdateUI(wxUpdateUIEvent& p_cEvent);

  // The document whose command processor records this view's edits: the net document that
  // holds the graph; null without one.
  KR_MDI_Doc* GetNetDocument() const;
  // Layout (Ctrl+L): the "Layout Properties" dialog for the view's net document.
  void OnLayout(wxCommandEvent& p_cEvent);

  // --- analyses and tools (KR_MDI_ViewAnalysis.cpp) ----------------------------------------
  // The simulation dialog of the net's class, shown modeless; a class whose dialog this version
  // does not have gets one log line. Exceptions are logged, never passed on.
  void OnStartSimulation(wxCommandEvent& p_cEvent);
  void OnStartDirSimulation(wxCommandEvent& p_cEvent);
  // p_nKind is a KR_MDI_SimulationDialogs::Kind. True when a dialog was shown.
  bool OpenSimulationDialog(int p_nKind);
  // Whether the command can do something for this net's class.
  bool HasSimulationDialog(int p_nKind) const;
  // The net of this window plays its token game or has a simulation window open: its editing
  // commands wait. Another net's game or simulation window does not count.
  bool IsNetBusy() const;
  void OnToggleAnim(wxCommandEvent& p_cEvent);
  // Switches the token game of this window's net on or off; that net becomes the current one.
  // False without a document.
  bool DoToggleAnim(bool p_bOn);
  // Marks the edges whose multiplicity names a place (whole names only: P1 is not in P10*2).
  void OnToggleMarking(wxCommandEvent& p_cEvent);
  // On: the edges naming one of the places are drawn red, their own colours kept; off: every
  // edge marked before gets its own colours back.
  void ColorEdges(KR_DS_Graph* p_pcGraph, std::list<wxString>& p_lNames, bool p_bOn);
  // Whether the text holds the name as a whole identifier.
  static bool MentionsName(const wxString& p_sText, const wxString& p_sName);
  // Asks for a node-set file and, once it is read, raises the net's node-set browser, or
  // shows it.
  void OnLoadInvariantFile(wxCommandEvent& p_cEvent);
  // "General Informations...": the property dialog of the net's "General" metadata.
  void OnMDEditGeneral(wxCommandEvent& p_cEvent);
  // "Show Attributes...": the net's "Show attributes" dialog.
  void OnEditGlobalOptions(wxCommandEvent& p_cEvent);
  // "Reduction": raises the net's "Reduction Rules" dialog, or shows it.
  void OnReduceFTree(wxCommandEvent& p_cEvent);
  // "Use de Morgan": rewrites the net's fault tree into a new document.
  void OnTransformFTree(wxCommandEvent& p_cEvent);

 private:
  // Submits an edit command over the graphics to the net document's processor.
  void SubmitEdit(int p_nType, std::list<KR_Graphic*>& p_lGraphics, const wxString& p_sName);
  KR_DS_Graph* GetGraph() const;
  // The name of the node, edge or metadata class chosen in the graph tree; empty otherwise.
  wxString GetEditClassName() const;

  wxDECLARE_DYNAMIC_CLASS(KR_MDI_View);
  wxDECLARE_EVENT_TABLE();
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  KR_GUI_Childframe* m_pcChildframe = nullptr;
  unsigned m_nNetnumber = 0;

  // The colours the marked edges had before ColorEdges drew them red.
  struct SavedColours {
    const wxBrush* m_pcBrush;
    const wxPen* m_pcPen;
    bool m_bBrushSet;
    bool m_bPenSet;
  };
  std::map<KR_Graphic*, SavedColours> m_mMarkedEdges;
};
