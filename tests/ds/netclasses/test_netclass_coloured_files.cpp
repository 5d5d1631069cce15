// The parameters of the simulated coloured classes, definitions that meet a base without what
// they change, and coloured nets read back from their files (with the declarations a file
// lacks, and the marking tables of older files).
#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <memory>
#include <regex>

#include "../ClassListing.h"
#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gr/KR_Graphic.h"

namespace {

using ds_test::WriteText;

// Goes through a file because the reader is given a path. A reader error is recorded without
// ending the test, and the reader's result goes back to the caller, so callers wrap the call in
// ASSERT_TRUE to stop before they look at a half-read graph. The file name is fixed, so one
// directory holds one text at a time.
bool ReadText(KR_DS_Graph* p_pcGraph, const std::string& p_sText, korvel_test::TempDir& p_rDir) {
  const std::string l_sPath = p_rDir.file("net.xml");
  korvel_test::WriteFile(l_sPath, p_sText);
  KR_XmlReader l_cReader;
  const bool l_bRead = l_cReader.Read(p_pcGraph, wxString::FromUTF8(l_sPath));
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  return l_bRead;
}

// The tests compare against names and tables inside these example files, so editing an example can
// change what they find.
std::string Example(const char* p_pchFile) {
  return korvel_test::ReadFile(korvel_test::SourceDir() + "/examples/" + p_pchFile);
}

// Gives 0 for a class the graph does not have as well as for a class without elements, so a
// comparison with 1 fails in both cases instead of dereferencing null.
size_t ElementsOf(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(p_sClass);
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

// The classes of which a coloured net read from an example must hold exactly one element each.
const wxChar* const g_apchDeclarations[] = {
    wxT("Basic Colorset Class"), wxT("Structured Colorset Class"), wxT("Alias Colorset Class"),
    wxT("Constant Class"),       wxT("Variable Class"),            wxT("Function Class")};

// Dialogs are collected across tests, so SetUp discards what earlier ones left and TearDown fails
// if any is still waiting. A test that may raise a dialog has to take it itself before it ends.
class ColouredFiles : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
  korvel_test::TempDir m_cDir;
};

}  // namespace

// A parameter's ellipse is 40 wide for the preferences' default width of 20 and as wide as any
// other width says; the coarse parameter has the same size. Shortcuts and value sets.
TEST_F(ColouredFiles, ParametersTakeTheirSizeFromThePreferences) {
  // The net classes are declared outside the loops because each graph is built on a pointer to one
  // and must not outlive it.
  KR_DS_ColCPN l_cContinuous;
  KR_DS_ColHPN l_cHybrid;
  struct Case {
    KR_DS_Netclass* m_pcNetclass;
    const wxChar* m_pchCoarseShortcut;
  } const l_aCases[] = {{&l_cContinuous, wxT("Shift+A")}, {&l_cHybrid, wxT("Shift+K")}};
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  for (const Case& l_rCase : l_aCases) {
    const wxString l_sNet = l_rCase.m_pcNetclass->GetName();
    SCOPED_TRACE(std::string(l_sNet.utf8_str()));
    // The preferences are one shared instance, so the width found here is kept and put back after
    // both trial widths; otherwise later tests would build their nets with 30.
    const int l_nWidth = l_pcPrefs->GetNodeWidth(l_sNet, wxT("Parameter"));
    for (int l_nPreferred : {20, 30}) {
      l_pcPrefs->SetNodeWidth(l_sNet, wxT("Parameter"), l_nPreferred);
      // Built anew for each width and only after the width is set, so the prototypes checked below
      // belong to a graph made under that setting.
      KR_DS_Graph l_cGraph(l_rCase.m_pcNetclass);
      KR_DS_Nodeclass* l_pcParameter = l_cGraph.GetNodeclass(wxT("Parameter"));
      KR_DS_Nodeclass* l_pcCoarse = l_cGraph.GetNodeclass(wxT("Coarse Parameter"));
      ASSERT_TRUE(l_pcParameter && l_pcCoarse);
      EXPECT_EQ(wxT("K"), l_pcParameter->GetShortcut());
      EXPECT_EQ(l_rCase.m_pchCoarseShortcut, l_pcCoarse->GetShortcut());
      // 20 gives 40, but 30 stays 30. A rule that simply doubled the width would give 60 for the
      // second value and fail.
      const double l_nExpected = l_nPreferred == 20 ? 40 : l_nPreferred;
      EXPECT_EQ(l_nExpected, l_pcParameter->GetPrototype()->GetGraphics()->front()->GetWidth());
      EXPECT_EQ(l_nExpected, l_pcCoarse->GetPrototype()->GetGraphics()->front()->GetWidth());
      KR_DS_Node* l_pcNode = l_pcParameter->NewElement(1);
      ASSERT_NE(nullptr, l_pcNode);
      EXPECT_EQ(wxT(""), l_pcNode->GetAttribute(wxT("Name"))->GetValueString());
      // The cast gives null both for a missing attribute and for one of another type, so the
      // assertion covers both before the cells are read.
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      ASSERT_NE(nullptr, l_pcSets);
      EXPECT_EQ(wxT("Main"), l_pcSets->GetCell(0, 0u));
      EXPECT_EQ(wxT("1"), l_pcSets->GetCell(0, 1u));
      // The coarse parameter shares the size but carries no value sets of its own.
      EXPECT_EQ(nullptr, l_pcCoarse->GetPrototype()->GetAttribute(wxT("ParameterList")));
    }
    l_pcPrefs->SetNodeWidth(l_sNet, wxT("Parameter"), l_nWidth);
  }
}

