#include "ExampleNets.h"
#include "ColouredExampleNets.h"
#include "DiagramExampleNets.h"
#include "NetDrawing.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include <cmath>
#include <vector>

#include "DsFixtures.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Edge.h"
#include "ogl/ogl.h"

namespace ds_test {
namespace {

// Two processes take turns in their critical sections; the place "mutex" holds the one key.
std::unique_ptr<KR_DS_Graph> MutualExclusion(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Mutual exclusion"),
                    wxT("Two processes share one resource: each enters its critical section only "
                        "while it holds the token of \"mutex\", and gives it back when it leaves."));
  KR_DS_Node* l_pcMutex = l_cNet.Node(wxT("Place"), wxT("mutex"), 240, 200, wxT("1"));
  for (int l_nSide = 0; l_nSide < 2; ++l_nSide) {
    const double l_nX = l_nSide == 0 ? 100 : 380;
    const wxString l_sNr = wxString::Format(wxT("%d"), l_nSide + 1);
    KR_DS_Node* l_pcIdle = l_cNet.Node(wxT("Place"), wxT("idle") + l_sNr, l_nX, 80, wxT("1"));
    KR_DS_Node* l_pcEnter = l_cNet.Node(wxT("Transition"), wxT("enter") + l_sNr, l_nX, 160);
    KR_DS_Node* l_pcCritical = l_cNet.Node(wxT("Place"), wxT("critical") + l_sNr, l_nX, 240);
    KR_DS_Node* l_pcLeave = l_cNet.Node(wxT("Transition"), wxT("leave") + l_sNr, l_nX, 320);
    l_cNet.Arc(l_pcIdle, l_pcEnter);
    l_cNet.Arc(l_pcMutex, l_pcEnter);
    l_cNet.Arc(l_pcEnter, l_pcCritical);
    l_cNet.Arc(l_pcCritical, l_pcLeave);
    l_cNet.Arc(l_pcLeave, l_pcIdle);
    l_cNet.Arc(l_pcLeave, l_pcMutex);
  }
  return l_cNet.Take();
}

// The producer's side of the producer and consumer nets: it makes an item, then delivers two
// at a time into a buffer of three free slots.
struct Producer {
  KR_DS_Node *m_pcReady, *m_pcProduce, *m_pcMade, *m_pcDeliver, *m_pcBuffer, *m_pcFree;
};

Producer ProducerNodes(NetDrawing& p_rNet) {
  Producer l_cProducer;
  l_cProducer.m_pcReady = p_rNet.Node(wxT("Place"), wxT("ready"), 80, 80, wxT("1"));
  l_cProducer.m_pcProduce = p_rNet.Node(wxT("Transition"), wxT("produce"), 80, 180);
  l_cProducer.m_pcMade = p_rNet.Node(wxT("Place"), wxT("made"), 80, 280);
  l_cProducer.m_pcDeliver = p_rNet.Node(wxT("Transition"), wxT("deliver"), 200, 180);
  l_cProducer.m_pcBuffer = p_rNet.Node(wxT("Place"), wxT("buffer"), 320, 180);
  l_cProducer.m_pcFree = p_rNet.Node(wxT("Place"), wxT("free"), 200, 60, wxT("3"));
  return l_cProducer;
}

void ProducerArcs(NetDrawing& p_rNet, const Producer& p_rProducer) {
  p_rNet.Arc(p_rProducer.m_pcReady, p_rProducer.m_pcProduce);
  p_rNet.Arc(p_rProducer.m_pcProduce, p_rProducer.m_pcMade);
  p_rNet.Arc(p_rProducer.m_pcMade, p_rProducer.m_pcDeliver);
  p_rNet.Arc(p_rProducer.m_pcDeliver, p_rProducer.m_pcReady);
  p_rNet.Arc(p_rProducer.m_pcFree, p_rProducer.m_pcDeliver, wxT("2"));
  p_rNet.Arc(p_rProducer.m_pcDeliver, p_rProducer.m_pcBuffer, wxT("2"));
}

// A producer fills a buffer of three slots two items at a time; a consumer takes one at a
// time.
std::unique_ptr<KR_DS_Graph> ProducerConsumer(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Producer and consumer"),
                    wxT("A producer puts two items at a time into a buffer of three free slots; "
                        "a consumer takes them out one by one."));
  const Producer l_cProducer = ProducerNodes(l_cNet);
  KR_DS_Node* l_pcConsume = l_cNet.Node(wxT("Transition"), wxT("consume"), 440, 180);
  KR_DS_Node* l_pcUsed = l_cNet.Node(wxT("Place"), wxT("consumed"), 560, 180);
  ProducerArcs(l_cNet, l_cProducer);
  l_cNet.Arc(l_cProducer.m_pcBuffer, l_pcConsume);
  l_cNet.Arc(l_pcConsume, l_cProducer.m_pcFree);
  l_cNet.Arc(l_pcConsume, l_pcUsed);
  return l_cNet.Take();
}

