// The report's graph-element and declaration tables as their files hold them: the cell rules of
// table attributes, node rows (logic marks, cross references, sorting, nodes of one name), edge
// rows (order, grouping, parallel edges, the glossary), comments and images, and the coloured
// and plain declaration tables, all chosen on the report's pages of File/Export.
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/checklst.h>
#include <wx/filefn.h>
#include <wx/choicdlg.h>
#include <wx/radiobut.h>
#include <wx/rearrangectrl.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "ReportFixture.h"
#include "TestPaths.h"
#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportTable.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

std::string U8(const wxString& p_s) { return p_s.utf8_string(); }

// A table attribute whose cell (r, c) reads the column's letter and r + 1.
std::unique_ptr<KR_DS_ColListAttribute> Table(unsigned p_nRows, unsigned p_nColumns) {
  std::unique_ptr<KR_DS_ColListAttribute> l_pc(new KR_DS_ColListAttribute(wxT("T"), 0, p_nColumns));
  for (unsigned l_nColumn = 0; l_nColumn < p_nColumns; ++l_nColumn)
    l_pc->SetColLabel(l_nColumn, wxString(wxUniChar('a' + l_nColumn)));
  for (unsigned l_nRow = 0; l_nRow < p_nRows; ++l_nRow) {
    l_pc->AppendEmptyRow();
    for (unsigned l_nColumn = 0; l_nColumn < p_nColumns; ++l_nColumn)
      l_pc->SetCell(l_nRow, l_nColumn, wxString::Format(wxT("%c%u"), char('a' + l_nColumn), l_nRow + 1));
  }
  return l_pc;
}

// The lines of the text that end a table row.
std::vector<std::string> Rows(const std::string& p_sTable) {
  std::vector<std::string> l_v;
  const std::string l_sHead = "\\endlastfoot\n\n";
  size_t l_nAt = p_sTable.find(l_sHead);
  if (l_nAt == std::string::npos) return l_v;
  l_nAt += l_sHead.size();
  size_t l_nEnd;
  while ((l_nEnd = p_sTable.find("\\\\ \\hline\n", l_nAt)) != std::string::npos) {
    l_v.push_back(p_sTable.substr(l_nAt, l_nEnd - l_nAt));
    l_nAt = l_nEnd + 10;
  }
  return l_v;
}

size_t Count(const std::string& p_sText, const std::string& p_sPiece) {
  size_t l_n = 0;
  for (size_t l_nAt = p_sText.find(p_sPiece); l_nAt != std::string::npos; l_nAt = p_sText.find(p_sPiece, l_nAt + 1)) ++l_n;
  return l_n;
}

// The number of cells of a row (its "&" outside of cells plus one; no cell here holds "&").
size_t Cells(const std::string& p_sRow) { return size_t(std::count(p_sRow.begin(), p_sRow.end(), '&')) + 1; }

TEST(ReportTableCells, ATableAttributeGivesAColumnForEachOfItsColumnsAndEveryRowTheHeadsCount) {
  struct Case {
    unsigned m_nRows, m_nColumns;
    std::vector<std::string> m_vTitles, m_vCells;
  };
  const std::vector<Case> l_vCases = {
      {0, 2, {"\\hspace{0pt}A", "\\hspace{0pt}B"}, {"", ""}},
      {1, 1, {"\\hspace{0pt}A"}, {"$a1$"}},
      {1, 2, {"\\hspace{0pt}A", "\\hspace{0pt}B"}, {"$a1$", "$b1$"}},
      {1, 3, {"\\hspace{0pt}A", "\\hspace{0pt}B", "\\hspace{0pt}C"}, {"$a1$", "$b1$", "$c1$"}},
      {2, 1, {"\\hspace{0pt}A"}, {"$a1$\\linebreak\n$a2$"}},
      {2, 3, {"\\hspace{0pt}A", "\\hspace{0pt}B", "\\hspace{0pt}C"},
       {"$a1$\\linebreak\n$a2$", "$b1$\\linebreak\n$b2$", "$c1$\\linebreak\n$c2$"}},
  };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(testing::Message() << "rows " << l_rCase.m_nRows << ", columns " << l_rCase.m_nColumns);
    auto l_pcTable = Table(l_rCase.m_nRows, l_rCase.m_nColumns);
    std::vector<std::string> l_vTitles;
    for (const wxString& l_s : KR_ReportTable::TableTitles(l_pcTable.get())) l_vTitles.push_back(U8(l_s));
    EXPECT_EQ(l_rCase.m_vTitles, l_vTitles);
    const std::vector<wxString> l_vCells = KR_ReportTable::TableCells(l_pcTable.get(), l_vTitles.size());
    std::vector<std::string> l_vCellTexts;
    for (const wxString& l_s : l_vCells) l_vCellTexts.push_back(U8(l_s));
    EXPECT_EQ(l_rCase.m_vCells, l_vCellTexts);
    // In a node table: the name before, the logic mark after; the row's cells match the head's.
    KR_ReportTable l_cFrame(wxT("Places"));
    l_cFrame.AddColumn(KR_ReportTable::Wide, KR_ReportTable::Title(wxT("Name")));
    for (const std::string& l_s : l_vTitles) l_cFrame.AddColumn(KR_ReportTable::Wide, wxString::FromUTF8(l_s));
    l_cFrame.AddColumn(KR_ReportTable::Narrow, wxT("\\hspace{0pt}LOG."));
    std::vector<wxString> l_vRow{wxT("p")};
    l_vRow.insert(l_vRow.end(), l_vCells.begin(), l_vCells.end());
    l_vRow.push_back(wxT("\\xmark"));
    l_cFrame.AddRow(l_vRow);
    l_cFrame.AddRow({wxT("short")});
    const std::string l_sText = U8(l_cFrame.GetText());
    const std::vector<std::string> l_vRows = Rows(l_sText);
    ASSERT_EQ(2u, l_vRows.size());
    for (const std::string& l_sRow : l_vRows) EXPECT_EQ(l_vTitles.size() + 2, Cells(l_sRow)) << l_sRow;
    EXPECT_NE(std::string::npos, l_sText.find(wxString::Format(wxT("\\multicolumn{%u}{|r|}"), unsigned(l_vTitles.size() + 2)).utf8_string()));
  }
}

