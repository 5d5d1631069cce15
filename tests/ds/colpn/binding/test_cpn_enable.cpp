// The enabling test of coloured transitions on small coloured extended nets: the arc classes
// against the tokens, guards, output colours, variables bound from tokens or enumerated, the
// choice of a binding by dialogue mode, and a property test against an enumeration of every
// assignment written here.
#include <wx/defs.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "../../AnimNets.h"
#include "../CpnFixtures.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "TestNets.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"

namespace {

const char* const DECLARATIONS = R"(
    colorset: C | enum | a,b,c
    colorset: N | int | 1-3
    colorset: M | int | 2-3
    compound: P | product | C,N
    compound: U | union | C,N
    variable: x | C
    variable: y | C
    variable: n | N
    variable: m | N
    variable: j | M
    constant: K | int | 2
)";

// One arc of the transition t: from a place (an input) or to it (an output).
struct Arc {
  std::string m_sPlace;
  std::string m_sInscription;
  bool m_bInput = true;
  std::string m_sClass = "Edge";
};

class CpnEnable : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    KR_MTRand().seed(7);
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }

  // A new net: places with their colour sets and tokens ("a:2,b:1"), the transition t and
  // the arcs. The net is never the current document: the test reads the transition's own net.
  void Build(const std::vector<std::tuple<std::string, std::string, std::string>>& p_vPlaces,
             const std::vector<Arc>& p_vArcs, const std::string& p_sGuard = "") {
    m_vAnimators.clear();
    m_pcNet = std::make_unique<korvel_test::AnimNet>(new KR_DS_ColExtPT);
    ASSERT_TRUE(korvel_test::FillDeclarations(m_pcNet->Graph(), DECLARATIONS));
    KR_DS_Node* l_pcTransition = m_pcNet->Transition("t");
    m_pcTransition = std::make_unique<KR_DS_CPN_TransAnimator>(nullptr, l_pcTransition);
    std::map<std::string, KR_DS_CPN_PlaceAnimator*> l_mPlaces;
    for (const auto& l_rPlace : p_vPlaces) {
      KR_DS_Node* l_pcNode = m_pcNet->Place(std::get<0>(l_rPlace), 0);
      m_vAnimators.push_back(std::make_unique<KR_DS_CPN_PlaceAnimator>(wxT("Marking"), nullptr, l_pcNode));
      KR_CPN_PlaceMultiSet& l_rTokens = m_vAnimators.back()->GetMultiSet();
      l_rTokens.SetColorSetName(std::get<1>(l_rPlace));
      for (const wxString& l_rsToken : KR_CPN_ColorSet::SplitTopLevel(std::get<2>(l_rPlace))) {
        if (l_rsToken.empty()) continue;
        long l_nCount = 0;
        l_rsToken.AfterLast(':').ToLong(&l_nCount);
        l_rTokens.AddMultiSet(l_rsToken.BeforeLast(':'), static_cast<int>(l_nCount));
      }
      l_mPlaces[std::get<0>(l_rPlace)] = m_vAnimators.back().get();
    }
    m_vInfos.clear();
    for (const Arc& l_rArc : p_vArcs) {
      KR_DS_Node* l_pcPlace = m_pcNet->Node(l_rArc.m_sPlace);
      KR_CPN_ExpressionInfo l_cInfo;
      l_cInfo.m_eExprType = l_rArc.m_bInput ? CPN_INPUT_EXPR : CPN_OUTPUT_EXPR;
      l_cInfo.m_sExpression = wxString::FromUTF8(l_rArc.m_sInscription);
      l_cInfo.m_pcEdge = l_rArc.m_bInput ? m_pcNet->Arc(l_pcPlace, l_pcTransition, "", l_rArc.m_sClass)
                                         : m_pcNet->Arc(l_pcTransition, l_pcPlace, "", l_rArc.m_sClass);
      ASSERT_NE(l_cInfo.m_pcEdge, nullptr) << l_rArc.m_sClass;
      l_cInfo.m_pcPlAnimator = l_mPlaces[l_rArc.m_sPlace];
      m_vInfos.push_back(l_cInfo);
    }
    if (!p_sGuard.empty()) {
      KR_CPN_ExpressionInfo l_cGuard = m_vInfos.back();
      l_cGuard.m_eExprType = CPN_GUARD_EXPR;
      l_cGuard.m_sExpression = wxString::FromUTF8(p_sGuard);
      m_vInfos.push_back(l_cGuard);
    }
  }

  // Runs the test; the binding texts of the map joined by " ", or "-" when not enabled.
  std::string Enable(bool p_bClicked = false, int p_nMode = CPN_DIALOGUE_NEVER) {
    KR_CPN_Binding l_cBinding;
    m_mBindings.clear();
    m_bClicked = p_bClicked;
    if (!l_cBinding.EnableTest(&m_vInfos, m_bClicked, m_pcTransition.get(), p_nMode, m_mBindings))
      return "-";
    std::string l_s;
    for (const auto& l_rEntry : m_mBindings) l_s += (l_s.empty() ? "" : " ") + l_rEntry.first.utf8_string();
    return l_s;
  }
  // The chosen colours of the first arc, "colour:count" joined by ",".
  std::string Chosen(size_t p_nArc = 0) {
    std::string l_s;
    for (const KR_CPN_ParsedColors& l_rColors : m_vInfos.at(p_nArc).m_ParsedColors)
      l_s += (l_s.empty() ? "" : ",") + l_rColors.m_sColorValue.utf8_string() + ":" +
             std::to_string(l_rColors.m_nMultiplicity);
    return l_s;
  }

  // The firings of the bindings the test found, in the form of Enumeration::Firings: per arc of
  // the records (as they were before the test), "|" and its colours and counts.
  std::set<std::string> FoundFirings(const std::vector<KR_CPN_ExpressionInfo>& p_rvInfos) const {
    std::set<std::string> l_sFound;
    for (const auto& l_rBinding : m_mBindings) {
      std::string l_sFiring;
      for (const KR_CPN_ExpressionInfo& l_rInfo : p_rvInfos) {
        if (l_rInfo.m_eExprType == CPN_GUARD_EXPR) continue;
        l_sFiring += "|";
        for (const auto& l_rEntry : l_rBinding.second.at(l_rInfo.m_pcEdge))
          l_sFiring += l_rEntry.first.utf8_string() + ":" + std::to_string(l_rEntry.second) + ",";
      }
      l_sFound.insert(l_sFiring);
    }
    return l_sFound;
  }

  std::unique_ptr<korvel_test::AnimNet> m_pcNet;
  std::unique_ptr<KR_DS_CPN_TransAnimator> m_pcTransition;
  std::vector<std::unique_ptr<KR_DS_CPN_PlaceAnimator>> m_vAnimators;
  std::vector<KR_CPN_ExpressionInfo> m_vInfos;
  KR_CPN_BindingMap m_mBindings;
  bool m_bClicked = false;
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

