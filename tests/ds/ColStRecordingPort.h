// A simulator for the coloured stochastic game that writes every call as one line of text (the
// loads as RecordingLoad writes them, then "SetInterval(start, end)", "Initialise(flag)" and
// "NextFiring(marking)"), and answers the next firings from a script.
#pragma once
#include <wx/string.h>

#include <deque>
#include <string>
#include <vector>

#include "RecordingLoad.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "krsim/StochasticSimulator.h"

namespace ds_test {

class RecordingPort : public RecordingLoad, public KR_DS_ColStSimulatorPort {
 public:
  KR_DS_SimulatorLoad& Loads() override { return *this; }
  void SetPlaceCount(unsigned long p_nCount) override {
    m_nPlaces = p_nCount;
    RecordingLoad::SetPlaceCount(p_nCount);
  }
  void SetInterval(double p_dStart, double p_dEnd) override {
    m_asCalls.push_back(wxString::Format("SetInterval(%g, %g)", p_dStart, p_dEnd).utf8_string());
  }
  // Sizes the current marking as the simulator does.
  bool Initialise(bool p_bFlag) override {
    m_asCalls.push_back(p_bFlag ? "Initialise(true)" : "Initialise(false)");
    m_anMarking.assign(m_nPlaces, -1);
    return m_bAccept;
  }
  std::vector<long>& CurrentMarking() override { return m_anMarking; }
  // The next scripted firing (a transition below 0: none), null when the script is over.
  const krsim::AnimationRunElem* NextFiring() override {
    std::string l_s = "NextFiring(";
    for (size_t l_n = 0; l_n < m_anMarking.size(); ++l_n) l_s += (l_n ? " " : "") + std::to_string(m_anMarking[l_n]);
    m_asCalls.push_back(l_s + ")");
    m_vMarkings.push_back(m_anMarking);
    if (m_dScript.empty()) return nullptr;
    m_cNext = m_dScript.front();
    m_dScript.pop_front();
    return &m_cNext;
  }
  void Script(long long p_nTransition, const wxString& p_sName, double p_dTime, int p_nEnd = 0) {
    krsim::AnimationRunElem l_cElem;
    l_cElem.transition = p_nTransition;
    l_cElem.text = p_sName;
    l_cElem.time = p_dTime;
    l_cElem.endFlag = p_nEnd;
    m_dScript.push_back(l_cElem);
  }

  bool m_bAccept = true;
  unsigned long m_nPlaces = 0;
  std::vector<long> m_anMarking;
  // The marking handed over at every NextFiring.
  std::vector<std::vector<long>> m_vMarkings;
  std::deque<krsim::AnimationRunElem> m_dScript;

 private:
  krsim::AnimationRunElem m_cNext;
};

}  // namespace ds_test