TEST(ReportTableCells, TheFrameWritesColumnsCaptionHeadFootAndRows) {
  KR_ReportTable l_cTable(wxT("Places"));
  l_cTable.AddColumn(KR_ReportTable::Wide, KR_ReportTable::Title(wxT("Name")));
  l_cTable.AddColumn(KR_ReportTable::Narrow, wxT("\\hspace{0pt}MAR."));
  l_cTable.AddRow({wxT("p1"), wxT("3")});
  l_cTable.AddRow({wxT("p2"), wxT("0"), wxT("x"), wxT("y")});
  // A column is as wide as its longest word (NAME 3.1em, MAR. 3.0em, by the widths of the roman
  // letters) and its share of what is left of the text width (a wide one twice a narrow one's);
  // the table is set smaller while the words and gaps (7.1em) are wider than the text width.
  EXPECT_EQ("{\\dimen2=\\dimexpr\\linewidth-3\\arrayrulewidth\\relax\n"
            "\\ifdim7.1em>\\dimen2 \\small\\fi\\ifdim7.1em>\\dimen2 \\footnotesize\\fi"
            "\\ifdim7.1em>\\dimen2 \\scriptsize\\fi\\ifdim7.1em>\\dimen2 \\tiny\\fi\n"
            "\\tabcolsep=0.25em\\dimen0=\\dimexpr\\dimen2-7.1em\\relax"
            "\\ifdim\\dimen0<0pt \\edef\\KRTableFit{*\\number\\dimexpr\\dimen2-1.0em\\relax/\\number\\dimexpr6.1em\\relax}"
            "\\dimen0=0pt \\else\\def\\KRTableFit{}\\fi"
            "\\edef\\KRTableRest{\\the\\dimen0}\n"
            "\\begin{longtable}{ | >{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr3.1em\\KRTableFit+\\KRTableRest*2/3\\relax} |"
            ">{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr3.0em\\KRTableFit+\\KRTableRest*1/3\\relax} |}\n\n"
            "\\caption{Places Table}\\\\ \\hline\n"
            "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}NAME & "
            "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}MAR. \\\\ \\hline \\hline \\endhead\n"
            "\\hline \\multicolumn{2}{|r|}{{Continued on next page}}\\\\ \\hline \\endfoot\n"
            "\\hline \\hline \\endlastfoot\n\n"
            "p1&3\\\\ \\hline\n"
            "p2&0; x; y\\\\ \\hline\n"
            "\\end{longtable}}\n",
            U8(l_cTable.GetText()));
  EXPECT_EQ("\\emph{No elements available for description}\n\n", U8(KR_ReportTable(wxT("X")).GetText()));
}

// The width of the body's lines on a paper, as pdflatex gives \textwidth for the report's
// preamble (measured with the layout package of the build machine's LaTeX).
TEST(ReportTableParts, TheLineWidthIsTheLayoutPackagesBodyOnThePaper) {
  const struct {
    const char* m_pchPaper;
    bool m_bLandscape;
    double m_dPoints;
  } l_aCases[] = {{"a4paper", false, 418.25368}, {"a4paper", true, 591.5302}, {"a6paper", false, 209.12683},
                  {"letterpaper", false, 430.00462}, {"no such paper", false, 418.25368}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchPaper + std::string(l_rCase.m_bLandscape ? " landscape" : ""));
    EXPECT_NEAR(l_rCase.m_dPoints, KR_ReportTable::LineWidth(l_rCase.m_pchPaper, l_rCase.m_bLandscape), 0.5);
  }
}

