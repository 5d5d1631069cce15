// The built-in unfolding against references: a brute-force unfolder written here over small
// random coloured nets, the library engines on the same nets, and the library engines on the
// coloured contest models; always on 1, 2 and 4 threads, with and without constraint search.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "ContestNets.h"
#include "LogCapture.h"
#include "NetShape.h"
#include "TestPaths.h"
#include "../../UnfoldNets.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "zelk/andl/Builder.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

using ds_test::ColNet;

// ---- Random nets and their brute-force unfolding ----

typedef std::map<std::string, std::string> Binding;  // variable to colour
typedef std::vector<std::pair<std::string, int>> Values;

const std::map<std::string, std::vector<std::string>> COLOURS = {
    {"x", {"a", "b", "c"}}, {"y", {"1", "2", "3"}}, {"z", {"1", "2", "3"}}};

struct Template {
  const char* m_pchText;
  std::vector<std::string> m_vVariables;  // in order of first occurrence
  std::function<Values(const Binding&)> m_fValues;
};

struct GuardTemplate {
  const char* m_pchText;
  std::vector<std::string> m_vVariables;
  std::function<bool(const Binding&)> m_fHolds;
};

int Int(const Binding& p_rBinding, const char* p_pchName) { return std::stoi(p_rBinding.at(p_pchName)); }

const std::map<std::string, std::vector<Template>> INSCRIPTIONS = {
    {"PE",
     {{"x", {"x"}, [](const Binding& b) { return Values{{b.at("x"), 1}}; }},
      {"2`x", {"x"}, [](const Binding& b) { return Values{{b.at("x"), 2}}; }},
      {"a++2`c", {}, [](const Binding&) { return Values{{"a", 1}, {"c", 2}}; }}}},
    {"PI",
     {{"y", {"y"}, [](const Binding& b) { return Values{{b.at("y"), 1}}; }},
      {"3`z", {"z"}, [](const Binding& b) { return Values{{b.at("z"), 3}}; }},
      {"1`1++1`3", {}, [](const Binding&) { return Values{{"1", 1}, {"3", 1}}; }}}},
    {"PP",
     {{"(x,y)", {"x", "y"}, [](const Binding& b) { return Values{{"(" + b.at("x") + "," + b.at("y") + ")", 1}}; }},
      {"2`(a,z)", {"z"}, [](const Binding& b) { return Values{{"(a," + b.at("z") + ")", 2}}; }},
      {"(x,z)++(b,1)", {"x", "z"},
       [](const Binding& b) {
         Values l_v{{"(" + b.at("x") + "," + b.at("z") + ")", 1}};
         if (l_v[0].first == "(b,1)")
           l_v[0].second = 2;
         else
           l_v.push_back({"(b,1)", 1});
         return l_v;
       }}}}};

const std::vector<GuardTemplate> GUARDS = {
    {"", {}, [](const Binding&) { return true; }},
    {"y<z", {"y", "z"}, [](const Binding& b) { return Int(b, "y") < Int(b, "z"); }},
    {"y+1=z", {"y", "z"}, [](const Binding& b) { return Int(b, "y") + 1 == Int(b, "z"); }},
    {"x=a", {"x"}, [](const Binding& b) { return b.at("x") == "a"; }},
    {"x<>b & y<=2", {"x", "y"}, [](const Binding& b) { return b.at("x") != "b" && Int(b, "y") <= 2; }},
    {"z=2 | y=1", {"z", "y"}, [](const Binding& b) { return Int(b, "z") == 2 || Int(b, "y") == 1; }}};

struct RandomArc {
  std::string m_sPlace;
  bool m_bInput = true;
  std::string m_sClass;
  const Template* m_pcTemplate = nullptr;
};

struct RandomTransition {
  const GuardTemplate* m_pcGuard = nullptr;
  std::vector<RandomArc> m_vArcs;
};

