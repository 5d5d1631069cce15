#include "KR_SS_Run.h"

#include <wx/stopwatch.h>

#include <algorithm>
#include <cmath>

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/modelviews/ModelView.h>

namespace {
// Values of SIMULATOR_STATE.
enum { STATE_INITIALIZING = 0, STATE_STOPPED = 1, STATE_RUNNING = 2, STATE_PAUSED = 3 };
}  // namespace

KR_SS_Run::KR_SS_Run(std::unique_ptr<krsa::Model> p_pcModel, unsigned long long p_nModelSize,
                     unsigned long long p_nViewsSize)
    : m_pcModel(std::move(p_pcModel)),
      m_sName(m_pcModel->GetModelName()),
      m_nModelSize(p_nModelSize),
      m_nViewsSize(p_nViewsSize) {
  // Kept models are never bound to a connection between requests.
  m_pcModel->SetClientSocket(nullptr);
}

std::unique_ptr<krsa::Model> KR_SS_Run::CopyModel(bool p_bViewsOnly) {
  std::unique_ptr<krsa::Model> l_pcCopy;
  if (p_bViewsOnly) {
    l_pcCopy.reset(new krsa::Model(nullptr, wxEmptyString, 0, 0));
    l_pcCopy->SetActiveView(m_pcModel->GetActiveView());
  } else {
    if (dynamic_cast<krsa::ColoredModel*>(m_pcModel.get()) != nullptr)
      l_pcCopy.reset(new krsa::ColoredModel(nullptr, wxEmptyString, 0, 0, 0, 0));
    else
      l_pcCopy.reset(new krsa::Model(nullptr, wxEmptyString, 0, 0));
    if (!l_pcCopy->CopyValuesFrom(*m_pcModel)) return nullptr;
  }
  for (krsa::ModelView* l_pcView : *m_pcModel->GetModelViews()) l_pcCopy->GetModelViews()->push_back(l_pcView->Clone());
  return l_pcCopy;
}

KR_SS_Run::~KR_SS_Run() { EndWorker(); }

void KR_SS_Run::EndWorker() {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  EndWorkerHeld();
}

void KR_SS_Run::EndWorkerHeld() {
  {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    ++m_nGeneration;
    m_bStopWorker = true;
  }
  m_cWake.notify_all();
  if (m_cWorker.joinable()) m_cWorker.join();
  m_bStopWorker = false;
}

void KR_SS_Run::WaitUntilIdle(std::unique_lock<std::mutex>& p_cLock) {
  m_cWake.notify_all();
  m_cWake.wait_for(p_cLock, std::chrono::seconds(5), [this] { return m_bIdle; });
}

double KR_SS_Run::UnitsPerSecond(unsigned int p_nSpeed) {
  return std::ldexp(1.0, 10 - int(std::min(p_nSpeed, 10u)));
}

void KR_SS_Run::Anchor() {
  m_cAnchorWall = std::chrono::steady_clock::now();
  m_dAnchorTime = m_dReached;
}

// The clock counts from now: not from the clock's origin at a first start, nor the pause at a resume.
void KR_SS_Run::StartClock() {
  m_cRunningSince = std::chrono::steady_clock::now();
  m_bClockRuns = true;
  m_cState.SetAttributeValue(wxT("SIMULATOR_RUNTIME"), m_dRunMs);
}

void KR_SS_Run::AddRunTime() {
  const auto l_cNow = std::chrono::steady_clock::now();
  if (m_bClockRuns) m_dRunMs += std::chrono::duration<double, std::milli>(l_cNow - m_cRunningSince).count();
  m_cRunningSince = l_cNow;
  m_cState.SetAttributeValue(wxT("SIMULATOR_RUNTIME"), m_dRunMs);
}

