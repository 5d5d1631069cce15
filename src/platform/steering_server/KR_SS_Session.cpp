/*
 * Serves one client connection: sends the protocol version, then reads one request code after
 * another and hands each to Handle until a read or a handler fails. Any result but SUCCESS ends
 * the connection, so Refuse is for what the connection cannot survive, while Decline, for a
 * request read whole, leaves a message and lets it go on. Handlers that touch the current run keep
 * to one order: receive everything, take the run's mutex for a copy or a change, release it, then
 * send. The current run, the row selection, the refused uploads and the last notice seen belong to
 * the session; the store and the runs are shared with other connections.
 */
#include "KR_SS_Session.h"
#include "KR_SS_Simulation.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <wx/log.h>
#include <wx/socket.h>

#include <algorithm>
#include <cstdint>

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/SimulatorAttribute.h>

namespace {

// A blocking toolkit socket waits in the system's read without looking at its own time-out, so
// the limit is put on the connection; once that read gives up, the toolkit would wait its own
// time-out (ten minutes unless set) before it reports one, hence none. This bounds each read and
// write a little beyond the connection's watch, which bounds the whole wait however the peer
// trickles and says why a connection ended.
void LimitReads(wxSocketBase* p_pcSocket, long p_nSeconds) {
  timeval l_cLimit{p_nSeconds, 0};
  p_pcSocket->SetOption(SOL_SOCKET, SO_RCVTIMEO, &l_cLimit, sizeof l_cLimit);
  p_pcSocket->SetOption(SOL_SOCKET, SO_SNDTIMEO, &l_cLimit, sizeof l_cLimit);
  p_pcSocket->SetTimeout(0);
}

}  // namespace

// The session's own address identifies the connection to its run: Start and Stop get it through
// m_cActor, and TakeNotices and RefreshState get the same pointer, which is how a client is spared
// the news of what it did itself. The port is part of the client's name because several clients
// may share one address.
KR_SS_Session::KR_SS_Session(wxSocketBase* p_pcSocket, KR_SS_Store& p_cStore, const KR_SS_Settings& p_cSettings,
                             KR_SS_Watch& p_cWatch)
    : krsa::SteeringCMD(p_pcSocket), m_cStore(p_cStore), m_cSettings(p_cSettings), m_cWatch(p_cWatch), m_cRowInfo(0) {
  wxIPV4address l_cPeer;
  m_cActor.m_pcConnection = this;
  m_cActor.m_sClient = p_pcSocket->GetPeer(l_cPeer)
                           ? l_cPeer.IPAddress() + wxString::Format(wxT(":%u"), unsigned(l_cPeer.Service()))
                           : wxString(wxT("an unknown address"));
}

// Gives back this connection's place in the run's user count, which would otherwise stay one too
// high after the client has gone.
KR_SS_Session::~KR_SS_Session() { SetRun(nullptr); }

// The watch is restarted twice per round: once for the wait for the next code, once for the
// request itself, so an idle client and a slow request have limits of their own and are logged
// differently.
void KR_SS_Session::Serve() {
  const unsigned int l_nVersion = krsa::STEERING_PROTOCOL_VERSION;
  // With 300 s for idling and 60 s for a request, a single read or write may take 301 s. The extra
  // second lets the watch end the wait first, so that GetEnding can report OVERDUE.
  LimitReads(m_pcClientSocket, std::max(m_cSettings.m_nIdleTimeout, m_cSettings.m_nRequestTimeout) + 1);
  if (SendValue(&l_nVersion, sizeof l_nVersion) != krsa::SUCCESS) return;
  for (;;) {
    unsigned int l_nCode = 0;
    // A failed read of the next code is the client leaving, or sending no whole request for too
    // long.
    m_cWatch.Begin(m_cSettings.m_nIdleTimeout);
    if (ReceiveValue(&l_nCode, sizeof l_nCode) != krsa::SUCCESS) {
      if (m_cWatch.GetEnding() == KR_SS_Watch::OVERDUE)
        wxLogMessage(wxT("steering server: a connection that sent no request for %ld s was closed"),
                     m_cSettings.m_nIdleTimeout);
      return;
    }
    // From here the time covers the whole request: reading its values, the work on the run and
    // sending the answer.
    m_cWatch.Begin(m_cSettings.m_nRequestTimeout);
    int l_nResult;
    {
      // The quota lives for this one request, so what one request received is not held against the
      // next. Handlers set narrower quotas inside it where a value has a limit of its own.
      krsa::ReceiveQuota l_cQuota(m_cSettings.m_nRequestMemory);
      l_nResult = Handle(l_nCode);
    }
    if (l_nResult != krsa::SUCCESS) {
      if (m_cWatch.GetEnding() == KR_SS_Watch::OVERDUE)
        wxLogMessage(wxT("steering server: request %u took longer than %ld s; its connection was closed"), l_nCode,
                     m_cSettings.m_nRequestTimeout);
      else
        wxLogMessage(wxT("steering server: the connection ended during request %u (result %d)"), l_nCode,
                     l_nResult);
      return;
    }
  }
}

