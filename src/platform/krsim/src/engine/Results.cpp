/*
 * Gathers the output rows of many simulation runs and averages them. For each run a RowWriter is
 * started, writes its rows in grid order and is finished; each row goes into the shared
 * ResultStore at once. The store keeps sums and a run count per row, so averages can be read while
 * runs are still going, and runs that stop early count only in the rows they reached. One mutex
 * guards the matrices, and the getters hand out copies.
 */
#include "krsim/engine/Results.h"

#include <algorithm>

namespace krsim::engine {

// Sets the row widths that AddRow relies on and drops all earlier results, so it belongs before
// the runs that write into the store.
void ResultStore::Reset(std::size_t p_nRows, std::size_t p_nPlaces, std::size_t p_nTransitions) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_nPlaces = p_nPlaces;
  m_nTransitions = p_nTransitions;
  m_aadSums.assign(p_nRows, std::vector<double>(p_nPlaces, 0.0));
  m_aadRateSums.assign(p_nRows, std::vector<double>(p_nTransitions, 0.0));
  m_anRowRuns.assign(p_nRows, 0);
  m_aadSingle.clear();
  m_aadSingleRates.clear();
  m_nRowsWritten = 0;
  m_nFinished = 0;
  m_nFirings = 0;
}

// Both pointers must give at least as many values as the widths set for places and transitions;
// nothing here can check that.
void ResultStore::AddRow(std::size_t p_nRow, const double* p_pdPlaces, const double* p_pdRates) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  // A row beyond the present size is dropped, for instance after Resize has shortened the store.
  if (p_nRow >= m_aadSums.size()) return;
  std::vector<double>& l_adRow = m_aadSums[p_nRow];
  for (std::size_t l_n = 0; l_n < m_nPlaces; ++l_n) l_adRow[l_n] += p_pdPlaces[l_n];
  std::vector<double>& l_adRates = m_aadRateSums[p_nRow];
  for (std::size_t l_n = 0; l_n < m_nTransitions; ++l_n) l_adRates[l_n] += p_pdRates[l_n];
  ++m_anRowRuns[p_nRow];
  // Runs advance at different speeds, so this holds the furthest row that some run has reached,
  // not the rows all of them have.
  m_nRowsWritten = std::max(m_nRowsWritten, p_nRow + 1);
}

// A kept run is stored even if it did not complete, but only completed runs raise the count. A
// later kept run replaces the earlier one.
void ResultStore::FinishRun(bool p_bCompleted, bool p_bKeep, Matrix p_aadPlaces, Matrix p_aadRates) {
  if (p_bKeep) {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    m_aadSingle = std::move(p_aadPlaces);
    m_aadSingleRates = std::move(p_aadRates);
  }
  if (p_bCompleted) m_nFinished.fetch_add(1);
}

Matrix ResultStore::Sums() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_aadSums;
}

Matrix ResultStore::RateSums() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_aadRateSums;
}

// Takes no lock: the callers already hold the mutex, and locking it a second time in the same
// thread is not allowed. A sum of 12 over 4 runs gives 3; a row without runs gives 0 instead of a
// division by zero.
Matrix ResultStore::Divided(const Matrix& p_aadSums, const std::vector<unsigned long>& p_anRuns) {
  Matrix l_aad = p_aadSums;
  for (std::size_t l_nRow = 0; l_nRow < l_aad.size(); ++l_nRow) {
    const unsigned long l_nRuns = l_nRow < p_anRuns.size() ? p_anRuns[l_nRow] : 0;
    for (double& l_d : l_aad[l_nRow]) l_d = l_nRuns ? l_d / static_cast<double>(l_nRuns) : 0.0;
  }
  return l_aad;
}

Matrix ResultStore::Averages() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return Divided(m_aadSums, m_anRowRuns);
}

Matrix ResultStore::RateAverages() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return Divided(m_aadRateSums, m_anRowRuns);
}

Matrix ResultStore::SinglePlaces() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_aadSingle;
}

Matrix ResultStore::SingleRates() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_aadSingleRates;
}

std::vector<unsigned long> ResultStore::RowRuns() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_anRowRuns;
}

std::size_t ResultStore::RowsWritten() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_nRowsWritten;
}

std::size_t ResultStore::Rows() const {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_aadSums.size();
}

// Puts in finished values as if one run had written them: with a run count of 1 the averages
// return them unchanged.
void ResultStore::ReplacePlaces(const Matrix& p_aad) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_aadSums = p_aad;
  m_nPlaces = p_aad.empty() ? m_nPlaces : p_aad[0].size();
  // The first row sets the width; other rows are cut or filled with zeros to fit, because AddRow
  // indexes them without a check. An empty matrix leaves the old width.
  for (auto& l_adRow : m_aadSums) l_adRow.resize(m_nPlaces, 0.0);
  m_anRowRuns.assign(m_aadSums.size(), 1);
  m_aadRateSums.resize(m_aadSums.size(), std::vector<double>(m_nTransitions, 0.0));
  m_nRowsWritten = m_aadSums.size();
}

