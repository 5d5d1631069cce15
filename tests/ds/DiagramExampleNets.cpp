/*
 * Draws one small example graph for each of six net classes and hands it out with a file name.
 * BuildDiagramExampleNets picks the builder by the name of the net class; each builder opens a
 * NetDrawing, adds nodes, joins them with arcs, fills in attributes and gives the finished graph
 * away with Take(). Nodes have to exist before the arcs that join them. The builders share just
 * the small helpers and the net class passed in, so one can change without touching the others.
 */
#include "DiagramExampleNets.h"

#include "NetDrawing.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace ds_test {
namespace {

// The attribute has to be one that the element's class declares, because the looked-up pointer is
// used at once. Numbers go in as text too.
void Set(KR_DS_Element* p_pcElement, const wxChar* p_pchAttribute, const wxString& p_sValue) {
  p_pcElement->GetAttribute(p_pchAttribute)->SetValueString(p_sValue, false);
}

// The node gets no name; what it tests is held in Variable. Several nodes can therefore test the
// same variable, as the two x2 nodes in MajorityOfThree do.
KR_DS_Node* Inner(NetDrawing& p_rNet, const wxString& p_sVariable, double p_nX, double p_nY) {
  KR_DS_Node* l_pcNode = p_rNet.Node(wxT("Inner Node"), wxEmptyString, p_nX, p_nY);
  Set(l_pcNode, wxT("Variable"), p_sVariable);
  return l_pcNode;
}

KR_DS_Node* Terminal(NetDrawing& p_rNet, const wxString& p_sValue, double p_nX, double p_nY) {
  KR_DS_Node* l_pcNode = p_rNet.Node(wxT("Terminal Node"), wxEmptyString, p_nX, p_nY);
  Set(l_pcNode, wxT("Value"), p_sValue);
  return l_pcNode;
}

// The majority of three votes: x1 decides unless x2 disagrees with it, then x3 does.
std::unique_ptr<KR_DS_Graph> MajorityOfThree(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Majority of three"),
                    wxT("The majority of the votes x1, x2 and x3: solid edges are taken when the "
                        "variable is 1, dashed ones when it is 0."));
  KR_DS_Node* l_pcX1 = Inner(l_cNet, wxT("x1"), 200, 40);
  Set(l_pcX1, wxT("IsRoot"), wxT("1"));
  // x2 is drawn twice because the path has to remember x1: the left node is reached with x1 = 0,
  // the right one with x1 = 1.
  KR_DS_Node* l_pcLeft = Inner(l_cNet, wxT("x2"), 100, 120);
  KR_DS_Node* l_pcRight = Inner(l_cNet, wxT("x2"), 300, 120);
  // One x3 node serves both sides, since it is reached just when x1 and x2 differ, and its own
  // value then settles the vote.
  KR_DS_Node* l_pcX3 = Inner(l_cNet, wxT("x3"), 200, 200);
  KR_DS_Node* l_pcZero = Terminal(l_cNet, wxT("0"), 100, 280);
  KR_DS_Node* l_pcOne = Terminal(l_cNet, wxT("1"), 300, 280);
  // Each inner node needs one High edge for 1 and one Low edge for 0. With x1 = 1, x2 = 0, x3 = 1
  // the path goes High to the right x2, Low to x3 and High to the terminal 1, the majority of the
  // three.
  l_cNet.Arc(l_pcX1, l_pcRight, wxT("1"), 1, wxT("High"));
  l_cNet.Arc(l_pcX1, l_pcLeft, wxT("1"), 1, wxT("Low"));
  l_cNet.Arc(l_pcLeft, l_pcX3, wxT("1"), 1, wxT("High"));
  l_cNet.Arc(l_pcLeft, l_pcZero, wxT("1"), 1, wxT("Low"));
  l_cNet.Arc(l_pcRight, l_pcOne, wxT("1"), 1, wxT("High"));
  l_cNet.Arc(l_pcRight, l_pcX3, wxT("1"), 1, wxT("Low"));
  l_cNet.Arc(l_pcX3, l_pcOne, wxT("1"), 1, wxT("High"));
  l_cNet.Arc(l_pcX3, l_pcZero, wxT("1"), 1, wxT("Low"));
  return l_cNet.Take();
}

