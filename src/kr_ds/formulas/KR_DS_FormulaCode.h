// A formula tree flattened into postfix code for evaluation over many rows: the same values as
// the tree walk (the shared operator rules), without following child pointers. Only trees made of
// leaves and the shared operators compile; the caller keeps the tree walk for the rest and for
// rows too short for the places the code reads.
#pragma once
#include <cstdint>
#include <vector>

#include "kr_ds/formulas/RFDAG.h"

class KR_DS_FormulaCode {
 public:
  // False, leaving no code, when the tree holds a kind the shared rules do not evaluate, a node
  // without its children, or nests deeper than the evaluation stack.
  bool Compile(const rfdag::RFDAG& p_cTree);
  bool IsCompiled() const { return !m_acCode.empty(); }
  // How many row entries and parameters the code reads (the highest index read, plus one).
  uint32_t PlacesRead() const { return m_nPlaces; }
  uint32_t ParametersRead() const { return m_nParameters; }

  // The value over a row (continuous or discrete) with at least PlacesRead() entries and
  // ParametersRead() parameters.
  double Run(const double* p_pdRow, const double* p_pdParameters) const { return Exec(p_pdRow, p_pdParameters); }
  double Run(const long* p_pnRow, const double* p_pdParameters) const { return Exec(p_pnRow, p_pdParameters); }

  static const unsigned kMaxDepth = 64;
  // The number of operations and the end mark's number.
  static const uint8_t kOps = 47;
  // The fused comparisons of a place with a constant and with a place, in the order EQ, NEQ,
  // LEQ, GEQ, LT, GT.
  static const uint8_t kEqPC = 34;
  static const uint8_t kEqPP = 40;
  static const uint8_t kEnd = kOps - 1;

 private:
  struct Instr {
    uint8_t m_nOp;
    uint32_t m_nIndex;
    double m_dValue;
  };
  template <class Value>
  double Exec(const Value* p_pRow, const double* p_pdParameters) const;
  bool Emit(const rfdag::RFDAG& p_cNode, unsigned p_nDepth);
  void FuseComparisons();

  std::vector<Instr> m_acCode;
  uint32_t m_nPlaces = 0;
  uint32_t m_nParameters = 0;
  unsigned m_nMaxDepth = 0;
};
