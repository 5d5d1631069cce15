// What the exports of coloured nets leave out is written or named: through File/Export, each
// file read back by the program's import or reader and compared with the source net counted by
// hand. The plain files of an unfolded net hold the place instances that transitions touch and
// name every other instance with its tokens; the CANDL text names the value sets other than
// the one in use and the alias colour sets; the own ANDL writer writes every parameter set;
// the coloured-net tool's document names every rate, weight, delay and parameter.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "DeclarationNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

typedef std::map<std::string, std::string> Tokens;

std::string Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxChar* p_pchName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_pchName));
}

// The marked places of a plain graph, by name, with their "Marking".
Tokens MarkedPlaces(KR_DS_Graph* p_pcGraph) {
  Tokens l_mTokens;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    if (l_pcClass->GetKind() != KR_DS_NodeKind::Place) continue;
    for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking"));
      const std::string l_sMarking = l_pcMarking ? Utf8(l_pcMarking->GetValueString()) : std::string();
      if (!l_sMarking.empty() && l_sMarking != "0")
        l_mTokens[Utf8(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString())] = l_sMarking;
    }
  }
  return l_mTokens;
}

// The place names of a plain graph.
std::vector<std::string> PlaceNames(KR_DS_Graph* p_pcGraph) {
  std::vector<std::string> l_vNames;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (l_pcClass->GetKind() == KR_DS_NodeKind::Place)
      for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements())
        l_vNames.push_back(Utf8(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString()));
  std::sort(l_vNames.begin(), l_vNames.end());
  return l_vNames;
}

// The warnings logged that hold the text.
std::vector<std::string> WarningsWith(korvel_test::LogCapture& p_rLog, const std::string& p_sText) {
  std::vector<std::string> l_vWarnings;
  for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
    if (l_rLine.level == wxLOG_Warning && l_rLine.text.find(p_sText) != std::string::npos)
      l_vWarnings.push_back(l_rLine.text);
  return l_vWarnings;
}

// The instances a warning names with their tokens: "P_2 (1 token)".
Tokens NamedInstances(const std::string& p_sWarning) {
  Tokens l_mTokens;
  static const std::regex kInstance("([A-Za-z0-9_]+) \\(([0-9.]+) tokens?\\)");
  for (std::sregex_iterator l_it(p_sWarning.begin(), p_sWarning.end(), kInstance), l_end; l_it != l_end; ++l_it)
    l_mTokens[(*l_it)[1]] = (*l_it)[2];
  return l_mTokens;
}

