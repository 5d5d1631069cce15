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

std::shared_ptr<andl::Net> readModel(const std::string& p_name) {
  andl::reader l_reader;
  testing::internal::CaptureStdout();
  const bool l_bOk = l_reader(korvel_test::TestDataFile("pnml/" + p_name + ".pnml"));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(l_bOk) << p_name;
  return l_reader.get();
}

}  // namespace

namespace {

// What the shape leaves out: the initial marking of each place (as a multiset over the places)
// and the total weight of the arcs.
struct Weights {
  std::multiset<long> markings;
  long arcWeight = 0;
  bool operator==(const Weights& p_other) const {
    return markings == p_other.markings && arcWeight == p_other.arcWeight;
  }
};

Weights weightsOf(const andl::Net& p_net) {
  Weights l_weights;
  for (const auto& l_place : *p_net.places_) l_weights.markings.insert(std::atol(l_place->marking_.c_str()));
  for (const auto& l_t : *p_net.transitions_) {
    for (const auto& l_c : *l_t->conditions_) l_weights.arcWeight += std::atol(l_c->value_.c_str());
    for (const auto& l_u : *l_t->updates_) l_weights.arcWeight += std::atol(l_u->value_.c_str());
  }
  return l_weights;
}

template <class Rep>
std::shared_ptr<andl::Net> unfoldedNet(const std::shared_ptr<andl::Net>& p_net, bool p_prune) {
  functions::FunctionRegistry l_registry;
  unfolding::UnfoldOptions l_options;
  l_options.pruneDead = p_prune;
  unfolding::net_unfolder<Rep> l_unfolder(p_net, l_registry, l_options);
  testing::internal::CaptureStdout();
  l_unfolder(true, true);
  testing::internal::GetCapturedStdout();
  return l_unfolder.result();
}

}  // namespace

// Peterson's and BART's twins leave out the dead instances, which BART's whole unfolding would
// not fit the bound without (see below); the others are whole.
TEST(UnfoldingModels, TwinsGetTheirPlainTwinsShapeWithBothEngines) {
  struct Case {
    const char* model;
    bool prune;  // whether the twin leaves out dead instances
  };
  const Case l_cases[] = {{"Philosophers-000005", false}, {"Referendum-0010", false}, {"TokenRing-005", false},
                          {"DrinkVendingMachine-02", false}, {"Peterson-2", true}, {"BART-002", true},
                          {"PolyORBLF-S02J04T06", false}};
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.model);
    const std::shared_ptr<andl::Net> l_coloured = readModel(std::string(l_case.model) + "-COL");
    const std::shared_ptr<andl::Net> l_twinNet = readModel(std::string(l_case.model) + "-PT");
    const Shape l_twin = shapeOf(*l_twinNet);
    for (bool l_bIdd : {true, false}) {
      SCOPED_TRACE(l_bIdd ? "diagrams" : "search");
      std::shared_ptr<andl::Net> l_net;
      try {
        l_net = l_bIdd ? unfoldedNet<unfolding::idd_guard_representation>(l_coloured, l_case.prune)
                       : unfoldedNet<unfolding::gecode_guard_representation>(l_coloured, l_case.prune);
      } catch (const exc::Exc& l_e) {
        ADD_FAILURE() << l_e.getMsg();
        continue;
      }
      const Shape l_ours = shapeOf(*l_net);
      EXPECT_EQ(l_ours.places, l_twin.places);
      EXPECT_EQ(l_ours.transitions, l_twin.transitions);
      EXPECT_EQ(l_ours.arcs, l_twin.arcs);
      EXPECT_EQ(l_ours.arcsWritten, l_twin.arcsWritten);
      EXPECT_EQ(l_ours.tokens, l_twin.tokens);
      EXPECT_TRUE(l_ours.signatures == l_twin.signatures);
      EXPECT_TRUE(weightsOf(*l_net) == weightsOf(*l_twinNet));
    }
  }
}

TEST(UnfoldingModels, DeadInstancesGoOnlyWhenAsked) {
  const std::shared_ptr<andl::Net> l_peterson = readModel("Peterson-2-COL");
  const Shape l_full = unfolded<unfolding::idd_guard_representation>(l_peterson, false);
  const Shape l_pruned = unfolded<unfolding::idd_guard_representation>(l_peterson, true);
  EXPECT_EQ(std::make_tuple(l_full.places, l_full.transitions, l_full.arcs), std::make_tuple(108u, 138u, 432u));
  EXPECT_EQ(std::make_tuple(l_pruned.places, l_pruned.transitions, l_pruned.arcs), std::make_tuple(102u, 126u, 384u));
  EXPECT_EQ(l_full.tokens, l_pruned.tokens);
}

