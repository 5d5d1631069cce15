// Node kinds of rate-function trees. The codes are fixed: callers outside the library compare
// them and the evaluators dispatch on them. Code 12 is unassigned.
#pragma once
#include <cstdint>
#include <iosfwd>

namespace zelkmc {
namespace functions {

struct Symbol {
  enum TType : int32_t {
    FUNCTION = 0,
    VALUE = 1,
    IDENT = 2,
    TABLE = 3,
    LOOKUP = 4,
    LOOKUP_RESULT = 5,
    VARIABLE = 6,
    ADD = 7,
    MUL = 8,
    PROD = 9,
    SUM = 10,
    MA = 11,
    DIV = 13,
    MOD = 14,
    MINUS = 15,
    UMINUS = 16,
    BIOMASS = 17,
    BIOLEVEL = 18,
    LINLOG = 19,
    NLINLOG = 20,
    BINOMIAL = 21,
    POW = 22,
    SQR = 23,
    SQRT = 24,
    SIN = 25,
    ASIN = 26,
    ABS = 27,
    CEIL = 28,
    FLOOR = 29,
    EXP = 30,
    COS = 31,
    ACOS = 32,
    TAN = 33,
    ATAN = 34,
    LOG = 35,
    LOG10 = 36,
    EQ = 37,
    NEQ = 38,
    LEQ = 39,
    GEQ = 40,
    LESS = 41,
    GREAT = 42,
    NOT = 43,
    AND = 44,
    OR = 45,
    XOR = 46,
    IF = 47,
    IFB = 48,
    IFF = 49,
    MIN = 50,
    MAX = 51,
    PRED = 52,
    SUCC = 53,
    STRING = 54,
    SUBSTR = 55,
    CONCAT = 56,
    LENGTH = 57,
    HASH = 58,
    ENUM = 59,
    MOVE2DGRID = 60,
    COUNTXY = 61,
    PARAM = 62,
    TIME = 63,
    DERIVATIVE = 64,
    DERIVATIVE2 = 65,
    IMMEDIATE = 66,
    DETERMINISTIC = 67,
    SCHEDULED = 68,
    REGEX = 69,
    VARDEF = 70,
    COUNT = 71,
    COUNT_RESULT = 72,
    EQS = 73,
    SUFFIX = 74
  };
};

// Writes the short name of a node kind used in exception messages ("unkown op" for kinds
// without one and for values outside the enumeration).
std::ostream& printSymbol(Symbol::TType p_symbol, std::ostream& p_os);

}  // namespace functions
}  // namespace zelkmc
