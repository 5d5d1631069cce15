// Abort during every phase of an unfolding run and of the writing of its file, in every engine:
// the work done between two looks at Abort is bounded, and an Abort at any look ends the run
// within that much work, with nothing written.
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../CpnFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "../../UnfoldNets.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

using ds_test::ColNet;
typedef KR_DS_ColPN_Unfolding Holder;

// Two places over 3000 colours, P marked with all of them, t moving x from P to Q without a
// guard and u moving it back with one: 6000 place and 6000 transition instances, 12000 arcs.
struct RoundNet {
  RoundNet() : m_cNet(ds_test::ColouredStochasticClass(), wxT("colorset: C | int | 1-3000\nvariable: x | C\n")) {
    KR_DS_Node* l_pcP = m_cNet.Place(wxT("P"), wxT("C"), {{wxT("all()"), wxT("1")}});
    KR_DS_Node* l_pcQ = m_cNet.Place(wxT("Q"), wxT("C"), {});
    KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT("true"));
    KR_DS_Node* l_pcU = m_cNet.Transition(wxT("u"), wxT("x>0"));
    m_cNet.Arc(l_pcP, l_pcT, wxT("x"));
    m_cNet.Arc(l_pcT, l_pcQ, wxT("x"));
    m_cNet.Arc(l_pcQ, l_pcU, wxT("x"));
    m_cNet.Arc(l_pcU, l_pcP, wxT("x"));
  }
  ColNet m_cNet;
};

struct Engine {
  const char* m_pchName;
  bool m_bIDD, m_bGecode, m_bCSP;
};
const Engine ENGINES[] = {{"Generic (intern)", false, false, false},
                          {"Gecode (intern)", false, false, true},
                          {"IDD (zelk_util)", true, false, false},
                          {"Gecode (zelk_util)", false, true, false}};

// Two looks may fall at the ends of two loops that follow each other, each with its own count.
constexpr uint64_t kMostBetweenLooks = 2 * Holder::kLookEvery + 16;

class CpnUnfoldAbort : public ::testing::Test {
 protected:
  void SetUp() override {
    m_fIDD = Holder::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                                   &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
    m_fGecode = Holder::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode,
                                      &KR_RunLibraryUnfolding<zelkmc::unfolding::gecode_guard_representation>);
  }
  void TearDown() override {
    Holder::SetLookProbe(nullptr);
    Holder::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD, m_fIDD);
    Holder::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode, m_fGecode);
  }

  // One run of the engine on the net, its unfolding written to the file; each look at Abort is
  // given to p_fLook with its number (from 0) and the work counted so far.
  bool Run(const Engine& p_rEngine, Holder& p_rHolder, const std::string& p_sFile,
           std::function<void(size_t, uint64_t)> p_fLook) {
    p_rHolder.SetGraph(m_cNet.m_cNet.Graph());
    KR_DS_UnfoldingSettings& l_rSettings = p_rHolder.EditSettings();
    l_rSettings.m_sUnfoldingMode = wxT("Unfold");
    l_rSettings.m_nThreadCount = 1;
    l_rSettings.m_bIDDEngine = p_rEngine.m_bIDD;
    l_rSettings.m_bGecodeEngine = p_rEngine.m_bGecode;
    l_rSettings.m_bCSPEngine = p_rEngine.m_bCSP;
    l_rSettings.m_bWriteToFile = true;
    l_rSettings.m_sWriteFileName = wxString::FromUTF8(p_sFile);
    size_t l_nLooks = 0;
    Holder::SetLookProbe([&](uint64_t p_nWork) { p_fLook(l_nLooks++, p_nWork); });
    const bool l_bResult = p_rHolder.Start();
    Holder::SetLookProbe(nullptr);
    return l_bResult;
  }

  RoundNet m_cNet;
  korvel_test::TempDir m_cDir;
  KR_CPN_UnfoldingEngine m_fIDD, m_fGecode;
};

