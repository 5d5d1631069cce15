/*
 * Runs the native writer over a document's graph and changes what it puts out by overriding its
 * hooks. Write checks the document, remembers it and passes its graph to WriteGraph, which clears
 * the state of the last export, lets Prepare set up the new one and starts the writer.
 * m_edgeClass, m_bColourMark and m_mPalette carry the colour of an edge class from the edge
 * overrides to WriteColourInformation. The remaining functions are helpers for derived
 * conversions.
 */
#include "export/KR_ExportConversion.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// Whether the whole text is a decimal number: a sign, digits with at most one ".", and an
// exponent; no blanks, no hexadecimal, no words.
bool IsDecimalNumber(const wxString& p_sText) {
  size_t i = 0;
  const size_t n = p_sText.length();
  // Steps i over a run of digits and returns its length, so zero means that no digit stood there.
  auto l_fDigits = [&]() {
    const size_t l_nStart = i;
    while (i < n && p_sText[i] >= '0' && p_sText[i] <= '9') ++i;
    return i - l_nStart;
  };
  if (i < n && (p_sText[i] == '+' || p_sText[i] == '-')) ++i;
  size_t l_nDigits = l_fDigits();
  if (i < n && p_sText[i] == '.') {
    ++i;
    l_nDigits += l_fDigits();
  }
  // Digits before and after the point count together, so "5." and ".5" pass while "." and "+" do
  // not.
  if (l_nDigits == 0) return false;
  if (i < n && (p_sText[i] == 'e' || p_sText[i] == 'E')) {
    ++i;
    if (i < n && (p_sText[i] == '+' || p_sText[i] == '-')) ++i;
    if (l_fDigits() == 0) return false;
  }
  // Trailing characters, as in "3x", leave i short of n and make the text no number.
  return i == n;
}

}  // namespace

KR_ExportConversion::KR_ExportConversion(std::vector<wxString> p_vSources, const wxString& p_sTarget,
                                         const Texts& p_rTexts)
    : m_vSources(std::move(p_vSources)), m_sTarget(p_sTarget), m_cTexts(p_rTexts) {}

bool KR_ExportConversion::AcceptsDoc(KR_MDI_Doc* p_doc) {
  KR_CHECK_POINTER(p_doc, return false);
  KR_CHECK_POINTER(p_doc->GetGraph(), return false);
  for (const wxString& l_sSource : m_vSources)
    if (p_doc->GetNetclassName() == l_sSource) return true;
  return false;
}

bool KR_ExportConversion::Write(KR_MDI_Doc* p_doc, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_doc, return false);
  KR_CHECK_POINTER(p_doc->GetGraph(), return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  m_doc = p_doc;
  return WriteGraph(p_doc->GetGraph(), p_fileName);
}

bool KR_ExportConversion::WriteGraph(KR_DS_Graph* p_pcGraph, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  m_graph = p_pcGraph;
  m_fileName = p_fileName;
  // Cleared before Prepare, which may set them anew. The palette is not cleared here and holds
  // over to the next export unless something changes it.
  m_edgeClass.Clear();
  m_bColourMark = false;
  Prepare();
  return KR_XmlWriter::Write(m_graph, m_fileName);
}

bool KR_ExportConversion::WriteNetclass(KR_DS_Netclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  p_pcRoot->AddElement("netclass")->AddAttribute("name", m_sTarget);
  return true;
}

bool KR_ExportConversion::WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  // The mark is up just during the base call, in which the writer asks WriteColourInformation for
  // the line colours; calls at other times get the normal colours. With an empty palette it stays
  // down.
  m_bColourMark = !m_mPalette.empty() && m_edgeClass != wxT("Edge");
  const bool l_bOk = KR_XmlWriter::WriteEdgeGraphic(p_pcGraphic, p_pcRoot);
  m_bColourMark = false;
  return l_bOk;
}

bool KR_ExportConversion::WriteOppositeEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  m_bColourMark = !m_mPalette.empty() && m_edgeClass != wxT("Edge");
  const bool l_bOk = KR_XmlWriter::WriteOppositeEdgeGraphic(p_pcGraphic, p_pcRoot);
  m_bColourMark = false;
  return l_bOk;
}