// Logs the reason and returns FAILURE, which a handler passes on to Serve to end the connection.
// It suits cases where values may lie unread in the stream, or where the answer the client waits
// for cannot be given.
int KR_SS_Session::Refuse(const wxString& p_sReason) {
  wxLogMessage(wxT("steering server: %s"), p_sReason);
  return krsa::FAILURE;
}

// The text may hold names sent by a client, hence the cut before it is logged or kept. It takes
// the run's mutex, which is not recursive, so a caller must have released its own lock first.
// Without a current run the reason goes to the log alone.
void KR_SS_Session::Decline(const wxString& p_sReason) {
  const wxString l_sReason = KR_SS_Run::Shorten(p_sReason);
  wxLogMessage(wxT("steering server: %s"), l_sReason);
  if (m_pcRun) m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.AddMessage(l_sReason); });
}

// Lowers the old run's user count but does not raise the new one's, so a run handed in must
// already be counted for this connection. It also takes the new run's mutex to read the notice
// serial, so it must not be called with that mutex held. Null leaves the connection without a run.
void KR_SS_Session::SetRun(std::shared_ptr<KR_SS_Run> p_pcRun) {
  if (m_pcRun) m_pcRun->RemoveUser();
  m_pcRun = std::move(p_pcRun);
  // An attached connection is passed over when the server looks for one to close in favour of a
  // newcomer; giving up the run makes this one a candidate again.
  m_cWatch.SetAttached(m_pcRun != nullptr);
  // What was done to the run before this connection took it is not news to it.
  if (m_pcRun) m_nNoticesSeen = m_pcRun->With([](KR_SS_Run& p_cRun) { return p_cRun.GetNoticeSerial(); });
}

// The run must not be null, since it is locked at once; both callers refuse an index without a run
// beforehand.
int KR_SS_Session::SendRun(std::shared_ptr<KR_SS_Run> p_pcRun) {
  // The run is this connection's while its model travels, so that no upload replaces it meanwhile;
  // should the transfer fail, the connection ends.
  SetRun(std::move(p_pcRun));
  std::unique_ptr<krsa::Model> l_pcCopy;
  {
    // The lock ends with this block, before the model is sent. A client that reads slowly would
    // otherwise hold up the worker and every other user of the run.
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    l_pcCopy = m_pcRun->CopyModel(false);
  }
  if (!l_pcCopy) return Refuse(wxT("the model could not be copied for sending"));
  return _SendExistingModel(l_pcCopy.get());
}

