// The multiset difference "--" in markings and arc inscriptions of a coloured net, unfolded by
// each engine of the unfolding holder (the two built-in ones and the two of the library), checked
// against a count made by hand; and how the built-in expressions read and evaluate it.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

#include "../../ColCheckNets.h"
#include "LogCapture.h"
#include "../../UnfoldNets.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"

namespace {

using ds_test::ColNet;

const wxChar* const DECLARATIONS = wxT("colorset: C | enum | a,b,c\nvariable: x | C\n");

// The warnings that name a difference taking more of a colour than there is.
size_t ShortNotes(korvel_test::LogCapture& p_rcLog) {
  size_t l_nNotes = 0;
  for (const auto& l_rLine : p_rcLog.Lines())
    if (l_rLine.level == wxLOG_Warning && l_rLine.text.find("takes more tokens of a colour than it has") != std::string::npos)
      ++l_nNotes;
  return l_nNotes;
}

// Place instances by "place[colour]" with their initial tokens; transition instances by their
// arcs as "in:P[a]1 out:Q[b]1", sorted (the engines key instances differently).
struct Unfolded {
  std::map<std::string, long> places;
  std::multiset<std::string> transitions;
};

Unfolded UnfoldedOf(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  Unfolded l_cOut;
  for (const auto& l_rPlace : p_rcHolder.GetUnfolded().UnfoldedDiscPlaces())
    for (const auto& l_rInstance : l_rPlace.second) {
      if (l_rInstance.second.m_bIsolated) continue;
      l_cOut.places[(l_rPlace.first + wxT("[") + l_rInstance.first + wxT("]")).utf8_string()] =
          l_rInstance.second.m_anNetMarkings.empty() ? 0 : long(l_rInstance.second.m_anNetMarkings[0]);
    }
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        std::multiset<std::string> l_vArcs;
        for (const auto* l_pvArcs : {&l_rInstance.second.m_vInputArcs, &l_rInstance.second.m_vOutputArcs})
          for (const KR_CPN_UnfoldedArcInfo& l_rcArc : *l_pvArcs)
            l_vArcs.insert(std::string(l_pvArcs == &l_rInstance.second.m_vInputArcs ? "in:" : "out:") +
                           l_rcArc.m_sColPlaceName.utf8_string() + "[" + l_rcArc.m_sColor.utf8_string() + "]" +
                           std::to_string(l_rcArc.m_nMultiplicity));
        std::string l_sArcs;
        for (const std::string& l_sArc : l_vArcs) l_sArcs += (l_sArcs.empty() ? "" : " ") + l_sArc;
        l_cOut.transitions.insert(l_sArcs);
      }
  return l_cOut;
}

// The net: P of the colours a, b, c marked by (2`all())--(1`b) once and all()--a twice, so
// P[a] 2, P[b] 3, P[c] 4; Q unmarked. t takes 2`x--x from P (one token of x) and puts all()--x
// on Q (the two other colours); its arc back to P, x--2`x, takes more than there is and carries
// nothing.
struct DifferenceNet {
  DifferenceNet() : m_cNet(new KR_DS_ColPT, DECLARATIONS) {
    KR_DS_Node* l_pcP = m_cNet.Place(wxT("P"), wxT("C"), {{wxT("(2`all())--(1`b)"), wxT("1")}, {wxT("all()--a"), wxT("2")}});
    KR_DS_Node* l_pcQ = m_cNet.Place(wxT("Q"), wxT("C"), {});
    KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT(""));
    m_cNet.Arc(l_pcP, l_pcT, wxT("2`x--x"));
    m_cNet.Arc(l_pcT, l_pcQ, wxT("all()--x"));
    m_cNet.Arc(l_pcT, l_pcP, wxT("x--2`x"));
  }
  ColNet m_cNet;
};

// By hand: three instances of t, each with one arc in and two out.
Unfolded HandCount() {
  Unfolded l_cCount;
  l_cCount.places = {{"P[a]", 2}, {"P[b]", 3}, {"P[c]", 4}, {"Q[a]", 0}, {"Q[b]", 0}, {"Q[c]", 0}};
  l_cCount.transitions = {"in:P[a]1 out:Q[b]1 out:Q[c]1", "in:P[b]1 out:Q[a]1 out:Q[c]1",
                          "in:P[c]1 out:Q[a]1 out:Q[b]1"};
  return l_cCount;
}

