// Rewrites the open coloured net in place. Twin nets: the twins of a coloured stochastic net
// are folded onto one colour set; every place becomes logical with a copy below the net, where
// an exchange transition takes a token of colour x and puts back one of the successor colour;
// the exchange transitions read a fusion place that a scheduled transition feeds, and the
// exchange machinery is folded into one coarse place. Colourise: the colour set and variable
// are declared, the selected places get the colour set and the selected arcs the variable.
//
// One generator serves one command; graph, canvas, document and view are not owned. The steps
// that need the view (settings dialog, selection, coarsening) live on the window floor, the
// rest here. Every element made goes into the top-level net (net 1), whatever the hierarchy.
// Every arc at a transition of any kind gets the variable, guards are cleared and each
// transition keeps one rate for every binding, so the rewritten net passes its check; the new
// nodes of the top-level net are placed where nothing else is drawn.
#pragma once
#include <wx/string.h>

#include <list>
#include <vector>

class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;
class KR_GUI_Canvas;
class KR_Graphic;
class KR_MDI_Doc;
class KR_MDI_View;

// What the settings dialog asks for.
struct KR_CPN_TwinNetSettings {
  wxString m_sColorSetName = wxT("CS");
  wxString m_sColorSetType;
  wxString m_sColors = wxT("a-b");
  wxString m_sVariableName = wxT("x");
  wxString m_sFusionPlace = wxT("Fusion");
  wxString m_sScheduledTransition = wxT("Schedule");
  wxString m_sCoarsePlace = wxT("Exchange");
  wxString m_sPlacePrefix;
  wxString m_sTransitionPrefix;
  wxString m_sParameterName = wxT("k");
  wxString m_sParameterValue;
  bool m_bSideConditions = false;
};

class KR_CPN_GenTwinNet {
 public:
  // An area of the canvas.
  struct Box {
    double m_nX1, m_nY1, m_nX2, m_nY2;
  };

  KR_CPN_GenTwinNet() = default;

  // The commands with their dialogs and messages (window floor); true when the net changed as
  // asked. HasChanged tells whether anything changed on a false result.
  bool GenerateTwinNet(KR_DS_Graph* p_pcGraph, KR_GUI_Canvas* p_pcCanvas, KR_MDI_Doc* p_pcDoc,
                       KR_MDI_View* p_pcView);
  bool GenerateAnyNet(KR_DS_Graph* p_pcGraph, KR_MDI_View* p_pcView);

  // The entry checks of the twin-net command, with their messages: a place, a transition and
  // an arc to start from, the classes the machinery needs, places of distinct names and every
  // attribute the run writes.
  bool CanGenerate(KR_DS_Graph* p_pcGraph);
  // The first attribute that the run would need and not find, on the places, the arcs at the
  // transitions or the new elements' prototypes ("Place \"p\" has no \"Logic\""); empty when
  // nothing is missing. Needs the classes that CanGenerate checks.
  wxString MissingAttribute() const;
  // The same for colourising: the colour set of the selected places, the inscription of the
  // selected arcs.
  wxString MissingInSelection() const;
  // Every name the run will give a new element is checked against the names of the net's
  // nodes and against each other; a clash is reported and nothing changes.
  bool CheckNames();
  void SetSettings(const KR_CPN_TwinNetSettings& p_rSettings) { m_cSettings = p_rSettings; }
  const KR_CPN_TwinNetSettings& GetSettings() const { return m_cSettings; }
  void SetCanvas(KR_GUI_Canvas* p_pcCanvas) { m_pcCanvas = p_pcCanvas; }

