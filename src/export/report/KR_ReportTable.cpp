#include "export/report/KR_ReportTable.h"

#include "export/KR_LatexText.h"
#include "export/report/KR_ExportReport.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

const wxChar* const KR_ReportTable::kNoElements = wxT("\\emph{No elements available for description}\n\n");

KR_ReportTable::KR_ReportTable(const wxString& p_sCaption, const wxString& p_sSpecStart)
    : m_sCaption(p_sCaption), m_sSpecStart(p_sSpecStart) {}

void KR_ReportTable::AddColumn(Width p_eWidth, const wxString& p_sTitle) {
  m_vWidths.push_back(p_eWidth);
  m_vTitles.push_back(p_sTitle);
}

void KR_ReportTable::AddRow(std::vector<wxString> p_vCells) {
  const size_t l_nColumns = m_vWidths.size();
  if (l_nColumns == 0) return;
  while (p_vCells.size() > l_nColumns) {
    const wxString l_sLast = p_vCells.back();
    p_vCells.pop_back();
    p_vCells.back() << wxT("; ") << l_sLast;
  }
  p_vCells.resize(l_nColumns);
  m_vRows.push_back(std::move(p_vCells));
}

wxString KR_ReportTable::GetText() const {
  if (m_vWidths.empty()) return kNoElements;
  // Every column gets its share of the text width (a narrow one half a wide one's) less the
  // column gaps and rules, and its text wraps inside it: the table never runs off the page.
  const size_t l_nColumns = m_vWidths.size();
  unsigned l_nShares = 0;
  for (Width l_eWidth : m_vWidths) l_nShares += l_eWidth == Narrow ? 1 : 2;
  wxString l_sText = wxT("\\begin{longtable}") + m_sSpecStart;
  for (Width l_eWidth : m_vWidths)
    l_sText << wxString::Format(wxT(">{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr(\\linewidth-%u\\tabcolsep-%u"
                                    "\\arrayrulewidth)*%u/%u\\relax} |"),
                                unsigned(2 * l_nColumns), unsigned(l_nColumns + 1), l_eWidth == Narrow ? 1u : 2u,
                                l_nShares);
  l_sText << wxT("}\n\n");
  l_sText << wxT("\\caption{") << m_sCaption << wxT(" Table}\\\\ \\hline\n");
  l_sText << m_sUpperHead;
  // A heading wraps between its words but never breaks a word.
  for (size_t l_n = 0; l_n < m_vTitles.size(); ++l_n)
    l_sText << (l_n ? wxT(" & ") : wxT("")) << wxT("\\hyphenpenalty=10000\\exhyphenpenalty=10000 ") << m_vTitles[l_n];
  l_sText << wxT(" \\\\ \\hline \\hline \\endhead\n");
  l_sText << wxString::Format(wxT("\\hline \\multicolumn{%u}{|r|}{{Continued on next page}}\\\\ \\hline \\endfoot\n"),
                              unsigned(m_vWidths.size()));
  l_sText << wxT("\\hline \\hline \\endlastfoot\n\n");
  for (const std::vector<wxString>& l_rRow : m_vRows) {
    for (size_t l_n = 0; l_n < l_rRow.size(); ++l_n) l_sText << (l_n ? wxT("&") : wxT("")) << l_rRow[l_n];
    l_sText << wxT("\\\\ \\hline\n");
  }
  l_sText << wxT("\\end{longtable}\n");
  return l_sText;
}

void KR_ReportTable::Write(FILE* p_pcFile) const { KR_ReportPut(p_pcFile, GetText()); }

wxString KR_ReportTable::Title(const wxString& p_sItem) {
  // Capitals first: the escaping's commands keep their case.
  return wxT("\\hspace{0pt}") + KR_ExportReport::EditStringforLatex(p_sItem.Upper(), false);
}

wxString KR_ReportTable::MathCell(const wxString& p_sValue) {
  if (p_sValue.empty()) return wxEmptyString;
  const wxString l_sCell = wxT("$") + KR_LatexEscapeText(p_sValue, KR_LatexForm::Math) + wxT("$");
  KR_LOGMESSAGE_(wxT("COLLIST:") + l_sCell);
  return l_sCell;
}

namespace {

// A column label in capitals, logged when the column has none.
wxString Label(KR_DS_ColListAttribute* p_pcTable, unsigned p_nColumn) {
  const wxString l_sLabel = p_pcTable->GetColLabel(p_nColumn);
  if (l_sLabel.empty()) KR_LOGMESSAGE_(wxT("Unnamed entry in COLLIST"));
  return KR_LatexEscapeText(l_sLabel, KR_LatexForm::Text).Upper();
}

}  // namespace

std::vector<wxString> KR_ReportTable::TableTitles(KR_DS_ColListAttribute* p_pcTable) {
  std::vector<wxString> l_vTitles;
  const unsigned l_nColumns = p_pcTable ? p_pcTable->GetColCount() : 0;
  for (unsigned l_nColumn = 0; l_nColumn < l_nColumns; ++l_nColumn) {
    if (l_nColumn < 2)
      l_vTitles.push_back(wxT("\\hspace{0pt}") + Label(p_pcTable, l_nColumn));
    else
      l_vTitles.back() << wxT("; ") << Label(p_pcTable, l_nColumn);
  }
  return l_vTitles;
}

std::vector<wxString> KR_ReportTable::TableCells(KR_DS_ColListAttribute* p_pcTable, size_t p_nColumns) {
  std::vector<wxString> l_vCells(p_nColumns);
  if (!p_pcTable || p_nColumns == 0) return l_vCells;
  const unsigned l_nRows = p_pcTable->GetRowCount(), l_nColumns = p_pcTable->GetColCount();
  for (unsigned l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    const wxString l_sBreak = l_nRow ? wxT("\\linebreak\n") : wxT("");
    l_vCells[0] << l_sBreak << MathCell(p_pcTable->GetCell(l_nRow, 0));
    if (p_nColumns < 2) continue;
    wxString l_sRest;
    for (unsigned l_nColumn = 1; l_nColumn < l_nColumns; ++l_nColumn)
      l_sRest << (l_nColumn > 1 ? wxT("; ") : wxT("")) << MathCell(p_pcTable->GetCell(l_nRow, l_nColumn));
    l_vCells[1] << l_sBreak << l_sRest;
  }
  return l_vCells;
}

std::vector<wxString> KR_ReportTable::ActiveRowTitles(KR_DS_ColListAttribute* p_pcTable) {
  std::vector<wxString> l_vTitles;
  const unsigned l_nColumns = p_pcTable ? p_pcTable->GetColCount() : 0;
  for (unsigned l_nColumn = 1; l_nColumn < l_nColumns; ++l_nColumn)
    l_vTitles.push_back(wxT("\\hspace{0pt}") + Label(p_pcTable, l_nColumn));
  return l_vTitles;
}

std::vector<wxString> KR_ReportTable::ActiveRowCells(KR_DS_ColListAttribute* p_pcTable, size_t p_nColumns) {
  std::vector<wxString> l_vCells(p_nColumns);
  const unsigned l_nColumns = p_pcTable ? p_pcTable->GetColCount() : 0;
  for (size_t l_n = 0; l_n < p_nColumns && l_n + 1 < l_nColumns; ++l_n)
    l_vCells[l_n] = MathCell(p_pcTable->GetActiveCellValue(unsigned(l_n + 1)));
  return l_vCells;
}
