#include "KR_SS_Run.h"

#include <wx/stopwatch.h>

#include <algorithm>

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

void KR_SS_Run::Start(const wxString& p_sSimulator, const wxString& p_sCategory, double p_dStart, double p_dEnd,
                      double p_dStep, bool p_bRestart) {
  if (KR_SS_OutputPointCount(p_dStart, p_dEnd, p_dStep) == 0) {
    AddMessage(wxString::Format(wxT("The interval from %g to %g with the step %g can not be simulated: the step "
                                    "must be positive, the end not before the start, and at most %zu output "
                                    "points."),
                                p_dStart, p_dEnd, p_dStep, KR_SS_MAX_OUTPUT_POINTS));
    return;
  }
  m_pcModel->SetOutputStartPoint(p_dStart);
  m_pcModel->SetOutputEndPoint(p_dEnd);
  m_pcModel->SetOutputSamplingSize(p_dStep);
  if (p_bRestart) {
    m_pcModel->ResetCurrentMarking();
    m_pcModel->ResetParameterValues();
  }
  m_cState.SetAttributeValue(wxT("SIMULATOR_CATEGORY"), p_sCategory);
  m_cState.SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), p_sSimulator);
  m_cMethod.m_sSimulator = p_sSimulator;
  SetSimulatorState(STATE_RUNNING);
  m_cState.SetAttributeValue(wxT("SIMULATOR_PROGRESS"), 0.0);
  m_bStarted = true;
  m_bFinished = false;
  m_bDirty = true;
  m_bRecorded = false;
  m_aadRecorded.clear();
  m_nRecordedSize = 0;
}

void KR_SS_Run::Pause() {
  if (GetSimulatorState() == STATE_RUNNING) SetSimulatorState(STATE_PAUSED);
}

void KR_SS_Run::Resume() {
  if (GetSimulatorState() == STATE_PAUSED) SetSimulatorState(STATE_RUNNING);
}

void KR_SS_Run::Stop() {
  if (m_bStarted) SetSimulatorState(STATE_STOPPED);
}

void KR_SS_Run::SetSpeed(unsigned int p_nSpeed) {
  m_cState.SetAttributeValue(wxT("SIMULATOR_SPEED"), static_cast<int>(p_nSpeed));
}

void KR_SS_Run::ChangePlaceValue(unsigned long long p_nPosition, double p_dValue) {
  if (p_nPosition >= m_pcModel->GetCurrentMarking().size()) {
    AddMessage(wxString::Format(wxT("There is no place at position %llu."), p_nPosition));
    return;
  }
  m_pcModel->SetMarkingValue(p_nPosition, p_dValue);
  m_bDirty = true;
}

void KR_SS_Run::ChangeParameterValue(unsigned long long p_nPosition, double p_dValue) {
  if (p_nPosition >= m_pcModel->GetCurrentParameterValues().size()) {
    AddMessage(wxString::Format(wxT("There is no parameter at position %llu."), p_nPosition));
    return;
  }
  m_pcModel->SetParameterValue(p_nPosition, p_dValue);
  m_bDirty = true;
}

void KR_SS_Run::ResetMarking() {
  m_pcModel->ResetCurrentMarking();
  m_bDirty = true;
}

void KR_SS_Run::ResetParameters() {
  m_pcModel->ResetParameterValues();
  m_bDirty = true;
}

krsa::ModelRuntimeState& KR_SS_Run::RefreshState() {
  // Computing here brings the run time up to date and its problems into the messages.
  Compute();
  m_cState.SetAttributeValue(wxT("ERROR_STATE"), m_asMessages.empty() ? 0 : 1);
  return m_cState;
}

void KR_SS_Run::Compute() {
  if (!m_bDirty) return;
  const int l_nState = GetSimulatorState();
  // A paused run goes on when it is resumed, with the values steered meanwhile.
  if (l_nState == STATE_PAUSED) return;
  m_bDirty = false;
  m_aadMarkings.clear();
  m_aadRates.clear();
  // A run stopped before it was computed gives no results; a finished one is computed again from
  // the values steered after its end.
  if (!m_bStarted || (l_nState != STATE_RUNNING && !m_bFinished)) return;
  wxStopWatch l_cWatch;
  const double l_dStart = m_pcModel->GetOutputStartPoint(), l_dEnd = m_pcModel->GetOutputEndPoint(),
               l_dStep = m_pcModel->GetOutputSamplingSize();
  KR_SS_Trajectory l_cTrajectory = KR_SS_Simulate(*m_pcModel, l_dStart, l_dEnd, l_dStep, m_cMethod);
  m_aadMarkings.swap(l_cTrajectory.m_aadMarkings);
  m_aadRates.swap(l_cTrajectory.m_aadRates);
  for (const wxString& l_sProblem : l_cTrajectory.m_asProblems) AddMessage(l_sProblem);
  m_cState.SetAttributeValue(wxT("SIMULATOR_RUNTIME"), double(l_cWatch.Time()));
  // The whole interval is computed at once, so the run has ended here, also when it failed: the
  // progress is the share of output points it reached.
  const size_t l_nPoints = KR_SS_OutputPointCount(l_dStart, l_dEnd, l_dStep);
  m_cState.SetAttributeValue(
      wxT("SIMULATOR_PROGRESS"),
      l_nPoints == 0 ? 0.0 : 100.0 * double(std::min(m_aadMarkings.size(), l_nPoints)) / double(l_nPoints));
  m_bFinished = true;
  SetSimulatorState(STATE_STOPPED);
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
  Compute();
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
  Compute();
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