// Where the public unfolder's arcs are known they are counted as it counts them, parallel arcs
// merged (FamilyReunion unfolds to some forty thousand places and transitions,
// GlobalResAllocation to over a million arcs).
TEST(UnfoldingModels, ModelsWithoutTwinMatchThePublicUnfoldersCounts) {
  struct Case {
    const char* model;
    size_t places, transitions, arcs;  // arcs 0: not counted by the public unfolder's run here
  };
  const Case l_cases[] = {{"AirplaneLD-0010", 89, 88, 0},
                          {"BridgeAndVehicles-V04P05N02", 28, 52, 0},
                          {"DatabaseWithMutex-02", 38, 32, 0},
                          {"UtilityControlRoom-Z2T3N04", 72, 108, 0},
                          {"FamilyReunion-L00100M0010C005P005G002", 40605, 36871, 112728},
                          {"GlobalResAllocation-06", 102, 136662, 1226388}};
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.model);
    const std::shared_ptr<andl::Net> l_net = readModel(std::string(l_case.model) + "-COL");
    for (const Shape& l_shape : {unfolded<unfolding::idd_guard_representation>(l_net, false),
                                 unfolded<unfolding::gecode_guard_representation>(l_net, false)}) {
      EXPECT_EQ(l_shape.places, l_case.places);
      EXPECT_EQ(l_shape.transitions, l_case.transitions);
      if (l_case.arcs) {
        EXPECT_EQ(l_shape.arcs, l_case.arcs);
      }
    }
  }
}

