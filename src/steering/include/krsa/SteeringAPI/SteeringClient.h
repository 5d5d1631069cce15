// The library's end of the steering protocol: connects to a steering server, initialises the
// steering of a model and issues the numbered requests.
#pragma once
#include <vector>

#include <krsa/SteeringAPI/SteeringCMD.h>
#include <krsa/SteeringAPI/SteeringRequest.h>

class wxSocketClient;

namespace krsa {

class Model;
class ModelRuntimeState;
class ResultMatrixInfo;
class SimulatorAttribute;

// Protocol version that client and server must share.
constexpr unsigned int STEERING_PROTOCOL_VERSION = 7;

// Further results of connecting: no socket to connect with, and a server of another version.
enum CONNECTION_RESULT { CONNECTION_NOT_CONNECTED = 0, VERSION_MISMATCH = -2 };

// Initialize gives MODEL_REFUSED for an upload the server did not keep (see Initialize).
enum INITIALIZE_RESULT { MODEL_REFUSED = -3 };

// How a steering session begins (32-bit on the wire).
enum STEERING_OPTION { SEND_NEW_MODEL = 1, USE_EXISTING_MODEL = 2 };

// One request at a time, each blocking until it is done or the socket's time-out passes. A
// request that fails once it has begun leaves the stream at an unknown place, so the client then
// closes the connection (with an error in the log); later requests report SOCKET_NOT_CONNECTED
// until the caller connects again. Requests refused before anything was sent (no model, no
// record) keep the connection. Owns its socket and its current model.
class SteeringClient : public SteeringCMD {
 public:
  // No default server: the caller names host and service (normally the port as text).
  SteeringClient(const wxString& p_sServerName, const wxString& p_sServiceName);
  // Destroys the socket and the current model.
  ~SteeringClient() override;

  // Socket time-out in seconds for every read and write (10 after construction).
  void SetTimeout(const int& p_nSeconds);
  int GetTimeout() const { return m_nTimeout; }
  Model* GetModel() { return m_pcModel; }
  // The server's reason for refusing the latest upload; empty after one it kept.
  const wxString& GetRefusal() const { return m_sRefusal; }
  // The line by which a server names a refused upload among its messages: 'the model "<name>"
  // was refused: <reason>' (the name cut to 100 characters).
  static wxString RefusalLine(const wxString& p_sModelName, const wxString& p_sReason);
  // How a client ended a model's run while it was under way.
  enum RUN_ENDING { RUN_STOPPED = 0, RUN_RESTARTED = 1, RUN_STARTED_AGAIN = 2 };
  // The line by which a server tells the other clients attached to the model that the client at
  // p_sClient ("address:port") ended its run: 'The run of "<name>" was stopped by the client at
  // <client>.', or '... was ended by the client at <client>, which restarted it.' (or ', which
  // started it again.').
  static wxString RunEndedLine(const wxString& p_sModelName, const wxString& p_sClient, RUN_ENDING p_eHow);
  // Reads a line of that form into its parts; false, the parts untouched, for any other line.
  static bool ReadRunEndedLine(const wxString& p_sLine, wxString& p_sModelName, wxString& p_sClient,
                               RUN_ENDING& p_eHow);

  // Connects and checks the server's protocol version: SUCCESS, FAILURE (not connected, or no
  // version received), VERSION_MISMATCH (socket closed again) or CONNECTION_NOT_CONNECTED
  // (no socket).
  int ConnectToServer(const wxString& p_sServerName, const wxString& p_sServiceName, const bool& p_bWait);
  int ConnectToServer(const bool& p_bWait);
  // Closes the connection; the client can connect again. Always SUCCESS.
  int DisConnectFromServer();

  // Uploads p_pcModel, which belongs to the client from this call on, whatever the result. The
  // upload itself has no answer: the client then reads the names of the running models and the
  // server's messages. MODEL_REFUSED (the reason in GetRefusal, the connection stays) when the
  // model's name is not among the names, or the messages hold its RefusalLine; the other messages
  // are kept for the next ReadLogMessage.
  int Initialize(Model* p_pcModel);
  // Attaches to the running model at p_nIndex of the server's list (-1: the server chooses).
  int Initialize(const int& p_nIndex);
  // The common form. A model that cannot be received leaves the current model as it was.
  int Initialize(const STEERING_OPTION& p_eOption, const int& p_nIndex, Model* p_pcModel);

  // Request 1: SUCCESS when the whole command went out, otherwise FAILURE.
  int CMD_Pause();
  int CMD_Resume();
  int CMD_Stop();
  int Send_CMD(const unsigned int& p_nType);
  int Send_CMD(const unsigned int& p_nType, const double& p_dValue);
  int CMD_Start(const wxString& p_sSimulatorName, const double& p_dStart, const double& p_dEnd,
                const double& p_dStep);
  int CMD_Restart(const wxString& p_sSimulatorName, const double& p_dStart, const double& p_dEnd,
                  const double& p_dStep);

