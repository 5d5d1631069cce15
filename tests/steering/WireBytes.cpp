/*
 * Builds the byte strings that tests expect on the wire: arc lists with a count before each list,
 * and record blocks whose packed attributes follow one another without separators.
 */
#include "WireBytes.h"

#include <gtest/gtest.h>

namespace steering_test {

std::string PackArcs(const std::vector<ArcRecord>& p_a) {
  ByteWriter l_c;
  l_c.U32(uint32_t(p_a.size()));
  for (const ArcRecord& l_r : p_a) {
    l_c.VecU64(l_r.pre).VecU64(l_r.post);
    l_c.U32(uint32_t(l_r.preConnections.size()));
    for (const auto& l_a : l_r.preConnections) l_c.U32(l_a.first).F64(l_a.second);
    l_c.U32(uint32_t(l_r.postConnections.size()));
    for (const auto& l_a : l_r.postConnections) l_c.U32(l_a.first).F64(l_a.second);
  }
  return l_c;
}

std::string Block(const std::vector<Keyed>& p_a) {
  std::string l_s;
  for (size_t i = 0; i < p_a.size(); ++i) {
    if (i > 0) {
      // Equal neighbours fail too; the block is still built after a failure.
      EXPECT_LT(p_a[i - 1].key, p_a[i].key) << "keys listed out of order";
    }
    l_s += p_a[i].packed;
  }
  return l_s;
}

}  // namespace steering_test
