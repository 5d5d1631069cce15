// Which transitions a step fires, checked against an obvious enumeration on small random nets:
// concession read from the markings and weights alone, Single mode's seeded draw among the
// enabled transitions in net order, and Maximum mode's firing set (every marking covers what
// the fired transitions take, and no transition left out could have fired as well).
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../AnimNets.h"
#include "TimerTick.h"
#include "DialogAnswers.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_SpareNodes.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

using korvel_test::AnimNet;

// A random place/transition net with its arcs kept for the enumeration. Transitions take 1..3
// arcs (two may come from one place) of weight 1..3 and give back to random places.
struct RandomNet {
  struct Arc {
    int place;
    long weight;
  };
  AnimNet net{new KR_DS_SimplePed()};
  std::vector<std::string> places;
  std::vector<std::string> transitions;
  std::vector<std::vector<Arc>> inputs;

  RandomNet(unsigned p_nSeed, int p_nPlaces, int p_nTransitions) {
    std::mt19937 l_cRandom(p_nSeed);
    std::vector<KR_DS_Node*> l_vPlaces;
    for (int l_n = 0; l_n < p_nPlaces; ++l_n) {
      places.push_back("p" + std::to_string(l_n));
      l_vPlaces.push_back(net.Place(places.back(), static_cast<long>(l_cRandom() % 5)));
    }
    for (int l_n = 0; l_n < p_nTransitions; ++l_n) {
      transitions.push_back("t" + std::to_string(l_n));
      KR_DS_Node* l_pcT = net.Transition(transitions.back());
      inputs.emplace_back();
      const int l_nArcs = 1 + static_cast<int>(l_cRandom() % 3);
      for (int l_nArc = 0; l_nArc < l_nArcs; ++l_nArc) {
        const int l_nPlace = static_cast<int>(l_cRandom() % p_nPlaces);
        const long l_nWeight = 1 + static_cast<long>(l_cRandom() % 3);
        net.Arc(l_vPlaces[l_nPlace], l_pcT, std::to_string(l_nWeight));
        inputs.back().push_back({l_nPlace, l_nWeight});
        net.Arc(l_pcT, l_vPlaces[l_cRandom() % p_nPlaces], std::to_string(1 + l_cRandom() % 3));
      }
    }
  }

  std::vector<long> Markings() {
    std::vector<long> l_vMarkings;
    for (const std::string& l_sPlace : places) l_vMarkings.push_back(net.Marking(l_sPlace));
    return l_vMarkings;
  }

  // What one firing of each transition takes from each place.
  std::map<int, long> Demand(size_t p_nTransition) const {
    std::map<int, long> l_mDemand;
    for (const Arc& l_rcArc : inputs[p_nTransition]) l_mDemand[l_rcArc.place] += l_rcArc.weight;
    return l_mDemand;
  }

  bool Fits(const std::map<int, long>& p_rmDemand, const std::vector<long>& p_rvLeft) const {
    for (const auto& l_rcEntry : p_rmDemand)
      if (p_rvLeft[l_rcEntry.first] < l_rcEntry.second) return false;
    return true;
  }

  // The transitions with concession, in the net's order.
  std::vector<size_t> Enabled(const std::vector<long>& p_rvMarkings) const {
    std::vector<size_t> l_vEnabled;
    for (size_t l_n = 0; l_n < transitions.size(); ++l_n)
      if (Fits(Demand(l_n), p_rvMarkings)) l_vEnabled.push_back(l_n);
    return l_vEnabled;
  }

  // The indices of the transitions the last step fired.
  std::vector<size_t> Fired() {
    std::vector<size_t> l_vFired;
    for (KR_Data* l_pcElement : net.Game()->GetSteppedElements())
      for (size_t l_n = 0; l_n < transitions.size(); ++l_n)
        if (net.Node(transitions[l_n]) == l_pcElement) l_vFired.push_back(l_n);
    std::sort(l_vFired.begin(), l_vFired.end());
    return l_vFired;
  }
};

class AnimChoice : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { korvel_test::TakeShownDialogs(); }
};

