/*
 * Hands the simulator to the base editor with its last argument set to true, and turns each bound
 * into text through the simulator library's toString, read as UTF-8.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ColSimulationProperties.h"

#include "zelk/auxi/Convert.h"

wxIMPLEMENT_CLASS(KR_DLG_ColSimulationProperties, wxDialog);

KR_DLG_ColSimulationProperties::KR_DLG_ColSimulationProperties(krsim::Simulator* p_pcSimulator, wxWindow* p_pcParent,
                                                               const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_SimulationProperties(p_pcSimulator, p_pcParent, p_sTitle, p_nStyle, true) {}

wxString KR_DLG_ColSimulationProperties::FormatBound(double p_dValue) {
  return wxString::FromUTF8(zelkmc::aux::toString(p_dValue));
}
