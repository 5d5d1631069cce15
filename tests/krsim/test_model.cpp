// Building the compiled net: arc semantics, kinds, the dependency graph and the checks that make a
// model refuse to run.
#include <gtest/gtest.h>

#include "KrsimTestUtil.h"
#include "krsim/engine/ModelBuilder.h"

using namespace krsim::engine;
using krsim_test::Net;

namespace {

// Feeds the net's raw form and its fixed-place flags to BuildModel and hands back its verdict, so
// a test can assert on it and print the diagnostics. p_bStochastic = false asks for the continuous
// meaning of the same net.
bool Build(const Net& p_cNet, CompiledModel& p_cOut, Diagnostics& p_acLog, bool p_bStochastic = true) {
  BuildOptions l_cOptions;
  l_cOptions.m_bStochastic = p_bStochastic;
  return BuildModel(p_cNet.Raw(), p_cNet.m_abFixed, l_cOptions, p_cOut, p_acLog);
}

// Puts all diagnostics into one string, one "level: text" line each, so a test can search the
// whole log for part of a message without knowing its position.
std::string Joined(const Diagnostics& p_ac) {
  std::string l_s;
  for (const auto& l_c : p_ac) l_s += std::to_string(l_c.m_nLevel) + ": " + l_c.m_sText + "\n";
  return l_s;
}

}  // namespace

// One transition t from place P (and on to Q); per case the arcs from P, the marking of P, whether t
// is enabled and P after one firing.
TEST(Model, ArcTypesGateAndChangeTheMarking) {
  struct Arc {
    krsim::ArcTypes m_eType;
    // The weight is text because it may be a number, a parameter name such as k or an expression
    // over the marking such as Q+1.
    const char* m_sWeight;
  };
  struct Case {
    const char* m_sName;
    std::vector<Arc> m_acArcs;
    double m_dMarking;
    bool m_bFixed;
    bool m_bEnabled;
    // Compared only when t is enabled. In the rows where t is disabled it repeats the marking.
    std::int64_t m_nAfter;
  } l_acCases[] = {
      {"standard, too few", {{krsim::STANDARD_ARC, "2"}}, 1, false, false, 1},
      {"standard", {{krsim::STANDARD_ARC, "2"}}, 3, false, true, 1},
      {"two standard arcs add up", {{krsim::STANDARD_ARC, "1"}, {krsim::STANDARD_ARC, "2"}}, 2, false, false, 2},
      {"two standard arcs consume", {{krsim::STANDARD_ARC, "1"}, {krsim::STANDARD_ARC, "2"}}, 3, false, true, 0},
      {"read", {{krsim::READ_ARC, "2"}}, 2, false, true, 2},
      {"read, too few", {{krsim::READ_ARC, "2"}}, 1, false, false, 1},
      {"inhibitor below", {{krsim::INHIBITOR_ARC, "2"}}, 1, false, true, 1},
      {"inhibitor reached", {{krsim::INHIBITOR_ARC, "2"}}, 2, false, false, 2},
      {"inhibitor weight 0 sets no limit", {{krsim::INHIBITOR_ARC, "0"}}, 5, false, true, 5},
      {"equal", {{krsim::EQUAL_ARC, "2"}}, 2, false, true, 2},
      {"equal, above", {{krsim::EQUAL_ARC, "2"}}, 3, false, false, 3},
      {"equal, below", {{krsim::EQUAL_ARC, "2"}}, 1, false, false, 1},
      {"reset", {{krsim::RESET_ARC, "1"}}, 5, false, true, 0},
      {"modifier", {{krsim::MODIFIER_ARC, "1"}}, 0, false, true, 0},
      {"standard and read: the larger bound", {{krsim::STANDARD_ARC, "3"}, {krsim::READ_ARC, "2"}}, 3, false, true, 0},
      {"fixed place", {{krsim::STANDARD_ARC, "1"}}, 1, true, true, 1},
      {"constant weight by name", {{krsim::STANDARD_ARC, "k"}}, 2, false, true, 0},
      {"marking-dependent weight", {{krsim::STANDARD_ARC, "P"}}, 4, false, true, 0},
      {"marking-dependent inhibitor", {{krsim::INHIBITOR_ARC, "Q+1"}}, 0, false, true, 0},
      {"marking-dependent inhibitor reached", {{krsim::INHIBITOR_ARC, "Q+1"}}, 1, false, false, 1},
  };
  for (const auto& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sName);
    Net l_cNet;
    // Places are indexed in the order they are added, so P is 0 and Q is 1 in the checks below.
    // With k = 2, the weight "k" takes 2 tokens from P. Q starts empty, so an inhibitor of weight
    // Q+1 has the limit 1: P = 0 passes and P = 1 blocks.
    l_cNet.Param("k", 2).Place("P", l_cCase.m_dMarking, l_cCase.m_bFixed).Place("Q").Trans("t", "1").Out("t", "Q");
    // Several entries become parallel arcs between P and t. Standard weights 1 and 2 add up to 3,
    // so P = 2 is too few and P = 3 ends at 0. A standard 3 beside a read 2 needs max(3, 2) = 3
    // tokens, not 5, and consumes only the 3.
    for (const Arc& l_cArc : l_cCase.m_acArcs) l_cNet.In("t", "P", l_cArc.m_sWeight, l_cArc.m_eType);
    CompiledModel l_cModel;
    Diagnostics l_acLog;
    ASSERT_TRUE(Build(l_cNet, l_cModel, l_acLog)) << Joined(l_acLog);
    Marking l_cMarking;
    l_cMarking.Assign(l_cModel.m_anInitial);
    // The context holds a pointer into the marking's values, so it is made after Assign has filled
    // them. Fire changes the same marking it reads through this pointer: the weight "P" has to be
    // read while P is still 4, which gives 4 - 4 = 0.
    const EvalContext l_cCtx{l_cMarking.m_adValues.data(), 0, 0, 1};
    EXPECT_EQ(l_cModel.m_acTransitions[0].IsEnabled(l_cCtx), l_cCase.m_bEnabled);
    // Fire is called for an enabled transition only; its result for a disabled one is not part of
    // what is checked here.
    if (!l_cCase.m_bEnabled) continue;
    l_cModel.Fire(0, l_cCtx, l_cMarking);
    EXPECT_EQ(l_cMarking.m_anTokens[0], l_cCase.m_nAfter);
    // The marking is kept twice, as whole tokens and as reals. Gates and rates read the reals, so
    // a firing that updated only the tokens would leave later decisions on old values.
    EXPECT_EQ(l_cMarking.m_adValues[0], static_cast<double>(l_cCase.m_nAfter));
    EXPECT_EQ(l_cMarking.m_anTokens[1], 1);
  }
}

