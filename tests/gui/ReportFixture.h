// Report exports of example nets opened as a user opens them, with elements added where a test
// needs them.
#pragma once
#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"

class KR_DS_Metadata;
class KR_MDI_Doc;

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
