/*
 * Rewrites a net under another net-class name, into hybrid nets and out of them. The conversion
 * into hybrid nets supplies just class names and texts and leaves the writing to its base class.
 * The two conversions out share KR_ExportHybridMerge: Prepare totals the nodes of the merged
 * groups, then WriteNodeclass sends a source class to the place group, the transition group or an
 * element of its own. Prepare has to run first, because the shared class elements are made with
 * those totals.
 */
#include "export/conversions/KR_ExportHybrid.h"

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"

KR_Export2HPN::KR_Export2HPN()
    : KR_ExportConversion({KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS, KR_DS_SPN_CLASS, KR_DS_CONTINUOUSPED_CLASS}, KR_DS_HYBRIDPN_CLASS,
                          {wxT("Export to Hybrid Petri Net"), wxT("Export to Hybrid Petri Nets format"), wxT("hpn"),
                           wxT("Hybrid Petri Net Files")}) {}

KR_ExportHybridMerge::KR_ExportHybridMerge(const wxString& p_sTarget, const Texts& p_rTexts,
                                           const wxString& p_sPlaceClass, const wxString& p_sTransitionClass,
                                           bool p_bAllTransitions)
    : KR_ExportConversion({KR_DS_HYBRIDPN_CLASS}, p_sTarget, p_rTexts),
      m_sPlaceClass(p_sPlaceClass),
      m_sTransitionClass(p_sTransitionClass),
      m_bAllTransitions(p_bAllTransitions) {}

KR_ExportHPN2CPN::KR_ExportHPN2CPN()
    : KR_ExportHybridMerge(KR_DS_CONTINUOUSPED_CLASS,
                           {wxT("Export to Continuous Petri Net"), wxT("Export to Continuous Petri Nets format"),
                            wxT("cpn"), wxT("Continuous Petri Net Files")},
                           KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS, true) {}

KR_ExportHPN2SPN::KR_ExportHPN2SPN()
    : KR_ExportHybridMerge(KR_DS_SPN_CLASS,
                           {wxT("Export to Stochastic Petri Net"), wxT("Export to Stochastic Petri Nets format"),
                            wxT("spn"), wxT("Stochastic Petri Net Files")},
                           KR_DS_DISCRETE_PLACE, KR_DS_DISCRETE_TRANS, false) {}

// The transition classes summed here have to agree with l_bTransition in WriteNodeclass, or the
// shared element would announce a count that differs from the nodes in it. With 3 continuous, 2
// discrete and 1 immediate transition the total is 6 for the continuous target and 5 for the
// stochastic one.
void KR_ExportHybridMerge::Prepare() {
  m_nPlaceCount = NodeCount({KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE});
  m_nTransitionCount =
      m_bAllTransitions ? NodeCount({KR_DS_CONTINUOUS_TRANS, KR_DS_DISCRETE_TRANS, KR_DS_DETERMINISTIC_TRANS,
                                     KR_DS_IMMEDIATE_TRANS, KR_DS_SCHEDULED_TRANS})
                        : NodeCount({KR_DS_CONTINUOUS_TRANS, KR_DS_DISCRETE_TRANS});
}

bool KR_ExportHybridMerge::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sClass = p_pcVal->GetName();
  const bool l_bPlace = l_sClass == KR_DS_DISCRETE_PLACE || l_sClass == KR_DS_CONTINUOUS_PLACE;
  const bool l_bTransition = l_sClass == KR_DS_DISCRETE_TRANS || l_sClass == KR_DS_CONTINUOUS_TRANS ||
                             (m_bAllTransitions && (l_sClass == KR_DS_IMMEDIATE_TRANS ||
                                                    l_sClass == KR_DS_DETERMINISTIC_TRANS ||
                                                    l_sClass == KR_DS_SCHEDULED_TRANS));
  if (l_bPlace) {
    KR_XmlWriterElement* l_pcElement = KeptClassElement(p_pcRoot, "nodeclass", &m_nPlaceCount, m_sPlaceClass);
    for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements()) WritePlace(l_pcNode, l_pcElement);
  } else if (l_bTransition) {
    KR_XmlWriterElement* l_pcElement = KeptClassElement(p_pcRoot, "nodeclass", &m_nTransitionCount, m_sTransitionClass);
    for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements()) WriteTransition(l_pcNode, l_pcElement);
  } else {
    // A class outside both groups keeps its name and its own count. For the stochastic target
    // these include the immediate, deterministic and scheduled transitions, whose delay and period
    // sets therefore stay.
    WriteNodes(p_pcVal, AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), l_sClass));
  }
  return true;
}

// The qualified call goes to the writer's own version, past an override of WriteNode in between.
bool KR_ExportHybridMerge::WritePlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return KR_XmlWriter::WriteNode(p_pcVal, p_pcRoot);
}

bool KR_ExportHybridMerge::WriteTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return WriteNodeWithout(p_pcVal, p_pcRoot, {wxT("DelayList"), wxT("PeriodicList")});
}
