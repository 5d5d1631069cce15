// The row table of a result-matrix download: which place or transition, unfolded or coloured,
// each column of the matrix that the server sends stands for.
#pragma once
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeVectorNumber.h>

namespace krsa {

class SteeringBase;

// Kind of a result-matrix row. A node of an uncoloured net counts as unfolded.
enum RM_ROW_TYPE {
  RM_UNFOLDED_PLACE = 0,
  RM_COLORED_PLACE = 1,
  RM_UNFOLDED_TRANSITION = 2,
  RM_COLORED_TRANSITION = 3,
};

// One entry per row: the position of the row's node in the model's list of that kind, and the
// row's kind. Both lists always have as many entries as the row count says.
class ResultMatrixInfo {
 public:
  explicit ResultMatrixInfo(const unsigned int& p_nRowCount);
  virtual ~ResultMatrixInfo();

  // Sets the row count and clears every row to position 0 and kind 0.
  void SetRowCount(const unsigned int& p_nRowCount);
  unsigned int GetRowCount() const { return m_cRowCount.GetValue(); }
  // Rows at or beyond the row count are ignored (the out-arguments are left as they were).
  void SetRowInfo(const unsigned int& p_nRow, const unsigned int& p_nPosition, const RM_ROW_TYPE& p_eType);
  void GetRowInfo(const unsigned int& p_nRow, unsigned int& p_nPosition, RM_ROW_TYPE& p_eType);

  // The framed form: the byte length as a framed 8-byte value, then the packed table as one value.
  // FAILURE without a communicator; the transport's code otherwise.
  int SendValue(SteeringBase* p_pcCommunicator);
  // FAILURE, and the table unchanged, for a table that is too long, inconsistent or cut short.
  int ReceiveValue(SteeringBase* p_pcCommunicator);

 private:
  AttributeUint m_cRowCount;
  AttributeVectorInt m_cPositions;
  AttributeVectorInt m_cTypes;
};

}  // namespace krsa