// Three philosophers around a table with one fork between each two neighbours: a philosopher
// eats with both forks beside him and puts them back when done.
std::unique_ptr<KR_DS_Graph> DiningPhilosophers(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Dining philosophers"),
                    wxT("Three philosophers share three forks; each needs the forks on both "
                        "sides to eat. Taking both at once keeps them from a deadlock."));
  const double l_nCentreX = 300, l_nCentreY = 300;
  // Places on rings around the centre: philosophers at 0, 120 and 240 degrees, forks between.
  auto l_fnAt = [&](double p_nRadius, double p_nDegrees, double* p_pnX, double* p_pnY) {
    const double l_nAngle = p_nDegrees * 3.14159265358979 / 180.0;
    *p_pnX = std::round(l_nCentreX + p_nRadius * std::cos(l_nAngle));
    *p_pnY = std::round(l_nCentreY + p_nRadius * std::sin(l_nAngle));
  };
  KR_DS_Node* l_apFork[3];
  for (int i = 0; i < 3; ++i) {
    double l_nX, l_nY;
    l_fnAt(90, 120 * i + 60, &l_nX, &l_nY);
    l_apFork[i] = l_cNet.Node(wxT("Place"), wxString::Format(wxT("fork%d"), i + 1), l_nX, l_nY,
                              wxT("1"));
  }
  for (int i = 0; i < 3; ++i) {
    const wxString l_sNr = wxString::Format(wxT("%d"), i + 1);
    double l_nX, l_nY;
    l_fnAt(250, 120 * i, &l_nX, &l_nY);
    KR_DS_Node* l_pcThink = l_cNet.Node(wxT("Place"), wxT("thinking") + l_sNr, l_nX, l_nY, wxT("1"));
    l_fnAt(190, 120 * i - 20, &l_nX, &l_nY);
    KR_DS_Node* l_pcTake = l_cNet.Node(wxT("Transition"), wxT("take") + l_sNr, l_nX, l_nY);
    l_fnAt(130, 120 * i, &l_nX, &l_nY);
    KR_DS_Node* l_pcEat = l_cNet.Node(wxT("Place"), wxT("eating") + l_sNr, l_nX, l_nY);
    l_fnAt(190, 120 * i + 20, &l_nX, &l_nY);
    KR_DS_Node* l_pcPut = l_cNet.Node(wxT("Transition"), wxT("put") + l_sNr, l_nX, l_nY);
    KR_DS_Node* l_pcLeft = l_apFork[(i + 2) % 3];
    KR_DS_Node* l_pcRight = l_apFork[i];
    l_cNet.Arc(l_pcThink, l_pcTake);
    l_cNet.Arc(l_pcLeft, l_pcTake);
    l_cNet.Arc(l_pcRight, l_pcTake);
    l_cNet.Arc(l_pcTake, l_pcEat);
    l_cNet.Arc(l_pcEat, l_pcPut);
    l_cNet.Arc(l_pcPut, l_pcThink);
    l_cNet.Arc(l_pcPut, l_pcLeft);
    l_cNet.Arc(l_pcPut, l_pcRight);
  }
  return l_cNet.Take();
}

