// The expression tree of atomic-proposition formulas and continuous rate formulas: a value
// type in which every node owns its children outright, so copying a node copies its subtree.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rfdag {

enum TType : uint32_t {
  NUMBER = 0,
  IDENT = 1,
  PLACE = 2,
  PARAMETER = 3,
  PLUS = 4,
  TIMES = 5,
  MASSACTION = 6,
  MICHAELISMENTEN = 7,
  BRACKET = 8,
  DIVIDE = 9,
  MINUS = 10,
  UMINUS = 11,
  MASSACTION2 = 12,
  LEVELINTERPRETATION = 13,
  IMMEDIATEFIRING = 14,
  POW = 15,
  SQR = 16,
  SQRT = 17,
  SIN = 18,
  ASIN = 19,
  ABS = 20,
  CEIL = 21,
  FLOOR = 22,
  COS = 23,
  ACOS = 24,
  TAN = 25,
  ATAN = 26,
  LOG = 27,
  LOG10 = 28,
  EQ = 29,
  NEQ = 30,
  LEQ = 31,
  GEQ = 32,
  LT = 33,
  GT = 34,
  NOT = 35,
  AND = 36,
  OR = 37,
  XOR = 38,
  IMPLIES = 39,
  IMPLIEDBY = 40,
  EQUIV = 41,
  UNUSED42 = 42,
  UNUSED43 = 43,
  UNUSED44 = 44,
  MIN = 45,
  MAX = 46,
  INHIBIT = 47,
  READ = 48,
  EQUAL = 49,
  NOKIND = 0xFFFFFFFFu
};

const uint32_t NOINDEX = 0xFFFFFFFFu;

class RFDAG {
 public:
  // A node of no kind; it prints "error".
  RFDAG() = default;
  // A NUMBER leaf.
  explicit RFDAG(double p_dValue) : type(NUMBER), value(p_dValue) {}
  // A leaf of the kind at a table position (PLACE, PARAMETER).
  RFDAG(TType p_eType, uint32_t p_nIndex) : type(p_eType), index(p_nIndex) {}
  RFDAG(TType p_eType, const RFDAG& p_cChild) : children{p_cChild}, type(p_eType) {}
  RFDAG(TType p_eType, const RFDAG& p_cLeft, const RFDAG& p_cRight)
      : children{p_cLeft, p_cRight}, type(p_eType) {}

  // The grammars' left fold: the node takes the kind, leaf data and children of the right
  // side, with its former self inserted as the first child.
  RFDAG& operator+=(const RFDAG& p_cRhs);

  // The subtree as text; a missing child of a unary or binary kind throws std::out_of_range.
  std::string toString() const;

  std::vector<RFDAG> children;
  TType type = NOKIND;
  double value = 0.0;
  std::string name;
  uint32_t index = NOINDEX;
};

}  // namespace rfdag