class ColouredLeftOut : public ColExportTest {
 protected:
  // A coloured net of the class: P over 1..3 marked all(), Q over 1..3 empty, R over the
  // enumeration r, g, b marked 2`r, and T with the guard x<2 taking x from P and giving it to Q.
  // By hand: the instances T touches are P_1 and Q_1 alone; P_2, P_3 (one token each) and R_r
  // (two tokens) are touched by nothing, as are the empty Q_2, Q_3, R_g and R_b.
  KR_MDI_Doc* GuardedNet(const wxString& p_sClass) {
    KR_MDI_Doc* l_pcDoc = NewDoc(p_sClass);
    if (!l_pcDoc) return nullptr;
    EXPECT_TRUE(korvel_test::FillAllDeclarations(l_pcDoc->GetGraph(), wxT(R"(
      colorset: I | int | 1-3
      colorset: E | enum | r,g,b
      variable: x | I
    )")));
    conversion_test::NetBuilder b(l_pcDoc->GetGraph());
    const wxChar* const l_aPlaces[][4] = {{wxT("P"), wxT("I"), wxT("all()"), wxT("1")},
                                          {wxT("Q"), wxT("I"), wxT(""), wxT("0")},
                                          {wxT("R"), wxT("E"), wxT("r"), wxT("2")}};
    for (const auto& l_rPlace : l_aPlaces) {
      KR_DS_Node* l_pcPlace = b.Node(wxT("Place"), l_rPlace[0]);
      EXPECT_NE(nullptr, l_pcPlace);
      if (!l_pcPlace) return nullptr;
      l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(l_rPlace[1], false);
      KR_DS_ColListAttribute* l_pcMarking = TableOf(l_pcPlace, wxT("MarkingList"));
      l_pcMarking->SetCell(0, 0u, l_rPlace[2]);
      l_pcMarking->SetCell(0, 1u, l_rPlace[3]);
    }
    KR_DS_Node* l_pcTransition = b.Node(wxT("Transition"), wxT("T"));
    TableOf(l_pcTransition, wxT("GuardList"))->SetCell(0, 1u, wxT("x<2"));
    for (KR_DS_Edge* l_pcEdge : {b.Edge(wxT("Edge"), wxT("P"), wxT("T")), b.Edge(wxT("Edge"), wxT("T"), wxT("Q"))}) {
      EXPECT_NE(nullptr, l_pcEdge);
      if (!l_pcEdge) return nullptr;
      TableOf(l_pcEdge, wxT("ExpressionList"))->SetCell(0, 1u, wxT("x"));
    }
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
};

}  // namespace

// Every plain export of the unfolded net, through File/Export with each kind of engine: the file
// read back holds P_1 with its token and Q_1, and the one warning names P_2, P_3 and R_r with
// their tokens, so that the file and the warning hold the net's five tokens between them. The
// own ANDL writer writes every instance, each with its tokens, and names none.
TEST_F(ColouredLeftOut, EveryTokenOfAnInstanceNoTransitionTouchesIsWrittenOrNamed) {
  struct Case {
    const char* m_pchClass;
    const char* m_pchRoutine;
    const char* m_pchEngine;  // empty: the routine unfolds without the dialog
    const char* m_pchExtension;
    const char* m_pchReader;  // empty: the program's own reader of the class
    const char* m_pchReadClass;
    bool m_bEveryInstance = false;
  };
  const Case l_aCases[] = {
      {"Colored Extended Petri Net", "Export to Extended Petri Net", "Gecode (intern)", "xpn", "", "Extended Petri Net"},
      {"Colored Extended Petri Net", "Export to Extended Petri Net", "Generic (intern)", "xpn", "", "Extended Petri Net"},
      {"Colored Extended Petri Net", "Export to Extended Petri Net", "IDD (zelk_util)", "xpn", "", "Extended Petri Net"},
      {"Colored Petri Net", "Export to Petri Net", "Gecode (intern)", "pn", "", "Petri Net"},
      {"Colored Petri Net", "Export to Petri Net", "Gecode (zelk_util)", "pn", "", "Petri Net"},
      {"Colored Extended Petri Net", "Export to ANDL using zelk_util", "", "andl", "Import ANDL", ""},
      {"Colored Extended Petri Net", "Export to APNN ", "Gecode (intern)", "apnn", "Import APNN", ""},
      {"Colored Extended Petri Net", "Export to APNN ", "IDD (zelk_util)", "apnn", "Import APNN", ""},
      {"Colored Extended Petri Net", "Export to ANDL (Tovrane & Pelund)", "Gecode (intern)", "andl", "Import ANDL", "",
       true},
      {"Colored Extended Petri Net", "Export to ANDL (Tovrane & Pelund)", "IDD (zelk_util)", "andl", "Import ANDL", "",
       true},
  };
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchRoutine) + " by " + l_rCase.m_pchEngine);
    KR_MDI_Doc* l_pcDoc = GuardedNet(wxString::FromUTF8(l_rCase.m_pchClass));
    ASSERT_NE(nullptr, l_pcDoc);
    const std::string l_sStem = m_cDir.file("guarded" + std::to_string(++l_nFile));
    korvel_test::LogCapture l_cLog;
    const bool l_bDialog = *l_rCase.m_pchEngine != 0;
    EXPECT_EQ(l_bDialog ? 1 : 0, ExportThroughMenu(l_pcDoc, l_rCase.m_pchRoutine, l_sStem,
                                                   l_bDialog ? Unfolding::kStart : Unfolding::kNone,
                                                   wxString::FromUTF8(l_rCase.m_pchEngine)));
    const std::string l_sFile = l_sStem + "." + l_rCase.m_pchExtension;
    ASSERT_TRUE(wxFileName::FileExists(wxString::FromUTF8(l_sFile)));
    const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, "place instances");
    Close(l_pcDoc);
    Settle();
    if (l_rCase.m_bEveryInstance) {
      EXPECT_TRUE(l_vWarnings.empty()) << l_vWarnings.front();
      KR_MDI_Doc* l_pcRead = Import(l_rCase.m_pchReader, l_sFile);
      ASSERT_NE(nullptr, l_pcRead);
      EXPECT_EQ((Tokens{{"P_1", "1"}, {"P_2", "1"}, {"P_3", "1"}, {"R_r", "2"}}), MarkedPlaces(l_pcRead->GetGraph()));
      Close(l_pcRead);
      Settle();
      continue;
    }
    ASSERT_EQ(1u, l_vWarnings.size());
    EXPECT_EQ((Tokens{{"P_2", "1"}, {"P_3", "1"}, {"R_r", "2"}}), NamedInstances(l_vWarnings[0])) << l_vWarnings[0];
    if (*l_rCase.m_pchReader) {
      KR_MDI_Doc* l_pcRead = Import(l_rCase.m_pchReader, l_sFile);
      ASSERT_NE(nullptr, l_pcRead);
      EXPECT_EQ((Tokens{{"P_1", "1"}}), MarkedPlaces(l_pcRead->GetGraph()));
      EXPECT_EQ((std::vector<std::string>{"P_1", "Q_1"}), PlaceNames(l_pcRead->GetGraph()));
      Close(l_pcRead);
      Settle();
    } else {
      conversion_test::TargetGraph l_cRead = Reopen(l_sFile, wxString::FromUTF8(l_rCase.m_pchReadClass));
      ASSERT_NE(nullptr, l_cRead.m_pcGraph);
      EXPECT_EQ((Tokens{{"P_1", "1"}}), MarkedPlaces(l_cRead.m_pcGraph.get()));
      EXPECT_EQ((std::vector<std::string>{"P_1", "Q_1"}), PlaceNames(l_cRead.m_pcGraph.get()));
    }
  }
  // A net whose every instance a transition touches gets no such warning: the shared printers.
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("shared_printers.colpn"));
  ASSERT_NE(nullptr, l_pcDoc);
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, "Export to Petri Net", m_cDir.file("printers"), Unfolding::kStart));
  EXPECT_TRUE(wxFileName::FileExists(wxString::FromUTF8(m_cDir.file("printers") + ".pn")));
  EXPECT_TRUE(WarningsWith(l_cLog, "place instances").empty());
  l_pcDoc->Modify(false);
}