std::string Text(const Unfolded& p_rcNet) {
  std::string l_s;
  for (const auto& l_rPlace : p_rcNet.places) l_s += l_rPlace.first + "=" + std::to_string(l_rPlace.second) + " ";
  for (const std::string& l_sTransition : p_rcNet.transitions) l_s += "\n" + l_sTransition;
  return l_s;
}

TEST(CpnMultisetDifference, EveryEngineUnfoldsTheDifferencesAsCountedByHand) {
  DifferenceNet l_cNet;
  const std::string l_sExpected = Text(HandCount());
  for (int l_nEngine = 0; l_nEngine < 4; ++l_nEngine) {
    const char* const l_apchNames[] = {"Generic (intern)", "Gecode (intern)", "IDD (zelk_util)", "Gecode (zelk_util)"};
    SCOPED_TRACE(l_apchNames[l_nEngine]);
    korvel_test::LogCapture l_cLog;
    bool l_bResult = false;
    std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
    const auto l_pcHolder = l_nEngine < 2 ? ds_test::BuiltIn(l_cNet.m_cNet.Graph(), 2, l_nEngine == 1, &l_bResult)
                                          : ds_test::Library(l_cNet.m_cNet.Graph(), l_nEngine == 2, &l_bResult);
    std::cout.rdbuf(l_pcOut);
    ASSERT_TRUE(l_bResult) << (l_cLog.Lines().empty() ? std::string() : l_cLog.Lines().front().text);
    const Unfolded l_cOurs = UnfoldedOf(*l_pcHolder);
    EXPECT_EQ(Text(l_cOurs), l_sExpected);
  }
}

