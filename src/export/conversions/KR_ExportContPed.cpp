/*
 * Turns a continuous net into a place/transition, extended or stochastic one through a set of
 * overrides steered by a single mode value. Each constructor fixes the target class, the dialog
 * texts and that mode; the base class then drives the run and calls back here for node classes,
 * edge classes, metadata and attributes. The mode decides which name an edge class is handed on
 * under, and the base's edge routine decides from that name whether the arcs are written, doubled
 * or left out. Continuous places and transitions are renamed, and single markings and
 * multiplicities are rounded up.
 */
#include "export/conversions/KR_ExportContPed.h"

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

// The routines into the place/transition class differ for the user only in the name passed here,
// so description, extension and file type are kept in one place.
const KR_ExportConversion::Texts PedTexts(const wxString& p_sName) {
  return {p_sName, wxT("Export a Continuous Petri Net into Discrete Petri Net Format"), wxT("pn"),
          wxT("Discrete Petri Net Files")};
}

}  // namespace

// The continuous class is the single accepted source. The mode is set once here and afterwards
// only read, so one object can write several nets in a row.
KR_ExportContPedBase::KR_ExportContPedBase(const wxString& p_sTarget, const Texts& p_rTexts, Edges p_eEdges)
    : KR_ExportConversion({KR_DS_CONTINUOUSPED_CLASS}, p_sTarget, p_rTexts), m_eEdges(p_eEdges) {}

// This mode and the next share one branch in WriteEdgeclass, so both routines treat edges alike.
KR_ExportContPed2Ped::KR_ExportContPed2Ped()
    : KR_ExportContPedBase(KR_DS_PN_CLASS,
                           PedTexts(wxT("Export to Discrete Petri Net - convert test edges and draw inhibitor edges red")),
                           Edges::kPedConvert) {}

KR_ExportContPed2PedConvert::KR_ExportContPed2PedConvert()
    : KR_ExportContPedBase(KR_DS_PN_CLASS,
                           PedTexts(wxT("Export to Discrete Petri Net - convert test edges and remove inhibitor edges")),
                           Edges::kPedConvertOnly) {}

// The palette is keyed by the source class of the edge, not by the name it is written under: a
// read edge arrives in the file as an ordinary one and is still found here.
KR_ExportContPed2PedRed::KR_ExportContPed2PedRed()
    : KR_ExportContPedBase(KR_DS_PN_CLASS,
                           PedTexts(wxT("Export to Discrete Petri Net - draw test and inhibitor edges red")),
                           Edges::kPedRed) {
  // The converted test arcs are drawn red.
  m_mPalette = {{KR_DS_READ_EDGE, wxT("255,0,0")}};
}

KR_ExportContPed2PedConservative::KR_ExportContPed2PedConservative()
    : KR_ExportContPedBase(KR_DS_PN_CLASS,
                           PedTexts(wxT("Export to Discrete Petri Net - remove inhibitor and test edges")),
                           Edges::kPedConservative) {}

KR_ExportContPed2ExtPT::KR_ExportContPed2ExtPT()
    : KR_ExportContPedBase(KR_DS_EXTPN_CLASS,
                           {wxT("Export to Extended Petri Net"),
                            wxT("Export a Continuous Petri Net into Extended PT Net Format"), wxT("xpn"),
                            wxT("Extended PT Net Files")},
                           Edges::kExtPT) {}

KR_ExportContPed2StochPed::KR_ExportContPed2StochPed()
    : KR_ExportContPedBase(KR_DS_SPN_CLASS,
                           {wxT("Export to Stochastic Petri Net"),
                            wxT("Export a Continuous Petri Net into Stochastic Petri Net Format"), wxT("spn"),
                            wxT("Stochastic Petri Net Files")},
                           Edges::kStochPed) {}

// Called once for each net, before anything is written, so this general warning appears even when
// no value has to change. The values actually rounded are noted one by one while writing.
void KR_ExportContPedBase::Prepare() {
  KR_LOGWARNING_(wxT("Tokens and Multiplicities are converted to the smallest integer value not less than value!"));
}