// The first switch holds requests that work without a current run; their handlers test m_pcRun
// themselves where they use it. Those of the second rely on the check between the two and use it
// untested, so a new request that needs a run belongs there. SUCCESS promises that the request's
// values were read whole and the next code follows.
int KR_SS_Session::Handle(unsigned int p_nCode) {
  // Requests that need no model.
  switch (p_nCode) {
    case krsa::REQUEST_MODEL_NAMES:
      return SendVectorString(m_cStore.Names());
    case krsa::REQUEST_INITIALIZE:
      return Initialize();
    case krsa::REQUEST_CHANGE_MODEL:
      return ChangeModel();
    case krsa::REQUEST_READ_SIMULATORS:
      return SendAvailableSimulators(m_cStore.GetCategories());
    case krsa::REQUEST_WRITE_SIMULATORS:
      return RefuseSimulators();
    case krsa::REQUEST_REMOVE_MODEL:
      return RemoveModel();
    case krsa::REQUEST_WRITE_SETTINGS:
      return Settings(false);
    case krsa::REQUEST_READ_SETTINGS:
      return Settings(true);
    case krsa::REQUEST_ROW_INFO:
      // The selection is kept in the session, not in the run: it shapes the columns of this
      // connection's later result matrices, stays in place when the model changes, and leaves
      // other clients' answers alone.
      return m_cRowInfo.ReceiveValue(this);
    // Both codes empty the same store of messages, so a client that sends one after the other gets
    // what was pending with the first.
    case krsa::REQUEST_ERROR_MESSAGE:
    case krsa::REQUEST_LOG_MESSAGE:
      return Messages();
    case krsa::REQUEST_PREPARE: {
      // The client only reads this value; it tells how many models the server keeps.
      const unsigned int l_nCount = static_cast<unsigned int>(m_cStore.Count());
      return SendValue(&l_nCount, sizeof l_nCount);
    }
  }
  // Codes outside the range are caught before the check for a run, so they are reported as unknown
  // even when no model was chosen. A code inside the range that neither switch lists gets to the
  // end of the method.
  if (p_nCode == 0 || p_nCode > krsa::REQUEST_LAST) return Refuse(wxString::Format(wxT("unknown request %u"), p_nCode));
  if (!m_pcRun) return Refuse(wxString::Format(wxT("request %u came before a model was chosen"), p_nCode));
  switch (p_nCode) {
    case krsa::REQUEST_COMMAND:
      return Command();
    case krsa::REQUEST_READ_RESULT_MATRIX:
      return ResultMatrix();
    case krsa::REQUEST_READ_RATE_MATRIX:
      return RateMatrix();
    case krsa::REQUEST_WRITE_RESULT_MATRIX:
      return WriteResultMatrix();
    case krsa::REQUEST_READ_SIMULATOR_STATE:
      return SimulatorState(true);
    case krsa::REQUEST_READ_INTERVAL:
      return Interval();
    case krsa::REQUEST_READ_SIMULATOR_NAME:
      return CurrentSimulator();
    case krsa::REQUEST_READ_VIEWS:
      return ModelViews(true);
    case krsa::REQUEST_WRITE_VIEWS:
      return ModelViews(false);
    case krsa::REQUEST_READ_STATISTICS:
      return Statistics(true);
    case krsa::REQUEST_CHANGE_PARAMETER:
      return ChangeValue(false);
    case krsa::REQUEST_CHANGE_PLACE:
      return ChangeValue(true);
    case krsa::REQUEST_READ_PARAMETERS:
      return CurrentValues(false);
    case krsa::REQUEST_READ_MARKING:
      return CurrentValues(true);
    case krsa::REQUEST_SIMULATOR_SPEED: {
      unsigned int l_nSpeed = 0;
      int l_nResult = ReceiveValue(&l_nSpeed, sizeof l_nSpeed);
      // A setting of 7, for example, allows at most 2^(10 - 7) = 8 time units per second. SetSpeed
      // takes the run's mutex itself, as do the two resets below, so none of them may be called
      // under Lock.
      if (l_nResult == krsa::SUCCESS) m_pcRun->SetSpeed(l_nSpeed);
      return l_nResult;
    }
    case krsa::REQUEST_WRITE_STEERED_PARAMETERS:
      // The first flag chooses places over parameters, the second reading over writing.
      return SteeredPositions(false, false);
    case krsa::REQUEST_WRITE_STEERED_PLACES:
      return SteeredPositions(true, false);
    case krsa::REQUEST_READ_STEERED_PARAMETERS:
      return SteeredPositions(false, true);
    case krsa::REQUEST_READ_STEERED_PLACES:
      return SteeredPositions(true, true);
    case krsa::REQUEST_RESET_PARAMETERS:
      m_pcRun->ResetParameters();
      return krsa::SUCCESS;
    case krsa::REQUEST_RESET_MARKING:
      m_pcRun->ResetMarking();
      return krsa::SUCCESS;
    case krsa::REQUEST_WRITE_SIMULATOR_NAME:
      return WriteSimulatorName();
    case krsa::REQUEST_WRITE_SIMULATOR_STATE:
      return SimulatorState(false);
    case krsa::REQUEST_WRITE_STATISTICS:
      return Statistics(false);
  }
  return Refuse(wxString::Format(wxT("unknown request %u"), p_nCode));
}

