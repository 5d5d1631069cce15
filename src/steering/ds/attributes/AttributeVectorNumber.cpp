/*
 * Defines the constructors and destructors of the number lists, and access by index for the list
 * of number pairs. Reading or writing a pair past the end does nothing; of the methods here,
 * AddElement and assign change the length.
 */
#include <krsa/ds/attributes/AttributeVectorNumber.h>

// Stops the build where unsigned long has four bytes, as on 64-bit Windows.
static_assert(sizeof(unsigned long) == 8, "positions travel as unsigned 64-bit numbers");

namespace krsa {

// The destructors are defined here so that each class has its run-time type identity in the
// library, which the program's type checks compare against.
AttributeVectorDouble::AttributeVectorDouble(const wxString& p_sName) : AttributePlainList(p_sName) {}
AttributeVectorDouble::~AttributeVectorDouble() = default;

AttributeVectorInt::AttributeVectorInt(const wxString& p_sName) : AttributePlainList(p_sName) {}
AttributeVectorInt::~AttributeVectorInt() = default;

AttributeVectorULong::AttributeVectorULong(const wxString& p_sName) : AttributePlainList(p_sName) {}
AttributeVectorULong::~AttributeVectorULong() = default;

AttributeVectorULong2ULong::AttributeVectorULong2ULong(const wxString& p_sName)
    : AttributeNumberList(p_sName) {}
AttributeVectorULong2ULong::~AttributeVectorULong2ULong() = default;

// Does not grow the list: with 2 pairs, index 2 is ignored.
void AttributeVectorULong2ULong::SetElementValue(const unsigned long long& p_nIndex,
                                                 const unsigned long long& p_nFirst,
                                                 const unsigned long long& p_nSecond) {
  if (p_nIndex >= m_aValues.size()) return;
  m_aValues[p_nIndex].m_nFirst = p_nFirst;
  m_aValues[p_nIndex].m_nSecond = p_nSecond;
}

void AttributeVectorULong2ULong::AddElement(const unsigned long long& p_nFirst,
                                            const unsigned long long& p_nSecond) {
  m_aValues.push_back(ULong2ULong{p_nFirst, p_nSecond});
}

// An index past the end leaves both outputs untouched, so callers should set them beforehand or
// check the index.
void AttributeVectorULong2ULong::GetElementValue(const unsigned long long& p_nIndex,
                                                 unsigned long long& p_nFirst,
                                                 unsigned long long& p_nSecond) {
  if (p_nIndex >= m_aValues.size()) return;
  p_nFirst = m_aValues[p_nIndex].m_nFirst;
  p_nSecond = m_aValues[p_nIndex].m_nSecond;
}

// Replaces the whole content instead of keeping a part as a resize would: a count of 3 on a list
// of 5 leaves three default pairs.
void AttributeVectorULong2ULong::assign(const unsigned int& p_nCount) {
  m_aValues.assign(p_nCount, ULong2ULong());
}

}  // namespace krsa
