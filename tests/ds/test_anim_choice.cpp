// Which transitions a step fires, checked against an obvious enumeration on small random nets:
// concession read from the markings and weights alone, Single mode's seeded draw among the
// enabled transitions in net order, and Maximum mode's firing set (every marking covers what
// the fired transitions take, and no transition left out could have fired as well).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AnimNets.h"
#include "DialogAnswers.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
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
        if (!std::binary_search(l_vFired.begin(), l_vFired.end(), l_nOther))
          EXPECT_FALSE(l_cNet.Fits(l_cNet.Demand(l_nOther), l_vLeft)) << "t" << l_nOther << " left out";
    }
  }
}

}  // namespace
