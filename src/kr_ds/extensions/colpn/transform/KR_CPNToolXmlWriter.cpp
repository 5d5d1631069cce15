/*
 * Exports a coloured net as a CPN Tools workspace document, built as a tree in memory and saved in
 * one step at the end. Declarations come first, then the page with transitions, places and arcs in
 * that order, then the window layout. Nodes record the identifiers they were given, and arcs look
 * them up, so nodes must precede arcs. A node or arc that cannot be written is reported and the
 * rest is still visited, but the document is then not saved. Arc kinds without a counterpart are
 * only listed and do not stop the export.
 */
#include "kr_ds/extensions/colpn/transform/KR_CPNToolXmlWriter.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"

const wxString KR_CPNToolXmlWriter::DOCTYPE_PUBLIC_ID = wxT("-//CPN//DTD CPNXML 1.0//EN");
const wxString KR_CPNToolXmlWriter::DOCTYPE_SYSTEM_ID = wxT("cpn.dtd");

namespace {

const wxString TOOL = wxT("CPN Tools");
const wxString TOOL_VERSION = wxT("2.2.0");

// The "text" element of a node inscription, with the tool's attributes.
void ToolText(KR_XmlTree& p_rTree, wxXmlNode* p_pcParent, const wxString& p_sText) {
  wxXmlNode* l_pcText = p_rTree.Element(p_pcParent, wxT("text"));
  l_pcText->AddAttribute(wxT("tool"), TOOL);
  l_pcText->AddAttribute(wxT("version"), TOOL_VERSION);
  p_rTree.Text(l_pcText, p_sText);
}

// The look of one kind of element: fill colour, pattern and flag, line colour, width and
// type, text colour and boldness.
struct Style {
  // Only these four values differ between kinds of element; the pattern, the filled flag, the line
  // type and the boldness are fixed in AppendStyle.
  const wxChar* m_pchFill;
  const wxChar* m_pchLine;
  const wxChar* m_pchThick;
  const wxChar* m_pchText;
};
const Style NODE_STYLE = {wxT("White"), wxT("Navy"), wxT("1"), wxT("Navy")};
const Style COND_STYLE = {wxT("White"), wxT("Black"), wxT("0"), wxT("Black")};
const Style ARC_STYLE = {wxT("Navy"), wxT("Navy"), wxT("2"), wxT("Black")};
const Style ANNOT_STYLE = {wxT("White"), wxT("Navy"), wxT("0"), wxT("Navy")};

// A coordinate as "%f" in the C locale; the y axis of the document points up, so y comes in
// negated, and a label at y 0 gives "-0.000000".
wxString Coordinate(double p_dValue) { return wxString::FromCDouble(p_dValue, 6); }

// Callers use this before adding other children, so the four look elements stand first in their
// owner. The position is given in canvas coordinates and turned round here: y 120 is written as
// "-120.000000".
void AppendStyle(KR_XmlTree& p_rTree, wxXmlNode* p_pcOwner, const Style& p_rStyle, double p_dX, double p_dY) {
  auto Element = [&p_rTree](wxXmlNode* p_pcParent, const wxChar* p_pchName) {
    return p_rTree.Element(p_pcParent, p_pchName);
  };
  wxXmlNode* l_pcPos = Element(p_pcOwner, wxT("posattr"));
  l_pcPos->AddAttribute(wxT("x"), Coordinate(p_dX));
  l_pcPos->AddAttribute(wxT("y"), Coordinate(-p_dY));
  wxXmlNode* l_pcFill = Element(p_pcOwner, wxT("fillattr"));
  l_pcFill->AddAttribute(wxT("colour"), p_rStyle.m_pchFill);
  l_pcFill->AddAttribute(wxT("pattern"), wxT("solid"));
  l_pcFill->AddAttribute(wxT("filled"), wxT("false"));
  wxXmlNode* l_pcLine = Element(p_pcOwner, wxT("lineattr"));
  l_pcLine->AddAttribute(wxT("colour"), p_rStyle.m_pchLine);
  l_pcLine->AddAttribute(wxT("thick"), p_rStyle.m_pchThick);
  l_pcLine->AddAttribute(wxT("type"), wxT("solid"));
  wxXmlNode* l_pcText = Element(p_pcOwner, wxT("textattr"));
  l_pcText->AddAttribute(wxT("colour"), p_rStyle.m_pchText);
  l_pcText->AddAttribute(wxT("bold"), wxT("false"));
}

// The canvas position of the attribute's first label; (0, 0) without a label or a shape.
void LabelPosition(KR_DS_Attribute* p_pcAttr, double* p_pdX, double* p_pdY) {
  *p_pdX = *p_pdY = 0;
  if (!p_pcAttr || p_pcAttr->GetGraphics()->empty()) return;
  KR_Graphic* l_pcLabel = p_pcAttr->GetGraphics()->front();
  *p_pdX = l_pcLabel->GetPosX();
  *p_pdY = l_pcLabel->GetPosY();
}

// The cell at row 0, column 1 of a table: the first set's inscription; empty without rows.
wxString FirstInscription(KR_DS_ColListAttribute* p_pcTable) {
  return p_pcTable->GetRowCount() > 0 ? p_pcTable->GetCell(0, 1) : wxString();
}

// Null when the attribute is absent or is not a list table; the callers test for it before they
// read a cell.
KR_DS_ColListAttribute* Table(KR_Data* p_pcData, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcData->GetAttribute(p_sName));
}

