/*
 * Defines the classes of the continuous net and the rules for connecting them. The constructor
 * registers the two node classes with the element preferences, and the shape makers later read
 * their sizes from there under the same netclass and class names. A table built once describes
 * nodes, arcs, views and declarations; CreateGraph applies it to the bipartite base's graph and
 * then opens the declarations to real values. EdgeRequirement narrows the base's rule step by
 * step, and its later steps rely on the checks made before them.
 */
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"

#include <wx/pen.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/animators/KR_DS_ContinuousPedAnimation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/netclasses/KR_DS_TransitionKinds.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

KR_DS_ContinuousPed::KR_DS_ContinuousPed() : KR_DS_ContinuousPed(KR_DS_CONTINUOUSPED_CLASS) {}

// GetName() is used for the registration, so a derived class that passes its own name gets its own
// size entries. The coarse classes are not registered because their shapes read the sizes of the
// continuous place and transition.
KR_DS_ContinuousPed::KR_DS_ContinuousPed(const wxString& p_sName) : KR_DS_BipartGraph(p_sName) {
  m_sExtension = wxT("cpn");
  m_sFilter = wxT("*.cpn;*.krcontped");
  // The sizes the shapes read are kept under the node classes' own names.
  for (const wxString& l_sClass : {KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS})
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_sClass);
}

// Finishes a freshly made circle or rectangle and hands it back as a KR_Graphic. The pen comes
// from wxWidgets' shared pen list, which owns it, so it must not be deleted or altered here. It is
// set both as default and as current pen, so the two agree from the start. Whether the size is
// fixed is a preference of the class named in p_sClass.
template <class SHAPE>
static KR_Graphic* GreyOutlined(SHAPE* p_pcShape, const wxString& p_sNetclass,
                                const wxString& p_sClass) {
  const wxPen* l_pcPen =
      wxThePenList->FindOrCreatePen(wxColour(128, 128, 128), 3, wxPENSTYLE_SOLID);
  p_pcShape->SetDefaultPen(l_pcPen);
  p_pcShape->SetPen(l_pcPen);
  p_pcShape->SetFixedSize(KR_GPR_Elements::Instance()->GetNodeFixed(p_sNetclass, p_sClass));
  return p_pcShape;
}

// A coarse place uses this too, with DOUBLE true, and still takes width and fixed flag from the
// continuous place's entry, so changing that preference affects both. The prototype must be a
// node, since the cast is unchecked.
template <bool DOUBLE>
KR_Graphic* KR_DS_ContinuousPlaceShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  return GreyOutlined(
      new KR_GR_ExtendedCircle(
          static_cast<KR_DS_Node*>(p_pcProto),
          KR_GPR_Elements::Instance()->GetNodeWidth(p_sNetclass, KR_DS_CONTINUOUS_PLACE),
          DOUBLE ? KR_EXTENDED_TYPE_DOUBLE : KR_EXTENDED_TYPE_SOLID, 3, wxColour(128, 128, 128)),
      p_sNetclass, KR_DS_CONTINUOUS_PLACE);
}

// A square: its side is the preferences' width, whatever height they hold.
template <bool DOUBLE>
KR_Graphic* KR_DS_ContinuousTransitionShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  // Read once and passed as both width and height, which keeps the two sides equal.
  const int l_nSide =
      KR_GPR_Elements::Instance()->GetNodeWidth(p_sNetclass, KR_DS_CONTINUOUS_TRANS);
  return GreyOutlined(
      new KR_GR_ExtendedRectangle(
          static_cast<KR_DS_Node*>(p_pcProto), l_nSide, l_nSide, true,
          DOUBLE ? KR_EXTENDED_TYPE_DOUBLE : KR_EXTENDED_TYPE_SOLID, 3, wxColour(128, 128, 128)),
      p_sNetclass, KR_DS_CONTINUOUS_TRANS);
}
// The template bodies exist only in this file and the header declares these four as extern, so
// other files link against the instantiations here. Dropping one breaks the link of whoever uses
// it.
template KR_Graphic* KR_DS_ContinuousPlaceShape<false>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ContinuousPlaceShape<true>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ContinuousTransitionShape<false>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ContinuousTransitionShape<true>(KR_Data*, const wxString&);

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const auto NumberLabel = &KR_DS_FormatLabel<KR_GR_NumberAttribute>;

// Used for "Fixed" and "Reversible", which therefore start as false. The initial text from the
// table is ignored.
KR_DS_Attribute* Unset(const wxString& p_sName, const wxString&) {
  return new KR_DS_BoolAttribute(p_sName, false);
}
// The marking starts at 0.0 whatever initial text the table gives; a different start value has to
// be set here.
KR_DS_Attribute* NoMarking(const wxString& p_sName, const wxString&) {
  return new KR_DS_DoubleMarkingAttribute(p_sName, 0.0);
}
const auto RealWeight = &KR_DS_NewAttribute<KR_DS_DoubleMarkingDependentMultiplicity>;

