#include "export/report/KR_ReportTable.h"

#include <algorithm>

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

namespace {

// The width a text's longest word takes, in tenths of an em (capitals 0.7, most other letters
// and digits 0.5, the widest letters 0.9): what
// a cell of it cannot be narrower than, since a heading never breaks a word and a cell breaks
// only at blanks. Commands print nothing of their own but their arguments; links print their
// text only; capitals are wider than the other letters.
unsigned LongestWord(const wxString& p_sText) {
  wxString l_sText;
  for (size_t l_n = 0; l_n < p_sText.length(); ++l_n) {
    const wxChar l_ch = p_sText[l_n];
    if (l_ch == wxT('\\') && l_n + 1 < p_sText.length() && !wxIsalpha(p_sText[l_n + 1])) {
      l_sText << p_sText[++l_n];  // an escaped character prints itself
    } else if (l_ch == wxT('\\')) {
      size_t l_nEnd = l_n + 1;
      while (l_nEnd < p_sText.length() && wxIsalpha(p_sText[l_nEnd])) ++l_nEnd;
      const wxString l_sCommand = p_sText.Mid(l_n + 1, l_nEnd - l_n - 1);
      // Arguments that print nothing: a link's target and a label.
      if (l_sCommand == wxT("hyperref") && l_nEnd < p_sText.length() && p_sText[l_nEnd] == wxT('[')) {
        const size_t l_nClose = p_sText.find(wxT(']'), l_nEnd);
        l_nEnd = l_nClose == wxString::npos ? p_sText.length() : l_nClose + 1;
      } else if ((l_sCommand == wxT("linkto") || l_sCommand == wxT("hspace") || l_sCommand == wxT("label")) &&
                 l_nEnd < p_sText.length() && p_sText[l_nEnd] == wxT('{')) {
        const size_t l_nClose = p_sText.find(wxT('}'), l_nEnd);
        l_nEnd = l_nClose == wxString::npos ? p_sText.length() : l_nClose + 1;
      } else if (l_sCommand == wxT("linebreak") || l_sCommand == wxT("newline")) {
        l_sText << wxT(' ');
      } else if (l_sCommand == wxT("cmark") || l_sCommand == wxT("xmark")) {
        l_sText << wxT('x');
      }
      l_n = l_nEnd - 1;
    } else if (l_ch == wxT('{') || l_ch == wxT('}') || l_ch == wxT('$')) {
      continue;
    } else {
      l_sText << l_ch;
    }
  }
  unsigned l_nLongest = 0, l_nWord = 0;
  for (size_t l_n = 0; l_n <= l_sText.length(); ++l_n) {
    const wxChar l_ch = l_n < l_sText.length() ? l_sText[l_n] : wxT(' ');
    if (wxIsspace(l_ch)) {
      l_nLongest = std::max(l_nLongest, l_nWord);
      l_nWord = 0;
    } else {
      l_nWord += wxStrchr(wxT("MWmw"), l_ch) ? 9 : wxIsupper(l_ch) ? 7 : 5;
    }
  }
  return l_nLongest;
}

}  // namespace

wxString KR_ReportTable::GetText() const {
  if (m_vWidths.empty()) return kNoElements;
  // Every column is at least as wide as its longest word and gets its share (a narrow one half
  // a wide one's) of what the text width leaves beyond the longest words, gaps and rules.
  // Where they are wider than the text width, the table is set in a smaller size, down to the
  // one they fit in: no heading or cell runs into its neighbour.
  const size_t l_nColumns = m_vWidths.size();
  std::vector<unsigned> l_vLongest(l_nColumns, 0);
  for (size_t l_n = 0; l_n < l_nColumns; ++l_n) {
    l_vLongest[l_n] = LongestWord(m_vTitles[l_n]);
    for (const std::vector<wxString>& l_rRow : m_vRows) l_vLongest[l_n] = std::max(l_vLongest[l_n], LongestWord(l_rRow[l_n]));
  }
  unsigned l_nShares = 0, l_nWords = 0;
  for (size_t l_n = 0; l_n < l_nColumns; ++l_n) {
    l_nShares += m_vWidths[l_n] == Narrow ? 1 : 2;
    l_nWords += l_vLongest[l_n];
  }
  auto Em = [](unsigned p_nTenths) { return wxString::Format(wxT("%u.%uem"), p_nTenths / 10, p_nTenths % 10); };
  // The column gaps are a quarter of an em of the size chosen, so they shrink with the text.
  const unsigned l_nNeed = l_nWords + unsigned(5 * l_nColumns);
  wxString l_sText = wxT("{");
  // \dimen2: the text width less the rules. Each size is tried in turn, measured by its own em.
  l_sText << wxString::Format(wxT("\\dimen2=\\dimexpr\\linewidth-%u\\arrayrulewidth\\relax\n"), unsigned(l_nColumns + 1));
  for (const wxChar* l_pchSize : {wxT("\\small"), wxT("\\footnotesize"), wxT("\\scriptsize"), wxT("\\tiny")})
    l_sText << wxT("\\ifdim") << Em(l_nNeed) << wxT(">\\dimen2 ") << l_pchSize << wxT("\\fi");
  // What is left beyond them in the size chosen, kept as a text: the table's own preamble may
  // use the scratch registers before it reads the widths. Where even the smallest size is too
  // wide, the columns share the text width by their words' widths, so that the table stays on
  // the page.
  const wxString l_sGaps = Em(5 * unsigned(l_nColumns)), l_sWords = Em(l_nWords);
  l_sText << wxT("\n\\tabcolsep=0.25em\\dimen0=\\dimexpr\\dimen2-") << Em(l_nNeed) << wxT("\\relax")
          << wxT("\\ifdim\\dimen0<0pt \\edef\\KRTableFit{*\\number\\dimexpr\\dimen2-") << l_sGaps
          << wxT("\\relax/\\number\\dimexpr") << l_sWords << wxT("\\relax}\\dimen0=0pt \\else\\def\\KRTableFit{}\\fi")
          << wxT("\\edef\\KRTableRest{\\the\\dimen0}\n");
  l_sText << wxT("\\begin{longtable}") << m_sSpecStart;
  for (size_t l_n = 0; l_n < l_nColumns; ++l_n)
    l_sText << wxT(">{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr") << Em(l_vLongest[l_n])
            << wxString::Format(wxT("\\KRTableFit+\\KRTableRest*%u/%u\\relax} |"), m_vWidths[l_n] == Narrow ? 1u : 2u, l_nShares);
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
  l_sText << wxT("\\end{longtable}}\n");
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
  for (unsigned l_nColumn = 0; l_nColumn < l_nColumns; ++l_nColumn)
    l_vTitles.push_back(wxT("\\hspace{0pt}") + Label(p_pcTable, l_nColumn));
  return l_vTitles;
}

std::vector<wxString> KR_ReportTable::TableCells(KR_DS_ColListAttribute* p_pcTable, size_t p_nColumns) {
  std::vector<wxString> l_vCells(p_nColumns);
  if (!p_pcTable) return l_vCells;
  const unsigned l_nRows = p_pcTable->GetRowCount();
  const size_t l_nColumns = std::min<size_t>(p_nColumns, p_pcTable->GetColCount());
  for (unsigned l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
    for (size_t l_nColumn = 0; l_nColumn < l_nColumns; ++l_nColumn)
      l_vCells[l_nColumn] << (l_nRow ? wxT("\\linebreak\n") : wxT("")) << MathCell(p_pcTable->GetCell(l_nRow, unsigned(l_nColumn)));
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