// Counted in colours, bindings, instances, arcs and records written, no phase of a run goes
// further than a few thousand units without looking at Abort; the count covers every phase (the
// instances are visited while they are made, numbered and written).
TEST_F(CpnUnfoldAbort, EveryPhaseOfEveryEngineLooksAtAbortWithinABoundedAmountOfWork) {
  for (const Engine& l_rEngine : ENGINES) {
    SCOPED_TRACE(l_rEngine.m_pchName);
    Holder l_cHolder;
    uint64_t l_nLast = 0, l_nLargest = 0;
    const std::string l_sFile = m_cDir.file(std::string(l_rEngine.m_pchName).substr(0, 3) + ".ufd");
    ASSERT_TRUE(Run(l_rEngine, l_cHolder, l_sFile, [&](size_t, uint64_t p_nWork) {
      l_nLargest = std::max(l_nLargest, p_nWork - l_nLast);
      l_nLast = p_nWork;
    }));
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sFile)));
    const KR_DS_UnfoldedNet& l_rcNet = l_cHolder.GetUnfolded();
    EXPECT_EQ(6000, l_rcNet.m_nPlaceCount);
    EXPECT_EQ(6000, l_rcNet.m_nTransitionCount);
    EXPECT_LE(l_nLargest, kMostBetweenLooks);
    EXPECT_GE(l_nLast, uint64_t(3 * (l_rcNet.m_nPlaceCount + l_rcNet.m_nTransitionCount)));
  }
}

// The user's Abort at any look ends the run within the bounded work after it: the run fails with
// "The unfolding was aborted.", or, pressed while its file is written, the run stands and the
// file is not written, which the user is told.
TEST_F(CpnUnfoldAbort, AbortAtAnyLookEndsTheRunSoonAfter) {
  for (const Engine& l_rEngine : ENGINES) {
    SCOPED_TRACE(l_rEngine.m_pchName);
    size_t l_nLooks = 0;
    {
      Holder l_cHolder;
      ASSERT_TRUE(Run(l_rEngine, l_cHolder, m_cDir.file("all.ufd"), [&](size_t p_nLook, uint64_t) { l_nLooks = p_nLook + 1; }));
    }
    ASSERT_GT(l_nLooks, 10u);
    std::vector<size_t> l_vAt;
    for (size_t l_n = 0; l_n < 10; ++l_n) l_vAt.push_back(l_n * (l_nLooks - 1) / 9);
    for (size_t l_nAt : l_vAt) {
      SCOPED_TRACE("abort at look " + std::to_string(l_nAt) + " of " + std::to_string(l_nLooks));
      const std::string l_sFile = m_cDir.file("at" + std::to_string(l_nAt) + l_rEngine.m_pchName + ".ufd");
      korvel_test::LogCapture l_cLog;
      KR_CPN_ErrorSink::Recorder l_cRecorder;
      Holder l_cHolder;
      uint64_t l_nAbortedAt = 0, l_nLater = 0;
      bool l_bPressed = false;
      const bool l_bResult = Run(l_rEngine, l_cHolder, l_sFile, [&](size_t p_nLook, uint64_t p_nWork) {
        if (p_nLook == l_nAt) {
          l_nAbortedAt = p_nWork;
          l_bPressed = true;
          l_cHolder.Abort();
        }
        l_nLater = p_nWork;
      });
      // Each run looks at the same points of its work.
      ASSERT_TRUE(l_bPressed);
      EXPECT_LE(l_nLater - l_nAbortedAt, kMostBetweenLooks);
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile)));
      const std::string l_sReports = cpn_test::Reports(l_cRecorder);
      if (l_bResult)
        EXPECT_NE(std::string::npos, l_sReports.find("The writing of the unfolding to the file")) << l_sReports;
      else
        EXPECT_TRUE(l_cLog.Contains("The unfolding was aborted.") ||
                    l_sReports.find("The unfolding was aborted.") != std::string::npos)
            << l_sReports;
    }
  }
}

}  // namespace