// The order inside one firing matters. P goes 5 -> 0 by the reset and then 0 + 1 = 1 by the
// output; adding first would give 6 and then 0.
TEST(Model, ResetThenOutputAndSelfLoops) {
  // A reset arc from P and an output arc of weight 1 back to P: P becomes 1.
  Net l_cNet;
  l_cNet.Place("P", 5).Place("L", 1).Trans("t", "1").In("t", "P", "1", krsim::RESET_ARC).Out("t", "P").In("t", "L").Out("t", "L");
  CompiledModel l_cModel;
  Diagnostics l_acLog;
  ASSERT_TRUE(Build(l_cNet, l_cModel, l_acLog)) << Joined(l_acLog);
  Marking l_cMarking;
  l_cMarking.Assign(l_cModel.m_anInitial);
  l_cModel.Fire(0, EvalContext{l_cMarking.m_adValues.data(), 0, 0, 1}, l_cMarking);
  EXPECT_EQ(l_cMarking.m_anTokens, (std::vector<std::int64_t>{1, 1}));
  // The self-loop on L changes nothing, so only P counts as changed, but L still gates.
  EXPECT_EQ(l_cModel.m_acTransitions[0].m_anChanges, (std::vector<std::int32_t>{0}));
  // Only L (index 1) is read: its standard arc needs a token. P is missing because a reset arc
  // sets no condition and the rate "1" uses no place.
  EXPECT_EQ(l_cModel.m_acTransitions[0].m_anReads, (std::vector<std::int32_t>{1}));
}