std::vector<RandomTransition> RandomNet(std::mt19937& p_rRandom, bool p_bPlainArcs) {
  auto l_fPick = [&p_rRandom](size_t p_nCount) { return std::uniform_int_distribution<size_t>(0, p_nCount - 1)(p_rRandom); };
  const std::vector<std::string> l_vPlaces = {"PE", "PI", "PP"};
  const std::vector<std::string> l_vInputClasses = {"Edge", "Edge", "Read Edge", "Inhibitor Edge", "Reset Edge"};
  std::vector<RandomTransition> l_vTransitions(1 + l_fPick(3));
  for (RandomTransition& l_rTransition : l_vTransitions) {
    l_rTransition.m_pcGuard = &GUARDS[l_fPick(GUARDS.size())];
    const size_t l_nArcs = 1 + l_fPick(3);
    for (size_t l_n = 0; l_n < l_nArcs; ++l_n) {
      RandomArc l_cArc;
      l_cArc.m_sPlace = l_vPlaces[l_fPick(l_vPlaces.size())];
      l_cArc.m_bInput = l_fPick(2) == 0;
      l_cArc.m_sClass = l_cArc.m_bInput && !p_bPlainArcs ? l_vInputClasses[l_fPick(l_vInputClasses.size())] : "Edge";
      const std::vector<Template>& l_rvTemplates = INSCRIPTIONS.at(l_cArc.m_sPlace);
      l_cArc.m_pcTemplate = &l_rvTemplates[l_fPick(l_rvTemplates.size())];
      l_rTransition.m_vArcs.push_back(l_cArc);
    }
    // Inputs first: the order in which the unfolding collects them.
    std::stable_partition(l_rTransition.m_vArcs.begin(), l_rTransition.m_vArcs.end(),
                          [](const RandomArc& p_rArc) { return p_rArc.m_bInput; });
  }
  return l_vTransitions;
}

const char* const DECLARATIONS = R"(
    colorset: E | enum | a,b,c
    colorset: I | int | 1-3
    compound: EI | product | E,I
    variable: x | E
    variable: y | I
    variable: z | I
)";

struct Built {
  Built() : m_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS) {}
  ColNet m_cNet;
};

std::unique_ptr<Built> Build(const std::vector<RandomTransition>& p_vTransitions) {
  auto l_pcBuilt = std::make_unique<Built>();
  ColNet& l_rNet = l_pcBuilt->m_cNet;
  std::map<std::string, KR_DS_Node*> l_mPlaces = {{"PE", l_rNet.Place(wxT("PE"), wxT("E"), {{wxT("a"), wxT("1")}})},
                                                  {"PI", l_rNet.Place(wxT("PI"), wxT("I"), {{wxT("2"), wxT("1")}})},
                                                  {"PP", l_rNet.Place(wxT("PP"), wxT("EI"), {})}};
  for (size_t l_n = 0; l_n < p_vTransitions.size(); ++l_n) {
    KR_DS_Node* l_pcT = l_rNet.Transition(wxString::Format(wxT("t%u"), unsigned(l_n)),
                                          wxString::FromUTF8(p_vTransitions[l_n].m_pcGuard->m_pchText));
    for (const RandomArc& l_rArc : p_vTransitions[l_n].m_vArcs) {
      KR_DS_Node* l_pcPlace = l_mPlaces.at(l_rArc.m_sPlace);
      l_rNet.Arc(l_rArc.m_bInput ? l_pcPlace : l_pcT, l_rArc.m_bInput ? l_pcT : l_pcPlace,
                 wxString::FromUTF8(l_rArc.m_pcTemplate->m_pchText), wxString::FromUTF8(l_rArc.m_sClass));
    }
  }
  return l_pcBuilt;
}

