/*
 * Keeps two tables that say which simulation dialog belongs to a net class, one for ordinary and
 * one for direct simulation, and finds a class's row by its flags. A row holds a maker, a function
 * that builds the dialog over a graph when called, or a refusal text in its place. Two templates
 * build makers, with and without unfolding the net first. The tables are filled once, in the
 * constructor, and one shared object serves all callers, so a maker replaced through SetMaker is
 * what later lookups return.
 */
#include "kr_gui/mdi/KR_MDI_SimulationDialogs.h"

#include <memory>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColCPNSimulationResults.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColHPNSimultionResults.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"

namespace {

// A maker of the dialog class: made over the graph, shown modeless by the view, closed by
// the user (the dialog destroys itself).
template <class DIALOG>
KR_MDI_SimulationDialogs::Maker MakerOf() {
  return [](KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle) -> wxWindow* {
    return new DIALOG(p_pcGraph, p_pcParent, wxEmptyString, p_sTitle);
  };
}

// A maker of a coloured dialog: the net is unfolded first, through the unfolding dialog; a
// cancelled or failed unfolding opens nothing. The dialog owns the unfolding.
template <class DIALOG>
KR_MDI_SimulationDialogs::Maker UnfoldingMakerOf() {
  return [](KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle) -> wxWindow* {
    auto l_pcUnfolding = std::make_unique<KR_DS_ColPN_Unfolding>();
    l_pcUnfolding->SetGraph(p_pcGraph);
    // On false the unique_ptr deletes the unfolding on return, and the null tells the caller that
    // there is no dialog.
    if (!l_pcUnfolding->Unfolding()) return nullptr;
    // release() gives up the local ownership; without it the unfolding would be deleted at this
    // return while the dialog still refers to it.
    return new DIALOG(p_pcGraph, l_pcUnfolding.release(), p_pcParent, wxEmptyString, p_sTitle,
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  };
}

}  // namespace

KR_MDI_SimulationDialogs::KR_MDI_SimulationDialogs() {
  // Coloured nets are unfolded before they are simulated; the plain ones are not.
  m_vSimulation = {
      {KR_DS_SIMULATION_STOCHASTIC, true, wxT("Simulation results"),
       UnfoldingMakerOf<KR_DLG_ColStSimulationResults>(), wxEmptyString},
      {KR_DS_SIMULATION_CONTINUOUS, true, wxT("Colored continuous simulation results"),
       UnfoldingMakerOf<KR_DLG_ColCPNSimulationResults>(), wxEmptyString},
      {KR_DS_SIMULATION_HYBRID, true, wxT("Colored Hybrid Simulation results"),
       UnfoldingMakerOf<KR_DLG_ColHPNSimultionResults>(), wxEmptyString},
      {KR_DS_SIMULATION_STOCHASTIC, false, wxT("Simulation results"),
       MakerOf<KR_DLG_StSimulationResults>(), wxEmptyString},
      {KR_DS_SIMULATION_CONTINUOUS, false, wxT("Continuous Simulation results"),
       MakerOf<KR_DLG_CPNSimulationResults>(), wxEmptyString},
      {KR_DS_SIMULATION_HYBRID, false, wxT("Hybrid Simulation Results"),
       MakerOf<KR_DLG_HybridSimulationResults>(), wxEmptyString},
  };
  // Only coloured nets simulate directly.
  m_vDirect = {
      {KR_DS_SIMULATION_HYBRID, true, wxEmptyString, nullptr,
       wxT("Sorry, The Method for this class  under preparing")},
      {KR_DS_SIMULATION_STOCHASTIC, true, wxEmptyString, nullptr,
       wxT("Sorry, The Method for this class  under preparing")},
      // The net is coloured first; the dialog opens only when that succeeds.
      {KR_DS_SIMULATION_CONTINUOUS, true, wxT("Direct colored continuous  simulation results"),
       &KR_DLG_DirColorSimulation::Make, wxEmptyString},
  };
}

KR_MDI_SimulationDialogs& KR_MDI_SimulationDialogs::Get() {
  // Built on the first call and kept until the program ends. No row is added or removed after the
  // constructor, so a Row pointer from Find stays valid.
  static KR_MDI_SimulationDialogs s_cTables;
  return s_cTables;
}

// The first row that fits wins, so for a class whose flags accept several kinds the order in the
// constructor decides: a coloured class with both stochastic and hybrid simulation gets the
// stochastic dialog from m_vSimulation but the hybrid refusal from m_vDirect.
KR_MDI_SimulationDialogs::Row* KR_MDI_SimulationDialogs::FindRow(Kind p_eKind,
                                                                  const wxString& p_sNetclass) {
  const KR_DS_NetclassTraits l_cFlags = KR_DS_NetclassTraits::ForName(p_sNetclass);
  // Without this test a coloured continuous class that does not simulate directly would still
  // match the third row of m_vDirect, as the loop compares only kind and colour.
  if (p_eKind == DIRECT_SIMULATION && !l_cFlags.m_bDirectSimulation) return nullptr;
  for (Row& l_cRow : Rows(p_eKind))
    if (l_cFlags.Simulates(l_cRow.m_nSimulation) && l_cRow.m_bColored == l_cFlags.m_bColored)
      return &l_cRow;
  return nullptr;
}

const KR_MDI_SimulationDialogs::Row* KR_MDI_SimulationDialogs::Find(
    Kind p_eKind, const wxString& p_sNetclass) const {
  return const_cast<KR_MDI_SimulationDialogs*>(this)->FindRow(p_eKind, p_sNetclass);
}

// The row is shared by every class whose flags lead to it, so the new maker serves them all, not
// just the class named. Title and refusal text stay as they were.
bool KR_MDI_SimulationDialogs::SetMaker(Kind p_eKind, const wxString& p_sNetclass, Maker p_fMake) {
  Row* l_pcRow = FindRow(p_eKind, p_sNetclass);
  if (!l_pcRow) return false;
  l_pcRow->m_fMake = std::move(p_fMake);
  return true;
}

wxString KR_MDI_SimulationDialogs::NotYetText(Kind p_eKind, const wxString& p_sNetclass) {
  return wxString::Format(p_eKind == SIMULATION
                              ? wxT("This version of Korvel cannot simulate a \"%s\" yet.")
                              : wxT("This version of Korvel cannot simulate a \"%s\" directly yet."),
                          p_sNetclass);
}
