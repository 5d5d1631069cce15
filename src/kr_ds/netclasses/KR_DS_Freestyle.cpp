/*
 * Builds the palette of node shapes and the single edge class of a freestyle diagram and decides
 * when an edge may loop back to its own node. The constructor registers the resizable node classes
 * with the preferences, and the shape makers later read sizes, line design and arrow heads from
 * there. CreateGraph lays one shared, lazily built table over what the base class has created. Two
 * edge checks cover the two ways a loop arises: one looks at the points of the line being drawn,
 * the other at the lines of an edge that exists already.
 */
#include "kr_ds/netclasses/KR_DS_Freestyle.h"

#include <wx/msgdlg.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"
#include "kr_gr/shapes/KR_GR_DrawnShape.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"
#include "ogl/ogl.h"

namespace {

// The node classes whose sizes the user chooses, in the preference page's order.
const wxChar* const g_apchSized[] = {wxT("Circle"), wxT("Square"),   wxT("Rectangle"),
                                     wxT("State"),  wxT("Activity"), wxT("Ellipse"),
                                     wxT("Rhombus"), wxT("Parallelogram"), wxT("Loop")};

}  // namespace

KR_DS_Freestyle::KR_DS_Freestyle() : KR_DS_Freestyle(KR_DS_FREESTYLE_CLASS) {}

// Registers the nine classes whose shape makers ask for a size under the same names. "Actor" and
// "And" are left out because their shapes don't read one.
KR_DS_Freestyle::KR_DS_Freestyle(const wxString& p_sName) : KR_DS_SimpleGraph(p_sName) {
  m_sExtension = wxT("krfreen");
  // Derived from the extension, which must therefore be set first; the result is "*.krfreen".
  m_sFilter = wxT("*.") + m_sExtension;
  for (const wxChar* l_pchClass : g_apchSized)
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_pchClass);
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto Name = &KR_DS_NewAttribute<KR_DS_NameAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const wxColour g_cBlack(0, 0, 0, 255);

// The preferred size, where the default of 20 stands for the shape's own default.
struct Size {
  // Width stands before height; the braced return in Preferred relies on this order.
  int m_nWidth, m_nHeight;
};
// Width and height are judged separately. For "Rectangle", with 30 and 20 as replacements, a
// stored 20 x 20 gives 30 x 20 and a stored 50 x 20 stays 50 x 20. A stored 20 always counts as
// the default, so a "State" stored 20 wide is drawn 40 wide.
Size Preferred(const wxString& p_sNetclass, const wxChar* p_pchClass, int p_nWidth20,
               int p_nHeight20) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  const int l_nWidth = l_pcPrefs->GetNodeWidth(p_sNetclass, p_pchClass);
  const int l_nHeight = l_pcPrefs->GetNodeHeight(p_sNetclass, p_pchClass);
  return {l_nWidth == 20 ? p_nWidth20 : l_nWidth, l_nHeight == 20 ? p_nHeight20 : l_nHeight};
}

// A template because it calls SetFixedSize on the concrete shape type before handing the shape
// back as a plain graphic.
template <class SHAPE>
KR_Graphic* Fixed(SHAPE* p_pcShape, const wxString& p_sNetclass, const wxChar* p_pchClass) {
  p_pcShape->SetFixedSize(KR_GPR_Elements::Instance()->GetNodeFixed(p_sNetclass, p_pchClass));
  return p_pcShape;
}

// An unchecked cast: the prototype must be a node, so this is for the shape makers of node
// classes.
KR_DS_Node* NodeOf(KR_Data* p_pcProto) { return static_cast<KR_DS_Node*>(p_pcProto); }

// The circle takes a single size, and it is the height; a stored width has no effect on it.
KR_Graphic* CircleShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  const Size l_cSize = Preferred(p_sNet, wxT("Circle"), 20, 20);
  return Fixed(new KR_GR_ExtendedCircle(NodeOf(p_pcProto), l_cSize.m_nHeight,
                                        KR_EXTENDED_TYPE_SOLID, 1, g_cBlack),
               p_sNet, wxT("Circle"));
}

// SQUARE selects the preference key, the replacement width (20 for the square, 30 for the
// rectangle) and the flag passed to the shape.
template <bool SQUARE>
KR_Graphic* BoxShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  const wxChar* l_pchClass = SQUARE ? wxT("Square") : wxT("Rectangle");
  const Size l_cSize = Preferred(p_sNet, l_pchClass, SQUARE ? 20 : 30, 20);
  return Fixed(new KR_GR_ExtendedRectangle(NodeOf(p_pcProto), l_cSize.m_nWidth, l_cSize.m_nHeight,
                                           SQUARE, KR_EXTENDED_TYPE_SOLID, 1, g_cBlack),
               p_sNet, l_pchClass);
}