TEST(Model, MassActionCountsStandardAndReadPrePlacesOnly) {
  Net l_cNet;
  l_cNet.Place("A", 3).Place("R", 2).Place("I", 0).Place("M", 7)
      .Trans("t", "MassAction(2)")
      .In("t", "A", "1").In("t", "R", "2", krsim::READ_ARC).In("t", "I", "1", krsim::INHIBITOR_ARC)
      .In("t", "M", "1", krsim::MODIFIER_ARC);
  CompiledModel l_cModel;
  Diagnostics l_acLog;
  ASSERT_TRUE(Build(l_cNet, l_cModel, l_acLog)) << Joined(l_acLog);
  const ModelTransition& l_cT = l_cModel.m_acTransitions[0];
  EXPECT_EQ(l_cT.m_cRate.m_eForm, RateForm::MassAction);
  // Points straight at the model's own initial values, as nothing is fired here. Both builds come
  // from the same net with the same place order, so this context serves the continuous model too.
  const EvalContext l_cCtx{l_cModel.m_adInitial.data(), 0, 0, 1};
  EXPECT_EQ(l_cT.Hazard(l_cCtx), 2.0 * 3 * 1);  // 2 * B(3,1) * B(2,2)
  // Continuous semantics: k * A^1 * R^2.
  CompiledModel l_cContinuous;
  // The same marking now gives 24 instead of 6. Two tokens in R with weight 2 form one pair in the
  // stochastic count, but count as 2^2 = 4 in the continuous form.
  ASSERT_TRUE(Build(l_cNet, l_cContinuous, l_acLog, false));
  EXPECT_EQ(l_cContinuous.m_acTransitions[0].Value(l_cCtx), 2.0 * 3 * 4);
}

// The dependents of a transition are those that read a place it changes, through an arc or through
// the rate. They are the ones whose state has to be worked out again after it fires.
TEST(Model, DependencyGraphFollowsReadAndChangedPlaces) {
  // t0: A -> B; t1: B -> C with rate k*B; t2 reads C through an inhibitor; t3 has a constant rate
  // and no input; t4's rate reads the time.
  Net l_cNet;
  l_cNet.Param("k", 1).Place("A", 1).Place("B").Place("C").Place("D")
      .Trans("t0", "MassAction(1)").In("t0", "A").Out("t0", "B")
      .Trans("t1", "k*B").In("t1", "B").Out("t1", "C")
      .Trans("t2", "1").In("t2", "C", "3", krsim::INHIBITOR_ARC).Out("t2", "D")
      .Trans("t3", "5").Out("t3", "A")
      .Trans("t4", "time").Out("t4", "D");
  CompiledModel l_cModel;
  Diagnostics l_acLog;
  ASSERT_TRUE(Build(l_cNet, l_cModel, l_acLog)) << Joined(l_acLog);
  auto l_fDeps = [&](int p_n) { return l_cModel.m_acTransitions[p_n].m_anDependents; };
  // t0 changes A and B. A is read by t0 itself and B by t1, hence {0, 1}. In the same way t1
  // changes B and C, which t1 and the inhibitor of t2 read.
  EXPECT_EQ(l_fDeps(0), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(l_fDeps(1), (std::vector<std::int32_t>{1, 2}));
  // t2 tests C without changing it and puts its token on D, which nothing reads, so the list is
  // empty.
  EXPECT_EQ(l_fDeps(2), (std::vector<std::int32_t>{}));
  // t3 adds to A, which only t0 reads. t3 is not in its own list, because its constant rate and
  // missing input arcs make it independent of the marking.
  EXPECT_EQ(l_fDeps(3), (std::vector<std::int32_t>{0}));
  // The rate of t4 changes with time even when no place does, so no firing could lead to it
  // through the graph; it is kept in a list of its own.
  EXPECT_EQ(l_cModel.m_anTimeDependent, (std::vector<std::int32_t>{4}));
}

TEST(Model, KindsFollowTheCodeUnlessAWrapperSaysOtherwise) {
  struct Case {
    const char* m_sFunction;
    int m_nKind;
    // The kind the built transition ends up with. It differs from the given one in two rows:
    // TimedFiring turns a stochastic transition into a deterministic one, and a continuous
    // transition becomes stochastic because this build is a stochastic one. A bare number follows
    // the given kind instead: "2" is an immediate form, "2.5" a delay.
    int m_nEffective;
    RateForm m_eForm;
  } l_acCases[] = {
      {"MassAction(1)", krsim::STOCHASTIC_TRANSITION, krsim::STOCHASTIC_TRANSITION, RateForm::MassAction},
      {"2", krsim::IMMEDIATE_TRANSITION, krsim::IMMEDIATE_TRANSITION, RateForm::Immediate},
      {"ImmediateFiring(2)", krsim::IMMEDIATE_TRANSITION, krsim::IMMEDIATE_TRANSITION, RateForm::Immediate},
      {"2.5", krsim::DETERMINISTIC_TRANSITION, krsim::DETERMINISTIC_TRANSITION, RateForm::Delay},
      {"TimedFiring(5)", krsim::STOCHASTIC_TRANSITION, krsim::DETERMINISTIC_TRANSITION, RateForm::Delay},
      {"FixedTimedFiring_Periodic(0,10,100)", krsim::SCHEDULED_TRANSITION, krsim::SCHEDULED_TRANSITION,
       RateForm::Periodic},
      {"MassAction(1)", krsim::CONTINUOUS_TRANSITION, krsim::STOCHASTIC_TRANSITION, RateForm::MassAction},
  };
  for (const auto& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sFunction);
    Net l_cNet;
    l_cNet.Place("A", 1).Trans("t", l_cCase.m_sFunction, l_cCase.m_nKind).In("t", "A");
    CompiledModel l_cModel;
    Diagnostics l_acLog;
    ASSERT_TRUE(Build(l_cNet, l_cModel, l_acLog)) << Joined(l_acLog);
    EXPECT_EQ(l_cModel.m_acTransitions[0].m_nKind, l_cCase.m_nEffective);
    EXPECT_EQ(l_cModel.m_acTransitions[0].m_cRate.m_eForm, l_cCase.m_eForm);
  }
}

