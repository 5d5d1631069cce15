/*
 * Drives report exports for tests and gathers what they write. A document opened through the
 * fixture can get extra elements and "General" values before its report routine is looked up by
 * name. The export helper queues its answers first and then chooses the menu entry, since the
 * dialogs run inside that call. Afterwards the output is read back as one file, as the text after
 * the document mark, or as a map of the whole folder that tests compare before and after an
 * export.
 */
#include "ReportFixture.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filepicker.h>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/report/KR_ExportReport.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

KR_MDI_Doc* ReportTest::OpenNet(const std::string& p_sExample, const std::string& p_sAs) {
  if (!Start({CopyExample(p_sExample, p_sAs)})) return nullptr;
  Settle();
  return Docs().empty() ? nullptr : Docs().front();
}

KR_DS_Metadata* ReportTest::AddMetadata(KR_MDI_Doc* p_pcDoc, const wxString& p_sClass,
                                        const std::vector<std::pair<wxString, wxString>>& p_vValues) {
  KR_DS_Metadataclass* l_pcClass = p_pcDoc->GetGraph()->GetMetadataclass(p_sClass);
  if (!l_pcClass) return nullptr;
  KR_DS_Metadata* l_pcElement = l_pcClass->NewElement(1);
  // An attribute name the element lacks is skipped without a failure, so a misspelt name shows up
  // only in the exported text.
  for (const auto& l_rValue : p_vValues)
    if (KR_DS_Attribute* l_pcAttr = l_pcElement ? l_pcElement->GetAttribute(l_rValue.first) : nullptr)
      l_pcAttr->SetValueString(l_rValue.second, false);
  return l_pcElement;
}

void ReportTest::SetGeneral(KR_MDI_Doc* p_pcDoc, const std::vector<std::pair<wxString, wxString>>& p_vValues) {
  KR_DS_Metadataclass* l_pcClass = p_pcDoc->GetGraph()->GetMetadataclass(wxT("General"));
  // Only the first "General" element is changed; with no such class or element the call does
  // nothing.
  KR_DS_Metadata* l_pcGeneral = l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front() : nullptr;
  for (const auto& l_rValue : p_vValues)
    if (KR_DS_Attribute* l_pcAttr = l_pcGeneral ? l_pcGeneral->GetAttribute(l_rValue.first) : nullptr)
      l_pcAttr->SetValueString(l_rValue.second, false);
}

std::string ReportTest::Read(const std::string& p_sPath) { return korvel_test::ReadFile(p_sPath); }

std::string ReportTest::Body(const std::string& p_sMainFile) {
  const std::string l_sText = Read(p_sMainFile);
  const std::string l_sMark = "\\begin{document}\n\n";
  const size_t l_nAt = l_sText.find(l_sMark);
  // A main file without the mark, or one that could not be read, gives an empty string.
  return l_nAt == std::string::npos ? std::string() : l_sText.substr(l_nAt + l_sMark.size());
}

std::map<std::string, std::string> FilesWithTexts(const std::string& p_sFolder) {
  wxArrayString l_asFiles;
  wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  std::map<std::string, std::string> l_mFiles;
  // Keys keep what follows the folder's text: "/tmp/x/" gives "a.tex", while "/tmp/x" would give
  // "/a.tex".
  for (const wxString& l_sFile : l_asFiles)
    l_mFiles[l_sFile.utf8_string().substr(p_sFolder.size())] = korvel_test::ReadFile(l_sFile.utf8_string());
  return l_mFiles;
}

KR_ExportReport* ReportRoutine(KR_ExportManager* p_pcManager, KR_MDI_Doc* p_pcDoc) {
  return dynamic_cast<KR_ExportReport*>(p_pcManager->GetExportRoutine(wxT("Export to Report"), p_pcDoc));
}

void ExportReportThroughMenu(KR_MDI_View* p_pcView, KR_ExportReport* p_pcReport, const std::string& p_sPath,
                             const std::function<void(KR_DLG_ExportProperties*, KR_ExportReport*)>& p_fInDialog) {
  ASSERT_NE(nullptr, p_pcReport);
  ASSERT_NE(nullptr, p_pcView);
  korvel_test::PushMultiChoiceAnswer({"Export to Report"});
  bool l_bRan = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    l_bRan = true;
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    if (!l_pcDialog) {
      ADD_FAILURE() << "not the export dialog: " << p_pcDialog->GetTitle().utf8_string();
      // Ends the unexpected dialog as well, or the menu call below would not return.
      p_pcDialog->EndModal(wxID_CANCEL);
      return;
    }
    p_fInDialog(l_pcDialog, p_pcReport);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sPath));
    wxCommandEvent l_cOk(wxEVT_BUTTON, p_sPath.empty() ? wxID_CANCEL : wxID_OK);
    l_cOk.SetEventObject(l_pcDialog);
    l_pcDialog->ProcessWindowEvent(l_cOk);
    // If the handler of OK left the dialog open, nobody else would close it and the test would
    // hang in the modal loop.
    if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(p_pcView->GetChildframe(), KR_ID_EXPORT));
  // Catches a menu entry that was chosen but opened no dialog, in which case none of the caller's
  // checks ran.
  EXPECT_TRUE(l_bRan);
}
