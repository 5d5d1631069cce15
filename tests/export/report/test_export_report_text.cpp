// The report's text helpers and the main file and basics section it writes, read back from a
// temporary folder: escaping in text and in math, labels, the citations of a "References"
// text, the main file for a table of choices, the basics lines, and the failures.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>
#include <vector>

#include "ReportFixture.h"
#include "export/report/KR_ExportReport.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// Expected texts in this program are UTF-8 literals, so each wxString is turned into UTF-8 bytes
// before it is compared or printed by a failed check.
std::string U8(const wxString& p_s) { return p_s.utf8_string(); }

// One input with its two expected forms. The blank flag goes to both functions, so a case shows
// text and math under the same setting.
struct EscapeCase {
  const char* m_pchIn;
  bool m_bRemoveBlanks;
  const char* m_pchText;
  const char* m_pchMath;
};

// The two forms part only at the backslash, tilde, caret and at <, | and >. Math uses \backslash,
// wraps the tilde and caret commands in \mbox, and leaves the three relation signs bare, while
// text needs a command for each of them. Tabs and line breaks come through unchanged when blanks
// are kept.
TEST(ReportText, EditStringforLatexEscapesForTextAndForMath) {
  const std::vector<EscapeCase> l_vCases = {
      {"a&&b", false, "a\\&\\&b", "a\\&\\&b"},
      {"net 1_2", true, "net1\\_2", "net1\\_2"},
      // Shown texts keep their blanks.
      {"net 1_2", false, "net 1\\_2", "net 1\\_2"},
      {"a\\b", false, "a\\textbackslash{}b", "a\\backslash{}b"},
      {"a~b^c", false, "a\\textasciitilde{}b\\textasciicircum{}c", "a\\mbox{\\textasciitilde}b\\mbox{\\textasciicircum}c"},
      {"{x}%$#", false, "\\{x\\}\\%\\$\\#", "\\{x\\}\\%\\$\\#"},
      {"<|>", false, "\\textless{}\\textbar{}\\textgreater{}", "<|>"},
      // The replacement of one character is not taken apart by the next rule.
      {"\\{", false, "\\textbackslash{}\\{", "\\backslash{}\\{"},
      {"tab\there\nnext", false, "tab\there\nnext", "tab\there\nnext"},
      {"  a b  ", true, "ab", "ab"},
      {"\xCE\xB1-\xCE\xA9", false, "\\ensuremath{\\alpha}-\\ensuremath{\\Omega}", "\\ensuremath{\\alpha}-\\ensuremath{\\Omega}"},
  };
  for (const EscapeCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchIn);
    const wxString l_sIn = wxString::FromUTF8(l_rCase.m_pchIn);
    // The left side is a plain char pointer and the right side a std::string, so the check
    // compares contents and not addresses.
    EXPECT_EQ(l_rCase.m_pchText, U8(KR_ExportReport::EditStringforLatex(l_sIn, l_rCase.m_bRemoveBlanks)));
    EXPECT_EQ(l_rCase.m_pchMath, U8(KR_ExportReport::EditStringforLatexMath(l_sIn, l_rCase.m_bRemoveBlanks)));
  }
}

// Each character that is not a plain letter or digit becomes one colon, and runs are not merged:
// in "P1 (x)" the blank and the opening bracket give "::" and the closing bracket gives the last
// ":". The two UTF-8 bytes of the a-umlaut give one colon, so characters are counted and not
// bytes. That literal is split in two because a hex escape would otherwise swallow the "b9" as
// further hex digits.
TEST(ReportText, EditStringforCrossRefKeepsLettersAndDigitsOnly) {
  const std::vector<std::pair<const char*, const char*>> l_vCases = {
      {"P1 (x)", "P1::x:"}, {"P_1", "P:1"}, {"Top Level", "Top:Level"}, {"", ""}, {"\xC3\xA4" "b9", ":b9"}};
  for (const auto& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.first);
    EXPECT_EQ(l_rCase.second, U8(KR_ExportReport::EditStringforCrossRef(wxString::FromUTF8(l_rCase.first))));
  }
}

struct CitationCase {
  const char* m_pchReferences;
  std::vector<std::pair<std::string, std::string>> m_vEntries;  // key, text; numbered from 3
};

