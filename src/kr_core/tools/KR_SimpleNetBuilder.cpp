/*
 * Turns the graph's functions, constants, places and transitions into elements of a
 * simple_net_builder, in that order, and keeps the resulting net in m_pcNet. The call operator
 * stores the graph in m_pcGraph first, because the four Create methods read it from there. Names,
 * markings and weights are passed on as narrow text without being evaluated. Arcs do not become
 * elements of their own: they end up as updates or conditions of the transition they touch.
 */
#include "kr_core/tools/KR_SimpleNetBuilder.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"

using namespace zelkmc::andl;

bool KR_SimpleNetBuilder::operator()(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return false;
  m_pcGraph = p_pcGraph;
  return Guarded([this]() {
    simple_net_builder l_cBuilder;
    const int l_nType = NetType();
    // The range check comes before the cast in setType, so only values from PN to TPN become a
    // NetType. Any other class is logged by name and ends the build.
    if (l_nType < PN || l_nType > TPN) {
      KR_LOGERROR_(KR_AT(wxT("netclass: '") + m_pcGraph->GetNetclass()->GetName() + wxT("' not supported")));
      return false;
    }
    l_cBuilder.setType(zelkmc::andl::NetType(l_nType));
    l_cBuilder.setName(Narrow(NetName()));
    CreateFunctions(l_cBuilder);
    CreateConstants(l_cBuilder);
    CreatePlaces(l_cBuilder);
    CreateTransitions(l_cBuilder);
    // Assigned last, so an exception in one of the steps above leaves the former net in place.
    m_pcNet = l_cBuilder.get();
    return true;
  });
}

bool KR_SimpleNetBuilder::CreateFunctions(simple_net_builder& p_rcBuilder) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  // A net without this metadata class is not an error; it simply contributes no functions.
  if (!l_pcClass) return true;
  for (KR_DS_Metadata* l_pcFunction : *l_pcClass->GetElements())
    p_rcBuilder.addFunction(std::make_shared<Function>(Narrow(NameOf(l_pcFunction)),
                                                       Narrow(TextOf(l_pcFunction, wxT("Parameter"))),
                                                       Narrow(TextOf(l_pcFunction, wxT("Body")))));
  return true;
}

bool KR_SimpleNetBuilder::CreateConstants(simple_net_builder& p_rcBuilder) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (!l_pcClass) return true;
  // The text has one list of sets: every group's sets.
  const std::vector<KR_Data*> l_vConstants(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  // The sets are registered over all constants before the first constant is added, since SetValues
  // needs the complete list for each of them.
  const std::vector<std::string> l_vSets = RegisterValueSets(p_rcBuilder, l_vConstants, wxT("ValueList"));
  for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements()) {
    const std::vector<std::string> l_vValues = SetValues(l_pcConstant, wxT("ValueList"), l_vSets);
    // Only the exact word double gives CT_DOUBLE; any other text, an empty one included, gives
    // CT_INT.
    const ConstType l_eType = TextOf(l_pcConstant, wxT("Type")) == wxT("double") ? CT_DOUBLE : CT_INT;
    p_rcBuilder.addConstant(std::make_shared<Constant>(l_eType, Narrow(NameOf(l_pcConstant)),
                                                       Narrow(TextOf(l_pcConstant, wxT("Group"))), l_vValues));
  }
  return true;
}

bool KR_SimpleNetBuilder::CreatePlaces(simple_net_builder& p_rcBuilder) {
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    if (!IsPlaceClass(l_pcClass)) continue;
    const PlType l_eKind = PlType(PlaceKind(l_pcClass->GetDisplayName()));
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_ColListAttribute* l_pcMarkings = TableOf(l_pcNode, KR_DS_CPN_MARKINGLIST);
      // The marking table is preferred where the node has one; the Marking attribute is read only
      // without it.
      const wxString l_sMarking =
          l_pcMarkings ? l_pcMarkings->GetActiveCellValue(1) : TextOf(l_pcNode, wxT("Marking"));
      auto l_pcPlace = std::make_shared<Place>(l_eKind, Narrow(NameOf(l_pcNode)), Narrow(l_sMarking));
      FlagOf(l_pcNode, wxT("Fixed"), l_pcPlace->fixed_);
      p_rcBuilder.addPlace(l_pcPlace);
    }
  }
  return true;
}

