/*
 * Assembles the scanner's tokens into the parts of a node-set text, holding no state of its own
 * beyond the scanner pointer and the error text. The calls must follow the order of the text:
 * header, kind of node, then a number followed by its entries for each set, then a number followed
 * by its name line. Each call continues where the previous one stopped, except the header call,
 * which rewinds the scanner.
 */
#include "kr_core/vector/KR_VectorParser.h"

#include "kr_core/vector/KR_VectorScanner.h"

wxString KR_VectorParser::GetVectorSetInformation() { return m_pcScanner->GetStringUntilFirst('='); }

int KR_VectorParser::ReadVectorTypeInformation() {
  int l_nKind = KR_VECTOR_NEITHER;
  for (int l_nToken = m_pcScanner->GetNextToken(); l_nToken != KR_VECTOR_END;
       l_nToken = m_pcScanner->GetNextToken()) {
    // Words are compared whole and case-sensitively, so "transitions" or "Place" is passed over
    // and the search goes on.
    if (l_nToken != KR_VECTOR_TEXT) continue;
    const wxString l_sWord = m_pcScanner->GetText();
    if (l_sWord == wxT("transition")) l_nKind = KR_VECTOR_TRANSITIONS;
    else if (l_sWord == wxT("place")) l_nKind = KR_VECTOR_PLACES;
    else continue;
    break;
  }
  if (l_nKind == KR_VECTOR_NEITHER) return l_nKind;
  for (int l_nToken = m_pcScanner->GetNextToken();
       l_nToken != KR_VECTOR_END && l_nToken != KR_VECTOR_EQUALS;
       l_nToken = m_pcScanner->GetNextToken()) {
  }
  return l_nKind;
}

// The token is consumed even when it is no number. A loop over this method thus swallows the "@"
// that ends the value blocks and leaves the scanner at the first name line.
bool KR_VectorParser::ReadVectorNumber(int64_t& p_nNumber) {
  return m_pcScanner->GetNextToken() == KR_VECTOR_NUMBER && m_pcScanner->GetNumber(p_nNumber);
}

KR_VectorParser::EntryResult KR_VectorParser::ReadNodeData(KR_VectorEntry& p_rEntry) {
  p_rEntry = KR_VectorEntry();
  int l_nToken = m_pcScanner->GetNextToken();
  if (l_nToken == KR_VECTOR_AT || l_nToken == KR_VECTOR_NUMBER) {
    // The token belongs to the caller's next read: a number opens the next set. Its digits are
    // still in the scanner's buffer, so pushing back the kind is enough.
    m_pcScanner->PushBackToken(l_nToken);
    return BLOCK_END;
  }
  // The comma between entries is optional, the bar is not. "| 12.p1 : 3" gives id 12, name p1 and
  // value 3; "| 12 : 3" leaves the name empty.
  if (l_nToken == KR_VECTOR_COMMA) l_nToken = m_pcScanner->GetNextToken();
  if (l_nToken != KR_VECTOR_BAR) return BLOCK_END;
  if (m_pcScanner->GetNextToken() != KR_VECTOR_NUMBER || !m_pcScanner->GetNumber(p_rEntry.m_nId)) {
    SetLastError(wxT("An entry of a node set has no node id."));
    return ENTRY_BROKEN;
  }
  l_nToken = m_pcScanner->GetNextToken();
  if (l_nToken == KR_VECTOR_STOP) {
    // ReadNodeName consumes the colon too, so both branches go on directly at the value.
    if (!ReadNodeName(p_rEntry.m_sName)) {
      SetLastError(wxT("The node set file ends inside a node name."));
      return ENTRY_BROKEN;
    }
  } else if (l_nToken != KR_VECTOR_COLON) {
    SetLastError(wxString::Format(wxT("The entry of node %lld has no colon before its value."),
                                  static_cast<long long>(p_rEntry.m_nId)));
    return ENTRY_BROKEN;
  }
  if (m_pcScanner->GetNextToken() != KR_VECTOR_NUMBER ||
      !m_pcScanner->GetNumber(p_rEntry.m_nValue)) {
    SetLastError(wxString::Format(wxT("The entry of node %lld has no value."),
                                  static_cast<long long>(p_rEntry.m_nId)));
    return ENTRY_BROKEN;
  }
  return ENTRY_READ;
}

bool KR_VectorParser::ReadNodeName(wxString& p_sName) {
  p_sName.clear();
  for (;;) {
    switch (m_pcScanner->GetNextToken()) {
      case KR_VECTOR_COLON:
        return true;
      case KR_VECTOR_END:
        return false;
      case KR_VECTOR_NUMBER: {
        int64_t l_nValue = 0;
        // Digits come back through their value, so 007 is added as 7; digits that do not fit 64
        // bits are added as written.
        if (m_pcScanner->GetNumber(l_nValue))
          p_sName << static_cast<long long>(l_nValue);
        else
          p_sName << m_pcScanner->GetNumberText();
        break;
      }
      case KR_VECTOR_TEXT:
        p_sName << m_pcScanner->GetText();
        break;
      // Other tokens and the spaces between tokens are dropped: "a.b c" reads as "abc".
      default:
        break;
    }
  }
}

bool KR_VectorParser::ReadVectorInformation(wxString& p_sName, wxString& p_sComment) {
  if (m_pcScanner->GetNextToken() != KR_VECTOR_BAR) return false;
  // Read raw, so that a name or comment may begin with any character but the bar and keeps
  // its spaces.
  return m_pcScanner->ReadUntilBar(p_sName) && m_pcScanner->ReadUntilBar(p_sComment);
}
