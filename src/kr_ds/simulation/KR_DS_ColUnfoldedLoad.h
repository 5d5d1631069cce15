// The loading steps the three loaders of unfolded coloured nets share: the parameters of a
// coloured net (its whole-number constants, then its parameter nodes), the arc codes of the
// edge classes, the transitions of the unfolding with their rate functions, the arcs of the
// unfolding by position with a constant or a text weight, and the fixed flags of the unfolded
// places.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <vector>

struct KR_DS_UnfoldedNet;
class KR_DS_Graph;
class KR_DS_SimulatorLoad;

class KR_DS_ColUnfoldedLoad {
 public:
  // The rows of the first "Constant Class" element's "ConstantList" whose type is exactly "int"
  // (name, value read as a real), then every "Parameter" node with the value of its active
  // "ParameterList" row. A cell that is no number counts as 0, so names and values stay parallel.
  static void Parameters(KR_DS_Graph* p_pcGraph, std::vector<wxString>* p_pasNames, std::vector<double>* p_padValues);
  // Hands the names, then the values to the target; the values by name into *p_pmValues.
  static void LoadParameters(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad* p_pcTarget,
                             std::map<wxString, double>* p_pmValues);
  // "Edge" 2, "Read Edge" 3, "Equal Edge" 4, "Inhibitor Edge" 5, "Modifier Edge" 6, "Reset Edge"
  // 7; any other class 8, after the error "Unknown connection type," and the name.
  static int ConnectionType(const wxString& p_sEdgeClass);
  // True, with the number, when the whole text is a real number.
  static bool IsConstantArcWeight(const wxString& p_sWeight, double& p_rdValue);
  // Clears the transitions, then hands over the count and every named transition with the rate
  // function at its position (empty past the unfolding's list, or without one) and the kind the
  // loader gives the node class at its position (the empty class past the unfolding's list).
  static void Transitions(const KR_DS_UnfoldedNet* p_pcUnfolding, const std::vector<wxString>& p_asNames,
                          KR_DS_SimulatorLoad* p_pcTarget,
                          const std::function<int(const wxString& p_sNodeClass)>& p_fKind);
  // Clears the input and output arcs, then hands over every input arc (with its code) and every
  // output arc of the unfolding by the positions of its transition and place.
  static void Connections(const KR_DS_UnfoldedNet* p_pcUnfolding, KR_DS_SimulatorLoad* p_pcTarget);
  // The unfolded place and transition names by position and the maps from name to position.
  static void Names(const KR_DS_UnfoldedNet* p_pcUnfolding, std::vector<wxString>& p_rasPlaces,
                    std::map<wxString, unsigned long>& p_rmPlaces, std::vector<wxString>& p_rasTransitions,
                    std::map<wxString, unsigned long>& p_rmTransitions);
  // One flag per unfolded place, at the place's own position: the "Fixed" flag of its coloured
  // place, of the discrete places, and of the continuous places too where p_bContinuous. Isolated
  // instances have no position and give no flag. The flags come from the instances' records,
  // which are read only when a node of the unfolded net is fixed: on any other net every flag is
  // clear and the loading reads nothing but the tables by position.
  static void FixedFlags(const KR_DS_UnfoldedNet* p_pcUnfolding, bool p_bContinuous, std::vector<bool>& p_rabFlags);
};
