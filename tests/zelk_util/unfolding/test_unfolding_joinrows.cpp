// The rows and suffix values that joins keep while dead instances are left out, and the memo of
// binding results, against standard containers as oracles.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "zelk/unfolding/BindingMemo.h"
#include "zelk/unfolding/JoinRows.h"

using zelkmc::unfolding::distinct_rows;
using zelkmc::unfolding::row_span;
using zelkmc::unfolding::suffix_values;

namespace {

std::vector<int> rowAt(const row_span& p_span, size_t p_index) {
  return std::vector<int>(p_span.row(p_index), p_span.row(p_index) + p_span.width);
}

}  // namespace

// Many rows with repeats, enough to grow the index several times: each is kept once, in the order
// first added, and any stretch of them reads back as added.
TEST(UnfoldingJoinRows, RowsAreKeptOnceInTheOrderFirstAdded) {
  struct Case {
    size_t width;
    int low, high;  // the values drawn
    size_t count;
  };
  const Case kCases[] = {{1, -3, 3, 200}, {1, 0, 5000, 6000}, {2, -2, 40, 5000}, {3, 0, 9, 3000}, {2, 0, 1, 50}};
  std::mt19937 l_random(7);
  for (const Case& l_case : kCases) {
    SCOPED_TRACE("width " + std::to_string(l_case.width) + ", values " + std::to_string(l_case.low) + " to " +
                 std::to_string(l_case.high));
    std::uniform_int_distribution<int> l_value(l_case.low, l_case.high);
    distinct_rows l_rows(l_case.width);
    std::set<std::vector<int>> l_seen;
    std::vector<std::vector<int>> l_order;
    for (size_t i = 0; i < l_case.count; ++i) {
      std::vector<int> l_row(l_case.width);
      for (int& v : l_row) v = l_value(l_random);
      if (i % 97 == 0) l_rows.reserve(50);
      const bool l_bNew = l_seen.insert(l_row).second;
      ASSERT_EQ(l_rows.add(l_row.data()), l_bNew) << "row " << i;
      if (l_bNew) l_order.push_back(l_row);
    }
    ASSERT_EQ(l_rows.size(), l_order.size());
    const row_span l_all = l_rows.span(0, l_rows.size());
    ASSERT_EQ(l_all.size(), l_order.size());
    for (size_t i = 0; i < l_order.size(); ++i) ASSERT_EQ(rowAt(l_all, i), l_order[i]) << "row " << i;
    const size_t l_nFrom = l_order.size() / 3, l_nTo = 2 * l_order.size() / 3;
    const row_span l_part = l_rows.span(l_nFrom, l_nTo);
    ASSERT_EQ(l_part.size(), l_nTo - l_nFrom);
    for (size_t i = 0; i < l_part.size(); ++i) EXPECT_EQ(rowAt(l_part, i), l_order[l_nFrom + i]);
    EXPECT_EQ(l_rows.span(l_nTo, l_nTo).empty(), true);
    l_rows.clear();
    EXPECT_EQ(l_rows.size(), 0u);
    EXPECT_TRUE(l_rows.add(l_order.front().data()));
  }
}

// Where the caller knows every row to be new, every row is kept as added.
TEST(UnfoldingJoinRows, RowsKnownNewAreAllKept) {
  distinct_rows l_rows(2, true);
  for (int i = 0; i < 1000; ++i) {
    const int l_row[2] = {i / 10, -(i % 10)};
    EXPECT_TRUE(l_rows.add(l_row));
  }
  ASSERT_EQ(l_rows.size(), 1000u);
  const row_span l_all = l_rows.span(0, 1000);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(rowAt(l_all, size_t(i)), (std::vector<int>{i / 10, -(i % 10)}));
}

