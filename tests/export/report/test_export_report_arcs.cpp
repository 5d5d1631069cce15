// Every arc of every example in the report written through File/Export with the pages as they
// open: each arc kind's table holds exactly the arcs of that kind, by the names of their ends,
// as the net file itself lists them.
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "ReportFixture.h"
#include "TestPaths.h"
#include "export/report/KR_ExportReport.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

using Ends = std::vector<std::pair<std::string, std::string>>;

std::string Text(wxXmlNode* p_pcNode) {
  wxString l_s;
  for (wxXmlNode* l_pc = p_pcNode->GetChildren(); l_pc; l_pc = l_pc->GetNext())
    if (l_pc->GetType() == wxXML_CDATA_SECTION_NODE || l_pc->GetType() == wxXML_TEXT_NODE) l_s << l_pc->GetContent();
  return l_s.Trim(true).Trim(false).utf8_string();
}

// The arcs of the net file by edge class name: the names of their two ends, read from the XML.
std::map<std::string, Ends> ArcsOfTheFile(const std::string& p_sPath) {
  std::map<std::string, Ends> l_mArcs;
  wxXmlDocument l_cDoc;
  if (!l_cDoc.Load(wxString::FromUTF8(p_sPath))) return l_mArcs;
  std::map<wxString, std::string> l_mNames;
  std::vector<std::pair<std::string, std::pair<wxString, wxString>>> l_vEdges;
  std::function<void(wxXmlNode*, const std::string&)> l_fWalk = [&](wxXmlNode* p_pcNode, const std::string& p_sClass) {
    for (wxXmlNode* l_pc = p_pcNode->GetChildren(); l_pc; l_pc = l_pc->GetNext()) {
      if (l_pc->GetType() != wxXML_ELEMENT_NODE) continue;
      if (l_pc->GetName() == wxT("edgeclass")) {
        l_mArcs[l_pc->GetAttribute(wxT("name")).utf8_string()];
        l_fWalk(l_pc, l_pc->GetAttribute(wxT("name")).utf8_string());
      } else if (l_pc->GetName() == wxT("edge")) {
        l_vEdges.push_back({p_sClass, {l_pc->GetAttribute(wxT("source")), l_pc->GetAttribute(wxT("target"))}});
      } else if (l_pc->GetName() == wxT("node")) {
        for (wxXmlNode* l_pcAttr = l_pc->GetChildren(); l_pcAttr; l_pcAttr = l_pcAttr->GetNext())
          if (l_pcAttr->GetName() == wxT("attribute") && l_pcAttr->GetAttribute(wxT("name")) == wxT("Name"))
            l_mNames[l_pc->GetAttribute(wxT("id"))] = Text(l_pcAttr);
      } else {
        l_fWalk(l_pc, p_sClass);
      }
    }
  };
  l_fWalk(l_cDoc.GetRoot(), "");
  for (const auto& l_rEdge : l_vEdges)
    l_mArcs[l_rEdge.first].emplace_back(l_mNames[l_rEdge.second.first], l_mNames[l_rEdge.second.second]);
  return l_mArcs;
}

// A name as the report's link shows it, back to the name.
std::string Unescaped(std::string p_s) {
  for (const char* l_pch : {"\\_", "\\&", "\\%", "\\#", "\\$", "\\{", "\\}"})
    for (size_t l_nAt; (l_nAt = p_s.find(l_pch)) != std::string::npos;) p_s.erase(l_nAt, 1);
  return p_s;
}

// The class files of the graph-elements section of the report in the folder (in the report's
// own folder of that stem, the main file names them from its folder) by their subsection titles.
std::map<std::string, std::string> ClassFiles(const std::string& p_sFolder, const std::string& p_sStem) {
  std::map<std::string, std::string> l_mFiles;
  const std::string l_sSection = korvel_test::ReadFile(p_sFolder + p_sStem + "-files/GraphElements.tex");
  const std::regex l_cInput("\\\\input\\{\\./([^}]*)\\}");
  for (std::sregex_iterator l_it(l_sSection.begin(), l_sSection.end(), l_cInput), l_itEnd; l_it != l_itEnd; ++l_it) {
    const std::string l_sFile = korvel_test::ReadFile(p_sFolder + (*l_it)[1].str());
    std::smatch l_cTitle;
    if (std::regex_search(l_sFile, l_cTitle, std::regex("\\\\subsection\\{([^}]*)\\}"))) l_mFiles[l_cTitle[1]] = l_sFile;
  }
  return l_mFiles;
}