namespace {

// The rows (colour, count) of the marking set in use of a coloured place of that name.
std::vector<std::pair<std::string, std::string>> MarkingInUse(KR_DS_Graph* p_pcGraph, const wxString& p_sPlace) {
  std::vector<std::pair<std::string, std::string>> l_vRows;
  for (KR_DS_Node* l_pcPlace : *p_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() != p_sPlace) continue;
    KR_DS_ColListAttribute* l_pcList = TableOf(l_pcPlace, wxT("MarkingList"));
    const unsigned l_nSet = l_pcList->GetActiveColumn();
    for (unsigned r = 0; r < l_pcList->GetRowCount(); ++r)
      l_vRows.emplace_back(Utf8(l_pcList->GetCell(r, 2 * l_nSet)), Utf8(l_pcList->GetCell(r, 2 * l_nSet + 1)));
  }
  return l_vRows;
}

}  // namespace

// CANDL has one marking per place and no alias colour sets: the text of each example comes back
// through Import CANDL with the Main markings, and the one warning names each Spare marking with
// its tokens and the alias colour set Task of Job, counted by hand from the examples; a constant
// of the type bool added to the shared printers, and the print shop given a second rate set of
// arrive and a second guard set of start, get these named too.
TEST_F(ColouredLeftOut, TheCandlTextNamesTheMarkingSetsAndAliasesItLeavesOut) {
  struct Case {
    const char* m_pchExample;
    std::vector<std::string> m_vNamed;
    std::vector<std::pair<const char*, std::vector<std::pair<std::string, std::string>>>> m_vMain;
    // Sets added to the example's nodes, by node name: rate sets as columns, guard sets as rows.
    std::map<std::string, std::pair<std::string, std::string>> m_mRateSets, m_mGuardSets;
    // Declarations added to the example's.
    const wxChar* m_pchDeclarations = wxT("");
  };
  const Case l_aCases[] = {
      {"shared_printers.colpn",
       {"the place queue: its marking set Spare (small, 1) (large, 3)", "the place free: its marking set Spare (1, 1)",
        "the alias colour set Task of Job", "the constant busy_limit of the type bool = true"},
       {{"queue", {{"small", "2"}, {"large", "1"}}}, {"free", {{"all()", "1"}}}},
       {},
       {},
       wxT("constant: busy_limit | bool | true")},
      {"print_shop.colspn",
       {"the place queue: its marking set Spare (all(), 1)", "the place free: its marking set Spare (1, 1)",
        "the place jammed: its marking set Spare (2, 1)", "the alias colour set Task of Job",
        "the stochastic transition arrive: its rate set Spare MassAction(2*lambda)",
        "the immediate transition start: its guard set Spare p<=1"},
       {{"queue", {{"small", "2"}, {"large", "1"}}}, {"free", {{"all()", "1"}}}},
       {{"arrive", {"Spare: Function", "MassAction(2*lambda)"}}},
       {{"start", {"Spare", "p<=1"}}}},
  };
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_rCase.m_pchExample));
    ASSERT_NE(nullptr, l_pcDoc);
    ASSERT_TRUE(korvel_test::FillDeclarations(l_pcDoc->GetGraph(), l_rCase.m_pchDeclarations));
    for (KR_DS_Nodeclass* l_pcClass : *l_pcDoc->GetGraph()->GetNodeclasses())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
        const std::string l_sName = l_pcName ? Utf8(l_pcName->GetValueString()) : std::string();
        auto l_itRate = l_rCase.m_mRateSets.find(l_sName);
        if (l_itRate != l_rCase.m_mRateSets.end()) {
          KR_DS_ColListAttribute* l_pcRates = TableOf(l_pcNode, wxT("FunctionList"));
          ASSERT_NE(nullptr, l_pcRates);
          const unsigned l_nColumn = l_pcRates->AppendEmptyColum();
          l_pcRates->SetColLabel(l_nColumn, wxString::FromUTF8(l_itRate->second.first));
          l_pcRates->SetCell(0, l_nColumn, wxString::FromUTF8(l_itRate->second.second));
        }
        auto l_itGuard = l_rCase.m_mGuardSets.find(l_sName);
        if (l_itGuard != l_rCase.m_mGuardSets.end()) {
          KR_DS_ColListAttribute* l_pcGuards = TableOf(l_pcNode, wxT("GuardList"));
          ASSERT_NE(nullptr, l_pcGuards);
          const unsigned l_nRow = l_pcGuards->AppendEmptyRow();
          l_pcGuards->SetCell(l_nRow, 0u, wxString::FromUTF8(l_itGuard->second.first));
          l_pcGuards->SetCell(l_nRow, 1u, wxString::FromUTF8(l_itGuard->second.second));
        }
      }
    const std::string l_sStem = m_cDir.file("coloured" + std::to_string(++l_nFile));
    korvel_test::LogCapture l_cLog;
    ExportThroughMenu(l_pcDoc, "Export to CANDL using zelk_util", l_sStem, Unfolding::kNone);
    Close(l_pcDoc);
    Settle();
    const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, "CANDL has only");
    ASSERT_EQ(1u, l_vWarnings.size());
    for (const std::string& l_sNamed : l_rCase.m_vNamed)
      EXPECT_NE(std::string::npos, l_vWarnings[0].find(l_sNamed)) << l_sNamed << "\n" << l_vWarnings[0];
    KR_MDI_Doc* l_pcRead = Import("Import CANDL", l_sStem + ".candl");
    ASSERT_NE(nullptr, l_pcRead);
    for (const auto& l_rPlace : l_rCase.m_vMain)
      EXPECT_EQ(l_rPlace.second, MarkingInUse(l_pcRead->GetGraph(), wxString::FromUTF8(l_rPlace.first)))
          << l_rPlace.first;
    Close(l_pcRead);
    Settle();
  }
}

