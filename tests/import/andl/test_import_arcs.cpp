// Every arc of an imported text is kept or named: a place/transition text whose conditions and
// updates ask for read, inhibitor, equal or reset arcs becomes a net of the extended class, and
// an arc no class of the text's kind holds is named in the box "Arcs left out". The imported
// net's reachable markings are compared with the file's, enumerated here from the text as the
// library reads it.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "NetDump.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "zelk/andl/Net.h"
#include "zelk/candl/CandlWriter.h"

using namespace zelkmc::andl;

namespace {

// One transition as a token game sees it, place by place: what it takes and gives, the tests
// of its read, inhibitor and equal arcs, and whether it empties the place first.
struct Step {
  std::map<std::string, long> m_mTake, m_mGive, m_mAtLeast, m_mBelow, m_mExactly;
  std::set<std::string> m_setEmpties;
};

struct Game {
  std::vector<std::string> m_vPlaces;
  std::vector<long> m_vStart;
  std::vector<Step> m_vSteps;
};

// The markings reachable from the start, at most p_nCap of them (more means the game grows on).
std::set<std::vector<long>> Reachable(const Game& p_rGame, size_t p_nCap = 200) {
  std::set<std::vector<long>> l_setSeen = {p_rGame.m_vStart};
  std::vector<std::vector<long>> l_vOpen = {p_rGame.m_vStart};
  const auto l_fAt = [&p_rGame](const std::string& p_sPlace) {
    return size_t(std::find(p_rGame.m_vPlaces.begin(), p_rGame.m_vPlaces.end(), p_sPlace) - p_rGame.m_vPlaces.begin());
  };
  while (!l_vOpen.empty() && l_setSeen.size() < p_nCap) {
    const std::vector<long> l_vMarking = l_vOpen.back();
    l_vOpen.pop_back();
    for (const Step& l_rStep : p_rGame.m_vSteps) {
      bool l_bEnabled = true;
      for (const auto& l_r : l_rStep.m_mTake) l_bEnabled &= l_vMarking[l_fAt(l_r.first)] >= l_r.second;
      for (const auto& l_r : l_rStep.m_mAtLeast) l_bEnabled &= l_vMarking[l_fAt(l_r.first)] >= l_r.second;
      for (const auto& l_r : l_rStep.m_mBelow) l_bEnabled &= l_vMarking[l_fAt(l_r.first)] < l_r.second;
      for (const auto& l_r : l_rStep.m_mExactly) l_bEnabled &= l_vMarking[l_fAt(l_r.first)] == l_r.second;
      if (!l_bEnabled) continue;
      std::vector<long> l_vNext = l_vMarking;
      for (const auto& l_r : l_rStep.m_mTake) l_vNext[l_fAt(l_r.first)] -= l_r.second;
      for (const std::string& l_sPlace : l_rStep.m_setEmpties) l_vNext[l_fAt(l_sPlace)] = 0;
      for (const auto& l_r : l_rStep.m_mGive) l_vNext[l_fAt(l_r.first)] += l_r.second;
      if (l_setSeen.insert(l_vNext).second) l_vOpen.push_back(l_vNext);
    }
  }
  return l_setSeen;
}

// The game of the text: a condition tests, "-" takes (and needs what it takes), "+" gives and
// "=" sets the place.
Game GameOfText(const Net& p_rNet) {
  Game l_cGame;
  std::map<std::string, long> l_mStart;
  for (const auto& l_pcPlace : *p_rNet.places_) l_mStart[l_pcPlace->name_] = std::stol(l_pcPlace->marking_);
  for (const auto& l_rEntry : l_mStart) {
    l_cGame.m_vPlaces.push_back(l_rEntry.first);
    l_cGame.m_vStart.push_back(l_rEntry.second);
  }
  for (const auto& l_pcTransition : *p_rNet.transitions_) {
    Step l_cStep;
    for (const auto& l_pcCondition : l_pcTransition->conditions_ ? *l_pcTransition->conditions_ : List<Condition>()) {
      const std::string& l_sPlace = l_pcCondition->place_;
      if (l_pcCondition->type_ == COND_BARE) continue;
      const long l_nValue = std::stol(l_pcCondition->value_);
      if (l_pcCondition->type_ == COND_GREATER_EQUAL) l_cStep.m_mAtLeast[l_sPlace] = l_nValue;
      if (l_pcCondition->type_ == COND_LESS) l_cStep.m_mBelow[l_sPlace] = l_nValue;
      if (l_pcCondition->type_ == COND_EQUAL) l_cStep.m_mExactly[l_sPlace] = l_nValue;
    }
    for (const auto& l_pcUpdate : l_pcTransition->updates_ ? *l_pcTransition->updates_ : List<Update>()) {
      const std::string& l_sPlace = l_pcUpdate->place_;
      const long l_nValue = std::stol(l_pcUpdate->value_);
      if (l_pcUpdate->type_ == UPD_DECREASE) l_cStep.m_mTake[l_sPlace] = l_nValue;
      if (l_pcUpdate->type_ == UPD_INCREASE) l_cStep.m_mGive[l_sPlace] = l_nValue;
      if (l_pcUpdate->type_ == UPD_ASSIGN) {
        l_cStep.m_setEmpties.insert(l_sPlace);
        l_cStep.m_mGive[l_sPlace] = l_nValue;
      }
    }
    l_cGame.m_vSteps.push_back(l_cStep);
  }
  return l_cGame;
}

class ImportArcs : public ImportTest {
 protected:
  // The texts of the boxes "Arcs left out" shown since the last call (other boxes are dropped).
  static std::vector<std::string> BoxesLeftOut() {
    std::vector<std::string> l_vBoxes;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Arcs left out") l_vBoxes.push_back(l_rShown.message);
    return l_vBoxes;
  }
  // The game of the imported net, from its edges alone.
  static Game GameOfNet(KR_DS_Graph* p_pcGraph) {
    Game l_cGame;
    std::map<std::string, long> l_mStart;
    std::map<KR_DS_Node*, Step> l_mSteps;
    for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        if (l_pcClass->GetName() == wxT("Place")) l_mStart[Text(l_pcNode, "Name")] = std::stol(Text(l_pcNode, "Marking"));
        if (l_pcClass->GetName() == wxT("Transition")) l_mSteps[l_pcNode];
      }
    for (const auto& l_rEntry : l_mStart) {
      l_cGame.m_vPlaces.push_back(l_rEntry.first);
      l_cGame.m_vStart.push_back(l_rEntry.second);
    }
    for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
      for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
        const wxString l_sClass = l_pcClass->GetName();
        const std::string l_sWeight = Text(l_pcEdge, "Multiplicity");
        const long l_nWeight = l_sWeight.empty() || l_sWeight == "(none)" ? 0 : std::stol(l_sWeight);
        auto l_it = l_mSteps.find(dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget()));
        if (l_it == l_mSteps.end()) {
          Step& l_rStep = l_mSteps[dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource())];
          l_rStep.m_mGive[Text(l_pcEdge->GetTarget(), "Name")] += l_nWeight;
          continue;
        }
        const std::string l_sPlace = Text(l_pcEdge->GetSource(), "Name");
        Step& l_rStep = l_it->second;
        if (l_sClass == KR_DS_EDGE) l_rStep.m_mTake[l_sPlace] += l_nWeight;
        if (l_sClass == KR_DS_READ_EDGE) l_rStep.m_mAtLeast[l_sPlace] = l_nWeight;
        if (l_sClass == KR_DS_INHIBITOR_EDGE) l_rStep.m_mBelow[l_sPlace] = l_nWeight;
        if (l_sClass == KR_DS_EQUAL_EDGE) l_rStep.m_mExactly[l_sPlace] = l_nWeight;
        if (l_sClass == KR_DS_RESET_EDGE) l_rStep.m_setEmpties.insert(l_sPlace);
      }
    for (auto& l_rEntry : l_mSteps) l_cGame.m_vSteps.push_back(l_rEntry.second);
    return l_cGame;
  }
};

}  // namespace