// The producer and consumer again, but the consumer is a coarse transition: inside it, the
// consumer takes an item, holds it while using it, then frees the slot and counts the item.
std::unique_ptr<KR_DS_Graph> RefinedConsumer(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Producer and refined consumer"),
                    wxT("The producer and consumer, with the consumer refined in a subnet: it "
                        "takes an item from the buffer, uses it, then frees the slot and counts "
                        "the item in \"eaten\"."));
  const Producer l_cProducer = ProducerNodes(l_cNet);
  KR_DS_Node* l_pcBuffer = l_cProducer.m_pcBuffer;
  KR_DS_Node* l_pcFree = l_cProducer.m_pcFree;
  KR_DS_Node* l_pcConsumer = l_cNet.Node(wxT("Coarse Transition"), wxT("consumer"), 440, 180);
  ProducerArcs(l_cNet, l_cProducer);
  // Each arc at the coarse transition ends at a transition of its own inside it.
  KR_DS_Edge* l_pcTakeArc = l_cNet.Arc(l_pcBuffer, l_pcConsumer);
  KR_DS_Edge* l_pcDoneArc = l_cNet.Arc(l_pcConsumer, l_pcFree);
  const unsigned l_nSub = l_pcConsumer->GetCoarse()->GetNetnumber();
  // The inner nodes are transitions of the subnet.
  auto* l_pcTake = static_cast<KR_DS_Node*>(l_pcTakeArc->GetTarget());
  auto* l_pcDone = static_cast<KR_DS_Node*>(l_pcDoneArc->GetSource());
  l_cNet.Place(l_pcBuffer, l_nSub, 80, 120);
  l_cNet.Place(l_pcTake, l_nSub, 200, 120, wxT("take"));
  l_cNet.Place(l_pcDone, l_nSub, 440, 120, wxT("done"));
  l_cNet.Place(l_pcFree, l_nSub, 560, 120);
  KR_DS_Node* l_pcHolding =
      l_cNet.Node(wxT("Place"), wxT("holding"), 320, 120, wxEmptyString, l_nSub);
  KR_DS_Node* l_pcEaten = l_cNet.Node(wxT("Place"), wxT("eaten"), 440, 240, wxEmptyString, l_nSub);
  l_cNet.Arc(l_pcTake, l_pcHolding, wxT("1"), l_nSub);
  l_cNet.Arc(l_pcHolding, l_pcDone, wxT("1"), l_nSub);
  l_cNet.Arc(l_pcDone, l_pcEaten, wxT("1"), l_nSub);
  return l_cNet.Take();
}


// Cells of an element's table attribute, row 0 ("Main"), from column 1 on.
void SetMainRow(KR_DS_Element* p_pcElement, const wxString& p_sAttribute,
                std::initializer_list<const wxChar*> p_lCells) {
  auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sAttribute));
  unsigned l_nColumn = 1;
  for (const wxChar* l_pchCell : p_lCells) l_pcTable->SetCell(0, l_nColumn++, l_pchCell);
}

// A server that needs power, which it reads but never uses up; the served requests are
// archived in threes once no request waits.
std::unique_ptr<KR_DS_Graph> ArchivedRequests(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Archived requests"),
                    wxT("A server serves requests while the fixed place \"power\" holds its token "
                        "(read arc). With no request waiting (inhibitor arc) and three served "
                        "(equal arc), \"archive\" empties \"served\" (reset arc)."));
  KR_DS_Node* l_pcRequests = l_cNet.Node(wxT("Place"), wxT("requests"), 80, 120, wxT("3"));
  KR_DS_Node* l_pcPower = l_cNet.Node(wxT("Place"), wxT("power"), 200, 40, wxT("1"));
  l_pcPower->GetAttribute(wxT("Fixed"))->SetValueString(wxT("1"), false);
  KR_DS_Node* l_pcServe = l_cNet.Node(wxT("Transition"), wxT("serve"), 200, 120);
  KR_DS_Node* l_pcServed = l_cNet.Node(wxT("Place"), wxT("served"), 320, 120);
  KR_DS_Node* l_pcArchive = l_cNet.Node(wxT("Transition"), wxT("archive"), 440, 120);
  KR_DS_Node* l_pcArchived = l_cNet.Node(wxT("Place"), wxT("archived"), 560, 120);
  l_cNet.Arc(l_pcRequests, l_pcServe);
  l_cNet.Arc(l_pcPower, l_pcServe, wxT("1"), 1, wxT("Read Edge"));
  l_cNet.Arc(l_pcServe, l_pcServed);
  l_cNet.Arc(l_pcServed, l_pcArchive, wxT("3"), 1, wxT("Equal Edge"));
  l_cNet.Arc(l_pcServed, l_pcArchive, wxT("1"), 1, wxT("Reset Edge"));
  l_cNet.Arc(l_pcRequests, l_pcArchive, wxT("1"), 1, wxT("Inhibitor Edge"));
  l_cNet.Arc(l_pcArchive, l_pcArchived);
  return l_cNet.Take();
}