// A table whose long headings cannot stand side by side on an A4 line is written in parts: each
// begins with the key columns (the edge tables' four under their SOURCE and TARGET head), every
// other column stands in one part, in its order, every row keeps its part's number of cells, and
// a node's link target is set in the first part only. On a wide paper the same table stays whole.
TEST(ReportTableParts, AWideTableIsSplitIntoPartsThatEachBeginWithTheKeyColumns) {
  for (size_t l_nKeys : {1u, 4u}) {
    SCOPED_TRACE(testing::Message() << l_nKeys << " key columns");
    for (const bool l_bWide : {false, true}) {
      SCOPED_TRACE(l_bWide ? "a0 paper" : "a4 paper");
      KR_ReportTable l_cTable(wxT("Basic Events"));
      std::vector<std::string> l_vTitles;
      for (size_t l_n = 0; l_n < l_nKeys; ++l_n) l_vTitles.push_back("KEY" + std::to_string(l_n));
      for (int l_n = 0; l_n < 12; ++l_n) l_vTitles.push_back("REPAIRABLE SYSTEM - UNAVAILABILITY " + std::to_string(l_n));
      for (size_t l_n = 0; l_n < l_vTitles.size(); ++l_n)
        l_cTable.AddColumn(KR_ReportTable::Wide, wxT("\\hspace{0pt}") + wxString::FromUTF8(l_vTitles[l_n]));
      if (l_nKeys == 4) {
        l_cTable.SetKeyColumns(4);
        l_cTable.SetUpperHead(wxT("\\multicolumn{2}{|c|}{SOURCE} & \\multicolumn{2}{|c|}{TARGET} "));
      }
      for (const char* l_pchName : {"pump", "valve"}) {
        std::vector<wxString> l_vRow{wxString::FromUTF8(l_pchName) + wxT(" \\linkto{") + l_pchName + wxT(":1}")};
        for (size_t l_n = 1; l_n < l_vTitles.size(); ++l_n) l_vRow.push_back(wxString::Format(wxT("%zu"), l_n));
        l_cTable.AddRow(l_vRow);
      }
      l_cTable.SetLineWidth(KR_ReportTable::LineWidth(l_bWide ? wxT("a0paper") : wxT("a4paper"), false));
      const std::string l_sText = U8(l_cTable.GetText());
      std::vector<std::string> l_vParts;
      for (size_t l_nAt = 0, l_nEnd; (l_nEnd = l_sText.find("\\end{longtable}}\n", l_nAt)) != std::string::npos;
           l_nAt = l_nEnd + 1)
        l_vParts.push_back(l_sText.substr(l_nAt, l_nEnd - l_nAt));
      if (l_bWide) {
        ASSERT_EQ(1u, l_vParts.size());
        EXPECT_NE(std::string::npos, l_sText.find("\\caption{Basic Events Table}"));
        continue;
      }
      ASSERT_LE(2u, l_vParts.size());
      EXPECT_EQ(1u, Count(l_sText, "\\linkto{pump:1}"));
      EXPECT_EQ(1u, Count(l_vParts[0], "\\linkto{valve:1}"));
      size_t l_nNext = l_nKeys;
      for (size_t l_nPart = 0; l_nPart < l_vParts.size(); ++l_nPart) {
        SCOPED_TRACE(testing::Message() << "part " << l_nPart + 1);
        const std::string& l_sPart = l_vParts[l_nPart];
        EXPECT_NE(std::string::npos, l_sPart.find("\\caption{Basic Events Table (part " + std::to_string(l_nPart + 1) + " of " +
                                                  std::to_string(l_vParts.size()) + ")}"));
        // The titles in the head: the keys, then the next columns in order.
        const size_t l_nHead = l_sPart.find("\\endhead");
        const std::string l_sHead = l_sPart.substr(l_sPart.rfind('\n', l_nHead) + 1, l_nHead - l_sPart.rfind('\n', l_nHead));
        std::vector<std::string> l_vHead;
        for (const std::string& l_sTitle : l_vTitles)
          if (l_sHead.find("}" + l_sTitle + " ") != std::string::npos) l_vHead.push_back(l_sTitle);
        ASSERT_LT(l_nKeys, l_vHead.size());
        for (size_t l_n = 0; l_n < l_nKeys; ++l_n) EXPECT_EQ(l_vTitles[l_n], l_vHead[l_n]);
        for (size_t l_n = l_nKeys; l_n < l_vHead.size(); ++l_n) EXPECT_EQ(l_vTitles[l_nNext++], l_vHead[l_n]);
        const size_t l_nColumns = l_vHead.size();
        EXPECT_NE(std::string::npos, l_sPart.find("\\multicolumn{" + std::to_string(l_nColumns) + "}{|r|}"));
        const std::vector<std::string> l_vRows = Rows(l_sPart);
        ASSERT_EQ(2u, l_vRows.size());
        for (const std::string& l_sRow : l_vRows) EXPECT_EQ(l_nColumns, Cells(l_sRow)) << l_sRow;
        EXPECT_EQ(0u, l_vRows[1].find("valve")) << l_vRows[1];
        if (l_nKeys == 4) {
          std::string l_sUpper = "\\multicolumn{2}{|c|}{SOURCE} & \\multicolumn{2}{|c|}{TARGET} ";
          for (size_t l_n = 4; l_n < l_nColumns; ++l_n) l_sUpper += "& ";
          EXPECT_NE(std::string::npos, l_sPart.find(l_sUpper + "\\\\ \\cline{1-4}\n")) << l_sPart;
        }
      }
      EXPECT_EQ(l_vTitles.size(), l_nNext);
    }
  }
}

