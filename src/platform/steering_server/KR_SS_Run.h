// One model kept by the steering server together with its run: state, steered values, results,
// messages for the client.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/helper/ResultMatrixInfo.h>

#include "KR_SS_Simulation.h"

// Owns its model. Every access goes through the run's mutex (Lock), since several connections may
// steer one model; the mutex is never held while a peer is read from or written to. A started
// run advances on a worker thread of its own, output point by output point (KR_SS_Stepper), paced
// by the speed; the results hold the points reached so far, and values steered meanwhile take
// effect from the time reached. A matrix written by a client replaces the results until the next
// start. The commands (Start, Pause, Resume, Stop) and the steered values take the mutex
// themselves, and come one after another: one connection's never lands amid another's start. So do
// SetSpeed and the destructor, which ends the worker, take the mutex.
class KR_SS_Run {
 public:
  // The memory the model's attributes and its views took as they arrived.
  KR_SS_Run(std::unique_ptr<krsa::Model> p_pcModel, unsigned long long p_nModelSize, unsigned long long p_nViewsSize);
  ~KR_SS_Run();
  KR_SS_Run(const KR_SS_Run&) = delete;
  KR_SS_Run& operator=(const KR_SS_Run&) = delete;

  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_cMutex); }
  // Runs p_Do on the run under its mutex.
  template <class F>
  auto With(F p_Do) {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    return p_Do(*this);
  }
  krsa::Model* GetModel() { return m_pcModel.get(); }
  // The model's name, which never changes: read without the mutex.
  wxString GetName() const { return m_sName; }
  // A copy of the model (of the views alone, with the active view, when p_bViewsOnly is set) that
  // can be sent without the mutex; null when it cannot be made.
  std::unique_ptr<krsa::Model> CopyModel(bool p_bViewsOnly);

  // Connections that have this run as their current one; counted without the mutex.
  int GetUsers() const { return m_nUsers; }
  void AddUser() { ++m_nUsers; }
  void RemoveUser() { --m_nUsers; }

  // The connection that gives a command, and how its client is named to the run's other users;
  // no connection for what the run does on its own.
  struct Actor {
    const void* m_pcConnection;
    wxString m_sClient;
  };
  // Commands of request 1, each taking the mutex. A start or restart with an unusable interval is
  // refused with a message for the client; either ends a run under way first. p_cMethod: the
  // simulator with the step of the fixed-step solvers and the runs of a stochastic or hybrid mean.
  // A run under way that Start or Stop ends is told to every other user at once (see Notify).
  void Start(const KR_SS_Method& p_cMethod, const wxString& p_sCategory, double p_dStart, double p_dEnd,
             double p_dStep, bool p_bRestart, const Actor& p_cBy);
  // Pause and Stop return once the worker holds (after the point it is computing).
  void Pause();
  void Resume();
  void Stop(const Actor& p_cBy);
  // 0 runs unpaced; a setting s of 1 to 10 (more counts as 10) lets the simulation time advance by
  // at most 2^(10 - s) time units per second of wall time.
  void SetSpeed(unsigned int p_nSpeed);
  static double UnitsPerSecond(unsigned int p_nSpeed);

  // Steered values, taking the mutex: they become the model's current values and, in a run under
  // way, take effect from the time it has reached. A position out of range leaves a message for
  // the client.
  void ChangePlaceValue(unsigned long long p_nPosition, double p_dValue);
  void ChangeParameterValue(unsigned long long p_nPosition, double p_dValue);
  void ResetMarking();
  void ResetParameters();

  krsa::ModelRuntimeState& GetState() { return m_cState; }
  // The state as the connection p_pcFor reads it, with the error flag of the pending messages and
  // of the notices after p_nSeen that are for it.
  krsa::ModelRuntimeState& RefreshState(const void* p_pcFor, unsigned long long p_nSeen);
  void SetSimulatorState(int p_nState) { m_cState.SetAttributeValue(wxT("SIMULATOR_STATE"), p_nState); }
  int GetSimulatorState() { return m_cState.GetAttributeValueInt(wxT("SIMULATOR_STATE")); }

  // One row per output time point, one column per row of p_cInfo.
  krsa::DoubleMatrix ResultMatrix(krsa::ResultMatrixInfo& p_cInfo);
  // One row per output time point, one column per transition: the rates along the trajectory.
  krsa::DoubleMatrix RateMatrix();
  // p_nSize: the memory the matrix took as it arrived.
  void RecordResultMatrix(krsa::DoubleMatrix p_aadMatrix, unsigned long long p_nSize);

  // The memory taken by the model with its views and a written result matrix, as they arrived.
  unsigned long long GetSize() const { return m_nModelSize + m_nViewsSize + m_nRecordedSize; }
  unsigned long long GetViewsSize() const { return m_nViewsSize; }
  unsigned long long GetRecordedSize() const { return m_nRecordedSize; }
  // Replaces the model's views and active view by those of p_cFrom, which gets the old views.
  void TakeViews(krsa::Model& p_cFrom, unsigned long long p_nViewsSize);

  // Long messages are cut (see Shorten), so that what a client sends cannot make them large.
  void AddMessage(const wxString& p_sMessage);
  // The text cut to at most 1000 characters and "...".
  static wxString Shorten(const wxString& p_sText);
  // All pending messages, one per line, and none pending afterwards.
  wxString TakeMessages();
  // A notice is news of the run for all its users but the connection that caused it: unlike a
  // message, which its first reader takes, every user reads it once. Notices are numbered in
  // order; a connection that takes the run sees only those after the latest one then. These three
  // are called with the run's mutex held.
  void Notify(const Actor& p_cBy, const wxString& p_sNotice);
  unsigned long long GetNoticeSerial() const { return m_nNoticeSerial; }
  // The notices after p_nSeen not caused by p_pcFor, one per line; p_nSeen becomes the latest.
  wxString TakeNotices(const void* p_pcFor, unsigned long long& p_nSeen);

 private:
  // A steered value waiting for the worker: one place, or all parameters.
  struct Steered {
    bool m_bPlace;
    size_t m_nPlace;
    double m_dValue;
    std::vector<double> m_adParameters;
  };
  // The worker's loop for the run of generation p_nGeneration, from the model copy p_pcModel.
  void Work(unsigned long long p_nGeneration, std::shared_ptr<krsa::Model> p_pcModel, KR_SS_Method p_cMethod);
  // Ends the worker, if any, and waits for it; the mutex must not be held.
  void EndWorker();
  // The same with m_cControl already held.
  void EndWorkerHeld();
  // Waits (the mutex held by p_cLock) until the worker holds, at most a few seconds.
  void WaitUntilIdle(std::unique_lock<std::mutex>& p_cLock);
  // Queues a steered value for the worker of a run under way; declined with a message when its
  // simulator takes none.
  void Steer(Steered p_cValue);
  // The message for a value steered during a run that takes none.
  wxString Declined();
  // Whether a worker's run is under way (running or paused).
  bool UnderWay() const { return m_bUnderWay; }
  // Sets the pacing's origin to now and the time reached.
  void Anchor();
  void AddRunTime();
  void StartClock();
  double PlaceColumn(unsigned int p_nPosition, size_t p_nRow);
  double RangeSum(const wxString& p_sKey, unsigned int p_nIndex, size_t p_nRow, bool p_bPlaces);

  std::mutex m_cMutex;
  std::condition_variable m_cWake;
  // Serialises the commands and steered values against each other, starting and ending the worker
  // among them; taken before m_cMutex.
  std::mutex m_cControl;
  std::thread m_cWorker;
  std::atomic<bool> m_bStopWorker{false};
  unsigned long long m_nGeneration = 0;
  bool m_bUnderWay = false;
  bool m_bSteerable = false;
  // The worker is making its run (KR_SS_MakeStepper).
  bool m_bBuilding = false;
  bool m_bIdle = true;
  std::deque<Steered> m_acSteered;
  // Pacing: the time reached and the wall clock when it was set, and the speed.
  std::chrono::steady_clock::time_point m_cAnchorWall;
  double m_dAnchorTime = 0;
  double m_dReached = 0;
  unsigned int m_nSpeed = 0;
  // Wall time the run has spent running, and since when it runs (while it is not paused).
  double m_dRunMs = 0;
  std::chrono::steady_clock::time_point m_cRunningSince;
  bool m_bClockRuns = false;

  std::unique_ptr<krsa::Model> m_pcModel;
  krsa::ModelRuntimeState m_cState;
  std::deque<wxString> m_asMessages;
  struct Notice {
    unsigned long long m_nSerial;
    const void* m_pcBy;
    wxString m_sText;
  };
  std::deque<Notice> m_acNotices;
  unsigned long long m_nNoticeSerial = 0;
  const wxString m_sName;
  std::atomic<int> m_nUsers{0};
  unsigned long long m_nModelSize = 0;
  unsigned long long m_nViewsSize = 0;
  unsigned long long m_nRecordedSize = 0;
  bool m_bStarted = false;
  // Trajectory at the output time points reached: markings and rates per row.
  std::vector<std::vector<double>> m_aadMarkings;
  std::vector<std::vector<double>> m_aadRates;
  bool m_bRecorded = false;
  krsa::DoubleMatrix m_aadRecorded;
};