namespace {

// The value table of the plain constant or parameter of that name read back; null for none.
KR_DS_ColListAttribute* ValuesOf(KR_DS_Graph* p_pcGraph, const wxString& p_sName) {
  if (KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(wxT("Constant Class")))
    for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements())
      if (l_pcConstant->GetAttribute(wxT("Name"))->GetValueString() == p_sName) return TableOf(l_pcConstant, wxT("ValueList"));
  if (KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(wxT("Parameter")))
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sName) return TableOf(l_pcNode, wxT("ParameterList"));
  return nullptr;
}

// Its value sets: set name to value.
Tokens ConstantSets(KR_DS_Graph* p_pcGraph, const wxString& p_sName) {
  Tokens l_mSets;
  KR_DS_ColListAttribute* l_pcValues = ValuesOf(p_pcGraph, p_sName);
  for (unsigned r = 0; l_pcValues && r < l_pcValues->GetRowCount(); ++r)
    l_mSets[Utf8(l_pcValues->GetCell(r, 0))] = Utf8(l_pcValues->GetCell(r, 1));
  return l_mSets;
}

}  // namespace

// Both ANDL texts of the unfolded net write each parameter in every set, with the set chosen on
// the export dialog in force: Import ANDL reads back lambda 0.5 in Main and 1 in Spare, mu 0.4
// and 0.2, whichever set was chosen (by hand from print_shop.colspn). ANDL has one marking of
// each place: the one warning names the Spare markings left out, as the net holds them.
TEST_F(ColouredLeftOut, TheAndlTextsWriteEveryParameterSetAndNameTheMarkingSetsLeftOut) {
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  struct Case {
    const char* m_pchRoutine;
    const char* m_pchSet;
  };
  const char* const kOwn = "Export to ANDL (Tovrane & Pelund)";
  const Case l_aCases[] = {{kOwn, "Spare"},
                           {kOwn, "Main"},
                           {"Export to ANDL using zelk_util", "Spare"},
                           {"Export to ANDL using zelk_util", "Main"}};
  for (const Case& l_rCase : l_aCases) {
    const char* const l_pchSet = l_rCase.m_pchSet;
    SCOPED_TRACE(std::string(l_rCase.m_pchRoutine) + " with " + l_pchSet);
    const bool l_bOwn = l_rCase.m_pchRoutine == kOwn;
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("print_shop.colspn"));
    ASSERT_NE(nullptr, l_pcDoc);
    const std::string l_sStem = m_cDir.file("shop" + std::to_string(++l_nFile));
    std::map<std::string, std::vector<std::string>> l_mOffered;
    int l_nUnfoldings = 0;
    korvel_test::LogCapture l_cLog;
    korvel_test::PushMultiChoiceAnswer({l_rCase.m_pchRoutine});
    korvel_test::PushDialogAction(SetsAnswer(l_sStem, {{"ParameterList", l_pchSet}}, &l_mOffered));
    if (l_bOwn) korvel_test::PushDialogAction(UnfoldingAnswer(&l_nUnfoldings, Unfolding::kStart));
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    EXPECT_EQ(l_bOwn ? 1 : 0, l_nUnfoldings);
    Close(l_pcDoc);
    Settle();
    const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, "marking and rate sets");
    ASSERT_EQ(1u, l_vWarnings.size());
    EXPECT_NE(std::string::npos,
              l_vWarnings[0].find("the place queue: its marking set Spare (all(), 1); the place free: its marking set "
                                  "Spare (1, 1); the place jammed: its marking set Spare (2, 1)."))
        << l_vWarnings[0];
    KR_MDI_Doc* l_pcRead = Import("Import ANDL", l_sStem + ".andl");
    ASSERT_NE(nullptr, l_pcRead) << korvel_test::ReadFile(l_sStem + ".andl");
    EXPECT_EQ((Tokens{{"Main", "0.5"}, {"Spare", "1"}}), ConstantSets(l_pcRead->GetGraph(), wxT("lambda")))
        << korvel_test::ReadFile(l_sStem + ".andl");
    EXPECT_EQ((Tokens{{"Main", "0.4"}, {"Spare", "0.2"}}), ConstantSets(l_pcRead->GetGraph(), wxT("mu")));
    KR_DS_ColListAttribute* l_pcValues = ValuesOf(l_pcRead->GetGraph(), wxT("lambda"));
    ASSERT_NE(nullptr, l_pcValues);
    EXPECT_EQ(wxString::FromUTF8(l_pchSet), l_pcValues->GetCell(l_pcValues->GetActiveList(), 0));
    Close(l_pcRead);
    Settle();
  }
}

