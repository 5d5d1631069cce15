// The six scalar attributes: one fixed-width number or flag each, framed and packed as its
// little-endian memory image (a flag as one byte, 0 or 1).
#pragma once
#include <cstring>
#include <type_traits>

#include <krsa/SteeringAPI/SteeringBase.h>
#include <krsa/ds/attributes/Attribute.h>
#include <krsa/ds/attributes/PackedBuffer.h>

namespace krsa {

// What the six scalar classes share; Derived is the concrete class that Clone() makes.
template <class Derived, typename T, ATTRIBUTE_TYPE Code>
class AttributeScalar : public Attribute {
  // A flag travels as one byte; reading a byte straight into a bool would be undefined for
  // values other than 0 and 1.
  using Wire = typename std::conditional<std::is_same<T, bool>::value, unsigned char, T>::type;

 public:
  AttributeScalar(const wxString& p_sName, const T& p_Value) : Attribute(p_sName, Code), m_Value(p_Value) {}

  using Attribute::Clone;

  // The value goes out through the sized transfer of p_pcBase, which must be non-null. The value
  // text set by SetValueString is not sent.
  int SendValue(SteeringBase* p_pcBase) override {
    if (p_pcBase == nullptr) return FAILURE;
    const Wire l_Wire = static_cast<Wire>(m_Value);
    return p_pcBase->SendValue(&l_Wire, sizeof l_Wire);
  }
  // Receives into a local first, so a null base or a failed transfer leaves the old value in
  // place.
  int ReceiveValue(SteeringBase* p_pcBase) override {
    if (p_pcBase == nullptr) return FAILURE;
    Wire l_Wire{};
    int l_nResult = p_pcBase->ReceiveValue(&l_Wire, sizeof l_Wire);
    if (l_nResult == SUCCESS) m_Value = FromWire(l_Wire);
    return l_nResult;
  }
  unsigned int GetPackungSize() const override { return sizeof(Wire); }
  unsigned int PackValue(void* p_pBuffer) const override {
    const Wire l_Wire = static_cast<Wire>(m_Value);
    // The buffer position may be unaligned, for example an int packed right after a one-byte flag
    // in a struct, so the bytes are copied instead of assigned through a typed pointer.
    std::memcpy(p_pBuffer, &l_Wire, sizeof l_Wire);
    return sizeof l_Wire;
  }
  // With too few bytes left, such as 3 for an int, it returns false, and both the value and the
  // reader's position stay as they were.
  bool UnPack(PackedReader& p_cReader) override {
    Wire l_Wire{};
    if (!p_cReader.Read(&l_Wire, sizeof l_Wire)) return false;
    m_Value = FromWire(l_Wire);
    return true;
  }
  Attribute* Clone() const override {
    // Derived must be constructible from a name and a T, and its constructor leaves the value text
    // empty, so the base overload below copies that text over.
    Derived* l_pcCopy = new Derived(GetName(), m_Value);
    Attribute::Clone(l_pcCopy);
    return l_pcCopy;
  }

  // Sending, packing and cloning read m_Value directly, so overriding this getter does not change
  // what they use.
  virtual T GetValue() const { return m_Value; }
  virtual void SetValue(const T& p_Value) { m_Value = p_Value; }

 private:
  // Any nonzero flag byte becomes true: a received 2 is stored as true and is packed again as 1.
  static T FromWire(Wire p_Wire) {
    if constexpr (std::is_same<T, bool>::value) return p_Wire != 0;
    else return p_Wire;
  }

  T m_Value;
};

class AttributeInt : public AttributeScalar<AttributeInt, int, ATTRIBUTE_INT> {
 public:
  AttributeInt(const wxString& p_sName, const int& p_nValue);
  ~AttributeInt() override;
};

class AttributeUint : public AttributeScalar<AttributeUint, unsigned int, ATTRIBUTE_UINT> {
 public:
  AttributeUint(const wxString& p_sName, const unsigned int& p_nValue);
  ~AttributeUint() override;
};

// Uses long long because long has only 4 bytes on some platforms, such as 64-bit Windows, and both
// ends must agree on the width.
class AttributeLong : public AttributeScalar<AttributeLong, long long, ATTRIBUTE_LONG> {
 public:
  AttributeLong(const wxString& p_sName, const long long& p_nValue);
  ~AttributeLong() override;
};

class AttributeUlong
    : public AttributeScalar<AttributeUlong, unsigned long long, ATTRIBUTE_ULONG> {
 public:
  AttributeUlong(const wxString& p_sName, const unsigned long long& p_nValue);
  ~AttributeUlong() override;
};

class AttributeDouble : public AttributeScalar<AttributeDouble, double, ATTRIBUTE_DOUBLE> {
 public:
  AttributeDouble(const wxString& p_sName, const double& p_nValue);
  ~AttributeDouble() override;
};

class AttributeBool : public AttributeScalar<AttributeBool, bool, ATTRIBUTE_BOOL> {
 public:
  AttributeBool(const wxString& p_sName, const bool& p_bValue);
  ~AttributeBool() override;
};

}  // namespace krsa