// What the unfolding must give for one transition: key to "binding | arcs", as
// ds_test::Arcs writes them.
std::map<std::string, std::string> BruteForce(const RandomTransition& p_rTransition) {
  // The variables in the unfolding's order: those of the arc or guard with the most (the
  // later of equals), then the others in collection order.
  std::vector<const std::vector<std::string>*> l_vLists = {&p_rTransition.m_pcGuard->m_vVariables};
  for (const RandomArc& l_rArc : p_rTransition.m_vArcs) l_vLists.push_back(&l_rArc.m_pcTemplate->m_vVariables);
  size_t l_nLead = 0;
  for (size_t l_n = 0; l_n < l_vLists.size(); ++l_n)
    if (l_vLists[l_n]->size() >= l_vLists[l_nLead]->size()) l_nLead = l_n;
  std::vector<std::string> l_vOrder;
  auto l_fAdd = [&l_vOrder](const std::vector<std::string>& p_vNames) {
    for (const std::string& l_rsName : p_vNames)
      if (std::find(l_vOrder.begin(), l_vOrder.end(), l_rsName) == l_vOrder.end()) l_vOrder.push_back(l_rsName);
  };
  l_fAdd(*l_vLists[l_nLead]);
  for (const auto* l_pvList : l_vLists) l_fAdd(*l_pvList);
  std::map<std::string, std::string> l_mExpected;
  std::vector<size_t> l_vIndex(l_vOrder.size(), 0);
  while (true) {
    Binding l_mBinding;
    for (size_t l_n = 0; l_n < l_vOrder.size(); ++l_n) l_mBinding[l_vOrder[l_n]] = COLOURS.at(l_vOrder[l_n])[l_vIndex[l_n]];
    if (p_rTransition.m_pcGuard->m_fHolds(l_mBinding)) {
      std::string l_sKey, l_sText, l_sIn, l_sOut;
      for (const std::string& l_rsName : l_vOrder) l_sKey += (l_sKey.empty() ? "" : "_") + l_mBinding[l_rsName];
      for (const auto& l_rEntry : l_mBinding) l_sText += (l_sText.empty() ? "" : "_") + l_rEntry.second;
      // What the instance moves between it and one place instance over arcs of one class is
      // one arc with the summed count, where it first occurs.
      struct Moved {
        bool m_bInput;
        std::string m_sPlace, m_sColour, m_sClass;
        int m_nCount;
      };
      std::vector<Moved> l_vMoved;
      for (const RandomArc& l_rArc : p_rTransition.m_vArcs)
        for (const auto& l_rValue : l_rArc.m_pcTemplate->m_fValues(l_mBinding)) {
          auto l_it = std::find_if(l_vMoved.begin(), l_vMoved.end(), [&](const Moved& p_rMoved) {
            return p_rMoved.m_bInput == l_rArc.m_bInput && p_rMoved.m_sPlace == l_rArc.m_sPlace &&
                   p_rMoved.m_sColour == l_rValue.first && p_rMoved.m_sClass == l_rArc.m_sClass;
          });
          if (l_it == l_vMoved.end())
            l_vMoved.push_back({l_rArc.m_bInput, l_rArc.m_sPlace, l_rValue.first, l_rArc.m_sClass, l_rValue.second});
          else
            l_it->m_nCount += l_rValue.second;
        }
      for (const Moved& l_rMoved : l_vMoved) {
        std::string& l_rsInto = l_rMoved.m_bInput ? l_sIn : l_sOut;
        l_rsInto += (l_rsInto.empty() ? "" : ",") + l_rMoved.m_sPlace + "[" + l_rMoved.m_sColour + "]" +
                    std::to_string(l_rMoved.m_nCount) + " " + l_rMoved.m_sClass;
      }
      if (l_vOrder.empty()) l_sKey = l_sText = "constant";
      l_mExpected[l_sKey] = l_sText + " | in: " + l_sIn + " out: " + l_sOut;
    }
    size_t l_n = 0;
    while (l_n < l_vIndex.size() && ++l_vIndex[l_n] == COLOURS.at(l_vOrder[l_n]).size()) l_vIndex[l_n++] = 0;
    if (l_n == l_vIndex.size()) break;
  }
  return l_mExpected;
}

std::map<std::string, std::string> Unfolded(const KR_CPN_TransInstanceMap& p_rmInstances) {
  std::map<std::string, std::string> l_mUnfolded;
  for (const auto& l_rInstance : p_rmInstances)
    l_mUnfolded[l_rInstance.first.utf8_string()] =
        l_rInstance.second.m_sAnimationName.utf8_string() + " | " + ds_test::Arcs(l_rInstance.second);
  return l_mUnfolded;
}

TEST(CpnUnfoldProperty, RandomNetsUnfoldAsTheBruteForceDoes) {
  wxLogNull l_cQuiet;
  std::mt19937 l_cRandom(20261218);
  for (int l_nNet = 0; l_nNet < 40; ++l_nNet) {
    const std::vector<RandomTransition> l_vTransitions = RandomNet(l_cRandom, false);
    const auto l_pcBuilt = Build(l_vTransitions);
    for (uint64_t l_nThreads : {1, 2, 4})
      for (bool l_bCSP : {false, true}) {
        SCOPED_TRACE("net " + std::to_string(l_nNet) + ", " + std::to_string(l_nThreads) + " threads" +
                     (l_bCSP ? ", constraint search" : ""));
        bool l_bResult = false;
        auto l_pcHolder = ds_test::BuiltIn(l_pcBuilt->m_cNet.Graph(), l_nThreads, l_bCSP, &l_bResult);
        ASSERT_TRUE(l_bResult);
        ASSERT_EQ(l_pcHolder->GetUnfolded().UnfoldedStochTransitions().size(), l_vTransitions.size());
        for (size_t l_n = 0; l_n < l_vTransitions.size(); ++l_n) {
          const wxString l_sName = wxString::Format(wxT("t%u"), unsigned(l_n));
          SCOPED_TRACE(l_sName.utf8_string() + " guard " + l_vTransitions[l_n].m_pcGuard->m_pchText);
          EXPECT_EQ(Unfolded(l_pcHolder->GetUnfolded().UnfoldedStochTransitions().at(l_sName)),
                    BruteForce(l_vTransitions[l_n]));
        }
      }
  }
}

