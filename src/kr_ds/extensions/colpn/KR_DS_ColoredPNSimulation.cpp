/*
 * Keeps copies of the tables of an unfolding and sums the result columns of unfolded nodes into
 * one column per coloured node. LoadUnfoldingData copies everything, while LoadPlaceTables is the
 * place part that LoadUnfoldedPlaces also uses after a new unfolding. The result methods hand the
 * number of coloured names and the matching intervals to Fold, which needs nothing else from the
 * object.
 */
#include "kr_ds/extensions/colpn/KR_DS_ColoredPNSimulation.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/KR_CPN_ErrorSink.h"

// During construction this class's own LoadUnfoldingData runs, not an override. A null holder
// leaves the tables empty.
KR_DS_ColoredPNSimulation::KR_DS_ColoredPNSimulation(KR_DS_ColPN_Unfolding* p_pcUnfolding)
    : m_pcUnfolding(p_pcUnfolding) {
  LoadUnfoldingData();
}

KR_DS_ColoredPNSimulation::~KR_DS_ColoredPNSimulation() = default;

// Needs a holder, which both callers make sure of. Each table is replaced whole by assignment, so
// none has to be cleared first.
void KR_DS_ColoredPNSimulation::LoadPlaceTables() {
  m_msPlacePos2Name = m_pcUnfolding->PlacePositionNames();
  m_mPlaceName2Pos = m_pcUnfolding->m_mnPlaceArrayPos;
  m_vsUnfoldedPlaceNames = m_pcUnfolding->m_msPlaceNames;
  m_vsColPlaceNames = m_pcUnfolding->m_msColoredPlaceNames;
  m_vvnUnfoldedPlaceMarkings = m_pcUnfolding->m_vvnDiscMarkings;
  m_mColPlace2Interval = m_pcUnfolding->m_mnColPlaceIntervals;
  m_vsUnfoldedPlaceColors = m_pcUnfolding->m_msPlaceColors;
}

// Clearing comes before the test for a holder, so that a failure leaves empty tables and not those
// of an earlier unfolding.
bool KR_DS_ColoredPNSimulation::LoadUnfoldingData() {
  m_msPlacePos2Name.clear();
  m_mPlaceName2Pos.clear();
  m_vsUnfoldedPlaceNames.clear();
  m_vsColPlaceNames.clear();
  m_mColPlace2Interval.clear();
  m_vsUnfoldedPlaceColors.clear();
  m_mTransName2Pos.clear();
  m_vsUnfoldedTransNames.clear();
  m_vsColTransNames.clear();
  m_msTransPos2Name.clear();
  m_mColTrans2Interval.clear();
  m_vvsUnfoldedTransFunctions.clear();
  m_vvnUnfoldedPlaceMarkings.clear();
  m_mmTransInputPlaces.clear();
  if (!m_pcUnfolding) {
    KR_CPN_LOGERROR(wxT("unexpected error, cannot locate the unfolding object"));
    return false;
  }
  LoadPlaceTables();
  m_mTransName2Pos = m_pcUnfolding->m_mnTransArrayPos;
  m_vsUnfoldedTransNames = m_pcUnfolding->m_msTransitionNames;
  m_vsColTransNames = m_pcUnfolding->m_msColoredTransNames;
  m_msTransPos2Name = m_pcUnfolding->TransitionPositionNames();
  m_mColTrans2Interval = m_pcUnfolding->m_mnColTransIntervals;
  m_vvsUnfoldedTransFunctions = m_pcUnfolding->m_vvsRateFunctions;
  m_mmTransInputPlaces = m_pcUnfolding->InputPlacePositions();
  return true;
}

// Example: with the intervals 0 to 0..1 and 1 to 2..2, the row {1, 2, 5} becomes {3, 5}. The
// target is emptied before the rows are read, so it must not be the source matrix.
void KR_DS_ColoredPNSimulation::Fold(const KR_CPN_ResultMatrix& p_vvUnfolded, size_t p_nColored,
                                     const std::map<long, KR_CPN_ColCountInterval>& p_mIntervals,
                                     KR_CPN_ResultMatrix& p_vvColored) {
  p_vvColored.clear();
  p_vvColored.reserve(p_vvUnfolded.size());
  for (const std::vector<double>& l_rvRow : p_vvUnfolded) {
    std::vector<double> l_vColored(p_nColored, 0.0);
    for (size_t l_n = 0; l_n < p_nColored; ++l_n) {
      const auto l_it = p_mIntervals.find(long(l_n));
      // A coloured node without an interval keeps its 0.0, so the columns stay in step with the
      // coloured names.
      if (l_it == p_mIntervals.end()) continue;
      double l_dSum = 0.0;
      // The high end is included. The bounds are cut to the row, and the 64-bit counter can step
      // past the largest 32-bit high.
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
  Fold(p_vvUnfolded, m_vsColPlaceNames.size(), m_mColPlace2Interval, p_vvColored);
}

void KR_DS_ColoredPNSimulation::GetColTransResults(const KR_CPN_ResultMatrix& p_vvUnfolded,
                                                   KR_CPN_ResultMatrix& p_vvColored) {
  Fold(p_vvUnfolded, m_vsColTransNames.size(), m_mColTrans2Interval, p_vvColored);
}

// The new holder is built aside and takes over the net and the settings of the old one, if there
// is one. Success destroys the old holder, so pointers obtained from GetUnfolding before the call
// are no longer valid.
bool KR_DS_ColoredPNSimulation::LoadUnfoldedPlaces() {
  // The net of this simulation, not whichever document is current now.
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcNew(NewUnfolding());
  if (m_pcUnfolding) {
    l_pcNew->SetGraph(m_pcUnfolding->GetGraph());
    // The choices the user made last time stand as the dialog opens.
    l_pcNew->m_sUnfoldingMode = m_pcUnfolding->m_sUnfoldingMode;
    l_pcNew->m_sLoadFileName = m_pcUnfolding->m_sLoadFileName;
    l_pcNew->m_sWriteFileName = m_pcUnfolding->m_sWriteFileName;
    l_pcNew->m_bWriteToFile = m_pcUnfolding->m_bWriteToFile;
    l_pcNew->m_bIDDEngine = m_pcUnfolding->m_bIDDEngine;
    l_pcNew->m_bGecodeEngine = m_pcUnfolding->m_bGecodeEngine;
    l_pcNew->m_bCSPEngine = m_pcUnfolding->m_bCSPEngine;
    l_pcNew->m_nThreadCount = m_pcUnfolding->m_nThreadCount;
  }
  if (!l_pcNew->Unfolding()) return false;
  m_pcUnfolding = std::move(l_pcNew);
  // Must follow the move, because it reads from m_pcUnfolding.
  LoadPlaceTables();
  return true;
}
