#include "KR_SS_Session.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <wx/log.h>
#include <wx/socket.h>

#include "SteeringAPI/SteeringClient.h"
#include "ds/ModelRuntimeState.h"
#include "ds/modelviews/ModelView.h"
#include "helper/SimulatorAttribute.h"

namespace {

// Seconds a connection may wait for each part of a request; between requests it waits without limit.
const long REQUEST_TIMEOUT = 60;

// A blocking toolkit socket reads without looking at its time-out, so the limit is put on the
// connection itself (0: none).
void LimitReads(wxSocketBase* p_pcSocket, long p_nSeconds) {
  timeval l_cLimit{p_nSeconds, 0};
  p_pcSocket->SetOption(SOL_SOCKET, SO_RCVTIMEO, &l_cLimit, sizeof l_cLimit);
  p_pcSocket->SetOption(SOL_SOCKET, SO_SNDTIMEO, &l_cLimit, sizeof l_cLimit);
}

}  // namespace

KR_SS_Session::KR_SS_Session(wxSocketBase* p_pcSocket, KR_SS_Store& p_cStore)
    : krsa::SteeringCMD(p_pcSocket), m_cStore(p_cStore), m_cRowInfo(0) {}

KR_SS_Session::~KR_SS_Session() { SetRun(nullptr); }

void KR_SS_Session::Serve() {
  const unsigned int l_nVersion = krsa::STEERING_PROTOCOL_VERSION;
  LimitReads(m_pcClientSocket, REQUEST_TIMEOUT);
  if (SendValue(&l_nVersion, sizeof l_nVersion) != krsa::SUCCESS) return;
  for (;;) {
    unsigned int l_nCode = 0;
    // A client may stay idle between requests for as long as it likes, but not within one. A
    // failed read of the next code is the client leaving.
    LimitReads(m_pcClientSocket, 0);
    if (ReceiveValue(&l_nCode, sizeof l_nCode) != krsa::SUCCESS) return;
    LimitReads(m_pcClientSocket, REQUEST_TIMEOUT);
    const int l_nResult = Handle(l_nCode);
    if (l_nResult != krsa::SUCCESS) {
      wxLogMessage(wxT("steering server: the connection ended during request %u (result %d)"), l_nCode,
                   l_nResult);
      return;
    }
  }
}

int KR_SS_Session::Refuse(const wxString& p_sReason) {
  wxLogMessage(wxT("steering server: %s"), p_sReason);
  return krsa::FAILURE;
}

void KR_SS_Session::SetRun(std::shared_ptr<KR_SS_Run> p_pcRun) {
  if (p_pcRun == m_pcRun) return;
  if (m_pcRun) m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.RemoveUser(); });
  m_pcRun = std::move(p_pcRun);
  if (m_pcRun) m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.AddUser(); });
}

int KR_SS_Session::SendRun(std::shared_ptr<KR_SS_Run> p_pcRun) {
  int l_nResult;
  {
    std::unique_lock<std::mutex> l_cLock = p_pcRun->Lock();
    l_nResult = _SendExistingModel(p_pcRun->GetModel());
    p_pcRun->GetModel()->SetClientSocket(nullptr);
  }
  if (l_nResult == krsa::SUCCESS) SetRun(p_pcRun);
  return l_nResult;
}

