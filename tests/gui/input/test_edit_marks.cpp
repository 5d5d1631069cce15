// Whether the net counts as changed after an Edit-menu or element command, asked the way the
// user sees it (the "*" of its tab, File/Save enabled, Ctrl+S writing), agrees with what saving
// really writes: each command is run through its key or menu entry on a saved net (the help
// book's first net, a coloured and an extended example), and the net is then saved through
// File/Save As... under a new name, which writes it whatever the mark says; the bytes of the
// saved file and of that one are the oracle.
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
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
#include "ogl/ogl.h"

namespace {

struct MarkCase {
  const char* m_pchCommand;
  // Whether the command changes what saving writes.
  bool m_bChanges;
  // The node of the net that the file no longer holds afterwards, if any.
  const char* m_pchGone;
  // What comes before it (and a save after that), then the command itself.
  std::function<void()> m_fBefore;
  std::function<void()> m_fCommand;
};

// The net the cases run on: the first net when no example is named, else a copy of the
// example, its text changed first when asked; the names of its nodes.
struct MarkNet {
  const char* m_pchExample;
  std::function<void(std::string&)> m_fEdit;
  std::vector<const char*> m_vNodes;
  std::vector<MarkCase> m_vCases;
};

class EditMarksTest : public InputTest {
 protected:
  void TearDown() override {
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    Settle();
    InputTest::TearDown();
  }

