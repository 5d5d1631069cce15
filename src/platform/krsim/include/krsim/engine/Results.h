// Results of the runs: the output grid, the sums over runs with the number of runs that wrote each
// row (so averages stay right during runs, with threads and after an abort), the last finished
// run, and the writer through which one run fills its rows.
#pragma once
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include "krsim/engine/Model.h"

namespace krsim::engine {

using Matrix = std::vector<std::vector<double>>;

// Rows at start + i * step for i = 0 .. intervals; the last row is exactly at the end.
struct OutputGrid {
  double m_dStart = 0;
  double m_dStep = 1;
  double m_dEnd = 0;
  std::size_t m_nIntervals = 0;

  std::size_t Rows() const { return m_nIntervals + 1; }
  double TimeOf(std::size_t p_nRow) const {
    return p_nRow >= m_nIntervals ? m_dEnd : m_dStart + static_cast<double>(p_nRow) * m_dStep;
  }
};

// Thread-safe store of everything the runs produced. Getters return copies taken under the lock.
class ResultStore {
 public:
  void Reset(std::size_t p_nRows, std::size_t p_nPlaces, std::size_t p_nTransitions);
  void AddRow(std::size_t p_nRow, const double* p_pdPlaces, const double* p_pdRates);
  // Ends one run; p_bKeep stores its matrices as the last single run. Only a completed run counts
  // as finished.
  void FinishRun(bool p_bCompleted, bool p_bKeep, Matrix p_aadPlaces, Matrix p_aadRates);
  void AddFirings(std::uint64_t p_n) { m_nFirings.fetch_add(p_n, std::memory_order_relaxed); }

  Matrix Sums() const;
  Matrix RateSums() const;
  Matrix Averages() const;
  Matrix RateAverages() const;
  Matrix SinglePlaces() const;
  Matrix SingleRates() const;
  std::vector<unsigned long> RowRuns() const;
  unsigned long FinishedRuns() const { return m_nFinished.load(); }
  std::uint64_t Firings() const { return m_nFirings.load(); }
  // Rows written by any run so far (the highest row index plus one).
  std::size_t RowsWritten() const;

  // Loaded results: replace the sums as a whole; each row then counts as written once.
  void ReplacePlaces(const Matrix& p_aad);
  void ReplaceRates(const Matrix& p_aad);
  // Sizes the sums to p_nRows rows, keeping the values that fit.
  void Resize(std::size_t p_nRows);
  std::size_t Rows() const;

 private:
  static Matrix Divided(const Matrix& p_aadSums, const std::vector<unsigned long>& p_anRuns);

  mutable std::mutex m_cMutex;
  std::size_t m_nPlaces = 0;
  std::size_t m_nTransitions = 0;
  Matrix m_aadSums;
  Matrix m_aadRateSums;
  std::vector<unsigned long> m_anRowRuns;
  Matrix m_aadSingle;
  Matrix m_aadSingleRates;
  std::size_t m_nRowsWritten = 0;
  std::atomic<unsigned long> m_nFinished{0};
  std::atomic<std::uint64_t> m_nFirings{0};
};

// Writes the rows of one run. A row holds the marking in force at its time: before any firing at
// exactly that time, except at time 0, where what fires at once at the start (immediates, events
// due at 0) has fired. Each row has one rate per transition: the hazard at that time for
// stochastic transitions, firings per time unit since the previous row (since time 0 for the
// first row) for timed and immediate ones.
class RowWriter {
 public:
  RowWriter(const OutputGrid& p_cGrid, const CompiledModel& p_cModel, ResultStore& p_cStore, bool p_bKeepSingle,
            std::atomic<double>* p_pdProgress = nullptr);

  void BeginRun();
  double NextTime() const { return m_dNextTime; }
  bool Done() const { return m_nNext >= m_cGrid.Rows(); }
  void CountFiring(std::size_t p_nT) { ++m_anFirings[p_nT]; }

  // Writes every row whose time is at or before p_dTime.
  template <class HazardFn>
  void WriteUpTo(double p_dTime, const double* p_pdMarking, HazardFn&& p_fHazard) {
    while (m_nNext < m_cGrid.Rows() && m_dNextTime <= p_dTime) {
      for (std::size_t l_nT = 0; l_nT < m_anFirings.size(); ++l_nT)
        m_adRates[l_nT] = m_abCounted[l_nT] ? CountedRate(l_nT) : p_fHazard(l_nT);
      WriteRow(p_pdMarking);
    }
  }
  // Ends the run: hands the single-run matrices and the firing count to the store.
  void FinishRun(std::uint64_t p_nFirings, bool p_bCompleted);

 private:
  double CountedRate(std::size_t p_nT) const;
  void WriteRow(const double* p_pdMarking);

  const OutputGrid& m_cGrid;
  ResultStore& m_cStore;
  bool m_bKeepSingle;
  std::atomic<double>* m_pdProgress;
  std::size_t m_nPlaces;
  std::vector<bool> m_abCounted;  // timed and immediate transitions report firing counts
  std::vector<std::uint64_t> m_anFirings;
  std::vector<double> m_adRates;
  std::size_t m_nNext = 0;
  double m_dNextTime = 0;
  Matrix m_aadSingle;
  Matrix m_aadSingleRates;
};

}  // namespace krsim::engine