// The node's "Name" and "ID" texts; false when it lacks either or the ID is no decimal number.
bool NameAndId(KR_Data* p_pcNode, wxString* p_psName, wxString* p_psId) {
  // Both texts are set even when the result is false, so that a message can still show what the
  // node has. The number itself is dropped: the node keys are built from the ID's text.
  KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
  KR_DS_Attribute* l_pcId = p_pcNode->GetAttribute(wxT("ID"));
  *p_psName = l_pcName ? l_pcName->GetValueString() : wxString();
  *p_psId = l_pcId ? l_pcId->GetValueString() : wxString();
  long l_nId = 0;
  return l_pcName && l_pcId && p_psId->ToLong(&l_nId);
}

// How a node is named in a warning.
wxString Describe(const wxString& p_sKind, const wxString& p_sName, const wxString& p_sId) {
  return wxString::Format(wxT("The %s \"%s\" (ID \"%s\")"), p_sKind, p_sName, p_sId);
}

// The character that the document cannot hold: one beyond ISO-8859-1, or a control
// character that XML does not allow.
bool Unwritable(const wxString& p_sText, wxUniChar* p_pcChar) {
  for (wxUniChar l_c : p_sText) {
    const wxUint32 l_n = l_c.GetValue();
    // The limit 0xFF belongs to the encoding set in Write; é (0xE9) passes and the euro sign
    // (0x20AC) does not. Tab, line feed and carriage return are the control characters below 0x20
    // that XML 1.0 allows.
    if (l_n > 0xFF || (l_n < 0x20 && l_n != '\t' && l_n != '\n' && l_n != '\r')) {
      *p_pcChar = l_c;
      return true;
    }
  }
  return false;
}

}  // namespace

// These two identifiers are fixed because the page and its instance refer to each other by them.
// The running numbers start at 100 in Write and so stay apart from them.
KR_CPNToolXmlWriter::KR_CPNToolXmlWriter() : m_sInstanceId(wxT("id0")), m_sPageId(wxT("id1")) {}

KR_CPNToolXmlWriter::~KR_CPNToolXmlWriter() { delete m_pcChecker; }

// The toolkit's constructor with a parent puts the node first among its siblings, so nodes are
// made alone and appended.
wxXmlNode* KR_CPNToolXmlWriter::Element(wxXmlNode* p_pcParent, const wxString& p_sName) {
  return m_cTree.Element(p_pcParent, p_sName);
}

wxXmlNode* KR_CPNToolXmlWriter::TextElement(wxXmlNode* p_pcParent, const wxString& p_sName, const wxString& p_sText) {
  return m_cTree.TextElement(p_pcParent, p_sName, p_sText);
}

wxString KR_CPNToolXmlWriter::NextId() { return wxString::Format(wxT("id%u"), unsigned(m_nIdCounter++)); }

void KR_CPNToolXmlWriter::Fail(const wxString& p_sReason) {
  KR_LOGWARNING_(p_sReason);
  // Each reason is logged, but only the first is kept as the last error, so a later consequence
  // does not hide the cause.
  if (!IsError()) SetLastError(p_sReason);
}

