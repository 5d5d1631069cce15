// What the result dialogs of a simulation through unfolding keep of their unfolding: the names
// and positions of the unfolded places and transitions, the coloured nodes with the columns of
// their instances, and the folding of unfolded result columns into one column per coloured
// node (the sum of its instances). The object owns its unfolding holder.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/KR_DS_ColPN_Unfolding.h"

// Rows of results, one per output point.
typedef std::vector<std::vector<double>> KR_CPN_ResultMatrix;

class KR_DS_ColoredPNSimulation {
 public:
  // Takes the holder (owned from now on) and copies its tables.
  explicit KR_DS_ColoredPNSimulation(KR_DS_ColPN_Unfolding* p_pcUnfolding);
  virtual ~KR_DS_ColoredPNSimulation();
  KR_DS_ColoredPNSimulation(const KR_DS_ColoredPNSimulation&) = delete;
  KR_DS_ColoredPNSimulation& operator=(const KR_DS_ColoredPNSimulation&) = delete;

  // Empties every table and copies them from the holder; without one logs
  // "unexpected error, cannot locate the unfolding object" and is false.
  virtual bool LoadUnfoldingData();
  // One column per coloured place (transition), in the order of the coloured names: at every
  // row the sum of the columns of its instances. Columns outside a row add nothing.
  virtual void GetColPlaceResults(const KR_CPN_ResultMatrix& p_vvUnfolded, KR_CPN_ResultMatrix& p_vvColored);
  virtual void GetColTransResults(const KR_CPN_ResultMatrix& p_vvUnfolded, KR_CPN_ResultMatrix& p_vvColored);
  // Unfolds the holder's net again through the unfolding dialog with a new holder. Only when
  // that succeeds does the new holder replace the old one and the place tables follow it (the
  // transition tables follow with LoadUnfoldingData); otherwise the new holder is dropped and
  // the old holder and every table stay as they were. The result of the unfolding.
  bool LoadUnfoldedPlaces();

  // Sums the intervals' columns of every row into one column per coloured node.
  static void Fold(const KR_CPN_ResultMatrix& p_vvUnfolded, size_t p_nColored,
                   const std::map<long, KR_CPN_ColCountInterval>& p_mIntervals, KR_CPN_ResultMatrix& p_vvColored);

  KR_DS_ColPN_Unfolding* GetUnfolding() const { return m_pcUnfolding.get(); }

 protected:
  // The holder of a re-unfolding; the same kind as the first.
  virtual KR_DS_ColPN_Unfolding* NewUnfolding() const { return new KR_DS_ColPN_Unfolding; }
  void LoadPlaceTables();

  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcUnfolding;
  std::map<wxString, wxString> m_msPlacePos2Name;
  std::map<wxString, long> m_mPlaceName2Pos;
  std::vector<wxString> m_vsUnfoldedPlaceNames;
  std::vector<wxString> m_vsColPlaceNames;
  std::map<long, KR_CPN_ColCountInterval> m_mColPlace2Interval;
  std::vector<wxString> m_vsUnfoldedPlaceColors;
  std::map<wxString, long> m_mTransName2Pos;
  std::vector<wxString> m_vsUnfoldedTransNames;
  std::vector<wxString> m_vsColTransNames;
  std::map<wxString, wxString> m_msTransPos2Name;
  std::map<long, KR_CPN_ColCountInterval> m_mColTrans2Interval;
  std::vector<std::vector<wxString>> m_vvsUnfoldedTransFunctions;
  std::vector<std::vector<long>> m_vvnUnfoldedPlaceMarkings;
  std::map<long, std::map<wxString, long>> m_mmTransInputPlaces;
};
