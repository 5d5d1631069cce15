/*
 * Builds the program's own interaction commands and files them as prototypes with a manager, whose
 * constructor calls Register. Each command is put together from a trigger event, a pair of
 * net-class names and an ordered chain of data processors leading from the event's elements to
 * those the command acts on. No command runs here; the manager later copies a prototype for two
 * open nets. Attributes and classes are given by text alone, so names such as "Places" or
 * "Marking" must be spelt as in the nets, and nothing here checks them. Order within a chain
 * matters, since a step builds on the ones before it.
 */
#include "kr_gui/interaction/KR_IA_PredefinedCommands.h"

#include <wx/colour.h>

#include <utility>
#include <vector>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_InteractionClasses.h"
#include "kr_gui/interaction/KR_IA_Command_Colorize.h"
#include "kr_gui/interaction/KR_IA_Command_Delete.h"
#include "kr_gui/interaction/KR_IA_Command_Insert.h"
#include "kr_gui/interaction/KR_IA_Command_SetAttribute.h"
#include "kr_gui/interaction/KR_IA_DP_AttributeTranslator.h"
#include "kr_gui/interaction/KR_IA_DP_ConverterQuantity2Value.h"
#include "kr_gui/interaction/KR_IA_DP_ConverterValue2Quantity.h"
#include "kr_gui/interaction/KR_IA_DP_ElementCreator.h"
#include "kr_gui/interaction/KR_IA_DP_FilterByAttribute.h"
#include "kr_gui/interaction/KR_IA_DP_FilterByClass.h"
#include "kr_gui/interaction/KR_IA_DP_MapperByAttribute.h"
#include "kr_gui/interaction/KR_IA_DP_RGEdgeSourceSetter.h"
#include "kr_gui/interaction/KR_IA_DP_SetterByClass.h"
#include "kr_gui/interaction/KR_IA_DP_SetterByPosition.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"

namespace {

// The processors' parameters: detached descriptions of an attribute or a class.
KR_DS_Attribute* List(const wxChar* p_pchName) {
  return new KR_DS_ListAttribute(p_pchName, wxEmptyString, false);
}
KR_DS_Attribute* Text(const wxChar* p_pchName) {
  return new KR_DS_TextAttribute(p_pchName, wxEmptyString);
}
KR_DS_NumberAttribute* Number(const wxChar* p_pchName) {
  return new KR_DS_NumberAttribute(p_pchName, 0);
}
// The null graph keeps the class detached, so a prototype is tied to no open net.
KR_DS_Nodeclass* NodeClass(const wxChar* p_pchName) { return new KR_DS_Nodeclass(nullptr, p_pchName); }
KR_DS_Edgeclass* EdgeClass(const wxChar* p_pchName) { return new KR_DS_Edgeclass(nullptr, p_pchName); }
// Gets an id counter of its own, starting at 0, and so shares none with a graph. The filters of
// the RG->PN chains use it to name classes of the target net.
KR_ElementClass* PlainClass(const wxChar* p_pchName) {
  return new KR_ElementClass(KR_ELEMENT_NODECLASS, p_pchName, KR_IdCountPtr(new int64_t(0)));
}

// The processors that recur, by their arguments.
KR_IA_DataProcessor* Mapper(KR_DS_Attribute* p_pcTarget, KR_IA_COMPARE_OP p_eOp,
                            KR_DS_Attribute* p_pcSource, bool p_bTargetMarked = false) {
  return new KR_IA_DP_MapperByAttribute(p_pcTarget, p_eOp, p_pcSource, p_bTargetMarked);
}
// Mind the order: this helper takes the replace flag first, while the processor's constructor
// takes the target-graph flag first. Replacing discards the elements of the event; otherwise the
// places join them.
KR_IA_DataProcessor* PlacesOfTheNet(bool p_bReplace, bool p_bTargetGraph = false) {
  return new KR_IA_DP_SetterByClass(NodeClass(wxT("Place")), p_bTargetGraph, p_bReplace);
}
// The comparison is with the 0 that Number() sets: a place with 1 token stays, an empty one drops
// out.
KR_IA_DataProcessor* MarkedPlaces() {
  return new KR_IA_DP_FilterByAttribute(KR_IA_CMP_GREATER, Number(wxT("Marking")), false,
                                        KR_IA_STATE_NONE);
}
KR_IA_DataProcessor* MarkingToQuantity() {
  return new KR_IA_DP_ConverterValue2Quantity(Number(wxT("Marking")));
}
// EQUAL asks for the state with exactly the given places, CONTAINS for any state that holds them
// among others. For p1 and p2, a state of p1, p2 and p3 fits only the second.
KR_IA_DataProcessor* StateByItsPlaces(KR_IA_COMPARE_OP p_eOp) {
  return Mapper(List(wxT("Places")), p_eOp, Text(wxT("Name")));
}
KR_IA_DataProcessor* Translator(KR_DS_Attribute* p_pcResult, KR_DS_Attribute* p_pcSource) {
  return new KR_IA_DP_AttributeTranslator(p_pcResult, KR_IA_CMP_EQUAL, p_pcSource);
}
// Returns the processor it was given, so that the flag can be set inside a chain's initializer.
KR_IA_DataProcessor* MarkedOnly(KR_IA_DataProcessor* p_pcProcessor) {
  p_pcProcessor->SetMarkedOnly(true);
  return p_pcProcessor;
}

// A processor and whether it inherits the marked-only flag, in the order in which the steps are
// added to the command.
typedef std::vector<std::pair<KR_IA_DataProcessor*, bool>> Chain;

// The places of the source net holding tokens, with their tokens, mapped onto the state that
// holds exactly them.
Chain StateOfTheMarking() {
  return {{PlacesOfTheNet(true), true},
          {MarkedPlaces(), true},
          {MarkingToQuantity(), true},
          {StateByItsPlaces(KR_IA_CMP_EQUAL), true}};
}

enum TriggerKind { NODE, EDGE };

struct Builder {
  KR_IA_Manager* m_pcManager;

