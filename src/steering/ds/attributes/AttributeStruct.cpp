/*
 * Groups named attributes into one and applies each operation to the fields in map order. No field
 * names are transferred, so both sides need the same fields with the same types.
 */
#include <krsa/ds/attributes/AttributeStruct.h>

#include <krsa/SteeringAPI/SteeringBase.h>
#include <krsa/ds/attributes/PackedBuffer.h>

namespace krsa {

AttributeStruct::AttributeStruct(const wxString& p_sName)
    : Attribute(p_sName, ATTRIBUTE_STRUCT), m_pcFields(new AttributeMap) {}

// The struct owns its fields, so pointers obtained from GetField end with it.
AttributeStruct::~AttributeStruct() {
  for (auto& l_cEntry : *m_pcFields) delete l_cEntry.second;
}

int AttributeStruct::SendValue(SteeringBase* p_pcBase) {
  for (auto& l_cEntry : *m_pcFields) {
    int l_nResult = l_cEntry.second->SendValue(p_pcBase);
    if (l_nResult != SUCCESS) return l_nResult;
  }
  return SUCCESS;
}

// Stops at the first failure; fields already received keep their new values.
int AttributeStruct::ReceiveValue(SteeringBase* p_pcBase) {
  for (auto& l_cEntry : *m_pcFields) {
    int l_nResult = l_cEntry.second->ReceiveValue(p_pcBase);
    if (l_nResult != SUCCESS) return l_nResult;
  }
  return SUCCESS;
}

unsigned int AttributeStruct::GetPackungSize() const {
  unsigned long long l_nSize = 0;
  for (const auto& l_cEntry : *m_pcFields) l_nSize += l_cEntry.second->GetPackungSize();
  return SaturatedPackedSize(l_nSize);
}

unsigned int AttributeStruct::PackValue(void* p_pBuffer) const {
  PackedWriter l_cWriter(p_pBuffer);
  // Each field writes at the current position and reports its byte count, by which the writer then
  // advances.
  for (const auto& l_cEntry : *m_pcFields) l_cWriter.Skip(l_cEntry.second->PackValue(l_cWriter.Here()));
  return static_cast<unsigned int>(l_cWriter.Written());
}

bool AttributeStruct::UnPack(PackedReader& p_cReader) {
  for (auto& l_cEntry : *m_pcFields)
    if (!l_cEntry.second->UnPack(p_cReader)) return false;
  return true;
}

// Makes a deep copy, since two structs sharing a field would both delete it. The caller owns the
// result.
Attribute* AttributeStruct::Clone() const {
  AttributeStruct* l_pcCopy = new AttributeStruct(GetName());
  for (const auto& l_cEntry : *m_pcFields) l_pcCopy->AddField(l_cEntry.second->Clone());
  Attribute::Clone(l_pcCopy);
  return l_pcCopy;
}

Attribute* AttributeStruct::GetField(const wxString& p_sName) {
  auto l_it = m_pcFields->find(p_sName);
  return l_it == m_pcFields->end() ? nullptr : l_it->second;
}

// Takes ownership. A field with the same name is deleted and replaced, while adding the same
// pointer again changes nothing. For a new name the slot starts as null, which delete ignores.
void AttributeStruct::AddField(Attribute* p_pcField) {
  if (p_pcField == nullptr) return;
  Attribute*& l_pcSlot = (*m_pcFields)[p_pcField->GetName()];
  if (l_pcSlot != p_pcField) delete l_pcSlot;
  l_pcSlot = p_pcField;
}

AttributeMap& AttributeStruct::GetAllFields() { return *m_pcFields; }

}  // namespace krsa
