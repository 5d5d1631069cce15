// One net for one document, whatever the engine: small nets whose instances the library would
// name alike (a place P over pairs beside a place P_1, a transition t(a,b) beside t_1(a)), a
// net with two function sets and one with reset arcs, and small nets of enumerations, pairs and
// strings, through both built-in engines and both library engines. The built-in engine's
// records and hand counts are the oracles.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "../../UnfoldNets.h"
#include "EngineNets.h"
#include "../CpnFixtures.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"

namespace unfold_names_test {

using ds_test::ColNet;

using engine_nets::Colliding;
using engine_nets::DECLARATIONS;

// The unfolded net by position as the simulators get it.
struct Unfolded {
  bool m_bResult = false;
  std::string m_sReports;  // the boxes shown
  size_t m_nPlaces = 0, m_nTransitions = 0, m_nArcs = 0;
  long m_nTokens = 0;
  std::map<std::string, long> m_mMarkings;                       // place name to tokens
  std::map<std::string, std::vector<std::string>> m_mRates;      // transition name to its sets' rates
  std::map<std::string, std::string> m_mArcs;                    // "transition place class" to weights handed on
  long m_nResetArcs = 0;
  std::set<std::string> m_setArcPlaces;  // "place[colour]" of the instances' arc records
};

Unfolded Summary(const KR_DS_ColPN_Unfolding& p_rcHolder, bool p_bResult, KR_CPN_ErrorSink::Recorder& p_rcRecorder) {
  Unfolded l_cSummary;
  l_cSummary.m_bResult = p_bResult;
  // The boxes the user sees; a failed engine's own line goes to the log.
  for (const KR_CPN_Report& l_rcReport : p_rcRecorder.Take())
    if (!l_rcReport.m_sCaption.IsEmpty())
      l_cSummary.m_sReports += (l_cSummary.m_sReports.empty() ? "" : " | ") + l_rcReport.m_sText.utf8_string();
  if (!p_bResult) return l_cSummary;
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  l_cSummary.m_nPlaces = size_t(l_rcNet.m_nPlaceCount);
  l_cSummary.m_nTransitions = size_t(l_rcNet.m_nTransitionCount);
  l_cSummary.m_nArcs = l_rcNet.m_vInputArcs.size() + l_rcNet.m_vOutputArcs.size();
  l_cSummary.m_nResetArcs = l_rcNet.m_nResetArcCount;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second)
        for (const auto* l_pvArcs : {&l_rInstance.second.m_vInputArcs, &l_rInstance.second.m_vOutputArcs})
          for (const KR_CPN_UnfoldedArcInfo& l_rcArc : *l_pvArcs)
            l_cSummary.m_setArcPlaces.insert(l_rcArc.m_sColPlaceName.Get().utf8_string() + "[" +
                                             l_rcArc.m_sColor.Get().utf8_string() + "]");
  const size_t l_nContinuous = l_rcNet.m_vvdContMarkings.size();
  for (size_t l_n = 0; l_n < l_rcNet.m_msPlaceNames.size(); ++l_n) {
    const long l_nTokens = l_n < l_nContinuous ? long(l_rcNet.m_vvdContMarkings[l_n].at(0))
                                               : long(l_rcNet.m_vvnDiscMarkings.at(l_n - l_nContinuous).at(0));
    l_cSummary.m_mMarkings[l_rcNet.m_msPlaceNames[l_n].utf8_string()] = l_nTokens;
    l_cSummary.m_nTokens += l_nTokens;
  }
  for (size_t l_n = 0; l_n < l_rcNet.m_msTransitionNames.size(); ++l_n)
    for (const wxString& l_sRate : l_rcNet.m_vvsRateFunctions.at(l_n))
      l_cSummary.m_mRates[l_rcNet.m_msTransitionNames[l_n].utf8_string()].push_back(l_sRate.utf8_string());
  for (const auto* l_pvArcs : {&l_rcNet.m_vInputArcs, &l_rcNet.m_vOutputArcs})
    for (const KR_CPN_ContinuousArc& l_rcArc : *l_pvArcs)
      l_cSummary.m_mArcs[l_rcNet.m_msTransitionNames.at(size_t(l_rcArc.m_nTransPos)).utf8_string() + " " +
                         l_rcNet.m_msPlaceNames.at(size_t(l_rcArc.m_nPlacePos)).utf8_string() + " " +
                         l_rcArc.m_sArcType.Get().utf8_string()] += l_rcArc.Weight().utf8_string() + ";";
  return l_cSummary;
}

