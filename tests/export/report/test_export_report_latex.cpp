// The report compiled by the real LaTeX programs: pdflatex and latexmk turn the main file, the
// title page and the basics section into a PDF whose text is read back, and escaped texts in
// text and in math print the characters they stand for.
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/checklst.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/rearrangectrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>
#include <string>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "ReportFixture.h"
#include "TestPaths.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportPdfRun.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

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
  ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sMain), l_cChoices))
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

// The overfull boxes of a LaTeX log wider than p_dPoints, each with the line that follows it
// (what the box holds). With a folder, only those in its files that hold tables: in the log,
// those after the opening of such a file and before the next file opened.
std::string OverfullBoxes(const std::string& p_sLogPath, double p_dPoints, const std::string& p_sTablesIn = "") {
  const std::string l_sLog = korvel_test::ReadFile(p_sLogPath);
  const std::regex l_cBox("Overfull \\\\[hv]box \\(([0-9.]+)pt too (wide|high)\\)[^\\n]*\\n[^\\n]*");
  std::string l_sBoxes;
  for (auto l_it = std::sregex_iterator(l_sLog.begin(), l_sLog.end(), l_cBox); l_it != std::sregex_iterator(); ++l_it) {
    if (std::stod((*l_it)[1]) <= p_dPoints) continue;
    if (!p_sTablesIn.empty()) {
      const size_t l_nOpen = l_sLog.rfind("(./", size_t(l_it->position()));
      const size_t l_nEnd = l_nOpen == std::string::npos ? l_nOpen : l_sLog.find(".tex", l_nOpen);
      if (l_nEnd == std::string::npos) continue;
      const std::string l_sFile = l_sLog.substr(l_nOpen + 3, l_nEnd + 4 - l_nOpen - 3);
      if (korvel_test::ReadFile(p_sTablesIn + "/" + l_sFile).find("\\begin{longtable}") == std::string::npos) continue;
      l_sBoxes += l_sFile + ": ";
    }
    l_sBoxes += l_it->str() + "\n";
  }
  return l_sBoxes;
}

// Whole reports through File/Export, compiled by pdflatex: every section of the fixture nets,
// the tables of their elements and declarations, and the hierarchy's figures.
class ReportLatexWhole : public ReportTest {
 protected:
  // The report with the pages' defaults and pdflatex, changed by the action; the main file.
  std::string Export(KR_MDI_Doc* p_pcDoc, const std::string& p_sName,
                     const std::function<void(KR_ExportReport*)>& p_fChoose = nullptr) {
    const std::string l_sFolder = m_cDir.file("whole report");
    if (!wxDirExists(wxString::FromUTF8(l_sFolder))) wxMkdir(wxString::FromUTF8(l_sFolder));
    const std::string l_sMain = l_sFolder + "/" + p_sName + ".tex";
    // The reports share their folder: the section files of the one before are replaced after
    // the export's question, which the user answers with Yes.
    korvel_test::SetDefaultDialogAnswer(wxID_YES);
    ExportReportThroughMenu(ViewOf(p_pcDoc), ReportRoutine(m_pcApp->GetExportManager(), p_pcDoc), l_sMain,
                            [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
                              p_pcReport->m_pcPdflatexRadio->SetValue(true);
                              if (p_fChoose) p_fChoose(p_pcReport);
                            });
    korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
    p_pcDoc->Modify(false);
    return l_sMain;
  }
  // The compiler's log holds no error, no table with too many cells and no anchor set twice.
  static void ExpectCleanLog(const std::string& p_sMain) {
    const std::string l_sStem = p_sMain.substr(0, p_sMain.size() - 4);
    const std::string l_sLogPath = l_sStem.substr(0, l_sStem.rfind('/')) + "/AUX" + l_sStem.substr(l_sStem.rfind('/')) + ".log";
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sLogPath))) << l_sLogPath;
    const std::string l_sLog = korvel_test::ReadFile(l_sLogPath);
    EXPECT_EQ("", Errors(l_sLogPath));
    for (const char* l_pchBad : {"Extra alignment tab", "destination with the same identifier", "multiply defined"})
      EXPECT_EQ(std::string::npos, l_sLog.find(l_pchBad)) << l_pchBad;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sStem + ".pdf")));
  }
  static size_t Words(const std::string& p_sText, const std::string& p_sWord) {
    const std::regex l_cWord("\\b" + p_sWord + "\\b");
    return size_t(std::distance(std::sregex_iterator(p_sText.begin(), p_sText.end(), l_cWord), std::sregex_iterator()));
  }
  static void Keep(const std::string& p_sPdf, const std::string& p_sText, const std::string& p_sMark, const std::string& p_sAs) {
    const char* l_pchKeep = std::getenv("KORVEL_KEEP_SCREENSHOTS");
    if (!l_pchKeep) return;
    // pdftotext separates pages by form feeds: the page of the mark, counted from 1.
    const size_t l_nAt = p_sText.find(p_sMark);
    if (l_nAt == std::string::npos) return;
    const int l_nPage = int(std::count(p_sText.begin(), p_sText.begin() + long(l_nAt), '\f')) + 1;
    const std::string l_sCommand = "pdftoppm -png -r 60 -f " + std::to_string(l_nPage) + " -l " + std::to_string(l_nPage) +
                                   " -singlefile '" + p_sPdf + "' '" + l_pchKeep + "/" + p_sAs + "'";
    EXPECT_EQ(0, std::system(l_sCommand.c_str()));
  }
};

