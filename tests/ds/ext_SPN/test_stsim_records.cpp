// The records of the in-program simulators: the weighted immediate list, the timeline of time
// events, the sparse matrix and the copy of a transition record.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kr_core/MTRand.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimImmediateTransitionList.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTimeEventTimeline.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTransition.h"
#include "kr_ds/extensions/ext_SPN/KR_Matrix.h"

namespace {

// The list's next draw u = randExc() of a generator in the same state.
double NextDraw(KR_DS_StSimImmediateTransitionList& p_rList) {
  // Works on a copy, so looking ahead does not advance the list's own generator. Call it right
  // before the choice, as any draw in between makes the prediction wrong.
  MTRand l_cCopy = *p_rList.GetRandomGenerator();
  return l_cCopy.randExc();
}

}  // namespace

TEST(StSimImmediateList, InsertReplacesRemovesAndKeepsTheSum) {
  KR_DS_StSimImmediateTransitionList l;
  l.InsertImmediateTransition(3, 2.5);
  // The second insert replaces the weight, so the sum is 1.0 and not 3.5.
  l.InsertImmediateTransition(3, 1.0);
  EXPECT_EQ(1u, l.GetElemCount());
  EXPECT_EQ(1.0, l.m_nWeightSum);
  // Zero, negative and NaN weights all remove the entry. NaN needs care: it compares false with
  // everything, so a plain test for <= 0 would let it in and turn the sum into NaN.
  for (double l_nRemoving : {0.0, -1.0, std::nan("")}) {
    l.InsertImmediateTransition(3, 1.0);
    l.InsertImmediateTransition(3, l_nRemoving);
    EXPECT_EQ(0u, l.GetElemCount());
    EXPECT_EQ(0.0, l.m_nWeightSum);
  }
  l.InsertImmediateTransition(7, 0);  // a missing entry stays missing
  EXPECT_EQ(0u, l.GetElemCount());
  l.InsertImmediateTransition(2, 1);
  l.InsertImmediateTransition(5, 2);
  l.RemoveElem(2);
  // Removing a missing key must leave the sum alone: 1 + 2 - 1 = 2.
  l.RemoveElem(9);
  EXPECT_EQ(2.0, l.m_nWeightSum);
  l.Clear();
  EXPECT_EQ(0u, l.GetElemCount());
  EXPECT_EQ(0.0, l.m_nWeightSum);
  // An empty list answers -1, which callers must check before using the result as a position.
  EXPECT_EQ(-1, l.ChooseTransitionByWeight());
  EXPECT_EQ(-1, l.ChooseTransitionByUniformDistribution());
}

// With {1: 1.0, 4: 3.0} a draw below 0.25 chooses 1 (r < 1), from 0.25 on it chooses 4: the
// running sum must be strictly above r.
TEST(StSimImmediateList, WeightedChoiceFollowsTheRunningSum) {
  std::srand(3);
  KR_DS_StSimImmediateTransitionList l;
  int l_nChecked[2] = {0, 0};
  for (int i = 0; i < 400; ++i) {
    l.InsertImmediateTransition(1, 1.0);
    l.InsertImmediateTransition(4, 3.0);
    const double u = NextDraw(l);
    const int64_t l_nChosen = l.ChooseTransitionByWeight();
    SCOPED_TRACE(u);
    // Repeats the choice by hand: a draw of 0.2 gives 0.8, below 1, so entry 1; a draw of 0.5
    // gives 2, so entry 4.
    EXPECT_EQ(u * 4.0 < 1.0 ? 1 : 4, l_nChosen);
    ++l_nChecked[l_nChosen == 1 ? 0 : 1];
    EXPECT_EQ(1u, l.GetElemCount());  // the chosen entry is gone, the other stays
    EXPECT_EQ(l_nChosen == 1 ? 3.0 : 1.0, l.m_nWeightSum);
    l.Clear();
  }
  // About 100 and 300 of the 400 draws are expected. The limits lie far below that and just make
  // sure that both branches were really tested.
  EXPECT_GT(l_nChecked[0], 50);
  EXPECT_GT(l_nChecked[1], 200);
}

