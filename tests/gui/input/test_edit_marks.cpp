// Whether the net counts as changed after an Edit-menu or element command, asked the way the
// user sees it (the "*" of its tab, File/Save enabled, Ctrl+S writing), agrees with what saving
// really writes: each command is run through its key or menu entry on the help book's first
// net, saved, and the net is then saved through File/Save As... under a new name, which writes
// it whatever the mark says; the bytes of the saved file and of that one are the oracle.
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

struct MarkCase {
  const char* m_pchCommand;
  // Whether the command changes what saving writes.
  bool m_bChanges;
  // The node of the first net that the file no longer holds afterwards, if any.
  const char* m_pchGone;
  // What comes before it (and a save after that), then the command itself.
  std::function<void()> m_fBefore;
  std::function<void()> m_fCommand;
};

class EditMarksTest : public InputTest {
 protected:
  void TearDown() override {
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    Settle();
    InputTest::TearDown();
  }

  // The first net drawn afresh (the nets open before closed unsaved) and saved under a new
  // name through File/Save As... (F11).
  void SaveFirstNet() {
    ASSERT_NO_FATAL_FAILURE(DrawRing({wxT("waiting"), wxT("start"), wxT("served"), wxT("done")}));
    m_sNet = m_cDir.file("jobs_" + std::to_string(++m_nSavedAs) + ".pn");
    korvel_test::PushFileAnswer(m_sNet);
    ClickOn(m_pcCanvas);
    korvel_test::TypeKey(WXK_F11);
    korvel_test::SettleInput();
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(m_sNet)));
    ASSERT_FALSE(m_pcDoc->IsModified());
  }

  // File/Save As... (F11) under a new name, which writes the net whether or not it is
  // marked; what was written. The net is saved there afterwards.
  std::string SaveAsNew() {
    const std::string l_sPath = m_cDir.file("saved_as_" + std::to_string(++m_nSavedAs) + ".pn");
    korvel_test::PushFileAnswer(l_sPath);
    ClickOn(m_pcCanvas);
    korvel_test::TypeKey(WXK_F11);
    korvel_test::SettleInput();
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sPath))) << l_sPath;
    return wxFileExists(wxString::FromUTF8(l_sPath)) ? korvel_test::ReadFile(l_sPath) : std::string();
  }

  // Ctrl+S typed into the net's window.
  void Save() {
    ClickOn(m_pcCanvas);
    korvel_test::TypeKey('S', wxMOD_CONTROL);
    korvel_test::SettleInput();
  }

  KR_Graphic* Node(const wxString& p_sName) {
    for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        if (l_pcNode->GetAttribute(wxT("Name")) &&
            l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sName)
          return l_pcNode->GetGraphics()->front();
    return nullptr;
  }

  // A click on the node of that name: it alone is selected.
  void Select(const wxString& p_sName) {
    KR_Graphic* l_pcNode = Node(p_sName);
    ASSERT_NE(nullptr, l_pcNode) << p_sName;
    // A click that comes while the window manager moves the focus back from a closed dialog
    // may go to the manager: the click is given again until the node is selected.
    int l_nTry = 0;
    do {
      korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
      korvel_test::ClickAt(m_pcCanvas, DrawnAt(l_pcNode));
      korvel_test::SettleInput();
    } while (!l_pcNode->GetPrimitive()->Selected() && ++l_nTry < 3);
    ASSERT_TRUE(l_pcNode->GetPrimitive()->Selected())
        << p_sName << " drawn at " << DrawnAt(l_pcNode).x << "," << DrawnAt(l_pcNode).y << " of a canvas of "
        << m_pcCanvas->GetClientSize().x << "x" << m_pcCanvas->GetClientSize().y;
  }

  void Key(int p_nKey, int p_nModifiers = 0) {
    korvel_test::TypeKey(p_nKey, p_nModifiers);
    korvel_test::SettleInput();
  }

  void Menu(int p_nId) {
    ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), p_nId)) << p_nId;
    korvel_test::SettleInput();
  }

  // The next dialog answered by a click on its button, once it is on the screen.
  static void AnswerNextDialog(int p_nButton) {
    korvel_test::PushDialogAction([p_nButton](wxDialog* p_pcDialog) {
      ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
      ClickButton(p_pcDialog, p_nButton);
      korvel_test::SettleInput();
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
  }

  // The property dialog of the node opened by a double click on it: the text typed into
  // "Name" when one is given, then OK.
  void DoubleClickAndOk(const wxString& p_sNode, const wxString& p_sName) {
    KR_Graphic* l_pcNode = Node(p_sNode);
    ASSERT_NE(nullptr, l_pcNode) << p_sNode;
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      l_bShown = true;
      ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
      if (!p_sName.empty()) TypeIntoField(p_pcDialog, wxT("Name"), p_sName);
      ClickButton(p_pcDialog, wxID_OK);
      korvel_test::SettleInput();
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    korvel_test::DoubleClickAt(m_pcCanvas, DrawnAt(l_pcNode));
    korvel_test::SettleInput();
    EXPECT_TRUE(l_bShown);
  }

  // The case on a freshly saved first net, then the checks.
  void RunCase(const MarkCase& p_rCase);

  std::string m_sNet;
  int m_nSavedAs = 0;
};

}  // namespace

