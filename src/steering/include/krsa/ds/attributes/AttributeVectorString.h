// A list of texts: packed as a u32 count and each text as u32 byte length and UTF-8 bytes,
// framed as the text-list transfer of the steering vector.
#pragma once
#include <vector>

#include <krsa/ds/attributes/Attribute.h>

namespace krsa {

class AttributeVectorString : public Attribute {
 public:
  explicit AttributeVectorString(const wxString& p_sName);
  ~AttributeVectorString() override;

  using Attribute::Clone;
  int SendValue(SteeringBase* p_pcBase) override;
  int ReceiveValue(SteeringBase* p_pcBase) override;
  unsigned int GetPackungSize() const override;
  unsigned int PackValue(void* p_pBuffer) const override;
  Attribute* Clone() const override;
  bool UnPack(PackedReader& p_cReader) override;

  virtual std::vector<wxString>& GetValue();
  virtual void SetValue(const std::vector<wxString>& p_asValues);
  // Replaces the list with p_nCount copies of p_sValue.
  virtual void assign(const unsigned int& p_nCount, const wxString& p_sValue);

 private:
  std::vector<wxString> m_asValues;
};

}  // namespace krsa
