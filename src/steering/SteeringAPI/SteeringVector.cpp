/*
 * Keeps a set of typed attributes under text keys and moves them as one packed record; it also
 * sends and receives text lists, arrays and matrices. Values in a record are matched by position
 * in the map's order, not by key, so both ends need the same attributes. Senders check and
 * assemble their data before the first byte goes out. Receivers test announced sizes before
 * allocating for them and build the result aside before handing it over.
 */
#include <krsa/SteeringAPI/SteeringVector.h>

#include <cstdint>
#include <string>

#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeVectorString.h>
#include <krsa/ds/attributes/PackedBuffer.h>

namespace krsa {

namespace {

// The longest text a text list can carry: its length travels as a signed 16-bit number.
constexpr size_t MAX_LIST_TEXT = 32767;

// The cast finds the attribute only if it is of class A, so nothing is converted: an int written
// to a double attribute is refused. A missing key gives a null pointer, which the cast passes on,
// so both cases return false.
template <class A, typename T>
bool SetTyped(SteeringVector& p_cVector, const wxString& p_sKey, const T& p_Value) {
  A* l_pcAttribute = dynamic_cast<A*>(p_cVector.GetAttribute(p_sKey));
  if (l_pcAttribute == nullptr) return false;
  l_pcAttribute->SetValue(p_Value);
  return true;
}

// A missing key and an attribute of another class both yield T(), which is 0 or false for the
// types used here. The caller cannot tell that from a stored 0.
template <class A, typename T>
T GetTyped(SteeringVector& p_cVector, const wxString& p_sKey) {
  A* l_pcAttribute = dynamic_cast<A*>(p_cVector.GetAttribute(p_sKey));
  return l_pcAttribute == nullptr ? T() : l_pcAttribute->GetValue();
}

}  // namespace

SteeringVector::SteeringVector(wxSocketBase* p_pcSocket)
    : SteeringBase(p_pcSocket), m_pcAttributeList(new AttributeMap) {}

// The map owns its attributes through plain pointers, so they are deleted one by one before the
// map itself goes.
SteeringVector::~SteeringVector() {
  for (auto& l_cEntry : *m_pcAttributeList) delete l_cEntry.second;
}

bool SteeringVector::SetAttributeValue(const wxString& p_sKey, const unsigned int& p_nValue) {
  return SetTyped<AttributeUint>(*this, p_sKey, p_nValue);
}

unsigned int SteeringVector::GetAttributeValueUInt(const wxString& p_sKey) {
  return GetTyped<AttributeUint, unsigned int>(*this, p_sKey);
}

bool SteeringVector::SetAttributeValue(const wxString& p_sKey, const int& p_nValue) {
  return SetTyped<AttributeInt>(*this, p_sKey, p_nValue);
}

int SteeringVector::GetAttributeValueInt(const wxString& p_sKey) {
  return GetTyped<AttributeInt, int>(*this, p_sKey);
}

bool SteeringVector::SetAttributeValue(const wxString& p_sKey, const double& p_nValue) {
  return SetTyped<AttributeDouble>(*this, p_sKey, p_nValue);
}

double SteeringVector::GetAttributeValueDouble(const wxString& p_sKey) {
  return GetTyped<AttributeDouble, double>(*this, p_sKey);
}

// Unlike the typed setters, this one works on an attribute of whatever class, which takes the text
// through SetValueString. The result true says only that the key exists.
bool SteeringVector::SetAttributeValue(const wxString& p_sKey, const wxString& p_sValue) {
  Attribute* l_pcAttribute = GetAttribute(p_sKey);
  if (l_pcAttribute == nullptr) return false;
  l_pcAttribute->SetValueString(p_sValue);
  return true;
}

wxString SteeringVector::GetAttributeValueString(const wxString& p_sKey) {
  Attribute* l_pcAttribute = GetAttribute(p_sKey);
  return l_pcAttribute == nullptr ? wxString() : l_pcAttribute->GetValueString();
}

bool SteeringVector::SetAttributeValue(const wxString& p_sKey, const long long& p_nValue) {
  return SetTyped<AttributeLong>(*this, p_sKey, p_nValue);
}

long long SteeringVector::GetAttributeValueLong(const wxString& p_sKey) {
  return GetTyped<AttributeLong, long long>(*this, p_sKey);
}

bool SteeringVector::SetAttributeValue(const wxString& p_sKey, const unsigned long long& p_nValue) {
  return SetTyped<AttributeUlong>(*this, p_sKey, p_nValue);
}

unsigned long long SteeringVector::GetAttributeValueULong(const wxString& p_sKey) {
  return GetTyped<AttributeUlong, unsigned long long>(*this, p_sKey);
}

bool SteeringVector::SetAttributeValue(const wxString& p_sKey,
                                       const std::vector<wxString>& p_asValue) {
  return SetTyped<AttributeVectorString>(*this, p_sKey, p_asValue);
}

// Returns a pointer to the list inside the attribute, not a copy, or null if there is no such text
// list. Changes made through it change the attribute, and it dangles once that attribute is
// replaced or this object is destroyed.
std::vector<wxString>* SteeringVector::GetAttributeValueVectorString(const wxString& p_sKey) {
  AttributeVectorString* l_pcAttribute = dynamic_cast<AttributeVectorString*>(GetAttribute(p_sKey));
  return l_pcAttribute == nullptr ? nullptr : &l_pcAttribute->GetValue();
}

bool SteeringVector::SetAttributeValue(const wxString& p_sKey, const bool& p_bValue) {
  return SetTyped<AttributeBool>(*this, p_sKey, p_bValue);
}

bool SteeringVector::GetAttributeValueBool(const wxString& p_sKey) {
  return GetTyped<AttributeBool, bool>(*this, p_sKey);
}

// Takes ownership of the attribute and deletes the one it replaces under the same key. One pointer
// must not be stored under two keys, since the destructor would delete it twice. A null pointer is
// ignored and leaves the old entry in place.
void SteeringVector::AddAttribute(const wxString& p_sKey, Attribute* p_pcAttribute) {
  if (p_pcAttribute == nullptr) return;
  Attribute*& l_pcSlot = (*m_pcAttributeList)[p_sKey];
  // Adding the same pointer again must not delete the object that is about to be stored.
  if (l_pcSlot != p_pcAttribute) delete l_pcSlot;
  l_pcSlot = p_pcAttribute;
}

Attribute* SteeringVector::GetAttribute(const wxString& p_sKey) {
  // Looks up with find because operator[] would insert a null entry for an unknown key, and the
  // packing loops use each entry without a null test.
  auto l_it = m_pcAttributeList->find(p_sKey);
  return l_it == m_pcAttributeList->end() ? nullptr : l_it->second;
}

bool SteeringVector::PackAttributes(std::vector<char>& p_acBlock) {
  p_acBlock.clear();
  if (!m_pcAttributeList) return false;
  unsigned long long l_nTotal = 0;
  // The sum is the room reserved for the block. The writer is given just a start address, so an
  // attribute must never pack more than the size it announces here.
  for (const auto& l_cEntry : *m_pcAttributeList) l_nTotal += l_cEntry.second->GetPackungSize();
  if (l_nTotal > MAX_VALUE_SIZE) {
    LogOverLimit(wxT("a record"), l_nTotal, 1);
    return false;
  }
  if (!ResizeOrLog(p_acBlock, l_nTotal)) return false;
  PackedWriter l_cWriter(p_acBlock.data());
  for (const auto& l_cEntry : *m_pcAttributeList)
    l_cWriter.Skip(l_cEntry.second->PackValue(l_cWriter.Here()));
  // Cuts the block to the bytes really written, in case the attributes packed less than they
  // announced.
  p_acBlock.resize(l_cWriter.Written());
  return true;
}

bool SteeringVector::UnpackAttributes(const std::vector<char>& p_acBlock) {
  // A trial run on copies first: a block that does not fit this record exactly leaves every
  // attribute as it was.
  PackedReader l_cTrial(p_acBlock.data(), p_acBlock.size());
  bool l_bFits = true;
  for (const auto& l_cEntry : *m_pcAttributeList) {
    // Unpacking into a clone moves the trial reader on exactly as the real run will, while the
    // attribute itself keeps its value.
    std::unique_ptr<Attribute> l_pcCopy(l_cEntry.second->Clone());
    if (!l_pcCopy->UnPack(l_cTrial)) {
      l_bFits = false;
      break;
    }
  }
  // Left-over bytes count as a mismatch too: a block of 20 bytes read by attributes that take 16
  // is rejected.
  if (!l_bFits || l_cTrial.Remaining() != 0) {
    LOG(1, wxString::Format(wxT("a received record of %zu bytes does not match its attributes"),
                            p_acBlock.size()));
    return false;
  }
  // The trial has been counted against the thread's receive quota; the same again must not fail.
  ReceiveQuota::Pause l_cCounted;
  PackedReader l_cReader(p_acBlock.data(), p_acBlock.size());
  // Starts again at the front of the block and walks the map in the same order as the trial, so
  // each attribute gets the bytes its clone has accepted.
  for (auto& l_cEntry : *m_pcAttributeList) l_cEntry.second->UnPack(l_cReader);
  return true;
}

int SteeringVector::SendAttributes() {
  // The block is packed before anything is sent, so that a failure leaves the stream untouched.
  std::vector<char> l_acBlock;
  if (!PackAttributes(l_acBlock)) return FAILURE;
  return SendBlock(l_acBlock.data(), l_acBlock.size());
}

// A block that arrives whole but does not fit the attributes is already consumed from the stream;
// the attributes still hold their former values.
int SteeringVector::ReceiveAttributes() {
  std::vector<char> l_acBlock;
  int l_nResult = ReceiveBlock(l_acBlock, FAILURE);
  if (l_nResult != SUCCESS) return l_nResult;
  return UnpackAttributes(l_acBlock) ? SUCCESS : FAILURE;
}

// Copies by packing one record and unpacking it into the other, so both must hold matching
// attributes in the same order. If either half fails, this object is unchanged.
bool SteeringVector::CopyValuesFrom(SteeringVector& p_cFrom) {
  // What is copied was never received; it counts against no receive quota.
  ReceiveQuota::Pause l_cNotReceived;
  std::vector<char> l_acBlock;
  return p_cFrom.PackAttributes(l_acBlock) && UnpackAttributes(l_acBlock);
}

// Sends the total byte count, the number of texts, their lengths and then all texts joined without
// separators. For "ab", "" and "cde" that is 5, 3, the lengths 2, 0, 3 and the bytes "abcde".
// Lengths count encoded bytes, not characters.
int SteeringVector::SendVectorString(const std::vector<wxString>& p_asValues) {
  std::vector<int16_t> l_anLengths;
  std::string l_sBlock;
  if (!FitsValueLimit(p_asValues.size(), sizeof(int16_t))) {
    LogOverLimit(wxT("a text list"), p_asValues.size(), sizeof(int16_t));
    return FAILURE;
  }
  if (!ResizeOrLog(l_anLengths, p_asValues.size(), wxT("cannot resize the vector"))) return FAILURE;
  // All texts are encoded and measured before the first SendValue, so one that is too long fails
  // without leaving half a list in the stream.
  for (size_t l_nIndex = 0; l_nIndex < p_asValues.size(); ++l_nIndex) {
    const std::string l_sBytes = EncodeText(p_asValues[l_nIndex]);
    if (l_sBytes.size() > MAX_LIST_TEXT) {
      LOG(1, wxString::Format(wxT("a text of %zu bytes is too long for a text list"),
                              l_sBytes.size()));
      return FAILURE;
    }
    if (l_sBlock.size() + l_sBytes.size() > MAX_VALUE_SIZE) {
      LogOverLimit(wxT("a text list"), l_sBlock.size() + l_sBytes.size(), 1);
      return FAILURE;
    }
    l_anLengths[l_nIndex] = static_cast<int16_t>(l_sBytes.size());
    l_sBlock += l_sBytes;
  }
  const uint32_t l_nTotal = static_cast<uint32_t>(l_sBlock.size());
  int l_nResult = SendValue(&l_nTotal, sizeof l_nTotal);
  if (l_nResult != SUCCESS) return l_nResult;
  unsigned long long l_nCount = p_asValues.size();
  l_nResult = SendValue(&l_nCount, sizeof l_nCount);
  // An empty list has no lengths value, and ReceiveVectorString skips it under the same condition.
  // Changing one side alone would shift everything read afterwards.
  if (l_nResult == SUCCESS && l_nCount != 0)
    l_nResult = SendValue(l_anLengths.data(), static_cast<unsigned int>(2 * l_nCount));
  if (l_nResult != SUCCESS) return l_nResult;
  return SendValue(l_sBlock.data(), l_nTotal);
}

int SteeringVector::ReceiveVectorString(std::vector<wxString>& p_asValues) {
  uint32_t l_nTotal = 0;
  int l_nResult = ReceiveValue(&l_nTotal, sizeof l_nTotal);
  if (l_nResult != SUCCESS) return l_nResult;
  unsigned long long l_nCount = 0;
  if (ReceiveValue(&l_nCount, sizeof l_nCount) != SUCCESS) return FAILURE;
  // The count is weighed by the size of a wxString because even an empty text costs one object in
  // memory. A small byte total alone would therefore not bound what the list needs.
  if (!FitsReceiveLimit(l_nTotal, 1) || !FitsReceiveLimit(l_nCount, sizeof(wxString))) {
    LogOverLimit(wxT("a text list"), l_nCount, sizeof(wxString));
    return FAILURE;
  }
  std::vector<int16_t> l_anLengths;
  if (l_nCount != 0) {
    l_nResult = ReceiveGrowing(l_anLengths, l_nCount);
    if (l_nResult != SUCCESS) return l_nResult;
  }
  unsigned long long l_nSum = 0;
  for (int16_t l_nLength : l_anLengths) {
    // A negative length sets the sum to UINT64_MAX, which the next line keeps and no 32-bit total
    // can equal. Simply added, the lengths 7 and -2 would match a total of 5, and the first text
    // would be read past the end of the block.
    if (l_nLength < 0) l_nSum = UINT64_MAX;
    if (l_nSum != UINT64_MAX) l_nSum += l_nLength;
  }
  if (l_nSum != l_nTotal) {
    LOG(1, wxT("the lengths of a received text list do not add up to its texts"));
    return FAILURE;
  }
  std::vector<char> l_acBlock;
  l_nResult = ReceiveGrowing(l_acBlock, l_nTotal);
  if (l_nResult != SUCCESS) return l_nResult;
  // Decoded texts take four bytes per character.
  if (!ReceiveQuota::Charge(sizeof(wxString) * l_nCount + sizeof(wchar_t) * l_nTotal)) return FAILURE;
  std::vector<wxString> l_asValues;
  if (!ResizeOrLog(l_asValues, l_nCount)) return FAILURE;
  size_t l_nOffset = 0;
  for (size_t l_nIndex = 0; l_nIndex < l_asValues.size(); ++l_nIndex) {
    l_asValues[l_nIndex] = DecodeText(l_acBlock.data() + l_nOffset, l_anLengths[l_nIndex]);
    // The lengths are known to add up to the block's size, so the offset never passes its end.
    l_nOffset += l_anLengths[l_nIndex];
  }
  // Until this swap the caller's list is untouched, whichever step fails.
  p_asValues.swap(l_asValues);
  return SUCCESS;
}

// Sends the number of elements and then their raw bytes, p_nWidth being the size of one element.
// With a count of 0 nothing follows the count, so the reader must not wait for data. A negative
// width is refused before it could turn into a huge unsigned factor.
int SteeringVector::SendArray(const void* p_pData, const unsigned long long& p_nCount,
                              const int& p_nWidth) {
  if (p_nWidth < 0 || !FitsValueLimit(p_nCount, p_nWidth)) {
    LogOverLimit(wxT("a list"), p_nCount, p_nWidth < 0 ? 0 : p_nWidth);
    return FAILURE;
  }
  int l_nResult = SendValue(&p_nCount, sizeof p_nCount);
  if (l_nResult != SUCCESS || p_nCount == 0) return l_nResult;
  return SendValue(p_pData, static_cast<unsigned int>(p_nCount * p_nWidth));
}

// Sends the number of rows, the number of columns and then the values row by row in one block. The
// first row sets the width: a shorter row is an error, a longer one is cut, so {{1,2},{3,4,5}}
// travels as 2, 2 and 1, 2, 3, 4.
int SteeringVector::SendVector2D(const DoubleMatrix& p_aaValues) {
  const unsigned long long l_nRows = p_aaValues.size();
  const unsigned long long l_nColumns = l_nRows == 0 ? 0 : p_aaValues[0].size();
  // Tests the byte size before the product is used to allocate the block and is narrowed for
  // SendValue.
  if (!FitsValueLimit(l_nRows, sizeof(double) * l_nColumns)) {
    LogOverLimit(wxT("a matrix"), l_nRows * l_nColumns, sizeof(double));
    return FAILURE;
  }
  std::vector<double> l_anBlock;
  if (!ResizeOrLog(l_anBlock, l_nRows * l_nColumns)) return FAILURE;
  double* l_pnAt = l_anBlock.data();
  for (const std::vector<double>& l_anRow : p_aaValues) {
    if (l_anRow.size() < l_nColumns) {
      LOG(1, wxT("a matrix with rows shorter than its first one cannot be sent"));
      return FAILURE;
    }
    l_pnAt = std::copy(l_anRow.begin(), l_anRow.begin() + l_nColumns, l_pnAt);
  }
  int l_nResult = SendValue(&l_nRows, sizeof l_nRows);
  if (l_nResult == SUCCESS) l_nResult = SendValue(&l_nColumns, sizeof l_nColumns);
  if (l_nResult != SUCCESS) return l_nResult;
  return SendValue(l_anBlock.data(), static_cast<unsigned int>(sizeof(double) * l_anBlock.size()));
}

// Builds a matrix of the chosen columns in the order given, then sends it like a full one. Columns
// {2,0} of the row {5,6,7} give {7,5}, and an index may be repeated. A column missing from just
// one row fails the call before anything is sent.
int SteeringVector::SendSubVector2D(const DoubleMatrix& p_aaValues,
                                    const std::vector<long long>& p_anColumns) {
  DoubleMatrix l_aaChosen;
  if (!ResizeOrLog(l_aaChosen, p_aaValues.size())) return FAILURE;
  for (size_t l_nRow = 0; l_nRow < p_aaValues.size(); ++l_nRow) {
    const std::vector<double>& l_anRow = p_aaValues[l_nRow];
    std::vector<double>& l_anChosen = l_aaChosen[l_nRow];
    if (!ResizeOrLog(l_anChosen, p_anColumns.size())) return FAILURE;
    for (size_t l_nIndex = 0; l_nIndex < p_anColumns.size(); ++l_nIndex) {
      const long long l_nColumn = p_anColumns[l_nIndex];
      if (l_nColumn < 0 || static_cast<unsigned long long>(l_nColumn) >= l_anRow.size()) {
        LOG(1, wxString::Format(wxT("column %lld is not in row %zu of the matrix"), l_nColumn,
                                l_nRow));
        return FAILURE;
      }
      l_anChosen[l_nIndex] = l_anRow[l_nColumn];
    }
  }
  return SendVector2D(l_aaChosen);
}

int SteeringVector::ReceiveVector2D(DoubleMatrix& p_aaValues) {
  // The result is emptied at once, so after a failure the caller holds an empty matrix and not the
  // former one.
  p_aaValues.clear();
  unsigned long long l_nRows = 0, l_nColumns = 0;
  int l_nResult = ReceiveValue(&l_nRows, sizeof l_nRows);
  if (l_nResult == SUCCESS) l_nResult = ReceiveValue(&l_nColumns, sizeof l_nColumns);
  if (l_nResult != SUCCESS) return l_nResult;
  // Without rows the column count has no meaning and is dropped. Otherwise it is tested alone
  // first, because a count of 2^61 times 8 bytes would wrap to 0 and let the next test pass.
  if (l_nRows == 0) l_nColumns = 0;
  // Empty rows still cost memory, hence the second check.
  if (!FitsReceiveLimit(l_nColumns, 1) || !FitsReceiveLimit(l_nRows, sizeof(double) * l_nColumns) ||
      !FitsReceiveLimit(l_nRows, sizeof(std::vector<double>))) {
    LogOverLimit(wxT("a matrix"), l_nRows, sizeof(double) * l_nColumns);
    return FAILURE;
  }
  std::vector<double> l_anBlock;
  l_nResult = ReceiveGrowing(l_anBlock, l_nRows * l_nColumns);
  if (l_nResult != SUCCESS) return l_nResult;
  // The rows are a second copy of the values beside the received block, so their memory and one
  // vector object per row are charged before they are allocated.
  if (!ReceiveQuota::Charge(l_nRows * (sizeof(std::vector<double>) + sizeof(double) * l_nColumns))) return FAILURE;
  DoubleMatrix l_aaValues;
  if (!ResizeOrLog(l_aaValues, l_nRows, wxT("Cannot resize vector."))) return FAILURE;
  for (unsigned long long l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    // Rows lie one after another in the block: with 3 columns, row 2 starts at value 6.
    const double* l_pnRow = l_anBlock.data() + l_nRow * l_nColumns;
    // Each assign allocates its own row, so memory can still run out here after the outer vector
    // was resized.
    try {
      l_aaValues[l_nRow].assign(l_pnRow, l_pnRow + l_nColumns);
    } catch (const std::bad_alloc&) {
      LOG(1, wxT("Cannot resize vector."));
      return FAILURE;
    }
  }
  p_aaValues.swap(l_aaValues);
  return SUCCESS;
}

}  // namespace krsa