// A traffic light whose phases last given times: each switch fires within its interval.
std::unique_ptr<KR_DS_Graph> TrafficLight(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Traffic light"),
                    wxT("Red, green and yellow follow each other; each switch fires between its "
                        "earliest and latest firing time and takes its duration."));
  KR_DS_Node* l_pcRed = l_cNet.Node(wxT("Place"), wxT("red"), 80, 80, wxT("1"));
  KR_DS_Node* l_pcGreen = l_cNet.Node(wxT("Place"), wxT("green"), 320, 80);
  KR_DS_Node* l_pcYellow = l_cNet.Node(wxT("Place"), wxT("yellow"), 200, 240);
  KR_DS_Node* l_pcToGreen = l_cNet.Node(wxT("Transition"), wxT("to_green"), 200, 80);
  KR_DS_Node* l_pcToYellow = l_cNet.Node(wxT("Transition"), wxT("to_yellow"), 320, 200);
  KR_DS_Node* l_pcToRed = l_cNet.Node(wxT("Transition"), wxT("to_red"), 80, 200);
  SetMainRow(l_pcToGreen, wxT("Interval"), {wxT("30"), wxT("40")});
  SetMainRow(l_pcToYellow, wxT("Interval"), {wxT("25"), wxT("25")});
  SetMainRow(l_pcToRed, wxT("Interval"), {wxT("3"), wxT("5")});
  SetMainRow(l_pcToYellow, wxT("Duration"), {wxT("1")});
  l_cNet.Arc(l_pcRed, l_pcToGreen);
  l_cNet.Arc(l_pcToGreen, l_pcGreen);
  l_cNet.Arc(l_pcGreen, l_pcToYellow);
  l_cNet.Arc(l_pcToYellow, l_pcYellow);
  l_cNet.Arc(l_pcYellow, l_pcToRed);
  l_cNet.Arc(l_pcToRed, l_pcRed);
  return l_cNet.Take();
}

// A clock that ticks forever and a counter that counts the ticks modulo 3.
std::unique_ptr<KR_DS_Graph> CounterModuloThree(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Counter modulo three"),
                    wxT("Each tick adds one to \"counter\" over an undirected arc; the modulus "
                        "node makes the count wrap round after 2."));
  KR_DS_Node* l_pcModulus = l_cNet.Node(wxT("Modulo"), wxEmptyString, 320, 40);
  l_pcModulus->GetAttribute(wxT("Modulo"))->SetValueString(wxT("3"), false);
  KR_DS_Node* l_pcClock = l_cNet.Node(wxT("Place"), wxT("clock"), 80, 120, wxT("1"));
  KR_DS_Node* l_pcTick = l_cNet.Node(wxT("Transition"), wxT("tick"), 200, 120);
  KR_DS_Node* l_pcCounter = l_cNet.Node(wxT("Place"), wxT("counter"), 320, 120);
  l_cNet.Arc(l_pcClock, l_pcTick);
  l_cNet.Arc(l_pcTick, l_pcClock);
  l_cNet.Arc(l_pcCounter, l_pcTick, wxT("1"), 1, wxT("Undirected Edge"));
  return l_cNet.Take();
}

// Three notes played in turn, each transition with the sound file of its note.
std::unique_ptr<KR_DS_Graph> ThreeNotes(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Three notes"),
                    wxT("A token runs round three transitions; each plays its note from the "
                        "folder \"notes\" beside the net when it fires."));
  const wxChar* const l_apNotes[] = {wxT("do"), wxT("re"), wxT("mi")};
  KR_DS_Node* l_apPlace[3];
  KR_DS_Node* l_apNote[3];
  for (int i = 0; i < 3; ++i) {
    l_apPlace[i] = l_cNet.Node(wxT("Place"), wxString::Format(wxT("before_%s"), l_apNotes[i]),
                               80 + 200 * i, 80, i == 0 ? wxT("1") : wxT(""));
    l_apNote[i] = l_cNet.Node(wxT("Transition"), l_apNotes[i], 180 + 200 * i, 160);
    SetMainRow(l_apNote[i], wxT("Sound"),
               {(wxString(wxT("notes/")) + l_apNotes[i] + wxT(".wav")).wx_str()});
  }
  for (int i = 0; i < 3; ++i) {
    l_cNet.Arc(l_apPlace[i], l_apNote[i]);
    l_cNet.Arc(l_apNote[i], l_apPlace[(i + 1) % 3]);
  }
  return l_cNet.Take();
}

// A constant to the net: its name, the group "all" (which the simulation dialogs show as the
// row of its sets), its type and the value of its set "Main".
void Constant(KR_DS_Graph* p_pcGraph, const wxString& p_sName, const wxChar* p_pchValue) {
  KR_DS_Metadata* l_pcConstant = p_pcGraph->GetMetadataclass(wxT("Constant Class"))->NewElement(1);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(wxT("all"), true);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("double"), true);
  SetMainRow(l_pcConstant, wxT("ValueList"), {p_pchValue});
}

