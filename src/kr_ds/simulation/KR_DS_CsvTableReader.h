// The reader of simulation result tables: one time point per line, a header "time" followed by
// node names. It turns the table into rows indexed like the places or transitions of a
// simulator, for the simulation dialogs' "Load Data" and the import of result tables.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
namespace krsim {
class Simulator;
}

class KR_DS_CsvTableReader : public KR_Error {
 public:
  KR_DS_CsvTableReader();

  void Clear();

  // Reads the table for the simulator: in a stochastic net of the given graph the columns name
  // the graph's places or transitions, otherwise the simulator's places. True when at least one
  // data row was read and no value failed; every failure is shown in an "Error" box.
  bool ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator, KR_DS_Graph* p_pcGraph);

  double m_dMinTime;
  double m_dMaxTime;
  unsigned long m_nRowCount;
  wxString m_sNodeType;
  std::vector<std::vector<double>> m_aResults;

 protected:
  // Reads the table against the nodes of m_pcGraph.
  bool ReadForGraph(const wxString& p_sPath);
  bool Fail(const wxString& p_sMessage);

  KR_DS_Graph* m_pcGraph = nullptr;

 private:
  void LoadPlaces();
  void LoadTransitions();
  void LoadParameters();
  bool DoReadFile(const wxString& p_sPath);
  bool ParseLine(const wxString& p_sLine);

  wxString m_sSeparators;
  wxArrayString m_asFields;
  std::map<wxString, unsigned long> m_mPlaces;
  std::map<wxString, unsigned long> m_mTransitions;
  std::map<wxString, unsigned long> m_mConstants;
  std::vector<long> m_anColumns;
  unsigned long m_nHeaderWidth = 0;
  unsigned long m_nRowWidth = 0;
  unsigned long m_nPlaceCount = 0;
  unsigned long m_nTransitionCount = 0;
};