// An entry's text runs from behind the closing brace up to the next \bibitem or the end, with its
// leading blank and line break kept. An empty key is still an entry. A brace that is never closed
// makes the whole rest the key and leaves the text empty, and a text without \bibitem gives no
// entries.
TEST(ReportText, CollectCitationsNumbersTheEntriesFromThree) {
  const std::vector<CitationCase> l_vCases = {
      {"\\bibitem{a} First, 2001.\n\\bibitem{b} Second.", {{"a", " First, 2001.\n"}, {"b", " Second."}}},
      {"\\bibitem{} Anonymous.", {{"", " Anonymous."}}},
      {"No entries at all.", {}},
      {"\\bibitem{open", {{"open", ""}}},
      {"\\bibitem{x}", {{"x", ""}}},
  };
  for (const CitationCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchReferences);
    const auto l_mCitations = KR_ExportReport::CollectCitations(wxString::FromUTF8(l_rCase.m_pchReferences));
    std::vector<std::pair<std::string, std::string>> l_vGot;
    // The numbers must come in the order of the loop and without gaps: the first case with entries
    // a and b has to yield 3 and then 4.
    int l_nExpected = 3;
    for (const auto& l_rEntry : l_mCitations) {
      EXPECT_EQ(l_nExpected++, l_rEntry.first.first);
      l_vGot.emplace_back(U8(l_rEntry.first.second), U8(l_rEntry.second));
    }
    // The loop checks only entries that exist. Comparing the whole lists is what catches a missing
    // or surplus entry, and it is the sole check when no entry is expected.
    EXPECT_EQ(l_rCase.m_vEntries, l_vGot);
  }
}

class ReportWriting : public ReportTest {
 protected:
  // The name given to the net holds a blank and an underscore, so each place that shows it reveals
  // whether blanks are kept and the underscore is escaped. The result is null when the net could
  // not be opened, so a test has to check it before use.
  KR_MDI_Doc* Open() {
    KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn", "my net_1.pn");
    if (l_pcDoc) SetGeneral(l_pcDoc, {{wxT("Authors"), wxT("Ann \\& Bo")}, {wxT("Created"), wxT("2026-01-02")}});
    return l_pcDoc;
  }
  // Begins with the default choices, so the tests also pin those defaults wherever they change
  // nothing. PDF generation is off because the checks read the written .tex files. Header and
  // footer hold "&" and "~" so that the main file must show them escaped.
  KR_ReportChoiceValues Choices() {
    KR_ReportChoiceValues l_c;
    l_c.m_bGeneratePdf = false;
    l_c.m_sHeader = wxT("Head & more");
    l_c.m_sFooter = wxT("Foot ~ 1");
    return l_c;
  }
  std::string m_sMain;
};

// A case changes the choices through a function and lists the parts of the main file that depend
// on them. The fixed parts are added in the test itself.
struct MainCase {
  const char* m_pchName;
  // A plain function pointer is enough because the lambdas in the table capture nothing; they edit
  // the choices they are handed.
  void (*m_pfChange)(KR_ReportChoiceValues&);
  const char* m_pchFooterDate;  // the \lfoot line, or ""
  // Null means that the header line must carry the escaped name of the net. It cannot stand in the
  // table as a literal because it is read from the open document.
  const char* m_pchHeader;
  const char* m_pchFooter;       // the \cfoot line, or ""
  const char* m_pchPageNumbers;  // the page number lines, or ""
  const char* m_pchSections;     // the sections' input lines
};

const char* const kPageNumbers = "\\pagenumbering{arabic}\n\\rfoot{Page \\thepage \\hspace{1pt} of \\pageref*{LastPage} }\n\n";
// Every section in the default order, then the references and the glossary, which always follow.
const char* const kAllSections = "\\input{./Basics.tex}\n\\input{./GraphElements.tex}\n\\input{./Declarations.tex}\n"
                                 "\\input{./Hierarchy.tex}\n\\input{./References.tex}\n\\input{./Glossary.tex}\n";