  // The trigger event owns a clone of one element of a new detached class of that name.
  static KR_IA_Event* Trigger(KR_IA_EVENT_T p_eType, TriggerKind p_eKind, const wxChar* p_pchClass) {
    // The casts give both branches the common type that the conditional operator needs.
    KR_Data* l_pcElement =
        p_eKind == EDGE ? static_cast<KR_Data*>(new KR_DS_Edge(EdgeClass(p_pchClass), 0))
                        : static_cast<KR_Data*>(new KR_DS_Node(NodeClass(p_pchClass), 0));
    // The copy flag makes the event clone the element and delete the one given, so l_pcElement
    // must not be used afterwards. The event also deletes the element class made above.
    return new KR_IA_Event(l_pcElement, p_eType, true);
  }

  // Completes the command, appends the processors (each with its inherit flag) and files it.
  void Add(KR_IA_Command* p_pcCommand, KR_IA_EVENT_T p_eType, TriggerKind p_eKind,
           const wxChar* p_pchClass, const wxChar* p_pchDescription, const wxString& p_sSource,
           const wxString& p_sTarget, const Chain& p_lProcessors) {
    // Trigger, names and processors are all set before RegisterCommand, which files the command
    // under its two net-class names.
    p_pcCommand->SetTriggerEvent(Trigger(p_eType, p_eKind, p_pchClass));
    p_pcCommand->SetDescription(p_pchDescription);
    p_pcCommand->SetNetclassNames(p_sSource, p_sTarget);
    for (const auto& l_rProcessor : p_lProcessors)
      p_pcCommand->AddDataProcessor(l_rProcessor.first, l_rProcessor.second);
    // A refused command still belongs to the caller, so it is deleted here.
    if (!m_pcManager->RegisterCommand(p_pcCommand)) delete p_pcCommand;
  }
};

KR_IA_Command* Colorize(const wxChar* p_pchName, const wxColour& p_cColour) {
  return new KR_IA_Command_Colorize(p_pchName, p_cColour, true, true);
}

KR_IA_Command_Insert* Insert(const wxChar* p_pchName, const wxColour& p_cMarker) {
  auto* l_pcInsert = new KR_IA_Command_Insert(p_pchName, 50, 50, 50, 50, true, true);
  // The same attribute that the chains of both inserting commands fill through their Translator
  // step.
  l_pcInsert->SetLabelAttribute(wxT("Places"));
  // wxNullColour is not a valid colour, so passing it leaves the command's marker colour as it
  // was.
  if (p_cMarker.IsOk()) l_pcInsert->SetMarkerColour(p_cMarker);
  return l_pcInsert;
}

}  // namespace

