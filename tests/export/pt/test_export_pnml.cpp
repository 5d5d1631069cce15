// The PNML export as the user reaches it: File/Export in a place/transition net's window. The
// examples' files are well-formed for xmllint and come back through the program's own import
// with their places, markings, transitions and weighted arcs; the file is written as nets are
// saved: through a link to the file it leads to, and a write that fails at its last step keeps
// the earlier file whole with nothing left beside it.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ConsumerControl.h"
#include "../ColExportFixture.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_gr/KR_Graphic.h"

namespace {

std::string Text(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  if (!l_cIn) return "<missing>";
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

std::vector<std::string> HiddenFiles(const std::string& p_sFolder) {
  std::vector<std::string> l_vNames;
  if (DIR* l_pDir = opendir(p_sFolder.c_str())) {
    while (dirent* l_pEntry = readdir(l_pDir)) {
      const std::string l_sName = l_pEntry->d_name;
      if (l_sName.size() > 1 && l_sName[0] == '.' && l_sName != "..") l_vNames.push_back(l_sName);
    }
    closedir(l_pDir);
  }
  return l_vNames;
}

// A node as the import names it: the file's identifier, the class initial and the "ID" (the
// import takes the identifiers for names).
std::string NameOf(KR_DS_Node* p_pcNode, bool p_bById) {
  KR_DS_Attribute* l_pcName = p_pcNode ? p_pcNode->GetAttribute(p_bById ? wxT("ID") : wxT("Name")) : nullptr;
  if (!l_pcName) return std::string();
  if (!p_bById) return l_pcName->GetValueString().utf8_string();
  return (p_pcNode->GetClassName() == KR_DS_DISCRETE_PLACE ? "p" : "t") + l_pcName->GetValueString().utf8_string();
}

long Whole(KR_DS_Attribute* p_pcAttribute) {
  if (auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcAttribute)) return l_pcMarking->GetValue(true);
  if (auto* l_pcWeight = dynamic_cast<KR_DS_MultiplicityAttribute*>(p_pcAttribute)) return l_pcWeight->GetValue(true);
  long l_nValue = -1;
  if (p_pcAttribute) p_pcAttribute->GetValueString().ToLong(&l_nValue);
  return l_nValue;
}

// What the file must carry of a net: each place's name with its marking, the transitions'
// names, and each arc as source name, target name and weight.
struct Summary {
  std::map<std::string, long> m_mPlaces;
  std::multiset<std::string> m_setTransitions;
  std::multiset<std::string> m_setArcs;
  bool operator==(const Summary& p_rOther) const {
    return m_mPlaces == p_rOther.m_mPlaces && m_setTransitions == p_rOther.m_setTransitions &&
           m_setArcs == p_rOther.m_setArcs;
  }
};

std::ostream& operator<<(std::ostream& p_rOut, const Summary& p_rSummary) {
  for (const auto& l_rPlace : p_rSummary.m_mPlaces) p_rOut << "place " << l_rPlace.first << "=" << l_rPlace.second << "\n";
  for (const std::string& l_sName : p_rSummary.m_setTransitions) p_rOut << "transition " << l_sName << "\n";
  for (const std::string& l_sArc : p_rSummary.m_setArcs) p_rOut << "arc " << l_sArc << "\n";
  return p_rOut;
}

Summary SummaryOf(KR_DS_Graph* p_pcGraph, bool p_bById) {
  Summary l_cSummary;
  for (KR_DS_Node* l_pcPlace : *p_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE)->GetElements())
    l_cSummary.m_mPlaces[NameOf(l_pcPlace, p_bById)] = Whole(l_pcPlace->GetAttribute(wxT("Marking")));
  for (KR_DS_Node* l_pcTransition : *p_pcGraph->GetNodeclass(KR_DS_DISCRETE_TRANS)->GetElements())
    l_cSummary.m_setTransitions.insert(NameOf(l_pcTransition, p_bById));
  for (KR_DS_Edge* l_pcEdge : *p_pcGraph->GetEdgeclass(KR_DS_EDGE)->GetElements())
    l_cSummary.m_setArcs.insert(NameOf(dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource()), p_bById) + " -> " +
                                NameOf(dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget()), p_bById) + " x" +
                                std::to_string(Whole(l_pcEdge->GetAttribute(wxT("Multiplicity")))));
  return l_cSummary;
}

