// Running the built-in unfolding on the small coloured nets of the tests, and its results in
// compact texts.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ColCheckNets.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

namespace ds_test {

// The stochastic coloured class, which carries rate tables.
KR_DS_Netclass* ColouredStochasticClass();

// A holder run through Start() with the built-in engine on the graph: the thread count and
// whether the constraint search may be used. The result of Start() in p_rbResult.
std::unique_ptr<KR_DS_ColPN_Unfolding> BuiltIn(KR_DS_Graph* p_pcGraph, uint64_t p_nThreads, bool p_bCSP,
                                               bool* p_pbResult = nullptr);

// The built-in engine's steps after the coloured syntax check (declarations, places, then the
// workers), as Start runs them: for the inscriptions that check refuses but the workers must
// still handle.
std::unique_ptr<KR_DS_ColPN_Unfolding> Workers(KR_DS_Graph* p_pcGraph, uint64_t p_nThreads, bool p_bCSP,
                                               bool* p_pbResult = nullptr);

// A holder run through Start() with the library unfolder over interval decision diagrams
// (p_bIDD) or constraint search, as the unfolding dialog chooses it; its printing is swallowed.
std::unique_ptr<KR_DS_ColPN_Unfolding> Library(KR_DS_Graph* p_pcGraph, bool p_bIDD, bool* p_pbResult);

// One of the four engines as the unfolding dialog offers them, run through Start(): "Generic
// (intern)", "Gecode (intern)" (on two threads), "IDD (zelk_util)", "Gecode (zelk_util)".
struct EngineRun {
  const char* m_pchName;
  bool m_bLibrary;
  std::function<std::unique_ptr<KR_DS_ColPN_Unfolding>(KR_DS_Graph*, bool*)> m_fRun;
};
const std::vector<EngineRun>& Engines();

// The five transition maps: stochastic, continuous, immediate, deterministic, scheduled.
std::vector<const KR_CPN_UnfoldedTransitions*> TransitionMaps(const KR_DS_ColPN_Unfolding& p_rcHolder);
// Every transition instance, one line each: class, coloured name, "[key]", binding text,
// rate functions, then the input and output arcs (place[colour] multiplicity-text edge-class).
std::string TransitionText(const KR_DS_ColPN_Unfolding& p_rcHolder);
// The instances of one coloured transition of any class: "key=binding" joined by " ".
std::string Instances(const KR_DS_ColPN_Unfolding& p_rcHolder, const wxString& p_sTransition);
// One instance's arcs: "in: P[a]2 Edge,... out: ..."
std::string Arcs(const KR_CPN_UnfoldedTransInfo& p_rcInstance);

}  // namespace ds_test