void KR_SS_Run::Start(const KR_SS_Method& p_cMethod, const wxString& p_sCategory, double p_dStart, double p_dEnd,
                      double p_dStep, bool p_bRestart, const Actor& p_cBy) {
  if (KR_SS_OutputPointCount(p_dStart, p_dEnd, p_dStep) == 0) {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    AddMessage(wxString::Format(wxT("The interval from %g to %g with the step %g can not be simulated: the step "
                                    "must be positive, the end not before the start, and at most %zu output "
                                    "points."),
                                p_dStart, p_dEnd, p_dStep, KR_SS_MAX_OUTPUT_POINTS));
    return;
  }
  // The start is one step for the other connections: a command or a steered value of theirs comes
  // before it or after the new run is set up, never while the old run is ended, where a stop
  // would be told and then undone by the new run, and a second start would find a worker.
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  // A run under way ends where it is; the new one begins at the start of its interval.
  {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    if (m_bUnderWay)
      Notify(p_cBy, krsa::SteeringClient::RunEndedLine(m_sName, p_cBy.m_sClient,
                                                       p_bRestart ? krsa::SteeringClient::RUN_RESTARTED
                                                                  : krsa::SteeringClient::RUN_STARTED_AGAIN));
  }
  EndWorkerHeld();
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_pcModel->SetOutputStartPoint(p_dStart);
  m_pcModel->SetOutputEndPoint(p_dEnd);
  m_pcModel->SetOutputSamplingSize(p_dStep);
  if (p_bRestart) {
    m_pcModel->ResetCurrentMarking();
    m_pcModel->ResetParameterValues();
  }
  std::shared_ptr<krsa::Model> l_pcCopy(CopyModel(false).release());
  if (!l_pcCopy) {
    AddMessage(wxT("The model could not be copied for its run."));
    return;
  }
  m_cState.SetAttributeValue(wxT("SIMULATOR_CATEGORY"), p_sCategory);
  m_cState.SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), p_cMethod.m_sSimulator);
  SetSimulatorState(STATE_RUNNING);
  m_cState.SetAttributeValue(wxT("SIMULATOR_PROGRESS"), 0.0);
  m_bStarted = true;
  m_bUnderWay = true;
  m_bSteerable = false;
  m_bBuilding = true;
  // No point is under way while the worker makes its run.
  m_bIdle = true;
  m_acSteered.clear();
  m_aadMarkings.clear();
  m_aadRates.clear();
  m_bRecorded = false;
  m_aadRecorded.clear();
  m_nRecordedSize = 0;
  m_dReached = p_dStart;
  Anchor();
  m_dRunMs = 0;
  StartClock();
  m_cWorker = std::thread(&KR_SS_Run::Work, this, m_nGeneration, l_pcCopy, p_cMethod);
}

