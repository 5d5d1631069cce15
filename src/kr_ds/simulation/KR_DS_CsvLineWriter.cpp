/*
 * Builds CSV export lines and picks the curves that supply their values. Both FormatLine overloads
 * run through Format, which writes the time and then the values into the shared buffer m_sLine,
 * and Finish compares the value part with the previous line to decide whether the line is worth
 * writing. The buffer is reused, so a line must be consumed before the next one is formatted.
 * SelectCurves and CurveValue are independent of this state: the first turns table rows into
 * curves, the second looks up one curve's value.
 */
#include "kr_ds/simulation/KR_DS_CsvLineWriter.h"

#include <algorithm>
#include <cstdio>

#include "kr_ds/simulation/KR_DS_OutputType.h"

// Both formats go to snprintf with a single double, so each must contain exactly one conversion
// for a double, such as %g.
KR_DS_CsvLineWriter::KR_DS_CsvLineWriter(const std::string& p_sSpacer, const char* p_sTimeFormat,
                                         const char* p_sValueFormat, bool p_bCompress)
    : m_sSpacer(p_sSpacer), m_sTimeFormat(p_sTimeFormat), m_sValueFormat(p_sValueFormat), m_bCompress(p_bCompress) {}

const std::string& KR_DS_CsvLineWriter::RunHeader(unsigned long p_nRun) {
  // Forgets the last values, so the first line of a run is not taken for a repetition of the
  // preceding run's last line.
  m_sPrevious.clear();
  m_sLine = "--- run: " + std::to_string(p_nRun) + " ---\n";
  return m_sLine;
}

void KR_DS_CsvLineWriter::AppendNumber(const char* p_sFormat, double p_dValue) {
  // Formatted into bytes at once: converting every field through the toolkit's strings would
  // cost more than the numbers themselves in a large export.
  char l_achNumber[64];
  const int l_nLength = std::snprintf(l_achNumber, sizeof(l_achNumber), p_sFormat, p_dValue);
  // snprintf returns the length the full text would need, not what it stored. With %f, 1e100 needs
  // 108 characters, of which the 63 in the buffer are appended; a negative result signals an error
  // and appends nothing.
  if (l_nLength > 0) m_sLine.append(l_achNumber, std::min(std::size_t(l_nLength), sizeof(l_achNumber) - 1));
}

bool KR_DS_CsvLineWriter::Finish(std::size_t p_nValuesStart) {
  const std::size_t l_nLength = m_sLine.size() - p_nValuesStart;
  // The time is left out of the comparison, and values are compared as formatted text: with %.2f,
  // 1.001 and 1.002 both read 1.00 and count as repeated.
  const bool l_bRepeated = l_nLength == m_sPrevious.size() && m_sLine.compare(p_nValuesStart, l_nLength, m_sPrevious) == 0;
  if (!l_bRepeated) m_sPrevious.assign(m_sLine, p_nValuesStart, l_nLength);
  m_sLine.push_back('\n');
  // The line is complete even when the result is false; the result only tells the caller whether
  // to write it.
  return !(m_bCompress && l_bRepeated);
}

template <class Value>
bool KR_DS_CsvLineWriter::Format(double p_dTime, std::size_t p_nCount, Value p_fValue) {
  m_sLine.clear();
  AppendNumber(m_sTimeFormat, p_dTime);
  // Taken after the time and before the first spacer, so that Finish sees the values alone.
  const std::size_t l_nValuesStart = m_sLine.size();
  for (std::size_t i = 0; i < p_nCount; ++i) {
    m_sLine.append(m_sSpacer);
    AppendNumber(m_sValueFormat, p_fValue(i));
  }
  return Finish(l_nValuesStart);
}

bool KR_DS_CsvLineWriter::FormatLine(double p_dTime, const std::vector<double>& p_adValues) {
  return Format(p_dTime, p_adValues.size(), [&](std::size_t i) { return p_adValues[i]; });
}