bool KR_CPNToolXmlWriter::Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) {
  ResetError();
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((!p_sFile.IsEmpty()), return false);
  // A writer can be used again, so everything from an earlier run is reset here. Node identifiers
  // left from another net would let an arc find a node that is not in this document.
  m_nIdCounter = 100;
  m_cTree.Clear();
  m_mNodeIds.clear();
  m_vLeftOut.clear();
  // The checker is bound to the graph of the earlier run, so it is dropped here and made again at
  // the first place.
  delete m_pcChecker;
  m_pcChecker = nullptr;
  m_bCheckerReady = false;
  m_pcWritten = p_pcGraph;

  // The declarations of the net being written, whichever document is current.
  m_cValueAssign.SetGraph(p_pcGraph);
  if (!m_cValueAssign.InitializeColorset(m_cColorSetClass, true)) {
    SetLastError(wxT("The declarations of the net could not be read; nothing was written."));
    return false;
  }

  // Built whole, then saved once: the declaration, the document type and the tree.
  wxXmlDocument l_cDoc;
  // The test in Unwritable is made for this encoding; the two have to be changed together.
  l_cDoc.SetFileEncoding(wxT("iso-8859-1"));
  l_cDoc.SetDoctype(wxXmlDoctype(wxT("workspaceElements"), DOCTYPE_SYSTEM_ID, DOCTYPE_PUBLIC_ID));
  auto* l_pcRoot = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("workspaceElements"));
  // The document owns the root and the nodes hung below it, so the early returns further down free
  // the whole tree.
  l_cDoc.SetRoot(l_pcRoot);
  wxXmlNode* l_pcGenerator = Element(l_pcRoot, wxT("generator"));
  l_pcGenerator->AddAttribute(wxT("tool"), TOOL);
  l_pcGenerator->AddAttribute(wxT("version"), TOOL_VERSION);
  l_pcGenerator->AddAttribute(wxT("format"), wxT("6"));
  wxXmlNode* l_pcNet = Element(l_pcRoot, wxT("cpnet"));

  // Both signs of failure count: a false result, and an error set while the result stayed true.
  // The general message is used only when no step gave a reason of its own.
  if (!WriteCPNet(p_pcGraph, l_pcNet) || IsError()) {
    if (!IsError()) SetLastError(wxT("The net could not be written completely."));
    return false;
  }
  wxString l_sText, l_sElement;
  // The finished tree is searched once, so the methods that build it need no test of their own.
  // This comes before Save, so a refused text leaves the target file as it was.
  if (FindUnwritableText(l_pcRoot, &l_sText, &l_sElement)) {
    Fail(wxString::Format(wxT("The text \"%s\" in \"%s\" holds a character that an ISO-8859-1 document "
                              "cannot hold; nothing was written."),
                          l_sText, l_sElement));
    return false;
  }
  wxString l_sReason;
  const bool l_bSaved = KR_XmlTree::Save(l_cDoc, p_sFile, &l_sReason);
  if (!l_bSaved) {
    SetLastError(l_sReason);
    KR_LOGERROR_(GetLastError());
    return false;
  }
  return true;
}

// Goes depth first and stops at the first hit. Only the nodes below the one passed in have their
// attributes tested; the root is built without attributes, so starting there covers the tree.
bool KR_CPNToolXmlWriter::FindUnwritableText(wxXmlNode* p_pcNode, wxString* p_psText, wxString* p_psElement) {
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext()) {
    wxUniChar l_c;
    // Text is a child node of its element, so the element to name is the current node, with its
    // parent in front: a bad transition name is reported in "trans/text".
    if (l_pcChild->GetType() == wxXML_TEXT_NODE && Unwritable(l_pcChild->GetContent(), &l_c)) {
      *p_psText = l_pcChild->GetContent();
      *p_psElement = (p_pcNode->GetParent() ? p_pcNode->GetParent()->GetName() + wxT("/") : wxString()) +
                     p_pcNode->GetName();
      return true;
    }
    for (wxXmlAttribute* l_pcAttr = l_pcChild->GetAttributes(); l_pcAttr; l_pcAttr = l_pcAttr->GetNext())
      if (Unwritable(l_pcAttr->GetValue(), &l_c)) {
        *p_psText = l_pcAttr->GetValue();
        *p_psElement = l_pcChild->GetName();
        return true;
      }
    if (FindUnwritableText(l_pcChild, p_psText, p_psElement)) return true;
  }
  return false;
}

// One list serves both the writing of nodes and the test at arcs, so a class added here is
// exported and is also accepted as the end of an arc. Its order is the order of the transitions on
// the page.
const std::vector<const wxString*>& KR_CPNToolXmlWriter::TransitionClasses() {
  static const std::vector<const wxString*> s_vClasses = {&KR_DS_DISCRETE_TRANS, &KR_DS_IMMEDIATE_TRANS,
                                                          &KR_DS_DETERMINISTIC_TRANS, &KR_DS_SCHEDULED_TRANS};
  return s_vClasses;
}

bool KR_CPNToolXmlWriter::IsTransitionClass(const wxString& p_sClass) {
  for (const wxString* l_psClass : TransitionClasses())
    if (*l_psClass == p_sClass) return true;
  return false;
}

