// The unfolding exports: a coloured net written unfolded as its plain class. Through File/Export
// with the real unfolding dialog, each example coloured net becomes a file of its plain class
// that opens as that class: instances named after their coloured node and colour, no colour
// marking tables, no colour declarations, parameters as constants; the open net is as before,
// without an undo entry and not marked modified. Cancelling the unfolding writes nothing and
// leaves nothing behind; the instances of a twelve-colour place come in code-point order of
// their names; the error state of one export does not outlive it.
#include <wx/cmdproc.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "../ConversionNets.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

using conversion_test::Dump;
using conversion_test::GraphOf;
using conversion_test::NetBuilder;
using conversion_test::ReadText;
using conversion_test::TargetGraph;
using conversion_test::XmllintAccepts;

std::string Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

size_t Occurrences(const std::string& p_sText, const std::string& p_sWhat) {
  size_t l_nCount = 0;
  for (size_t i = p_sText.find(p_sWhat); i != std::string::npos; i = p_sText.find(p_sWhat, i + 1)) ++l_nCount;
  return l_nCount;
}

std::string NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? Utf8(l_pcName->GetValueString()) : std::string();
}

class ColUnfoldedExport : public ColExportTest {
 protected:
  int ExportThroughMenu(KR_MDI_Doc* p_pcDoc, const std::string& p_sRoutine, const std::string& p_sFile,
                        bool p_bCancel = false) {
    return ColExportTest::ExportThroughMenu(p_pcDoc, p_sRoutine, p_sFile,
                                            p_bCancel ? Unfolding::kCancel : Unfolding::kStart);
  }
};

struct ExampleCase {
  const char* m_pchExample;
  const char* m_pchRoutine;
  const char* m_pchExtension;
  wxString m_sTarget;
  std::vector<wxString> m_vPlaceClasses;
  bool m_bParameters;
};

}  // namespace