// The ends of every row of the first part of an edge table (later parts repeat the rows).
Ends RowsOf(const std::string& p_sTable) {
  Ends l_v;
  const size_t l_nStart = p_sTable.find("\\endlastfoot");
  if (l_nStart == std::string::npos) return l_v;
  const std::string l_sRows = p_sTable.substr(l_nStart, p_sTable.find("\\end{long", l_nStart) - l_nStart);
  // A row: the source's link, its kind, the target's link, its kind, then the items.
  const std::regex l_cRow(
      "\\\\hyperref\\[[^\\]]*\\]\\{((?:[^}\\\\]|\\\\.)*)\\} *& *[^&]* *& *"
      "\\\\hyperref\\[[^\\]]*\\]\\{((?:[^}\\\\]|\\\\.)*)\\}");
  for (std::sregex_iterator l_it(l_sRows.begin(), l_sRows.end(), l_cRow), l_itEnd; l_it != l_itEnd; ++l_it)
    l_v.emplace_back(Unescaped((*l_it)[1]), Unescaped((*l_it)[2]));
  return l_v;
}

class ReportArcs : public ReportTest {};

TEST_F(ReportArcs, EveryArcOfEveryExampleStandsInTheTableOfItsKind) {
  ASSERT_TRUE(Start({}));
  korvel_test::TakeShownDialogs();
  size_t l_nReports = 0, l_nArcs = 0;
  for (const std::string& l_sExample : Examples()) {
    SCOPED_TRACE(l_sExample);
    const std::string l_sCopy = CopyExample(l_sExample);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sCopy), wxDOC_SILENT));
    Settle();
    korvel_test::TakeShownDialogs();
    ASSERT_TRUE(l_pcDoc && l_pcDoc->GetGraph());
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    KR_ExportReport* l_pcReport = ReportRoutine(m_pcApp->GetExportManager(), l_pcDoc);
    if (l_pcReport) {
      ++l_nReports;
      const std::string l_sStem = std::regex_replace(l_sExample, std::regex("\\."), "_");
      const std::string l_sMain = m_cDir.file(l_sStem + ".tex");
      ExportReportThroughMenu(ViewOf(l_pcDoc), l_pcReport, l_sMain, [](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
        p_pcReport->m_pcGeneratePdfCheckBox->SetValue(false);
      });
      const std::map<std::string, std::string> l_mFiles = ClassFiles(m_cDir.file(""), l_sStem);
      for (const auto& l_rKind : ArcsOfTheFile(l_sCopy)) {
        SCOPED_TRACE(l_rKind.first);
        KR_DS_Edgeclass* l_pcClass = l_pcDoc->GetGraph()->GetEdgeclass(wxString::FromUTF8(l_rKind.first));
        ASSERT_NE(nullptr, l_pcClass);
        auto l_it = l_mFiles.find(l_pcClass->GetDisplayName().utf8_string() + "s");
        ASSERT_NE(l_mFiles.end(), l_it);
        Ends l_vReported = RowsOf(l_it->second), l_vNet = l_rKind.second;
        std::sort(l_vReported.begin(), l_vReported.end());
        std::sort(l_vNet.begin(), l_vNet.end());
        EXPECT_EQ(l_vNet, l_vReported) << l_it->second;
        EXPECT_EQ(l_vNet.empty(), l_it->second.find("No elements available for description") != std::string::npos);
        l_nArcs += l_vNet.size();
      }
    }
    for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
    l_pcDoc->DeleteAllViews();
    korvel_test::TakeShownDialogs();
  }
  EXPECT_LT(15u, l_nReports);
  EXPECT_LT(150u, l_nArcs);
}

}  // namespace
