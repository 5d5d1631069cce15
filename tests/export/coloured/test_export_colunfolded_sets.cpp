// The unfolding exports write the value sets chosen on the export dialog: through File/Export
// with the sets picked by name on the dialog and the real unfolding started, the plain file,
// read back by the program's own reader, holds the chosen marking set on every place instance,
// and the parameter constants keep the chosen parameter set as the one in use; choosing the
// first set again writes it again. The expectations are counted by hand from the example nets.
#include <map>
#include <string>

#include "../ColExportFixture.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

using conversion_test::TargetGraph;

typedef std::map<std::string, std::string> Texts;

class ColUnfoldedSets : public ColExportTest {
 protected:
  // File/Export with the routine in the document's window, the dialog's value-set choice of each
  // table named picked by its set's name, OK pressed and the unfolding started; the sets each
  // choice offered, by "<node class>/<table>".
  std::map<std::string, std::vector<std::string>> ExportWithSets(KR_MDI_Doc* p_pcDoc, const std::string& p_sRoutine,
                                                                 const std::string& p_sFile, const Texts& p_mSets) {
    std::map<std::string, std::vector<std::string>> l_mOffered;
    int l_nUnfoldings = 0;
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushDialogAction(SetsAnswer(p_sFile, p_mSets, &l_mOffered));
    korvel_test::PushDialogAction(UnfoldingAnswer(&l_nUnfoldings, Unfolding::kStart));
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    EXPECT_EQ(1, l_nUnfoldings);
    return l_mOffered;
  }
  // Every place's "Marking" of the file read back, by the place's name.
  static Texts Markings(const TargetGraph& p_rRead) {
    Texts l_mMarkings;
    if (!p_rRead.m_pcGraph) return l_mMarkings;
    for (KR_DS_Node* l_pcPlace : *p_rRead.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
      l_mMarkings[l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string()] =
          l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString().utf8_string();
    return l_mMarkings;
  }
  // Each constant of the group "parameter": the name of its set in use and that set's value.
  static Texts ParametersInUse(const TargetGraph& p_rRead) {
    Texts l_mInUse;
    KR_DS_Metadataclass* l_pcConstants = p_rRead.m_pcGraph->GetMetadataclass(wxT("Constant Class"));
    if (!l_pcConstants) return l_mInUse;
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
      if (l_pcConstant->GetAttribute(wxT("Group"))->GetValueString() != wxT("parameter")) continue;
      auto* l_pcValues = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
      if (!l_pcValues || l_pcValues->GetActiveList() >= l_pcValues->GetRowCount()) continue;
      const unsigned l_nRow = l_pcValues->GetActiveList();
      l_mInUse[l_pcConstant->GetAttribute(wxT("Name"))->GetValueString().utf8_string()] =
          (l_pcValues->GetCell(l_nRow, 0) + wxT(" ") + l_pcValues->GetCell(l_nRow, 1)).utf8_string();
    }
    return l_mInUse;
  }
};

}  // namespace