// The report's pages set as a test needs them: only the named classes checked, each with the
// named items (all when none are named).
class ReportTables : public ReportTest {
 protected:
  KR_ExportReport* Report(KR_MDI_Doc* p_pcDoc) { return ReportRoutine(m_pcApp->GetExportManager(), p_pcDoc); }

  static void CheckOnly(wxCheckListBox* p_pcList, const std::vector<std::string>& p_vItems) {
    ASSERT_NE(nullptr, p_pcList);
    for (unsigned l_n = 0; l_n < p_pcList->GetCount(); ++l_n) {
      const std::string l_s = U8(p_pcList->GetString(l_n));
      p_pcList->Check(l_n, std::find(p_vItems.begin(), p_vItems.end(), l_s) != p_vItems.end());
    }
  }
  // Only these graph classes, with these items.
  static void Classes(KR_ExportReport* p_pcReport,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& p_vClasses) {
    wxRearrangeList* l_pcList = p_pcReport->m_pcGraphClassList;
    for (unsigned l_n = 0; l_n < l_pcList->GetCount(); ++l_n) l_pcList->Check(l_n, false);
    for (const auto& l_rClass : p_vClasses) {
      const int l_nClass = p_pcReport->m_asGraphClassNames.Index(wxString::FromUTF8(l_rClass.first));
      ASSERT_NE(wxNOT_FOUND, l_nClass) << l_rClass.first;
      l_pcList->Check(unsigned(l_nClass), true);
      CheckOnly(p_pcReport->m_mGraphItemList[l_nClass], l_rClass.second);
    }
  }
  // The report written through File/Export without a PDF; the body of the class's file.
  void Export(KR_MDI_Doc* p_pcDoc, const std::function<void(KR_ExportReport*)>& p_fChoose) {
    // A main file of its own each time; the section files of an earlier export are replaced
    // after the export's question, which the user answers with Yes.
    m_sMain = m_cDir.file("tables" + std::to_string(++m_nExports) + ".tex");
    korvel_test::SetDefaultDialogAnswer(wxID_YES);
    ExportReportThroughMenu(ViewOf(p_pcDoc), Report(p_pcDoc), m_sMain,
                            [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
                              p_pcReport->m_pcGeneratePdfCheckBox->SetValue(false);
                              p_pcReport->m_mLevelByNetnumber[wxT("3")] = wxT("Buffer (3)");
                              p_fChoose(p_pcReport);
                            });
    korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
    p_pcDoc->Modify(false);
  }
  // The report's own folder of the last export, as its main file names it.
  std::string Folder() const { return "tables" + std::to_string(m_nExports) + "-files/"; }
  std::string File(const std::string& p_sName) { return Read(m_cDir.file(Folder() + p_sName)); }

  static KR_DS_Node* Node(KR_MDI_Doc* p_pcDoc, const wxChar* p_pchClass, size_t p_nIndex) {
    auto* l_plNodes = p_pcDoc->GetGraph()->GetNodeclass(p_pchClass)->GetElements();
    auto l_it = l_plNodes->begin();
    std::advance(l_it, p_nIndex);
    return *l_it;
  }
  static void Set(KR_Data* p_pcElement, const wxChar* p_pchAttribute, const wxChar* p_pchValue) {
    KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(p_pchAttribute);
    ASSERT_NE(nullptr, l_pcAttr) << p_pchAttribute;
    l_pcAttr->SetValueString(p_pchValue, false);
  }

  std::string m_sMain;
  int m_nExports = 0;
};