TEST_F(CpnEnable, ArcClassesAgainstTheTokens) {
  const struct {
    const char* m_pchClass;
    const char* m_pchTokens;
    bool m_bEnabled;
  } l_aCases[] = {
      {"Edge", "a:2", true},          {"Edge", "a:2,b:5", true},          {"Edge", "a:1", false},
      {"Read Edge", "a:3", true},     {"Equal Edge", "a:2", true},        {"Equal Edge", "a:2,b:5", true},
      {"Equal Edge", "a:3", false},   {"Inhibitor Edge", "a:2", false},   {"Inhibitor Edge", "a:2,b:5", false},
      {"Inhibitor Edge", "a:3", false}, {"Inhibitor Edge", "a:1", true},  {"Inhibitor Edge", "", true},
      {"Reset Edge", "a:3", true},    {"Reset Edge", "", true},           {"Edge", "", false},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchClass) + " " + l_rCase.m_pchTokens);
    Build({{"p", "C", l_rCase.m_pchTokens}}, {{"p", "2`a", true, l_rCase.m_pchClass}});
    EXPECT_EQ(Enable(), l_rCase.m_bEnabled ? "t_constant" : "-");
    if (l_rCase.m_bEnabled) {
      EXPECT_EQ(Chosen(), "a:2");
      EXPECT_EQ(m_vInfos.at(0).m_sExpression, wxT(""));
    }
  }
}