TEST_F(AnimChoice, ConcessionWithoutRegisteringMatchesTheEnumeration) {
  for (unsigned l_nSeed = 1; l_nSeed <= 20; ++l_nSeed) {
    SCOPED_TRACE(testing::Message() << "net " << l_nSeed);
    RandomNet l_cNet(l_nSeed, 6, 10);
    KR_DS_PedAnimation* l_pcGame = l_cNet.net.Start();
    ASSERT_NE(nullptr, l_pcGame);
    const std::vector<size_t> l_vExpected = l_cNet.Enabled(l_cNet.Markings());
    std::vector<size_t> l_vFound;
    size_t l_nIndex = 0;
    for (KR_DS_TransAnimator* l_pcTransition : l_pcGame->GetTransitions()) {
      if (l_pcTransition->HasConcession()) l_vFound.push_back(l_nIndex);
      // Nothing is left registered with the places.
      EXPECT_TRUE(l_pcTransition->GetInputPlaces().empty());
      ++l_nIndex;
    }
    EXPECT_EQ(l_vExpected, l_vFound);
  }
}

TEST_F(AnimChoice, SingleModeDrawsUniformlyAmongTheEnabledInNetOrder) {
  for (unsigned l_nSeed = 1; l_nSeed <= 10; ++l_nSeed) {
    SCOPED_TRACE(testing::Message() << "net " << l_nSeed);
    RandomNet l_cNet(l_nSeed, 6, 10);
    KR_DS_PedAnimation* l_pcGame = l_cNet.net.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_SINGLE);
    for (int l_nStep = 0; l_nStep < 15; ++l_nStep) {
      const std::vector<size_t> l_vEnabled = l_cNet.Enabled(l_cNet.Markings());
      if (l_vEnabled.empty()) break;
      // The draw the step is to make, from the same state of the generator.
      KR_MTRand().seed(100u * l_nSeed + static_cast<unsigned>(l_nStep));
      const unsigned long l_nDraw = KR_RandomLong(l_vEnabled.size()) % l_vEnabled.size();
      KR_MTRand().seed(100u * l_nSeed + static_cast<unsigned>(l_nStep));
      ASSERT_TRUE(l_cNet.net.StepOnce(0));
      EXPECT_EQ(std::vector<size_t>{l_vEnabled[l_nDraw]}, l_cNet.Fired()) << "step " << l_nStep;
    }
  }
}

TEST_F(AnimChoice, MaximumModeFiresAMaximalSetTheMarkingsCover) {
  for (unsigned l_nSeed = 1; l_nSeed <= 20; ++l_nSeed) {
    SCOPED_TRACE(testing::Message() << "net " << l_nSeed);
    KR_MTRand().seed(l_nSeed);
    RandomNet l_cNet(l_nSeed, 5, 9);
    KR_DS_PedAnimation* l_pcGame = l_cNet.net.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
    for (int l_nStep = 0; l_nStep < 10; ++l_nStep) {
      SCOPED_TRACE(testing::Message() << "step " << l_nStep);
      const std::vector<long> l_vBefore = l_cNet.Markings();
      const std::vector<size_t> l_vEnabled = l_cNet.Enabled(l_vBefore);
      if (l_vEnabled.empty()) break;
      ASSERT_TRUE(l_cNet.net.StepOnce(0));
      const std::vector<size_t> l_vFired = l_cNet.Fired();
      ASSERT_FALSE(l_vFired.empty());
      std::vector<long> l_vLeft = l_vBefore;
      for (size_t l_nFired : l_vFired)
        for (const auto& l_rcEntry : l_cNet.Demand(l_nFired)) l_vLeft[l_rcEntry.first] -= l_rcEntry.second;
      for (long l_nLeft : l_vLeft) EXPECT_GE(l_nLeft, 0);
      for (size_t l_nOther : l_vEnabled)
        if (!std::binary_search(l_vFired.begin(), l_vFired.end(), l_nOther)) {
          EXPECT_FALSE(l_cNet.Fits(l_cNet.Demand(l_nOther), l_vLeft)) << "t" << l_nOther << " left out";
        }
    }
  }
}

// A random net for comparing the ways a Maximum step can take. Transitions take 0..3 arcs of
// weight 0..3 (two may come from one place, a transition may take nothing) and give to 0..2
// places; the weight text of one row can make every input arc the same large weight.
struct MixedNet {
  AnimNet net{new KR_DS_SimplePed()};
  std::vector<std::string> transitions;