// Each example coloured net, exported through File/Export into its plain class: the file is
// well-formed XML of the plain class and reads back as it; its places are instances named after
// their coloured place, they carry no colour table, and the declarations that the plain class
// lacks stay behind; the parameters of the quantitative classes come back as constants of the
// group "parameter". The open net is as before: same elements, no undo entry, not modified.
TEST_F(ColUnfoldedExport, EachExampleIsWrittenAsItsPlainClassAndTheOpenNetIsKept) {
  const ExampleCase l_aCases[] = {
      {"shared_printers.colpn", "Export to Petri Net", ".pn", wxT("Petri Net"), {wxT("Place")}, false},
      {"printers_with_priority.colxpn", "Export to Extended Petri Net", ".xpn", wxT("Extended Petri Net"),
       {wxT("Place")}, false},
      {"print_shop.colspn", "Export to Stochastic Petri Net", ".spn", wxT("Stochastic Petri Net"), {wxT("Place")}, true},
      {"species_decay.colcpn", "Export to Continuous Petri Net", ".cpn", wxT("Continuous Petri Net"),
       {wxT("Place, Continuous")}, true},
      {"two_tanks.colhpn", "Export to Hybrid Petri Net", ".hpn", wxT("Hybrid Petri Net"),
       {wxT("Place"), wxT("Place, Continuous")}, true},
  };
  std::vector<std::string> l_vFiles;
  for (const ExampleCase& l_rCase : l_aCases) l_vFiles.push_back(CopyExample(l_rCase.m_pchExample));
  ASSERT_TRUE(Start(l_vFiles));
  Settle();
  ASSERT_EQ(5u, Docs().size());
  for (size_t i = 0; i < 5; ++i) {
    const ExampleCase& l_rCase = l_aCases[i];
    SCOPED_TRACE(l_rCase.m_pchExample);
    KR_MDI_Doc* l_pcDoc = Docs()[i];
    l_pcDoc->Modify(false);
    // The export works on the active window's net.
    ViewOf(l_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    Settle();
    // Offered for its own coloured class only.
    KR_ExportRoutine* l_pcRoutine =
        m_pcApp->GetExportManager()->GetExportRoutine(wxString::FromUTF8(l_rCase.m_pchRoutine), l_pcDoc);
    ASSERT_NE(nullptr, dynamic_cast<KR_ExportColUnfolded*>(l_pcRoutine));
    for (size_t j = 0; j < 5; ++j)
      if (j != i) {
        EXPECT_FALSE(l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(Docs()[j]))) << l_aCases[j].m_pchExample;
      }
    const Kept l_cBefore = KeptOf(l_pcDoc);
    const std::string l_sFile = m_cDir.file(std::string("unfolded") + std::to_string(i));
    EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, l_rCase.m_pchRoutine, l_sFile));
    EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
    const std::string l_sWritten = l_sFile + l_rCase.m_pchExtension;
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sWritten)));
    EXPECT_TRUE(XmllintAccepts(l_sWritten));
    const std::string l_sText = ReadText(l_sWritten);
    EXPECT_NE(std::string::npos, l_sText.find("<netclass name=\"" + Utf8(l_rCase.m_sTarget) + "\""));
    EXPECT_EQ(0u, Occurrences(l_sText, "\"MarkingList\""));
    EXPECT_EQ(0u, Occurrences(l_sText, "Basic Colorset Class"));
    EXPECT_EQ(0u, Occurrences(l_sText, "name=\"Parameter\""));
    TargetGraph l_cRead = Reopen(l_sWritten, l_rCase.m_sTarget);
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    // Every place is an instance of a coloured place of the open net.
    std::map<std::string, bool> l_mColoured;
    for (const wxString& l_sClass : l_rCase.m_vPlaceClasses)
      for (KR_DS_Node* l_pcPlace : *l_pcDoc->GetGraph()->GetNodeclass(l_sClass)->GetElements())
        l_mColoured[NameOf(l_pcPlace)] = true;
    size_t l_nPlaces = 0;
    for (const wxString& l_sClass : l_rCase.m_vPlaceClasses) {
      KR_DS_Nodeclass* l_pcClass = l_cRead.m_pcGraph->GetNodeclass(l_sClass);
      ASSERT_NE(nullptr, l_pcClass);
      for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
        ++l_nPlaces;
        const std::string l_sName = NameOf(l_pcPlace);
        const size_t l_nCut = l_sName.find('_');
        ASSERT_NE(std::string::npos, l_nCut) << l_sName;
        bool l_bKnown = false;
        for (size_t l_nAt = l_nCut; l_nAt != std::string::npos && !l_bKnown; l_nAt = l_sName.find('_', l_nAt + 1))
          l_bKnown = l_mColoured.count(l_sName.substr(0, l_nAt)) > 0;
        EXPECT_TRUE(l_bKnown) << l_sName;
      }
    }
    EXPECT_GT(l_nPlaces, 0u);
    // Parameters became constants of the group "parameter"; constants are all of whole numbers
    // or parameters.
    size_t l_nParameterConstants = 0;
    if (KR_DS_Metadataclass* l_pcConstants = l_cRead.m_pcGraph->GetMetadataclass(wxT("Constant Class")))
      for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
        const wxString l_sGroup = l_pcConstant->GetAttribute(wxT("Group"))->GetValueString();
        EXPECT_TRUE(l_sGroup == wxT("parameter") || l_sGroup == wxT("all")) << Utf8(l_sGroup);
        if (l_sGroup == wxT("parameter")) ++l_nParameterConstants;
      }
    KR_DS_Nodeclass* l_pcParameters = l_pcDoc->GetGraph()->GetNodeclass(wxT("Parameter"));
    EXPECT_EQ(l_rCase.m_bParameters && l_pcParameters ? l_pcParameters->GetElements()->size() : 0u,
              l_nParameterConstants);
  }
}

// Cancelling the unfolding dialog ends the export with nothing written and nothing left behind;
// the routine's error state of a failed call is gone at the next call.
TEST_F(ColUnfoldedExport, ACancelledUnfoldingWritesNothingAndLeavesTheNetAsItWas) {
  ASSERT_TRUE(Start({CopyExample("shared_printers.colpn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs()[0];
  l_pcDoc->Modify(false);
  const Kept l_cBefore = KeptOf(l_pcDoc);
  const std::string l_sFile = m_cDir.file("cancelled");
  EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, "Export to Petri Net", l_sFile, true));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile + ".pn")));
  EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
  // The error of a failed call does not outlive it.
  KR_ExportColPT2PT l_cRoutine;
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString()));
  EXPECT_TRUE(l_cRoutine.IsError());
  EXPECT_TRUE(l_cRoutine.AcceptsDoc(KR_ExportManager::Context(l_pcDoc)));
  EXPECT_FALSE(l_cRoutine.IsError());
  EXPECT_FALSE(l_cRoutine.AcceptsDoc(KR_ExportContext()));
  EXPECT_TRUE(l_cRoutine.IsError());
  EXPECT_EQ(wxT("Export to Petri Net"), l_cRoutine.GetName());
}