bool KR_CPNToolXmlWriter::WriteCPNet(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  wxXmlNode* l_pcGlobbox = Element(p_pcRoot, wxT("globbox"));
  if (!WriteDeclaration(p_pcVal, l_pcGlobbox)) return false;
  wxXmlNode* l_pcPage = Element(p_pcRoot, wxT("page"));
  l_pcPage->AddAttribute(wxT("id"), m_sPageId);
  // An incomplete page ends the work here without the layout part; Write then drops the tree.
  if (!WritePage(p_pcVal, l_pcPage)) return false;
  return WriteNetSize(p_pcVal, p_pcRoot);
}

bool KR_CPNToolXmlWriter::WritePage(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  Element(p_pcRoot, wxT("pageattr"))->AddAttribute(wxT("name"), wxT("Top"));
  // The discrete transitions and the discrete places must exist in the net class; the other
  // transition classes may be absent.
  KR_CHECK_POINTER(p_pcVal->GetNodeclass(KR_DS_DISCRETE_TRANS), return false);
  // The results are joined with &=, which still makes the call after a failure, so one run reports
  // each faulty node and arc.
  bool l_bComplete = true;
  // Every kind of transition is a transition of the tool; its timing is not carried.
  for (const wxString* l_psClass : TransitionClasses())
    if (KR_DS_Nodeclass* l_pcClass = p_pcVal->GetNodeclass(*l_psClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_bComplete &= WriteTransitionNode(l_pcNode, p_pcRoot);
  KR_DS_Nodeclass* p_pcPlaceNodeClass = p_pcVal->GetNodeclass(KR_DS_DISCRETE_PLACE);
  KR_CHECK_POINTER(p_pcPlaceNodeClass, return false);
  for (KR_DS_Node* l_pcNode : *p_pcPlaceNodeClass->GetElements()) l_bComplete &= WritePlaceNode(l_pcNode, p_pcRoot);
  // The workspace has ordinary arcs only. A read arc tests without taking: an arc from the
  // place and one back to it with the same inscription, which takes and gives back the tokens
  // tested, mean the same there. An inhibitor, equal, reset or modifier arc has no such form:
  // it is left out and kept in the list of arcs left out. The classes a net class lacks are
  // passed over.
  m_vLeftOut.clear();
  for (const wxString* l_psClass : {&KR_DS_EDGE, &KR_DS_READ_EDGE, &KR_DS_INHIBITOR_EDGE, &KR_DS_EQUAL_EDGE,
                                    &KR_DS_RESET_EDGE, &KR_DS_MODIFIER_EDGE}) {
    KR_DS_Edgeclass* l_pcClass = p_pcVal->GetEdgeclass(*l_psClass);
    if (!l_pcClass) continue;
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      // The addresses are compared, not the texts; this works because the loop list holds the
      // addresses of these same constants.
      if (l_psClass == &KR_DS_EDGE) {
        l_bComplete &= WriteNormalEdge(l_pcEdge, p_pcRoot);
      } else if (l_psClass == &KR_DS_READ_EDGE) {
        // The returning arc is written only when the first one was, so a failure is not reported
        // twice. For a place p and a transition t this gives one arc from p to t and one from t to
        // p.
        l_bComplete &= WriteNormalEdge(l_pcEdge, p_pcRoot) && WriteNormalEdge(l_pcEdge, p_pcRoot, true);
      } else {
        wxString l_sFrom, l_sTo, l_sId;
        if (l_pcEdge->GetSource()) NameAndId(l_pcEdge->GetSource(), &l_sFrom, &l_sId);
        if (l_pcEdge->GetTarget()) NameAndId(l_pcEdge->GetTarget(), &l_sTo, &l_sId);
        // The completeness flag is not touched, so an export with arcs left out still succeeds and
        // the list is how a caller learns of them. The names are filled even for a node whose ID
        // is not a number.
        m_vLeftOut.push_back({*l_psClass, l_sFrom, l_sTo});
      }
    }
  }
  return l_bComplete;
}

// All tests come before the element is made, so no early return leaves a loose node behind. The
// same order is kept for places and arcs.
bool KR_CPNToolXmlWriter::WriteTransitionNode(KR_DS_Node* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  wxString l_sName, l_sId;
  if (!NameAndId(p_pcVal, &l_sName, &l_sId)) {
    Fail(Describe(wxT("transition"), l_sName, l_sId) + wxT(" has no name or no numeric ID; it cannot be written."));
    return false;
  }
  // The class name is part of the key because two kinds of transition may use the same ID: a
  // discrete and a scheduled transition 3 do not clash. WriteNormalEdge has to build its key in
  // the same way.
  const wxString l_sKey = p_pcVal->GetClassName() + l_sId;
  if (m_mNodeIds.count(l_sKey)) {
    Fail(Describe(wxT("transition"), l_sName, l_sId) + wxT(" shares its ID with another transition."));
    return false;
  }
  KR_DS_ColListAttribute* l_pcColList = Table(p_pcVal, KR_DS_CPN_GUARDLIST);
  if (!l_pcColList) {
    Fail(Describe(wxT("transition"), l_sName, l_sId) + wxT(" has no guard table; it cannot be written."));
    return false;
  }
  double l_dX, l_dY;
  // The number is drawn before those of the inner elements: if the transition gets id120, its
  // condition gets id121.
  const wxString l_sId2 = NextId();
  wxXmlNode* l_pcTrans = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("trans"));
  l_pcTrans->AddAttribute(wxT("id"), l_sId2);
  // The node is placed where the label of its ID stands, not where its name stands.
  LabelPosition(p_pcVal->GetAttribute(wxT("ID")), &l_dX, &l_dY);
  AppendStyle(m_cTree, l_pcTrans, NODE_STYLE, l_dX, l_dY);
  TextElement(l_pcTrans, wxT("text"), l_sName);
  wxXmlNode* l_pcBox = Element(l_pcTrans, wxT("box"));
  l_pcBox->AddAttribute(wxT("w"), wxT("60.000000"));
  l_pcBox->AddAttribute(wxT("h"), wxT("40.000000"));
  wxXmlNode* l_pcCond = Element(l_pcTrans, wxT("cond"));
  l_pcCond->AddAttribute(wxT("id"), NextId());
  LabelPosition(l_pcColList, &l_dX, &l_dY);
  AppendStyle(m_cTree, l_pcCond, COND_STYLE, l_dX, l_dY);
  // A transition without a guard still gets its condition element, with an empty text.
  ToolText(m_cTree, l_pcCond, ProcessExpression(FirstInscription(l_pcColList)));
  // Recorded only once the element stands on the page, so no arc refers to a missing one.
  m_cTree.Append(p_pcRoot, l_pcTrans);
  m_mNodeIds[l_sKey] = l_sId2;
  return true;
}

