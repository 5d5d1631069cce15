/*
 * Carries native test graphs to text and back through the XML writer and reader, edits that text,
 * and builds graphs with the classes of older layouts. A typical path is writing a graph with
 * WriteText, changing the result with ReplaceOnce or ReplaceAll, and passing it to ReadText.
 * Documents ties graphs to a document manager for the duration of a test. OldLayoutNetclass takes
 * its extra classes from one static table, whose entries point to the small factory functions
 * defined above it.
 */
#include "NativeFixtures.h"

#include <wx/mstream.h>
#include <wx/sstream.h>

#include <cstdlib>

#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"
#include "kr_gr/shapes/KR_GR_Ellipse.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace native_test {

// A failed write is reported as a non-fatal failure with the writer's last error, and whatever
// text was produced is still returned.
std::string WriteText(KR_DS_Graph* p_pcGraph) {
  wxStringOutputStream l_cOut;
  KR_XmlWriter l_cWriter;
  EXPECT_TRUE(l_cWriter.Write(p_pcGraph, l_cOut)) << l_cWriter.GetLastError();
  return std::string(l_cOut.GetString().utf8_str());
}

bool ReadText(KR_DS_Graph* p_pcGraph, const std::string& p_sText, KR_XmlReader* p_pcReader) {
  // The stream reads directly from the string's memory, which has to stay unchanged until Read
  // returns.
  wxMemoryInputStream l_cIn(p_sText.data(), p_sText.size());
  return p_pcReader->Read(p_pcGraph, l_cIn);
}

std::string ReplaceOnce(std::string p_sText, const std::string& p_sFrom, const std::string& p_sTo) {
  size_t l_nAt = p_sText.find(p_sFrom);
  EXPECT_NE(std::string::npos, l_nAt) << p_sFrom;
  // The position is tested again because the expectation above does not stop the function, and
  // replace() at npos would throw.
  return l_nAt == std::string::npos ? p_sText : p_sText.replace(l_nAt, p_sFrom.size(), p_sTo);
}

std::string ReplaceAll(std::string p_sText, const std::string& p_sFrom, const std::string& p_sTo) {
  // The search resumes behind the inserted text, so a replacement containing p_sFrom is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa" and ends. p_sFrom must not be empty,
  // since an empty text matches everywhere. No match leaves the text unchanged without a failure.
  for (size_t l_nAt = 0; (l_nAt = p_sText.find(p_sFrom, l_nAt)) != std::string::npos; l_nAt += p_sTo.size())
    p_sText.replace(l_nAt, p_sFrom.size(), p_sTo);
  return p_sText;
}

// Metadata elements are not counted, so adding a constant or a plot leaves the sum as it was.
size_t ElementCount(KR_DS_Graph* p_pcGraph) {
  size_t l_nCount = 0;
  for (auto* l_pcClass : *p_pcGraph->GetNodeclasses()) l_nCount += l_pcClass->GetElements()->size();
  for (auto* l_pcClass : *p_pcGraph->GetEdgeclasses()) l_nCount += l_pcClass->GetElements()->size();
  return l_nCount;
}

bool WellFormed(const std::string& p_sPath) {
  if (system("command -v xmllint >/dev/null 2>&1") != 0) return true;
  return system(("xmllint --noout '" + p_sPath + "'").c_str()) == 0;
}

Documents::Documents() : m_pcManager(new wxDocManager) {}

Documents::~Documents() {
  // The loop runs over a copy of the manager's list, so removing documents does not disturb it.
  // The manager itself goes afterwards, when the member is destroyed.
  for (wxDocument* l_pcDoc : m_pcManager->GetDocumentsVector()) {
    m_pcManager->RemoveDocument(l_pcDoc);
    delete l_pcDoc;
  }
}

