// Root of the attribute family: a named value with a type code that sends itself framed and packs
// itself into flat buffers. The root itself is the text attribute.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>

namespace krsa {

class SteeringBase;
class PackedReader;
class Attribute;

// Attributes filed by name, walked in ascending order of character codes.
typedef std::map<wxString, Attribute*> AttributeMap;

// Type codes of the attribute classes (9 is unused).
enum ATTRIBUTE_TYPE {
  ATTRIBUTE_TEXT = 0,
  ATTRIBUTE_INT = 1,
  ATTRIBUTE_UINT = 2,
  ATTRIBUTE_LONG = 3,
  ATTRIBUTE_ULONG = 4,
  ATTRIBUTE_DOUBLE = 5,
  ATTRIBUTE_BOOL = 6,
  ATTRIBUTE_VECTOR_DOUBLE = 7,
  ATTRIBUTE_VECTOR_INT = 8,
  ATTRIBUTE_VECTOR_ULONG = 10,
  ATTRIBUTE_VECTOR_STRING = 11,
  ATTRIBUTE_VECTOR_ATTRIBUTE = 12,
  ATTRIBUTE_VECTOR_ULONG2ULONG = 13,
  ATTRIBUTE_STRUCT = 14,
  ATTRIBUTE_TRANSITION_CONNECTION = 15,
};

// Packed sizes add up in 64 bits and stop at the largest 32-bit size, so that an oversized record
// is refused by its sender instead of wrapping around.
inline unsigned int SaturatedPackedSize(unsigned long long p_nSize) {
  return p_nSize > UINT32_MAX ? UINT32_MAX : static_cast<unsigned int>(p_nSize);
}

// The text attribute, and the base of every other attribute (which keep the value text empty
// unless it is set, and neither send nor pack it).
class Attribute {
 public:
  Attribute(const wxString& p_sName, const wxString& p_sValue);

  // Copies this attribute's value text into p_pcTarget; every Clone() uses it.
  virtual void Clone(Attribute* p_pcTarget) const;
  // The text in p_nLength bytes: UTF-8, else one character per byte; cut at a zero byte.
  virtual wxString UnPackString(const char* p_pchBytes, const unsigned int& p_nLength) const;
  virtual ~Attribute();
  virtual wxString GetName() const;
  virtual wxString GetValueString() const;
  virtual void SetValueString(const wxString& p_sValue);
  // Send or receive the value framed; SUCCESS or the transport's failure code.
  virtual int SendValue(SteeringBase* p_pcBase);
  virtual int ReceiveValue(SteeringBase* p_pcBase);
  // Size of the packed form; PackValue writes exactly that many bytes and returns the count.
  virtual unsigned int GetPackungSize() const;
  virtual unsigned int PackValue(void* p_pBuffer) const;
  // Reads a packed form from a buffer that the caller vouches for and returns the bytes read
  // (0 when the form is broken). Buffers from a peer go through UnPack with their size instead.
  virtual unsigned int UnPackValue(const void* p_pBuffer);
  // A new attribute of the same class, name and value; the caller owns it.
  virtual Attribute* Clone() const;
  virtual int GetAttributeType() const;
  // Reads the packed form from p_cReader without reading past its end. False when the form is
  // broken or announces more than fits; the attribute may then be partly changed.
  virtual bool UnPack(PackedReader& p_cReader);

  Attribute(const Attribute&) = delete;
  Attribute& operator=(const Attribute&) = delete;

 protected:
  // For the other classes: an empty value text and their type code.
  Attribute(const wxString& p_sName, ATTRIBUTE_TYPE p_nType);
  // Packed form of one text: u32 byte length and the UTF-8 bytes.
  static unsigned int PackedTextSize(const wxString& p_sText);
  bool UnPackText(PackedReader& p_cReader, wxString& p_sText) const;

 private:
  wxString m_sValue;
  int m_nType;
  wxString m_sName;
};

}  // namespace krsa