bool KR_ExportConversion::WriteColourInformation(KR_Graphic* p_pcVal, KR_XmlWriterElement* p_pcNode) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  if (!m_bColourMark) return KR_XmlWriter::WriteColourInformation(p_pcVal, p_pcNode);
  auto l_it = m_mPalette.find(m_edgeClass);
  // Looking up with find adds no entry for an unknown class, as operator[] would; such a class
  // gets empty pen and brush values.
  const wxString l_sColour = l_it == m_mPalette.end() ? wxString() : l_it->second;
  p_pcNode->AddAttribute("pen", l_sColour);
  p_pcNode->AddAttribute("brush", l_sColour);
  return true;
}

wxString KR_ExportConversion::RoundedUp(const wxString& p_sText, bool* p_pbKept) {
  if (p_pbKept) *p_pbKept = false;
  if (!IsDecimalNumber(p_sText)) return p_sText;
  const double l_dValue = std::strtod(p_sText.utf8_str().data(), nullptr);
  const double l_dUp = std::ceil(l_dValue);
  // The limit is tested on the rounded value: 4294967295.2 is below 2^32 but rounds up to it and
  // is kept. A text such as 1e999 overflows to infinity and is kept too, and -0.5 is refused by
  // its sign although it would round to zero.
  if (!std::isfinite(l_dValue) || l_dValue < 0 || l_dUp >= 4294967296.0) {
    if (p_pbKept) *p_pbKept = true;
    return p_sText;
  }
  // Prints without point or exponent: "2.1" gives "3" and "1.5e3" gives "1500".
  return wxString::Format(wxT("%.0f"), l_dUp);
}

wxString KR_ExportConversion::RoundedValue(KR_DS_Attribute* p_pcAttr) {
  bool l_bKept = false;
  const wxString l_sValue = p_pcAttr->GetValueString();
  const wxString l_sRounded = RoundedUp(l_sValue, &l_bKept);
  // A text that is no number passes without a warning, as RoundedUp sets the flag for numbers
  // only.
  if (l_bKept)
    KR_LOGWARNING_(KR_AT(wxString::Format(
        wxT("%s \"%s\" has no whole-number form and is written unchanged"), p_pcAttr->GetName(), l_sValue)));
  return l_sRounded;
}

KR_XmlWriterElement* KR_ExportConversion::AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                                          size_t p_nCount, const wxString& p_sName) {
  KR_XmlWriterElement* l_pcElement = p_pcParent->AddElement(p_pchTag, true);
  l_pcElement->AddAttribute("count", wxString::Format(wxT("%zu"), p_nCount));
  l_pcElement->AddAttribute("name", p_sName);
  return l_pcElement;
}

bool KR_ExportConversion::WriteNodeWithout(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot,
                                           std::initializer_list<wxString> p_lLeftOut,
                                           const std::function<void(KR_XmlWriterElement*)>& p_fAfter) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_AttributeList* l_plAttributes = p_pcVal->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("node");
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
    const wxString l_sName = l_pcAttr->GetName();
    bool l_bLeftOut = false;
    for (const wxString& l_sLeftOut : p_lLeftOut) l_bLeftOut = l_bLeftOut || l_sName == l_sLeftOut;
    if (!l_bLeftOut) WriteAttribute(l_pcAttr, l_pcElement);
  }
  // Runs before WriteData, so what it adds stands between the attributes and the node's data.
  if (p_fAfter) p_fAfter(l_pcElement);
  return WriteData(p_pcVal, l_pcElement);
}

void KR_ExportConversion::WriteNodes(KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcElement) {
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements()) WriteNode(l_pcNode, p_pcElement);
}

bool KR_ExportConversion::WriteAttributeAs(KR_DS_Attribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot,
                                           const wxString& p_sName, const wxString& p_sValue) {
  // The name and value are replaced; what WriteData takes from the attribute itself still goes in
  // after them.
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("attribute");
  l_pcElement->AddAttribute("name", p_sName);
  l_pcElement->AddCData(p_sValue);
  return WriteData(p_pcAttr, l_pcElement);
}