TEST_F(ReportTables, NodeRowsMarkLogicLinkTheirLevelsSortAndKeepNodesOfOneName) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Node* l_pcLower = Node(l_pcDoc, wxT("Place"), 0);
  KR_DS_Node* l_pcUpper = Node(l_pcDoc, wxT("Place"), 1);
  KR_DS_Node* l_pcTwin = Node(l_pcDoc, wxT("Place"), 2);
  Set(l_pcLower, wxT("Name"), wxT("b"));
  Set(l_pcLower, wxT("Logic"), wxT("0"));
  Set(l_pcUpper, wxT("Name"), wxT("B"));
  Set(l_pcUpper, wxT("Logic"), wxT("1"));
  Set(l_pcTwin, wxT("Name"), wxT("b"));
  Set(l_pcTwin, wxT("Logic"), wxT("1"));
  // "B" is drawn in the top level and in the subnet 3 as well.
  ASSERT_NE(nullptr, l_pcUpper->AddGraphicInSubnet(3));
  // The export's question about the two places of one name: the names stay.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    auto* l_pcChoice = dynamic_cast<wxSingleChoiceDialog*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcChoice);
    l_pcChoice->SetSelection(2);
    l_pcChoice->EndModal(wxID_OK);
  });
  Export(l_pcDoc, [](KR_ExportReport* p_pcReport) {
    Classes(p_pcReport, {{"Place", {"Name", "Logic", "Cross Refs.", "Order Lexicographically"}}});
    // Only the three renamed places.
    const int l_nPlace = p_pcReport->m_asGraphClassNames.Index(wxT("Place"));
    wxCheckListBox* l_pcElements = p_pcReport->m_mGraphElementList[l_nPlace];
    for (unsigned l_n = 0; l_n < l_pcElements->GetCount(); ++l_n) l_pcElements->Check(l_n, l_n < 3);
  });
  const std::string l_sSection = File("GraphElements.tex");
  EXPECT_NE(std::string::npos, l_sSection.find("\\input{./" + Folder() + "Places.tex}\n"));
  EXPECT_NE(std::string::npos, Read(m_sMain).find("\\input{./" + Folder() + "GraphElements.tex}\n"));
  const std::string l_sTable = File("Places.tex");
  EXPECT_NE(std::string::npos,
            l_sTable.find("\\begin{longtable}{ | >{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr3.1em\\KRTableFit+\\KRTableRest*2/5\\relax} |"
                          ">{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr2.7em\\KRTableFit+\\KRTableRest*1/5\\relax} |"
                          ">{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr4.5em\\KRTableFit+\\KRTableRest*2/5\\relax} |}\n\n\\caption{Places Table}\\\\ \\hline\n"
                          "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}NAME & "
                          "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}LOG. & "
                          "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}CROSS REFS. \\\\ \\hline \\hline \\endhead\n"))
      << l_sTable;
  const std::string l_sUpper = U8(KR_ExportReport::NodeLabel(l_pcUpper));
  const std::string l_sLower = U8(KR_ExportReport::NodeLabel(l_pcLower));
  const std::string l_sTwin = U8(KR_ExportReport::NodeLabel(l_pcTwin));
  EXPECT_NE(l_sLower, l_sTwin);
  const std::vector<std::string> l_vRows = Rows(l_sTable);
  EXPECT_EQ((std::vector<std::string>{
                "B \\linkto{" + l_sUpper + "}&\\cmark&\\hyperref[Top:Level]{Top Level} \\linebreak\n"
                "\\hyperref[Buffer::3:]{Buffer (3)}",
                "b \\linkto{" + l_sLower + "}&\\xmark&\\hyperref[Top:Level]{Top Level}",
                // This place is drawn in the subnet "consumer (2)" too.
                "b \\linkto{" + l_sTwin + "}&\\cmark&\\hyperref[Top:Level]{Top Level} \\linebreak\n"
                "\\hyperref[consumer::2:]{consumer (2)}"}),
            l_vRows);
}