TEST(Model, RefusesWhatCannotRunWithAMessage) {
  struct Case {
    const char* m_sName;
    // Damages one detail of the raw model, so that the refusal can be tied to that detail.
    std::function<void(Net&, RawModel&)> m_fBreak;
    const char* m_sMessage;
  } l_acCases[] = {
      {"unknown place", [](Net&, RawModel& p_c) { p_c.m_acPreArcs[0].m_sPlace = "Nowhere"; }, "'Nowhere'"},
      {"unknown transition", [](Net&, RawModel& p_c) { p_c.m_acPostArcs[0].m_sTransition = "tx"; }, "'tx'"},
      {"unknown arc type", [](Net&, RawModel& p_c) { p_c.m_acPreArcs[0].m_nType = 8; }, "unknown arc type 8"},
      {"arc type 0", [](Net&, RawModel& p_c) { p_c.m_acPreArcs[0].m_nType = 0; }, "unknown arc type 0"},
      {"kind 0", [](Net&, RawModel& p_c) { p_c.m_acTransitions[0].m_nKind = 0; }, "unknown kind 0"},
      {"bad function", [](Net&, RawModel& p_c) { p_c.m_acTransitions[0].m_sFunction = "MassAction(k"; },
       "transition 't': the function 'MassAction(k'"},
      {"unknown name", [](Net&, RawModel& p_c) { p_c.m_acTransitions[0].m_sFunction = "k2*A"; }, "unknown name 'k2'"},
      {"short marking", [](Net&, RawModel& p_c) { p_c.m_adInitialMarking.pop_back(); }, "1 values for 2 places"},
      {"negative marking", [](Net&, RawModel& p_c) { p_c.m_adInitialMarking[0] = -1; }, "not a usable token count"},
      {"count disagrees", [](Net&, RawModel& p_c) {
         // The flag marks the count as given by the caller; 3 then contradicts the two names A and
         // B.
         p_c.m_bPlaceCountSet = true;
         p_c.m_nPlaceCount = 3;
       }, "place count is 3 but 2 place names"},
      {"scheduled without a schedule", [](Net&, RawModel& p_c) { p_c.m_acTransitions[0].m_nKind = 4; },
       "FixedTimedFiring_Periodic(begin, repetition, end)"},
      {"bad weight text", [](Net&, RawModel& p_c) {
         // Without the constant flag the weight is taken from its text, which ends after an
         // operator here. The negative-weight case below changes only the number, as that arc
         // keeps its constant weight.
         p_c.m_acPreArcs[0].m_bConstant = false;
         p_c.m_acPreArcs[0].m_sWeight = "2*";
       }, "the weight '2*' of the arc from place 'A' to transition 't'"},
      {"negative weight", [](Net&, RawModel& p_c) { p_c.m_acPostArcs[0].m_dWeight = -2; }, "the weight -2"},
      {"position out of range", [](Net&, RawModel& p_c) {
         // Makes the arc refer to its place by index instead of by name. With two places the valid
         // positions are 0 and 1.
         p_c.m_acPreArcs[0].m_bByPosition = true;
         p_c.m_acPreArcs[0].m_nPlace = 7;
       }, "place position 7"},
  };
  for (const auto& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sName);
    Net l_cNet;
    l_cNet.Param("k", 1).Place("A", 3).Place("B").Trans("t", "k*A").In("t", "A").Out("t", "B");
    // A copy, so each case starts from an undamaged net and changes only its own model.
    RawModel l_cRaw = l_cNet.Raw();
    l_cCase.m_fBreak(l_cNet, l_cRaw);
    CompiledModel l_cModel;
    Diagnostics l_acLog;
    // Calls BuildModel directly, because the Build helper would take a fresh raw model from the
    // net and lose the damage.
    EXPECT_FALSE(BuildModel(l_cRaw, {}, BuildOptions(), l_cModel, l_acLog));
    // A refusal alone is not enough: the log has to name the culprit, so that a user can find it
    // in the net.
    EXPECT_NE(Joined(l_acLog).find(l_cCase.m_sMessage), std::string::npos) << Joined(l_acLog);
  }
}

