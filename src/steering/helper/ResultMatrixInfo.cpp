/*
 * Keeps a position and a type for each row of a result matrix, as a row count and two parallel
 * integer lists, and transfers them as one packed block. SendValue packs count, positions and
 * types in that order behind a byte length, and ReceiveValue unpacks them in the same order. Both
 * lists must have as many entries as the count says, because the row accessors check an index
 * against the count alone.
 */
#include <krsa/helper/ResultMatrixInfo.h>

#include <vector>

#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/utilities>

namespace krsa {

namespace {

// A buffer for the packed table; false (and a log line) beyond the size limit or without memory.
bool MakeBuffer(std::vector<char>& p_acBuffer, unsigned long long p_nSize) {
  if (!FitsValueLimit(p_nSize, 1)) {
    LogOverLimit(wxT("a result-matrix row table"), p_nSize, 1);
    return false;
  }
  return ResizeOrLog(p_acBuffer, p_nSize);
}

}  // namespace

ResultMatrixInfo::ResultMatrixInfo(const unsigned int& p_nRowCount)
    : m_cRowCount(wxEmptyString, 0), m_cPositions(wxEmptyString), m_cTypes(wxEmptyString) {
  SetRowCount(p_nRowCount);
}

ResultMatrixInfo::~ResultMatrixInfo() = default;

// Sets all rows back to 0, even when the count stays the same, so it has to come before the
// SetRowInfo calls.
void ResultMatrixInfo::SetRowCount(const unsigned int& p_nRowCount) {
  m_cRowCount.SetValue(p_nRowCount);
  m_cPositions.assign(p_nRowCount, 0);
  m_cTypes.assign(p_nRowCount, 0);
}

void ResultMatrixInfo::SetRowInfo(const unsigned int& p_nRow, const unsigned int& p_nPosition,
                                  const RM_ROW_TYPE& p_eType) {
  if (p_nRow >= m_cRowCount.GetValue()) return;
  // Positions are stored as int and converted back in GetRowInfo: 3000000000 is held as
  // -1294967296 and reads as 3000000000 again.
  m_cPositions.GetValue()[p_nRow] = static_cast<int>(p_nPosition);
  m_cTypes.GetValue()[p_nRow] = static_cast<int>(p_eType);
}

void ResultMatrixInfo::GetRowInfo(const unsigned int& p_nRow, unsigned int& p_nPosition,
                                  RM_ROW_TYPE& p_eType) {
  // A row past the end leaves both outputs as the caller had them.
  if (p_nRow >= m_cRowCount.GetValue()) return;
  p_nPosition = static_cast<unsigned int>(m_cPositions.GetValue()[p_nRow]);
  p_eType = static_cast<RM_ROW_TYPE>(m_cTypes.GetValue()[p_nRow]);
}

int ResultMatrixInfo::SendValue(SteeringBase* p_pcCommunicator) {
  if (p_pcCommunicator == nullptr) return FAILURE;
  // The 4 is the packed row count. Its ull suffix makes the whole sum 64 bits wide, so that two
  // large lists cannot wrap it.
  const unsigned long long l_nSize = 4ull + m_cPositions.GetPackungSize() + m_cTypes.GetPackungSize();
  std::vector<char> l_acBuffer;
  if (!MakeBuffer(l_acBuffer, l_nSize)) return FAILURE;
  // Each PackValue returns the bytes it wrote, which gives the offset of the next part and, at the
  // end, the length to announce.
  unsigned long long l_nPacked = m_cRowCount.PackValue(l_acBuffer.data());
  l_nPacked += m_cPositions.PackValue(l_acBuffer.data() + l_nPacked);
  l_nPacked += m_cTypes.PackValue(l_acBuffer.data() + l_nPacked);
  // The length goes first so that the receiver can check it before it takes in the table.
  int l_nResult = p_pcCommunicator->SendValue(&l_nPacked, sizeof l_nPacked);
  if (l_nResult != SUCCESS) return l_nResult;
  return p_pcCommunicator->SendValue(l_acBuffer.data(), static_cast<unsigned int>(l_nPacked));
}

int ResultMatrixInfo::ReceiveValue(SteeringBase* p_pcCommunicator) {
  if (p_pcCommunicator == nullptr) return FAILURE;
  unsigned long long l_nSize = 0;
  int l_nResult = p_pcCommunicator->ReceiveValue(&l_nSize, sizeof l_nSize);
  if (l_nResult != SUCCESS) return l_nResult;
  std::vector<char> l_acBuffer;
  if (!FitsReceiveLimit(l_nSize, 1)) {
    LogOverLimit(wxT("a result-matrix row table"), l_nSize, 1);
    return FAILURE;
  }
  l_nResult = p_pcCommunicator->ReceiveGrowing(l_acBuffer, l_nSize);
  if (l_nResult != SUCCESS) return l_nResult;

  // The table is taken over only when it is whole and its two lists have one entry per row.
  AttributeUint l_cCount(wxEmptyString, 0);
  // Unpacked into temporaries, so that a failure leaves the present table untouched.
  AttributeVectorInt l_cPositions(wxEmptyString), l_cTypes(wxEmptyString);
  PackedReader l_cReader(l_acBuffer.data(), l_acBuffer.size());
  // The count must be read first, as the tests on the list sizes use it. A count of 3 with lists
  // of 3 and 2 entries is refused, and so are bytes left over after the second list.
  if (!l_cCount.UnPack(l_cReader) || !l_cPositions.UnPack(l_cReader) || !l_cTypes.UnPack(l_cReader) ||
      l_cReader.Remaining() != 0 || l_cPositions.GetValue().size() != l_cCount.GetValue() ||
      l_cTypes.GetValue().size() != l_cCount.GetValue()) {
    LOG(1, wxT("the result-matrix row table from the peer is malformed"));
    return FAILURE;
  }
  m_cRowCount.SetValue(l_cCount.GetValue());
  m_cPositions.SetValue(l_cPositions.GetValue());
  m_cTypes.SetValue(l_cTypes.GetValue());
  return SUCCESS;
}

}  // namespace krsa