TEST_F(ReportTables, EdgeRowsFollowOrderAndGroupKeepParallelEdgesAndFillTheGlossary) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Edgeclass* l_pcEdges = l_pcDoc->GetGraph()->GetEdgeclass(wxT("Edge"));
  // A second edge beside the first one, with another multiplicity.
  KR_DS_Edge* l_pcFirst = nullptr;
  for (KR_DS_Edge* l_pcEdge : *l_pcEdges->GetElements())
    if (l_pcEdge->GetSource()->GetClassName() == wxT("Place")) {
      l_pcFirst = l_pcEdge;
      break;
    }
  ASSERT_NE(nullptr, l_pcFirst);
  Set(l_pcFirst, wxT("Multiplicity"), wxT("2"));
  KR_DS_Edge* l_pcParallel = l_pcEdges->NewElement(1, nullptr, nullptr);
  ASSERT_NE(nullptr, l_pcParallel->SetNodes(l_pcFirst->GetSource(), l_pcFirst->GetTarget()));
  Set(l_pcParallel, wxT("Multiplicity"), wxT("5"));
  const std::string l_sSource = U8(l_pcFirst->GetSource()->GetAttribute(wxT("Name"))->GetValueString());
  const std::string l_sTarget = U8(l_pcFirst->GetTarget()->GetAttribute(wxT("Name"))->GetValueString());
  struct Case {
    bool m_bBySource, m_bPlacesFirst;
  };
  for (const Case& l_rCase : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "by source " << l_rCase.m_bBySource << ", places first " << l_rCase.m_bPlacesFirst);
    Export(l_pcDoc, [&](KR_ExportReport* p_pcReport) {
      Classes(p_pcReport, {{"Arc", {"Multiplicity"}}});
      const int l_nEdge = p_pcReport->m_asGraphClassNames.Index(wxT("Arc"));
      (l_rCase.m_bBySource ? p_pcReport->m_mEdgeOrderBySource : p_pcReport->m_mEdgeOrderByTarget)[l_nEdge]->SetValue(true);
      (l_rCase.m_bPlacesFirst ? p_pcReport->m_mEdgeGroupPlaceToTransition
                              : p_pcReport->m_mEdgeGroupTransitionToPlace)[l_nEdge]->SetValue(true);
      EXPECT_EQ(l_rCase.m_bBySource, p_pcReport->m_mEdgeOrderBySource[l_nEdge]->GetValue());
      EXPECT_EQ(l_rCase.m_bPlacesFirst, p_pcReport->m_mEdgeGroupPlaceToTransition[l_nEdge]->GetValue());
    });
    const std::string l_sTable = File("Arcs.tex");
    EXPECT_NE(std::string::npos,
              l_sTable.find("\\multicolumn{2}{|c|}{SOURCE} & \\multicolumn{2}{|c|}{TARGET} & \\\\ \\cline{1-4}\n"
                            "\\hyphenpenalty=10000\\exhyphenpenalty=10000 NAME & \\hyphenpenalty=10000\\exhyphenpenalty=10000 TYPE & "
                      "\\hyphenpenalty=10000\\exhyphenpenalty=10000 NAME & \\hyphenpenalty=10000\\exhyphenpenalty=10000 TYPE & "
                      "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}MUL. \\\\ \\hline \\hline \\endhead\n"))
        << l_sTable;
    // Each row: source link, "P" or "T", target link, "P" or "T", multiplicity.
    std::vector<std::string> l_vSources, l_vTargets, l_vTypes;
    std::vector<std::string> l_vParallel;
    for (const std::string& l_sRow : Rows(l_sTable)) {
      ASSERT_EQ(5u, Cells(l_sRow)) << l_sRow;
      std::vector<std::string> l_vCells;
      size_t l_nAt = 0, l_nAmp;
      while ((l_nAmp = l_sRow.find('&', l_nAt)) != std::string::npos) {
        l_vCells.push_back(l_sRow.substr(l_nAt, l_nAmp - l_nAt));
        l_nAt = l_nAmp + 1;
      }
      l_vCells.push_back(l_sRow.substr(l_nAt));
      auto Name = [](const std::string& p_sLink) { return p_sLink.substr(p_sLink.find("]{") + 2, p_sLink.rfind('}') - p_sLink.find("]{") - 2); };
      l_vSources.push_back(Name(l_vCells[0]));
      l_vTargets.push_back(Name(l_vCells[2]));
      l_vTypes.push_back(l_vCells[1]);
      if (Name(l_vCells[0]) == l_sSource && Name(l_vCells[2]) == l_sTarget) l_vParallel.push_back(l_vCells[4]);
    }
    ASSERT_EQ(12u, l_vSources.size());
    // The places' edges first or last, each group in its order.
    const size_t l_nPlaceRows = size_t(std::count(l_vTypes.begin(), l_vTypes.end(), "P"));
    for (size_t l_n = 0; l_n < l_vTypes.size(); ++l_n) {
      const bool l_bPlaceRow = l_rCase.m_bPlacesFirst ? l_n < l_nPlaceRows : l_n >= l_vTypes.size() - l_nPlaceRows;
      EXPECT_EQ(l_bPlaceRow ? "P" : "T", l_vTypes[l_n]) << l_n;
    }
    const size_t l_nSplit = l_rCase.m_bPlacesFirst ? l_nPlaceRows : l_vTypes.size() - l_nPlaceRows;
    for (size_t l_n = 1; l_n < l_vSources.size(); ++l_n) {
      if (l_n == l_nSplit) continue;
      const auto& l_rKeys = l_rCase.m_bBySource ? l_vSources : l_vTargets;
      EXPECT_LE(l_rKeys[l_n - 1], l_rKeys[l_n]) << l_n;
    }
    // The two edges between one place and one transition each show their own multiplicity.
    std::sort(l_vParallel.begin(), l_vParallel.end());
    EXPECT_EQ((std::vector<std::string>{"2", "5"}), l_vParallel);
    const std::string l_sGlossary = File("Glossary.tex");
    EXPECT_EQ(1u, Count(l_sGlossary, "\\item[P] Place\n"));
    EXPECT_EQ(1u, Count(l_sGlossary, "\\item[T] Transition\n"));
    EXPECT_NE(std::string::npos, l_sGlossary.find("\\item[NET.] Net number\n\t\\item[P] Place\n\t\\item[T] Transition\n\t\\end{description}\n"));
  }
}

