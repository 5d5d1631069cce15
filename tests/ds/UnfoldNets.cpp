/*
 * Runs a coloured net through the built-in or the library unfolding engines and turns the unfolded
 * transitions into short strings that tests can compare. Each runner sets up a fresh holder on the
 * caller's graph, runs it and returns it even after a failed run, with success reported only
 * through the bool pointer. The engine table wraps the runners that use Start() in one signature,
 * so that a test can loop over them. TransitionText and Instances read a finished holder and visit
 * its maps in the order TransitionMaps lists them.
 */
#include "UnfoldNets.h"

#include <wx/log.h>

#include <sstream>

#include <gtest/gtest.h>

#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingEngine.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace ds_test {

// Each call allocates a new object and keeps no hold on it, so ownership passes to the receiver.
KR_DS_Netclass* ColouredStochasticClass() { return new KR_DS_ColHPN(wxT("Colored Stochastic Petri Net")); }

std::unique_ptr<KR_DS_ColPN_Unfolding> BuiltIn(KR_DS_Graph* p_pcGraph, uint64_t p_nThreads, bool p_bCSP,
                                               bool* p_pbResult) {
  auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcHolder->SetGraph(p_pcGraph);
  l_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_pcHolder->EditSettings().m_nThreadCount = p_nThreads;
  l_pcHolder->EditSettings().m_bCSPEngine = p_bCSP;
  const bool l_bResult = l_pcHolder->Start();
  // The result pointer may be null here and in Workers, but not in Library.
  if (p_pbResult) *p_pbResult = l_bResult;
  return l_pcHolder;
}

std::unique_ptr<KR_DS_ColPN_Unfolding> Workers(KR_DS_Graph* p_pcGraph, uint64_t p_nThreads, bool p_bCSP,
                                               bool* p_pbResult) {
  auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcHolder->SetGraph(p_pcGraph);
  // Start() is not called on this path, and the unfolding mode stays at its default.
  l_pcHolder->EditSettings().m_nThreadCount = p_nThreads;
  l_pcHolder->EditSettings().m_bCSPEngine = p_bCSP;
  // Each step runs only if the one before it succeeded, so a failure in the places leaves the
  // engine unrun and the holder partly filled. The engine is a temporary that lives to the end of
  // the whole expression, so it still exists while ProcessResult runs.
  const bool l_bResult = l_pcHolder->Initialize() && l_pcHolder->UnfoldPlaces() &&
                         l_pcHolder->UnfoldPlacesForMarkingDependent() && KR_DS_ColPN_UnfoldingEngine(*l_pcHolder).Run() &&
                         l_pcHolder->ProcessResult();
  if (p_pbResult) *p_pbResult = l_bResult;
  return l_pcHolder;
}

const std::vector<EngineRun>& Engines() {
  // Built on the first call and shared afterwards. Each lambda fixes the thread count and engine
  // flags, leaving just the graph and the result pointer open. Callers that loop over the table
  // must pass a real result pointer, because the library entries write through it unchecked.
  static const std::vector<EngineRun> s_vEngines = {
      {"Generic (intern)", false,
       [](KR_DS_Graph* p_pcGraph, bool* p_pbResult) { return BuiltIn(p_pcGraph, 1, false, p_pbResult); }},
      {"Gecode (intern)", false,
       [](KR_DS_Graph* p_pcGraph, bool* p_pbResult) { return BuiltIn(p_pcGraph, 2, true, p_pbResult); }},
      {"IDD (zelk_util)", true, [](KR_DS_Graph* p_pcGraph, bool* p_pbResult) { return Library(p_pcGraph, true, p_pbResult); }},
      {"Gecode (zelk_util)", true,
       [](KR_DS_Graph* p_pcGraph, bool* p_pbResult) { return Library(p_pcGraph, false, p_pbResult); }},
  };
  return s_vEngines;
}

std::vector<const KR_CPN_UnfoldedTransitions*> TransitionMaps(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  // The pointers lead into the holder's own unfolded net, so the holder must outlive the returned
  // vector.
  return {&l_rcNet.UnfoldedStochTransitions(), &l_rcNet.UnfoldedContTransitions(),
          &l_rcNet.UnfoldedImmTransitions(), &l_rcNet.UnfoldedDetTransitions(),
          &l_rcNet.UnfoldedSchedTransitions()};
}

std::string Arcs(const KR_CPN_UnfoldedTransInfo& p_rcInstance) {
  std::ostringstream l_cOut;
  auto l_fArcs = [&l_cOut](const char* p_pchHead, const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs) {
    l_cOut << p_pchHead;
    // The comma goes before every arc but the first. An instance without arcs still prints both
    // heads, as "in:  out: ".
    for (size_t l_n = 0; l_n < p_vArcs.size(); ++l_n)
      l_cOut << (l_n ? "," : "") << p_vArcs[l_n].m_sColPlaceName << "[" << p_vArcs[l_n].m_sColor << "]"
             << p_vArcs[l_n].m_sMultiplicity << " " << p_vArcs[l_n].m_sArcType;
  };
  l_fArcs("in: ", p_rcInstance.m_vInputArcs);
  l_fArcs(" out: ", p_rcInstance.m_vOutputArcs);
  return l_cOut.str();
}

std::string TransitionText(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  std::ostringstream l_cOut;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        l_cOut << l_rInstance.second.m_sNodeType << " " << l_rTransition.first << "[" << l_rInstance.first << "] "
               << l_rInstance.second.m_sAnimationName << " {";
        // Two rate functions f and g print as "{f|g}", and an instance with none prints "{}".
        for (size_t l_n = 0; l_n < l_rInstance.second.m_vsRateFunctions.size(); ++l_n)
          l_cOut << (l_n ? "|" : "") << l_rInstance.second.m_vsRateFunctions[l_n];
        l_cOut << "} " << Arcs(l_rInstance.second) << "\n";
      }
  return l_cOut.str();
}

std::string Instances(const KR_DS_ColPN_Unfolding& p_rcHolder, const wxString& p_sTransition) {
  std::string l_s;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : TransitionMaps(p_rcHolder)) {
    const auto l_it = l_pmMap->find(p_sTransition);
    // A name found in none of the maps gives an empty string, not an error.
    if (l_it == l_pmMap->end()) continue;
    for (const auto& l_rInstance : l_it->second)
      l_s += (l_s.empty() ? "" : " ") + l_rInstance.first.utf8_string() + "=" +
             l_rInstance.second.m_sAnimationName.utf8_string();
  }
  return l_s;
}

std::unique_ptr<KR_DS_ColPN_Unfolding> Library(KR_DS_Graph* p_pcGraph, bool p_bIDD, bool* p_pbResult) {
  // Both library engines are installed on every call, whichever one is asked for, so a test needs
  // no set-up of its own before Start().
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::gecode_guard_representation>);
  auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcHolder->SetGraph(p_pcGraph);
  l_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
  (p_bIDD ? l_pcHolder->EditSettings().m_bIDDEngine : l_pcHolder->EditSettings().m_bGecodeEngine) = true;
  // GoogleTest allows one stdout capture at a time, so a caller must not have its own open here.
  // The capture is closed below even when the run returns false, and its text is dropped.
  testing::internal::CaptureStdout();
  *p_pbResult = l_pcHolder->Start();
  testing::internal::GetCapturedStdout();
  return l_pcHolder;
}

}  // namespace ds_test
