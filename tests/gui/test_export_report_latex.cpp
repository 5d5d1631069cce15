// The report compiled by the real LaTeX programs: pdflatex and latexmk turn the main file, the
// title page and the basics section into a PDF whose text is read back, and escaped texts in
// text and in math print the characters they stand for.
#include <wx/filefn.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ReportFixture.h"
#include "TestPaths.h"
#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportPdfRun.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// The text of the PDF as pdftotext reads it. (Run through the C library: the toolkit's own
// process runner would leave its child handler behind the test's application object.)
std::string PdfText(const std::string& p_sPdf) {
  std::string l_s;
  FILE* l_pcPipe = ::popen(("pdftotext -layout '" + p_sPdf + "' -").c_str(), "r");
  if (!l_pcPipe) return l_s;
  char l_ach[4096];
  size_t l_n;
  while ((l_n = std::fread(l_ach, 1, sizeof l_ach, l_pcPipe)) > 0) l_s.append(l_ach, l_n);
  ::pclose(l_pcPipe);
  return l_s;
}

// The lines of a LaTeX log that report errors.
std::string Errors(const std::string& p_sLog) {
  std::string l_sErrors;
  size_t l_nAt = 0;
  const std::string l_sLog = wxFileExists(wxString::FromUTF8(p_sLog)) ? korvel_test::ReadFile(p_sLog) : "";
  while ((l_nAt = l_sLog.find("\n!", l_nAt)) != std::string::npos) {
    l_sErrors += l_sLog.substr(l_nAt + 1, l_sLog.find('\n', l_nAt + 1) - l_nAt - 1) + "\n";
    ++l_nAt;
  }
  return l_sErrors;
}

class ReportLatex : public ReportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReportLatex, TheTitlePageAndBasicsCompileIntoAPdf) {
  const bool l_bLatexmk = GetParam();
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  SetGeneral(l_pcDoc, {{wxT("Authors"), wxT("Ann Author")},
                       {wxT("Keywords"), wxT("buffer, refinement")},
                       {wxT("References"), wxT("\\bibitem{a} A first book.\n\\bibitem{b} A second paper.")}});
  const std::string l_sFolder = m_cDir.file("report dir");
  ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
  KR_ReportChoiceValues l_cChoices;
  l_cChoices.m_bLatexmk = l_bLatexmk;
  l_cChoices.m_sCompilerPath = KR_ReportPdfRun::DefaultCompiler(l_bLatexmk);
  l_cChoices.m_sHeader = wxT("Head: a_b & 50% ~ ^ \\ {x}");
  l_cChoices.m_sFooter = wxT("Ann Author");
  l_cChoices.m_vGeneralInfo = {true, true, true, true, true, true, true};
  KR_ExportReport l_cReport;
  const std::string l_sMain = l_sFolder + "/refined report.tex";
  ASSERT_TRUE(l_cReport.WriteWith(l_pcDoc, wxString::FromUTF8(l_sMain), l_cChoices))
      << l_cReport.GetLastError().utf8_string();
  const auto& l_mCitations = l_cReport.GetCitations();
  ASSERT_EQ(2u, l_mCitations.size());
  EXPECT_EQ(3, l_mCitations.begin()->first.first);
  EXPECT_EQ(4, l_mCitations.rbegin()->first.first);
  EXPECT_EQ("", Errors(l_sFolder + "/AUX/refined report.log"));
  const std::string l_sPdf = l_sFolder + "/refined report.pdf";
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sPdf)));
  const std::string l_sText = PdfText(l_sPdf);
  // The PDF's text gives the underscore, drawn as a rule, back as a blank, and the circumflex and
  // tilde as their spacing accents.
  for (const char* l_pchExpected : {"refined consumer", "Basics", "General Informations", "Net Informations",
                                    "Ann Author", "buffer, refinement", "Petri Net",
                                    "Head: a b & 50% \xCB\x9C \xCB\x86 \\ {x}"})
    EXPECT_NE(std::string::npos, l_sText.find(l_pchExpected)) << l_pchExpected << "\n" << l_sText;
  // Page 1 as a picture, kept where the caller asks for it.
  if (const char* l_pchKeep = std::getenv("KORVEL_KEEP_SCREENSHOTS")) {
    const std::string l_sCommand = "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + l_sPdf + "' '" + l_pchKeep +
                                   (l_bLatexmk ? "/report-latexmk-page1'" : "/report-pdflatex-page1'");
    EXPECT_EQ(0, std::system(l_sCommand.c_str()));
  }
}

INSTANTIATE_TEST_SUITE_P(Compilers, ReportLatex, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p_rInfo) {
                           return std::string(p_rInfo.param ? "Latexmk" : "Pdflatex");
                         });

TEST(ReportLatexEscapes, TextAndMathFormsPrintTheCharactersTheyStandFor) {
  korvel_test::TempDir l_cDir;
  const wxString l_sSpecials = wxT("a\\b{c}#d$e%f&g_h^i~j|k<l>m");
  const std::string l_sDoc = "\\documentclass{article}\n\\usepackage[strings]{underscore}\n\\begin{document}\n"
                             "TEXT:" + KR_ExportReport::EditStringforLatex(l_sSpecials, false).utf8_string() +
                             "\n\n$" + KR_ExportReport::EditStringforLatexMath(l_sSpecials, false).utf8_string() +
                             "$\n\\end{document}\n";
  korvel_test::WriteFile(l_cDir.file("esc.tex"), l_sDoc);
  KR_ReportPdfRun l_cRun;
  ASSERT_TRUE(l_cRun.Run(wxString::FromUTF8(l_cDir.file("")), wxString::FromUTF8(l_cDir.file("esc.tex")),
                         KR_ReportPdfRun::DefaultCompiler(false), false))
      << l_cRun.GetError().utf8_string();
  EXPECT_EQ("", Errors(l_cDir.file("AUX/esc.log")));
  const std::string l_sText = PdfText(l_cDir.file("esc.pdf"));
  // The default fonts draw the underscore as a rule and the circumflex and tilde as their
  // spacing accents, which is how the PDF's text gives them back.
  for (const char* l_pchPiece : {"TEXT:a\\b{c}#d$e%f&g", "h\xCB\x86i\xCB\x9Cj|k<l>m", "\na\\b{c}#d$e%f", "|k < l > m"})
    EXPECT_NE(std::string::npos, l_sText.find(l_pchPiece)) << l_pchPiece << "\n" << l_sText;
}

}  // namespace
