/*
 * Exchanges simulation intervals, simulator lists, statistics and whole models with the peer, on
 * top of the value and string transfers it inherits. The interval and the simulator list carry no
 * field names, so sender and receiver must keep the same order of fields. Both reach the caller's
 * variables only after everything has arrived. Statistics and models do their own transfers on the
 * socket they are handed.
 */
#include <krsa/SteeringAPI/SteeringControl.h>

#include <memory>

#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/ModelRuntimeState.h>

namespace krsa {

SteeringControl::SteeringControl(wxSocketBase* p_pcSocket) : SteeringVector(p_pcSocket) {}

SteeringControl::~SteeringControl() = default;

int SteeringControl::SendSimulationInterval(const double& p_dStart, const double& p_dEnd,
                                            const double& p_dStep) {
  const double l_adInterval[3] = {p_dStart, p_dEnd, p_dStep};
  return SendValue(l_adInterval, sizeof l_adInterval);
}

int SteeringControl::ReceiveSimulationInterval(double& p_dStart, double& p_dEnd, double& p_dStep) {
  double l_adInterval[3] = {0.0, 0.0, 0.0};
  int l_nResult = ReceiveValue(l_adInterval, sizeof l_adInterval);
  // Whatever code the transfer gave, the caller sees FAILURE, and the three outputs keep their old
  // values.
  if (l_nResult != SUCCESS) return FAILURE;
  p_dStart = l_adInterval[0];
  p_dEnd = l_adInterval[1];
  p_dStep = l_adInterval[2];
  return SUCCESS;
}

// Writes the number of categories, then for each one its name, its net type and its simulator
// names. The first failure ends the loop and is returned, but what went out before it stays in the
// stream. An empty list sends just the count 0.
int SteeringControl::SendAvailableSimulators(const std::vector<KR_SimulatorCategory>& p_acCategories) {
  const unsigned int l_nCount = static_cast<unsigned int>(p_acCategories.size());
  int l_nResult = SendValue(&l_nCount, sizeof l_nCount);
  for (size_t i = 0; l_nResult == SUCCESS && i < p_acCategories.size(); ++i) {
    const KR_SimulatorCategory& l_cCategory = p_acCategories[i];
    l_nResult = SendString(l_cCategory.m_sCategoryName);
    if (l_nResult == SUCCESS) l_nResult = SendValue(&l_cCategory.m_nNetType, sizeof l_cCategory.m_nNetType);
    if (l_nResult == SUCCESS) l_nResult = SendVectorString(l_cCategory.m_asSimulatorNames);
  }
  return l_nResult;
}

int SteeringControl::ReceiveAvailableSimulators(std::vector<KR_SimulatorCategory>& p_acCategories) {
  unsigned int l_nCount = 0;
  int l_nResult = ReceiveValue(&l_nCount, sizeof l_nCount);
  if (l_nResult != SUCCESS) return l_nResult;
  // Categories are appended as they arrive, so a large count costs only what really arrives.
  std::vector<KR_SimulatorCategory> l_acCategories;
  for (unsigned int i = 0; i < l_nCount; ++i) {
    KR_SimulatorCategory l_cCategory;
    l_nResult = ReceiveString(l_cCategory.m_sCategoryName);
    if (l_nResult == SUCCESS) l_nResult = ReceiveValue(&l_cCategory.m_nNetType, sizeof l_cCategory.m_nNetType);
    if (l_nResult == SUCCESS) l_nResult = ReceiveVectorString(l_cCategory.m_asSimulatorNames);
    if (l_nResult != SUCCESS) return l_nResult;
    l_acCategories.push_back(std::move(l_cCategory));
  }
  // Each failure above returns before this swap, so the caller's list is either replaced as a
  // whole or left as it was.
  p_acCategories.swap(l_acCategories);
  return SUCCESS;
}

int SteeringControl::SendModelStatistics(ModelRuntimeState& p_cState) {
  return p_cState.SendAttributes(m_pcClientSocket);
}

int SteeringControl::ReceiveModelStatistics(ModelRuntimeState& p_cState) {
  return p_cState.ReceiveAttributes(m_pcClientSocket);
}

int SteeringControl::_SendExistingModel(Model* p_pcModel) {
  if (p_pcModel == nullptr) return FAILURE;
  // The model does the sending itself, so it needs this object's socket before SendModel is
  // called.
  p_pcModel->SetClientSocket(m_pcClientSocket);
  return p_pcModel->SendModel();
}

// Returns a model that the caller must delete, or null on failure. The type number has to be read
// first because it picks the class to build: 1 gives a ColoredModel, any other number a plain
// Model.
Model* SteeringControl::_ReceiveExistingModel(wxSocketBase* p_pcSocket) {
  unsigned int l_nType = 0;
  if (ReceiveValue(&l_nType, sizeof l_nType) != SUCCESS) return nullptr;
  std::unique_ptr<Model> l_pcModel;
  if (l_nType == 1)
    l_pcModel.reset(new ColoredModel(p_pcSocket, wxEmptyString, 0, 0, 0, 0));
  else
    l_pcModel.reset(new Model(p_pcSocket, wxEmptyString, 0, 0));
  // The unique_ptr still owns the model here, so a failed receive also deletes the half-filled
  // object.
  if (l_pcModel->ReceiveModel() != SUCCESS) return nullptr;
  return l_pcModel.release();
}

}  // namespace krsa
