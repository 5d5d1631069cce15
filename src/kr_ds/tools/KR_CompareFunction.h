// The row record of the duplicate and merge pickers and the ordering of their rows.
#pragma once
#include <wx/string.h>

#include <cstdint>

class KR_Graphic;

// One offered node graphic: the graphic (owned by its node), its arc count (duplicating) or
// its node's graphic count (merging), and the node's name.
struct KR_LogicalNodeRow {
  KR_Graphic* m_pcGraphic = nullptr;
  int64_t m_nCount = 0;
  wxString m_sName;
};

// Column 0: names ascending, equal names the larger count first; any other column: the larger
// count first (low 32 bits as a signed number), equal counts by name ascending. Names compare
// case-sensitively. -1 when a goes first, 1 when b does, 0 when equal.
int KR_CompareFunction(const KR_LogicalNodeRow* p_pcA, const KR_LogicalNodeRow* p_pcB,
                       int p_nColumn);