TEST_F(ReportLatexWhole, AFixtureNetWithCommentAndImageCompilesEverySection) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  SetGeneral(l_pcDoc, {{wxT("References"), wxT("\\bibitem{net} The net's own paper.")}});
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Comment"), {{wxT("Comment"), wxT("Buffer of 50% & more_ideas")}}));
  // An image whose path has a blank and an underscore.
  const std::string l_sPicture = m_cDir.file("my pic_1.png");
  wxImage l_cImage(16, 16);
  l_cImage.SetRGB(wxRect(0, 0, 16, 16), 200, 40, 40);
  ASSERT_TRUE(l_cImage.SaveFile(wxString::FromUTF8(l_sPicture), wxBITMAP_TYPE_PNG));
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Image"), {{wxT("Filename"), wxString::FromUTF8(l_sPicture)}}));
  const std::string l_sMain = Export(l_pcDoc, "fixture", [](KR_ExportReport* p_pcReport) {
    // Every class with every item.
    for (unsigned l_n = 0; l_n < p_pcReport->m_pcGraphClassList->GetCount(); ++l_n) p_pcReport->m_pcGraphClassList->Check(l_n, true);
    for (auto& l_rList : p_pcReport->m_mGraphItemList)
      for (unsigned l_n = 0; l_n < l_rList.second->GetCount(); ++l_n) l_rList.second->Check(l_n, true);
  });
  ExpectCleanLog(l_sMain);
  const std::string l_sPdf = l_sMain.substr(0, l_sMain.size() - 4) + ".pdf";
  const std::string l_sText = PdfText(l_sPdf);
  for (const char* l_pchPiece : {"Places Table", "Transitions Table", "Arcs Table", "Comments Table", "Images Table",
                                 "Hierarchy Tree", "Hierarchy Figures", "Full-size Images", "own paper.",
                                 "Glossary", "Buffer of 50% & more"})
    EXPECT_NE(std::string::npos, l_sText.find(l_pchPiece)) << l_pchPiece;
  Keep(l_sPdf, l_sText, "Places Table", "report-places-table");
  Keep(l_sPdf, l_sText, "Hierarchy Tree", "report-hierarchy-tree");
}

