// What the direct coloured simulation keeps of its colouring: the coloured places with their
// colours, colour sets and place labels, the coloured transitions with their rate functions,
// the result columns of each coloured node, and the folding of the solver's columns into one
// value per coloured node. The solver integrates one state per colour of every coloured place
// and one rate per binding of every coloured transition, each binding with the rate function
// its predicate chooses: the instances the built-in unfolding engine makes of the net, with no
// unfolding dialog and nothing written. The value of a coloured place is the sum of its
// colours' columns, and of the markings its isolated colours (no arc reaches them; the solver
// has no state for them) keep all along. The object owns its colouring and its instances.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"

class KR_DS_ColoredPNDirSimulation {
 public:
  // Takes the colouring and the instances of its net (both owned from now on; without
  // instances they are made here) and copies their tables.
  explicit KR_DS_ColoredPNDirSimulation(KR_DS_ColPN_Coloring* p_pcColoring,
                                        KR_DS_ColPN_Unfolding* p_pcInstances = nullptr);
  virtual ~KR_DS_ColoredPNDirSimulation();
  KR_DS_ColoredPNDirSimulation(const KR_DS_ColoredPNDirSimulation&) = delete;
  KR_DS_ColoredPNDirSimulation& operator=(const KR_DS_ColoredPNDirSimulation&) = delete;

  // Empties every table and copies them from the colouring; without one logs
  // "unexpected error, cannot locate the Colored Net" and is false.
  virtual bool LoadColoringData();
  // One column per coloured place, in the order of the coloured names: at every row the sum of
  // the columns of its colours and of the markings of its isolated colours.
  virtual void GetColPlaceResults(const KR_CPN_ResultMatrix& p_vvResults, KR_CPN_ResultMatrix& p_vvColored);
  // One column per coloured transition: the sum of its columns.
  virtual void GetColTransResults(const KR_CPN_ResultMatrix& p_vvResults, KR_CPN_ResultMatrix& p_vvColored);
  // Prepares a new colouring and new instances of the same net (the value sets chosen now)
  // and, only when both succeed, puts them in place of the old ones and copies their tables.
  // On failure the old ones and every table stay and the reason is returned in *p_psReason.
  bool PrepareColoringAnew(wxString* p_psReason = nullptr);

  // Colours the colouring's net under the value sets chosen now: the places' markings are first
  // summed from their active marking sets, then the colouring is prepared. False, with the
  // reason as the colouring's last error, when it cannot be.
  static bool ColourNet(KR_DS_ColPN_Coloring& p_rcColoring);
  // The instances of the net for the solver, made by the built-in engine; null, with the
  // reason in *p_psReason, when the net cannot be unfolded.
  static std::unique_ptr<KR_DS_ColPN_Unfolding> MakeInstances(KR_DS_Graph* p_pcGraph, wxString* p_psReason = nullptr);

  KR_DS_ColPN_Coloring* GetColoring() const { return m_pcColoring.get(); }
  // The instances the solver integrates; null when they could not be made.
  const KR_DS_UnfoldedNet* GetInstances() const;
  // The label of a coloured place: the place name with the colours its guards let take part,
  // or the plain name when no guard names any.
  wxString PlaceLabel(size_t p_nPlace) const;
  // The solver's columns of each coloured place (transition), by its number in the coloured
  // names; a node without instances has none.
  const std::map<long, KR_CPN_ColCountInterval>& PlaceIntervals() const { return m_mColPlace2Interval; }
  const std::map<long, KR_CPN_ColCountInterval>& TransitionIntervals() const { return m_mColTrans2Interval; }

 protected:
  // What the isolated colours of each coloured place hold under the marking set chosen now.
  std::vector<double> IsolatedMarkings() const;

  std::unique_ptr<KR_DS_ColPN_Coloring> m_pcColoring;
  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcInstances;
  std::vector<wxString> m_vsColPlaceGuardEffects;
  std::vector<wxString> m_vsColPlaceNames;
  std::vector<KR_DS_Node*> m_vpcColPlaceNodes;
  std::vector<wxString> m_vsColPlaceColorSets;
  std::vector<long> m_vnColPlaceColorCounts;
  std::vector<wxString> m_vsPlaceInstanceNames;
  std::map<long, KR_CPN_ColCountInterval> m_mColPlace2Interval;
  std::vector<wxString> m_vsColTransNames;
  std::map<long, KR_CPN_ColCountInterval> m_mColTrans2Interval;
  std::vector<wxString> m_vsColTransFunctions;
  std::vector<double> m_vdPlaceInstanceMarkings;
  // By coloured place: what its isolated colours hold under the marking set chosen now.
  std::vector<double> m_vdIsolatedMarkings;
};
