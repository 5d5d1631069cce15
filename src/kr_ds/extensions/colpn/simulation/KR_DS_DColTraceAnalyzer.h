// The auxiliary variables of a coloured net evaluated over the results of its direct
// simulation. The solver gives one column per coloured place, a state that stands for each of
// the place's colours alike; the analyser spreads it over the place's colours (one column per
// colour, each holding the state) and evaluates the variables exactly as over the results of
// the unfolded net, so both analysers agree wherever the two simulations do.
#pragma once
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColTraceAnalyzer.h"

class KR_DS_DColTraceAnalyzer : public KR_DS_ColTraceAnalyzer {
 public:
  // The colouring of the run and the run's place results (one column per coloured place), both
  // borrowed and read at construction; the caller's matrix and names, filled by Compute.
  KR_DS_DColTraceAnalyzer(KR_DS_ColPN_Coloring* p_pcColoring, const std::vector<std::vector<double>>* p_pvvTrace,
                          std::vector<std::vector<double>>* p_pvvResult, std::vector<wxString>* p_pvsResultNames);

  // The run's results with every coloured place's column repeated once per colour.
  const std::vector<std::vector<double>>& GetColorTrace() const { return m_vvdColorTrace; }
  const std::vector<wxString>& GetInstanceColors() const { return m_vsInstanceColors; }

 private:
  // Fills the colour columns from the colouring; the trace is read when given.
  void GetColoredData(KR_DS_ColPN_Coloring* p_pcColoring, const std::vector<std::vector<double>>* p_pvvTrace);

  std::vector<wxString> m_vsColPlaceNames;
  std::map<wxString, wxString> m_mColPlace2ColorSet;
  std::map<long, KR_CPN_ColCountInterval> m_mColPlace2Interval;
  std::vector<wxString> m_vsInstanceColors;
  std::vector<std::vector<double>> m_vvdColorTrace;
};
