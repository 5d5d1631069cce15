// Small nets for the simulator tests, written as a few chained calls, and a capture of the
// library's log lines.
#pragma once
#include <wx/string.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "krsim/engine/ModelBuilder.h"
#include "krsim/krsim.h"

namespace krsim_test {

// The builder methods append to the vectors below and return *this, so a net reads as one
// expression and reaches a simulator only through LoadInto. The chain ends in a reference to the
// temporary Net, so keep the result by value, as in "Net l_cNet = Net().Place(...)". A const Net&
// bound to the chain would dangle.
class Net {
 public:
  // The order of the calls fixes the position of a place: it is the index of its marking and fixed
  // flag and its column in the result matrices.
  Net& Place(const std::string& p_sName, double p_dMarking = 0, bool p_bFixed = false) {
    m_asPlaces.push_back(p_sName);
    m_adMarking.push_back(p_dMarking);
    m_abFixed.push_back(p_bFixed);
    return *this;
  }
  Net& Param(const std::string& p_sName, double p_dValue) {
    m_asParams.push_back(p_sName);
    m_adParams.push_back(p_dValue);
    return *this;
  }
  Net& Trans(const std::string& p_sName, const std::string& p_sFunction, int p_nKind = krsim::STOCHASTIC_TRANSITION) {
    m_acTrans.push_back({p_sName, p_sFunction, p_nKind});
    return *this;
  }
  // Input arc; a weight that reads as a number is loaded as a constant.
  Net& In(const std::string& p_sT, const std::string& p_sP, const std::string& p_sWeight = "1",
          krsim::ArcTypes p_eType = krsim::STANDARD_ARC) {
    m_acArcs.push_back({true, p_sT, p_sP, p_sWeight, p_eType});
    return *this;
  }
  Net& Out(const std::string& p_sT, const std::string& p_sP, const std::string& p_sWeight = "1") {
    // The arc type is only a filler here: LoadArcs and Raw do not read it for output arcs.
    m_acArcs.push_back({false, p_sT, p_sP, p_sWeight, krsim::STANDARD_ARC});
    return *this;
  }

  // Loads in the order of the stochastic dialog: parameters, marking, names, fixed flags,
  // transitions, arcs.
  void LoadInto(krsim::Simulator& p_cSim) const {
    p_cSim.SetParameterNames(Wx(m_asParams));
    p_cSim.SetParameterValues(m_adParams);
    p_cSim.SetInitialMarking(m_adMarking);
    p_cSim.SetPlaceNames(Wx(m_asPlaces));
    p_cSim.m_abFixedPlaces = m_abFixed;
    LoadTransitions(p_cSim);
    LoadArcs(p_cSim, false);
  }
  void LoadTransitions(krsim::Simulator& p_cSim) const {
    // Clearing first lets one simulator take a second net; without it the new transitions would be
    // added to those of the previous load.
    p_cSim.ClearTransitions();
    for (const auto& l_c : m_acTrans)
      p_cSim.AddTransition(wxString::FromUTF8(l_c.m_sName.c_str()), wxString::FromUTF8(l_c.m_sFunction.c_str()), l_c.m_nKind);
  }
  // p_bByPosition: the arcs name transitions and places by position.
  void LoadArcs(krsim::Simulator& p_cSim, bool p_bByPosition) const {
    p_cSim.ClearPreArcs();
    p_cSim.ClearPostArcs();
    for (const auto& l_c : m_acArcs) {
      double l_dW = 0;
      const wxString l_sW = wxString::FromUTF8(l_c.m_sWeight.c_str());
      // ToCDouble succeeds only if the whole text is a number with a decimal point. "2.5" is
      // loaded as the constant 2.5, while "2*3" and "B" go to the library as function texts.
      const bool l_bConst = l_sW.ToCDouble(&l_dW);
      const wxString l_sT = wxString::FromUTF8(l_c.m_sT.c_str());
      const wxString l_sP = wxString::FromUTF8(l_c.m_sP.c_str());
      // Both positions are looked up in either mode but used only with p_bByPosition. By name, an
      // unknown transition or place reaches the library as it was written.
      const unsigned long l_nT = TransitionIndex(l_c.m_sT);
      const unsigned long l_nP = PlaceIndex(l_c.m_sP);
      if (l_c.m_bPre) {
        if (p_bByPosition) {
          if (l_bConst) p_cSim.AddPreArcConstant(l_nT, l_nP, static_cast<int>(l_c.m_eType), l_dW);
          else p_cSim.AddPreArcFunction(l_nT, l_nP, static_cast<int>(l_c.m_eType), l_sW);
        } else {
          if (l_bConst) p_cSim.AddPreArcConstant(l_sT, l_sP, l_c.m_eType, l_dW);
          else p_cSim.AddPreArcFunction(l_sT, l_sP, l_c.m_eType, l_sW);
        }
      } else {
        if (p_bByPosition) {
          if (l_bConst) p_cSim.AddPostArcConstant(l_nT, l_nP, l_dW);
          else p_cSim.AddPostArcFunction(l_nT, l_nP, l_sW);
        } else {
          if (l_bConst) p_cSim.AddPostArcConstant(l_sT, l_sP, l_dW);
          else p_cSim.AddPostArcFunction(l_sT, l_sP, l_sW);
        }
      }
    }
  }

