// The report's five pages as a user meets them through File/Export: their order, size and
// defaults, the numbered copy of the hierarchy, the handlers of the Basics, Graph Elements and
// Declarations pages, the choices reaching the writers, and screenshots of two pages.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/rearrangectrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ReportFixture.h"
#include "TestPaths.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportPdfRun.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

std::string U8(const wxString& p_s) { return p_s.utf8_string(); }

// Delivers the event synchronously, so its handlers have finished when this returns. It is needed
// because wx raises no event when a program changes a check box or a list selection itself; the
// tests change the control first and then send what a click would have sent.
void Send(wxWindow* p_pcWindow, wxEventType p_eType, int p_nInt = 0) {
  wxCommandEvent l_cEvent(p_eType, p_pcWindow->GetId());
  l_cEvent.SetEventObject(p_pcWindow);
  l_cEvent.SetInt(p_nInt);
  p_pcWindow->ProcessWindowEvent(l_cEvent);
}

// A row of a rearrangeable list selected as a click selects it.
void SelectRow(wxRearrangeList* p_pcList, int p_nRow) {
  p_pcList->SetSelection(p_nRow);
  Send(p_pcList, wxEVT_LISTBOX, p_nRow);
}

// The check is set before the event goes out, because a handler that asks the list for the row's
// state must find the new one.
void ToggleRow(wxRearrangeList* p_pcList, int p_nRow, bool p_bOn) {
  p_pcList->Check(p_nRow, p_bOn);
  Send(p_pcList, wxEVT_CHECKLISTBOX, p_nRow);
}

// Runs the update-UI handlers first. Without this the answer could be the state from before the
// last selection or move, as wx otherwise refreshes it in idle time.
bool Enabled(wxWindow* p_pcWindow) {
  p_pcWindow->UpdateWindowUI();
  return p_pcWindow->IsEnabled();
}

// A sizer is no window and has no visibility of its own to ask for, so the panel's sizer is asked.
// The box must be a direct item of that panel, as the lookup does not descend.
bool Shown(wxSizer* p_pcPanel, wxSizer* p_pcBox) { return p_pcPanel->IsShown(p_pcBox); }

// Labels come in display order from the top row down, so comparing the result with a list tests
// the order and the check marks together.
std::vector<std::string> Checked(wxCheckListBox* p_pcList) {
  std::vector<std::string> l_v;
  for (unsigned l_n = 0; l_n < p_pcList->GetCount(); ++l_n)
    if (p_pcList->IsChecked(l_n)) l_v.push_back(U8(p_pcList->GetString(l_n)));
  return l_v;
}

// Searches depth first: a child is tested before its own children, and its whole subtree before
// the next sibling. The first match wins, so with several controls of one type the creation order
// decides which is found; nullptr means there is none.
template <class T>
T* ChildOf(wxWindow* p_pcParent) {
  for (wxWindow* l_pcChild : p_pcParent->GetChildren()) {
    if (auto* l_pc = dynamic_cast<T*>(l_pcChild)) return l_pc;
    if (T* l_pc = ChildOf<T>(l_pcChild)) return l_pc;
  }
  return nullptr;
}

class ReportDialog : public ReportTest {
 protected:
  KR_ExportReport* Report(KR_MDI_Doc* p_pcDoc) { return ReportRoutine(m_pcApp->GetExportManager(), p_pcDoc); }
  // The report exported through the menu; the net is left unmodified afterwards.
  void ExportThroughMenu(KR_MDI_Doc* p_pcDoc, const std::string& p_sPath,
                         const std::function<void(KR_DLG_ExportProperties*, KR_ExportReport*)>& p_fInDialog) {
    // A fatal assertion in the helper leaves only the helper, so the modified flag is cleared
    // below even after a failed export.
    ExportReportThroughMenu(ViewOf(p_pcDoc), Report(p_pcDoc), p_sPath, p_fInDialog);
    p_pcDoc->Modify(false);
  }
};

