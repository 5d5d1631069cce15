// Automatic layout through the running program: a 50-node net placed by each algorithm, the
// edges kept on their nodes, nets without arcs left alone, and the dialog's choices.
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/radiobox.h>

#include <fstream>
#include <map>
#include <sstream>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/layout/KR_LayoutGraphviz.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// A Petri net of 25 places and 25 transitions on one spot: a ring through all of them and a
// chord from every place to a transition further on (75 arcs). With p_bArcs false the nodes
// stand alone.
std::string RingNet(bool p_bArcs) {
  std::ostringstream l_s;
  int l_nId = 1000;
  l_s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel version=\"2\" revision=\"1.21\">\n"
      << "<netclass name=\"Petri Net\"/>\n<nodeclasses count=\"2\">\n";
  // Ids go in steps of ten so that a node and its parts never collide: the node itself, then +1
  // for its Name attribute, +2 for the label's graphic and +3 for the node's own graphic. Place 4
  // is 10040, its label graphic 10042 and its graphic 10043. The arcs below rely on the +3.
  auto l_fNodes = [&](const char* p_sClass, char p_cPrefix, int p_nBase) {
    l_s << "<nodeclass count=\"25\" name=\"" << p_sClass << "\">\n";
    for (int l_n = 0; l_n < 25; ++l_n) {
      int l_nNode = p_nBase + 10 * l_n;
      // The start positions span only 4 by 2 units, far less than the 20 x 20 nodes: node 7 lies
      // at (102, 101), and place 7 and transition 7 share that spot. Nodes that a layout failed to
      // move would therefore overlap.
      double l_nX = 100 + (l_n % 5), l_nY = 100 + (l_n % 3);
      l_s << "<node id=\"" << l_nNode << "\" net=\"1\">"
          << "<attribute name=\"Name\" id=\"" << l_nNode + 1 << "\" net=\"1\"><![CDATA["
          << p_cPrefix << l_n << "]]><graphics count=\"1\"><graphic xoff=\"25.00\" yoff=\"20.00\" x=\""
          << l_nX + 25 << "\" y=\"" << l_nY + 20 << "\" id=\"" << l_nNode + 2
          << "\" net=\"1\" show=\"1\" grparent=\"" << l_nNode + 3
          << "\" state=\"1\"/></graphics></attribute>"
          << "<graphics count=\"1\"><graphic x=\"" << l_nX << "\" y=\"" << l_nY << "\" id=\""
          << l_nNode + 3 << "\" net=\"1\" show=\"1\" w=\"20.00\" h=\"20.00\" state=\"1\"/>"
          << "</graphics></node>\n";
    }
    l_s << "</nodeclass>\n";
  };
  l_fNodes("Place", 'p', 10000);
  l_fNodes("Transition", 't', 20000);
  l_s << "</nodeclasses>\n";
  std::vector<std::pair<int, int>> l_vArcs;
  if (p_bArcs)
    for (int l_n = 0; l_n < 25; ++l_n) {
      l_vArcs.push_back({10000 + 10 * l_n, 20000 + 10 * l_n});
      // The modulo closes the ring: transition 24 leads back to place 0.
      l_vArcs.push_back({20000 + 10 * l_n, 10000 + 10 * ((l_n + 1) % 25)});
      // The chord of place 0 ends at transition 3, that of place 5 at (35 + 3) % 25 = 13. Place 12
      // gets 87 % 25 = 12, the transition it already feeds in the ring, so the net also holds one
      // pair of parallel arcs.
      l_vArcs.push_back({10000 + 10 * l_n, 20000 + 10 * ((l_n * 7 + 3) % 25)});
    }
  // Without arcs the edge class is still written, with a count of 0 and no elements.
  l_s << "<edgeclasses count=\"1\"><edgeclass count=\"" << l_vArcs.size() << "\" name=\"Edge\">\n";
  // Edge ids start above the highest node id, 20243, and use the same stride of ten.
  l_nId = 30000;
  for (auto [l_nSource, l_nTarget] : l_vArcs) {
    // An edge names its ends twice: the element by node id and the graphic by the ids of the node
    // graphics, hence the + 3. Both points of the course start at (100, 100), whatever the places
    // of the two nodes.
    l_s << "<edge source=\"" << l_nSource << "\" target=\"" << l_nTarget << "\" id=\"" << l_nId
        << "\" net=\"1\"><attribute name=\"Multiplicity\" id=\"" << l_nId + 1
        << "\" net=\"1\"><![CDATA[1]]><graphics count=\"1\"><graphic xoff=\"20.00\" x=\"120\" y=\"100\" id=\""
        << l_nId + 2 << "\" net=\"1\" show=\"1\" grparent=\"" << l_nId + 3
        << "\" state=\"1\"/></graphics></attribute><graphics count=\"1\"><graphic id=\"" << l_nId + 3
        << "\" net=\"1\" source=\"" << l_nSource + 3 << "\" target=\"" << l_nTarget + 3
        << "\" state=\"1\" show=\"1\" edge_designtype=\"3\"><points count=\"2\">"
        << "<point x=\"100\" y=\"100\"/><point x=\"100\" y=\"100\"/></points></graphic></graphics></edge>\n";
    l_nId += 10;
  }
  l_s << "</edgeclass></edgeclasses>\n</Korvel>\n";
  return l_s.str();
}