TEST_F(ReportLatexWhole, EveryChosenNodeNameShowsOncePerTable) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sMain = Export(l_pcDoc, "names", [](KR_ExportReport* p_pcReport) {
    wxRearrangeList* l_pcSections = p_pcReport->m_pcSectionOrderCtrl->GetList();
    for (unsigned l_n = 0; l_n < l_pcSections->GetCount(); ++l_n) l_pcSections->Check(l_n, l_n == 1);
    wxRearrangeList* l_pcClasses = p_pcReport->m_pcGraphClassList;
    for (unsigned l_n = 0; l_n < l_pcClasses->GetCount(); ++l_n)
      l_pcClasses->Check(l_n, p_pcReport->m_asGraphClassNames[l_n] == wxT("Place") ||
                                  p_pcReport->m_asGraphClassNames[l_n] == wxT("Transition"));
  });
  ExpectCleanLog(l_sMain);
  const std::string l_sText = PdfText(l_sMain.substr(0, l_sMain.size() - 4) + ".pdf");
  for (const char* l_pchName : {"ready", "made", "buffer", "free", "holding", "eaten", "produce", "deliver", "take", "done"})
    EXPECT_EQ(1u, Words(l_sText, l_pchName)) << l_pchName << "\n" << l_sText;
}

TEST_F(ReportLatexWhole, AColouredNetWithAllSixDeclarationClassesCompiles) {
  KR_MDI_Doc* l_pcDoc = OpenNet("shared_printers.colpn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  ASSERT_TRUE(korvel_test::FillDeclarations(l_pcGraph, wxT("colorset: Jobs | int | 1-3\n"
                                                           "compound: Pairs | product | Jobs,Jobs\n"
                                                           "variable: jj | Jobs\n"
                                                           "constant: Limit | int | 4\n"
                                                           "function: bool | isSmall | Jobs a | a<Limit")));
  KR_DS_Metadataclass* l_pcAliases = l_pcGraph->GetMetadataclass(wxT("Alias Colorset Class"));
  ASSERT_TRUE(l_pcAliases && !l_pcAliases->GetElements()->empty());
  auto* l_pcAlias = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAliases->GetElements()->front()->GetAttribute(wxT("AliasColorsetList")));
  ASSERT_NE(nullptr, l_pcAlias);
  const unsigned l_nRow = l_pcAlias->AppendEmptyRow();
  l_pcAlias->SetCell(l_nRow, 0u, wxT("Tasks"));
  l_pcAlias->SetCell(l_nRow, 1u, wxT("Jobs"));
  const std::string l_sMain = Export(l_pcDoc, "coloured");
  ExpectCleanLog(l_sMain);
  // The cells are set in math, whose letters pdftotext gives back with blanks between some of
  // them: the text is compared without blanks.
  std::string l_sText = PdfText(l_sMain.substr(0, l_sMain.size() - 4) + ".pdf");
  l_sText.erase(std::remove_if(l_sText.begin(), l_sText.end(), [](char c) { return c == ' ' || c == '\n'; }),
                l_sText.end());
  for (const char* l_pchPiece : {"SimpleColorSetsTable", "CompoundColorSets", "AliasColorSetsTable", "ConstantsTable",
                                 "FunctionsTable", "VariablesTable", "Jobs", "Pairs", "jj", "Limit", "isSmall", "Tasks"})
    EXPECT_NE(std::string::npos, l_sText.find(l_pchPiece)) << l_pchPiece;
}