// pn texts with each kind of arc a place/transition net has not: the net is an extended one
// with every arc, and plays the file's game; a modifier arc, which no place/transition class
// has, is named in the box, and the net stays a place/transition net (a modifier changes no
// firing, so the games agree). Without such arcs the class is the file's.
TEST_F(ImportArcs, APlaceTransitionTextKeepsEveryArcInTheClassThatHoldsIt) {
  struct Case {
    const char* m_pchName;
    const char* m_pchText;
    const char* m_pchClass;
    const char* m_pchEdges;
    const char* m_pchBox;  // the arc the box names, or null for no box
  };
  const Case l_aCases[] = {
      {"read", "pn [n] { places: P = 0; Q = 0; transitions: T : [P >= 1] : [Q + 1]; }", "Extended Petri Net",
       "Edge T->Q 1\nRead Edge P->T 1\n", nullptr},
      {"inhibitor", "pn [n] { places: P = 1; Q = 0; transitions: T : [P < 1] : [Q + 1]; }", "Extended Petri Net",
       "Edge T->Q 1\nInhibitor Edge P->T 1\n", nullptr},
      {"equal", "pn [n] { places: P = 2; Q = 0; transitions: T : [P = 1] & [Q < 1] : [Q + 1]; U : : [P - 1]; }",
       "Extended Petri Net", "Edge P->U 1\nEdge T->Q 1\nEqual Edge P->T 1\nInhibitor Edge Q->T 1\n", nullptr},
      {"reset", "pn [n] { places: P = 3; Q = 0; transitions: T : [Q < 1] : [P = 0] & [Q + 1]; }", "Extended Petri Net",
       "Edge T->Q 1\nInhibitor Edge Q->T 1\nReset Edge P->T \n", nullptr},
      {"modifier", "pn [n] { places: P = 0; Q = 0; transitions: T : [P] & [Q < 2] : [Q + 1]; }", "Extended Petri Net",
       "Edge T->Q 1\nInhibitor Edge Q->T 2\n", "the modifier arc from P to T is left out"},
      {"modifier alone", "pn [n] { places: P = 1; transitions: T : [P] : [P - 1]; }", "Petri Net", "Edge P->T 1\n",
       "the modifier arc from P to T is left out"},
      {"ordinary arcs only", "pn [n] { places: P = 2; Q = 0; transitions: T : : [P - 1] & [Q + 2]; }", "Petri Net",
       "Edge P->T 1\nEdge T->Q 2\n", nullptr},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    korvel_test::TakeShownDialogs();
    KR_MDI_Doc* l_pcDoc = Import("Import ANDL", Write(std::string(l_rCase.m_pchName) + ".andl", l_rCase.m_pchText));
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    EXPECT_EQ(l_rCase.m_pchClass, l_pcGraph->GetNetclass()->GetName().utf8_string());
    EXPECT_EQ(l_rCase.m_pchEdges, EdgesOf(l_pcGraph));
    const std::vector<std::string> l_vBoxes = BoxesLeftOut();
    if (l_rCase.m_pchBox) {
      ASSERT_EQ(1u, l_vBoxes.size());
      EXPECT_NE(std::string::npos, l_vBoxes[0].find(l_rCase.m_pchBox)) << l_vBoxes[0];
      EXPECT_NE(std::string::npos, l_vBoxes[0].find(l_rCase.m_pchClass)) << l_vBoxes[0];
    } else {
      EXPECT_TRUE(l_vBoxes.empty());
    }
    // Only one net is made, of the class that holds the arcs.
    EXPECT_EQ(1u, Docs().size());
    const std::shared_ptr<Net> l_pcText = zelk_test::ReadAndlText(l_rCase.m_pchText);
    ASSERT_NE(nullptr, l_pcText);
    const std::set<std::vector<long>> l_setFile = Reachable(GameOfText(*l_pcText));
    EXPECT_LT(l_setFile.size(), 200u);
    EXPECT_EQ(l_setFile, Reachable(GameOfNet(l_pcGraph)));
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    Settle();
  }
}

