// Lists of fixed-width numbers or index pairs: packed as a u32 count and the entries as they lie
// in memory, framed as the array transfer of the steering vector.
#pragma once
#include <type_traits>
#include <vector>

#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/Attribute.h>
#include <krsa/ds/attributes/PackedBuffer.h>

namespace krsa {

// One entry of an index-pair list, e.g. the first and last unfolded position of a coloured node.
struct ULong2ULong {
  unsigned long long m_nFirst = 0;
  unsigned long long m_nSecond = 0;
};
static_assert(sizeof(ULong2ULong) == 16, "an index pair travels as 16 bytes");

// What the number and pair lists share; Derived is the concrete class that Clone() makes.
template <class Derived, typename T, ATTRIBUTE_TYPE Code>
class AttributeNumberList : public Attribute {
  static_assert(std::is_trivially_copyable<T>::value, "entries travel as their memory image");

 public:
  explicit AttributeNumberList(const wxString& p_sName) : Attribute(p_sName, Code) {}

  using Attribute::Clone;

  // The steering object handed over is a steering vector; any other gives FAILURE.
  int SendValue(SteeringBase* p_pcBase) override {
    SteeringVector* l_pcVector = dynamic_cast<SteeringVector*>(p_pcBase);
    if (l_pcVector == nullptr) return FAILURE;
    return l_pcVector->SendArray(m_aValues.data(), m_aValues.size(), sizeof(T));
  }
  // The list is empty after a failure.
  int ReceiveValue(SteeringBase* p_pcBase) override {
    m_aValues.clear();
    SteeringVector* l_pcVector = dynamic_cast<SteeringVector*>(p_pcBase);
    if (l_pcVector == nullptr) return FAILURE;
    return l_pcVector->ReceiveArray(m_aValues);
  }
  unsigned int GetPackungSize() const override {
    return SaturatedPackedSize(4ull + sizeof(T) * m_aValues.size());
  }
  unsigned int PackValue(void* p_pBuffer) const override {
    PackedWriter l_cWriter(p_pBuffer);
    l_cWriter.WriteCount(static_cast<uint32_t>(m_aValues.size()));
    l_cWriter.Write(m_aValues.data(), sizeof(T) * m_aValues.size());
    return static_cast<unsigned int>(l_cWriter.Written());
  }
  bool UnPack(PackedReader& p_cReader) override {
    uint32_t l_nCount = 0;
    if (!p_cReader.ReadCount(l_nCount) || !p_cReader.CanHold(l_nCount, sizeof(T))) return false;
    m_aValues.resize(l_nCount);
    return p_cReader.Read(m_aValues.data(), sizeof(T) * l_nCount);
  }
  Attribute* Clone() const override {
    Derived* l_pcCopy = new Derived(GetName());
    l_pcCopy->SetValue(m_aValues);
    Attribute::Clone(l_pcCopy);
    return l_pcCopy;
  }

  virtual std::vector<T>& GetValue() { return m_aValues; }
  virtual void SetValue(const std::vector<T>& p_aValues) { m_aValues = p_aValues; }

 protected:
  std::vector<T> m_aValues;
};

// The plain number lists add filling with copies of one value.
template <class Derived, typename T, ATTRIBUTE_TYPE Code>
class AttributePlainList : public AttributeNumberList<Derived, T, Code> {
 public:
  using AttributeNumberList<Derived, T, Code>::AttributeNumberList;
  // Replaces the list with p_nCount copies of p_Value.
  virtual void assign(const unsigned int& p_nCount, const T& p_Value) {
    this->m_aValues.assign(p_nCount, p_Value);
  }
};

class AttributeVectorDouble
    : public AttributePlainList<AttributeVectorDouble, double, ATTRIBUTE_VECTOR_DOUBLE> {
 public:
  explicit AttributeVectorDouble(const wxString& p_sName);
  ~AttributeVectorDouble() override;
};

class AttributeVectorInt
    : public AttributePlainList<AttributeVectorInt, int, ATTRIBUTE_VECTOR_INT> {
 public:
  explicit AttributeVectorInt(const wxString& p_sName);
  ~AttributeVectorInt() override;
};

class AttributeVectorULong
    : public AttributePlainList<AttributeVectorULong, unsigned long, ATTRIBUTE_VECTOR_ULONG> {
 public:
  explicit AttributeVectorULong(const wxString& p_sName);
  ~AttributeVectorULong() override;
};

class AttributeVectorULong2ULong
    : public AttributeNumberList<AttributeVectorULong2ULong, ULong2ULong,
                                 ATTRIBUTE_VECTOR_ULONG2ULONG> {
 public:
  explicit AttributeVectorULong2ULong(const wxString& p_sName);
  ~AttributeVectorULong2ULong() override;

  // Entry access by 0-based index; an index at or past the end changes or reads nothing.
  virtual void SetElementValue(const unsigned long long& p_nIndex, const unsigned long long& p_nFirst,
                               const unsigned long long& p_nSecond);
  virtual void AddElement(const unsigned long long& p_nFirst, const unsigned long long& p_nSecond);
  virtual void GetElementValue(const unsigned long long& p_nIndex, unsigned long long& p_nFirst,
                               unsigned long long& p_nSecond);
  // Replaces the list with p_nCount pairs (0, 0).
  virtual void assign(const unsigned int& p_nCount);
};

}  // namespace krsa