// Renames the two continuous classes and passes coarse nodes and comments on under their own
// names. Coarse parameters are kept for the stochastic target alone. Any other class is skipped
// with true, because leaving it out must not end the export as an error.
bool KR_ExportContPedBase::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sClass = p_pcVal->GetName();
  const bool l_bStoch = m_eEdges == Edges::kStochPed;
  wxString l_sName;
  if (l_sClass == KR_DS_CONTINUOUS_PLACE)
    l_sName = KR_DS_DISCRETE_PLACE;
  else if (l_sClass == KR_DS_CONTINUOUS_TRANS)
    l_sName = KR_DS_DISCRETE_TRANS;
  else if (l_sClass == KR_DS_COARSE_PLACE || l_sClass == KR_DS_COARSE_TRANSITION || l_sClass == wxT("Comment") ||
           (l_bStoch && l_sClass == KR_DS_COARSE_PARAMETER))
    l_sName = l_sClass;
  else
    return true;
  WriteNodes(p_pcVal, AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), l_sName));
  return true;
}

// Only picks the name. An empty name means left out, and a read edge handed on as an ordinary one
// comes back doubled: p to t becomes p to t and t to p.
bool KR_ExportContPedBase::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sClass = p_pcVal->GetName();
  const bool l_bPlain = l_sClass == KR_DS_EDGE;
  const bool l_bRead = l_sClass == KR_DS_READ_EDGE;
  const bool l_bInhibitor = l_sClass == KR_DS_INHIBITOR_EDGE;
  // The place/transition class has ordinary arcs only: a test (read) arc is converted into an
  // arc and one back, which mean the same, unless the routine removes test arcs; inhibitor and
  // modifier arcs have no form there and are left out. The extended class has no modifier
  // arcs; the stochastic class has every kind. Every arc left out is named.
  wxString l_sWrittenAs;
  switch (m_eEdges) {
    case Edges::kPedConvert:
    case Edges::kPedConvertOnly:
    case Edges::kPedRed:
      if (l_bPlain || l_bRead) l_sWrittenAs = KR_DS_EDGE;
      break;
    case Edges::kPedConservative:
      if (l_bPlain) l_sWrittenAs = KR_DS_EDGE;
      break;
    case Edges::kExtPT:
      if (l_bPlain || l_bInhibitor || l_bRead) l_sWrittenAs = l_sClass;
      break;
    case Edges::kStochPed:
      // The name alone does not force the arcs into the file: WriteEdgesAs still checks it against
      // the edge classes the target really has.
      l_sWrittenAs = l_sClass;
      break;
  }
  return WriteEdgesAs(p_pcVal, p_pcRoot, l_sWrittenAs);
}

// The stochastic target takes all metadata; for the others, metadata that does not hold whole
// numbers is left out, and false tells the caller that nothing was written for it.
bool KR_ExportContPedBase::WriteMetadata(KR_DS_Metadata* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  if (m_eEdges != Edges::kStochPed && LeftOutUnlessWholeNumber(p_pcVal)) return false;
  return KR_XmlWriter::WriteMetadata(p_pcVal, p_pcRoot);
}

// The order of the tests matters. Dropped names go first and return true, as nothing has failed.
// Column lists must come before the marking test, since they hold a table and not one number to
// round. A multiplicity of 2.3 is then written as 3, while one of 2 stays 2.
bool KR_ExportContPedBase::WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sName = p_pcVal->GetName();
  const bool l_bKeepsFixed = m_eEdges == Edges::kExtPT || m_eEdges == Edges::kStochPed;
  if (l_sName == wxT("Reversible") || (!l_bKeepsFixed && l_sName == wxT("Fixed"))) return true;
  if (p_pcVal->GetAttributeType() == KR_ATTRIBUTE_COLLIST) return KR_XmlWriter::WriteAttribute(p_pcVal, p_pcRoot);
  if (l_sName == wxT("Marking") || l_sName == wxT("Multiplicity"))
    return WriteAttributeAs(p_pcVal, p_pcRoot, l_sName, RoundedValue(p_pcVal));
  // An equation is written under the name of the multiplicity and with its text as it stands, so
  // it does not pass through the rounding.
  if (l_sName == wxT("Equation"))
    return WriteAttributeAs(p_pcVal, p_pcRoot, wxT("Multiplicity"), p_pcVal->GetValueString());
  return WriteAttributeAs(p_pcVal, p_pcRoot, l_sName, p_pcVal->GetValueString());
}
