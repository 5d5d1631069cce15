// The conversions into a class that lacks an arc kind never write an arc as another kind:
// through File/Export with the examples, the file read back by the program's own reader holds
// the net's ordinary arcs, each read arc as an arc and one back, and no arc for the inhibitor,
// equal and reset arcs, which one warning names with their ends and kinds. The arcs are counted
// by hand from the example nets.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

class ConversionArcs : public ColExportTest {};

struct ArcCase {
  const char* m_pchExample;
  const char* m_pchRoutine;
  const char* m_pchExtension;
  wxString m_sTarget;
  // The arcs of the file read back, "from>to" by the nodes' names, per edge class.
  std::map<std::string, std::multiset<std::string>> m_mArcs;
  const char* m_pchWarning;
};

// The arcs of the graph by class, "from>to" by the nodes' names.
std::map<std::string, std::multiset<std::string>> ArcsOf(KR_DS_Graph* p_pcGraph) {
  std::map<std::string, std::multiset<std::string>> l_mArcs;
  auto l_fName = [](KR_Data* p_pcNode) {
    KR_DS_Attribute* l_pcName = p_pcNode ? p_pcNode->GetAttribute(wxT("Name")) : nullptr;
    return l_pcName ? l_pcName->GetValueString().utf8_string() : std::string("?");
  };
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      l_mArcs[l_pcClass->GetName().utf8_string()].insert(l_fName(l_pcEdge->GetSource()) + ">" +
                                                        l_fName(l_pcEdge->GetTarget()));
  return l_mArcs;
}

}  // namespace

// archived_requests (requests -> serve -> served, archive -> archived; a read arc from power to
// serve; an inhibitor arc from requests, a reset and an equal arc from served to archive) into a
// Petri net and a continuous net, and print_shop (eight ordinary arcs, an inhibitor arc from
// jammed to finish, a reset arc from busy to repair) into a coloured Petri net.
TEST_F(ConversionArcs, NoArcIsWrittenAsAnotherKindAndEachArcLeftOutIsNamed) {
  const std::multiset<std::string> l_setServed = {"requests>serve", "serve>served", "archive>archived"};
  std::multiset<std::string> l_setWithRead = l_setServed;
  l_setWithRead.insert({"power>serve", "serve>power"});
  const ArcCase l_aCases[] = {
      {"archived_requests.xpn", "Export to Petri Net", ".pn", wxT("Petri Net"), {{"Edge", l_setWithRead}},
       "The class \"Petri Net\" has no arcs of these kinds: the inhibitor arc from requests to archive is left out; "
       "the reset arc from served to archive is left out; the equal arc from served to archive is left out."},
      {"archived_requests.xpn", "Export to Continuous Petri Net - mark Reset Edge red", ".cpn",
       wxT("Continuous Petri Net"),
       {{"Edge", l_setServed}, {"Read Edge", {"power>serve"}}, {"Inhibitor Edge", {"requests>archive"}}},
       "The class \"Continuous Petri Net\" has no arcs of these kinds: the reset arc from served to archive is left "
       "out; the equal arc from served to archive is left out."},
      {"print_shop.colspn", "Export to Colored Petri Net", ".colpn", wxT("Colored Petri Net"),
       {{"Edge",
         {"arrive>queue", "queue>start", "free>start", "start>busy", "busy>finish", "finish>free", "jammed>repair",
          "repair>free"}}},
       "The class \"Colored Petri Net\" has no arcs of these kinds: the inhibitor arc from jammed to finish is left "
       "out; the reset arc from busy to repair is left out."},
  };
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const ArcCase& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchExample) + " by " + l_rCase.m_pchRoutine);
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_rCase.m_pchExample));
    ASSERT_NE(nullptr, l_pcDoc);
    const std::string l_sFile = m_cDir.file("converted" + std::to_string(++l_nFile));
    korvel_test::LogCapture l_cLog;
    ViewOf(l_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    Settle();
    ExportThroughMenu(l_pcDoc, l_rCase.m_pchRoutine, l_sFile, Unfolding::kNone);
    size_t l_nWarnings = 0;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.text.find("has no arcs of these kinds") != std::string::npos) {
        ++l_nWarnings;
        EXPECT_NE(std::string::npos, l_rLine.text.find(l_rCase.m_pchWarning)) << l_rLine.text;
      }
    EXPECT_EQ(1u, l_nWarnings);
    const conversion_test::TargetGraph l_cRead = Reopen(l_sFile + l_rCase.m_pchExtension, l_rCase.m_sTarget);
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    EXPECT_EQ(l_rCase.m_mArcs, ArcsOf(l_cRead.m_pcGraph.get()));
    Close(l_pcDoc);
    Settle();
  }
}