class PnmlExport : public ColExportTest {};

TEST_F(PnmlExport, TheExamplesAreWellFormedAndComeBackThroughTheImport) {
  ASSERT_TRUE(Start({}));
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  size_t l_nChecked = 0;
  for (const std::string& l_sExample : Examples()) {
    if (l_sExample.size() < 3 || l_sExample.compare(l_sExample.size() - 3, 3, ".pn") != 0) continue;
    SCOPED_TRACE(l_sExample);
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_sExample));
    ASSERT_NE(nullptr, l_pcDoc);
    const std::string l_sFile = m_cDir.file(l_sExample + ".pnml");
    ExportThroughMenu(l_pcDoc, "Export to PNML", l_sFile, Unfolding::kNone);
    const std::string l_sLint = "xmllint --noout '" + l_sFile + "' > '" + l_sFile + ".lint' 2>&1";
    EXPECT_EQ(0, std::system(l_sLint.c_str())) << Text(l_sFile + ".lint");
    KR_MDI_Doc* l_pcBack = Import("Import ANDL", l_sFile);
    ASSERT_NE(nullptr, l_pcBack) << Text(l_sFile);
    // The import gives nodes the names the file holds beside their identifiers.
    EXPECT_EQ(SummaryOf(l_pcDoc->GetGraph(), false), SummaryOf(l_pcBack->GetGraph(), false)) << Text(l_sFile);
    for (const auto& l_rPlace : SummaryOf(l_pcDoc->GetGraph(), false).m_mPlaces)
      EXPECT_NE(std::string::npos, Text(l_sFile).find("<text>" + l_rPlace.first + "</text>")) << l_rPlace.first;
    Close(l_pcBack);
    Close(l_pcDoc);
    ++l_nChecked;
  }
  EXPECT_LE(3u, l_nChecked);
}

TEST_F(PnmlExport, WritesThroughALinkAndKeepsTheEarlierFileWhenTheWriteFails) {
  ASSERT_TRUE(Start({}));
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("producer_consumer.pn"));
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sTarget = m_cDir.file("kept.pnml");
  const std::string l_sLink = m_cDir.file("link.pnml");
  {
    std::ofstream l_cOut(l_sTarget);
    l_cOut << "earlier";
  }
  ASSERT_EQ(0, symlink(l_sTarget.c_str(), l_sLink.c_str()));
  korvel_test::PushDialogAnswer(wxID_YES);
  ExportThroughMenu(l_pcDoc, "Export to PNML", l_sLink, Unfolding::kNone);
  struct stat l_cLink {};
  ASSERT_EQ(0, lstat(l_sLink.c_str(), &l_cLink));
  EXPECT_TRUE(S_ISLNK(l_cLink.st_mode));
  const std::string l_sWritten = Text(l_sTarget);
  EXPECT_NE(std::string::npos, l_sWritten.find("<pnml")) << l_sWritten;

  // The net changed, the last step of the write fails: the file stays as it was.
  KR_DS_Node* l_pcPlace = l_pcDoc->GetGraph()->GetNodeclass(KR_DS_DISCRETE_PLACE)->GetElements()->front();
  l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxT("renamed_place"), false);
  const std::vector<std::string> l_vHidden = HiddenFiles(m_cDir.path());
  KR_AtomicFile::SetFault([](KR_AtomicFile::Step p_eStep) { return p_eStep == KR_AtomicFile::SAVE_RENAME ? EIO : 0; });
  // The file exists: the user agrees to overwrite it, and learns that the export failed.
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_YES);
  ExportThroughMenu(l_pcDoc, "Export to PNML", l_sTarget, Unfolding::kNone);
  KR_AtomicFile::SetFault({});
  bool l_bTold = false;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_bTold |= l_rShown.message.find("The export failed") != std::string::npos;
  EXPECT_TRUE(l_bTold);
  EXPECT_EQ(l_sWritten, Text(l_sTarget));
  EXPECT_EQ(l_vHidden, HiddenFiles(m_cDir.path()));
  // Without the fault the change is written.
  korvel_test::PushDialogAnswer(wxID_YES);
  ExportThroughMenu(l_pcDoc, "Export to PNML", l_sTarget, Unfolding::kNone);
  EXPECT_NE(std::string::npos, Text(l_sTarget).find("renamed_place"));
  Close(l_pcDoc);
}

}  // namespace
