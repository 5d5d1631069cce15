/*
 * Folds the result columns of an unfolded net back into one column per coloured place or
 * transition, using tables that stay in the unfolding holder and are looked up there at each call.
 * Since nothing is copied, putting a new holder in place switches names, positions and intervals
 * together. Place results go through the same summing as transition results and then gain the
 * tokens of the isolated colours. Without a holder the lookups give empty tables, so folding gives
 * rows without columns.
 */
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

KR_DS_ColoredPNSimulation::KR_DS_ColoredPNSimulation(KR_DS_ColPN_Unfolding* p_pcUnfolding)
    : m_pcUnfolding(p_pcUnfolding) {
  // During construction this virtual call runs this class's own version, even for a derived
  // object. Its result is dropped: an object without a holder is allowed and only logs the error.
  LoadUnfoldingData();
}

KR_DS_ColoredPNSimulation::~KR_DS_ColoredPNSimulation() = default;

const KR_DS_UnfoldedNet* KR_DS_ColoredPNSimulation::GetUnfolding() const {
  return m_pcUnfolding ? &m_pcUnfolding->GetUnfolded() : nullptr;
}

// The caller owns the returned object; LoadUnfoldedPlaces wraps it at once.
KR_DS_ColPN_Unfolding* KR_DS_ColoredPNSimulation::NewUnfolding() const { return new KR_DS_ColPN_Unfolding; }

bool KR_DS_ColoredPNSimulation::LoadUnfoldingData() {
  if (m_pcUnfolding) return true;
  KR_CPN_LOGERROR(wxT("unexpected error, cannot locate the unfolding object"));
  return false;
}

namespace {

// A table of the holder, or an empty one without a holder.
template <class Table>
const Table& Read(const KR_DS_UnfoldedNet* p_pcNet, Table KR_DS_UnfoldedNet::*p_pmTable) {
  // The accessors return references, so the empty table must outlive the call. Each table type
  // gets its own static instance.
  static const Table s_cEmpty;
  return p_pcNet ? p_pcNet->*p_pmTable : s_cEmpty;
}

}  // namespace

const std::vector<wxString>& KR_DS_ColoredPNSimulation::UnfoldedPlaceNames() const {
  return Read(GetUnfolding(), &KR_DS_UnfoldedNet::m_msPlaceNames);
}
const std::map<wxString, long>& KR_DS_ColoredPNSimulation::PlaceName2Pos() const {
  // The positions come from a method of the net, not from a data member, so Read cannot fetch them
  // and the empty map is kept here.
  static const std::map<wxString, long> s_mEmpty;
  return GetUnfolding() ? GetUnfolding()->PlacePositions() : s_mEmpty;
}
const std::vector<wxString>& KR_DS_ColoredPNSimulation::UnfoldedPlaceColors() const {
  return Read(GetUnfolding(), &KR_DS_UnfoldedNet::m_msPlaceColors);
}
const std::vector<wxString>& KR_DS_ColoredPNSimulation::ColPlaceNames() const {
  return Read(GetUnfolding(), &KR_DS_UnfoldedNet::m_msColoredPlaceNames);
}
const std::map<long, KR_CPN_ColCountInterval>& KR_DS_ColoredPNSimulation::ColPlace2Interval() const {
  return Read(GetUnfolding(), &KR_DS_UnfoldedNet::m_mnColPlaceIntervals);
}
const std::vector<wxString>& KR_DS_ColoredPNSimulation::UnfoldedTransNames() const {
  return Read(GetUnfolding(), &KR_DS_UnfoldedNet::m_msTransitionNames);
}
const std::map<wxString, long>& KR_DS_ColoredPNSimulation::TransName2Pos() const {
  static const std::map<wxString, long> s_mEmpty;
  return GetUnfolding() ? GetUnfolding()->TransitionPositions() : s_mEmpty;
}
const std::vector<wxString>& KR_DS_ColoredPNSimulation::ColTransNames() const {
  return Read(GetUnfolding(), &KR_DS_UnfoldedNet::m_msColoredTransNames);
}
const std::map<long, KR_CPN_ColCountInterval>& KR_DS_ColoredPNSimulation::ColTrans2Interval() const {
  return Read(GetUnfolding(), &KR_DS_UnfoldedNet::m_mnColTransIntervals);
}