TEST_F(ReportTables, CommentsLinkTheirLevelAndImagesGiveThumbnailsAndTheAppendix) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Metadata* l_pcComment = AddMetadata(l_pcDoc, wxT("Comment"), {{wxT("Comment"), wxT("two words & more")}});
  ASSERT_NE(nullptr, l_pcComment);
  l_pcComment->SetNetnumber(3, l_pcComment->GetNetnumber());
  const std::string l_sPicture = m_cDir.file("pictures/my pic_1.png");
  ASSERT_TRUE(wxMkdir(wxString::FromUTF8(m_cDir.file("pictures"))));
  korvel_test::WriteFile(l_sPicture, "not really a picture");
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Image"), {{wxT("Filename"), wxString::FromUTF8(l_sPicture)}}));
  // An image whose file is missing shows its name but no picture.
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Image"), {{wxT("Filename"), wxT("/nowhere/gone.png")}}));
  Export(l_pcDoc, [](KR_ExportReport* p_pcReport) {
    Classes(p_pcReport, {{"Comment", {"Net reference", "Comment"}}, {"Image", {"Filename", "Image reference"}}});
  });
  const std::string l_sComments = File("Comments.tex");
  EXPECT_NE(std::string::npos, l_sComments.find("\\begin{longtable}{ |>{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr")) << l_sComments;
  EXPECT_EQ((std::vector<std::string>{"\\hyperref[Buffer::3:]{Buffer (3)}&two words \\& more"}), Rows(l_sComments));
  const std::string l_sImages = File("Images.tex");
  const std::vector<std::string> l_vRows = Rows(l_sImages);
  ASSERT_EQ(2u, l_vRows.size()) << l_sImages;
  EXPECT_EQ("/nowhere/gone.png&", l_vRows[1]);
  // The path in the cell is escaped; the thumbnail shows the copy beside the report, whose name
  // keeps the blank and the underscore.
  EXPECT_NE(std::string::npos, l_vRows[0].find("my pic\\_1.png&\n\\linebreak \\ifx\\write\\realwrite"
                                                "\\thumbnailandappendix{./" + Folder() + "Image1-my pic_1.png} \\fi \\medskip"))
      << l_vRows[0];
  EXPECT_TRUE(wxFileExists(wxString::FromUTF8(m_cDir.file(Folder() + "Image1-my pic_1.png"))));
  EXPECT_NE(std::string::npos, Read(m_sMain).find("\\section{Full-size Images}\n\t\\unvbox\\savedimgs\n\n"));
}

TEST_F(ReportTables, ColouredDeclarationsHaveFixedColumnsAndMathCells) {
  KR_MDI_Doc* l_pcDoc = OpenNet("shared_printers.colpn");
  ASSERT_NE(nullptr, l_pcDoc);
  ASSERT_TRUE(korvel_test::FillDeclarations(l_pcDoc->GetGraph(), wxT("constant: LIMIT_2 | int | 4\n"
                                                                     "function: bool | isOk | int a | a>0")));
  Export(l_pcDoc, [](KR_ExportReport* p_pcReport) { Classes(p_pcReport, {}); });
  const std::string l_sSection = File("Declarations.tex");
  EXPECT_NE(std::string::npos, l_sSection.find("\\section{Declarations}\n"));
  for (const char* l_pchFile : {"SimpleColorSets", "CompoundColorSets", "AliasColorSets", "Constants", "Functions", "Variables"})
    EXPECT_NE(std::string::npos, l_sSection.find("\\input{./" + Folder() + l_pchFile + ".tex}\n")) << l_pchFile;
  const std::string l_sConstants = File("Constants.tex");
  EXPECT_NE(std::string::npos, l_sConstants.find("\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}NAME & \\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}TYPE & "
                                                  "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}VALUE \\\\ \\hline"))
      << l_sConstants;
  const std::vector<std::string> l_vRows = Rows(l_sConstants);
  EXPECT_NE(l_vRows.end(), std::find(l_vRows.begin(), l_vRows.end(), "$LIMIT\\_2$&$int$&$4$")) << l_sConstants;
  // A function's row is found by its name, not by its return type.
  const std::vector<std::string> l_vFunctions = Rows(File("Functions.tex"));
  EXPECT_NE(l_vFunctions.end(), std::find(l_vFunctions.begin(), l_vFunctions.end(), "$bool$&$isOk$&$int a$&$a>0$"))
      << File("Functions.tex");
}