void KR_IA_PredefinedCommands::Register(KR_IA_Manager* p_pcManager) {
  if (!p_pcManager) return;
  Builder l_cBuild{p_pcManager};
  // The order of the two names gives the direction: l_sPn, l_sRg files a command for events in the
  // Petri net that act on the reachability graph, the reverse order for the way back.
  const wxString& l_sPn = KR_DS_InteractionClasses::PlaceTransitionNet();
  const wxString& l_sRg = KR_DS_InteractionClasses::ReachabilityGraph();
  const wxColour l_cCyan(0, 255, 255), l_cGreen(0, 255, 0), l_cBlue(0, 0, 255);
  const bool I = true, N = false;  // inherit the marked-only flag, or not

  // With p1 selected, a state holding p1 and p2 is coloured and one holding only p2 is not.
  l_cBuild.Add(Colorize(wxT("PN->RG: Place to containing state"), wxNullColour), KR_IA_EVENT_SINGLE,
               NODE, wxT("Place"),
               wxT("Colorizing all states in the reachability graph that contain the selected place"),
               l_sPn, l_sRg, {{StateByItsPlaces(KR_IA_CMP_CONTAINS), I}});
  // A MAKRO event is not split by the manager, so the selected places reach the chain together.
  // The markings become quantities before the mapping, which is to compare them as well.
  l_cBuild.Add(Colorize(wxT("PN->RG: Marked places to containing state"), l_cCyan),
               KR_IA_EVENT_MAKRO, NODE, wxT("Place"),
               wxT("Colorizing all states in the reachability graph that contain all of the "
                   "selected places, also obeying their marking"),
               l_sPn, l_sRg, {{MarkingToQuantity(), I}, {StateByItsPlaces(KR_IA_CMP_CONTAINS_LIST), I}});
  // General events compare without their element keys, so the class given here plays no part in
  // the matching. The chain replaces the event's elements with the places of the net.
  l_cBuild.Add(Colorize(wxT("PN->RG: Current state"), l_cGreen), KR_IA_EVENT_GENERAL, NODE,
               wxT(""),
               wxT("Colorizing the state which is defined by the current marking of the petri net"),
               l_sPn, l_sRg,
               StateOfTheMarking());
  l_cBuild.Add(Colorize(wxT("PN->RG: Transition to Edge"), l_cGreen), KR_IA_EVENT_SINGLE, NODE,
               wxT("Transition"),
               wxT("Colorizing all edges in the reachability graph that correspond to the "
                   "selected transition"),
               l_sPn, l_sRg, {{Mapper(Text(wxT("Transition")), KR_IA_CMP_EQUAL, Text(wxT("Name"))), I}});
  // The places are added without replacing, which keeps the fired transition in the list for the
  // class filter near the end. The first step sets the marked-only flag and the following ones
  // inherit it; the last two do not, as they deal with the transition and not with the marked
  // elements.
  l_cBuild.Add(Colorize(wxT("ANIMPRESTEP_FWD PN->RG: Firing transition"), l_cGreen),
               KR_IA_EVENT_ANIMPRESTEP_FWD, NODE, wxT("Transition"),
               wxT("Colorizing the resulting state of the made animation forward-step"), l_sPn, l_sRg,
               {{MarkedOnly(PlacesOfTheNet(false)), I},
                {MarkedPlaces(), I},
                {MarkingToQuantity(), I},
                {StateByItsPlaces(KR_IA_CMP_EQUAL), I},
                {new KR_IA_DP_SetterByPosition(KR_IA_POS_POST, true), I},
                {new KR_IA_DP_FilterByAttribute(KR_IA_STATE_MARKED), I},
                {new KR_IA_DP_FilterByClass(NodeClass(wxT("Transition")), KR_IA_STATE_NONE), N},
                {Mapper(Text(wxT("Transition")), KR_IA_CMP_EQUAL, Text(wxT("Name")), true), N}});
  // Goes from the transition to the edges labelled with it, then to the states before them: for an
  // edge t1 from s0 to s1, s0 is coloured. Its trigger equals that of "PN->RG: Transition to
  // Edge", so only one of the two can be active between the same nets.
  l_cBuild.Add(Colorize(wxT("PN->RG: Transition to enabling state"), l_cGreen), KR_IA_EVENT_SINGLE,
               NODE, wxT("Transition"),
               wxT("Colorizing all rg-nodes (states) where the selected transition is enabled"),
               l_sPn, l_sRg,
               {{Mapper(Text(wxT("Transition")), KR_IA_CMP_EQUAL, Text(wxT("Name"))), I},
                {new KR_IA_DP_SetterByPosition(KR_IA_POS_PRE, true), I}});
  // Starts like the current-state chain, but instead of looking for a state it gathers the place
  // names into a "Places" list and creates a node from them.
  l_cBuild.Add(Insert(wxT("PN->RG: Create current state"), wxNullColour), KR_IA_EVENT_GENERAL,
               NODE, wxT(""), wxT("Creating a new state for the current marking"), l_sPn, l_sRg,
               {{PlacesOfTheNet(true), I},
                {MarkedPlaces(), I},
                {MarkingToQuantity(), I},
                {Translator(List(wxT("Places")), Text(wxT("Name"))), I},
                {new KR_IA_DP_ElementCreator(NodeClass(wxT("Node")), nullptr), I}});
  // The transition only says when to run; the chain replaces it with the marked places. The
  // forward and backward commands have different triggers, so both can be active for the same two
  // nets.
  l_cBuild.Add(Colorize(wxT("ANIMSTEP_FWD PN->RG: Resulting state"), l_cGreen),
               KR_IA_EVENT_ANIMSTEP_FWD, NODE, wxT("Transition"),
               wxT("Colorizing the resulting state of the made animation forward-step"), l_sPn,
               l_sRg,
               StateOfTheMarking());
  l_cBuild.Add(Colorize(wxT("ANIMSTEP_BWD PN->RG: Resulting state"), l_cGreen),
               KR_IA_EVENT_ANIMSTEP_BWD, NODE, wxT("Transition"),
               wxT("Colorizing the resulting state of the made animation backward-step"), l_sPn,
               l_sRg,
               StateOfTheMarking());
  // Node first, edge second: the edge's source is set between the two creators. The event's
  // transition must survive until the class filter, so the places are added without replacing it;
  // its name becomes the "Transition" text for the edge. That filter and the translator after it
  // do not inherit the marked-only flag, and the translator sets its own.
  l_cBuild.Add(
      Insert(wxT("ANIMSTEP_FWD PN->RG: Create resulting state"), l_cGreen),
      KR_IA_EVENT_ANIMSTEP_FWD, NODE, wxT("Transition"),
      wxT("creating a node for the resulting state of the made animation step\n\nNote: This command "
          "can be used for semi-automatic construction of reachability graphs.\nSingle stepping "
          "must be enabled for an accurate result."),
      l_sPn, l_sRg,
      {{MarkedOnly(PlacesOfTheNet(false)), I},
       {MarkedPlaces(), I},
       {MarkingToQuantity(), I},
       {Translator(List(wxT("Places")), Text(wxT("Name"))), I},
       {new KR_IA_DP_ElementCreator(NodeClass(wxT("Node")), nullptr), I},
       {new KR_IA_DP_RGEdgeSourceSetter, I},
       {new KR_IA_DP_FilterByClass(NodeClass(wxT("Transition")), KR_IA_STATE_SELECTED), N},
       {MarkedOnly(Translator(Text(wxT("Transition")), Text(wxT("Name")))), N},
       {new KR_IA_DP_ElementCreator(nullptr, EdgeClass(wxT("Edge"))), I}});
  // The mapping looks at names only, so the class filter removes a transition that happens to be
  // named like a place of the state.
  l_cBuild.Add(Colorize(wxT("RG->PN: State to places"), l_cGreen), KR_IA_EVENT_SINGLE, NODE,
               wxT("Node"),
               wxT("Colorizing all places of the petri net that are contained in the selected state"),
               l_sRg, l_sPn,
               {{Mapper(Text(wxT("Name")), KR_IA_CMP_CONTAINED, List(wxT("Places"))), I},
                {new KR_IA_DP_FilterByClass(PlainClass(wxT("Place")), KR_IA_STATE_NONE), I}});
  // The reverse of "Transition to enabling state": a state with outgoing edges t1 and t2 leads to
  // the transitions of those names.
  l_cBuild.Add(Colorize(wxT("RG->PN: State to enabled transitions"), l_cGreen), KR_IA_EVENT_SINGLE,
               NODE, wxT("Node"),
               wxT("Colorizing all transitions of the petri net that are enabled in the selected "
                   "state"),
               l_sRg, l_sPn,
               {{new KR_IA_DP_SetterByPosition(KR_IA_POS_POST, true), I},
                {Mapper(Text(wxT("Name")), KR_IA_CMP_EQUAL, Text(wxT("Transition"))), I},
                {new KR_IA_DP_FilterByClass(PlainClass(wxT("Transition")), KR_IA_STATE_NONE), I}});
  // The one command here that is triggered by an edge.
  l_cBuild.Add(Colorize(wxT("RG->PN: Edge to transition"), l_cGreen), KR_IA_EVENT_SINGLE, EDGE,
               wxT("Edge"),
               wxT("Colorizing the transition in the petri net that corresponds to the selected edge"),
               l_sRg, l_sPn,
               {{Mapper(Text(wxT("Name")), KR_IA_CMP_EQUAL, Text(wxT("Transition"))), I},
                {new KR_IA_DP_FilterByClass(PlainClass(wxT("Transition")), KR_IA_STATE_NONE), I}});
  // The quantities of the state's places are turned back into "Marking" values. The last step then
  // adds the places of the target net, here the Petri net, without replacing: for a state of p1 in
  // a net of p1 and p2, the command also reaches p2.
  l_cBuild.Add(new KR_IA_Command_SetAttribute(wxT("RG->PN: State to marking of places"),
                                              Number(wxT("Marking")), true, false),
               KR_IA_EVENT_SINGLE, NODE, wxT("Node"),
               wxT("Setting petri net marking according to the selected state of the "
                   "reachability graph"),
               l_sRg, l_sPn,
               {{Mapper(Text(wxT("Name")), KR_IA_CMP_CONTAINED, List(wxT("Places"))), I},
                {new KR_IA_DP_FilterByClass(PlainClass(wxT("Place")), KR_IA_STATE_NONE), I},
                {new KR_IA_DP_ConverterQuantity2Value(Number(wxT("Marking"))), I},
                {PlacesOfTheNet(false, true), I}});
  // Both nets are of the same class, and the chain has no mapping step: it goes straight from the
  // place to what follows it.
  l_cBuild.Add(Colorize(wxT("SAMPLE PN->PN: Ascending Edge"), l_cBlue), KR_IA_EVENT_SINGLE, NODE,
               wxT("Place"), wxT("colorizes ascending edge"), l_sPn, l_sPn,
               {{new KR_IA_DP_SetterByPosition(KR_IA_POS_POST, true), I}});
  // Uses the same trigger and mapping as the first command, so the states coloured there are the
  // ones handed over for deletion here.
  l_cBuild.Add(new KR_IA_Command_Delete(wxT("SAMPLE PN->RG: Delete State"), false, true),
               KR_IA_EVENT_SINGLE, NODE, wxT("Place"),
               wxT("deletes the state corresponding to the marked place."), l_sPn, l_sRg,
               {{StateByItsPlaces(KR_IA_CMP_CONTAINS), I}});
}
