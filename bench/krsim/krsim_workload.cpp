// One workload of bench_direct.cpp, run once, for instruction counts under callgrind:
//   krsim_workload <birth-death|chain|dimer> <engine|dm|sdm>
// prints the firings, so that instructions / firings gives the cost of one firing.
#include <cstdio>
#include <cstring>

#include "BenchNets.h"

using namespace krsim_bench;

int main(int p_nArgs, char** p_asArgs) {
  if (p_nArgs < 3) {
    std::fprintf(stderr, "usage: krsim_workload <birth-death|chain|dimer> <engine|dm|sdm>\n");
    return 2;
  }
  const Workload l_cLoad = WorkloadByName(p_asArgs[1]);
  std::uint64_t l_nFirings = 0;
  if (std::strcmp(p_asArgs[2], "engine") == 0) {
    auto l_pcModel = Compile(l_cLoad.m_cNet.Raw());
    EngineRuns l_cRuns(*l_pcModel, l_cLoad.m_dEnd, l_cLoad.m_nIntervals);
    for (int l_n = 0; l_n < l_cLoad.m_nRuns; ++l_n) l_nFirings += l_cRuns.Run(static_cast<std::uint64_t>(l_n) + 1);
  } else {
    const RefNet l_cRef = l_cLoad.m_cNet.Ref();
    const bool l_bSorting = std::strcmp(p_asArgs[2], "sdm") == 0;
    DmLoop l_cDm(l_cRef);
    SdmLoop l_cSdm(l_cRef);
    for (int l_n = 0; l_n < l_cLoad.m_nRuns; ++l_n) {
      const std::uint64_t l_nSeed = static_cast<std::uint64_t>(l_n) + 1;
      l_nFirings += l_bSorting ? l_cSdm.Run(l_nSeed, l_cLoad.m_dEnd, l_cLoad.m_nIntervals)
                               : l_cDm.Run(l_nSeed, l_cLoad.m_dEnd, l_cLoad.m_nIntervals);
    }
  }
  std::printf("%s %s firings %llu\n", l_cLoad.m_sName, p_asArgs[2], static_cast<unsigned long long>(l_nFirings));
  return 0;
}
