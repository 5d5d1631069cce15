/*
 * Splits both texts into lines, finds a longest common subsequence, turns it into a list of kept,
 * removed and added lines, and prints only those near a change. Equal texts give an empty string.
 * The table needs memory and time proportional to the product of the two line counts.
 */
#include "TextDiff.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace ds_test {
namespace {

// The newline itself is dropped, so a text with and one without a final newline give the same
// lines.
std::vector<std::string> Lines(const std::string& p_sText) {
  std::vector<std::string> l_vLines;
  std::istringstream l_in(p_sText);
  std::string l_sLine;
  while (std::getline(l_in, l_sLine)) l_vLines.push_back(l_sLine);
  return l_vLines;
}

}  // namespace

std::string TextDiff(const std::string& p_sExpected, const std::string& p_sActual) {
  const std::vector<std::string> l_vA = Lines(p_sExpected), l_vB = Lines(p_sActual);
  const size_t l_nA = l_vA.size(), l_nB = l_vB.size();
  // Longest common subsequence from the back: l_vLen[i][j] for the tails from i and j.
  std::vector<std::vector<unsigned>> l_vLen(l_nA + 1, std::vector<unsigned>(l_nB + 1, 0));
  for (size_t i = l_nA; i-- > 0;)
    for (size_t j = l_nB; j-- > 0;)
      l_vLen[i][j] = l_vA[i] == l_vB[j] ? l_vLen[i + 1][j + 1] + 1
                                        : std::max(l_vLen[i + 1][j], l_vLen[i][j + 1]);
  // Every line with its mark: ' ' kept, '-' expected only, '+' actual only.
  std::vector<std::pair<char, const std::string*>> l_vOps;
  size_t i = 0, j = 0;
  while (i < l_nA || j < l_nB) {
    if (i < l_nA && j < l_nB && l_vA[i] == l_vB[j]) {
      l_vOps.push_back({' ', &l_vA[i++]});
      ++j;
    } else if (i < l_nA && (j == l_nB || l_vLen[i + 1][j] >= l_vLen[i][j + 1])) {
      // On a tie the expected line goes first, so a changed line shows as "-" followed by "+".
      l_vOps.push_back({'-', &l_vA[i++]});
    } else {
      l_vOps.push_back({'+', &l_vB[j++]});
    }
  }
  const size_t l_nContext = 2;
  std::vector<bool> l_vShow(l_vOps.size(), false);
  // A change at 5 shows 3 to 7; near the start the lower end is held at 0 because the unsigned
  // subtraction would wrap.
  for (size_t k = 0; k < l_vOps.size(); ++k)
    if (l_vOps[k].first != ' ')
      for (size_t m = k >= l_nContext ? k - l_nContext : 0;
           m < std::min(l_vOps.size(), k + l_nContext + 1); ++m)
        l_vShow[m] = true;
  std::string l_sOut;
  bool l_bGap = false;
  for (size_t k = 0; k < l_vOps.size(); ++k) {
    if (!l_vShow[k]) {
      l_bGap = true;
      continue;
    }
    // Unprinted lines before the first change give no dots.
    if (l_bGap && !l_sOut.empty()) l_sOut += "...\n";
    l_bGap = false;
    l_sOut += std::string(1, l_vOps[k].first) + " " + *l_vOps[k].second + "\n";
  }
  return l_sOut;
}

}  // namespace ds_test