TEST_F(CpnEnable, BindingsFromTokensGuardsAndOutputs) {
  const struct {
    const char* m_pchName;
    std::vector<std::tuple<std::string, std::string, std::string>> m_vPlaces;
    std::vector<Arc> m_vArcs;
    const char* m_pchGuard;
    const char* m_pchBindings;
  } l_aCases[] = {
      {"tokens bind x", {{"p", "C", "a:1,b:1"}}, {{"p", "x"}}, "", "x = a; x = b;"},
      {"the guard rejects", {{"p", "C", "a:1,b:1"}}, {{"p", "x"}}, "x = b", "x = b;"},
      {"a false guard", {{"p", "C", "a:1"}}, {{"p", "x"}}, "false", "-"},
      {"two places, x bound by the first",
       {{"p", "C", "a:1,b:1"}, {"q", "C", "b:1,c:1"}}, {{"p", "x"}, {"q", "x"}}, "", "x = b;"},
      {"an output-only variable takes every colour",
       {{"p", "C", "a:1"}, {"q", "C", ""}}, {{"p", "x"}, {"q", "y", false}}, "",
       "x = a;y = a; x = a;y = b; x = a;y = c;"},
      {"an output colour outside its set",
       {{"p", "N", "1:1,2:1,3:1"}, {"q", "N", ""}}, {{"p", "n"}, {"q", "n+1", false}}, "",
       "n = 1; n = 2;"},
      {"a guard-only variable leaves one candidate", {{"p", "C", "a:1"}}, {{"p", "x"}}, "y = y",
       "x = a;y = a;"},
      {"tuples bind their components", {{"p", "P", "(a,1):1,(b,3):2"}}, {{"p", "(x,n)"}}, "n > 1",
       "n = 3;x = b;"},
      {"a constant in a tuple", {{"p", "P", "(a,1):1,(b,1):1,(b,2):1"}}, {{"p", "(x,1)"}}, "",
       "x = a; x = b;"},
      {"a declared constant in a tuple stands for its value", {{"p", "P", "(a,1):1,(b,2):1"}}, {{"p", "(x,K)"}}, "",
       "x = b;"},
      // The tokens of a place over 1-3 give a variable over 2-3 only its own colours.
      {"a variable of a smaller set", {{"p", "N", "1:1,2:1,3:1"}}, {{"p", "j"}}, "", "j = 2; j = 3;"},
      // x--x asks the empty place for nothing: it keeps no binding from firing.
      {"an inscription that asks an empty place for nothing", {{"p", "C", ""}, {"q", "C", "a:1"}},
       {{"p", "x--x"}, {"q", "y"}}, "", "x = a;y = a;"},
      {"a union place binds by the variable's own set",
       {{"p", "U", "a:1,2:1"}}, {{"p", "x"}}, "", "x = a;"},
      {"an empty pre-place", {{"p", "C", ""}, {"q", "C", "a:1"}}, {{"p", "x"}, {"q", "x"}}, "", "-"},
      {"an empty place behind an inhibitor arc",
       {{"p", "C", ""}, {"q", "C", "a:1"}}, {{"p", "x", true, "Inhibitor Edge"}, {"q", "x"}}, "", "x = a;"},
      // Two bindings take the same tokens; the first in the sets' order (m = 1 before m = 2)
      // stands for both.
      {"a sum of tuples", {{"p", "P", "(a,1):1,(b,2):1"}}, {{"p", "(x,n) ++ (y,m)"}}, "x <> y",
       "m = 1;n = 2;x = b;y = a;"},
      {"pre-arcs without tokens under the binding", {{"p", "C", "a:1"}}, {{"p", "[x = b] 1`x"}}, "", "-"},
      // The tuple binds x to b, the other place only has a: no row is left, and the search
      // ends there, before a later arc could start the rows afresh without x and n.
      {"a join that leaves no row",
       {{"p", "C", "a:1"}, {"q", "P", "(b,1):1"}, {"r", "N", "1:1"}},
       {{"p", "x"}, {"q", "(x,n)"}, {"r", "m"}}, "", "-"},
      {"all() expands to the place's colours", {{"p", "C", "a:1,b:1,c:2"}}, {{"p", "2`all()"}}, "", "-"},
      {"all() with enough tokens", {{"p", "C", "a:2,b:2,c:2"}}, {{"p", "2`all()"}}, "", "t_constant"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    Build(l_rCase.m_vPlaces, l_rCase.m_vArcs, l_rCase.m_pchGuard);
    EXPECT_EQ(Enable(), l_rCase.m_pchBindings);
  }
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

// The declarations come from the transition's own net, not from the current document.
TEST_F(CpnEnable, TheTransitionsOwnNetIsRead) {
  korvel_test::TableNetclass l_cOther(wxT("Bare Net"));
  KR_DS_Graph l_cCurrent(&l_cOther);
  ASSERT_TRUE(korvel_test::FillAllDeclarations(&l_cCurrent, "colorset: C | int | 1-2\nvariable: z | C"));
  cpn_test::NetServices l_cServices(&l_cCurrent);
  Build({{"p", "C", "a:1,b:1"}}, {{"p", "x"}});
  EXPECT_EQ(Enable(), "x = a; x = b;");
}

// The listing form names every instance with the colours of its variables.
TEST_F(CpnEnable, EveryInstanceIsListed) {
  Build({{"p", "C", "a:1,b:2"}, {"q", "N", ""}}, {{"p", "x"}, {"q", "2`n", false}}, "n < 3");
  KR_CPN_Binding l_cBinding;
  l_cBinding.ValueAssign().SetGraph(m_pcNet->Graph());
  ASSERT_TRUE(l_cBinding.ValueAssign().InitializeColorset(l_cBinding.Registry(), true));
  std::map<wxString, wxString> l_mInstances;
  ASSERT_TRUE(l_cBinding.EnableTest(&m_vInfos, false, nullptr, m_pcNet->Node("t"), l_mInstances));
  std::string l_s;
  for (const auto& l_rEntry : l_mInstances) l_s += (l_rEntry.first + "=" + l_rEntry.second + " ").utf8_string();
  EXPECT_EQ(l_s, "n = 1;x = a;=t_1_a n = 1;x = b;=t_1_b n = 2;x = a;=t_2_a n = 2;x = b;=t_2_b ");
  ASSERT_EQ(m_vInfos.size(), 3u);
  EXPECT_EQ(m_vInfos[1].m_sExpression, wxT("2`n"));
  EXPECT_EQ(m_vInfos[1].m_mInstanceColors.at("t_2_b").at(0).m_sColorValue, wxT("2"));
  EXPECT_EQ(m_vInfos[1].m_mInstanceColors.at("t_2_b").at(0).m_nMultiplicity, 2);
  EXPECT_EQ(m_vInfos[0].m_mInstanceColors.at("t_1_a").at(0).m_sColorValue, wxT("a"));

  // Without variables: one instance keyed by the input colours.
  Build({{"p", "C", "a:1,b:2"}}, {{"p", "a ++ 2`b"}});
  KR_CPN_Binding l_cConstant;
  l_cConstant.ValueAssign().SetGraph(m_pcNet->Graph());
  ASSERT_TRUE(l_cConstant.ValueAssign().InitializeColorset(l_cConstant.Registry(), true));
  l_mInstances.clear();
  ASSERT_TRUE(l_cConstant.EnableTest(&m_vInfos, false, nullptr, m_pcNet->Node("t"), l_mInstances));
  EXPECT_EQ(l_mInstances.at("a,b"), wxT("t_constant"));
  EXPECT_TRUE(m_vInfos.at(0).m_ParsedColors.empty());
  EXPECT_EQ(m_vInfos.at(0).m_mInstanceColors.at("t_constant").size(), 2u);
}

TEST_F(CpnEnable, AnExpressionThatDoesNotParseIsNotEnabled) {
  Build({{"p", "C", "a:1"}}, {{"p", "x +"}});
  EXPECT_EQ(Enable(), "-");
  EXPECT_EQ(cpn_test::Reports(m_cRecorder),
            "Line 1 Column 4: syntax error, unexpected end of file in the expression: x +");
  Build({{"p", "C", "a:1"}}, {{"p", "x ä"}});
  EXPECT_EQ(Enable(), "-");
}

TEST_F(CpnEnable, TheChoiceFollowsTheDialogueMode) {
  const struct {
    const char* m_pchTokens;
    bool m_bClicked;
    int m_nMode;
    size_t m_nDialogs;
  } l_aCases[] = {
      {"a:1,b:1", true, CPN_DIALOGUE_ALWAYS, 1},  {"a:1", true, CPN_DIALOGUE_ALWAYS, 1},
      {"a:1,b:1", true, CPN_DIALOGUE_SEVERAL, 1}, {"a:1", true, CPN_DIALOGUE_SEVERAL, 0},
      {"a:1,b:1", true, CPN_DIALOGUE_NEVER, 0},   {"a:1,b:1", false, CPN_DIALOGUE_ALWAYS, 0},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchTokens) + (l_rCase.m_bClicked ? " clicked " : " ") +
                 std::to_string(l_rCase.m_nMode));
    Build({{"p", "C", l_rCase.m_pchTokens}}, {{"p", "x"}});
    if (l_rCase.m_nDialogs) {
      korvel_test::PushDialogAnswer(wxID_OK);
      korvel_test::PushChoiceAnswer("x = a;");
    }
    EXPECT_NE(Enable(l_rCase.m_bClicked, l_rCase.m_nMode), "-");
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    EXPECT_EQ(l_vShown.size(), l_rCase.m_nDialogs);
    if (l_rCase.m_nDialogs) {
      EXPECT_EQ(l_vShown[0].title, "Binding selection");
      EXPECT_EQ(Chosen(), "a:1");
    }
    EXPECT_FALSE(m_bClicked);
  }
  // Closed without OK: the first binding fires.
  Build({{"p", "C", "a:1,b:1"}}, {{"p", "x"}});
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  EXPECT_NE(Enable(true, CPN_DIALOGUE_ALWAYS), "-");
  korvel_test::TakeShownDialogs();
  EXPECT_EQ(Chosen(), "a:1");
  // A transition without variables keeps the click and shows nothing.
  Build({{"p", "C", "a:1"}}, {{"p", "a"}});
  EXPECT_EQ(Enable(true, CPN_DIALOGUE_ALWAYS), "t_constant");
  EXPECT_TRUE(m_bClicked);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // Unclicked, the choice is drawn at random: over seeds both bindings fire.
  std::set<std::string> l_sChosen;
  for (unsigned l_nSeed = 0; l_nSeed < 20; ++l_nSeed) {
    KR_MTRand().seed(l_nSeed);
    Build({{"p", "C", "a:1,b:1"}}, {{"p", "x"}});
    Enable();
    l_sChosen.insert(Chosen());
  }
  EXPECT_EQ(l_sChosen, (std::set<std::string>{"a:1", "b:1"}));
}

