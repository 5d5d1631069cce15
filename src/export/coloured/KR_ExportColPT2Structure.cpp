/*
 * Saves a coloured net as a file of its plain counterpart class, keeping the nodes as they stand
 * without unfolding the colours. FormOf maps the coloured class to its plain class, texts and
 * marking rule. AcceptsDoc remembers the class asked about, which the text getters use; Write
 * looks up the form again and keeps it in m_pcWritten for the run, where the element writers read
 * it. They replace the class name and, in places, swap the marking table for a plain one or drop
 * it.
 */
#include "export/coloured/KR_ExportColPT2Structure.h"

#include <memory>
#include <vector>

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

// One coloured class the routine reads with the plain class it writes and its texts.
KR_ExportColPT2Structure::Form KR_ExportStructureForm(const wxString& p_sColoured, const wxString& p_sPlain,
                                                      const wxChar* p_pchName, const wxChar* p_pchDescr,
                                                      const wxChar* p_pchExtension, const wxChar* p_pchFileDescr,
                                                      bool p_bPlainMarkings) {
  return {p_sColoured, p_sPlain, p_pchName, p_pchDescr, p_pchExtension, p_pchFileDescr, p_bPlainMarkings};
}

}  // namespace

// The table is built on first use and is const, so the returned pointers stay valid between calls;
// that lets m_pcWritten hold one. Null means the class has no plain form here, which AcceptsDoc
// and Write both turn into a refusal.
const KR_ExportColPT2Structure::Form* KR_ExportColPT2Structure::FormOf(const wxString& p_sNetclass) {
  static const std::vector<Form> s_vForms = {
      KR_ExportStructureForm(KR_DS_COLPN_CLASS, KR_DS_PN_CLASS, wxT("Export the structure of a colored Petri Net"),
                             wxT("Export an Colored Petri Net into Petri Net Format"), wxT("pn"), wxT("PT Net Files"),
                             false),
      KR_ExportStructureForm(KR_DS_COLEPN_CLASS, KR_DS_EXTPN_CLASS,
                             wxT("Export the structure of a colored extended Petri Net"),
                             wxT("Export an Colored Petri Net into Extended Petri Net Format"), wxT("xpn"),
                             wxT("Extended PT Net Files"), false),
      KR_ExportStructureForm(KR_DS_COLSPN_CLASS, KR_DS_SPN_CLASS,
                             wxT("Export the structure of a colored stochastic Petri Net"),
                             wxT("Export an Colored Petri Net into Stochastic Petri Net Format"), wxT("spn"),
                             wxT("Stochastic PT Net Files"), true),
      KR_ExportStructureForm(KR_DS_COLCPN_CLASS, KR_DS_CONTINUOUSPED_CLASS,
                             wxT("Export the structure of a colored continuous Petri Net"),
                             wxT("Export an Colored Petri Net into Continuous Petri Net Format"), wxT("cpn"),
                             wxT("Continuous PT Net Files"), true),
  };
  for (const Form& l_rForm : s_vForms)
    if (l_rForm.m_sColoured == p_sNetclass) return &l_rForm;
  return nullptr;
}

// The base gets no class and no texts, since both depend on the net and come from FormOf.
KR_ExportColPT2Structure::KR_ExportColPT2Structure() : KR_ExportConversion({}, wxEmptyString, Texts{}) {}

bool KR_ExportColPT2Structure::AcceptsDoc(const KR_ExportContext& p_rContext) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  // Stored even for a class that is refused; the getters then return empty texts, and GetFileDescr
  // its default.
  m_sNetClassName = p_rContext.m_sNetclassName;
  return FormOf(m_sNetClassName) != nullptr;
}

bool KR_ExportColPT2Structure::Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_sFileName.IsEmpty()), return false);
  // The file follows the net written, whichever net was asked about last.
  m_pcWritten = FormOf(p_rContext.m_sNetclassName);
  if (!m_pcWritten) {
    SetLastError(KR_AT(wxT("the structure of a net of the class \"") + p_rContext.m_sNetclassName +
                       wxT("\" cannot be written")));
    KR_LOGERROR_(GetLastError());
    return false;
  }
  // What the plain class has no form for is named in the one warning.
  SetTarget(m_pcWritten->m_sPlain);
  const bool l_bOk = KR_ExportConversion::Write(p_rContext, p_sFileName);
  // The result is kept aside so that the form can be dropped before returning; outside a run no
  // form is in force.
  m_pcWritten = nullptr;
  return l_bOk;
}

