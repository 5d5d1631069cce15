// Helpers shared by the source files of the native reader: XML attribute values read with a
// neutral result (empty, 0) when absent or not a number, and walks over element children.
#pragma once
#include <charconv>
#include <climits>
#include <cwchar>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"

namespace kr_xml {

// The value of the attribute, or null when the element has none of that name. Names are
// compared in place: building a string for every look-up showed in the time of reading a net.
inline const wxString* FindAttribute(wxXmlNode* p_pcNode, const wxChar* p_pchName) {
  if (!p_pcNode) return nullptr;
  // Known while compiling for the names written out at the callers.
  const size_t l_nLength = std::char_traits<wchar_t>::length(p_pchName);
  for (wxXmlAttribute* l_pcAttr = p_pcNode->GetAttributes(); l_pcAttr; l_pcAttr = l_pcAttr->GetNext()) {
    const wxString& l_sName = l_pcAttr->GetName();
    if (l_sName.length() == l_nLength && wmemcmp(l_sName.wc_str(), p_pchName, l_nLength) == 0)
      return &l_pcAttr->GetValue();
  }
  return nullptr;
}

inline bool HasAttribute(wxXmlNode* p_pcNode, const wxChar* p_pchName) {
  return FindAttribute(p_pcNode, p_pchName) != nullptr;
}

inline wxString GetAttributeChar(wxXmlNode* p_pcNode, const wxChar* p_pchName) {
  const wxString* l_psValue = FindAttribute(p_pcNode, p_pchName);
  return l_psValue ? *l_psValue : wxString();
}

inline wxString GetAttributeChar(wxXmlNode* p_pcNode, const wxString& p_sName) {
  return GetAttributeChar(p_pcNode, p_sName.wc_str());
}

// Whether the element has the attribute with exactly that value.
inline bool IsAttribute(wxXmlNode* p_pcNode, const wxChar* p_pchName, const wxChar* p_pchValue) {
  const wxString* l_psValue = FindAttribute(p_pcNode, p_pchName);
  return l_psValue && *l_psValue == p_pchValue;
}

// The digits of a plain decimal number (a minus first, with p_bPoint one point among them) as
// bytes; false for anything else, or a number of more than p_nMost characters.
inline bool PlainDecimal(const wxString& p_sText, bool p_bPoint, char* p_pchOut, size_t p_nMost) {
  const size_t l_nLength = p_sText.length();
  if (l_nLength == 0 || l_nLength > p_nMost) return false;
  const wchar_t* l_pchText = p_sText.wc_str();
  bool l_bDigit = false;
  for (size_t i = 0; i < l_nLength; ++i) {
    const wchar_t l_chChar = l_pchText[i];
    if (l_chChar >= L'0' && l_chChar <= L'9') {
      l_bDigit = true;
    } else if (l_chChar == L'.' && p_bPoint) {
      p_bPoint = false;
    } else if (l_chChar != L'-' || i != 0) {
      return false;
    }
    p_pchOut[i] = static_cast<char>(l_chChar);
  }
  return l_bDigit;
}

// The toolkit's conversions of a whole text to a number, which nearly every number of a net
// file is given to as a plain decimal ("-12.5", "40"): those are converted here, with the same
// result; anything else (spaces, signs, exponents, more digits) goes the toolkit's way.
inline bool ToLongLong(const wxString& p_sText, long long* p_pnValue) {
  char l_aDigits[18];
  if (PlainDecimal(p_sText, false, l_aDigits, sizeof(l_aDigits))) {
    const std::from_chars_result l_cResult = std::from_chars(l_aDigits, l_aDigits + p_sText.length(), *p_pnValue);
    if (l_cResult.ec == std::errc() && l_cResult.ptr == l_aDigits + p_sText.length()) return true;
  }
  wxLongLong_t l_nValue = 0;
  if (!p_sText.ToLongLong(&l_nValue)) return false;
  *p_pnValue = l_nValue;
  return true;
}

inline bool ToCDouble(const wxString& p_sText, double* p_pnValue) {
  // At most 20 characters: no such number is too large or too small for a double.
  char l_aDigits[20];
  if (PlainDecimal(p_sText, true, l_aDigits, sizeof(l_aDigits))) {
    const std::from_chars_result l_cResult = std::from_chars(l_aDigits, l_aDigits + p_sText.length(), *p_pnValue);
    if (l_cResult.ec == std::errc() && l_cResult.ptr == l_aDigits + p_sText.length()) return true;
  }
  return p_sText.ToCDouble(p_pnValue);
}

// A signed decimal kept to its low 32 bits.
inline unsigned GetAttributeUInt(wxXmlNode* p_pcNode, const wxChar* p_pchName) {
  const wxString* l_psValue = FindAttribute(p_pcNode, p_pchName);
  long long l_nValue = 0;
  if (!l_psValue || !ToLongLong(*l_psValue, &l_nValue) || l_nValue < LONG_MIN || l_nValue > LONG_MAX) return 0;
  return static_cast<unsigned>(l_nValue);
}

inline unsigned GetAttributeUInt(wxXmlNode* p_pcNode, const wxString& p_sName) {
  return GetAttributeUInt(p_pcNode, p_sName.wc_str());
}

inline long long GetAttributeLong(wxXmlNode* p_pcNode, const wxChar* p_pchName) {
  const wxString* l_psValue = FindAttribute(p_pcNode, p_pchName);
  long long l_nValue = 0;
  if (!l_psValue || !ToLongLong(*l_psValue, &l_nValue)) return 0;
  return l_nValue;
}

inline long long GetAttributeLong(wxXmlNode* p_pcNode, const wxString& p_sName) {
  return GetAttributeLong(p_pcNode, p_sName.wc_str());
}

inline double GetAttributeDouble(wxXmlNode* p_pcNode, const wxChar* p_pchName) {
  const wxString* l_psValue = FindAttribute(p_pcNode, p_pchName);
  double l_nValue = 0;
  if (!l_psValue || !ToCDouble(*l_psValue, &l_nValue)) return 0;
  return l_nValue;
}

inline double GetAttributeDouble(wxXmlNode* p_pcNode, const wxString& p_sName) {
  return GetAttributeDouble(p_pcNode, p_sName.wc_str());
}

// The element children of an XML element, in document order.
template <class VISIT>
void ForEachElement(wxXmlNode* p_pcNode, VISIT p_fnVisit) {
  if (!p_pcNode) return;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetType() == wxXML_ELEMENT_NODE) p_fnVisit(l_pcChild);
}