// An outbreak in a population of 100, slowed by the immune and by vaccine doses that arrive
// every ten days; immunity wanes after thirty days.
std::unique_ptr<KR_DS_Graph> EpidemicWithVaccination(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Epidemic with vaccination"),
                    wxT("Infections spread at a rate damped by the recovered (a modifier arc); a "
                        "dose of vaccine arrives every ten days and is given at once to a "
                        "susceptible; immunity wanes after thirty days."));
  KR_DS_Graph* l_pcGraph = l_cNet.Graph();
  Constant(l_pcGraph, wxT("beta"), wxT("0.002"));

  KR_DS_Node* l_pcS = l_cNet.Node(wxT("Place"), wxT("susceptible"), 100, 100, wxT("95"));
  KR_DS_Node* l_pcI = l_cNet.Node(wxT("Place"), wxT("infected"), 300, 100, wxT("5"));
  KR_DS_Node* l_pcR = l_cNet.Node(wxT("Place"), wxT("recovered"), 500, 100);
  KR_DS_Node* l_pcDoses = l_cNet.Node(wxT("Place"), wxT("doses"), 100, 340);
  KR_DS_Node* l_pcInfect = l_cNet.Node(wxT("Transition"), wxT("infect"), 200, 40);
  SetMainRow(l_pcInfect, wxT("FunctionList"), {wxT("beta*susceptible*infected/(1+recovered/50)")});
  KR_DS_Node* l_pcRecover = l_cNet.Node(wxT("Transition"), wxT("recover"), 400, 40);
  SetMainRow(l_pcRecover, wxT("FunctionList"), {wxT("MassAction(0.1)")});
  KR_DS_Node* l_pcDeliver = l_cNet.Node(wxT("Scheduled Transition"), wxT("deliver"), 100, 460);
  SetMainRow(l_pcDeliver, wxT("PeriodicList"), {wxT("10"), wxT("10"), wxT("_SimEnd")});
  KR_DS_Node* l_pcVaccinate = l_cNet.Node(wxT("Immediate Transition"), wxT("vaccinate"), 300, 220);
  KR_DS_Node* l_pcWane = l_cNet.Node(wxT("Deterministic Transition"), wxT("wane"), 300, 400);
  SetMainRow(l_pcWane, wxT("DelayList"), {wxT("30")});
  KR_DS_Node* l_pcTable = l_cNet.Node(wxT("LookupTable"), wxT("contacts"), 560, 340);
  auto* l_pcRows = static_cast<KR_DS_ColListAttribute*>(l_pcTable->GetAttribute(wxT("MapList")));
  for (auto l_aRow : {std::make_pair(wxT("0"), wxT("1")), std::make_pair(wxT("50"), wxT("0.5"))}) {
    unsigned l_nRow = l_pcRows->AppendEmptyRow();
    l_pcRows->SetCell(l_nRow, 0u, l_aRow.first);
    l_pcRows->SetCell(l_nRow, 1u, l_aRow.second);
  }
  l_cNet.Arc(l_pcS, l_pcInfect);
  l_cNet.Arc(l_pcI, l_pcInfect);
  l_cNet.Arc(l_pcInfect, l_pcI, wxT("2"));
  l_cNet.Arc(l_pcI, l_pcRecover);
  l_cNet.Arc(l_pcRecover, l_pcR);
  l_cNet.Arc(l_pcR, l_pcInfect, wxT("1"), 1, wxT("Modifier Edge"));
  l_cNet.Arc(l_pcDeliver, l_pcDoses);
  l_cNet.Arc(l_pcDoses, l_pcVaccinate);
  l_cNet.Arc(l_pcS, l_pcVaccinate);
  l_cNet.Arc(l_pcVaccinate, l_pcR);
  l_cNet.Arc(l_pcR, l_pcWane);
  l_cNet.Arc(l_pcWane, l_pcS);

  KR_DS_Metadata* l_pcSettings =
      l_pcGraph->GetMetadataclass(wxT("Simulation Properties"))->GetElements()->front();
  l_pcSettings->GetAttribute(wxT("interval end"))->SetValueString(wxT("150"), true);
  l_pcSettings->GetAttribute(wxT("output step"))->SetValueString(wxT("150"), true);
  return l_cNet.Take();
}