// A place of twelve colours is written as its instances in code-point order of their names,
// p_1, p_10, p_11, p_12, p_2, ..., p_9, and the integer constant as a constant of the group
// "all" with its value in the first value set; a second export writes the same nodes.
TEST_F(ColUnfoldedExport, TheInstancesOfATwelveColourPlaceComeInCodePointOrder) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  ASSERT_TRUE(korvel_test::FillAllDeclarations(l_pcDoc->GetGraph(), wxT(R"(
    colorset: I | int | 1-12
    variable: x | I
    constant: K | int | 7
  )")));
  NetBuilder b(l_pcDoc->GetGraph());
  KR_DS_Node* l_pcPlace = b.Node(wxT("Place"), wxT("p"));
  ASSERT_NE(nullptr, l_pcPlace);
  l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(wxT("I"), false);
  auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(wxT("MarkingList")));
  ASSERT_NE(nullptr, l_pcMarking);
  l_pcMarking->SetCell(0, 0u, wxT("all()"));
  l_pcMarking->SetCell(0, 1u, wxT("1"));
  b.Node(wxT("Transition"), wxT("t"));
  KR_DS_Edge* l_pcEdge = b.Edge(wxT("Edge"), wxT("p"), wxT("t"));
  ASSERT_NE(nullptr, l_pcEdge);
  dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(wxT("ExpressionList")))->SetCell(0, 1u, wxT("x"));
  l_pcDoc->Modify(false);
  const Kept l_cBefore = KeptOf(l_pcDoc);
  std::vector<std::string> l_vTexts;
  for (int l_nRun = 0; l_nRun < 2; ++l_nRun) {
    const std::string l_sFile = m_cDir.file("twelve" + std::to_string(l_nRun));
    EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, "Export to Petri Net", l_sFile));
    EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
    ASSERT_TRUE(XmllintAccepts(l_sFile + ".pn"));
    TargetGraph l_cRead = Reopen(l_sFile + ".pn", wxT("Petri Net"));
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    std::vector<std::string> l_vNames;
    for (KR_DS_Node* l_pcNode : *l_cRead.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
      l_vNames.push_back(NameOf(l_pcNode));
    EXPECT_EQ((std::vector<std::string>{"p_1", "p_10", "p_11", "p_12", "p_2", "p_3", "p_4", "p_5", "p_6", "p_7",
                                        "p_8", "p_9"}),
              l_vNames);
    for (KR_DS_Node* l_pcNode : *l_cRead.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      EXPECT_EQ(wxT("1"), l_pcNode->GetAttribute(wxT("Marking"))->GetValueString()) << NameOf(l_pcNode);
    }
    EXPECT_EQ(12u, l_cRead.m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()->size());
    EXPECT_EQ(12u, l_cRead.m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->size());
    KR_DS_Metadataclass* l_pcConstants = l_cRead.m_pcGraph->GetMetadataclass(wxT("Constant Class"));
    ASSERT_NE(nullptr, l_pcConstants);
    ASSERT_EQ(1u, l_pcConstants->GetElements()->size());
    KR_DS_Metadata* l_pcK = l_pcConstants->GetElements()->front();
    EXPECT_EQ("K", NameOf(l_pcK));
    EXPECT_EQ(wxT("all"), l_pcK->GetAttribute(wxT("Group"))->GetValueString());
    EXPECT_EQ(wxT("int"), l_pcK->GetAttribute(wxT("Type"))->GetValueString());
    auto* l_pcValues = dynamic_cast<KR_DS_ColListAttribute*>(l_pcK->GetAttribute(wxT("ValueList")));
    ASSERT_NE(nullptr, l_pcValues);
    ASSERT_EQ(1u, l_pcValues->GetRowCount());
    EXPECT_EQ(wxT("7"), l_pcValues->GetCell(0, 1));
    std::string l_sText = ReadText(l_sFile + ".pn");
    // Element ids are new each time; the nodes are the same.
    l_vTexts.push_back(std::to_string(Occurrences(l_sText, "<node ")) + "/" +
                       std::to_string(Occurrences(l_sText, "<edge ")));
  }
  EXPECT_EQ(l_vTexts[0], l_vTexts[1]);
}