// A score from 0 to 100 sorted into two grades, the middle band by a second test of the bonus
// points.
std::unique_ptr<KR_DS_Graph> GradeBands(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Grade bands"),
                    wxT("A score is failed below 50 and passed from 80; in between the bonus "
                        "points decide. Each edge holds the half-open interval of values that "
                        "take it."));
  KR_DS_Node* l_pcScore = Inner(l_cNet, wxT("score"), 200, 40);
  Set(l_pcScore, wxT("IsRoot"), wxT("1"));
  KR_DS_Node* l_pcBonus = Inner(l_cNet, wxT("bonus"), 200, 160);
  KR_DS_Node* l_pcFail = Terminal(l_cNet, wxT("fail"), 60, 300);
  KR_DS_Node* l_pcPass = Terminal(l_cNet, wxT("pass"), 400, 300);
  // The intervals leaving one node join without gap or overlap, so a value in the range takes
  // exactly one edge. The upper bound is excluded: a score of 50 goes to the bonus test, not to
  // fail, and the last interval has to end at 101 to take in 100. A score of 65 with 12 bonus
  // points ends in pass.
  struct Step {
    KR_DS_Node *m_pcFrom, *m_pcTo;
    const wxChar* m_pchInterval;
  } const l_aSteps[] = {{l_pcScore, l_pcFail, wxT("0,50")},
                        {l_pcScore, l_pcBonus, wxT("50,80")},
                        {l_pcScore, l_pcPass, wxT("80,101")},
                        {l_pcBonus, l_pcFail, wxT("0,10")},
                        {l_pcBonus, l_pcPass, wxT("10,21")}};
  for (const Step& l_rStep : l_aSteps)
    Set(l_cNet.Arc(l_rStep.m_pcFrom, l_rStep.m_pcTo), wxT("Interval"), l_rStep.m_pchInterval);
  return l_cNet.Take();
}

// The states of a traffic light that cycles from red to green to yellow and back to red.
std::unique_ptr<KR_DS_Graph> TrafficLightStates(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Traffic light states"),
                    wxT("The reachable markings of a traffic light: one lamp is lit at a time, "
                        "and each firing switches to the next lamp of the cycle."));
  struct State {
    const wxChar* m_pchName;
    const wxChar* m_pchPlaces;
    double m_nX, m_nY;
  } const l_aStates[] = {{wxT("s0"), wxT("red"), 200, 40},
                         {wxT("s1"), wxT("green"), 80, 200},
                         {wxT("s2"), wxT("yellow"), 320, 200}};
  // Filled in table order, because the steps below refer to states by index: 0 is s0, 1 is s1 and
  // 2 is s2. A row inserted in the middle shifts the indices used in l_aSteps.
  std::vector<KR_DS_Node*> l_vStates;
  for (const State& l_rState : l_aStates) {
    KR_DS_Node* l_pcState = l_cNet.Node(wxT("Node"), l_rState.m_pchName, l_rState.m_nX, l_rState.m_nY);
    Set(l_pcState, wxT("Places"), l_rState.m_pchPlaces);
    l_vStates.push_back(l_pcState);
  }
  Set(l_vStates[0], wxT("Comment"), wxT("initial"));
  // The transition go leads from s0 to s1, slow from s1 to s2, and stop from s2 back to s0, which
  // closes the cycle.
  struct Step {
    size_t m_nFrom, m_nTo;
    const wxChar* m_pchTransition;
  } const l_aSteps[] = {{0, 1, wxT("go")}, {1, 2, wxT("slow")}, {2, 0, wxT("stop")}};
  for (const Step& l_rStep : l_aSteps)
    Set(l_cNet.Arc(l_vStates[l_rStep.m_nFrom], l_vStates[l_rStep.m_nTo]), wxT("Transition"),
        l_rStep.m_pchTransition);
  return l_cNet.Take();
}

// An order taken by a customer: the activity, the check of the stock, and the states the order
// ends in.
std::unique_ptr<KR_DS_Graph> OrderHandling(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Order handling"),
                    wxT("A customer places an order; the stock is checked, and the order is "
                        "either shipped or put on hold until the goods arrive."));
  KR_DS_Node* l_pcCustomer = l_cNet.Node(wxT("Actor"), wxT("customer"), 40, 40);
  KR_DS_Node* l_pcPlace = l_cNet.Node(wxT("Activity"), wxT("place_order"), 160, 40);
  KR_DS_Node* l_pcCheck = l_cNet.Node(wxT("Rhombus"), wxT("in_stock"), 300, 40);
  KR_DS_Node* l_pcShipped = l_cNet.Node(wxT("State"), wxT("shipped"), 300, 180);
  KR_DS_Node* l_pcHold = l_cNet.Node(wxT("State"), wxT("on_hold"), 440, 180);
  l_cNet.Arc(l_pcCustomer, l_pcPlace);
  l_cNet.Arc(l_pcPlace, l_pcCheck);
  // The two ways out of the check carry a name so that they can be told apart; the arcs before it
  // offer no choice.
  Set(l_cNet.Arc(l_pcCheck, l_pcShipped), wxT("Name"), wxT("yes"));
  Set(l_cNet.Arc(l_pcCheck, l_pcHold), wxT("Name"), wxT("no"));
  return l_cNet.Take();
}

