// A sparse matrix with bounds fixed at construction: only cells that differ from the default
// are stored.
#pragma once
#include <cstdint>
#include <map>

// Holds the cells as a map of rows, each a map of columns, under two rules: no stored cell equals
// the default and no stored row is empty. SetValue keeps both by erasing, so a walk over m_mValues
// meets just the differing cells; code that writes to m_mValues directly has to keep them too.
template <class T>
class KR_Matrix {
 public:
  KR_Matrix(uint64_t p_nRows, uint64_t p_nColumns, const T& p_cDefault)
      : m_nRowCount(p_nRows), m_nColumnCount(p_nColumns), m_cDefaultValue(p_cDefault) {}
  virtual ~KR_Matrix() = default;

  // False, and nothing changes, outside the bounds.
  bool SetValue(uint64_t p_nRow, uint64_t p_nColumn, const T& p_cValue) {
    if (p_nRow >= m_nRowCount || p_nColumn >= m_nColumnCount) return false;
    if (p_cValue == m_cDefaultValue) {
      auto l_itRow = m_mValues.find(p_nRow);
      if (l_itRow == m_mValues.end()) return true;
      l_itRow->second.erase(p_nColumn);
      if (l_itRow->second.empty()) m_mValues.erase(l_itRow);
    } else {
      m_mValues[p_nRow][p_nColumn] = p_cValue;
    }
    return true;
  }
  // The reference points into the matrix and dies with its cell when SetValue stores the default
  // there. Positions outside the bounds read as the default.
  const T& GetValue(uint64_t p_nRow, uint64_t p_nColumn) const {
    auto l_itRow = m_mValues.find(p_nRow);
    if (l_itRow == m_mValues.end()) return m_cDefaultValue;
    auto l_itCell = l_itRow->second.find(p_nColumn);
    return l_itCell == l_itRow->second.end() ? m_cDefaultValue : l_itCell->second;
  }
  const T& GetDefaultValue() const { return m_cDefaultValue; }

  uint64_t m_nRowCount;
  uint64_t m_nColumnCount;
  T m_cDefaultValue;
  std::map<uint64_t, std::map<uint64_t, T>> m_mValues;
};