bool KR_CPNToolXmlWriter::WritePlaceNode(KR_DS_Node* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  wxString l_sName, l_sId;
  if (!NameAndId(p_pcVal, &l_sName, &l_sId)) {
    Fail(Describe(wxT("place"), l_sName, l_sId) + wxT(" has no name or no numeric ID; it cannot be written."));
    return false;
  }
  const wxString l_sWho = Describe(wxT("place"), l_sName, l_sId);
  // The constant is used instead of the node's own class name, and the lookup at the arcs uses the
  // same constant.
  const wxString l_sKey = KR_DS_DISCRETE_PLACE + l_sId;
  if (m_mNodeIds.count(l_sKey)) {
    Fail(l_sWho + wxT(" shares its ID with another place."));
    return false;
  }
  KR_DS_Attribute* l_pcColorset = p_pcVal->GetAttribute(KR_DS_CPN_COLORSETNAME);
  KR_DS_ColListAttribute* l_pcMarkings = Table(p_pcVal, KR_DS_CPN_MARKINGLIST);
  if (!l_pcColorset || !l_pcMarkings) {
    Fail(l_sWho + wxT(" has no colour set or no marking table; it cannot be written."));
    return false;
  }
  // One checker for the whole export: it loads the declarations once.
  if (!m_pcChecker) {
    m_pcChecker = new KR_CPN_SyntaxChecking();
    m_pcChecker->SetGraph(m_pcWritten);
    // The graph must be set before the declarations are loaded. A failed load is remembered and
    // not tried again; each place then fails with its own message.
    m_bCheckerReady = m_pcChecker->Initialize();
  }
  KR_CPN_ColorMarkings l_mMarkings;
  if (!m_bCheckerReady || !m_pcChecker->ComputeInitialMarking(p_pcVal, l_mMarkings, false)) {
    Fail(l_sWho + wxT(": its initial marking cannot be computed; it cannot be written."));
    return false;
  }
  const unsigned l_nSet = l_pcMarkings->GetActiveColumn();
  wxString l_sInitmark;
  for (const auto& l_rColour : l_mMarkings) {
    const std::vector<KR_CPN_TokenNum>& l_rvCounts = l_rColour.second;
    // A single count holds for every marking set; with several, the active set needs its own.
    // Counts (5) with active set 2 give 5, and (1, 4) with active set 1 give 4, but (1, 4) with
    // active set 2 stop the place.
    if (l_rvCounts.empty() || (l_rvCounts.size() > 1 && l_nSet >= l_rvCounts.size())) {
      Fail(l_sWho + wxT(": its active marking set holds no count for the colour ") + l_rColour.first + wxT("."));
      return false;
    }
    const int64_t l_nCount = (l_rvCounts.size() == 1 ? l_rvCounts.front() : l_rvCounts[l_nSet]).m_intMultiplicity;
    if (!l_sInitmark.IsEmpty()) l_sInitmark += wxT("++");
    // The terms are joined into a multiset expression: 2 tokens of a and 1 of b give "2`a++1`b". A
    // count of 0 is written as well. The cast makes the argument fit the format wherever the
    // 64-bit type is not long long.
    l_sInitmark += wxString::Format(wxT("%lld`"), static_cast<long long>(l_nCount)) + l_rColour.first;
  }

  double l_dX, l_dY;
  const wxString l_sPlaceId = NextId();
  wxXmlNode* l_pcPlace = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("place"));
  l_pcPlace->AddAttribute(wxT("id"), l_sPlaceId);
  LabelPosition(p_pcVal->GetAttribute(wxT("ID")), &l_dX, &l_dY);
  AppendStyle(m_cTree, l_pcPlace, NODE_STYLE, l_dX, l_dY);
  TextElement(l_pcPlace, wxT("text"), l_sName);
  wxXmlNode* l_pcEllipse = Element(l_pcPlace, wxT("ellipse"));
  l_pcEllipse->AddAttribute(wxT("w"), wxT("60"));
  l_pcEllipse->AddAttribute(wxT("h"), wxT("40"));
  wxXmlNode* l_pcToken = Element(l_pcPlace, wxT("token"));
  l_pcToken->AddAttribute(wxT("x"), wxT("-10.000000"));
  l_pcToken->AddAttribute(wxT("y"), wxT("0.000000"));
  wxXmlNode* l_pcMarking = Element(l_pcPlace, wxT("marking"));
  l_pcMarking->AddAttribute(wxT("x"), wxT("-1.413428"));
  l_pcMarking->AddAttribute(wxT("y"), wxT("4.9"));
  wxXmlNode* l_pcType = Element(l_pcPlace, wxT("type"));
  l_pcType->AddAttribute(wxT("id"), NextId());
  LabelPosition(l_pcColorset, &l_dX, &l_dY);
  AppendStyle(m_cTree, l_pcType, NODE_STYLE, l_dX, l_dY);
  ToolText(m_cTree, l_pcType, l_pcColorset->GetValueString());
  // A place whose computed marking has no colours gets no initial marking element at all.
  if (!l_sInitmark.IsEmpty()) {
    wxXmlNode* l_pcInit = Element(l_pcPlace, wxT("initmark"));
    l_pcInit->AddAttribute(wxT("id"), NextId());
    LabelPosition(l_pcMarkings, &l_dX, &l_dY);
    AppendStyle(m_cTree, l_pcInit, NODE_STYLE, l_dX, l_dY);
    ToolText(m_cTree, l_pcInit, l_sInitmark);
  }
  // The place joins the page and the identifier table together, after its last part is built, so
  // that arcs find only places that stand in the document.
  m_cTree.Append(p_pcRoot, l_pcPlace);
  m_mNodeIds[l_sKey] = l_sPlaceId;
  return true;
}