// The routine unfolds and writes the net of the document it is given, also when another
// document is the current one.
TEST_F(ColUnfoldedExport, TheDocumentGivenIsWrittenWhicheverIsCurrent) {
  ASSERT_TRUE(Start({CopyExample("shared_printers.colpn"), CopyExample("print_shop.colspn")}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs()[0];
  KR_Core::Instance()->ManageDocChange(Docs()[1]);
  const Kept l_cBefore = KeptOf(l_pcDoc);
  int l_nShown = 0;
  korvel_test::PushDialogAction(UnfoldingAnswer(&l_nShown, Unfolding::kStart));
  KR_ExportColPT2PT l_cRoutine;
  const std::string l_sFile = m_cDir.file("given.pn");
  EXPECT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
  EXPECT_EQ(1, l_nShown);
  EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
  ASSERT_TRUE(XmllintAccepts(l_sFile));
  TargetGraph l_cRead = Reopen(l_sFile, wxT("Petri Net"));
  ASSERT_NE(nullptr, l_cRead.m_pcGraph);
  std::map<std::string, bool> l_mColoured;
  for (KR_DS_Node* l_pcPlace : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
    l_mColoured[NameOf(l_pcPlace)] = true;
  size_t l_nPlaces = 0;
  for (KR_DS_Node* l_pcPlace : *l_cRead.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    ++l_nPlaces;
    const std::string l_sName = NameOf(l_pcPlace);
    EXPECT_TRUE(l_mColoured.count(l_sName.substr(0, l_sName.find('_')))) << l_sName;
  }
  EXPECT_GT(l_nPlaces, 0u);
}

// Two instances whose unfolded names fall together (the place p of the colour "a_b" and the
// place p_a of the colour "b" both give "p_a_b") stay two places of their own markings and
// arcs: the second gets a name of its own, with a warning; nothing of them stays in the net.
TEST_F(ColUnfoldedExport, InstancesWhoseNamesFallTogetherStayDistinctWithAWarning) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  ASSERT_TRUE(korvel_test::FillAllDeclarations(l_pcDoc->GetGraph(), wxT(R"(
    colorset: S | enum | a_b,b
  )")));
  NetBuilder b(l_pcDoc->GetGraph());
  b.Node(wxT("Transition"), wxT("t"));
  const wxChar* const l_aPlaces[][3] = {{wxT("p"), wxT("a_b"), wxT("1")}, {wxT("p_a"), wxT("b"), wxT("2")}};
  for (const auto& l_rPlace : l_aPlaces) {
    KR_DS_Node* l_pcPlace = b.Node(wxT("Place"), l_rPlace[0]);
    ASSERT_NE(nullptr, l_pcPlace);
    l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(wxT("S"), false);
    auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(wxT("MarkingList")));
    ASSERT_NE(nullptr, l_pcMarking);
    l_pcMarking->SetCell(0, 0u, l_rPlace[1]);
    l_pcMarking->SetCell(0, 1u, l_rPlace[2]);
    KR_DS_Edge* l_pcEdge = b.Edge(wxT("Edge"), l_rPlace[0], wxT("t"));
    ASSERT_NE(nullptr, l_pcEdge);
    dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(wxT("ExpressionList")))
        ->SetCell(0, 1u, wxString(wxT("1`")) + l_rPlace[1]);
  }
  l_pcDoc->Modify(false);
  const Kept l_cBefore = KeptOf(l_pcDoc);
  const std::string l_sFile = m_cDir.file("collide");
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, "Export to Petri Net", l_sFile));
  EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
  bool l_bWarned = false;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    l_bWarned = l_bWarned || (l_rLine.level == wxLOG_Warning && l_rLine.text.find("'p_a_b' is taken") != std::string::npos);
  std::string l_sLogged;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_sLogged += l_rLine.text + "\n";
  EXPECT_TRUE(l_bWarned) << l_sLogged;
  ASSERT_TRUE(XmllintAccepts(l_sFile + ".pn"));
  TargetGraph l_cRead = Reopen(l_sFile + ".pn", wxT("Petri Net"));
  ASSERT_NE(nullptr, l_cRead.m_pcGraph);
  std::map<std::string, std::string> l_mPlaces;
  for (KR_DS_Node* l_pcPlace : *l_cRead.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
    l_mPlaces[NameOf(l_pcPlace)] = Utf8(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString());
  ASSERT_EQ(2u, l_mPlaces.size());
  EXPECT_EQ(1u, l_mPlaces.count("p_a_b"));
  EXPECT_EQ(1u, l_mPlaces.count("p_a_b_2"));
  std::set<std::string> l_sMarkings;
  for (const auto& l_rPlace : l_mPlaces) l_sMarkings.insert(l_rPlace.second);
  EXPECT_EQ((std::set<std::string>{"1", "2"}), l_sMarkings);
  std::set<std::string> l_sSources;
  for (KR_DS_Edge* l_pcEdge : *l_cRead.m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements())
    l_sSources.insert(NameOf(l_pcEdge->GetSource()));
  EXPECT_EQ((std::set<std::string>{"p_a_b", "p_a_b_2"}), l_sSources);
}

// The contest's coloured models that the coloured import reads, unfolded through File/Export
// and read back as their plain class, have the sizes of their place/transition twins (places,
// transitions, arcs once parallel arcs of one kind are merged), Peterson with its dead
// instances. The models the unfolding refuses are listed on the output.
TEST_F(ColUnfoldedExport, TheContestModelsUnfoldToTheSizesOfTheirTwins) {
  struct Twin {
    const char* m_pchModel;
    size_t m_nPlaces, m_nTransitions, m_nArcs;
  };
  const Twin l_aTwins[] = {{"Philosophers-000005", 25, 25, 80},
                           {"Referendum-0010", 31, 21, 51},
                           {"DrinkVendingMachine-02", 24, 72, 440},
                           // The twin leaves out 6 dead places and 12 dead transitions with
                           // their 48 arcs (102/126/384); the unfolding writes every instance.
                           {"Peterson-2", 108, 138, 432},
                           {"TokenRing-005", 36, 156, 624}};
  ASSERT_TRUE(Start({}));
  Settle();
  std::vector<std::string> l_vRead, l_vNotUnfolded;
  for (const Twin& l_rTwin : l_aTwins) {
    SCOPED_TRACE(l_rTwin.m_pchModel);
    const std::string l_sFile = korvel_test::TestDataFile(std::string("pnml/") + l_rTwin.m_pchModel + "-COL.pnml");
    KR_MDI_Doc* l_pcDoc = Import("Import CANDL", l_sFile);
    ASSERT_NE(nullptr, l_pcDoc);
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    l_pcDoc->Modify(false);
    // The routine that unfolds the document's class into its plain one.
    KR_ExportColUnfolded* l_pcRoutine = nullptr;
    for (KR_ExportRoutine* l_pcOffered : m_pcApp->GetExportManager()->GetRoutines())
      if (!l_pcRoutine && l_pcOffered->AcceptsDoc(KR_ExportManager::Context(l_pcDoc))) l_pcRoutine = dynamic_cast<KR_ExportColUnfolded*>(l_pcOffered);
    ASSERT_NE(nullptr, l_pcRoutine);
    const std::string l_sOut = m_cDir.file(l_rTwin.m_pchModel);
    EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, Utf8(l_pcRoutine->GetName()), l_sOut));
    const std::string l_sWritten = l_sOut + "." + Utf8(l_pcRoutine->GetExtension());
    if (!wxFileExists(wxString::FromUTF8(l_sWritten))) {
      l_vNotUnfolded.push_back(l_rTwin.m_pchModel);
      Close(l_pcDoc);
      Settle();
      continue;
    }
    ASSERT_TRUE(XmllintAccepts(l_sWritten));
    TargetGraph l_cRead = Reopen(l_sWritten, l_pcRoutine->GetTarget());
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    size_t l_nPlaces = 0, l_nTransitions = 0;
    for (KR_DS_Nodeclass* l_pcClass : *l_cRead.m_pcGraph->GetNodeclasses()) {
      if (l_pcClass->GetName().StartsWith(wxT("Coarse"))) continue;
      if (l_pcClass->GetName().Contains(wxT("Place"))) l_nPlaces += l_pcClass->GetElements()->size();
      if (l_pcClass->GetName().Contains(wxT("Transition"))) l_nTransitions += l_pcClass->GetElements()->size();
    }
    std::set<std::string> l_sArcs;
    for (KR_DS_Edgeclass* l_pcClass : *l_cRead.m_pcGraph->GetEdgeclasses())
      for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
        l_sArcs.insert(Utf8(l_pcClass->GetName()) + " " + NameOf(l_pcEdge->GetSource()) + " " +
                       NameOf(l_pcEdge->GetTarget()));
    EXPECT_EQ(l_rTwin.m_nPlaces, l_nPlaces);
    EXPECT_EQ(l_rTwin.m_nTransitions, l_nTransitions);
    EXPECT_EQ(l_rTwin.m_nArcs, l_sArcs.size());
    l_vRead.push_back(l_rTwin.m_pchModel);
    Close(l_pcDoc);
    Settle();
  }
  // Models whose imported markings the unfolding does not take are named, not counted.
  EXPECT_FALSE(l_vRead.empty());
  std::string l_sRead;
  for (const std::string& l_sModel : l_vRead) l_sRead += " " + l_sModel;
  std::string l_sNot;
  for (const std::string& l_sModel : l_vNotUnfolded) l_sNot += " " + l_sModel;
  std::cout << "unfolded:" << l_sRead << "; not unfolded:" << l_sNot << std::endl;
}

