/*
 * Turns an extended Petri net into a continuous, a plain or a stochastic one, with one conversion
 * class for each target. The constructors give KR_ExportConversion the source class, the target
 * class and the texts for the export, and the overrides hold only what differs for that target.
 * The continuous export renames node classes and filters arc classes, the plain one writes
 * ordinary arcs only and drops an attribute, and the stochastic one adds rate functions to its
 * transitions.
 */
#include "export/conversions/KR_ExportExtPT.h"

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"

KR_ExportExtPT2ContPed::KR_ExportExtPT2ContPed()
    : KR_ExportConversion({KR_DS_EXTPN_CLASS}, KR_DS_CONTINUOUSPED_CLASS,
                          {wxT("Export to Continuous Petri Net - mark Reset Edge red"),
                           wxT("Export a Extended PT Net into Continuous Petri Net Format"), wxT("cpn"),
                           wxT("Continuous Petri Net Files")}) {}

bool KR_ExportExtPT2ContPed::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sClass = p_pcVal->GetName();
  wxString l_sName;
  // Only places and transitions change class; coarse nodes and comments keep their own name. A
  // discrete place class with 5 nodes is thus announced as a continuous place class with a count
  // of 5.
  if (l_sClass == KR_DS_DISCRETE_PLACE)
    l_sName = KR_DS_CONTINUOUS_PLACE;
  else if (l_sClass == KR_DS_DISCRETE_TRANS)
    l_sName = KR_DS_CONTINUOUS_TRANS;
  else if (l_sClass == KR_DS_COARSE_PLACE || l_sClass == KR_DS_COARSE_TRANSITION || l_sClass == wxT("Comment"))
    l_sName = l_sClass;
  WriteNodes(p_pcVal, AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), l_sName));
  return true;
}

bool KR_ExportExtPT2ContPed::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // The continuous class has ordinary, inhibitor and read arcs; reset and equal arcs, which it
  // lacks, are left out and named.
  const wxString l_sClass = p_pcVal->GetName();
  // An arc kind that passes this test is written under its own name; the empty name marks one to
  // be left out.
  const bool l_bHeld = l_sClass == KR_DS_EDGE || l_sClass == KR_DS_INHIBITOR_EDGE || l_sClass == KR_DS_READ_EDGE;
  return WriteEdgesAs(p_pcVal, p_pcRoot, l_bHeld ? l_sClass : wxString());
}

KR_ExportExtPT2Ped::KR_ExportExtPT2Ped()
    : KR_ExportConversion({KR_DS_EXTPN_CLASS}, KR_DS_PN_CLASS,
                          {wxT("Export to Petri Net"), wxT("Export to Petri Net Format"), wxT("pn"),
                           wxT("Discrete Petri Net Format")}) {
  // Keyed by the arc class of the source net; ordinary arcs have no entry.
  m_mPalette = {{KR_DS_READ_EDGE, wxT("143,188,143")},
                {KR_DS_INHIBITOR_EDGE, wxT("255,0,0")},
                {KR_DS_RESET_EDGE, wxT("255,0,255")},
                {KR_DS_EQUAL_EDGE, wxT("255,220,0")}};
}

bool KR_ExportExtPT2Ped::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  // Ordinary arcs only: a read arc becomes an arc and one back, the other kinds stay behind.
  return WriteEdgesAs(p_pcVal, p_pcRoot, KR_DS_EDGE);
}

bool KR_ExportExtPT2Ped::WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // Returning true without writing keeps the attribute out of the file while the caller still sees
  // success.
  if (p_pcVal->GetName() == wxT("Fixed")) return true;
  return KR_XmlWriter::WriteAttribute(p_pcVal, p_pcRoot);
}

KR_ExportExtPT2StochPed::KR_ExportExtPT2StochPed()
    : KR_ExportConversion({KR_DS_EXTPN_CLASS}, KR_DS_SPN_CLASS,
                          {wxT("Export to Stochastic Petri Net"),
                           wxT("Export an Extended Petri Net into Stochastic Petri Net Format"), wxT("spn"),
                           wxT("Stochastic Petri Net Files")}) {
  Table l_cTable;
  l_cTable.m_vNodes = {{KR_DS_DISCRETE_TRANS, KR_DS_DISCRETE_TRANS, Count::kOwn, false, true}};
  SetTable(l_cTable);
}

void KR_ExportExtPT2StochPed::AddToTransition(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement) {
  // The source net gives its transitions no rates, while a stochastic transition needs one, so
  // defaults are written.
  WriteDefaultRateFunctions(p_pcNode, p_pcElement, false);
}
