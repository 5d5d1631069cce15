/*
 * Implements the text attribute, which is also the base of the other attribute classes. A value
 * travels either directly through a SteeringBase or as part of a packed buffer, where a text is a
 * count followed by its encoded bytes. GetPackungSize, PackValue and UnPack must agree on that
 * layout.
 */
#include <krsa/ds/attributes/Attribute.h>

#include <krsa/SteeringAPI/SteeringBase.h>
#include <krsa/ds/attributes/PackedBuffer.h>

namespace krsa {

Attribute::Attribute(const wxString& p_sName, const wxString& p_sValue)
    : m_sValue(p_sValue), m_nType(ATTRIBUTE_TEXT), m_sName(p_sName) {}

Attribute::Attribute(const wxString& p_sName, ATTRIBUTE_TYPE p_nType)
    : m_nType(p_nType), m_sName(p_sName) {}

Attribute::~Attribute() = default;

// Copies the text value alone; name and type stay those of the target. Derived classes use it to
// finish their own copies.
void Attribute::Clone(Attribute* p_pcTarget) const { p_pcTarget->SetValueString(m_sValue); }

wxString Attribute::UnPackString(const char* p_pchBytes, const unsigned int& p_nLength) const {
  return DecodeText(p_pchBytes, p_nLength);
}

wxString Attribute::GetName() const { return m_sName; }

wxString Attribute::GetValueString() const { return m_sValue; }

void Attribute::SetValueString(const wxString& p_sValue) { m_sValue = p_sValue; }

int Attribute::SendValue(SteeringBase* p_pcBase) {
  if (p_pcBase == nullptr) return FAILURE;
  return p_pcBase->SendString(m_sValue);
}

int Attribute::ReceiveValue(SteeringBase* p_pcBase) {
  if (p_pcBase == nullptr) return FAILURE;
  return p_pcBase->ReceiveString(m_sValue);
}

unsigned int Attribute::PackedTextSize(const wxString& p_sText) {
  // The sum is formed in 64 bits so that it cannot wrap before it is narrowed. A text encoded in 5
  // bytes needs 9.
  return SaturatedPackedSize(4ull + EncodeText(p_sText).size());
}

// The target text is assigned only at the end, so it is unchanged after any failure.
bool Attribute::UnPackText(PackedReader& p_cReader, wxString& p_sText) const {
  uint32_t l_nLength = 0;
  if (!p_cReader.ReadCount(l_nLength)) return false;
  const char* l_pchBytes = p_cReader.Take(l_nLength);
  if (l_pchBytes == nullptr) return false;
  // A decoded text takes four bytes per character.
  if (!ReceiveQuota::Charge(sizeof(wchar_t) * l_nLength)) return false;
  p_sText = UnPackString(l_pchBytes, l_nLength);
  return true;
}

unsigned int Attribute::GetPackungSize() const { return PackedTextSize(m_sValue); }

// The writer gets no buffer length, so the caller must provide at least GetPackungSize() bytes.
unsigned int Attribute::PackValue(void* p_pBuffer) const {
  const std::string l_sBytes = EncodeText(m_sValue);
  PackedWriter l_cWriter(p_pBuffer);
  l_cWriter.WriteCount(static_cast<uint32_t>(l_sBytes.size()));
  l_cWriter.Write(l_sBytes.data(), l_sBytes.size());
  return static_cast<unsigned int>(l_cWriter.Written());
}

bool Attribute::UnPack(PackedReader& p_cReader) { return UnPackText(p_cReader, m_sValue); }

// Zero can mean failure because even an empty text takes up its count. The caller must ensure that
// a complete value lies at the pointer.
unsigned int Attribute::UnPackValue(const void* p_pBuffer) {
  PackedReader l_cReader(p_pBuffer, SIZE_MAX);
  if (!UnPack(l_cReader)) return 0;
  return static_cast<unsigned int>(l_cReader.Consumed());
}

Attribute* Attribute::Clone() const { return new Attribute(m_sName, m_sValue); }

int Attribute::GetAttributeType() const { return m_nType; }

}  // namespace krsa