// An enzyme turns a substrate into a product and back, at rates that follow the enzyme's
// amount (modifier arcs); the enzyme itself is neither used up nor made.
std::unique_ptr<KR_DS_Graph> EnzymeReaction(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Enzyme reaction"),
                    wxT("The enzyme converts substrate to product at the rate "
                        "kcat*enzyme*substrate/(km+substrate); the product decays slowly back."));
  Constant(l_cNet.Graph(), wxT("kcat"), wxT("1.5"));
  Constant(l_cNet.Graph(), wxT("km"), wxT("4"));
  KR_DS_Node* l_pcS = l_cNet.Node(KR_DS_CONTINUOUS_PLACE, wxT("substrate"), 100, 100, wxT("10"));
  KR_DS_Node* l_pcP = l_cNet.Node(KR_DS_CONTINUOUS_PLACE, wxT("product"), 400, 100);
  KR_DS_Node* l_pcE = l_cNet.Node(KR_DS_CONTINUOUS_PLACE, wxT("enzyme"), 250, 250, wxT("0.5"));
  l_pcE->GetAttribute(wxT("Fixed"))->SetValueString(wxT("1"), true);
  KR_DS_Node* l_pcConvert = l_cNet.Node(KR_DS_CONTINUOUS_TRANS, wxT("convert"), 250, 60);
  SetMainRow(l_pcConvert, wxT("FunctionList"), {wxT("kcat*enzyme*substrate/(km+substrate)")});
  KR_DS_Node* l_pcDecay = l_cNet.Node(KR_DS_CONTINUOUS_TRANS, wxT("decay"), 250, 160);
  SetMainRow(l_pcDecay, wxT("FunctionList"), {wxT("MassAction(0.05)")});
  l_cNet.Arc(l_pcS, l_pcConvert);
  l_cNet.Arc(l_pcConvert, l_pcP);
  l_cNet.Arc(l_pcE, l_pcConvert, wxT("1"), 1, wxT("Modifier Edge"));
  l_cNet.Arc(l_pcP, l_pcDecay, wxT("0.5"));
  l_cNet.Arc(l_pcDecay, l_pcS, wxT("0.5"));
  return l_cNet.Take();
}

// A tank filled continuously while a discrete valve is open; the valve closes when the tank
// holds 8 units or more and opens again after a delay.
std::unique_ptr<KR_DS_Graph> TankWithValve(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Tank with a valve"),
                    wxT("Water flows in at the rate inflow while the valve is open and drains at "
                        "a rate proportional to the level; the valve shuts at once when the level "
                        "reaches 8 and opens again five time units later."));
  Constant(l_cNet.Graph(), wxT("inflow"), wxT("2"));
  KR_DS_Node* l_pcLevel = l_cNet.Node(KR_DS_CONTINUOUS_PLACE, wxT("level"), 300, 100, wxT("1.5"));
  KR_DS_Node* l_pcOpen = l_cNet.Node(KR_DS_DISCRETE_PLACE, wxT("open"), 100, 250, wxT("1"));
  KR_DS_Node* l_pcShut = l_cNet.Node(KR_DS_DISCRETE_PLACE, wxT("shut"), 500, 250);
  KR_DS_Node* l_pcFill = l_cNet.Node(KR_DS_CONTINUOUS_TRANS, wxT("fill"), 100, 100);
  SetMainRow(l_pcFill, wxT("FunctionList"), {wxT("inflow*open")});
  KR_DS_Node* l_pcDrain = l_cNet.Node(KR_DS_CONTINUOUS_TRANS, wxT("drain"), 500, 100);
  SetMainRow(l_pcDrain, wxT("FunctionList"), {wxT("MassAction(0.2)")});
  KR_DS_Node* l_pcClose = l_cNet.Node(KR_DS_IMMEDIATE_TRANS, wxT("close"), 300, 220);
  KR_DS_Node* l_pcReopen = l_cNet.Node(KR_DS_DETERMINISTIC_TRANS, wxT("reopen"), 300, 340);
  SetMainRow(l_pcReopen, wxT("DelayList"), {wxT("5")});
  KR_DS_Node* l_pcFlush = l_cNet.Node(KR_DS_SCHEDULED_TRANS, wxT("flush"), 560, 10);
  SetMainRow(l_pcFlush, wxT("PeriodicList"), {wxT("50"), wxT("50"), wxT("_SimEnd")});
  l_cNet.Arc(l_pcFill, l_pcLevel);
  l_cNet.Arc(l_pcLevel, l_pcDrain);
  l_cNet.Arc(l_pcOpen, l_pcFill, wxT("1"), 1, wxT("Read Edge"));
  l_cNet.Arc(l_pcLevel, l_pcClose, wxT("8"), 1, wxT("Read Edge"));
  l_cNet.Arc(l_pcOpen, l_pcClose);
  l_cNet.Arc(l_pcClose, l_pcShut);
  l_cNet.Arc(l_pcShut, l_pcReopen);
  l_cNet.Arc(l_pcReopen, l_pcOpen);
  l_cNet.Arc(l_pcLevel, l_pcFlush, wxT("1"), 1, wxT("Reset Edge"));
  return l_cNet.Take();
}