bool KR_DS_CsvLineWriter::FormatLine(double p_dTime, const std::vector<double>& p_adRow,
                                     const std::vector<unsigned long>& p_anColumns) {
  return Format(p_dTime, p_anColumns.size(), [&](std::size_t i) {
    // A column beyond the row is written as 0, which keeps the number of fields equal on each
    // line.
    return p_anColumns[i] < p_adRow.size() ? p_adRow[p_anColumns[i]] : 0.0;
  });
}

std::vector<KR_DS_CsvCurve> KR_DS_CsvLineWriter::SelectCurves(const std::vector<std::vector<wxString>>& p_aasRows,
                                                              const wxString& p_sNodeclass, unsigned* p_pnSkipped) {
  std::vector<KR_DS_CsvCurve> l_acCurves;
  unsigned l_nSkipped = 0;
  const bool l_bPlace = p_sNodeclass == wxT("Place");
  const bool l_bTransition = p_sNodeclass == wxT("Transition");
  for (unsigned l_nRow = 0; l_nRow < p_aasRows.size(); ++l_nRow) {
    const std::vector<wxString>& l_asRow = p_aasRows[l_nRow];
    unsigned long l_nPosition = 0;
    // One curve with a broken position must not cost the others their data.
    if (l_asRow.empty() || !l_asRow[0].ToULong(&l_nPosition)) {
      // Counted before the selection cell is looked at, so a broken row adds to the count even if
      // it was not selected.
      ++l_nSkipped;
      continue;
    }
    if (l_asRow.size() < 3 || l_asRow[2] != wxT("1")) continue;
    KR_DS_CsvCurve l_cCurve;
    l_cCurve.m_nPosition = l_nPosition;
    // The index in the full table, not in the result: if only rows 0 and 2 are selected, the
    // second curve keeps 2.
    l_cCurve.m_nRow = l_nRow;
    // Other rows (coloured curves, rows of no output type) keep no source of their own here.
    const KR_DS_OutputType l_eType = KR_DS_OutputTypeOr(l_asRow[1], KR_DS_OutputType::Colored);
    if (l_eType == KR_DS_OutputType::Unfolded)
      l_cCurve.m_eSource = l_bPlace ? KR_DS_CsvCurve::UNFOLDED_PLACE
                                    : l_bTransition ? KR_DS_CsvCurve::UNFOLDED_TRANSITION : KR_DS_CsvCurve::ZERO;
    else if (l_eType == KR_DS_OutputType::Auxiliary)
      l_cCurve.m_eSource = l_bPlace ? KR_DS_CsvCurve::AUXILIARY_PLACE
                                    : l_bTransition ? KR_DS_CsvCurve::AUXILIARY_TRANSITION : KR_DS_CsvCurve::ZERO;
    l_acCurves.push_back(l_cCurve);
  }
  if (p_pnSkipped) *p_pnSkipped = l_nSkipped;
  return l_acCurves;
}

double KR_DS_CsvLineWriter::CurveValue(const KR_DS_CsvCurve& p_cCurve, const std::vector<double>& p_adPlaceRow,
                                       const std::vector<double>& p_adTransitionRow,
                                       const std::vector<double>& p_adAuxPlaceRow,
                                       const std::vector<double>& p_adAuxTransitionRow) {
  const std::vector<double>* l_padRow = nullptr;
  switch (p_cCurve.m_eSource) {
    case KR_DS_CsvCurve::UNFOLDED_PLACE: l_padRow = &p_adPlaceRow; break;
    case KR_DS_CsvCurve::AUXILIARY_PLACE: l_padRow = &p_adAuxPlaceRow; break;
    case KR_DS_CsvCurve::UNFOLDED_TRANSITION: l_padRow = &p_adTransitionRow; break;
    case KR_DS_CsvCurve::AUXILIARY_TRANSITION: l_padRow = &p_adAuxTransitionRow; break;
    // Returns before a row is needed; the other four sources have set l_padRow by the time it is
    // read below.
    case KR_DS_CsvCurve::ZERO: return 0.0;
  }
  // SelectCurves does not check positions against a row's width, so it is done here: position 7 in
  // a row of 5 values gives 0.
  return p_cCurve.m_nPosition < l_padRow->size() ? (*l_padRow)[p_cCurve.m_nPosition] : 0.0;
}
