// The preparation of a coloured continuous or hybrid net for direct simulation at the coloured
// level: one simulation variable per coloured place and one rate per coloured transition, with
// no unfolding. Start reads the net it was made for once and records place names with their
// initial value per colour, the place guard names, transition names with their rate-function
// texts, one result column per coloured node, and the arcs by class. The weight of an arc for
// the simulator comes from text heuristics over arc expressions and guards (GetArcweightwithSize).
// Nodes, edges and node classes belong to the graph; the object owns its lists.
#pragma once
#include <wx/string.h>

#include <map>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"


class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_Nodeclass;

class KR_DS_ColPN_Coloring : public KR_Error {
 public:
  // Colours this graph, whichever document is current when Start runs.
  explicit KR_DS_ColPN_Coloring(KR_DS_Graph* p_pcGraph);
  KR_DS_ColPN_Coloring(const KR_DS_ColPN_Coloring&) = delete;
  KR_DS_ColPN_Coloring& operator=(const KR_DS_ColPN_Coloring&) = delete;

  KR_DS_Graph* GetGraph() const { return m_pcGraph; }

  // Runs Start.
  bool Coloring() { return Start(); }
  // The syntax check, the declarations, the transition, place and arc passes and the size
  // report. False with the reason as the last error (and logged) when any step fails; the
  // lists are then empty, never a part of the net.
  bool Start();
  // The declarations alone; false (reported) when they do not load.
  bool Initialize();
  // The three passes in the order of Start; false at the first that fails.
  bool LoadColoredNet();
  // The passes. Each returns false with the reason as the last error at the first element it
  // cannot take: a transition without a guard or rate-function table, a place without colour
  // set, with an unknown or empty one, an arc without an expression table.
  bool AssignTransInfo();
  bool AssignplacesInfo();
  bool AssignArcInfo();
  // The rate-function text of a continuous transition: a MassAction rate becomes its argument
  // times every pre-place, raised to the arc's multiplicity where that is not 1.
  wxString ColTransitionsRatfn(KR_DS_Node* p_pcTransition);
  // Source name, " -> ", target name.
  static wxString GetEdgeName(KR_DS_Edge* p_pcEdge);
  // The size of the coloured net as the report writes it, counts grouped by threes.
  wxString ColoredNetSizeText() const;
  // Logs ColoredNetSizeText.
  void ReportColoringNet();
  // The transition node classes the graph has, appended to m_vTransNodeclasses. True.
  bool GetColTransitions();
  // "Arcs Information \n" and a line "name:expression" per standard arc; kept and returned.
  wxString ArcsInformation();
  // "Transitions with Guards \n" and a line "name: guard" per continuous transition.
  wxString TranswithGuards();
  // Empties every list, map and text and zeroes the counts. True.
  bool ClearColoredNet();

  // Heuristics over the texts of arc expressions and guards; nothing is parsed.
  // The variable of an arc: "dot", else the text after the last "-", else after the last
  // grave accent, else the whole expression.
  wxString GetArcVariable(KR_DS_Edge* p_pcEdge);
  // The multiplicity of an arc: "2" for any "++", "1" without a grave accent, else the text
  // before the first one.
  wxString GetEdgeWeight(KR_DS_Edge* p_pcEdge);
  // The place name with the colours, or the colour set, that an adjacent guard lets take part:
  // from the place's output arcs (the last decides), from its input arcs when that is empty.
  // Empty for a place without arcs.
  wxString GuardeffectonPlaceName(KR_DS_Node* p_pcPlace);
  wxString GuardeffectonprePlaceName(KR_DS_Node* p_pcPlace);
  wxString GuardeffectonpostPlaceName(KR_DS_Node* p_pcPlace);
  // The colour part of a place that is an input (pre) or output (post) of the transition, given
  // the place's variable on the arc, its colour count, colours and colour-set name.
  wxString GuardParsingprePlace(KR_DS_Node* p_pcTransition, const wxString& p_sArcVariable, long p_nColorCount,
                                const std::vector<wxString>& p_vColors, const wxString& p_sColorSetName);
  wxString GuardParsingpostPlace(KR_DS_Node* p_pcTransition, const wxString& p_sArcVariable, long p_nColorCount,
                                 const std::vector<wxString>& p_vColors, const wxString& p_sColorSetName);
  // The weight text of an arc for the direct simulator: its multiplicity times a number of
  // colours the guard lets through. Reads the declarations anew.
  wxString GetArcweightwithSize(KR_DS_Node* p_pcSource, KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcTarget) {
    return evaluateGuardontheArc(p_pcSource, p_pcEdge, p_pcTarget);
  }
  wxString evaluateGuardontheArc(KR_DS_Node* p_pcSource, KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcTarget);
  // Arc from transition to place, and from place to transition; the prefix is the
  // multiplicity and "*", or empty for multiplicity 1.
  wxString evaluateGuardonthepostArc(KR_DS_Node* p_pcTransition, KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcPlace,
                                     const wxString& p_sPrefix);
  wxString evaluateGuardonthepreArc(KR_DS_Node* p_pcPlace, KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcTransition,
                                    const wxString& p_sPrefix);

