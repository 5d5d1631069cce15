// KR_CPN_GenMasterNet: the symbolic rate matrix R10 of two coupled six-state rate models, built
// by text-level sums, products and Kronecker products and written to the error log.
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenMasterNet.h"

namespace {

// Entries are formula texts, not numbers, and nothing is evaluated or simplified. The three
// operations take their size from the first operand and index the second with it, so both must be
// square and of equal size.
typedef KR_CPN_GenMasterNet::Matrix Matrix;

const wxChar* const kZero = wxT("0");

// Zero is recognised by the exact text "0"; "(0)" would count as a term. The operations rely on
// this to drop empty terms, and they leave "0" wherever no term arises.
bool IsZero(const wxString& p_sEntry) { return p_sEntry == kZero; }

// A 6 x 6 matrix of zeros with the listed entries (row, column, text).
struct Entry {
  int m_nRow;
  int m_nColumn;
  const wxChar* m_pchText;
};
// Indices must lie in 0 to 5, as they are not checked. If a position is listed twice, the later
// entry wins.
Matrix Six(std::initializer_list<Entry> p_lEntries) {
  Matrix l_vMatrix(6, std::vector<wxString>(6, kZero));
  for (const Entry& l_rEntry : p_lEntries) l_vMatrix[l_rEntry.m_nRow][l_rEntry.m_nColumn] = l_rEntry.m_pchText;
  return l_vMatrix;
}

}  // namespace

// Computes P + coefficient * Q entry by entry. With "a", "b" and "c_i" the entry is "(a+c_i*b)";
// where Q is zero it is "(a)", and where P is zero "(c_i*b)". A coefficient "1" is left out of the
// text.
Matrix KR_CPN_GenMasterNet::CompMSum(const Matrix& p_rP, const Matrix& p_rQ, const wxString& p_sCoefficient) {
  const size_t l_nSize = p_rP.size();
  const wxString l_sFactor = p_sCoefficient == wxT("1") ? wxString() : p_sCoefficient + wxT("*");
  Matrix l_vResult(l_nSize, std::vector<wxString>(l_nSize, kZero));
  for (size_t l_nRow = 0; l_nRow < l_nSize; ++l_nRow) {
    for (size_t l_nCol = 0; l_nCol < l_nSize; ++l_nCol) {
      const wxString& l_sP = p_rP[l_nRow][l_nCol];
      const wxString& l_sQ = p_rQ[l_nRow][l_nCol];
      if (IsZero(l_sP) && IsZero(l_sQ)) continue;
      if (IsZero(l_sQ))
        l_vResult[l_nRow][l_nCol] = wxT("(") + l_sP + wxT(")");
      else if (IsZero(l_sP))
        l_vResult[l_nRow][l_nCol] = wxT("(") + l_sFactor + l_sQ + wxT(")");
      else
        l_vResult[l_nRow][l_nCol] = wxT("(") + l_sP + wxT("+") + l_sFactor + l_sQ + wxT(")");
    }
  }
  return l_vResult;
}

// Each entry joins the non-zero products of row and column, as in "(a*b+c*d)". The factors are not
// bracketed here, so sums and signed terms must come in with their own brackets, as the tables in
// compute have them.
Matrix KR_CPN_GenMasterNet::CompMMlt(const Matrix& p_rP, const Matrix& p_rQ) {
  const size_t l_nSize = p_rP.size();
  Matrix l_vResult(l_nSize, std::vector<wxString>(l_nSize, kZero));
  for (size_t l_nRow = 0; l_nRow < l_nSize; ++l_nRow) {
    for (size_t l_nCol = 0; l_nCol < l_nSize; ++l_nCol) {
      wxString l_sSum;
      for (size_t l_n = 0; l_n < l_nSize; ++l_n) {
        if (IsZero(p_rP[l_nRow][l_n]) || IsZero(p_rQ[l_n][l_nCol])) continue;
        l_sSum << (l_sSum.IsEmpty() ? wxT("") : wxT("+")) << p_rP[l_nRow][l_n] << wxT("*") << p_rQ[l_n][l_nCol];
      }
      if (!l_sSum.IsEmpty()) l_vResult[l_nRow][l_nCol] = wxT("(") + l_sSum + wxT(")");
    }
  }
  return l_vResult;
}