// ---- Agreement with the library engines ----

// Per coloured transition, the multiset of its instances' arcs with colours reduced to their
// letters and digits: the engines name instances and tuple colours differently.
typedef std::map<std::string, std::multiset<std::string>> Signatures;

std::string Letters(const wxString& p_sText) {
  std::string l_s;
  for (wxUniChar l_c : p_sText)
    if (wxIsalnum(l_c)) l_s += static_cast<char>(l_c.GetValue());
  return l_s;
}

// Arcs of one instance to one place instance are summed: the library keeps the terms of a sum
// that give one colour apart, the built-in engine adds them up.
Signatures SignaturesOf(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  Signatures l_mSignatures;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
  for (const auto& l_rTransition : *l_pmMap)
    for (const auto& l_rInstance : l_rTransition.second) {
      std::map<std::string, double> l_mArcs;
      auto l_fAdd = [&l_mArcs](const char* p_pchWay, const KR_CPN_UnfoldedArcInfo& p_rcArc) {
        l_mArcs[p_pchWay + p_rcArc.m_sColPlaceName.utf8_string() + "_" + Letters(p_rcArc.m_sColor) + " " +
                p_rcArc.m_sArcType.utf8_string()] +=
            // A reset arc empties its place whatever its weight; the library records none.
            p_rcArc.m_sArcType == wxT("Reset Edge")  ? 0.0
            : p_rcArc.m_sDiscContType == wxT("Place") ? double(p_rcArc.m_nMultiplicity)
                                                      : p_rcArc.m_dMultiplicity;
      };
      for (const auto& l_rArc : l_rInstance.second.m_vInputArcs) l_fAdd("in ", l_rArc);
      for (const auto& l_rArc : l_rInstance.second.m_vOutputArcs) l_fAdd("out ", l_rArc);
      std::string l_sSignature;
      for (const auto& l_rArc : l_mArcs) l_sSignature += l_rArc.first + " " + std::to_string(l_rArc.second) + ";";
      l_mSignatures[l_rTransition.first.utf8_string()].insert(l_sSignature);
    }
  return l_mSignatures;
}

using ds_test::Library;

TEST(CpnUnfoldAgreement, BuiltInAndLibraryEnginesGiveTheSameInstances) {
  wxLogNull l_cQuiet;
  std::mt19937 l_cRandom(7);
  int l_nGecodeCompared = 0;
  for (int l_nNet = 0; l_nNet < 25; ++l_nNet) {
    SCOPED_TRACE("net " + std::to_string(l_nNet));
    const auto l_pcBuilt = Build(RandomNet(l_cRandom, true));
    bool l_bResult = false;
    const Signatures l_mReference = SignaturesOf(*ds_test::BuiltIn(l_pcBuilt->m_cNet.Graph(), 1, false, &l_bResult));
    ASSERT_TRUE(l_bResult);
    EXPECT_EQ(SignaturesOf(*ds_test::BuiltIn(l_pcBuilt->m_cNet.Graph(), 4, true, &l_bResult)), l_mReference);
    auto l_pcIDD = Library(l_pcBuilt->m_cNet.Graph(), true, &l_bResult);
    ASSERT_TRUE(l_bResult);
    EXPECT_EQ(SignaturesOf(*l_pcIDD), l_mReference);
    // The library's constraint engine refuses some guards; where it runs it agrees.
    auto l_pcGecode = Library(l_pcBuilt->m_cNet.Graph(), false, &l_bResult);
    if (l_bResult) {
      EXPECT_EQ(SignaturesOf(*l_pcGecode), l_mReference);
      ++l_nGecodeCompared;
    }
  }
  EXPECT_GT(l_nGecodeCompared, 10);
}