int KR_SS_Session::Handle(unsigned int p_nCode) {
  // Requests that need no model.
  switch (p_nCode) {
    case 2:
      return SendVectorString(m_cStore.Names());
    case 6:
      return Initialize();
    case 7:
      return ChangeModel();
    case 10:
      return SendAvailableSimulators(m_cStore.GetCategories());
    case 11: {
      std::vector<krsa::KR_SimulatorCategory> l_acCategories;
      int l_nResult = ReceiveAvailableSimulators(l_acCategories);
      if (l_nResult == krsa::SUCCESS) m_cStore.SetCategories(l_acCategories);
      return l_nResult;
    }
    case 20:
      return RemoveModel();
    case 21:
      return Settings(false);
    case 22:
      return Settings(true);
    case 23:
      return m_cRowInfo.ReceiveValue(this);
    case 24: {
      // The client only reads this value; it tells how many models the server keeps.
      const unsigned int l_nCount = static_cast<unsigned int>(m_cStore.Count());
      return SendValue(&l_nCount, sizeof l_nCount);
    }
  }
  if (p_nCode == 0 || p_nCode > 36) return Refuse(wxString::Format(wxT("unknown request %u"), p_nCode));
  if (!m_pcRun) return Refuse(wxString::Format(wxT("request %u came before a model was chosen"), p_nCode));
  switch (p_nCode) {
    case 1:
      return Command();
    case 3:
      return ResultMatrix();
    case 4:
      return RateMatrix();
    case 5:
      return WriteResultMatrix();
    case 8:
      return SimulatorState(true);
    case 9:
      return Interval();
    case 12:
      return CurrentSimulator();
    case 13:
      return ModelViews(true);
    case 14:
      return ModelViews(false);
    case 15:
      return Statistics(true);
    case 16:
      return ChangeValue(false);
    case 17:
      return ChangeValue(true);
    case 18:
      return CurrentValues(false);
    case 19:
      return CurrentValues(true);
    case 25:
    case 33:
      return Messages();
    case 26: {
      unsigned int l_nSpeed = 0;
      int l_nResult = ReceiveValue(&l_nSpeed, sizeof l_nSpeed);
      if (l_nResult == krsa::SUCCESS) m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.SetSpeed(l_nSpeed); });
      return l_nResult;
    }
    case 27:
      return SteeredPositions(false, false);
    case 28:
      return SteeredPositions(true, false);
    case 29:
      return SteeredPositions(false, true);
    case 30:
      return SteeredPositions(true, true);
    case 31:
      m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.ResetParameters(); });
      return krsa::SUCCESS;
    case 32:
      m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.ResetMarking(); });
      return krsa::SUCCESS;
    case 34:
      return WriteSimulatorName();
    case 35:
      return SimulatorState(false);
    case 36:
      return Statistics(false);
  }
  return Refuse(wxString::Format(wxT("unknown request %u"), p_nCode));
}

int KR_SS_Session::Initialize() {
  unsigned int l_nOption = 0;
  int l_nResult = ReceiveValue(&l_nOption, sizeof l_nOption);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  if (l_nOption == krsa::SEND_NEW_MODEL) {
    std::unique_ptr<krsa::Model> l_pcModel(_ReceiveExistingModel(m_pcClientSocket));
    if (!l_pcModel) return krsa::FAILURE;
    wxString l_sCategory, l_sSimulator;
    const bool l_bSimulator = m_cStore.DefaultSimulator(l_pcModel->GetNetType(), l_sCategory, l_sSimulator);
    std::shared_ptr<KR_SS_Run> l_pcRun = m_cStore.Add(std::move(l_pcModel));
    if (l_bSimulator) {
      std::unique_lock<std::mutex> l_cLock = l_pcRun->Lock();
      l_pcRun->GetState().SetAttributeValue(wxT("SIMULATOR_CATEGORY"), l_sCategory);
      l_pcRun->GetState().SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), l_sSimulator);
    }
    SetRun(l_pcRun);
    return krsa::SUCCESS;
  }
  int l_nIndex = -1;
  l_nResult = ReceiveValue(&l_nIndex, sizeof l_nIndex);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::shared_ptr<KR_SS_Run> l_pcRun = m_cStore.At(l_nIndex);
  if (!l_pcRun) return Refuse(wxString::Format(wxT("there is no running model at index %d"), l_nIndex));
  return SendRun(l_pcRun);
}

int KR_SS_Session::ChangeModel() {
  unsigned int l_nIndex = 0;
  int l_nResult = ReceiveValue(&l_nIndex, sizeof l_nIndex);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::shared_ptr<KR_SS_Run> l_pcRun = m_cStore.At(l_nIndex);
  if (!l_pcRun) return Refuse(wxString::Format(wxT("there is no running model at index %u"), l_nIndex));
  return SendRun(l_pcRun);
}

