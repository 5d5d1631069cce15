/*
 * Keeps the state of a running simulator as named attributes with neutral starting values. The
 * object begins without a socket, so the overloads that take one must be used first.
 */
#include <krsa/ds/ModelRuntimeState.h>

#include <krsa/ds/attributes/AttributeScalar.h>

namespace krsa {

ModelRuntimeState::ModelRuntimeState() : SteeringVector(nullptr) {
  AddAttribute(wxT("SIMULATOR_STATE"), new AttributeInt(wxT("SIMULATOR_STATE"), 0));
  AddAttribute(wxT("SIMULATOR_RUNTIME"), new AttributeDouble(wxT("SIMULATOR_RUNTIME"), 0.0));
  AddAttribute(wxT("SIMULATOR_PROGRESS"), new AttributeDouble(wxT("SIMULATOR_PROGRESS"), 0.0));
  AddAttribute(wxT("ERROR_STATE"), new AttributeInt(wxT("ERROR_STATE"), 0));
  AddAttribute(wxT("SIMULATOR_CATEGORY"), new Attribute(wxT("SIMULATOR_CATEGORY"), wxEmptyString));
  AddAttribute(wxT("CURRENT_SIMULATOR_ALGORITHM"),
               new Attribute(wxT("CURRENT_SIMULATOR_ALGORITHM"), wxEmptyString));
  AddAttribute(wxT("SIMULATOR_SPEED"), new AttributeInt(wxT("SIMULATOR_SPEED"), 0));
}

ModelRuntimeState::~ModelRuntimeState() = default;

// Stores the socket and then runs the transfer without arguments. The socket stays set afterwards,
// until another call replaces it.
int ModelRuntimeState::SendAttributes(wxSocketBase* p_pcSocket) {
  m_pcClientSocket = p_pcSocket;
  return SendAttributes();
}

int ModelRuntimeState::ReceiveAttributes(wxSocketBase* p_pcSocket) {
  m_pcClientSocket = p_pcSocket;
  return ReceiveAttributes();
}

}  // namespace krsa