TEST_F(ReportDialog, FivePagesOpenWithTheirDefaults) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  // Capturing starts before the export because the messages in question come up while the pages
  // are built. The check after the export relies on wx log levels growing as messages matter less:
  // a line passes only with a level above wxLOG_Message, such as info or debug.
  korvel_test::LogCapture l_cLog;
  // The empty path ends the dialog with Cancel. The checks stand in the action because it runs
  // while the dialog and its controls exist.
  ExportThroughMenu(l_pcDoc, "", [&](KR_DLG_ExportProperties* p_pcDialog, KR_ExportReport* p_pcReport) {
    auto* l_pcBook = ChildOf<wxNotebook>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcBook);
    std::vector<std::string> l_vPages;
    for (size_t l_n = 0; l_n < l_pcBook->GetPageCount(); ++l_n) l_vPages.push_back(U8(l_pcBook->GetPageText(l_n)));
    EXPECT_EQ((std::vector<std::string>{"General", "Basics", "Graph Elements", "Declarations", "Hierarchy"}), l_vPages);
    EXPECT_EQ(wxSize(550, 380), l_pcBook->GetMinSize());
    // General: below the dialog's own file row.
    EXPECT_EQ(l_pcBook->GetPage(0), p_pcReport->m_pcSectionOrderCtrl->GetParent());
    // Both rectangles are taken relative to the dialog, so their y values can be compared although
    // the controls have different parents; the smaller y is the higher one.
    EXPECT_LT(gui_test::RectIn(p_pcDialog, p_pcDialog->GetFilePicker()).y,
              gui_test::RectIn(p_pcDialog, p_pcReport->m_pcSectionOrderCtrl).y);
    wxRearrangeList* l_pcSections = p_pcReport->m_pcSectionOrderCtrl->GetList();
    EXPECT_EQ((std::vector<std::string>{"Basics", "Graph Elements", "Declarations", "Hierarchy"}),
              Checked(l_pcSections));
    EXPECT_TRUE(p_pcReport->m_pcGeneratePdfCheckBox->GetValue());
    EXPECT_TRUE(p_pcReport->m_pcPdflatexRadio->GetValue());
    EXPECT_FALSE(p_pcReport->m_pcLatexmkRadio->GetValue());
    // The compiler is the one on the search path, not a folder this system lacks.
    EXPECT_EQ(KR_ReportPdfRun::DefaultCompiler(false), p_pcReport->m_pcCompilerPathPicker->GetPath());
    // Basics.
    EXPECT_EQ((std::vector<std::string>{"General Informations", "Net Informations", "Report Layout", "Report Typography"}),
              Checked(p_pcReport->m_pcBasicsList));
    // With no row selected there is nothing to move, so both buttons are disabled. The panel is
    // not empty all the same: the box of the first group is already shown, as checked further
    // down.
    EXPECT_EQ(wxNOT_FOUND, p_pcReport->m_pcBasicsList->GetSelection());
    EXPECT_FALSE(Enabled(p_pcReport->m_pcBasicsUpButton));
    EXPECT_FALSE(Enabled(p_pcReport->m_pcBasicsDownButton));
    // Each box becomes its label plus "+" for checked or "-" for unchecked, so "Description-" is
    // an unchecked box. One comparison then covers the labels, their order and the defaults of
    // three groups, and a failure prints the whole list.
    std::vector<std::string> l_vBoxes;
    for (auto* l_pcBox : p_pcReport->m_vGeneralInfoCheckBoxes)
      l_vBoxes.push_back(U8(l_pcBox->GetLabel()) + (l_pcBox->GetValue() ? "+" : "-"));
    for (auto* l_pcBox : p_pcReport->m_vNetInfoCheckBoxes)
      l_vBoxes.push_back(U8(l_pcBox->GetLabel()) + (l_pcBox->GetValue() ? "+" : "-"));
    for (auto* l_pcBox : p_pcReport->m_vLayoutCheckBoxes)
      l_vBoxes.push_back(U8(l_pcBox->GetLabel()) + (l_pcBox->GetValue() ? "+" : "-"));
    EXPECT_EQ((std::vector<std::string>{"File Name+", "Absolute File Path-", "Authors+", "Creation Timestamp+",
                                        "Description-", "Keywords+", "References+", "Net Class+", "Element Count+",
                                        "Insert Page Numbers+", "Insert Date+", "Insert Time+", "Header+", "Footer+"}),
              l_vBoxes);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(2u, p_pcReport->m_vLayoutTextCtrls.size());
    EXPECT_EQ(l_pcDoc->GetUserReadableName(), p_pcReport->m_vLayoutTextCtrls[0]->GetValue());
    EXPECT_FALSE(p_pcReport->m_pcLandscapeRadio->GetValue());
    EXPECT_TRUE(p_pcReport->m_pcPortraitRadio->GetValue());
    EXPECT_EQ("Roman (rm)", U8(p_pcReport->m_pcFontFamilyChoice->GetStringSelection()));
    EXPECT_EQ("a4paper", U8(p_pcReport->m_pcPaperSizeChoice->GetStringSelection()));
    EXPECT_TRUE(Shown(p_pcReport->m_pcBasicsPanelSizer, p_pcReport->m_pcGeneralInfoSizer));
    for (wxSizer* l_pcHidden : {p_pcReport->m_pcNetInfoSizer, p_pcReport->m_pcLayoutSizer, p_pcReport->m_pcTypographySizer})
      EXPECT_FALSE(Shown(p_pcReport->m_pcBasicsPanelSizer, l_pcHidden));
    // Hierarchy.
    EXPECT_TRUE(p_pcReport->m_pcHierarchyTreeCheckBox->GetValue());
    EXPECT_TRUE(p_pcReport->m_pcIncludeSubtreesCheckBox->GetValue());
    wxArrayTreeItemIds l_aSelected;
    // Exactly one item has to be selected before the first is read; it is the root, so the whole
    // hierarchy is the default choice.
    ASSERT_EQ(1u, p_pcReport->m_pcHierarchyTree->GetSelections(l_aSelected));
    EXPECT_EQ(p_pcReport->m_pcHierarchyTree->GetRootItem(), l_aSelected[0]);
  });
  // How the pages were built is for developers: nothing of it among the messages a user reads.
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("inside AddToDialog") != std::string::npos ||
        l_rLine.text.find("Current node adding sizer") != std::string::npos)
      EXPECT_LT(wxLOG_Message, l_rLine.level) << l_rLine.text;
}

