// A record of named attributes bound to a socket, with the bulk transfers of the protocol.
#pragma once
#include <memory>
#include <new>
#include <vector>

#include <krsa/SteeringAPI/SteeringBase.h>
#include <krsa/ds/attributes/Attribute.h>
#include <krsa/utilities>

namespace krsa {

// Rows of doubles, as the result and rate matrices travel.
typedef std::vector<std::vector<double>> DoubleMatrix;

// Base of every steering record and of the client. Attributes are filed by key and always walked
// in ascending order of character codes; the packed block of a record carries neither keys nor
// types, so both ends must hold records with the same keys and classes.
class SteeringVector : public SteeringBase {
 public:
  explicit SteeringVector(wxSocketBase* p_pcSocket);
  ~SteeringVector() override;

  // Typed access by key. A missing key or an attribute of another class: the setter returns
  // false and changes nothing, the getter returns 0, false, the empty text or null.
  virtual bool SetAttributeValue(const wxString& p_sKey, const unsigned int& p_nValue);
  virtual unsigned int GetAttributeValueUInt(const wxString& p_sKey);
  virtual bool SetAttributeValue(const wxString& p_sKey, const int& p_nValue);
  virtual int GetAttributeValueInt(const wxString& p_sKey);
  virtual bool SetAttributeValue(const wxString& p_sKey, const double& p_nValue);
  virtual double GetAttributeValueDouble(const wxString& p_sKey);
  // The value text of whatever attribute lies under the key.
  virtual bool SetAttributeValue(const wxString& p_sKey, const wxString& p_sValue);
  virtual wxString GetAttributeValueString(const wxString& p_sKey);
  virtual bool SetAttributeValue(const wxString& p_sKey, const long long& p_nValue);
  virtual long long GetAttributeValueLong(const wxString& p_sKey);
  virtual bool SetAttributeValue(const wxString& p_sKey, const unsigned long long& p_nValue);
  virtual unsigned long long GetAttributeValueULong(const wxString& p_sKey);
  virtual bool SetAttributeValue(const wxString& p_sKey, const std::vector<wxString>& p_asValue);
  // The text-list attribute's own list (not a copy), or null.
  virtual std::vector<wxString>* GetAttributeValueVectorString(const wxString& p_sKey);
  virtual bool SetAttributeValue(const wxString& p_sKey, const bool& p_bValue);
  // Files the attribute under the key and takes it over; one already filed there is destroyed.
  virtual void AddAttribute(const wxString& p_sKey, Attribute* p_pcAttribute);
  // The attribute under the key, or null; never changes the list.
  virtual Attribute* GetAttribute(const wxString& p_sKey);
  // The whole record as a framed 8-byte total and one framed block of packed attributes.
  virtual int SendAttributes();
  // Unpacks a received block into this record's own attributes. A block that does not match
  // them exactly changes nothing and gives FAILURE.
  virtual int ReceiveAttributes();
  // Takes over the values of p_cFrom, a record made with the same keys and classes (the same
  // constructor), without a socket: false, and nothing changed, when they do not match.
  bool CopyValuesFrom(SteeringVector& p_cFrom);

  bool GetAttributeValueBool(const wxString& p_sKey);
  // Literal texts would otherwise pick the flag setter.
  bool SetAttributeValue(const wxString& p_sKey, const char* p_pchValue) {
    return SetAttributeValue(p_sKey, wxString(p_pchValue));
  }
  bool SetAttributeValue(const wxString& p_sKey, const wchar_t* p_pchValue) {
    return SetAttributeValue(p_sKey, wxString(p_pchValue));
  }

  // Text list: framed u32 total of the byte lengths, framed u64 count, the i16 lengths (only for
  // a non-empty list) and the texts' bytes as one block. Texts may have at most 32767 bytes.
  int SendVectorString(const std::vector<wxString>& p_asValues);
  // Replaces p_asValues only when the whole list arrived and its lengths add up.
  int ReceiveVectorString(std::vector<wxString>& p_asValues);
  // Array: framed u64 count and, unless it is 0, the count x width bytes as one value.
  int SendArray(const void* p_pData, const unsigned long long& p_nCount, const int& p_nWidth);
  // The mirror of SendArray for entries of type T; p_aValues is empty after a failure.
  template <typename T>
  int ReceiveArray(std::vector<T>& p_aValues);
  // Matrix: framed u64 rows R, u64 columns C (the first row's length) and R x C doubles as one
  // block. Rows shorter than the first are refused; longer ones send their first C values.
  int SendVector2D(const DoubleMatrix& p_aaValues);
  // p_aaValues is empty unless the whole matrix arrived.
  int ReceiveVector2D(DoubleMatrix& p_aaValues);
  // Sends the chosen columns of every row as a matrix; an index outside a row is refused.
  int SendSubVector2D(const DoubleMatrix& p_aaValues, const std::vector<long long>& p_anColumns);

 protected:
  std::unique_ptr<AttributeMap> m_pcAttributeList;

 private:
  // The packed block of every attribute in key order; false (logged) when it cannot be made.
  bool PackAttributes(std::vector<char>& p_acBlock);
  // Unpacks a block into the record's own attributes only when it matches them exactly.
  bool UnpackAttributes(const std::vector<char>& p_acBlock);
};

// Resizes p_aValues to p_nCount entries; logs p_sMessage and returns false when memory runs out.
template <class V>
bool ResizeOrLog(V& p_aValues, size_t p_nCount,
                 const wxString& p_sMessage = wxT("cannot allocate memory")) {
  try {
    p_aValues.resize(p_nCount);
    return true;
  } catch (const std::bad_alloc&) {
    LOG(1, p_sMessage);
    return false;
  }
}

template <typename T>
int SteeringVector::ReceiveArray(std::vector<T>& p_aValues) {
  p_aValues.clear();
  unsigned long long l_nCount = 0;
  if (ReceiveValue(&l_nCount, sizeof l_nCount) != SUCCESS) return FAILURE;
  if (l_nCount == 0) return SUCCESS;
  if (!FitsReceiveLimit(l_nCount, sizeof(T))) {
    LogOverLimit(wxT("a list"), l_nCount, sizeof(T));
    return FAILURE;
  }
  return ReceiveGrowing(p_aValues, l_nCount);
}

}  // namespace krsa