void KR_SS_Run::Work(unsigned long long p_nGeneration, std::shared_ptr<krsa::Model> p_pcModel,
                     KR_SS_Method p_cMethod) {
  const double l_dStart = p_pcModel->GetOutputStartPoint(), l_dStep = p_pcModel->GetOutputSamplingSize();
  const size_t l_nPoints = KR_SS_OutputPointCount(l_dStart, p_pcModel->GetOutputEndPoint(), l_dStep);
  wxString l_sProblem;
  std::unique_ptr<KR_SS_Stepper> l_pcStepper =
      KR_SS_MakeStepper(*p_pcModel, l_dStart, p_pcModel->GetOutputEndPoint(), l_dStep, p_cMethod, &m_bStopWorker,
                        l_sProblem);
  p_pcModel.reset();
  std::unique_lock<std::mutex> l_cLock(m_cMutex);
  const auto l_fEnd = [&](const wxString& p_sProblem) {
    // Why a run fails is news for every user of the run, not only for the first to read it.
    if (!p_sProblem.empty()) Notify(Actor{nullptr, wxEmptyString}, p_sProblem);
    AddRunTime();
    m_bClockRuns = false;
    SetSimulatorState(STATE_STOPPED);
    m_bUnderWay = false;
    m_bIdle = true;
    m_cWake.notify_all();
  };
  if (p_nGeneration == m_nGeneration) {
    m_bBuilding = false;
    if (!l_pcStepper) return l_fEnd(l_sProblem);
    m_bSteerable = l_pcStepper->Steerable();
    // Values steered while the run was being made wait for it, or are declined now.
    if (!m_bSteerable && !m_acSteered.empty()) {
      m_acSteered.clear();
      AddMessage(Declined());
    }
  }
  std::vector<double> l_adMarking, l_adRates;
  while (p_nGeneration == m_nGeneration) {
    const size_t l_nRow = m_aadMarkings.size();
    if (l_nRow >= l_nPoints) {
      m_cState.SetAttributeValue(wxT("SIMULATOR_PROGRESS"), 100.0);
      return l_fEnd(wxEmptyString);
    }
    if (GetSimulatorState() == STATE_PAUSED) {
      m_bIdle = true;
      m_cWake.notify_all();
      m_cWake.wait(l_cLock);
      continue;
    }
    const double l_dTime = l_dStart + l_dStep * double(l_nRow);
    if (m_nSpeed > 0 && l_nRow > 0) {
      const auto l_cDue = m_cAnchorWall + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>((l_dTime - m_dAnchorTime) /
                                                                            UnitsPerSecond(m_nSpeed)));
      if (std::chrono::steady_clock::now() < l_cDue) {
        m_bIdle = true;
        m_cWake.notify_all();
        m_cWake.wait_until(l_cLock, l_cDue);
        continue;
      }
    }
    m_bIdle = false;
    std::deque<Steered> l_acSteered;
    l_acSteered.swap(m_acSteered);
    l_cLock.unlock();
    std::vector<wxString> l_asRefused;
    for (const Steered& l_cValue : l_acSteered) {
      wxString l_sWhy;
      const bool l_bTaken = l_cValue.m_bPlace ? l_pcStepper->SetPlace(l_cValue.m_nPlace, l_cValue.m_dValue, l_sWhy)
                                              : l_pcStepper->SetParameters(l_cValue.m_adParameters, l_sWhy);
      if (!l_bTaken) l_asRefused.push_back(wxT("A steered value was not taken: ") + l_sWhy + wxT("."));
    }
    const bool l_bAdvanced = l_pcStepper->Advance(l_dTime, l_adMarking, l_adRates, l_sProblem);
    l_cLock.lock();
    for (const wxString& l_s : l_asRefused) AddMessage(l_s);
    if (p_nGeneration != m_nGeneration) break;
    // A run computed whole says itself what went wrong.
    if (!l_bAdvanced)
      return l_fEnd(!m_bSteerable ? l_sProblem
                                  : wxT("The run of \"") + p_cMethod.m_sSimulator + wxT("\" failed at time ") +
                                        wxString::FromCDouble(l_dTime) + wxT(": ") + l_sProblem + wxT("."));
    m_aadMarkings.push_back(l_adMarking);
    m_aadRates.push_back(l_adRates);
    m_dReached = l_dTime;
    m_cState.SetAttributeValue(wxT("SIMULATOR_PROGRESS"), 100.0 * double(m_aadMarkings.size()) / double(l_nPoints));
    AddRunTime();
  }
  m_bIdle = true;
  m_cWake.notify_all();
}

void KR_SS_Run::Pause() {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  std::unique_lock<std::mutex> l_cLock(m_cMutex);
  if (GetSimulatorState() != STATE_RUNNING) return;
  SetSimulatorState(STATE_PAUSED);
  AddRunTime();
  m_bClockRuns = false;
  if (m_bUnderWay) WaitUntilIdle(l_cLock);
}

void KR_SS_Run::Resume() {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  if (GetSimulatorState() != STATE_PAUSED) return;
  SetSimulatorState(STATE_RUNNING);
  StartClock();
  // Paced runs go on from the time reached without catching up the pause.
  Anchor();
  m_cWake.notify_all();
}

void KR_SS_Run::Stop(const Actor& p_cBy) {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  std::unique_lock<std::mutex> l_cLock(m_cMutex);
  if (!m_bStarted) return;
  if (m_bUnderWay) {
    Notify(p_cBy, krsa::SteeringClient::RunEndedLine(m_sName, p_cBy.m_sClient, krsa::SteeringClient::RUN_STOPPED));
    // The run ends at the time it has reached; a point under way is not kept.
    ++m_nGeneration;
    m_bStopWorker = true;
    m_bUnderWay = false;
    AddRunTime();
    m_bClockRuns = false;
    m_cWake.notify_all();
  }
  SetSimulatorState(STATE_STOPPED);
}

void KR_SS_Run::SetSpeed(unsigned int p_nSpeed) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_nSpeed = p_nSpeed;
  m_cState.SetAttributeValue(wxT("SIMULATOR_SPEED"), static_cast<int>(p_nSpeed));
  Anchor();
  m_cWake.notify_all();
}