  MixedNet(unsigned p_nSeed, int p_nPlaces, int p_nTransitions, const std::string& p_sBigWeight) {
    std::mt19937 l_cRandom(p_nSeed);
    std::vector<KR_DS_Node*> l_vPlaces;
    for (int l_n = 0; l_n < p_nPlaces; ++l_n)
      l_vPlaces.push_back(net.Place("p" + std::to_string(l_n), static_cast<long>(l_cRandom() % 6)));
    for (int l_n = 0; l_n < p_nTransitions; ++l_n) {
      transitions.push_back("t" + std::to_string(l_n));
      KR_DS_Node* l_pcT = net.Transition(transitions.back());
      const int l_nInputs = static_cast<int>(l_cRandom() % 4);
      for (int l_nArc = 0; l_nArc < l_nInputs; ++l_nArc) {
        const std::string l_sWeight =
            p_sBigWeight.empty() ? std::to_string(l_cRandom() % 4) : p_sBigWeight;
        net.Arc(l_vPlaces[l_cRandom() % p_nPlaces], l_pcT, l_sWeight);
      }
      const int l_nOutputs = static_cast<int>(l_cRandom() % 3);
      for (int l_nArc = 0; l_nArc < l_nOutputs; ++l_nArc)
        net.Arc(l_pcT, l_vPlaces[l_cRandom() % p_nPlaces], std::to_string(1 + l_cRandom() % 3));
    }
  }

  std::vector<long> Markings() {
    std::vector<long> l_vMarkings;
    for (KR_DS_PlaceAnimator* l_pcPlace : net.Game()->GetPlaces())
      l_vMarkings.push_back(l_pcPlace->GetMarking());
    return l_vMarkings;
  }

  void SetMarkings(const std::vector<long>& p_rvMarkings) {
    size_t l_n = 0;
    for (KR_DS_PlaceAnimator* l_pcPlace : net.Game()->GetPlaces())
      l_pcPlace->SetMarking(p_rvMarkings[l_n++]);
  }

  std::vector<std::string> Fired() {
    std::vector<std::string> l_vFired;
    for (KR_Data* l_pcElement : net.Game()->GetSteppedElements())
      for (const std::string& l_sName : transitions)
        if (net.Node(l_sName) == l_pcElement) l_vFired.push_back(l_sName);
    return l_vFired;
  }

  // What one step shows: the markings once the inputs have given their tokens, the fired
  // transitions, the markings after the step, the generator's next number (it was drawn from
  // as often) and whether the step took the flat way.
  struct Outcome {
    std::vector<long> midStep;
    std::vector<std::string> fired;
    std::vector<long> after;
    unsigned long next;
    bool flat;
  };
  Outcome Step(KR_DIRECTION_T p_nDirection, unsigned p_nSeed, bool p_bFlat) {
    KR_DS_PedAnimation* l_pcGame = net.Game();
    l_pcGame->SetFlatSteps(p_bFlat);
    l_pcGame->SetDirection(p_nDirection);
    l_pcGame->SetSingleStep(true);
    KR_MTRand().seed(p_nSeed);
    Outcome l_cOutcome;
    if (!l_pcGame->StartTimer()) return l_cOutcome;
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    l_pcGame->OnTimer(l_cEvent);
    l_cOutcome.flat = l_pcGame->IsFlatStep();
    l_cOutcome.midStep = Markings();
    EXPECT_TRUE(net.RunUntilStopped());
    l_cOutcome.fired = Fired();
    l_cOutcome.after = Markings();
    l_cOutcome.next = KR_RandomLong(1000000);
    return l_cOutcome;
  }
};