// The first element child (of that name, when one is given).
inline wxXmlNode* FirstElement(wxXmlNode* p_pcNode, const wxString& p_sName = wxEmptyString) {
  if (!p_pcNode) return nullptr;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetType() == wxXML_ELEMENT_NODE &&
        (p_sName.IsEmpty() || l_pcChild->GetName() == p_sName))
      return l_pcChild;
  return nullptr;
}

inline wxXmlNode* NextElement(wxXmlNode* p_pcNode) {
  for (wxXmlNode* l_pcNext = p_pcNode ? p_pcNode->GetNext() : nullptr; l_pcNext;
       l_pcNext = l_pcNext->GetNext())
    if (l_pcNext->GetType() == wxXML_ELEMENT_NODE) return l_pcNext;
  return nullptr;
}

// For every child named p_sName (or p_sOther): a clone of the class's prototype with its
// graphics, added to the class and filled by the read function.
template <class CLASS, class READ>
void ReadClassElements(CLASS* p_pcClass, wxXmlNode* p_pcNode, const wxString& p_sName,
                       const wxString& p_sOther, READ p_fnRead) {
  ForEachElement(p_pcNode, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != p_sName && p_pcChild->GetName() != p_sOther) return;
    // Held until it is listed: memory running out while it is listed frees it.
    std::unique_ptr<std::remove_pointer_t<decltype(p_pcClass->GetPrototype()->Clone(true))>> l_pcElement(
        p_pcClass->GetPrototype()->Clone(true));
    p_pcClass->AddElement(l_pcElement.get());
    p_fnRead(l_pcElement.release(), p_pcChild);
  });
}

// The graphic into which the next "graphic" element of an element is read: its graphics in
// order, then copies of its first one; null for an element without graphics.
inline KR_Graphic* NextGraphic(KR_Data* p_pcData, KR_GraphicList::iterator* p_pit) {
  KR_GraphicList* l_plGraphics = p_pcData->GetGraphics();
  if (*p_pit != l_plGraphics->end()) return *(*p_pit)++;
  if (l_plGraphics->empty()) return nullptr;
  // Held until it is listed: memory running out while it is listed frees it.
  std::unique_ptr<KR_Graphic> l_pcCopy(l_plGraphics->front()->Clone(p_pcData));
  KR_Graphic* l_pcAdded = p_pcData->AddGraphic(l_pcCopy.get());
  if (l_pcAdded) l_pcCopy.release();
  *p_pit = l_plGraphics->end();
  return l_pcAdded;
}

// Sets a table cell to exactly the text. Setting a cell keeps the cell's own text wherever
// the new text holds the wildcard (meant for edits of several tables at once); read values
// must not be touched, so the cell is first made to hold the wildcard itself, which then
// stands for itself.
inline void SetCellLiteral(KR_DS_ColListAttribute* p_pcList, unsigned p_nRow, unsigned p_nCol,
                           const wxString& p_sText) {
  if (p_sText.Find(KR_WILDCARD) != wxNOT_FOUND && !KR_WILDCARD.IsEmpty()) {
    p_pcList->SetCell(p_nRow, p_nCol, KR_WILDCARD.Left(KR_WILDCARD.Length() - 1));
    p_pcList->SetCell(p_nRow, p_nCol, KR_WILDCARD + KR_WILDCARD.Last());
  }
  p_pcList->SetCell(p_nRow, p_nCol, p_sText);
}

}  // namespace kr_xml
