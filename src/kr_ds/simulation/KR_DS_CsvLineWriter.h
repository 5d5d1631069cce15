// Formats the lines of a CSV result export: run headers, and data lines of a time and the
// values of the exported curves, with the chosen separator and number formats, optionally
// dropping a line whose values repeat the previous line's. The simulation dialogs write what it
// formats; it holds no file.
#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

// One exported curve of a view: where its value comes from in a result row.
struct KR_DS_CsvCurve {
  enum Source { UNFOLDED_PLACE, AUXILIARY_PLACE, UNFOLDED_TRANSITION, AUXILIARY_TRANSITION, ZERO };
  Source m_eSource = ZERO;
  unsigned long m_nPosition = 0;
  unsigned m_nRow = 0;  // its "CurveInfo" row, for the header's name
};

class KR_DS_CsvLineWriter {
 public:
  // p_sTimeFormat and p_sValueFormat are printf formats of one double ("%g", "%.16g").
  KR_DS_CsvLineWriter(const std::string& p_sSpacer = ",", const char* p_sTimeFormat = "%g",
                      const char* p_sValueFormat = "%g", bool p_bCompress = false);

  void SetSpacer(const std::string& p_sSpacer) { m_sSpacer = p_sSpacer; }
  void SetCompress(bool p_bCompress) { m_bCompress = p_bCompress; }

  // "--- run: <run> ---" and a line end; the next line is written whatever it holds.
  const std::string& RunHeader(unsigned long p_nRun);
  // Formats time and values into GetLine(). False when compression drops the line (its values
  // equal the previous line's, or the previous run header's empty values).
  bool FormatLine(double p_dTime, const std::vector<double>& p_adValues);
  // The same with the values taken from the row at the columns; a column beyond the row gives 0.
  bool FormatLine(double p_dTime, const std::vector<double>& p_adRow, const std::vector<unsigned long>& p_anColumns);
  // The last formatted line or run header, with its line end.
  const std::string& GetLine() const { return m_sLine; }

  // The curves to export from a view's "CurveInfo" rows (column 0 position, 1 output type,
  // 2 shown) for its node class ("Place" or "Transition"). A row whose position is no whole
  // number is left out and counted in *p_pnSkipped; hidden rows are left out silently.
  static std::vector<KR_DS_CsvCurve> SelectCurves(const std::vector<std::vector<wxString>>& p_aasRows,
                                                  const wxString& p_sNodeclass, unsigned* p_pnSkipped);
  // A curve's value at one output point; a position beyond its row gives 0.
  static double CurveValue(const KR_DS_CsvCurve& p_cCurve, const std::vector<double>& p_adPlaceRow,
                           const std::vector<double>& p_adTransitionRow,
                           const std::vector<double>& p_adAuxPlaceRow,
                           const std::vector<double>& p_adAuxTransitionRow);

 private:
  void AppendNumber(const char* p_sFormat, double p_dValue);
  bool Finish(std::size_t p_nValuesStart);
  template <class Value>
  bool Format(double p_dTime, std::size_t p_nCount, Value p_fValue);

  std::string m_sSpacer;
  const char* m_sTimeFormat;
  const char* m_sValueFormat;
  bool m_bCompress;
  std::string m_sLine;
  std::string m_sPrevious;
};