// The column headings of every table in the report's files: per caption, the words of each
// heading as the PDF's text gives them (commands dropped, escaped characters as printed).
std::vector<std::pair<std::string, std::vector<std::string>>> TableHeadings(const std::string& p_sFolder) {
  std::vector<std::pair<std::string, std::vector<std::string>>> l_vTables;
  wxArrayString l_asFiles;
  wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles, wxT("*.tex"), wxDIR_FILES);
  const std::regex l_cCaption("\\\\caption\\{([^}]*)\\}");
  const std::regex l_cCommand("\\\\[A-Za-z]+(\\{\\})?|[{}$]");
  for (const wxString& l_sFile : l_asFiles) {
    const std::string l_sText = korvel_test::ReadFile(l_sFile.utf8_string());
    for (auto l_it = std::sregex_iterator(l_sText.begin(), l_sText.end(), l_cCaption); l_it != std::sregex_iterator();
         ++l_it) {
      const size_t l_nHead = l_sText.find("\\endhead", size_t(l_it->position()));
      if (l_nHead == std::string::npos) continue;
      const size_t l_nLine = l_sText.rfind('\n', l_nHead) + 1;
      std::string l_sHead = l_sText.substr(l_nLine, l_nHead - l_nLine);
      l_sHead = l_sHead.substr(0, l_sHead.find("\\\\ \\hline"));
      for (const char* l_pchLayout : {"\\hspace{0pt}", "\\hyphenpenalty=10000", "\\exhyphenpenalty=10000"})
        for (size_t l_nAt; (l_nAt = l_sHead.find(l_pchLayout)) != std::string::npos;)
          l_sHead.erase(l_nAt, std::string(l_pchLayout).size());
      for (const auto& l_rEscape : std::vector<std::pair<std::string, std::string>>{
               {"\\_", " "}, {"\\&", "&"}, {"\\%", "%"}, {"\\#", "#"}, {" & ", " "}, {";", " "}})
        for (size_t l_nAt = 0; (l_nAt = l_sHead.find(l_rEscape.first, l_nAt)) != std::string::npos;
             l_nAt += l_rEscape.second.size())
          l_sHead.replace(l_nAt, l_rEscape.first.size(), l_rEscape.second);
      l_sHead = std::regex_replace(l_sHead, l_cCommand, " ");
      std::istringstream l_cWords(l_sHead);
      std::vector<std::string> l_vWords;
      for (std::string l_sWord; l_cWords >> l_sWord;) l_vWords.push_back(l_sWord);
      l_vTables.emplace_back((*l_it)[1], l_vWords);
    }
  }
  return l_vTables;
}

// The report of every example, every class with every item chosen: each table fits the text
// width (in parts where its columns do not fit side by side), so the compiler's log finds no
// line of a table too wide and the PDF's text holds every column heading after the table's
// caption.
TEST_F(ReportLatexWhole, EveryTableOfTheExamplesFitsThePage) {
  size_t l_nTables = 0;
  ASSERT_TRUE(Start({}));
  korvel_test::TakeShownDialogs();
  for (const std::string& l_sExample : Examples()) {
    SCOPED_TRACE(l_sExample);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(CopyExample(l_sExample)), wxDOC_SILENT));
    Settle();
    korvel_test::TakeShownDialogs();
    ASSERT_TRUE(l_pcDoc && l_pcDoc->GetGraph());
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    if (!ReportRoutine(m_pcApp->GetExportManager(), l_pcDoc)) {
      l_pcDoc->DeleteAllViews();
      continue;
    }
    const std::string l_sStem = l_sExample.substr(0, l_sExample.find('.')) + "_" + l_sExample.substr(l_sExample.find('.') + 1);
    const std::string l_sMain = Export(l_pcDoc, l_sStem, [](KR_ExportReport* p_pcReport) {
      for (unsigned l_n = 0; l_n < p_pcReport->m_pcGraphClassList->GetCount(); ++l_n) p_pcReport->m_pcGraphClassList->Check(l_n, true);
      for (auto& l_rList : p_pcReport->m_mGraphItemList)
        for (unsigned l_n = 0; l_n < l_rList.second->GetCount(); ++l_n) l_rList.second->Check(l_n, true);
    });
    ExpectCleanLog(l_sMain);
    // No word of a table runs beyond its cell: the compiler finds no line of a table too wide.
    {
      const std::string l_sStem = l_sMain.substr(0, l_sMain.size() - 4);
      const std::string l_sFolder = l_sStem.substr(0, l_sStem.rfind('/'));
      EXPECT_EQ("", OverfullBoxes(l_sFolder + "/AUX" + l_sStem.substr(l_sStem.rfind('/')) + ".log", 1.0, l_sFolder));
    }
    const std::string l_sText = PdfText(l_sMain.substr(0, l_sMain.size() - 4) + ".pdf");
    if (l_sExample == "pump_station.krft")
      Keep(l_sMain.substr(0, l_sMain.size() - 4) + ".pdf", l_sText, "Basic Events Table", "report-fault-tree-parts");
    const std::regex l_cNextCaption("Table [0-9]+:");
    // The tables stand in the section files, which the report keeps in its own folder.
    for (const auto& l_rTable : TableHeadings(l_sMain.substr(0, l_sMain.size() - 4) + "-files")) {
      const size_t l_nAt = l_sText.find(l_rTable.first);
      ASSERT_NE(std::string::npos, l_nAt) << l_rTable.first << "\n" << l_sText;
      std::smatch l_cNext;
      const std::string l_sRest = l_sText.substr(l_nAt + l_rTable.first.size());
      const std::string l_sTable = std::regex_search(l_sRest, l_cNext, l_cNextCaption) ? l_sRest.substr(0, size_t(l_cNext.position())) : l_sRest;
      for (const std::string& l_sWord : l_rTable.second)
        EXPECT_NE(std::string::npos, l_sTable.find(l_sWord)) << l_rTable.first << ": " << l_sWord << "\n" << l_sTable;
      ++l_nTables;
    }
    for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
    l_pcDoc->DeleteAllViews();
    korvel_test::TakeShownDialogs();
    // The next report is written into an empty folder; a failed one is kept to be looked at.
    if (HasFailure()) break;
    wxFileName::Rmdir(wxString::FromUTF8(l_sMain.substr(0, l_sMain.rfind('/'))), wxPATH_RMDIR_RECURSIVE);
  }
  EXPECT_LT(20u, l_nTables);
}

