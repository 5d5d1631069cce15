/*
 * Extends the fault tree by three gates, a condition parameter and the undeveloped event, and by
 * the rules for joining them. CreateGraph has the fault tree build its classes first and then adds
 * Table(), whose entries reuse the base's animators and animation. EdgeRequirement likewise asks
 * the base first, then goes through its own rules in order and stops at the first refusal, which
 * it explains in a message box.
 */
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_FTreeEventAnimator.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_ds/netclasses/KR_DS_FaultTreeParts.h"
#include "kr_gr/shapes/KR_GR_DrawnShape.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

KR_DS_ExtendedFaultTree::KR_DS_ExtendedFaultTree()
    : KR_DS_ExtendedFaultTree(KR_DS_EXTFAULTTREE_CLASS) {}

KR_DS_ExtendedFaultTree::KR_DS_ExtendedFaultTree(const wxString& p_sName)
    : KR_DS_FaultTree(p_sName) {
  // The filter is put together from the extension, so the extension has to be set first: "kreft"
  // gives "*.kreft". Both replace the values of the plain fault tree.
  m_sExtension = wxT("kreft");
  m_sFilter = wxT("*.") + m_sExtension;
  for (const wxChar* l_pchKey : {wxT("Top Event"), wxT("Basic Event"), wxT("Intermediate Event"),
                                 wxT("Undeveloped Event"), wxT("Gates")})
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_pchKey);
}

namespace {

using namespace KR_DS_FTreeParts;
using Class = KR_DS_ClassDesc;

// An unchecked cast, valid because the shape makers below are entered only for node classes.
KR_DS_Node* NodeOf(KR_Data* p_pcProto) { return static_cast<KR_DS_Node*>(p_pcProto); }

KR_Graphic* ConditionShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  // The size comes from the key "Gates", which stands for gates in general, so a condition has no
  // width or height setting of its own.
  return Fixed(new KR_GR_Condition(NodeOf(p_pcProto), Width(p_sNet, wxT("Gates")),
                                   Height(p_sNet, wxT("Gates"))),
               p_sNet, wxT("COND"));
}

// Always 20 wide, whatever the preferences hold.
KR_Graphic* ParameterShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_ExtendedParameterCondition(NodeOf(p_pcProto), 20, KR_EXTENDED_TYPE_SOLID, 1,
                                              wxColour(0, 0, 0, 255));
}

KR_Graphic* UndevelopedShape(KR_Data* p_pcProto, const wxString& p_sNet) {
  return Fixed(new KR_GR_Rhombus(NodeOf(p_pcProto), Width(p_sNet, wxT("Undeveloped Event")),
                                 Height(p_sNet, wxT("Undeveloped Event"))),
               p_sNet, wxT("Undeveloped Event"));
}

KR_DS_Animator* ParameterAnimator() {
  return new KR_DS_FTreeEventAnimator(wxT("Condition is complied"), nullptr, nullptr);
}

const KR_DS_ClassTable& Table() {
  // The number given to GateShape picks the gate: 3 and 4 carry on from 0, 1 and 2 for "AND", "OR"
  // and "NEG" in the fault tree's table. The gates have both a gate and an event animator, while
  // the undeveloped event has only the latter and the parameter one of its own. Edges are not
  // listed, as the base's table has already set them up.
  static const KR_DS_ClassTable s_cTable{
      {
          Class::Node(wxT("XOR")).Shortcut(wxT("X")).Shape(&GateShape<3>)
              .Attributes(GateAttributes()).GraphicEditor().Animator(&KR_DS_FaultTree::GateAnimator)
              .Animator(&KR_DS_FaultTree::EventAnimator),
          Class::Node(wxT("M-OF-N")).Shortcut(wxT("M")).Shape(&GateShape<4>)
              .Attributes(VotingGateAttributes()).GraphicEditor()
              .Animator(&KR_DS_FaultTree::EventAnimator).Animator(&KR_DS_FaultTree::GateAnimator),
          Class::Node(wxT("COND")).Shortcut(wxT("R")).Shape(&ConditionShape)
              .Attributes(ConditionAttributes()).GraphicEditor()
              .Animator(&KR_DS_FaultTree::GateAnimator).Animator(&KR_DS_FaultTree::EventAnimator),
          Class::Node(wxT("COND-Parameter")).Shortcut(wxT("Shift+P")).Shape(&ParameterShape)
              .Attributes(ConditionParameterAttributes()).Animator(&ParameterAnimator),
          Class::Node(wxT("Undeveloped Event")).Shortcut(wxT("U")).Shape(&UndevelopedShape)
              .Attributes(UndevelopedEventAttributes()).GraphicEditor()
              .Animator(&KR_DS_FaultTree::EventAnimator),
      },
      &KR_DS_FaultTree::MakeAnimation};
  return s_cTable;
}

