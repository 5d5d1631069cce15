// Every example of a class with continuous places or transitions, through every conversion the
// export list offers it into a class or format without them, read back by the program (File/Open
// of the file, Import APNN): each place comes back with its marking, or with the marking rounded
// up to a whole number and the change named in the one warning, which also names every
// continuous place and transition written as a discrete one. The program's own reader takes every
// value (no "Values not allowed" box), and a coloured net read back passes the syntax check.
// An unfolded net is compared with the same net unfolded by the other engine into ANDL, which
// keeps continuous places.
#include <wx/filefn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportRoutine.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "export/pt/KR_ExportAPNN.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/formats/KR_ExportManager.h"

namespace {

using conversion_test::SyntaxReports;

const char* const kWarning = "has no continuous places or transitions";

// The markings in force of every place by name: a plain place's "Marking"; a coloured place's
// marking of each row in its active set (the odd column of the set in a layout of several sets).
std::map<std::string, std::vector<std::string>> MarkingsOf(KR_DS_Graph* p_pcGraph) {
  std::map<std::string, std::vector<std::string>> l_mMarkings;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    if (l_pcClass->GetKind() != KR_DS_NodeKind::Place || l_pcClass->IsCoarse()) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      const std::string l_sName = l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
      std::vector<std::string>& l_rvValues = l_mMarkings[l_sName];
      if (auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("MarkingList")))) {
        const unsigned l_nColumn = l_pcList->GetColCount() > 2 ? 2 * l_pcList->GetActiveColumn() + 1 : 1;
        for (unsigned r = 0; r < l_pcList->GetRowCount(); ++r)
          l_rvValues.push_back(l_pcList->GetCell(r, l_nColumn).utf8_string());
      } else {
        l_rvValues.push_back(l_pcNode->GetAttribute(wxT("Marking"))->GetValueString().utf8_string());
      }
    }
  }
  return l_mMarkings;
}

// The names of the continuous places and transitions.
std::vector<std::string> ContinuousNodes(KR_DS_Graph* p_pcGraph) {
  std::vector<std::string> l_vNodes;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    if (!l_pcClass->IsContinuous()) continue;
    const char* l_pchKind = l_pcClass->GetKind() == KR_DS_NodeKind::Place ? "place " : "transition ";
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      l_vNodes.push_back(std::string("the continuous ") + l_pchKind +
                         l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
  }
  return l_vNodes;
}

bool HasContinuousClass(KR_DS_Graph* p_pcGraph) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (l_pcClass->IsContinuous()) return true;
  return false;
}

// The text's value read as a number; NaN for none.
double Number(const std::string& p_sText) {
  double l_dValue = 0;
  return wxString::FromUTF8(p_sText).ToCDouble(&l_dValue) ? l_dValue : std::nan("");
}

class ConversionsToDiscrete : public ColExportTest {
 protected:
  // The file made by the routine through File/Export of a fresh copy of the example (the
  // unfolding dialog started where it unfolds), the source closed again; the warnings it
  // logged into p_psWarning.
  std::string ExportCopy(const std::string& p_sExample, const std::string& p_sRoutine, bool p_bUnfolds,
                         const std::string& p_sStem, std::string* p_psWarning,
                         std::map<std::string, std::vector<std::string>>* p_pmMarkings = nullptr,
                         std::vector<std::string>* p_pvContinuous = nullptr) {
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(p_sExample));
    EXPECT_NE(nullptr, l_pcDoc);
    if (!l_pcDoc) return std::string();
    if (p_pmMarkings) *p_pmMarkings = MarkingsOf(l_pcDoc->GetGraph());
    if (p_pvContinuous) *p_pvContinuous = ContinuousNodes(l_pcDoc->GetGraph());
    KR_ExportRoutine* l_pcRoutine =
        m_pcApp->GetExportManager()->GetExportRoutine(wxString::FromUTF8(p_sRoutine), l_pcDoc);
    EXPECT_NE(nullptr, l_pcRoutine);
    const std::string l_sFile = p_sStem + "." + (l_pcRoutine ? l_pcRoutine->GetExtension().utf8_string() : "");
    korvel_test::LogCapture l_cLog;
    ExportThroughMenu(l_pcDoc, p_sRoutine, p_sStem, p_bUnfolds ? Unfolding::kStart : Unfolding::kNone);
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.level == wxLOG_Warning && l_rLine.text.find(kWarning) != std::string::npos)
        *p_psWarning += l_rLine.text + "\n";
    Close(l_pcDoc);
    Settle();
    korvel_test::TakeShownDialogs();
    return wxFileExists(wxString::FromUTF8(l_sFile)) ? l_sFile : std::string();
  }
};

}  // namespace