// A snapshot of positions and courses, keyed by the id of the graphic, not of the net element. It
// holds plain copies, so a later layout or undo does not change it, and two snapshots can be
// compared with == down to the last bit.
struct Arrangement {
  std::map<int64_t, std::pair<double, double>> nodes;
  std::map<int64_t, std::vector<std::pair<double, double>>> edges;
};

// The graphics of that kind of every element of the classes.
template <class GRAPHIC, class CLASSES>
std::vector<GRAPHIC*> GraphicsOf(CLASSES* p_plClasses) {
  // Only GRAPHIC has to be named by the caller; CLASSES is deduced from the argument, which lets
  // one body serve node and edge classes. Graphics of another kind fail the cast and are left out.
  std::vector<GRAPHIC*> l_v;
  for (auto* l_pcClass : *p_plClasses)
    for (auto* l_pcElement : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcElement->GetGraphics())
        if (auto* l_pcOfKind = dynamic_cast<GRAPHIC*>(l_pcGraphic)) l_v.push_back(l_pcOfKind);
  return l_v;
}

// The result is not limited to one net number, so a test that cares about a single subnet has to
// filter it.
std::vector<KR_GR_Node*> NodeGraphics(KR_DS_Graph* p_pcGraph) {
  return GraphicsOf<KR_GR_Node>(p_pcGraph->GetNodeclasses());
}

std::vector<KR_GR_Edge*> EdgeGraphics(KR_DS_Graph* p_pcGraph) {
  return GraphicsOf<KR_GR_Edge>(p_pcGraph->GetEdgeclasses());
}

Arrangement Take(KR_DS_Graph* p_pcGraph) {
  Arrangement l_c;
  for (KR_GR_Node* l_pcNode : NodeGraphics(p_pcGraph))
    l_c.nodes[l_pcNode->GetId()] = {l_pcNode->GetPosX(), l_pcNode->GetPosY()};
  for (KR_GR_Edge* l_pcEdge : EdgeGraphics(p_pcGraph)) {
    // The lookup creates the entry before the shape is checked. An edge without a line or control
    // points thus stays in the snapshot with an empty course instead of vanishing from it.
    auto& l_vPoints = l_c.edges[l_pcEdge->GetId()];
    auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcEdge->GetPrimitive());
    if (!l_pcLine || !l_pcLine->GetLineControlPoints()) continue;
    for (auto l_node = l_pcLine->GetLineControlPoints()->GetFirst(); l_node; l_node = l_node->GetNext())
      l_vPoints.push_back({l_node->GetData()->x, l_node->GetData()->y});
  }
  return l_c;
}

class LayoutTest : public DocumentTest {
 protected:
  KR_MDI_Doc* OpenNet(bool p_bArcs) {
    std::string l_sPath = m_cDir.file(p_bArcs ? "ring.pn" : "loose.pn");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the program opens the file.
    std::ofstream(l_sPath) << RingNet(p_bArcs);
    // ASSERT macros need a function returning void, so this helper only records the failure and
    // returns null when no document opened. Callers must check the pointer before using it.
    EXPECT_TRUE(Start({l_sPath}));
    return Docs().empty() ? nullptr : Docs().at(0);
  }
};

}  // namespace