  // The same net as the library keeps it before Initialise (arcs by name).
  krsim::engine::RawModel Raw() const {
    krsim::engine::RawModel l_c;
    l_c.m_asParameterNames = m_asParams;
    l_c.m_adParameterValues = m_adParams;
    l_c.m_asPlaceNames = m_asPlaces;
    l_c.m_adInitialMarking = m_adMarking;
    for (const auto& l_cT : m_acTrans) l_c.m_acTransitions.push_back({l_cT.m_sName, l_cT.m_sFunction, l_cT.m_nKind});
    for (const auto& l_cA : m_acArcs) {
      krsim::engine::RawArc l_cArc;
      l_cArc.m_sTransition = l_cA.m_sT;
      l_cArc.m_sPlace = l_cA.m_sP;
      // Only input arcs carry their type; an output arc is stored with type 0.
      l_cArc.m_nType = l_cA.m_bPre ? l_cA.m_eType : 0;
      char* l_pEnd = nullptr;
      // strtod stops at the first character it cannot use. "2.5" is read to its end and is
      // constant; "2*3" stops at the asterisk, so m_dWeight is 2 but m_bConstant is false and
      // m_sWeight holds the real weight. An empty text also leaves l_pEnd on the terminator, hence
      // the separate test for it.
      l_cArc.m_dWeight = std::strtod(l_cA.m_sWeight.c_str(), &l_pEnd);
      l_cArc.m_bConstant = l_pEnd && *l_pEnd == 0 && !l_cA.m_sWeight.empty();
      l_cArc.m_sWeight = l_cA.m_sWeight;
      (l_cA.m_bPre ? l_c.m_acPreArcs : l_c.m_acPostArcs).push_back(l_cArc);
    }
    return l_c;
  }

  static std::vector<wxString> Wx(const std::vector<std::string>& p_as) {
    std::vector<wxString> l_as;
    for (const auto& l_s : p_as) l_as.push_back(wxString::FromUTF8(l_s.c_str()));
    return l_as;
  }
  unsigned long PlaceIndex(const std::string& p_s) const {
    for (std::size_t l_n = 0; l_n < m_asPlaces.size(); ++l_n)
      if (m_asPlaces[l_n] == p_s) return l_n;
    // An unknown name gives a position far beyond the end of a small net. With duplicate names the
    // first one wins.
    return 999;
  }
  unsigned long TransitionIndex(const std::string& p_s) const {
    for (std::size_t l_n = 0; l_n < m_acTrans.size(); ++l_n)
      if (m_acTrans[l_n].m_sName == p_s) return l_n;
    return 999;
  }

