/*
 * Builds the extended net on top of the place/transition net: CreateGraph runs the base and then
 * applies Table(), which adjusts the classes for places, transitions and plain arcs and adds four
 * special arcs. Plain arcs are checked by the base's rules alone. Special arcs also go through the
 * tests in EdgeRequirement, which look at the kinds of the two nodes and at the arcs already
 * between them.
 */
#include "kr_ds/netclasses/KR_DS_ExtPT.h"

#include <wx/msgdlg.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_ExtPTPlaceAnimator.h"
#include "kr_ds/animators/KR_DS_ExtPTTransAnimator.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

KR_DS_ExtPT::KR_DS_ExtPT() : KR_DS_ExtPT(KR_DS_EXTPN_CLASS) {}

KR_DS_ExtPT::KR_DS_ExtPT(const wxString& p_sName) : KR_DS_SimplePed(p_sName) {
  // Runs after the base constructor, so these values win over whatever that has set, and the body
  // of a derived class can replace them again in the same way.
  m_sExtension = wxT("xpn");
  m_sFilter = wxT("*.xpn;*.krept");
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
// The plain arc and the weighted special arcs all use this one maker, so their weights are of the
// same attribute type.
const auto Weight = &KR_DS_NewAttribute<KR_DS_MarkingDependentMultiplicity>;

// The circle's outline shows when the place is fixed.
KR_Graphic* PlaceShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  // A circle needs only one measure, so the width preference alone sets its size. Width and fixed
  // flag are read under the net class passed in, which lets derived nets keep their own place
  // sizes.
  auto* l_pcShape = new KR_GR_ExtendedCircle(
      static_cast<KR_DS_Node*>(p_pcProto), l_pcPrefs->GetNodeWidth(p_sNetclass, KR_DS_DISCRETE_PLACE),
      KR_EXTENDED_TYPE_SOLID, 1, wxColour(0, 0, 0, 255));
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, KR_DS_DISCRETE_PLACE));
  return l_pcShape;
}

// The initial value of "Fixed" is false, so a new place starts out unfixed.
KR_DS_Attribute* Unfixed(const wxString& p_sName, const wxString&) {
  return new KR_DS_BoolAttribute(p_sName, false);
}

KR_DS_Animator* PlaceAnimator() {
  return new KR_DS_ExtPTPlaceAnimator(wxT("Marking"), nullptr, nullptr);
}
KR_DS_Animator* TransAnimator() { return new KR_DS_ExtPTTransAnimator(nullptr, nullptr); }

// Gives the special arcs one common layout. The weight, if there is one, comes before the comment:
// a read arc gets two attributes, a reset arc only the comment.
Class SpecialArc(const wxString& p_sName, const wxChar* p_pchDisplay, const wxChar* p_pchAbbr,
                 const wxChar* p_pchShortcut, KR_DS_ClassDesc::ShapeMaker p_fShape,
                 bool p_bWeighted) {
  std::vector<Attr> l_vAttributes;
  if (p_bWeighted) l_vAttributes.push_back(KR_DS_EdgeMultiplicity(Weight, wxT("1")));
  l_vAttributes.push_back(KR_DS_EdgeComment());
  // The list is moved into the description, so it must not be used after this line.
  return Class::Edge(p_sName.wx_str()).Display(p_pchDisplay).Abbreviation(p_pchAbbr)
      .Shortcut(p_pchShortcut).Shape(p_fShape).GraphicEditor().Attributes(std::move(l_vAttributes));
}

