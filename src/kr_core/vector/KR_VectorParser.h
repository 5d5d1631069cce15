// Reads the pieces of a node-set file from a scanner: the header, the kind of node, vector
// numbers, entries ("id.name : value") and the name lines. Failures leave their reason in the
// parser's error text.
#pragma once
#include <wx/string.h>

#include <cstdint>

#include "kr_core/KR_Error.h"

class KR_VectorScanner;

// One entry of a vector block.
struct KR_VectorEntry {
  int64_t m_nId = -1;
  wxString m_sName;
  int64_t m_nValue = 0;
};

class KR_VectorParser : public KR_Error {
 public:
  // The scanner is not owned.
  explicit KR_VectorParser(KR_VectorScanner* p_pcScanner) : m_pcScanner(p_pcScanner) {}

  // The header text, ending in "=" and two line feeds.
  wxString GetVectorSetInformation();
  // KR_VECTOR_TRANSITIONS or KR_VECTOR_PLACES by the first kind word, then skips past the next
  // "="; KR_VECTOR_NEITHER when no token reads "place" or "transition".
  int ReadVectorTypeInformation();
  // True when the next token is a number that converts.
  bool ReadVectorNumber(int64_t& p_nNumber);

  enum EntryResult { ENTRY_READ, BLOCK_END, ENTRY_BROKEN };
  // One entry, read into fresh fields: BLOCK_END when the block has ended, ENTRY_BROKEN (with
  // the reason in the error text) when an entry lacks its id, its name part or its value.
  EntryResult ReadNodeData(KR_VectorEntry& p_rEntry);
  // The name up to the colon, numbers in decimal; false when the input ends first.
  bool ReadNodeName(wxString& p_sName);
  // "|name|comment|", the two texts taken as they stand; false when a bar is missing.
  bool ReadVectorInformation(wxString& p_sName, wxString& p_sComment);

 private:
  KR_VectorScanner* m_pcScanner;
};