// Writes one arc between a place and a transition, in the direction of the edge or, for the second
// half of a read arc, against it. The nodes at both ends must have been written already.
bool KR_CPNToolXmlWriter::WriteNormalEdge(KR_DS_Edge* p_pcVal, wxXmlNode* p_pcRoot, bool p_bReturning) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_Data* l_pcSourceNode = p_pcVal->GetSource();
  KR_Data* l_pcTargetNode = p_pcVal->GetTarget();
  KR_CHECK_POINTER(l_pcSourceNode, return false);
  KR_CHECK_POINTER(l_pcTargetNode, return false);
  // The ends are exchanged before anything is read from them, so the orientation, the names and
  // the place used for the colour set all follow the returned direction.
  if (p_bReturning) std::swap(l_pcSourceNode, l_pcTargetNode);
  wxString l_sSourceName, l_sSourceId, l_sTargetName, l_sTargetId;
  const bool l_bNumbered = NameAndId(l_pcSourceNode, &l_sSourceName, &l_sSourceId) &&
                           NameAndId(l_pcTargetNode, &l_sTargetName, &l_sTargetId);
  const wxString l_sWho = wxString::Format(wxT("The arc from \"%s\" to \"%s\""), l_sSourceName, l_sTargetName);
  const wxString l_sSourceClass = l_pcSourceNode->GetClassName();
  const wxString l_sTargetClass = l_pcTargetNode->GetClassName();
  wxString l_sOrientation, l_sPlaceId, l_sTransitionId;
  wxString l_sTransitionClass;
  if (l_sSourceClass == KR_DS_DISCRETE_PLACE && IsTransitionClass(l_sTargetClass)) {
    l_sOrientation = wxT("PtoT");
    l_sPlaceId = l_sSourceId;
    l_sTransitionId = l_sTargetId;
    l_sTransitionClass = l_sTargetClass;
  } else if (IsTransitionClass(l_sSourceClass) && l_sTargetClass == KR_DS_DISCRETE_PLACE) {
    l_sOrientation = wxT("TtoP");
    l_sPlaceId = l_sTargetId;
    l_sTransitionId = l_sSourceId;
    l_sTransitionClass = l_sSourceClass;
  } else {
    Fail(l_sWho + wxT(" does not join a place and a transition; it cannot be written."));
    return false;
  }
  // An arc at a node that could not be written was reported with the node.
  const auto l_itTransition = m_mNodeIds.find(l_sTransitionClass + l_sTransitionId);
  const auto l_itPlace = m_mNodeIds.find(KR_DS_DISCRETE_PLACE + l_sPlaceId);
  if (!l_bNumbered || l_itTransition == m_mNodeIds.end() || l_itPlace == m_mNodeIds.end()) {
    // The message appears only when no earlier error is set, but the result is false in both
    // cases, so the page still counts as incomplete.
    if (!IsError()) Fail(l_sWho + wxT(" joins a node that was not written."));
    return false;
  }
  KR_DS_ColListAttribute* l_pcColList = Table(p_pcVal, KR_DS_CPN_INSCRIPTION);
  if (!l_pcColList) {
    Fail(l_sWho + wxT(" has no inscription table; it cannot be written."));
    return false;
  }
  auto* l_pcArc = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("arc"));
  l_pcArc->AddAttribute(wxT("id"), NextId());
  l_pcArc->AddAttribute(wxT("orientation"), l_sOrientation);
  // The y value is negated on output, so -0.0 is passed to get "0.000000"; a plain 0.0 would come
  // out as "-0.000000".
  AppendStyle(m_cTree, l_pcArc, ARC_STYLE, 0.0, -0.0);
  wxXmlNode* l_pcArrow = Element(l_pcArc, wxT("arrowattr"));
  l_pcArrow->AddAttribute(wxT("headsize"), wxT("1.000000"));
  l_pcArrow->AddAttribute(wxT("currentcyckle"), wxT("2"));
  // The two ends are named by kind, not by direction; only the orientation attribute tells which
  // way the arc runs.
  Element(l_pcArc, wxT("transend"))->AddAttribute(wxT("idref"), l_itTransition->second);
  Element(l_pcArc, wxT("placeend"))->AddAttribute(wxT("idref"), l_itPlace->second);
  wxXmlNode* l_pcAnnot = Element(l_pcArc, wxT("annot"));
  l_pcAnnot->AddAttribute(wxT("id"), NextId());
  double l_dX, l_dY;
  LabelPosition(l_pcColList, &l_dX, &l_dY);
  AppendStyle(m_cTree, l_pcAnnot, ANNOT_STYLE, l_dX, l_dY);
  // After the possible exchange the orientation still tells which end is the place, and the
  // place's colour set is what an unqualified all() in the inscription ranges over.
  KR_Data* l_pcPlace = l_sOrientation == wxT("PtoT") ? l_pcSourceNode : l_pcTargetNode;
  KR_DS_Attribute* l_pcColourSet = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
  TextElement(l_pcAnnot, wxT("text"),
              ArcInscription(FirstInscription(l_pcColList), l_pcColourSet ? l_pcColourSet->GetValueString() : wxString()));
  m_cTree.Append(p_pcRoot, l_pcArc);
  return true;
}

