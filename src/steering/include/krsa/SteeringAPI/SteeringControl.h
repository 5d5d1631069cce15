// Mirror operations shared by the steering client and a server built on the library: the
// simulation interval, the simulator categories, the run statistics and whole models.
#pragma once
#include <vector>

#include <krsa/SteeringAPI/SteeringVector.h>

class wxSocketBase;

namespace krsa {

class Model;
class ModelRuntimeState;

// One group of simulators that a server offers, for models of one net type (the codes of the
// model's NET_TYPE).
struct KR_SimulatorCategory {
  wxString m_sCategoryName;
  int m_nNetType = 0;
  std::vector<wxString> m_asSimulatorNames;
};

// Leaves its attribute list empty; every transfer runs over its own socket.
class SteeringControl : public SteeringVector {
 public:
  explicit SteeringControl(wxSocketBase* p_pcSocket);
  ~SteeringControl() override;

  // The interval travels as one value of three doubles: start, end and step. On failure the
  // outputs are left unchanged.
  int SendSimulationInterval(const double& p_dStart, const double& p_dEnd, const double& p_dStep);
  int ReceiveSimulationInterval(double& p_dStart, double& p_dEnd, double& p_dStep);
  // The number of categories (4 bytes), then per category its name, net type (4 bytes) and
  // simulator names. The first failure is returned; a failed receive leaves the list unchanged.
  int SendAvailableSimulators(const std::vector<KR_SimulatorCategory>& p_acCategories);
  int ReceiveAvailableSimulators(std::vector<KR_SimulatorCategory>& p_acCategories);
  // The run state's attribute list over this object's socket.
  int SendModelStatistics(ModelRuntimeState& p_cState);
  int ReceiveModelStatistics(ModelRuntimeState& p_cState);
  // Binds the model to this object's socket and sends it with its type; FAILURE without a model.
  int _SendExistingModel(Model* p_pcModel);
  // Reads a model type and then a coloured model (type 1) or a plain one (any other type), bound
  // to p_pcSocket. A new model that the caller owns, or null when the transfer failed.
  Model* _ReceiveExistingModel(wxSocketBase* p_pcSocket);
};

}  // namespace krsa