// The shapes made from width and height alone, with the widths and heights that replace 20.
template <class SHAPE, int WIDTH20, int HEIGHT20>
KR_Graphic* SizedShape(KR_Data* p_pcProto, const wxString& p_sNet, const wxChar* p_pchClass) {
  const Size l_cSize = Preferred(p_sNet, p_pchClass, WIDTH20, HEIGHT20);
  return Fixed(new SHAPE(NodeOf(p_pcProto), l_cSize.m_nWidth, l_cSize.m_nHeight,
                         KR_EXTENDED_TYPE_SOLID, 1, g_cBlack),
               p_sNet, p_pchClass);
}
// This wrapper and the four like it bind the class key, since a shape maker in the table gets just
// the prototype and the net class. The key must match the name registered in the constructor.
KR_Graphic* StateShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  return SizedShape<KR_GR_ExtendedState, 40, 30>(p_pcProto, p_sNet, wxT("State"));
}
KR_Graphic* ActivityShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  return SizedShape<KR_GR_ExtendedAction, 40, 30>(p_pcProto, p_sNet, wxT("Activity"));
}
KR_Graphic* RhombusShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  return SizedShape<KR_GR_ExtendedRhombus, 40, 30>(p_pcProto, p_sNet, wxT("Rhombus"));
}
KR_Graphic* ParallelogramShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  return SizedShape<KR_GR_ExtendedParallelogram, 30, 30>(p_pcProto, p_sNet, wxT("Parallelogram"));
}
KR_Graphic* LoopShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  return SizedShape<KR_GR_ExtendedPaPLoop, 30, 30>(p_pcProto, p_sNet, wxT("Loop"));
}

// Written out because this constructor takes an extra flag after the height, which SizedShape does
// not pass.
KR_Graphic* EllipseShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  const Size l_cSize = Preferred(p_sNet, wxT("Ellipse"), 40, 30);
  return Fixed(new KR_GR_ExtendedEllipse(NodeOf(p_pcProto), l_cSize.m_nWidth, l_cSize.m_nHeight,
                                         false, KR_EXTENDED_TYPE_SOLID, 1, g_cBlack),
               p_sNet, wxT("Ellipse"));
}

// Ignores the preferences: the actor is made without a width or height.
KR_Graphic* ActorShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_Actor(NodeOf(p_pcProto));
}

// A thick upright bar that joins parallel flows.
KR_Graphic* AndShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_ExtendedRectangle(NodeOf(p_pcProto), 2, 30, false, KR_EXTENDED_TYPE_SOLID, 7,
                                     g_cBlack);
}

// The line design and the heads at both ends as the class's preferences say, size 7.
KR_Graphic* EdgeShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  // The stored numbers are cast to the enums unchecked. The R head with its size comes before the
  // L head, so swapping the two pairs would turn the arrows round.
  return new KR_GR_ExtendedEdge(
      static_cast<KR_DS_Edge*>(p_pcProto),
      static_cast<KR_EXTENDED_TYPE_EDGE>(l_pcPrefs->GetLineEdgeDesignType(p_sNet)), 1,
      static_cast<KR_EXTENDED_ARROW_TYPE_EDGE>(l_pcPrefs->GetArrowEdgeTypeR(p_sNet)), 7,
      static_cast<KR_EXTENDED_ARROW_TYPE_EDGE>(l_pcPrefs->GetArrowEdgeTypeL(p_sNet)), 7, g_cBlack);
}

// Starting value for both "Rotate" and "Spline"; the latter may then be changed by
// SplineFromPreferences.
KR_DS_Attribute* Unset(const wxString& p_sName, const wxString&) {
  return new KR_DS_BoolAttribute(p_sName, false);
}
KR_DS_Attribute* ActorName(const wxString& p_sName, const wxString&) {
  return new KR_DS_NameAttribute(p_sName, wxT("Actor"));
}

// A new edge is a spline when the class's preference says so.
void SplineFromPreferences(KR_DS_Attribute* p_pcAttr) {
  // An attribute whose parent is not an edge, or whose edge has no class or graph yet, keeps the
  // value it has.
  auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(p_pcAttr->GetParent());
  if (!l_pcEdge || !l_pcEdge->GetEdgeclass() || !l_pcEdge->GetEdgeclass()->GetParentGraph()) return;
  // The net class is reached through the edge's graph because this is a plain function that
  // receives nothing but the attribute. The cast below holds as long as the row using this
  // function makes its attribute with Unset.
  KR_DS_Netclass* l_pcNetclass = l_pcEdge->GetEdgeclass()->GetParentGraph()->GetNetclass();
  if (l_pcNetclass)
    static_cast<KR_DS_BoolAttribute*>(p_pcAttr)->SetValue(
        KR_GPR_Elements::Instance()->GetEdgeSpline(l_pcNetclass->GetName()));
}