TEST(CpnUnfoldAgreement, TheColouredExamplesUnfoldAlikeInEveryEngine) {
  wxLogNull l_cQuiet;
  const std::vector<std::pair<std::string, std::function<KR_DS_Netclass*()>>> l_vExamples = {
      {"shared_printers.colpn", [] { return new KR_DS_ColPT; }},
      {"printers_with_priority.colxpn", [] { return new KR_DS_ColExtPT; }},
      {"species_decay.colcpn", [] { return new KR_DS_ColCPN; }},
      {"two_tanks.colhpn", [] { return new KR_DS_ColHPN; }}};
  for (const auto& l_rExample : l_vExamples) {
    SCOPED_TRACE(l_rExample.first);
    std::unique_ptr<KR_DS_Netclass> l_pcClass(l_rExample.second());
    KR_DS_Graph l_cGraph(l_pcClass.get());
    KR_XmlReader l_cReader;
    ASSERT_TRUE(l_cReader.Read(&l_cGraph, wxString::FromUTF8(korvel_test::SourceDir() + "/examples/" + l_rExample.first)));
    bool l_bResult = false;
    const auto l_pcReference = ds_test::BuiltIn(&l_cGraph, 1, false, &l_bResult);
    ASSERT_TRUE(l_bResult);
    const Signatures l_mReference = SignaturesOf(*l_pcReference);
    EXPECT_FALSE(l_mReference.empty());
    for (uint64_t l_nThreads : {2, 4}) {
      EXPECT_EQ(SignaturesOf(*ds_test::BuiltIn(&l_cGraph, l_nThreads, true, &l_bResult)), l_mReference);
      EXPECT_TRUE(l_bResult);
    }
    for (bool l_bIDD : {true, false}) {
      const auto l_pcLibrary = Library(&l_cGraph, l_bIDD, &l_bResult);
      std::cout << l_rExample.first << (l_bIDD ? ": IDD" : ": Gecode") << " (zelk_util) "
                << (l_bResult ? "agrees" : "refuses it") << "\n";
      if (l_bResult) {
        EXPECT_EQ(SignaturesOf(*l_pcLibrary), l_mReference);
      }
    }
  }
}

// ---- The contest models ----

// The counts of an unfolding as the library's shape gives them: transitions, arcs (one per
// place, transition and direction), and the sorted summed weights per transition.
struct HolderShape {
  size_t m_nTransitions = 0;
  size_t m_nArcs = 0;
  std::multiset<std::pair<std::vector<long>, std::vector<long>>> m_mSignatures;
  long m_nTokens = 0;
  bool operator==(const HolderShape& p_rOther) const {
    return m_nTransitions == p_rOther.m_nTransitions && m_nArcs == p_rOther.m_nArcs &&
           m_mSignatures == p_rOther.m_mSignatures && m_nTokens == p_rOther.m_nTokens;
  }
};

HolderShape ShapeOf(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  HolderShape l_cShape;
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  for (const KR_CPN_UnfoldedPlaces* l_pmPlaces : {&l_rcNet.UnfoldedDiscPlaces(), &l_rcNet.UnfoldedContPlaces()})
    for (const auto& l_rPlace : *l_pmPlaces)
      for (const auto& l_rInstance : l_rPlace.second)
        if (!l_rInstance.second.m_anNetMarkings.empty()) l_cShape.m_nTokens += l_rInstance.second.m_anNetMarkings[0];
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        std::map<std::string, long> l_mPre, l_mPost;
        for (const auto& l_rArc : l_rInstance.second.m_vInputArcs)
          l_mPre[l_rArc.m_sColPlaceName.utf8_string() + "_" + Letters(l_rArc.m_sColor)] += l_rArc.m_nMultiplicity;
        for (const auto& l_rArc : l_rInstance.second.m_vOutputArcs)
          l_mPost[l_rArc.m_sColPlaceName.utf8_string() + "_" + Letters(l_rArc.m_sColor)] += l_rArc.m_nMultiplicity;
        ++l_cShape.m_nTransitions;
        l_cShape.m_nArcs += l_mPre.size() + l_mPost.size();
        std::vector<long> l_vPre, l_vPost;
        for (const auto& l_rEntry : l_mPre) l_vPre.push_back(l_rEntry.second);
        for (const auto& l_rEntry : l_mPost) l_vPost.push_back(l_rEntry.second);
        std::sort(l_vPre.begin(), l_vPre.end());
        std::sort(l_vPost.begin(), l_vPost.end());
        l_cShape.m_mSignatures.insert({l_vPre, l_vPost});
      }
  return l_cShape;
}