// The print shop's report with every item of every class: the places table reads each coloured
// place's tokens as the net holds them (queue 3 of two colours, free one of each of its two
// colours), each heading of the marking sets stands in a cell of its own, and nothing runs
// beyond its cell.
TEST_F(ReportLatexWhole, AColouredPlaceShowsItsTokensAndEveryHeadingItsOwnCell) {
  KR_MDI_Doc* l_pcDoc = OpenNet("print_shop.colspn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sMain = Export(l_pcDoc, "print_shop", [](KR_ExportReport* p_pcReport) {
    for (unsigned l_n = 0; l_n < p_pcReport->m_pcGraphClassList->GetCount(); ++l_n) p_pcReport->m_pcGraphClassList->Check(l_n, true);
    for (auto& l_rList : p_pcReport->m_mGraphItemList)
      for (unsigned l_n = 0; l_n < l_rList.second->GetCount(); ++l_n) l_rList.second->Check(l_n, true);
  });
  ExpectCleanLog(l_sMain);
  const std::string l_sStem = l_sMain.substr(0, l_sMain.size() - 4);
  // Nothing runs beyond its cell by more than a few points.
  const std::string l_sLog = l_sStem.substr(0, l_sStem.rfind('/')) + "/AUX" + l_sStem.substr(l_sStem.rfind('/')) + ".log";
  EXPECT_EQ("", OverfullBoxes(l_sLog, 3.0));
  const std::string l_sText = PdfText(l_sStem + ".pdf");
  Keep(l_sStem + ".pdf", l_sText, "Places Table", "print_shop_places");
  const size_t l_nAt = l_sText.find("Places Table");
  ASSERT_NE(std::string::npos, l_nAt) << l_sText;
  const std::string l_sTable = l_sText.substr(l_nAt, l_sText.find("Table", l_nAt + 12) - l_nAt);
  // A row of the places table: the place's name, its ID, then its marking.
  for (const auto& l_rPlace : std::vector<std::pair<std::string, std::string>>{{"queue", "3"}, {"free", "2"}}) {
    const std::regex l_cRow("\\n\\s*" + l_rPlace.first + "\\s+[0-9]+\\s+([0-9]+)\\b");
    std::smatch l_cMatch;
    ASSERT_TRUE(std::regex_search(l_sTable, l_cMatch, l_cRow)) << l_rPlace.first << "\n" << l_sTable;
    EXPECT_EQ(l_rPlace.second, l_cMatch[1].str()) << l_rPlace.first << "\n" << l_sTable;
  }
  // Every label of the marking sets heads its own column (the last of its table's part is
  // followed by the head's end).
  const std::string l_sPlaces = korvel_test::ReadFile(l_sStem + "-files/Places.tex");
  for (const char* l_pchHead : {"MAIN: COLOR(S)", "MAIN: MARKING", "SPARE: COLOR(S)", "SPARE: MARKING"}) {
    const std::string l_sTitle = std::string("\\hspace{0pt}") + l_pchHead;
    EXPECT_TRUE(l_sPlaces.find(l_sTitle + " &") != std::string::npos ||
                l_sPlaces.find(l_sTitle + " \\\\ \\hline \\hline \\endhead") != std::string::npos)
        << l_pchHead << "\n" << l_sPlaces;
  }
}

}  // namespace