  // Filled by brace lists in Trans, so the order of the members matters; the same holds for A.
  struct T {
    std::string m_sName;
    std::string m_sFunction;
    int m_nKind;
  };
  // Input and output arcs share one list, and m_bPre tells them apart when they are loaded.
  struct A {
    bool m_bPre;
    std::string m_sT;
    std::string m_sP;
    std::string m_sWeight;
    krsim::ArcTypes m_eType;
  };
  std::vector<std::string> m_asPlaces;
  std::vector<double> m_adMarking;
  std::vector<bool> m_abFixed;
  std::vector<std::string> m_asParams;
  std::vector<double> m_adParams;
  std::vector<T> m_acTrans;
  std::vector<A> m_acArcs;
};

// Installs a log hook that keeps the library's lines while it lives.
class KrsimLog {
 public:
  // The hook is a plain function without an object, so the lines are static and shared by every
  // KrsimLog. Keep one alive at a time: a second one empties the list, and the first to be
  // destroyed removes the hook for both.
  KrsimLog() {
    std::lock_guard<std::mutex> l_cLock(Mutex());
    Lines().clear();
    krsim::Simulator::SetLogFunction(&Hook);
  }
  ~KrsimLog() { krsim::Simulator::SetLogFunction(nullptr); }
  // The level must match exactly; a warning is not found when asking for errors.
  bool Has(unsigned long p_nLevel, const std::string& p_sPart) const {
    std::lock_guard<std::mutex> l_cLock(Mutex());
    for (const auto& l_c : Lines())
      if (l_c.first == p_nLevel && l_c.second.find(p_sPart) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::lock_guard<std::mutex> l_cLock(Mutex());
    std::string l_s;
    for (const auto& l_c : Lines()) l_s += std::to_string(l_c.first) + ": " + l_c.second + "\n";
    return l_s;
  }
  std::size_t Count(unsigned long p_nLevel) const {
    std::lock_guard<std::mutex> l_cLock(Mutex());
    std::size_t l_n = 0;
    for (const auto& l_c : Lines()) l_n += l_c.first == p_nLevel;
    return l_n;
  }

 private:
  // Hold Mutex() while using the returned list, since Hook may be adding to it.
  static std::vector<std::pair<unsigned long, std::string>>& Lines() {
    static std::vector<std::pair<unsigned long, std::string>> s_ac;
    return s_ac;
  }
  // The mutex is not recursive, so a method that holds it must not call another method that locks
  // it.
  static std::mutex& Mutex() {
    static std::mutex s_c;
    return s_c;
  }
  static void Hook(unsigned long p_nLevel, const wxString& p_sText) {
    std::lock_guard<std::mutex> l_cLock(Mutex());
    Lines().emplace_back(p_nLevel, std::string(p_sText.utf8_str()));
  }
};

// Mean and sample variance of one column of one row over the single runs.
struct Moments {
  double m_dMean = 0;
  double m_dVar = 0;
};

// The option must exist, because the result of GetOption is used unchecked. Where solvers differ
// in their options, test for the option first.
inline void SetOption(krsim::Simulator& p_cSim, const char* p_sName, const wxString& p_sValue) {
  p_cSim.GetSimulatorOptions()->GetOption(wxString(p_sName))->SetValue(p_sValue);
}

inline void SetInterval(krsim::Simulator& p_cSim, double p_dStart, double p_dEnd, double p_dStep) {
  p_cSim.m_dOutputStart = p_dStart;
  p_cSim.m_dOutputEnd = p_dEnd;
  p_cSim.m_dOutputStep = p_dStep;
}

// Loads p_cNet, runs p_sRuns runs with the seed p_sSeed over [0, p_dEnd] and returns the averages.
inline krsim::ResultMatrix RunAveraged(krsim::StochasticSimulator& p_cSim, const Net& p_cNet, double p_dEnd,
                                       double p_dStep, const char* p_sSeed, const char* p_sRuns) {
  p_cNet.LoadInto(p_cSim);
  SetInterval(p_cSim, 0, p_dEnd, p_dStep);
  SetOption(p_cSim, "Seed", p_sSeed);
  SetOption(p_cSim, "RunCount", p_sRuns);
  // A net that is refused gives an empty matrix, so callers should check the number of rows before
  // they index it.
  if (!p_cSim.Initialise(true)) return {};
  p_cSim.SetSimulationRunning(true);
  p_cSim.RunAllRuns();
  return p_cSim.GetAveragedResultMatrix();
}

// Runs p_nRuns single runs and returns, per row, the moments of place p_nPlace.
inline std::vector<Moments> RunMoments(krsim::StochasticSimulator& p_cSim, int p_nRuns, std::size_t p_nPlace) {
  // The simulator must be loaded and initialised already, and p_nRuns must be at least 2 because
  // the variance divides by p_nRuns - 1.
  std::vector<double> l_adSum;
  std::vector<double> l_adSq;
  p_cSim.SetSimulationRunning(true);
  for (int l_n = 0; l_n < p_nRuns; ++l_n) {
    p_cSim.SimulateSingleRun();
    const krsim::ResultMatrix l_aad = p_cSim.GetSingleResultMatrix();
    // The first run sizes the sums and fills them with zeros; later runs with the same number of
    // rows leave them as they are.
    l_adSum.resize(l_aad.size());
    l_adSq.resize(l_aad.size());
    for (std::size_t l_r = 0; l_r < l_aad.size(); ++l_r) {
      l_adSum[l_r] += l_aad[l_r][p_nPlace];
      l_adSq[l_r] += l_aad[l_r][p_nPlace] * l_aad[l_r][p_nPlace];
    }
  }
  p_cSim.AbortSimulation();
  std::vector<Moments> l_ac(l_adSum.size());
  for (std::size_t l_r = 0; l_r < l_adSum.size(); ++l_r) {
    l_ac[l_r].m_dMean = l_adSum[l_r] / p_nRuns;
    // Sample variance from the sum of squares. For the values 1, 2, 3 the sum is 6, the squares
    // add up to 14 and the mean is 2, so the variance is (14 - 3 * 4) / 2 = 1.
    l_ac[l_r].m_dVar = (l_adSq[l_r] - p_nRuns * l_ac[l_r].m_dMean * l_ac[l_r].m_dMean) / (p_nRuns - 1);
  }
  return l_ac;
}

}  // namespace krsim_test