// SEND_NEW_MODEL is followed by a model; any other option is taken as the choice of a running
// model and must be followed by its index.
int KR_SS_Session::Initialize() {
  unsigned int l_nOption = 0;
  int l_nResult = ReceiveValue(&l_nOption, sizeof l_nOption);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  if (l_nOption == krsa::SEND_NEW_MODEL) return UploadModel();
  int l_nIndex = -1;
  l_nResult = ReceiveValue(&l_nIndex, sizeof l_nIndex);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::shared_ptr<KR_SS_Run> l_pcRun = m_cStore.Use(l_nIndex);
  if (!l_pcRun) return Refuse(wxString::Format(wxT("there is no running model at index %d"), l_nIndex));
  return SendRun(l_pcRun);
}

// Receives a model, measures it, checks that it can run, hands it to the store and makes the
// resulting run this connection's current one. A model that is refused after it came whole leaves
// the current run as it was.
int KR_SS_Session::UploadModel() {
  unsigned int l_nType = 0;
  int l_nResult = ReceiveValue(&l_nType, sizeof l_nType);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::unique_ptr<krsa::Model> l_pcModel;
  // The kind must be known before the attributes are read, because the object reads itself from
  // the socket. Any type but 1 gives a plain model.
  if (l_nType == 1)
    l_pcModel.reset(new krsa::ColoredModel(m_pcClientSocket, wxEmptyString, 0, 0, 0, 0));
  else
    l_pcModel.reset(new krsa::Model(m_pcClientSocket, wxEmptyString, 0, 0));
  // The model is measured as it arrives; one that would take more memory than a kept model may
  // is refused before it does.
  unsigned long long l_nModelSize = 0, l_nViewsSize = 0;
  {
    krsa::ReceiveQuota l_cModel(m_cSettings.m_nMaxModelSize);
    l_nResult = l_pcModel->ReceiveAttributes();
    // Taken before the views arrive, so this is the size of the attributes alone. The two sizes
    // are kept apart because written views later replace only the views' share.
    l_nModelSize = l_cModel.Used();
    if (l_nResult == krsa::SUCCESS) {
      // This quota sets no bound of its own and is there to count the views' bytes; the limit for
      // the model is still the one tested below.
      krsa::ReceiveQuota l_cViews(UINT64_MAX);
      l_nResult = l_pcModel->ReceiveModelViews();
      l_nViewsSize = l_cViews.Used();
    }
    // Tested before the result, because running out of quota also makes the receive fail and would
    // otherwise be reported as a plain broken transfer. The rest of the model is still unread, so
    // the connection must end.
    if (l_cModel.IsSpent())
      return Refuse(wxString::Format(wxT("a model that takes more than %llu bytes was refused"),
                                     m_cSettings.m_nMaxModelSize));
  }
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  wxString l_sCategory, l_sSimulator, l_sRefusal;
  // Net type and name are read while the model is still here: Add takes it over below and leaves
  // the pointer null, yet a refusal needs the name.
  const bool l_bSimulator = m_cStore.DefaultSimulator(l_pcModel->GetNetType(), l_sCategory, l_sSimulator);
  const wxString l_sName = l_pcModel->GetModelName();
  // A model the simulator can not run is never kept, so that no run of it shows nothing happening.
  std::shared_ptr<KR_SS_Run> l_pcRun;
  // Either step may refuse, and both put their reason into l_sRefusal; the store is not asked when
  // the model cannot run.
  if (KR_SS_CanRun(*l_pcModel, l_sRefusal))
    l_pcRun = m_cStore.Add(std::move(l_pcModel), l_nModelSize, l_nViewsSize, m_pcRun.get(), l_sRefusal);
  if (!l_pcRun) {
    // The model came whole, so the connection goes on. An upload has no answer: the client finds
    // its model missing from the running models and the reason among this connection's messages.
    const wxString l_sReason = KR_SS_Run::Shorten(krsa::SteeringClient::RefusalLine(l_sName, l_sRefusal));
    wxLogMessage(wxT("steering server: %s"), l_sReason);
    // At most ten refusals wait to be read; an eleventh pushes out the oldest. They are kept in
    // the session because a refused first upload leaves no run to hold them.
    if (m_asRefusals.size() >= 10) m_asRefusals.erase(m_asRefusals.begin());
    m_asRefusals.push_back(l_sReason);
    return krsa::SUCCESS;
  }
  if (l_bSimulator) {
    // The store already has the run, so other connections may reach it and the lock is needed. It
    // ends with this block, which it must, since SetRun below takes the same mutex.
    std::unique_lock<std::mutex> l_cLock = l_pcRun->Lock();
    l_pcRun->GetState().SetAttributeValue(wxT("SIMULATOR_CATEGORY"), l_sCategory);
    l_pcRun->GetState().SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), l_sSimulator);
  }
  SetRun(l_pcRun);
  return krsa::SUCCESS;
}