// Name first, text second: the "Loop" row picks the two by index, so their order must stay. The
// flag changes just the name of the text attribute, "Content" or "Comment".
std::vector<Attr> NodeAttributes(bool p_bContent, KR_DS_AttributeDesc::Maker p_fName = Name) {
  return {
      Attr(wxT("Name"), p_fName).Editor(Editor::Text, wxT("General")).Label(TextLabel, 25, 20, true),
      Attr(p_bContent ? wxT("Content") : wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General"))
          .Label(TextLabel, 0, 0, true),
  };
}

// Classes made here have a "Comment" unless the flag is passed, as it is for "And".
Class NodeClass(const wxChar* p_pchName, const wxChar* p_pchShortcut,
                KR_DS_ClassDesc::ShapeMaker p_fShape, bool p_bContent = false) {
  return Class::Node(p_pchName).Shortcut(p_pchShortcut).Shape(p_fShape)
      .Attributes(NodeAttributes(p_bContent)).GraphicEditor();
}

// Built on first use and shared by all graphs of this net class. It stores pointers to the shape
// makers, not sizes, so the preferences are read when a maker runs.
const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable{{
      NodeClass(wxT("Circle"), wxT("C"), &CircleShape).From(wxT("Node")),
      NodeClass(wxT("Square"), wxT("Q"), &BoxShape<true>),
      NodeClass(wxT("Rectangle"), wxT("R"), &BoxShape<false>),
      NodeClass(wxT("State"), wxT("T"), &StateShape),
      NodeClass(wxT("Activity"), wxT("A"), &ActivityShape),
      NodeClass(wxT("Ellipse"), wxT("I"), &EllipseShape),
      NodeClass(wxT("Rhombus"), wxT("H"), &RhombusShape),
      NodeClass(wxT("Parallelogram"), wxT("P"), &ParallelogramShape),
      Class::Node(wxT("Loop")).Shortcut(wxT("L")).Shape(&LoopShape)
          .Attributes({NodeAttributes(true)[0], NodeAttributes(true)[1],
                       Attr(wxT("Rotate"), &Unset).Editor(Editor::Bool, wxT("General"))})
          .GraphicEditor(),
      Class::Node(wxT("Actor")).Shortcut(wxT("G")).Shape(&ActorShape)
          .Attributes(NodeAttributes(true, &ActorName)).GraphicEditor(),
      NodeClass(wxT("And"), wxT("U"), &AndShape, true),
      Class::Edge(wxT("Edge")).Existing().Shortcut(wxT("E")).Shape(&EdgeShape)
          .Attributes({
              Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Label(TextLabel, 0, 0, true),
              Attr(wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General"))
                  .Label(TextLabel, 0, 0, true),
              Attr(wxT("Spline"), &Unset).Editor(Editor::Bool, wxT("General")).Global()
                  .Adjust(&SplineFromPreferences),
          })
          .GraphicEditor(),
  }};
  return s_cTable;
}

// The bend points the user placed for the edge being drawn from the node: the canvas of the
// node's graphic holds the points of the line so far, its start and end included.
bool HasBendPoint(KR_Data* p_pcNode) {
  // One canvas with a bend is enough here, while EdgeBends wants a bend in each line. Two points
  // are merely start and end; a third means at least one bend. A node without graphics, or without
  // a canvas that holds points, gives false.
  for (KR_Graphic* l_pcGraphic : *p_pcNode->GetGraphics()) {
    KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive());
    wxRealPointList* l_plPoints = l_pcCanvas ? l_pcCanvas->GetControlPoints() : nullptr;
    if (l_plPoints && l_plPoints->GetCount() >= 3) return true;
  }
  return false;
}

// Every line of the edge bends at least once: start, a bend and end.
bool EdgeBends(KR_DS_Edge* p_pcEdge) {
  // Without this test an edge that has no graphics would run through the loop unchecked and count
  // as bent.
  if (p_pcEdge->GetGraphics()->empty()) return false;
  for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
    // A graphic that is not a line, or a line without control points, counts as not bent.
    auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcGraphic->GetPrimitive());
    if (!l_pcLine || !l_pcLine->GetLineControlPoints() ||
        l_pcLine->GetLineControlPoints()->GetCount() < 3)
      return false;
  }
  return true;
}

// Returns false after the message so that the edge checks can return its result directly.
bool RefuseLoop() {
  KR_MESSAGEBOX(wxT("You need more Control Points in the Edge,\n when you will take the same "
                    "Source and Target"),
                wxT("Error"), wxOK | wxICON_ERROR);
  return false;
}

}  // namespace

// The base must go first, because the table builds on the classes it creates. A failure in either
// step gives null, and the graph passed in is not deleted here.
KR_DS_Graph* KR_DS_Freestyle::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_SimpleGraph::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_Freestyle::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                      KR_Data* p_pcTrg) {
  if (!KR_DS_SimpleGraph::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // Edges between two different elements pass before any canvas is looked at. For a loop the
  // source's canvas is asked, which is also the target's.
  if (p_pcSrc != p_pcTrg || HasBendPoint(p_pcSrc)) return true;
  return RefuseLoop();
}

// Without an edge this is the case of a line still being drawn, so the other check takes over.
bool KR_DS_Freestyle::EdgeRequirementFor(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcClass,
                                         KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  if (!p_pcEdge) return EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg);
  // Calls the base rule and not this class's own EdgeRequirement, which would look at the canvas
  // for points of a line being drawn; those say nothing about an edge that is already there.
  if (!KR_DS_SimpleGraph::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  if (p_pcSrc != p_pcTrg || EdgeBends(p_pcEdge)) return true;
  return RefuseLoop();
}
