// One connection of the steering server: sends the protocol version and serves the numbered
// requests of one client until it leaves.
#pragma once
#include <memory>
#include <vector>

#include "KR_SS_Settings.h"
#include "KR_SS_Store.h"
#include "KR_SS_Watch.h"
#include <krsa/SteeringAPI/SteeringCMD.h>
#include <krsa/helper/ResultMatrixInfo.h>

class wxSocketBase;

// Uses the socket it is given (which stays the caller's) with the mirror operations of the
// client's classes. Runs on its own thread; a request it cannot answer in the protocol's terms
// (an unknown code, a request about a model before there is one, a model index that does not
// exist) ends the connection, as does any failed transfer, a request that takes more memory than
// the settings allow (a model larger than a kept model may be among them), waiting longer than
// the idle time-out for the next request and a request that lasts longer than the request
// time-out (both kept by p_cWatch). No lock of a run or of the store is held while the peer is
// read from or written to, so that a stalling peer holds up nobody else. What the server refuses
// to keep from a well-formed request (an uploaded model it cannot run or keep, a simulator list,
// settings of another simulator, positions that do not exist) is left as a message for the
// client and the connection goes on.
class KR_SS_Session : public krsa::SteeringCMD {
 public:
  KR_SS_Session(wxSocketBase* p_pcSocket, KR_SS_Store& p_cStore, const KR_SS_Settings& p_cSettings,
                KR_SS_Watch& p_cWatch);
  ~KR_SS_Session() override;

  // Returns when the client has gone or the connection had to be ended.
  void Serve();

 private:
  // Serves one request; SUCCESS to go on, anything else ends the connection.
  int Handle(unsigned int p_nCode);
  // Logs why the connection ends; always FAILURE.
  int Refuse(const wxString& p_sReason);
  // Logs what was not kept and leaves it as a message for the client (when it has a model).
  void Decline(const wxString& p_sReason);
  // Makes p_pcRun, which already counts this connection among its users (see KR_SS_Store), the
  // current run; the run left no longer counts it.
  void SetRun(std::shared_ptr<KR_SS_Run> p_pcRun);
  // Makes p_pcRun (counted as in SetRun) current and sends a copy of its model (type,
  // attributes, views).
  int SendRun(std::shared_ptr<KR_SS_Run> p_pcRun);

  int Initialize();
  // Reads an uploaded model and keeps it; a model it refuses (one the simulator cannot run, a
  // name that is another connection's, ...) leaves its reason among this connection's messages
  // and the connection goes on.
  int UploadModel();
  int RefuseSimulators();
  int Command();
  int ResultMatrix();
  int RateMatrix();
  int WriteResultMatrix();
  int ChangeModel();
  int Interval();
  int CurrentSimulator();
  int ModelViews(bool p_bRead);
  int ChangeValue(bool p_bPlace);
  int CurrentValues(bool p_bPlace);
  int RemoveModel();
  int Settings(bool p_bRead);
  int SteeredPositions(bool p_bPlace, bool p_bRead);
  int Messages();
  int WriteSimulatorName();
  int SimulatorState(bool p_bRead);
  int Statistics(bool p_bRead);

  KR_SS_Store& m_cStore;
  const KR_SS_Settings& m_cSettings;
  KR_SS_Watch& m_cWatch;
  std::shared_ptr<KR_SS_Run> m_pcRun;
  // This connection as a run names it to its other users: its client's address and port.
  KR_SS_Run::Actor m_cActor;
  // The latest notice of the current run this connection has read (see KR_SS_Run::Notify).
  unsigned long long m_nNoticesSeen = 0;
  krsa::ResultMatrixInfo m_cRowInfo;
  // Reasons of refused uploads not yet read by the client (at most ten).
  std::vector<wxString> m_asRefusals;
};
