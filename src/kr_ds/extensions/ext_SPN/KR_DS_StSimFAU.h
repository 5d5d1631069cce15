// The program's own fast adaptive uniformisation simulator: instead of sampling runs it follows
// the probability distribution over the markings of a stochastic net, exploring states on demand
// from the initial marking, and reports the expected marking of every place at each result
// point, and for each atomic-proposition formula the probability that it holds at the end of the
// interval (states where it held earlier keep their probability). Timed and scheduled
// transitions never fire here. The model is read by the Gillespie simulator's loader. Nothing in
// the program constructs it; a caller loads it and reads the results.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "kr_ds/extensions/KR_DS_Simulation.h"
#include "kr_ds/formulas/KR_DS_ApFormula.h"
#include "krsim/engine/FauBirth.h"
#include "krsim/engine/FoxGlynn.h"

class KR_DS_StParser;
class KR_DS_StSimGillespie;
class KR_DS_StSimTransition;

class KR_DS_StSimFAU : public KR_DS_Simulation {
 public:
  // One explored state of the net's Markov chain.
  struct node {
    std::vector<long> marking;
    bool vanishing = false;
    // 0 not evaluated, 1 the formula holds (the state keeps its probability), 2 it does not.
    int32_t apState = 0;
    double probCurrent = 0;
    double probIncoming = 0;
    double probAccumulated = 0;
    double exitRate = 0;
    std::vector<double> rates;
    std::vector<int64_t> successors;  // -1 while unknown
  };

  explicit KR_DS_StSimFAU(KR_DS_Graph* p_pcGraph);
  ~KR_DS_StSimFAU() override;

  // The five option rows ("Max Lambda:", "Delta:", "DeltaB:", "Tolerance:", "Epsilon:"); the
  // bodies live with the windows.
  bool AddToSimulationProperties(KR_DLG_SimulationProperties* p_pcDialog, wxSizer* p_pcSizer) override;
  // Stores the options in order; the first refused one shows its message and ends with false.
  bool OnSimulationPropertiesOk() override;
  // Loads model and formulas; false when a rate function, marking or arc cannot be read.
  bool Initialise() override;
  bool LoadPlaces() override;
  bool LoadTransitions() override;
  void StartSimulation() override;
  void SimulateRun();
  // Adds the expected marking to the row; a row past the matrix is not recorded.
  void GenerateResultPoint(long p_nRow);
  void WriteResults();
  std::vector<std::vector<double>>& GetResultMatrix() override { return m_aanResultMatrix; }
  std::vector<std::vector<double>>& GetResultSDMatrix() override { return m_aanResultSDMatrix; }
  std::vector<std::vector<double>>& GetSingleResultMatrix() override { return m_aanSingleResultMatrix; }
  std::vector<std::vector<double>>& GetResultFireCount() override { return m_aanResultFireCount; }
  std::vector<std::vector<double>>& GetSingleResultFireCount() override { return m_aanSingleResultFireCount; }
  void SetMemoryFree() override;

  // --- the engine ---
  long NewNode(const std::vector<long>& p_anMarking);
  void RemoveNode(long p_nIndex);
  void ComputeRate(node& p_rNode);
  double CalculateHazardValue(long p_nTransition, const std::vector<long>& p_anMarking);
  bool IsTransitionEnabled(long p_nTransition, const std::vector<long>& p_anMarking);
  void FireTransition(long p_nTransition, std::vector<long>& p_anMarking);
  void CheckNodeState(node& p_rNode);
  void FoxGlynn_w(double p_nLambda, double p_nEpsilon);
  static int32_t FoxGlynn_Left(double p_nLambda, double p_nEpsilon);
  static int32_t FoxGlynn_Right(double p_nLambda, double p_nEpsilon);
  double Solution(double p_nSpan);
  double Collect(long p_nUnused = 0);
  double BirthCoeffCompress(double p_nStay, double p_nMove, long p_nStep);
  void Propagate(double p_nLambda, double p_nWeight, long p_nStep = 0);
  void CheckVanishing(long p_nUnused = 0);
  void resetStates();
  void CheckApFormulae();

  // --- options and results ---
  double m_nDelta = 1e-11;
  double m_nDeltaB = 1e-11;
  double m_nTolerance = 1e-7;
  double m_nEpsilon = 1e-7;
  double m_nMaxLambda = 0;

  std::vector<node> m_acNodes;
  std::unordered_map<std::vector<long>, long, krsim::engine::MarkingHash> m_mMarking2Node;
  std::set<long> m_snFreeNodes;
  uint64_t m_nNodeCount = 0;
  int64_t m_nFoxGlynnLeft = 0;
  int64_t m_nFoxGlynnRight = 0;
  std::vector<double> m_anFoxGlynnWeights;

  const std::vector<wxString>& GetApFormulaTexts() const { return m_asApFormulae; }
  const std::vector<double>& GetApResults() const { return m_anApResults; }
  const std::vector<uint64_t>& GetApStateCounts() const { return m_anApStateCounts; }
  const std::vector<long>& GetInitialMarking() const { return m_anInitialMarking; }
  bool IsRestarting() const { return m_bRestart; }

 private:
  // Does a state take part in the formulas at the current time?
  bool FormulasApply(const node& p_rNode) const;
  // The state a transition's firing leads to, made when new.
  long SuccessorOf(long p_nNode, long p_nTransition);
  // One span: the Poisson weights of the span and the propagation; nothing for a Lambda of 0.
  void AdvanceSpan(double p_nSpan);
  void OnSimulationEnd();

  std::unique_ptr<KR_DS_StSimGillespie> m_pcLoader;  // reads the model; owns parser and records
  KR_DS_StParser* m_pcParser = nullptr;
  std::vector<KR_DS_StSimTransition*> m_apcSimTransitions;
  std::vector<long> m_anInitialMarking;
  unsigned long m_nResultPointIndex = 0;
  bool m_bRestart = false;
  krsim::engine::PoissonWeights m_cWeights;
  krsim::engine::FauBirth m_cBirth;
  wxTextCtrl* m_pcMaxLambdaTextCtrl = nullptr;
  wxTextCtrl* m_pcDeltaTextCtrl = nullptr;
  wxTextCtrl* m_pcDeltaBTextCtrl = nullptr;
  wxTextCtrl* m_pcToleranceTextCtrl = nullptr;
  wxTextCtrl* m_pcEpsilonTextCtrl = nullptr;
  std::vector<std::vector<double>> m_aanResultMatrix;
  std::vector<std::vector<double>> m_aanResultSDMatrix;
  std::vector<std::vector<double>> m_aanSingleResultMatrix;
  std::vector<std::vector<double>> m_aanResultFireCount;
  std::vector<std::vector<double>> m_aanSingleResultFireCount;
  std::vector<KR_DS_ApFormula> m_acApFormulae;
  std::vector<wxString> m_asApFormulae;
  std::vector<double> m_anApResults;
  std::vector<uint64_t> m_anApStateCounts;
};
