// What the steering server keeps for all its connections: the running models, the simulator
// categories and the simulators' settings.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "KR_SS_Run.h"
#include "SteeringAPI/SteeringControl.h"

namespace krsa {
class SimulatorAttribute;
}

// Thread-safe; runs are shared with the connections that steer them.
class KR_SS_Store {
 public:
  KR_SS_Store();
  ~KR_SS_Store();

  // Files a run under its model's name, replacing a run of the same name (connections that
  // steer the replaced run keep it).
  std::shared_ptr<KR_SS_Run> Add(std::unique_ptr<krsa::Model> p_pcModel);
  // The run at p_nIndex of the name list; -1 means the most recently added. Null when there is none.
  std::shared_ptr<KR_SS_Run> At(long long p_nIndex);
  std::vector<wxString> Names();
  size_t Count();
  // Removes the run of that name unless a connection other than p_pcAsking steers it. True when removed.
  bool Remove(const wxString& p_sName, const KR_SS_Run* p_pcAsking);

  std::vector<krsa::KR_SimulatorCategory> GetCategories();
  void SetCategories(const std::vector<krsa::KR_SimulatorCategory>& p_acCategories);
  // The category offering p_sSimulator; false for a simulator that no category offers.
  bool FindCategory(const wxString& p_sSimulator, wxString& p_sCategory);
  // The first simulator of the first category for models of p_nNetType (any category if none fits).
  bool DefaultSimulator(unsigned int p_nNetType, wxString& p_sCategory, wxString& p_sSimulator);

  // Copies the stored settings of a simulator into p_cSettings (empty when none are known).
  void GetSettings(const wxString& p_sSimulator, krsa::SimulatorAttribute& p_cSettings);
  void SetSettings(const wxString& p_sSimulator, krsa::SimulatorAttribute& p_cSettings);
  // The Euler step among the settings of p_sSimulator, or 0.01.
  double EulerStep(const wxString& p_sSimulator);

 private:
  std::mutex m_cMutex;
  std::vector<std::shared_ptr<KR_SS_Run>> m_apcRuns;
  std::vector<krsa::KR_SimulatorCategory> m_acCategories;
  std::map<wxString, std::unique_ptr<krsa::SimulatorAttribute>> m_mSettings;
};