// The Kronecker product puts P[i][j]*Q[k][e] at row i*n+k and column j*n+e. With n = 6, i = 1, j =
// 0, k = 2 and e = 3 that is row 8, column 3. Two 6 x 6 operands give 36 x 36.
Matrix KR_CPN_GenMasterNet::CompKMlt(const Matrix& p_rP, const Matrix& p_rQ) {
  const size_t l_nSize = p_rP.size();
  Matrix l_vResult(l_nSize * l_nSize, std::vector<wxString>(l_nSize * l_nSize, kZero));
  for (size_t l_nI = 0; l_nI < l_nSize; ++l_nI)
    for (size_t l_nJ = 0; l_nJ < l_nSize; ++l_nJ)
      for (size_t l_nK = 0; l_nK < l_nSize; ++l_nK)
        for (size_t l_nE = 0; l_nE < l_nSize; ++l_nE) {
          const wxString& l_sP = p_rP[l_nI][l_nJ];
          const wxString& l_sQ = p_rQ[l_nK][l_nE];
          if (IsZero(l_sP) || IsZero(l_sQ)) continue;
          l_vResult[l_nI * l_nSize + l_nK][l_nJ * l_nSize + l_nE] = wxT("(") + l_sP + wxT("*") + l_sQ + wxT(")");
        }
  return l_vResult;
}

Matrix KR_CPN_GenMasterNet::compute() {
  // The entries of a row cancel out, here and in l_vB: row 3 holds kc-, kd- and the diagonal -kc-
  // -kd-. A changed rate therefore needs its diagonal entry changed as well.
  const Matrix l_vA = Six({{1, 0, wxT("(ka-)")},
                           {1, 1, wxT("(-ka-)")},
                           {2, 1, wxT("(kb-)")},
                           {2, 2, wxT("(-kb-)")},
                           {3, 2, wxT("(kc-)")},
                           {3, 3, wxT("((-kc-)+(-kd-))")},
                           {3, 5, wxT("(kd-)")},
                           {4, 3, wxT("(kf-)")},
                           {4, 4, wxT("(-kf-)")},
                           {5, 1, wxT("(ke-)")},
                           {5, 5, wxT("(-ke-)")}});
  const Matrix l_vB = Six({{0, 0, wxT("(-ka+)")},
                           {0, 1, wxT("(ka+)")},
                           {1, 1, wxT("((-kb+)+(-ke+))")},
                           {1, 2, wxT("(kb+)")},
                           {1, 5, wxT("(ke+)")},
                           {2, 2, wxT("(-kc+)")},
                           {2, 3, wxT("(kc+)")},
                           {3, 3, wxT("(-kf+)")},
                           {3, 4, wxT("(kf+)")},
                           {5, 3, wxT("(kd+)")},
                           {5, 5, wxT("(-kd+)")}});
  const Matrix l_vI = Six({{0, 0, wxT("1")}, {1, 1, wxT("1")}, {2, 2, wxT("1")},
                           {3, 3, wxT("1")}, {4, 4, wxT("1")}, {5, 5, wxT("1")}});
  const Matrix l_vE = Six({{5, 5, wxT("1")}});

  const Matrix l_vX = CompMSum(l_vA, l_vB, wxT("c_i"));
  const Matrix l_vS1 = CompMSum(CompKMlt(l_vX, l_vI), CompKMlt(l_vI, l_vX), wxT("1"));
  // l_vE has its single 1 at (5, 5), so the product keeps just row 5 of l_vB: "(1*(kd+))" in
  // column 3 and "(1*(-kd+))" in column 5.
  const Matrix l_vEB = CompMMlt(l_vE, l_vB);
  const Matrix l_vS2 = CompMSum(l_vS1, CompKMlt(l_vEB, l_vI), wxT("c_d"));
  const Matrix l_vS3 = CompMSum(l_vS2, CompKMlt(l_vE, l_vB), wxT("c_12"));
  const Matrix l_vS4 = CompMSum(l_vS3, CompKMlt(l_vB, l_vE), wxT("c_21"));
  const Matrix l_vR10 = CompMSum(l_vS4, CompKMlt(l_vI, l_vEB), wxT("c_d"));

  // Every entry is a log line of its own, zeros included: 36 row headings and 1296 entries.
  KR_LOGERROR_(KR_AT(wxT(" R10 \n")));
  for (size_t l_nRow = 0; l_nRow < l_vR10.size(); ++l_nRow) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("%d New row \n"), static_cast<int>(l_nRow))));
    for (const wxString& l_sEntry : l_vR10[l_nRow]) KR_LOGERROR_(KR_AT(l_sEntry));
  }
  return l_vR10;
}
