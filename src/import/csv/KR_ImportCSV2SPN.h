// "Import CSV to stochastic Petri Net": values separated by ";" written into the open
// stochastic net: place markings, the value sets of transitions (rate functions, weights,
// delays, periods) and of constants. Every line is checked before any value is set.
#pragma once
#include <wx/string.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "import/KR_ImportContext.h"
#include "import/KR_ImportJournal.h"
#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Error.h"

class KR_DS_ColListAttribute;
class KR_DS_ExpressionAttribute;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_TextLines;

class KR_ImportCSV2SPN : public KR_ImportRoutine, public KR_Error {
 public:
  typedef std::vector<wxString> Fields;

  // Reads into the open net the context gives.
  explicit KR_ImportCSV2SPN(KR_ImportContext p_cContext) : m_cContext(std::move(p_cContext)) {}

  // True when every line passed the checks and the values were set; every failure is shown
  // in an "Error" box and leaves the net as it was.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import CSV to stochastic Petri Net"); }
  wxString GetDescr() override { return wxT("Import a CSV to stochastic Petri Net."); }
  wxString GetExtension() override { return wxT("CSV files (*.csv)|*.csv"); }

  // The cells of a table row that a file value fills from column 1 on: the firing texts of the
  // export are taken apart, anything else is one cell.
  static std::vector<wxString> DecodeValue(const wxString& p_sValue);

  // What an import costs, measured over lines of every length (the import's memory tests;
  // bench_import_text, BM_CsvValues): READ_FACTOR bytes a byte of the file (held, read and
  // checked, its values set) and LINE_COST a line that makes a new constant (some 5 kB the
  // constant, 0.6 kB its name and its values while the import makes it), with a margin of some
  // 14 %. A short line costs most a byte (1,900 bytes a byte of 3-byte lines, 43 of 134-byte
  // ones): a file is counted by its lines, were each a new constant, once they are known.
  static const unsigned READ_FACTOR = 16;
  static const unsigned LINE_COST = 6400;
  // The bytes an import of a file of that many bytes and lines needs at the most.
  static unsigned long long Needed(unsigned long long p_nBytes, unsigned long long p_nLines);

 private:
  void LoadPlaces();
  void LoadTransitions();
  void LoadParameters();
  // The file is read twice, a line at a time, so that nothing of it is held beyond its own
  // bytes: first every line is checked, then, when all passed, the lines of each section are
  // set, section by section in the order of their names.
  void ReadLines(const KR_TextLines& p_cFile, const wxString& p_sApplied);
  // A data line of its section: checked (first reading) or set (second).
  bool CheckLine(const wxString& p_sSection, size_t p_nLine, const Fields& p_asLine);
  void SetLine(const wxString& p_sSection, const Fields& p_asLine);
  // Makes them, listing each in the vector as soon as it is in the net.
  void MakeNewConstants(std::vector<KR_DS_Metadata*>* p_pvMade);
  // Takes the constants made out of the net again and deletes them.
  void RemoveConstants(const std::vector<KR_DS_Metadata*>& p_vMade);
  static void FillTable(KR_DS_ColListAttribute* p_pcTable, const Fields& p_asHeader, const Fields& p_asLine);
  bool Fail(const wxString& p_sMessage);

  KR_ImportContext m_cContext;
  KR_DS_Graph* m_pcGraph = nullptr;
  wxString m_sCurrentSection;
  std::map<wxString, KR_DS_ExpressionAttribute*> m_mPlaces;
  std::map<wxString, KR_DS_ColListAttribute*> m_mTransitions;
  std::map<wxString, KR_DS_ColListAttribute*> m_mConstants;
  // Each section's first line, its header, and the number of lines read in it.
  std::map<wxString, Fields> m_mHeaders;
  std::map<wxString, size_t> m_mLines;
  std::set<wxString> m_setNewConstants;
  // Constants the file names and the net lacks, made once every check has passed.
  std::vector<wxString> m_asNewConstants;
  // The values as they were before the import set them, while it sets them.
  KR_ImportJournal m_cJournal;
};