// The shared printers exported to a Petri net: the dialog offers the marking sets "Main" and
// "Spare", and each place instance holds the chosen set's marking. Spare queues 1 small and 3
// large jobs with printer 1 free only; Main 2 small and 1 large with both printers free
// ("all()"); nothing is busy in either.
TEST_F(ColUnfoldedSets, ThePetriNetOfTheSharedPrintersHoldsTheMarkingSetChosen) {
  const Texts l_mBusy = {{"busy__large_1_", "0"}, {"busy__large_2_", "0"}, {"busy__small_1_", "0"},
                         {"busy__small_2_", "0"}};
  Texts l_mSpare = l_mBusy, l_mMain = l_mBusy;
  l_mSpare.insert({{"free_1", "1"}, {"free_2", "0"}, {"queue_large", "3"}, {"queue_small", "1"}});
  l_mMain.insert({{"free_1", "1"}, {"free_2", "1"}, {"queue_large", "1"}, {"queue_small", "2"}});
  ASSERT_TRUE(Start({CopyExample("shared_printers.colpn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  int l_nFile = 0;
  for (const auto& l_rCase : {std::make_pair("Spare", l_mSpare), std::make_pair("Main", l_mMain)}) {
    SCOPED_TRACE(l_rCase.first);
    const std::string l_sFile = m_cDir.file("printers" + std::to_string(++l_nFile));
    const auto l_mOffered = ExportWithSets(l_pcDoc, "Export to Petri Net", l_sFile, {{"MarkingList", l_rCase.first}});
    ASSERT_EQ(1u, l_mOffered.count("Place/MarkingList"));
    EXPECT_EQ((std::vector<std::string>{"Main", "Spare"}), l_mOffered.at("Place/MarkingList"));
    EXPECT_EQ(l_rCase.second, Markings(Reopen(l_sFile + ".pn", wxT("Petri Net"))));
  }
  l_pcDoc->Modify(false);
}

// The print shop exported to a stochastic net with the sets "Spare" chosen: the marking of Spare
// (one job of each kind queued through "all()", printer 1 free, printer 2 jammed) on the place
// instances, and lambda and mu keeping their Spare values 1 and 0.2 as the sets in use; with
// "Main" again, Main's marking (2 small jobs, 1 large, both printers free, none jammed) and the
// values 0.5 and 0.4.
TEST_F(ColUnfoldedSets, TheStochasticNetOfThePrintShopHoldsTheMarkingAndParameterSetsChosen) {
  ASSERT_TRUE(Start({CopyExample("print_shop.colspn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  struct SetCase {
    const char* m_pchSet;
    Texts m_mQueued;
    Texts m_mParameters;
  };
  const SetCase l_aCases[] = {
      {"Spare",
       {{"queue_small", "1"}, {"queue_large", "1"}, {"free_1", "1"}, {"free_2", "0"}, {"jammed_1", "0"},
        {"jammed_2", "1"}},
       {{"lambda", "Spare 1"}, {"mu", "Spare 0.2"}}},
      {"Main",
       {{"queue_small", "2"}, {"queue_large", "1"}, {"free_1", "1"}, {"free_2", "1"}, {"jammed_1", "0"},
        {"jammed_2", "0"}},
       {{"lambda", "Main 0.5"}, {"mu", "Main 0.4"}}},
  };
  int l_nFile = 0;
  for (const SetCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchSet);
    const std::string l_sFile = m_cDir.file("shop" + std::to_string(++l_nFile));
    const auto l_mOffered = ExportWithSets(l_pcDoc, "Export to Stochastic Petri Net", l_sFile,
                                           {{"MarkingList", l_rCase.m_pchSet}, {"ParameterList", l_rCase.m_pchSet}});
    EXPECT_EQ((std::vector<std::string>{"Main", "Spare"}), l_mOffered.at("Place/MarkingList"));
    EXPECT_EQ((std::vector<std::string>{"Main", "Spare"}), l_mOffered.at("Parameter/ParameterList"));
    const TargetGraph l_cRead = Reopen(l_sFile + ".spn", wxT("Stochastic Petri Net"));
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    const Texts l_mMarkings = Markings(l_cRead);
    for (const auto& l_rPlace : l_rCase.m_mQueued) {
      ASSERT_EQ(1u, l_mMarkings.count(l_rPlace.first)) << l_rPlace.first;
      EXPECT_EQ(l_rPlace.second, l_mMarkings.at(l_rPlace.first)) << l_rPlace.first;
    }
    // Nothing is busy in either set.
    size_t l_nBusy = 0;
    for (const auto& l_rPlace : l_mMarkings)
      if (l_rPlace.first.rfind("busy", 0) == 0) {
        ++l_nBusy;
        EXPECT_EQ("0", l_rPlace.second) << l_rPlace.first;
      }
    EXPECT_LT(0u, l_nBusy);
    EXPECT_EQ(l_rCase.m_mParameters, ParametersInUse(l_cRead));
  }
  l_pcDoc->Modify(false);
}

// The print shop's stochastic transitions given a second rate set "Fast" (arrive at 2*lambda,
// finish at twice its rates), as the rate-set editor adds one, and that set chosen on the
// dialog: every instance of arrive and finish in the stochastic net keeps both sets, "Fast" as
// the one in use, with its own rate; with "Main" chosen again, "Main" is in use.
TEST_F(ColUnfoldedSets, TheStochasticNetOfThePrintShopUsesTheRateSetChosen) {
  ASSERT_TRUE(Start({CopyExample("print_shop.colspn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  for (KR_DS_Node* l_pcTransition : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Transition"))->GetElements()) {
    auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
    ASSERT_NE(nullptr, l_pcRates);
    l_pcRates->AppendEmptyColum();
    l_pcRates->SetColLabel(2, wxT("Fast: Function"));
    for (unsigned l_nRow = 0; l_nRow < l_pcRates->GetRowCount(); ++l_nRow)
      l_pcRates->SetCell(l_nRow, 2u, wxT("2*") + l_pcRates->GetCell(l_nRow, 1));
  }
  int l_nFile = 0;
  for (const std::pair<const char*, unsigned>& l_rCase : {std::make_pair("Fast", 1u), std::make_pair("Main", 0u)}) {
    SCOPED_TRACE(l_rCase.first);
    const std::string l_sFile = m_cDir.file("rates" + std::to_string(++l_nFile));
    const auto l_mOffered =
        ExportWithSets(l_pcDoc, "Export to Stochastic Petri Net", l_sFile, {{"FunctionList", l_rCase.first}});
    EXPECT_EQ((std::vector<std::string>{"Main", "Fast"}), l_mOffered.at("Transition/FunctionList"));
    const TargetGraph l_cRead = Reopen(l_sFile + ".spn", wxT("Stochastic Petri Net"));
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    size_t l_nInstances = 0;
    for (KR_DS_Node* l_pcTransition : *l_cRead.m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()) {
      const std::string l_sName = l_pcTransition->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
      auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
      ASSERT_NE(nullptr, l_pcRates) << l_sName;
      ASSERT_EQ(2u, l_pcRates->GetRowCount()) << l_sName;
      EXPECT_EQ(l_rCase.second, l_pcRates->GetActiveList()) << l_sName;
      EXPECT_EQ("Fast", l_pcRates->GetCell(1, 0).utf8_string()) << l_sName;
      // The Fast rate is the Main one doubled, as the unfolding prints it.
      EXPECT_NE(l_pcRates->GetCell(0, 1), l_pcRates->GetCell(1, 1)) << l_sName;
      EXPECT_NE(wxNOT_FOUND, l_pcRates->GetCell(1, 1).Find(wxT("2"))) << l_sName;
      ++l_nInstances;
    }
    EXPECT_LT(0u, l_nInstances);
  }
  l_pcDoc->Modify(false);
}