  // What the direct simulation reads after a successful Start.
  std::vector<wxString> m_msColorSetNames;       // colour set of each continuous place
  std::vector<wxString> m_msColoredPlaceNames;   // continuous places, then discrete ones
  std::vector<wxString> m_msColPlaceGuardNames;  // parallel to m_msColoredPlaceNames
  std::vector<double> m_adColPlaceMarking;       // initial value per colour of each continuous place
  std::vector<KR_DS_Nodeclass*> m_vTransNodeclasses;
  std::vector<wxString> m_msColoredTransNames;      // continuous transitions, then discrete ones
  std::vector<wxString> m_msColTransRateFunctions;  // parallel to m_msColoredTransNames
  std::map<long, KR_CPN_ColCountInterval> m_mnColPlaceIntervals;  // place i -> (i, i)
  std::map<long, KR_CPN_ColCountInterval> m_mnColTransIntervals;  // continuous transition i -> (i, i)
  std::vector<KR_DS_Edge*> m_vStandardArcs;
  std::vector<wxString> m_msStandardArcExpressions;
  std::vector<wxString> m_msColTransGuards;  // guard of each continuous transition
  std::vector<wxString> m_msStandardArcNames;
  std::vector<wxString> m_msReadArcNames;
  std::vector<wxString> m_msInhibitorArcNames;
  std::vector<wxString> m_msModifierArcNames;
  wxString m_sArcsInformation;
  wxString m_sTransWithGuards;
  std::vector<wxString> m_msPlaceNames;  // place "_" colour, place after place
  std::vector<long> m_anColPlaceColorCounts;  // colours of each place, parallel to m_msColoredPlaceNames
  std::vector<KR_DS_Node*> m_vColPlaceNodes;
  long m_nColoredPlaceCount = 0;
  long m_nColoredTransCount = 0;
  long m_nStandardArcCount = 0;
  long m_nReadArcCount = 0;
  long m_nInhibitorArcCount = 0;
  long m_nModifierArcCount = 0;

 private:
  // The colour-set name of a place and its colours in the registry (none when unknown).
  void PlaceColors(KR_DS_Node* p_pcPlace, wxString& p_rsColorSet, std::vector<wxString>& p_rvColors);
  // The colours c for which the guard contains variable "=" c, joined by ",".
  static wxString GuardColors(const wxString& p_sGuard, const wxString& p_sVariable,
                              const std::vector<wxString>& p_vColors);
  // The guard name of a place from its output arcs or from its input arcs (the last decides).
  wxString GuardNameFromArcs(KR_DS_Node* p_pcPlace, bool p_bOutputArcs);
  // Whether the guard is exactly "variable = other" (either way round), the other being the
  // variable of the arc; the result is then the other place's set when that has fewer colours,
  // else the place's own set.
  bool EquatedSet(const wxString& p_sGuard, const wxString& p_sVariable, KR_DS_Edge* p_pcArc,
                  KR_DS_Node* p_pcOtherPlace, long p_nColorCount, const wxString& p_sColorSetName,
                  wxString& p_rsResult);
  // The colours c, in the set's order, for which the guard contains variable "=" c.
  static std::vector<wxString> NamedColors(const wxString& p_sGuard, const wxString& p_sVariable,
                                           const std::vector<wxString>& p_vColors);
  // The weight of an arc judged by the guard and the first arc on the transition's other side
  // (its variable and the colours of its place); p_sOwnMark is the text that keeps the arc's
  // own variable out of the plain colour count ("+" for output arcs, "++" for input arcs).
  wxString WeightAcross(const wxString& p_sGuard, KR_DS_Edge* p_pcEdge, const wxString& p_sOwnMark,
                        KR_DS_Edge* p_pcAcross, KR_DS_Node* p_pcAcrossPlace, const wxString& p_sPrefix);
  // One place of either class into the lists; false with the reason stored.
  bool AssignPlace(KR_DS_Node* p_pcPlace, bool p_bContinuous);
  // The initial marking of a continuous place; 0 with a log line when it has none.
  double PlaceMarking(KR_DS_Node* p_pcPlace, const wxString& p_sName);
  // Stores and logs the reason of a failure; false.
  bool Fail(const wxString& p_sText);

  KR_DS_Graph* m_pcGraph;
  KR_CPN_ColorSetClass m_cColorSetClass;
  KR_CPN_ValueAssign m_cValueAssign;
};
