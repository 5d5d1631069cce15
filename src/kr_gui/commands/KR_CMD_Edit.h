// The undoable delete, hide and unhide of a list of graphics. A graphic is worked on alone
// while its element keeps other graphics; otherwise (or with the "all" types) the whole
// element goes, taking along the edges of a node, the border copies at coarse subnets and
// the whole subnet of a coarse node.
//
// Ownership: after a delete or hide the command owns the holding graph, which holds every
// element deleted or hidden whole, and the graphics it removed one by one; a successful undo
// hands both back to the net. Everything else it lists belongs to the net and is looked up
// again before it is touched, since the net may have changed outside the command history.
#pragma once
#include <wx/cmdproc.h>

#include <functional>
#include <list>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "kr_ds/KR_Data.h"
#include "kr_gui/commands/KR_CMD_GraphicRef.h"

class KR_DS_Coarse;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_MDI_Doc;

class KR_CMD_Edit : public wxCommand {
 public:
  enum {
    KR_EDIT_COPY = 1,
    KR_EDIT_CUT = 2,
    KR_EDIT_PASTE = 3,
    KR_EDIT_DELETE = 4,
    KR_EDIT_DELETE_ALL = 5,
    KR_EDIT_HIDE = 6,
    KR_EDIT_HIDE_ALL = 7,
    KR_EDIT_UNHIDE = 8,
    KR_EDIT_UNHIDE_ALL = 9
  };

  // Works on the net of the first node, edge or metadata graphic of the list (graphics of
  // other nets and of other kinds are left out); nodes and metadata go first, edges last.
  KR_CMD_Edit(int p_nType, const std::list<KR_Graphic*>* p_plGraphics, const wxString& p_sName);
  KR_CMD_Edit(int p_nType, KR_Graphic* p_pcGraphic, const wxString& p_sName);
  ~KR_CMD_Edit() override;

  // Copy, cut and paste only log; unhide is carried out but reports false, so that the
  // command processor does not keep it. A delete that changes the net marks its document
  // modified, an undo of it too; one that finds nothing to do leaves the mark alone. A save
  // writes hidden elements where they stand, so hide, unhide and their undo leave the mark.
  bool Do() override;
  bool Undo() override;

  bool DoDelete(bool p_bWholeElements);
  bool DoHide(bool p_bWholeElements);
  bool DoUnHide(bool p_bWholeElements);
  bool UndoDelete();
  bool UndoHide();
  bool UndoUnHide();

  // Lists the graphics of the edges still in the net (only those at the node graphic when
  // one is given), with the inner parts and border copies of border-crossing edges.
  void AppendEdges(const std::list<KR_DS_Edge*>* p_plEdges, KR_Graphic* p_pcNodeGraphic);
  // Lists the node and edge graphics of the coarse node's subnet.
  void AppendCoarse(KR_DS_Coarse* p_pcCoarse);
  void CleanUpCoarseNodes();
  // Whether the net's edge class of the edge's class lists this very edge.
  bool EdgeInGraph(KR_DS_Edge* p_pcEdge);
  // Lists the hidden edge graphics attached to the graphic (to every graphic of the element).
  void AppendHiddenEdges(KR_Graphic* p_pcGraphic);
  void AppendHiddenEdges(KR_Data* p_pcElement);
  // Takes the graphic (every graphic of the element) off its canvas, children included.
  void RemoveGraphicFromCanvas(KR_Graphic* p_pcGraphic);
  void RemoveGraphicsFromCanvas(KR_Data* p_pcElement);

  // Runs p_fWrite with every element that a hide keeps out of the net back in its class's list
  // where it stood, so that a save writes the net whole, in its order and with its numbers;
  // afterwards they are out again. Nothing on the canvas changes. p_fWrite's result.
  static bool WithHiddenElements(KR_DS_Graph* p_pcNet, const std::function<bool()>& p_fWrite);

  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  KR_DS_Graph* GetHoldingGraph() const { return m_pcHoldingGraph; }
  const std::list<KR_Graphic*>& GetGraphics() const { return m_lGraphics; }
  int GetType() const { return m_nType; }

