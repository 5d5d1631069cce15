/*
 * Builds a PNML document as an XML tree in memory and saves it once complete. The first Write
 * picks a net name and calls the second, which sets up the net with a single page and lets
 * WriteClasses descend from classes to elements to attributes. WriteAttribute decides what an
 * attribute becomes, and Identifier makes the ids by which arcs refer to nodes. Errors gather in
 * the exporter's error state, which decides both whether the file is saved and what is returned.
 */
#include "export/pt/KR_ExportPNML.h"

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <algorithm>

#include "kr_core/KR_XmlTree.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"

namespace {
// The namespace goes on the root element and the net type on the net element; both are fixed
// identifiers and nothing is fetched from them.
const wxChar* const kNamespace = wxT("http://www.pnml.org/version-2009/grammar/pnml");
const wxChar* const kNetType = wxT("http://www.pnml.org/version-2009/grammar/ptnet");
}  // namespace

KR_ExportPNML::KR_ExportPNML()
    : KR_ExportRoutine(), m_vClasses({KR_DS_PN_CLASS}) {}

bool KR_ExportPNML::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  return std::find(m_vClasses.begin(), m_vClasses.end(), p_rContext.m_sNetclassName) != m_vClasses.end();
}

bool KR_ExportPNML::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  KR_DS_Graph* l_pcGraph = p_rContext.m_pcGraph;
  // The name comes from the first element of the "General" metadata. If that class, element or
  // attribute is absent, or its value empty, the readable document name is used without directory
  // and extension: "nets/buffer.xyz" gives "buffer".
  wxString l_sName;
  if (KR_DS_Metadataclass* l_pcGeneral = l_pcGraph->GetMetadataclass(wxT("General")))
    if (!l_pcGeneral->GetElements()->empty())
      if (KR_DS_Attribute* l_pcName = l_pcGeneral->GetElements()->front()->GetAttribute(wxT("Name")))
        l_sName = l_pcName->GetValueString();
  if (l_sName.IsEmpty()) l_sName = wxFileName(p_rContext.m_sReadableName).GetName();
  return Write(l_pcGraph, p_fileName, KR_NormalizeString(l_sName, true));
}

// Does not reset the error state itself: an error still set from earlier work suppresses saving
// and makes the result false. The other overload resets it before calling.
bool KR_ExportPNML::Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile, const wxString& p_sNetName) {
  KR_CHECK_POINTER(p_pcGraph, return FALSE);
  KR_CHECK_BOOL((!p_sFile.IsEmpty()), return FALSE);
  m_pcGraph = p_pcGraph;
  // Restarts the arc numbering, so every document begins with "a0".
  m_nArcCount = 0;
  m_cTree.Clear();
  wxXmlDocument l_cDoc;
  auto* l_pcRoot = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("pnml"));
  l_pcRoot->AddAttribute(wxT("xmlns"), kNamespace);
  // From here on the document owns the root and, through it, the nodes attached below, so none of
  // them is deleted by hand.
  l_cDoc.SetRoot(l_pcRoot);
  wxXmlNode* l_pcNet = m_cTree.Element(l_pcRoot, wxT("net"));
  l_pcNet->AddAttribute(wxT("id"), wxT("net0"));
  l_pcNet->AddAttribute(wxT("type"), kNetType);
  WriteName(p_sNetName, l_pcNet);
  wxXmlNode* l_pcPage = m_cTree.Element(l_pcNet, wxT("page"));
  l_pcPage->AddAttribute(wxT("id"), wxT("page0"));
  WriteName(wxT("DefaultPage"), l_pcPage);
  WriteClasses(p_pcGraph, l_pcPage);

  if (!IsError()) {
    // Written beside the target, which is replaced only by a complete document.
    wxString l_sReason;
    if (!KR_XmlTree::Save(l_cDoc, p_sFile, &l_sReason)) {
      // The result is taken from the error state, so a failed save has to be recorded there;
      // logging alone would still report success.
      SetLastError(GetLastError() + l_sReason + wxT("\n"));
      KR_LOGERROR_(KR_AT(GetLastError()));
    }
  }
  // l_cDoc frees its nodes when this function returns, so the members used to build the tree are
  // reset and keep nothing from this run.
  m_cTree.Clear();
  m_pcGraph = nullptr;
  return !IsError();
}

bool KR_ExportPNML::WriteClasses(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return FALSE);
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  // Nodes go before edges, which puts the places and transitions ahead of the arcs on the page.
  // The ids need no such order, since Identifier computes them from the element alone.
  for (KR_DS_Nodeclass* l_pcClass : *p_pcVal->GetNodeclasses()) WriteNodeclass(l_pcClass, p_pcRoot);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcVal->GetEdgeclasses()) WriteEdgeclass(l_pcClass, p_pcRoot);
  return true;
}