wxString KR_SS_Run::Declined() {
  return wxT("The simulator \"") + m_cState.GetAttributeValueString(wxT("CURRENT_SIMULATOR_ALGORITHM")) +
         wxT("\" computes its runs whole when they begin: a value steered during its run takes effect at the next "
             "start.");
}

void KR_SS_Run::Steer(Steered p_cValue) {
  if (!m_bUnderWay) return;
  if (!m_bSteerable && !m_bBuilding) {
    AddMessage(Declined());
    return;
  }
  m_acSteered.push_back(std::move(p_cValue));
  m_cWake.notify_all();
}

void KR_SS_Run::ChangePlaceValue(unsigned long long p_nPosition, double p_dValue) {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  if (p_nPosition >= m_pcModel->GetCurrentMarking().size()) {
    AddMessage(wxString::Format(wxT("There is no place at position %llu."), p_nPosition));
    return;
  }
  m_pcModel->SetMarkingValue(p_nPosition, p_dValue);
  Steer({true, size_t(p_nPosition), p_dValue, {}});
}

void KR_SS_Run::ChangeParameterValue(unsigned long long p_nPosition, double p_dValue) {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  if (p_nPosition >= m_pcModel->GetCurrentParameterValues().size()) {
    AddMessage(wxString::Format(wxT("There is no parameter at position %llu."), p_nPosition));
    return;
  }
  m_pcModel->SetParameterValue(p_nPosition, p_dValue);
  Steer({false, 0, 0.0, m_pcModel->GetCurrentParameterValues()});
}

void KR_SS_Run::ResetMarking() {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_pcModel->ResetCurrentMarking();
  if (!m_bUnderWay) return;
  if (!m_bSteerable && !m_bBuilding) {
    AddMessage(Declined());
    return;
  }
  const std::vector<double> l_adMarking = m_pcModel->GetCurrentMarking();
  for (size_t p = 0; p < l_adMarking.size(); ++p) Steer({true, p, l_adMarking[p], {}});
}

void KR_SS_Run::ResetParameters() {
  std::lock_guard<std::mutex> l_cControl(m_cControl);
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_pcModel->ResetParameterValues();
  Steer({false, 0, 0.0, m_pcModel->GetCurrentParameterValues()});
}

krsa::ModelRuntimeState& KR_SS_Run::RefreshState(const void* p_pcFor, unsigned long long p_nSeen) {
  bool l_bNotice = false;
  for (const Notice& l_cNotice : m_acNotices)
    l_bNotice = l_bNotice || (l_cNotice.m_nSerial > p_nSeen && l_cNotice.m_pcBy != p_pcFor);
  m_cState.SetAttributeValue(wxT("ERROR_STATE"), m_asMessages.empty() && !l_bNotice ? 0 : 1);
  return m_cState;
}

double KR_SS_Run::PlaceColumn(unsigned int p_nPosition, size_t p_nRow) {
  const std::vector<double>& l_adRow = m_aadMarkings[p_nRow];
  return p_nPosition < l_adRow.size() ? l_adRow[p_nPosition] : 0.0;
}

double KR_SS_Run::RangeSum(const wxString& p_sKey, unsigned int p_nIndex, size_t p_nRow, bool p_bPlaces) {
  krsa::ColoredModel* l_pcColored = dynamic_cast<krsa::ColoredModel*>(m_pcModel.get());
  unsigned long long l_nFirst = 0, l_nLast = 0;
  if (l_pcColored == nullptr || !l_pcColored->GetColoredInformation(p_sKey, p_nIndex, l_nFirst, l_nLast))
    return 0.0;
  const std::vector<double>& l_adRow = p_bPlaces ? m_aadMarkings[p_nRow] : m_aadRates[p_nRow];
  double l_dSum = 0.0;
  for (unsigned long long i = l_nFirst; i <= l_nLast && i < l_adRow.size(); ++i) l_dSum += l_adRow[i];
  return l_dSum;
}