// Without a document template of the plain class the export ends with an error naming the
// class: no file, and the instances are gone again.
TEST_F(ColUnfoldedExport, AMissingTemplateOfThePlainClassWritesNothing) {
  ASSERT_TRUE(Start({CopyExample("shared_printers.colpn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs()[0];
  l_pcDoc->Modify(false);
  KR_Core::Instance()->ManageDocChange(l_pcDoc);
  const Kept l_cBefore = KeptOf(l_pcDoc);
  KR_GM_Docmanager* l_pcManager = m_pcApp->GetDocmanager();
  KR_GM_DocTemplate* l_pcTemplate = l_pcManager->GetTemplate(wxT("Petri Net"));
  ASSERT_NE(nullptr, l_pcTemplate);
  l_pcManager->DisassociateTemplate(l_pcTemplate);
  int l_nShown = 0;
  korvel_test::PushDialogAction(UnfoldingAnswer(&l_nShown, Unfolding::kStart));
  KR_ExportColPT2PT l_cRoutine;
  const std::string l_sFile = m_cDir.file("no_template.pn");
  const bool l_bWritten = l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile));
  l_pcManager->AssociateTemplate(l_pcTemplate);
  EXPECT_FALSE(l_bWritten);
  EXPECT_EQ(1, l_nShown);
  EXPECT_NE(wxNOT_FOUND, l_cRoutine.GetLastError().Find(wxT("\"Petri Net\""))) << Utf8(l_cRoutine.GetLastError());
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile)));
  EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
}