// Puts the operators into the words of Standard ML. The added blanks keep them apart from the
// operands: "x%2=0|y=1" becomes "x mod 2=0 orelse y=1". The argument is a copy, so the caller's
// text stays.
wxString KR_CPNToolXmlWriter::ProcessExpression(wxString p_sExpression) {
  p_sExpression.Replace(wxT("%"), wxT(" mod "));
  p_sExpression.Replace(wxT("&"), wxT(" andalso "));
  p_sExpression.Replace(wxT("|"), wxT(" orelse "));
  return p_sExpression;
}

// Puts the colour set in front of each free call of all() and copies the rest. With the colour set
// CS, "1`all()" becomes "1`CS.all()" and "all ( )" becomes "CS.all()", while "overall()" and
// "all(x)" stay as they are.
wxString KR_CPNToolXmlWriter::ArcInscription(const wxString& p_sInscription, const wxString& p_sColourSet) {
  const wxString l_sText = ProcessExpression(p_sInscription);
  if (p_sColourSet.IsEmpty()) return l_sText;
  // The dot counts as part of a word, so a call that is already qualified, such as "CS.all()", is
  // not qualified a second time.
  auto l_fWordChar = [](wxUniChar p_c) { return wxIsalnum(p_c) || p_c == '_' || p_c == '.' || p_c == '\''; };
  wxString l_sOut;
  size_t l_nAt = 0;
  while (l_nAt < l_sText.length()) {
    const size_t l_nFound = l_sText.find(wxT("all"), l_nAt);
    if (l_nFound == wxString::npos) break;
    size_t l_nEnd = l_nFound + 3;
    const bool l_bWord = (l_nFound == 0 || !l_fWordChar(l_sText[l_nFound - 1])) &&
                         (l_nEnd == l_sText.length() || !l_fWordChar(l_sText[l_nEnd]));
    // "all", blanks, "(", blanks, ")".
    while (l_bWord && l_nEnd < l_sText.length() && l_sText[l_nEnd] == ' ') ++l_nEnd;
    bool l_bCall = l_bWord && l_nEnd < l_sText.length() && l_sText[l_nEnd] == '(';
    if (l_bCall) {
      ++l_nEnd;
      while (l_nEnd < l_sText.length() && l_sText[l_nEnd] == ' ') ++l_nEnd;
      l_bCall = l_nEnd < l_sText.length() && l_sText[l_nEnd] == ')';
    }
    if (!l_bCall) {
      // The end index may already have moved over blanks or a bracket, so the copy is measured
      // from the start of the match and stops right after "all"; what follows is copied later.
      l_sOut << l_sText.Mid(l_nAt, l_nFound + 3 - l_nAt);
      l_nAt = l_nFound + 3;
      continue;
    }
    l_sOut << l_sText.Mid(l_nAt, l_nFound - l_nAt) << p_sColourSet << wxT(".all()");
    // The end index stands on the closing bracket, so the search goes on one behind it. In
    // "1`all()" the match is at 2 and the bracket at 6, which gives 7, the end of the text.
    l_nAt = l_nEnd + 1;
  }
  // Adds what follows the last match, or the whole text when there was none.
  return l_sOut + l_sText.Mid(l_nAt);
}

