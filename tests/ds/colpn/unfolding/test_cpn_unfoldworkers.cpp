// The workers of the built-in unfolding: a failing or throwing worker fails the run while the
// others finish, abort between transitions, reports kept for the GUI thread, names that
// would collide, the constraint search done once per guard text, and many transitions on
// eight threads.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "../CpnFixtures.h"
#include "LogCapture.h"
#include "../../UnfoldNets.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingEngine.h"

namespace {

using ds_test::ColNet;
typedef KR_DS_ColPN_UnfoldThread Worker;

const char* const DECLARATIONS = R"(
    colorset: I | int | 1-4
    variable: x | I
    variable: y | I
)";

// A net of n transitions t0, t1, ... each moving x from P to Q with a guard.
struct ChainNet {
  explicit ChainNet(size_t p_nTransitions, const wxString& p_sGuard = wxT("x>1")) : m_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS) {
    m_pcP = m_cNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
    m_pcQ = m_cNet.Place(wxT("Q"), wxT("I"), {});
    for (size_t l_n = 0; l_n < p_nTransitions; ++l_n) {
      KR_DS_Node* l_pcT = m_cNet.Transition(wxString::Format(wxT("t%u"), unsigned(l_n)), p_sGuard);
      m_vArcs.push_back(m_cNet.Arc(m_pcP, l_pcT, wxT("x")));
      m_cNet.Arc(l_pcT, m_pcQ, wxT("x"));
      m_vTransitions.push_back(l_pcT);
    }
  }
  ColNet m_cNet;
  KR_DS_Node* m_pcP = nullptr;
  KR_DS_Node* m_pcQ = nullptr;
  std::vector<KR_DS_Node*> m_vTransitions;
  std::vector<KR_DS_Edge*> m_vArcs;
};

// The built-in engine's transitions alone, after the places, as Start runs them; the count of
// the engine's workers that finished into p_pnFinished.
bool Transitions(KR_DS_ColPN_Unfolding& p_rHolder, KR_DS_Graph* p_pcGraph, uint64_t p_nThreads,
                 uint64_t* p_pnFinished = nullptr) {
  p_rHolder.SetGraph(p_pcGraph);
  p_rHolder.EditSettings().m_nThreadCount = p_nThreads;
  EXPECT_TRUE(p_rHolder.Initialize() && p_rHolder.UnfoldPlaces() && p_rHolder.UnfoldPlacesForMarkingDependent());
  KR_DS_ColPN_UnfoldingEngine l_cEngine(p_rHolder);
  const bool l_bResult = l_cEngine.Run();
  if (p_pnFinished) *p_pnFinished = l_cEngine.FinishedWorkers();
  return l_bResult;
}

class ProbeScope {
 public:
  explicit ProbeScope(Worker::TransitionProbe p_fProbe) : m_fPrevious(Worker::SetTransitionProbe(std::move(p_fProbe))) {}
  ~ProbeScope() { Worker::SetTransitionProbe(m_fPrevious); }

 private:
  Worker::TransitionProbe m_fPrevious;
};

TEST(CpnUnfoldWorkers, AChunkWithAnEmptyInscriptionFailsWhileTheOtherWorkersFinish) {
  ChainNet l_cNet(4);
  // Chunks of two: t0, t1 and t2, t3. The second transition of the first chunk fails.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_cNet.m_vArcs[1]->GetAttribute(wxT("ExpressionList")));
  ASSERT_NE(l_pcTable, nullptr);
  l_pcTable->SetCell(0, 1u, wxString());
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  KR_DS_ColPN_Unfolding l_cHolder;
  uint64_t l_nFinished = 0;
  EXPECT_FALSE(Transitions(l_cHolder, l_cNet.m_cNet.Graph(), 2, &l_nFinished));
  // The failing chunk hands nothing over, also not t0; the other chunk is merged.
  EXPECT_EQ(l_cHolder.GetUnfolded().UnfoldedStochTransitions().count(wxT("t0")), 0u);
  EXPECT_EQ(l_cHolder.GetUnfolded().UnfoldedStochTransitions().count(wxT("t2")), 1u);
  EXPECT_EQ(l_cHolder.GetUnfolded().UnfoldedStochTransitions().count(wxT("t3")), 1u);
  EXPECT_EQ(l_nFinished, 2u);
  EXPECT_NE(cpn_test::Reports(l_cRecorder).find("The arc P->t1 has no inscription."), std::string::npos);
  // Start runs the syntax check first, which refuses the net before any worker runs.
  bool l_bResult = true;
  ds_test::BuiltIn(l_cNet.m_cNet.Graph(), 2, false, &l_bResult);
  EXPECT_FALSE(l_bResult);
}