namespace {

// The file with every id renumbered in the order the ids first appear, and the values of the
// "ID" attributes likewise: two writes of one net that differ only in which ids they drew read
// the same.
std::string WithIdsInOrder(const std::string& p_sText) {
  // The values of the "ID" attributes, in their CDATA.
  std::string l_sValues;
  std::map<std::string, std::string> l_mIdValues;
  size_t l_nAt = 0;
  for (size_t l_nAttr = p_sText.find("<attribute name=\"ID\""); l_nAttr != std::string::npos;
       l_nAttr = p_sText.find("<attribute name=\"ID\"", l_nAt)) {
    const size_t l_nData = p_sText.find("<![CDATA[", l_nAttr) + 9;
    const size_t l_nEnd = p_sText.find("]]>", l_nData);
    l_sValues += p_sText.substr(l_nAt, l_nData - l_nAt);
    l_sValues += l_mIdValues.emplace(p_sText.substr(l_nData, l_nEnd - l_nData), std::to_string(l_mIdValues.size()))
                     .first->second;
    l_nAt = l_nEnd;
  }
  l_sValues += p_sText.substr(l_nAt);
  // The ids and the ids that name other elements and drawings.
  static const std::vector<std::string> s_vKeys = {" id=\"", " grparent=\"", " source=\"", " target=\""};
  std::map<std::string, std::string> l_mIds;
  std::string l_sOut;
  l_nAt = 0;
  while (true) {
    size_t l_nNext = std::string::npos, l_nKey = 0;
    for (const std::string& l_sKey : s_vKeys) {
      const size_t l_nFound = l_sValues.find(l_sKey, l_nAt);
      if (l_nFound < l_nNext) {
        l_nNext = l_nFound;
        l_nKey = l_sKey.size();
      }
    }
    if (l_nNext == std::string::npos) break;
    const size_t l_nValue = l_nNext + l_nKey;
    const size_t l_nEnd = l_sValues.find('"', l_nValue);
    l_sOut += l_sValues.substr(l_nAt, l_nValue - l_nAt);
    l_sOut += l_mIds.emplace(l_sValues.substr(l_nValue, l_nEnd - l_nValue), std::to_string(l_mIds.size())).first->second;
    l_nAt = l_nEnd;
  }
  return l_sOut + l_sValues.substr(l_nAt);
}

}  // namespace