// Each command on the saved first net: the "*" of the tab, File/Save and the document agree,
// Ctrl+S then writes exactly what a save that ignores the mark writes, and the mark is set
// exactly when that save changes the file. Undo and redo are run on a net saved after the step
// they take back or again. Copy in new net leaves its own net unmarked and the new one marked.
TEST_F(EditMarksTest, TheMarkAgreesWithWhatSavingWrites) {
  const std::function<void()> l_fNothing = [] {};
  // waiting selected, the dialog of Ctrl and the key answered with the button.
  const auto l_fDialogOnWaiting = [this](int p_nKey, int p_nButton) {
    Select(wxT("waiting"));
    AnswerNextDialog(p_nButton);
    Key(p_nKey, wxMOD_CONTROL);
  };
  // Everything selected, Transform Shapes... (Ctrl+T) with its first action, answered so.
  const auto l_fTransformAll = [this](int p_nButton) {
    korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
    Key('A', wxMOD_CONTROL);
    AnswerNextDialog(p_nButton);
    Key('T', wxMOD_CONTROL);
  };
  // Edit/Sort Nodes... and OK on what the dialog offers first.
  const std::function<void()> l_fSort = [this] {
    AnswerNextDialog(wxID_OK);
    Menu(KR_ID_SORT_NODES);
  };
  const std::vector<MarkCase> l_vCases = {
      {"Ctrl+C, Ctrl+V", true, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Key('C', wxMOD_CONTROL);
         Key('V', wxMOD_CONTROL);
       }},
      {"Ctrl+C, Edit/Paste", true, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Key('C', wxMOD_CONTROL);
         Menu(KR_ID_PASTE);
       }},
      {"Ctrl+X", true, "waiting", l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Key('X', wxMOD_CONTROL);
       }},
      {"Del", true, "served", l_fNothing,
       [this] {
         Select(wxT("served"));
         Key(WXK_DELETE);
       }},
      {"Edit/Delete all", true, "served", l_fNothing,
       [this] {
         Select(wxT("served"));
         Menu(KR_ID_DELETE_ALL);
       }},
      {"Ctrl+H", true, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Key('H', wxMOD_CONTROL);
       }},
      {"Edit/Hide all", true, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Menu(KR_ID_HIDE_ALL);
       }},
      {"Ctrl+H with nothing selected", false, nullptr, l_fNothing,
       [this] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Key('H', wxMOD_CONTROL);
       }},
      {"Shift+Ctrl+H on a shown node", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Key('H', wxMOD_CONTROL | wxMOD_SHIFT);
       }},
      {"Edit/UnHide all on a shown node", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Menu(KR_ID_UNHIDE_ALL);
       }},
      {"Edit/Undo of a delete", true, nullptr,
       [this] {
         Select(wxT("served"));
         Key(WXK_DELETE);
       },
       [this] { Menu(wxID_UNDO); }},
      {"Edit/Redo of a delete", true, "served",
       [this] {
         Select(wxT("served"));
         Key(WXK_DELETE);
         Save();
         Menu(wxID_UNDO);
       },
       [this] { Menu(wxID_REDO); }},
      {"Edit/Undo of a layout", true, nullptr,
       [this] {
         AnswerNextDialog(wxID_OK);
         Key('L', wxMOD_CONTROL);
       },
       [this] { Menu(wxID_UNDO); }},
      {"Ctrl+L, OK", true, nullptr, l_fNothing,
       [this] {
         AnswerNextDialog(wxID_OK);
         Key('L', wxMOD_CONTROL);
       }},
      {"Ctrl+L, Cancel", false, nullptr, l_fNothing,
       [this] {
         AnswerNextDialog(wxID_CANCEL);
         Key('L', wxMOD_CONTROL);
       }},
      {"double click, a new name, OK", true, "waiting", l_fNothing,
       [this] { DoubleClickAndOk(wxT("waiting"), wxT("queue")); }},
      {"double click, OK", false, nullptr, l_fNothing, [this] { DoubleClickAndOk(wxT("waiting"), wxString()); }},
      {"Ctrl+E, OK", false, nullptr, l_fNothing, [=] { l_fDialogOnWaiting('E', wxID_OK); }},
      {"Ctrl+E, Cancel", false, nullptr, l_fNothing, [=] { l_fDialogOnWaiting('E', wxID_CANCEL); }},
      {"Ctrl+A, Ctrl+T, OK", true, nullptr, l_fNothing, [=] { l_fTransformAll(wxID_OK); }},
      {"Ctrl+T on one node, OK", false, nullptr, l_fNothing, [=] { l_fDialogOnWaiting('T', wxID_OK); }},
      {"Ctrl+A, Ctrl+T, Cancel", false, nullptr, l_fNothing, [=] { l_fTransformAll(wxID_CANCEL); }},
      {"Edit/Sort Nodes..., OK", true, nullptr, l_fNothing, l_fSort},
      {"Edit/Sort Nodes..., OK twice", false, nullptr, l_fSort, l_fSort},
      {"Ctrl+A, Ctrl+C", false, nullptr, l_fNothing,
       [this] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Key('A', wxMOD_CONTROL);
         Key('C', wxMOD_CONTROL);
       }},
      {"Ctrl+R", false, nullptr, l_fNothing, [this] { Key('R', wxMOD_CONTROL); }},
      {"Ctrl+F11", false, nullptr, l_fNothing, [this] { Key(WXK_F11, wxMOD_CONTROL); }},
      {"Edit/Squeeze Numbers", false, nullptr, l_fNothing, [this] { Menu(KR_ID_SQUEEZE); }},
      {"Shift+Ctrl+C", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Key('C', wxMOD_CONTROL | wxMOD_SHIFT);
         const std::vector<KR_MDI_Doc*> l_vDocs = Docs();
         ASSERT_EQ(2u, l_vDocs.size());
         KR_MDI_Doc* l_pcNew = l_vDocs.back();
         EXPECT_TRUE(l_pcNew->IsModified());
         EXPECT_EQ(1u, l_pcNew->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size());
         // The new net goes unsaved; its window leaves the first net's in front.
         l_pcNew->Modify(false);
         m_pcApp->GetDocmanager()->CloseDocument(l_pcNew, true);
         Settle();
         m_pcView->GetChildframe()->Activate();
         korvel_test::SettleInput();
       }},
  };

  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
  KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1100, 800);
  CloseLogWindow();
  for (const MarkCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchCommand);
    // A case that fails leaves the others to run.
    RunCase(l_rCase);
  }
}