// The engine's run on the graph, summed up.
Unfolded RunEngine(const ds_test::EngineRun& p_rEngine, KR_DS_Graph* p_pcGraph) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  bool l_bResult = false;
  const auto l_pcHolder = p_rEngine.m_fRun(p_pcGraph, &l_bResult);
  return Summary(*l_pcHolder, l_bResult, l_cRecorder);
}

TEST(CpnUnfoldOneNet, EveryEngineKeepsThePlacesApartAndRefusesTheTransitionsNamedAlike) {
  wxLogNull l_cQuiet;
  const struct {
    const char* m_pchName;
    const wxChar* m_pchFirst;  // the transition from P
    std::function<void(const Unfolded&)> m_fHand;
  } l_aCases[] = {
      {"places named alike", wxT("u"),
       [](const Unfolded& p_rcUnfolded) {
         ASSERT_TRUE(p_rcUnfolded.m_bResult) << p_rcUnfolded.m_sReports;
         // P's four pairs with a token each, P_1's two colours with three, D and E; four
         // instances of u and two of t_1, each with an arc in and one out.
         EXPECT_EQ(p_rcUnfolded.m_nPlaces, 8u);
         EXPECT_EQ(p_rcUnfolded.m_nTransitions, 6u);
         EXPECT_EQ(p_rcUnfolded.m_nArcs, 12u);
         EXPECT_EQ(p_rcUnfolded.m_nTokens, 10);
         EXPECT_EQ(p_rcUnfolded.m_mMarkings, (std::map<std::string, long>{{"D_dot", 0},
                                                                         {"E_dot", 0},
                                                                         {"P_1_1", 3},
                                                                         {"P_1_2", 3},
                                                                         {"P__1_1_", 1},
                                                                         {"P__1_2_", 1},
                                                                         {"P__2_1_", 1},
                                                                         {"P__2_2_", 1}}));
         EXPECT_EQ(p_rcUnfolded.m_mArcs.at("t_1_1 P_1_1 Edge"), "1;");
         EXPECT_EQ(p_rcUnfolded.m_mArcs.at("u_1_1 P__1_1_ Edge"), "1;");
       }},
      {"transitions named alike", wxT("t"),
       [](const Unfolded& p_rcUnfolded) {
         EXPECT_FALSE(p_rcUnfolded.m_bResult);
         EXPECT_EQ(p_rcUnfolded.m_sReports,
                   "Two transition instances would both be named 't_1_1' in the unfolded net; the second is the "
                   "binding '1' of 't_1'.");
       }},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
    Colliding(l_cNet, l_rCase.m_pchFirst);
    for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
      SCOPED_TRACE(l_rEngine.m_pchName);
      l_rCase.m_fHand(RunEngine(l_rEngine, l_cNet.Graph()));
    }
  }
}