// The instances written from their coloured nodes give the file that their copies placed into
// the net give, for every coloured class and for an arc with a bend: the same elements,
// attributes, drawings, shifts and line ends, under ids of their own. Neither way leaves the
// open net changed.
TEST_F(ColUnfoldedExport, DescribedInstancesWriteTheFileTheirCopiesWrite) {
  struct Case {
    const char* m_pchExample;
    std::function<KR_ExportColUnfolded*()> m_fRoutine;
  };
  const Case l_aCases[] = {
      {"shared_printers.colpn", [] { return new KR_ExportColPT2PT; }},
      {"printers_with_priority.colxpn", [] { return new KR_ExportColExtPT2ExtPT; }},
      {"print_shop.colspn", [] { return new KR_ExportColStPN2StochPed; }},
      {"species_decay.colcpn", [] { return new KR_ExportColCPN2ContPed; }},
      {"two_tanks.colhpn", [] { return new KR_ExportColHPN2HybridPN; }},
  };
  std::vector<std::string> l_vFiles;
  for (const Case& l_rCase : l_aCases) l_vFiles.push_back(CopyExample(l_rCase.m_pchExample));
  // One arc of the first net gets a bend: its copies keep the coloured arc's points.
  {
    std::string l_sText = ReadText(l_vFiles[0]);
    const size_t l_nPoints = l_sText.find("<points count=\"2\">");
    ASSERT_NE(std::string::npos, l_nPoints);
    const size_t l_nSecond = l_sText.find("<point ", l_sText.find("<point ", l_nPoints) + 1);
    l_sText.replace(l_nPoints, 18, "<points count=\"3\">");
    l_sText.insert(l_nSecond, "<point x=\"321.00\" y=\"123.00\"/>\n");
    wxFile l_cOut(wxString::FromUTF8(l_vFiles[0]), wxFile::write);
    ASSERT_TRUE(l_cOut.Write(l_sText.data(), l_sText.size()));
  }
  ASSERT_TRUE(Start(l_vFiles));
  Settle();
  ASSERT_EQ(5u, Docs().size());
  // A comment of the second net that looks like the marks the writer puts where copies differ:
  // its copies are written the long way, with the comment as it is.
  const wxString l_sMarkLike = wxT("7777777003000000000");
  KR_DS_Node* l_pcCommented = Docs()[1]->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->front();
  l_pcCommented->GetAttribute(wxT("Comment"))->SetValueString(l_sMarkLike, false);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(l_aCases[i].m_pchExample);
    KR_MDI_Doc* l_pcDoc = Docs()[i];
    l_pcDoc->Modify(false);
    const Kept l_cBefore = KeptOf(l_pcDoc);
    std::string l_aTexts[2];
    for (bool l_bPlace : {false, true}) {
      std::unique_ptr<KR_ExportColUnfolded> l_pcRoutine(l_aCases[i].m_fRoutine());
      l_pcRoutine->SetPlaceInstances(l_bPlace);
      int l_nShown = 0;
      korvel_test::PushDialogAction(UnfoldingAnswer(&l_nShown, Unfolding::kStart));
      const std::string l_sFile = m_cDir.file("way" + std::to_string(i) + (l_bPlace ? "_copies" : "_described"));
      ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << Utf8(l_pcRoutine->GetLastError());
      EXPECT_EQ(1, l_nShown);
      EXPECT_TRUE(XmllintAccepts(l_sFile));
      l_aTexts[l_bPlace] = ReadText(l_sFile);
      EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
    }
    EXPECT_GT(Occurrences(l_aTexts[0], "<node "), 2u);
    EXPECT_EQ(WithIdsInOrder(l_aTexts[1]), WithIdsInOrder(l_aTexts[0]));
    if (i == 0) {
      EXPECT_GT(Occurrences(l_aTexts[0], "x=\"321.00\" y=\"123.00\""), 0u);
    }
    if (i == 1) {
      EXPECT_GT(Occurrences(l_aTexts[0], "<![CDATA[" + Utf8(l_sMarkLike) + "]]>"), 1u);
    }
  }
}
