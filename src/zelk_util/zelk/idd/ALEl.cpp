/*
 * Prints, checks, hashes, copies, reverses and swaps single action list elements. Reversing starts
 * from a plain copy, which leaves the target's tag and id alone, so a fresh target still needs an
 * id before the integrity check accepts it. The hash takes in the tag but not the id, so elements
 * with equal contents hash alike whatever their ids.
 */
#include "zelk/idd/ALEl.h"

#include <ostream>
#include <utility>

#include "zelk/auxi/Log.h"
#include "zelk/idd/Idd.h"

namespace zelkmc {
namespace idd {

namespace {
void writeBound(std::ostream& os, unsigned p_n) {
  if (p_n == ALEl::kInfinity)
    os << "oo";
  else
    os << p_n;
}

void combine(size_t& seed, uint64_t p_value) { seed ^= p_value + 0x9E3779B9u + (seed << 6) + (seed >> 2); }
}  // namespace

void ALEl::output(std::ostream& os) const {
  const dd::DDDictionary* l_dict = Idd::getDDDicitonary();
  if (l_dict)
    os << l_dict->getName(var) << " (" << var << ")";
  else
    os << var;
  os << ": [" << low << ", ";
  writeBound(os, up);
  os << ") ";
  switch (op) {
    case NOP:
      os << "NOP\n";
      break;
    case SHIFT:
      os << "SHIFT " << shift << "\n";
      break;
    default:
      os << "ASSIGN [" << assignLow << ", ";
      writeBound(os, assignUp);
      os << ")\n";
      break;
  }
}

bool ALEl::checkIntegrity() const {
  if (id == kNoId) {
    WARNING("id was not set?\n");
    return false;
  }
  if (op == NOP && shift != 0) {
    WARNING("NOP && shift != 0\n");
    return false;
  }
  if (op == SHIFT && shift == 0) {
    WARNING("SHIFT && shift == 0\n");
    return false;
  }
  if (op == SHIFT && shift < 0) {
    // Widened before negating, so the smallest int32_t does not overflow. A shift of -3 needs low
    // and up to be at least 3.
    int64_t l_nLeast = -int64_t(shift);
    if (int64_t(low) < l_nLeast || int64_t(up) < l_nLeast) return false;
  }
  return true;
}

void ALEl::hash(size_t& seed) const {
  combine(seed, var);
  combine(seed, low);
  combine(seed, up);
  combine(seed, op);
  combine(seed, uint64_t(int64_t(shift)));
  combine(seed, assignLow);
  combine(seed, assignUp);
  combine(seed, tag ? 1u : 0u);
}

void ALEl::initAL(ALEl& dst) const {
  dst.var = var;
  dst.low = low;
  dst.up = up;
  dst.op = op;
  dst.shift = shift;
  dst.assignLow = assignLow;
  dst.assignUp = assignUp;
}

void ALEl::initRevAL(ALEl& dst) const {
  initAL(dst);
  // The enabling and assigned intervals trade places. dst must be another element, since low and
  // up are read after dst has been written.
  if (op == ASSIGN) {
    dst.low = assignLow;
    dst.up = assignUp;
    dst.assignLow = low;
    dst.assignUp = up;
  } else if (op == SHIFT) {
    dst.shift = -shift;
    // The interval moves along with the values: +2 on [1, 5) is undone by -2 on [3, 7). An
    // infinite end stays infinite.
    dst.low = unsigned(int64_t(low) + shift);
    dst.up = up == kInfinity ? kInfinity : unsigned(int64_t(up) + shift);
  }
}

void ALEl::swap(ALEl& other) {
  std::swap(var, other.var);
  std::swap(low, other.low);
  std::swap(up, other.up);
  std::swap(op, other.op);
  std::swap(shift, other.shift);
  std::swap(assignLow, other.assignLow);
  std::swap(assignUp, other.assignUp);
  std::swap(tag, other.tag);
  std::swap(id, other.id);
}

}  // namespace idd
}  // namespace zelkmc
