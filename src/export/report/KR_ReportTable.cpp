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

// The width of a character in thousandths of an em: the roman face's, and half an em at the
// least, which is every character's width in the monospace face (the sans serif face's are
// no wider than the roman's). Too wide an estimate costs room; too narrow lets a word run
// into its neighbour.
unsigned CharWidth(wxChar p_ch) {
  static const unsigned s_anUpper[26] = {750, 708, 722, 764, 681, 653, 785, 750, 361, 514, 778, 625, 917,
                                         750, 778, 681, 778, 736, 556, 722, 750, 750, 1028, 750, 750, 611};
  static const unsigned s_anLower[26] = {500, 556, 444, 556, 444, 306, 500, 556, 278, 306, 528, 278, 833,
                                         556, 500, 556, 528, 392, 394, 389, 556, 528, 722, 528, 528, 444};
  unsigned l_nWidth = 750;  // any other letter
  if (p_ch >= wxT('A') && p_ch <= wxT('Z'))
    l_nWidth = s_anUpper[p_ch - wxT('A')];
  else if (p_ch >= wxT('a') && p_ch <= wxT('z'))
    l_nWidth = s_anLower[p_ch - wxT('a')];
  else if (p_ch < 128)
    l_nWidth = wxStrchr(wxT("%#&+=<>@~"), p_ch) ? 833 : 500;
  return std::max(l_nWidth, 500u);
}

// The width a text's longest word takes, in tenths of an em, rounded up: what a cell of it
// cannot be narrower than, since a heading never breaks a word and a cell breaks only at
// blanks. Commands print nothing of their own but their arguments; links print their text
// only.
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
      l_nWord += CharWidth(l_ch);
    }
  }
  return (l_nLongest + 99) / 100;
}

// A cell without the link targets it sets: shown again in a later part of its table, it must
// not set them twice.
wxString WithoutTargets(const wxString& p_sCell) {
  wxString l_sCell = p_sCell;
  for (size_t l_nAt; (l_nAt = l_sCell.find(wxT("\\linkto{"))) != wxString::npos;) {
    const size_t l_nClose = l_sCell.find(wxT('}'), l_nAt);
    const size_t l_nFrom = l_nAt > 0 && l_sCell[l_nAt - 1] == wxT(' ') ? l_nAt - 1 : l_nAt;
    l_sCell.erase(l_nFrom, l_nClose == wxString::npos ? wxString::npos : l_nClose + 1 - l_nFrom);
  }
  return l_sCell;
}

}  // namespace

double KR_ReportTable::LineWidth(const wxString& p_sPaper, bool p_bLandscape) {
  // Width and height in millimetres.
  static const struct {
    const wxChar* m_pchName;
    double m_dWidth, m_dHeight;
  } s_aPapers[] = {
      {wxT("a0paper"), 841, 1189},   {wxT("a1paper"), 594, 841},   {wxT("a2paper"), 420, 594},
      {wxT("a3paper"), 297, 420},    {wxT("a4paper"), 210, 297},   {wxT("a5paper"), 148, 210},
      {wxT("a6paper"), 105, 148},    {wxT("b0paper"), 1000, 1414}, {wxT("b1paper"), 707, 1000},
      {wxT("b2paper"), 500, 707},    {wxT("b3paper"), 353, 500},   {wxT("b4paper"), 250, 353},
      {wxT("b5paper"), 176, 250},    {wxT("b6paper"), 125, 176},   {wxT("letterpaper"), 215.9, 279.4},
      {wxT("legalpaper"), 215.9, 355.6}, {wxT("executivepaper"), 184.15, 266.7},
  };
  double l_dWidth = 210, l_dHeight = 297;
  for (const auto& l_rPaper : s_aPapers)
    if (p_sPaper == l_rPaper.m_pchName) {
      l_dWidth = l_rPaper.m_dWidth;
      l_dHeight = l_rPaper.m_dHeight;
    }
  // Printer's points: 72.27 to the inch.
  return 0.7 * (p_bLandscape ? l_dHeight : l_dWidth) * 72.27 / 25.4;
}

