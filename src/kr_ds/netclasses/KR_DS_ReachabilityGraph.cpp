/*
 * Turns the simple graph into a state graph by refining its "Node" and "Edge" classes with a
 * rounded shape, further attributes and labels. CreateGraph lets the base class fill the graph
 * first and then applies the static class table, whose entries are marked as existing and so rely
 * on that order. The node's size comes from the element preferences, stored under the net class's
 * name, which the constructor registers.
 */
#include "kr_ds/netclasses/KR_DS_ReachabilityGraph.h"

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

KR_DS_ReachabilityGraph::KR_DS_ReachabilityGraph()
    : KR_DS_ReachabilityGraph(KR_DS_REACHABILITY_CLASS) {}

KR_DS_ReachabilityGraph::KR_DS_ReachabilityGraph(const wxString& p_sName)
    : KR_DS_SimpleGraph(p_sName) {
  // Replaces the extension that the base constructor has set; the filter is derived from it and
  // must be set after it, giving "*.krrgraph".
  m_sExtension = wxT("krrgraph");
  m_sFilter = wxT("*.") + m_sExtension;
  // The pair of net-class name and "Node" is the key under which StateShape reads width, height
  // and the fixed flag, so the two places must use the same strings.
  KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), wxT("Node"));
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;

// A rounded box of the preferred size whose corners round by half its height (whole units).
KR_Graphic* StateShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  // The division is in whole numbers: a height of 20 gives a corner radius of 10, a height of 25
  // gives 12.
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  const int l_nHeight = l_pcPrefs->GetNodeHeight(p_sNetclass, wxT("Node"));
  auto* l_pcShape = new KR_GR_Rectangle(static_cast<KR_DS_Node*>(p_pcProto),
                                        l_pcPrefs->GetNodeWidth(p_sNetclass, wxT("Node")),
                                        l_nHeight, l_nHeight / 2);
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, wxT("Node")));
  return l_pcShape;
}

// Has the signature of an attribute maker, so the table can hold its address; the second argument
// is not used.
KR_DS_Attribute* Places(const wxString& p_sName, const wxString&) {
  return new KR_DS_ListAttribute(p_sName, wxT(""), false);
}

Attr Comment(double p_nX, double p_nY) {
  return Attr(wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General")).Global()
      .Label(TextLabel, p_nX, p_nY, true);
}

// Built once and shared by all graphs of the class, so it holds makers and settings, not objects
// that belong to one graph.
const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable{{
      Class::Node(wxT("Node")).Existing().Shortcut(wxT("N")).Shape(&StateShape)
          .Attributes({
              Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_NameAttribute>)
                  .Editor(Editor::Text, wxT("General")).Global().Label(TextLabel, 25, 8, false),
              Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General"))
                  .Global().Label(&KR_DS_FormatLabel<KR_GR_NumberAttribute>, 0, 0, false,
                                  wxT("_S%_")),
              Attr(wxT("Places"), &Places).Editor(Editor::List, wxT("General")).Global()
                  .Label(TextLabel, 0, 0, true),
              Comment(0, 0),
          })
          .GraphicEditor(),
      Class::Edge(wxT("Edge")).Existing().Shortcut(wxT("E"))
          .Attributes({
              Comment(40, 0),
              Attr(wxT("Transition"), Text).Editor(Editor::Text, wxT("General")).Global()
                  .Label(TextLabel, 25, 8, true),
          })
          .GraphicEditor(),
  }};
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_ReachabilityGraph::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_SimpleGraph::CreateGraph(p_pcGraph)) return nullptr;
  // When this step fails the caller gets null, but the graph may already hold the classes that the
  // base has added.
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_ReachabilityGraph::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                              KR_Data* p_pcTrg) {
  if (!KR_DS_SimpleGraph::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // Both ends are dereferenced here, so neither may be null once the base rule has agreed. Nothing
  // compares the two ends or looks for an earlier edge, which is why loops and parallel edges
  // pass.
  return p_pcSrc->GetElementType() == KR_ELEMENT_NODE &&
         p_pcTrg->GetElementType() == KR_ELEMENT_NODE;
}