TEST_F(ReportDialog, TheHierarchyCopyIsNumberedLevelByLevel) {
  KR_MDI_Doc* l_pcDoc = OpenNet("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  // This is the tree of the open net, from which the page makes its numbered copy. The items are
  // added to it by hand, so they have no net and no data behind them.
  KR_WDG_CoarseTreectrl* l_pcTree = l_pcDoc->GetGraph()->CreateCoarseTree();
  ASSERT_NE(nullptr, l_pcTree);
  const wxTreeItemId l_cRoot = l_pcTree->GetRootItem();
  // The expected numbers hold only if the tree starts with nothing below its root: an existing
  // child would take "1." and push the added ones on.
  ASSERT_EQ(0u, l_pcTree->GetChildrenCount(l_cRoot));
  const wxTreeItemId l_cCoarse = l_pcTree->AppendItem(l_cRoot, wxT("Coarse (2)"));
  l_pcTree->AppendItem(l_cCoarse, wxT("Sub (4)"));
  l_pcTree->AppendItem(l_cRoot, wxT("Other (3)"));
  ExportThroughMenu(l_pcDoc, "", [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
    // Numbers follow the position among siblings, prefixed by the parent's: the first child is
    // "1.", its own child "1.1." and the second child "2.". The root has "0.", which its children
    // do not carry on.
    EXPECT_EQ("0. Top Level+ [-1,-1,-1] (no data) -\n  1. Coarse (2) [-1,-1,-1] (no data) -\n"
              "    1.1. Sub (4) [-1,-1,-1] (no data) -\n  2. Other (3) [-1,-1,-1] (no data) -\n",
              gui_test::DumpTree(p_pcReport->m_pcHierarchyTree));
    // Keyed by the label without its level number, so a level can be looked up by the text the
    // net's own tree shows.
    EXPECT_EQ((std::map<wxString, wxString>{
                  {wxT("Top Level"), wxT("0.")}, {wxT("Coarse (2)"), wxT("1.")}, {wxT("Sub (4)"), wxT("1.1.")},
                  {wxT("Other (3)"), wxT("2.")}}),
              p_pcReport->m_mLevelNumbering);
    // The key is the number in brackets at the end of a label, so "Sub (4)" is found under "4".
    // The root has no brackets and stands under "1". These net numbers are independent of the
    // level numbers: "Other (3)" is level "2.".
    EXPECT_EQ((std::map<wxString, wxString>{{wxT("1"), wxT("Top Level")}, {wxT("2"), wxT("Coarse (2)")},
                                            {wxT("4"), wxT("Sub (4)")}, {wxT("3"), wxT("Other (3)")}}),
              p_pcReport->m_mLevelByNetnumber);
  });
  // Takes the added items out again, as the tree belongs to the document and outlives the dialog.
  l_pcTree->DeleteChildren(l_cRoot);
}

TEST_F(ReportDialog, TheBasicsGroupsShowEnableAndMove) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  ExportThroughMenu(l_pcDoc, "", [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
    wxRearrangeList* l_pcList = p_pcReport->m_pcBasicsList;
    wxSizer* l_pcPanel = p_pcReport->m_pcBasicsPanelSizer;
    // Created inside the action, so it holds messages from the handlers below and none from
    // building the pages.
    korvel_test::LogCapture l_cLog;
    // Rows still have their opening order here: 0 General Informations, 1 Net Informations, 2
    // Report Layout, 3 Report Typography.
    SelectRow(l_pcList, 2);
    EXPECT_TRUE(l_cLog.Contains("Report Layout prompt"));
    EXPECT_TRUE(Shown(l_pcPanel, p_pcReport->m_pcLayoutSizer));
    EXPECT_FALSE(Shown(l_pcPanel, p_pcReport->m_pcGeneralInfoSizer));
    SelectRow(l_pcList, 3);
    EXPECT_TRUE(Shown(l_pcPanel, p_pcReport->m_pcTypographySizer));
    EXPECT_FALSE(Shown(l_pcPanel, p_pcReport->m_pcLayoutSizer));
    // Last row: only "Up"; first row: only "Down".
    EXPECT_TRUE(Enabled(p_pcReport->m_pcBasicsUpButton));
    EXPECT_FALSE(Enabled(p_pcReport->m_pcBasicsDownButton));
    // Typography to the top, then its mark cleared: exactly its two choices are disabled.
    for (int l_n = 0; l_n < 4; ++l_n) Send(p_pcReport->m_pcBasicsUpButton, wxEVT_BUTTON);
    EXPECT_EQ("Report Typography", U8(l_pcList->GetString(0)));
    EXPECT_EQ(0, l_pcList->GetSelection());
    EXPECT_FALSE(Enabled(p_pcReport->m_pcBasicsUpButton));
    EXPECT_TRUE(Enabled(p_pcReport->m_pcBasicsDownButton));
    // The box shown belongs to the group, not to the row number, so moving the row must not switch
    // it.
    EXPECT_TRUE(Shown(l_pcPanel, p_pcReport->m_pcTypographySizer));
    ToggleRow(l_pcList, 0, false);
    // The state is read without an update-UI pass, so the handler of the toggle has to set it at
    // once.
    EXPECT_FALSE(p_pcReport->m_pcFontFamilyChoice->IsEnabled());
    EXPECT_FALSE(p_pcReport->m_pcPaperSizeChoice->IsEnabled());
    EXPECT_TRUE(p_pcReport->m_pcLandscapeRadio->IsEnabled());
    EXPECT_TRUE(p_pcReport->m_vGeneralInfoCheckBoxes[0]->IsEnabled());
    ToggleRow(l_pcList, 0, true);
    EXPECT_TRUE(p_pcReport->m_pcFontFamilyChoice->IsEnabled());
    // "General Informations" (now row 1) cleared disables its seven boxes; selecting an
    // unchecked row changes nothing on the panel.
    ToggleRow(l_pcList, 1, false);
    for (wxCheckBox* l_pcBox : p_pcReport->m_vGeneralInfoCheckBoxes) EXPECT_FALSE(l_pcBox->IsEnabled());
    // Drops the earlier messages, so the prompt found next can come only from the selection that
    // follows.
    l_cLog.Clear();
    SelectRow(l_pcList, 1);
    EXPECT_TRUE(l_cLog.Contains("Default prompt"));
    EXPECT_TRUE(Shown(l_pcPanel, p_pcReport->m_pcTypographySizer));
    // The choices still carry the values of the disabled group.
    const KR_ReportChoices* l_pcChoices = p_pcReport->GetPageChoices();
    ASSERT_NE(nullptr, l_pcChoices);
    // Index 0 is "File Name", checked by default. Clearing the group's mark disables the box but
    // must not alter its value.
    EXPECT_TRUE(l_pcChoices->GetGeneralInfo(0));
  });
}

