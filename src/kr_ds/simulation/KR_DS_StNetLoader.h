// Hands a stochastic net to a simulator: places with names, initial markings and fixed flags,
// the four stochastic transition classes with their functions of the active value sets, and the
// six arc classes with their kinds and weights. Keeps the name lists and name-to-column maps the
// result views use. The coloured dialogs override the hooks.
#pragma once
#include <wx/string.h>

#include <map>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/simulation/KR_DS_SimulatorLoad.h"

class KR_DS_Graph;
class KR_DS_Edge;
class KR_DS_Node;
namespace krsim {
class Simulator;
}

class KR_DS_StNetLoader : public KR_Error {
 public:
  // Both are borrowed and must outlive the loader; the calls go to the simulator.
  KR_DS_StNetLoader(KR_DS_Graph* p_pcGraph, krsim::Simulator* p_pcSimulator);
  // The calls go to p_rcTarget instead (a recording one in tests), borrowed as well.
  KR_DS_StNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad& p_rcTarget);
  virtual ~KR_DS_StNetLoader() = default;

  // The constants and parameters as loaded for the run (name to value), for constant weights.
  void SetParameters(const std::map<wxString, double>& p_mValues) { m_mParameters = p_mValues; }

  // The places and the stochastic transitions' names, before the first start.
  virtual void LoadNetInformation();
  virtual void LoadPlaces();
  // Appends the places of one class behind p_rnCount; false when the class is missing.
  virtual bool LoadPlacesOfType(const wxString& p_sClass, unsigned long& p_rnCount);
  virtual void LoadTransitions();
  virtual void LoadConnections();
  virtual void LoadConnectionOfType(const wxString& p_sClass, int p_nArcType);
  // Hands every "LookupTable" node to the simulator (in place of the tables loaded before):
  // its name, the x and F(x) columns of its "MapList" and its "DefaultValue". A net class
  // without look-up tables clears them only.
  virtual void LoadLookupTables();
  // False when the last LoadConnections met an arc whose end is not a node: the simulator then
  // holds part of the net only. The error text names the arc class.
  bool IsComplete() const { return m_bComplete; }
  // The edge's "Multiplicity" text, "0.0" without one.
  virtual wxString GetEdgeWeight(KR_DS_Edge* p_pcEdge);
  // A number, or the name of a loaded constant or parameter: true with its value.
  bool IsConstantArcWeight(const wxString& p_sWeight, double& p_rdValue) const;
  // The text parsed and expanded through the net's functions and constants; unchanged when it
  // does not parse.
  wxString ExpandFunction(const wxString& p_sText) { return ExpandFunction(m_pcGraph, p_sText); }
  static wxString ExpandFunction(KR_DS_Graph* p_pcGraph, const wxString& p_sText);

  const std::vector<wxString>& GetPlaceNames() const { return m_asPlaceNames; }
  const std::map<wxString, unsigned long>& GetPlaceMap() const { return m_mPlaces; }
  const std::vector<wxString>& GetTransitionNames() const { return m_asTransitionNames; }
  const std::map<wxString, unsigned long>& GetTransitionMap() const { return m_mTransitions; }
  const std::vector<long>& GetInitialMarking() const { return m_anInitialMarking; }
  // Every constant the function registry knows, with its value as the active sets give it (a
  // plain value, or its function evaluated by its "Type" "int" or "double", else 0), to the
  // simulator; the loaded values also serve SetParameters.
  virtual void LoadParameters();
  // The net's constants and their values under the sets chosen now, in the net's order, read
  // from the net afresh. A constant without a definition is left out with a warning, so names
  // and values stay parallel; asked for every constant, it is passed with its active set's value
  // when that is a plain number, else 0 with an error line. An evaluated value is registered
  // again with every digit, so rate functions substituted later read what the simulator got.
  static void ConstantValues(KR_DS_Graph* p_pcGraph, std::vector<wxString>* p_pasNames,
                             std::vector<double>* p_padValues, bool p_bEveryConstant = false);

 protected:
  // A transition class in load order, its kind code and the text reported when it is missing.
  struct TransitionClass {
    wxString m_sName;
    int m_nKind;
    wxString m_sMissing;
  };
  virtual std::vector<TransitionClass> TransitionClasses() const;
  // Whether the transition carries a "Reversible" flag that is set.
  static bool IsReversible(KR_DS_Node* p_pcNode);
  // The function text of a transition of the class from the active row of its list; empty
  // when it has none.
  virtual wxString FunctionText(KR_DS_Node* p_pcNode, const wxString& p_sClass);

  // The edge classes LoadConnections loads, in order, with their arc kinds.
  struct EdgeClass {
    wxString m_sName;
    krsim::ArcTypes m_eType;
  };
  virtual std::vector<EdgeClass> EdgeClasses() const;
  // The names and name maps of the nodes of one place and one transition class, in class order.
  void CollectNames(const wxString& p_sPlaceClass, const wxString& p_sTransitionClass);

  KR_DS_Graph* m_pcGraph;
  // Null when the loader was made with a load target of its own.
  krsim::Simulator* m_pcSimulator;
  KR_DS_LibraryLoad m_cLibraryLoad;
  // Where the loading calls go: m_cLibraryLoad or the target given.
  KR_DS_SimulatorLoad* m_pcTarget;
  bool m_bComplete = true;
  std::map<wxString, double> m_mParameters;
  std::vector<wxString> m_asPlaceNames;
  std::map<wxString, unsigned long> m_mPlaces;
  std::vector<wxString> m_asTransitionNames;
  std::map<wxString, unsigned long> m_mTransitions;
  std::vector<long> m_anInitialMarking;
};