int KR_SS_Session::RefuseSimulators() {
  // The list is read whole, so that the connection can go on, and then dropped: every client
  // starts runs, gets default simulators and keeps settings by the simulators this server runs.
  std::vector<krsa::KR_SimulatorCategory> l_acCategories;
  int l_nResult;
  {
    krsa::ReceiveQuota l_cQuota(m_cSettings.m_nMaxRecordSize);
    l_nResult = ReceiveAvailableSimulators(l_acCategories);
    if (l_cQuota.IsSpent()) return Refuse(wxT("a simulator list too large to read was refused"));
  }
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  Decline(wxT("The simulators of this server can not be replaced by a client; its own stay offered."));
  return krsa::SUCCESS;
}

int KR_SS_Session::ChangeModel() {
  unsigned int l_nIndex = 0;
  int l_nResult = ReceiveValue(&l_nIndex, sizeof l_nIndex);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::shared_ptr<KR_SS_Run> l_pcRun = m_cStore.Use(l_nIndex);
  if (!l_pcRun) return Refuse(wxString::Format(wxT("there is no running model at index %u"), l_nIndex));
  return SendRun(l_pcRun);
}

// What follows the command code depends on it: nothing for pause, resume and stop, a simulator
// name and an interval for start and restart, one number for anything else. Each branch must read
// exactly that, or the next request code would be taken from the middle of a value.
int KR_SS_Session::Command() {
  unsigned int l_nCommand = 0;
  int l_nResult = ReceiveValue(&l_nCommand, sizeof l_nCommand);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  switch (l_nCommand) {
    case krsa::CMD_PAUSE:
      m_pcRun->Pause();
      return krsa::SUCCESS;
    case krsa::CMD_RESUME:
      m_pcRun->Resume();
      return krsa::SUCCESS;
    case krsa::CMD_STOP:
      m_pcRun->Stop(m_cActor);
      return krsa::SUCCESS;
    case krsa::CMD_START:
    case krsa::CMD_RESTART: {
      wxString l_sSimulator, l_sCategory;
      double l_dStart = 0.0, l_dEnd = 0.0, l_dStep = 0.0;
      // Read before the simulator is looked up, so that an unknown simulator costs the client only
      // a message and not the connection.
      l_nResult = ReceiveStartCMD(l_sSimulator, l_dStart, l_dEnd, l_dStep);
      if (l_nResult != krsa::SUCCESS) return l_nResult;
      if (!m_cStore.FindCategory(l_sSimulator, l_sCategory)) {
        m_pcRun->With([&](KR_SS_Run& p_cRun) {
          p_cRun.AddMessage(wxT("The simulator \"") + l_sSimulator + wxT("\" is not offered by this server."));
        });
        return krsa::SUCCESS;
      }
      KR_SS_Method l_cMethod;
      l_cMethod.m_sSimulator = l_sSimulator;
      // Not to be confused with l_dStep: this is the solver's own step, while l_dStep belongs to
      // the interval the client asked for.
      l_cMethod.m_dStep = m_cStore.EulerStep(l_sSimulator);
      l_cMethod.m_nRuns = m_cStore.RunCount(l_sSimulator);
      m_pcRun->Start(l_cMethod, l_sCategory, l_dStart, l_dEnd, l_dStep, l_nCommand == krsa::CMD_RESTART,
                     m_cActor);
      return krsa::SUCCESS;
    }
  }
  // Any other command carries one value.
  double l_dValue = 0.0;
  // The value is read only to bring the stream to the next request, then dropped.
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
  unsigned long long l_nRoom = 0;
  m_pcRun->With([&](KR_SS_Run& p_cRun) {
    // The new matrix replaces the old one, so the old one's size does not count against it. With a
    // limit of 1000, a total of 900 and 500 of that for the old matrix, the others take 400 and
    // the new one may take 600.
    const unsigned long long l_nOthers = p_cRun.GetSize() - p_cRun.GetRecordedSize();
    // The sizes are unsigned: without the comparison, others above the limit would wrap round to a
    // huge room instead of none.
    l_nRoom = l_nOthers < m_cSettings.m_nMaxModelSize ? m_cSettings.m_nMaxModelSize - l_nOthers : 0;
  });
  krsa::DoubleMatrix l_aadMatrix;
  krsa::ReceiveQuota l_cQuota(l_nRoom);
  int l_nResult = ReceiveVector2D(l_aadMatrix);
  if (l_cQuota.IsSpent()) return Refuse(wxT("a result matrix larger than its model may keep was refused"));
  if (l_nResult == krsa::SUCCESS)
    m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.RecordResultMatrix(std::move(l_aadMatrix), l_cQuota.Used()); });
  return l_nResult;
}