TEST_F(ReportDialog, TheGraphElementsPageFiltersSelectsAndMovesClasses) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  // Two places whose names start with "P".
  auto* l_plPlaces = l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements();
  // The iterator is advanced three times below, so fewer places would run past the end of the
  // list.
  ASSERT_GE(l_plPlaces->size(), 3u);
  // The names are set before the export because the page lists the elements by name. "aP" contains
  // a P but does not start with one, so it tells an anchored match from a plain search.
  auto l_it = l_plPlaces->begin();
  (*l_it++)->GetAttribute(wxT("Name"))->SetValueString(wxT("P1"), false);
  (*l_it++)->GetAttribute(wxT("Name"))->SetValueString(wxT("aP"), false);
  (*l_it++)->GetAttribute(wxT("Name"))->SetValueString(wxT("P2"), false);
  ExportThroughMenu(l_pcDoc, "", [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
    // This index is the key of the page's maps for the class and stays the same when the class
    // moves. It can serve as a row number only while the list is in its opening order, as in the
    // next selection.
    const int l_nPlace = p_pcReport->m_asGraphClassNames.Index(wxT("Place"));
    ASSERT_NE(wxNOT_FOUND, l_nPlace);
    wxRearrangeList* l_pcClasses = p_pcReport->m_pcGraphClassList;
    SelectRow(l_pcClasses, l_nPlace);
    EXPECT_EQ(l_nPlace, p_pcReport->m_nGraphCurrentClass);
    EXPECT_TRUE(Shown(p_pcReport->m_pcGraphPanelSizer, p_pcReport->m_mGraphPanel[l_nPlace]));
    wxCheckListBox* l_pcElements = p_pcReport->m_mGraphElementList[l_nPlace];
    // The search starts at the static box, which is the parent window of the controls in it, and
    // takes the first text field found there.
    auto* l_pcRegEx = ChildOf<wxTextCtrl>(p_pcReport->m_mGraphPanel[l_nPlace]->GetStaticBox());
    ASSERT_NE(nullptr, l_pcRegEx);
    // No event is sent by hand here: SetValue of a text control raises its own text event, unlike
    // SetValue of the check boxes. The filter checks the matching elements and clears the others.
    l_pcRegEx->SetValue(wxT("^P"));
    EXPECT_EQ((std::vector<std::string>{"P1", "P2"}), Checked(l_pcElements));
    l_pcRegEx->SetValue(wxT("^P("));  // does not compile: nothing changes
    EXPECT_EQ((std::vector<std::string>{"P1", "P2"}), Checked(l_pcElements));
    wxCheckBox* l_pcAll = p_pcReport->m_mGraphSelectAll[l_nPlace];
    // The check box is set first and the event carries the same state, 0 here and 1 below, so the
    // handler gets one answer whether it reads the event or the control.
    l_pcAll->SetValue(false);
    Send(l_pcAll, wxEVT_CHECKBOX, 0);
    EXPECT_TRUE(Checked(l_pcElements).empty());
    l_pcAll->SetValue(true);
    Send(l_pcAll, wxEVT_CHECKBOX, 1);
    // Compared with the count of the list rather than a fixed number, so "aP", which the filter
    // had left out, must be checked again too.
    EXPECT_EQ(l_pcElements->GetCount(), Checked(l_pcElements).size());
    // Items: "Comment" and "Order Lexicographically" start unchecked.
    std::vector<std::string> l_vItems = Checked(p_pcReport->m_mGraphItemList[l_nPlace]);
    EXPECT_EQ(l_vItems.end(), std::find(l_vItems.begin(), l_vItems.end(), "Comment"));
    EXPECT_EQ(l_vItems.end(), std::find(l_vItems.begin(), l_vItems.end(), "Order Lexicographically"));
    EXPECT_NE(l_vItems.end(), std::find(l_vItems.begin(), l_vItems.end(), "Cross Refs."));
    // Edge classes: order and grouping, each class its own.
    const int l_nEdge =
        p_pcReport->m_asGraphClassNames.Index(l_pcDoc->GetGraph()->GetEdgeclass(wxT("Edge"))->GetDisplayName());
    ASSERT_NE(wxNOT_FOUND, l_nEdge);
    EXPECT_TRUE(p_pcReport->m_mEdgeOrderBySource[l_nEdge]->GetValue());
    EXPECT_TRUE(p_pcReport->m_mEdgeGroupPlaceToTransition[l_nEdge]->GetValue());
    // count is used because operator[] would add an empty entry for the class and so make the
    // check meaningless.
    EXPECT_EQ(0u, p_pcReport->m_mGraphElementList.count(l_nEdge));
    // Moving the selected class keeps its check and its box; an unchecked class shows no box.
    EXPECT_EQ(l_nPlace > 0, Enabled(p_pcReport->m_pcGraphUpButton));
    Send(p_pcReport->m_pcGraphDownButton, wxEVT_BUTTON);
    // wx keeps a checked item in this order as its index and an unchecked one as the bitwise
    // complement. If Place has index 2, row 3 must hold 2 after the move, while -3 would mean it
    // lost its check; one comparison tests the place and the mark.
    EXPECT_EQ(l_nPlace, l_pcClasses->GetCurrentOrder()[l_nPlace + 1]);
    EXPECT_TRUE(Shown(p_pcReport->m_pcGraphPanelSizer, p_pcReport->m_mGraphPanel[l_nPlace]));
    // Check raises no event, so the page learns of the cleared mark only through the selection
    // that follows.
    l_pcClasses->Check(l_nPlace + 1, false);
    SelectRow(l_pcClasses, l_nPlace + 1);
    for (const auto& l_rBox : p_pcReport->m_mGraphPanel)
      EXPECT_FALSE(Shown(p_pcReport->m_pcGraphPanelSizer, l_rBox.second)) << l_rBox.first;
    // The RegEx field of a hidden box has no class to act on: nothing breaks.
    l_pcRegEx->SetValue(wxT("x"));
  });
}