  // The first net drawn afresh, or a copy of the example opened (the nets open before closed
  // unsaved), saved under a new name through File/Save As... (F11).
  void SaveNet(const MarkNet& p_rNet) {
    if (!p_rNet.m_pchExample) {
      ASSERT_NO_FATAL_FAILURE(DrawRing({wxT("waiting"), wxT("start"), wxT("served"), wxT("done")}));
    } else {
      for (KR_MDI_Doc* l_pcDoc : Docs()) {
        l_pcDoc->Modify(false);
        m_pcApp->GetDocmanager()->CloseDocument(l_pcDoc, true);
      }
      Settle();
      const std::string l_sCopy = CopyExample(p_rNet.m_pchExample, "example_" + std::to_string(m_nSavedAs) + Ext(p_rNet));
      if (p_rNet.m_fEdit) {
        std::string l_sText = korvel_test::ReadFile(l_sCopy);
        p_rNet.m_fEdit(l_sText);
        korvel_test::WriteFile(l_sCopy, l_sText);
      }
      ASSERT_NE(nullptr, m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sCopy), wxDOC_SILENT));
      ASSERT_NO_FATAL_FAILURE(UseNewest(0));
      Settle();
    }
    m_sNet = m_cDir.file("jobs_" + std::to_string(++m_nSavedAs) + Ext(p_rNet));
    korvel_test::PushFileAnswer(m_sNet);
    ClickOn(m_pcCanvas);
    korvel_test::TypeKey(WXK_F11);
    korvel_test::SettleInput();
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(m_sNet)));
    ASSERT_FALSE(m_pcDoc->IsModified());
  }

  // The saved net opened again from its file (the nets open closed unsaved).
  void OpenSavedAgain() {
    for (KR_MDI_Doc* l_pcDoc : Docs()) {
      l_pcDoc->Modify(false);
      m_pcApp->GetDocmanager()->CloseDocument(l_pcDoc, true);
    }
    Settle();
    ASSERT_NE(nullptr, m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(m_sNet), wxDOC_SILENT));
    ASSERT_NO_FATAL_FAILURE(UseNewest(0));
    Settle();
  }

  // The file name extension of the net's files (with its dot).
  static std::string Ext(const MarkNet& p_rNet) {
    return p_rNet.m_pchExample ? "." + wxFileName(p_rNet.m_pchExample).GetExt().ToStdString() : ".pn";
  }

  // File/Save As... (F11) under a new name, which writes the net whether or not it is
  // marked; what was written. The net is saved there afterwards.
  std::string SaveAsNew(const MarkNet& p_rNet) {
    const std::string l_sPath = m_cDir.file("saved_as_" + std::to_string(++m_nSavedAs) + Ext(p_rNet));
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
    // A hidden node has left the net's classes; its graphic is still drawn.
    wxShapeList* l_plShapes = m_pcCanvas->GetDiagram()->GetShapeList();
    for (auto l_node = l_plShapes->GetFirst(); l_node; l_node = l_node->GetNext()) {
      KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_node->GetData());
      KR_Data* l_pcElement = l_pcGraphic ? l_pcGraphic->GetParent() : nullptr;
      if (l_pcGraphic && l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE && l_pcElement &&
          l_pcElement->GetAttribute(wxT("Name")) && l_pcElement->GetAttribute(wxT("Name"))->GetValueString() == p_sName)
        return l_pcGraphic;
    }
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

  // View/Show Attributes... answered by clicks on its first box (as many as given), then OK.
  void ShowAttributes(int p_nClicks) {
    bool l_bShown = false;
    korvel_test::PushDialogAction([&, p_nClicks](wxDialog* p_pcDialog) {
      l_bShown = true;
      ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
      wxCheckBox* l_pcBox = Shown<wxCheckBox>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcBox);
      const bool l_bTicked = l_pcBox->GetValue();
      for (int l_n = 0; l_n < p_nClicks; ++l_n) {
        ClickOn(l_pcBox);
        korvel_test::SettleInput();
      }
      EXPECT_EQ(l_bTicked != (p_nClicks % 2 == 1), l_pcBox->GetValue());
      ClickButton(p_pcDialog, wxID_OK);
      korvel_test::SettleInput();
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    Menu(KR_ID_SHOW_ATTRIBUTES);
    EXPECT_TRUE(l_bShown);
  }

  // A click on the middle of the first stretch of the arc between the two nodes (the last one
  // listed when there are several): that arc alone is selected.
  void SelectArc(const wxString& p_sFrom, const wxString& p_sTo) {
    KR_Graphic* l_pcFrom = Node(p_sFrom);
    KR_Graphic* l_pcTo = Node(p_sTo);
    ASSERT_NE(nullptr, l_pcFrom) << p_sFrom;
    ASSERT_NE(nullptr, l_pcTo) << p_sTo;
    wxLineShape* l_pcLine = nullptr;
    for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
      for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
        if (l_pcEdge->GetSource() == l_pcFrom->GetParent() && l_pcEdge->GetTarget() == l_pcTo->GetParent())
          l_pcLine = dynamic_cast<wxLineShape*>(l_pcEdge->GetGraphics()->front()->GetPrimitive());
    ASSERT_NE(nullptr, l_pcLine);
    ASSERT_NE(nullptr, l_pcLine->GetLineControlPoints());
    ASSERT_GE(l_pcLine->GetLineControlPoints()->GetCount(), 2u);
    const wxRealPoint l_cA = *l_pcLine->GetLineControlPoints()->Item(0)->GetData();
    const wxRealPoint l_cB = *l_pcLine->GetLineControlPoints()->Item(1)->GetData();
    const wxRealPoint l_cOrigin = m_pcCanvas->DeviceToLogical(wxPoint(0, 0)),
                      l_cUnit = m_pcCanvas->DeviceToLogical(wxPoint(100, 100));
    const wxPoint l_cMiddle(int(((l_cA.x + l_cB.x) / 2 - l_cOrigin.x) * 100 / (l_cUnit.x - l_cOrigin.x) + 0.5),
                            int(((l_cA.y + l_cB.y) / 2 - l_cOrigin.y) * 100 / (l_cUnit.y - l_cOrigin.y) + 0.5));
    korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
    korvel_test::ClickAt(m_pcCanvas, l_cMiddle);
    korvel_test::SettleInput();
    std::vector<std::string> l_vSelected;
    for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
      for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
        for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics())
          if (l_pcGraphic->GetPrimitive() && l_pcGraphic->GetPrimitive()->Selected())
            l_vSelected.push_back(std::string(l_pcEdge->GetSource()->GetAttribute(wxT("Name"))->GetValueString().utf8_str()) +
                                  "->" + std::string(l_pcEdge->GetTarget()->GetAttribute(wxT("Name"))->GetValueString().utf8_str()));
    ASSERT_EQ(std::vector<std::string>{std::string((p_sFrom + wxT("->") + p_sTo).utf8_str())}, l_vSelected)
        << "clicked at " << l_cMiddle.x << "," << l_cMiddle.y;
  }

  // Where the two texts first differ, with some text around it.
  static std::string FirstDifference(const std::string& p_sA, const std::string& p_sB) {
    size_t l_n = 0;
    while (l_n < p_sA.size() && l_n < p_sB.size() && p_sA[l_n] == p_sB[l_n]) ++l_n;
    const size_t l_nFrom = l_n < 200 ? 0 : l_n - 200;
    return "at " + std::to_string(l_n) + ":\n" + p_sA.substr(l_nFrom, 300) + "\n---- against ----\n" +
           p_sB.substr(l_nFrom, 300);
  }

  // The node dragged by the mouse from where it is drawn, by the offset in pixels.
  void DragNode(const wxString& p_sName, const wxPoint& p_cBy) {
    KR_Graphic* l_pcNode = Node(p_sName);
    ASSERT_NE(nullptr, l_pcNode) << p_sName;
    const double l_nX = l_pcNode->GetPosX(), l_nY = l_pcNode->GetPosY();
    korvel_test::DragAt(m_pcCanvas, DrawnAt(l_pcNode), DrawnAt(l_pcNode) + p_cBy);
    korvel_test::SettleInput();
    ASSERT_TRUE(l_pcNode->GetPosX() != l_nX || l_pcNode->GetPosY() != l_nY) << p_sName << " did not move";
  }

  // Each case of the table whose step the history holds (named), followed by Edit/Undo on the
  // net saved after it, and by Edit/Redo on the net saved after that undo: each changes what
  // the step changed. (Undo does not reach the other commands of the table.)
  std::vector<MarkCase> UndoneAndRedone(const std::vector<MarkCase>& p_vCases, const std::vector<std::string>& p_vHeld) {
    std::vector<MarkCase> l_vMore;
    for (const MarkCase& l_rCase : p_vCases) {
      const std::string l_sName = l_rCase.m_pchCommand;
      const bool l_bHeld = std::find(p_vHeld.begin(), p_vHeld.end(), l_sName) != p_vHeld.end();
      if (!l_bHeld) continue;
      m_lNames.push_back("Edit/Undo after " + l_sName);
      const std::function<void()> l_fBefore = l_rCase.m_fBefore, l_fCommand = l_rCase.m_fCommand;
      l_vMore.push_back({m_lNames.back().c_str(), l_rCase.m_bChanges, nullptr,
                         [=] {
                           l_fBefore();
                           Save();
                           ClickOn(m_pcCanvas);
                           l_fCommand();
                         },
                         [this] { Menu(wxID_UNDO); }});
      m_lNames.push_back("Edit/Redo after " + l_sName);
      l_vMore.push_back({m_lNames.back().c_str(), l_rCase.m_bChanges, l_rCase.m_pchGone,
                         [=] {
                           l_fBefore();
                           Save();
                           ClickOn(m_pcCanvas);
                           l_fCommand();
                           Save();
                           Menu(wxID_UNDO);
                         },
                         [this] { Menu(wxID_REDO); }});
    }
    return l_vMore;
  }

  // The case on a freshly saved net, then the checks.
  void RunCase(const MarkNet& p_rNet, const MarkCase& p_rCase);

  std::string m_sNet;
  int m_nSavedAs = 0;
  // The names of the cases made from others.
  std::list<std::string> m_lNames;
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
  std::vector<MarkCase> l_vFirstNet = {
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
      // A save writes hidden elements where they stand: hiding changes nothing saved.
      {"Ctrl+H", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("waiting"));
         Key('H', wxMOD_CONTROL);
       }},
      {"Ctrl+A, Ctrl+H", false, nullptr, l_fNothing,
       [this] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Key('A', wxMOD_CONTROL);
         Key('H', wxMOD_CONTROL);
       }},
      {"Shift+Ctrl+H on a hidden node", false, nullptr,
       [this] {
         Select(wxT("served"));
         Key('H', wxMOD_CONTROL);
       },
       [this] {
         Select(wxT("served"));
         Key('H', wxMOD_CONTROL | wxMOD_SHIFT);
         EXPECT_FALSE(Node(wxT("served"))->GetHide());
       }},
      {"Edit/Hide all", false, nullptr, l_fNothing,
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
      {"a node moved by the mouse, Edit/Undo", true, nullptr, [this] { DragNode(wxT("waiting"), wxPoint(60, 40)); },
       [this] { Menu(wxID_UNDO); }},
      {"every node moved by the mouse, Edit/Undo", true, nullptr,
       [this] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Key('A', wxMOD_CONTROL);
         DragNode(wxT("start"), wxPoint(30, 50));
       },
       [this] { Menu(wxID_UNDO); }},
      {"Shift+Right, Edit/Undo", true, nullptr,
       [this] {
         Select(wxT("served"));
         Key(WXK_RIGHT, wxMOD_SHIFT);
       },
       [this] { Menu(wxID_UNDO); }},
      {"Edit/Redo of a move by the mouse", true, nullptr,
       [this] {
         DragNode(wxT("done"), wxPoint(-40, 60));
         Save();
         Menu(wxID_UNDO);
       },
       [this] { Menu(wxID_REDO); }},
      {"Edit/Redo of Shift+Down", true, nullptr,
       [this] {
         Select(wxT("waiting"));
         Key(WXK_DOWN, wxMOD_SHIFT);
         Save();
         Menu(wxID_UNDO);
       },
       [this] { Menu(wxID_REDO); }},
      {"a node moved by the mouse", true, nullptr, l_fNothing, [this] { DragNode(wxT("waiting"), wxPoint(60, 40)); }},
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
      {"Del with nothing selected", false, nullptr, l_fNothing,
       [this] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Key(WXK_DELETE);
       }},
      {"Ctrl+X with nothing selected", false, nullptr, l_fNothing,
       [this] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Key('X', wxMOD_CONTROL);
       }},
      {"Ctrl+G, Cancel", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("start"));
         AnswerNextDialog(wxID_CANCEL);
         Key('G', wxMOD_CONTROL);
       }},
      {"Shift+Ctrl+G on a node that is not coarse", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("start"));
         Key('G', wxMOD_CONTROL | wxMOD_SHIFT);
       }},
      {"View/Show Attributes..., OK", false, nullptr, l_fNothing, [this] { ShowAttributes(0); }},
      {"View/Show Attributes..., a box clicked, OK", true, nullptr, l_fNothing, [this] { ShowAttributes(1); }},
      {"View/Show Attributes..., a box clicked twice, OK", false, nullptr, l_fNothing,
       [this] { ShowAttributes(2); }},
  };
  // The first box shows with each message the count of boxes.
  const auto l_fBoxes = [](size_t p_nBoxes) {
    const std::vector<std::string> l_vBoxes = gui_test::TakeMessageBoxes();
    EXPECT_EQ(p_nBoxes, l_vBoxes.size()) << (l_vBoxes.empty() ? std::string() : l_vBoxes.front());
  };
  // Everything selected, then Extras/Folding/Colorize answered so.
  const auto l_fColorizeAll = [=](int p_nButton) {
    korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
    Key('A', wxMOD_CONTROL);
    AnswerNextDialog(p_nButton);
    Menu(KR_ID_COLORIZE);
  };
  std::vector<MarkCase> l_vColoured = {
      {"Colorize, OK", true, nullptr, l_fNothing,
       [=] {
         l_fColorizeAll(wxID_OK);
         l_fBoxes(0);
       }},
      {"Colorize, Cancel", false, nullptr, l_fNothing, [=] { l_fColorizeAll(wxID_CANCEL); }},
      {"Colorize with nothing selected", false, nullptr, l_fNothing,
       [=] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Menu(KR_ID_COLORIZE);
         l_fBoxes(1);
       }},
      {"Ctrl+C, Ctrl+V", true, nullptr, l_fNothing,
       [this] {
         Select(wxT("substance"));
         Key('C', wxMOD_CONTROL);
         Key('V', wxMOD_CONTROL);
       }},
      {"Ctrl+H", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("substance"));
         Key('H', wxMOD_CONTROL);
       }},
      {"a node moved by the mouse, Edit/Undo", true, nullptr, [this] { DragNode(wxT("product"), wxPoint(50, 30)); },
       [this] { Menu(wxID_UNDO); }},
      {"Del", true, "product", l_fNothing,
       [this] {
         Select(wxT("product"));
         Key(WXK_DELETE);
       }},
      {"double click, a new name, OK", true, "substance", l_fNothing,
       [this] { DoubleClickAndOk(wxT("substance"), wxT("reactant")); }},
      {"Ctrl+E, Cancel", false, nullptr, l_fNothing,
       [this] {
         Select(wxT("product"));
         AnswerNextDialog(wxID_CANCEL);
         Key('E', wxMOD_CONTROL);
       }},
      {"View/Show Attributes..., OK", false, nullptr, l_fNothing, [this] { ShowAttributes(0); }},
      {"View/Show Attributes..., a box clicked, OK", true, nullptr, l_fNothing, [this] { ShowAttributes(1); }},
  };
  // An arc and its Convert to... (Shift+Ctrl+V) dialog answered so.
  const auto l_fConvert = [=](const wxString& p_sFrom, const wxString& p_sTo, int p_nButton) {
    SelectArc(p_sFrom, p_sTo);
    AnswerNextDialog(p_nButton);
    Key('V', wxMOD_CONTROL | wxMOD_SHIFT);
  };
  const std::vector<MarkCase> l_vExtended = {
      // The read arc becomes an ordinary one.
      {"Convert to..., Convert", true, nullptr, l_fNothing,
       [=] {
         l_fConvert(wxT("power"), wxT("serve"), wxID_OK);
         l_fBoxes(1);
       }},
      {"Convert to..., Cancel", false, nullptr, l_fNothing,
       [=] { l_fConvert(wxT("power"), wxT("serve"), wxID_CANCEL); }},
  };
  // power feeds serve through an ordinary arc and a read arc: neither may become the other's
  // kind, so the conversion is refused.
  const std::vector<MarkCase> l_vRefused = {
      {"Convert to... refused, Convert", false, nullptr, l_fNothing,
       [=] {
         l_fConvert(wxT("power"), wxT("serve"), wxID_OK);
         const std::vector<std::string> l_vBoxes = gui_test::TakeMessageBoxes();
         ASSERT_FALSE(l_vBoxes.empty());
         EXPECT_NE(std::string::npos, l_vBoxes.back().find("Can not convert this edge (power->serve)"))
             << l_vBoxes.back();
       }},
  };
  // The ordinary arc of requests into serve moved onto power (its graphic onto power's graphic;
  // its drawn points stay where they were, apart from power's read arc).
  const auto l_fArcFromPower = [](std::string& p_rText) {
    for (const auto& l_rSwap : {std::make_pair(std::string("<edge source=\"1602\" target=\"1626\""),
                                                std::string("<edge source=\"1614\" target=\"1626\"")),
                                 std::make_pair(std::string("source=\"1613\" target=\"1634\""),
                                                std::string("source=\"1625\" target=\"1634\""))}) {
      const size_t l_nAt = p_rText.find(l_rSwap.first);
      ASSERT_NE(std::string::npos, l_nAt) << l_rSwap.first;
      p_rText.replace(l_nAt, l_rSwap.first.size(), l_rSwap.second);
    }
  };
  // The steps the history holds (the first net's Del and its undo and redo are in the table).
  const std::vector<std::string> l_vHeld = {"Ctrl+X", "Edit/Delete all", "Ctrl+H", "Ctrl+A, Ctrl+H", "Edit/Hide all",
                                            "Ctrl+L, OK", "a node moved by the mouse"};
  const std::vector<MarkCase> l_vFirstMore = UndoneAndRedone(l_vFirstNet, l_vHeld);
  l_vFirstNet.insert(l_vFirstNet.end(), l_vFirstMore.begin(), l_vFirstMore.end());
  const std::vector<MarkCase> l_vColouredMore = UndoneAndRedone(l_vColoured, {"Ctrl+H", "Del"});
  l_vColoured.insert(l_vColoured.end(), l_vColouredMore.begin(), l_vColouredMore.end());
  // The property dialog of each node named, opened on the net as its file was opened and
  // left by OK: the arcs at the node hold the points the file gave them (the examples' arcs
  // run between the nodes' centres), which an OK that changes nothing keeps.
  const auto l_fUnchangedOks = [this, l_fNothing](std::initializer_list<const char*> p_lNodes) {
    std::vector<MarkCase> l_vCases;
    for (const char* l_pchNode : p_lNodes) {
      m_lNames.push_back(std::string("double click on ") + l_pchNode + ", OK");
      const wxString l_sNode = wxString::FromUTF8(l_pchNode);
      l_vCases.push_back({m_lNames.back().c_str(), false, nullptr, l_fNothing,
                          [this, l_sNode] { DoubleClickAndOk(l_sNode, wxString()); }});
    }
    return l_vCases;
  };
  for (const MarkCase& l_rCase : l_fUnchangedOks({"decay"})) l_vColoured.push_back(l_rCase);
  std::vector<MarkCase> l_vExtendedOks = l_fUnchangedOks({"power", "serve"});
  // A net opened from its file: a hide of everything and an OK that changes nothing.
  std::vector<MarkCase> l_vOpened = {
      {"Ctrl+A, Ctrl+H", false, nullptr, l_fNothing,
       [this] {
         korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
         Key('A', wxMOD_CONTROL);
         Key('H', wxMOD_CONTROL);
       }},
      // An OK on the net saved and opened again from what the program wrote (its points
      // rounded to the file's two decimals): arcs laid out anew would land a little off them.
      {"opened again, double click, OK", false, nullptr,
       [this] {
         DoubleClickAndOk(wxT("produce"), wxString());
         Save();
         OpenSavedAgain();
       },
       [this] { DoubleClickAndOk(wxT("produce"), wxString()); }},
      {"opened again, double click on a place, OK", false, nullptr,
       [this] {
         DoubleClickAndOk(wxT("buffer"), wxString());
         Save();
         OpenSavedAgain();
       },
       [this] { DoubleClickAndOk(wxT("buffer"), wxString()); }},
  };
  for (const MarkCase& l_rCase : l_fUnchangedOks({"produce", "buffer", "consume"})) l_vOpened.push_back(l_rCase);
  const std::vector<MarkNet> l_vNets = {
      {nullptr, nullptr, {"waiting", "start", "served", "done"}, l_vFirstNet},
      {"species_decay.colcpn", nullptr, {"substance", "product", "decay"}, l_vColoured},
      {"archived_requests.xpn", nullptr, {"requests", "power", "served", "archived", "serve", "archive"}, l_vExtended},
      {"producer_consumer.pn", nullptr, {"ready", "made", "buffer", "free", "consumed", "produce", "deliver", "consume"},
       l_vOpened},
      {"archived_requests.xpn", nullptr, {"requests", "power", "served", "archived", "serve", "archive"}, l_vExtendedOks},
      {"epidemic_vaccination.spn", nullptr, {"susceptible", "infected", "recovered", "doses", "infect"},
       l_fUnchangedOks({"infected", "infect"})},
      {"archived_requests.xpn", l_fArcFromPower, {"requests", "power", "served", "archived", "serve", "archive"},
       l_vRefused},
  };

  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
  KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1100, 800);
  CloseLogWindow();
  for (const MarkNet& l_rNet : l_vNets)
    for (const MarkCase& l_rCase : l_rNet.m_vCases) {
      SCOPED_TRACE(std::string(l_rNet.m_pchExample ? l_rNet.m_pchExample : "first net") + ": " +
                   l_rCase.m_pchCommand);
      // A case that fails leaves the others to run.
      RunCase(l_rNet, l_rCase);
    }
}