int KR_SS_Session::Interval() {
  double l_dStart, l_dEnd, l_dStep;
  {
    // All three values are read under one lock, so that the client gets the parts of a single
    // interval.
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
  // Category first, then simulator, the same order in which WriteSimulatorName reads them.
  int l_nResult = SendString(l_sCategory);
  return l_nResult == krsa::SUCCESS ? SendString(l_sSimulator) : l_nResult;
}

int KR_SS_Session::WriteSimulatorName() {
  wxString l_sCategory, l_sSimulator, l_sOffered;
  int l_nResult = ReceiveString(l_sCategory);
  if (l_nResult == krsa::SUCCESS) l_nResult = ReceiveString(l_sSimulator);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  // The pair must match: a simulator that is offered, but under another category, is declined too.
  // This comes before the lock because Decline takes the mutex itself.
  if (!m_cStore.FindCategory(l_sSimulator, l_sOffered) || l_sOffered != l_sCategory) {
    Decline(wxT("The simulator \"") + l_sSimulator + wxT("\" of the category \"") + l_sCategory +
            wxT("\" is not offered by this server."));
    return krsa::SUCCESS;
  }
  std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
  m_pcRun->GetState().SetAttributeValue(wxT("SIMULATOR_CATEGORY"), l_sCategory);
  m_pcRun->GetState().SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), l_sSimulator);
  return krsa::SUCCESS;
}

