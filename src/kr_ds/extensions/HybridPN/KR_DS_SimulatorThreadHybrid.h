// The worker of the hybrid simulation dialog. Its per-run events carry the number of runs
// finished so far.
#pragma once
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"

class KR_DS_SimulatorThreadHybrid : public KR_DS_SimulatorThread {
 public:
  KR_DS_SimulatorThreadHybrid(wxWindow* p_pcParent, krsim::Simulator* p_pcSimulator)
      : KR_DS_SimulatorThread(p_pcParent, p_pcSimulator) {}

 protected:
  ExitCode Entry() override;
};