// The input lines of a text as they name the files of the report's own folder.
std::string InFolder(std::string p_sText, const std::string& p_sFolder) {
  // The mark ends right behind "./", which is where the folder name has to go: with the folder
  // "main0-files", "\input{./Basics.tex}" becomes "\input{./main0-files/Basics.tex}".
  const std::string l_sMark = "\\input{./";
  // The search goes on one character behind the mark just handled, so that mark is not found again
  // and the loop ends after the last input line.
  for (size_t l_nAt = p_sText.find(l_sMark); l_nAt != std::string::npos; l_nAt = p_sText.find(l_sMark, l_nAt + 1))
    p_sText.insert(l_nAt + l_sMark.size(), p_sFolder + "/");
  return p_sText;
}

// Compares the complete body of the main file for each case, so a line that is added, dropped or
// moved fails as well as a changed one.
TEST_F(ReportWriting, TheMainFileFollowsTheChoices) {
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sName = U8(KR_ExportReport::EditStringforLatex(l_pcDoc->GetUserReadableName(), false));
  // The five layout flags stand, in order, for page numbers, date, time, own header text and
  // footer. With the header flag off the net's name takes its place, but with the flag on and an
  // empty text the line stays as "\lhead{  }", with the two blanks that surround the text. Without
  // the footer flag the \cfoot line is left out altogether.
  const std::vector<MainCase> l_vCases = {
      {"defaults", [](KR_ReportChoiceValues&) {}, "\\lfoot{\\today \\hspace{1pt} \\currenttime}\n",
       "\\lhead{ Head \\& more }\n", "\\cfoot{ Foot \\textasciitilde{} 1 }\n", kPageNumbers, kAllSections},
      {"only the date, no page numbers", [](KR_ReportChoiceValues& p_r) { p_r.m_vLayout = {false, true, false, true, true}; },
       "\\lfoot{\\today}\n", "\\lhead{ Head \\& more }\n", "\\cfoot{ Foot \\textasciitilde{} 1 }\n", "",
       kAllSections},
      {"only the time, no header", [](KR_ReportChoiceValues& p_r) { p_r.m_vLayout = {true, false, true, false, true}; },
       "\\lfoot{\\currenttime}\n", nullptr, "\\cfoot{ Foot \\textasciitilde{} 1 }\n", kPageNumbers,
       kAllSections},
      {"neither, empty header, no footer",
       [](KR_ReportChoiceValues& p_r) {
         p_r.m_vLayout = {true, false, false, true, false};
         p_r.m_sHeader.clear();
       },
       "", "\\lhead{  }\n", "", kPageNumbers, kAllSections},
      {"no section", [](KR_ReportChoiceValues& p_r) { p_r.m_vSections.clear(); }, "\\lfoot{\\today \\hspace{1pt} \\currenttime}\n",
       "\\lhead{ Head \\& more }\n", "\\cfoot{ Foot \\textasciitilde{} 1 }\n", kPageNumbers,
       "\\input{./References.tex}\n\\input{./Glossary.tex}\n"},
      {"hierarchy above basics", [](KR_ReportChoiceValues& p_r) { p_r.m_vSections = {3, 0}; },
       "\\lfoot{\\today \\hspace{1pt} \\currenttime}\n", "\\lhead{ Head \\& more }\n",
       "\\cfoot{ Foot \\textasciitilde{} 1 }\n", kPageNumbers,
       "\\input{./Hierarchy.tex}\n\\input{./Basics.tex}\n\\input{./References.tex}\n\\input{./Glossary.tex}\n"},
  };
  int l_nRun = 0;
  for (const MainCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_ExportReport l_cReport;
    // Each case begins with a fresh set of choices, so no change leaks into the next one. The
    // section list gives both the selection and the order: {3, 0} writes Hierarchy before Basics,
    // and an empty list still leaves the references and the glossary.
    KR_ReportChoiceValues l_cChoices = Choices();
    l_rCase.m_pfChange(l_cChoices);
    // Every case gets a stem of its own, main0, main1 and so on, and with it its own "-files"
    // folder. Files of an earlier case therefore cannot stand in for ones that a later case failed
    // to write.
    const std::string l_sStem = "main" + std::to_string(l_nRun++);
    const std::string l_sMain = m_cDir.file(l_sStem + ".tex");
    ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sMain), l_cChoices)) << U8(l_cReport.GetLastError());
    const std::string l_sHeader = l_rCase.m_pchHeader ? l_rCase.m_pchHeader : "\\lhead{ " + l_sName + " }\n";
    // The order matters to LaTeX: page anchors stay off for the title page and the contents,
    // because \pagenumbering starts again at page 1 and the same anchor names would occur twice.
    // They are switched on again just before the numbered pages. The folder name is put into the
    // whole text, since the title page is an input line too.
    EXPECT_EQ(InFolder(std::string("\\hypersetup{pageanchor=false}\n\\input{./TitlePage.tex}\n\\pagestyle{fancy}\n\\fancyhf{}\n\\rhead{Korvel2\\LaTeX}\n") +
                  l_rCase.m_pchFooterDate + l_sHeader + l_rCase.m_pchFooter + "\n\\newpage\n\\tableofcontents\n\n" +
                  "\\clearpage\n\\hypersetup{pageanchor=true}\n" + l_rCase.m_pchPageNumbers + l_rCase.m_pchSections + "\n\\end{document}\n\n",
                       l_sStem + "-files"),
              Body(l_sMain));
  }
}