TEST(StSimImmediateList, UniformChoiceTakesTheEntryAtTheDrawModuloTheCount) {
  KR_DS_StSimImmediateTransitionList l;
  for (int i = 0; i < 30; ++i) {
    for (int64_t p : {2, 5, 9}) l.InsertImmediateTransition(p, 1.0);
    MTRand l_cCopy = *l.GetRandomGenerator();
    // Entries count in ascending key order: a draw of 7 gives 7 % 3 = 1 and so key 5.
    const int64_t l_nExpected = std::vector<int64_t>{2, 5, 9}[l_cCopy.randInt() % 3];
    SCOPED_TRACE(l_nExpected);
    EXPECT_EQ(l_nExpected, l.ChooseTransitionByUniformDistribution());
    EXPECT_EQ(2u, l.GetElemCount());
    EXPECT_EQ(0u, l.m_mImmediateTransitions.count(l_nExpected));
    l.Clear();
  }
}

TEST(StSimTimeline, FirstInsertWinsAndTheQueryGivesAllEntriesAtTheEarliestTime) {
  KR_DS_StSimTimeEvent e1, e2, e3, e4;
  KR_DS_StSimTimeEventTimeline l;
  l.InsertTimeEvent(&e1, 5.0);
  // Ignored, because e1 already has a time. This is the opposite of the immediate list, where a
  // later insert replaces the earlier one.
  l.InsertTimeEvent(&e1, 3.0);
  EXPECT_EQ(5.0, l.GetTimeEventTime(&e1));
  EXPECT_EQ(1u, l.m_mTimeEvents.size());
  l.Clear();
  l.InsertTimeEvent(&e1, 2.0);
  l.InsertTimeEvent(&e3, 4.0);
  // Inserted after e3 but due before it. Among equal times the order of insertion holds, so e1
  // comes before e2.
  l.InsertTimeEvent(&e2, 2.0);
  struct Case {
    double time;
    // The time asked for is an inclusive limit: 2.0 finds the entries at 2.0 and 1.0 finds none.
    // At 100.0 the entry at 4.0 is due as well but is held back, since a query returns just the
    // earliest group.
    std::vector<KR_DS_StSimTimeEvent*> events;
  } l_aCases[] = {{3.0, {&e1, &e2}}, {2.0, {&e1, &e2}}, {1.0, {}}, {100.0, {&e1, &e2}}};
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.time);
    std::vector<KR_DS_StSimTimeEvent*> l_apc;
    for (const auto& l_rEntry : l.GetTimeEvent(c.time)) l_apc.push_back(l_rEntry.second);
    EXPECT_EQ(c.events, l_apc);
  }
  EXPECT_EQ(4.0, l.GetTimeEventTime(&e3));
  // -1 stands for an event that is not in the timeline.
  EXPECT_EQ(-1.0, l.GetTimeEventTime(&e4));
  l.RemoveElem(&e1);
  EXPECT_EQ(1u, l.GetTimeEvent(3.0).size());
  // An entry at a negative time is never due.
  KR_DS_StSimTimeEventTimeline l_cNegative;
  l_cNegative.InsertTimeEvent(&e4, -1.0);
  EXPECT_TRUE(l_cNegative.GetTimeEvent(10.0).empty());
}