// The model's graph through both built-in engines on the given thread counts, against the
// library's IDD engine on the same graph, and each run against the first. The first run's holder
// in p_rpcFirst (null when the graph is not unfolded); otherwise why not: the first error the
// built-in engine logs, or the reader's or the converter's refusal.
std::string UnfoldContestModel(const std::string& p_sFile, const std::vector<uint64_t>& p_vThreads,
                               std::unique_ptr<KR_DS_ColPN_Unfolding>& p_rpcFirst) {
  const std::string l_sModel = p_sFile.substr(p_sFile.rfind('/') + 1);
  const auto l_pcModel = korvel_test::ReadContestModel(p_sFile);
  if (!l_pcModel) return "the reader refuses it";
  korvel_test::ContestGraph l_cGraph = korvel_test::ColouredGraphOf(*l_pcModel);
  if (!l_cGraph.m_sRefusal.empty()) return "not converted: " + l_cGraph.m_sRefusal;
  bool l_bLibrary = false;
  const auto l_pcLibrary = Library(l_cGraph.m_pcGraph.get(), true, &l_bLibrary);
  const HolderShape l_cLibrary = l_bLibrary ? ShapeOf(*l_pcLibrary) : HolderShape();
  std::string l_sRefusal;
  HolderShape l_cFirst;
  for (uint64_t l_nThreads : p_vThreads)
    for (bool l_bCSP : {false, true}) {
      SCOPED_TRACE(std::to_string(l_nThreads) + " threads" + (l_bCSP ? ", constraint search" : ""));
      bool l_bResult = false;
      korvel_test::LogCapture l_cLog;
      auto l_pcHolder = ds_test::BuiltIn(l_cGraph.m_pcGraph.get(), l_nThreads, l_bCSP, &l_bResult);
      if (!p_rpcFirst && !l_bResult) {
        // The converter writes some models in forms the program's own declarations refuse.
        for (const auto& l_rLine : l_cLog.Lines())
          if (l_rLine.level == wxLOG_Error && l_sRefusal.empty()) l_sRefusal = l_rLine.text;
        return l_sRefusal.empty() ? "refused without a message" : l_sRefusal;
      }
      EXPECT_TRUE(l_bResult);
      if (!l_bResult) continue;
      const HolderShape l_cShape = ShapeOf(*l_pcHolder);
      if (l_bLibrary) {
        EXPECT_EQ(l_cShape.m_nTransitions, l_cLibrary.m_nTransitions);
        EXPECT_EQ(l_cShape.m_nArcs, l_cLibrary.m_nArcs);
        EXPECT_TRUE(l_cShape.m_mSignatures == l_cLibrary.m_mSignatures);
        EXPECT_EQ(l_cShape.m_nTokens, l_cLibrary.m_nTokens);
        EXPECT_EQ(l_pcHolder->GetUnfolded().m_nPlaceCount, l_pcLibrary->GetUnfolded().m_nPlaceCount);
      }
      if (!p_rpcFirst) {
        p_rpcFirst = std::move(l_pcHolder);
        l_cFirst = l_cShape;
        std::cout << "unfolded " << l_sModel << ": " << p_rpcFirst->GetUnfolded().m_nPlaceCount << " places, "
                  << l_cShape.m_nTransitions << " transitions, " << l_cShape.m_nArcs << " arcs, " << l_cShape.m_nTokens << " tokens"
                  << (l_bLibrary ? "" : " (the library refuses it)") << "\n";
      } else {
        EXPECT_TRUE(l_cShape == l_cFirst);
      }
    }
  return std::string();
}

TEST(CpnUnfoldContestModels, BothBuiltInEnginesUnfoldEveryConvertedModelAsTheLibraryDoes) {
  const std::vector<std::string> l_vFiles = korvel_test::TestDataFiles("pnml", "-COL.pnml");
  std::map<std::string, std::string> l_mRefused;
  for (const std::string& l_sFile : l_vFiles) {
    if (korvel_test::IsLargeContestModel(l_sFile)) continue;
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    SCOPED_TRACE(l_sModel);
    std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcFirst;
    const std::string l_sRefusal = UnfoldContestModel(l_sFile, {1, 2, 4}, l_pcFirst);
    if (!l_pcFirst) {
      l_mRefused[l_sModel] = l_sRefusal;
      continue;
    }
    // A model with a place/transition twin unfolds to the twin's places, transitions and arcs.
    const std::string l_sTwin = korvel_test::ContestTwinOf(l_sFile);
    // Peterson's twin is written with fewer places and transitions (102/126/384), BART's too
    // (474/404/3240, see the unfolding table): their counts are checked below instead.
    const bool l_bOwnCounts = l_sModel == "Peterson-2-COL.pnml" || l_sModel == "BART-002-COL.pnml";
    if (const auto l_pcTwin = !l_bOwnCounts && !l_sTwin.empty() ? korvel_test::ReadContestModel(l_sTwin) : nullptr) {
      const zelk_test::Shape l_cTwin = zelk_test::shapeOf(*l_pcTwin);
      EXPECT_EQ(size_t(l_pcFirst->GetUnfolded().m_nPlaceCount), l_cTwin.places);
      EXPECT_EQ(ShapeOf(*l_pcFirst).m_nTransitions, l_cTwin.transitions);
      EXPECT_EQ(ShapeOf(*l_pcFirst).m_nArcs, l_cTwin.arcs);
      std::cout << "  twin " << l_sTwin.substr(l_sTwin.rfind('/') + 1) << ": " << l_cTwin.places << " places, "
                << l_cTwin.transitions << " transitions, " << l_cTwin.arcs << " arcs\n";
    }
    if (l_sModel == "Peterson-2-COL.pnml") {
      EXPECT_EQ(l_pcFirst->GetUnfolded().m_nPlaceCount, 108);
      EXPECT_EQ(ShapeOf(*l_pcFirst).m_nTransitions, 138u);
      EXPECT_EQ(ShapeOf(*l_pcFirst).m_nArcs, 432u);
    }
    if (l_sModel == "BART-002-COL.pnml") {
      EXPECT_EQ(l_pcFirst->GetUnfolded().m_nPlaceCount, 721);
      EXPECT_EQ(ShapeOf(*l_pcFirst).m_nTransitions, 656u);
      EXPECT_EQ(ShapeOf(*l_pcFirst).m_nArcs, 4722u);
    }
  }
  // The refused models, with whether the refusal says the unfolding is too large.
  std::map<std::string, bool> l_mReasons;
  for (const auto& l_rRefused : l_mRefused) {
    std::cout << "not unfolded: " << l_rRefused.first << ": " << l_rRefused.second << "\n";
    l_mReasons[l_rRefused.first] = l_rRefused.second.find("The unfolding is too large: it would ") != std::string::npos;
  }
  // Every converted model unfolds through the built-in engine (the first three with a dot set of
  // their own name, Peterson with the enumeration colours true and false, Referendum and Sudoku
  // with all() in parentheses or in every component of a tuple, DatabaseWithMutex with a
  // multiset difference, PolyORBLF with markings and arcs that take colours away from all()),
  // BART too: its train transitions bind seven variables, about 1.4e9 combinations, which are
  // bound from its read-only tables first. The large models are unfolded in the unfolding
  // table's tests of their own.
  EXPECT_EQ(l_mReasons, (std::map<std::string, bool>()));
}