// The returned pointer is for use only; the destructor deletes the document.
KR_MDI_Doc* Documents::Add(KR_DS_Graph* p_pcGraph) {
  auto* l_pcDoc = new KR_MDI_Doc;
  l_pcDoc->SetGraph(p_pcGraph);
  m_pcManager->AddDocument(l_pcDoc);
  return l_pcDoc;
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
const auto Name = &KR_DS_NewAttribute<KR_DS_NameAttribute>;

// A two-column table with its column labels and one row.
KR_DS_Attribute* NewTable(const wxString& p_sName, const wxString& p_sLabel0,
                          const wxString& p_sLabel1, const wxString& p_sRow0,
                          const wxString& p_sValue0) {
  auto* l_pcList = new KR_DS_ColListAttribute(p_sName, 0, 2);
  l_pcList->SetColLabel(0, p_sLabel0);
  l_pcList->SetColLabel(1, p_sLabel1);
  unsigned l_nRow = l_pcList->AppendEmptyRow();
  l_pcList->SetCell(l_nRow, 0u, p_sRow0);
  l_pcList->SetCell(l_nRow, 1u, p_sValue0);
  return l_pcList;
}
// The unnamed second parameter is there to fit the factory signature that the class table's
// attribute entries expect.
KR_DS_Attribute* MarkingList(const wxString& p_sName, const wxString&) {
  return NewTable(p_sName, wxT("Main: Color(s)"), wxT("Main"), wxT("all"), wxT("0"));
}
KR_DS_Attribute* FunctionList(const wxString& p_sName, const wxString&) {
  return NewTable(p_sName, wxT("Function set"), wxT("Function"), wxT("Main"), wxT("MassAction(1)"));
}
KR_DS_Attribute* ParameterList(const wxString& p_sName, const wxString&) {
  return NewTable(p_sName, wxT("Parameter set"), wxT("Parameter"), wxT("Main"), wxT("0"));
}

// The casts in these three factories are unchecked, so each fits one kind of table entry: Ellipse
// nodes, ReadArrow edges, PlotBox metadata.
KR_Graphic* Ellipse(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_Ellipse(static_cast<KR_DS_Node*>(p_pcProto), 20, 20);
}
KR_Graphic* ReadArrow(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_ArrowEdge(static_cast<KR_DS_Edge*>(p_pcProto), 2, 1, 7);
}
KR_Graphic* PlotBox(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_MetaRectangle(static_cast<KR_DS_Metadata*>(p_pcProto), 2, 2, 0);
}

// Built on the first call and then shared by every graph created later, so it must stay constant.
const KR_DS_ClassTable& OldLayoutTable() {
  static const KR_DS_ClassTable s_cTable{{
      Class::Node(wxT("Place")).Attributes({Attr(wxT("MarkingList"), &MarkingList)}),
      Class::Node(wxT("Transition, Continuous")).Shape(&Ellipse).Attributes({
          Attr(wxT("Name"), Name), Attr(wxT("FunctionList"), &FunctionList)}),
      Class::Node(wxT("Parameter")).Shape(&Ellipse).Attributes({
          Attr(wxT("Name"), Name), Attr(wxT("ParameterList"), &ParameterList)}),
      Class::Edge(wxT("Read Edge")).Shape(&ReadArrow),
      Class::Metadata(wxT("Plot")).Shape(&PlotBox).Attributes({
          Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_TextAttribute>)}),
  }};
  return s_cTable;
}

}  // namespace

// The base class builds its graph first and the table is applied to that result; if the base
// fails, nothing is added and the caller gets null.
KR_DS_Graph* OldLayoutNetclass::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_SimplePed::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, OldLayoutTable());
  // Constants of real numbers, as the net classes with rates have them.
  KR_DS_Metadata* l_pcConstant = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetPrototype();
  // Without a "Type" attribute of this C++ type the cast gives null and the step is skipped
  // silently.
  if (auto* l_pcType = dynamic_cast<KR_DS_TypeAttribute*>(l_pcConstant->GetAttribute(wxT("Type"))))
    l_pcType->AddPossibleValue(wxT("double"));
  return p_pcGraph;
}

}  // namespace native_test