// The firings an enumeration of every assignment finds: per arc its colours and counts, for
// assignments under which every arc passes its test, every output colour lies in its set,
// the guard holds and some input arc takes a token.
class Enumeration {
 public:
  Enumeration(KR_DS_Graph* p_pcGraph, const std::vector<KR_CPN_ExpressionInfo>& p_rvInfos)
      : m_rvInfos(p_rvInfos) {
    m_cLoader.SetGraph(p_pcGraph);
    EXPECT_TRUE(m_cLoader.InitializeColorset(m_cRegistry, true));
    for (const KR_CPN_ExpressionInfo& l_rInfo : p_rvInfos) {
      auto l_pcContext = make_CPN_Parse_Context();
      auto* l_pcPlace = static_cast<KR_DS_CPN_PlaceAnimator*>(l_rInfo.m_pcPlAnimator);
      l_pcContext->SetColorSetClass(&m_cRegistry);
      l_pcContext->SetColorSetName(l_rInfo.m_eExprType == CPN_GUARD_EXPR ? wxString()
                                                                         : l_pcPlace->GetMultiSet().GetColorSetName());
      l_pcContext->SetPlaceType("Place");
      auto l_pcDriver = make_CPN_Driver(*l_pcContext);
      EXPECT_TRUE(l_pcDriver->parse_string(l_rInfo.m_sExpression));
      EXPECT_TRUE(l_pcContext->CheckExpression());
      for (const KR_CPN_Var_Color& l_rVariable : l_pcContext->GetVariables())
        m_mVariables[l_rVariable.m_sVariable] = l_rVariable.m_sColorSet;
      m_vContexts.push_back(l_pcContext);
    }
  }