// The preamble as a whole, and the choices that change it.
TEST_F(ReportWriting, ThePreambleCarriesPaperOrientationAndFontFamily) {
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(nullptr, l_pcDoc);
  KR_ExportReport l_cReport;
  KR_ReportChoiceValues l_cChoices = Choices();
  const std::string l_sMain = m_cDir.file("preamble.tex");
  ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sMain), l_cChoices));
  // The preamble is everything before the document begins. If that mark were missing, the whole
  // file would be taken and the comparison would fail.
  const std::string l_sPreamble = Read(l_sMain).substr(0, Read(l_sMain).find("\\begin{document}"));
  // This is the text for the default paper, orientation and font family, as Choices() sets none of
  // them: a4paper, no landscape option and \rmdefault. No line break follows the font family line,
  // so the next \newcommand stands directly behind it.
  EXPECT_EQ(
      "\\documentclass[pdftex,12pt]{article}\n\n\\usepackage[top=1.0in, a4paper]{geometry}\n\n"
      "\\usepackage[ddmmyyyy]{datetime}\n\\usepackage{url}\n\\usepackage{hyperref}\n\\usepackage{needspace}\n"
      "\\usepackage{lastpage}\n\\usepackage{multirow}\n\\usepackage{adjustbox}\n\\usepackage{longtable, tabu}\n"
      "\\usepackage{pgf}\n\\usepackage{tikz}\n\\usepackage{verbatim}\n"
      "\\usetikzlibrary{positioning,arrows,shapes,backgrounds,calc,patterns,trees}\n\\usepackage{fancyhdr}\n"
      "\\pagestyle{fancy}\n\n\\newlength{\\imagewidth}\n\\newlength{\\imagescale}\n\\pagestyle{empty}\n\n"
      "\\usepackage{amssymb}\n\\usepackage{pifont}\n\\newcommand{\\cmark}{\\ding{51}}\n\\newcommand{\\xmark}{\\ding{55}}\n"
      "\\renewcommand*{\\familydefault}{\\rmdefault}\\newcommand{\\UnderscoreCommands}{ \n\t"
      "\\do\\citeNP \\do\\citeA \\do\\citeANP \\do\\citeN \\do\\shortcite \n\t"
      "\\do\\shortciteNP \\do\\shortciteA \\do\\shortciteANP \\do\\shortciteN \n\t\\do\\citeyear \\do\\citeyearNP \n\t"
      "} \n\\usepackage[strings]{underscore}\n\\newcommand{\\linkto}[1]{\\phantomsection \\label{#1}}"
      "\\newcounter{thumbnail}\n\n\\newbox\\savedimgs\n\\setbox\\savedimgs\\vbox{}\n\n% thumbnail and appendix command\n"
      "\\newcommand{\\thumbnailandappendix}[1]{\n\t\\refstepcounter{thumbnail}\n\t\\hypertarget{small\\thethumbnail}{}\n\t"
      "\\hyperlink{big\\thethumbnail}{\\includegraphics[width=1cm,height=1cm]{#1}}\n\t\\global\\setbox\\savedimgs\\vbox{\n\t\t"
      "\\unvbox\\savedimgs\n\t\t\\bigskip\n\t\t\\filbreak\n\t\t\\noindent\n\t\t\\hypertarget{big\\thethumbnail}{}\n\t\t"
      "\\hyperlink{small\\thethumbnail}{\\includegraphics[width=10cm,height=10cm]{#1}}\n\t}\n}\n"
      "\\let\\realwrite\\write\n\n\n\n",
      l_sPreamble);

  // Each row holds the paper, the font family number, the expected geometry line and the expected
  // font family text. Family 2 gives \ttdefault and 1 gives \sfdefault, while -1 writes no font
  // family line. The last row proves this by joining the end of the \xmark line directly to the
  // \UnderscoreCommands line, which leaves no room for anything between them.
  const std::vector<std::tuple<const char*, int, const char*, const char*>> l_vCases = {
      {"a4paper", 2, "\\usepackage[top=1.0in, a4paper, landscape ]{geometry}\n\n",
       "\\renewcommand*{\\familydefault}{\\ttdefault}\\newcommand{\\UnderscoreCommands}{ \n\t"},
      {"letterpaper", 1, "\\usepackage[top=1.0in, letterpaper, landscape ]{geometry}\n\n",
       "\\renewcommand*{\\familydefault}{\\sfdefault}\\newcommand{\\UnderscoreCommands}{ \n\t"},
      {"b5paper", -1, "\\usepackage[top=1.0in, b5paper, landscape ]{geometry}\n\n",
       "\\xmark}{\\ding{55}}\n\\newcommand{\\UnderscoreCommands}{ \n\t"},
  };
  for (const auto& l_rCase : l_vCases) {
    SCOPED_TRACE(std::get<0>(l_rCase));
    l_cChoices.m_sPaper = std::get<0>(l_rCase);
    l_cChoices.m_bLandscape = true;
    l_cChoices.m_nFontFamily = std::get<1>(l_rCase);
    // The report object and the file name are the same as in the runs before, so this also covers
    // repeated writing with changed choices.
    ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sMain), l_cChoices));
    const std::string l_sText = Read(l_sMain);
    EXPECT_NE(std::string::npos, l_sText.find(std::get<2>(l_rCase)));
    EXPECT_NE(std::string::npos, l_sText.find(std::get<3>(l_rCase)));
  }
}

