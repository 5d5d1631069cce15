/*
 * Implements a list of texts that travels either through the string-vector calls of a
 * SteeringVector or packed into a buffer. The packed form is a four-byte count, then for each text
 * a four-byte length and its encoded bytes. GetPackungSize, PackValue and UnPack must agree on
 * this layout.
 */
#include <krsa/ds/attributes/AttributeVectorString.h>

#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/PackedBuffer.h>

namespace krsa {

AttributeVectorString::AttributeVectorString(const wxString& p_sName)
    : Attribute(p_sName, ATTRIBUTE_VECTOR_STRING) {}

AttributeVectorString::~AttributeVectorString() = default;

int AttributeVectorString::SendValue(SteeringBase* p_pcBase) {
  // The cast gives null both for a null pointer and for a communicator that is no SteeringVector,
  // so one test covers both.
  SteeringVector* l_pcVector = dynamic_cast<SteeringVector*>(p_pcBase);
  if (l_pcVector == nullptr) return FAILURE;
  return l_pcVector->SendVectorString(m_asValues);
}

int AttributeVectorString::ReceiveValue(SteeringBase* p_pcBase) {
  SteeringVector* l_pcVector = dynamic_cast<SteeringVector*>(p_pcBase);
  if (l_pcVector == nullptr) return FAILURE;
  return l_pcVector->ReceiveVectorString(m_asValues);
}

unsigned int AttributeVectorString::GetPackungSize() const {
  unsigned long long l_nSize = 4;
  for (const wxString& l_sText : m_asValues) l_nSize += PackedTextSize(l_sText);
  return SaturatedPackedSize(l_nSize);
}

// The texts "ab" and "" take 4 + (4 + 2) + (4 + 0) = 14 bytes. The buffer must have room for
// GetPackungSize() bytes.
unsigned int AttributeVectorString::PackValue(void* p_pBuffer) const {
  PackedWriter l_cWriter(p_pBuffer);
  l_cWriter.WriteCount(static_cast<uint32_t>(m_asValues.size()));
  for (const wxString& l_sText : m_asValues) {
    // The length written is that of the UTF-8 bytes, not of the characters: an "é" counts as two.
    const std::string l_sBytes = EncodeText(l_sText);
    l_cWriter.WriteCount(static_cast<uint32_t>(l_sBytes.size()));
    l_cWriter.Write(l_sBytes.data(), l_sBytes.size());
  }
  return static_cast<unsigned int>(l_cWriter.Written());
}

bool AttributeVectorString::UnPack(PackedReader& p_cReader) {
  uint32_t l_nCount = 0;
  // Every text takes at least its four length bytes.
  if (!p_cReader.ReadCount(l_nCount) || !p_cReader.CanHold(l_nCount, 4)) return false;
  // Each of them costs far more memory than its four bytes.
  if (!ReceiveQuota::Charge(sizeof(wxString) * l_nCount)) return false;
  // Resized only after the count has passed both checks. If a later text fails to unpack, the list
  // keeps its new length and is partly overwritten.
  m_asValues.resize(l_nCount);
  for (wxString& l_sText : m_asValues)
    if (!UnPackText(p_cReader, l_sText)) return false;
  return true;
}

Attribute* AttributeVectorString::Clone() const {
  AttributeVectorString* l_pcCopy = new AttributeVectorString(GetName());
  l_pcCopy->SetValue(m_asValues);
  Attribute::Clone(l_pcCopy);
  return l_pcCopy;
}

std::vector<wxString>& AttributeVectorString::GetValue() { return m_asValues; }

void AttributeVectorString::SetValue(const std::vector<wxString>& p_asValues) {
  m_asValues = p_asValues;
}

void AttributeVectorString::assign(const unsigned int& p_nCount, const wxString& p_sValue) {
  m_asValues.assign(p_nCount, p_sValue);
}

}  // namespace krsa