// VehicularWifi holds all() in only some components of a tuple. Its unfolding is large, and the
// built-in engine takes about ten minutes for it on a loaded machine (the library engine about
// 15 s): both built-in engines on four threads only, and outside the normal run; run it with
// --gtest_also_run_disabled_tests --gtest_filter='CpnUnfoldContestLargeModels.*'.
TEST(CpnUnfoldContestLargeModels, DISABLED_BothBuiltInEnginesUnfoldTheModelAsTheLibraryDoes) {
  const std::string l_sFile = korvel_test::TestDataFile("pnml/VehicularWifi-none-COL.pnml");
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcFirst;
  EXPECT_EQ(UnfoldContestModel(l_sFile, {4}, l_pcFirst), "");
  ASSERT_TRUE(l_pcFirst);
  EXPECT_EQ(l_pcFirst->GetUnfolded().m_nPlaceCount, 115566);
}

// ---- Forms of the contest models that the converter rewrites ----

// A small model in the PNML reader's texts, and the start of the converter's refusal (empty when
// it writes the model).
struct ConverterCase {
  const char* m_pchName;
  std::vector<std::pair<std::string, std::string>> m_vMarkings;  // place to marking; sets below
  std::vector<std::pair<std::string, std::string>> m_vArcs;      // place, "-" or "+", inscription
  const char* m_pchRefusal;
};

std::shared_ptr<zelkmc::andl::Net> ConverterModel(const ConverterCase& p_rCase) {
  using namespace zelkmc::andl;
  simple_net_builder l_cBuilder;
  l_cBuilder.setType(COLPN);
  l_cBuilder.setName(p_rCase.m_pchName);
  l_cBuilder.addColorset(std::make_shared<Colorset>("A", "{1..2}", CS_INT));
  l_cBuilder.addColorset(std::make_shared<Colorset>("S", "{s1,s2,s3}", CS_ENUM));
  l_cBuilder.addColorset(std::make_shared<Colorset>("E", "{rts,cts}", CS_ENUM));
  l_cBuilder.addColorset(std::make_shared<Colorset>("AAE", "PROD(A,A,E)", CS_INT));
  l_cBuilder.addColorset(std::make_shared<Colorset>("SA", "PROD(S,A)", CS_INT));
  for (const char* l_pchVariable : {"x", "y"}) l_cBuilder.addVariable(std::make_shared<Variable>(l_pchVariable, "A"));
  l_cBuilder.addVariable(std::make_shared<Variable>("e", "E"));
  l_cBuilder.addVariable(std::make_shared<Variable>("s", "S"));
  const std::map<std::string, std::string> l_mSets = {{"p", "AAE"}, {"q", "AAE"}, {"act", "S"}, {"fp", "A"}, {"msg", "SA"}};
  std::map<std::string, std::string> l_mMarkings(p_rCase.m_vMarkings.begin(), p_rCase.m_vMarkings.end());
  for (const auto& l_rPlace : l_mSets)
    l_cBuilder.addPlace(std::make_shared<Place>(PL_DISCRETE, l_rPlace.first, l_mMarkings[l_rPlace.first], l_rPlace.second));
  auto l_pcTransition = std::make_shared<Transition>(TR_NONE, "t");
  for (const auto& l_rArc : p_rCase.m_vArcs)
    l_pcTransition->updates_->push_back(std::make_shared<Update>(l_rArc.first, l_rArc.second[0], l_rArc.second.substr(2)));
  l_cBuilder.addTransition(l_pcTransition);
  return l_cBuilder.get();
}