bool KR_SimpleNetBuilder::CreateTransitions(simple_net_builder& p_rcBuilder) {
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    if (!IsTransitionClass(l_pcClass)) continue;
    const TrType l_eKind = TrType(TransitionKind(l_pcClass->GetDisplayName()));
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      auto l_pcTransition = std::make_shared<Transition>(l_eKind, Narrow(NameOf(l_pcNode)));
      // Arcs leaving the transition come first, each as an increase of its target place, because
      // the reset arcs below look for these '+' updates to rewrite. In the other order a reset
      // would find none and add its own assignment beside the increase.
      for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges())
        l_pcTransition->updates_->push_back(std::make_shared<Update>(
            Narrow(NameOf(l_pcEdge->GetTarget())), '+', Narrow(TextOf(l_pcEdge, wxT("Multiplicity")))));
      for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges()) {
        const std::string l_sPlace = Narrow(NameOf(l_pcEdge->GetSource()));
        const wxString l_sClass = l_pcEdge->GetClassName();
        // A reset arc turns every increase of its place into a set; alone it empties the place.
        if (l_sClass == KR_DS_RESET_EDGE) {
          // With an arc of weight 3 to place p and a reset arc from p, the update p + 3 becomes p
          // = 3. With the reset arc alone the list gets p = 0. Operator and type change together
          // so that both describe an assignment.
          bool l_bMerged = false;
          for (auto& l_rpcUpdate : *l_pcTransition->updates_)
            if (l_rpcUpdate->place_ == l_sPlace && l_rpcUpdate->op_ == '+') {
              l_rpcUpdate->op_ = '=';
              l_rpcUpdate->type_ = UPD_ASSIGN;
              l_bMerged = true;
            }
          if (!l_bMerged) l_pcTransition->updates_->push_back(std::make_shared<Update>(l_sPlace, '=', "0"));
          continue;
        }
        // A modifier arc changes no marking and its multiplicity is not read; the place enters as
        // a bare condition with an empty value.
        if (l_sClass == KR_DS_MODIFIER_EDGE) {
          l_pcTransition->addCondition(l_sPlace, std::string(), COND_BARE);
          continue;
        }
        const std::string l_sWeight = Narrow(TextOf(l_pcEdge, wxT("Multiplicity")));
        // Of these four classes only the plain arc takes tokens; the others just test the place.
        // With weight 2, a read arc asks for at least 2 tokens, an inhibitor arc for fewer than 2
        // and an equal arc for exactly 2. An arc of another class adds nothing.
        if (l_sClass == KR_DS_EDGE)
          l_pcTransition->updates_->push_back(std::make_shared<Update>(l_sPlace, '-', l_sWeight));
        else if (l_sClass == KR_DS_READ_EDGE)
          l_pcTransition->addCondition(l_sPlace, l_sWeight, COND_GREATER_EQUAL);
        else if (l_sClass == KR_DS_INHIBITOR_EDGE)
          l_pcTransition->addCondition(l_sPlace, l_sWeight, COND_LESS);
        else if (l_sClass == KR_DS_EQUAL_EDGE)
          l_pcTransition->addCondition(l_sPlace, l_sWeight, COND_EQUAL);
      }
      // The first table found decides, in the order rates, delays, periods; a transition with none
      // keeps the function it was constructed with. Periodic cells 0, 5 and 100 are joined to
      // "0,5,100".
      if (KR_DS_ColListAttribute* l_pcRates = TableOf(l_pcNode, KR_DS_CPN_RATEFUNCTIONLIST))
        l_pcTransition->function_ = Narrow(l_pcRates->GetActiveCellValue(1));
      else if (KR_DS_ColListAttribute* l_pcDelays = TableOf(l_pcNode, wxT("DelayList")))
        l_pcTransition->function_ = Narrow(l_pcDelays->GetActiveCellValue(1));
      else if (KR_DS_ColListAttribute* l_pcPeriods = TableOf(l_pcNode, wxT("PeriodicList")))
        l_pcTransition->function_ =
            Narrow(l_pcPeriods->GetActiveCellValue(1) + wxT(",") + l_pcPeriods->GetActiveCellValue(2) + wxT(",") +
                   l_pcPeriods->GetActiveCellValue(3));
      FlagOf(l_pcNode, wxT("Reversible"), l_pcTransition->reversible_);
      p_rcBuilder.addTransition(l_pcTransition);
    }
  }
  return true;
}