// The shown labels of the net's description box in a column at the top left, each whole and
// below the one before, as a user would drag them once their texts are in (labels are drawn
// centred on their place, which needs their size from a canvas). The box goes with its name.
void StackMetadataLabels(KR_DS_Graph* p_pcGraph) {
  const double c_nLeft = 10, c_nGap = 4;
  KR_Graphic* l_pcBox = p_pcGraph->GetMetadataclass(wxT("General"))->GetElements()->front()
                            ->GetGraphics()->front();
  double l_nTop = 10;
  bool l_bName = true;
  for (KR_Graphic* l_pcLabel : *l_pcBox->GetGraphicChildren()) {
    if (!l_pcLabel->GetPrimitive() || !l_pcLabel->GetPrimitive()->IsShown()) continue;
    const double l_nX = c_nLeft + l_pcLabel->GetWidth() / 2, l_nY = l_nTop + l_pcLabel->GetHeight() / 2;
    if (l_bName)
      l_pcBox->Translate(l_nX - l_pcLabel->GetPosX(), l_nY - l_pcLabel->GetPosY());
    l_bName = false;
    l_pcLabel->SetPosXY(l_nX, l_nY);
    l_pcLabel->SetOffsetX(l_nX - l_pcBox->GetPosAttributesX());
    l_pcLabel->SetOffsetY(l_nY - l_pcBox->GetPosAttributesY());
    l_nTop += l_pcLabel->GetHeight() + c_nGap;
  }
}

// The rectangle a shown label is drawn in (centred on its place).
wxRect2DDouble LabelRect(KR_Graphic* p_pcLabel) {
  return wxRect2DDouble(p_pcLabel->GetPosX() - p_pcLabel->GetWidth() / 2,
                        p_pcLabel->GetPosY() - p_pcLabel->GetHeight() / 2, p_pcLabel->GetWidth(),
                        p_pcLabel->GetHeight());
}

// A node whose shown labels overlap (a timed transition's name, duration and interval) gets
// them one below the other under it, centred, as a user would drag them apart.
void StackOverlappingNodeLabels(KR_DS_Graph* p_pcGraph) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcNodeGraphic : *l_pcNode->GetGraphics()) {
        std::vector<KR_Graphic*> l_vShown;
        for (KR_Graphic* l_pcLabel : *l_pcNodeGraphic->GetGraphicChildren())
          if (l_pcLabel->GetPrimitive() && l_pcLabel->GetPrimitive()->IsShown() &&
              dynamic_cast<wxTextShape*>(l_pcLabel->GetPrimitive()))
            l_vShown.push_back(l_pcLabel);
        bool l_bOverlap = false;
        for (size_t l_n = 0; l_n < l_vShown.size(); ++l_n)
          for (size_t l_nOther = l_n + 1; l_nOther < l_vShown.size(); ++l_nOther)
            l_bOverlap = l_bOverlap || LabelRect(l_vShown[l_n]).Intersects(LabelRect(l_vShown[l_nOther]));
        if (!l_bOverlap) continue;
        double l_nTop = l_pcNodeGraphic->GetPosY() + l_pcNodeGraphic->GetHeight() / 2 + 2;
        for (KR_Graphic* l_pcLabel : l_vShown) {
          const double l_nX = l_pcNodeGraphic->GetPosAttributesX();
          const double l_nY = l_nTop + l_pcLabel->GetHeight() / 2;
          l_pcLabel->SetPosXY(l_nX, l_nY);
          l_pcLabel->SetOffsetX(0);
          l_pcLabel->SetOffsetY(l_nY - l_pcNodeGraphic->GetPosAttributesY());
          l_nTop += l_pcLabel->GetHeight();
        }
      }
}