int KR_SS_Session::ModelViews(bool p_bRead) {
  if (p_bRead) {
    std::unique_ptr<krsa::Model> l_pcCopy;
    {
      std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
      l_pcCopy = m_pcRun->CopyModel(true);
    }
    l_pcCopy->SetClientSocket(m_pcClientSocket);
    return l_pcCopy->SendModelViews();
  }
  // Written views arrive beside the model and replace its own only when they are whole and stay
  // within what the model may take.
  unsigned long long l_nRoom = 0;
  m_pcRun->With([&](KR_SS_Run& p_cRun) {
    // As for a written matrix, the part to be replaced is left out: with a limit of 1000 and a
    // total of 900 that includes 100 of views, the new views may take 200.
    const unsigned long long l_nOthers = p_cRun.GetSize() - p_cRun.GetViewsSize();
    l_nRoom = l_nOthers < m_cSettings.m_nMaxModelSize ? m_cSettings.m_nMaxModelSize - l_nOthers : 0;
  });
  // An empty model that serves as a container. After TakeViews it holds the run's old views, which
  // go with it at the end of the method, outside the run's mutex.
  krsa::Model l_cViews(m_pcClientSocket, wxEmptyString, 0, 0);
  krsa::ReceiveQuota l_cQuota(l_nRoom);
  const int l_nResult = l_cViews.ReceiveViewList();
  if (l_cQuota.IsSpent()) return Refuse(wxT("views larger than their model may keep were refused"));
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  // The answer tells the writer that every other connection sees the new views.
  m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.TakeViews(l_cViews, l_cQuota.Used()); });
  const unsigned int l_nAcknowledgement = 1;
  return SendValue(&l_nAcknowledgement, sizeof l_nAcknowledgement);
}