wxString KR_ExportColPT2Structure::GetName() {
  const Form* l_pcForm = FormOf(m_sNetClassName);
  return l_pcForm ? l_pcForm->m_pchName : wxEmptyString;
}

wxString KR_ExportColPT2Structure::GetDescr() {
  const Form* l_pcForm = FormOf(m_sNetClassName);
  return l_pcForm ? l_pcForm->m_pchDescr : wxEmptyString;
}

wxString KR_ExportColPT2Structure::GetExtension() {
  const Form* l_pcForm = FormOf(m_sNetClassName);
  return l_pcForm ? l_pcForm->m_pchExtension : wxEmptyString;
}

wxString KR_ExportColPT2Structure::GetFileDescr() {
  const Form* l_pcForm = FormOf(m_sNetClassName);
  return l_pcForm ? l_pcForm->m_pchFileDescr : wxT("PT Net Files");
}

bool KR_ExportColPT2Structure::WriteNetclass(KR_DS_Netclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  p_pcRoot->AddElement("netclass")->AddAttribute("name", m_pcWritten ? m_pcWritten->m_sPlain : wxString());
  return true;
}

bool KR_ExportColPT2Structure::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sName = p_pcVal->GetName();
  KR_XmlWriterElement* l_pcElement = AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), l_sName);
  // Places need their marking table rewritten, so they take WritePlace; other nodes go to
  // KR_XmlWriter by qualified name, which skips any override of WriteNode further down.
  const bool l_bPlaces = l_sName == KR_DS_DISCRETE_PLACE || l_sName == KR_DS_CONTINUOUS_PLACE;
  for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements()) {
    if (l_bPlaces)
      WritePlace(l_pcNode, l_pcElement);
    else
      KR_XmlWriter::WriteNode(l_pcNode, l_pcElement);
  }
  return true;
}

bool KR_ExportColPT2Structure::WritePlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_XmlWriterElement* l_pcElement = OpenElement(p_pcVal, p_pcRoot, "node");
  if (!l_pcElement) return false;
  const wxString l_sMarking = MarkingOf(p_pcVal);
  const bool l_bPlain = m_pcWritten && m_pcWritten->m_bPlainMarkings;
  for (KR_DS_Attribute* l_pcAttr : *p_pcVal->GetAttributes()) {
    // Both tests are needed: the name picks the marking list, and the type makes the static_cast
    // below valid.
    if (l_pcAttr->GetName() != KR_DS_CPN_MARKINGLIST || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) {
      WriteAttribute(l_pcAttr, l_pcElement);
      continue;
    }
    // For the forms without plain markings, "pn" and "xpn", the coloured table is left out; the
    // place's other attributes are still written.
    if (!l_bPlain) continue;
    // The plain table is a copy of the place's own, with its labels where the place's are.
    std::unique_ptr<KR_DS_ColListAttribute> l_pcCopy(
        static_cast<KR_DS_ColListAttribute*>(static_cast<KR_DS_ColListAttribute*>(l_pcAttr)->Clone(false)));
    if (!l_pcCopy) continue;
    l_pcCopy->Clear();
    l_pcCopy->SetColLabel(0, wxT("Marking set"));
    l_pcCopy->SetColLabel(1, wxT("Marking"));
    // A place whose marking text is "5" ends up with the one row "Main", "5", whatever colours the
    // original listed.
    const unsigned l_nRow = l_pcCopy->AppendEmptyRow();
    l_pcCopy->SetCell(l_nRow, 0u, wxT("Main"));
    l_pcCopy->SetCell(l_nRow, 1u, l_sMarking);
    // Set only around this one call, so that WriteData can recognise the copy. The copy dies at
    // the end of the round; a pointer left behind could match a later table at the same address.
    m_pcCopy = l_pcCopy.get();
    m_pcOriginal = l_pcAttr;
    WriteAttribute(l_pcCopy.get(), l_pcElement);
    m_pcCopy = m_pcOriginal = nullptr;
  }
  return WriteData(p_pcVal, l_pcElement);
}

bool KR_ExportColPT2Structure::WriteData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode) {
  // The copy exists only for this export, so the base is handed the attribute it stands for; other
  // data pass unchanged.
  return KR_ExportConversion::WriteData(p_pcData && p_pcData == m_pcCopy ? m_pcOriginal : p_pcData, p_pcNode);
}