// The arcs to Q that the output inscription gives t_x, for x = a, b, c, by an engine: "t_a:
// Q[b]1 Q[c]1; ..." (instances without an arc to Q are left out); the number of warnings that
// name a difference taking more than there is in p_pnNotes, when given.
std::string OutputArcs(const wxString& p_sInscription, int p_nEngine, size_t* p_pnNotes = nullptr) {
  ColNet l_cNet(new KR_DS_ColPT, DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("C"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("C"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
  l_cNet.Arc(l_pcP, l_pcT, wxT("x"));
  l_cNet.Arc(l_pcT, l_pcQ, p_sInscription);
  korvel_test::LogCapture l_cLog;
  bool l_bResult = false;
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
  const auto l_pcHolder = p_nEngine < 2 ? ds_test::BuiltIn(l_cNet.Graph(), 1, p_nEngine == 1, &l_bResult)
                                        : ds_test::Library(l_cNet.Graph(), p_nEngine == 2, &l_bResult);
  std::cout.rdbuf(l_pcOut);
  if (p_pnNotes) *p_pnNotes = ShortNotes(l_cLog);
  if (!l_bResult) return "refused: " + (l_cLog.Lines().empty() ? std::string() : l_cLog.Lines().front().text);
  std::map<std::string, std::string> l_mArcs;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(*l_pcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        std::string l_sFrom, l_sTo;
        for (const KR_CPN_UnfoldedArcInfo& l_rcArc : l_rInstance.second.m_vInputArcs)
          l_sFrom += l_rcArc.m_sColor.utf8_string();
        std::multiset<std::string> l_vTo;
        for (const KR_CPN_UnfoldedArcInfo& l_rcArc : l_rInstance.second.m_vOutputArcs)
          l_vTo.insert("Q[" + l_rcArc.m_sColor.utf8_string() + "]" + std::to_string(l_rcArc.m_nMultiplicity));
        for (const std::string& l_sArc : l_vTo) l_sTo += " " + l_sArc;
        if (!l_sTo.empty()) l_mArcs["t_" + l_sFrom] = l_sTo;
      }
  std::string l_s;
  for (const auto& l_rArcs : l_mArcs) l_s += (l_s.empty() ? "" : ";") + l_rArcs.first + ":" + l_rArcs.second;
  return l_s;
}

// Output inscriptions with differences, each engine against a count by hand.
TEST(CpnMultisetDifference, EveryEngineGivesTheArcsOfADifferenceCountedByHand) {
  const std::vector<std::pair<const char*, const char*>> l_vCases = {
      {"all()--x", "t_a: Q[b]1 Q[c]1;t_b: Q[a]1 Q[c]1;t_c: Q[a]1 Q[b]1"},
      {"2`all()--x", "t_a: Q[a]1 Q[b]2 Q[c]2;t_b: Q[a]2 Q[b]1 Q[c]2;t_c: Q[a]2 Q[b]2 Q[c]1"},
      {"(2`all())--(1`x)", "t_a: Q[a]1 Q[b]2 Q[c]2;t_b: Q[a]2 Q[b]1 Q[c]2;t_c: Q[a]2 Q[b]2 Q[c]1"},
      {"(1)`(all())--((1)`(x))", "t_a: Q[b]1 Q[c]1;t_b: Q[a]1 Q[c]1;t_c: Q[a]1 Q[b]1"},
      {"3`a--x", "t_a: Q[a]2;t_b: Q[a]3;t_c: Q[a]3"},
      {"a--x--b", "t_b: Q[a]1;t_c: Q[a]1"},
      {"x--2`x", ""},
      {"(a++b)--x", "t_a: Q[b]1;t_b: Q[a]1;t_c: Q[a]1 Q[b]1"},
      {"2`(all()--x)", "t_a: Q[b]2 Q[c]2;t_b: Q[a]2 Q[c]2;t_c: Q[a]2 Q[b]2"},
  };
  const char* const l_apchNames[] = {"Generic (intern)", "Gecode (intern)", "IDD (zelk_util)", "Gecode (zelk_util)"};
  for (const auto& l_rCase : l_vCases)
    for (int l_nEngine = 0; l_nEngine < 4; ++l_nEngine) {
      SCOPED_TRACE(std::string(l_rCase.first) + " by " + l_apchNames[l_nEngine]);
      EXPECT_EQ(OutputArcs(wxString::FromUTF8(l_rCase.first), l_nEngine), l_rCase.second);
    }
}

// ---- Chains of differences: each difference stands for itself ----
// A multiset has no negative count: every difference is clamped at zero where it stands, before
// a sum or another difference goes on with it, in every engine alike. The chains are nested,
// bracketed, as the PNML import writes them, and inside a scalar product.

const char* const ENGINES[] = {"Generic (intern)", "Gecode (intern)", "IDD (zelk_util)", "Gecode (zelk_util)"};

// What an engine makes of a net: "refused: ..." or the unfolding by UnfoldedOf, with the
// number of warnings that name a difference taking more than there is.
struct Outcome {
  std::string refusal;
  Unfolded net;
  size_t shortNotes = 0;
};

Outcome UnfoldBy(KR_DS_Graph* p_pcGraph, int p_nEngine) {
  Outcome l_cOut;
  korvel_test::LogCapture l_cLog;
  bool l_bResult = false;
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
  const auto l_pcHolder = p_nEngine < 2 ? ds_test::BuiltIn(p_pcGraph, 2, p_nEngine == 1, &l_bResult)
                                        : ds_test::Library(p_pcGraph, p_nEngine == 2, &l_bResult);
  std::cout.rdbuf(l_pcOut);
  l_cOut.shortNotes = ShortNotes(l_cLog);
  if (!l_bResult) {
    l_cOut.refusal = "refused: " + (l_cLog.Lines().empty() ? std::string() : l_cLog.Lines().front().text);
    return l_cOut;
  }
  l_cOut.net = UnfoldedOf(*l_pcHolder);
  return l_cOut;
}

const wxChar* const FIVE_COLOURS = wxT("colorset: C5 | enum | c1,c2,c3,c4,c5\nvariable: y | C5\n");

// The initial tokens of P over the five colours, marked by the expression, as "c1:1 c2:1 ...";
// a transition takes y from P, so that every instance of P is reached.
std::string MarkingBy(const wxString& p_sMarking, int p_nEngine, size_t* p_pnNotes) {
  ColNet l_cNet(new KR_DS_ColPT, FIVE_COLOURS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("C5"), {{p_sMarking, wxT("1")}});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
  l_cNet.Arc(l_pcP, l_pcT, wxT("y"));
  const Outcome l_cOut = UnfoldBy(l_cNet.Graph(), p_nEngine);
  *p_pnNotes = l_cOut.shortNotes;
  if (!l_cOut.refusal.empty()) return l_cOut.refusal;
  std::string l_s;
  for (const auto& l_rPlace : l_cOut.net.places)
    l_s += (l_s.empty() ? "" : " ") + l_rPlace.first.substr(2, l_rPlace.first.size() - 3) + ":" +
           std::to_string(l_rPlace.second);
  return l_s;
}

TEST(CpnMultisetDifference, EveryEngineClampsEachDifferenceOfAMarkingWhereItStands) {
  struct Case {
    const char* marking;
    const char* tokens;  // counted by hand
    bool shortOf;        // a difference takes more of a colour than there is
  };
  const std::vector<Case> l_vCases = {
      // As the PNML import writes it: c1 is gone after the first difference, the second takes
      // nothing more, and the sum gives it back.
      {"((1`all())--(1`c1))--(1`c1)++(1`c1)", "c1:1 c2:1 c3:1 c4:1 c5:1", true},
      {"all()--c1--c1++c1", "c1:1 c2:1 c3:1 c4:1 c5:1", true},
      // Nested: c2--c1 is c2 alone, which all() then loses.
      {"all()--(c2--c1)", "c1:1 c2:0 c3:1 c4:1 c5:1", true},
      {"(2`all()--c1--c1--c1)++c1", "c1:1 c2:2 c3:2 c4:2 c5:2", true},
      // Inside a scalar product: each of its tokens twice.
      {"2`((all()--c1--c1)++c1)", "c1:2 c2:2 c3:2 c4:2 c5:2", true},
      {"2`(all()--c1)++(c1--c2)", "c1:1 c2:2 c3:2 c4:2 c5:2", true},
      // Nothing taken that is not there.
      {"(3`all()--c1)--(2`c1)++c5", "c1:0 c2:3 c3:3 c4:3 c5:4", false},
      {"all()--c3", "c1:1 c2:1 c3:0 c4:1 c5:1", false},
  };
  for (const Case& l_rcCase : l_vCases)
    for (int l_nEngine = 0; l_nEngine < 4; ++l_nEngine) {
      SCOPED_TRACE(std::string(l_rcCase.marking) + " by " + ENGINES[l_nEngine]);
      size_t l_nNotes = 0;
      std::string l_sTokens = MarkingBy(wxString::FromUTF8(l_rcCase.marking), l_nEngine, &l_nNotes);
      EXPECT_EQ(l_sTokens, l_rcCase.tokens);
      // Named once in the log, for the one marking.
      EXPECT_EQ(l_nNotes, l_rcCase.shortOf ? 1u : 0u);
    }
}

TEST(CpnMultisetDifference, EveryEngineClampsEachDifferenceOfAnArcWhereItStands) {
  struct Case {
    const char* inscription;
    const char* arcs;  // counted by hand
    bool shortOf;
  };
  const std::vector<Case> l_vCases = {
      {"((1`all())--(1`x))--(1`x)++(1`x)", "t_a: Q[a]1 Q[b]1 Q[c]1;t_b: Q[a]1 Q[b]1 Q[c]1;t_c: Q[a]1 Q[b]1 Q[c]1", true},
      {"((all()--x)--x)++x", "t_a: Q[a]1 Q[b]1 Q[c]1;t_b: Q[a]1 Q[b]1 Q[c]1;t_c: Q[a]1 Q[b]1 Q[c]1", true},
      {"all()--(b--x)", "t_a: Q[a]1 Q[c]1;t_b: Q[a]1 Q[b]1 Q[c]1;t_c: Q[a]1 Q[c]1", true},
      {"2`((all()--x--x)++x)", "t_a: Q[a]2 Q[b]2 Q[c]2;t_b: Q[a]2 Q[b]2 Q[c]2;t_c: Q[a]2 Q[b]2 Q[c]2", true},
      {"(3`all()--x--x--x--x)++x", "t_a: Q[a]1 Q[b]3 Q[c]3;t_b: Q[a]3 Q[b]1 Q[c]3;t_c: Q[a]3 Q[b]3 Q[c]1", true},
      {"(2`all()--x)--x", "t_a: Q[b]2 Q[c]2;t_b: Q[a]2 Q[c]2;t_c: Q[a]2 Q[b]2", false},
  };
  for (const Case& l_rcCase : l_vCases)
    for (int l_nEngine = 0; l_nEngine < 4; ++l_nEngine) {
      SCOPED_TRACE(std::string(l_rcCase.inscription) + " by " + ENGINES[l_nEngine]);
      size_t l_nNotes = 0;
      EXPECT_EQ(OutputArcs(wxString::FromUTF8(l_rcCase.inscription), l_nEngine, &l_nNotes), l_rcCase.arcs);
      // Named once in the log for the one arc, however many instances it has.
      EXPECT_EQ(l_nNotes, l_rcCase.shortOf ? 1u : 0u);
    }
}

// One inscription of the colour set C through the built-in parser, its values under x = b as
// "colour:count" joined by blanks; the driver's or the check's refusal otherwise.
std::string Evaluate(const wxString& p_sText) {
  ColNet l_cNet(new KR_DS_ColPT, DECLARATIONS);
  KR_CPN_ValueAssign l_cLoader;
  KR_CPN_ColorSetClass l_cRegistry;
  l_cLoader.SetGraph(l_cNet.Graph());
  if (!l_cLoader.InitializeColorset(l_cRegistry, true)) return "declarations refused";
  auto l_pcContext = make_CPN_Parse_Context();
  auto l_pcDriver = make_CPN_Driver(*l_pcContext);
  l_pcContext->SetColorSetClass(&l_cRegistry);
  l_pcContext->SetColorSetName(wxT("C"));
  l_pcContext->SetPlaceType(wxT("Place"));
  l_pcContext->SetErrorPosition(wxT("here"));
  if (!l_pcDriver->parse_string(std::string(p_sText.utf8_str()), "input")) return l_pcDriver->m_sErrorMessage.utf8_string();
  korvel_test::LogCapture l_cLog;
  if (!l_pcContext->CheckExpression())
    return "refused: " + (l_cLog.Lines().empty() ? std::string() : l_cLog.Lines().front().text);
  l_cRegistry.SetVariableValue(wxT("x"), wxT("b"));
  std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
  if (!l_pcContext->EvaluateExpression(l_vValues)) return "not evaluated";
  std::string l_s;
  for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_vValues)
    l_s += (l_s.empty() ? "" : " ") + l_rValue.m_ColorValue.utf8_string() + ":" + std::to_string(l_rValue.m_Multiplicity);
  return l_s;
}

TEST(CpnMultisetDifference, TheBuiltInExpressionsSubtractPerColourAndNeverBelowNothing) {
  const std::vector<std::pair<const char*, const char*>> l_vCases = {
      {"all()--x", "a:1 c:1"},
      {"(1`all())--(1`x)", "a:1 c:1"},
      {"(1)`(all())--((1)`(x))", "a:1 c:1"},
      {"3`a--a--2`a", ""},
      {"2`a--3`a", ""},
      {"2`a++c--a", "a:1 c:1"},
      {"a--b++b", "a:1 b:1"},
      {"a--(b--a)", "a:1"},
      {"x--x", ""},
      {"[x=b](a++b)--b", "a:1"},
      {"0`c--a", "c:0"},
      // A count before a bracketed multiset takes each of its tokens that many times.
      {"2`(all()--x)", "a:2 c:2"},
      {"3`(a++b)--(2`(a--c))", "a:1 b:3"},
      // "--" is one token: this is b less the predecessor of b, a.
      {"b---b", "b:1"},
  };
  for (const auto& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.first);
    EXPECT_EQ(Evaluate(wxString::FromUTF8(l_rCase.first)), l_rCase.second);
  }
  EXPECT_NE(Evaluate(wxT("a--")).find("syntax error, unexpected end of file"), std::string::npos);
}

// The token game writes all() out as the sum of the place's colours before it binds; after a
// "--" the whole sum is subtracted, each colour with the count written before all().
TEST(CpnMultisetDifference, AllAfterADifferenceIsWrittenOutAsOneSubtractedSum) {
  ColNet l_cNet(new KR_DS_ColPT, DECLARATIONS);
  KR_CPN_ValueAssign l_cLoader;
  KR_CPN_ColorSetClass l_cRegistry;
  l_cLoader.SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_cLoader.InitializeColorset(l_cRegistry, true));
  const std::vector<std::pair<const char*, const char*>> l_vCases = {
      {"2`all()--x", "2`a++2`b++2`c--x"},
      {"x--all()", "x--(a++b++c)"},
      {"x -- 2`all()", "x --(2`a++2`b++2`c)"},
      {"x--[x=a]2`all()", "x--[x=a](2`a++2`b++2`c)"},
      {"x++all()--b", "x++a++b++c--b"},
      {"(2`all())--(1`x)", "(2`a++2`b++2`c)--(1`x)"},
      {"2`(all()--x)", "2`(a++b++c--x)"},
      {"x--(all())", "x--((a++b++c))"},
      {"(1)`all()", "(1)`a++(1)`b++(1)`c"},
  };
  for (const auto& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.first);
    wxString l_sText = wxString::FromUTF8(l_rCase.first);
    KR_CPN_Binding l_cBinding;
    ASSERT_TRUE(l_cBinding.Diffusion(wxT("C"), l_sText, l_cRegistry));
    EXPECT_EQ(l_sText.utf8_string(), l_rCase.second);
    EXPECT_EQ(Evaluate(l_sText), Evaluate(wxString::FromUTF8(l_rCase.first)));
  }
}

}  // namespace