krsa::DoubleMatrix KR_SS_Run::ResultMatrix(krsa::ResultMatrixInfo& p_cInfo) {
  if (m_bRecorded) return m_aadRecorded;
  const unsigned int l_nColumns = p_cInfo.GetRowCount();
  if (l_nColumns > 0 && m_aadMarkings.size() > KR_SS_MAX_RESULT_VALUES / l_nColumns) {
    AddMessage(wxString::Format(wxT("A result matrix of %zu rows and %u columns is more than this server sends."),
                                m_aadMarkings.size(), l_nColumns));
    return krsa::DoubleMatrix();
  }
  krsa::DoubleMatrix l_aadMatrix(m_aadMarkings.size(), std::vector<double>(l_nColumns, 0.0));
  for (size_t l_nRow = 0; l_nRow < m_aadMarkings.size(); ++l_nRow) {
    for (unsigned int j = 0; j < l_nColumns; ++j) {
      unsigned int l_nPosition = 0;
      krsa::RM_ROW_TYPE l_eType = krsa::RM_UNFOLDED_PLACE;
      p_cInfo.GetRowInfo(j, l_nPosition, l_eType);
      double& l_dCell = l_aadMatrix[l_nRow][j];
      switch (l_eType) {
        case krsa::RM_UNFOLDED_PLACE:
          l_dCell = PlaceColumn(l_nPosition, l_nRow);
          break;
        case krsa::RM_COLORED_PLACE:
          l_dCell = RangeSum(wxT("COLORED_PLACE_INFO"), l_nPosition, l_nRow, true);
          break;
        case krsa::RM_UNFOLDED_TRANSITION:
          l_dCell = l_nPosition < m_aadRates[l_nRow].size() ? m_aadRates[l_nRow][l_nPosition] : 0.0;
          break;
        case krsa::RM_COLORED_TRANSITION:
          l_dCell = RangeSum(wxT("COLORED_TRANSITION_INFO"), l_nPosition, l_nRow, false);
          break;
      }
    }
  }
  return l_aadMatrix;
}

krsa::DoubleMatrix KR_SS_Run::RateMatrix() {
  return m_aadRates;
}

void KR_SS_Run::RecordResultMatrix(krsa::DoubleMatrix p_aadMatrix, unsigned long long p_nSize) {
  m_aadRecorded.swap(p_aadMatrix);
  m_bRecorded = true;
  m_nRecordedSize = p_nSize;
}

void KR_SS_Run::TakeViews(krsa::Model& p_cFrom, unsigned long long p_nViewsSize) {
  // Swapping leaves the old views to p_cFrom, so that a client that writes views again and again
  // does not pile them up here.
  p_cFrom.GetModelViews()->swap(*m_pcModel->GetModelViews());
  m_pcModel->SetActiveView(p_cFrom.GetActiveView());
  m_nViewsSize = p_nViewsSize;
}

void KR_SS_Run::AddMessage(const wxString& p_sMessage) {
  // A client that never reads its messages must not make the server grow without end.
  if (m_asMessages.size() >= 100) m_asMessages.pop_front();
  m_asMessages.push_back(Shorten(p_sMessage));
}

wxString KR_SS_Run::Shorten(const wxString& p_sText) {
  const size_t l_nLongest = 1000;
  return p_sText.length() <= l_nLongest ? p_sText : p_sText.Left(l_nLongest) + wxT("...");
}

wxString KR_SS_Run::TakeMessages() {
  wxString l_sText;
  for (const wxString& l_s : m_asMessages) {
    if (!l_sText.empty()) l_sText += wxT("\n");
    l_sText += l_s;
  }
  m_asMessages.clear();
  return l_sText;
}

void KR_SS_Run::Notify(const Actor& p_cBy, const wxString& p_sNotice) {
  // As with the messages: a user that never reads them must not make the server grow.
  if (m_acNotices.size() >= 100) m_acNotices.pop_front();
  m_acNotices.push_back({++m_nNoticeSerial, p_cBy.m_pcConnection, Shorten(p_sNotice)});
}

wxString KR_SS_Run::TakeNotices(const void* p_pcFor, unsigned long long& p_nSeen) {
  wxString l_sText;
  for (const Notice& l_cNotice : m_acNotices) {
    if (l_cNotice.m_nSerial <= p_nSeen || l_cNotice.m_pcBy == p_pcFor) continue;
    if (!l_sText.empty()) l_sText += wxT("\n");
    l_sText += l_cNotice.m_sText;
  }
  p_nSeen = m_nNoticeSerial;
  return l_sText;
}
