/*
 * Implements a list attribute whose elements are attributes themselves, held by pointer and
 * deleted by the list. It travels either straight over a SteeringBase, with an eight-byte count
 * first, or packed into a buffer, with a four-byte count. Both receiving paths check the count,
 * drop surplus elements, then overwrite the remaining ones in place and clone the prototype for
 * those still needed. The prototype is borrowed: the destructor leaves it alone, so its owner must
 * keep it alive as long as the list may grow.
 */
#include <krsa/ds/attributes/AttributeVectorAttribute.h>

#include <krsa/SteeringAPI/SteeringBase.h>
#include <krsa/ds/attributes/PackedBuffer.h>
#include <krsa/utilities>

namespace krsa {

namespace {
// Rough lower bound of the memory one element takes, for the limit on element counts.
constexpr unsigned long long ELEMENT_FOOTPRINT = 64;
// Rough memory of one received element (a struct of several attributes), for the receive quota:
// a few packed bytes may become an element of this size.
constexpr unsigned long long ELEMENT_MEMORY = 1024;
}  // namespace

AttributeVectorAttribute::AttributeVectorAttribute(const wxString& p_sName,
                                                   Attribute* p_pcPrototype)
    : Attribute(p_sName, ATTRIBUTE_VECTOR_ATTRIBUTE),
      m_pcElements(new std::vector<Attribute*>),
      m_pcPrototype(p_pcPrototype) {}

AttributeVectorAttribute::~AttributeVectorAttribute() { clear(); }

// Deletes from the back or appends clones until the count fits. With 3 elements, a count of 1
// deletes two and a count of 5 appends two clones.
bool AttributeVectorAttribute::Resize(unsigned long long p_nCount) {
  std::vector<Attribute*>& l_acElements = *m_pcElements;
  while (l_acElements.size() > p_nCount) {
    delete l_acElements.back();
    l_acElements.pop_back();
  }
  // Tested after the shrinking, so that clear() and smaller counts work without a prototype.
  // Growing without one leaves the list as it was.
  if (l_acElements.size() < p_nCount && m_pcPrototype == nullptr) return false;
  l_acElements.reserve(p_nCount);
  while (l_acElements.size() < p_nCount) l_acElements.push_back(m_pcPrototype->Clone());
  return true;
}

// Adds at most one element, so callers must go through the indexes in ascending order: with 2
// elements, index 2 becomes valid, but index 5 would still be out of range after the call.
bool AttributeVectorAttribute::HoldElement(unsigned long long p_nIndex) {
  if (p_nIndex < m_pcElements->size()) return true;
  if (m_pcPrototype == nullptr) return false;
  m_pcElements->push_back(m_pcPrototype->Clone());
  return true;
}

// Stops at the first failure, when the count and some elements may already have gone out.
int AttributeVectorAttribute::SendValue(SteeringBase* p_pcBase) {
  if (p_pcBase == nullptr) return FAILURE;
  unsigned long long l_nCount = m_pcElements->size();
  int l_nResult = p_pcBase->SendValue(&l_nCount, sizeof l_nCount);
  if (l_nResult != SUCCESS) return l_nResult;
  for (Attribute* l_pcElement : *m_pcElements) {
    l_nResult = l_pcElement->SendValue(p_pcBase);
    if (l_nResult != SUCCESS) return l_nResult;
  }
  return SUCCESS;
}

int AttributeVectorAttribute::ReceiveValue(SteeringBase* p_pcBase) {
  if (p_pcBase == nullptr) return FAILURE;
  unsigned long long l_nCount = 0;
  int l_nResult = p_pcBase->ReceiveValue(&l_nCount, sizeof l_nCount);
  if (l_nResult != SUCCESS) return l_nResult;
  // With a receive limit of 256 MiB and 64 bytes per element, at most 4194304 elements pass.
  if (!FitsReceiveLimit(l_nCount, ELEMENT_FOOTPRINT)) {
    LogOverLimit(wxT("a list of attributes"), l_nCount, ELEMENT_FOOTPRINT);
    return FAILURE;
  }
  if (m_pcElements->size() > l_nCount) Resize(l_nCount);
  // Elements are added as they arrive, so that memory follows what the peer really sends.
  for (unsigned long long l_nIndex = 0; l_nIndex < l_nCount; ++l_nIndex) {
    // The charge comes before the clone, so a spent quota stops the loop before more memory is
    // taken. Reused elements are charged too. A failure here or below leaves the list partly
    // overwritten.
    if (!ReceiveQuota::Charge(ELEMENT_MEMORY) || !HoldElement(l_nIndex)) return FAILURE;
    l_nResult = (*m_pcElements)[l_nIndex]->ReceiveValue(p_pcBase);
    if (l_nResult != SUCCESS) return l_nResult;
  }
  return SUCCESS;
}

unsigned int AttributeVectorAttribute::GetPackungSize() const {
  // Starts with the four count bytes. The sum is kept in 64 bits so that many elements cannot wrap
  // it before it is narrowed.
  unsigned long long l_nSize = 4;
  for (const Attribute* l_pcElement : *m_pcElements) l_nSize += l_pcElement->GetPackungSize();
  return SaturatedPackedSize(l_nSize);
}

// The buffer must hold at least GetPackungSize() bytes, since no size is passed in. Each element
// writes at the current position and returns its length, by which the writer then moves on.
unsigned int AttributeVectorAttribute::PackValue(void* p_pBuffer) const {
  PackedWriter l_cWriter(p_pBuffer);
  l_cWriter.WriteCount(static_cast<uint32_t>(m_pcElements->size()));
  for (const Attribute* l_pcElement : *m_pcElements)
    l_cWriter.Skip(l_pcElement->PackValue(l_cWriter.Here()));
  return static_cast<unsigned int>(l_cWriter.Written());
}

bool AttributeVectorAttribute::UnPack(PackedReader& p_cReader) {
  uint32_t l_nCount = 0;
  if (!p_cReader.ReadCount(l_nCount)) return false;
  if (!FitsReceiveLimit(l_nCount, ELEMENT_FOOTPRINT)) return false;
  // Every element takes at least one byte unless the prototype packs into nothing.
  if (m_pcPrototype != nullptr && m_pcPrototype->GetPackungSize() > 0 &&
      !p_cReader.CanHold(l_nCount, 1))
    return false;
  if (m_pcElements->size() > l_nCount) Resize(l_nCount);
  for (uint32_t l_nIndex = 0; l_nIndex < l_nCount; ++l_nIndex) {
    if (!ReceiveQuota::Charge(ELEMENT_MEMORY) || !HoldElement(l_nIndex)) return false;
    if (!(*m_pcElements)[l_nIndex]->UnPack(p_cReader)) return false;
  }
  return true;
}

Attribute* AttributeVectorAttribute::Clone() const {
  // The copy gets its own elements but shares the prototype pointer, so it too depends on the
  // prototype's owner when it grows.
  AttributeVectorAttribute* l_pcCopy = new AttributeVectorAttribute(GetName(), m_pcPrototype);
  for (const Attribute* l_pcElement : *m_pcElements) l_pcCopy->AddElement(l_pcElement->Clone());
  Attribute::Clone(l_pcCopy);
  return l_pcCopy;
}

std::vector<Attribute*>& AttributeVectorAttribute::GetElements() { return *m_pcElements; }

// The list takes ownership and deletes the element later. Null is dropped because the loops above
// dereference elements unchecked.
void AttributeVectorAttribute::AddElement(Attribute* p_pcElement) {
  if (p_pcElement != nullptr) m_pcElements->push_back(p_pcElement);
}

void AttributeVectorAttribute::clear() { Resize(0); }

void AttributeVectorAttribute::resize(const unsigned int& p_nCount) { Resize(p_nCount); }

unsigned long long AttributeVectorAttribute::size() const { return m_pcElements->size(); }

// Gives null past the end. The list still owns the result, which dies when the list shrinks below
// it.
Attribute* AttributeVectorAttribute::GetElement(const unsigned long long& p_nIndex) {
  return p_nIndex < m_pcElements->size() ? (*m_pcElements)[p_nIndex] : nullptr;
}

}  // namespace krsa