// The public unfolder's counts for NeoElection-2 (422/343) differ from ours (195/375) in two
// ways, both outside what our unfolder does: it keeps place instances that no arc names, and it
// leaves out the empty instances that transitions only read (take a token and give it back),
// with the transition instances that read them. Applied to our unfolding, those two rules give
// its counts exactly; the models that match already are unchanged by them.
TEST(UnfoldingModels, PublicCountsFollowFromOursByTwoRules) {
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

// BART-002 has two transitions of seven variables that the guards hardly bind: its whole
// unfolding is refused with the size it was heading for, over both guard representations,
// instead of running out of memory. Without dead instances its tables bind the variables and it
// unfolds to its twin (above).
TEST(UnfoldingModels, AnUnfoldingBeyondTheBoundIsRefusedWithItsSize) {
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
    // Its guards leave too many bindings for the arcs the bound allows.
    EXPECT_EQ(l_message.rfind("the unfolding is too large: it would make at least ", 0), 0u) << l_message;
    EXPECT_NE(l_message.find(" arcs, more than 4 for each of the 2000000 instances the bound allows, at transition "
                             "TrainStable (up to 1390274412 bindings)"),
              std::string::npos)
        << l_message;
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

namespace {

// The instances of a whole unfolding that the place/transition net itself can ever use, by the
// least fixpoint: a place is markable if it starts marked or a live transition adds more to it
// than it takes (or assigns it tokens); a transition is live once every place it needs tokens
// from is markable. Gives "transition: arcs" per live transition (arcs to places never markable
// left out) and the markable places those arcs name.
std::pair<std::set<std::string>, std::set<std::string>> liveByTokenGame(const andl::Net& p_net) {
  std::set<std::string> l_markable;
  for (const auto& l_p : *p_net.places_)
    if (l_p->marking_ != "0" && !l_p->marking_.empty()) l_markable.insert(l_p->name_);
  std::vector<bool> l_live(p_net.transitions_->size(), false);
  for (bool l_bChanged = true; l_bChanged;) {
    l_bChanged = false;
    size_t i = 0;
    for (const auto& l_t : *p_net.transitions_) {
      const size_t l_index = i++;
      if (l_live[l_index]) continue;
      bool l_bEnabled = true;
      std::map<std::string, long> l_effect;
      std::set<std::string> l_assigned;
      for (const auto& l_u : *l_t->updates_) {
        const long l_nWeight = std::atol(l_u->value_.c_str());
        if (l_u->type_ == andl::UPD_DECREASE) {
          l_effect[l_u->place_] -= l_nWeight;
          if (l_nWeight != 0 && !l_markable.count(l_u->place_)) l_bEnabled = false;
        } else if (l_u->type_ == andl::UPD_ASSIGN) {
          if (l_nWeight > 0) l_assigned.insert(l_u->place_);
        } else {
          l_effect[l_u->place_] += l_nWeight;
        }
      }
      for (const auto& l_c : *l_t->conditions_)
        if (l_c->type_ != andl::COND_LESS && std::atol(l_c->value_.c_str()) != 0 && !l_markable.count(l_c->place_))
          l_bEnabled = false;
      if (!l_bEnabled) continue;
      l_live[l_index] = true;
      l_bChanged = true;
      for (const auto& l_e : l_effect)
        if (l_e.second > 0) l_markable.insert(l_e.first);
      l_markable.insert(l_assigned.begin(), l_assigned.end());
    }
  }
  std::set<std::string> l_transitions, l_places;
  size_t i = 0;
  for (const auto& l_t : *p_net.transitions_) {
    if (!l_live[i++]) continue;
    std::string l_text = l_t->name_ + ":";
    std::multiset<std::string> l_arcs;
    for (const auto& l_c : *l_t->conditions_)
      if (l_markable.count(l_c->place_)) l_arcs.insert("c" + std::to_string(l_c->type_) + l_c->place_ + "=" + l_c->value_);
    for (const auto& l_u : *l_t->updates_)
      if (l_markable.count(l_u->place_)) l_arcs.insert("u" + std::to_string(l_u->type_) + l_u->place_ + "=" + l_u->value_);
    for (const std::string& l_arc : l_arcs) {
      l_text += " " + l_arc;
      l_places.insert(l_arc.substr(2, l_arc.find('=') - 2));
    }
    l_transitions.insert(l_text);
  }
  return {l_transitions, l_places};
}

// The unfolding without dead instances is the whole unfolding's live part by the token game.
void expectLivePartOfTheWholeUnfolding(const std::string& p_model) {
  SCOPED_TRACE(p_model);
  const std::shared_ptr<andl::Net> l_coloured = readModel(p_model);
  for (bool l_bIdd : {true, false}) {
    SCOPED_TRACE(l_bIdd ? "diagrams" : "search");
    const auto l_whole = l_bIdd ? unfoldedNet<unfolding::idd_guard_representation>(l_coloured, false)
                                : unfoldedNet<unfolding::gecode_guard_representation>(l_coloured, false);
    const auto l_expected = liveByTokenGame(*l_whole);
    const auto l_pruned = l_bIdd ? unfoldedNet<unfolding::idd_guard_representation>(l_coloured, true)
                                 : unfoldedNet<unfolding::gecode_guard_representation>(l_coloured, true);
    const auto l_ours = liveByTokenGame(*l_pruned);
    std::set<std::string> l_places;
    for (const auto& l_p : *l_pruned->places_) l_places.insert(l_p->name_);
    EXPECT_EQ(l_pruned->transitions_->size(), l_expected.first.size());
    EXPECT_TRUE(l_ours.first == l_expected.first);
    EXPECT_TRUE(l_places == l_expected.second);
  }
}

}  // namespace

TEST(UnfoldingModels, WithoutDeadInstancesTheLivePartOfTheWholeUnfolding) {
  for (const char* l_model : {"Philosophers-000005-COL", "Referendum-0010-COL", "TokenRing-005-COL",
                              "DrinkVendingMachine-02-COL", "Peterson-2-COL", "AirplaneLD-0010-COL",
                              "BridgeAndVehicles-V04P05N02-COL", "DatabaseWithMutex-02-COL", "NeoElection-2-COL",
                              "UtilityControlRoom-Z2T3N04-COL"})
    expectLivePartOfTheWholeUnfolding(l_model);
}

// VehicularWifi's whole unfolding takes some 600 MB and several seconds: outside the normal run;
// run it alone with --gtest_also_run_disabled_tests --gtest_filter='UnfoldingModelsLarge.*'.
TEST(UnfoldingModelsLarge, DISABLED_WithoutDeadInstancesTheLivePartOfTheWholeUnfolding) {
  expectLivePartOfTheWholeUnfolding("VehicularWifi-none-COL");
}