TEST_F(ReportTables, PlainConstantsOfGroupsWithOtherValueSetsKeepTheHeadsCellCount) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Metadata* l_pcA = AddMetadata(l_pcDoc, wxT("Constant Class"), {{wxT("Name"), wxT("cB")}, {wxT("Group"), wxT("one")}});
  KR_DS_Metadata* l_pcB = AddMetadata(l_pcDoc, wxT("Constant Class"), {{wxT("Name"), wxT("cA")}, {wxT("Group"), wxT("two")}});
  ASSERT_TRUE(l_pcA && l_pcB);
  auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcA->GetAttribute(wxT("ValueList")));
  ASSERT_NE(nullptr, l_pcSets);
  l_pcSets->SetCell(0, 1u, wxT("3"));
  const unsigned l_nRow = l_pcSets->AppendEmptyRow();
  l_pcSets->SetCell(l_nRow, 0u, wxT("Large"));
  l_pcSets->SetCell(l_nRow, 1u, wxT("30"));
  for (bool l_bSorted : {false, true}) {
    SCOPED_TRACE(l_bSorted ? "sorted" : "in list order");
    Export(l_pcDoc, [&](KR_ExportReport* p_pcReport) {
      Classes(p_pcReport, {});
      const int l_nClass = p_pcReport->m_asDeclarationClassNames.Index(wxT("Constants"));
      ASSERT_NE(wxNOT_FOUND, l_nClass);
      std::vector<std::string> l_vItems{"Name", "ValueList"};
      if (l_bSorted) l_vItems.push_back("Order Lexicographically");
      CheckOnly(p_pcReport->m_mDeclarationItemList[l_nClass], l_vItems);
    });
    const std::string l_sTable = File("Constants.tex");
    EXPECT_NE(std::string::npos, l_sTable.find("\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}NAME & \\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}MAIN & "
                                          "\\hyphenpenalty=10000\\exhyphenpenalty=10000 \\hspace{0pt}LARGE \\\\")) << l_sTable;
    const std::vector<std::string> l_vExpected = {"cB&$3$&$30$", "cA&&"};
    EXPECT_EQ(l_bSorted ? std::vector<std::string>(l_vExpected.rbegin(), l_vExpected.rend()) : l_vExpected,
              Rows(l_sTable));
  }
}

namespace {

// Every file and folder below the folder, hidden ones included, sorted.
std::vector<std::string> ListDir(const std::string& p_sFolder) {
  wxArrayString l_asFiles;
  wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  std::vector<std::string> l_v;
  for (const wxString& l_sFile : l_asFiles) l_v.push_back(l_sFile.utf8_string());
  std::sort(l_v.begin(), l_v.end());
  return l_v;
}

}  // namespace

// A file of the report that cannot be written (the disk full at its fifth file) fails the whole
// report: the report written before under that name stays whole, and nothing of the failed
// one is left in the folder.
TEST_F(ReportTables, AFileThatCannotBeWrittenFailsTheReportAndLeavesNothingOfIt) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  auto l_fChoose = [](KR_ExportReport* p_pcReport) {
    Classes(p_pcReport, {{"Place", {"Name"}}, {"Transition", {"Name"}}, {"Arc", {"Multiplicity"}}});
  };
  // Each export writes its files twice: once to list them for the question, once for real.
  int l_nSyncs = 0;
  KR_AtomicFile::SetFault([&l_nSyncs](KR_AtomicFile::Step p_eStep) {
    if (p_eStep == KR_AtomicFile::SAVE_SYNC_FILE) ++l_nSyncs;
    return 0;
  });
  Export(l_pcDoc, l_fChoose);
  KR_AtomicFile::SetFault(nullptr);
  const int l_nFifth = l_nSyncs / 2 + 5;
  ASSERT_GT(l_nSyncs / 2, 5);
  const std::string l_sFirst = m_sMain, l_sFirstFolder = m_cDir.file(Folder());
  const std::string l_sBefore = Read(l_sFirst), l_sPlaces = File("Places.tex");
  std::vector<std::string> l_vBefore = ListDir(m_cDir.path());
  // The same name again, with the fifth file refused.
  --m_nExports;
  l_nSyncs = 0;
  KR_AtomicFile::SetFault([&l_nSyncs, l_nFifth](KR_AtomicFile::Step p_eStep) {
    return p_eStep == KR_AtomicFile::SAVE_SYNC_FILE && ++l_nSyncs == l_nFifth ? ENOSPC : 0;
  });
  korvel_test::LogCapture l_cLog;
  Export(l_pcDoc, l_fChoose);
  KR_AtomicFile::SetFault(nullptr);
  EXPECT_EQ(l_sFirst, m_sMain);
  EXPECT_EQ(l_sBefore, Read(l_sFirst));
  EXPECT_EQ(l_sPlaces, Read(l_sFirstFolder + "Places.tex"));
  EXPECT_EQ(l_vBefore, ListDir(m_cDir.path()));
  // A new name: nothing at all is left.
  l_nSyncs = 0;
  KR_AtomicFile::SetFault([&l_nSyncs, l_nFifth](KR_AtomicFile::Step p_eStep) {
    return p_eStep == KR_AtomicFile::SAVE_SYNC_FILE && ++l_nSyncs == l_nFifth ? ENOSPC : 0;
  });
  Export(l_pcDoc, l_fChoose);
  KR_AtomicFile::SetFault(nullptr);
  EXPECT_EQ(l_vBefore, ListDir(m_cDir.path()));
}

}  // namespace
