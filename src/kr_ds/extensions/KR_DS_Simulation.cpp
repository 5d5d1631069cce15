/*
 * Keeps the state that the simulators share: output interval, run clock, name tables and structure
 * matrices. The run loops report through UpdateSimulationDialog, which turns run count and
 * simulated time into a percentage and passes on only some of the calls to the dialog. The tables
 * are copied from an unfolding when one is set.
 */
#include "kr_ds/extensions/KR_DS_Simulation.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/KR_DS_SimulationDialogLink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

KR_DS_Simulation::KR_DS_Simulation(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {
  // Reads about 0 until a simulation starts the watch anew.
  m_cSimulationStopWatch.Start();
  m_cSimulationStopWatch.Pause();
}

KR_DS_Simulation::~KR_DS_Simulation() = default;

void KR_DS_Simulation::SetOutputInterval(double p_nStart, double p_nEnd, double p_nStep,
                                         unsigned long p_nPointCount) {
  m_nOutputStartPoint = p_nStart;
  m_nOutputEndPoint = p_nEnd;
  m_nOutputSampleSize = p_nStep;
  m_nResultPointCount = p_nPointCount;
}

long long KR_DS_Simulation::RunTimeMicro() const {
  if (m_pfClock) return m_pfClock();
  return m_cSimulationStopWatch.TimeInMicro().GetValue();
}

void KR_DS_Simulation::UpdateSimulationDialog(unsigned long p_nFinishedRuns) {
  // The clock counts microseconds; the 5000 limit and the dialog's stop watch use milliseconds.
  const long long l_nNow = RunTimeMicro() / 1000;
  bool l_bRefresh = false;
  // A last update later than now means the clock was started anew, so the report is due at once.
  // Refreshes caused by progress alone do not move this time.
  if (m_nLastUpdateTime > l_nNow || l_nNow - m_nLastUpdateTime > 5000) {
    l_bRefresh = true;
    m_nLastUpdateTime = l_nNow;
  }
  // With 4 runs to an end point of 100, one finished run and a current time of 50 give (100 + 50)
  // / 400, or 37.5 percent.
  const double l_nProgress = (double(p_nFinishedRuns) * m_nOutputEndPoint + m_nCurrentTime) /
                             (double(m_nSimulationRunCount) * m_nOutputEndPoint) * 100.0;
  if (l_nProgress > double(m_nLastProgressPercent)) {
    unsigned long k = m_nLastProgressPercent;
    // Walks every whole percent passed since the last call, so a jump over a multiple of ten still
    // refreshes. From 38 to 40.5 it tests 38, 39 and 40, refreshes because of 40, and stores 41.
    do {
      if (k % 10 == 0) l_bRefresh = true;
      ++k;
    } while (double(k) < l_nProgress);
    m_nLastProgressPercent = k;
  }
  if (!l_bRefresh || !m_pcSimulationResultsDlg) return;
  m_pcSimulationResultsDlg->SetSimulationProgressGauge(long(m_nLastProgressPercent));
  m_pcSimulationResultsDlg->SetSimulationStopWatch(long(l_nNow));
  // Pending events may include an abort that clears the running flag, so a caller has to test the
  // flag again after this call.
  m_pcSimulationResultsDlg->DispatchPendingEvents();
  if (!IsSimulationRunning())
    KR_LOGDEBUG_(wxString::Format(wxT("proccess event in %s(%d):  %s is FALSE, we %s"), wxT("KR_DS_Simulation.cpp"),
                                  __LINE__, wxT("IsSimulationRunning()"), wxT("return")));
}

void KR_DS_Simulation::SetUnFoldingInformation() {
  if (!m_pcUnfolding) return;
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolding;
  m_mPlaceName2Position = l_rcNet.PlacePositions();
  m_asPlaceNames = l_rcNet.m_msPlaceNames;
  m_mPlaceId2Name = m_pcUnfolding->PlacePositionNames();
  m_mTransitionName2Position = l_rcNet.TransitionPositions();
  m_asTransitionNames = l_rcNet.m_msTransitionNames;
  m_mTransitionId2Name = m_pcUnfolding->TransitionPositionNames();
  m_mPrePlacesOfTransitions = m_pcUnfolding->InputPlacePositions();
}

void KR_DS_Simulation::DeleteMatrices() {
  delete m_pcDeltaMatrix;
  delete m_pcResetMatrix;
  delete m_pcIntervalMatrix;
  delete m_pcPreWeightMatrix;
  // Null pointers make a repeated call harmless.
  m_pcDeltaMatrix = nullptr;
  m_pcResetMatrix = nullptr;
  m_pcIntervalMatrix = nullptr;
  m_pcPreWeightMatrix = nullptr;
}