struct BasicsCase {
  const char* m_pchName;
  // The seven flags stand, in order, for file name, file path, authors, creation time,
  // description, keywords and references.
  std::vector<bool> m_vGeneral;
  // Names and values that are set in the document before the report is written.
  std::vector<std::pair<const char*, const char*>> m_vGeneralValues;
  // Null stands for the name and path lines, which are built while the test runs because the path
  // contains the temporary folder.
  const char* m_pchLines;  // the lines between "\noindent\n{" and "}\n\n"
};

TEST_F(ReportWriting, TheBasicsSectionWritesTheCheckedLines) {
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sName = U8(KR_ExportReport::EditStringforLatex(l_pcDoc->GetUserReadableName(), false));
  const std::string l_sPath = U8(KR_ExportReport::EditStringforLatex(l_pcDoc->GetFilename(), false));
  ASSERT_NE(std::string::npos, l_sPath.find("my net\\_1.pn"));  // blanks kept, the underscore escaped
  // Empty values are not all treated alike: the authors line is dropped, but the creation line is
  // written without a value. Authors, description and keywords go out as they were entered, so
  // "$n$" and "\and" keep their LaTeX meaning, whereas name and path are escaped. The references
  // line lists just the keys, and without entries it remains as "\cite{ }".
  const std::vector<BasicsCase> l_vCases = {
      {"all off", {false, false, false, false, false, false, false}, {}, ""},
      {"empty authors and creation",
       {false, false, true, true, false, false, false},
       {{"Authors", ""}, {"Created", ""}},
       "\\textbf{Creation Timestamp:} \\\\ \n"},
      {"name and path", {true, true, false, false, false, false, false}, {}, nullptr},
      {"raw values",
       {false, false, true, false, true, true, false},
       {{"Authors", "A \\and B"}, {"Description", "Net of $n$ parts"}, {"Keywords", "k1, k2"}},
       "\\textbf{Authors:} A \\and B\\\\ \n\\textbf{Description:} Net of $n$ parts\\\\ \n\\textbf{Keywords:} k1, k2\\\\ \n"},
      {"references",
       {false, false, false, false, false, false, true},
       {{"References", "\\bibitem{a} One.\n\\bibitem{b} Two."}},
       "\\textbf{References:} \\cite{ a, b}\n"},
      {"references without entries",
       {false, false, false, false, false, false, true},
       {{"References", "see the web"}},
       "\\textbf{References:} \\cite{ }\n"},
  };
  int l_nRun = 0;
  for (const BasicsCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    std::vector<std::pair<wxString, wxString>> l_vValues;
    for (const auto& l_r : l_rCase.m_vGeneralValues) l_vValues.emplace_back(l_r.first, wxString::FromUTF8(l_r.second));
    // All cases share one document, so a case has to set each general value that its checked lines
    // will show.
    SetGeneral(l_pcDoc, l_vValues);
    KR_ExportReport l_cReport;
    KR_ReportChoiceValues l_cChoices = Choices();
    l_cChoices.m_vGeneralInfo = l_rCase.m_vGeneral;
    const std::string l_sFolder = m_cDir.file("basics" + std::to_string(l_nRun++));
    // The folder must exist before the write, because the report does not create a missing folder
    // for its main file.
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
    ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFolder + "/r.tex"), l_cChoices));
    const std::string l_sLines = l_rCase.m_pchLines ? l_rCase.m_pchLines
                                                    : "\\textbf{File Name:} " + l_sName + "\\\\ \n\\textbf{File Path:} " +
                                                          l_sPath + "\\\\ \n";
    const std::string l_sBasics = Read(l_sFolder + "/r-files/Basics.tex");
    // The first "\vspace{5mm}" is followed by a single line break and the later one by two.
    // Searching with both breaks therefore skips the first and cuts the text right before the
    // table of the net's elements.
    EXPECT_EQ("\\newpage\n\\section{Basics}\nThis section contains basic information about the input net."
              "\\subsection{General Informations}\n\\vspace{5mm}\n\\noindent\n{" +
                  l_sLines + "}\n\n\\subsection{Net Informations}\n",
              l_sBasics.substr(0, l_sBasics.find("\\vspace{5mm}\n\n")));
    // The section shows no more than the keys, so the numbers and texts are read from the report
    // object, which still holds them after the write. Two entries must have the numbers 3 and 4.
    if (std::string(l_rCase.m_pchName) == "references") {
      const auto& l_mCitations = l_cReport.GetCitations();
      // The size has to be certain before the first and last entries are read, as an empty
      // collection has neither.
      ASSERT_EQ(2u, l_mCitations.size());
      EXPECT_EQ(3, l_mCitations.begin()->first.first);
      EXPECT_EQ("a", U8(l_mCitations.begin()->first.second));
      EXPECT_EQ(" One.\n", U8(l_mCitations.begin()->second));
      EXPECT_EQ(4, l_mCitations.rbegin()->first.first);
    }
  }
}

