// What the steering server keeps for all its connections: the running models, the simulator
// categories and the simulators' settings.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "KR_SS_Run.h"
#include "KR_SS_Settings.h"
#include <krsa/SteeringAPI/SteeringControl.h>

namespace krsa {
class SimulatorAttribute;
}

// Thread-safe; runs are shared with the connections that steer them, which the store counts as
// their users (KR_SS_Run::RemoveUser when one leaves). Never takes a run's mutex. The simulator
// categories are the server's own and no client changes them: starting a run, the default
// simulator of a new model and the settings all rely on them naming simulators this server can
// run.
class KR_SS_Store {
 public:
  explicit KR_SS_Store(const KR_SS_Settings& p_cSettings = KR_SS_Settings());
  ~KR_SS_Store();

  // Files a run under its model's name, replacing a run of the same name that no connection
  // but p_pcAsking steers; the new run counts the asking connection as its user. The sizes are
  // those of KR_SS_Run. Null with the reason in p_sRefusal when another connection steers a run
  // of that name, or the server keeps as many models as it may.
  std::shared_ptr<KR_SS_Run> Add(std::unique_ptr<krsa::Model> p_pcModel, unsigned long long p_nModelSize,
                                 unsigned long long p_nViewsSize, const KR_SS_Run* p_pcAsking, wxString& p_sRefusal);
  // The run at p_nIndex of the name list, counting one more user; -1 means the most recently
  // added. Null when there is none.
  std::shared_ptr<KR_SS_Run> Use(long long p_nIndex);
  std::vector<wxString> Names();
  size_t Count();
  // Removes the run of that name unless a connection other than p_pcAsking steers it. True when removed.
  bool Remove(const wxString& p_sName, const KR_SS_Run* p_pcAsking);

  std::vector<krsa::KR_SimulatorCategory> GetCategories();
  // The category offering p_sSimulator; false for a simulator that no category offers.
  bool FindCategory(const wxString& p_sSimulator, wxString& p_sCategory);
  // The first simulator of the first category for models of p_nNetType (any category if none fits).
  bool DefaultSimulator(unsigned int p_nNetType, wxString& p_sCategory, wxString& p_sSimulator);

  // Copies the stored settings of a simulator into p_cSettings (empty when none are known).
  void GetSettings(const wxString& p_sSimulator, krsa::SimulatorAttribute& p_cSettings);
  // Keeps the settings of a simulator this server offers; false with the reason in p_sRefusal for
  // another simulator or more settings than the server keeps.
  bool SetSettings(const wxString& p_sSimulator, krsa::SimulatorAttribute& p_cSettings, wxString& p_sRefusal);
  // The step of the fixed-step solvers among the settings of p_sSimulator, or 0.01.
  double EulerStep(const wxString& p_sSimulator);
  // The number of runs a stochastic or hybrid mean is taken over (1 to 100000), or 100.
  unsigned long RunCount(const wxString& p_sSimulator);

 private:
  // The positive value of the setting p_sName of p_sSimulator, or p_dDefault.
  double Setting(const wxString& p_sSimulator, const wxString& p_sName, double p_dDefault);
  // The users of p_cRun besides the connection whose current run is p_pcAsking.
  static int OtherUsers(const KR_SS_Run& p_cRun, const KR_SS_Run* p_pcAsking);

  const KR_SS_Settings m_cSettings;
  std::mutex m_cMutex;
  std::vector<std::shared_ptr<KR_SS_Run>> m_apcRuns;
  std::vector<krsa::KR_SimulatorCategory> m_acCategories;
  std::map<wxString, std::unique_ptr<krsa::SimulatorAttribute>> m_mSettings;
};