  // The largest Y of the place graphics, and what is drawn in the top-level net.
  void GetNetSize();
  // Replaces the colour sets by Dot and the new set, the variables by the new variable.
  bool GenerateColorSets();
  // Twin nets: the compound and alias colour sets go with the sets they were built on, and so
  // do the functions over them.
  bool ReplaceOtherDeclarations();
  // The whole rewriting: BuildNewNet, the coarse place (window floor), FinishNewNet and the
  // parameter.
  bool GenerateNewNet();
  // Side conditions, inscriptions, logical places, their exchange transitions and the fusion
  // place under them with its read arcs. Fills the lists to coarsen.
  bool BuildNewNet();
  // Once the machinery is folded: the places' copies beside their exchange transitions with
  // the arcs x and +x, the fusion place's graphic at (300, 75) and the scheduled transition.
  bool FinishNewNet();
  // The rate parameter at (600, 75).
  bool AddParameter();
  // Colourise: the selected places and arcs.
  bool GenerateAnyColorNet();
  // Folds the machinery into the coarse place (window floor).
  void OnCoarse(std::list<KR_Graphic*>& p_lNodes, std::list<KR_Graphic*>& p_lArcs);
  bool DoCoarse(std::list<KR_Graphic*>& p_lGraphics);
  void GetSelectedNodes(KR_MDI_View* p_pcView);

  bool HasChanged() const { return m_bChanged; }
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }
  std::list<KR_DS_Node*>& SelectedPlaces() { return m_lSelectedPlaces; }
  std::list<KR_DS_Node*>& SelectedTransitions() { return m_lSelectedTransitions; }
  std::list<KR_DS_Edge*>& SelectedArcs() { return m_lSelectedArcs; }

 private:
  // Clears the guards of the transition and leaves one rate (weight, delay, period) that holds
  // for every binding.
  void RewriteTransition(KR_DS_Node* p_pcTransition);
  // What is drawn in the top-level net: every shown node, metadata and label.
  void CollectDrawn();
  // Whether a new node with its name fits at the point without touching anything drawn.
  bool IsFree(double p_nX, double p_nY) const;
  // A row below everything drawn.
  double FreeRowBelow() const;
  // A machinery the view did not fold stays below the net: the row goes below it.
  void KeepRowClear();
  // Sets the arc's main inscription; false (logged) when it has none.
  bool SetExpression(KR_DS_Edge* p_pcEdge, const wxString& p_sText);
  // A new node of the class in net 1, named, with its first graphic at (x, y) in the graphic
  // state of the model graphic (when given); null when the class refuses.
  KR_DS_Node* NewNode(const wxString& p_sClass, const wxString& p_sName, double p_nX, double p_nY,
                      KR_Graphic* p_pcModel);
  // A new arc of the class in net 1 between the graphics, inscribed and shown; its graphic.
  KR_Graphic* NewArc(const wxString& p_sClass, KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo,
                     const wxString& p_sInscription);
  // A place becomes logical, unmarked, of the colour set; false (logged) when it lacks one of
  // the attributes.
  bool MakeColoured(KR_DS_Node* p_pcPlace, const wxString& p_sColorSet, bool p_bLogical);
  void Show(KR_DS_Node* p_pcNode);

  KR_DS_Graph* m_pcGraph = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_MDI_View* m_pcView = nullptr;
  KR_CPN_TwinNetSettings m_cSettings;
  double m_nOffset = 100.0;
  double m_nLowestY = 0.0;
  std::vector<Box> m_vDrawn;
  // The row of the scheduled transition, the fusion place it feeds, the coarse place and the
  // parameter.
  double m_nRowY = 75.0;
  std::list<KR_Graphic*> m_lNodesToCoarse;
  std::list<KR_Graphic*> m_lArcsToCoarse;
  std::vector<KR_DS_Node*> m_vExchange;
  std::vector<KR_DS_Node*> m_vExchangePlaces;  // the place of each exchange transition
  KR_DS_Node* m_pcFusion = nullptr;
  std::list<KR_DS_Node*> m_lSelectedPlaces;
  std::list<KR_DS_Node*> m_lSelectedTransitions;
  std::list<KR_DS_Edge*> m_lSelectedArcs;
  bool m_bChanged = false;
};
