// The report's Hierarchy section over a three-level net made here: the linked tree with its
// missing-child rows, one figure per level in depth-first order, chosen levels below chosen
// levels, subnets never opened before, the net's modified flag, and the references.
#include <wx/checkbox.h>
#include <wx/rearrangectrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "LogCapture.h"
#include "ReportFixture.h"
#include "ViewFixture.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/report/KR_ExportReport.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

namespace {

// Top Level holds "outer" (whose subnet holds "left" and "right") and then "side".
class ReportHierarchy : public ViewTest {
 protected:
  void Build() {
    Open();
    KR_Graphic* l_pcA = ClickNode(wxT("Place"), 1000, 1000);
    KR_Graphic* l_pcB = ClickNode(wxT("Place"), 1200, 1000);
    KR_Graphic* l_pcC = ClickNode(wxT("Place"), 1600, 1000);
    ASSERT_TRUE(l_pcA && l_pcB && l_pcC);
    m_pcLeft = Fold({l_pcA});
    m_pcRight = Fold({l_pcB});
    ASSERT_TRUE(m_pcLeft && m_pcRight);
    m_pcOuter = Fold({m_pcLeft->GetGraphics()->front(), m_pcRight->GetGraphics()->front()});
    ASSERT_NE(nullptr, m_pcOuter);
    m_pcSide = Fold({l_pcC});
    ASSERT_NE(nullptr, m_pcSide);
    m_pcGraph->CreateCoarseTree();
    korvel_test::TakeShownDialogs();
    // No subnet window has been opened yet.
    for (KR_DS_Node* l_pcNode : {m_pcOuter, m_pcLeft, m_pcRight, m_pcSide})
      KR_MDI_CoarseDoc::CloseSubnet(m_pcDoc, l_pcNode->GetCoarse()->GetNetnumber());
  }
  static std::string Label(KR_DS_Node* p_pcNode) { return p_pcNode->GetCoarse()->GetLabelAttributeLabel().utf8_string(); }
  static std::string Link(const std::string& p_sNumber, KR_DS_Node* p_pcNode) {
    const std::string l_sLabel = Label(p_pcNode);
    return "\\hyperref[" + KR_ExportReport::EditStringforCrossRef(wxString::FromUTF8(l_sLabel)).utf8_string() + "]{" +
           p_sNumber + " " + KR_ExportReport::EditStringforLatex(wxString::FromUTF8(l_sLabel), false).utf8_string() + "} ";
  }
  // The report through File/Export with only the Hierarchy section; the action sets the page.
  void Export(const std::function<void(KR_ExportReport*)>& p_fChoose) {
    ExportReportThroughMenu(m_pcView, ReportRoutine(m_pcApp->GetExportManager(), m_pcDoc),
                            m_cDir.file("levels" + std::to_string(++m_nExports) + ".tex"),
                            [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
                              p_pcReport->m_pcGeneratePdfCheckBox->SetValue(false);
                              wxRearrangeList* l_pcSections = p_pcReport->m_pcSectionOrderCtrl->GetList();
                              for (unsigned l_n = 0; l_n < 3; ++l_n) l_pcSections->Check(l_n, false);
                              p_fChoose(p_pcReport);
                            });
  }
  // The report's own folder of the last export, as its main file names it.
  std::string Folder() const { return "levels" + std::to_string(m_nExports) + "-files/"; }
  std::string File(const std::string& p_sName) { return korvel_test::ReadFile(m_cDir.file(Folder() + p_sName)); }
  // The figure files in the order the figures section reads them in.
  std::vector<std::string> Figures() {
    std::vector<std::string> l_v;
    const std::string l_sText = File("HierarchyFigures.tex"), l_sMark = "\\input{./" + Folder();
    for (size_t l_nAt = l_sText.find(l_sMark); l_nAt != std::string::npos; l_nAt = l_sText.find(l_sMark, l_nAt + 1))
      l_v.push_back(l_sText.substr(l_nAt + l_sMark.size(), l_sText.find('}', l_nAt) - l_nAt - l_sMark.size()));
    return l_v;
  }