// No arc of any class starts or ends at a parameter; a new result view shows the coloured net.
TEST_F(ColouredFiles, ParametersTakeNoArcsAndViewsShowTheColouredNet) {
  KR_DS_ColCPN l_cContinuous;
  KR_DS_ColHPN l_cHybrid;
  // The list type is spelled out because the two addresses have different pointer types, from
  // which a plain braced list could not deduce an element type.
  for (KR_DS_Netclass* l_pcNetclass : std::initializer_list<KR_DS_Netclass*>{&l_cContinuous, &l_cHybrid}) {
    SCOPED_TRACE(std::string(l_pcNetclass->GetName().utf8_str()));
    KR_DS_Graph l_cGraph(l_pcNetclass);
    KR_DS_Node* l_pcParameter = l_cGraph.GetNodeclass(wxT("Parameter"))->NewElement(1);
    KR_DS_Node* l_pcTransition = l_cGraph.GetNodeclass(wxT("Transition, Continuous"))->NewElement(1);
    KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place, Continuous"))->NewElement(1);
    ASSERT_TRUE(l_pcParameter && l_pcTransition && l_pcPlace);
    // Four questions per arc class: two partners, each tried with the parameter as source and as
    // target. The rule is asked directly, so no arc is created.
    for (KR_DS_Edgeclass* l_pcClass : *l_cGraph.GetEdgeclasses())
      for (KR_DS_Node* l_pcOther : {l_pcTransition, l_pcPlace}) {
        SCOPED_TRACE(std::string(l_pcClass->GetName().utf8_str()));
        EXPECT_FALSE(l_pcNetclass->EdgeRequirement(l_pcClass, l_pcParameter, l_pcOther));
        EXPECT_FALSE(l_pcNetclass->EdgeRequirement(l_pcClass, l_pcOther, l_pcParameter));
      }
    KR_DS_Metadata* l_pcView = l_cGraph.GetMetadataclass(wxT("Plot"))->NewElement(1);
    ASSERT_NE(nullptr, l_pcView);
    EXPECT_EQ(wxT("Colored"), l_pcView->GetAttribute(wxT("OutputType"))->GetValueString());
    // Empties the dialog list so that the check in TearDown holds whatever was shown during this
    // pass.
    korvel_test::TakeShownDialogs();
  }
}