// The net used here has 6 places, 4 transitions and 11 arcs. The comparison runs to the end of the
// file, so a row for any further class would fail it.
TEST_F(ReportWriting, TheNetInformationsCountShownNodeClassesWithIdsAndEveryEdgeClass) {
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(nullptr, l_pcDoc);
  KR_ExportReport l_cReport;
  KR_ReportChoiceValues l_cChoices = Choices();
  const std::string l_sMain = m_cDir.file("count.tex");
  ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sMain), l_cChoices));
  const std::string l_sBasics = Read(m_cDir.file("count-files/Basics.tex"));
  // Only the node classes shown in the element tree whose prototype has an id get a row; the
  // edge class is counted under its shown name.
  EXPECT_EQ("\\vspace{5mm}\n\n\\noindent{\\textbf{Net Class: } Petri Net}  \\\\ \\\\ \n\\begin{tabular}{l c }\n\t"
            "\\textbf{Element} & \\textbf{Count} \\\\ \n\t\\hline\n\tPlace & 6 \\\\ \nTransition & 4 \\\\ \n"
            "Arc & 11 \\\\ \n\\end{tabular}\n\n",
            l_sBasics.substr(l_sBasics.find("\\vspace{5mm}\n\n")));
}

// The title page does not use the chosen header and footer: its head shows the net's name and its
// foot the current date, although Choices() sets texts for both.
TEST_F(ReportWriting, TheTitlePageCarriesTheNameAndTheOrientation) {
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(nullptr, l_pcDoc);
  KR_ExportReport l_cReport;
  KR_ReportChoiceValues l_cChoices = Choices();
  const std::string l_sName = U8(KR_ExportReport::EditStringforLatex(l_pcDoc->GetUserReadableName(), false));
  for (bool l_bLandscape : {false, true}) {
    SCOPED_TRACE(l_bLandscape);
    l_cChoices.m_bLandscape = l_bLandscape;
    ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("title.tex")), l_cChoices));
    const std::string l_sTitle = Read(m_cDir.file("title-files/TitlePage.tex"));
    // Position 0 means that the file has to begin with this text; finding it further down is not
    // enough.
    EXPECT_EQ(0u, l_sTitle.find("\\begin{titlepage}\n\n\t\\thispagestyle{fancy}\n\t\\fancyhf{}\n\t\\rhead{Korvel2\\LaTeX}\n\t"
                                "\\lhead{" + l_sName + "}\n\t\\cfoot{\\today}\n\n"));
    EXPECT_NE(std::string::npos, l_sTitle.find("\\huge{\\bfseries " + l_sName + "}\n\t"));
    // The space above the centred block depends on the orientation, 12cm for landscape and 20cm
    // for portrait, as a landscape page is less high.
    EXPECT_NE(std::string::npos, l_sTitle.find("\\newpage\n\\begin{center}\n\t" +
                                               std::string(l_bLandscape ? "\\vspace*{12cm}\n\t" : "\\vspace*{20cm}\n\t")));
    EXPECT_NE(std::string::npos, l_sTitle.find("\\cite{KorvelEditor, KorvelReport}"));
    // The program's icon stands on the title page as its logo, written beside the files.
    EXPECT_NE(std::string::npos, l_sTitle.find("\\includegraphics[width=0.20\\textwidth]{./title-files/KorvelLogo.png}"));
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(m_cDir.file("title-files/KorvelLogo.png"))));
  }
}