 private:
  // Lists a node, edge or metadata graphic of the command's net (the first one fixes the net).
  void Take(KR_Graphic* p_pcGraphic);
  void Append(KR_Graphic* p_pcGraphic, bool p_bFront = false);
  // Detaches a removed edge graphic's line from its end shapes, listing a border copy that
  // this leaves without edges.
  void RemoveLine(KR_Graphic* p_pcGraphic);
  bool Listed(KR_Graphic* p_pcGraphic) const { return m_sListed.count(p_pcGraphic) != 0; }
  // The listed graphics that still live (the net may have changed since they were listed).
  void DropVanishedGraphics();
  // A new holding graph; false without a net or when its definition cannot be copied.
  bool MakeHoldingGraph();
  // Moves the element into the holding graph (edges leave their nodes' lists but keep their
  // ends; a node takes its edges and subnet along). The class lists are changed once for all
  // by FinishMoving, which keeps where each element stood.
  void MoveToHolding(KR_Data* p_pcElement);
  void FinishMoving();
  // Whether the element has left the net for this command's holding graph.
  bool Held(KR_Data* p_pcElement) const;
  // Puts the elements that came back into the net where they stood in their classes' lists.
  void PutBack(const std::unordered_set<KR_Data*>& p_sBack);
  // The graphics that go with a node or edge graphic treated alone.
  void AppendCompanions(KR_Graphic* p_pcGraphic);
  // Moves the holding graph's elements back, nodes first; with p_bUnhide they are unhidden
  // too. False at the first element that the net class refuses.
  bool RestoreHolding(bool p_bUnhide);
  bool RestoreElement(KR_Data* p_pcElement, bool p_bUnhide, const std::set<KR_Data*>& p_sLive);
  // Gives the removed graphics back to their elements and attributes; graphics whose owner
  // is gone are freed.
  void RestoreRemovedGraphics();
  void DeleteRemovedGraphics();
  // Puts the edge back into the net and into its ends' edge lists, with its lines attached.
  void ReturnEdge(KR_DS_Edge* p_pcEdge);
  // Frees the holding graph with whatever it still holds.
  void ReleaseHolding();
  // The net of each holding graph, so that graphics of elements held there (hidden elements
  // stay on the canvas) still lead to their own net.
  static std::map<KR_DS_Graph*, KR_DS_Graph*>& HoldingNets();
  // The holding graphs of hides: what they hold is still part of the net's file.
  static std::set<KR_DS_Graph*>& HidingGraphs();
  // The net of the graphic's element, also for an element held by a command.
  static KR_DS_Graph* NetOf(KR_Graphic* p_pcGraphic);
  // Attaches an edge graphic's line between its end shapes again.
  static void AttachLine(KR_Graphic* p_pcGraphic);
  std::set<KR_Data*> LiveElements();
  // Redraws the net's document; true when one holds the net.
  KR_MDI_Doc* Document();
  void RedrawDocument();
  // Marks the net's document modified.
  void MarkDocument();

  KR_DS_Graph* m_pcGraph = nullptr;
  KR_DS_Graph* m_pcHoldingGraph = nullptr;
  std::list<KR_DS_Coarse*> m_lCoarse;
  std::map<KR_Graphic*, KR_Data*> m_mRemovedGraphics;
  // The graphic parent of each removed attribute graphic.
  std::map<KR_Graphic*, KR_Graphic*> m_mRemovedParents;
  std::list<KR_Graphic*> m_lGraphics;
  std::set<KR_Graphic*> m_sListed;
  std::map<KR_Graphic*, KR_CMD_GraphicRef> m_mRefs;
  // The elements moving into the holding graph during a step, in the order they go.
  std::vector<KR_Data*> m_vMoving;
  std::unordered_set<KR_Data*> m_sMoving;
  // Graphics hidden one by one, with their children, so that undo shows them again.
  std::list<KR_CMD_GraphicRef> m_lHiddenGraphics;
  int m_nType;
  // Whether the last Do changed the net (its undo then changes it back): a delete and its undo
  // mark the document modified only then. Hiding and showing change nothing that is saved.
  bool m_bChanged = false;
};