// A base without a class or attribute that the coloured definition changes: the definition
// fails with the reason and touches nothing it lacks.
TEST_F(ColouredFiles, DefinitionOnABaseLackingWhatItChangesFailsWithTheReason) {
  KR_DS_SimplePed l_cPlain;
  {
    // Each block builds its own graph, so the attribute removed in the second cannot affect the
    // result of the first.
    KR_DS_Graph l_cGraph(&l_cPlain);
    EXPECT_FALSE(KR_DS_BuildClasses(&l_cGraph, KR_DS_ColTokenGameClasses(true)));
    EXPECT_TRUE(l_cGraph.GetLastError().StartsWith(wxT("the graph has no element class")))
        << l_cGraph.GetLastError();
    // A failed build must not leave these arc classes behind in the graph.
    for (const wxChar* l_pchClass :
         {wxT("Read Edge"), wxT("Reset Edge"), wxT("Equal Edge"), wxT("Inhibitor Edge")})
      EXPECT_EQ(nullptr, l_cGraph.GetEdgeclass(l_pchClass)) << wxString(l_pchClass);
  }
  {
    KR_DS_Graph l_cGraph(&l_cPlain);
    KR_DS_Edgeclass* l_pcArcs = l_cGraph.GetEdgeclass(wxT("Edge"));
    // Makes a base that has the arc class but lacks one attribute the definition changes. The
    // removed attribute is handed back to the caller, hence the delete.
    delete l_pcArcs->GetPrototype()->RemoveAttribute(
        l_pcArcs->GetPrototype()->GetAttribute(wxT("Multiplicity")));
    EXPECT_FALSE(KR_DS_BuildClasses(&l_cGraph, KR_DS_ColTokenGameClasses(false)));
    EXPECT_TRUE(l_cGraph.GetLastError().Contains(wxT("Multiplicity"))) << l_cGraph.GetLastError();
  }
  KR_DS_ColPT l_cColoured;
  KR_DS_ColExtPT l_cExtended;
  KR_DS_ColCPN l_cContinuous;
  KR_DS_ColHPN l_cHybrid;
  // Without a graph to build on, each class must return null rather than a partly built net.
  for (KR_DS_Netclass* l_pcNetclass : std::initializer_list<KR_DS_Netclass*>{
           &l_cColoured, &l_cExtended, &l_cContinuous, &l_cHybrid})
    EXPECT_EQ(nullptr, l_pcNetclass->CreateGraph(nullptr));
}

// Each example reads back with exactly its declaration elements, also when the initial
// elements are asked for again as opening a file does, and writes the same text.
TEST_F(ColouredFiles, ExamplesKeepExactlyTheirDeclarations) {
  KR_DS_ColPT l_cColoured;
  KR_DS_ColExtPT l_cExtended;
  KR_DS_ColCPN l_cContinuous;
  KR_DS_ColHPN l_cHybrid;
  struct Case {
    KR_DS_Netclass* m_pcNetclass;
    const char* m_pchFile;
  } const l_aCases[] = {{&l_cColoured, "shared_printers.colpn"},
                        {&l_cExtended, "printers_with_priority.colxpn"},
                        {&l_cContinuous, "species_decay.colcpn"},
                        {&l_cHybrid, "two_tanks.colhpn"}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchFile);
    const std::string l_sText = Example(l_rCase.m_pchFile);
    // Stops here if the example could not be loaded, before an empty text reaches the reader.
    ASSERT_FALSE(l_sText.empty());
    KR_DS_Graph l_cGraph(l_rCase.m_pcNetclass);
    ASSERT_TRUE(ReadText(&l_cGraph, l_sText, m_cDir));
    // Has to follow the read: the declarations are then already present, and a second set added
    // here would raise the counts below to 2.
    l_rCase.m_pcNetclass->CreateInitialElements(&l_cGraph);
    for (const wxChar* l_pchClass : g_apchDeclarations)
      EXPECT_EQ(1u, ElementsOf(&l_cGraph, l_pchClass)) << wxString(l_pchClass);
    // Compared after the initial elements were requested again, so anything that call added or
    // altered would show up in the text too.
    EXPECT_EQ(l_sText, WriteText(&l_cGraph));
  }
}