int KR_SS_Session::Command() {
  unsigned int l_nCommand = 0;
  int l_nResult = ReceiveValue(&l_nCommand, sizeof l_nCommand);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  switch (l_nCommand) {
    case krsa::CMD_PAUSE:
      m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.Pause(); });
      return krsa::SUCCESS;
    case krsa::CMD_RESUME:
      m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.Resume(); });
      return krsa::SUCCESS;
    case krsa::CMD_STOP:
      m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.Stop(); });
      return krsa::SUCCESS;
    case krsa::CMD_START:
    case krsa::CMD_RESTART: {
      wxString l_sSimulator, l_sCategory;
      double l_dStart = 0.0, l_dEnd = 0.0, l_dStep = 0.0;
      l_nResult = ReceiveStartCMD(l_sSimulator, l_dStart, l_dEnd, l_dStep);
      if (l_nResult != krsa::SUCCESS) return l_nResult;
      const bool l_bKnown = m_cStore.FindCategory(l_sSimulator, l_sCategory);
      const double l_dEuler = m_cStore.EulerStep(l_sSimulator);
      std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
      if (!l_bKnown) {
        m_pcRun->AddMessage(wxT("The simulator \"") + l_sSimulator + wxT("\" is not offered by this server."));
        return krsa::SUCCESS;
      }
      m_pcRun->SetEulerStep(l_dEuler);
      m_pcRun->Start(l_sSimulator, l_sCategory, l_dStart, l_dEnd, l_dStep, l_nCommand == krsa::CMD_RESTART);
      return krsa::SUCCESS;
    }
  }
  // Any other command carries one value.
  double l_dValue = 0.0;
  l_nResult = ReceiveValue(&l_dValue, sizeof l_dValue);
  if (l_nResult == krsa::SUCCESS)
    m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.AddMessage(wxString::Format(wxT("The command %u is not known to this server."),
                                                          l_nCommand)); });
  return l_nResult;
}

int KR_SS_Session::ResultMatrix() {
  krsa::DoubleMatrix l_aadMatrix;
  {
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    l_aadMatrix = m_pcRun->ResultMatrix(m_cRowInfo);
  }
  return SendVector2D(l_aadMatrix);
}

int KR_SS_Session::RateMatrix() {
  krsa::DoubleMatrix l_aadMatrix;
  {
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    l_aadMatrix = m_pcRun->RateMatrix();
  }
  return SendVector2D(l_aadMatrix);
}

int KR_SS_Session::WriteResultMatrix() {
  krsa::DoubleMatrix l_aadMatrix;
  int l_nResult = ReceiveVector2D(l_aadMatrix);
  if (l_nResult == krsa::SUCCESS) m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.RecordResultMatrix(std::move(l_aadMatrix)); });
  return l_nResult;
}

int KR_SS_Session::Interval() {
  double l_dStart, l_dEnd, l_dStep;
  {
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    krsa::Model* l_pcModel = m_pcRun->GetModel();
    l_dStart = l_pcModel->GetOutputStartPoint();
    l_dEnd = l_pcModel->GetOutputEndPoint();
    l_dStep = l_pcModel->GetOutputSamplingSize();
  }
  return SendSimulationInterval(l_dStart, l_dEnd, l_dStep);
}

int KR_SS_Session::CurrentSimulator() {
  wxString l_sCategory, l_sSimulator;
  {
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    l_sCategory = m_pcRun->GetState().GetAttributeValueString(wxT("SIMULATOR_CATEGORY"));
    l_sSimulator = m_pcRun->GetState().GetAttributeValueString(wxT("CURRENT_SIMULATOR_ALGORITHM"));
  }
  int l_nResult = SendString(l_sCategory);
  return l_nResult == krsa::SUCCESS ? SendString(l_sSimulator) : l_nResult;
}

int KR_SS_Session::WriteSimulatorName() {
  wxString l_sCategory, l_sSimulator;
  int l_nResult = ReceiveString(l_sCategory);
  if (l_nResult == krsa::SUCCESS) l_nResult = ReceiveString(l_sSimulator);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
  m_pcRun->GetState().SetAttributeValue(wxT("SIMULATOR_CATEGORY"), l_sCategory);
  m_pcRun->GetState().SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), l_sSimulator);
  return krsa::SUCCESS;
}

int KR_SS_Session::ModelViews(bool p_bRead) {
  std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
  krsa::Model* l_pcModel = m_pcRun->GetModel();
  l_pcModel->SetClientSocket(m_pcClientSocket);
  const int l_nResult = p_bRead ? l_pcModel->SendModelViews() : l_pcModel->ReceiveModelViews();
  l_pcModel->SetClientSocket(nullptr);
  return l_nResult;
}