bool KR_ExportPNML::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return FALSE);
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  wxString l_sElement;
  if (p_pcVal->GetName() == KR_DS_DISCRETE_PLACE) l_sElement = wxT("place");
  else if (p_pcVal->GetName() == KR_DS_STOCHASTIC_TRANS) l_sElement = wxT("transition");
  else return true;
  for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements()) {
    WriteNode(l_pcNode, m_cTree.Element(p_pcRoot, l_sElement));
  }
  return true;
}

bool KR_ExportPNML::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return FALSE);
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  // Only the ordinary edge class becomes arcs; elements of other edge classes are skipped
  // silently.
  if (p_pcVal->GetName() != KR_DS_EDGE) return true;
  for (KR_DS_Edge* l_pcEdge : *p_pcVal->GetElements()) {
    WriteEdge(l_pcEdge, m_cTree.Element(p_pcRoot, wxT("arc")));
  }
  return true;
}

bool KR_ExportPNML::WriteNode(KR_DS_Node* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return FALSE);
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  KR_AttributeList* l_plAttributes = p_pcVal->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return FALSE);
  // Id, name and marking all arise from the attributes, so the children appear in the order of the
  // attribute list, and a node without an "ID" attribute gets no id here.
  for (KR_DS_Attribute* l_pcAttribute : *l_plAttributes) WriteAttribute(l_pcAttribute, p_pcRoot);
  return true;
}

bool KR_ExportPNML::WriteEdge(KR_DS_Edge* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return FALSE);
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  KR_AttributeList* l_plAttributes = p_pcVal->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return FALSE);
  for (KR_DS_Attribute* l_pcAttribute : *l_plAttributes) WriteAttribute(l_pcAttribute, p_pcRoot);
  // Arc ids come from a running counter, "a0", "a1" and so on, so they depend on the order of the
  // edges and may differ once edges are added or removed.
  p_pcRoot->AddAttribute(wxT("id"), wxString::Format(wxT("a%lld"), (long long)m_nArcCount++));
  if (p_pcVal->GetSource()) p_pcRoot->AddAttribute(wxT("source"), Identifier(p_pcVal->GetSource()));
  if (p_pcVal->GetTarget()) p_pcRoot->AddAttribute(wxT("target"), Identifier(p_pcVal->GetTarget()));
  return true;
}

// Used both for a node's own id and for an arc's source and target, which is what makes them
// match; a change here changes both together. The result is the first letter of the class name in
// lower case plus the ID: a class name starting with "T" and ID 7 give "t7".
wxString KR_ExportPNML::Identifier(KR_Data* p_pcElement) {
  const wxString l_sClass = p_pcElement->GetClassName().Lower();
  KR_DS_Attribute* l_pcId = p_pcElement->GetAttribute(wxT("ID"));
  return l_sClass.Left(1) + (l_pcId ? l_pcId->GetValueString() : wxString());
}

// Dispatches on the attribute's name: "ID" becomes an XML attribute of the element, while the
// name, marking and multiplicity become child elements. Other attributes are dropped and still
// count as success.
bool KR_ExportPNML::WriteAttribute(KR_DS_Attribute* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return FALSE);
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  const wxString l_sName = p_pcVal->GetName();
  if (l_sName == wxT("ID") && p_pcVal->GetParent()) {
    p_pcRoot->AddAttribute(wxT("id"), Identifier(p_pcVal->GetParent()));
  } else if (l_sName == wxT("Name")) {
    WriteName(p_pcVal->GetValueString(), p_pcRoot);
  } else if (l_sName == wxT("Marking") || l_sName == wxT("Multiplicity")) {
    // Stays 0 if no number can be read. The two known attribute types supply their value directly;
    // for another type the value text is parsed.
    long l_nValue = 0;
    if (auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcVal)) l_nValue = l_pcMarking->GetValue(true);
    else if (auto* l_pcWeight = dynamic_cast<KR_DS_MultiplicityAttribute*>(p_pcVal)) l_nValue = l_pcWeight->GetValue(true);
    else p_pcVal->GetValueString().ToLong(&l_nValue);
    // The number is wrapped in a text child: a marking of 3 gives an initialMarking element whose
    // text element holds "3", and a multiplicity gives an inscription of the same shape.
    WriteText(wxString::Format(wxT("%ld"), l_nValue),
              m_cTree.Element(p_pcRoot, l_sName == wxT("Marking") ? wxT("initialMarking") : wxT("inscription")));
  }
  return true;
}

bool KR_ExportPNML::WriteName(const wxString& p_sName, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  WriteText(p_sName, m_cTree.Element(p_pcRoot, wxT("name")));
  return true;
}

bool KR_ExportPNML::WriteText(const wxString& p_sText, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return FALSE);
  m_cTree.TextElement(p_pcRoot, wxT("text"), p_sText);
  return true;
}