// A pumping station runs dry when both pumps fail or the power fails while the backup cannot
// take over.
std::unique_ptr<KR_DS_Graph> PumpStation(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Pump station"),
                    wxT("The station runs dry when both pumps fail, or when the mains fail and "
                        "the backup does not start (its self-test does not pass)."));
  KR_DS_Node* l_pcTop = l_cNet.Node(wxT("Top Event"), wxT("station_dry"), 240, 30);
  KR_DS_Node* l_pcOr = l_cNet.Node(wxT("OR"), wxEmptyString, 240, 90);
  KR_DS_Node* l_pcPumps = l_cNet.Node(wxT("Intermediate Event"), wxT("no_pump"), 120, 150);
  KR_DS_Node* l_pcBoth = l_cNet.Node(wxT("AND"), wxEmptyString, 120, 210);
  KR_DS_Node* l_pcPower = l_cNet.Node(wxT("AND"), wxEmptyString, 360, 150);
  // The mains event reaches the power AND directly, backup_test_ok through this NEG. The branch
  // therefore holds when mains occurs and backup_test_ok does not; with both occurring it stays
  // false.
  KR_DS_Node* l_pcNeg = l_cNet.Node(wxT("NEG"), wxEmptyString, 420, 210);
  // Arcs run from cause to effect: inputs point at their gate, and the gate points at what it
  // produces. So no_pump is fed by the AND of both pumps and in turn feeds the OR.
  l_cNet.Arc(l_pcOr, l_pcTop);
  l_cNet.Arc(l_pcPumps, l_pcOr);
  l_cNet.Arc(l_pcBoth, l_pcPumps);
  l_cNet.Arc(l_pcPower, l_pcOr);
  l_cNet.Arc(l_pcNeg, l_pcPower);
  // Each event with its failure and repair rate, the ones the help book's analysis uses.
  const struct {
    const wxChar* m_pchName;
    double m_nX;
    KR_DS_Node* m_pcGate;
    const wxChar* m_pchFailure;
    const wxChar* m_pchRepair;
  } l_aEvents[] = {{wxT("pump_a"), 80, l_pcBoth, wxT("0.1"), wxT("0.5")},
                   {wxT("pump_b"), 160, l_pcBoth, wxT("0.2"), wxT("0.4")},
                   {wxT("mains"), 320, l_pcPower, wxT("0.05"), wxT("1")},
                   {wxT("backup_test_ok"), 420, l_pcNeg, wxT("0.3"), wxT("0.6")}};
  // The events come last because each row holds a pointer to its gate, which has to exist when the
  // table is built.
  for (const auto& l_rEvent : l_aEvents) {
    KR_DS_Node* l_pcEvent = l_cNet.Node(wxT("Basic Event"), l_rEvent.m_pchName, l_rEvent.m_nX, 280);
    Set(l_pcEvent, wxT("Failure Rate"), l_rEvent.m_pchFailure);
    Set(l_pcEvent, wxT("Repair Rate"), l_rEvent.m_pchRepair);
    l_cNet.Arc(l_pcEvent, l_rEvent.m_pcGate);
  }
  return l_cNet.Take();
}