// The coloured-net tool's document has no rates, weights, delays or parameters: the one warning
// of print_shop's export names each with its value, as the net holds them (by hand), beside the
// inhibitor and reset arcs, and the Spare markings the document leaves out.
TEST_F(ColouredLeftOut, TheToolDocumentNamesEveryRateWeightDelayAndParameter) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("print_shop.colspn"));
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sStem = m_cDir.file("shop");
  korvel_test::LogCapture l_cLog;
  ExportThroughMenu(l_pcDoc, "Export to CPN tool", l_sStem, Unfolding::kNone);
  EXPECT_TRUE(wxFileName::FileExists(wxString::FromUTF8(l_sStem + ".cpn")));
  const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, "The CPN tool");
  ASSERT_EQ(1u, l_vWarnings.size());
  for (const char* l_pchNamed :
       {"the inhibitor arc from jammed to finish is left out", "the reset arc from busy to repair is left out",
        "the stochastic transition arrive: its rate MassAction(lambda)",
        "the stochastic transition finish: its rate [j=small] MassAction(mu) ++ [j=large] MassAction(mu/2)",
        "the immediate transition start: its weight [j=large] 2 ++ [j=small] 1",
        "the deterministic transition repair: its delay 10", "the parameter lambda 0.5 (Main), 1 (Spare)",
        "the parameter mu 0.4 (Main), 0.2 (Spare)", "the place jammed: its marking set Spare (2, 1)"})
    EXPECT_NE(std::string::npos, l_vWarnings[0].find(l_pchNamed)) << l_pchNamed << "\n" << l_vWarnings[0];
  l_pcDoc->Modify(false);
}