// An older coloured continuous file kept one colour column before all its marking columns:
// it reads into a colour column per marking set, each row's colour repeated.
TEST_F(ColouredFiles, OlderMarkingTablesWithOneColourColumnReadIntoPairs) {
  std::string l_sText = Example("species_decay.colcpn");
  // The group keeps the attribute's opening tag so that $1 can put it back. [\s\S] also matches
  // line breaks, and the lazy repeat ends at the first closing colList tag.
  const std::regex l_cFirstMarkings(
      R"x((<attribute name="MarkingList" type="ColList"[^>]*>\s*)<colList [\s\S]*?</colList>)x");
  // Without a match the replacement would return the text unchanged, and the test would read the
  // current layout instead of the old one.
  ASSERT_TRUE(std::regex_search(l_sText, l_cFirstMarkings));
  const std::string l_sOld =
      "$1<colList row_count=\"2\" col_count=\"3\" active_row=\"0\" active_col=\"0\"><colList_head>"
      "<colList_colLabel><![CDATA[Color]]></colList_colLabel>"
      "<colList_colLabel><![CDATA[Main]]></colList_colLabel>"
      "<colList_colLabel><![CDATA[Spare]]></colList_colLabel></colList_head><colList_body>"
      "<colList_row nr=\"0\"><colList_col nr=\"0\"><![CDATA[1]]></colList_col>"
      "<colList_col nr=\"1\"><![CDATA[10.5]]></colList_col>"
      "<colList_col nr=\"2\"><![CDATA[4]]></colList_col></colList_row>"
      "<colList_row nr=\"1\"><colList_col nr=\"0\"><![CDATA[2-3]]></colList_col>"
      "<colList_col nr=\"1\"><![CDATA[7]]></colList_col>"
      "<colList_col nr=\"2\"><![CDATA[]]></colList_col></colList_row>"
      "</colList_body></colList>";
  // Only the first marking table is swapped; the later ones keep the current layout, so both kinds
  // are read from one file.
  l_sText = std::regex_replace(l_sText, l_cFirstMarkings, l_sOld,
                               std::regex_constants::format_first_only);
  KR_DS_ColCPN l_cContinuous;
  KR_DS_Graph l_cGraph(&l_cContinuous);
  ASSERT_TRUE(ReadText(&l_cGraph, l_sText, m_cDir));
  KR_DS_Node* l_pcSubstance =
      l_cGraph.GetNodeclass(wxT("Place, Continuous"))->GetElements()->front();
  // Confirms that the first continuous place is the expected one before its table is judged.
  ASSERT_EQ(wxT("substance"), l_pcSubstance->GetAttribute(wxT("Name"))->GetValueString());
  auto* l_pcMarkings =
      dynamic_cast<KR_DS_ColListAttribute*>(l_pcSubstance->GetAttribute(wxT("MarkingList")));
  ASSERT_NE(nullptr, l_pcMarkings);
  // One colour column and two marking columns, three in the old table, become two pairs, so four.
  ASSERT_EQ(4u, l_pcMarkings->GetColCount());
  ASSERT_EQ(2u, l_pcMarkings->GetRowCount());
  const wxString l_asLabels[] = {wxT("Main: Color(s)"), wxT("Main"), wxT("Spare: Color(s)"),
                                 wxT("Spare")};
  // The second row, 2-3 | 7 | empty, becomes 2-3 | 7 | 2-3 | empty: the colour is repeated even
  // where the marking is empty.
  const wxString l_asRows[2][4] = {{wxT("1"), wxT("10.5"), wxT("1"), wxT("4")},
                                   {wxT("2-3"), wxT("7"), wxT("2-3"), wxT("")}};
  for (unsigned c = 0; c < 4; ++c) {
    EXPECT_EQ(l_asLabels[c], l_pcMarkings->GetColLabel(c)) << c;
    for (unsigned r = 0; r < 2; ++r) EXPECT_EQ(l_asRows[r][c], l_pcMarkings->GetCell(r, c)) << r << c;
  }
}
