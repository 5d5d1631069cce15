/*
 * Defines the fault tree's events, gates and edges and guards its structure while the user draws.
 * CreateGraph adds Table() to the classes of the simple graph, and its makers read most sizes from
 * the preferences. NodeRequirement keeps the tree to one visible top event, and EdgeRequirement
 * decides which events and gates may be joined. Some edge rules count the drawn edges and depend
 * on whether shapes are selected in the graph's views. The extended fault tree builds on all of
 * this, using the static makers and running these rules before its own.
 */
#include "kr_ds/netclasses/KR_DS_FaultTree.h"

#include <wx/msgdlg.h>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/animators/KR_DS_FTreeGateAnimator.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_ds/netclasses/KR_DS_FaultTreeParts.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/edges/KR_GR_FaultEdge.h"
#include "kr_gr/shapes/KR_GR_DrawnShape.h"
#include "kr_gr/shapes/KR_GR_Ellipse.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

KR_DS_FaultTree::KR_DS_FaultTree() : KR_DS_FaultTree(KR_DS_FAULTTREE_CLASS) {}

KR_DS_FaultTree::KR_DS_FaultTree(const wxString& p_sName) : KR_DS_SimpleGraph(p_sName) {
  // The extension has to be set before the filter that is made from it: "krft" gives "*.krft".
  m_sExtension = wxT("krft");
  m_sFilter = wxT("*.") + m_sExtension;
  // Sizes are registered under the name passed in, so a derived net class gets its own set.
  // "Gates" is one key for gates in general rather than a node class.
  for (const wxChar* l_pchKey :
       {wxT("Top Event"), wxT("Basic Event"), wxT("Intermediate Event"), wxT("Gates")})
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_pchKey);
}

namespace {

using namespace KR_DS_FTreeParts;
using Class = KR_DS_ClassDesc;
const wxColour g_cBlack(0, 0, 0, 255);

KR_DS_Node* NodeOf(KR_Data* p_pcProto) { return static_cast<KR_DS_Node*>(p_pcProto); }

KR_Graphic* TopShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  // Only the width preference is used, as a circle has one measure. The double outline sets the
  // top event apart.
  return Fixed(new KR_GR_ExtendedCircle(NodeOf(p_pcProto), Width(p_sNet, wxT("Top Event")),
                                        KR_EXTENDED_TYPE_DOUBLE, 1, g_cBlack),
               p_sNet, wxT("Top Event"));
}

// Rounded by half its height, in whole units.
KR_Graphic* IntermediateShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  // Read once because it serves twice, as the height and for the corner radius. The division drops
  // the remainder: a height of 25 gives a radius of 12.
  const int l_nHeight = Height(p_sNet, wxT("Intermediate Event"));
  return Fixed(new KR_GR_RectangleNoMerge(NodeOf(p_pcProto), Width(p_sNet, wxT("Intermediate Event")),
                                          l_nHeight, l_nHeight / 2),
               p_sNet, wxT("Intermediate Event"));
}

KR_Graphic* CoarseShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  // Always made 40 by 20, since no size is read from the preferences for a coarse event.
  return Fixed(new KR_GR_ExtendedEllipse(NodeOf(p_pcProto), 40, 20, true, KR_EXTENDED_TYPE_DOUBLE,
                                         1, g_cBlack),
               p_sNet, wxT("Coarse Event"));
}

KR_Graphic* BasicShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  return Fixed(new KR_GR_EllipseNoMerge(NodeOf(p_pcProto), Width(p_sNet, wxT("Basic Event")),
                                        Height(p_sNet, wxT("Basic Event"))),
               p_sNet, wxT("Basic Event"));
}

KR_Graphic* EdgeShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_FaultEdge(static_cast<KR_DS_Edge*>(p_pcProto), 3, 1, 10);
}

