// The shape map's table against a standard map: entries made, found and removed in random
// order, over shapes at neighbouring addresses (whose searches run into each other) and through
// the table's growth, so that removing from the middle of a run of taken slots is exercised.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "kr_core/KR_ShapeTable.h"

namespace {

TEST(ShapeTable, AgreesWithAStandardMapThroughGrowthAndRemovals) {
  // Addresses only: the table never looks at what they point to.
  std::vector<char> l_vStore(1 << 16);
  auto l_fnShape = [&](size_t p_nAt) { return reinterpret_cast<wxShape*>(&l_vStore[p_nAt]); };
  auto l_fnGraphic = [&](size_t p_nAt) { return reinterpret_cast<KR_Graphic*>(&l_vStore[p_nAt] + 1); };
  struct Case {
    size_t m_nKeys;   // distinct shapes drawn from
    size_t m_nSteps;  // operations
    unsigned m_nSeed;
  };
  for (const Case& l_rCase : {Case{8, 2000, 1}, Case{700, 20000, 2}, Case{5000, 60000, 3}, Case{60000, 200000, 4}}) {
    SCOPED_TRACE(l_rCase.m_nKeys);
    KR_ShapeTable l_cTable;
    std::unordered_map<wxShape*, KR_Graphic*> l_mOracle;
    std::mt19937 l_cRandom(l_rCase.m_nSeed);
    std::uniform_int_distribution<size_t> l_cKey(0, l_rCase.m_nKeys - 1);
    for (size_t l_nStep = 0; l_nStep < l_rCase.m_nSteps; ++l_nStep) {
      const size_t l_nAt = l_cKey(l_cRandom);
      wxShape* l_pcShape = l_fnShape(l_nAt);
      // Entering more often than removing at first, then the other way round: the table
      // grows, then empties into long runs of holes.
      const bool l_bEnter = l_cRandom() % 100 < (2 * l_nStep < l_rCase.m_nSteps ? 70u : 30u);
      if (l_bEnter) {
        const bool l_bNew = l_mOracle.emplace(l_pcShape, l_fnGraphic(l_nAt)).second;
        ASSERT_EQ(l_cTable.Insert(l_pcShape, l_fnGraphic(l_nAt + 1)), l_bNew);
        if (l_bNew) l_mOracle[l_pcShape] = l_fnGraphic(l_nAt + 1);
      } else {
        l_mOracle.erase(l_pcShape);
        l_cTable.Erase(l_pcShape);
      }
      ASSERT_EQ(l_cTable.Size(), l_mOracle.size());
      if (l_nStep % 97 == 0)
        for (size_t l_nProbe = 0; l_nProbe < 300; ++l_nProbe) {
          const size_t k = l_rCase.m_nKeys <= 300 ? l_nProbe % l_rCase.m_nKeys : l_cKey(l_cRandom);
          auto l_it = l_mOracle.find(l_fnShape(k));
          ASSERT_EQ(l_cTable.Find(l_fnShape(k)), l_it == l_mOracle.end() ? nullptr : l_it->second) << k;
        }
    }
    for (auto& l_rEntry : l_mOracle) l_cTable.Erase(l_rEntry.first);
    EXPECT_TRUE(l_cTable.Empty());
    EXPECT_EQ(l_cTable.Find(l_fnShape(0)), nullptr);
  }
}

TEST(ShapeTable, ANullShapeIsNeitherEnteredNorFound) {
  KR_ShapeTable l_cTable;
  int l_nGraphic = 0;
  EXPECT_FALSE(l_cTable.Insert(nullptr, reinterpret_cast<KR_Graphic*>(&l_nGraphic)));
  EXPECT_EQ(l_cTable.Find(nullptr), nullptr);
  l_cTable.Erase(nullptr);
  EXPECT_TRUE(l_cTable.Empty());
}

}  // namespace
