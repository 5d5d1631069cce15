// A list of attributes that grows by cloning an element prototype.
#pragma once
#include <memory>
#include <vector>

#include <krsa/ds/attributes/Attribute.h>

namespace krsa {

// Owns its elements, never its prototype: whoever creates the vector keeps the prototype alive
// as long as the vector and its clones (which share it) exist. Without a prototype the vector
// cannot grow by itself; receiving or unpacking more elements than it holds then fails.
class AttributeVectorAttribute : public Attribute {
 public:
  AttributeVectorAttribute(const wxString& p_sName, Attribute* p_pcPrototype);
  ~AttributeVectorAttribute() override;

  using Attribute::Clone;
  int SendValue(SteeringBase* p_pcBase) override;
  int ReceiveValue(SteeringBase* p_pcBase) override;
  unsigned int GetPackungSize() const override;
  unsigned int PackValue(void* p_pBuffer) const override;
  Attribute* Clone() const override;
  bool UnPack(PackedReader& p_cReader) override;

  virtual std::vector<Attribute*>& GetElements();
  // Appends p_pcElement and takes it over.
  virtual void AddElement(Attribute* p_pcElement);
  virtual void clear();
  // Shrinks by destroying the last elements, or grows by appending clones of the prototype.
  virtual void resize(const unsigned int& p_nCount);
  virtual unsigned long long size() const;
  // The element at p_nIndex, or null when there is none.
  virtual Attribute* GetElement(const unsigned long long& p_nIndex);

  Attribute* GetPrototype() const { return m_pcPrototype; }

 private:
  // Makes the vector hold exactly p_nCount elements; false when it cannot grow.
  bool Resize(unsigned long long p_nCount);
  // Appends a clone of the prototype when p_nIndex is just past the end; false without one.
  bool HoldElement(unsigned long long p_nIndex);

  std::unique_ptr<std::vector<Attribute*>> m_pcElements;
  Attribute* m_pcPrototype;
};

}  // namespace krsa