TEST_F(ReportDialog, TheChoicesOfThePagesReachTheWriters) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sMain = m_cDir.file("chosen.tex");
  // A path that is not empty makes the helper press OK, so this export really writes its files
  // once the action has returned.
  ExportThroughMenu(l_pcDoc, l_sMain, [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
    p_pcReport->m_pcGeneratePdfCheckBox->SetValue(false);
    // SetValue alone would store the choice but leave the compiler controls enabled, as their
    // state is changed by the handler of this event.
    Send(p_pcReport->m_pcGeneratePdfCheckBox, wxEVT_CHECKBOX, 0);
    EXPECT_FALSE(p_pcReport->m_pcCompilerPathPicker->IsEnabled());
    EXPECT_FALSE(p_pcReport->m_pcLatexmkRadio->IsEnabled());
    // Basics unchecked: its section is left out.
    p_pcReport->m_pcSectionOrderCtrl->GetList()->Check(0, false);
    p_pcReport->m_pcLandscapeRadio->SetValue(true);
    p_pcReport->m_pcPaperSizeChoice->SetStringSelection(wxT("letterpaper"));
    p_pcReport->m_pcFontFamilyChoice->SetSelection(1);
    // Index 2 is "Insert Time". With it cleared and the date left on, the footer is expected to
    // hold \today alone.
    p_pcReport->m_vLayoutCheckBoxes[2]->SetValue(false);
    p_pcReport->m_vLayoutTextCtrls[0]->SetValue(wxT("My head"));
  });
  const std::string l_sText = Read(l_sMain);
  // The paper size and the orientation end up in the same option list, so one search covers both
  // choices.
  EXPECT_NE(std::string::npos, l_sText.find("\\usepackage[top=1.0in, letterpaper, landscape ]{geometry}"));
  EXPECT_NE(std::string::npos, l_sText.find("\\renewcommand*{\\familydefault}{\\sfdefault}"));
  // The search text spans two lines on purpose: the line end right after \today proves that no
  // time follows the date.
  EXPECT_NE(std::string::npos, l_sText.find("\\lfoot{\\today}\n\\lhead{ My head }\n"));
  // The main file must not name the section file at all, which is what leaving the section out
  // means for the finished document.
  EXPECT_EQ(std::string::npos, l_sText.find("Basics.tex"));
  // No compiler runs with the PDF switched off, so the folder must not appear beside the main
  // file.
  EXPECT_FALSE(wxDirExists(wxString::FromUTF8(m_cDir.file("AUX"))));
  // A second export starts from the defaults again.
  ExportThroughMenu(l_pcDoc, "", [&](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
    // Each control checked here was changed in the first export, so a value carried over from that
    // dialog would be noticed.
    EXPECT_TRUE(p_pcReport->m_pcGeneratePdfCheckBox->GetValue());
    EXPECT_TRUE(p_pcReport->m_pcPortraitRadio->GetValue());
    EXPECT_EQ(4u, Checked(p_pcReport->m_pcSectionOrderCtrl->GetList()).size());
  });
}

