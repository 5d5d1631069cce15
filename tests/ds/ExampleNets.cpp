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

  // A node of the class at x, y (its labels move with it).
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName, double p_nX, double p_nY,
                   const wxString& p_sMarking = wxEmptyString) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    if (!p_sMarking.IsEmpty())
      l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(p_sMarking, false);
    KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
    l_pcGraphic->Translate(p_nX - l_pcGraphic->GetPosX(), p_nY - l_pcGraphic->GetPosY());
    return l_pcNode;
  }

  // An arc drawn straight from the source node to the target node; its labels stand at their
  // offsets from the arc's middle.
  KR_DS_Edge* Arc(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                  const wxString& p_sMultiplicity = wxT("1")) {
    KR_Graphic* l_pcFrom = p_pcSource->GetGraphics()->front();
    KR_Graphic* l_pcTo = p_pcTarget->GetGraphics()->front();
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, l_pcFrom, l_pcTo);
    l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(p_sMultiplicity, false);
    auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front());
    wxRealPointList l_lPoints;
    l_lPoints.DeleteContents(true);
    l_lPoints.Append(new wxRealPoint(l_pcFrom->GetPosX(), l_pcFrom->GetPosY()));
    l_lPoints.Append(new wxRealPoint(l_pcTo->GetPosX(), l_pcTo->GetPosY()));
    l_pcLine->SetControlPoints(&l_lPoints, 0);
    for (KR_Graphic* l_pcLabel : *l_pcLine->GetGraphicChildren())
      l_pcLabel->SetPosXY(l_pcLine->GetPosAttributesX() + l_pcLabel->GetOffsetX(),
                          l_pcLine->GetPosAttributesY() + l_pcLabel->GetOffsetY());
    return l_pcEdge;
  }

  std::unique_ptr<KR_DS_Graph> Take() { return std::move(m_pcGraph); }

 private:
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

// A producer fills a buffer of three slots two items at a time; a consumer takes one at a
// time.
std::unique_ptr<KR_DS_Graph> ProducerConsumer(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Producer and consumer"),
                    wxT("A producer puts two items at a time into a buffer of three free slots; "
                        "a consumer takes them out one by one."));
  KR_DS_Node* l_pcReady = l_cNet.Node(wxT("Place"), wxT("ready"), 80, 80, wxT("1"));
  KR_DS_Node* l_pcProduce = l_cNet.Node(wxT("Transition"), wxT("produce"), 80, 180);
  KR_DS_Node* l_pcMade = l_cNet.Node(wxT("Place"), wxT("made"), 80, 280);
  KR_DS_Node* l_pcDeliver = l_cNet.Node(wxT("Transition"), wxT("deliver"), 200, 180);
  KR_DS_Node* l_pcBuffer = l_cNet.Node(wxT("Place"), wxT("buffer"), 320, 180);
  KR_DS_Node* l_pcFree = l_cNet.Node(wxT("Place"), wxT("free"), 200, 60, wxT("3"));
  KR_DS_Node* l_pcConsume = l_cNet.Node(wxT("Transition"), wxT("consume"), 440, 180);
  KR_DS_Node* l_pcUsed = l_cNet.Node(wxT("Place"), wxT("consumed"), 560, 180);
  l_cNet.Arc(l_pcReady, l_pcProduce);
  l_cNet.Arc(l_pcProduce, l_pcMade);
  l_cNet.Arc(l_pcMade, l_pcDeliver);
  l_cNet.Arc(l_pcDeliver, l_pcReady);
  l_cNet.Arc(l_pcFree, l_pcDeliver, wxT("2"));
  l_cNet.Arc(l_pcDeliver, l_pcBuffer, wxT("2"));
  l_cNet.Arc(l_pcBuffer, l_pcConsume);
  l_cNet.Arc(l_pcConsume, l_pcFree);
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

}  // namespace

std::vector<ExampleNet> BuildExampleNets(KR_DS_Netclass* p_pcNetclass) {
  std::vector<ExampleNet> l_vNets;
  l_vNets.push_back({"mutual_exclusion.pn", MutualExclusion(p_pcNetclass)});
  l_vNets.push_back({"producer_consumer.pn", ProducerConsumer(p_pcNetclass)});
  l_vNets.push_back({"dining_philosophers.pn", DiningPhilosophers(p_pcNetclass)});
  return l_vNets;
}

}  // namespace ds_test