int KR_SS_Session::ChangeValue(bool p_bPlace) {
  unsigned long long l_nPosition = 0;
  double l_dValue = 0.0;
  int l_nResult = ReceiveValue(&l_nPosition, sizeof l_nPosition);
  if (l_nResult == krsa::SUCCESS) l_nResult = ReceiveValue(&l_dValue, sizeof l_dValue);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
  if (p_bPlace)
    m_pcRun->ChangePlaceValue(l_nPosition, l_dValue);
  else
    m_pcRun->ChangeParameterValue(l_nPosition, l_dValue);
  return krsa::SUCCESS;
}

int KR_SS_Session::CurrentValues(bool p_bPlace) {
  std::vector<double> l_adValues;
  {
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    krsa::Model* l_pcModel = m_pcRun->GetModel();
    l_adValues = p_bPlace ? l_pcModel->GetCurrentMarking() : l_pcModel->GetCurrentParameterValues();
  }
  return SendArray(l_adValues.data(), l_adValues.size(), sizeof(double));
}

int KR_SS_Session::RemoveModel() {
  wxString l_sName;
  int l_nResult = ReceiveString(l_sName);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  const bool l_bRemoved = m_cStore.Remove(l_sName, m_pcRun.get());
  if (l_bRemoved && m_pcRun && m_pcRun->GetName() == l_sName) SetRun(nullptr);
  const int l_nAnswer = l_bRemoved ? 1 : 0;
  return SendValue(&l_nAnswer, sizeof l_nAnswer);
}

int KR_SS_Session::Settings(bool p_bRead) {
  wxString l_sSimulator;
  int l_nResult = ReceiveString(l_sSimulator);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  krsa::SimulatorAttribute l_cSettings;
  if (p_bRead) {
    m_cStore.GetSettings(l_sSimulator, l_cSettings);
    return l_cSettings.SendAttributes(this);
  }
  l_nResult = l_cSettings.ReceiveAttributes(this);
  if (l_nResult == krsa::SUCCESS) m_cStore.SetSettings(l_sSimulator, l_cSettings);
  return l_nResult;
}

int KR_SS_Session::SteeredPositions(bool p_bPlace, bool p_bRead) {
  const wxChar* l_sKey = p_bPlace ? wxT("STEERED_PLACES") : wxT("STEERED_PARAM");
  std::vector<unsigned long> l_anPositions;
  if (p_bRead) {
    {
      std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
      krsa::AttributeVectorULong* l_pcList =
          dynamic_cast<krsa::AttributeVectorULong*>(m_pcRun->GetModel()->GetAttribute(l_sKey));
      if (l_pcList != nullptr) l_anPositions = l_pcList->GetValue();
    }
    return SendArray(l_anPositions.data(), l_anPositions.size(), sizeof(unsigned long));
  }
  int l_nResult = ReceiveArray(l_anPositions);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
  krsa::AttributeVectorULong* l_pcList =
      dynamic_cast<krsa::AttributeVectorULong*>(m_pcRun->GetModel()->GetAttribute(l_sKey));
  if (l_pcList != nullptr) l_pcList->SetValue(l_anPositions);
  return krsa::SUCCESS;
}

int KR_SS_Session::Messages() {
  wxString l_sMessages;
  {
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    l_sMessages = m_pcRun->TakeMessages();
  }
  return SendString(l_sMessages);
}

int KR_SS_Session::SimulatorState(bool p_bRead) {
  int l_nState = 0;
  if (p_bRead) {
    {
      std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
      l_nState = m_pcRun->GetSimulatorState();
    }
    return SendValue(&l_nState, sizeof l_nState);
  }
  int l_nResult = ReceiveValue(&l_nState, sizeof l_nState);
  if (l_nResult == krsa::SUCCESS) m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.SetSimulatorState(l_nState); });
  return l_nResult;
}

int KR_SS_Session::Statistics(bool p_bRead) {
  std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
  if (p_bRead) return SendModelStatistics(m_pcRun->RefreshState());
  return ReceiveModelStatistics(m_pcRun->GetState());
}
