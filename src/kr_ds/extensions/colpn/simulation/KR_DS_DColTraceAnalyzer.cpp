/*
 * Turns a trace with one column per coloured place into one with a column per colour, and
 * describes those columns to the base analyser in the form it uses for unfolded nets. The
 * colouring gives the colour names and how many belong to each place; the trace is then widened
 * row by row. The column description points into this object's own members, so they are filled
 * before it is handed over.
 */
#include "kr_ds/extensions/colpn/simulation/KR_DS_DColTraceAnalyzer.h"

KR_DS_DColTraceAnalyzer::KR_DS_DColTraceAnalyzer(KR_DS_ColPN_Coloring* p_pcColoring,
                                                 const std::vector<std::vector<double>>* p_pvvTrace,
                                                 std::vector<std::vector<double>>* p_pvvResult,
                                                 std::vector<wxString>* p_pvsResultNames)
    : KR_DS_ColTraceAnalyzer(KR_DS_TraceColumns(), p_pvvTrace ? &m_vvdColorTrace : nullptr, p_pvvResult,
                             p_pvsResultNames) {
  GetColoredData(p_pcColoring, p_pvvTrace);
}

void KR_DS_DColTraceAnalyzer::GetColoredData(KR_DS_ColPN_Coloring* p_pcColoring,
                                             const std::vector<std::vector<double>>* p_pvvTrace) {
  if (!p_pcColoring) return;
  m_vsColPlaceNames = p_pcColoring->m_msColoredPlaceNames;
  // The colours of place i are the i-th run of its state-variable names ("place_colour"), as
  // many as the place has colours; only places with a colour set (the continuous ones) have a
  // column of the solver.
  std::vector<size_t> l_vnSolverColumn;
  size_t l_nName = 0;
  for (size_t l_nPlace = 0; l_nPlace < m_vsColPlaceNames.size(); ++l_nPlace) {
    const size_t l_nColors =
        l_nPlace < p_pcColoring->m_anColPlaceColorCounts.size() ? size_t(p_pcColoring->m_anColPlaceColorCounts[l_nPlace]) : 0;
    const wxString l_sPrefix = m_vsColPlaceNames[l_nPlace] + wxT("_");
    const bool l_bColumn = l_nPlace < p_pcColoring->m_msColorSetNames.size();
    const int32_t l_nFirst = int32_t(m_vsInstanceColors.size());
    // The name index also advances for places without a solver column, otherwise the next place
    // would start at the wrong names.
    for (size_t l_n = 0; l_n < l_nColors && l_nName < p_pcColoring->m_msPlaceNames.size(); ++l_n, ++l_nName) {
      if (!l_bColumn) continue;
      m_vsInstanceColors.push_back(p_pcColoring->m_msPlaceNames[l_nName].Mid(l_sPrefix.length()));
      l_vnSolverColumn.push_back(l_nPlace);
    }
    if (!l_bColumn) continue;
    m_mColPlace2ColorSet[m_vsColPlaceNames[l_nPlace]] = p_pcColoring->m_msColorSetNames[l_nPlace];
    // The end is inclusive: places with 2 and 3 colours get 0 to 1 and 2 to 4. A place with no
    // colours gets an end one below its start, an empty interval.
    m_mColPlace2Interval[long(l_nPlace)] = KR_CPN_ColCountInterval{l_nFirst, int32_t(m_vsInstanceColors.size()) - 1};
  }
  if (p_pvvTrace) {
    m_vvdColorTrace.reserve(p_pvvTrace->size());
    for (const std::vector<double>& l_rvRow : *p_pvvTrace) {
      std::vector<double> l_vRow(l_vnSolverColumn.size(), 0.0);
      // With 2 and 3 colours the row (5, 7) becomes (5, 5, 7, 7, 7). A column beyond the row's end
      // leaves 0.
      for (size_t l_n = 0; l_n < l_vnSolverColumn.size(); ++l_n)
        if (l_vnSolverColumn[l_n] < l_rvRow.size()) l_vRow[l_n] = l_rvRow[l_vnSolverColumn[l_n]];
      m_vvdColorTrace.push_back(std::move(l_vRow));
    }
  }
  KR_DS_TraceColumns l_cColumns;
  l_cColumns.m_pcGraph = p_pcColoring->GetGraph();
  l_cColumns.m_pvsColPlaceNames = &m_vsColPlaceNames;
  l_cColumns.m_pmColPlace2ColorSet = &m_mColPlace2ColorSet;
  l_cColumns.m_pmColPlace2Interval = &m_mColPlace2Interval;
  l_cColumns.m_pvsInstanceColors = &m_vsInstanceColors;
  SetColumns(l_cColumns);
}
