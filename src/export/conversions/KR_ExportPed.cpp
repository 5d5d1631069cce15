/*
 * Sets up the conversions between place/transition nets and their relatives, almost wholly through
 * constructor arguments: accepted source classes, target class, and the dialog and file texts.
 * Where a change of net-class name is enough, no more is given. The stochastic and continuous
 * targets also hand a table of class rules to the base class with SetTable, and the stochastic one
 * adds rate functions through AddToTransition.
 */
#include "export/conversions/KR_ExportPed.h"

#include "kr_core/kr_defines.h"

KR_ExportPed2ExtPT::KR_ExportPed2ExtPT()
    : KR_ExportConversion({KR_DS_PN_CLASS}, KR_DS_EXTPN_CLASS,
                          {wxT("Export to Extended PT Net"), wxT("Export to Extended PT Net Format"), wxT("xpn"),
                           wxT("Extended PT Net Files")}) {}

KR_ExportPed2ModuloNets::KR_ExportPed2ModuloNets()
    : KR_ExportConversion({KR_DS_PN_CLASS}, KR_DS_MODULOPN_CLASS,
                          {wxT("Export to Modulo Nets"), wxT("Export to Modulo Nets Format"), wxT("mpn"),
                           wxT("Modulo Nets Files")}) {}

KR_ExportPed2MusicPed::KR_ExportPed2MusicPed()
    : KR_ExportConversion({KR_DS_PN_CLASS}, KR_DS_MUSICPN_CLASS,
                          {wxT("Export to Music Petri Net"), wxT("Export to Music Petri Net Format"), wxT("krm"),
                           wxT("Music Petri Net Files")}) {}

KR_ExportPed2TimePT::KR_ExportPed2TimePT()
    : KR_ExportConversion({KR_DS_PN_CLASS}, KR_DS_TIMEPN_CLASS,
                          {wxT("Export to Time PT Net"), wxT("Export to Time PT Net Format"), wxT("tpn"),
                           wxT("Time PT Net Files")}) {}

KR_ExportTimePT2Ped::KR_ExportTimePT2Ped()
    : KR_ExportConversion({KR_DS_TIMEPN_CLASS}, KR_DS_PN_CLASS,
                          {wxT("Export to time-free Petri Net"),
                           wxT("Export a Time PT Net into time-free Petri Net Format"), wxT("pn"),
                           wxT("time-free Petri Net Files")}) {}

KR_ExportPed2StochPed::KR_ExportPed2StochPed()
    : KR_ExportConversion({KR_DS_PN_CLASS}, KR_DS_SPN_CLASS,
                          {wxT("Export to Stochastic Petri Net"),
                           wxT("Export a Discrete Petri Net into Stochastic Petri Net Format"), wxT("spn"),
                           wxT("Stochastic Petri Net Files")}) {
  Table l_cTable;
  // Source and target name are the same, so the transitions stay in their class and differ just by
  // what AddToTransition appends.
  l_cTable.m_vNodes = {{KR_DS_DISCRETE_TRANS, KR_DS_DISCRETE_TRANS, Count::kOwn, false, true}};
  SetTable(l_cTable);
}

void KR_ExportPed2StochPed::AddToTransition(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement) {
  WriteDefaultRateFunctions(p_pcNode, p_pcElement, true);
}

KR_ExportPed2ContPed::KR_ExportPed2ContPed()
    : KR_ExportConversion({KR_DS_PN_CLASS}, KR_DS_CONTINUOUSPED_CLASS,
                          {wxT("Export to Continuous Petri Net"),
                           wxT("Export a Discrete Petri Net into Continuous Petri Net Format"), wxT("cpn"),
                           wxT("Continuous Petri Net Files")}) {
  Table l_cTable;
  // A rule names the source class first and then the class it is written as. Discrete places and
  // transitions change to their continuous counterparts, while coarse nodes and plain edges map to
  // themselves. The table is a local that has to be filled completely before SetTable takes it.
  l_cTable.m_vNodes = {{KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE},
                       {KR_DS_DISCRETE_TRANS, KR_DS_CONTINUOUS_TRANS},
                       {KR_DS_COARSE_PLACE, KR_DS_COARSE_PLACE},
                       {KR_DS_COARSE_TRANSITION, KR_DS_COARSE_TRANSITION}};
  l_cTable.m_vEdges = {{KR_DS_EDGE, KR_DS_EDGE}};
  SetTable(l_cTable);
}