  int GetRuningModelNames(std::vector<wxString>& p_asNames);                    // 2
  // Requests 3 to 5 give 0 when their request code cannot be sent.
  int ReadResultMatrix(DoubleMatrix& p_aadMatrix);           // 3
  int ReadRateMatrix(DoubleMatrix& p_aadMatrix);             // 4
  int WriteResultMatrix(DoubleMatrix& p_aadMatrix);          // 5
  // Receives the model at p_nIndex of the server's list before it lets the current one go; on
  // failure the current model stays.
  int _ChangeCurrentModel(const unsigned int& p_nIndex);                         // 7
  int ReadSimulatorState(int& p_nState);                                         // 8
  // Also stored in the current model's output interval.
  int ReadSimulationInterval(double& p_dStart, double& p_dEnd, double& p_dStep); // 9
  int ReadAvailableSimulators(std::vector<KR_SimulatorCategory>& p_acCategories);        // 10
  int WriteAvailableSimulators(const std::vector<KR_SimulatorCategory>& p_acCategories); // 11
  int ReadCurrentSimulatorName(wxString& p_sCategory, wxString& p_sSimulator);   // 12
  // Requests 13 and 14 need a current model; without one they send nothing and give FAILURE.
  int ReadModelViews();                                                          // 13
  int WriteModelViews();                                                         // 14
  int ReadModelStatistics(ModelRuntimeState& p_cState);                          // 15
  int ChangeCurrentParameterValues(const unsigned long long& p_nPosition, const double& p_dValue);  // 16
  int ChangeCurrentPlaceValues(const unsigned long long& p_nPosition, const double& p_dValue);      // 17
  // Also stored in the current model as its current parameter values or marking.
  int ReadCurrentParameterValues(std::vector<double>& p_adValues);               // 18
  int ReadCurrentPlaceValues(std::vector<double>& p_adValues);                   // 19
  // p_nAnswer is the server's: 0 when it refused to remove the model.
  int RemoveModel(const wxString& p_sName, int& p_nAnswer);                      // 20
  int SendSimulatorSetting(const wxString& p_sSimulatorName, SimulatorAttribute* p_pcSettings);     // 21
  int ReceiveSimulatorSetting(const wxString& p_sSimulatorName, SimulatorAttribute* p_pcSettings);  // 22
  int UpdateResultMatrixInfo(ResultMatrixInfo* p_pcInfo);                        // 23
  int ReceiveErrorMessage(wxString& p_sMessage);                                 // 25
  int ChanageSimulatorSpeed(const unsigned int& p_nSpeed);                       // 26
  int SendSteeredParamPositions(const std::vector<unsigned long>& p_anPositions);   // 27
  int SendSteeredPlacePositions(const std::vector<unsigned long>& p_anPositions);   // 28
  int ReceiveSteeredParamPositions(std::vector<unsigned long>& p_anPositions);      // 29
  int ReceiveSteeredPlacePositions(std::vector<unsigned long>& p_anPositions);      // 30
  int ResetParameterValues();                                                    // 31
  int ResetMarkingValues();                                                      // 32
  // Begins with the messages read during the latest upload, if any.
  int ReadLogMessage(wxString& p_sMessage);                                      // 33
  int WriteCurrentSimulatorName(const wxString& p_sCategory, const wxString& p_sSimulator);  // 34
  int WriteSimulatorState(const int& p_nState);                                  // 35
  int WriteModelStatistics(ModelRuntimeState& p_cState);                         // 36

 private:
  // Marks a result as "pass the transport's code on" when a request code cannot be sent.
  static constexpr int TRANSPORT_CODE = -1000;

  // Sends p_nCode and runs p_Body when that worked. When the code cannot be sent the result is
  // p_nCodeFailure (or the transport's code for TRANSPORT_CODE); in both cases a failure closes
  // the connection.
  template <class Body>
  int Run(unsigned int p_nCode, int p_nCodeFailure, Body p_Body);
  // Gives the connection up after a failed request.
  int Conclude(unsigned int p_nCode, int p_nResult);
  int SendCommand(unsigned int p_nCommand);
  int SendStart(unsigned int p_nCommand, const wxString& p_sSimulatorName, double p_dStart, double p_dEnd,
                double p_dStep);
  int ChangeValue(unsigned int p_nCode, unsigned long long p_nPosition, double p_dValue);
  int ReadValues(unsigned int p_nCode, const wxChar* p_sModelKey, std::vector<double>& p_adValues);
  int SendPositions(unsigned int p_nCode, const std::vector<unsigned long>& p_anPositions);
  int ReceivePositions(unsigned int p_nCode, std::vector<unsigned long>& p_anPositions);
  int ReadMatrix(unsigned int p_nCode, DoubleMatrix& p_aadMatrix);
  // Limits how long each read and write on the connection may wait to the time-out.
  void ApplyTimeout();
  // Makes p_pcModel current, destroying the model it replaces.
  void SetModel(Model* p_pcModel);
  // After an upload: whether the server kept the current model (see Initialize).
  int CheckUpload();

  wxString m_sServerName;
  wxString m_sServiceName;
  wxString m_sRefusal;
  // Messages of the server read during an upload, not yet handed on by ReadLogMessage.
  wxString m_sPendingLog;
  int m_nTimeout;
  Model* m_pcModel;
  // Connected and the version checked, until the connection is closed.
  bool m_bConnected;
};

}  // namespace krsa