TEST_F(LayoutTest, EachAlgorithmSeparatesTheNodesKeepsEdgesAttachedAndArrangesDifferently) {
  KR_MDI_Doc* l_pcDoc = OpenNet(true);
  ASSERT_NE(l_pcDoc, nullptr);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  // 25 places plus 25 transitions, and three arcs for each of the 25 steps. A net read only in
  // part would make the checks below meaningless.
  ASSERT_EQ(NodeGraphics(l_pcGraph).size(), 50u);
  ASSERT_EQ(EdgeGraphics(l_pcGraph).size(), 75u);

  std::map<std::string, Arrangement> l_mResults;
  // The algorithms run one after the other on the same graph, so the second and third start from
  // the places the one before has left.
  for (const char* l_sAlgorithm : {"FMMM", "Sugiyama", "Planarization"}) {
    SCOPED_TRACE(l_sAlgorithm);
    KR_LayoutGraphviz l_cLayout;
    ASSERT_TRUE(l_cLayout.LayoutNet(l_pcGraph, 1, wxString(l_sAlgorithm)));
    Arrangement l_cResult = Take(l_pcGraph);
    l_mResults[l_sAlgorithm] = l_cResult;

    // No two 20 x 20 nodes overlap.
    std::vector<std::pair<double, double>> l_vPos;
    // The map is ordered by id, so the numbers in a failure message are positions in that order
    // and not ids.
    for (auto& [l_nId, l_cPos] : l_cResult.nodes) l_vPos.push_back(l_cPos);
    for (size_t l_nA = 0; l_nA < l_vPos.size(); ++l_nA)
      for (size_t l_nB = l_nA + 1; l_nB < l_vPos.size(); ++l_nB)
        EXPECT_TRUE(std::fabs(l_vPos[l_nA].first - l_vPos[l_nB].first) >= 20.0 - 1e-6 ||
                    std::fabs(l_vPos[l_nA].second - l_vPos[l_nB].second) >= 20.0 - 1e-6)
            << "nodes " << l_nA << " and " << l_nB << " overlap";

    // Every edge runs from its source's centre to its target's.
    bool l_bAnyBend = false;
    for (KR_GR_Edge* l_pcEdge : EdgeGraphics(l_pcGraph)) {
      const auto& l_vPoints = l_cResult.edges[l_pcEdge->GetId()];
      // This has to be an ASSERT, because front() and back() on an empty course would be
      // undefined.
      ASSERT_GE(l_vPoints.size(), 2u);
      // The edge's source is a node graphic, so its id is a key of the snapshot. The comparison is
      // exact: an end that is off by a fraction fails.
      EXPECT_EQ(l_vPoints.front(), l_cResult.nodes[l_pcEdge->GetSource()->GetId()]);
      EXPECT_EQ(l_vPoints.back(), l_cResult.nodes[l_pcEdge->GetTarget()->GetId()]);
      // Two points make a straight arc; a third one is a bend.
      l_bAnyBend = l_bAnyBend || l_vPoints.size() > 2;
    }
    // The energy-based layout draws straight arcs; the layered ones route around layers.
    EXPECT_EQ(l_bAnyBend, std::string(l_sAlgorithm) != "FMMM");

    // Node labels keep their offsets from their node.
    for (KR_GR_Node* l_pcNode : NodeGraphics(l_pcGraph))
      for (KR_DS_Attribute* l_pcAttr : *l_pcNode->GetParent()->GetAttributes())
        for (KR_Graphic* l_pcLabel : *l_pcAttr->GetGraphics()) {
          // A label's place is absolute, so it must be moved along with its node. If only the node
          // moved, the label's position would no longer be the node's position plus the offset.
          EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), l_pcNode->GetPosX() + l_pcLabel->GetOffsetX());
          EXPECT_DOUBLE_EQ(l_pcLabel->GetPosY(), l_pcNode->GetPosY() + l_pcLabel->GetOffsetY());
        }
  }
  // Each algorithm must leave its own mark. If a name were ignored and one engine served them all,
  // these comparisons would be the ones to notice.
  EXPECT_NE(l_mResults["FMMM"].nodes, l_mResults["Sugiyama"].nodes);
  EXPECT_NE(l_mResults["FMMM"].nodes, l_mResults["Planarization"].nodes);
  EXPECT_NE(l_mResults["Sugiyama"].nodes, l_mResults["Planarization"].nodes);
  EXPECT_NE(l_mResults["Sugiyama"].edges, l_mResults["Planarization"].edges);
}