  std::set<std::string> Firings() {
    std::set<std::string> l_sFirings;
    std::vector<std::pair<wxString, std::vector<wxString>>> l_vDomains;
    for (const auto& l_rEntry : m_mVariables)
      l_vDomains.emplace_back(l_rEntry.first, m_cRegistry.LookupColorSet(l_rEntry.second)->m_vColors);
    std::function<void(size_t)> l_fAssign = [&](size_t p_nVariable) {
      if (p_nVariable < l_vDomains.size()) {
        for (const wxString& l_rsColor : l_vDomains[p_nVariable].second) {
          m_cRegistry.SetVariableValue(l_vDomains[p_nVariable].first, l_rsColor);
          l_fAssign(p_nVariable + 1);
        }
        return;
      }
      std::string l_sFiring;
      if (Fires(&l_sFiring)) l_sFirings.insert(l_sFiring);
    };
    l_fAssign(0);
    return l_sFirings;
  }

 private:
  bool Fires(std::string* p_psFiring) {
    bool l_bInputs = false;
    int l_nTaken = 0;
    for (size_t l_n = 0; l_n < m_rvInfos.size(); ++l_n) {
      const KR_CPN_ExpressionInfo& l_rInfo = m_rvInfos[l_n];
      std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
      if (!m_vContexts[l_n]->EvaluateExpression(l_vValues)) return false;
      if (l_rInfo.m_eExprType == CPN_GUARD_EXPR) {
        if (!l_vValues.empty() && l_vValues[0].m_ColorValue == "false") return false;
        continue;
      }
      KR_CPN_PlaceMultiSet& l_rTokens = static_cast<KR_DS_CPN_PlaceAnimator*>(l_rInfo.m_pcPlAnimator)->GetMultiSet();
      std::map<wxString, int32_t> l_mHeld = l_rTokens.GetMultiSetMap();
      std::map<wxString, int32_t> l_mDemand, l_mLast;
      for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_vValues) {
        // A value its predicate drops counts no token.
        const int32_t l_nCount = l_rValue.m_bPredicate ? l_rValue.m_Multiplicity : 0;
        l_mDemand[l_rValue.m_ColorValue] += l_nCount;
        l_mLast[l_rValue.m_ColorValue] = l_nCount;
        if (l_rInfo.m_eExprType == CPN_OUTPUT_EXPR && l_rValue.m_bPredicate &&
            !m_cRegistry.LookupColorSet(l_rTokens.GetColorSetName())->IsColor(l_rValue.m_ColorValue))
          return false;
      }
      const wxString l_sClass = l_rInfo.m_pcEdge->GetClassName();
      if (l_rInfo.m_eExprType == CPN_INPUT_EXPR) {
        // Only arcs that hold tokens to bind decide whether the firing takes any: an inhibitor
        // or reset arc never makes one that takes nothing fire.
        if (l_sClass == "Edge" || l_sClass == "Read Edge" || l_sClass == "Equal Edge") {
          l_bInputs = true;
          for (const auto& l_rEntry : l_mDemand) l_nTaken += l_rEntry.second;
        }
        bool l_bPasses = true;
        if (l_sClass == "Edge" || l_sClass == "Read Edge") {
          for (const auto& l_rEntry : l_mDemand)
            l_bPasses &= l_rEntry.second == 0 || l_mHeld[l_rEntry.first] >= l_rEntry.second;
        } else if (l_sClass == "Equal Edge") {
          for (const auto& l_rEntry : l_mDemand)
            l_bPasses &= l_rEntry.second == 0 || l_mHeld[l_rEntry.first] == l_rEntry.second;
        } else if (l_sClass == "Inhibitor Edge") {
          for (const auto& l_rEntry : l_mDemand)
            l_bPasses &= l_rEntry.second == 0 || l_mHeld[l_rEntry.first] < l_rEntry.second;
        }
        if (!l_bPasses) return false;
      }
      *p_psFiring += "|";
      for (const auto& l_rEntry : l_mLast)
        *p_psFiring += l_rEntry.first.utf8_string() + ":" + std::to_string(l_rEntry.second) + ",";
    }
    return !l_bInputs || l_nTaken > 0;
  }

  const std::vector<KR_CPN_ExpressionInfo>& m_rvInfos;
  KR_CPN_ValueAssign m_cLoader;
  KR_CPN_ColorSetClass m_cRegistry;
  std::vector<std::shared_ptr<KR_CPN_Parse_Context>> m_vContexts;
  std::map<wxString, wxString> m_mVariables;
};

