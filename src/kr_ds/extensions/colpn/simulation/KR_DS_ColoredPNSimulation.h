// What the result dialogs of a simulation through unfolding read of their unfolding: the names
// and positions of the unfolded places and transitions, the coloured nodes with the columns of
// their instances, and the folding of unfolded result columns into one column per coloured
// node (the sum of its instances). The object owns its unfolding holder and reads its tables
// there; without a holder every table is empty.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

class KR_DS_ColPN_Unfolding;

// Rows of results, one per output point.
typedef std::vector<std::vector<double>> KR_CPN_ResultMatrix;

class KR_DS_ColoredPNSimulation {
 public:
  // Takes the holder (owned from now on).
  explicit KR_DS_ColoredPNSimulation(KR_DS_ColPN_Unfolding* p_pcUnfolding);
  virtual ~KR_DS_ColoredPNSimulation();
  KR_DS_ColoredPNSimulation(const KR_DS_ColoredPNSimulation&) = delete;
  KR_DS_ColoredPNSimulation& operator=(const KR_DS_ColoredPNSimulation&) = delete;

  // Whether there is a holder to read; without one logs "unexpected error, cannot locate the
  // unfolding object" and is false.
  virtual bool LoadUnfoldingData();
  // One column per coloured place (transition), in the order of the coloured names: at every
  // row the sum of the columns of its instances, and for a place the tokens of its isolated
  // instances in the marking set active now. Columns outside a row add nothing.
  virtual void GetColPlaceResults(const KR_CPN_ResultMatrix& p_vvUnfolded, KR_CPN_ResultMatrix& p_vvColored);
  virtual void GetColTransResults(const KR_CPN_ResultMatrix& p_vvUnfolded, KR_CPN_ResultMatrix& p_vvColored);
  // Unfolds the holder's net again through the unfolding dialog with a new holder. Only when
  // that succeeds does the new holder replace the old one, and every table is then read there;
  // otherwise the new holder is dropped and the old holder stays. The result of the unfolding.
  bool LoadUnfoldedPlaces();

  // Sums the intervals' columns of every row into one column per coloured node.
  static void Fold(const KR_CPN_ResultMatrix& p_vvUnfolded, size_t p_nColored,
                   const std::map<long, KR_CPN_ColCountInterval>& p_mIntervals, KR_CPN_ResultMatrix& p_vvColored);

  // The unfolded net of the present holder; null without one.
  const KR_DS_UnfoldedNet* GetUnfolding() const;

 protected:
  // The holder of a re-unfolding; the same kind as the first.
  virtual KR_DS_ColPN_Unfolding* NewUnfolding() const;

  // The holder's tables.
  const std::vector<wxString>& UnfoldedPlaceNames() const;
  const std::map<wxString, long>& PlaceName2Pos() const;
  const std::vector<wxString>& UnfoldedPlaceColors() const;
  const std::vector<wxString>& ColPlaceNames() const;
  const std::map<long, KR_CPN_ColCountInterval>& ColPlace2Interval() const;
  const std::vector<wxString>& UnfoldedTransNames() const;
  const std::map<wxString, long>& TransName2Pos() const;
  const std::vector<wxString>& ColTransNames() const;
  const std::map<long, KR_CPN_ColCountInterval>& ColTrans2Interval() const;

  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcUnfolding;
};