const KR_DS_ClassTable& Table() {
  // Built once and shared by all graphs. "Edge" is marked as existing because the simple graph has
  // already made it, and this entry gives it the fault tree's shape and attributes. The gates have
  // two animators each, one as a gate and one as an event. The number given to GateShape tells the
  // gates apart: 0 for "AND", 1 for "OR", 2 for "NEG".
  static const KR_DS_ClassTable s_cTable{
      {
          Class::Node(wxT("Top Event")).Shortcut(wxT("T")).Shape(&TopShape)
              .Attributes(UpperEventAttributes(false)).GraphicEditor().Animator(&KR_DS_FaultTree::EventAnimator),
          Class::Node(wxT("Intermediate Event")).Shortcut(wxT("I")).Shape(&IntermediateShape)
              .Attributes(UpperEventAttributes(true)).GraphicEditor().Animator(&KR_DS_FaultTree::EventAnimator),
          Class::Node(wxT("Coarse Event")).Shortcut(wxT("Shift+C")).Shape(&CoarseShape)
              .Attributes(CoarseEventAttributes()).Coarse(wxT("Intermediate Event"))
              .GraphicEditor(),
          Class::Node(wxT("Basic Event")).From(wxT("Node")).Shortcut(wxT("B")).Shape(&BasicShape)
              .Attributes(BasicEventAttributes()).GraphicEditor().Animator(&KR_DS_FaultTree::EventAnimator),
          Class::Node(wxT("AND")).Shortcut(wxT("A")).Shape(&GateShape<0>)
              .Attributes(GateAttributes()).GraphicEditor().Animator(&KR_DS_FaultTree::GateAnimator)
              .Animator(&KR_DS_FaultTree::EventAnimator),
          Class::Node(wxT("OR")).Shortcut(wxT("O")).Shape(&GateShape<1>)
              .Attributes(GateAttributes()).GraphicEditor().Animator(&KR_DS_FaultTree::GateAnimator)
              .Animator(&KR_DS_FaultTree::EventAnimator),
          Class::Node(wxT("NEG")).Shortcut(wxT("N")).Shape(&GateShape<2>)
              .Attributes(GateAttributes()).GraphicEditor().Animator(&KR_DS_FaultTree::EventAnimator)
              .Animator(&KR_DS_FaultTree::GateAnimator),
          Class::Edge(wxT("Edge")).Existing().Shortcut(wxT("E")).Shape(&EdgeShape)
              .Attributes(EdgeAttributes()).GraphicEditor(),
      },
      &KR_DS_FaultTree::MakeAnimation};
  return s_cTable;
}

bool Is(KR_Data* p_pcNode, const wxChar* p_pchClass) { return p_pcNode->GetClassName() == p_pchClass; }

// An event that cannot be joined to a coarse event: the class inside its subnets and the events
// that are never gates.
bool IsPlainEvent(KR_Data* p_pcNode, KR_Data* p_pcCoarse) {
  // The second argument must be a coarse node, which EdgeRequirement makes sure of before calling.
  // For a "Coarse Event" the inner class is "Intermediate Event", so that event is plain here
  // while "AND" is not. "Undeveloped Event" is named although this table lacks it, because the
  // extended fault tree runs these rules too.
  return p_pcNode->GetClassName() == p_pcCoarse->GetCoarse()->GetNodeclassName() ||
         Is(p_pcNode, wxT("Basic Event")) || Is(p_pcNode, wxT("Top Event")) ||
         Is(p_pcNode, wxT("Undeveloped Event"));
}

// A template so that it takes both the list of leaving and the list of arriving edges. Without
// another end, one drawn edge is enough. With one, the edge must also have that node as its source
// or target, as the flag says.
template <class EDGES>
bool AnyDrawn(EDGES* p_plEdges, KR_Data* p_pcOtherEnd = nullptr, bool p_bSourceEnd = false) {
  for (KR_DS_Edge* l_pcEdge : *p_plEdges) {
    // Edges that are not drawn are passed over, so an edge that exists only as data does not use
    // up a node's single entry or exit.
    if (!KR_DS_IsDrawnEdge(l_pcEdge)) continue;
    if (!p_pcOtherEnd) return true;
    if ((p_bSourceEnd ? l_pcEdge->GetSource() : l_pcEdge->GetTarget()) == p_pcOtherEnd) return true;
  }
  return false;
}