// On random small nets the enabling test finds exactly the firings of the enumeration.
TEST_F(CpnEnable, AgreesWithAnEnumerationOfEveryAssignment) {
  const std::vector<Arc> l_vInputs = {
      {"p1", "x"},          {"p1", "2`x"},      {"p1", "x ++ y"},     {"p1", "a ++ 1`y"},
      {"p2", "(x,n)"},      {"p2", "(x,1)"},    {"p2", "2`(y,m)"},    {"p2", "(x,n) ++ (y,m)"},
      {"p3", "x"},          {"p3", "n"},        {"p1", "[x <> b] y"},
  };
  const std::vector<Arc> l_vOutputs = {{"q", "1`y", false}, {"q", "+x", false}, {"r", "1`n", false},
                                       {"r", "m+1", false}};
  const char* const l_apchGuards[] = {"", "", "x <> y", "n < m", "x = a | n = 2", "n + m = 4"};
  const char* const l_apchClasses[] = {"Edge", "Edge", "Read Edge", "Equal Edge", "Inhibitor Edge", "Reset Edge"};
  const std::vector<std::string> l_vC = {"a", "b", "c"};
  const std::vector<std::string> l_vP = {"(a,1)", "(a,2)", "(b,1)", "(b,3)", "(c,2)"};
  const std::vector<std::string> l_vU = {"a", "b", "c", "1", "2", "3"};
  std::mt19937 l_cRandom(11);
  const auto l_fTokens = [&](const std::vector<std::string>& p_vColors) {
    std::string l_s;
    for (const std::string& l_rsColor : p_vColors)
      if (l_cRandom() % 3) l_s += (l_s.empty() ? "" : ",") + l_rsColor + ":" + std::to_string(1 + l_cRandom() % 2);
    return l_s;
  };
  size_t l_nEnabled = 0;
  for (int l_nNet = 0; l_nNet < 60; ++l_nNet) {
    std::vector<Arc> l_vArcs;
    std::vector<Arc> l_vPool = l_vInputs;
    std::shuffle(l_vPool.begin(), l_vPool.end(), l_cRandom);
    for (size_t l_n = 0; l_n < 1 + l_cRandom() % 2; ++l_n) {
      l_vArcs.push_back(l_vPool[l_n]);
      l_vArcs.back().m_sClass = l_apchClasses[l_cRandom() % 6];
    }
    if (l_cRandom() % 2) l_vArcs.push_back(l_vOutputs[l_cRandom() % l_vOutputs.size()]);
    const std::string l_sGuard = l_apchGuards[l_cRandom() % 6];
    std::string l_sTrace;
    for (const Arc& l_rArc : l_vArcs) l_sTrace += l_rArc.m_sPlace + " " + l_rArc.m_sInscription + " " + l_rArc.m_sClass + "; ";
    Build({{"p1", "C", l_fTokens(l_vC)}, {"p2", "P", l_fTokens(l_vP)}, {"p3", "U", l_fTokens(l_vU)},
           {"q", "C", ""}, {"r", "N", ""}},
          l_vArcs, l_sGuard);
    SCOPED_TRACE(l_sTrace + "guard " + l_sGuard);
    const std::vector<KR_CPN_ExpressionInfo> l_vInfos = m_vInfos;
    std::set<std::string> l_sExpected;
    {
      KR_CPN_ErrorSink::Recorder l_cQuiet;
      Enumeration l_cEnumeration(m_pcNet->Graph(), l_vInfos);
      l_sExpected = l_cEnumeration.Firings();
    }
    const bool l_bEnabled = Enable() != "-";
    EXPECT_EQ(l_bEnabled, !l_sExpected.empty());
    EXPECT_EQ(FoundFirings(l_vInfos), l_sExpected);
    l_nEnabled += l_bEnabled;
  }
  // The nets are not all dead nor all enabled.
  EXPECT_GT(l_nEnabled, 10u);
  EXPECT_LT(l_nEnabled, 55u);
  m_cRecorder.Take();
}

