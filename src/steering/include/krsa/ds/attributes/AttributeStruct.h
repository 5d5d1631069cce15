// An attribute made of named fields, which travel and pack in ascending order of their names.
#pragma once
#include <memory>

#include <krsa/ds/attributes/Attribute.h>

namespace krsa {

// Owns its fields. The packed form is the fields' packed forms one after another, without names.
class AttributeStruct : public Attribute {
 public:
  explicit AttributeStruct(const wxString& p_sName);
  ~AttributeStruct() override;

  using Attribute::Clone;
  int SendValue(SteeringBase* p_pcBase) override;
  int ReceiveValue(SteeringBase* p_pcBase) override;
  unsigned int GetPackungSize() const override;
  unsigned int PackValue(void* p_pBuffer) const override;
  Attribute* Clone() const override;
  bool UnPack(PackedReader& p_cReader) override;

  // The field filed under p_sName, or null.
  virtual Attribute* GetField(const wxString& p_sName);
  // Files p_pcField under its name and takes it over; a field of the same name is destroyed.
  virtual void AddField(Attribute* p_pcField);
  virtual AttributeMap& GetAllFields();

 private:
  std::unique_ptr<AttributeMap> m_pcFields;
};

}  // namespace krsa