TEST_F(LayoutTest, NetWithoutArcsAndUnknownAlgorithmLeaveEverythingInPlace) {
  KR_MDI_Doc* l_pcDoc = OpenNet(false);
  ASSERT_NE(l_pcDoc, nullptr);
  // The nodes lie on top of each other here, so a layout that did act would be bound to change
  // this snapshot.
  Arrangement l_cBefore = Take(l_pcDoc->GetGraph());
  for (const char* l_sAlgorithm : {"FMMM", "Sugiyama", "Planarization"}) {
    SCOPED_TRACE(l_sAlgorithm);
    KR_LayoutGraphviz l_cLayout;
    // Having no arcs counts as success, not as an error: the call returns true although no node
    // moves.
    EXPECT_TRUE(l_cLayout.LayoutNet(l_pcDoc->GetGraph(), 1, wxString(l_sAlgorithm)));
    EXPECT_EQ(Take(l_pcDoc->GetGraph()).nodes, l_cBefore.nodes);
  }
  KR_LayoutGraphviz l_cLayout;
  // A name that is not known is refused with false and a reason in GetLastError(), which sets it
  // apart from the quiet success above.
  EXPECT_FALSE(l_cLayout.LayoutNet(l_pcDoc->GetGraph(), 1, wxT("Circular")));
  EXPECT_FALSE(l_cLayout.GetLastError().IsEmpty());
}

TEST_F(LayoutTest, DialogOffersTheAlgorithmsAndLaysOutTheChosenOne) {
  KR_MDI_Doc* l_pcDoc = OpenNet(true);
  ASSERT_NE(l_pcDoc, nullptr);
  // The dialog is built but never shown; the test works its controls directly and calls
  // RunLayout() itself.
  KR_DLG_LayoutProperties l_cDialog(nullptr, l_pcDoc, wxT("Layout Properties"));
  EXPECT_EQ(l_cDialog.GetTitle(), wxT("Layout Properties"));
  ASSERT_EQ(l_cDialog.GetLayoutChoice()->GetCount(), 3u);
  EXPECT_EQ(l_cDialog.GetLayoutChoice()->GetString(0), wxT("FMMM"));
  EXPECT_EQ(l_cDialog.GetLayoutChoice()->GetString(1), wxT("Planarization"));
  EXPECT_EQ(l_cDialog.GetLayoutChoice()->GetString(2), wxT("Sugiyama"));
  EXPECT_EQ(l_cDialog.GetLayout(), wxT("FMMM"));
  EXPECT_EQ(l_cDialog.GetViewBox()->GetLabel(), wxT("Choose View"));
  EXPECT_EQ(l_cDialog.GetViewBox()->GetString(0), wxT("layout only current view"));
  EXPECT_EQ(l_cDialog.GetViewBox()->GetString(1), wxT("layout all views"));
  // False stands for the first entry, the current view only.
  EXPECT_FALSE(l_cDialog.GetView());

  Arrangement l_cBefore = Take(l_pcDoc->GetGraph());
  l_cDialog.GetLayoutChoice()->SetStringSelection(wxT("Sugiyama"));
  ASSERT_TRUE(l_cDialog.RunLayout());
  Arrangement l_cAfter = Take(l_pcDoc->GetGraph());
  EXPECT_NE(l_cAfter.nodes, l_cBefore.nodes);
  EXPECT_TRUE(l_pcDoc->IsModified());

  // The whole layout is one undo step, and redo puts the layout back.
  wxCommandProcessor* l_pcProcessor = l_pcDoc->GetCommandProcessor();
  ASSERT_TRUE(l_pcProcessor->Undo());
  Arrangement l_cUndone = Take(l_pcDoc->GetGraph());
  EXPECT_EQ(l_cUndone.nodes, l_cBefore.nodes);
  // The courses are straight again; their ends follow the nodes back.
  for (auto& [l_nId, l_vPoints] : l_cUndone.edges) {
    SCOPED_TRACE(l_nId);
    // Only the number of points is compared. The file puts both ends of an arc at (100, 100),
    // while the undone ends sit on their nodes, so the coordinates need not match.
    EXPECT_EQ(l_vPoints.size(), l_cBefore.edges[l_nId].size());
  }
  ASSERT_TRUE(l_pcProcessor->Redo());
  EXPECT_EQ(Take(l_pcDoc->GetGraph()).nodes, l_cAfter.nodes);
  // Redo has to bring back the bends as well as the places.
  EXPECT_EQ(Take(l_pcDoc->GetGraph()).edges, l_cAfter.edges);
  EXPECT_FALSE(l_pcProcessor->CanRedo());

  // The engine is deterministic: the same choice gives the same places.
  KR_LayoutGraphviz l_cSame;
  // This run starts from the finished layout and not from the crowded places of the file, so equal
  // results also show that the start positions have no influence.
  ASSERT_TRUE(l_cSame.LayoutNet(l_pcDoc->GetGraph(), 1, wxT("Sugiyama")));
  EXPECT_EQ(Take(l_pcDoc->GetGraph()).nodes, l_cAfter.nodes);
}

