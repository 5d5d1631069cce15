// The unfolding of a coloured net, as far as the formulas read it: the positions and names of
// the unfolded places and the position range of each coloured place. The unfolding engines
// fill these tables.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

// First and last position (both included) of a coloured node's unfolded instances.
struct KR_CPN_ColCountInterval {
  int32_t m_nLow = 0;
  int32_t m_nHigh = 0;
};

class KR_DS_ColPN_Unfolding {
 public:
  KR_DS_ColPN_Unfolding() = default;
  virtual ~KR_DS_ColPN_Unfolding() = default;

  std::vector<wxString> m_msPlaceNames;           // unfolded place name by position
  std::map<wxString, long> m_mnPlaceArrayPos;     // unfolded place name to position
  std::vector<wxString> m_msColoredPlaceNames;    // coloured places that received positions
  std::map<long, KR_CPN_ColCountInterval> m_mnColPlaceIntervals;  // by coloured place number
  long m_nUnfoldedPlaceCount = 0;
};