Attr Comment(double p_nX, double p_nY) {
  return Attr(wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General")).Global()
      .Label(TextLabel, p_nX, p_nY, true);
}
// The base's "Name", listed among the shown attributes.
Attr ShownName() { return Attr(wxT("Name"), nullptr).Global(); }

// The weight of the three arc classes, a real-valued expression shown below the arc.
Attr Weight() { return KR_DS_EdgeMultiplicity(RealWeight, wxT("1")).Label(
    &KR_DS_FormatLabel<KR_GR_MultiplicityAttribute>, 0, 20, true); }

// Builds both coarse classes. The class name doubles as the display name, and p_sInner is the
// plain class the coarse one is paired with, for example the continuous place for the coarse
// place. Unlike the plain nodes, these get no ID, marking or rate functions, only a name and a
// comment.
Class CoarseClass(const wxString& p_sName, const wxChar* p_pchAbbr, const wxChar* p_pchShortcut,
                  const wxString& p_sInner, KR_DS_ClassDesc::ShapeMaker p_fShape) {
  return Class::Node(p_sName.wx_str())
      .Display(p_sName.wx_str())
      .Abbreviation(p_pchAbbr)
      .Shortcut(p_pchShortcut)
      .Shape(p_fShape)
      .Attributes({
          Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_NameAttribute>)
              .Editor(Editor::Text, wxT("General")).Global().Label(TextLabel, 0, 20, true),
          Comment(40, 0),
      })
      .Coarse(p_sInner.wx_str())
      .GraphicEditor();
}

// Serves the inhibitor and test arcs, which differ in name, shortcut and arrow shape. The ordinary
// arc is written out in the table because it drops the base's "Name" and sets no shape, and the
// modifier arc because it carries no weight.
Class Arc(const wxString& p_sName, const wxChar* p_pchDisplay, const wxChar* p_pchAbbr,
          const wxChar* p_pchShortcut, KR_DS_ClassDesc::ShapeMaker p_fShape) {
  return Class::Edge(p_sName.wx_str()).Display(p_pchDisplay).Abbreviation(p_pchAbbr)
      .Shortcut(p_pchShortcut).Shape(p_fShape).GraphicEditor()
      .Attributes({Weight(), Comment(40, 0)});
}

// The netclass name is not used, so a class sharing this table gets the same four fixed values.
KR_DS_Animation* NoTokenGame(const wxString&) {
  return new KR_DS_ContinuousPedAnimation(1, 2, 50, 1.0);
}

const KR_DS_ClassTable& Table() {
  // The lambda runs once, on the first call, and later calls return the same table. It is const
  // from then on, so additions belong inside the lambda.
  static const KR_DS_ClassTable s_cTable = [] {
    KR_DS_ClassTable l_cTable{{
        Class::Node(KR_DS_CONTINUOUS_PLACE.wx_str()).From(wxT("Circle"))
            .Display(wxT("Continuous Place")).Abbreviation(wxT("PC")).Shortcut(wxT("P"))
            .Shape(&KR_DS_ContinuousPlaceShape<false>)
            .Attributes({
                ShownName(),
                Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General"))
                    .Global().Label(NumberLabel, 20, 0, false, wxT("_p%_")),
                Attr(wxT("Marking"), &NoMarking).Editor(Editor::Text, wxT("General"))
                    .Label(&KR_DS_SizedLabel<KR_GR_MarkNumberAttribute>, 0, 0, true),
                Attr(wxT("Fixed"), &Unset).Editor(Editor::Bool, wxT("General")),
                Attr(wxT("Logic"), &KR_DS_NewLogicAttribute).Editor(Editor::Bool, wxT("General")),
                Comment(0, 40),
            })
            .GraphicEditor(),
        Class::Node(KR_DS_CONTINUOUS_TRANS.wx_str()).From(wxT("Rectangle"))
            .Display(wxT("Continuous Transition")).Abbreviation(wxT("TC")).Shortcut(wxT("T"))
            .Shape(&KR_DS_ContinuousTransitionShape<false>)
            .Attributes({
                ShownName(),
                Attr(wxT("FunctionList"), &KR_DS_NewRateFunctions)
                    .Editor(Editor::FunctionList, wxT("Function")).Global()
                    .Label(&KR_DS_FormatLabel<KR_GR_StFunctionAttribute>, 0, 30, false),
                Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General"))
                    .Global().Label(NumberLabel, 20, 0, false, wxT("_t%_")),
                Attr(wxT("Logic"), &KR_DS_NewLogicAttribute).Editor(Editor::Bool, wxT("General")),
                Comment(40, 0),
                Attr(wxT("Reversible"), &Unset).Editor(Editor::Bool, wxT("Function")),
            })
            .GraphicEditor(),
        CoarseClass(KR_DS_COARSE_PLACE, wxT("CP"), wxT("Shift+P"), KR_DS_CONTINUOUS_PLACE,
                    &KR_DS_ContinuousPlaceShape<true>),
        CoarseClass(KR_DS_COARSE_TRANSITION, wxT("CT"), wxT("Shift+T"), KR_DS_CONTINUOUS_TRANS,
                    &KR_DS_ContinuousTransitionShape<true>),
        Class::Edge(KR_DS_EDGE.wx_str()).Display(wxT("Arc")).Abbreviation(wxT("A"))
            .Shortcut(wxT("A")).Removes({wxT("Name")}).GraphicEditor()
            .Attributes({Weight(), Comment(40, 0)}),
        Arc(KR_DS_INHIBITOR_EDGE, wxT("Inhibitor Arc"), wxT("IA"), wxT("I"),
            &KR_DS_ArrowShape<1, 1, 6>),
        Arc(KR_DS_READ_EDGE, wxT("Test Arc"), wxT("TA"), wxT("R"), &KR_DS_ArrowShape<2, 1, 6>),
        Class::Edge(KR_DS_MODIFIER_EDGE.wx_str()).Display(wxT("Modifier Arc"))
            .Abbreviation(wxT("MA")).Shortcut(wxT("M")).Shape(&KR_DS_ModifierShape)
            .GraphicEditor().Attributes({Comment(40, 0)}),
    }};
    // Copies the entries of the two shared tables behind the net's own, simulation views first and
    // declarations last. The shared tables stay unchanged for the other net classes that use them.
    for (const KR_DS_ClassTable* l_pcMore :
         {&KR_DS_ContinuousMetadataClasses(), &KR_DS_DeclarationClasses()})
      l_cTable.m_vClasses.insert(l_cTable.m_vClasses.end(), l_pcMore->m_vClasses.begin(),
                                 l_pcMore->m_vClasses.end());
    l_cTable.m_fAnimation = &NoTokenGame;
    return l_cTable;
  }();
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_ContinuousPed::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base's graph has to exist before the table is applied, since the entries made with From
  // start from its "Circle" and "Rectangle".
  if (!KR_DS_BipartGraph::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  // Has to follow BuildClasses: it looks the constant and function classes up by name and silently
  // skips those it can't find, which would leave them without "double".
  KR_DS_AllowRealDeclarations(p_pcGraph);
  return p_pcGraph;
}

bool KR_DS_ContinuousPed::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  // The base's objects come first, then the simulation's own; the result is true in either case.
  KR_DS_BipartGraph::CreateInitialElements(p_pcGraph);
  KR_DS_AddSimulationObjects(p_pcGraph);
  return true;
}