TEST_F(ReportWriting, ARelativeNameWritesBesideTheMainFileInTheWorkingFolder) {
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(nullptr, l_pcDoc);
  // The working folder belongs to the whole process, so it is kept here to be set back after the
  // write.
  const wxString l_sBefore = wxGetCwd();
  ASSERT_TRUE(wxMkdir(wxString::FromUTF8(m_cDir.file("rel"))));
  ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(m_cDir.file("rel"))));
  KR_ExportReport l_cReport;
  const bool l_bOk = l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxT("relative.tex"), Choices());
  // Set back before the result is checked: a failing ASSERT leaves the test at once, and later
  // tests would then run in the temporary folder.
  wxSetWorkingDirectory(l_sBefore);
  ASSERT_TRUE(l_bOk);
  for (const char* l_pchFile : {"relative.tex", "relative-files/TitlePage.tex", "relative-files/Basics.tex"})
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(m_cDir.file(std::string("rel/") + l_pchFile)))) << l_pchFile;
  // The output folder is reported with the working folder of the write in front and a closing
  // slash, not as the relative name that was passed in. It still holds after the working folder
  // has changed back.
  EXPECT_EQ(m_cDir.file("rel/relative-files/"), U8(l_cReport.GetOutputDir()));
}

// One report object goes through all the failures and then a success, so anything a failed write
// left behind in it would show. The failures are a context without a document, an empty file name
// and a target folder that does not exist.
TEST_F(ReportWriting, AFailedWriteLeavesNoFilesAndDoesNotSpoilTheNext) {
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(nullptr, l_pcDoc);
  KR_ExportReport l_cReport;
  EXPECT_FALSE(l_cReport.WriteWith(KR_ExportContext(), wxString::FromUTF8(m_cDir.file("x.tex")), Choices()));
  EXPECT_FALSE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxEmptyString, Choices()));
  const std::string l_sMissing = m_cDir.file("missing/folder/r.tex");
  EXPECT_FALSE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sMissing), Choices()));
  // The message has to name the complete path that could not be written, so that a user can tell
  // which file is meant.
  EXPECT_NE(std::string::npos, U8(l_cReport.GetLastError()).find(l_sMissing));
  // Looking for the upper folder is enough: if any part of the missing path had been created, this
  // one would exist.
  EXPECT_FALSE(wxDirExists(wxString::FromUTF8(m_cDir.file("missing"))));
  // Each write starts with a clean error state.
  EXPECT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("good.tex")), Choices()));
  EXPECT_TRUE(l_cReport.GetLastError().empty());
}

}  // namespace