// A user draws on a canvas, where labels that size their element have done so: the name in the
// net's description box makes the box as large as itself. A net built off the canvas is shown
// once, so that its file holds what the program saves after showing it.
void ShowOnce(KR_DS_Graph* p_pcGraph) {
  CanvasFixture l_cCanvas(1);
  p_pcGraph->ShowOnCanvas(l_cCanvas.Canvas(), true);
  StackMetadataLabels(p_pcGraph);
  StackOverlappingNodeLabels(p_pcGraph);
}

// The label of the place's attribute dragged to the offset from the place, as a user moves a
// label aside.
void MoveLabel(KR_DS_Graph* p_pcGraph, const wxString& p_sPlace, const wxString& p_sAttribute, double p_nX,
               double p_nY) {
  for (KR_DS_Node* l_pcNode : *p_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() != p_sPlace) continue;
    KR_Graphic* l_pcPlace = l_pcNode->GetGraphics()->front();
    KR_Graphic* l_pcLabel = l_pcNode->GetAttribute(p_sAttribute)->GetGraphics()->front();
    l_pcLabel->SetPosXY(l_pcPlace->GetPosX() + p_nX, l_pcPlace->GetPosY() + p_nY);
    l_pcLabel->SetOffsetX(p_nX);
    l_pcLabel->SetOffsetY(p_nY);
  }
}

std::vector<ExampleNet> ShownNets(std::vector<ExampleNet> p_vNets) {
  // Written as a save from a window writes them: shown once, ids squeezed.
  for (ExampleNet& l_rNet : p_vNets) {
    ShowOnce(l_rNet.m_pcGraph.get());
    // The print shop's first two markings grow to many lines in a game: they sit beside their
    // places, clear of the transitions below.
    if (l_rNet.m_sFile == "print_shop.colspn")
      for (const wxChar* l_pchPlace : {wxT("queue"), wxT("free")})
        MoveLabel(l_rNet.m_pcGraph.get(), l_pchPlace, wxT("MarkingList"), 50, -30);
    l_rNet.m_pcGraph->SqueezeIdAttributes();
  }
  return p_vNets;
}

std::vector<ExampleNet> BuildNets(KR_DS_Netclass* p_pcNetclass) {
  std::vector<ExampleNet> l_vNets;
  const wxString l_sClass = p_pcNetclass->GetName();
  if (l_sClass == KR_DS_EXTPN_CLASS)
    l_vNets.push_back({"archived_requests.xpn", ArchivedRequests(p_pcNetclass)});
  if (l_sClass == KR_DS_TIMEPN_CLASS)
    l_vNets.push_back({"traffic_light.tpn", TrafficLight(p_pcNetclass)});
  if (l_sClass == KR_DS_MODULOPN_CLASS)
    l_vNets.push_back({"counter_modulo_three.mpn", CounterModuloThree(p_pcNetclass)});
  if (l_sClass == KR_DS_MUSICPN_CLASS)
    l_vNets.push_back({"three_notes.krm", ThreeNotes(p_pcNetclass)});
  if (l_sClass == KR_DS_CONTINUOUSPED_CLASS)
    l_vNets.push_back({"enzyme_reaction.cpn", EnzymeReaction(p_pcNetclass)});
  if (l_sClass == KR_DS_HYBRIDPN_CLASS)
    l_vNets.push_back({"tank_with_valve.hpn", TankWithValve(p_pcNetclass)});
  if (l_sClass == KR_DS_SPN_CLASS)
    l_vNets.push_back({"epidemic_vaccination.spn", EpidemicWithVaccination(p_pcNetclass)});
  for (ExampleNet& l_rNet : BuildColouredExampleNets(p_pcNetclass)) l_vNets.push_back(std::move(l_rNet));
  for (ExampleNet& l_rNet : BuildDiagramExampleNets(p_pcNetclass)) l_vNets.push_back(std::move(l_rNet));
  if (l_sClass != KR_DS_PN_CLASS) return l_vNets;
  l_vNets.push_back({"mutual_exclusion.pn", MutualExclusion(p_pcNetclass)});
  l_vNets.push_back({"producer_consumer.pn", ProducerConsumer(p_pcNetclass)});
  l_vNets.push_back({"dining_philosophers.pn", DiningPhilosophers(p_pcNetclass)});
  l_vNets.push_back({"refined_consumer.pn", RefinedConsumer(p_pcNetclass)});
  return l_vNets;
}

}  // namespace

std::vector<ExampleNet> BuildExampleNets(KR_DS_Netclass* p_pcNetclass) {
  return ShownNets(BuildNets(p_pcNetclass));
}

}  // namespace ds_test