// all() in only some components of a tuple becomes the sum of its tuples, and a multiset
// difference guarded terms; the graph unfolds through both built-in engines as the model read
// directly unfolds in the library. A difference the converter cannot write so is refused: the
// library takes a subtracted colour away whole, so a term left with tokens has no guarded form
// that both read alike.
TEST(CpnUnfoldContestConverter, RewrittenFormsUnfoldAsTheModelDoes) {
  const std::vector<ConverterCase> l_vCases = {
      {"all in some components",
       {{"p", "(1`((all),(1),(rts)))++(2`((2),(all),(cts)))"}},
       {{"p", "- ((x),(y),(e))"}, {"q", "+ ((x),(all),(e))++(2`((all),(y),(cts)))"}},
       ""},
      {"difference",
       {{"act", "all"}, {"fp", "all"}},
       {{"act", "- (s)"}, {"fp", "- (x)"}, {"fp", "+ (x)"},
        {"msg", "+ ((1`((s1),(x)))++(1`((s2),(x)))++(1`((s3),(x))))--(1`((s),(x)))"}},
       ""},
      {"difference of counts",
       {{"act", "all"}, {"fp", "all"}},
       {{"act", "- (s)"}, {"fp", "- (x)"}, {"msg", "+ ((2`((s1),(x)))++(1`((s2),(1))))--(2`((s),(x)))"}},
       ""},
      {"difference leaving a count",
       {{"act", "all"}, {"fp", "all"}},
       {{"act", "- (s)"}, {"fp", "- (x)"}, {"msg", "+ ((3`((s1),(x)))++(1`((s2),(1))))--(2`((s),(x)))"}},
       "the difference"},
      {"difference of two terms",
       {{"act", "all"}},
       {{"act", "- (s)"}, {"act", "+ ((1`(s1))++(1`(s2)))--(1`(s))--(1`(s3))"}},
       "the difference"},
      {"difference from terms that may be one colour",
       {{"act", "all"}},
       {{"act", "- (s)"}, {"act", "+ ((1`(s))++(1`(s1)))--(1`(s2))"}},
       "the difference"}};
  wxLogNull l_cQuiet;
  for (const ConverterCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const auto l_pcModel = ConverterModel(l_rCase);
    korvel_test::ContestGraph l_cGraph = korvel_test::ColouredGraphOf(*l_pcModel);
    EXPECT_EQ(l_cGraph.m_sRefusal.substr(0, std::strlen(l_rCase.m_pchRefusal)), l_rCase.m_pchRefusal);
    if (*l_rCase.m_pchRefusal) {
      EXPECT_FALSE(l_cGraph.m_pcGraph);
      continue;
    }
    ASSERT_TRUE(l_cGraph.m_pcGraph);
    const zelk_test::Shape l_cModel = zelk_test::unfolded<zelkmc::unfolding::idd_guard_representation>(l_pcModel, false);
    EXPECT_GT(l_cModel.transitions, 0u);
    for (bool l_bCSP : {false, true}) {
      SCOPED_TRACE(l_bCSP ? "constraint search" : "enumeration");
      bool l_bResult = false;
      const auto l_pcHolder = ds_test::BuiltIn(l_cGraph.m_pcGraph.get(), 2, l_bCSP, &l_bResult);
      ASSERT_TRUE(l_bResult);
      const HolderShape l_cShape = ShapeOf(*l_pcHolder);
      EXPECT_EQ(size_t(l_pcHolder->GetUnfolded().m_nPlaceCount), l_cModel.places);
      EXPECT_EQ(l_cShape.m_nTransitions, l_cModel.transitions);
      EXPECT_EQ(l_cShape.m_nArcs, l_cModel.arcs);
      EXPECT_TRUE(l_cShape.m_mSignatures == l_cModel.signatures);
      EXPECT_EQ(l_cShape.m_nTokens, l_cModel.tokens);
    }
  }
}

}  // namespace