// The dialog shown without its modal loop, with its page chosen before it shows; one picture per
// test (the screen is read back once per test program).
class ReportDialogScreenshot : public ReportDialog {
 protected:
  // The page is selected before Show, so the first picture drawn is already the wanted one. No
  // export is run: the dialog is built directly for the report and has no parent window.
  void Shot(const std::string& p_sName, int p_nPage,
            const std::function<std::vector<gui_test::ScreenProbe>(wxDialog*, KR_ExportReport*)>& p_fProbes) {
    KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
    ASSERT_NE(nullptr, l_pcDoc);
    KR_ExportReport* l_pcReport = Report(l_pcDoc);
    ASSERT_NE(nullptr, l_pcReport);
    auto* l_pcDialog = new KR_DLG_ExportProperties(l_pcReport, nullptr, KR_ExportManager::Context(l_pcDoc),
                                                   wxString::FromUTF8(m_cDir.file("shot")), wxT("Export Properties"),
                                                   wxDEFAULT_DIALOG_STYLE);
    auto* l_pcBook = ChildOf<wxNotebook>(l_pcDialog);
    ASSERT_NE(nullptr, l_pcBook);
    l_pcBook->SetSelection(p_nPage);
    l_pcDialog->Show();
    const char* l_pchKeep = std::getenv("KORVEL_KEEP_SCREENSHOTS");
    // With the variable set, the picture stays in that folder, for example as
    // "report-general.png"; otherwise it goes to the test's own folder under the plain name.
    const std::string l_sPng = l_pchKeep ? std::string(l_pchKeep) + "/report-" + p_sName + ".png" : m_cDir.file(p_sName + ".png");
    // The probes are handed over as a function, so the rectangles are worked out when the grab
    // asks for them and not before this call. The result must be an empty list.
    EXPECT_EQ(std::vector<std::string>{},
              gui_test::GrabAndProbe(l_pcDialog, l_sPng, [&]() { return p_fProbes(l_pcDialog, l_pcReport); }));
    // Destroy is the wx way to end a top-level window: it is deleted once its pending events are
    // dealt with, which a plain delete would not wait for.
    l_pcDialog->Destroy();
  }
};