TEST(StSimMatrix, StoresOnlyCellsThatDifferFromTheDefault) {
  KR_Matrix<double> l_cDouble(3, 2, 0.0);
  // The rows run in order on one matrix, so each rowsStored builds on the rows before it.
  struct Case {
    uint64_t row, column;
    double value;
    bool result;
    size_t rowsStored;
  } l_aCases[] = {
      {1, 1, 0.0, true, 0},    // the default on an unstored cell stores nothing
      {1, 1, -3.0, true, 1},   //
      {2, 0, 4.0, true, 2},    //
      {1, 1, 0.0, true, 1},    // back to the default: the cell and its row go
      {3, 0, 1.0, false, 1},   // outside the rows
      {0, 2, 1.0, false, 1},   // outside the columns
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column << "=" << c.value);
    EXPECT_EQ(c.result, l_cDouble.SetValue(c.row, c.column, c.value));
    // The outer map counts rows with a stored cell, not cells. A refused write leaves it
    // unchanged.
    EXPECT_EQ(c.rowsStored, l_cDouble.m_mValues.size());
  }
  EXPECT_EQ(4.0, l_cDouble.GetValue(2, 0));
  EXPECT_EQ(0.0, l_cDouble.GetValue(1, 1));
  EXPECT_TRUE(l_cDouble.SetValue(0, 0, std::nan("")));  // a NaN never equals the default
  // Row 2 from the table above and the new row 0.
  EXPECT_EQ(2u, l_cDouble.m_mValues.size());

  const std::pair<double, double> l_cOpen(0, KR_ST_SIM_NO_UPPER_BOUND);
  KR_Matrix<std::pair<double, double>> l_cBounds(2, 2, l_cOpen);
  EXPECT_TRUE(l_cBounds.SetValue(0, 1, {0, 5}));  // one part differs: stored
  EXPECT_TRUE(l_cBounds.SetValue(1, 1, l_cOpen));
  EXPECT_EQ(1u, l_cBounds.m_mValues.size());
  EXPECT_EQ(5.0, l_cBounds.GetValue(0, 1).second);
  // An unstored cell reads as the default, whose upper part is 2^63; a double holds this power of
  // two exactly.
  EXPECT_EQ(9223372036854775808.0, l_cBounds.GetValue(1, 0).second);
  KR_Matrix<bool> l_cReset(1, 1, false);
  EXPECT_TRUE(l_cReset.SetValue(0, 0, true));
  EXPECT_TRUE(l_cReset.GetValue(0, 0));
}

TEST(StSimTransitionRecord, ACopyHasNoTreeButAnEventOfItsOwn) {
  KR_DS_StSimTransition l_cSource;
  l_cSource.m_nPosition = 4;
  l_cSource.m_anBasedPlacePos = {1, 3};
  l_cSource.m_anLowerBound = {2, 0};
  l_cSource.m_eHazardFunctionType = KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL;
  l_cSource.m_pcTimeEvent->m_eTimeEventType = 2;
  l_cSource.m_pcTimeEvent->m_nPeriod = 2;
  l_cSource.m_pcTimeEvent->m_nIntervalEnd = 10;
  // Gives the source a tree, so that the null check on the copy means something.
  l_cSource.m_pcFunctionTree = KR_DS_StParser::CreateParserNode(KR_ST_PARSER_NUMBER);
  KR_DS_StSimTransition l_cCopy(l_cSource);
  // The tree is left out of the copy, so a copied record needs its function parsed again before a
  // rate can be computed from it.
  EXPECT_EQ(nullptr, l_cCopy.m_pcFunctionTree);
  // Separate event objects: changing the time or period of one record leaves the other as it was.
  EXPECT_NE(l_cSource.m_pcTimeEvent, l_cCopy.m_pcTimeEvent);
  EXPECT_EQ(2, l_cCopy.m_pcTimeEvent->m_eTimeEventType);
  EXPECT_EQ(10.0, l_cCopy.m_pcTimeEvent->m_nIntervalEnd);
  EXPECT_EQ(l_cSource.m_anBasedPlacePos, l_cCopy.m_anBasedPlacePos);
  EXPECT_EQ(KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL, l_cCopy.m_eHazardFunctionType);
  // Not set anywhere in this test; true is also what the loader gives a transition without a
  // standard input edge.
  EXPECT_TRUE(l_cCopy.m_bNoStandardPrePlace);
}
