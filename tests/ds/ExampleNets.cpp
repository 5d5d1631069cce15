#include "ExampleNets.h"

#include <wx/gdicmn.h>

#include <cmath>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Edge.h"
#include "ogl/ogl.h"

namespace ds_test {
namespace {

// Draws one net: named nodes at their places, arcs between them.
class NetDrawing {
 public:
  NetDrawing(KR_DS_Netclass* p_pcNetclass, const wxString& p_sName, const wxString& p_sText)
      : m_pcGraph(std::make_unique<KR_DS_Graph>(p_pcNetclass)) {
    KR_DS_Metadata* l_pcGeneral =
        m_pcGraph->GetMetadataclass(wxT("General"))->GetElements()->front();
    l_pcGeneral->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    // A fixed creation time keeps the files the same each time they are made.
    l_pcGeneral->GetAttribute(wxT("Created"))->SetValueString(wxT("2026-12-16 12:00:00"), false);
    l_pcGeneral->GetAttribute(wxT("Authors"))->SetValueString(wxT("Korvel examples"), false);
    l_pcGeneral->GetAttribute(wxT("Description"))->SetValueString(p_sText, false);
  }

  // A node of the class at x, y of the net (its labels move with it).
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName, double p_nX, double p_nY,
                   const wxString& p_sMarking = wxEmptyString, unsigned p_nNet = 1) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(p_nNet);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    if (!p_sMarking.IsEmpty())
      l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(p_sMarking, false);
    MoveTo(l_pcNode->GetGraphics()->front(), p_nX, p_nY);
    return l_pcNode;
  }

  // An arc drawn straight from the source node to the target node in the net; its labels
  // stand at their offsets from the arc's middle. An arc to or from a coarse node is drawn
  // inside its subnet too, from (to) a new inner node.
  KR_DS_Edge* Arc(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                  const wxString& p_sMultiplicity = wxT("1"), unsigned p_nNet = 1) {
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))
                               ->NewElement(p_nNet, p_pcSource->GetGraphicInSubnet(p_nNet),
                                            p_pcTarget->GetGraphicInSubnet(p_nNet));
    l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(p_sMultiplicity, false);
    Straighten(l_pcEdge);
    return l_pcEdge;
  }

  // Names the node and moves its graphic in the net; arcs that end there follow.
  void Place(KR_DS_Node* p_pcNode, unsigned p_nNet, double p_nX, double p_nY,
             const wxString& p_sName = wxEmptyString) {
    if (!p_sName.IsEmpty()) p_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    MoveTo(p_pcNode->GetGraphicInSubnet(p_nNet), p_nX, p_nY);
    for (KR_DS_Edge* l_pcEdge : *m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements())
      if (l_pcEdge->GetSource() == p_pcNode || l_pcEdge->GetTarget() == p_pcNode)
        Straighten(l_pcEdge);
  }

  std::unique_ptr<KR_DS_Graph> Take() { return std::move(m_pcGraph); }

 private:
  static void MoveTo(KR_Graphic* p_pcGraphic, double p_nX, double p_nY) {
    p_pcGraphic->Translate(p_nX - p_pcGraphic->GetPosX(), p_nY - p_pcGraphic->GetPosY());
  }

  // Every graphic of the edge runs straight between its two ends.
  static void Straighten(KR_DS_Edge* p_pcEdge) {
    for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
      auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcGraphic);
      KR_Graphic* l_pcFrom = l_pcLine->GetSource();
      KR_Graphic* l_pcTo = l_pcLine->GetTarget();
      wxRealPointList l_lPoints;
      l_lPoints.DeleteContents(true);
      l_lPoints.Append(new wxRealPoint(l_pcFrom->GetPosX(), l_pcFrom->GetPosY()));
      l_lPoints.Append(new wxRealPoint(l_pcTo->GetPosX(), l_pcTo->GetPosY()));
      l_pcLine->SetControlPoints(&l_lPoints, 0);
      for (KR_Graphic* l_pcLabel : *l_pcLine->GetGraphicChildren())
        l_pcLabel->SetPosXY(l_pcLine->GetPosAttributesX() + l_pcLabel->GetOffsetX(),
                            l_pcLine->GetPosAttributesY() + l_pcLabel->GetOffsetY());
    }
  }

  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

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

}  // namespace

std::vector<ExampleNet> BuildExampleNets(KR_DS_Netclass* p_pcNetclass) {
  std::vector<ExampleNet> l_vNets;
  l_vNets.push_back({"mutual_exclusion.pn", MutualExclusion(p_pcNetclass)});
  l_vNets.push_back({"producer_consumer.pn", ProducerConsumer(p_pcNetclass)});
  l_vNets.push_back({"dining_philosophers.pn", DiningPhilosophers(p_pcNetclass)});
  l_vNets.push_back({"refined_consumer.pn", RefinedConsumer(p_pcNetclass)});
  return l_vNets;
}

}  // namespace ds_test