// The APNN text of an unfolded continuous net (File/Export "Export to APNN ") writes every
// continuous instance as a discrete one: the one warning names the first 20 instances and counts
// the rest, and carries no source position. A place P over 1..30 marked 1.5 each, and T taking x
// from P and giving it to Q over 1..30: by hand 30 instances of each of P, Q and T, 90 in all, as
// many as the text's place and transition lines.
TEST_F(ColouredLeftOut, TheApnnTextOfAnUnfoldedNetNamesTheFirstTwentyInstancesMadeDiscrete) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Continuous Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  ASSERT_TRUE(korvel_test::FillAllDeclarations(l_pcDoc->GetGraph(), wxT(R"(
      colorset: I | int | 1-30
      variable: x | I
    )")));
  conversion_test::NetBuilder b(l_pcDoc->GetGraph());
  for (const wxChar* l_pchPlace : {wxT("P"), wxT("Q")}) {
    KR_DS_Node* l_pcPlace = b.Node(wxT("Place, Continuous"), l_pchPlace);
    ASSERT_NE(nullptr, l_pcPlace);
    l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(wxT("I"), false);
  }
  KR_DS_ColListAttribute* l_pcMarking = TableOf(b[wxT("P")], wxT("MarkingList"));
  l_pcMarking->SetCell(0, 0u, wxT("all()"));
  l_pcMarking->SetCell(0, 1u, wxT("1.5"));
  ASSERT_NE(nullptr, b.Node(wxT("Transition, Continuous"), wxT("T")));
  for (KR_DS_Edge* l_pcEdge : {b.Edge(wxT("Edge"), wxT("P"), wxT("T")), b.Edge(wxT("Edge"), wxT("T"), wxT("Q"))}) {
    ASSERT_NE(nullptr, l_pcEdge);
    TableOf(l_pcEdge, wxT("ExpressionList"))->SetCell(0, 1u, wxT("x"));
  }
  l_pcDoc->Modify(false);
  const std::string l_sStem = m_cDir.file("thirty");
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, "Export to APNN ", l_sStem, Unfolding::kStart));
  Close(l_pcDoc);
  Settle();
  const std::string l_sText = korvel_test::ReadFile(l_sStem + ".apnn");
  size_t l_nNodes = 0;
  for (const char* l_pchLine : {"\\place{", "\\transition{"})
    for (size_t l_nAt = l_sText.find(l_pchLine); l_nAt != std::string::npos; l_nAt = l_sText.find(l_pchLine, l_nAt + 1))
      ++l_nNodes;
  ASSERT_EQ(90u, l_nNodes) << l_sText;
  const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, "no continuous places or transitions");
  ASSERT_EQ(1u, l_vWarnings.size());
  const std::string& l_sWarning = l_vWarnings[0];
  EXPECT_FALSE(std::regex_search(l_sWarning, std::regex("\\.(cpp|h)\\(?[:0-9]"))) << l_sWarning;
  // The entries after the colon, one for each instance named, then the count of the rest.
  const size_t l_nColon = l_sWarning.find(": ");
  ASSERT_NE(std::string::npos, l_nColon);
  std::vector<std::string> l_vEntries;
  for (size_t l_nFrom = l_nColon + 2, l_nTo;; l_nFrom = l_nTo + 2) {
    l_nTo = l_sWarning.find("; ", l_nFrom);
    l_vEntries.push_back(l_sWarning.substr(l_nFrom, l_nTo == std::string::npos ? std::string::npos : l_nTo - l_nFrom));
    if (l_nTo == std::string::npos) break;
  }
  ASSERT_EQ(21u, l_vEntries.size()) << l_sWarning;
  EXPECT_EQ("and 70 more.", l_vEntries.back()) << l_sWarning;
  for (size_t l_n = 0; l_n + 1 < l_vEntries.size(); ++l_n)
    EXPECT_TRUE(l_vEntries[l_n].rfind("the continuous place ", 0) == 0 ||
                l_vEntries[l_n].rfind("the continuous transition ", 0) == 0)
        << l_vEntries[l_n];
}

