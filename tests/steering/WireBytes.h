// Packed records of the steering protocol written out field by field, independently of the
// library, in the key order that the test names.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "SocketPair.h"

namespace steering_test {

// Appends little-endian numbers and the packed forms of the attribute classes.
class ByteWriter {
 public:
  ByteWriter& Raw(const std::string& p_s) { m_s += p_s; return *this; }
  ByteWriter& U32(uint32_t p_n) { return Raw(steering_test::U32(p_n)); }
  ByteWriter& I32(int32_t p_n) { return Raw(steering_test::I32(p_n)); }
  ByteWriter& U64(uint64_t p_n) { return Raw(steering_test::U64(p_n)); }
  ByteWriter& F64(double p_d) { return Raw(steering_test::F64(p_d)); }
  ByteWriter& Bool(bool p_b) { m_s += char(p_b ? 1 : 0); return *this; }
  ByteWriter& Text(const std::string& p_sUtf8) { return U32(uint32_t(p_sUtf8.size())).Raw(p_sUtf8); }
  ByteWriter& VecF64(const std::vector<double>& p_a) {
    U32(uint32_t(p_a.size()));
    for (double l_d : p_a) F64(l_d);
    return *this;
  }
  ByteWriter& VecI32(const std::vector<int32_t>& p_a) {
    U32(uint32_t(p_a.size()));
    for (int32_t l_n : p_a) I32(l_n);
    return *this;
  }
  ByteWriter& VecU64(const std::vector<uint64_t>& p_a) {
    U32(uint32_t(p_a.size()));
    for (uint64_t l_n : p_a) U64(l_n);
    return *this;
  }
  ByteWriter& VecText(const std::vector<std::string>& p_a) {
    U32(uint32_t(p_a.size()));
    for (const std::string& l_s : p_a) Text(l_s);
    return *this;
  }
  ByteWriter& Pairs(const std::vector<std::pair<uint64_t, uint64_t>>& p_a) {
    U32(uint32_t(p_a.size()));
    for (const auto& l_c : p_a) U64(l_c.first).U64(l_c.second);
    return *this;
  }
  operator std::string() const { return m_s; }
  const std::string& Get() const { return m_s; }

 private:
  std::string m_s;
};

// The arcs of one transition, for the packed form of TRANSITION_CONNECTION.
struct ArcRecord {
  std::vector<uint64_t> pre, post;
  std::vector<std::pair<uint32_t, double>> preConnections, postConnections;
};
std::string PackArcs(const std::vector<ArcRecord>& p_a);

// One attribute of a record: its key and its packed form.
struct Keyed {
  std::string key;
  std::string packed;
};
// The packed block of a record: the forms one after another. Fails the test when the keys are not
// listed in ascending order of their bytes, the order in which records travel.
std::string Block(const std::vector<Keyed>& p_a);

}  // namespace steering_test
