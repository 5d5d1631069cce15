// The reader of simulation result tables: one time point per line, a header "time" followed by
// node names. It turns the table into rows indexed like the places or transitions of a
// simulator, for the simulation dialogs' "Load Data". It is not offered in the import list.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <vector>

#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Error.h"

class KR_DS_Graph;
namespace krsim {
class Simulator;
}

class KR_ImportCSV : public KR_ImportRoutine, public KR_Error {
 public:
  KR_ImportCSV();

  void Clear();

  // Reads the table against the current document's nodes; "Error: No document open." without
  // a net document.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import Simulation Results"); }
  wxString GetDescr() override { return wxT("Import simulation results from CSV file."); }
  wxString GetExtension() override { return wxT("CSV files (*.csv)|*.csv"); }
  // Reads the table for the simulator: in a stochastic net of the current document the columns
  // name the graph's places or transitions, otherwise the simulator's places. True when at
  // least one data row was read and no value failed; every failure is shown in an "Error" box.
  virtual bool ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator);
  // The same for the net of the given graph (a simulation dialog's own), whichever document is
  // current.
  bool ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator, KR_DS_Graph* p_pcGraph);

  double m_dMinTime;
  double m_dMaxTime;
  unsigned long m_nRowCount;
  wxString m_sNodeType;
  std::vector<std::vector<double>> m_aResults;

 private:
  void LoadPlaces();
  void LoadTransitions();
  void LoadParameters();
  bool DoReadFile(const wxString& p_sPath);
  bool ParseLine(const wxString& p_sLine);
  bool Fail(const wxString& p_sMessage);

  KR_DS_Graph* m_pcGraph = nullptr;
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
