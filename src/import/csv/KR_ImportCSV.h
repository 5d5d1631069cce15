// The import of simulation result tables (see KR_DS_CsvTableReader) against the current
// document's net. It is not offered in the import list.
#pragma once
#include <wx/string.h>

#include <utility>

#include "import/KR_ImportContext.h"
#include "import/KR_ImportRoutine.h"
#include "kr_ds/simulation/KR_DS_CsvTableReader.h"

class KR_ImportCSV : public KR_ImportRoutine, public KR_DS_CsvTableReader {
 public:
  // Reads against the open net the context gives.
  explicit KR_ImportCSV(KR_ImportContext p_cContext) : m_cContext(std::move(p_cContext)) {}

  // Reads the table against the current document's nodes; "Error: No document open." without
  // a net document.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import Simulation Results"); }
  wxString GetDescr() override { return wxT("Import simulation results from CSV file."); }
  wxString GetExtension() override { return wxT("CSV files (*.csv)|*.csv"); }
  // The table for the simulator (see KR_DS_CsvTableReader::ReadFile) with the current
  // document's net.
  virtual bool ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator);
  using KR_DS_CsvTableReader::ReadFile;

 private:
  KR_ImportContext m_cContext;
};
