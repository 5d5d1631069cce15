// What the workspace export tests share: a new coloured net drawn in its window through the
// canvas's gestures, the export through the registered routine, and readers of the file.
#pragma once
#include <gtest/gtest.h>
#include <wx/filepicker.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <dirent.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ConversionNets.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ViewFixture.h"
#include "export/coloured/KR_ExportColExtPT2CPNTool.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/transform/KR_CPNToolXmlWriter.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

namespace workspace_test {

using conversion_test::Dump;
using conversion_test::ReadText;
using conversion_test::XmllintAccepts;


inline std::string Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

// The text between the first opening and the last closing tag of the element, both included.
inline std::string Slice(const std::string& p_sText, const std::string& p_sElement) {
  const size_t l_nBegin = p_sText.find("<" + p_sElement + ">");
  const size_t l_nEnd = p_sText.rfind("</" + p_sElement + ">");
  if (l_nBegin == std::string::npos || l_nEnd == std::string::npos) return "";
  return p_sText.substr(l_nBegin, l_nEnd + p_sElement.size() + 3 - l_nBegin);
}

inline void Walk(wxXmlNode* p_pcNode, const std::function<void(wxXmlNode*)>& p_fVisit) {
  for (wxXmlNode* l_pc = p_pcNode->GetChildren(); l_pc; l_pc = l_pc->GetNext()) {
    p_fVisit(l_pc);
    Walk(l_pc, p_fVisit);
  }
}

inline std::vector<wxXmlNode*> Children(wxXmlNode* p_pcNode, const wxString& p_sName = wxString()) {
  std::vector<wxXmlNode*> l_v;
  for (wxXmlNode* l_pc = p_pcNode ? p_pcNode->GetChildren() : nullptr; l_pc; l_pc = l_pc->GetNext())
    if (l_pc->GetType() == wxXML_ELEMENT_NODE && (p_sName.IsEmpty() || l_pc->GetName() == p_sName))
      l_v.push_back(l_pc);
  return l_v;
}

// The names of the element's children, in order, separated by blanks.
inline std::string ChildNames(wxXmlNode* p_pcNode) {
  std::string l_s;
  for (wxXmlNode* l_pc : Children(p_pcNode)) l_s += (l_s.empty() ? "" : " ") + Utf8(l_pc->GetName());
  return l_s;
}

// The text of the child "text" element, or of the element itself.
inline std::string TextOf(wxXmlNode* p_pcNode) {
  std::vector<wxXmlNode*> l_vText = Children(p_pcNode, wxT("text"));
  return Utf8((l_vText.empty() ? p_pcNode : l_vText.front())->GetNodeContent());
}

// "x,y" of the element's "posattr".
inline std::string Position(wxXmlNode* p_pcNode) {
  wxXmlNode* l_pcPos = Children(p_pcNode, wxT("posattr")).at(0);
  return Utf8(l_pcPos->GetAttribute(wxT("x")) + wxT(",") + l_pcPos->GetAttribute(wxT("y")));
}

// "x,y" of a label as the document must hold it: the canvas position with y turned over.
inline std::string Expected(KR_DS_Attribute* p_pcAttr) {
  KR_Graphic* l_pcLabel = p_pcAttr->GetGraphics()->front();
  return Utf8(wxString::FromCDouble(l_pcLabel->GetPosX(), 6) + wxT(",") +
              wxString::FromCDouble(-l_pcLabel->GetPosY(), 6));
}

// The folder's entries whose names begin with a dot (the temporary files of a write).
inline std::vector<std::string> HiddenFiles(const std::string& p_sFolder) {
  std::vector<std::string> l_v;
  if (DIR* l_pDir = opendir(p_sFolder.c_str())) {
    while (dirent* l_pEntry = readdir(l_pDir)) {
      const std::string l_sName = l_pEntry->d_name;
      if (l_sName != "." && l_sName != ".." && l_sName[0] == '.') l_v.push_back(l_sName);
    }
    closedir(l_pDir);
  }
  return l_v;
}

class WorkspaceExportTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    KR_AtomicFile::SetFault({});
    korvel_test::TakeShownDialogs();
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    ViewTest::TearDown();
  }

  // A new, empty net of the class in its own window; the program is started by the first.
  void NewNet(const wxString& p_sNetclass) {
    if (!m_bStarted) {
      ASSERT_TRUE(Start({}));
      Settle();
      m_bStarted = true;
    }
    korvel_test::PushChoiceAnswer(Utf8(p_sNetclass));
    korvel_test::PushDialogAnswer(wxID_OK);
    m_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    ASSERT_NE(nullptr, m_pcDoc);
    Settle();
    korvel_test::TakeShownDialogs();
    m_pcView = ViewOf(m_pcDoc);
    ASSERT_NE(nullptr, m_pcView);
    m_pcCanvas = m_pcView->GetCanvas();
    m_pcGraph = m_pcDoc->GetGraph();
    ASSERT_NE(nullptr, m_pcGraph);
    m_pcDoc->Modify(false);
  }

  // A node made by a click, with its name.
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName, double p_dX, double p_dY) {
    KR_Graphic* l_pcGraphic = ClickNode(p_sClass, p_dX, p_dY);
    EXPECT_NE(nullptr, l_pcGraphic) << Utf8(p_sClass);
    if (!l_pcGraphic) return nullptr;
    auto* l_pcNode = static_cast<KR_DS_Node*>(l_pcGraphic->GetParent());
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  void Colorset(KR_DS_Node* p_pcPlace, const wxString& p_sSet) {
    p_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(p_sSet, false);
  }
  // The place's marking table: one row per colour and count, of the one marking set.
  void Marking(KR_DS_Node* p_pcPlace, const std::vector<std::pair<wxString, wxString>>& p_vRows) {
    auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(p_pcPlace->GetAttribute(wxT("MarkingList")));
    l_pcTable->Clear();
    for (const auto& l_rRow : p_vRows) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nRow, 0, l_rRow.first);
      l_pcTable->SetCell(l_nRow, 1, l_rRow.second);
    }
  }
  // Sets the first cell of the table's row 0, column 1 (the first guard or inscription).
  void First(KR_Data* p_pcData, const wxString& p_sTable, const wxString& p_sText) {
    auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(p_pcData->GetAttribute(p_sTable));
    ASSERT_GT(l_pcTable->GetRowCount(), 0u);
    l_pcTable->SetCell(0, 1, p_sText);
  }
  // An arc of the class dragged from one node onto the other.
  KR_DS_Edge* Arc(const wxString& p_sClass, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sText) {
    KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
    EXPECT_NE(nullptr, l_pcClass);
    if (!l_pcClass) return nullptr;
    const size_t l_nBefore = l_pcClass->GetElements()->size();
    KR_Graphic* l_pcFrom = p_pcFrom->GetGraphics()->front();
    KR_Graphic* l_pcTo = p_pcTo->GetGraphics()->front();
    m_pcCanvas->SetEditElement(l_pcClass);
    m_pcCanvas->OnBeginDragLeftShape(l_pcFrom->GetPrimitive(), l_pcFrom->GetPosX(), l_pcFrom->GetPosY(), 0, 0);
    m_pcCanvas->OnEndDragLeftShape(l_pcFrom->GetPrimitive(), l_pcTo->GetPosX(), l_pcTo->GetPosY(), 0, 0);
    m_pcCanvas->SetEditElement(nullptr);
    EXPECT_EQ(l_nBefore + 1, l_pcClass->GetElements()->size()) << Utf8(p_sClass);
    if (l_pcClass->GetElements()->size() != l_nBefore + 1) return nullptr;
    KR_DS_Edge* l_pcEdge = l_pcClass->GetElements()->back();
    First(l_pcEdge, wxT("ExpressionList"), p_sText);
    return l_pcEdge;
  }

  // A new net of the class: a place "p" holding one dot token, a transition "t" and the arc
  // from the place to the transition; false when a step failed.
  bool DotNet(const wxString& p_sNetclass, KR_DS_Node** p_ppcPlace, KR_DS_Node** p_ppcTrans) {
    NewNet(p_sNetclass);
    if (HasFatalFailure()) return false;
    *p_ppcPlace = Node(wxT("Place"), wxT("p"), 300, 200);
    *p_ppcTrans = Node(wxT("Transition"), wxT("t"), 500, 200);
    if (!*p_ppcPlace || !*p_ppcTrans) return false;
    Colorset(*p_ppcPlace, wxT("Dot"));
    Marking(*p_ppcPlace, {{wxT("dot"), wxT("1")}});
    return Arc(wxT("Edge"), *p_ppcPlace, *p_ppcTrans, wxT("dot")) != nullptr;
  }

  // The export through the routine the program registered.
  bool Export(const std::string& p_sFile) {
    KR_ExportRoutine* l_pcRoutine =
        m_pcApp->GetExportManager()->GetExportRoutine(wxT("Export to CPN tool"), m_pcDoc);
    EXPECT_NE(nullptr, l_pcRoutine);
    if (!l_pcRoutine) return false;
    const bool l_bWritten = l_pcRoutine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(p_sFile));
    m_sError = Utf8(dynamic_cast<KR_Error*>(l_pcRoutine)->GetLastError());
    return l_bWritten;
  }
  // File/Export in the document's window with the workspace chosen, the file named and OK
  // pressed (a dialog the export keeps open is then cancelled).
  void ExportThroughMenu(KR_MDI_Doc* p_pcDoc, const std::string& p_sFile) {
    korvel_test::PushMultiChoiceAnswer({"Export to CPN tool"});
    korvel_test::PushDialogAction([p_sFile](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
      if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  }
  // The program started with a copy of the example open; its document, null when it did not open.
  KR_MDI_Doc* StartWithExample(const std::string& p_sExample) {
    EXPECT_TRUE(Start({CopyExample(p_sExample)}));
    m_bStarted = true;
    Settle();
    EXPECT_EQ(1u, Docs().size());
    return Docs().size() == 1 ? Docs().front() : nullptr;
  }
  // The warnings logged that hold the text.
  static std::vector<std::string> WarningsWith(korvel_test::LogCapture& p_rLog, const std::string& p_sText) {
    std::vector<std::string> l_vWarnings;
    for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
      if (l_rLine.level == wxLOG_Warning && l_rLine.text.find(p_sText) != std::string::npos)
        l_vWarnings.push_back(l_rLine.text);
    return l_vWarnings;
  }
  // The exported file, loaded; its root, null when it does not load.
  wxXmlNode* Load(const std::string& p_sFile) {
    if (!m_cXml.Load(wxString::FromUTF8(p_sFile))) return nullptr;
    return m_cXml.GetRoot();
  }

  bool m_bStarted = false;
  std::string m_sError;
  wxXmlDocument m_cXml;
};

}  // namespace workspace_test
