#include "kr_gui/mdi/KR_MDI_SimulationDialogs.h"

#include "kr_core/kr_defines.h"

KR_MDI_SimulationDialogs::KR_MDI_SimulationDialogs() {
  // Coloured nets are unfolded before they are simulated; the three plain classes are not.
  m_vSimulation = {
      {KR_DS_COLSPN_CLASS, wxT("Simulation results"), nullptr, wxEmptyString},
      {KR_DS_COLCPN_CLASS, wxT("Colored continuous simulation results"), nullptr, wxEmptyString},
      {KR_DS_COLHPN_CLASS, wxT("Colored Hybrid Simulation results"), nullptr, wxEmptyString},
      {KR_DS_SPN_CLASS, wxT("Simulation results"), nullptr, wxEmptyString},
      {KR_DS_CONTINUOUSPED_CLASS, wxT("Continuous Simulation results"), nullptr, wxEmptyString},
      {KR_DS_HYBRIDPN_CLASS, wxT("Hybrid Simulation Results"), nullptr, wxEmptyString},
  };
  m_vDirect = {
      {KR_DS_COLHPN_CLASS, wxEmptyString, nullptr,
       wxT("Sorry, The Method for this class  under preparing")},
      {KR_DS_COLSPN_CLASS, wxEmptyString, nullptr,
       wxT("Sorry, The Method for this class  under preparing")},
      {KR_DS_COLCPN_CLASS, wxT("Direct colored continuous  simulation results"), nullptr,
       wxEmptyString},
  };
}

KR_MDI_SimulationDialogs& KR_MDI_SimulationDialogs::Get() {
  static KR_MDI_SimulationDialogs s_cTables;
  return s_cTables;
}

const KR_MDI_SimulationDialogs::Row* KR_MDI_SimulationDialogs::Find(
    Kind p_eKind, const wxString& p_sNetclass) const {
  for (const Row& l_cRow : Rows(p_eKind))
    if (l_cRow.m_sNetclass == p_sNetclass) return &l_cRow;
  return nullptr;
}

bool KR_MDI_SimulationDialogs::SetMaker(Kind p_eKind, const wxString& p_sNetclass, Maker p_fMake) {
  for (Row& l_cRow : Rows(p_eKind)) {
    if (l_cRow.m_sNetclass != p_sNetclass) continue;
    l_cRow.m_fMake = std::move(p_fMake);
    return true;
  }
  return false;
}

wxString KR_MDI_SimulationDialogs::NotYetText(Kind p_eKind, const wxString& p_sNetclass) {
  return wxString::Format(p_eKind == SIMULATION
                              ? wxT("This version of Korvel cannot simulate a \"%s\" yet.")
                              : wxT("This version of Korvel cannot simulate a \"%s\" directly yet."),
                          p_sNetclass);
}