TEST(Model, WarnsButRuns) {
  Net l_cNet;
  // Both places are called A and both transitions t, so they can be told apart only by index: A is
  // 0 with 2.7 and 1 with 1.
  l_cNet.Place("A", 2.7).Place("A", 1).Trans("t", "1").Trans("t", "2").In("t", "A", "1.5");
  RawModel l_cRaw = l_cNet.Raw();
  l_cRaw.m_asParameterNames = {"k", "j"};
  l_cRaw.m_adParameterValues = {1};
  CompiledModel l_cModel;
  Diagnostics l_acLog;
  // Three flags for two places. A surplus of flags or of parameter names is reported but does not
  // stop the build.
  ASSERT_TRUE(BuildModel(l_cRaw, {false, false, true}, BuildOptions(), l_cModel, l_acLog)) << Joined(l_acLog);
  const std::string l_sLog = Joined(l_acLog);
  // The marking is printed with 17 significant digits, which is why 2.7 appears as
  // 2.7000000000000002, the double nearest to it.
  for (const char* l_s : {"place name 'A' is not unique", "transition name 't' is not unique",
                          "marking 2.7000000000000002 of place 'A' is not a whole number; it is truncated to 2",
                          "2 parameter names but 1 values", "3 fixed-place flags", "not a whole number"})
    EXPECT_NE(l_sLog.find(l_s), std::string::npos) << l_s << "\n" << l_sLog;
  EXPECT_EQ(l_cModel.m_anInitial, (std::vector<std::int64_t>{2, 1}));
  // The arc names the later "A" and the later "t".
  EXPECT_TRUE(l_cModel.m_acTransitions[0].m_acGates.empty());
  // The size is asserted first, since the next check indexes the first gate.
  ASSERT_EQ(l_cModel.m_acTransitions[1].m_acGates.size(), 1u);
  EXPECT_EQ(l_cModel.m_acTransitions[1].m_acGates[0].m_nPlace, 1);
  // Reals close to a whole number count as that number.
  l_cRaw.m_adInitialMarking = {3 - 1e-12, 1};
  // Truncation alone would turn this value into 2, so closeness to a whole number has to be tested
  // first. The model object still holds the earlier build, and its first marking moving from 2 to
  // 3 shows that a rebuild replaces it.
  ASSERT_TRUE(BuildModel(l_cRaw, {}, BuildOptions(), l_cModel, l_acLog));
  EXPECT_EQ(l_cModel.m_anInitial[0], 3);
}
