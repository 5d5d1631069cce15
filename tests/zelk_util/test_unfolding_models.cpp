// The net unfolder on the coloured contest models: the models with a plain twin unfold to the
// twin's size, transition signatures and initial tokens; the others to the sizes that a public
// contest unfolder gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "NetShape.h"
#include "TestPaths.h"
#include "zelk/andl/Reader.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

using namespace zelkmc;
using zelk_test::Shape;
using zelk_test::shapeOf;
using zelk_test::unfolded;

namespace {

// The contest models are outside files: without them the tests say so and skip.
bool NoContestModels() { return korvel_test::TestDataFiles("pnml", ".pnml").empty(); }

std::shared_ptr<andl::Net> readModel(const std::string& p_name) {
  andl::reader l_reader;
  testing::internal::CaptureStdout();
  const bool l_bOk = l_reader(korvel_test::TestDataDir() + "/pnml/" + p_name + ".pnml");
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(l_bOk) << p_name;
  return l_reader.get();
}

}  // namespace

TEST(UnfoldingModels, TwinsGetTheirPlainTwinsShapeWithBothEngines) {
  if (NoContestModels()) GTEST_SKIP() << "no PNML files in " << korvel_test::TestDataDir();
  struct Case {
    const char* model;
    bool prune;  // whether the twin leaves out dead instances
  };
  const Case l_cases[] = {{"Philosophers-000005", false}, {"Referendum-0010", false}, {"TokenRing-005", false},
                          {"DrinkVendingMachine-02", false}, {"Peterson-2", true}};
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.model);
    const std::shared_ptr<andl::Net> l_coloured = readModel(std::string(l_case.model) + "-COL");
    const Shape l_twin = shapeOf(*readModel(std::string(l_case.model) + "-PT"));
    const Shape l_idd = unfolded<unfolding::idd_guard_representation>(l_coloured, l_case.prune);
    const Shape l_gecode = unfolded<unfolding::gecode_guard_representation>(l_coloured, l_case.prune);
    for (const Shape* l_ours : {&l_idd, &l_gecode}) {
      EXPECT_EQ(l_ours->places, l_twin.places);
      EXPECT_EQ(l_ours->transitions, l_twin.transitions);
      EXPECT_EQ(l_ours->arcs, l_twin.arcs);
      EXPECT_EQ(l_ours->arcsWritten, l_twin.arcsWritten);
      EXPECT_EQ(l_ours->tokens, l_twin.tokens);
      EXPECT_TRUE(l_ours->signatures == l_twin.signatures);
    }
  }
}

TEST(UnfoldingModels, DeadInstancesGoOnlyWhenAsked) {
  if (NoContestModels()) GTEST_SKIP() << "no PNML files in " << korvel_test::TestDataDir();
  const std::shared_ptr<andl::Net> l_peterson = readModel("Peterson-2-COL");
  const Shape l_full = unfolded<unfolding::idd_guard_representation>(l_peterson, false);
  const Shape l_pruned = unfolded<unfolding::idd_guard_representation>(l_peterson, true);
  EXPECT_EQ(std::make_tuple(l_full.places, l_full.transitions, l_full.arcs), std::make_tuple(108u, 138u, 432u));
  EXPECT_EQ(std::make_tuple(l_pruned.places, l_pruned.transitions, l_pruned.arcs), std::make_tuple(102u, 126u, 384u));
  EXPECT_EQ(l_full.tokens, l_pruned.tokens);
}

TEST(UnfoldingModels, ModelsWithoutTwinMatchThePublicUnfoldersCounts) {
  if (NoContestModels()) GTEST_SKIP() << "no PNML files in " << korvel_test::TestDataDir();
  struct Case {
    const char* model;
    size_t places, transitions;
  };
  const Case l_cases[] = {
      {"AirplaneLD-0010", 89, 88}, {"BridgeAndVehicles-V04P05N02", 28, 52}, {"DatabaseWithMutex-02", 38, 32},
      {"UtilityControlRoom-Z2T3N04", 72, 108}};
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.model);
    const std::shared_ptr<andl::Net> l_net = readModel(std::string(l_case.model) + "-COL");
    for (const Shape& l_shape : {unfolded<unfolding::idd_guard_representation>(l_net, false),
                                 unfolded<unfolding::gecode_guard_representation>(l_net, false)}) {
      EXPECT_EQ(l_shape.places, l_case.places);
      EXPECT_EQ(l_shape.transitions, l_case.transitions);
    }
  }
}