// Suffixes of every length around the hash's words, alike but for their first, middle or last
// bytes: each finds its own value, the first one given where a suffix comes twice, and texts
// never added (a prefix, one byte more, another case) find none.
TEST(UnfoldingJoinRows, SuffixesFindTheirValues) {
  std::vector<std::string> l_texts{""};
  for (const std::string& l_stem : {std::string("_"), std::string("_LegalResident"), std::string("_a_b_c_d_e_f_g_h_")})
    for (int i = 0; i < 300; ++i) {
      l_texts.push_back(l_stem + std::to_string(i));
      l_texts.push_back(std::to_string(i) + l_stem);
      l_texts.push_back(l_stem.substr(0, l_stem.size() / 2) + std::to_string(i) + l_stem.substr(l_stem.size() / 2));
    }
  for (size_t n = 1; n <= 17; ++n) l_texts.push_back(std::string(n, 'x'));
  std::map<std::string, int> l_oracle;
  suffix_values l_values;
  EXPECT_TRUE(l_values.empty());
  EXPECT_EQ(l_values.find("_1"), nullptr);
  for (size_t i = 0; i < l_texts.size(); ++i) {
    l_values.add(l_texts[i], int(i));
    l_oracle.emplace(l_texts[i], int(i));
  }
  l_values.add(l_texts[5], -1);  // a suffix given again keeps its first value
  EXPECT_FALSE(l_values.empty());
  for (const auto& l_entry : l_oracle) {
    const int* l_found = l_values.find(l_entry.first);
    ASSERT_NE(l_found, nullptr) << '"' << l_entry.first << '"';
    EXPECT_EQ(*l_found, l_entry.second) << '"' << l_entry.first << '"';
  }
  for (const std::string& l_absent : {std::string("_LegalResiden"), std::string("_LegalResident3000"),
                                      std::string("_legalresident1"), std::string(18, 'x'), std::string("y")})
    EXPECT_EQ(l_values.find(l_absent), nullptr) << '"' << l_absent << '"';
}

// A memo of binding results against a map: what is found is what was put, in the dense table
// and in the hash alike, and a copy finds its own results once the original is gone.
TEST(UnfoldingBindingMemo, FindsWhatWasPutAndACopyKeepsItsOwn) {
  using zelkmc::unfolding::binding_memo;
  using zelkmc::unfolding::ValueRange;
  const std::vector<ValueRange> l_ranges = {{-2, 5}, {0, 3}, {10, 40}};
  for (const uint64_t l_nDense : {binding_memo<std::string>::kDenseCombinations, uint64_t(0)}) {
    SCOPED_TRACE(l_nDense ? "dense" : "hash");
    std::mt19937 l_rng(7);
    std::map<std::vector<int>, std::string> l_oracle;
    binding_memo<std::string> l_copy, l_assigned;
    {
      binding_memo<std::string> l_memo({0, 2}, l_ranges, l_nDense);
      for (int i = 0; i < 300; ++i) {
        const std::vector<int> l_values = {int(l_rng() % 5) - 2, int(l_rng() % 3), int(l_rng() % 40) + 10};
        const std::vector<int> l_key = {l_values[0], l_values[2]};
        uint64_t l_nKey = 0;
        const std::string* l_found = l_memo.find(l_values, l_nKey);
        const auto l_it = l_oracle.find(l_key);
        ASSERT_EQ(l_found != nullptr, l_it != l_oracle.end());
        if (l_found) {
          EXPECT_EQ(*l_found, l_it->second);
          continue;
        }
        const std::string l_result = std::to_string(l_key[0]) + "/" + std::to_string(l_key[1]);
        EXPECT_EQ(l_memo.put(l_nKey, std::string(l_result)), l_result);
        l_oracle.emplace(l_key, l_result);
      }
      // A value outside its range has no key: kept only until the next put.
      uint64_t l_nKey = 0;
      EXPECT_EQ(l_memo.find({9, 0, 10}, l_nKey), nullptr);
      EXPECT_EQ(l_nKey, (binding_memo<std::string>::kNoKey));
      l_copy = l_memo;
      l_assigned = binding_memo<std::string>(l_memo);
      binding_memo<std::string> l_moved(std::move(l_memo));
      for (const auto& l_entry : l_oracle) {
        const std::string* l_found = l_moved.find({l_entry.first[0], 2, l_entry.first[1]}, l_nKey);
        ASSERT_NE(l_found, nullptr);
        EXPECT_EQ(*l_found, l_entry.second);
      }
    }
    ASSERT_FALSE(l_oracle.empty());
    for (const auto& l_entry : l_oracle) {
      uint64_t l_nKey = 0;
      const std::vector<int> l_values = {l_entry.first[0], 1, l_entry.first[1]};
      for (binding_memo<std::string>* l_memo : {&l_copy, &l_assigned}) {
        const std::string* l_found = l_memo->find(l_values, l_nKey);
        ASSERT_NE(l_found, nullptr);
        EXPECT_EQ(*l_found, l_entry.second);
      }
    }
  }
}