// A cooling plant with every gate kind: exactly one of two pumps running, two of three
// temperature sensors, the grid during a storm, and a relief valve stuck while its check passes.
std::unique_ptr<KR_DS_Graph> CoolingPlant(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Cooling plant"),
                    wxT("The plant stops when the pumps disagree, two of three sensors fail, the "
                        "grid fails during a storm, or the relief valve sticks while its check "
                        "does not pass."));
  KR_DS_Node* l_pcTop = l_cNet.Node(wxT("Top Event"), wxT("plant_stop"), 230, 30);
  KR_DS_Node* l_pcOr = l_cNet.Node(wxT("OR"), wxEmptyString, 230, 90);
  l_cNet.Arc(l_pcOr, l_pcTop);
  // Exactly one pump running starves the loop.
  KR_DS_Node* l_pcPumps = l_cNet.Node(wxT("Intermediate Event"), wxT("pumps_disagree"), 50, 150);
  // With pump1 and pump2 both occurring, or neither, the XOR is false and this branch does not
  // stop the plant.
  KR_DS_Node* l_pcXor = l_cNet.Node(wxT("XOR"), wxEmptyString, 50, 210);
  l_cNet.Arc(l_pcPumps, l_pcOr);
  l_cNet.Arc(l_pcXor, l_pcPumps);
  l_cNet.Arc(l_cNet.Node(wxT("Basic Event"), wxT("pump1"), 20, 280), l_pcXor);
  l_cNet.Arc(l_cNet.Node(wxT("Basic Event"), wxT("pump2"), 80, 280), l_pcXor);
  // Two of the three temperature sensors.
  KR_DS_Node* l_pcVote = l_cNet.Node(wxT("M-OF-N"), wxEmptyString, 190, 210);
  // N is the number of inputs and has to match the three events the loop attaches; M is how many
  // of them must occur. t1 and t3 together are enough, t2 alone is not.
  Set(l_pcVote, wxT("N"), wxT("3"));
  Set(l_pcVote, wxT("M"), wxT("2"));
  l_cNet.Arc(l_pcVote, l_pcOr);
  for (int l_n = 0; l_n < 3; ++l_n)
    l_cNet.Arc(l_cNet.Node(wxT("Basic Event"), wxString::Format(wxT("t%d"), l_n + 1),
                           140 + 50 * l_n, 280),
               l_pcVote);
  // The grid counts only during a storm.
  KR_DS_Node* l_pcCond = l_cNet.Node(wxT("COND"), wxEmptyString, 315, 210);
  l_cNet.Arc(l_pcCond, l_pcOr);
  l_cNet.Arc(l_cNet.Node(wxT("Undeveloped Event"), wxT("grid"), 290, 280), l_pcCond);
  // The storm is a COND-Parameter node and not an event, which sets the condition apart from the
  // grid event it qualifies, although both are joined to the gate in the same way.
  l_cNet.Arc(l_cNet.Node(wxT("COND-Parameter"), wxT("storm"), 340, 280), l_pcCond);
  // The relief valve sticks and its check does not catch it.
  KR_DS_Node* l_pcAnd = l_cNet.Node(wxT("AND"), wxEmptyString, 405, 150);
  KR_DS_Node* l_pcNeg = l_cNet.Node(wxT("NEG"), wxEmptyString, 430, 210);
  l_cNet.Arc(l_pcAnd, l_pcOr);
  // The AND takes valve directly and check through the NEG, so this branch needs valve to occur
  // and check not to.
  l_cNet.Arc(l_pcNeg, l_pcAnd);
  l_cNet.Arc(l_cNet.Node(wxT("Basic Event"), wxT("valve"), 380, 280), l_pcAnd);
  l_cNet.Arc(l_cNet.Node(wxT("Basic Event"), wxT("check"), 430, 280), l_pcNeg);
  return l_cNet.Take();
}

}  // namespace

// The class is matched by name, so p_pcNetclass must not be null, and a name that matches no
// branch leaves the list empty. Each graph passes from Take() through its ExampleNet into the
// list, so the caller ends up owning it. A new example needs a builder and a push_back here.
std::vector<ExampleNet> BuildDiagramExampleNets(KR_DS_Netclass* p_pcNetclass) {
  std::vector<ExampleNet> l_vNets;
  const wxString l_sClass = p_pcNetclass->GetName();
  if (l_sClass == KR_DS_MTBDD_CLASS)
    l_vNets.push_back({"majority_of_three.krmtbdd", MajorityOfThree(p_pcNetclass)});
  if (l_sClass == KR_DS_MTIDD_CLASS)
    l_vNets.push_back({"grade_bands.krmtidd", GradeBands(p_pcNetclass)});
  if (l_sClass == KR_DS_REACHABILITY_CLASS)
    l_vNets.push_back({"traffic_light_states.krrgraph", TrafficLightStates(p_pcNetclass)});
  if (l_sClass == KR_DS_FREESTYLE_CLASS)
    l_vNets.push_back({"order_handling.krfreen", OrderHandling(p_pcNetclass)});
  if (l_sClass == KR_DS_FAULTTREE_CLASS)
    l_vNets.push_back({"pump_station.krft", PumpStation(p_pcNetclass)});
  if (l_sClass == KR_DS_EXTFAULTTREE_CLASS)
    l_vNets.push_back({"cooling_plant.kreft", CoolingPlant(p_pcNetclass)});
  return l_vNets;
}

}  // namespace ds_test