void MarkNegation(KR_DS_Node* p_pcNode, KR_GRAPHIC_STATE p_nState) {
  // Other nodes are left alone. The test for an empty list must come before front(), which is
  // undefined on an empty list.
  if (Is(p_pcNode, wxT("NEG")) && !p_pcNode->GetGraphics()->empty())
    p_pcNode->GetGraphics()->front()->SetGraphicState(p_nState);
}

}  // namespace

// Static, like the two animator makers below, so that class tables can store its address,
// including the extended fault tree's. The step mode is fixed to single steps, and only the times
// come from the preferences.
KR_DS_Animation* KR_DS_FaultTree::MakeAnimation(const wxString& p_sNetclass) {
  KR_GPR_Animation* l_pcPreferences = KR_GPR_Animation::Instance();
  return new KR_DS_FTreePedAnimation(static_cast<unsigned>(l_pcPreferences->GetRefresh(p_sNetclass)),
                                     static_cast<unsigned>(l_pcPreferences->GetDuration(p_sNetclass)),
                                     KR_ANIM_STEP_SINGLE);
}

KR_DS_Animator* KR_DS_FaultTree::EventAnimator() {
  return new KR_DS_FTreeEventAnimator(wxT("Failure-Status"), nullptr, nullptr);
}

KR_DS_Animator* KR_DS_FaultTree::GateAnimator() { return new KR_DS_FTreeGateAnimator(nullptr, nullptr); }

void KR_DS_FaultTree::ShowError(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Error"), wxOK | wxICON_ERROR);
}