bool KR_CPNToolXmlWriter::WriteNetSize(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // A graph without a net class asks for the grid size under an empty name.
  const wxString l_sNetclass = p_pcVal->GetNetclass() ? p_pcVal->GetNetclass()->GetName() : wxString();
  const wxString l_sSize = wxString::Format(wxT("%d"), KR_GPR_Canvas::Instance()->GetGridSize(l_sNetclass));
  // The inner call makes the enclosing element and the outer one adds its child. The instance ties
  // its own identifier to the page's, and the sheet below refers to the same instance, so these
  // values must agree with the page element made in WriteCPNet.
  wxXmlNode* l_pcInstance = Element(Element(p_pcRoot, wxT("instances")), wxT("instance"));
  l_pcInstance->AddAttribute(wxT("id"), m_sInstanceId);
  l_pcInstance->AddAttribute(wxT("page"), m_sPageId);
  wxXmlNode* l_pcBinder = Element(Element(p_pcRoot, wxT("binders")), wxT("cpnbinder"));
  l_pcBinder->AddAttribute(wxT("id"), NextId());
  l_pcBinder->AddAttribute(wxT("x"), wxT("257"));
  l_pcBinder->AddAttribute(wxT("y"), wxT("122"));
  // The grid size serves as both width and height, so the window is square.
  l_pcBinder->AddAttribute(wxT("width"), l_sSize);
  l_pcBinder->AddAttribute(wxT("height"), l_sSize);
  wxXmlNode* l_pcSheet = Element(Element(l_pcBinder, wxT("sheets")), wxT("cpnsheet"));
  l_pcSheet->AddAttribute(wxT("id"), NextId());
  l_pcSheet->AddAttribute(wxT("panx"), wxT("-6.000000"));
  l_pcSheet->AddAttribute(wxT("pany"), wxT("-5.000000"));
  l_pcSheet->AddAttribute(wxT("zoom"), wxT("1.000000"));
  l_pcSheet->AddAttribute(wxT("instance"), m_sInstanceId);
  Element(Element(l_pcSheet, wxT("zorder")), wxT("position"))->AddAttribute(wxT("value"), wxT("0"));
  Element(Element(l_pcBinder, wxT("zorder")), wxT("position"))->AddAttribute(wxT("value"), wxT("0"));
  return true;
}