std::vector<std::vector<size_t>> KR_ReportTable::Parts(const std::vector<unsigned>& p_vLongest) const {
  const size_t l_nColumns = p_vLongest.size();
  const size_t l_nKeys = std::min(m_nKeyColumns, l_nColumns);
  std::vector<size_t> l_vAll(l_nColumns);
  for (size_t l_n = 0; l_n < l_nColumns; ++l_n) l_vAll[l_n] = l_n;
  // In tenths of an em of \scriptsize, whose em is 8.5 points in the report's 12-point type: a
  // column's longest word, its gaps and a rule, against the line.
  auto Need = [&p_vLongest](size_t p_nColumn) { return double(p_vLongest[p_nColumn]) + 6; };
  const double l_dLine = m_dLineWidth / 8.5 * 10 - 1;
  double l_dKeys = 0, l_dAll = 0;
  for (size_t l_n = 0; l_n < l_nColumns; ++l_n) (l_n < l_nKeys ? l_dKeys : l_dAll) += Need(l_n);
  if (m_dLineWidth <= 0 || l_nKeys == l_nColumns || l_dKeys + l_dAll <= l_dLine) return {l_vAll};
  // The columns after the keys in order, a part closed where the next would pass the cap; each
  // part takes at least one of them.
  auto Split = [&](double p_dCap) {
    std::vector<std::vector<size_t>> l_vParts;
    double l_dWidth = 0;
    for (size_t l_n = l_nKeys; l_n < l_nColumns; ++l_n) {
      if (l_vParts.empty() || (l_vParts.back().size() > l_nKeys && l_dWidth + Need(l_n) > p_dCap)) {
        l_vParts.emplace_back(l_vAll.begin(), l_vAll.begin() + long(l_nKeys));
        l_dWidth = l_dKeys;
      }
      l_vParts.back().push_back(l_n);
      l_dWidth += Need(l_n);
    }
    return l_vParts;
  };
  // As few parts as fit the line, made as even as they can be: the smallest cap that needs no
  // more of them.
  const size_t l_nParts = Split(l_dLine).size();
  double l_dLow = 0, l_dHigh = l_dLine;
  for (int l_n = 0; l_n < 40; ++l_n) {
    const double l_dMid = (l_dLow + l_dHigh) / 2;
    (Split(l_dMid).size() <= l_nParts ? l_dHigh : l_dLow) = l_dMid;
  }
  return Split(l_dHigh);
}

wxString KR_ReportTable::GetText() const {
  if (m_vWidths.empty()) return kNoElements;
  const size_t l_nColumns = m_vWidths.size();
  std::vector<unsigned> l_vLongest(l_nColumns, 0);
  for (size_t l_n = 0; l_n < l_nColumns; ++l_n) {
    l_vLongest[l_n] = LongestWord(m_vTitles[l_n]);
    for (const std::vector<wxString>& l_rRow : m_vRows) l_vLongest[l_n] = std::max(l_vLongest[l_n], LongestWord(l_rRow[l_n]));
  }
  const std::vector<std::vector<size_t>> l_vParts = Parts(l_vLongest);
  if (l_vParts.size() == 1) return PartText(l_vParts.front(), l_vLongest, m_sCaption + wxT(" Table"), false);
  wxString l_sText;
  for (size_t l_n = 0; l_n < l_vParts.size(); ++l_n)
    l_sText << PartText(l_vParts[l_n], l_vLongest,
                        m_sCaption + wxString::Format(wxT(" Table (part %zu of %zu)"), l_n + 1, l_vParts.size()), l_n > 0);
  return l_sText;
}

wxString KR_ReportTable::PartText(const std::vector<size_t>& p_vColumns, const std::vector<unsigned>& p_vLongest,
                                  const wxString& p_sCaption, bool p_bRepeat) const {
  // Every column is at least as wide as its longest word and gets its share (a narrow one half
  // a wide one's) of what the text width leaves beyond the longest words, gaps and rules.
  // Where they are wider than the text width, the table is set in a smaller size, down to the
  // one they fit in: no heading or cell runs into its neighbour.
  const size_t l_nColumns = p_vColumns.size();
  const size_t l_nKeys = std::min(m_nKeyColumns, l_nColumns);
  unsigned l_nShares = 0, l_nWords = 0;
  for (size_t l_nColumn : p_vColumns) {
    l_nShares += m_vWidths[l_nColumn] == Narrow ? 1 : 2;
    l_nWords += p_vLongest[l_nColumn];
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
  for (size_t l_nColumn : p_vColumns)
    l_sText << wxT(">{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr") << Em(p_vLongest[l_nColumn])
            << wxString::Format(wxT("\\KRTableFit+\\KRTableRest*%u/%u\\relax} |"), m_vWidths[l_nColumn] == Narrow ? 1u : 2u,
                                l_nShares);
  l_sText << wxT("}\n\n");
  l_sText << wxT("\\caption{") << p_sCaption << wxT("}\\\\ \\hline\n");
  if (!m_sUpperHead.empty()) {
    l_sText << m_sUpperHead;
    for (size_t l_n = l_nKeys; l_n < l_nColumns; ++l_n) l_sText << wxT("& ");
    l_sText << wxString::Format(wxT("\\\\ \\cline{1-%u}\n"), unsigned(l_nKeys));
  }
  // A heading wraps between its words but never breaks a word.
  for (size_t l_n = 0; l_n < l_nColumns; ++l_n)
    l_sText << (l_n ? wxT(" & ") : wxT("")) << wxT("\\hyphenpenalty=10000\\exhyphenpenalty=10000 ")
            << m_vTitles[p_vColumns[l_n]];
  l_sText << wxT(" \\\\ \\hline \\hline \\endhead\n");
  l_sText << wxString::Format(wxT("\\hline \\multicolumn{%u}{|r|}{{Continued on next page}}\\\\ \\hline \\endfoot\n"),
                              unsigned(l_nColumns));
  l_sText << wxT("\\hline \\hline \\endlastfoot\n\n");
  for (const std::vector<wxString>& l_rRow : m_vRows) {
    for (size_t l_n = 0; l_n < l_nColumns; ++l_n) {
      const wxString& l_sCell = l_rRow[p_vColumns[l_n]];
      l_sText << (l_n ? wxT("&") : wxT("")) << (p_bRepeat && l_n < l_nKeys ? WithoutTargets(l_sCell) : l_sCell);
    }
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
