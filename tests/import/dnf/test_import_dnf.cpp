// "Import DNF" as the user reaches it: the first entry of File/Import; a term file becomes a new
// fault tree named after the file, and a file with a word that is no term leaves no document.
#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "import/KR_ImportRoutine.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

class DnfImportCommand : public ImportTest {};

TEST_F(DnfImportCommand, TheFirstRoutineReadsATermFileIntoANewFaultTree) {
  const std::list<KR_ImportRoutine*>& l_lRoutines = m_pcApp->GetImportManager()->GetRoutines();
  ASSERT_FALSE(l_lRoutines.empty());
  EXPECT_EQ("Import DNF", l_lRoutines.front()->GetName().utf8_string());

  const std::string l_sPath = Write("pumps.dnf", "pumps fail:\n   _\nX1 X2 v X3\n");
  KR_MDI_Doc* l_pcDoc = Import("Import DNF", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  EXPECT_EQ(l_sPath + ".krft", l_pcDoc->GetFilename().utf8_string());
  EXPECT_TRUE(l_pcDoc->IsModified());
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ(1u, NodeCount(l_pcGraph, "Top Event"));
  EXPECT_EQ(1u, NodeCount(l_pcGraph, "OR"));
  EXPECT_EQ(2u, NodeCount(l_pcGraph, "AND"));
  EXPECT_EQ(1u, NodeCount(l_pcGraph, "NEG"));
  EXPECT_EQ(3u, NodeCount(l_pcGraph, "Basic Event"));
  // X1, NEG over X2, X3, two AND gates, the OR gate, the NEG gate's own exit.
  EXPECT_EQ(7u, EdgeCount(l_pcGraph, "Edge"));
}

// With another net in front, the imported tree is the net named after its file and marked as
// changed (it has no file of its own yet), and closing it asks; the other net is left alone.
TEST_F(DnfImportCommand, TheImportedTreeIsMarkedChangedWhicheverNetWasInFront) {
  KR_MDI_Doc* l_pcOther =
      Import("Import ANDL", Write("first.andl", "pn [a] { places: p = 1; transitions: t : [p >= 1] : [p - 1] ; }"));
  ASSERT_NE(nullptr, l_pcOther);
  l_pcOther->Modify(false);
  const std::string l_sOtherFile = l_pcOther->GetFilename().utf8_string();
  Settle();
  const std::string l_sPath = Write("pumps.dnf", "pumps fail:\n   _\nX1 X2 v X3\n");
  KR_MDI_Doc* l_pcDoc = Import("Import DNF", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  Settle();
  EXPECT_EQ(l_sPath + ".krft", l_pcDoc->GetFilename().utf8_string());
  EXPECT_TRUE(l_pcDoc->IsModified());
  EXPECT_EQ(l_sOtherFile, l_pcOther->GetFilename().utf8_string());
  EXPECT_FALSE(l_pcOther->IsModified());
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  EXPECT_FALSE(l_pcDoc->Close());
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
}

TEST_F(DnfImportCommand, AWordThatIsNoTermLeavesNoDocument) {
  const std::string l_sPath = Write("bad.fct", "T: X1 and X2\n");
  korvel_test::TakeShownDialogs();
  EXPECT_EQ(nullptr, Import("Import DNF", l_sPath));
  bool l_bMessage = false;
  for (const auto& l_rShown : korvel_test::TakeShownDialogs())
    l_bMessage |= l_rShown.message ==
                  " The file contains components which are not a member of logical expressions!";
  EXPECT_TRUE(l_bMessage);
  EXPECT_TRUE(Documents().empty());
}

}  // namespace
