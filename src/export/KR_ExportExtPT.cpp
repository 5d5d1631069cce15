/*
 * Converts an extended Petri net into a continuous, a plain or a stochastic net while it is being
 * written as XML. Each constructor hands the base conversion the source class, the target class
 * and its descriptive texts; the overridden Write methods then change what has to differ in the
 * target. The class-level methods open one element with AddClassElement and pass its nodes or
 * edges to the per-item writers. Where an edge kind is folded into the ordinary edge class, colour
 * keeps it recognisable.
 */
#include "export/KR_ExportExtPT.h"

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

KR_ExportExtPT2ContPed::KR_ExportExtPT2ContPed()
    : KR_ExportConversion({KR_DS_EXTPN_CLASS}, KR_DS_CONTINUOUSPED_CLASS,
                          {wxT("Export to Continuous Petri Net - mark Reset Edge red"),
                           wxT("Export a Extended PT Net into Continuous Petri Net Format"), wxT("cpn"),
                           wxT("Continuous Petri Net Files")}) {}

// Renames the discrete classes to their continuous counterparts, while coarse nodes and comments
// keep their class name. The nodes themselves go through WriteNodes unchanged.
bool KR_ExportExtPT2ContPed::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sClass = p_pcVal->GetName();
  wxString l_sName;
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
  const wxString l_sClass = p_pcVal->GetName();
  const bool l_bReset = l_sClass == KR_DS_RESET_EDGE;
  // A class outside these four, such as KR_DS_EQUAL_EDGE, is left out on purpose. It returns true
  // because false would report a failed write.
  if (!l_bReset && l_sClass != KR_DS_EDGE && l_sClass != KR_DS_INHIBITOR_EDGE && l_sClass != KR_DS_READ_EDGE)
    return true;
  // Reset edges get an element of their own under the ordinary edge name, so after this point only
  // the red colour from WriteRedEdge tells them from real ordinary edges.
  KR_XmlWriterElement* l_pcElement = AddClassElement(p_pcRoot, "edgeclass", p_pcVal->GetElements()->size(),
                                                     l_bReset ? KR_DS_EDGE : l_sClass);
  for (KR_DS_Edge* l_pcEdge : *p_pcVal->GetElements()) {
    if (l_bReset)
      WriteRedEdge(l_pcEdge, l_pcElement);
    else
      WriteEdge(l_pcEdge, l_pcElement);
  }
  return true;
}

KR_ExportExtPT2Ped::KR_ExportExtPT2Ped()
    : KR_ExportConversion({KR_DS_EXTPN_CLASS}, KR_DS_PN_CLASS,
                          {wxT("Export to Petri Net"), wxT("Export to Petri Net Format"), wxT("pn"),
                           wxT("Discrete Petri Net Format")}) {
  // Edges of these classes are all written as KR_DS_EDGE, so their colour is what still shows the
  // former kind. Ordinary edges need no entry.
  m_mPalette = {{KR_DS_READ_EDGE, wxT("143,188,143")},
                {KR_DS_INHIBITOR_EDGE, wxT("255,0,0")},
                {KR_DS_RESET_EDGE, wxT("255,0,255")},
                {KR_DS_EQUAL_EDGE, wxT("255,220,0")}};
}

bool KR_ExportExtPT2Ped::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // WriteEdge has to know the source class, which the element no longer shows, so this must be set
  // before the loop below.
  m_edgeClass = p_pcVal->GetName();
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "edgeclass", p_pcVal->GetElements()->size(), KR_DS_EDGE);
  for (KR_DS_Edge* l_pcEdge : *p_pcVal->GetElements()) WriteEdge(l_pcEdge, l_pcElement);
  return true;
}

bool KR_ExportExtPT2Ped::WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const bool l_bOk = KR_XmlWriter::WriteEdge(p_pcVal, p_pcRoot);
  if (m_edgeClass != KR_DS_READ_EDGE) return l_bOk;
  // A read edge tests a place without using up its tokens. An ordinary net gets the same effect
  // from two edges: place to transition takes the tokens, transition to place gives them back. The
  // second is tried only if the first was written.
  return l_bOk && WriteOppositeEdge(p_pcVal, p_pcRoot);
}

bool KR_ExportExtPT2Ped::WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // Dropping the attribute counts as success, so the rest of the node is still written.
  if (p_pcVal->GetName() == wxT("Fixed")) return true;
  return KR_XmlWriter::WriteAttribute(p_pcVal, p_pcRoot);
}

KR_ExportExtPT2StochPed::KR_ExportExtPT2StochPed()
    : KR_ExportConversion({KR_DS_EXTPN_CLASS}, KR_DS_SPN_CLASS,
                          {wxT("Export to Stochastic Petri Net"),
                           wxT("Export an Extended Petri Net into Stochastic Petri Net Format"), wxT("spn"),
                           wxT("Stochastic Petri Net Files")}) {}

bool KR_ExportExtPT2StochPed::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // Only discrete transitions need a rate function added; the nodes of other classes are written
  // as they are.
  const bool l_bTransitions = p_pcVal->GetName() == KR_DS_DISCRETE_TRANS;
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), p_pcVal->GetName());
  for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements()) {
    if (l_bTransitions)
      WriteStochTransition(l_pcNode, l_pcElement);
    else
      WriteNode(l_pcNode, l_pcElement);
  }
  return true;
}

bool KR_ExportExtPT2StochPed::WriteStochTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return WriteNodeWithout(p_pcVal, p_pcRoot, {}, [this](KR_XmlWriterElement* p_pcNode) {
    // The stochastic class's default rate functions, made for the file only.
    KR_DS_ColListAttribute l_cFunctions(wxT("FunctionList"), 5, 2);
    l_cFunctions.SetColLabel(0, wxT("Function set"));
    l_cFunctions.SetColLabel(1, wxT("Function"));
    // Both cells below must go into this one new row, which pairs the function set Main with its
    // function.
    const unsigned l_nRow = l_cFunctions.AppendEmptyRow();
    l_cFunctions.SetCell(l_nRow, 0, wxT("Main"));
    l_cFunctions.SetCell(l_nRow, 1, wxT("MassAction(1)"));
    WriteAttribute(&l_cFunctions, p_pcNode);
  });
}
