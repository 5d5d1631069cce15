// What the direct coloured simulation keeps of its colouring: the coloured places with their
// colours, colour sets and place labels, the coloured transitions with their rate functions,
// the result column of each coloured node, and the folding of the solver's columns into one
// value per coloured node. The solver integrates one state per coloured place that stands for
// each of its colours alike, so the value of a coloured place is its column times its number
// of colours: what the places of its unfolding hold together. The object owns its colouring.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/KR_DS_ColPN_Coloring.h"
#include "kr_ds/extensions/colpn/KR_DS_ColoredPNSimulation.h"

class KR_DS_ColoredPNDirSimulation {
 public:
  // Takes the colouring (owned from now on) and copies its tables.
  explicit KR_DS_ColoredPNDirSimulation(KR_DS_ColPN_Coloring* p_pcColoring);
  virtual ~KR_DS_ColoredPNDirSimulation();
  KR_DS_ColoredPNDirSimulation(const KR_DS_ColoredPNDirSimulation&) = delete;
  KR_DS_ColoredPNDirSimulation& operator=(const KR_DS_ColoredPNDirSimulation&) = delete;

  // Empties every table and copies them from the colouring; without one logs
  // "unexpected error, cannot locate the Colored Net" and is false.
  virtual bool LoadColoringData();
  // One column per coloured place, in the order of the coloured names: at every row the sum of
  // its columns, each counted once per colour it stands for.
  virtual void GetColPlaceResults(const KR_CPN_ResultMatrix& p_vvResults, KR_CPN_ResultMatrix& p_vvColored);
  // One column per coloured transition: the sum of its columns.
  virtual void GetColTransResults(const KR_CPN_ResultMatrix& p_vvResults, KR_CPN_ResultMatrix& p_vvColored);
  // Prepares a new colouring of the same net (the value sets chosen now) and, only when that
  // succeeds, puts it in place of the old one and copies its tables. On failure the old
  // colouring and every table stay and the reason is returned in *p_psReason.
  bool PrepareColoringAnew(wxString* p_psReason = nullptr);

  // Colours the colouring's net under the value sets chosen now: the places' markings are first
  // summed from their active marking sets, then the colouring is prepared. False, with the
  // reason as the colouring's last error, when it cannot be.
  static bool ColourNet(KR_DS_ColPN_Coloring& p_rcColoring);

  KR_DS_ColPN_Coloring* GetColoring() const { return m_pcColoring.get(); }
  // The label of a coloured place for its own (solver) column: the place name with the colours
  // its guards let take part, or the plain name when no guard names any.
  wxString PlaceLabel(size_t p_nPlace) const;

 protected:
  std::unique_ptr<KR_DS_ColPN_Coloring> m_pcColoring;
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
};
