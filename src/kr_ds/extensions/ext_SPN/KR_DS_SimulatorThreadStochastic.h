// The worker of the stochastic simulation dialog. Its per-run events carry the index of the run
// just finished, counted from 0.
#pragma once
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"

class KR_DS_SimulatorThreadStochastic : public KR_DS_SimulatorThread {
 public:
  KR_DS_SimulatorThreadStochastic(wxWindow* p_pcParent, krsim::Simulator* p_pcSimulator)
      : KR_DS_SimulatorThread(p_pcParent, p_pcSimulator) {}

 protected:
  ExitCode Entry() override;
};