const KR_DS_ClassTable& Table() {
  // Built on the first call and shared by all later graphs of this class and of derived ones. In
  // the arrow shapes a last argument of 1 adds a second head: the equal arc is drawn with the read
  // arc's head twice, and the reset arc has two heads of kind 3.
  static const KR_DS_ClassTable s_cTable{{
      Class::Node(wxT("Place")).Shape(&PlaceShape)
          .Attributes({Attr(wxT("Fixed"), &Unfixed).Editor(KR_DS_EditorKind::Bool, wxT("General"))})
          .Animator(&PlaceAnimator),
      Class::Node(wxT("Transition")).Animator(&TransAnimator),
      // The weight may depend on markings; it moves to the end of the arc's attributes.
      Class::Edge(wxT("Edge")).Removes({wxT("Multiplicity")})
          .Attributes({KR_DS_EdgeMultiplicity(Weight, wxT("1"))}),
      SpecialArc(KR_DS_READ_EDGE, wxT("Read Arc"), wxT("RA"), wxT("R"), &KR_DS_ArrowShape<2, 1, 7>, true),
      SpecialArc(KR_DS_INHIBITOR_EDGE, wxT("Inhibitor Arc"), wxT("IA"), wxT("I"),
                 &KR_DS_ArrowShape<1, 1, 7>, true),
      SpecialArc(KR_DS_RESET_EDGE, wxT("Reset Arc"), wxT("ZA"), wxT("Z"), &KR_DS_ArrowShape<3, 1, 7, 1>,
                 false),
      SpecialArc(KR_DS_EQUAL_EDGE, wxT("Equal Arc"), wxT("EA"), wxT("Q"), &KR_DS_ArrowShape<2, 1, 7, 1>,
                 true),
  }};
  return s_cTable;
}

// Every special arc has to be listed here. One that is missing would be treated as a plain arc and
// skip the node and exclusion tests in EdgeRequirement.
bool IsSpecialArc(const wxString& p_sClass) {
  return p_sClass == KR_DS_READ_EDGE || p_sClass == KR_DS_INHIBITOR_EDGE ||
         p_sClass == KR_DS_RESET_EDGE || p_sClass == KR_DS_EQUAL_EDGE;
}

// An equal arc tests the marking for equality, which a read or inhibitor arc between the same
// nodes would contradict.
bool Exclude(const wxString& p_sExisting, const wxString& p_sNew) {
  // Both orders are tested, so it does not matter which arc was drawn first: an equal arc bars a
  // later read arc, and a read arc bars a later equal arc. Other pairs give false, such as read
  // with inhibitor, reset with equal, or two equal arcs.
  if (p_sExisting == KR_DS_EQUAL_EDGE)
    return p_sNew == KR_DS_READ_EDGE || p_sNew == KR_DS_INHIBITOR_EDGE;
  if (p_sNew == KR_DS_EQUAL_EDGE)
    return p_sExisting == KR_DS_READ_EDGE || p_sExisting == KR_DS_INHIBITOR_EDGE;
  return false;
}

}  // namespace

KR_DS_Graph* KR_DS_ExtPT::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // Table() takes "Multiplicity" away from the class "Edge" and puts its own weight in, so the
  // base must have built that class before.
  if (!KR_DS_SimplePed::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}

bool KR_DS_ExtPT::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  if (!KR_DS_SimplePed::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  KR_LOGDEBUG_(wxString::Format(wxT("EdgeRequirement %p->%p %s"), static_cast<void*>(p_pcSrc),
                                static_cast<void*>(p_pcTrg), p_pcClass->GetName()));
  const wxString l_sClass = p_pcClass->GetName();
  // Plain arcs, and the arcs that derived nets add, leave here with the base's verdict.
  if (!IsSpecialArc(l_sClass)) return true;
  // The base admits only nodes here.
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  if (KR_DS_Nodeclass::KindOf(l_pcSrc) != KR_DS_NodeKind::Place &&
      KR_DS_Nodeclass::KindOf(p_pcTrg) != KR_DS_NodeKind::Transition) {
    KR_MESSAGEBOX(l_sClass + wxT(" must connect places and transitions"), wxT("Error"),
                  wxOK | wxICON_ERROR);
    return false;
  }
  // Only arcs that leave the source for this same target can conflict, and the first conflict ends
  // the search. The message names the existing arc's class.
  for (KR_DS_Edge* l_pcEdge : *l_pcSrc->GetSourceEdges()) {
    KR_LOGDEBUG_(wxString::Format(wxT("%p->%p (%p), %s"), static_cast<void*>(l_pcEdge->GetSource()),
                                  static_cast<void*>(l_pcEdge->GetTarget()),
                                  static_cast<void*>(p_pcTrg), l_pcEdge->GetClassName()));
    if (l_pcEdge->GetTarget() == p_pcTrg && Exclude(l_pcEdge->GetClassName(), l_sClass)) {
      KR_MESSAGEBOX(wxString::Format(wxT("Only one edge of the type \"%s\" is allowed between these nodes"),
                                     l_pcEdge->GetClassName()),
                    wxT("Error"), wxOK | wxICON_ERROR);
      return false;
    }
  }
  return true;
}
