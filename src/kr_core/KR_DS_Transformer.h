// Repairs a freshly loaded graph: node and declaration names that are not identifiers, and names
// used by more than one element. Older files and other tools leave both behind. The person at
// the program chooses how through the user services; without one nothing is changed.
#pragma once
#include <wx/string.h>

class KR_DS_Graph;

class KR_DS_Transformer {
 public:
  KR_DS_Transformer() = default;
  ~KR_DS_Transformer() = default;

  // The identifier check. Returns false always: converted names do not make a document
  // modified on their own.
  bool CheckElements(KR_DS_Graph* p_pcGraph);
  // The uniqueness check. True when duplicates were found, whatever was then chosen.
  bool CheckUniqueNames(KR_DS_Graph* p_pcGraph);

  // The message of the identifier check for that many names.
  static wxString BadNamesMessage(size_t p_nCount);
};