  KR_DS_Node* m_pcOuter = nullptr;
  KR_DS_Node* m_pcLeft = nullptr;
  KR_DS_Node* m_pcRight = nullptr;
  KR_DS_Node* m_pcSide = nullptr;
  // Each export writes a main file of its own: the export asks before it replaces a file.
  int m_nExports = 0;
};

TEST_F(ReportHierarchy, TheWholeHierarchyGivesOneLinkedTreeAndEveryLevelsFigureDepthFirst) {
  Build();
  korvel_test::LogCapture l_cLog;
  Export([](KR_ExportReport* p_pcReport) {
    // A level the net does not have: its figure is left out with a log line.
    const wxTreeItemId l_cGhost = p_pcReport->m_pcHierarchyTree->AppendItem(p_pcReport->m_pcHierarchyTree->GetRootItem(),
                                                                            wxT("3. Ghost (99)"));
    ASSERT_TRUE(l_cGhost.IsOk());
    p_pcReport->m_mLevelNumbering[wxT("Ghost (99)")] = wxT("3.");
  });
  const std::string l_sTree = File("HierarchyTree.tex");
  const std::string l_sExpected =
      "\\node{\\hyperref[Top:Level]{0. Top Level} }\n" + std::string("child { node {") + Link("1.", m_pcOuter) +
      "}\n" + "child { node {" + Link("1.1.", m_pcLeft) + "}\n}\n" + "child { node {" + Link("1.2.", m_pcRight) +
      "}\n}\n}\nchild [missing] {}\nchild [missing] {}\n" + "child { node {" + Link("2.", m_pcSide) + "}\n}\n" +
      "child { node {\\hyperref[Ghost::99:]{3. Ghost (99)} }\n}\n;\n\\end{tikzpicture}\n}\n";
  EXPECT_NE(std::string::npos, l_sTree.find(l_sExpected)) << l_sTree << "\nexpected:\n" << l_sExpected;
  EXPECT_EQ((std::vector<std::string>{"Level0.tex", "Level1.tex", "Level1.1.tex", "Level1.2.tex", "Level2.tex"}), Figures());
  const std::string l_sFigures = File("HierarchyFigures.tex");
  EXPECT_NE(std::string::npos, l_sFigures.find("\\linkto{Ghost::99:}\n\\subsubsection*{3. Ghost (99)}\n"
                                               "\\addcontentsline{toc}{subsubsection}{3. Ghost (99)}\n"
                                               "\\emph{No figure available for this level.}\n"));
  EXPECT_TRUE(l_cLog.Contains("The hierarchy level Ghost (99) has no document; its figure is left out."));
  // Every figure is a bare picture; the top level's shows the names of its places.
  for (const std::string& l_sFigure : Figures()) {
    const std::string l_sPicture = File(l_sFigure);
    EXPECT_EQ(0u, l_sPicture.find("\\begin{tikzpicture}")) << l_sFigure;
    EXPECT_EQ(std::string::npos, l_sPicture.find("\\documentclass")) << l_sFigure;
  }
  for (const char* l_pchName : {"buffer", "ready"}) EXPECT_NE(std::string::npos, File("Level0.tex").find(l_pchName)) << l_pchName;
  EXPECT_NE(std::string::npos, File("Hierarchy.tex").find("\n\\input{./levels1-files/HierarchyTree.tex}\n\\tikzstyle{every node}=[draw=none]\n"
                                                           "\\input{./levels1-files/HierarchyFigures.tex}\n"));
  EXPECT_NE(std::string::npos, korvel_test::ReadFile(m_cDir.file("levels1.tex")).find("\\input{./levels1-files/Hierarchy.tex}\n"));
}

TEST_F(ReportHierarchy, AChosenLevelBelowAChosenLevelStartsNothingOfItsOwn) {
  Build();
  Export([](KR_ExportReport* p_pcReport) {
    wxTreeCtrl* l_pcTree = p_pcReport->m_pcHierarchyTree;
    p_pcReport->m_pcIncludeSubtreesCheckBox->SetValue(false);
    const wxTreeItemId l_cRoot = l_pcTree->GetRootItem();
    wxTreeItemIdValue l_cCookie;
    const wxTreeItemId l_cOuter = l_pcTree->GetFirstChild(l_cRoot, l_cCookie);
    wxTreeItemIdValue l_cInner;
    const wxTreeItemId l_cLeft = l_pcTree->GetFirstChild(l_cOuter, l_cInner);
    ASSERT_TRUE(l_cLeft.IsOk());
    // Choosing a level makes it visible; its parent is collapsed afterwards.
    l_pcTree->SelectItem(l_cLeft);
    l_pcTree->Collapse(l_cOuter);
    ASSERT_TRUE(l_pcTree->IsSelected(l_cRoot));
  });
  // "1.1." is chosen but lies below the chosen top level, whose descent stops at the collapsed "1.".
  EXPECT_EQ((std::vector<std::string>{"Level0.tex", "Level1.tex", "Level2.tex"}), Figures());
  const std::string l_sTree = File("HierarchyTree.tex");
  size_t l_nPictures = 0;
  for (size_t l_nAt = l_sTree.find("\\begin{tikzpicture}"); l_nAt != std::string::npos;
       l_nAt = l_sTree.find("\\begin{tikzpicture}", l_nAt + 1))
    ++l_nPictures;
  EXPECT_EQ(1u, l_nPictures);
  EXPECT_EQ(std::string::npos, l_sTree.find("1.1.")) << l_sTree;
  EXPECT_EQ(std::string::npos, l_sTree.find("child [missing]")) << l_sTree;
}

TEST_F(ReportHierarchy, ASubnetNeverOpenedGetsItsFigureAndTheNetKeepsItsModifiedFlag) {
  Build();
  for (bool l_bModified : {true, false}) {
    SCOPED_TRACE(l_bModified ? "modified" : "saved");
    for (KR_DS_Node* l_pcNode : {m_pcOuter, m_pcLeft, m_pcRight, m_pcSide})
      KR_MDI_CoarseDoc::CloseSubnet(m_pcDoc, l_pcNode->GetCoarse()->GetNetnumber());
    ASSERT_EQ(nullptr, KR_MDI_CoarseDoc::FindSubnet(m_pcLeft->GetCoarse()));
    m_pcDoc->Modify(l_bModified);
    Export([](KR_ExportReport*) {});
    EXPECT_EQ(l_bModified, m_pcDoc->IsModified());
    KR_MDI_CoarseDoc* l_pcSub = KR_MDI_CoarseDoc::FindSubnet(m_pcLeft->GetCoarse());
    ASSERT_NE(nullptr, l_pcSub);
    auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView());
    ASSERT_NE(nullptr, l_pcView);
    EXPECT_FALSE(l_pcView->GetFrame() && l_pcView->GetFrame()->IsShown());
    // The subnet's figure holds its place, drawn as an ellipse.
    EXPECT_NE(std::string::npos, File("Level1.1.tex").find("ellipse")) << File("Level1.1.tex");
  }
  m_pcDoc->Modify(false);
}

TEST_F(ReportHierarchy, ALevelWiderThanTeXCanMeasureIsDrawnScaledDown) {
  Open();
  ASSERT_NE(nullptr, ClickNode(wxT("Place"), 30000, 1000));
  Export([](KR_ExportReport* p_pcReport) { p_pcReport->m_pcHierarchyTreeCheckBox->SetValue(false); });
  const std::string l_sPicture = File("Level0.tex");
  double l_nLargest = 0;
  size_t l_nPoints = 0;
  for (size_t l_nAt = l_sPicture.find('('); l_nAt != std::string::npos; l_nAt = l_sPicture.find('(', l_nAt + 1)) {
    char* l_pchEnd = nullptr;
    const double l_nX = std::strtod(l_sPicture.c_str() + l_nAt + 1, &l_pchEnd);
    if (l_pchEnd == l_sPicture.c_str() + l_nAt + 1 || *l_pchEnd != ',') continue;
    l_nLargest = std::max(l_nLargest, l_nX);
    ++l_nPoints;
  }
  EXPECT_GT(l_nPoints, 0u);
  EXPECT_GT(l_nLargest, 1000.0);
  EXPECT_LT(l_nLargest, 16383.99);
}

}  // namespace