TEST_F(ReportDialogScreenshot, ScreenshotOfTheGeneralPage) {
  Shot("general", 0, [](wxDialog* p_pcDialog, KR_ExportReport* p_pcReport) {
    // Deflate takes three pixels off each side of the list's rectangle, so the probe looks at the
    // content and not at the border.
    return std::vector<gui_test::ScreenProbe>{
        {"section list", gui_test::RectIn(p_pcDialog, p_pcReport->m_pcSectionOrderCtrl->GetList()).Deflate(3, 3), true},
        {"Generate PDF Report", gui_test::RectIn(p_pcDialog, p_pcReport->m_pcGeneratePdfCheckBox), true},
        {"PdfLaTeX", gui_test::RectIn(p_pcDialog, p_pcReport->m_pcPdflatexRadio), true},
    };
  });
}

TEST_F(ReportDialogScreenshot, ScreenshotOfTheGraphElementsPage) {
  // Page 2 is "Graph Elements", counted from 0 after "General" and "Basics".
  Shot("graph", 2, [](wxDialog* p_pcDialog, KR_ExportReport* p_pcReport) {
    // The class key is taken from the panel map because the item lists are stored under the same
    // keys.
    const int l_nFirst = p_pcReport->m_mGraphPanel.begin()->first;
    return std::vector<gui_test::ScreenProbe>{
        {"class list", gui_test::RectIn(p_pcDialog, p_pcReport->m_pcGraphClassList).Deflate(3, 3), true},
        {"item list of the first class", gui_test::RectIn(p_pcDialog, p_pcReport->m_mGraphItemList[l_nFirst]).Deflate(3, 3), true},
    };
  });
}

}  // namespace

namespace {

// The paths in the question that start with the folder, one a line.
std::set<std::string> PathsIn(const std::string& p_sMessage, const std::string& p_sFolder) {
  // A set, so neither the order of the lines in the question nor a path named twice affects the
  // comparison.
  std::set<std::string> l_setPaths;
  std::istringstream l_cLines(p_sMessage);
  for (std::string l_sLine; std::getline(l_cLines, l_sLine);) {
    // rfind with position 0 tests whether the line starts with the folder. For the folder
    // "/tmp/x/" the line "/tmp/x/a.tex" gives "a.tex", the same form as the keys of
    // FilesWithTexts.
    if (l_sLine.rfind(p_sFolder, 0) == 0) l_setPaths.insert(l_sLine.substr(p_sFolder.size()));
    // The files of one folder on one line: "In <folder>/: <name>, <name>, ...".
    const std::string l_sIn = "In " + p_sFolder;
    const size_t l_nColon = l_sLine.find("/: ");
    if (l_sLine.rfind(l_sIn, 0) != 0 || l_nColon == std::string::npos) continue;
    // For "In /tmp/x/a-files/: B.tex, C.tex" the prefix has 10 characters and the slash before the
    // colon is at 17, so 8 characters are kept: "a-files/". The names start at 20, and the result
    // is "a-files/B.tex" and "a-files/C.tex". Files directly in the folder get an empty prefix.
    const std::string l_sSub = l_sLine.substr(l_sIn.size(), l_nColon + 1 - l_sIn.size());
    std::istringstream l_cNames(l_sLine.substr(l_nColon + 3));
    for (std::string l_sName; std::getline(l_cNames, l_sName, ',');)
      l_setPaths.insert(l_sSub + l_sName.substr(l_sName.find_first_not_of(' ')));
  }
  return l_setPaths;
}

}  // namespace