void EditMarksTest::RunCase(const MarkCase& p_rCase) {
  ASSERT_NO_FATAL_FAILURE(SaveFirstNet());
  ClickOn(m_pcCanvas);
  ASSERT_NO_FATAL_FAILURE(p_rCase.m_fBefore());
  Save();
  ASSERT_FALSE(m_pcDoc->IsModified());
  const std::string l_sBefore = korvel_test::ReadFile(m_sNet);

  ClickOn(m_pcCanvas);
  ASSERT_NO_FATAL_FAILURE(p_rCase.m_fCommand());
  const bool l_bMarked = m_pcDoc->IsModified();
  const wxString l_sTab = m_pcView->GetChildframe()->GetTitle();
  EXPECT_EQ(l_bMarked, l_sTab.EndsWith(wxT("*"))) << l_sTab;
  wxMenuItem* l_pcSave = gui_test::OpenMenuAt(m_pcView->GetChildframe(), wxID_SAVE);
  ASSERT_NE(nullptr, l_pcSave);
  EXPECT_EQ(l_bMarked, l_pcSave->IsEnabled());

  Save();
  const std::string l_sSaved = korvel_test::ReadFile(m_sNet);
  EXPECT_FALSE(m_pcDoc->IsModified());
  const std::string l_sWritten = SaveAsNew();
  EXPECT_EQ(p_rCase.m_bChanges, l_sWritten != l_sBefore);
  EXPECT_EQ(l_bMarked, l_sWritten != l_sBefore);
  EXPECT_TRUE(l_sSaved == (l_bMarked ? l_sWritten : l_sBefore)) << "Ctrl+S wrote another net";
  // Nothing else is lost on the way: every other node of the net is in the file.
  for (const char* l_pchNode : {"waiting", "start", "served", "done"})
    EXPECT_EQ(p_rCase.m_pchGone && std::string(p_rCase.m_pchGone) == l_pchNode,
              l_sWritten.find(std::string("<![CDATA[") + l_pchNode + "]]>") == std::string::npos)
        << l_pchNode;
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
}
