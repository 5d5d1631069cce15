// What the tests of the exports between coloured and plain nets share: File/Export in a net's
// window (routine chosen, file named, the unfolding dialog started or cancelled where the
// routine unfolds), the state of an open net that an export must keep, a written file read
// into a fresh graph of its class, a new empty document of a class, and a net file opened as
// a document.
#pragma once
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/filepicker.h>
#include <wx/radiobox.h>

#include <wx/filefn.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ConversionNets.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

class ColExportTest : public DocumentTest {
 protected:
  enum class Unfolding { kNone, kStart, kCancel };

  void SetUp() override {
    DocumentTest::SetUp();
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
    DocumentTest::TearDown();
  }
  // File/Export in the document's window: the routine chosen, the file named (the extension
  // is the routine's), and for an unfolding routine its dialog started or cancelled. The
  // number of unfolding dialogs shown.
  int ExportThroughMenu(KR_MDI_Doc* p_pcDoc, const std::string& p_sRoutine, const std::string& p_sFile,
                        Unfolding p_eUnfolding, const wxString& p_sEngine = wxString()) {
    int l_nUnfoldings = 0;
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushDialogAction([p_sFile](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    });
    if (p_eUnfolding != Unfolding::kNone)
      korvel_test::PushDialogAction(UnfoldingAnswer(&l_nUnfoldings, p_eUnfolding, p_sEngine));
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    return l_nUnfoldings;
  }
  // The export dialog's answer: the file named, the value-set choice of each table named picked
  // by its set's name where it offers that set, OK pressed; the sets each choice offered go into
  // p_pmOffered under "<node class>/<table>".
  static std::function<void(wxDialog*)> SetsAnswer(const std::string& p_sFile,
                                                   const std::map<std::string, std::string>& p_mSets,
                                                   std::map<std::string, std::vector<std::string>>* p_pmOffered) {
    return [p_sFile, p_mSets, p_pmOffered](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      for (const auto& l_rChoice : l_pcDialog->GetAttributeChoices()) {
        const std::string l_sTable = l_rChoice.first->GetName().utf8_string();
        KR_Data* l_pcNode = l_rChoice.first->GetParent();
        const std::string l_sKey = (l_pcNode ? l_pcNode->GetClassName().utf8_string() : std::string()) + "/" + l_sTable;
        for (const wxString& l_sItem : l_rChoice.second->GetStrings())
          (*p_pmOffered)[l_sKey].push_back(l_sItem.utf8_string());
        auto l_itSet = p_mSets.find(l_sTable);
        const wxString l_sSet = l_itSet == p_mSets.end() ? wxString() : wxString::FromUTF8(l_itSet->second);
        if (!l_sSet.IsEmpty() && l_rChoice.second->FindString(l_sSet) != wxNOT_FOUND) {
          EXPECT_TRUE(l_rChoice.second->SetStringSelection(l_sSet));
        }
      }
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    };
  }
  // The unfolding dialog's answer: started (with the engine chosen, unless none is named) or
  // cancelled, counted.
  static std::function<void(wxDialog*)> UnfoldingAnswer(int* p_pnShown, Unfolding p_eUnfolding,
                                                        const wxString& p_sEngine = wxString()) {
    return [p_pnShown, p_eUnfolding, p_sEngine](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      ++*p_pnShown;
      if (p_eUnfolding == Unfolding::kCancel) {
        l_pcDialog->EndModal(wxID_CANCEL);
        return;
      }
      if (!p_sEngine.IsEmpty()) ASSERT_TRUE(l_pcDialog->GetEngineBox()->SetStringSelection(p_sEngine));
      wxCommandEvent l_cPress(wxEVT_BUTTON, l_pcDialog->GetStartButton()->GetId());
      l_cPress.SetEventObject(l_pcDialog->GetStartButton());
      l_pcDialog->GetStartButton()->ProcessWindowEvent(l_cPress);
    };
  }
  // The state of the open net that an export must not change.
  struct Kept {
    std::string m_sDump;
    size_t m_nUndo;
    bool m_bModified;
    bool operator==(const Kept& p_rOther) const {
      return m_sDump == p_rOther.m_sDump && m_nUndo == p_rOther.m_nUndo && m_bModified == p_rOther.m_bModified;
    }
  };
  Kept KeptOf(KR_MDI_Doc* p_pcDoc) {
    p_pcDoc->GetGraph()->SqueezeIdAttributes();
    wxCommandProcessor* l_pcUndo = p_pcDoc->GetCommandProcessor();
    return {conversion_test::Dump(p_pcDoc->GetGraph()), l_pcUndo ? l_pcUndo->GetCommands().GetCount() : 0,
            p_pcDoc->IsModified()};
  }
  // The file read into a fresh graph of the class; the reader must take the file as that class.
  conversion_test::TargetGraph Reopen(const std::string& p_sFile, const wxString& p_sNetclass) {
    conversion_test::TargetGraph l_cTarget = conversion_test::GraphOf(p_sNetclass);
    EXPECT_NE(nullptr, l_cTarget.m_pcGraph);
    if (!l_cTarget.m_pcGraph) return l_cTarget;
    KR_XmlReader l_cReader;
    l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(p_sFile));
    EXPECT_EQ(wxNOT_FOUND, l_cReader.GetLastError().Find(wxT("Wrong netclass.")))
        << l_cReader.GetLastError().utf8_string();
    return l_cTarget;
  }
  // A new, empty and unmodified document of the class, made as File/New makes it.
  KR_MDI_Doc* NewDoc(const wxString& p_sNetclass) {
    korvel_test::PushChoiceAnswer(p_sNetclass.utf8_string());
    korvel_test::PushDialogAnswer(wxID_OK);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    if (!l_pcDoc || !l_pcDoc->GetGraph()) return nullptr;
    Settle();
    korvel_test::TakeShownDialogs();
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
  // The net file opened as a document of its class, made the current one.
  KR_MDI_Doc* OpenDoc(const std::string& p_sFile) {
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(p_sFile), wxDOC_SILENT));
    if (!l_pcDoc || !l_pcDoc->GetGraph()) return nullptr;
    Settle();
    korvel_test::TakeShownDialogs();
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    return l_pcDoc;
  }
  // A copy of the file imported through File/Import with the routine; the new document or null.
  KR_MDI_Doc* Import(const std::string& p_sRoutine, const std::string& p_sFile) {
    const std::vector<KR_MDI_Doc*> l_vBefore = Docs();
    const std::string l_sCopy = m_cDir.file(p_sFile.substr(p_sFile.rfind('/') + 1));
    EXPECT_TRUE(wxCopyFile(wxString::FromUTF8(p_sFile), wxString::FromUTF8(l_sCopy)));
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushFileAnswer(l_sCopy);
    // The File menu of the frame the user works in: the active net window's, else the main frame's.
    wxFrame* l_pcFrame = m_pcApp->GetMainframe()->GetActiveChild();
    if (!l_pcFrame && !Docs().empty()) l_pcFrame = ViewOf(Docs().back())->GetChildframe();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame ? l_pcFrame : m_pcApp->GetMainframe(), KR_ID_IMPORT));
    korvel_test::TakeShownDialogs();
    const std::set<KR_MDI_Doc*> l_sBefore(l_vBefore.begin(), l_vBefore.end());
    for (KR_MDI_Doc* l_pcDoc : Docs())
      if (!l_sBefore.count(l_pcDoc)) return l_pcDoc;
    return nullptr;
  }
  // Closes the document without asking.
  void Close(KR_MDI_Doc* p_pcDoc) {
    p_pcDoc->Modify(false);
    p_pcDoc->DeleteAllViews();
    korvel_test::TakeShownDialogs();
  }
};