void KR_DS_ColoredPNSimulation::Fold(const KR_CPN_ResultMatrix& p_vvUnfolded, size_t p_nColored,
                                     const std::map<long, KR_CPN_ColCountInterval>& p_mIntervals,
                                     KR_CPN_ResultMatrix& p_vvColored) {
  // The output is emptied before the input is read, so the two must be different matrices.
  p_vvColored.clear();
  p_vvColored.reserve(p_vvUnfolded.size());
  for (const std::vector<double>& l_rvRow : p_vvUnfolded) {
    std::vector<double> l_vColored(p_nColored, 0.0);
    for (size_t l_n = 0; l_n < p_nColored; ++l_n) {
      const auto l_it = p_mIntervals.find(long(l_n));
      // A node without instances keeps its 0.0, which holds the later nodes at their own column
      // numbers.
      if (l_it == p_mIntervals.end()) continue;
      double l_dSum = 0.0;
      // Both ends of the interval count. Columns 2 to 4 over a row of four values add columns 2
      // and 3. The 64-bit counter can step past the largest 32-bit upper end, so the loop still
      // ends there.
      for (int64_t l_nColumn = std::max<int32_t>(0, l_it->second.m_nLow);
           l_nColumn <= l_it->second.m_nHigh && l_nColumn < int64_t(l_rvRow.size()); ++l_nColumn)
        l_dSum += l_rvRow[size_t(l_nColumn)];
      l_vColored[l_n] = l_dSum;
    }
    p_vvColored.push_back(std::move(l_vColored));
  }
}

void KR_DS_ColoredPNSimulation::GetColPlaceResults(const KR_CPN_ResultMatrix& p_vvUnfolded,
                                                   KR_CPN_ResultMatrix& p_vvColored) {
  Fold(p_vvUnfolded, ColPlaceNames().size(), ColPlace2Interval(), p_vvColored);
  if (!m_pcUnfolding) return;
  // The isolated colours have no column, and they hold their tokens throughout.
  const std::vector<double> l_vdIsolated = m_pcUnfolding->GetUnfolded().IsolatedSums(ColPlaceNames());
  // The same amount goes onto each row: with 3 isolated tokens, folded values 5 and 6 become 8 and
  // 9.
  for (std::vector<double>& l_rvRow : p_vvColored)
    for (size_t l_n = 0; l_n < l_rvRow.size() && l_n < l_vdIsolated.size(); ++l_n) l_rvRow[l_n] += l_vdIsolated[l_n];
}

void KR_DS_ColoredPNSimulation::GetColTransResults(const KR_CPN_ResultMatrix& p_vvUnfolded,
                                                   KR_CPN_ResultMatrix& p_vvColored) {
  Fold(p_vvUnfolded, ColTransNames().size(), ColTrans2Interval(), p_vvColored);
}

bool KR_DS_ColoredPNSimulation::LoadUnfoldedPlaces() {
  // The net of this simulation, not whichever document is current now.
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcNew(NewUnfolding());
  if (m_pcUnfolding) {
    l_pcNew->SetGraph(m_pcUnfolding->GetGraph());
    // The choices the user made last time stand as the dialog opens.
    l_pcNew->SetSettings(m_pcUnfolding->GetSettings());
  }
  if (!l_pcNew->Unfolding()) return false;
  // This destroys the old holder, so references and pointers taken from its tables before the call
  // are no longer valid.
  m_pcUnfolding = std::move(l_pcNew);
  return true;
}