// Each report keeps its section files in a folder of its own named after it. Files of the old
// layout beside the main file and a second report in the same folder are neither asked about
// nor touched; before a report replaces its own files it asks once, naming each of them (those
// of its folder on one line after the folder); No, the default, writes nothing at all.
TEST_F(ReportDialog, ReportsInOneFolderKeepToTheirOwnFiles) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sFolder = m_cDir.file("");
  const std::string l_sMain = m_cDir.file("refined_consumer.tex"), l_sOther = m_cDir.file("other.tex");
  // The report writes files of these same names into its own folder, so a section written beside
  // the main file would replace one of the old texts and be noticed.
  const std::vector<std::string> l_vOld{"Glossary.tex", "References.tex", "Basics.tex"};
  // Each stream is a temporary that closes at the end of its statement, so the texts are on disk
  // before the first snapshot is taken.
  for (const std::string& l_sName : l_vOld) std::ofstream(m_cDir.file(l_sName)) << "an old report's " << l_sName << "\n";
  auto l_fNoPdf = [](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
    p_pcReport->m_pcGeneratePdfCheckBox->SetValue(false);
    Send(p_pcReport->m_pcGeneratePdfCheckBox, wxEVT_CHECKBOX, 0);
  };
  // Taking the shown dialogs also empties their list, so each call returns only the questions
  // asked since the previous one. Call it once per export and keep the result if it is needed
  // twice.
  auto l_fQuestions = []() {
    std::vector<std::string> l_vQuestions;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Overwrite?") l_vQuestions.push_back(l_rShown.message);
    return l_vQuestions;
  };
  // Names the files that are new or whose bytes differ. A file written again with the same bytes
  // or deleted in between is not reported, so checks for untouched files compare whole snapshots
  // instead.
  auto l_fWritten = [](const std::map<std::string, std::string>& p_mBefore, const std::map<std::string, std::string>& p_mAfter) {
    std::set<std::string> l_setWritten;
    for (const auto& l_rFile : p_mAfter) {
      auto l_it = p_mBefore.find(l_rFile.first);
      if (l_it == p_mBefore.end() || l_it->second != l_rFile.second) l_setWritten.insert(l_rFile.first);
    }
    return l_setWritten;
  };

  // Discards the dialogs shown while the net was opened, which would otherwise count for the first
  // export.
  korvel_test::TakeShownDialogs();
  std::map<std::string, std::string> l_mBefore = FilesWithTexts(l_sFolder);
  ExportThroughMenu(l_pcDoc, l_sMain, l_fNoPdf);
  EXPECT_TRUE(l_fQuestions().empty());
  // This set is the reference for the rest of the test: the later question must name exactly these
  // files, and the later overwrite may touch no others.
  const std::set<std::string> l_setOwn = l_fWritten(l_mBefore, FilesWithTexts(l_sFolder));
  EXPECT_EQ(1u, l_setOwn.count("refined_consumer.tex"));
  for (const std::string& l_sName : l_vOld) {
    EXPECT_EQ(1u, l_setOwn.count("refined_consumer-files/" + l_sName)) << l_sName;
    EXPECT_EQ(0u, l_setOwn.count(l_sName)) << l_sName;
  }
  for (const std::string& l_sFile : l_setOwn)
    EXPECT_TRUE(l_sFile == "refined_consumer.tex" || l_sFile.rfind("refined_consumer-files/", 0) == 0) << l_sFile;
  const std::string l_sMainText = Read(l_sMain);
  for (const std::string& l_sName : l_vOld)
    EXPECT_NE(std::string::npos, l_sMainText.find("\\input{./refined_consumer-files/" + l_sName + "}")) << l_sName;

  // A second report in the folder: no question, and the first one's files stay as they are.
  l_mBefore = FilesWithTexts(l_sFolder);
  ExportThroughMenu(l_pcDoc, l_sOther, l_fNoPdf);
  EXPECT_TRUE(l_fQuestions().empty());
  for (const std::string& l_sFile : l_fWritten(l_mBefore, FilesWithTexts(l_sFolder)))
    EXPECT_TRUE(l_sFile == "other.tex" || l_sFile.rfind("other-files/", 0) == 0) << l_sFile;
  EXPECT_EQ(l_sMainText, Read(l_sMain));

  // The first report again: the question names exactly its own files; No keeps everything.
  l_mBefore = FilesWithTexts(l_sFolder);
  // The answer has to wait in the queue before the export starts, because the question is modal
  // and opens inside the menu call.
  korvel_test::PushDialogAnswer(wxID_NO);
  ExportThroughMenu(l_pcDoc, l_sMain, l_fNoPdf);
  std::vector<std::string> l_vQuestions = l_fQuestions();
  ASSERT_EQ(1u, l_vQuestions.size());
  // Equality works in both directions: a file the question leaves out fails the test just as one
  // it should not name.
  EXPECT_EQ(l_setOwn, PathsIn(l_vQuestions[0], l_sFolder)) << l_vQuestions[0];
  // Compares every file of the folder with its bytes, so a partial write or a removed file after
  // No would show as well.
  EXPECT_EQ(l_mBefore, FilesWithTexts(l_sFolder));
  // Yes replaces them, and only them.
  korvel_test::PushDialogAnswer(wxID_YES);
  ExportThroughMenu(l_pcDoc, l_sMain, l_fNoPdf);
  EXPECT_EQ(1u, l_fQuestions().size());
  // Only membership is tested, as a file replaced by identical bytes does not count as written;
  // the set may be smaller than the report's own.
  for (const std::string& l_sFile : l_fWritten(l_mBefore, FilesWithTexts(l_sFolder)))
    EXPECT_TRUE(l_setOwn.count(l_sFile)) << l_sFile;
  // Checked last, so it covers all four exports made into this folder.
  for (const std::string& l_sName : l_vOld) EXPECT_EQ("an old report's " + l_sName + "\n", Read(m_cDir.file(l_sName)));
}