// Both values are read before anything changes. The run checks the position and leaves a message
// when it is out of range, so the request succeeds here even then and the client learns of it
// through Messages.
int KR_SS_Session::ChangeValue(bool p_bPlace) {
  unsigned long long l_nPosition = 0;
  double l_dValue = 0.0;
  int l_nResult = ReceiveValue(&l_nPosition, sizeof l_nPosition);
  if (l_nResult == krsa::SUCCESS) l_nResult = ReceiveValue(&l_dValue, sizeof l_dValue);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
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

// The answer is 1 when the model was removed and 0 when it was not; the connection goes on in both
// cases.
int KR_SS_Session::RemoveModel() {
  wxString l_sName;
  int l_nResult = ReceiveString(l_sName);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  const bool l_bRemoved = m_cStore.Remove(l_sName, m_pcRun.get());
  // A removed run that was this connection's own is no longer its current one.
  if (l_bRemoved && m_pcRun && m_pcRun->GetName() == l_sName) SetRun(nullptr);
  const int l_nAnswer = l_bRemoved ? 1 : 0;
  return SendValue(&l_nAnswer, sizeof l_nAnswer);
}

// The simulator's name comes first in both directions. The settings belong to the store and not to
// a run, so no model need be chosen.
int KR_SS_Session::Settings(bool p_bRead) {
  wxString l_sSimulator;
  int l_nResult = ReceiveString(l_sSimulator);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  krsa::SimulatorAttribute l_cSettings;
  if (p_bRead) {
    m_cStore.GetSettings(l_sSimulator, l_cSettings);
    return l_cSettings.SendAttributes(this);
  }
  {
    krsa::ReceiveQuota l_cQuota(m_cSettings.m_nMaxRecordSize);
    l_nResult = l_cSettings.ReceiveAttributes(this);
    if (l_cQuota.IsSpent()) return Refuse(wxT("simulator settings too large to read were refused"));
  }
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  wxString l_sRefusal;
  if (!m_cStore.SetSettings(l_sSimulator, l_cSettings, l_sRefusal))
    Decline(wxT("The settings of \"") + l_sSimulator + wxT("\" were not kept: ") + l_sRefusal + wxT("."));
  return krsa::SUCCESS;
}

int KR_SS_Session::SteeredPositions(bool p_bPlace, bool p_bRead) {
  const wxChar* l_sKey = p_bPlace ? wxT("STEERED_PLACES") : wxT("STEERED_PARAM");
  std::vector<unsigned long> l_anPositions;
  if (p_bRead) {
    {
      std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
      krsa::AttributeVectorULong* l_pcList =
          dynamic_cast<krsa::AttributeVectorULong*>(m_pcRun->GetModel()->GetAttribute(l_sKey));
      // Without such a list in the model the answer is an empty one.
      if (l_pcList != nullptr) l_anPositions = l_pcList->GetValue();
    }
    return SendArray(l_anPositions.data(), l_anPositions.size(), sizeof(unsigned long));
  }
  int l_nResult = ReceiveArray(l_anPositions);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
  krsa::Model* l_pcModel = m_pcRun->GetModel();
  // Only positions of the model's own places or parameters are kept, each at most once.
  const size_t l_nCount = p_bPlace ? l_pcModel->GetCurrentMarking().size() : l_pcModel->GetCurrentParameterValues().size();
  std::vector<bool> l_abSeen(l_nCount, false);
  // The list is kept whole or not at all. In a model with 3 places, 0 and 2 are accepted; 0 and 3,
  // or 1 and 1, are declined and the former list stays.
  for (unsigned long l_nPosition : l_anPositions) {
    // The range is tested first, since the position is then used as an index into l_abSeen.
    if (l_nPosition >= l_nCount || l_abSeen[l_nPosition]) {
      // Decline locks the same mutex and would wait for this thread forever if it were still held.
      l_cLock.unlock();
      Decline(wxString::Format(wxT("The steered %s positions were not kept: %lu is not a position of the model or "
                                   "comes twice."),
                               p_bPlace ? wxT("place") : wxT("parameter"), l_nPosition));
      return krsa::SUCCESS;
    }
    l_abSeen[l_nPosition] = true;
  }
  krsa::AttributeVectorULong* l_pcList = dynamic_cast<krsa::AttributeVectorULong*>(l_pcModel->GetAttribute(l_sKey));
  if (l_pcList != nullptr) l_pcList->SetValue(l_anPositions);
  return krsa::SUCCESS;
}

int KR_SS_Session::Messages() {
  // The refused uploads of this connection first; they need no model. Then what the run holds for
  // its client, and what others did to the run.
  wxString l_sMessages;
  // Puts a line break between lines but none before the first, and skips empty ones: "a", "" and
  // "b" become "a" and "b" on two lines.
  const auto l_fAdd = [&l_sMessages](const wxString& p_sLine) {
    if (!p_sLine.empty()) l_sMessages += (l_sMessages.empty() ? wxT("") : wxT("\n")) + p_sLine;
  };
  for (const wxString& l_sRefusal : m_asRefusals) l_fAdd(l_sRefusal);
  m_asRefusals.clear();
  if (m_pcRun) {
    std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
    l_fAdd(m_pcRun->TakeMessages());
    // Moves m_nNoticesSeen on to the latest notice, so each one is reported to this connection
    // once.
    l_fAdd(m_pcRun->TakeNotices(this, m_nNoticesSeen));
  }
  // Sent even when it is empty, so that the request gets its answer.
  return SendString(l_sMessages);
}

// Writing changes the value stored in the run's state and nothing else; it gives none of the
// commands that start, pause or stop the worker.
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
  krsa::ModelRuntimeState l_cState;
  if (p_bRead) {
    bool l_bCopied;
    {
      std::unique_lock<std::mutex> l_cLock = m_pcRun->Lock();
      // RefreshState gets the last notice seen by value, so setting the error flag uses up no
      // notice: those that raised it are still there for Messages.
      l_bCopied = l_cState.CopyValuesFrom(m_pcRun->RefreshState(this, m_nNoticesSeen));
    }
    if (!l_bCopied) return Refuse(wxT("the run statistics could not be copied for sending"));
    return SendModelStatistics(l_cState);
  }
  // Received beside the run's own and taken over whole once they have arrived.
  int l_nResult;
  {
    krsa::ReceiveQuota l_cQuota(m_cSettings.m_nMaxRecordSize);
    l_nResult = ReceiveModelStatistics(l_cState);
    if (l_cQuota.IsSpent()) return Refuse(wxT("run statistics too large to read were refused"));
  }
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  m_pcRun->With([&](KR_SS_Run& p_cRun) { p_cRun.GetState().CopyValuesFrom(l_cState); });
  return krsa::SUCCESS;
}