// A decay over I with two function sets, the second's rates ten times the first's; and reset
// arcs, whose weight every engine hands on alike.
TEST(CpnUnfoldOneNet, EveryEngineKeepsEveryFunctionSetAndHandsOnResetArcsAlike) {
  wxLogNull l_cQuiet;
  const struct {
    const char* m_pchName;
    std::function<KR_DS_Netclass*()> m_fClass;
    std::function<void(ColNet&)> m_fDraw;
    std::function<void(const Unfolded&)> m_fHand;  // what is counted by hand
  } l_aCases[] = {
      {"two function sets", [] { return new KR_DS_ColCPN; }, &engine_nets::Decay,
       [](const Unfolded& p_rcUnfolded) {
         EXPECT_EQ(p_rcUnfolded.m_mRates, (std::map<std::string, std::vector<std::string>>{
                                              {"decay_1", {"MassAction(0.01)", "MassAction(0.1)"}},
                                              {"decay_2", {"MassAction(0.02)", "MassAction(0.2)"}}}));
       }},
      {"reset arcs", [] { return ds_test::ColouredStochasticClass(); }, &engine_nets::Resets,
       [](const Unfolded& p_rcUnfolded) {
         EXPECT_EQ(p_rcUnfolded.m_nResetArcs, 2);
         EXPECT_EQ(p_rcUnfolded.m_mArcs.at("t_1 Q_1 Reset Edge"), "1;");
         EXPECT_EQ(p_rcUnfolded.m_mArcs.at("t_2 Q_2 Read Edge"), "3;");
       }},
      // The arcs' records name P's instance as P's, not as a colour of P_x.
      {"a colour that begins with another place's name", [] { return ds_test::ColouredStochasticClass(); },
       &engine_nets::Prefixed,
       [](const Unfolded& p_rcUnfolded) {
         EXPECT_EQ(p_rcUnfolded.m_setArcPlaces, (std::set<std::string>{"P[x_5]", "P_x[1]"}));
         EXPECT_EQ(p_rcUnfolded.m_mMarkings, (std::map<std::string, long>{{"P_x_1", 1}, {"P_x_5", 2}}));
       }},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(l_rCase.m_fClass(), DECLARATIONS);
    l_rCase.m_fDraw(l_cNet);
    std::unique_ptr<Unfolded> l_pcReference;
    for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
      SCOPED_TRACE(l_rEngine.m_pchName);
      const Unfolded l_cUnfolded = RunEngine(l_rEngine, l_cNet.Graph());
      ASSERT_TRUE(l_cUnfolded.m_bResult) << l_cUnfolded.m_sReports;
      l_rCase.m_fHand(l_cUnfolded);
      if (!l_pcReference) {
        l_pcReference = std::make_unique<Unfolded>(l_cUnfolded);
        continue;
      }
      EXPECT_EQ(l_cUnfolded.m_nPlaces, l_pcReference->m_nPlaces);
      EXPECT_EQ(l_cUnfolded.m_nTransitions, l_pcReference->m_nTransitions);
      EXPECT_EQ(l_cUnfolded.m_mMarkings, l_pcReference->m_mMarkings);
      EXPECT_EQ(l_cUnfolded.m_mRates, l_pcReference->m_mRates);
      EXPECT_EQ(l_cUnfolded.m_mArcs, l_pcReference->m_mArcs);
      EXPECT_EQ(l_cUnfolded.m_nResetArcs, l_pcReference->m_nResetArcs);
      EXPECT_EQ(l_cUnfolded.m_setArcPlaces, l_pcReference->m_setArcPlaces);
    }
  }
}


// The place records of an engine's run, "place[colour] isolated tokens" (first marking set).
std::set<std::string> PlaceRecords(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  std::set<std::string> l_setRecords;
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  for (const KR_CPN_UnfoldedPlaces* l_pmPlaces : {&l_rcNet.UnfoldedDiscPlaces(), &l_rcNet.UnfoldedContPlaces()})
    for (const auto& l_rPlace : *l_pmPlaces)
      for (const auto& l_rInstance : l_rPlace.second)
        l_setRecords.insert(l_rPlace.first.utf8_string() + "[" + l_rInstance.first.utf8_string() + "] " +
                            (l_rInstance.second.m_bIsolated ? "isolated " : "") +
                            std::to_string(l_rInstance.second.m_anNetMarkings.empty()
                                               ? -1
                                               : l_rInstance.second.m_anNetMarkings[0]));
  return l_setRecords;
}

