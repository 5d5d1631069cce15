// A contest model whose markings subtract ("--") through File/Import: PolyORBLF's coloured
// model, unfolded through the unfolding dialog with each of its four engines, gives its
// place/transition twin's places, transitions, arcs and initial marking, before and after the
// document is saved natively and opened again.
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "NetShape.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Reader.h"

namespace {

// What an unfolding and the twin are compared by: place instances that an arc reaches (the
// twin has no others), transition instances, arcs and the initial tokens of every place, sorted
// (an unfolding names its instances otherwise than the twin).
struct Counts {
  size_t places = 0, transitions = 0, arcs = 0;
  std::vector<long> markings;
};

bool operator==(const Counts& p_rcA, const Counts& p_rcB) {
  return p_rcA.places == p_rcB.places && p_rcA.transitions == p_rcB.transitions && p_rcA.arcs == p_rcB.arcs &&
         p_rcA.markings == p_rcB.markings;
}

std::ostream& operator<<(std::ostream& p_rcOut, const Counts& p_rcCounts) {
  long l_nTokens = 0;
  for (long l_n : p_rcCounts.markings) l_nTokens += l_n;
  return p_rcOut << p_rcCounts.places << " places, " << p_rcCounts.transitions << " transitions, " << p_rcCounts.arcs
                 << " arcs, " << l_nTokens << " tokens";
}

Counts CountsOf(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  Counts l_cCounts;
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  for (const auto& l_rPlace : l_rcNet.UnfoldedDiscPlaces())
    for (const auto& l_rInstance : l_rPlace.second) {
      if (l_rInstance.second.m_bIsolated) continue;
      ++l_cCounts.places;
      l_cCounts.markings.push_back(l_rInstance.second.m_anNetMarkings.empty() ? 0 : long(l_rInstance.second.m_anNetMarkings[0]));
    }
  for (const KR_CPN_UnfoldedTransitions* l_pmMap :
       {&l_rcNet.UnfoldedStochTransitions(), &l_rcNet.UnfoldedContTransitions(), &l_rcNet.UnfoldedImmTransitions(),
        &l_rcNet.UnfoldedDetTransitions(), &l_rcNet.UnfoldedSchedTransitions()})
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        ++l_cCounts.transitions;
        l_cCounts.arcs += l_rInstance.second.m_vInputArcs.size() + l_rInstance.second.m_vOutputArcs.size();
      }
  std::sort(l_cCounts.markings.begin(), l_cCounts.markings.end());
  return l_cCounts;
}

// The twin as the library's reader gives it: each condition and update an arc as written.
Counts CountsOf(const zelkmc::andl::Net& p_rcNet) {
  const zelk_test::Shape l_cShape = zelk_test::shapeOf(p_rcNet);
  Counts l_cCounts;
  l_cCounts.places = l_cShape.places;
  l_cCounts.transitions = l_cShape.transitions;
  l_cCounts.arcs = l_cShape.arcsWritten;
  std::transform(p_rcNet.places_->begin(), p_rcNet.places_->end(), std::back_inserter(l_cCounts.markings),
                 [](const std::shared_ptr<zelkmc::andl::Place>& p_pcPlace) { return std::atol(p_pcPlace->marking_.c_str()); });
  std::sort(l_cCounts.markings.begin(), l_cCounts.markings.end());
  return l_cCounts;
}

const char* const ENGINES[] = {"Gecode (intern)", "Generic (intern)", "IDD (zelk_util)", "Gecode (zelk_util)"};

class ImportSubtraction : public ImportTest {
 protected:
  // The unfolding dialog over the document's net, the engine chosen and Start pressed; the
  // counts of the run, with whether it succeeded.
  Counts Unfold(KR_MDI_Doc* p_pcDoc, const char* p_pchEngine, bool* p_pbResult) {
    KR_DS_ColPN_Unfolding l_cHolder;
    l_cHolder.SetGraph(p_pcDoc->GetGraph());
    korvel_test::PushDialogAction([p_pchEngine](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      ASSERT_TRUE(l_pcDialog->GetEngineBox()->SetStringSelection(p_pchEngine));
      wxCommandEvent l_cPress(wxEVT_BUTTON, l_pcDialog->GetStartButton()->GetId());
      l_cPress.SetEventObject(l_pcDialog->GetStartButton());
      l_pcDialog->GetStartButton()->ProcessWindowEvent(l_cPress);
    });
    std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);  // the library reports its diagrams there
    *p_pbResult = l_cHolder.Unfolding();
    std::cout.rdbuf(l_pcOut);
    return CountsOf(l_cHolder);
  }
};

TEST_F(ImportSubtraction, PolyORBLFUnfoldsToItsTwinInEveryEngineAlsoAfterSaving) {
  const std::string l_sModel = korvel_test::TestDataDir() + "/pnml/PolyORBLF-S02J04T06-COL.pnml";
  const std::string l_sTwin = korvel_test::TestDataDir() + "/pnml/PolyORBLF-S02J04T06-PT.pnml";
  if (!std::ifstream(l_sModel) || !std::ifstream(l_sTwin)) GTEST_SKIP() << "no PolyORBLF in " << korvel_test::TestDataDir();
  Counts l_cTwin;
  {
    zelkmc::andl::reader l_cReader;
    testing::internal::CaptureStdout();
    const bool l_bRead = l_cReader(l_sTwin);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(l_bRead);
    l_cTwin = CountsOf(*l_cReader.get());
  }
  const std::string l_sCopy = m_cDir.file("PolyORBLF-S02J04T06-COL.pnml");
  ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(l_sModel), wxString::FromUTF8(l_sCopy)));
  KR_MDI_Doc* l_pcDoc = Import("Import CANDL", l_sCopy);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sNative = m_cDir.file("polyorb." + l_pcDoc->GetGraph()->GetNetclass()->GetExtension().utf8_string());
  for (int l_nRound = 0; l_nRound < 2; ++l_nRound) {
    SCOPED_TRACE(l_nRound == 0 ? "imported" : "saved and opened again");
    for (const char* l_pchEngine : ENGINES) {
      SCOPED_TRACE(l_pchEngine);
      bool l_bResult = false;
      const Counts l_cOurs = Unfold(l_pcDoc, l_pchEngine, &l_bResult);
      EXPECT_TRUE(l_bResult);
      EXPECT_EQ(l_cOurs, l_cTwin);
    }
    if (l_nRound == 1) break;
    ASSERT_TRUE(l_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sNative)));
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    wxDocument* l_pcAgain = m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sNative), wxDOC_SILENT);
    ASSERT_NE(nullptr, l_pcAgain);
    l_pcDoc = static_cast<KR_MDI_Doc*>(l_pcAgain);
  }
  l_pcDoc->Modify(false);
  l_pcDoc->DeleteAllViews();
}

}  // namespace
