/*
 * Builds the place/transition net class on top of the bipartite graph: shapes sized by the
 * preferences, token and multiplicity attributes, coarse nodes, declarations and the token game.
 * CreateGraph runs the base first, since the table's places and transitions are made from the
 * classes "Circle" and "Rectangle", and then builds the table. The table stores function
 * addresses, so shapes, animators and the animation are created when those functions are called,
 * with the preferences of that moment. EdgeRequirement decides which arcs may join two nodes, from
 * the silent refusals to the one that is shown.
 */
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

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
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_Ellipse.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

KR_DS_SimplePed::KR_DS_SimplePed() : KR_DS_SimplePed(KR_DS_PN_CLASS) {}

// A derived class hands its own name up, so GetName() registers places and transitions under that
// name and its preferences stay apart from those of other net classes. The coarse classes are not
// registered here because their shapes read the sizes of "Place" and "Transition".
KR_DS_SimplePed::KR_DS_SimplePed(const wxString& p_sName) : KR_DS_BipartGraph(p_sName) {
  m_sExtension = wxT("pn");
  m_sFilter = wxT("*.pn;*.krped");
  KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), wxT("Place"));
  KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), wxT("Transition"));
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto Name = &KR_DS_NewAttribute<KR_DS_NameAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;

// Node shapes take their size and fixed flag from the element preferences of the net class;
// coarse nodes those of their inner class, outlined by a double black line.
template <class SHAPE, class... ARGS>
KR_Graphic* PreferredShape(KR_Data* p_pcProto, const wxString& p_sNetclass, const wxString& p_sClass,
                           ARGS... p_args) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  auto* l_pcShape = new SHAPE(static_cast<KR_DS_Node*>(p_pcProto),
                              l_pcPrefs->GetNodeWidth(p_sNetclass, p_sClass),
                              l_pcPrefs->GetNodeHeight(p_sNetclass, p_sClass), p_args...);
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, p_sClass));
  return l_pcShape;
}

KR_Graphic* PlaceShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  return PreferredShape<KR_GR_Ellipse>(p_pcProto, p_sNetclass, wxT("Place"));
}

KR_Graphic* TransitionShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  return PreferredShape<KR_GR_Rectangle>(p_pcProto, p_sNetclass, wxT("Transition"), 0.0);
}

// The circle takes the place's width alone: with a preferred size of 30 by 20 the coarse place is
// made with 30, and the height is not read.
KR_Graphic* CoarsePlaceShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  auto* l_pcShape = new KR_GR_ExtendedCircle(
      static_cast<KR_DS_Node*>(p_pcProto), l_pcPrefs->GetNodeWidth(p_sNetclass, wxT("Place")),
      KR_EXTENDED_TYPE_DOUBLE, 1, wxColour(0, 0, 0, 255));
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, wxT("Place")));
  return l_pcShape;
}

// Unlike the coarse place, this shape uses both preferred measures, so it follows the proportions
// of an ordinary transition.
KR_Graphic* CoarseTransitionShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  auto* l_pcShape = new KR_GR_ExtendedRectangle(
      static_cast<KR_DS_Node*>(p_pcProto), l_pcPrefs->GetNodeWidth(p_sNetclass, wxT("Transition")),
      l_pcPrefs->GetNodeHeight(p_sNetclass, wxT("Transition")), true, KR_EXTENDED_TYPE_DOUBLE, 1,
      wxColour(0, 0, 0, 255));
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, wxT("Transition")));
  return l_pcShape;
}

// "Marking" must be the name that NodeAttributes gives the token attribute of places; a change to
// one needs the same change to the other.
KR_DS_Animator* PlaceAnimator() { return new KR_DS_PlaceAnimator(wxT("Marking"), nullptr, nullptr); }
KR_DS_Animator* TransAnimator() { return new KR_DS_TransAnimator(nullptr, nullptr); }
KR_DS_Animator* CoarseTransAnimator() { return new KR_DS_CoarseTransAnimator(nullptr, nullptr); }

// The token game, timed and stepped as the animation preferences say for this net class.
KR_DS_Animation* TokenGame(const wxString& p_sNetclass) {
  KR_GPR_Animation* l_pcPrefs = KR_GPR_Animation::Instance();
  return new KR_DS_PedAnimation(l_pcPrefs->GetRefresh(p_sNetclass),
                                l_pcPrefs->GetDuration(p_sNetclass),
                                static_cast<KR_ANIM_STEP_T>(l_pcPrefs->GetStepping(p_sNetclass)));
}