// Maximum steps over the flat arrays, and Single steps testing concession over them, against
// the same steps through the animators and their arc descriptions.
TEST_F(AnimChoice, FlatStepsFireAndDrawAsTheAnimatorsDo) {
  struct Case {
    const char* name;
    int places;
    int transitions;
    std::string bigWeight;
    KR_ANIM_STEP_T stepping;
    // Whether every step takes the flat way (Maximum only); else some step is left to the
    // animators.
    bool allFlat;
    int nets = 25;
    int steps = 12;
  };
  const Case l_acCases[] = {
      {"few places, many conflicts", 4, 12, "", KR_ANIM_STEP_MAXIMUM, true},
      {"as many places as transitions", 12, 12, "", KR_ANIM_STEP_MAXIMUM, true},
      // Two such arcs from one place overflow the sum: the animators weigh and report them.
      {"weights that cannot be summed", 3, 6, "9223372036854775807", KR_ANIM_STEP_MAXIMUM, false},
      {"Single mode", 6, 12, "", KR_ANIM_STEP_SINGLE, false},
      {"Single mode, weights that cannot be summed", 3, 6, "9223372036854775807",
       KR_ANIM_STEP_SINGLE, false},
      // The places' candidates come and go step after step, many to a place.
      {"many transitions over many steps", 16, 150, "", KR_ANIM_STEP_MAXIMUM, true, 4, 60},
  };
  for (const Case& l_rcCase : l_acCases) {
    bool l_bAllFlat = true;
    for (unsigned l_nSeed = 1; l_nSeed <= static_cast<unsigned>(l_rcCase.nets); ++l_nSeed) {
      SCOPED_TRACE(testing::Message() << l_rcCase.name << ", net " << l_nSeed);
      MixedNet l_cNet(l_nSeed, l_rcCase.places, l_rcCase.transitions, l_rcCase.bigWeight);
      KR_DS_PedAnimation* l_pcGame = l_cNet.net.Start();
      ASSERT_NE(nullptr, l_pcGame);
      l_pcGame->SetStepping(l_rcCase.stepping);
      l_pcGame->SetHistoryDepth(0);
      for (int l_nStep = 0; l_nStep < l_rcCase.steps; ++l_nStep) {
        SCOPED_TRACE(testing::Message() << "step " << l_nStep);
        // Every fourth step goes back; without a history that is a step of every transition
        // in the other direction.
        const KR_DIRECTION_T l_nDirection = l_nStep % 4 == 3 ? 1 : 0;
        const unsigned l_nDraws = 1000u * l_nSeed + static_cast<unsigned>(l_nStep);
        const std::vector<long> l_vBefore = l_cNet.Markings();
        const MixedNet::Outcome l_cProtocol = l_cNet.Step(l_nDirection, l_nDraws, false);
        l_cNet.SetMarkings(l_vBefore);
        const MixedNet::Outcome l_cFlat = l_cNet.Step(l_nDirection, l_nDraws, true);
        korvel_test::TakeShownDialogs();
        EXPECT_FALSE(l_cProtocol.flat);
        l_bAllFlat = l_bAllFlat && l_cFlat.flat;
        EXPECT_EQ(l_cProtocol.midStep, l_cFlat.midStep);
        EXPECT_EQ(l_cProtocol.fired, l_cFlat.fired);
        EXPECT_EQ(l_cProtocol.after, l_cFlat.after);
        EXPECT_EQ(l_cProtocol.next, l_cFlat.next);
      }
    }
    EXPECT_EQ(l_rcCase.allFlat, l_bAllFlat) << l_rcCase.name;
  }
}

// The places' lists of candidates against an ordered map of the same keys: entries made,
// found and withdrawn in random order, withdrawn slots reused, every value kept with its key.
TEST_F(AnimChoice, CandidateListsKeepTheOrderOfAnOrderedMap) {
  struct Case {
    const char* name;
    int keys;
    int operations;
    // Out of 10 operations, how many make an entry (the rest withdraw one or all).
    unsigned makes;
  };
  const Case l_acCases[] = {
      {"few keys, mostly made", 4, 400, 8},
      {"many keys, made and withdrawn alike", 40, 2000, 5},
      {"often emptied", 12, 1000, 3},
  };
  for (const Case& l_rcCase : l_acCases) {
    SCOPED_TRACE(l_rcCase.name);
    std::mt19937 l_cRandom(17);
    std::vector<int> l_vKeys(static_cast<size_t>(l_rcCase.keys));
    KR_DS_FlatMap<int*, long> l_cFlat;
    std::map<int*, long> l_mOracle;
    for (int l_nOperation = 0; l_nOperation < l_rcCase.operations; ++l_nOperation) {
      int* l_pnKey = &l_vKeys[l_cRandom() % l_vKeys.size()];
      const unsigned l_nKind = static_cast<unsigned>(l_cRandom() % 10);
      if (l_nKind < l_rcCase.makes) {
        bool l_bMade = false;
        auto l_it = l_cFlat.Entry(l_pnKey, l_bMade);
        EXPECT_EQ(l_mOracle.count(l_pnKey) == 0, l_bMade);
        if (l_bMade) l_it->second = l_nOperation;
        l_mOracle.emplace(l_pnKey, l_nOperation);
      } else if (l_nKind < 9) {
        auto l_it = l_cFlat.find(l_pnKey);
        EXPECT_EQ(l_mOracle.count(l_pnKey) == 1, l_it != l_cFlat.end());
        if (l_it != l_cFlat.end()) l_cFlat.erase(l_it);
        l_mOracle.erase(l_pnKey);
      } else {
        l_cFlat.clear();
        l_mOracle.clear();
      }
      ASSERT_EQ(l_mOracle.size(), l_cFlat.size()) << "operation " << l_nOperation;
      const std::vector<std::pair<int*, long>> l_vExpected(l_mOracle.begin(), l_mOracle.end());
      const std::vector<std::pair<int*, long>> l_vFound(l_cFlat.begin(), l_cFlat.end());
      ASSERT_EQ(l_vExpected, l_vFound) << "operation " << l_nOperation;
    }
  }
}

}  // namespace