// A time net has ordinary arcs only and no extended class beside it: it stays a time net with
// the arcs it can hold, and the box names the read and the modifier arc it cannot, each with
// its kind and its two nodes.
TEST_F(ImportArcs, ArcsNoClassOfTheTextHoldsAreNamedInTheBox) {
  KR_MDI_Doc* l_pcDoc = Import("Import ANDL", Write("timed.andl", "tpn [n] { places: P = 0; Q = 0; transitions: T : [P >= 1] & [Q] : [Q + 1]; }"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Time Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ("Edge T->Q 1\n", EdgesOf(l_pcGraph));
  const std::vector<std::string> l_vBoxes = BoxesLeftOut();
  ASSERT_EQ(1u, l_vBoxes.size());
  for (const char* l_pchArc : {"the read arc from P to T is left out", "the modifier arc from Q to T is left out"})
    EXPECT_NE(std::string::npos, l_vBoxes[0].find(l_pchArc)) << l_vBoxes[0];
  EXPECT_EQ(1u, Docs().size());
}

// A colpn text with a read arc, an inhibitor arc and an equal arc becomes a coloured extended
// net with each of them and its expression; a modifier is named.
TEST_F(ImportArcs, AColouredPlaceTransitionTextKeepsItsArcsInTheColouredExtendedClass) {
  auto l_pcNet = std::make_shared<Net>();
  l_pcNet->type_ = COLPN;
  l_pcNet->name_ = "n";
  l_pcNet->colorsets_->push_back(std::make_shared<Colorset>("C", "{a,b}", CS_ENUM));
  l_pcNet->variables_->push_back(std::make_shared<Variable>("x", "C"));
  for (const char* l_pchPlace : {"P", "Q", "R", "S", "M"})
    l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, l_pchPlace, "1`a", "C"));
  auto l_pcT = std::make_shared<Transition>(TR_NONE, "T");
  l_pcT->addCondition("P", "1`x", COND_GREATER_EQUAL);
  l_pcT->addCondition("Q", "1`a", COND_LESS);
  l_pcT->addCondition("R", "1`a", COND_EQUAL);
  l_pcT->addCondition("M", "1`x", COND_BARE);
  l_pcT->updates_->push_back(std::make_shared<Update>("S", '+', "x"));
  l_pcNet->transitions_->push_back(l_pcT);
  const std::string l_sPath = m_cDir.file("net.candl");
  ASSERT_TRUE(zelkmc::candl::writer(l_pcNet)(l_sPath));
  korvel_test::TakeShownDialogs();
  KR_MDI_Doc* l_pcDoc = Import("Import CANDL", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Colored Extended Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ("Edge T->S x\nEqual Edge R->T 1`a\nInhibitor Edge Q->T 1`a\nRead Edge P->T 1`x\n", EdgesOf(l_pcGraph));
  const std::vector<std::string> l_vBoxes = BoxesLeftOut();
  ASSERT_EQ(1u, l_vBoxes.size());
  EXPECT_NE(std::string::npos, l_vBoxes[0].find("the modifier arc from M to T is left out")) << l_vBoxes[0];
  EXPECT_EQ(1u, Docs().size());
}
