/*
 * Turns counted steps into a share of the whole export and passes it to the context's callback.
 * Begin and Step both go through Report, which alone sets the stop flag; without a callback it
 * answers true. The flag outlives a stopped export, so Reset has to come before the next one.
 */
#include "export/KR_ExportProgress.h"

#include <algorithm>
#include <utility>

#include "export/KR_ExportContext.h"
#include "kr_core/KR_Error.h"
#include "kr_core/kr_utilities.h"

KR_ExportProgress::KR_ExportProgress(const KR_ExportContext& p_rContext, KR_Error& p_rOwner,
                                     std::vector<Stage> p_vStages, wxString p_sStopped)
    : m_rContext(p_rContext), m_rOwner(p_rOwner), m_vStages(std::move(p_vStages)), m_sStopped(std::move(p_sStopped)) {}

void KR_ExportProgress::Reset() {
  m_nStage = 0;
  m_nSteps = 0;
  m_nDone = 0;
  m_nNextReport = 0;
  m_bStopped = false;
}

bool KR_ExportProgress::Begin(size_t p_nStage, size_t p_nSteps) {
  m_nStage = std::min(p_nStage, m_vStages.size() - 1);
  m_nSteps = p_nSteps;
  m_nDone = 0;
  m_nNextReport = 0;
  return Report(m_vStages[m_nStage].m_dFrom);
}

bool KR_ExportProgress::Step() {
  if (m_bStopped) return false;
  ++m_nDone;
  if (m_nDone < m_nNextReport) return true;
  // With 1000 steps the reports come at steps 1, 11, 21 and so on; below 200 steps the interval is
  // 1.
  m_nNextReport = m_nDone + std::max<size_t>(1, m_nSteps / 100);
  const Stage& l_rStage = m_vStages[m_nStage];
  return Report(l_rStage.m_dFrom +
                l_rStage.m_dShare * std::min(1.0, double(m_nDone) / double(std::max<size_t>(1, m_nSteps))));
}

bool KR_ExportProgress::Report(double p_dDone) {
  if (m_bStopped) return false;
  if (!m_rContext.m_fProgress || m_rContext.m_fProgress(p_dDone, m_vStages[m_nStage].m_pchText)) return true;
  m_bStopped = true;
  m_rOwner.SetCancelled();
  KR_LOGMESSAGE_(m_sStopped);
  return false;
}