// A conversion into a class of one marking set (File/Export "Export to Colored Petri Net", the
// set Spare chosen on the dialog) names each other set by its name: the print shop's queue, its
// table labelled as a place given a second set is ("Color/Predicate/Function", "Marking", then
// "Spare: ..."), has its first set named Main, not after its column; the file opened again holds
// queue's Spare tokens.
TEST_F(ColouredLeftOut, AConversionNamesAMarkingSetLeftOutByItsName) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("print_shop.colspn"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Node* l_pcQueue = nullptr;
  for (KR_DS_Node* l_pcPlace : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
    if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() == wxT("queue")) l_pcQueue = l_pcPlace;
  ASSERT_NE(nullptr, l_pcQueue);
  KR_DS_ColListAttribute* l_pcList = TableOf(l_pcQueue, wxT("MarkingList"));
  ASSERT_EQ(4u, l_pcList->GetColCount());
  l_pcList->SetColLabel(0, wxT("Color/Predicate/Function"));
  l_pcList->SetColLabel(1, wxT("Marking"));
  const std::string l_sStem = m_cDir.file("shop");
  std::map<std::string, std::vector<std::string>> l_mOffered;
  korvel_test::LogCapture l_cLog;
  korvel_test::PushMultiChoiceAnswer({"Export to Colored Petri Net"});
  korvel_test::PushDialogAction(SetsAnswer(l_sStem, {{"MarkingList", "Spare"}}, &l_mOffered));
  EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  Close(l_pcDoc);
  Settle();
  const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, "its marking set");
  ASSERT_EQ(1u, l_vWarnings.size());
  EXPECT_NE(std::string::npos, l_vWarnings[0].find("its marking set Main (small, 2) (large, 1) left out"))
      << l_vWarnings[0];
  EXPECT_EQ(std::string::npos, l_vWarnings[0].find("marking set Marking")) << l_vWarnings[0];
  conversion_test::TargetGraph l_cRead = Reopen(l_sStem + ".colpn", wxT("Colored Petri Net"));
  ASSERT_NE(nullptr, l_cRead.m_pcGraph);
  const auto l_vQueue = MarkingInUse(l_cRead.m_pcGraph.get(), wxT("queue"));
  ASSERT_FALSE(l_vQueue.empty());
  EXPECT_EQ(std::make_pair(std::string("all()"), std::string("1")), l_vQueue.front());
}
