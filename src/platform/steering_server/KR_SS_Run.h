// One model kept by the steering server together with its run: state, steered values, results,
// messages for the client.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/helper/ResultMatrixInfo.h>

#include "KR_SS_Simulation.h"

// Owns its model. Every access goes through the run's mutex (Lock), since several connections may
// steer one model; the mutex is never held while a peer is read from or written to. The results
// are computed by the simulator library from the current values whenever they are asked for
// after a change (see KR_SS_Simulation); a matrix written by a client replaces them until the next start.
// A started run is computed over its whole interval at once, so once its results are there it has
// ended and reports the stopped state; a paused run is computed when it is resumed.
class KR_SS_Run {
 public:
  // The memory the model's attributes and its views took as they arrived.
  KR_SS_Run(std::unique_ptr<krsa::Model> p_pcModel, unsigned long long p_nModelSize, unsigned long long p_nViewsSize);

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

  // Commands of request 1. A start or restart with an unknown simulator or an unusable interval
  // is refused with a message for the client.
  void Start(const wxString& p_sSimulator, const wxString& p_sCategory, double p_dStart, double p_dEnd,
             double p_dStep, bool p_bRestart);
  void Pause();
  void Resume();
  void Stop();
  void SetSpeed(unsigned int p_nSpeed);
  // The step of the fixed-step solvers and the runs of a stochastic or hybrid mean.
  void SetMethod(double p_dStep, unsigned long p_nRuns) {
    m_cMethod.m_dStep = p_dStep;
    m_cMethod.m_nRuns = p_nRuns;
  }

  // Steered values; a position out of range leaves a message for the client.
  void ChangePlaceValue(unsigned long long p_nPosition, double p_dValue);
  void ChangeParameterValue(unsigned long long p_nPosition, double p_dValue);
  void ResetMarking();
  void ResetParameters();

  krsa::ModelRuntimeState& GetState() { return m_cState; }
  // The state as the client reads it, with the error flag of the pending messages.
  krsa::ModelRuntimeState& RefreshState();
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

 private:
  void Compute();
  double PlaceColumn(unsigned int p_nPosition, size_t p_nRow);
  double RangeSum(const wxString& p_sKey, unsigned int p_nIndex, size_t p_nRow, bool p_bPlaces);

  std::mutex m_cMutex;
  std::unique_ptr<krsa::Model> m_pcModel;
  krsa::ModelRuntimeState m_cState;
  std::deque<wxString> m_asMessages;
  const wxString m_sName;
  std::atomic<int> m_nUsers{0};
  unsigned long long m_nModelSize = 0;
  unsigned long long m_nViewsSize = 0;
  unsigned long long m_nRecordedSize = 0;
  bool m_bStarted = false;
  // The run since the last start has been computed to its end.
  bool m_bFinished = false;
  bool m_bDirty = true;
  KR_SS_Method m_cMethod;
  // Trajectory at the output time points: markings and rates per row.
  std::vector<std::vector<double>> m_aadMarkings;
  std::vector<std::vector<double>> m_aadRates;
  bool m_bRecorded = false;
  krsa::DoubleMatrix m_aadRecorded;
};