Attr Comment(double p_nX, double p_nY) {
  return Attr(wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General")).Global()
      .Label(TextLabel, p_nX, p_nY, true);
}

// "Name" (from the base) marked global, "ID" with its hidden label in the given format, the
// tokens for places, then the logic flag and the comment at the given offset.
std::vector<Attr> NodeAttributes(const wxChar* p_pchIdFormat, bool p_bMarking, double p_nCommentX,
                                 double p_nCommentY) {
  // "Name" has no maker because the class taken over from the base has that attribute already; the
  // entry changes its settings. "ID" is made new for both node kinds.
  std::vector<Attr> l_vAttributes = {
      Attr(wxT("Name"), nullptr).Global(),
      Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General")).Global()
          .Label(&KR_DS_FormatLabel<KR_GR_NumberAttribute>, 25, 20, false, p_pchIdFormat),
  };
  // Transitions hold no tokens, so only places ask for this attribute. It starts from "0", and the
  // net begins without tokens unless the user enters some.
  if (p_bMarking)
    l_vAttributes.push_back(
        Attr(wxT("Marking"), &KR_DS_NewAttribute<KR_DS_MarkingAttribute>, wxT("0"))
            .Editor(Editor::Text, wxT("General"))
            .Label(&KR_DS_SizedLabel<KR_GR_MarkAttribute>, 0, 0, true));
  l_vAttributes.push_back(Attr(wxT("Logic"), &KR_DS_NewLogicAttribute).Editor(Editor::Bool, wxT("General")));
  // The offset differs by class: 0, 40 puts a place's comment below the node, 40, 0 puts a
  // transition's comment beside it.
  l_vAttributes.push_back(Comment(p_nCommentX, p_nCommentY));
  return l_vAttributes;
}

// A coarse node class whose subnets hold nodes of the inner class.
Class CoarseClass(const wxChar* p_pchName, const wxChar* p_pchAbbr, const wxChar* p_pchShortcut,
                  const wxChar* p_pchInner, KR_DS_ClassDesc::ShapeMaker p_fShape) {
  // A coarse class is made new and not from a base class, so its "Name" needs a maker here, unlike
  // in NodeAttributes. The description is returned by value and can be extended by the caller, as
  // the coarse transition does with its animator.
  return Class::Node(p_pchName)
      .Abbreviation(p_pchAbbr)
      .Shortcut(p_pchShortcut)
      .Shape(p_fShape)
      .Attributes({
          Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Global()
              .Label(TextLabel, 0, 20, true),
          Comment(40, 0),
      })
      .Coarse(p_pchInner)
      .GraphicEditor();
}

const KR_DS_ClassTable& Table() {
  // The lambda lets the table be completed step by step before it becomes constant; it runs once,
  // at the first call. The edge class keeps the key "Edge" and is merely displayed as "Arc", so
  // code that looks it up must go on using "Edge".
  static const KR_DS_ClassTable s_cTable = [] {
    KR_DS_ClassTable l_cTable{{
        Class::Node(wxT("Place")).From(wxT("Circle")).Shortcut(wxT("P")).Shape(&PlaceShape)
            .Attributes(NodeAttributes(wxT("_p%_"), true, 0, 40))
            .GraphicEditor().Animator(&PlaceAnimator),
        Class::Node(wxT("Transition")).From(wxT("Rectangle")).Shortcut(wxT("T"))
            .Shape(&TransitionShape)
            .Attributes(NodeAttributes(wxT("_t%_"), false, 40, 0))
            .GraphicEditor().Animator(&TransAnimator),
        CoarseClass(wxT("Coarse Place"), wxT("CP"), wxT("Shift+P"), wxT("Place"), &CoarsePlaceShape),
        CoarseClass(wxT("Coarse Transition"), wxT("CT"), wxT("Shift+T"), wxT("Transition"),
                    &CoarseTransitionShape)
            .Animator(&CoarseTransAnimator),
        Class::Edge(wxT("Edge")).Display(wxT("Arc")).Abbreviation(wxT("A")).Shortcut(wxT("A"))
            .Removes({wxT("Name")})
            .Attributes({
                Attr(wxT("Multiplicity"), &KR_DS_NewAttribute<KR_DS_MultiplicityAttribute>, wxT("1"))
                    .Editor(Editor::Text, wxT("General")).Global()
                    .Label(&KR_DS_FormatLabel<KR_GR_MultiplicityAttribute>, 20, 0, true),
                Comment(40, 0),
            })
            .GraphicEditor(),
    }};
    const KR_DS_ClassTable& l_cDeclarations = KR_DS_DeclarationClasses();
    // The declaration classes are copied to the end of this table; their own table stays unchanged
    // and can serve other net classes too.
    l_cTable.m_vClasses.insert(l_cTable.m_vClasses.end(), l_cDeclarations.m_vClasses.begin(),
                               l_cDeclarations.m_vClasses.end());
    // Set here because the animation belongs to the whole graph and not to one element class. The
    // function receives the net-class name, so a derived class can have its own timing.
    l_cTable.m_fAnimation = &TokenGame;
    return l_cTable;
  }();
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_SimplePed::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // When the base fails, the table is not applied, since its "Circle" and "Rectangle" might be
  // missing.
  if (!KR_DS_BipartGraph::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}

bool KR_DS_SimplePed::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                      KR_Data* p_pcTrg) {
  // Asks the root class directly and passes over the rules of the classes between, so a change to
  // the bipartite graph's edge rule does not reach this class.
  if (!KR_DS_Netclass::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // Must come before the casts below, which are unchecked and valid for nodes only.
  if (p_pcSrc->GetElementType() != KR_ELEMENT_NODE || p_pcTrg->GetElementType() != KR_ELEMENT_NODE)
    return false;
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  if (l_pcSrc->GetClassName() == wxT("Comment") || l_pcTrg->GetClassName() == wxT("Comment"))
    return false;
  // Keeps the net bipartite: place to place is refused, and so is a loop, as a node shares its own
  // class. "Place" and "Coarse Place" are different classes and pass, which leaves that pair to
  // CoarseEndsRule.
  if (l_pcSrc->GetNodeclass() == l_pcTrg->GetNodeclass()) return false;

  // The condition tests whether the rule has decided, not what it decided: a contained false
  // enters the branch and is returned as a refusal. Once it decides, the check for a second edge
  // is not reached.
  if (std::optional<bool> l_bCoarse = CoarseEndsRule(l_pcSrc, l_pcTrg)) return *l_bCoarse;
  // Stands last because its refusal is shown to the user, so the message appears only for an edge
  // that the other rules allow. It looks in one direction: an arc from a place to a transition
  // does not prevent one from the transition back to the place.
  return !IsSecondEdge(p_pcClass, l_pcSrc, l_pcTrg);
}