bool KR_DS_ContinuousPed::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  // Both rules must agree, and the simulation rule is asked only after the base has accepted the
  // object.
  return KR_DS_BipartGraph::MetadataRequirement(p_pcMetadata) &&
         KR_DS_SimulationObjectAllowed(p_pcMetadata);
}

// Each test either refuses or lets the arc fall through to the next, so their order matters. A
// test arc from a continuous place to a continuous transition passes the node, direction and
// parameter tests, gets no verdict from the coarse rule, and is accepted unless such an arc
// already joins the two.
bool KR_DS_ContinuousPed::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                          KR_Data* p_pcTrg) {
  if (!KR_DS_BipartGraph::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // Arcs may end only on nodes. This also makes the unchecked casts to KR_DS_Node further down
  // valid, so it must stay ahead of them.
  if (p_pcSrc->GetElementType() != KR_ELEMENT_NODE || p_pcTrg->GetElementType() != KR_ELEMENT_NODE)
    return false;
  const wxString l_sClass = p_pcClass->GetName();
  const wxString l_sSrc = p_pcSrc->GetClassName();
  const wxString l_sTrg = p_pcTrg->GetClassName();
  // Inhibitor and test arcs run from place to transition. Only the plain classes are named, so an
  // arc with a coarse end gets past this test and is settled by the coarse rule below.
  if ((l_sClass == KR_DS_INHIBITOR_EDGE || l_sClass == KR_DS_READ_EDGE) &&
      (l_sSrc == KR_DS_CONTINUOUS_TRANS || l_sTrg == KR_DS_CONTINUOUS_PLACE))
    return false;
  if (l_sSrc == KR_DS_PARAM || l_sTrg == KR_DS_PARAM) return false;
  // The one-arc and modifier tests belong to the nodes inside a coarse end's subnet.
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  // The condition asks whether the rule gave a verdict, not what it was. An optional holding false
  // enters the branch and refuses the arc; only an empty one, for ends the coarse rule leaves
  // open, goes on to the tests below.
  if (std::optional<bool> l_bCoarse = CoarseEndsRule(l_pcSrc, l_pcTrg)) return *l_bCoarse;
  if (IsSecondEdge(p_pcClass, l_pcSrc, l_pcTrg)) return false;
  // The source is matched by a case-sensitive part of its class name, so "Transition, Continuous"
  // counts as a transition. A modifier arc from there is refused, one from "Place, Continuous" is
  // accepted, and other arc classes are not affected. A newly added node class with "Transition"
  // in its name would fall under this rule too.
  return !(l_sClass == KR_DS_MODIFIER_EDGE && l_sSrc.Contains(wxT("Transition")));
}