// The public unfolder's counts for NeoElection-2 (422/343) differ from ours (195/375) in two
// ways, both outside what our unfolder does: it keeps place instances that no arc names, and it
// leaves out the empty instances that transitions only read (take a token and give it back),
// with the transition instances that read them. Applied to our unfolding, those two rules give
// its counts exactly; the models that match already are unchanged by them.
TEST(UnfoldingModels, PublicCountsFollowFromOursByTwoRules) {
  if (NoContestModels()) GTEST_SKIP() << "no PNML files in " << korvel_test::TestDataDir();
  struct Case {
    const char* model;
    size_t places, transitions;  // ours, then the public unfolder's
    size_t publicPlaces, publicTransitions;
  };
  const Case l_cases[] = {{"NeoElection-2", 195, 375, 422, 343}, {"DatabaseWithMutex-02", 38, 32, 38, 32}};
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.model);
    functions::FunctionRegistry l_registry;
    unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(
        readModel(std::string(l_case.model) + "-COL"), l_registry);
    l_unfolder(true, true);
    const andl::Net& l_net = *l_unfolder.result();
    EXPECT_EQ(l_net.places_->size(), l_case.places);
    EXPECT_EQ(l_net.transitions_->size(), l_case.transitions);

    std::set<std::string> l_changed;
    std::vector<std::set<std::string>> l_needs;
    for (const auto& l_t : *l_net.transitions_) {
      std::map<std::string, long> l_effect;
      std::set<std::string> l_takes;
      for (const auto& l_u : *l_t->updates_) {
        const long l_nWeight = std::atol(l_u->value_.c_str());
        if (l_u->type_ == andl::UPD_DECREASE) {
          l_effect[l_u->place_] -= l_nWeight;
          l_takes.insert(l_u->place_);
        } else {
          l_effect[l_u->place_] += l_nWeight;
        }
      }
      for (const auto& l_e : l_effect)
        if (l_e.second != 0) l_changed.insert(l_e.first);
      l_needs.push_back(l_takes);
    }
    std::set<std::string> l_emptyForever;
    for (const auto& l_p : *l_net.places_)
      if (!l_changed.count(l_p->name_) && std::atol(l_p->marking_.c_str()) == 0) l_emptyForever.insert(l_p->name_);
    size_t l_nDeadTransitions = 0;
    for (const auto& l_takes : l_needs)
      l_nDeadTransitions += std::any_of(l_takes.begin(), l_takes.end(),
                                        [&](const std::string& p) { return l_emptyForever.count(p) > 0; });
    EXPECT_EQ(l_net.places_->size() + l_unfolder.isolatedPlaces() - l_emptyForever.size(), l_case.publicPlaces);
    EXPECT_EQ(l_net.transitions_->size() - l_nDeadTransitions, l_case.publicTransitions);
  }
}

// BART-002 has two transitions of seven variables that the guards hardly bind: its unfolding
// is refused with the size it was heading for, over both guard representations, instead of
// running out of memory (the bound is met before dead instances could be looked for).
TEST(UnfoldingModels, AnUnfoldingBeyondTheBoundIsRefusedWithItsSize) {
  if (NoContestModels()) GTEST_SKIP() << "no PNML files in " << korvel_test::TestDataDir();
  const std::shared_ptr<andl::Net> l_bart = readModel("BART-002-COL");
  for (int l_nRep = 0; l_nRep < 2; ++l_nRep) {
    SCOPED_TRACE(l_nRep == 0 ? "diagrams" : "search");
    std::string l_message;
    try {
      if (l_nRep == 0)
        unfolded<unfolding::idd_guard_representation>(l_bart, false);
      else
        unfolded<unfolding::gecode_guard_representation>(l_bart, false);
    } catch (const exc::Exc& l_e) {
      l_message = l_e.getMsg();
    }
    EXPECT_EQ(l_message.rfind("the unfolding is too large: more than 8000000 instances and arcs at transition ", 0), 0u)
        << l_message;
    EXPECT_NE(l_message.find("TrainStable, which has up to 1.39e+09 bindings"), std::string::npos) << l_message;
  }
}