void ResultStore::ReplaceRates(const Matrix& p_aad) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_aadRateSums = p_aad;
  m_nTransitions = p_aad.empty() ? m_nTransitions : p_aad[0].size();
  for (auto& l_adRow : m_aadRateSums) l_adRow.resize(m_nTransitions, 0.0);
  // Only the number of place rows is matched, their values stay. Thus places and rates can be
  // replaced in either order.
  m_aadSums.resize(m_aadRateSums.size(), std::vector<double>(m_nPlaces, 0.0));
  m_anRowRuns.assign(m_aadSums.size(), 1);
  m_nRowsWritten = m_aadSums.size();
}

void ResultStore::Resize(std::size_t p_nRows) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  m_aadSums.resize(p_nRows, std::vector<double>(m_nPlaces, 0.0));
  m_aadRateSums.resize(p_nRows, std::vector<double>(m_nTransitions, 0.0));
  m_anRowRuns.resize(p_nRows, 0);
  // Growing adds rows with no runs, which average to 0 and do not count as written; only shrinking
  // lowers this number.
  m_nRowsWritten = std::min(m_nRowsWritten, p_nRows);
}

RowWriter::RowWriter(const OutputGrid& p_cGrid, const CompiledModel& p_cModel, ResultStore& p_cStore,
                     bool p_bKeepSingle, std::atomic<double>* p_pdProgress)
    : m_cGrid(p_cGrid),
      m_cStore(p_cStore),
      m_bKeepSingle(p_bKeepSingle),
      m_pdProgress(p_pdProgress),
      m_nPlaces(p_cModel.PlaceCount()) {
  const std::size_t l_nT = p_cModel.TransitionCount();
  m_abCounted.resize(l_nT);
  for (std::size_t l_n = 0; l_n < l_nT; ++l_n) {
    const int l_nKind = p_cModel.m_acTransitions[l_n].m_nKind;
    // Marks the transitions of the delayed, scheduled and immediate kinds.
    m_abCounted[l_n] = l_nKind == kKindDelay || l_nKind == kKindScheduled || l_nKind == kKindImmediate;
  }
  m_anFirings.assign(l_nT, 0);
  m_adRates.assign(l_nT, 0.0);
}

// Makes the writer ready for another run. The kept matrices are allocated anew each time, as
// FinishRun gives them away.
void RowWriter::BeginRun() {
  std::fill(m_anFirings.begin(), m_anFirings.end(), 0);
  m_nNext = 0;
  m_dNextTime = m_cGrid.TimeOf(0);
  if (m_bKeepSingle) {
    m_aadSingle.assign(m_cGrid.Rows(), std::vector<double>(m_nPlaces, 0.0));
    m_aadSingleRates.assign(m_cGrid.Rows(), std::vector<double>(m_anFirings.size(), 0.0));
  }
  if (m_pdProgress) m_pdProgress->store(0.0, std::memory_order_relaxed);
}

// Firings per unit of time over the interval that ends at the row about to be written: 3 firings
// between 2.0 and 2.5 give 6. Call it before WriteRow, which clears the counts and moves on. The
// first row uses the start time as its span, so a start at 0 gives rate 0.
double RowWriter::CountedRate(std::size_t p_nT) const {
  const double l_dSpan = m_nNext == 0 ? m_cGrid.m_dStart : m_cGrid.TimeOf(m_nNext) - m_cGrid.TimeOf(m_nNext - 1);
  return l_dSpan > 0 ? static_cast<double>(m_anFirings[p_nT]) / l_dSpan : 0.0;
}

void RowWriter::WriteRow(const double* p_pdMarking) {
  // Takes the rates as they stand in m_adRates, so they must be up to date before the call.
  m_cStore.AddRow(m_nNext, p_pdMarking, m_adRates.data());
  if (m_bKeepSingle) {
    std::copy(p_pdMarking, p_pdMarking + m_nPlaces, m_aadSingle[m_nNext].begin());
    std::copy(m_adRates.begin(), m_adRates.end(), m_aadSingleRates[m_nNext].begin());
  }
  std::fill(m_anFirings.begin(), m_anFirings.end(), 0);
  ++m_nNext;
  // After the last row the next time is infinite, so it no longer limits a step when callers take
  // the minimum of several times.
  m_dNextTime = m_nNext < m_cGrid.Rows() ? m_cGrid.TimeOf(m_nNext) : std::numeric_limits<double>::infinity();
  if (m_pdProgress)
    m_pdProgress->store(static_cast<double>(m_nNext) / static_cast<double>(m_cGrid.Rows()), std::memory_order_relaxed);
}

void RowWriter::FinishRun(std::uint64_t p_nFirings, bool p_bCompleted) {
  m_cStore.AddFirings(p_nFirings);
  m_cStore.FinishRun(p_bCompleted, m_bKeepSingle, std::move(m_aadSingle), std::move(m_aadSingleRates));
  // A moved-from vector has no guaranteed content, so both are cleared explicitly.
  m_aadSingle.clear();
  m_aadSingleRates.clear();
}

}  // namespace krsim::engine