TEST_F(ConversionsToDiscrete, EveryContinuousExampleComesBackWithItsMarkingsOrEachChangeNamed) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  size_t l_nCases = 0, l_nRounded = 0, l_nFile = 0;
  std::set<std::string> l_setExamples;
  for (const std::string& l_sExample : Examples()) {
    // The example's class and the conversions offered to it, asked of an open copy.
    struct Routine {
      std::string m_sName, m_sExtension;
      bool m_bUnfolds;
    };
    std::vector<Routine> l_vRoutines;
    bool l_bColoured = false;
    {
      KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_sExample));
      ASSERT_NE(nullptr, l_pcDoc) << l_sExample;
      const bool l_bContinuous = HasContinuousClass(l_pcDoc->GetGraph());
      l_bColoured = KR_DS_NetclassTraits::OfGraph(l_pcDoc->GetGraph()).m_bColored;
      for (KR_ExportRoutine* l_pcRoutine : l_pcManager->GetRoutines()) {
        if (!l_bContinuous || !l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc)) ||
            l_pcManager->GetExportRoutine(l_pcRoutine->GetName(), l_pcDoc) != l_pcRoutine)
          continue;
        const std::string l_sExtension = l_pcRoutine->GetExtension().utf8_string();
        // The program's own nets (a target class is told by its file) and APNN, whose import
        // makes discrete nets only; the other formats keep continuous nodes or are no nets.
        if (l_pcRoutine->WritesNativeNet() || l_sExtension == "apnn")
          l_vRoutines.push_back({l_pcRoutine->GetName().utf8_string(), l_sExtension,
                                 dynamic_cast<KR_ExportColUnfolded*>(l_pcRoutine) ||
                                     dynamic_cast<KR_ExportColPN2APNN*>(l_pcRoutine)});
      }
      Close(l_pcDoc);
      Settle();
    }
    if (l_vRoutines.empty()) continue;
    l_setExamples.insert(l_sExample);
    // The unfolded net with its continuous places kept, for the unfolding routines.
    std::map<std::string, std::vector<std::string>> l_mUnfolded;
    if (l_bColoured) {
      std::string l_sIgnored;
      const std::string l_sAndl = ExportCopy(l_sExample, "Export to ANDL using zelk_util", false,
                                             m_cDir.file("unfolded-" + std::to_string(++l_nFile)), &l_sIgnored);
      ASSERT_FALSE(l_sAndl.empty()) << l_sExample;
      KR_MDI_Doc* l_pcBack = Import("Import ANDL", l_sAndl);
      ASSERT_NE(nullptr, l_pcBack) << l_sAndl;
      l_mUnfolded = MarkingsOf(l_pcBack->GetGraph());
      Close(l_pcBack);
      Settle();
    }
    for (const Routine& l_rRoutine : l_vRoutines) {
      const bool l_bApnn = l_rRoutine.m_sExtension == "apnn";
      SCOPED_TRACE(l_sExample + " by " + l_rRoutine.m_sName);
      std::string l_sWarning;
      std::map<std::string, std::vector<std::string>> l_mSource;
      std::vector<std::string> l_vContinuous;
      const std::string l_sFile = ExportCopy(l_sExample, l_rRoutine.m_sName, l_rRoutine.m_bUnfolds,
                                             m_cDir.file("discrete-" + std::to_string(++l_nFile)), &l_sWarning,
                                             &l_mSource, &l_vContinuous);
      ASSERT_FALSE(l_sFile.empty());
      KR_MDI_Doc* l_pcBack = l_bApnn ? Import("Import APNN", l_sFile) : OpenDoc(l_sFile);
      ASSERT_NE(nullptr, l_pcBack) << l_sFile;
      std::string l_sShown;
      for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_sShown += l_rShown.message;
      EXPECT_EQ(std::string::npos, l_sShown.find("not allowed")) << l_sShown;
      // Only the conversions into a class without continuous nodes, and APNN, are the cases.
      if (HasContinuousClass(l_pcBack->GetGraph())) {
        EXPECT_EQ("", l_sWarning);
        Close(l_pcBack);
        Settle();
        continue;
      }
      ++l_nCases;
      if (KR_DS_NetclassTraits::OfGraph(l_pcBack->GetGraph()).m_bColored) {
        bool l_bPassed = false;
        const std::string l_sReports = SyntaxReports(l_pcBack->GetGraph(), &l_bPassed);
        EXPECT_TRUE(l_bPassed) << l_sReports;
      }
      // Exactly one warning, naming every continuous node made discrete.
      EXPECT_EQ(1u, std::count(l_sWarning.begin(), l_sWarning.end(), '\n')) << l_sWarning;
      const std::map<std::string, std::vector<std::string>> l_mBack = MarkingsOf(l_pcBack->GetGraph());
      if (l_bApnn) {
        l_mSource = l_mUnfolded;
        l_vContinuous.clear();
      }
      for (const std::string& l_sNode : l_vContinuous)
        EXPECT_TRUE(l_sWarning.find(l_sNode + ";") != std::string::npos ||
                    l_sWarning.find(l_sNode + ",") != std::string::npos ||
                    l_sWarning.find(l_sNode + ".") != std::string::npos)
            << l_sNode << " in " << l_sWarning;
      ASSERT_EQ(l_mSource.size(), l_mBack.size()) << l_sWarning;
      for (const auto& l_rPlace : l_mSource) {
        SCOPED_TRACE(l_rPlace.first);
        auto l_itBack = l_mBack.find(l_rPlace.first);
        ASSERT_NE(l_mBack.end(), l_itBack);
        ASSERT_EQ(l_rPlace.second.size(), l_itBack->second.size());
        for (size_t l_n = 0; l_n < l_rPlace.second.size(); ++l_n) {
          const double l_dSource = Number(l_rPlace.second[l_n]), l_dBack = Number(l_itBack->second[l_n]);
          if (l_dSource == l_dBack) continue;
          // Rounded up, and the change named with the place.
          ++l_nRounded;
          EXPECT_EQ(std::ceil(l_dSource), l_dBack) << l_rPlace.second[l_n] << " came back as " << l_itBack->second[l_n];
          const std::string l_sNamed = "place " + l_rPlace.first + ", its marking " + l_rPlace.second[l_n];
          const size_t l_nAt = l_sWarning.find(l_sNamed);
          ASSERT_NE(std::string::npos, l_nAt) << l_sNamed << " in " << l_sWarning;
          const size_t l_nTo = l_sWarning.find(" rounded up to ", l_nAt);
          ASSERT_NE(std::string::npos, l_nTo);
          EXPECT_EQ(l_itBack->second[l_n], l_sWarning.substr(l_nTo + 15, l_itBack->second[l_n].size()));
        }
      }
      Close(l_pcBack);
      Settle();
    }
  }
  // The continuous, hybrid, coloured continuous and coloured hybrid examples, each with the
  // discrete classes it is offered and APNN where it is coloured; their real markings rounded.
  EXPECT_EQ((std::set<std::string>{"enzyme_reaction.cpn", "species_decay.colcpn", "tank_with_valve.hpn",
                                   "two_tanks.colhpn"}),
            l_setExamples);
  EXPECT_EQ(6u + 1u + 4u + 4u, l_nCases);
  EXPECT_LT(0u, l_nRounded);
}