TEST(CpnUnfoldWorkers, AnExceptionInAWorkerIsAFailureAndTheWorkerStillCountsAsFinished) {
  ChainNet l_cNet(6);
  ProbeScope l_cProbe([](KR_DS_ColPN_Unfolding&, const wxString& p_sName) {
    if (p_sName == wxT("t3")) throw std::runtime_error("probe");
    if (p_sName == wxT("t5")) throw 7;
  });
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  KR_DS_ColPN_Unfolding l_cHolder;
  uint64_t l_nFinished = 0;
  EXPECT_FALSE(Transitions(l_cHolder, l_cNet.m_cNet.Graph(), 3, &l_nFinished));
  EXPECT_EQ(l_nFinished, 3u);
  const std::string l_sReports = cpn_test::Reports(l_cRecorder);
  EXPECT_NE(l_sReports.find("The unfolding of transition 't3' failed: probe"), std::string::npos) << l_sReports;
  EXPECT_NE(l_sReports.find("The unfolding of transition 't5' failed."), std::string::npos) << l_sReports;
  // Chunks t0 t1 | t2 t3 | t4 t5: only the first is merged.
  EXPECT_EQ(ds_test::Instances(l_cHolder, wxT("t1")), "2=2 3=3 4=4");
  EXPECT_EQ(l_cHolder.GetUnfolded().UnfoldedStochTransitions().size(), 2u);
}

TEST(CpnUnfoldWorkers, AbortEndsEveryWorkerBeforeItsNextTransition) {
  ChainNet l_cNet(12);
  std::atomic<int> l_nStarted{0};
  ProbeScope l_cProbe([&l_nStarted](KR_DS_ColPN_Unfolding& p_rHolder, const wxString&) {
    ++l_nStarted;
    p_rHolder.Abort();
  });
  korvel_test::LogCapture l_cLog;
  KR_DS_ColPN_Unfolding l_cHolder;
  EXPECT_FALSE(Transitions(l_cHolder, l_cNet.m_cNet.Graph(), 2));
  // Each worker began one transition at most; the second saw the flag, or began before it.
  EXPECT_LE(l_nStarted.load(), 2);
  EXPECT_TRUE(l_cLog.Contains("The unfolding was aborted."));
  EXPECT_TRUE(l_cHolder.GetUnfolded().UnfoldedStochTransitions().empty());
  // A new run starts without the flag.
  ProbeScope l_cNoProbe(nullptr);
  bool l_bResult = false;
  auto l_pcHolder = ds_test::BuiltIn(l_cNet.m_cNet.Graph(), 2, false, &l_bResult);
  EXPECT_TRUE(l_bResult);
  EXPECT_EQ(l_pcHolder->GetUnfolded().UnfoldedStochTransitions().size(), 12u);
}

// Abort is looked at inside a transition, before each binding, and before each place: an abort
// during the one transition of a net ends the run without its instances, and an abort before
// the places are unfolded stops them.
TEST(CpnUnfoldWorkers, AbortEndsATransitionBetweenBindingsAndThePlaces) {
  ChainNet l_cNet(1, wxT("true"));
  {
    ProbeScope l_cProbe([](KR_DS_ColPN_Unfolding& p_rHolder, const wxString&) { p_rHolder.Abort(); });
    korvel_test::LogCapture l_cLog;
    KR_DS_ColPN_Unfolding l_cHolder;
    EXPECT_FALSE(Transitions(l_cHolder, l_cNet.m_cNet.Graph(), 1));
    EXPECT_TRUE(l_cLog.Contains("The unfolding was aborted."));
    EXPECT_TRUE(l_cHolder.GetUnfolded().UnfoldedStochTransitions().empty());
  }
  korvel_test::LogCapture l_cLog;
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.SetGraph(l_cNet.m_cNet.Graph());
  ASSERT_TRUE(l_cHolder.Initialize());
  l_cHolder.Abort();
  EXPECT_FALSE(l_cHolder.UnfoldPlaces());
  EXPECT_TRUE(l_cLog.Contains("The unfolding was aborted."));
  EXPECT_TRUE(l_cHolder.GetUnfolded().UnfoldedDiscPlaces().empty());
}