namespace {

// The transition instances of the unfolded net that fire in some marking reachable from its
// initial marking, breadth first over the place/transition token game (at most p_limit markings).
std::set<std::string> firingInstances(const andl::Net& p_net, size_t p_limit, size_t& p_markings) {
  std::map<std::string, size_t> l_index;
  std::vector<long> l_initial;
  for (const auto& l_p : *p_net.places_) {
    l_index[l_p->name_] = l_initial.size();
    l_initial.push_back(std::atol(l_p->marking_.c_str()));
  }
  struct Step {
    std::string name;
    std::vector<std::pair<size_t, long>> take, give;
  };
  std::vector<Step> l_steps;
  for (const auto& l_t : *p_net.transitions_) {
    Step l_step{l_t->name_, {}, {}};
    for (const auto& l_u : *l_t->updates_)
      (l_u->type_ == andl::UPD_INCREASE ? l_step.give : l_step.take)
          .push_back({l_index.at(l_u->place_), std::atol(l_u->value_.c_str())});
    EXPECT_TRUE(l_t->conditions_->empty()) << l_t->name_;
    l_steps.push_back(l_step);
  }
  std::set<std::vector<long>> l_seen{l_initial};
  std::deque<std::vector<long>> l_queue{l_initial};
  std::set<std::string> l_fired;
  while (!l_queue.empty() && l_seen.size() < p_limit) {
    const std::vector<long> l_marking = l_queue.front();
    l_queue.pop_front();
    for (const Step& l_step : l_steps) {
      if (!std::all_of(l_step.take.begin(), l_step.take.end(),
                       [&](const auto& p_arc) { return l_marking[p_arc.first] >= p_arc.second; }))
        continue;
      l_fired.insert(l_step.name);
      std::vector<long> l_next = l_marking;
      for (const auto& l_arc : l_step.take) l_next[l_arc.first] -= l_arc.second;
      for (const auto& l_arc : l_step.give) l_next[l_arc.first] += l_arc.second;
      if (l_seen.insert(l_next).second) l_queue.push_back(l_next);
    }
  }
  p_markings = l_seen.size();
  return l_fired;
}

}  // namespace

// NeoElection-2: our whole unfolding (195/375/2106) and the public unfolder's (422/343/1906)
// differ only in instances that never matter. Breadth first over the token game of the
// unfolded net, 241 markings are reachable and 19 transition instances ever fire; without dead
// instances (31/20/83) the same markings are reached by the same instances.
TEST(UnfoldingModels, NeoElectionsInstancesThatFireAreKeptWithoutTheDeadOnes) {
  if (NoContestModels()) GTEST_SKIP() << "no PNML files in " << korvel_test::TestDataDir();
  std::map<bool, std::shared_ptr<andl::Net>> l_nets;
  for (bool l_bPrune : {false, true}) {
    functions::FunctionRegistry l_registry;
    unfolding::UnfoldOptions l_options;
    l_options.pruneDead = l_bPrune;
    unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(readModel("NeoElection-2-COL"),
                                                                              l_registry, l_options);
    l_unfolder(true, true);
    l_nets[l_bPrune] = l_unfolder.result();
  }
  const Shape l_whole = shapeOf(*l_nets[false]), l_pruned = shapeOf(*l_nets[true]);
  EXPECT_EQ(std::make_tuple(l_whole.places, l_whole.transitions, l_whole.arcsWritten), std::make_tuple(195u, 375u, 2106u));
  EXPECT_EQ(std::make_tuple(l_pruned.places, l_pruned.transitions, l_pruned.arcsWritten), std::make_tuple(31u, 20u, 83u));
  size_t l_nWhole = 0, l_nPruned = 0;
  const std::set<std::string> l_firedWhole = firingInstances(*l_nets[false], 100000, l_nWhole);
  const std::set<std::string> l_firedPruned = firingInstances(*l_nets[true], 100000, l_nPruned);
  EXPECT_EQ(l_nWhole, 241u);
  EXPECT_EQ(l_nPruned, l_nWhole);
  EXPECT_EQ(l_firedWhole.size(), 19u);
  EXPECT_EQ(l_firedPruned, l_firedWhole);
}
