// The value-set table of the overview dialogs on a large net: load the function sets of
// N stochastic transitions with 5 sets each, and write them back, for N = 1,000, 3,000 and
// 10,000. Goal: load and save together under 0.5 s at 10,000 and linear in N. Run under
// xvfb-run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

namespace {

constexpr unsigned SETS = 5;

struct Net {
  std::unique_ptr<KR_DS_EventSPN> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<KR_DS_Node*> m_vTransitions;
};

// N transitions carrying the sets Main and F-Set 2..5, kept for all runs of that size.
Net& NetOf(long p_nTransitions) {
  static std::map<long, Net> s_mNets;
  Net& l_rNet = s_mNets[p_nTransitions];
  if (l_rNet.m_pcGraph) return l_rNet;
  l_rNet.m_pcNetclass = std::make_unique<KR_DS_EventSPN>();
  l_rNet.m_pcGraph = std::make_unique<KR_DS_Graph>(l_rNet.m_pcNetclass.get());
  KR_DS_Nodeclass* l_pcClass = l_rNet.m_pcGraph->GetNodeclass(wxT("Transition"));
  for (long l_n = 0; l_n < p_nTransitions; ++l_n) {
    KR_DS_Node* l_pcNode = l_pcClass->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("t%ld"), l_n), false);
    auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")));
    while (l_pcList->GetRowCount() < SETS) l_pcList->AppendEmptyRow();
    for (unsigned l_nSet = 0; l_nSet < SETS; ++l_nSet) {
      l_pcList->SetCell(l_nSet, 0, l_nSet ? wxString::Format(wxT("F-Set %u"), l_nSet + 1) : wxT("Main"));
      l_pcList->SetCell(l_nSet, 1, wxString::Format(wxT("MassAction(%u)*%ld"), l_nSet + 1, l_n));
    }
    l_rNet.m_vTransitions.push_back(l_pcNode);
  }
  return l_rNet;
}

void BM_LoadSave(benchmark::State& p_state) {
  Net& l_rNet = NetOf(p_state.range(0));
  for (auto _ : p_state) {
    KR_WDG_GridModelSets l_cModel;
    l_cModel.Load(l_rNet.m_vTransitions, wxT("FunctionList"));
    if (l_cModel.GetColCount() != SETS) {
      p_state.SkipWithError("the sets were not read");
      break;
    }
    if (!l_cModel.Save()) {
      p_state.SkipWithError("saving failed");
      break;
    }
  }
  p_state.SetComplexityN(p_state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadSave)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) { return KR_BenchRunInProgram(argc, argv); }