// Compares the whole class name and reads through the pointer, so callers must not pass null.
bool Is(KR_Data* p_pcNode, const wxChar* p_pchClass) { return p_pcNode->GetClassName() == p_pchClass; }

}  // namespace

KR_DS_Graph* KR_DS_ExtendedFaultTree::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // Either step may fail, and both failures reach the caller as null.
  if (!KR_DS_FaultTree::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_ExtendedFaultTree::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                              KR_Data* p_pcTrg) {
  if (!KR_DS_FaultTree::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // The base has refused anything but two nodes, which makes these casts valid.
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  if (l_pcSrc->GetNodeclass() == l_pcTrg->GetNodeclass()) {
    // The base's rule against joining two events of one class names only top, basic and
    // intermediate events, so two undeveloped events have to be refused here.
    if (!Is(l_pcSrc, wxT("Undeveloped Event"))) return true;
    ShowError(wxT("Can not be combined with another event!"));
    return false;
  }
  // An undeveloped event has to reach another event through a gate: to "Intermediate Event" it is
  // refused, to "OR" it passes this rule.
  if (Is(l_pcSrc, wxT("Undeveloped Event")) &&
      (Is(l_pcTrg, wxT("Top Event")) || Is(l_pcTrg, wxT("Intermediate Event")) ||
       Is(l_pcTrg, wxT("Basic Event")))) {
    ShowError(wxT("Undevelopment Event can not be combined with another event"));
    return false;
  }
  if (Is(l_pcTrg, wxT("Undeveloped Event"))) {
    ShowError(wxT(" Undeveloped Events have only exit edges"));
    return false;
  }
  // A condition gate takes one input that is an event or gate, and any number of parameters.
  if (Is(l_pcTrg, wxT("COND")) && !Is(l_pcSrc, wxT("COND-Parameter"))) {
    // Looks for an input that is not a parameter. A gate fed by two parameters still takes a basic
    // event, but once that is connected the next event or gate is refused. An edge without a
    // source is counted as such an input, and the null test also keeps Is from reading through it.
    // Parameters as sources never enter this loop.
    for (KR_DS_Edge* l_pcEdge : *l_pcTrg->GetTargetEdges()) {
      if (l_pcEdge->GetSource() && Is(l_pcEdge->GetSource(), wxT("COND-Parameter"))) continue;
      ShowError(wxT(" COND-Gates can be combined with only one event or gate."));
      return false;
    }
  }
  if (Is(l_pcTrg, wxT("COND-Parameter"))) {
    ShowError(wxT(" Parameters have only exit edges"));
    return false;
  }
  // Together with the rule above, this leaves a parameter no partner of another class except
  // "COND", and there only as the source.
  if (Is(l_pcSrc, wxT("COND-Parameter")) && !Is(l_pcTrg, wxT("COND"))) {
    ShowError(wxT(" Parameters can only be combined with Conditions"));
    return false;
  }
  if (Is(l_pcTrg, wxT("M-OF-N")) && KR_DS_SelectedShapes(p_pcClass->GetParentGraph()) != 0) {
    KR_DS_Attribute* l_pcN = l_pcTrg->GetAttribute(wxT("N"));
    long l_nN = 0;
    // The edges already there are compared with N: for N = 3, two incoming edges let another one
    // in and three do not. If "N" is missing or its text is not a whole decimal number, no limit
    // applies. The count is cast to long so that both sides of the comparison are signed.
    if (l_pcN && l_pcN->GetValueString().ToLong(&l_nN, 10) &&
        long(l_pcTrg->GetTargetEdges()->size()) >= l_nN) {
      ShowError(wxT(" M-OF-N-Gates can have at most n incoming edges! Check the value of N."));
      return false;
    }
  }
  return true;
}