// Abort is looked at inside one place's unfolding too: a place of a million colours marked with
// all of them takes long enough that the dialog's refresh runs while its marking is computed.
// The dialog's Abort pressed there ends the run, and no place instance is left behind.
TEST(CpnUnfoldWorkers, AbortStopsAPlaceOfAMillionColoursOnTheWay) {
  ColNet l_cNet(ds_test::ColouredStochasticClass(), wxT("colorset: Big | int | 1-1000000\nvariable: x | Big\n"));
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("Big"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("Big"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT("x=1"));
  l_cNet.Arc(l_pcP, l_pcT, wxT("x"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("x"));
  korvel_test::LogCapture l_cLog;
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.SetGraph(l_cNet.Graph());
  l_cHolder.EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_cHolder.EditSettings().m_nThreadCount = 1;
  bool l_bPressed = false;
  l_cHolder.SetRefresh([&]() {
    // The user presses Abort once P's unfolding has begun and before it is done.
    const KR_DS_UnfoldedNet& l_rcNet = l_cHolder.GetUnfolded();
    if (l_bPressed || !l_rcNet.m_mPlaceName2ColorSet.count(wxT("P")) || !l_rcNet.UnfoldedDiscPlaces().empty())
      return;
    l_bPressed = true;
    l_cHolder.Abort();
  });
  EXPECT_FALSE(l_cHolder.Start());
  EXPECT_TRUE(l_bPressed) << "no refresh came while P was unfolded";
  EXPECT_TRUE(l_cLog.Contains("The unfolding was aborted."));
  EXPECT_TRUE(l_cHolder.GetUnfolded().UnfoldedDiscPlaces().empty());
  EXPECT_TRUE(l_cHolder.GetUnfolded().m_mPlaceName2ColorSet.empty());
  EXPECT_TRUE(l_cHolder.GetUnfolded().UnfoldedStochTransitions().empty());
}

// A net that surely makes more instances than the bound is refused before its places are
// unfolded: every place colour counts, and every binding of a transition without a guard; a
// guarded transition, which its guard may thin out, counts for none.
TEST(CpnUnfoldWorkers, ANetBeyondTheInstanceBoundIsRefusedBeforeItIsUnfolded) {
  struct Case {
    const char* what;
    const char* guard;
    double bound;
    bool unfolded;
  };
  // P and Q of four colours each, the transition's one variable over four colours: 12, or 8
  // with the guard.
  const Case l_aCases[] = {{"beyond the bound", "true", 11, false},
                           {"at the bound", "true", 12, true},
                           {"a guard's bindings do not count", "x>1", 8, true}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.what);
    ChainNet l_cNet(1, wxString::FromUTF8(l_rCase.guard));
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    KR_DS_ColPN_Unfolding l_cHolder;
    l_cHolder.SetGraph(l_cNet.m_cNet.Graph());
    l_cHolder.EditSettings().m_sUnfoldingMode = wxT("Unfold");
    l_cHolder.EditSettings().m_nThreadCount = 1;
    KR_GPR_Elements::Instance()->SetUnfoldingBound(long(l_rCase.bound));
    EXPECT_EQ(l_rCase.unfolded, l_cHolder.Start());
    KR_GPR_Elements::Instance()->SetUnfoldingBound(KR_GPR_Elements::kDefaultUnfoldingBound);
    EXPECT_EQ(l_rCase.unfolded, !l_cHolder.GetUnfolded().UnfoldedDiscPlaces().empty());
    const std::string l_sReports = cpn_test::Reports(l_cRecorder);
    EXPECT_EQ(l_rCase.unfolded ? std::string::npos : 0u,
              l_sReports.find("The unfolding is too large: it would make at least 12 instances, more than the bound "
                              "of 11, at transition t0 (4 bindings). The bound follows \"Most instances "
                              "of an unfolding\" (now 11)"))
        << l_sReports;
  }
}

// Records the threads message boxes are asked for on.
class BoxServices : public KR_UserServices {
 public:
  BoxServices() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~BoxServices() override { KR_UserServices::Install(m_pcPrevious); }
  int MessageBox(const wxString&, const wxString&, long, wxWindow*, int, int) override {
    m_vThreads.push_back(std::this_thread::get_id());
    return wxOK;
  }
  std::vector<std::thread::id> m_vThreads;

 private:
  KR_UserServices* m_pcPrevious;
};

TEST(CpnUnfoldWorkers, WorkersOpenNoWindowAndTheirReportsAreShownAfterTheJoin) {
  ChainNet l_cNet(4);
  ProbeScope l_cProbe([](KR_DS_ColPN_Unfolding&, const wxString& p_sName) {
    if (p_sName == wxT("t2")) KR_CPN_ERROR(wxT("A report of a worker."), wxT("Color error"));
  });
  BoxServices l_cServices;
  KR_DS_ColPN_Unfolding l_cHolder;
  EXPECT_TRUE(Transitions(l_cHolder, l_cNet.m_cNet.Graph(), 4));
  ASSERT_EQ(l_cServices.m_vThreads.size(), 1u);
  EXPECT_EQ(l_cServices.m_vThreads[0], std::this_thread::get_id());
}

TEST(CpnUnfoldWorkers, TwoTransitionsOfOneClassAndNameFailTheUnfolding) {
  for (uint64_t l_nThreads : {1, 2}) {
    SCOPED_TRACE(std::to_string(l_nThreads) + " threads");
    ChainNet l_cNet(2);
    l_cNet.m_vTransitions[1]->GetAttribute(wxT("Name"))->SetValueString(wxT("t0"), true);
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    KR_DS_ColPN_Unfolding l_cHolder;
    EXPECT_FALSE(Transitions(l_cHolder, l_cNet.m_cNet.Graph(), l_nThreads));
    EXPECT_NE(cpn_test::Reports(l_cRecorder).find("The transition name 't0' is used more than once"), std::string::npos);
  }
}

TEST(CpnUnfoldWorkers, ThreadCountsAndEmptyNets) {
  ChainNet l_cNet(3);
  KR_DS_ColPN_Unfolding l_cNone;
  EXPECT_FALSE(Transitions(l_cNone, l_cNet.m_cNet.Graph(), 0));
  KR_DS_ColPN_Unfolding l_cEight;
  uint64_t l_nFinished = 0;
  EXPECT_TRUE(Transitions(l_cEight, l_cNet.m_cNet.Graph(), 8, &l_nFinished));
  EXPECT_EQ(l_nFinished, 3u);
  EXPECT_EQ(l_cEight.Progress(), 100);
  ColNet l_cEmpty(ds_test::ColouredStochasticClass(), DECLARATIONS);
  l_cEmpty.Place(wxT("P"), wxT("I"), {});
  bool l_bResult = false;
  auto l_pcHolder = ds_test::BuiltIn(l_cEmpty.Graph(), 4, true, &l_bResult);
  EXPECT_TRUE(l_bResult);
  EXPECT_TRUE(l_pcHolder->GetUnfolded().UnfoldedStochTransitions().empty());
  EXPECT_EQ(l_pcHolder->GetUnfolded().m_nTransitionCount, 0);
}

TEST(CpnUnfoldWorkers, TheConstraintSearchRunsOncePerGuardTextInAWorker) {
  ChainNet l_cNet(3, wxT("x<3"));
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.SetGraph(l_cNet.m_cNet.Graph());
  ASSERT_TRUE(l_cHolder.Initialize() && l_cHolder.UnfoldPlaces() && l_cHolder.UnfoldPlacesForMarkingDependent());
  for (bool l_bCSP : {true, false}) {
    KR_DS_ColPN_UnfoldingEngine l_cEngine(l_cHolder);
    Worker l_cWorker(0, &l_cHolder, l_cNet.m_vTransitions, l_cNet.m_cNet.Graph(), l_bCSP, &l_cEngine);
    l_cWorker.Entry();
    EXPECT_EQ(l_cEngine.FinishedWorkers(), 1u);
    EXPECT_EQ(l_cWorker.CSPSearchCount(), l_bCSP ? 1u : 0u);
    EXPECT_EQ(l_cWorker.Processed(), 3u);
    for (const wxString l_rsName : {wxT("t0"), wxT("t1"), wxT("t2")})
      EXPECT_EQ(ds_test::Instances(l_cHolder, l_rsName), "1=1 2=2");
    l_cHolder.EditUnfolded().m_mmUnfoldedStochTransitions.clear();
  }
}

TEST(CpnUnfoldWorkers, ManyTransitionsOnEightThreadsGiveTheResultOfOne) {
  wxLogNull l_cQuiet;
  ChainNet l_cNet(160, wxT("x<>y"));
  // A second variable per transition, from a read arc.
  for (KR_DS_Node* l_pcT : l_cNet.m_vTransitions) l_cNet.m_cNet.Arc(l_cNet.m_pcQ, l_pcT, wxT("y"), wxT("Read Edge"));
  bool l_bResult = false;
  const std::string l_sOne = ds_test::TransitionText(*ds_test::BuiltIn(l_cNet.m_cNet.Graph(), 1, false, &l_bResult));
  ASSERT_TRUE(l_bResult);
  for (bool l_bCSP : {false, true}) {
    auto l_pcEight = ds_test::BuiltIn(l_cNet.m_cNet.Graph(), 8, l_bCSP, &l_bResult);
    ASSERT_TRUE(l_bResult);
    EXPECT_EQ(ds_test::TransitionText(*l_pcEight), l_sOne);
    EXPECT_EQ(l_pcEight->GetUnfolded().m_nTransitionCount, 160 * 12);
  }
}

}  // namespace