void EditMarksTest::RunCase(const MarkNet& p_rNet, const MarkCase& p_rCase) {
  ASSERT_NO_FATAL_FAILURE(SaveNet(p_rNet));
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
  const std::string l_sWritten = SaveAsNew(p_rNet);
  EXPECT_EQ(p_rCase.m_bChanges, l_sWritten != l_sBefore) << FirstDifference(l_sBefore, l_sWritten);
  EXPECT_EQ(l_bMarked, l_sWritten != l_sBefore);
  EXPECT_TRUE(l_sSaved == (l_bMarked ? l_sWritten : l_sBefore)) << "Ctrl+S wrote another net";
  // Nothing else is lost on the way: every other node of the net is in the file.
  for (const char* l_pchNode : p_rNet.m_vNodes)
    EXPECT_EQ(p_rCase.m_pchGone && std::string(p_rCase.m_pchGone) == l_pchNode,
              l_sWritten.find(std::string("<![CDATA[") + l_pchNode + "]]>") == std::string::npos)
        << l_pchNode;
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
}

// Everything of a net opened from its file hidden, then saved: the canvas still shows every
// element hidden, the file holds what it held before the hide (in the same order, with the
// same numbers), and the elements shown again are saved so too.
TEST_F(EditMarksTest, ASaveLeavesHiddenElementsHidden) {
  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
  KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1100, 800);
  CloseLogWindow();
  const MarkNet l_cNet{"producer_consumer.pn", nullptr, {}, {}};
  ASSERT_NO_FATAL_FAILURE(SaveNet(l_cNet));
  const std::string l_sBefore = korvel_test::ReadFile(m_sNet);
  std::vector<KR_Graphic*> l_vGraphics;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics()) l_vGraphics.push_back(l_pcGraphic);
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics()) l_vGraphics.push_back(l_pcGraphic);
  ASSERT_EQ(8u + 9u, l_vGraphics.size());

  korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
  Key('A', wxMOD_CONTROL);
  Key('H', wxMOD_CONTROL);
  for (KR_Graphic* l_pcGraphic : l_vGraphics) ASSERT_TRUE(l_pcGraphic->GetHide());
  const std::string l_sHidden = SaveAsNew(l_cNet);
  for (KR_Graphic* l_pcGraphic : l_vGraphics) EXPECT_TRUE(l_pcGraphic->GetHide());
  EXPECT_TRUE(l_sHidden == l_sBefore) << FirstDifference(l_sBefore, l_sHidden);

  korvel_test::ClickAt(m_pcCanvas, wxPoint(8, 8));
  Key('A', wxMOD_CONTROL);
  Key('H', wxMOD_CONTROL | wxMOD_SHIFT);
  for (KR_Graphic* l_pcGraphic : l_vGraphics) EXPECT_FALSE(l_pcGraphic->GetHide());
  const std::string l_sShown = SaveAsNew(l_cNet);
  EXPECT_TRUE(l_sShown == l_sBefore) << FirstDifference(l_sBefore, l_sShown);
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
}