// Small nets that showed the library engines giving another net than the built-in ones: places
// reached in part, pairs, an enumeration, a set named "Dot" beside the built-in one, string
// colours, enumeration values holding "_", names that are both a variable and an enumeration
// value or a constant, arcs reading a variable of another set than the place's, and a constant
// named as an enumeration value. The built-in engines' net is counted by hand; the library engines give it,
// record for record, or refuse it with a box saying why.
TEST(CpnUnfoldOneNet, LibraryEnginesGiveTheBuiltInNetOrSayWhyNot) {
  wxLogNull l_cQuiet;
  const wxString l_sDeclarations = wxT(R"(
    colorset: I | int | 1-3
    colorset: E | enum | red,green
    colorset: S1 | string | a_b,a
    colorset: S2 | string | c,b_c
    colorset: S3 | string | x,y
    colorset: F | enum | m_n,m,n_o,o
    compound: II | product | I,I
    compound: SS | product | S1,S2
    compound: S33 | product | S3,S3
    compound: FF | product | F,F
    variable: a | I
    variable: b | I
    variable: c | E
    variable: s | S1
    variable: r | S2
    variable: v | S3
    variable: x | F
    variable: y | F
  )");
  const wxString l_sNamedAsVariable =
      wxT("The net cannot be unfolded: the transition 'e' reads 'a' beside the colour set 'G', and 'a' is both a "
          "variable of the colour set 'I' and a value of 'G': rename the variable or the value.");
  // The library's box for an arc whose variable is of another kind of set than the place's.
  const auto Foreign = [](const wxString& p_sTransition, const wxString& p_sPlace, const wxString& p_sInscription,
                          const wxString& p_sVariable, const wxString& p_sOwn, const wxString& p_sWhere) {
    return wxT("The net cannot be unfolded: the arc between the transition '") + p_sTransition + wxT("' and the place '") +
           p_sPlace + wxT("' is inscribed '") + p_sInscription + wxT("', and '") + p_sVariable +
           wxT("' is a variable of the colour set '") + p_sOwn + wxT("', not of ") + p_sWhere + wxT(".");
  };
  // P over I marked 1 and 3, t taking the inscription from it.
  const auto TakesOneAndThree = [](const wxString& p_sInscription) {
    return [p_sInscription](ColNet& p_rcNet) {
      KR_DS_Node* l_pcP = p_rcNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}, {wxT("3"), wxT("1")}});
      KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("1")}});
      p_rcNet.Arc(l_pcP, l_pcT, p_sInscription);
    };
  };
  const wxString l_sStrings = wxT("the library engines name string colours otherwise than the built-in engines");
  const struct {
    const char* m_pchName;
    wxString m_sMoreDeclarations;
    std::function<void(ColNet&)> m_fDraw;
    // The built-in net by hand: place and transition names with their tokens, arcs, records.
    std::map<std::string, long> m_mMarkings;
    std::set<std::string> m_setTransitions;
    size_t m_nArcs;
    std::set<std::string> m_setRecords;
    wxString m_sLibraryRefusal;  // the library engines' box, empty where they give the net
    bool m_bBuiltInRefuses = false;  // then with a line in the log, and the library with its box
    wxString m_sBuiltInLine;         // a part of the built-in engines' line, where it is checked
  } l_aCases[] = {
      {"places reached in part", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcP = p_rcNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("2")}});
         KR_DS_Node* l_pcQ = p_rcNet.Place(wxT("Q"), wxT("I"), {});
         p_rcNet.Place(wxT("Z"), wxT("I"), {{wxT("2"), wxT("1")}});
         p_rcNet.Place(wxT("Y"), wxT("I"), {});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("t"), wxT("a<3"), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcP, l_pcT, wxT("a"));
         p_rcNet.Arc(l_pcT, l_pcQ, wxT("a"));
       },
       {{"P_1", 2}, {"P_2", 0}, {"Q_1", 0}, {"Q_2", 0}}, {"t_1", "t_2"}, 4,
       // Every colour of every place has a record; those no arc reaches are isolated, marked or not.
       {"P[1] 2", "P[2] 0", "P[3] isolated 0", "Q[1] 0", "Q[2] 0", "Q[3] isolated 0", "Y[1] isolated 0",
        "Y[2] isolated 0", "Y[3] isolated 0", "Z[1] isolated 0", "Z[2] isolated 1", "Z[3] isolated 0"},
       wxString()},
      {"pairs", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcR = p_rcNet.Place(wxT("R"), wxT("II"), {{wxT("(1,1)"), wxT("1")}});
         KR_DS_Node* l_pcU = p_rcNet.Transition(wxT("u"), wxT("a=b"), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcR, l_pcU, wxT("(a,b)"));
       },
       {{"R__1_1_", 1}, {"R__2_2_", 0}, {"R__3_3_", 0}}, {"u_1_1", "u_2_2", "u_3_3"}, 3,
       {"R[(1,1)] 1", "R[(1,2)] isolated 0", "R[(1,3)] isolated 0", "R[(2,1)] isolated 0", "R[(2,2)] 0",
        "R[(2,3)] isolated 0", "R[(3,1)] isolated 0", "R[(3,2)] isolated 0", "R[(3,3)] 0"},
       wxString()},
      // The bindings are named by the enumeration's values, not by their numbers.
      {"an enumeration", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("E"), {{wxT("red"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcC, l_pcE, wxT("c"));
       },
       {{"C_green", 0}, {"C_red", 1}}, {"e_green", "e_red"}, 2, {"C[green] 0", "C[red] 1"}, wxString()},
      {"an enumeration in a guard", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("E"), {{wxT("red"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT("c=green"), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcC, l_pcE, wxT("c"));
       },
       {{"C_green", 0}}, {"e_green"}, 1, {"C[green] 0", "C[red] isolated 1"}, wxString()},
      // The declarations' own Dot is the one the place is over; the user's is passed over.
      {"a set named Dot beside the built-in one", wxT("colorset: Dot | int | 1-2\n"),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcD = p_rcNet.Place(wxT("D"), wxT("Dot"), {{wxT("dot"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("d"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcD, l_pcT, wxT("dot"));
       },
       {{"D_dot", 1}}, {"d_constant"}, 1, {"D[dot] 1"}, wxString()},
      // The built-in engines keep the quotes of a string colour, which the library drops.
      {"string colours", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcV = p_rcNet.Place(wxT("V"), wxT("S3"), {{wxT("all()"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("v"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcV, l_pcT, wxT("v"));
       },
       {{"V__x_", 1}, {"V__y_", 1}}, {"v_\"x\"", "v_\"y\""}, 2, {"V[\"x\"] 1", "V[\"y\"] 1"},
       wxT("The net cannot be unfolded: the place 'V' is over the colour set 'S3', which holds strings, and ") +
           l_sStrings + wxT(": unfold this net with a built-in engine.")},
      // Strings holding "_" would give the library two pairs of one name.
      {"pairs of strings holding _", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcW = p_rcNet.Place(wxT("W"), wxT("SS"), {{wxT("all()"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("w"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcW, l_pcT, wxT("(s,r)"));
       },
       {{"W___a___b_c__", 1}, {"W___a___c__", 1}, {"W___a_b___b_c__", 1}, {"W___a_b___c__", 1}},
       {"w_\"a\"_\"b_c\"", "w_\"a\"_\"c\"", "w_\"a_b\"_\"b_c\"", "w_\"a_b\"_\"c\""}, 4,
       {"W[(\"a\",\"b_c\")] 1", "W[(\"a\",\"c\")] 1", "W[(\"a_b\",\"b_c\")] 1", "W[(\"a_b\",\"c\")] 1"},
       wxT("The net cannot be unfolded: the place 'W' is over the colour set 'SS', which holds strings, and ") +
           l_sStrings + wxT(": unfold this net with a built-in engine.")},
      // A string variable read by the guard alone names the transition's instances too.
      {"a guard over strings", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcD = p_rcNet.Place(wxT("D"), wxT("Dot"), {{wxT("dot"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("g"), wxT("v=\"x\""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcD, l_pcT, wxT("dot"));
       },
       {{"D_dot", 1}}, {"g_\"x\""}, 1, {"D[dot] 1"},
       wxT("The net cannot be unfolded: the transition 'g' reads the variable 'v' of the colour set 'S3', which "
           "holds strings, and ") +
           l_sStrings + wxT(": unfold this net with a built-in engine.")},
      // Two pairs of one name: the built-in engines refuse the bindings, the library the places.
      {"pairs of enumeration values holding _", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcW = p_rcNet.Place(wxT("W"), wxT("FF"), {{wxT("(m,n_o)++(m_n,o)"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("w"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcW, l_pcT, wxT("(x,y)"));
       },
       {}, {}, 0, {},
       wxT("The place instances 'W' of colour '(m,n_o)' and 'W' of colour '(m_n,o)' would both be named "
           "'W__m_n_o_' in the unfolded net."),
       true},
      // A name that is both a variable and an enumeration value is the variable, in arcs and
      // guards alike; the value still names the colour its own variable binds.
      {"an enumeration value named as a variable", wxT("colorset: G | enum | a,z\nvariable: g | G\n"),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcP = p_rcNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}, {wxT("2"), wxT("1")}});
         KR_DS_Node* l_pcQ = p_rcNet.Place(wxT("Q"), wxT("I"), {});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("t"), wxT("a>1"), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcP, l_pcT, wxT("a"));
         p_rcNet.Arc(l_pcT, l_pcQ, wxT("a"));
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("G"), {{wxT("z"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcC, l_pcE, wxT("g"));
       },
       {{"C_a", 0}, {"C_z", 1}, {"P_2", 1}, {"P_3", 0}, {"Q_2", 0}, {"Q_3", 0}}, {"e_a", "e_z", "t_2", "t_3"}, 6,
       {"C[a] 0", "C[z] 1", "P[1] isolated 1", "P[2] 1", "P[3] 0", "Q[1] isolated 0", "Q[2] 0", "Q[3] 0"},
       wxString()},
      // A marking reads it as the value; a transition that reads it beside the enumeration
      // (an arc of a place over it, a guard with a variable of it) may mean either: the built-in
      // engines refuse it as a colour of another set, the library says why.
      {"an enumeration value named as a variable, in a marking", wxT("colorset: G | enum | a,z\nvariable: g | G\n"),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("G"), {{wxT("a"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcC, l_pcE, wxT("g"));
       },
       {{"C_a", 1}, {"C_z", 0}}, {"e_a", "e_z"}, 2, {"C[a] 1", "C[z] 0"}, wxString()},
      {"an enumeration value named as a variable, on an arc", wxT("colorset: G | enum | a,z\nvariable: g | G\n"),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("G"), {{wxT("z"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcC, l_pcE, wxT("a"));
       },
       {}, {}, 0, {}, l_sNamedAsVariable, true},
      {"an enumeration value named as a variable, in a guard", wxT("colorset: G | enum | a,z\nvariable: g | G\n"),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("G"), {{wxT("z"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT("g=a"), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcC, l_pcE, wxT("g"));
       },
       {}, {}, 0, {}, l_sNamedAsVariable, true},
      // A constant named as a variable: the marking's colour is the constant, the arc's the variable.
      {"a constant named as a variable", wxT("constant: a | int | 2\n"),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcP = p_rcNet.Place(wxT("P"), wxT("I"), {{wxT("a"), wxT("1")}, {wxT("3"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcP, l_pcT, wxT("a"));
       },
       {{"P_1", 0}, {"P_2", 1}, {"P_3", 1}}, {"t_1", "t_2", "t_3"}, 3, {"P[1] 0", "P[2] 1", "P[3] 1"}, wxString()},
      // A variable of another kind of set than the place's (integers against enumeration values,
      // in an arc either way or in a pair's component): the built-in engines refuse the arc.
      {"an integer variable on a place over an enumeration", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("E"), {{wxT("red"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcC, l_pcE, wxT("a"));
       },
       {}, {}, 0, {}, Foreign(wxT("e"), wxT("C"), wxT("a"), wxT("a"), wxT("I"), wxT("the place's colour set 'E'")), true,
       wxT("a mismatches the color set ** E")},
      {"an integer variable on an output arc to an enumeration", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcP = p_rcNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}});
         KR_DS_Node* l_pcC = p_rcNet.Place(wxT("C"), wxT("E"), {});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcP, l_pcE, wxT("a"));
         p_rcNet.Arc(l_pcE, l_pcC, wxT("a"));
       },
       {}, {}, 0, {}, Foreign(wxT("e"), wxT("C"), wxT("a"), wxT("a"), wxT("I"), wxT("the place's colour set 'E'")), true,
       wxT("a mismatches the color set ** E")},
      {"an enumeration variable on a place over integers", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcP = p_rcNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}});
         KR_DS_Node* l_pcE = p_rcNet.Transition(wxT("e"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcP, l_pcE, wxT("c"));
       },
       {}, {}, 0, {}, Foreign(wxT("e"), wxT("P"), wxT("c"), wxT("c"), wxT("E"), wxT("the place's colour set 'I'")), true,
       wxT("c mismatches the color set ** I")},
      {"a pair with a component of another set", wxString(),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcR = p_rcNet.Place(wxT("R"), wxT("II"), {{wxT("(1,1)"), wxT("1")}});
         KR_DS_Node* l_pcU = p_rcNet.Transition(wxT("u"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcR, l_pcU, wxT("(a,c)"));
       },
       {}, {}, 0, {},
       Foreign(wxT("u"), wxT("R"), wxT("(a,c)"), wxT("c"), wxT("E"),
               wxT("the colour set 'I' the place's colour set 'II' holds there")),
       true, wxT("product type mismatch")},
      // Integer sets of other bounds than the place's: every engine takes the colours both hold.
      {"a variable of a smaller integer set", wxT("colorset: J | int | 1-2\nvariable: j | J\n"),
       TakesOneAndThree(wxT("j")),
       {{"P_1", 1}, {"P_2", 0}}, {"t_1", "t_2"}, 2, {"P[1] 1", "P[2] 0", "P[3] isolated 1"}, wxString()},
      {"a variable of a larger integer set", wxT("colorset: K | int | 1-5\nvariable: k | K\n"),
       TakesOneAndThree(wxT("k")),
       {{"P_1", 1}, {"P_2", 0}, {"P_3", 1}}, {"t_1", "t_2", "t_3"}, 3, {"P[1] 1", "P[2] 0", "P[3] 1"}, wxString()},
      {"a variable of an integer set beside the place's", wxT("colorset: K | int | 4-5\nvariable: k | K\n"),
       TakesOneAndThree(wxT("k")),
       {}, {}, 0, {"P[1] isolated 1", "P[2] isolated 0", "P[3] isolated 1"}, wxString()},
      // The built-in engines take a constant named as an enumeration value; the library refuses
      // the enumeration, in a box.
      {"a constant named as an enumeration value", wxT("constant: red | int | 2\n"),
       [](ColNet& p_rcNet) {
         KR_DS_Node* l_pcP = p_rcNet.Place(wxT("P"), wxT("I"), {{wxT("red"), wxT("1")}, {wxT("3"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("1")}});
         p_rcNet.Arc(l_pcP, l_pcT, wxT("a"));
       },
       {{"P_1", 0}, {"P_2", 1}, {"P_3", 1}}, {"t_1", "t_2", "t_3"}, 3, {"P[1] 0", "P[2] 1", "P[3] 1"},
       wxT("The net cannot be unfolded: the value 'red' of the enumeration 'E' is also the name of a constant "
           "or of a value declared before it: rename the one or the other.")},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(ds_test::ColouredStochasticClass(), l_sDeclarations + l_rCase.m_sMoreDeclarations);
    l_rCase.m_fDraw(l_cNet);
    for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
      SCOPED_TRACE(l_rEngine.m_pchName);
      const bool l_bLibrary = l_rEngine.m_bLibrary;
      KR_CPN_ErrorSink::Recorder l_cRecorder;
      bool l_bResult = false;
      const auto l_pcHolder = l_rEngine.m_fRun(l_cNet.Graph(), &l_bResult);
      const std::vector<wxString> l_cTexts = l_cRecorder.Texts();
      const Unfolded l_cUnfolded = Summary(*l_pcHolder, l_bResult, l_cRecorder);
      if (!l_bLibrary && l_rCase.m_bBuiltInRefuses) {
        EXPECT_FALSE(l_cUnfolded.m_bResult);
        if (!l_rCase.m_sBuiltInLine.IsEmpty()) {
          bool l_bSaid = false;
          for (const wxString& l_sText : l_cTexts) l_bSaid = l_bSaid || l_sText.Contains(l_rCase.m_sBuiltInLine);
          EXPECT_TRUE(l_bSaid) << l_rCase.m_sBuiltInLine;
        }
        continue;
      }
      if (l_bLibrary && !l_rCase.m_sLibraryRefusal.IsEmpty()) {
        EXPECT_FALSE(l_cUnfolded.m_bResult);
        EXPECT_EQ(l_cUnfolded.m_sReports, l_rCase.m_sLibraryRefusal.utf8_string());
        continue;
      }
      ASSERT_TRUE(l_cUnfolded.m_bResult) << l_cUnfolded.m_sReports;
      EXPECT_EQ(l_cUnfolded.m_mMarkings, l_rCase.m_mMarkings);
      EXPECT_EQ(l_cUnfolded.m_nPlaces, l_rCase.m_mMarkings.size());
      std::set<std::string> l_setTransitions;
      for (const auto& l_rTransition : l_cUnfolded.m_mRates) l_setTransitions.insert(l_rTransition.first);
      EXPECT_EQ(l_setTransitions, l_rCase.m_setTransitions);
      EXPECT_EQ(l_cUnfolded.m_nTransitions, l_rCase.m_setTransitions.size());
      EXPECT_EQ(l_cUnfolded.m_nArcs, l_rCase.m_nArcs);
      EXPECT_EQ(PlaceRecords(*l_pcHolder), l_rCase.m_setRecords);
    }
  }
}

}  // namespace unfold_names_test
