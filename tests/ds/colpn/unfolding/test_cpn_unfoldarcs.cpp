// The arcs of the built-in unfolding's instances: every token a transition instance takes from
// (or gives to) one place instance goes on one arc, whatever terms or arcs it comes from; a
// transition that takes all colours and gives back all but its bound ones keeps both arcs. The
// expected arcs are enumerated here from the bindings.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "../../UnfoldNets.h"

namespace {

using ds_test::ColNet;

const char* const DECLARATIONS = R"(
    colorset: I | int | 1-4
    variable: x | I
    variable: y | I
)";

// Each instance's arcs as "in: ... out: ...", sorted per direction; the instances sorted.
std::vector<std::string> ArcSets(const KR_DS_ColPN_Unfolding& p_rcHolder, const wxString& p_sTransition) {
  std::vector<std::string> l_vSets;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder)) {
    const auto l_it = l_pmMap->find(p_sTransition);
    if (l_it == l_pmMap->end()) continue;
    for (const auto& l_rInstance : l_it->second) {
      auto l_fSorted = [](const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs) {
        std::vector<std::string> l_vArcs;
        for (const KR_CPN_UnfoldedArcInfo& l_rArc : p_vArcs)
          l_vArcs.push_back(l_rArc.m_sColPlaceName.utf8_string() + "[" + l_rArc.m_sColor.utf8_string() + "]" +
                            l_rArc.m_sMultiplicity.utf8_string());
        std::sort(l_vArcs.begin(), l_vArcs.end());
        std::string l_s;
        for (const std::string& l_rsArc : l_vArcs) l_s += (l_s.empty() ? "" : ",") + l_rsArc;
        return l_s;
      };
      l_vSets.push_back("in: " + l_fSorted(l_rInstance.second.m_vInputArcs) +
                        " out: " + l_fSorted(l_rInstance.second.m_vOutputArcs));
    }
  }
  std::sort(l_vSets.begin(), l_vSets.end());
  return l_vSets;
}

std::string Sorted(std::vector<std::string> p_vArcs) {
  std::sort(p_vArcs.begin(), p_vArcs.end());
  std::string l_s;
  for (const std::string& l_rsArc : p_vArcs) l_s += (l_s.empty() ? "" : ",") + l_rsArc;
  return l_s;
}

TEST(CpnUnfoldArcs, AllTakenBesideAllButTheBoundColours) {
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("I"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("T"), wxT("x<>y"));
  l_cNet.Arc(l_pcP, l_pcT, wxT("all()"));
  l_cNet.Arc(l_pcT, l_pcP,
             wxT("[x<>1 & y<>1]1`1++[x<>2 & y<>2]1`2++[x<>3 & y<>3]1`3++[x<>4 & y<>4]1`4"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("x"));
  std::vector<std::string> l_vExpected;
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 4; ++y) {
      if (x == y) continue;
      std::vector<std::string> l_vIn, l_vOut{"Q[" + std::to_string(x) + "]1"};
      for (int k = 1; k <= 4; ++k) {
        l_vIn.push_back("P[" + std::to_string(k) + "]1");
        if (k != x && k != y) l_vOut.push_back("P[" + std::to_string(k) + "]1");
      }
      l_vExpected.push_back("in: " + Sorted(l_vIn) + " out: " + Sorted(l_vOut));
    }
  std::sort(l_vExpected.begin(), l_vExpected.end());
  wxLogNull l_cQuiet;
  for (bool l_bCSP : {false, true}) {
    SCOPED_TRACE(l_bCSP ? "constraint search" : "enumeration");
    bool l_bResult = false;
    const auto l_pcHolder = ds_test::BuiltIn(l_cNet.Graph(), 2, l_bCSP, &l_bResult);
    ASSERT_TRUE(l_bResult);
    EXPECT_EQ(ArcSets(*l_pcHolder, wxT("T")), l_vExpected);
  }
}

// Terms of one arc and several arcs to one place instance sum up; taking from and giving to one
// place instance are two arcs.
TEST(CpnUnfoldArcs, OneArcPerPlaceInstanceAndDirection) {
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("3")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("I"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("T"), wxT("x=2"));
  l_cNet.Arc(l_pcP, l_pcT, wxT("x++1`2++y"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("x"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("2`x++1`3"));
  l_cNet.Arc(l_pcT, l_pcP, wxT("x"));
  std::vector<std::string> l_vExpected;
  for (int y = 1; y <= 4; ++y) {
    std::vector<std::string> l_vIn{y == 2 ? "P[2]3" : "P[2]2"};
    if (y != 2) l_vIn.push_back("P[" + std::to_string(y) + "]1");
    l_vExpected.push_back("in: " + Sorted(l_vIn) + " out: " + Sorted({"P[2]1", "Q[2]3", "Q[3]1"}));
  }
  std::sort(l_vExpected.begin(), l_vExpected.end());
  wxLogNull l_cQuiet;
  for (bool l_bCSP : {false, true}) {
    SCOPED_TRACE(l_bCSP ? "constraint search" : "enumeration");
    bool l_bResult = false;
    const auto l_pcHolder = ds_test::BuiltIn(l_cNet.Graph(), 1, l_bCSP, &l_bResult);
    ASSERT_TRUE(l_bResult);
    EXPECT_EQ(ArcSets(*l_pcHolder, wxT("T")), l_vExpected);
  }
}

}  // namespace