// Contest models imported through File/Import: the report of a plain and of a coloured one
// compiles, and every place's name reaches the PDF.
TEST_F(ReportLatexWhole, ImportedContestModelsCompile) {
  ASSERT_TRUE(Start({}));
  korvel_test::TakeShownDialogs();
  for (const auto& l_rModel : std::vector<std::pair<std::string, std::string>>{
           {"Referendum-0010-PT.pnml", "Import ANDL"}, {"Philosophers-000005-COL.pnml", "Import CANDL"}}) {
    SCOPED_TRACE(l_rModel.first);
    const std::string l_sFile = korvel_test::TestDataFile("pnml/" + l_rModel.first);
    // A copy in the test's folder, which the file selector lists at once.
    const std::string l_sCopy = m_cDir.file(l_rModel.first);
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(l_sFile), wxString::FromUTF8(l_sCopy)));
    const std::vector<KR_MDI_Doc*> l_vBefore = Docs();
    korvel_test::PushMultiChoiceAnswer({l_rModel.second});
    korvel_test::PushFileAnswer(l_sCopy);
    // The File menu of the frame the user works in: the active net window's, else the main frame's.
    wxFrame* l_pcFrame = m_pcApp->GetMainframe()->GetActiveChild();
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame ? l_pcFrame : m_pcApp->GetMainframe(), KR_ID_IMPORT));
    korvel_test::TakeShownDialogs();
    const std::vector<KR_MDI_Doc*> l_vAfter = Docs();
    KR_MDI_Doc* l_pcDoc = nullptr;
    for (KR_MDI_Doc* l_pcOne : l_vAfter)
      if (std::find(l_vBefore.begin(), l_vBefore.end(), l_pcOne) == l_vBefore.end()) l_pcDoc = l_pcOne;
    ASSERT_NE(nullptr, l_pcDoc) << "not imported";
    const std::string l_sStem = l_rModel.first.substr(0, l_rModel.first.find('-'));
    const std::string l_sMain = Export(l_pcDoc, l_sStem, [](KR_ExportReport* p_pcReport) {
      for (unsigned l_n = 0; l_n < p_pcReport->m_pcGraphClassList->GetCount(); ++l_n) p_pcReport->m_pcGraphClassList->Check(l_n, true);
      for (auto& l_rList : p_pcReport->m_mGraphItemList)
        for (unsigned l_n = 0; l_n < l_rList.second->GetCount(); ++l_n) l_rList.second->Check(l_n, true);
    });
    ExpectCleanLog(l_sMain);
    // Names are compared without the blanks and line breaks the table cells put into them.
    std::string l_sText = PdfText(l_sMain.substr(0, l_sMain.size() - 4) + ".pdf");
    l_sText.erase(std::remove_if(l_sText.begin(), l_sText.end(), [](char c) { return c == ' ' || c == '\n'; }), l_sText.end());
    KR_DS_Nodeclass* l_pcPlaces = l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"));
    ASSERT_NE(nullptr, l_pcPlaces);
    ASSERT_FALSE(l_pcPlaces->GetElements()->empty());
    for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
      const std::string l_sName = l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
      EXPECT_NE(std::string::npos, l_sText.find(l_sName)) << l_sName;
    }
  }
}
