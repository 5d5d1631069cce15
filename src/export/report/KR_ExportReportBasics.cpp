// The report's title page and its basics section.
#include <wx/bitmap.h>
#include <wx/filefn.h>

#include "export/report/KR_ExportReport.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

// Writes the front matter of the report, its title page and basics section, and cuts the net's
// "References" text into numbered citations. Both writers open a section file with OpenSection,
// put LaTeX into its stream as the choices in m_pcChoices ask, and end with CloseSection, which
// also links the file from the main file. The choices, the output folder and the main file must
// therefore be set up before either runs. WriteBasics leaves the citations it finds in
// m_mCitations, from where GetCitations hands them out.
const wxChar* const kLogoFile = wxT("KorvelLogo.png");

// The value of the attribute of the "General" element; empty when the net has none.
wxString GeneralValue(KR_DS_Metadata* p_pcGeneral, const wxChar* p_pchName) {
  // A net without the element and an element without the attribute both end in a null pointer
  // here, so callers get an empty text and need no null tests of their own.
  KR_DS_Attribute* l_pcAttr = p_pcGeneral ? p_pcGeneral->GetAttribute(p_pchName) : nullptr;
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

}  // namespace

// Fails only when the section file cannot be opened or closed; a logo that cannot be made is left
// out and the page is still written.
bool KR_ExportReport::WriteTitlePage() {
  const wxString l_sFile = wxT("TitlePage.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  auto Put = [l_pcOut](const wxString& p_sText) { KR_ReportPut(l_pcOut, p_sText); };
  // The program's icon stands beside the files as the logo; without it the title page has none.
  wxBitmap l_cLogo;
  if (m_cContext.m_fProductIcon) l_cLogo.CopyFromIcon(m_cContext.m_fProductIcon());
  // IsOk is asked first because a bitmap that received no icon is invalid and cannot be saved. The
  // flag is set only once the PNG is written, so the \includegraphics line below never names a
  // picture that failed to save.
  const bool l_bLogo = l_cLogo.IsOk() && l_cLogo.SaveFile(m_sOutputDir + kLogoFile, wxBITMAP_TYPE_PNG);
  Put(wxT("\\begin{titlepage}\n\n\t"));
  Put(wxT("\\thispagestyle{fancy}\n\t"));
  Put(wxT("\\fancyhf{}\n\t"));
  Put(wxT("\\rhead{Korvel2\\LaTeX}\n\t"));
  Put(wxT("\\lhead{") + m_sNetName + wxT("}\n\t") + wxT("\\cfoot{\\today}\n\n"));
  Put(wxT("\\begin{center}\n\n\t"));
  Put(wxT("\\vspace*{4cm}\n\t"));
  if (l_bLogo)
    Put(wxT("\\includegraphics[width=0.20\\textwidth]{") + Reference(kLogoFile) + wxT("}~\\\\[1cm]\n\t"));
  Put(wxT("\\vspace{5mm}\n\t"));
  Put(wxT("\\hrule\n\t"));
  Put(wxT("\\vspace{2mm}\n\t"));
  Put(wxT("\\huge{\\bfseries ") + m_sNetName + wxT("}\n\t"));
  Put(wxT("\\vspace{1.4mm}\n\t"));
  Put(wxT("\\hrule\n\t"));
  Put(wxT("\\vspace{8mm}\n\t"));
  Put(wxT("{\\small \\url{https://korvel.example.org}}\n"));
  Put(wxT("\\end{center}\n\n"));
  Put(wxT("\\end{titlepage}\n\n"));
  Put(wxT("\\newpage\n"));
  Put(wxT("\\begin{center}\n\t"));
  // The starred \vspace keeps its room at the top of the new page, where LaTeX would drop a plain
  // one. It pushes the text towards the foot of the sheet, so the lower landscape page takes 12 cm
  // instead of 20.
  Put(m_pcChoices->GetLandscape() ? wxT("\\vspace*{12cm}\n\t") : wxT("\\vspace*{20cm}\n\t"));
  // Both keys need an entry in the bibliography, or LaTeX prints question marks instead of the
  // citation numbers.
  Put(wxT("This document has been generated with Korvel \\cite{") + wxString(kProgramCitations[0]) + wxT(", ") +
      wxString(kProgramCitations[1]) + wxT("}. \\\\ \n\t"));
  Put(wxT("If you have any comments or suggestions, \\\\ \n\t"));
  Put(wxT("please contact us at \\url{korvel@example.org}.\n"));
  Put(wxT("\\end{center}\n\n"));
  return CloseSection(l_sFile, l_cSession);
}

// Walks from one "bibitem" to the next and cuts out the key in braces and the text behind it. For
// "\bibitem{a} X\bibitem{b} Y" the result is (3, "a") with " X" and (4, "b") with " Y"; the blank
// after the brace stays in the text. A text without the mark gives an empty map.
std::map<std::pair<int, wxString>, wxString> KR_ExportReport::CollectCitations(const wxString& p_sReferences) {
  std::map<std::pair<int, wxString>, wxString> l_mCitations;
  const wxString l_sMark = wxT("bibitem");
  // Raised before each use, so the first entry gets 3.
  int l_nNumber = 2;
  size_t l_nAt = p_sReferences.find(l_sMark);
  while (l_nAt != wxString::npos) {
    const size_t l_nNext = p_sReferences.find(l_sMark, l_nAt + 1);
    wxString l_sKey;
    size_t l_nTextFrom = wxString::npos;
    // The first brace of either kind decides, so an optional "[label]" between the mark and the
    // key is passed over.
    const size_t l_nOpen = p_sReferences.find_first_of(wxT("{}"), l_nAt);
    if (l_nOpen != wxString::npos && p_sReferences[l_nOpen] == wxT('{')) {
      const size_t l_nClose = p_sReferences.find(wxT('}'), l_nOpen + 1);
      if (l_nClose == wxString::npos) {
        // The key is never closed: everything after the brace becomes the key, and the entry gets
        // no text.
        l_sKey = p_sReferences.substr(l_nOpen + 1);
      } else {
        l_sKey = p_sReferences.substr(l_nOpen + 1, l_nClose - l_nOpen - 1);
        l_nTextFrom = l_nClose + 1;
      }
    } else if (l_nOpen != wxString::npos) {
      l_nTextFrom = l_nOpen + 1;  // a "}" before any "{": an empty key
    }
    wxString l_sText;
    if (l_nTextFrom != wxString::npos) {
      // Up to the backslash in front of the next entry's "bibitem".
      const size_t l_nTextTo = l_nNext == wxString::npos ? p_sReferences.length() : l_nNext - 1;
      // The positions are unsigned. When the next entry follows the closing brace directly there
      // is nothing to cut, and without this test the subtraction could wrap round to a huge
      // length.
      if (l_nTextTo > l_nTextFrom) l_sText = p_sReferences.substr(l_nTextFrom, l_nTextTo - l_nTextFrom);
    }
    ++l_nNumber;
    // The number leads the map key, so iteration follows the order of the text and a key that
    // occurs twice keeps both entries.
    l_mCitations.emplace(std::make_pair(l_nNumber, l_sKey), l_sText);
    l_nAt = l_nNext;
  }
  return l_mCitations;
}

bool KR_ExportReport::WriteBasics() {
  const wxString l_sFile = wxT("Basics.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  auto Put = [l_pcOut](const wxString& p_sText) { KR_ReportPut(l_pcOut, p_sText); };
  const KR_ReportChoices& l_rChoices = *m_pcChoices;
  Put(wxT("\\newpage\n"));
  Put(wxT("\\section{Basics}\n"));
  Put(wxT("This section contains basic information about the input net."));
  Put(wxT("\\subsection{General Informations}\n"));
  Put(wxT("\\vspace{5mm}\n"));
  Put(wxT("\\noindent\n{"));
  if (l_rChoices.GetGeneralInfo(0)) Put(wxT("\\textbf{File Name:} ") + m_sNetName + wxT("\\\\ \n"));
  // The path is shown, so it keeps its blanks.
  if (l_rChoices.GetGeneralInfo(1))
    Put(wxT("\\textbf{File Path:} ") + EditStringforLatex(m_cContext.m_sFileName, false) + wxT("\\\\ \n"));
  // The values of the "General" element are the net's own LaTeX.
  const wxString l_sAuthors = GeneralValue(m_pcGeneralMetadata, wxT("Authors"));
  // Authors, like the description, keywords and references below, needs both its choice and a
  // value, so no bare heading is printed. The creation timestamp depends on its choice alone.
  if (l_rChoices.GetGeneralInfo(2) && !l_sAuthors.empty()) Put(wxT("\\textbf{Authors:} ") + l_sAuthors + wxT("\\\\ \n"));
  if (l_rChoices.GetGeneralInfo(3))
    Put(wxT("\\textbf{Creation Timestamp:} ") + GeneralValue(m_pcGeneralMetadata, wxT("Created")) + wxT("\\\\ \n"));
  const wxString l_sDescription = GeneralValue(m_pcGeneralMetadata, wxT("Description"));
  if (l_rChoices.GetGeneralInfo(4) && !l_sDescription.empty())
    Put(wxT("\\textbf{Description:} ") + l_sDescription + wxT("\\\\ \n"));
  const wxString l_sKeywords = GeneralValue(m_pcGeneralMetadata, wxT("Keywords"));
  if (l_rChoices.GetGeneralInfo(5) && !l_sKeywords.empty()) Put(wxT("\\textbf{Keywords:} ") + l_sKeywords + wxT("\\\\ \n"));
  const wxString l_sReferences = GeneralValue(m_pcGeneralMetadata, wxT("References"));
  if (l_rChoices.GetGeneralInfo(6) && !l_sReferences.empty()) {
    for (const auto& l_rEntry : CollectCitations(l_sReferences)) m_mCitations.insert(l_rEntry);
    wxString l_sKeys;
    // The keys are read from the member map, not from the fresh result, so they come in number
    // order and include whatever the map already held.
    for (const auto& l_rEntry : m_mCitations) {
      if (!l_sKeys.empty()) l_sKeys << wxT(", ");
      l_sKeys << l_rEntry.first.second;
    }
    Put(wxT("\\textbf{References:} \\cite{ ") + l_sKeys + wxT("}\n"));
  }
  Put(wxT("}\n\n"));
  Put(wxT("\\subsection{Net Informations}\n"));
  Put(wxT("\\vspace{5mm}\n\n"));
  if (l_rChoices.GetNetInfo(0))
    Put(wxT("\\noindent{\\textbf{Net Class: } ") + m_cContext.m_sNetclassName + wxT("}  \\\\ \\\\ \n"));
  // The table needs the graph as well as the choice; without a graph it is left out and the
  // section is still completed.
  if (l_rChoices.GetNetInfo(1) && m_pcGraph) {
    Put(wxT("\\begin{tabular}{l c }\n\t"));
    Put(wxT("\\textbf{Element} & \\textbf{Count} \\\\ \n\t"));
    Put(wxT("\\hline\n\t"));
    for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
      KR_DS_Node* l_pcProto = l_pcClass->GetPrototype();
      // Node classes hidden from the element tree, or whose prototype is missing or has no ID
      // attribute, get no row. The null test has to precede the attribute test. Edge classes below
      // are listed without such a filter.
      if (!l_pcClass->GetShowInElementTree() || !l_pcProto || !l_pcProto->HasAttributeType(KR_ATTRIBUTE_ID)) continue;
      Put(wxString::Format(wxT("%s & %i \\\\ \n"), l_pcClass->GetDisplayName(), int(l_pcClass->GetElements()->size())));
    }
    for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
      Put(wxString::Format(wxT("%s & %i \\\\ \n"), l_pcClass->GetDisplayName(), int(l_pcClass->GetElements()->size())));
    Put(wxT("\\end{tabular}\n\n"));
  }
  return CloseSection(l_sFile, l_cSession);
}