TEST_F(LayoutTest, LayoutCommandOfTheViewShowsTheDialogAndCancelChangesNothing) {
  KR_MDI_Doc* l_pcDoc = OpenNet(true);
  ASSERT_NE(l_pcDoc, nullptr);
  Arrangement l_cBefore = Take(l_pcDoc->GetGraph());
  // Empties the record of shown dialogs, so that the count below covers this command alone.
  korvel_test::TakeShownDialogs();
  // The answer must be queued first, since the dialog opens while the event is being processed.
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  wxCommandEvent l_cEvent(wxEVT_MENU, KR_ID_LAYOUT);
  ASSERT_TRUE(l_pcDoc->GetFirstView()->ProcessEvent(l_cEvent));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Layout Properties");
  EXPECT_EQ(Take(l_pcDoc->GetGraph()).nodes, l_cBefore.nodes);
  // A cancelled dialog may not leave an empty step behind in the undo history.
  EXPECT_FALSE(l_pcDoc->GetCommandProcessor()->CanUndo());
}

TEST_F(LayoutTest, AllViewsLaysOutTheTopNetAndEverySubnetEachOnItsOwn) {
  ASSERT_TRUE(Start({CopyExample("refined_consumer.pn")}));
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  ASSERT_NE(l_pcGraph->GetCoarseNode(2), nullptr);
  // Returns a fresh copy of the places of one net on each call, so the results taken before and
  // after a layout are independent.
  auto l_fNetOf = [&](unsigned p_nNet) {
    std::map<int64_t, std::pair<double, double>> l_m;
    for (KR_GR_Node* l_pcNode : NodeGraphics(l_pcGraph))
      if (l_pcNode->GetNetnumber() == p_nNet)
        l_m[l_pcNode->GetId()] = {l_pcNode->GetPosX(), l_pcNode->GetPosY()};
    return l_m;
  };
  auto l_mTop = l_fNetOf(1), l_mSub = l_fNetOf(2);
  // With an empty subnet the check that it stays put would hold without proving anything.
  ASSERT_FALSE(l_mSub.empty());

  KR_DLG_LayoutProperties l_cDialog(nullptr, l_pcDoc, wxT("Layout Properties"));
  l_cDialog.GetLayoutChoice()->SetStringSelection(wxT("Sugiyama"));
  ASSERT_TRUE(l_cDialog.RunLayout());
  EXPECT_EQ(l_fNetOf(2), l_mSub) << "only the current view's net moves";
  EXPECT_NE(l_fNetOf(1), l_mTop);

  // Entry 1 is "layout all views"; the chosen algorithm stays Sugiyama from the first run.
  l_cDialog.GetViewBox()->SetSelection(1);
  ASSERT_TRUE(l_cDialog.GetView());
  ASSERT_TRUE(l_cDialog.RunLayout());
  auto l_mSubAfter = l_fNetOf(2);
  EXPECT_NE(l_mSubAfter, l_mSub);
  // Each net starts at the margin on its own, not beside the other.
  double l_nMinX = 1e9;
  for (auto& [l_nId, l_cPos] : l_mSubAfter) l_nMinX = std::min(l_nMinX, l_cPos.first);
  // Had the subnet been set to the right of the top net, its leftmost node would lie beyond that
  // net's width instead of near the margin.
  EXPECT_LT(l_nMinX, 2 * KR_LayoutGraphviz::s_nMargin);
}
