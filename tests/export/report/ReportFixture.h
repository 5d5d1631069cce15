// Report exports of example nets opened as a user opens them, with elements added where a test
// needs them.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"

class KR_DLG_ExportProperties;
class KR_DS_Metadata;
class KR_ExportManager;
class KR_ExportReport;
class KR_MDI_Doc;
class KR_MDI_View;

// Every file below the folder, hidden ones too, by its path from the folder, with its bytes.
std::map<std::string, std::string> FilesWithTexts(const std::string& p_sFolder);

// The report routine the export manager offers for the document.
KR_ExportReport* ReportRoutine(KR_ExportManager* p_pcManager, KR_MDI_Doc* p_pcDoc);
// File/Export in the view's window with the report chosen: the action gets the dialog and the
// report while the dialog runs, then OK is pressed with the file path set (Cancel for an empty
// path). The net's modified flag is left as the export leaves it.
void ExportReportThroughMenu(KR_MDI_View* p_pcView, KR_ExportReport* p_pcReport, const std::string& p_sPath,
                             const std::function<void(KR_DLG_ExportProperties*, KR_ExportReport*)>& p_fInDialog);

class ReportTest : public DocumentTest {
 protected:
  // The copy of the example net opened at start-up (under another name when given).
  KR_MDI_Doc* OpenNet(const std::string& p_sExample, const std::string& p_sAs = "");
  // A new element of the metadata class in the top-level net, with these attribute values.
  static KR_DS_Metadata* AddMetadata(KR_MDI_Doc* p_pcDoc, const wxString& p_sClass,
                                     const std::vector<std::pair<wxString, wxString>>& p_vValues);
  // Sets attributes of the net's "General" element.
  static void SetGeneral(KR_MDI_Doc* p_pcDoc, const std::vector<std::pair<wxString, wxString>>& p_vValues);
  // What follows "\begin{document}" in the main file.
  static std::string Body(const std::string& p_sMainFile);
  static std::string Read(const std::string& p_sPath);
};