KR_DS_Graph* KR_DS_FaultTree::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The simple graph must come first, since Table() changes its "Edge" class instead of making a
  // new one.
  if (!KR_DS_SimpleGraph::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_FaultTree::NodeRequirement(KR_DS_Node* p_pcNode) {
  if (!KR_DS_SimpleGraph::NodeRequirement(p_pcNode)) return false;
  // Only top events are limited, so other nodes are done here. A top event without a node class
  // passes as well, as there is no list to search.
  if (!Is(p_pcNode, wxT("Top Event")) || !p_pcNode->GetNodeclass()) return true;
  // A top event whose graphics are hidden is being deleted and does not count.
  for (KR_DS_Node* l_pcOther : *p_pcNode->GetNodeclass()->GetElements()) {
    // The node under test may itself be in the list and must not count against itself. Nodes
    // without graphics are skipped before front() is called on them below.
    if (l_pcOther == p_pcNode || l_pcOther->GetGraphics()->empty()) continue;
    if (l_pcOther->GetGraphics()->front()->GetShow()) {
      KR_MESSAGEBOX(wxT("There is only one Top Event!"), wxT("Error"), wxOK | wxICON_ERROR);
      return false;
    }
  }
  return true;
}

bool KR_DS_FaultTree::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                      KR_Data* p_pcTrg) {
  if (!KR_DS_SimpleGraph::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // Tested before the casts below, which are valid for nodes only.
  if (p_pcSrc->GetElementType() != KR_ELEMENT_NODE || p_pcTrg->GetElementType() != KR_ELEMENT_NODE)
    return false;
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  // The selection of the graph's own views: several edges may meet at one event while the user
  // has shapes selected.
  const unsigned l_nSelected = KR_DS_SelectedShapes(p_pcClass->GetParentGraph());
  const wxString l_sCombined = wxT("can not be combined with another event");

  // A non-null GetCoarse() marks a coarse node. Two coarse nodes are refused without a message.
  // With one coarse end the rule is the same in both directions: a coarse event may meet a gate
  // but not a plain event.
  if (l_pcSrc->GetCoarse()) {
    if (l_pcTrg->GetCoarse()) return false;
    if (Is(l_pcSrc, wxT("Coarse Event")) && IsPlainEvent(l_pcTrg, l_pcSrc)) {
      ShowError(l_sCombined);
      return false;
    }
  } else if (l_pcTrg->GetCoarse() && Is(l_pcTrg, wxT("Coarse Event")) &&
             IsPlainEvent(l_pcSrc, l_pcTrg)) {
    ShowError(l_sCombined);
    return false;
  }
  // Comes before the class rules, so a loop at an event ends without a message instead of being
  // reported as two events joined.
  if (l_pcSrc == l_pcTrg) return false;

  const bool l_bSameClass = l_pcSrc->GetNodeclass() == l_pcTrg->GetNodeclass();
  // Two events of one class cannot be joined, but two gates can: "AND" to another "AND" skips the
  // rules for different classes and meets only the exit rule at the end.
  if (l_bSameClass && (Is(l_pcSrc, wxT("Top Event")) || Is(l_pcSrc, wxT("Basic Event")) ||
                       Is(l_pcSrc, wxT("Intermediate Event")))) {
    ShowError(l_sCombined);
    return false;
  }
  if (!l_bSameClass) {
    if (Is(l_pcSrc, wxT("Top Event")) && l_nSelected != 0) {
      ShowError(wxT("Top Event has only one incoming edge"));
      return false;
    }
    // Events have to be linked through a gate: "Intermediate Event" to "Top Event" is refused, to
    // "OR" it passes this rule. The next rule does the same for basic events as the source.
    if (Is(l_pcSrc, wxT("Intermediate Event")) &&
        (Is(l_pcTrg, wxT("Basic Event")) || Is(l_pcTrg, wxT("Top Event")))) {
      ShowError(wxT("Intermediate Event ") + l_sCombined);
      return false;
    }
    if (Is(l_pcSrc, wxT("Basic Event")) &&
        (Is(l_pcTrg, wxT("Top Event")) || Is(l_pcTrg, wxT("Intermediate Event")))) {
      ShowError(wxT("Basic Event ") + l_sCombined);
      return false;
    }
    // Catches the remaining sources, gates among them, so a basic event stays a leaf that nothing
    // leads into.
    if (Is(l_pcTrg, wxT("Basic Event"))) {
      ShowError(wxT(" Basic Events have only exit edges"));
      return false;
    }
    // Holds whatever is selected, unlike the general exit rule at the end, which is skipped while
    // shapes are selected.
    if (Is(l_pcSrc, wxT("NEG")) && AnyDrawn(l_pcSrc->GetSourceEdges())) {
      ShowError(wxT("There is only one exit edge!"));
      return false;
    }
    if (Is(l_pcTrg, wxT("Top Event")) || Is(l_pcTrg, wxT("Intermediate Event")) ||
        Is(l_pcTrg, wxT("NEG"))) {
      // Searches the edges leaving the target for one that ends at the source, which means an edge
      // in the opposite direction. With "NEG" to "OR" drawn, "OR" to "NEG" is refused.
      if (AnyDrawn(l_pcTrg->GetSourceEdges(), l_pcSrc, false)) {
        ShowError(wxT(" There is already an egde between Gate/Event!"));
        return false;
      }
      // Top events, intermediate events and negations take a single input, so one drawn incoming
      // edge from any node bars the next. Other gates are not covered and may have several.
      if (l_nSelected == 0 && AnyDrawn(l_pcTrg->GetTargetEdges())) {
        ShowError(wxT(" There is only one incoming edge!"));
        return false;
      }
    }
  }
  // Applies to pairs of the same class too. An "AND" with one drawn exit gets no second one,
  // unless it is a logical node or shapes are selected. Top events are exempt.
  if (!Is(l_pcSrc, wxT("Top Event")) && !l_pcSrc->GetLogical() && l_nSelected == 0 &&
      AnyDrawn(l_pcSrc->GetSourceEdges())) {
    ShowError(wxT("There is only one exit edge!"));
    return false;
  }
  // Done last, so an edge refused above leaves the graphic states as they were. Only "NEG" nodes
  // are affected: as the source the node gets state 257, as the target the normal state.
  MarkNegation(l_pcSrc, 257);
  MarkNegation(l_pcTrg, KR_STATE_NORMAL);
  return true;
}
