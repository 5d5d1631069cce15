/*
 * Asks a steering server for one thing at a time over a blocking socket. ConnectToServer opens the
 * connection and compares protocol versions; after that each request goes through Run, which sends
 * a request code, lets a lambda exchange the rest and has Conclude close the connection on a
 * failure. The order of transfers in each lambda is the protocol, so a change to it needs the same
 * change at the server. The client owns its current model, which Initialize and
 * _ChangeCurrentModel replace, and it keeps log lines read while checking an upload for the next
 * ReadLogMessage.
 */
#include <krsa/SteeringAPI/SteeringClient.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <wx/arrstr.h>
#include <wx/socket.h>

#include <algorithm>

#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>
#include <krsa/utilities>

namespace krsa {

// The socket is made here but not connected; the base class starts with a null socket, which is
// replaced at the end. Until SetTimeout is called the time-out is 10 seconds.
SteeringClient::SteeringClient(const wxString& p_sServerName, const wxString& p_sServiceName)
    : SteeringCMD(nullptr),
      m_sServerName(p_sServerName),
      m_sServiceName(p_sServiceName),
      m_nTimeout(10),
      m_pcModel(nullptr),
      m_bConnected(false) {
  wxSocketClient* l_pcSocket = new wxSocketClient();
  // Each read and write waits for all its bytes and does not yield to the event loop.
  l_pcSocket->SetFlags(wxSOCKET_WAITALL | wxSOCKET_BLOCK);
  l_pcSocket->SetTimeout(m_nTimeout);
  m_pcClientSocket = l_pcSocket;
}

SteeringClient::~SteeringClient() {
  delete m_pcModel;
  // Toolkit sockets are ended with Destroy and not with delete, since events for them may still be
  // pending.
  if (m_pcClientSocket != nullptr) m_pcClientSocket->Destroy();
}

// The number is kept as well as applied, because ConnectToServer puts it on each new connection
// through ApplyTimeout.
void SteeringClient::SetTimeout(const int& p_nSeconds) {
  m_nTimeout = p_nSeconds;
  if (m_pcClientSocket != nullptr) m_pcClientSocket->SetTimeout(p_nSeconds);
  ApplyTimeout();
}

void SteeringClient::ApplyTimeout() {
  // A blocking toolkit socket reads and writes without looking at its time-out, so the limit is
  // put on the connection itself; a read or write that waits longer fails.
  if (m_pcClientSocket == nullptr || !m_pcClientSocket->IsConnected()) return;
  // A limit of zero means no limit to the operating system, so a time-out of 0 or less makes reads
  // and writes wait as long as it takes.
  timeval l_cLimit{m_nTimeout > 0 ? m_nTimeout : 0, 0};
  m_pcClientSocket->SetOption(SOL_SOCKET, SO_RCVTIMEO, &l_cLimit, sizeof l_cLimit);
  m_pcClientSocket->SetOption(SOL_SOCKET, SO_SNDTIMEO, &l_cLimit, sizeof l_cLimit);
}

void SteeringClient::SetModel(Model* p_pcModel) {
  // The client takes ownership of the model it is given. Setting the current model again must not
  // delete it, hence the comparison.
  if (m_pcModel != p_pcModel) delete m_pcModel;
  m_pcModel = p_pcModel;
}

int SteeringClient::ConnectToServer(const wxString& p_sServerName, const wxString& p_sServiceName,
                                    const bool& p_bWait) {
  if (m_pcClientSocket == nullptr) return CONNECTION_NOT_CONNECTED;
  m_sServerName = p_sServerName;
  m_sServiceName = p_sServiceName;
  return ConnectToServer(p_bWait);
}

int SteeringClient::ConnectToServer(const bool& p_bWait) {
  if (m_pcClientSocket == nullptr) return CONNECTION_NOT_CONNECTED;
  wxSocketClient* l_pcSocket = static_cast<wxSocketClient*>(m_pcClientSocket);
  wxIPV4address l_cAddress;
  // A name or service that can not be resolved returns before the socket is touched, so an
  // existing connection stays as it was.
  if (!l_cAddress.Hostname(m_sServerName) || !l_cAddress.Service(m_sServiceName)) return FAILURE;
  // The flag stays false until the versions have been compared, so a failure on the way leaves the
  // client marked as not connected.
  m_bConnected = false;
  // Without waiting, the attempt is usually still in progress; a refused one is over at once.
  if (!l_pcSocket->Connect(l_cAddress, p_bWait) && !p_bWait && l_pcSocket->LastError() == wxSOCKET_WOULDBLOCK)
    l_pcSocket->WaitOnConnect(m_nTimeout, 0);
  if (!l_pcSocket->IsConnected()) {
    // Closing also gives up an attempt that is still in progress after the wait.
    l_pcSocket->Close();
    return FAILURE;
  }
  // Every value waits for a one-byte answer; without this, a value written right after an answer
  // waits for the peer's delayed acknowledgement of the operating system.
  int l_nOn = 1;
  l_pcSocket->SetOption(IPPROTO_TCP, TCP_NODELAY, &l_nOn, sizeof l_nOn);
  ApplyTimeout();
  // The server speaks first: its version is the first framed value on a new connection, and
  // nothing may be sent as a request before it has been read.
  unsigned int l_nVersion = 0;
  if (ReceiveValue(&l_nVersion, sizeof l_nVersion) != SUCCESS) {
    // Without a version there is nothing to compare; the connection is of no use.
    l_pcSocket->Close();
    return FAILURE;
  }
  // The versions must be equal; a newer server is refused just like an older one.
  if (l_nVersion == STEERING_PROTOCOL_VERSION) {
    m_bConnected = true;
    return SUCCESS;
  }
  LOG(1, wxString::Format(wxT("SteeringClient: The server and client communication versions are not the "
                              "same.The server version is %u. While the client Version is %u"),
                          l_nVersion, STEERING_PROTOCOL_VERSION));
  l_pcSocket->Close();
  return VERSION_MISMATCH;
}

int SteeringClient::DisConnectFromServer() {
  m_bConnected = false;
  // The socket object is kept, so ConnectToServer can use it again.
  if (m_pcClientSocket != nullptr) m_pcClientSocket->Close();
  return SUCCESS;
}

// Passes p_nResult through unchanged, so Run can return it directly. Closing clears m_bConnected,
// so a further failure is neither logged nor closed a second time.
int SteeringClient::Conclude(unsigned int p_nCode, int p_nResult) {
  // The toolkit may already have noticed a lost connection; the socket is closed all the same.
  // A refused upload was answered whole: the connection goes on.
  if (p_nResult != SUCCESS && p_nResult != MODEL_REFUSED && m_bConnected) {
    LOG(1, wxString::Format(wxT("SteeringClient: request %u failed (result %d); the connection to the server "
                                "is closed, since client and server may no longer agree on what comes next."),
                            p_nCode, p_nResult));
    DisConnectFromServer();
  }
  return p_nResult;
}

// Sends the request code and then runs p_Body for the rest of the request. If the code itself can
// not be sent, the body is skipped and the caller gets p_nCodeFailure, or the transport's own
// result when that is TRANSPORT_CODE. A failure in the body is returned as the body gave it:
// ReadMatrix answers NO_RECEIVE_BUFFER for an unsent code, but whatever ReceiveVector2D returned
// for a broken matrix.
template <class Body>
int SteeringClient::Run(unsigned int p_nCode, int p_nCodeFailure, Body p_Body) {
  int l_nResult = SendValue(&p_nCode, sizeof p_nCode);
  if (l_nResult != SUCCESS) {
    // The result is dropped on purpose: this call is needed for closing the connection, while the
    // next line chooses what the caller sees.
    Conclude(p_nCode, l_nResult);
    return p_nCodeFailure == TRANSPORT_CODE ? l_nResult : p_nCodeFailure;
  }
  return Conclude(p_nCode, p_Body());
}

int SteeringClient::Initialize(Model* p_pcModel) { return Initialize(SEND_NEW_MODEL, -1, p_pcModel); }

int SteeringClient::Initialize(const int& p_nIndex) { return Initialize(USE_EXISTING_MODEL, p_nIndex, nullptr); }

// Works in two requests, prepare and initialize. For a new model it then calls CheckUpload, since
// sending the model whole does not yet mean that the server kept it; for an existing one the model
// arrives within the second request.
int SteeringClient::Initialize(const STEERING_OPTION& p_eOption, const int& p_nIndex, Model* p_pcModel) {
  const bool l_bUpload = p_eOption == SEND_NEW_MODEL;
  m_sRefusal.clear();
  m_sPendingLog.clear();
  if (l_bUpload) {
    if (p_pcModel == nullptr) return FAILURE;
    // Ownership passes before anything is sent, so the caller must not delete the model even when
    // the upload fails.
    SetModel(p_pcModel);
  }
  int l_nResult = Run(REQUEST_PREPARE, TRANSPORT_CODE, [this] {
    // The number itself is not looked at; its arrival is what ends the prepare request.
    unsigned int l_nReady = 0;
    return ReceiveValue(&l_nReady, sizeof l_nReady);
  });
  if (l_nResult != SUCCESS) return l_nResult;
  const unsigned int l_nOption = static_cast<unsigned int>(p_eOption);
  l_nResult = Run(REQUEST_INITIALIZE, TRANSPORT_CODE, [&] {
    int l_nStep = SendValue(&l_nOption, sizeof l_nOption);
    if (l_nStep != SUCCESS) return l_nStep;
    if (l_bUpload) return _SendExistingModel(m_pcModel);
    l_nStep = SendValue(&p_nIndex, sizeof p_nIndex);
    if (l_nStep != SUCCESS) return l_nStep;
    Model* l_pcModel = _ReceiveExistingModel(m_pcClientSocket);
    // The casts give all returns of the lambda the type int, which its deduced return type
    // requires.
    if (l_pcModel == nullptr) return static_cast<int>(FAILURE);
    // The old model is deleted here, after the new one has arrived whole, so a failed transfer
    // leaves the current model in place.
    SetModel(l_pcModel);
    return static_cast<int>(SUCCESS);
  });
  if (l_nResult != SUCCESS || !l_bUpload) return l_nResult;
  return CheckUpload();
}

// CheckUpload calls this with an empty reason to get the beginning that a refusal must have. The
// reason must therefore stay last, and the name must be cut to 100 characters in both uses.
wxString SteeringClient::RefusalLine(const wxString& p_sModelName, const wxString& p_sReason) {
  return wxT("the model \"") + p_sModelName.Left(100) + wxT("\" was refused: ") + p_sReason;
}

namespace {

// RunEndedLine builds its line from these pieces and ReadRunEndedLine takes it apart by them, so
// both ends must have the same wording, blanks and quotes included.
const wxChar* const kRunOf = wxT("The run of \"");
const wxChar* const kStoppedBy = wxT("\" was stopped by the client at ");
const wxChar* const kEndedBy = wxT("\" was ended by the client at ");
const wxChar* const kRestarted = wxT(", which restarted it.");
const wxChar* const kStartedAgain = wxT(", which started it again.");

}  // namespace

// For model A and client B a stopped run gives: The run of "A" was stopped by the client at B. The
// other two endings share the middle part and differ in the closing words.
wxString SteeringClient::RunEndedLine(const wxString& p_sModelName, const wxString& p_sClient, RUN_ENDING p_eHow) {
  if (p_eHow == RUN_STOPPED) return kRunOf + p_sModelName + kStoppedBy + p_sClient + wxT(".");
  return kRunOf + p_sModelName + kEndedBy + p_sClient + (p_eHow == RUN_RESTARTED ? kRestarted : kStartedAgain);
}

// The inverse of RunEndedLine. It tries each ending in turn, and the three results are written
// only when the whole line fits, so they are unchanged when it returns false.
bool SteeringClient::ReadRunEndedLine(const wxString& p_sLine, wxString& p_sModelName, wxString& p_sClient,
                                      RUN_ENDING& p_eHow) {
  wxString l_sRest;
  if (!p_sLine.StartsWith(kRunOf, &l_sRest)) return false;
  // A model's name may hold any text: the last place of the middle part ends it.
  for (const RUN_ENDING l_eHow : {RUN_STOPPED, RUN_RESTARTED, RUN_STARTED_AGAIN}) {
    const wxString l_sMiddle = l_eHow == RUN_STOPPED ? kStoppedBy : kEndedBy;
    const wxString l_sEnd = l_eHow == RUN_STOPPED ? wxT(".") : l_eHow == RUN_RESTARTED ? kRestarted : kStartedAgain;
    const size_t l_nMiddle = l_sRest.rfind(l_sMiddle);
    // A line of another ending fails here and the loop goes on: restarted and started again have
    // the same middle part and are told apart by the end.
    if (l_nMiddle == wxString::npos || !l_sRest.EndsWith(l_sEnd)) continue;
    const size_t l_nClient = l_nMiddle + l_sMiddle.length();
    // The lengths are unsigned, so without this test the subtraction in the next line could wrap
    // round when the middle part and the end overlap.
    if (l_nClient + l_sEnd.length() > l_sRest.length()) continue;
    const wxString l_sClient = l_sRest.Mid(l_nClient, l_sRest.length() - l_sEnd.length() - l_nClient);
    // An address holds no blank and no comma; a line of another form that merely ends so does.
    if (l_sClient.empty() || l_sClient.find_first_of(wxT(" ,")) != wxString::npos) continue;
    p_sModelName = l_sRest.Left(l_nMiddle);
    p_sClient = l_sClient;
    p_eHow = l_eHow;
    return true;
  }
  return false;
}

int SteeringClient::CheckUpload() {
  // The protocol gives an upload no answer: a server that keeps the model lists it among its
  // running models, one that refuses it says why among its messages.
  std::vector<wxString> l_asNames;
  // These are two further requests on the same connection, each with its own Run. A failure in
  // either is returned as it is and says nothing about whether the model was kept.
  int l_nResult = GetRuningModelNames(l_asNames);
  if (l_nResult != SUCCESS) return l_nResult;
  wxString l_sMessages;
  l_nResult = ReadLogMessage(l_sMessages);
  if (l_nResult != SUCCESS) return l_nResult;
  const wxString l_sName = m_pcModel->GetModelName();
  // With an empty reason this is the common beginning of a refusal of this model.
  const wxString l_sRefused = RefusalLine(l_sName, wxEmptyString);
  bool l_bKept = std::find(l_asNames.begin(), l_asNames.end(), l_sName) != l_asNames.end();
  wxString l_sOthers;
  // The zero escape character turns escaping off, so a backslash in a message stays as it is.
  for (const wxString& l_sLine : wxSplit(l_sMessages, wxT('\n'), wxT('\0'))) {
    // The first matching line becomes the refusal; any further one is kept with the other
    // messages.
    if (l_sLine.StartsWith(l_sRefused) && m_sRefusal.empty()) {
      m_sRefusal = l_sLine;
      // A refusal outweighs the list of names, since a listed name alone does not show that it is
      // this upload.
      l_bKept = false;
    } else if (!l_sLine.empty()) {
      l_sOthers += (l_sOthers.empty() ? wxT("") : wxT("\n")) + l_sLine;
    }
  }
  if (l_bKept) {
    // Reading the messages took them from the server's answer, so those that do not concern the
    // upload are put aside for ReadLogMessage.
    m_sPendingLog = l_sOthers;
    return SUCCESS;
  }
  // Without a refusal line, the other messages serve as the reason, or a made-up line when there
  // are none. They are then not put aside as well, so they are not reported twice.
  if (m_sRefusal.empty())
    m_sRefusal = l_sOthers.empty() ? RefusalLine(l_sName, wxT("it is not among the server's running models"))
                                   : l_sOthers;
  else
    m_sPendingLog = l_sOthers;
  return MODEL_REFUSED;
}

// Success means that the server acknowledged the bytes, not that it carried the command out. Any
// other result is reduced to FAILURE, though Run has already closed the connection by then.
int SteeringClient::SendCommand(unsigned int p_nCommand) {
  int l_nResult = Run(REQUEST_COMMAND, FAILURE, [&] { return SendValue(&p_nCommand, sizeof p_nCommand); });
  return l_nResult == SUCCESS ? SUCCESS : FAILURE;
}

int SteeringClient::CMD_Pause() { return SendCommand(CMD_PAUSE); }

int SteeringClient::CMD_Resume() { return SendCommand(CMD_RESUME); }

int SteeringClient::CMD_Stop() { return SendCommand(CMD_STOP); }

int SteeringClient::Send_CMD(const unsigned int& p_nType) { return SendCommand(p_nType); }

// The value travels in the same request, right after the type, so this form is for commands whose
// receiver reads a number as well.
int SteeringClient::Send_CMD(const unsigned int& p_nType, const double& p_dValue) {
  int l_nResult = Run(REQUEST_COMMAND, FAILURE, [&] {
    int l_nStep = SendValue(&p_nType, sizeof p_nType);
    return l_nStep == SUCCESS ? SendValue(&p_dValue, sizeof p_dValue) : l_nStep;
  });
  return l_nResult == SUCCESS ? SUCCESS : FAILURE;
}

// Start and restart differ in the command alone. Unlike SendCommand, this returns the result of
// the failed transfer itself.
int SteeringClient::SendStart(unsigned int p_nCommand, const wxString& p_sSimulatorName, double p_dStart,
                              double p_dEnd, double p_dStep) {
  return Run(REQUEST_COMMAND, TRANSPORT_CODE, [&] {
    int l_nStep = SendValue(&p_nCommand, sizeof p_nCommand);
    return l_nStep == SUCCESS ? SendStartCMD(p_sSimulatorName, p_dStart, p_dEnd, p_dStep) : l_nStep;
  });
}

int SteeringClient::CMD_Start(const wxString& p_sSimulatorName, const double& p_dStart, const double& p_dEnd,
                              const double& p_dStep) {
  return SendStart(CMD_START, p_sSimulatorName, p_dStart, p_dEnd, p_dStep);
}

int SteeringClient::CMD_Restart(const wxString& p_sSimulatorName, const double& p_dStart, const double& p_dEnd,
                                const double& p_dStep) {
  return SendStart(CMD_RESTART, p_sSimulatorName, p_dStart, p_dEnd, p_dStep);
}

int SteeringClient::GetRuningModelNames(std::vector<wxString>& p_asNames) {
  return Run(REQUEST_MODEL_NAMES, FAILURE, [&] { return ReceiveVectorString(p_asNames); });
}

int SteeringClient::ReadMatrix(unsigned int p_nCode, DoubleMatrix& p_aadMatrix) {
  return Run(p_nCode, NO_RECEIVE_BUFFER, [&] { return ReceiveVector2D(p_aadMatrix); });
}

int SteeringClient::ReadResultMatrix(DoubleMatrix& p_aadMatrix) {
  return ReadMatrix(REQUEST_READ_RESULT_MATRIX, p_aadMatrix);
}

int SteeringClient::ReadRateMatrix(DoubleMatrix& p_aadMatrix) {
  return ReadMatrix(REQUEST_READ_RATE_MATRIX, p_aadMatrix);
}

int SteeringClient::WriteResultMatrix(DoubleMatrix& p_aadMatrix) {
  return Run(REQUEST_WRITE_RESULT_MATRIX, NO_RECEIVE_BUFFER, [&] { return SendVector2D(p_aadMatrix); });
}

// The server answers the index with the whole model, which replaces the current one and deletes
// it; pointers into the old model must not be used after a success.
int SteeringClient::_ChangeCurrentModel(const unsigned int& p_nIndex) {
  return Run(REQUEST_CHANGE_MODEL, FAILURE, [&] {
    int l_nStep = SendValue(&p_nIndex, sizeof p_nIndex);
    if (l_nStep != SUCCESS) return FAILURE;
    Model* l_pcModel = _ReceiveExistingModel(m_pcClientSocket);
    if (l_pcModel == nullptr) return FAILURE;
    SetModel(l_pcModel);
    return SUCCESS;
  });
}

int SteeringClient::ReadSimulatorState(int& p_nState) {
  return Run(REQUEST_READ_SIMULATOR_STATE, FAILURE, [&] { return ReceiveValue(&p_nState, sizeof p_nState); });
}

int SteeringClient::ReadSimulationInterval(double& p_dStart, double& p_dEnd, double& p_dStep) {
  return Run(REQUEST_READ_INTERVAL, FAILURE, [&] {
    if (ReceiveSimulationInterval(p_dStart, p_dEnd, p_dStep) != SUCCESS) return FAILURE;
    // The model takes the interval over once all three numbers have arrived, so it does not end up
    // with a mixture of old and new ones.
    if (m_pcModel != nullptr) {
      m_pcModel->SetOutputStartPoint(p_dStart);
      m_pcModel->SetOutputEndPoint(p_dEnd);
      m_pcModel->SetOutputSamplingSize(p_dStep);
    }
    return SUCCESS;
  });
}

int SteeringClient::ReadAvailableSimulators(std::vector<KR_SimulatorCategory>& p_acCategories) {
  return Run(REQUEST_READ_SIMULATORS, FAILURE, [&] { return ReceiveAvailableSimulators(p_acCategories); });
}

int SteeringClient::WriteAvailableSimulators(const std::vector<KR_SimulatorCategory>& p_acCategories) {
  return Run(REQUEST_WRITE_SIMULATORS, FAILURE, [&] { return SendAvailableSimulators(p_acCategories); });
}

int SteeringClient::ReadCurrentSimulatorName(wxString& p_sCategory, wxString& p_sSimulator) {
  return Run(REQUEST_READ_SIMULATOR_NAME, FAILURE, [&] {
    int l_nStep = ReceiveString(p_sCategory);
    // When the second text fails, the category has already been overwritten.
    return l_nStep == SUCCESS ? ReceiveString(p_sSimulator) : l_nStep;
  });
}

int SteeringClient::ReadModelViews() {
  // Tested before the request code goes out: once it is sent, the server expects the rest of the
  // request.
  if (m_pcModel == nullptr) return FAILURE;
  return Run(REQUEST_READ_VIEWS, FAILURE, [&] {
    // The model does the transfer itself, so it needs this connection's socket before it starts.
    m_pcModel->SetClientSocket(m_pcClientSocket);
    return m_pcModel->ReceiveModelViews();
  });
}

int SteeringClient::WriteModelViews() {
  if (m_pcModel == nullptr) return FAILURE;
  return Run(REQUEST_WRITE_VIEWS, FAILURE, [&] {
    m_pcModel->SetClientSocket(m_pcClientSocket);
    return m_pcModel->SendModelViews();
  });
}

int SteeringClient::ReadModelStatistics(ModelRuntimeState& p_cState) {
  return Run(REQUEST_READ_STATISTICS, FAILURE, [&] { return ReceiveModelStatistics(p_cState); });
}

// The position goes first as 8 bytes and then the value as a double, each acknowledged on its own.
int SteeringClient::ChangeValue(unsigned int p_nCode, unsigned long long p_nPosition, double p_dValue) {
  return Run(p_nCode, FAILURE, [&] {
    int l_nStep = SendValue(&p_nPosition, sizeof p_nPosition);
    return l_nStep == SUCCESS ? SendValue(&p_dValue, sizeof p_dValue) : l_nStep;
  });
}

int SteeringClient::ChangeCurrentParameterValues(const unsigned long long& p_nPosition, const double& p_dValue) {
  return ChangeValue(REQUEST_CHANGE_PARAMETER, p_nPosition, p_dValue);
}

int SteeringClient::ChangeCurrentPlaceValues(const unsigned long long& p_nPosition, const double& p_dValue) {
  return ChangeValue(REQUEST_CHANGE_PLACE, p_nPosition, p_dValue);
}

int SteeringClient::ReadValues(unsigned int p_nCode, const wxChar* p_sModelKey, std::vector<double>& p_adValues) {
  // Cleared before the request, so a failure does not leave the values of an earlier call.
  p_adValues.clear();
  return Run(p_nCode, TRANSPORT_CODE, [&] {
    int l_nStep = ReceiveArray(p_adValues);
    if (l_nStep != SUCCESS) return l_nStep;
    if (m_pcModel != nullptr) {
      // A model without this attribute, or with one of another type, is left alone; the caller
      // still gets the values and SUCCESS.
      if (AttributeVectorDouble* l_pcList = dynamic_cast<AttributeVectorDouble*>(m_pcModel->GetAttribute(p_sModelKey)))
        l_pcList->SetValue(p_adValues);
    }
    return static_cast<int>(SUCCESS);
  });
}

int SteeringClient::ReadCurrentParameterValues(std::vector<double>& p_adValues) {
  return ReadValues(REQUEST_READ_PARAMETERS, wxT("CURRENT_PARAM_VALUES"), p_adValues);
}

int SteeringClient::ReadCurrentPlaceValues(std::vector<double>& p_adValues) {
  return ReadValues(REQUEST_READ_MARKING, wxT("CURRENT_MARKING"), p_adValues);
}

// The return value tells how the transfer went; what the server decided is in p_nAnswer, which is
// to be read after SUCCESS alone.
int SteeringClient::RemoveModel(const wxString& p_sName, int& p_nAnswer) {
  return Run(REQUEST_REMOVE_MODEL, TRANSPORT_CODE, [&] {
    int l_nStep = SendString(p_sName);
    return l_nStep == SUCCESS ? ReceiveValue(&p_nAnswer, sizeof p_nAnswer) : l_nStep;
  });
}

int SteeringClient::SendSimulatorSetting(const wxString& p_sSimulatorName, SimulatorAttribute* p_pcSettings) {
  if (p_pcSettings == nullptr) return FAILURE;
  return Run(REQUEST_WRITE_SETTINGS, TRANSPORT_CODE, [&] {
    int l_nStep = SendString(p_sSimulatorName);
    // The settings object does its own transfers through this client, so they stay within the same
    // request and a failure in them closes the connection as usual.
    return l_nStep == SUCCESS ? p_pcSettings->SendAttributes(this) : l_nStep;
  });
}

int SteeringClient::ReceiveSimulatorSetting(const wxString& p_sSimulatorName, SimulatorAttribute* p_pcSettings) {
  if (p_pcSettings == nullptr) return FAILURE;
  return Run(REQUEST_READ_SETTINGS, TRANSPORT_CODE, [&] {
    int l_nStep = SendString(p_sSimulatorName);
    return l_nStep == SUCCESS ? p_pcSettings->ReceiveAttributes(this) : l_nStep;
  });
}

int SteeringClient::UpdateResultMatrixInfo(ResultMatrixInfo* p_pcInfo) {
  if (p_pcInfo == nullptr) return FAILURE;
  return Run(REQUEST_ROW_INFO, TRANSPORT_CODE, [&] { return p_pcInfo->SendValue(this); });
}

int SteeringClient::ReceiveErrorMessage(wxString& p_sMessage) {
  return Run(REQUEST_ERROR_MESSAGE, TRANSPORT_CODE, [&] { return ReceiveString(p_sMessage); });
}

int SteeringClient::ChanageSimulatorSpeed(const unsigned int& p_nSpeed) {
  return Run(REQUEST_SIMULATOR_SPEED, TRANSPORT_CODE, [&] { return SendValue(&p_nSpeed, sizeof p_nSpeed); });
}

int SteeringClient::SendPositions(unsigned int p_nCode, const std::vector<unsigned long>& p_anPositions) {
  return Run(p_nCode, TRANSPORT_CODE, [&] {
    // The entries travel with the width that unsigned long has in this build, so the other end
    // must use the same width.
    return SendArray(p_anPositions.data(), p_anPositions.size(), sizeof(unsigned long));
  });
}

int SteeringClient::ReceivePositions(unsigned int p_nCode, std::vector<unsigned long>& p_anPositions) {
  p_anPositions.clear();
  return Run(p_nCode, TRANSPORT_CODE, [&] { return ReceiveArray(p_anPositions); });
}

int SteeringClient::SendSteeredParamPositions(const std::vector<unsigned long>& p_anPositions) {
  return SendPositions(REQUEST_WRITE_STEERED_PARAMETERS, p_anPositions);
}

int SteeringClient::SendSteeredPlacePositions(const std::vector<unsigned long>& p_anPositions) {
  return SendPositions(REQUEST_WRITE_STEERED_PLACES, p_anPositions);
}

int SteeringClient::ReceiveSteeredParamPositions(std::vector<unsigned long>& p_anPositions) {
  return ReceivePositions(REQUEST_READ_STEERED_PARAMETERS, p_anPositions);
}

int SteeringClient::ReceiveSteeredPlacePositions(std::vector<unsigned long>& p_anPositions) {
  return ReceivePositions(REQUEST_READ_STEERED_PLACES, p_anPositions);
}

// The request code is the whole request, so the body has nothing to transfer; success means that
// the code was acknowledged.
int SteeringClient::ResetParameterValues() { return Run(REQUEST_RESET_PARAMETERS, TRANSPORT_CODE, [] { return int(SUCCESS); }); }

int SteeringClient::ResetMarkingValues() { return Run(REQUEST_RESET_MARKING, TRANSPORT_CODE, [] { return int(SUCCESS); }); }

int SteeringClient::ReadLogMessage(wxString& p_sMessage) {
  const int l_nResult = Run(REQUEST_LOG_MESSAGE, TRANSPORT_CODE, [&] { return ReceiveString(p_sMessage); });
  // Lines put aside by CheckUpload are older and go first: "a" put aside and "b" received give
  // "a", a line break and "b". If the request fails they are kept for the next call.
  if (l_nResult == SUCCESS && !m_sPendingLog.empty()) {
    p_sMessage = m_sPendingLog + (p_sMessage.empty() ? wxT("") : wxT("\n")) + p_sMessage;
    m_sPendingLog.clear();
  }
  return l_nResult;
}

// Sends in the order in which ReadCurrentSimulatorName receives, category before simulator.
int SteeringClient::WriteCurrentSimulatorName(const wxString& p_sCategory, const wxString& p_sSimulator) {
  return Run(REQUEST_WRITE_SIMULATOR_NAME, FAILURE, [&] {
    int l_nStep = SendString(p_sCategory);
    return l_nStep == SUCCESS ? SendString(p_sSimulator) : l_nStep;
  });
}

int SteeringClient::WriteSimulatorState(const int& p_nState) {
  return Run(REQUEST_WRITE_SIMULATOR_STATE, FAILURE, [&] { return SendValue(&p_nState, sizeof p_nState); });
}

int SteeringClient::WriteModelStatistics(ModelRuntimeState& p_cState) {
  return Run(REQUEST_WRITE_STATISTICS, FAILURE, [&] { return SendModelStatistics(p_cState); });
}

}  // namespace krsa
