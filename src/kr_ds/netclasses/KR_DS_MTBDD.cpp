/*
 * Builds the vocabulary of a diagram graph and judges proposed edges. The constructor files the
 * node preferences, CreateGraph lays the shared node table and then the edge table over what the
 * simple graph provides, and EdgeRequirement runs the base rules, the shared decision rules and
 * its own count, in that order. The node table, the registration and the shared rules are free
 * functions, so that the interval diagrams can use them without deriving from this class.
 */
#include "kr_ds/netclasses/KR_DS_MTBDD.h"

#include <wx/msgdlg.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_DrawnShape.h"
#include "ogl/ogl.h"

KR_DS_MTBDD::KR_DS_MTBDD() : KR_DS_MTBDD(KR_DS_MTBDD_CLASS) {}

// The keys are filed under GetName(), so a derived class's name gets its own; TerminalShape later
// reads size and fixedness by net class name.
KR_DS_MTBDD::KR_DS_MTBDD(const wxString& p_sName) : KR_DS_SimpleGraph(p_sName) {
  m_sExtension = wxT("krmtbdd");
  m_sFilter = wxT("*.") + m_sExtension;
  KR_DS_RegisterDecisionNodes(GetName());
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;

// The root mark is stored as a number that starts at 0, although its editor offers it as a yes/no
// value.
KR_DS_Attribute* Unmarked(const wxString& p_sName, const wxString&) {
  return new KR_DS_NumberAttribute(p_sName, 0);
}

// The box shows the node's "Value"; only the terminal node's size is the user's to choose.
KR_Graphic* TerminalShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  auto* l_pcShape = new KR_GR_NamedRectangle(
      static_cast<KR_DS_Node*>(p_pcProto), wxT(" "),
      l_pcPrefs->GetNodeWidth(p_sNetclass, wxT("Terminal Node")),
      l_pcPrefs->GetNodeHeight(p_sNetclass, wxT("Terminal Node")));
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, wxT("Terminal Node")));
  return l_pcShape;
}

const KR_DS_ClassTable& Table() {
  // Built on the first call and shared by later graphs. "High" takes over the base's "Edge", while
  // "Low" is a further class whose modifier shape tells the two apart.
  static const KR_DS_ClassTable s_cTable{{
      Class::Edge(wxT("High")).From(wxT("Edge")).Shortcut(wxT("H")).GraphicEditor(),
      Class::Edge(wxT("Low")).Shortcut(wxT("L")).Shape(&KR_DS_ModifierShape).GraphicEditor(),
  }};
  return s_cTable;
}

void ShowError(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Error"), wxOK | wxICON_ERROR);
}

}  // namespace

const KR_DS_ClassTable& KR_DS_DecisionNodeClasses() {
  static const KR_DS_ClassTable s_cTable{{
      Class::Node(wxT("Inner Node")).From(wxT("Node")).Shortcut(wxT("N"))
          .Attributes({
              Attr(wxT("Variable"), Text).Editor(Editor::Text, wxT("General"))
                  .Label(TextLabel, 30, 0, true),
              Attr(wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General")).Global()
                  .Label(TextLabel, 0, 0, true),
              Attr(wxT("IsRoot"), &Unmarked).Editor(Editor::Bool, wxT("General")).Global()
                  .Label(&KR_DS_SizedLabel<KR_GR_MarkAttribute>, 0, 0, true),
          })
          .GraphicEditor(),
      Class::Node(wxT("Terminal Node")).Shortcut(wxT("T")).Shape(&TerminalShape)
          .Attributes({Attr(wxT("Value"), Text).Editor(Editor::Text, wxT("General"))})
          .GraphicEditor(),
  }};
  return s_cTable;
}

void KR_DS_RegisterDecisionNodes(const wxString& p_sNetclass) {
  KR_GPR_Elements::Instance()->RegisterNodeclass(p_sNetclass, wxT("Inner Node"));
  KR_GPR_Elements::Instance()->RegisterNodeclass(p_sNetclass, wxT("Terminal Node"));
}

// Ends that are not nodes are refused without a message. The terminal test comes before the
// identity test, so a loop at a terminal node reports the missing outgoing edges, not the
// identical ends.
bool KR_DS_DecisionEdgeAllowed(KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  if (p_pcSrc->GetElementType() != KR_ELEMENT_NODE || p_pcTrg->GetElementType() != KR_ELEMENT_NODE)
    return false;
  if (p_pcSrc->GetClassName() == wxT("Terminal Node")) {
    ShowError(wxT("Terminal Nodes have no outgoing edge."));
    return false;
  }
  if (p_pcSrc == p_pcTrg) {
    ShowError(wxT("Source und Target must not be identical"));
    return false;
  }
  return true;
}

KR_DS_Graph* KR_DS_MTBDD::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base must run first, because both tables rework classes it creates: "Node" and "Edge".
  if (!KR_DS_SimpleGraph::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, KR_DS_DecisionNodeClasses())) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_MTBDD::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  if (!KR_DS_SimpleGraph::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  if (!KR_DS_DecisionEdgeAllowed(p_pcSrc, p_pcTrg)) return false;
  // The cast is valid because the shared rules have already refused ends that are not nodes. A
  // node with a drawn "High" edge still accepts a "Low" one, but a second "High" is refused; edges
  // that are not drawn do not count.
  for (KR_DS_Edge* l_pcEdge : *static_cast<KR_DS_Node*>(p_pcSrc)->GetSourceEdges()) {
    if (l_pcEdge->GetClassName() != p_pcClass->GetName() || !KR_DS_IsDrawnEdge(l_pcEdge)) continue;
    ShowError(wxString::Format(
        wxT("Only one outgoing edge of this type \"%s\" is allowed from a inner node"),
        l_pcEdge->GetClassName()));
    return false;
  }
  return true;
}