// Variables that no input arc binds, in a sum of tuples or a tuple on an output, alone or with
// others, under guards and beside variables the tokens bind: the test offers the firings of
// every colour of their sets, each firing once, as the enumeration of every assignment finds
// them; a tuple of such variables alone is the control.
TEST_F(CpnEnable, VariablesNoInputBindsTakeEveryColourOfTheirSets) {
  const struct {
    const char* m_pchName;
    std::vector<Arc> m_vArcs;
    const char* m_pchGuard;
  } l_aCases[] = {
      {"a tuple, no input", {{"q", "(x,n)", false}}, ""},
      {"a sum of tuples, no input", {{"q", "(x,n)++(y,n)", false}}, ""},
      {"a sum of tuples naming a variable twice, no input", {{"q", "(x,n) ++ (x,m)", false}}, ""},
      {"four variables of a sum", {{"q", "(x,n)++(y,m)", false}}, "x <> y & n < m"},
      {"a sum beside a bound variable", {{"p", "x"}, {"q", "(y,n)++(x,m)", false}}, "n < m"},
      {"a sum and a tuple on two outputs", {{"p", "x"}, {"q", "(x,n)++(y,n)", false}, {"r", "(y,m)", false}}, ""},
      {"a smaller set in a sum", {{"p", "x"}, {"q", "(y,j)++(x,n)", false}}, "j > n"},
      {"a sum whose values leave the place's set", {{"p", "x"}, {"r", "(y,n+1)++(x,m)", false}}, ""},
  };
  size_t l_nFirings = 0;
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    Build({{"p", "C", "a:1,b:1"}, {"q", "P", ""}, {"r", "P", ""}}, l_rCase.m_vArcs, l_rCase.m_pchGuard);
    const std::vector<KR_CPN_ExpressionInfo> l_vInfos = m_vInfos;
    std::set<std::string> l_sExpected;
    {
      KR_CPN_ErrorSink::Recorder l_cQuiet;
      l_sExpected = Enumeration(m_pcNet->Graph(), l_vInfos).Firings();
    }
    ASSERT_FALSE(l_sExpected.empty());
    EXPECT_NE(Enable(), "-");
    EXPECT_EQ(FoundFirings(l_vInfos), l_sExpected);
    EXPECT_EQ(m_mBindings.size(), l_sExpected.size()) << "a firing offered twice";
    l_nFirings += l_sExpected.size();
  }
  // The sets are enumerated, not one colour taken: 9 firings for the tuple alone.
  EXPECT_GT(l_nFirings, 100u);
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

}  // namespace
